// The accessor layer through which readers, writers, reports and views reach into a Model:
// records by index and name, joint and member values, documents and flags, the current
// loading, the largest load, the model's extent, and joint renames carried into members and loads.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/fmtC.h"
#include "foundation/myMath.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"

namespace {
constexpr int GRPNME_LEN = 33;  // get_memGrp copies at most 32 characters
// Callers of str_memSecDim and get_memAngStr must hand over buffers of at least this size, since
// both print with this limit and not with the real buffer length.
constexpr int DIMSTR_LEN = 32;  // texts of str_memSecDim and get_memAngStr

// Range reports that carry the operation's name.
template <class... A>
void bug(const char* fmt, A... a) {
  Msg.bugf(fmt, a...);
}
template <class... A>
void err(const char* fmt, A... a) {
  Msg.errf(fmt, a...);
}
}  // namespace

// ---------------------------------------------------------------- lists, records and names

loadingStruct* Model::get_loaPtr(int i) {
  if (i < 1 || i > _loaLst.get_n()) return nullptr;
  return _loaLst.get_rec(i);
}

// The index reaches the list without a range check in this layer. Many accessors below build on
// this one, so the caller must hold an index from 1 to the member count.
memberStruct* Model::get_memPtr(int i) { return _memLst.get_rec(i); }

secProStruct* Model::get_secProPtr(int i) { return _secProLst.get_rec(i); }

// Goes from the member to its _iSecPro and on to the section record, testing neither index. Where
// a member may have no section yet, get_iSecProMem checks both steps first.
secProStruct* Model::get_memSecPtr(int iMem) {
  return _secProLst.get_rec(get_memPtr(iMem)->_iSecPro);
}

// A bad index gives the first material, so that a member always finds some material; an
// empty list has none to give.
materialStruct* Model::get_matPtr(int i) {
  int n = _matLst.get_n();
  if (n < 1) return nullptr;
  // With three materials, i = 0 and i = 7 both give record 1, so a result from here does not prove
  // that the index was good. get_memMatPtr returns null instead.
  if (i < 1 || i > n) i = 1;
  return _matLst.get_rec(i);
}

// Indices start at 1, which leaves 0 free to mean "not found". A null name gives the same 0, so
// callers need one test only.
int Model::get_iJoi(const char* name) { return name ? _joiLst.find(name) : 0; }
int Model::get_joiIdx(const char* name) { return get_iJoi(name); }
int Model::get_iMem(const char* name) { return name ? _memLst.find(name) : 0; }
int Model::get_loaIdx(const char* name) { return name ? _loaLst.find(name) : 0; }

char* Model::get_joiNme(int i) {
  if (i < 1 || i > _joiLst.get_n()) return nullptr;
  return _joiLst.get_name(i);
}

char* Model::get_memNme(int i) { return _memLst.get_name(i); }

// buf must hold GRPNME_LEN characters, the terminator included. The text comes from the member's
// own _sSecPro, so it does not depend on _iSecPro being resolved.
char* Model::get_memGrp(int i, char* buf) {
  mystrcpy(buf, get_memPtr(i)->_sSecPro, GRPNME_LEN);
  return buf;
}

// The two arguments count differently: iMem starts at 1, k starts at 0. The first joint of the
// first member is memJoi(1, 0).
char* Model::memJoi(int iMem, int k) {
  if (iMem < 1 || iMem > _memLst.get_n()) {
    Msg.bug("Model::memJoi( iMem): range");
    return nullptr;
  }
  memberStruct* m = get_memPtr(iMem);
  // The fixed limit of 10 holds even if _nJoi were larger, so k stays inside the ten joint slots
  // that upd_memJoiNme also respects.
  if (k < 0 || k >= m->_nJoi || k >= 10) {
    Msg.bug("Model::memJoi( idxJoi): range");
    return nullptr;
  }
  int iJoi = m->_iJoi[k];
  if (iJoi < 1 || iJoi > _joiLst.get_n()) {
    Msg.bug("Model::memJoi(): iJoi range");
    return nullptr;
  }
  return _joiLst.get_name(iJoi);
}

char* Model::get_sSecPro(int i) {
  if (i < 1 || i > _secProLst.get_n()) {
    Msg.bug("Model::get_sSecPro( iSecPro): range err");
    return nullptr;
  }
  return _secProLst.get_name(i);
}

