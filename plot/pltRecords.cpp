// Defaults of the plot window's display-settings records.
#include "plot/pltRecords.h"

#include <cstring>

void ini_vieSet(vieSetDD& r) {
  r._persp = 1;
  r._autoZoomAll = 1;
  r._yUp = get_vertUp() == 'Y' ? 1 : 0;
  // The opposite of _yUp, so exactly one vertical axis is set whatever get_vertUp() returns.
  r._zUp = !r._yUp;
  r._arrSiz = get_arrSiz();
}

void ini_plnSet(plnSetDD& r) {
  // Clears the name buffers to empty strings as well; the non-zero defaults must follow it or they
  // would be wiped.
  std::memset(&r, 0, sizeof r);
  r._partIn = 1;
  r._thick = 0.1L;
}

void ini_joiSet(joiSetDD& r) {
  std::memset(&r, 0, sizeof r);
  r._maxUC = 1;
  r._UClim = 0.7L;
}

void ini_memSet(memSetDD& r, int fileType) {
  std::memset(&r, 0, sizeof r);
  r._flg[MEM_THICKNESS] = fileType == FT_STAAD ? 0 : 1;
  r._flg[MEM_MAXUC] = 1;
  r._UClim = 0.7L;
}

void ini_loaSet(loaSetDD& r) {
  std::memset(&r, 0, sizeof r);
  r._undeformed = 1;
  r._wDeform = 1;
  r._rDefScale = 1.0L;
  r._grid = 1.0L;
}
