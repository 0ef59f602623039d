// Record assembly: every reader, editing command and generator builds a model through these
// operations, which check a filled work record, complete it and copy it into its list.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/desk/cmdMode.h"
#include "foundation/fmtC.h"
#include "foundation/myMath.h"
#include "foundation/paramStack.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"
#include "model/equJoiLoa.h"
#include "model/ulkCmd.h"

namespace {

int prompt_active() { return get_cmdMode() != cmdMode::IDLE; }

// Record names hold 15 characters by design; longer texts are cut without a report.
void set_name(char* dst, const char* src) {
  std::snprintf(dst, NAME_LEN, "%.*s", NAME_LEN - 1, src ? src : "");
}

int file_type(const Model* m) {
  const txtDoc* d = m->get_inpDoc();
  return d ? d->get_fileType() : FT_NONE;
}

// STAAD numbers its joints; a name that is no positive integer is only reported.
void chk_staadNme(const char* name) {
  for (const char* p = name; *p; ++p) {
    if (!std::isdigit(static_cast<unsigned char>(*p))) {
      Msg.warnf("Invalid character {%c} in name {%s}", *p, name);
      return;
    }
  }
  if (std::strspn(name, "0") == std::strlen(name)) {
    Msg.warnf("Invalid name {%s}: not a positive integer", name);
  }
}

// The text after the first two blank-separated words (a STAAD "LOADING n title" line).
const char* after_words(const char* s, int n) {
  while (n-- > 0) {
    while (*s == ' ' || *s == '\t') ++s;
    while (*s && *s != ' ' && *s != '\t') ++s;
  }
  while (*s == ' ' || *s == '\t') ++s;
  return s;
}

int starts_with(const char* s, const char* a, size_t la) { return !std::strncmp(s, a, la); }

int same_pnt(const point& a, const point& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// What a member's statement or card gives it; the list's bookkeeping and the results differ
// between two reads of one text. iMat 0 stands for the default the member would be given.
int same_memInp(const memberStruct& a, const memberStruct& b, int defMat) {
  if (a._nJoi != b._nJoi) return 0;
  for (int k = 0; k < a._nJoi && k < 10; ++k)
    if (a._iJoi[k] != b._iJoi[k]) return 0;
  const int matA = a._iMat ? a._iMat : defMat, matB = b._iMat ? b._iMat : defMat;
  return a._iSecPro == b._iSecPro && matA == matB && !std::strcmp(a._sGrp, b._sGrp) &&
         a._relA == b._relA && a._relB == b._relB && a._ofsFlg == b._ofsFlg &&
         same_pnt(a._ofsGlbA, b._ofsGlbA) && same_pnt(a._ofsGlbB, b._ofsGlbB) &&
         same_pnt(a._ofsLocA, b._ofsLocA) && same_pnt(a._ofsLocB, b._ofsLocB) && a._Ky == b._Ky &&
         a._Kz == b._Kz && a._LyInp == b._LyInp && a._LzInp == b._LzInp && a._ang == b._ang &&
         a._plaThk == b._plaThk;
}

}  // namespace

// ------------------------------------------------------------------------------ used names

int Model::rep_dupRec(const char* kind, const char* name, int same) {
  if (same) {
    Msg.warnf("Duplicate %s {%s}, the same as the first: read once", kind, name);
    return 1;
  }
  Msg.warnf("Duplicate %s {%s}, ignored", kind, name);
  // An edit names its records itself; only a file's record can be lost.
  if (!prompt_active()) set_exitFlag(EXIT_CARD);
  return 0;
}

// ------------------------------------------------------------------------------ joints

int Model::add_newJoi() {
  // A member's stiffness would divide by the length the rounding left it.
  for (long double c : {_joiRec._x, _joiRec._y, _joiRec._z}) {
    if (std::fabs(c) <= COORD_MAX) continue;
    Msg.warnf("Joint {%s}: coordinate %.3g m lies beyond %.0g m, the joint is refused",
              _joiRec._name, static_cast<double>(c), static_cast<double>(COORD_MAX));
    set_exitFlag(EXIT_CARD);
    return 0;
  }
  int pos = 0;
  int hit = _joiLst.find(_joiRec._name, &pos);
  if (prompt_active()) _joiRec.set_mod(1);
  if (hit) {
    const jointStruct* j = _joiLst.get_rec(hit);
    return rep_dupRec("joint", _joiRec._name, j->equals(_joiRec) && j->_fix == _joiRec._fix);
  }
  if (!_joiLst.add(_joiRec, pos)) return 0;
  _modSizeOld = 1;  // the list's add has marked the current plot view stale
  return 1;
}

// ------------------------------------------------------------------------------ members

int Model::str_memNme(const memberStruct& m, char* name) {
  char buf[LINE_LEN] = "";  // room for a name too long by a whole joint name
  for (int k = 0; k < m._nJoi && k < 10; ++k) {
    const char* joi = m._sJoi[k];
    for (int j = 0; j < k; ++j) {
      if (std::strcmp(m._sJoi[j], joi)) continue;
      Msg.warnf("Duplicate joint {%s}", m._sJoi[j]);
      return 0;
    }
    if (k > 0) {
      mystrcat(buf, "_", LINE_LEN);
      if (std::strlen(buf) + std::strlen(joi) >= static_cast<size_t>(NAME_LEN)) {
        Msg.errf("generated member name {%s%s}: too long", buf, joi);
        return 0;
      }
    }
    mystrcat(buf, joi, LINE_LEN);
  }
  mystrcpy(name, buf, NAME_LEN);
  return 1;
}

int Model::gen_memNme(memberStruct* m) {
  m->_autoNme = 1;
  char name[NAME_LEN];
  if (!str_memNme(*m, name)) return 0;
  set_name(m->_name, name);
  return 1;
}

int Model::add_newMem() {
  if (!chk_newMemJoi()) return 0;
  // The buckling lengths as given, before the code check makes lengths of every factor.
  _memRec._LyInp = _memRec._Ly;
  _memRec._LzInp = _memRec._Lz;

  // STAAD members get section and geometry from their property statement; solids none.
  int withSec = file_type(this) != FT_STAAD && _memRec._nJoi < 10;
  // Without a length a member is skipped in every format, as the check of the others does it:
  // kept here, the model written in the native language would lose it.
  if (!withSec && _memRec._nJoi == 2) {
    long double a[3], b[3];
    get_joiXYZ(_memRec._iJoi[0], a[0], a[1], a[2]);
    get_joiXYZ(_memRec._iJoi[1], b[0], b[1], b[2]);
    const long double L = std::sqrt((b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]) +
                                    (b[2] - a[2]) * (b[2] - a[2]));
    if (near_zero(L)) {
      Msg.warnf("skipped member {%s} Ky,Kz: length= %1.3f", _memRec._name, sgl_prec(L));
      return 0;
    }
  }
  if (withSec) {
    if (!chk_newMemSecPro()) return 0;
    if (!upd_memTrafo(&_memRec)) return 0;
    if (_memRec._nJoi == 2 && !chk_newMemBucLen()) return 0;
  }