char* Model::get_sMat(int i) {
  if (i < 1 || i > _matLst.get_n()) {
    Msg.bug("Model::get_sMat( iMat): range err");
    return nullptr;
  }
  return _matLst.get_name(i);
}

// Reads the material name kept on the member itself and not the one behind _iMat. The fallback is
// a string literal, hence the const result.
const char* Model::get_sMemMat(int iMem) {
  const char* s = get_memPtr(iMem)->_sMat;
  return *s ? s : "unknown";
}

char* Model::get_loaNme(int i) {
  if (i < 1 || i > _loaLst.get_n()) {
    Msg.bug("Model::get_loaNme( range)");
    return nullptr;
  }
  return _loaLst.get_name(i);
}

char* Model::get_loaTit(int i) {
  if (i < 1 || i > _loaLst.get_n()) {
    Msg.bug("Model::get_loaTit( range)");
    return nullptr;
  }
  return _loaLst.get_rec(i)->_title;
}

int Model::has_loa() { return _loaLst.get_n() > 0; }

// ---------------------------------------------------------------- joints

int Model::get_joiXYZ(int i, long double& x, long double& y, long double& z) {
  // On failure x, y and z keep whatever the caller had in them, so the return value must be tested
  // before they are used.
  if (i < 1 || i > _joiLst.get_n()) {
    bug("invalid joint index [%d]", i);
    return 0;
  }
  const jointStruct* j = _joiLst.get_rec(i);
  x = j->_x;
  y = j->_y;
  z = j->_z;
  return 1;
}

int Model::get_joiPnt(int i, point& p) {
  if (i < 1 || i > _joiLst.get_n()) {
    // Unlike get_joiXYZ, a bad index overwrites the point with UNDEF_REAL, so a caller that
    // ignores the return value can still recognise an undefined point.
    p.x = p.y = p.z = UNDEF_REAL;
    p.stale = 1;
    return 0;
  }
  const jointStruct* j = _joiLst.get_rec(i);
  p.x = j->_x;
  p.y = j->_y;
  p.z = j->_z;
  p.stale = 1;
  return 1;
}

// An unknown name returns before get_joiPnt is reached, so p is left as it was and is not set to
// UNDEF_REAL.
int Model::get_joiPntByNme(const char* name, point& p) {
  int i = get_iJoi(name);
  if (!i) return 0;
  return get_joiPnt(i, p);
}

// The pointer leads into the joint record itself, so a write through it moves the joint. Such a
// write does not raise _modSizeOld, and cal_modSize keeps its old extent until that flag is set.
long double* Model::get_joiCoo(int i) {
  if (i < 1 || i > _joiLst.get_n()) {
    Msg.bug("Model::get_joiCoo( range)");
    return nullptr;
  }
  return &_joiLst.get_rec(i)->_x;
}

int Model::get_joiNMemCon(int i) { return _joiLst.get_rec(i)->_nMemCon; }

int Model::get_joiMark(int i) {
  if (i < 1 || i > _joiLst.get_n()) return 0;
  return _joiLst.get_rec(i)->_mark;
}

char* Model::str_joiFix(int i, char* buf) {
  if (i < 1 || i > _joiLst.get_n()) return nullptr;
  // str_fix appends to the text already in buf, as str_memRel relies on, so the buffer has to be
  // emptied first. A bad index returns null before buf is touched.
  buf[0] = 0;
  str_fix(_joiLst.get_rec(i)->_fix, buf, 1);
  return buf;
}

int Model::set_joiFix(const char* name, int bits) {
  int i = get_iJoi(name);
  if (!i) return 0;
  jointStruct* j = _joiLst.get_rec(i);
  // Any earlier nonzero fixity triggers the warning, even an equal one. The new bits then replace
  // the old ones and are not merged with them.
  if (j->_fix) {
    Msg.warnf("Redefined joint {%s} fixity", j->_name);
  }
  j->_fix = bits;
  return 1;
}

// One digit per restrained direction, in its own decimal place: Fx..Mz give 123456.
int Model::get_joiFixCod(int i, int& code) {
  // Bit b of the fixity picks digit[b]. Fixity 7 (bits 0 to 2) gives 123000, fixity 5 gives
  // 103000, and a free joint gives code 0 with return value 0.
  static const int digit[6] = {100000, 20000, 3000, 400, 50, 6};
  int fix = _joiLst.get_rec(i)->_fix;
  code = 0;
  for (int b = 0; b < 6; ++b)
    if (fix & (1 << b)) code += digit[b];
  return code > 0;
}

