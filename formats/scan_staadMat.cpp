// Materials of the STAAD reader: the DEFINE MATERIAL and CONSTANTS blocks, the MATERIAL
// assignment to members and the yield stress FYLD, which makes a material of its own.
#include <cstdio>
#include <cstring>

#include "formats/matRange.h"
#include "formats/staadIds.h"
#include "formats/staadState.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/fields.h"
#include "foundation/fmtC.h"
#include "foundation/myMath.h"
#include "foundation/paramStack.h"
#include "foundation/strFun.h"
#include "model/Model.h"

using namespace staad;

namespace {

// Positions of the values in a statement's value parameters (0 the first word), as the tables
// above the statements' readers give them.
constexpr int MAT_P_VAL = 1;  // the value (the name of ISOTROPIC) of a material block line
constexpr int MATMEM_P_NAME = 1, MATMEM_P_KEY = 2, MATMEM_P_LIST = 3;
constexpr int FYLD_P_VAL = 1, FYLD_P_KEY = 2, FYLD_P_LIST = 3;

// Stores the material collected in the block (unless one of its name exists) and empties
// the work record for the next.
void end_mat(Model* m) {
  materialStruct& r = m->_matRec;
  if (r._name[0] && std::strcmp(r._name, "S235")) {
    r._matTyp = 0;
    // Without G of its own: that of an isotropic material.
    if (!(r._G > 0.0L)) r._G = 0.5L * r._E / chk_div(1.0L + r._nu);
    // The yield stress is STRENGTH FY's, else none: FYLD sets one (a member without it is not
    // checked).
    r._modified = 0;
    r._selected = 0;
    int pos = 0;
    if (int hit = m->_matLst.find(r._name, &pos)) {
      m->rep_dupRec("material", r._name, m->_matLst.get_rec(hit)->equals(r));
    } else {
      m->_matLst.add(r, pos);
    }
  }
  r._name[0] = 0;
  r._density = r._E = r._G = r._nu = r._Fy = 0.0L;
  // Alpha and damping stay unknown unless given, so that a writer leaves them out.
  r._more[0] = r._more[1] = UNDEF_REAL;
}

// Gives every selected member material iMat, deselecting it.
void assign_mat(Model* m, int iMat) {
  dynList<memberStruct>& L = m->_memLst;
  const char* name = m->_matLst.get_name(iMat);
  for (int i = 1; i <= L.get_n() && L.nSelected > 0; ++i) {
    if (!L.selected(i)) continue;
    L.set_selected(i, 0);
    memberStruct* r = L.get_rec(i);
    mystrcpy(r->_sMat, name, NAME_LEN);
    r->_iMat = iMat;
    r->set_stfDirty(1);
  }
  L.clr_selected();
}

}  // namespace

// A block starts: nothing of an earlier material or table section is pending.
void Model::new_blcSTAAD() {
  _matRec = materialStruct();
  _matRec._name[0] = 0;
  _matRec._density = _matRec._E = _matRec._G = _matRec._nu = _matRec._Fy = 0.0L;
  _tabState = 0;
  _secProRec._name[0] = 0;
}

namespace {

// STRENGTH: pairs of a word and its value; FY is the material's yield stress, the others (FU,
// RY, RT, FCU) have no place in the model: each is counted as not read.
//   position  value                 unit    default
//   1, 2 ...  FY fy, FU fu, ...     stress  each word with its value
int read_strength(Model* m, materialStruct& r) {
  paramStack* P = m->_parVal;
  const int n = P->get_numPar();
  for (int i = MAT_P_VAL; i < n; i += 2) {
    const char* w = P->get_sVal(i);
    if (i + 1 >= n) {
      Msg.warnf("STRENGTH {%s} without a value", w);
      set_exitFlag(EXIT_CARD);
      return 0;
    }
    if (!mystrnicmp(w, "FY", 3)) {
      if (!P->get_rVal(i + 1, 1, RULE_NOTNEG, m->_fStr, &r._Fy)) return 0;
      chk_matRange(UNDEF_REAL, UNDEF_REAL, r._Fy, {}, 0);
      continue;
    }
    P->get_sVal(i + 1);
    char kind[LINE_LEN];
    std::snprintf(kind, sizeof kind, "STRENGTH {%.20s}", w);
    strUpr(kind);
    staad_countUnread(m, kind, Msg.get_iLin(), 1);
  }
  return 1;
}

}  // namespace