  int pos = 0;
  if (int hit = _memLst.find(_memRec._name, &pos)) {
    const int defMat = _matLst.get_n() >= 1 ? 1 : 0;
    rep_dupRec("member", _memRec._name, same_memInp(*_memLst.get_rec(hit), _memRec, defMat));
    return 1;
  }
  if (_memRec._iMat == 0) {
    if (_matLst.get_n() < 1) add_defMat();
    if (_matLst.get_n() >= 1) {
      _memRec._iMat = 1;
      set_name(_memRec._sMat, _matLst.get_name(1));
      Msg.infof("Default member material {%s} assigned", _memRec._sMat);
    }
  }
  if (prompt_active())
    _memRec.set_mod(1);
  else
    _memRec._iBlc = get_iCurBlc();

  if (!_memLst.add(_memRec, pos)) return 0;
  int iMem = _memLst.get_n();
  int nJoi = _joiLst.get_n();
  for (int k = 0; k < _memRec._nJoi && k < 10; ++k) {
    int j = _memRec._iJoi[k];
    if (j >= 1 && j <= nJoi) ++_joiLst.get_rec(j)->_nMemCon;
  }
  // Counted only now that the member is stored: a refused member leaves the section's totals.
  if (withSec) upd_secProLenMas(iMem);
  return 1;
}