namespace {
// The six displacements of joint i in loading l; 0 (and zeros) while no solver has them.
int solver_dis(Solver* s, int l, int i, long double* dis) {
  const AnaHooks& h = get_anaHooks();
  // A loading index below 1 is the normal state of a model without loadings, since chk_curLoa sets
  // _iCurLoa to 0. Zeroing all six values lets callers go on computing without results.
  if (!s || !h.get_joiDis || l < 1) {
    for (int k = 0; k < 6; ++k) dis[k] = 0.0L;
    return 0;
  }
  h.get_joiDis(s, l, i, dis);
  return 1;
}
}  // namespace

// Uses the current loading, so the answer changes with set_curLoa. The three point variants below
// take the loading as an argument.
int Model::get_joiDis(int i, long double* dis) { return solver_dis(_solverPtr, _iCurLoa, i, dis); }

// Adds the scaled translations to the joint's coordinates: x = 2, d[0] = 0.01 and s = 100 give 3.
// Without results the displacements are zero, so p is the undeformed joint and the return value is
// 0. The joint index is not checked.
int Model::get_joiDefPnt(int i, int iLoa, long double s, point& p) {
  long double d[6];
  int ok = solver_dis(_solverPtr, iLoa, i, d);
  const jointStruct* j = _joiLst.get_rec(i);
  p.x = j->_x + s * d[0];
  p.y = j->_y + s * d[1];
  p.z = j->_z + s * d[2];
  p.stale = 1;
  nFlops += 3;
  return ok;
}

int Model::get_joiTraPnt(int i, int iLoa, long double s, point& p) {
  long double d[6];
  int ok = solver_dis(_solverPtr, iLoa, i, d);
  p.x = d[0];
  p.y = d[1];
  p.z = d[2];
  p *= s;
  return ok;
}

// The rotations sit behind the three translations in the solver's six values, hence indices 3 to 5
// here and 0 to 2 in get_joiTraPnt.
int Model::get_joiRotPnt(int i, int iLoa, long double s, point& p) {
  long double d[6];
  int ok = solver_dis(_solverPtr, iLoa, i, d);
  p.x = d[3];
  p.y = d[4];
  p.z = d[5];
  p *= s;
  return ok;
}

// ---------------------------------------------------------------- members

long double Model::get_memLen(int i) {
  if (is_plate(i)) {
    Msg.err("plate has no length");
    return 0.0L;
  }
  return get_memPtr(i)->_len;
}

long double Model::get_memAng(int i) {
  if (is_plate(i)) {
    Msg.bug("plate has no local rotation angle");
    return 0.0L;
  }
  return get_memPtr(i)->_ang;
}

long double Model::get_plaArea(int i) {
  if (!is_plate(i)) {
    Msg.bug("beam has no plate area");
    return 0.0L;
  }
  return get_memPtr(i)->_plaArea;
}

long double Model::get_plaThk(int i) {
  if (!is_plate(i)) {
    Msg.bug("beam has no plate thickness");
    return 0.0L;
  }
  return get_memPtr(i)->_plaThk;
}

// The kind of element follows from the joint count alone: 3 or 4 joints make a plate, 10 a tetra.
// No type field has to be kept in step with the joints.
int Model::is_plate(int i) {
  int n = get_memPtr(i)->_nJoi;
  return n == 3 || n == 4;
}

int Model::is_tetra(int i) { return get_memPtr(i)->_nJoi == 10; }

// Only a two-joint element takes its code from its section; plates and tetras get a fixed code
// whatever section they carry. The result 0 means that no type was found, and an error has then
// been reported.
int Model::get_eleTypCode(int i) {
  const memberStruct* m = get_memPtr(i);
  switch (m->_nJoi) {
    case 2:
      if (m->_iSecPro >= 1 && m->_iSecPro <= _secProLst.get_n())
        return _secProLst.get_rec(m->_iSecPro)->_type;
      err("Unknown section type for element %s", m->_name);
      return 0;
    case 3:
    case 4:
      return ELE_PLATE;
    case 10:
      return SEC_TETRA;
    default:
      err("Unknown section type for element %s with [%d] nodes", m->_name, m->_nJoi);
      return 0;
  }
}

// If the first joint is unresolved, get_joiPnt fills p with UNDEF_REAL. Its return value is
// dropped, so that is the caller's only sign.
void Model::get_memPnt1(int i, point& p) { get_joiPnt(get_memPtr(i)->_iJoi[0], p); }

