// The model's record types: their reset states, comparisons, load merging, member transforms
// and the totals and centres of force of a loading.
#include "model/records.h"

#include <cstdio>
#include <cstring>

#include "foundation/Message.h"
#include "foundation/fields.h"
#include "foundation/fmtC.h"
#include "foundation/myMath.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"

namespace {

// Cuts silently: a record name holds 15 characters by design, not by accident.
void set_name(char* dst, const char* src) {
  size_t n = src ? strnlen(src, NAME_LEN - 1) : 0;
  if (n) std::memcpy(dst, src, n);
  dst[n] = 0;
}

void fill(long double* v, int n, long double x) {
  for (int i = 0; i < n; ++i) v[i] = x;
}

int same(const long double* a, const long double* b, int n) {
  for (int i = 0; i < n; ++i)
    if (a[i] != b[i]) return 0;
  return 1;
}

void add3(long double* a, const long double* b) {
  for (int i = 0; i < 3; ++i) a[i] += b[i];
}

// Records are compared and copied bytewise by their lists; zeroed padding keeps copies equal.
template <class T>
void zero_bytes(T* r) {
  std::memset(static_cast<void*>(r), 0, sizeof(T));
}

}  // namespace

// ------------------------------------------------------------------------------ joint

jointStruct::jointStruct() {
  zero_bytes(this);
  reset(0);
}

void jointStruct::reset(int keep) {
  _iBlc = 1;
  _rFac = 1.0L;
  _modified = 0;
  set_name(_name, "noname");
  set_name(_maxLab, "noname");
  _cpyNme[0] = 0;
  if (!keep) _x = _y = _z = 0.0L;
  _fix = 0;
  _nMemCon = 0;
  _res1 = 0;
  _maxVal = -1.0L;
  _res2 = 0;
  _mark = 0;
  _flg[0] = _flg[1] = _flg[2] = 1;
  _selected = 0;
}

void jointStruct::set(const char* name, long double x, long double y, long double z) {
  reset(0);
  set_name(_name, name);
  _x = x;
  _y = y;
  _z = z;
}

// Each axis turns the two coordinates across it, the first of the pair taking the cosine.
int jointStruct::rot(int axis, long double angle) {
  long double *a, *b;
  switch (axis) {
    case 1:
      a = &_y, b = &_z;
      break;
    case 2:
      a = &_z, b = &_x;
      break;
    case 3:
      a = &_x, b = &_y;
      break;
    default:
      Msg.bug("jointStruct::rot(): invalid axe");
      return 0;
  }
  long double r = rHypot(*b, *a);
  long double phi = arcTan(*b, *a) + angle;
  *a = r * rCos(phi);
  *b = r * rSin(phi);
  return 1;
}

int jointStruct::equals(const jointStruct& o) const {
  return _x == o._x && _y == o._y && _z == o._z;
}

void jointStruct::set_mod(int v) {
  _modified = v;
  if (v) Model::set_curModified();
}

// ------------------------------------------------------------------------------ member

memberStruct::memberStruct() {
  zero_bytes(this);
  reset(1);
}

void memberStruct::reset(int full) {
  _iBlc = 1;
  _modified = 0;
  _autoNme = 1;
  _name[0] = 0;
  for (auto& s : _sJoi) s[0] = 0;
  if (full) {
    _sSecPro[0] = 0;
    _sMat[0] = 0;
    _iSecPro = 0;
    _iMat = 0;
  }
  _sGrp[0] = 0;
  _relA = _relB = 0;
  for (auto& k : _iJoi) k = 0;
  _nJoi = 0;
  _iGrp = 0;
  _ofsFlg = 0;
  _ofsGlbA = _ofsGlbB = _ofsLocA = _ofsLocB = point();
  _len = 0.0L;
  fill(_res2, 2, 0.0L);
  _Lun = 0.0L;
  fill(_res4, 4, 0.0L);
  _Ky = _Kz = 1.0L;
  _Ly = _Lz = 0.0L;
  _LyInp = _LzInp = 0.0L;
  _slend = 0.0L;
  _plaThk = 0.0L;
  _plaArea = 0.0L;
  _volume = 0.0L;
  _ang = 0.0L;
  _angSec = 0.0L;
  fill(&_plaTrf[0][0], 9, UNDEF_REAL);
  fill(&_rot[0][0], 9, UNDEF_REAL);
  _maxVal = -1.0L;
  _maxPos = 0.0L;
  _iMaxLoa = 0;
  _cenPnt = point(UNDEF_REAL, UNDEF_REAL, UNDEF_REAL);
  _mark = 0;
  fill(_stfCoe, 26, UNDEF_REAL);
  _stfDirty = 1;
  _selected = 0;
}