int Model::chk_newMemJoi() {
  memberStruct& m = _memRec;
  m._nJoi = 0;
  int ok = 1;
  long double sum[3] = {0, 0, 0};
  int staad = file_type(this) == FT_STAAD;
  for (int k = 0; k < 10 && m._sJoi[k][0]; ++k) {
    if (staad) chk_staadNme(m._sJoi[k]);
    int j = _joiLst.find(m._sJoi[k]);
    if (!j) {
      Msg.warnf("Unknown joint {%s}", m._sJoi[k]);
      ok = 0;
      m._iJoi[k] = 0;
      continue;
    }
    m._iJoi[k] = j;
    ++m._nJoi;
    long double x, y, z;
    get_joiXYZ(j, x, y, z);
    sum[0] += x;
    sum[1] += y;
    sum[2] += z;
  }
  if (m._nJoi > 0) {
    long double n = chk_div(m._nJoi);
    m._cenPnt.x = sum[0] / n;
    m._cenPnt.y = sum[1] / n;
    m._cenPnt.z = sum[2] / n;
    m._cenPnt.stale = 1;
  }
  return ok && m._nJoi >= 2;
}

int Model::chk_newMemSecPro() {
  memberStruct& m = _memRec;
  int type = file_type(this);
  switch (type) {
    case FT_FEMAP:
      break;  // the reader has named the section
    case FT_ROSAP:
      m._iSecPro = _secProLst.find(m._sSecPro);
      m._iMat = _matLst.find(m._sMat);
      break;
    case FT_SACS:
    case FT_STRUCAD: {
      if (m._iGrp < 1 || m._iGrp > _grpLst.get_n()) {
        Msg.bugf("chk_newMemSecPro(): member {%s} group [%d] invalid", m._name, m._iGrp);
        break;
      }
      const groupStruct* g = _grpLst.get_rec(m._iGrp);
      if (g->_iSecPro >= 1 && g->_iSecPro <= _secProLst.get_n() &&
          _secProLst.get_rec(g->_iSecPro)->_type == SEC_PLATE) {
        set_name(m._sSecPro, g->_sSecPro);
        m._iSecPro = g->_iSecPro;
      }
      m._iMat = g->_iMat;
      set_name(m._sMat, g->_sMat);
      break;
    }
    case FT_ULK:
    case FT_STAAD: {
      if (m._sSecPro[0] && std::strcmp(m._sSecPro, "noname")) {
        int i = _secProLst.find(m._sSecPro);
        if (!i) {
          if (!get_stdSecPro(m._sSecPro)) {
            Msg.errf("Unknown section {%s}", m._sSecPro);
            return 0;
          }
          if (!add_secPro(1, 1)) return 0;
          i = _secProLst.get_n();
        }
        m._iSecPro = i;
      }
      if (!m._sMat[0]) {
        if (_matLst.get_n() < 1) add_defMat();
        int last = _matLst.get_n();
        set_name(m._sMat, last ? _matLst.get_name(last) : "");
        Msg.infof("member {%s} assigned default material {%s}", m._name, m._sMat);
      }
      int iMat = _matLst.find(m._sMat);
      if (!iMat) {
        Msg.errf("Unknown material {%s}", m._sMat);
        return 0;
      }
      m._iMat = iMat;
      break;
    }
    case FT_UNKNOWN:
      Msg.err("chk_newMemSecPro(): please provide a filename with known extension type");
      return 0;
    default:
      Msg.bugf("chk_newMemSecPro(): invalid file type [%d]", type);
  }

  if (!m._sSecPro[0]) {
    if (_secProLst.get_n() < 1) add_pipSec("Dummy", 0.01L, 0.001L);
    int last = _secProLst.get_n();
    set_name(m._sSecPro, last ? _secProLst.get_name(last) : "");
    Msg.infof("member {%s} assigned default section property {%s}", m._name, m._sSecPro);
  }
  int iSec = _secProLst.find(m._sSecPro);
  if (!iSec) {
    Msg.errf("Unknown section {%s}", m._sSecPro);
    return 0;
  }
  m._iSecPro = iSec;
  const secProStruct* s = _secProLst.get_rec(iSec);
  m._angSec = s->_type == SEC_ANGLE ? s->_angBlk._angP : 0.0L;
  // The section's totals count the member once add_newMem has stored it.
  return 1;
}