// The vector runs from the first joint to the second at full length, not normalised: (1,0,0) to
// (4,0,4) gives (3,0,4). Both joint indices must already be resolved, as they are not checked.
void Model::get_memVec(int i, point& p) {
  const memberStruct* m = get_memPtr(i);
  const jointStruct* a = _joiLst.get_rec(m->_iJoi[0]);
  const jointStruct* b = _joiLst.get_rec(m->_iJoi[1]);
  p.x = b->_x - a->_x;
  p.y = b->_y - a->_y;
  p.z = b->_z - a->_z;
  p.stale = 1;
}

// Null for an index the list rejects: there is no reference point to draw at.
point* Model::get_memRefPnt(int i) {
  if (!_memLst.chk_idx(i)) return nullptr;
  return &get_memPtr(i)->_cenPnt;
}

long double Model::get_memMaxPos(int i) {
  if (!_memLst.chk_idx(i)) return 0.0L;
  return get_memPtr(i)->_maxPos;
}

int Model::get_memOfsFlg(int i) {
  if (!_memLst.chk_idx(i)) return 0;
  return get_memPtr(i)->_ofsFlg;
}

int Model::get_memMark(int i) { return get_memPtr(i)->_mark; }

int Model::get_memSecIdx(int i) {
  const memberStruct* m = get_memPtr(i);
  // The check only reports. The bad index is still returned, so a caller about to fetch a record
  // should use get_iSecProMem, which turns it into 0.
  if (m->_iSecPro < 1 || m->_iSecPro > _secProLst.get_n())
    bug("Model::get_memSecIdx( %s): range error", m->_name);
  return m->_iSecPro;
}

int Model::get_memMatIdx(int i) {
  const memberStruct* m = get_memPtr(i);
  if (m->_iMat < 1 || m->_iMat > _matLst.get_n())
    bug("Model::get_memMatIdx( %s): range error", m->_name);
  return m->_iMat;
}

int Model::get_iSecProMem(int i) {
  if (i < 1 || i > _memLst.get_n()) {
    Msg.bug("Model::get_iSecProMem");
    return 0;
  }
  int iSec = get_memPtr(i)->_iSecPro;
  if (iSec < 1 || iSec > _secProLst.get_n()) {
    Msg.bug("Model::get_iSecProMem");
    return 0;
  }
  return iSec;
}

// The parameters belong to the section record, which several members can share. Writing through
// this pointer changes them for each member with the same section index.
long double* Model::get_memSecPro_priParPtr(int i) {
  if (i < 1 || i > _memLst.get_n()) {
    Msg.err("Model::get_memSecPro_priParPtr(): iMem invalid)");
    return nullptr;
  }
  int iSec = get_memPtr(i)->_iSecPro;
  if (iSec < 1 || iSec > _secProLst.get_n()) {
    // A fault of the input (a member no property statement reached), said in its terms.
    Msg.errf("Member {%s} has no section", get_memPtr(i)->_name);
    return nullptr;
  }
  return _secProLst.get_rec(iSec)->_priPar;
}

materialStruct* Model::get_memMatPtr(int i) {
  if (i < 1 || i > _memLst.get_n()) {
    Msg.err("Model::get_memMatPtr(): iMem invalid)");
    return nullptr;
  }
  int iMat = get_memPtr(i)->_iMat;
  if (iMat < 1 || iMat > _matLst.get_n()) {
    Msg.err("Model::get_memMatPtr(): iMat invalid)");
    return nullptr;
  }
  return _matLst.get_rec(iMat);
}

// Expects a member whose _iMat is already valid, and so does get_memE. Neither has the fallback of
// get_matPtr or the checks of get_memMatPtr.
long double Model::get_memFy(int i) { return _matLst.get_rec(get_memPtr(i)->_iMat)->_Fy; }

long double Model::get_memE(int i) { return _matLst.get_rec(get_memPtr(i)->_iMat)->_E; }

int Model::get_memSecFlg(int i) {
  int iSec = get_memPtr(i)->_iSecPro;
  // Zero stands for a member without a section; other values are taken as good list indices.
  if (!iSec) return 0;
  return _secProLst.get_rec(iSec)->_iSame;
}