int memberStruct::equals(const memberStruct& o) const {
  if (_nJoi != o._nJoi) return 0;
  int n = _nJoi < 0 ? 0 : (_nJoi > 10 ? 10 : _nJoi);
  for (int k = 0; k < n; ++k)
    if (_iJoi[k] != o._iJoi[k]) return 0;
  return 1;
}

void memberStruct::loc2glb(const long double in[3], long double out[3]) const {
  for (int i = 0; i < 3; ++i) out[i] = _rot[i][0] * in[0] + _rot[i][1] * in[1] + _rot[i][2] * in[2];
  nFlops += 18;
}

void memberStruct::glb2loc(long double v[3]) const {
  long double t[3];
  for (int i = 0; i < 3; ++i) t[i] = _rot[0][i] * v[0] + _rot[1][i] * v[1] + _rot[2][i] * v[2];
  for (int i = 0; i < 3; ++i) v[i] = t[i];
  nFlops += 18;
}

void memberStruct::set_mod(int v) {
  _modified = v;
  if (v) Model::set_curModified();
}

// ------------------------------------------------------------------------------ section

void secBox::set(long double d, long double b, long double tw, long double tf, long double r) {
  _d = d, _b = b, _tw = tw, _tf = tf, _r = r;
}

void secChn::set(long double d, long double b, long double tw, long double tf, long double r) {
  _d = d, _b = b, _tw = tw, _tf = tf, _r = r;
}

void secPip::set(long double od, long double wt) { _od = od, _wt = wt; }

secProStruct::secProStruct() {
  zero_bytes(this);  // every block and _priPar start at 0.0
  set_name(_name, "noname");
  set_name(_sSecA, "noname");
  set_name(_sSecB, "noname");
  _totLen = _totArea = _totMass = UNDEF_REAL;
  _dimMax = UNDEF_REAL;
}

void secProStruct::reset(int fileType) {
  _iBlc = 1;
  _name[0] = 0;
  _sType[0] = 0;
  if (fileType == FT_SACS || fileType == FT_STRUCAD) _type = 0;
  set_name(_sSecA, "noname");
  set_name(_sSecB, "noname");
  _iSecA = _iSecB = 0;
  _iSecMat = 0;
  zero_angBlk();
  zero_blk5(&_boxBlk._d);
  _pipBlk.set(0.0L, 0.0L);
  fill(_priPar, N_PRIPAR, 0.0L);
  zero_wflBlk();
  _plaThk = 0.0L;
  _nMem = 0;
  _iSame = 0;
  // The section assembly adds every member's length, area and mass to these, so a section
  // starts its sums at zero rather than carrying another total over.
  _totLen = _totArea = _totMass = 0.0L;
  _dimMax = 0.0L;
  _selected = 0;
}

// Blocks are compared by value: the padding of extended reals is not part of them.
int secProStruct::overlaps(secProStruct& o) {
  if (_type != o._type) return 0;
  int hit = 0;
  switch (_type) {
    case SEC_ANGLE:
      hit = same(&_angBlk._d, &o._angBlk._d, 4);
      break;
    case SEC_BAR:
      hit = same(_barBlk._v, o._barBlk._v, 3);
      break;
    case SEC_BOX:
      hit = same(&_boxBlk._d, &o._boxBlk._d, 5);
      break;
    case SEC_CHANNEL:
      hit = same(&_chnBlk._d, &o._chnBlk._d, 5);
      break;
    case SEC_PIPE:
      hit = same(&_pipBlk._od, &o._pipBlk._od, 2);
      break;
    case SEC_PLATE:
      hit = _plaThk == o._plaThk;
      break;
    case SEC_PRISMATIC:
      hit = same(_priPar, o._priPar, N_PRIPAR);
      break;
    case SEC_TEE:
      hit = same(&_teeBlk._d, &o._teeBlk._d, 5);
      break;
    case SEC_WFLANGE:
      hit = same(&_wflBlk._d, &o._wflBlk._d, 11);
      break;
    case SEC_TETRA:
      Msg.info("section overlap check not implemented for TETRA");
      break;
    default:
      Msg.errf("Unknown secPro type [%d]", _type);
      break;
  }
  o._iSame = hit ? _iSame : 0;
  return hit;
}