int Model::upd_memTrafo(memberStruct* m) {
  m->_len = m->_plaArea = m->_volume = 0.0L;
  switch (m->_nJoi) {
    case 2:
      cal_memTrafo(m);
      return 1;
    case 3:
    case 4: {
      long double area = cal_plaTrafo(m);
      m->_plaArea = area > 0.0L ? area : 0.0L;
      return 1;
    }
    case 10:
      Msg.warn("to implement: calc solid volume and trafo");
      [[fallthrough]];
    default:
      Msg.errf("Invalid number of joints [%d]", m->_nJoi);
      return 0;
  }
}

int Model::chk_newMemBucLen() {
  memberStruct& m = _memRec;
  long double L = m._len;
  if (near_zero(L)) {
    Msg.warnf("skipped member {%s} Ky,Kz: length= %1.3f", m._name, sgl_prec(L));
    return 0;
  }
  if (m._nJoi != 2) {
    Msg.bugf("Model::chk_newMemBucLen( %s): %d instead of 2 joints", m._name, m._nJoi);
    return 0;
  }
  // A given buckling length wins over a given factor.
  auto adjust = [&](long double& K, long double Lb, const char* fmt) {
    if (Lb == 0.0L) return;
    long double k = Lb / chk_div(L);
    if (K != 1.0L) {
      Msg.warnf(fmt, m._name, sgl_prec(K), sgl_prec(k), sgl_prec(Lb));
    }
    K = k;
  };
  adjust(m._Ky, m._Ly, "member {%s}: Ky {%3.3f} adjusted to {%3.3f} for Ly {%3.3f} ");
  adjust(m._Kz, m._Lz, "member {%s}: Kz {%3.3f} adjusted to {%3.3f} for Lz {%3.3f}");
  return 1;
}

// ------------------------------------------------------------------------------ defaults

int Model::add_defMat() {
  int pos = 0;
  if (_matLst.find("S235", &pos)) {
    Msg.warn("duplicate material {S235} ignored");
    return 0;
  }
  set_name(_matRec._name, "S235");
  _matRec._Fy = 235e6L;
  _matRec._density = 7850.0L;
  _matRec._E = 2.1e11L;
  _matRec._nu = 0.3L;
  _matRec._G = _matRec._E * 0.5L / chk_div(_matRec._nu + 1.0L);
  if (!_matLst.add(_matRec, pos)) {
    Msg.warn("Failed to add default material");
    return 0;
  }
  Msg.infof("Default material {%s} added", _matRec._name);
  return 1;
}

// From a fresh work record: the assembly keeps every value already given, and the record may
// still hold the last section read.
int Model::add_pipSec(const char* name, long double od, long double wt) {
  _secProRec.reset(file_type(this));
  set_name(_secProRec._name, name);
  _secProRec.set_type(SEC_PIPE);
  _secProRec._pipBlk.set(od, wt);
  return add_secPro(1, 1);
}

// ------------------------------------------------------------------------------ loadings