// A member without section has no eccentricity to give (the record would be out of the list).
int Model::get_memSecEcc(int i, long double& ey, long double& ez) {
  int iSec = get_memPtr(i)->_iSecPro;
  if (iSec < 1 || iSec > _secProLst.get_n()) return 0;
  const long double* pp = _secProLst.get_rec(iSec)->_priPar;
  ey = pp[PP_EY];
  ez = pp[PP_EZ];
  // ey and ez have been written by now even if one of them is UNDEF_REAL, so they may be used only
  // when 1 is returned. For a member without section they are not written at all.
  return ey != UNDEF_REAL && ez != UNDEF_REAL;
}

// buf holds at least 22 characters: "1:FxyzMxyz 2:FxyzMxyz".
char* Model::str_memRel(int i, char* buf) {
  const memberStruct* m = get_memPtr(i);
  buf[0] = 0;
  if (m->_relA) {
    std::strcpy(buf, "1:");
    str_fix(m->_relA, buf, 0);
  }
  if (m->_relB) {
    // The separator is needed only if the first end wrote something. With a release at the second
    // end alone the text starts directly with "2:", and with none at all it stays empty.
    if (buf[0]) std::strcat(buf, " ");
    std::strcat(buf, "2:");
    str_fix(m->_relB, buf, 0);
  }
  return buf;
}

// Only pipes and plates have a dimension text. In the other cases the result is null while buf
// holds an empty string, so buf itself can still be printed.
char* Model::str_memSecDim(int i, char* buf) {
  buf[0] = 0;
  int iSec = get_memPtr(i)->_iSecPro;
  if (iSec < 1 || iSec > _secProLst.get_n()) return nullptr;
  const secProStruct* s = _secProLst.get_rec(iSec);
  if (s->_type == SEC_PIPE) {
    // The factor 1000 turns metres into millimetres: _od = 0.3239 and _wt = 0.0127 print as "=
    // 323.9* 12.7 mm". The casts are needed because %f expects a double, not a long double.
    snprintfC(buf, DIMSTR_LEN, "= %.1f* %.1f mm", static_cast<double>(s->_pipBlk._od * 1000),
              static_cast<double>(s->_pipBlk._wt * 1000));
    nFlops += 2;
    return buf;
  }
  if (s->_type == SEC_PLATE) {
    snprintfC(buf, DIMSTR_LEN, "= %.1f mm", static_cast<double>(s->_plaThk * 1000));
    return buf;
  }
  return nullptr;
}

char* Model::get_memAngStr(int i, char* buf) {
  long double a = get_memPtr(i)->_ang;
  buf[0] = 0;
  // The angle is stored in radians and printed in degrees: 0.785398 gives "@45.0 deg". Angles up
  // to 0.001 rad in size count as unrotated and leave the text empty.
  if (std::fabs(a) > 0.001L) {
    snprintfC(buf, DIMSTR_LEN, "@%.1f deg", static_cast<double>(a * 57.29577951308232L));
    nFlops += 2;
  }
  return buf;
}

// The result is the member count, not a verdict on i: an index out of range is reported, yet n is
// still returned. Only a missing model, or an empty one, gives 0.
int Model::chk_memIdx(const Model* m, int i) {
  if (!m) {
    Msg.bug("Model(): no model");
    return 0;
  }
  int n = m->_memLst.get_n();
  if (i < 1 || i > n) bug("Model( iElem= %d): range error [1, %d]", i, n);
  return n;
}

// ---------------------------------------------------------------- documents, windows, flags

const char* Model::get_inpNme(const Model* m) {
  if (!m || !m->_inpDocPtr) return nullptr;
  return m->_inpDocPtr->get_fileName();
}

const char* Model::get_outNme(const Model* m) {
  if (!m || !m->_outDocPtr) return nullptr;
  return m->_outDocPtr->get_fileName();
}

int Model::get_nInpTxtWin() { return _inpDocPtr ? _inpDocPtr->get_numTxtWin() : 0; }
int Model::get_nOutTxtWin() { return _outDocPtr ? _outDocPtr->get_numTxtWin() : 0; }
int Model::get_nInpPltWin() { return _inpDocPtr ? _inpDocPtr->get_numPltWin() : 0; }
// Plot windows are counted for the input document only, because open_pltWin creates them there.
int Model::get_nWin() { return get_nInpTxtWin() + get_nOutTxtWin() + get_nInpPltWin(); }
int Model::get_nInpLin() { return _inpDocPtr ? _inpDocPtr->get_nLin() : 0; }

