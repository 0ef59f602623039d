// The five display-settings records of a plot window (view, plane, joints, members, loading)
// that the Show and View dialogs edit, with their defaults.
#pragma once

#include <cstdint>

#include "foundation/Global.h"

// View settings.
struct vieSetDD {
  int32_t _persp;
  int32_t _autoZoomAll;
  int32_t _yUp;
  int32_t _zUp;
  int32_t _arrSiz;  // arrow length, percent of the model size
};

// Plane filter.
struct plnSetDD {
  int32_t _xOn, _yOn, _zOn;
  int32_t _memOn;
  int32_t _joiOn;
  int32_t _complIn;
  int32_t _partIn;
  long double _thick;
  long double _x, _y, _z;
  char _sMem[2][NAME_LEN];
  char _sJoi[3][NAME_LEN];
};

// Joint display.
struct joiSetDD {
  int32_t _name, _fix, _pos, _load, _free;
  int32_t _dis[6];  // dx, dy, dz, rx, ry, rz
  int32_t _UClimOn, _maxUC, _critLC;
  long double _UClim;
};

// Member display: the flags of the member dialog in its order (name to sag/length, then the
// six forces and the six stresses; MEM_* names those the drawing reads), the UC limit, then
// words no control sets.
constexpr int MEM_NFLAGS = 34;
constexpr int MEM_NAME = 0;
constexpr int MEM_SECTION = 1;
constexpr int MEM_RELEASE = 2;
constexpr int MEM_MATERIAL = 3;
constexpr int MEM_THICKNESS = 4;  // members as section solids
constexpr int MEM_LENGTH = 5;
constexpr int MEM_LOAD = 6;
constexpr int MEM_ANGLE = 7;
constexpr int MEM_AXES = 8;
constexpr int MEM_KY = 9;
constexpr int MEM_LY = 10;
constexpr int MEM_RY = 11;
constexpr int MEM_KZ = 12;
constexpr int MEM_LZ = 13;
constexpr int MEM_RZ = 14;
constexpr int MEM_RT = 15;
constexpr int MEM_SLENDER = 17;
constexpr int MEM_UCLIMON = 18;
constexpr int MEM_MAXUC = 19;
constexpr int MEM_CRITLC = 20;
constexpr int MEM_FX = 22;  // Fx, Fy, Fz, Mx, My, Mz follow in this order
constexpr int MEM_FA = 28;  // fa, fvy, fvz, fvx, fby, fbz follow in this order
struct memSetDD {
  int32_t _flg[MEM_NFLAGS];
  long double _UClim;
  int32_t _spare[7];
};

// Loading display.
constexpr int LOA_NAME_LEN = 192;
struct loaSetDD {
  char _name[LOA_NAME_LEN];
  int32_t _undeformed;  // the dialog's Original
  int32_t _wDeform;
  int32_t _velAcc[6];
  long double _rDefScale;  // exactly 1.0: not chosen yet, the automatic scale replaces it
  long double _grid;
  int32_t _iUCmem;
};

void ini_vieSet(vieSetDD& r);
void ini_plnSet(plnSetDD& r);
void ini_joiSet(joiSetDD& r);
// Section solids are off for a STAAD input, whose members often carry no true shapes.
void ini_memSet(memSetDD& r, int fileType);
void ini_loaSet(loaSetDD& r);