int Model::add_newLoa() {
  loadingStruct L;
  L.set_model(this);
  int staad = file_type(this) == FT_STAAD;
  if (staad) {
    const char* num = _parVal ? _parVal->get_sVal(1) : nullptr;
    set_name(L._name, num);
  } else if (_parNme && _parNme->get_numPar() > 0) {
    set_name(L._name, _sNmePrt);
    _parNme->set_used(0, 0);
  } else {
    std::snprintf(_sNmePrt, LINE_LEN, "%d", _loaLst.get_n() + 1);
    Msg.warnf("assigned default loading name {%s}", _sNmePrt);
    set_name(L._name, _sNmePrt);
  }
  mystrcpy(L._title, staad ? after_words(_sValPrt, 2) : _sValPrt, LINE_LEN);
  if (_parVal) _parVal->clear();

  int pos = 0;
  if (_loaLst.find(L._name, &pos)) {
    Msg.warnf("Duplicate loading {%s}, ignored", L._name);
    return 0;
  }
  if (!_loaLst.add(L, pos)) return 0;
  // The stored copy owns the lists' storage from now on.
  L.zero_lists();
  int n = _loaLst.get_n();
  loadingStruct* S = _loaLst.get_rec(n);
  char lst[NAME_LEN + 8];
  std::snprintf(lst, sizeof lst, "joiLoa%3d", n);
  S->_joiLoaLst.set_name(lst);
  std::snprintf(lst, sizeof lst, "eqjLoa%3d", n);
  S->_eqjLoaLst.set_name(lst);
  std::snprintf(lst, sizeof lst, "memLoa%3d", n);
  S->_memLoaLst.set_name(lst);

  _joiLst.clr_selected();
  _memLst.clr_selected();
  if (n > 1) chk_loaEmpty(n - 1);
  return 1;
}

// Equivalent joint loads do not count: a loading of only those was never given a load.
int Model::chk_loaEmpty(int i) {
  if (!_loaLst.chk_idx(i)) return 0;
  loadingStruct* l = _loaLst.get_rec(i);
  if (l->_joiLoaLst.get_n() > 0 || l->_memLoaLst.get_n() > 0) return 1;
  Msg.warnf("loading {%s}: missing joi/mem loads", l->_name);
  return 0;
}

// ------------------------------------------------------------------------------ loads

int Model::add_newJoiLoa(int type, int iLoa) {
  int nLoa = _loaLst.get_n();
  if (nLoa < 1) {
    Msg.err("Define loading first.");
    return 0;
  }
  loadingStruct* L = _loaLst.get_rec(iLoa >= 1 && iLoa <= nLoa ? iLoa : nLoa);
  L->set_totDirty(1);
  dynList<joiLoaStruct>* lst;
  if (type == 1)
    lst = &L->_joiLoaLst;
  else if (type == 2)
    lst = &L->_eqjLoaLst;
  else {
    Msg.bug("Model::add_newJoiLoa( invalid type)");
    return 0;
  }
  int pos = 0;
  if (int k = lst->find(_joiLoaRec._name, &pos)) {
    lst->get_rec(k)->add(_joiLoaRec);  // loads on one joint in one loading accumulate
    return 1;
  }
  _joiLoaRec._iBlc = get_iCurBlc();
  return lst->add(_joiLoaRec, pos);
}

namespace {

// How far past a member's end a member load may start or end and still count as at the end:
// the rounding of a written model's coordinates, 1 mm.
constexpr long double MEM_END_TOL = 0.001L;

}  // namespace

int Model::lim_memLoa(memLoaStruct& L, long double len) {
  int said = 0;
  // A load at the end, written with the joints' rounded coordinates, may lie a rounding past
  // it: that is the end, as for x + dx below.
  if (L._x0 > len) {
    if (L._x0 > len + MEM_END_TOL) {
      Msg.errf("memLoa( %s): x= %.3f limited to L= %.3f", L._name, sgl_prec(L._x0), sgl_prec(len));
      said = 1;
    }
    L._x0 = len;
  }
  if (L._whole) L._dx = len - L._x0;
  if (L._x0 + L._dx > len + MEM_END_TOL) {
    Msg.errf("memLoa( %s): x+ dx= %.3f limited to L= %.3f", L._name, sgl_prec(L._x0 + L._dx),
             sgl_prec(len));
    L._dx = len - L._x0;
    said = 1;
  }
  return said;
}