// Without a document the answer is block 1, not 0, so callers still get a usable block number
// after the report.
int Model::get_iCurBlc() {
  if (!_inpDocPtr) {
    Msg.bug("Model::get_iCurBlc(): !_inpDocPtr");
    return 1;
  }
  return _inpDocPtr->get_curBlc();
}

int Model::get_inpModified() { return _inpDocPtr ? _inpDocPtr->is_modified() : 0; }

void Model::clr_inpModified() {
  if (_inpDocPtr) _inpDocPtr->set_modified(0);
}

void Model::clr_outDoc() {
  if (_outDocPtr) _outDocPtr->clear();
}

// The return value 1 says only that there is an input document. Whether iLin was a valid line is
// not passed back.
int Model::add_inpLinStyle(int iLin, int bits) {
  if (!_inpDocPtr) return 0;
  _inpDocPtr->add_style(iLin, bits);
  return 1;
}

txtWin* Model::open_inpTxtWin() {
  if (!_inpDocPtr) {
    Msg.errBox("Model has no input file to create Text window");
    return nullptr;
  }
  return _inpDocPtr->new_txtWin();
}

txtWin* Model::open_outTxtWin() {
  if (!_outDocPtr) {
    Msg.errBox("Model has no output file to create Text window");
    return nullptr;
  }
  return _outDocPtr->new_txtWin();
}

pltWin* Model::open_pltWin() {
  if (!_inpDocPtr) {
    Msg.errBox("Model has no input file to create Plot window");
    return nullptr;
  }
  return _inpDocPtr->new_pltWin();
}

int Model::get_scanned(const Model* m) { return m ? m->_scanned : 0; }
int Model::get_solved(const Model* m) { return m ? m->_solved : 0; }

int Model::get_modBlc(int i) {
  if (i < 1 || i > modBlc.nelm()) return 0;
  return *modBlc.at(i);
}

// Gives the lowest block whose flag is set. Blocks count from 1, so 0 means that no flag is set.
int Model::fnd_modBlc() {
  for (int i = 1; i <= modBlc.nelm(); ++i)
    if (*modBlc.at(i)) return i;
  return 0;
}

int Model::is_cardFile() {
  if (!_inpDocPtr) return 0;
  int t = _inpDocPtr->get_fileType();
  return t == FT_FEMAP || t == FT_ROSAP || t == FT_SACS || t == FT_STRUCAD;
}

int Model::get_nCard() { return idxOrdr.nelm(); }

void Model::importFrom() { Msg.errBox("Model::importFrom not implemented yet"); }

// ---------------------------------------------------------------- current loading, largest load

int Model::set_curLoa(char* name) {
  if (!name) return 0;
  // A selection text may carry the loading's title behind a colon; only the name counts.
  char* colon = std::strchr(name, ':');
  // The text is cut in place for the search, so name must be writable and not a string literal.
  // "LC1:Dead load" is looked up as "LC1".
  if (colon) *colon = 0;
  int i = _loaLst.find(static_cast<const char*>(name));
  // The colon goes back before the result is tested, so the caller's text is whole again on
  // failure too. An unknown name leaves the current loading unchanged.
  if (colon) *colon = ':';
  if (!i) return 0;
  _iCurLoa = i;
  mystrcpy(_sCurLoa, _loaLst.get_name(i), NAME_LEN);
  return i;
}

// Repairs the selection after the list of loadings has changed: index 5 with three loadings left
// becomes 1. An empty list gives index 0 and an empty name, which solver_dis treats as having no
// results.
void Model::chk_curLoa() {
  int n = _loaLst.get_n();
  if (n < 1) {
    _sCurLoa[0] = 0;
    _iCurLoa = 0;
    return;
  }
  if (_iCurLoa >= 1 && _iCurLoa <= n) return;
  _iCurLoa = 1;
  mystrcpy(_sCurLoa, _loaLst.get_name(1), NAME_LEN);
}

