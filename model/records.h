// The eight plain record types of a model (joint, member, section, material, group, loading,
// joint load, member load) with their resets, comparisons, member transforms and load totals.
#pragma once

#include <cstdint>

#include "foundation/Global.h"
#include "foundation/dynList.h"
#include "foundation/point.h"

class Model;
class Wave;

// Kinds of member load (memLoaStruct::_typ).
namespace memLoaTyp {
enum Kind : int32_t {
  CONC = 1,  // concentrated force and moment at _x0 (_conF, _conM)
  DIST = 2,  // distributed from _x0 over _dx, linear from A to B (_disFA .. _disMB)
};
}  // namespace memLoaTyp

// Axes of member-load values.
constexpr int MLA_GLOBAL = 1;
constexpr int MLA_LOCAL = 2;

// Section type codes: 1 shifted by the position of the type word in the "Section" table.
enum SecType : int32_t {
  SEC_ANGLE = 1,
  SEC_BAR = 2,
  SEC_BOX = 4,
  SEC_CHANNEL = 8,
  SEC_CONE = 16,
  SEC_PGDWEB = 32,
  SEC_PIPE = 64,
  SEC_PLATE = 128,
  SEC_PLGIRDER = 256,
  SEC_PRISMATIC = 512,
  SEC_TAPER = 1024,
  SEC_TEE = 2048,
  SEC_TETRA = 4096,
  SEC_WFLANGE = 8192,
};

// Element type code of plate materials and plate members.
constexpr int32_t ELE_PLATE = 128;

// Names of the eighteen primary section parameters, as indexes into _priPar.
enum PriPar : int {
  PP_AX,
  PP_AY,
  PP_AZ,
  PP_SX,
  PP_SY,
  PP_SZ,
  PP_IX,
  PP_IY,
  PP_IZ,
  PP_RY,
  PP_RZ,
  PP_RT,
  PP_RT2,
  PP_ZOFF,
  PP_EY,
  PP_EZ,
  PP_HZ,
  PP_BY,
  N_PRIPAR
};

struct jointStruct {
  int32_t _iBlc;
  long double _rFac;  // reserved factor; nothing reads it
  int32_t _modified;
  char _name[NAME_LEN];
  char _maxLab[NAME_LEN];
  char _cpyNme[NAME_LEN];
  long double _x, _y, _z;
  int32_t _fix;  // 1 Fx, 2 Fy, 4 Fz, 8 Mx, 16 My, 32 Mz restrained
  int32_t _nMemCon;
  int32_t _res1;
  long double _maxVal;
  int32_t _res2;
  int32_t _mark;
  int32_t _flg[3];
  int32_t _selected;

  jointStruct();
  void reset(int keep);
  void set(const char* name, long double x, long double y, long double z);
  int rot(int axis, long double angle);
  int equals(const jointStruct& o) const;
  void set_mod(int v);
};

struct memberStruct {
  int32_t _iBlc;
  int32_t _modified;
  int32_t _autoNme;
  char _name[NAME_LEN];
  char _sJoi[10][NAME_LEN];
  char _sSecPro[NAME_LEN];
  char _sMat[NAME_LEN];
  char _sGrp[NAME_LEN];
  int32_t _relA, _relB;
  int32_t _iJoi[10];
  int32_t _nJoi;
  int32_t _iSecPro;
  int32_t _iMat;
  int32_t _iGrp;
  int32_t _ofsFlg;
  point _ofsGlbA, _ofsGlbB;
  point _ofsLocA, _ofsLocB;
  long double _len;
  long double _res2[2];
  long double _Lun;
  long double _res4[4];  // read by the code check's allowable stresses
  long double _Ky, _Kz;
  long double _Ly, _Lz;
  // The buckling lengths as the input gave them, 0 where a factor holds: the code check
  // turns every factor into a length (_Ly, _Lz) of the geometry it ran on.
  long double _LyInp, _LzInp;
  long double _slend;
  long double _plaThk;
  long double _plaArea;
  long double _volume;
  long double _ang;
  long double _angSec;
  long double _plaTrf[3][3];  // row by row, local axes as columns
  long double _rot[3][3];     // row by row, local axes as columns
  long double _maxVal;
  long double _maxPos;
  int32_t _iMaxLoa;
  point _cenPnt;
  int32_t _mark;
  long double _stfCoe[26];
  int32_t _stfDirty;
  int32_t _selected;

  memberStruct();
  void reset(int full);
  int equals(const memberStruct& o) const;
  void loc2glb(const long double in[3], long double out[3]) const;
  void glb2loc(long double v[3]) const;
  void set_stfDirty(int v) { _stfDirty = v; }
  void set_mod(int v);
};

// Shape blocks of a section; the calculators of the section properties work on them.
struct secAng {
  long double _d, _b, _t, _angP;  // _angP: principal-axis angle, set by the calculator
};
struct secBar {
  long double _v[3];  // no reader fills it
};
struct secBox {
  long double _d, _b, _tw, _tf, _r;
  void set(long double d, long double b, long double tw, long double tf, long double r);
};
struct secChn {
  long double _d, _b, _tw, _tf, _r;
  void set(long double d, long double b, long double tw, long double tf, long double r);
};
struct secPip {
  long double _od, _wt;
  void set(long double od, long double wt);
};
struct secTee {
  long double _d, _b, _tf, _tw, _r;
};
// Wide flange; _s is the web spacing of a plate girder and survives a reset.
struct secWfl {
  long double _d, _bf, _tf, _tw, _r, _v6, _bf2, _tf2, _s, _hw, _a;
};