// A line of the DEFINE MATERIAL (or CONSTANTS) block; ISOTROPIC opens a material, END closes
// the block, and each stores the material before it.
//   position  value                            unit                  default
//   0         ISOTROPIC, E, G, POISSON, DENSITY, ALPHA, DAMP, TYPE, STRENGTH, UNIT, END
//   1         ISOTROPIC: name                                        required
//   1         E, G                             stress                required
//   1         POISSON                                                required
//   1         DENSITY (a weight per volume)   force / length^3      required
//   1         ALPHA, DAMP                                            required
//   1         TYPE: the kind (STEEL, CONCRETE), not kept             required
//   1 ...     STRENGTH: the table above read_strength
int Model::scan_matSTAAD() {
  paramStack* P = _parVal;
  const int n = P->get_numPar();
  const int sub = _iSubCmdSTAAS;
  if (sub == S_ISOTROPIC || sub == S_END) end_mat(this);
  if (sub == S_NONE) return 0;
  P->get_sVal(0);
  materialStruct& r = _matRec;
  long double v = 0.0L;
  const bool value = sub == S_E || sub == S_G || sub == S_POISSON || sub == S_DENSITY ||
                     sub == S_ALPHA || sub == S_DAMPING || sub == S_STRENGTH;
  if (value && !r._name[0]) {
    // A member-wise constant (E 2.1E8 ALL) or a value before ISOTROPIC: no material takes it,
    // so the members keep another one.
    Msg.warnf("{%s} given to no material: not applied", P->get_sVal(0));
    set_exitFlag(EXIT_CARD);
    P->set_used(0, n - 1);
    return 1;
  }
  switch (sub) {
    case S_ISOTROPIC:
      if (n <= MAT_P_VAL) {
        Msg.warn("missing material spec");
        return 0;
      }
      mystrcpy(r._name, P->get_sVal(MAT_P_VAL), NAME_LEN);
      return 1;
    case S_E:
      if (!P->get_rVal(MAT_P_VAL, 1, RULE_NOTNEG, _fStr, &r._E)) return 0;
      chk_matRange(r._E, UNDEF_REAL, UNDEF_REAL, {}, 0);
      return 1;
    case S_G:
      return P->get_rVal(MAT_P_VAL, 1, RULE_POS, _fStr, &r._G);
    case S_TYPE:
      // The kind of material: the values say what it is.
      P->set_used(0, n - 1);
      return 1;
    case S_STRENGTH:
      return read_strength(this, r);
    case S_POISSON:
      if (!P->get_rVal(MAT_P_VAL, 1, RULE_NOTNEG, 1.0L, &r._nu)) return 0;
      chk_matRange(UNDEF_REAL, r._nu, UNDEF_REAL, {}, 0);
      return 1;
    case S_DENSITY:
      // A weight per volume in force units: mass density = weight density / g.
      if (!P->get_rVal(MAT_P_VAL, 1, RULE_NOTNEG, 1.0L, &v)) return 0;
      r._density = v * _fLen3 / chk_div(_fFor) / GRAVITY;
      return 1;
    case S_ALPHA:
      return P->get_rVal(MAT_P_VAL, 1, RULE_NOTNEG, 1.0L, &r._more[0]);
    case S_DAMPING:
      return P->get_rVal(MAT_P_VAL, 1, RULE_NOTNEG, 1.0L, &r._more[1]);
    case S_UNITS:
      return scan_units();
    case S_END:
      _iCmd = C_NONE;
      P->set_used(0, n > 3 ? 2 : n - 1);
      return 1;
    default:
      Msg.bugf("Model::scan_matSTAAD(): Invalid _iSubCmdSTAAS( %d)", sub);
      return 0;
  }
}

// MATERIAL name MEMBER list, or MATERIAL name ALL; a list ending in "-" goes on on the next line.
//   position  value                      default
//   0         MATERIAL
//   1         material name              required, a defined one
//   2         MEMBER or ALL              required
//   3 ...     member list (with MEMBER)
int Model::scan_matMemSTAAD() {
  paramStack* P = _parVal;
  StaadState& st = staad_state();
  const int n = P->get_numPar();
  int p = 0;
  if (!st.matPending) {
    if (n <= MATMEM_P_NAME) {
      Msg.warn("missing material spec");
      return 0;
    }
    P->get_sVal(0);
    const char* name = P->get_sVal(MATMEM_P_NAME);
    const char* w = n > MATMEM_P_KEY ? P->get_sVal(MATMEM_P_KEY) : "";
    const int all = !mystrnicmp(w, "ALL", 3);
    if (!all && mystrnicmp(w, "MEM", 3)) {
      Msg.warn("Missing keyword 'ALL' or 'MEMBer'");
      return 0;
    }
    int iMat = _matLst.find(name);
    if (!iMat) {
      Msg.err("Unknown material");
      return 0;
    }
    mystrcpy(st.mat, name, NAME_LEN);
    if (all) {
      for (int i = 1; i <= _memLst.get_n(); ++i) _memLst.set_selected(i, 1);
      assign_mat(this, iMat);
      return 1;
    }
    p = MATMEM_P_LIST;
  }
  staad_memList(this, P, &p);
  chk_contLin(P);
  st.matPending = _contLin;
  if (_contLin) return 1;
  int iMat = _matLst.find(st.mat);
  if (!iMat) {
    _memLst.clr_selected();
    return 0;
  }
  assign_mat(this, iMat);
  return 1;
}

