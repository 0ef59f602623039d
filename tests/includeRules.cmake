# The includes point down (docs/ARCHITECTURE.md): no source includes a layer above its own, the
# core and the host interface include no Qt. Run as a test: cmake -DROOT=<source tree> -P <this>.
set(_bad 0)
function(forbid dir regex)
  file(GLOB_RECURSE _files ${ROOT}/${dir}/*.h ${ROOT}/${dir}/*.cpp)
  foreach(_f ${_files})
    file(STRINGS ${_f} _hits REGEX "${regex}")
    foreach(_h ${_hits})
      message("${_f}: ${_h}")
      set(_bad 1 PARENT_SCOPE)
    endforeach()
  endforeach()
endfunction()

forbid(platform "^#include (\"(foundation|model|formats|analysis|app|plot)/|<Q)")
forbid(foundation "^#include (\"(model|formats|analysis|app|plot)/|<Q)")
forbid(model "^#include (\"(formats|analysis|app|plot)/|<Q)")
forbid(formats "^#include (\"(analysis|app|plot)/|<Q)")
forbid(analysis "^#include (\"(formats|app|plot)/|<Q)")
forbid(plot "^#include \"app/")
# Only the foundation calls the host; the desktop above implements it.
foreach(_layer model formats analysis plot)
  forbid(${_layer} "^#include \"platform/Host.h\"")
endforeach()

if(_bad)
  message(FATAL_ERROR "includes that point up")
endif()