int secProStruct::equals(const secProStruct& o) const {
  if (_type != o._type || _iSecMat != o._iSecMat || !same(_priPar, o._priPar, N_PRIPAR)) return 0;
  switch (_type) {
    case SEC_ANGLE:
      return same(&_angBlk._d, &o._angBlk._d, 4);
    case SEC_BOX:
      return same(&_boxBlk._d, &o._boxBlk._d, 5);
    case SEC_CHANNEL:
      return same(&_chnBlk._d, &o._chnBlk._d, 5);
    case SEC_PIPE:
      return same(&_pipBlk._od, &o._pipBlk._od, 2);
    case SEC_PLATE:
      return _plaThk == o._plaThk;
    case SEC_TEE:
      return same(&_teeBlk._d, &o._teeBlk._d, 5);
    case SEC_WFLANGE:
      return same(&_wflBlk._d, &o._wflBlk._d, 11);
    default:
      return 1;  // the properties above tell
  }
}

void secProStruct::set_prismatic(long double v) { fill(_priPar, N_PRIPAR, v); }

void secProStruct::zero_angBlk() { fill(&_angBlk._d, 4, 0.0L); }

void secProStruct::zero_blk5(long double* blk) {
  if (blk) fill(blk, 5, 0.0L);
}

void secProStruct::zero_wflBlk() {
  long double s = _wflBlk._s;
  fill(&_wflBlk._d, 11, 0.0L);
  _wflBlk._s = s;
}

void secProStruct::set_mod(int v) {
  _modified = v;
  if (v) Model::set_curModified();
}

// ------------------------------------------------------------------------------ material

materialStruct::materialStruct() {
  zero_bytes(this);
  _matTyp = UNDEF_INT;
  set_name(_name, "noname");
  _density = _E = _G = _nu = _Fy = UNDEF_REAL;
  _more[0] = _more[1] = UNDEF_REAL;
}

int materialStruct::equals(const materialStruct& o) const {
  return _matTyp == o._matTyp && _density == o._density && _E == o._E && _G == o._G &&
         _nu == o._nu && _Fy == o._Fy && _more[0] == o._more[0] && _more[1] == o._more[1];
}

void materialStruct::set_mod(int v) {
  _modified = v;
  if (v) Model::set_curModified();
}

// ------------------------------------------------------------------------------ group

groupStruct::groupStruct() {
  zero_bytes(this);
  _iBlc = 1;
  set_name(_sSecPro, "noname");
  _iSecPro = _iMat = _res = _nSegm = UNDEF_INT;
  _sgmLen = _grpThk = UNDEF_REAL;
}

int groupStruct::equals(const groupStruct& o) const {
  return _iSecPro == o._iSecPro && _grpType == o._grpType && _iMat == o._iMat;
}

void groupStruct::set_mod(int v) {
  _modified = v;
  if (v) Model::set_curModified();
}

// ------------------------------------------------------------------------------ joint load

joiLoaStruct::joiLoaStruct() {
  zero_bytes(this);
  reset();
}

void joiLoaStruct::reset() {
  _iBlc = 1;
  _modified = 0;
  set_name(_name, "noname");
  _iJoi = 0;
  fill(_F, 6, 0.0L);
  _selected = 0;
}

void joiLoaStruct::add(const joiLoaStruct& o) {
  for (int i = 0; i < 6; ++i) _F[i] += o._F[i];
}

int joiLoaStruct::equals(const joiLoaStruct& o) const {
  return !std::strcmp(_name, o._name) && same(_F, o._F, 6);
}

void joiLoaStruct::set_mod(int v) {
  _modified = v;
  if (v) Model::set_curModified();
}

// ------------------------------------------------------------------------------ member load

memLoaStruct::memLoaStruct() {
  zero_bytes(this);
  reset();
}