// FYLD value MEMBER list, or FYLD value ALL: each member's material gets a copy of its own with
// this yield stress ("<material><MPa>"); a list ending in "-" goes on on the next line.
//   position  value              unit    default
//   0         FYLD
//   1         yield stress       stress  required
//   2         MEMBER or ALL              required
//   3 ...     member list (with MEMBER)
int Model::scan_fyldSTAAD() {
  paramStack* P = _parVal;
  StaadState& st = staad_state();
  const int n = P->get_numPar();
  int p = 0;
  long double fy = st.fy;
  if (!st.fyPending) {
    if (mystrnicmp(P->get_sVal(0), "FYL", 3)) {
      Msg.err("FYLD expected, or missing continuation char '-'");
      return 0;
    }
    if (!P->get_rVal(FYLD_P_VAL, 1, RULE_NOTNEG, _fStr, &fy)) return 0;
    chk_matRange(UNDEF_REAL, UNDEF_REAL, fy, {}, 0);
    const char* w = n > FYLD_P_KEY ? P->get_sVal(FYLD_P_KEY) : "";
    if (!mystrnicmp(w, "ALL", 4)) {
      for (int i = 1; i <= _memLst.get_n(); ++i) _memLst.set_selected(i, 1);
      p = n;
    } else if (!mystrnicmp(w, "MEM", 3)) {
      p = FYLD_P_LIST;
    } else {
      Msg.warn("Missing keyword 'ALL' or 'MEMBer'");
      return 0;
    }
  }
  if (p < n) staad_memList(this, P, &p);
  chk_contLin(P);
  st.fyPending = _contLin;
  st.fy = fy;
  if (_contLin) return 1;

  // Members of one material share its copy; each material has its own. A copy added moves the
  // materials after it: a member's material is found by its name.
  dynList<memberStruct>& L = _memLst;
  for (int i = 1; i <= L.get_n() && L.nSelected > 0; ++i) {
    if (!L.selected(i)) continue;
    L.set_selected(i, 0);
    memberStruct* m = L.get_rec(i);
    const int iMat = m->_sMat[0] ? _matLst.find(m->_sMat) : 0;
    if (!iMat) {
      Msg.errf("Missing material spec for member {%s}", m->_name);
      continue;
    }
    const long double old = _matLst.get_rec(iMat)->_Fy;
    // The same value again (an export of the default S235) redefines nothing.
    if (old != 0.0L && old != fy) {
      Msg.warnf("member  %s: Fyield redefined from %3.1f to %3.1f MPa", m->_name,
                sgl_prec(old * 1e-6L), sgl_prec(fy * 1e-6L));
    }
    char name[LINE_LEN];
    int len = snprintfC(name, sizeof name, "%.12s%03.0f", _matLst.get_name(iMat),
                        static_cast<double>(fy * 1e-6L));
    if (len < 1 || len >= NAME_LEN) {
      Msg.warnf("Material name {%.40s} longer than %d characters, skipped", name, NAME_LEN - 1);
      L.clr_selected();
      return 0;
    }
    int pos = 0;
    int derived = _matLst.find(name, &pos);
    if (!derived) {
      materialStruct copy = *_matLst.get_rec(iMat);
      mystrcpy(copy._name, name, NAME_LEN);
      copy._Fy = fy;
      copy._selected = 0;
      if (!_matLst.add(copy, pos)) {
        L.clr_selected();
        return 0;
      }
      derived = _matLst.find(name);
      m = L.get_rec(i);
    }
    mystrcpy(m->_sMat, name, NAME_LEN);
    m->_iMat = derived;
  }
  L.clr_selected();
  return 1;
}