// Takes one maximum over the absolute values of forces and moments alike, from joint and member
// loads of all loadings. Loads in _eqjLoaLst are not looked at. Without loads _maxLoa is 0 and
// _nDec stays 3.
void Model::cal_maxLoa() {
  long double mx = 0.0L;
  for (int l = 1; l <= _loaLst.get_n(); ++l) {
    loadingStruct* loa = _loaLst.get_rec(l);
    for (int j = 1; j <= loa->_joiLoaLst.get_n(); ++j) {
      const long double* f = loa->_joiLoaLst.get_rec(j)->_F;
      for (int k = 0; k < 6; ++k) mx = rMax(mx, std::fabs(f[k]));
    }
    for (int j = 1; j <= loa->_memLoaLst.get_n(); ++j) {
      const memLoaStruct* ml = loa->_memLoaLst.get_rec(j);
      for (int k = 0; k < 3; ++k) {
        mx = rMax3(mx, std::fabs(ml->_conF[k]), std::fabs(ml->_conM[k]));
        mx = rMax3(mx, std::fabs(ml->_disFA[k]), std::fabs(ml->_disMA[k]));
        mx = rMax3(mx, std::fabs(ml->_disFB[k]), std::fabs(ml->_disMB[k]));
      }
    }
  }
  _maxLoa = mx;
  _nDec = 3;
  // Large loads in newtons leave room for fewer decimals in a report column.
  if (_maxLoa > 100000.0L) {
    // The cast cuts off the fraction: 250000 has a base-10 logarithm of about 5.4, so 7 - 5.4 =
    // 1.6 gives one decimal. 2000000 gives 0.7 and so none, and negative results are held at 0.
    int d = static_cast<int>(7.0L - tenLog(_maxLoa));
    _nDec = d > 0 ? d : 0;
  }
}

int Model::cal_modSize() {
  // One joint or none spans no box, so the size becomes 1.0, which keeps it nonzero for callers
  // that scale by it. The stored corners are not updated and 0 is returned.
  int n = _joiLst.get_n();
  if (n <= 1) {
    _modSize = 1.0L;
    return 0;
  }
  // The box is computed only while _modSizeOld is set. Code that adds, moves or removes joints
  // must raise that flag, or the former extent stays in use.
  if (!_modSizeOld) return 1;
  const jointStruct* j = _joiLst.get_rec(1);
  // Both corners start at joint 1, so the minimum never exceeds the maximum. That is why the loop
  // can use else-if: a coordinate cannot lie below one and above the other.
  long double mn[3] = {j->_x, j->_y, j->_z};
  long double mx[3] = {j->_x, j->_y, j->_z};
  for (int i = 2; i <= n; ++i) {
    j = _joiLst.get_rec(i);
    const long double c[3] = {j->_x, j->_y, j->_z};
    for (int k = 0; k < 3; ++k) {
      if (c[k] < mn[k])
        mn[k] = c[k];
      else if (c[k] > mx[k])
        mx[k] = c[k];
    }
  }
  _modMin = point(mn[0], mn[1], mn[2]);
  _modMax = point(mx[0], mx[1], mx[2]);
  _modSizeOld = 0;
  long double dx = mx[0] - mn[0], dy = mx[1] - mn[1], dz = mx[2] - mn[2];
  if (has_frame()) {
    char txt[LINE_LEN];
    snprintfC(txt, sizeof txt, "overall dim by coords: dx= %3.1f, dy= %3.1f, dz= %3.1f",
              static_cast<double>(static_cast<float>(dx)),
              static_cast<double>(static_cast<float>(dy)),
              static_cast<double>(static_cast<float>(dz)));
    sho_staMsg(txt);
  }
  // The size is the diagonal of the box: extents of 3, 4 and 12 give 13.
  _modSize = rSqrt(dx * dx + dy * dy + dz * dz);
  return 1;
}

// ---------------------------------------------------------------- save as, joint renames

// An export writes the model's records, which only a scan fills: the model is scanned anew
// first. A model edited in the plot is not: its records are newer than its text, and a scan
// of the text would drop the edits.
int Model::export_to(const char* name, int* inPlace) {
  if (!_inpDocPtr || !name) return 0;
  // Stays 1 on every path except the one that calls the export writer, failures included. The
  // return value has to be read along with it.
  if (inPlace) *inPlace = 1;
  int inTyp = _inpDocPtr->get_fileType();
  int toTyp = get_fileType(name);
  // Relies on the export formats standing together in the enumeration, from FT_ROSAP to
  // FT_STRUCAD. A format added between them counts as an export type too.
  const int exportType = toTyp >= FT_ROSAP && toTyp <= FT_STRUCAD;
  // A plain save of the text is enough when the source is FT_TXT, when the type does not change,
  // or when the target is no export format. Only a real conversion goes on to the writer.
  if (inTyp == FT_TXT || inTyp == toTyp || !exportType)
    return _inpDocPtr->save(name);
  const FmtHooks& fmt = get_fmtHooks();
  // Tested before the scan, so a missing writer costs the user neither a scan nor a question.
  if (!fmt.export_model) {
    char sTyp[NAME_LEN];
    Msg.errf("Model::export_to: no %s writer installed, {%s} not written",
             str_fileType(toTyp, sTyp), name);
    return 0;
  }
  const FrmHooks& frm = get_frmHooks();
  // The order of the terms matters: _edited comes first, so scan_errors is not called for a model
  // edited in the plot. The question appears only if the scan found errors, and any answer but YES
  // stops the export.
  if (!_edited && frm.scan_errors && frm.scan_errors() &&
      Msg.confirm("Errors detected, export anyway?") != boxAns::YES)
    return 0;
  if (inPlace) *inPlace = 0;
  return (this->*fmt.export_model)(toTyp, name);
}