void memLoaStruct::reset() {
  _iBlc = 1;
  _modified = 0;
  set_name(_name, "noname");
  _iMem = UNDEF_INT;
  _res1 = UNDEF_INT;
  std::memset(_res8, 0, sizeof _res8);
  _typ = 0;
  _axe = MLA_GLOBAL;
  _axeInp = MLA_LOCAL;
  _x0 = _dx = 0.0L;
  _whole = 1;
  for (long double* v : {_conF, _conM, _disFA, _disMA, _disFB, _disMB, _eqFA, _eqMA, _eqFB, _eqMB})
    fill(v, 3, 0.0L);
  _selected = 0;
}

// Name and axes are not compared: the caller found the load of the same member and brought
// both into member axes. The axes they were given in are: loads given in other axes, or one
// to the member's end and one of a given length, part when the member moves.
int memLoaStruct::add(const memLoaStruct& o) {
  if (_typ != o._typ || _axeInp != o._axeInp || _whole != o._whole) return 0;
  if (_typ == memLoaTyp::CONC) {
    if (_x0 != o._x0) return 0;
    add3(_conF, o._conF);
    add3(_conM, o._conM);
  } else if (_typ == memLoaTyp::DIST) {
    if (_x0 != o._x0 || _dx != o._dx) return 0;
    add3(_disFA, o._disFA);
    add3(_disFB, o._disFB);
    add3(_disMA, o._disMA);
    add3(_disMB, o._disMB);
  } else {
    return 0;
  }
  add3(_eqFA, o._eqFA);
  add3(_eqFB, o._eqFB);
  add3(_eqMA, o._eqMA);
  add3(_eqMB, o._eqMB);
  return 1;
}

int memLoaStruct::equals(const memLoaStruct& o) const {
  if (_typ != o._typ || _x0 != o._x0) return 0;
  if (_typ == memLoaTyp::CONC) return same(_conF, o._conF, 3) && same(_conM, o._conM, 3);
  if (_typ == memLoaTyp::DIST)
    return _dx == o._dx && same(_disFA, o._disFA, 3) && same(_disMA, o._disMA, 3) &&
           same(_disFB, o._disFB, 3) && same(_disMB, o._disMB, 3);
  return 0;
}

void memLoaStruct::set_mod(int v) {
  _modified = v;
  if (v) Model::set_curModified();
}

// ------------------------------------------------------------------------------ loading

// The three lists are constructed by their own constructors; a bytewise fill would break them.
loadingStruct::loadingStruct()
    : _modelPtr(nullptr),
      _iLoaCmd(0),
      _res(1),
      _deadOther(0),
      _modified(0),
      _totDirty(1),
      _selected(0),
      _loaWave(nullptr) {
  set_name(_name, "noname");
  mystrcpy(_title, "noname", LINE_LEN);
  _sTot[0] = _sCoF[0] = 0;
  fill(_tot, 6, 0.0L);
  fill(_fstMom, 3, 0.0L);
}

void loadingStruct::set_totDirty(int v) {
  _totDirty = v;
  if (!v) return;
  _sTot[0] = _sCoF[0] = 0;
  fill(_tot, 6, 0.0L);
  fill(_fstMom, 3, 0.0L);
}

void loadingStruct::get_tot(long double out[6]) {
  if (_totDirty) cal_tot();
  for (int i = 0; i < 6; ++i) out[i] = _tot[i];
}

const char* loadingStruct::str_tot() {
  if (!_modelPtr) return "";
  if (_totDirty) cal_tot();
  return _sTot;
}

const char* loadingStruct::str_cof() {
  if (!_modelPtr) return "";
  if (_totDirty) cal_tot();
  return _sCoF;
}

namespace {

// Appends "Fx= 5,Fz= -3" style terms of the values above 0.001 after scaling, with dec
// decimals, then the label when any was written.
void cat_terms(char* line, const char* const names[3], const long double* v, long double f,
               int dec, const char* label) {
  char term[64];
  int n = 0;
  for (int i = 0; i < 3; ++i) {
    long double x = v[i] * f;
    if (rAbs(x) <= 0.001L) continue;
    snprintfC(term, sizeof term, "%s%s= %1.*f", n ? "," : "", names[i], dec,
              static_cast<double>(static_cast<float>(x)));
    mystrcat(line, term, LINE_LEN);
    ++n;
  }
  if (n) mystrcat(line, label, LINE_LEN);
}

}  // namespace