struct secProStruct {
  int32_t _iBlc;
  int32_t _modified;
  char _name[NAME_LEN];
  char _sType[NAME_LEN];
  int32_t _type;
  char _sSecA[NAME_LEN], _sSecB[NAME_LEN];
  int32_t _iSecA, _iSecB;
  int32_t _iSecMat;
  secAng _angBlk;
  secBar _barBlk;
  secBox _boxBlk;
  secChn _chnBlk;
  secPip _pipBlk;
  long double _priPar[N_PRIPAR];
  secTee _teeBlk;
  secWfl _wflBlk;
  long double _plaThk;
  int32_t _nMem;
  int32_t _iSame;
  long double _totLen;
  long double _totArea;
  long double _totMass;
  long double _dimMax;
  int32_t _selected;

  secProStruct();
  void reset(int fileType);
  void set_type(int code) { _type = code; }
  int overlaps(secProStruct& o);
  // 1 for the same kind, dimensions and properties: one section's card or statement read twice.
  int equals(const secProStruct& o) const;
  void set_prismatic(long double v);
  void zero_angBlk();
  void zero_blk5(long double* blk);
  void zero_wflBlk();
  void zero_plaThk() { _plaThk = 0.0L; }
  void set_mod(int v);
};

struct materialStruct {
  int32_t _matTyp;  // element type code; 128 for a plate material
  int32_t _iBlc;    // neither set nor read
  int32_t _modified;
  char _name[NAME_LEN];
  long double _density;
  long double _E;
  long double _G;
  long double _nu;
  long double _Fy;
  long double _more[2];  // written by the STAAD writer
  int32_t _selected;

  materialStruct();
  int equals(const materialStruct& o) const;
  void set_mod(int v);
};

struct groupStruct {
  int32_t _iBlc;
  char _name[NAME_LEN];
  char _sSecPro[NAME_LEN];
  char _sMat[NAME_LEN];
  int32_t _grpType;
  int32_t _iSecPro;
  int32_t _iMat;
  int32_t _res;
  int32_t _nSegm;
  int32_t _sgmFlg;
  int32_t _modified;
  long double _sgmLen;
  long double _grpThk;
  int32_t _selected;

  groupStruct();
  int equals(const groupStruct& o) const;
  void set_mod(int v);
};

struct joiLoaStruct {
  int32_t _iBlc;
  int32_t _modified;
  char _name[NAME_LEN];
  int32_t _iJoi;
  long double _F[6];  // Fx, Fy, Fz, Mx, My, Mz
  int32_t _selected;

  joiLoaStruct();
  void reset();
  void add(const joiLoaStruct& o);
  int equals(const joiLoaStruct& o) const;
  void set_mod(int v);
};

struct memLoaStruct {
  int32_t _iBlc;
  int32_t _modified;
  char _name[NAME_LEN];
  int32_t _iMem;
  int32_t _res1;
  char _res8[8];
  int32_t _typ;  // memLoaTyp::CONC or DIST
  int32_t _axe;     // MLA_GLOBAL or MLA_LOCAL
  int32_t _axeInp;  // the axes the load was given in; the record holds it in member axes
  long double _x0;
  long double _dx;
  int32_t _whole;
  long double _conF[3], _conM[3];
  long double _disFA[3], _disMA[3];
  long double _disFB[3], _disMB[3];
  long double _eqFA[3], _eqMA[3];
  long double _eqFB[3], _eqMB[3];
  int32_t _selected;

  memLoaStruct();
  void reset();
  int add(const memLoaStruct& o);
  int equals(const memLoaStruct& o) const;
  void set_mod(int v);
};

// A load case. Its three lists own storage: the loading list copies loadings bytewise, so a
// loading handed to a list must be zero()-ed afterwards, never destroyed with its lists.
struct loadingStruct {
  Model* _modelPtr;
  int32_t _iLoaCmd;
  int32_t _res;
  // 1 when a dead weight of the loading went another way than -Z, which the native language
  // cannot say.
  int32_t _deadOther;
  int32_t _modified;
  char _name[NAME_LEN];
  char _title[LINE_LEN];
  int32_t _totDirty;
  char _sTot[LINE_LEN];
  char _sCoF[LINE_LEN];
  dynList<memLoaStruct> _memLoaLst;
  dynList<joiLoaStruct> _joiLoaLst;
  dynList<joiLoaStruct> _eqjLoaLst;
  long double _tot[6];     // Fx, Fy, Fz and Mx, My, Mz about the origin
  long double _fstMom[3];  // sum x Fx, sum y Fy, sum z Fz
  point _cof[3];           // centres of force of Fx, Fy, Fz
  int32_t _selected;
  Wave* _loaWave;

  loadingStruct();
  void set_model(Model* m) { _modelPtr = m; }
  void set_totDirty(int v);
  void get_tot(long double out[6]);
  const char* str_tot();
  // The totals line with dec decimals instead of whole numbers (the plot's caption: 2.5 kN is
  // no 2); out holds LINE_LEN characters.
  void fmt_tot(char* out, int dec);
  const char* str_cof();
  void cal_tot();
  // The forces and moments of _tot as the totals line, with dec decimals.
  void tot_line(char* out, int dec) const;
  int add(const loadingStruct& o);
  int overlaps(const loadingStruct& o);
  void set_mod(int v);
  // Forgets the storage of the three lists after the loading's bytes went into a list.
  void zero_lists();
};