int Model::add_newMemLoa(int iLoa) {
  int nLoa = _loaLst.get_n();
  if (nLoa < 1) {
    Msg.err("Define loading first.");
    return 0;
  }
  if (iLoa < 1 || iLoa > nLoa) iLoa = nLoa;
  int iMem = _memLoaRec._iMem;
  if (!_memLst.chk_idx(iMem)) return 0;
  dynList<memLoaStruct>& M = _loaLst.get_rec(iLoa)->_memLoaLst;

  memLoaStruct C = _memLoaRec;
  newMemLoa_2loc(iMem, C);
  memberStruct* mem = get_memPtr(iMem);
  equJoiLoa eq(mem);
  eq.calc(C);

  int n = 0;
  int32_t* iJoi = get_memJoiIdx(iMem, n);
  if (n > 2) {
    Msg.warnf("member {%s} load not implemented", mem->_name);
    return 0;
  }
  if (n < 2 || !iJoi) {
    Msg.warnf("member {%s} incidences[ %d] missing", mem->_name, n);
    return 0;
  }
  const long double* F[2] = {eq._forAglb, eq._forBglb};
  const long double* Mo[2] = {eq._momAglb, eq._momBglb};
  for (int e = 0; e < 2; ++e) {
    set_name(_joiLoaRec._name, get_joiNme(iJoi[e]));
    _joiLoaRec._iJoi = iJoi[e];
    for (int c = 0; c < 3; ++c) {
      _joiLoaRec._F[c] = F[e][c];
      _joiLoaRec._F[3 + c] = Mo[e][c];
    }
    if (!add_newJoiLoa(2, iLoa)) return 0;
  }
  for (int c = 0; c < 3; ++c) {
    C._eqFA[c] = eq._forA[c];
    C._eqMA[c] = eq._momA[c];  // z as the calculator leaves it (negated)
  }

  // Like loads on one member merge; loads at other positions stay records of their own. The
  // one search gives the place too: the first load of a member (every dead weight) needs no
  // second.
  int pos = 0;
  if (M.find(C._name, &pos))
    for (int k = M.find_first(C._name); k; k = M.find_next(C._name))
      if (M.get_rec(k)->add(C)) return 1;
  if (!M.add(C, pos)) {
    Msg.warnf("failed to add load for member {%s}", C._name);
    return 0;
  }
  return 1;
}

void Model::newMemLoa_2loc(int iMem, memLoaStruct& r) {
  r._axeInp = r._axe;
  if (r._axe != MLA_GLOBAL) return;
  if (!_memLst.chk_idx(iMem)) return;
  const memberStruct* m = get_memPtr(iMem);
  if (r._typ == memLoaTyp::CONC) {
    m->glb2loc(r._conF);
    m->glb2loc(r._conM);
  } else if (r._typ == memLoaTyp::DIST) {
    for (long double* v : {r._disFA, r._disMA, r._disFB, r._disMB}) m->glb2loc(v);
  } else {
    Msg.bug("Model::newMemLoa_2loc( locMemLoa._axe): unknown");
  }
  r._axe = MLA_LOCAL;
}

int Model::get_ownWeight(int iMem, long double& w) {
  w = 0.0L;
  const memberStruct* m = get_memPtr(iMem);
  if (m->_iMat < 1 || m->_iMat > _matLst.get_n()) return OWN_NOMAT;
  const long double rho = _matLst.get_rec(m->_iMat)->_density;
  switch (m->_nJoi) {
    case 2:
      if (m->_iSecPro < 1 || m->_iSecPro > _secProLst.get_n()) return OWN_NOSEC;
      w = _secProLst.get_rec(m->_iSecPro)->_priPar[PP_AX] * rho * GRAVITY;
      return OWN_BEAM;
    case 3:
    case 4:
      w = m->_plaThk * m->_plaArea * rho * GRAVITY / chk_div(m->_nJoi);
      return OWN_PLATE;
    default:
      return OWN_SOLID;
  }
}