// Members keep their own names: member loads and the name index refer to them. For a member
// named after its joints, the log shows the name its new joints would give it.
void Model::upd_memJoiNme(const char* oldNme, const char* newNme) {
  if (!oldNme || !newNme) return;
  Msg.info("   upd mem: ");
  int total = 0;
  for (int i = 1; i <= _memLst.get_n(); ++i) {
    memberStruct* m = _memLst.get_rec(i);
    int nAuto = 0;
    for (int k = 0; k < m->_nJoi && k < 10; ++k) {
      // Matches the joint names stored on the member, not its indices. A member that names the
      // joint twice is changed in both places and adds 2 to the total.
      if (std::strcmp(m->_sJoi[k], oldNme)) continue;
      set_edited(1);
      m->set_mod(1);
      mystrcpy(m->_sJoi[k], newNme, NAME_LEN);
      ++total;
      if (m->_autoNme) ++nAuto;
    }
    char name[NAME_LEN];
    // str_memNme runs after the loop over the joints, when _sJoi already holds the new name. The
    // result goes to the log only and is not stored in the member.
    if (nAuto && str_memNme(*m, name)) {
      Msg.txt(name);
      Msg.txt(" ");
    }
  }
  std::snprintf(msgBuf, MSGBUF_LEN, ", total %d", total);
  // Called without an argument, this relies on the text just put into msgBuf, which is emptied
  // afterwards so that it cannot turn up in a later message.
  Msg.txt();
  msgBuf[0] = 0;
}

// The joint list must already carry the new name when this is called, because chk_idx compares it
// with newNme. A mismatch is reported, but the load keeps its new name.
void Model::upd_loaJoiNme(const char* oldNme, const char* newNme) {
  if (!oldNme || !newNme) return;
  int nJoi = _joiLst.get_n();
  // The joint load must point at the joint that now carries the new name.
  auto chk_idx = [&](const joiLoaStruct* jl) {
    if (jl->_iJoi < 1 || jl->_iJoi > nJoi || std::strcmp(newNme, _joiLst.get_name(jl->_iJoi)))
      Msg.bug("Model::upd_loaJoiNme(idxJoi)");
  };
  for (int l = 1; l <= _loaLst.get_n(); ++l) {
    loadingStruct* loa = _loaLst.get_rec(l);
    int count = 0;
    // The list is sorted only after this loop has ended. Sorting inside it could move records
    // across position j, so that some would be skipped or visited twice.
    for (int j = 1; j <= loa->_joiLoaLst.get_n(); ++j) {
      joiLoaStruct* jl = loa->_joiLoaLst.get_rec(j);
      if (std::strcmp(jl->_name, oldNme)) continue;
      mystrcpy(jl->_name, newNme, NAME_LEN);
      loa->set_mod(1);
      jl->set_mod(1);
      chk_idx(jl);
      ++count;
    }
    // Loads are found by name through the list's index, which the new names have put out
    // of order.
    if (count) {
      loa->_joiLoaLst.sort();
      Msg.infof("   upd joi loa: total %d", count);
    }
    int nEqj = 0;
    for (int j = 1; j <= loa->_eqjLoaLst.get_n(); ++j) {
      joiLoaStruct* jl = loa->_eqjLoaLst.get_rec(j);
      if (std::strcmp(jl->_name, oldNme)) continue;
      mystrcpy(jl->_name, newNme, NAME_LEN);
      chk_idx(jl);
      ++nEqj;
    }
    // This list is searched by name as well, so it needs the same re-sort, but only if a name in
    // it has changed.
    if (nEqj) loa->_eqjLoaLst.sort();
  }
}