void loadingStruct::tot_line(char* out, int dec) const {
  out[0] = 0;
  if (!_modelPtr) return;
  Model* m = _modelPtr;
  long double fFor = 0.001L, fMom = 0.001L;
  char forLab[48] = "[kN] ", momLab[48] = "[kNm]";
  txtDoc* inp = m->_inpDocPtr;
  if (inp && inp->get_fileType() == FT_ULK) {
    char u[40];
    fFor = m->_fFor;
    fMom = m->_fMom;
    std::snprintf(forLab, sizeof forLab, "[%s] ", m->str_forUnit(u));
    std::snprintf(momLab, sizeof momLab, "[%s]", m->str_momUnit(u));
  }
  static const char* const forNme[3] = {"Fx", "Fy", "Fz"};
  static const char* const momNme[3] = {"Mx", "My", "Mz"};
  cat_terms(out, forNme, _tot, fFor, dec, forLab);
  cat_terms(out, momNme, _tot + 3, fMom, dec, momLab);
}

void loadingStruct::fmt_tot(char* out, int dec) {
  if (_modelPtr && _totDirty) cal_tot();
  tot_line(out, dec < 0 ? 0 : dec);
}

void loadingStruct::cal_tot() {
  _sTot[0] = _sCoF[0] = 0;
  fill(_tot, 6, 0.0L);
  fill(_fstMom, 3, 0.0L);
  if (!_modelPtr || (_joiLoaLst.get_n() < 1 && _eqjLoaLst.get_n() < 1)) return;
  Model* m = _modelPtr;
  int nJoi = m->_joiLst.get_n();

  for (dynList<joiLoaStruct>* lst : {&_joiLoaLst, &_eqjLoaLst}) {
    for (int k = 1; k <= lst->get_n(); ++k) {
      joiLoaStruct* jl = lst->get_rec(k);
      long double x, y, z;
      if (jl->_iJoi < 1 || jl->_iJoi > nJoi || !m->get_joiXYZ(jl->_iJoi, x, y, z)) {
        Msg.bugf("Missing joiLoa( %s) index: iJoi= %d", jl->_name, jl->_iJoi);
        continue;
      }
      const long double* F = jl->_F;
      for (int i = 0; i < 6; ++i) _tot[i] += F[i];
      _fstMom[0] += x * F[0];
      _fstMom[1] += y * F[1];
      _fstMom[2] += z * F[2];
      _tot[3] += y * F[2] - z * F[1];
      _tot[4] += z * F[0] - x * F[2];
      _tot[5] += x * F[1] - y * F[0];
    }
  }

  // Each centre lies on the line of action of its total force component.
  const long double *S = _fstMom, *M = _tot + 3;
  long double Fx = _tot[0], Fy = _tot[1], Fz = _tot[2];
  _cof[0] = rAbs(Fx) < 0.001L ? point() : point(S[0] / Fx, -M[2] / Fx, M[1] / Fx);
  _cof[1] = rAbs(Fy) < 0.001L ? point() : point(M[2] / Fy, S[1] / Fy, -M[0] / Fy);
  _cof[2] = rAbs(Fz) < 0.001L ? point() : point(-M[1] / Fz, M[0] / Fz, S[2] / Fz);

  tot_line(_sTot, 0);
  nFlops += 12;

  for (int i = 0; i < 3; ++i) {
    const point& c = _cof[i];
    if (c.x == 0.0L && c.y == 0.0L && c.z == 0.0L) continue;
    char txt[REALSTR_LEN + 8];
    std::snprintf(txt, sizeof txt, "CoF%c: ", "xyz"[i]);
    mystrcat(_sCoF, txt, LINE_LEN);
    for (long double v : {c.x, c.y, c.z}) {
      char r[REALSTR_LEN];
      real2str(r, v, m->_fLen, 5, 3, 1);
      mystrcat(_sCoF, r, LINE_LEN);
      mystrcat(_sCoF, " ", LINE_LEN);
    }
  }
  _totDirty = 0;
}

int loadingStruct::add(const loadingStruct&) {
  Msg.warn("loadingStruct::add for loadcombi not implemented");
  return 0;
}

int loadingStruct::overlaps(const loadingStruct&) {
  Msg.warn("loadingStruct::overlaps(): not implemented");
  return 0;
}

void loadingStruct::set_mod(int v) {
  _modified = v;
  if (v) Model::set_curModified();
}

void loadingStruct::zero_lists() {
  _memLoaLst.zero();
  _joiLoaLst.zero();
  _eqjLoaLst.zero();
}