int Model::gen_deadWeight(const char* dir, int iLoa) {
  int nLoa = _loaLst.get_n();
  if (nLoa < 1) {
    Msg.err("Define loading first.");
    return 0;
  }
  if (iLoa < 1 || iLoa > nLoa) iLoa = nLoa;
  loadingStruct* L = _loaLst.get_rec(iLoa);
  if (!std::strcmp(L->_title, "noname")) mystrcpy(L->_title, "dead weight", LINE_LEN);
  L->_iLoaCmd = ulkCmd::DEADWEIGHT;

  long double s = -1.0L;
  int k = 2;
  if (dir && dir[0]) {
    if (dir[0] == '+') s = 1.0L;
    k = std::toupper(static_cast<unsigned char>(dir[1])) - 'X';
    if (k < 0 || k > 2) {
      Msg.bugf("Model::gen_deadWeight( %s): invalid direction", dir);
      return 0;
    }
  }
  // The native statement says gravity along -Z only: a weight made another way is written as
  // the loads it made.
  if (s > 0.0L || k != 2) L->_deadOther = 1;

  int nMem = _memLst.get_n();
  for (int i = 1; i <= nMem; ++i) {
    memberStruct* m = get_memPtr(i);
    long double w = 0.0L;
    switch (get_ownWeight(i, w)) {
      case OWN_NOMAT:
        Msg.bugf("missing material spec for member {%s}", m->_name);
        return 0;
      case OWN_NOSEC:
        Msg.bugf("zero iSecPro for member {%s}", m->_name);
        return 0;
      case OWN_BEAM: {
        // A fresh load: whatever a reader left in the work record is no part of the weight.
        int32_t iBlc = _memLoaRec._iBlc;
        _memLoaRec.reset();
        _memLoaRec._iBlc = iBlc;
        _memLoaRec._disFA[k] = s * w;
        _memLoaRec._disFB[k] = s * w;
        _memLoaRec._x0 = 0.0L;
        _memLoaRec._dx = get_memLen(i);
        set_name(_memLoaRec._name, m->_name);
        _memLoaRec._iMem = i;
        _memLoaRec._axe = MLA_GLOBAL;
        _memLoaRec._typ = memLoaTyp::DIST;
        if (!add_newMemLoa(iLoa)) return 0;
        break;
      }
      case OWN_PLATE:
        // From zero: the work record still holds the end load of the beam handled before.
        for (long double& f : _joiLoaRec._F) f = 0.0L;
        _joiLoaRec._F[k] = s * w;
        for (int j = 0; j < m->_nJoi; ++j) {
          set_name(_joiLoaRec._name, get_joiNme(m->_iJoi[j]));
          _joiLoaRec._iJoi = m->_iJoi[j];
          if (!add_newJoiLoa(1, iLoa)) return 0;
        }
        break;
      default:
        Msg.errf("Dead weight not implemented for solids, nJoi= [%d]", m->_nJoi);
        return 0;
    }
  }
  return 1;
}

// ------------------------------------------------------------------------------ segments

int Model::find_segEnd(int i0, const char* a, const char* b) {
  if (!a || !b) return 0;
  size_t la = std::strlen(a), lb = std::strlen(b);
  int N = _memLst.get_n();
  int r = i0 + 1;
  for (;;) {
    for (; r <= N; ++r) {
      const char* nm = _memLst.get_name(r);
      size_t ln = std::strlen(nm);
      if (!starts_with(nm, a, la) || nm[la] != '#') break;
      if (ln >= lb && !std::strcmp(nm + ln - lb, b)) return r;
    }
    // The segments may not follow each other: go on after the next member in name order.
    int next = _memLst.next_sorted();
    if (!next || next >= N) return 0;
    r = next + 1;
  }
}

int Model::find_segBeg(int i1, const char* a) {
  if (!a) return 0;
  size_t la = std::strlen(a);
  int N = _memLst.get_n();
  if (i1 - 1 > N) i1 = N + 1;
  for (int r = i1 - 1; r >= 1; --r) {
    const char* nm = _memLst.get_name(r);
    if (starts_with(nm, a, la) && nm[la] != '#') return r;
  }
  return 0;
}
