# Sourced by the build scripts: install_deps installs, as root on Debian, what the build lacks
# (cmake, ninja, g++ and GoogleTest, since the build configures the tests too; Qt 6 Widgets for
# the desktop frame and the font its widget tests pin; Xvfb, openbox and xprop, the virtual
# display with a window manager on which the focus and placement tests run, and xdotool, which
# holds a real key down there; ezdxf, the DXF reader that checks the
# drawings; the locale sources, from which a test builds a locale with ',' as decimal point when
# none is installed); "bench" adds Google Benchmark, "benches" also CHOLMOD (libsuitesparse-dev),
# the solver bench's reference. Without root it names the missing
# packages and fails. It never installs a BLAS of its own choice: the machine keeps the one its
# owner chose for every program (see scripts/bench.sh for the bench's own).
install_deps() {
  local need=()
  command -v cmake >/dev/null || need+=(cmake)
  command -v ninja >/dev/null || need+=(ninja-build)
  command -v g++ >/dev/null || need+=(g++)
  [ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev libgmock-dev)
  compgen -G "/usr/lib/*/cmake/Qt6Widgets" >/dev/null || need+=(qt6-base-dev)
  compgen -G "/usr/lib/*/cmake/Qt6Multimedia" >/dev/null || need+=(qt6-multimedia-dev)
  [ -f /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf ] || need+=(fonts-dejavu-core)
  command -v Xvfb >/dev/null || need+=(xvfb)
  command -v openbox >/dev/null || need+=(openbox)
  command -v xprop >/dev/null || need+=(x11-utils)
  command -v xdotool >/dev/null || need+=(xdotool)
  /usr/bin/python3 -c 'import ezdxf' 2>/dev/null || need+=(python3-ezdxf)
  [ -f /usr/share/i18n/locales/de_DE ] || need+=(locales)
  # clang and its libFuzzer: the sanitizer build that the fuzz targets share
  command -v clang++ >/dev/null || need+=(clang)
  compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null ||
    need+=(libclang-rt-dev)
  if [ "${1:-}" = bench ] || [ "${1:-}" = benches ]; then
    [ -f /usr/include/benchmark/benchmark.h ] || need+=(libbenchmark-dev)
  fi
  if [ "${1:-}" = benches ]; then
    [ -f /usr/include/suitesparse/cholmod.h ] || need+=(libsuitesparse-dev)
  fi
  [ ${#need[@]} -gt 0 ] || return 0
  if [ "$(id -u)" != 0 ]; then
    echo "missing packages: ${need[*]} (run as root to install them)" >&2
    return 1
  fi
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}"
}
