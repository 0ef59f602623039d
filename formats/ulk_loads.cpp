// The native joint-load and member-load statements: their components and positions, the
// joints or members they load, and the limits a member load is held to.
#include <cstdio>
#include <cstring>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/fields.h"
#include "foundation/fmtC.h"
#include "foundation/keyLst.h"
#include "foundation/myMath.h"
#include "foundation/paramStack.h"
#include "foundation/strFun.h"
#include "model/Model.h"

namespace {

// Whether the name part ends with the continuation sign: such a line only selects.
int continues(paramStack* s) {
  int n = s->get_numPar();
  if (n < 1 || *s->get_sNme(n - 1)) return 0;
  // Reading marks the word used, which is right: the list or the sign takes it.
  char w[PARTXT_LEN];
  std::snprintf(w, sizeof w, "%s", s->get_sVal(n - 1));
  int len = static_cast<int>(std::strlen(w));
  return len > 0 && w[len - 1] == '-';
}

// A failed load statement ends any list that an earlier line left open.
void end_list(Model* m, int members) {
  if (!m->_contLin) return;
  m->_contLin = 0;
  if (members)
    m->_memLst.clr_selected();
  else
    m->_joiLst.clr_selected();
}

}  // namespace

// ------------------------------------------------------------------------------ joint loads

int Model::scan_joiLoaPar() {
  int n = 0;
  for (int i = 0; i < _parVal->get_numPar(); ++i) {
    const char* nme = _parVal->get_sNme(i);
    if (!*nme) continue;
    int k = find_key(nme, keys_flabel, 0, 0);
    if (!k) continue;
    long double v = 0.0L;
    if (!_parVal->get_rVal(i, 1, RULE_NONE, k <= 3 ? _fFor : _fMom, &v)) continue;
    _joiLoaRec._F[k - 1] += v;
    ++n;
  }
  if (!n) {
    Msg.err("Could not convert to joint load.");
    return 0;
  }
  return 1;
}

int Model::scan_joiLoa() {
  _joiLoaRec.reset();
  if (_parNme->get_numPar() < 1) {
    Msg.err("Failed to convert joint load");
    end_list(this, 0);
    return 0;
  }
  // A line that goes on with "-" only selects; its components stand on the last line.
  int more = continues(_parNme);
  if (!more && !scan_joiLoaPar()) {
    Msg.err("Failed to convert joint load");
    end_list(this, 0);
    return 0;
  }
  int p = 0;
  int r = scan_joiList(_parNme, &p, 1);
  chk_contLin(_parNme);
  if (_contLin || !r) {
    _joiLoaRec.reset();
    return r;
  }
  if (_loaLst.get_n() < 1) {
    Msg.err("Define loading first.");
    _joiLst.clr_selected();
    return 0;
  }
  joiLoaStruct load = _joiLoaRec;
  for (int i = _joiLst.find_selected(0); i; i = _joiLst.find_selected(i)) {
    _joiLst.set_selected(i, 0);
    _joiLoaRec = load;
    mystrcpy(_joiLoaRec._name, _joiLst.get_name(i), NAME_LEN);
    _joiLoaRec._iJoi = i;
    add_newJoiLoa(1);
  }
  _joiLoaRec.reset();
  return r;
}

// ------------------------------------------------------------------------------ member loads

int Model::scan_memLoaPar() {
  memLoaStruct& L = _memLoaRec;
  L.reset();
  L._axe = MLA_GLOBAL;
  if (const char* ax = _parVal->get_sValByNme("axes", 0, 3)) {
    if (!mystrnicmp(ax, "glo", 3)) {
      L._axe = MLA_GLOBAL;
    } else if (!mystrnicmp(ax, "loc", 3)) {
      L._axe = MLA_LOCAL;
    } else {
      Msg.errf("Invalid axes type {%s}, global assumed", ax);
    }
  }
  L._x0 = 0.0L;
  int xOk = 1;
  int ix = _parVal->find("x", 0, 3, 1);
  if (ix >= 0) {
    xOk = _parVal->get_rVal(ix, 1, RULE_NOTNEG, _fLen, &L._x0);
    if (!xOk) L._x0 = 0.0L;
  }

  static const char* const conNme[6] = {"Fx", "Fy", "Fz", "Mx", "My", "Mz"};
  int nCon = 0;
  for (int k = 0; k < 6; ++k) {
    long double v = 0.0L;
    if (!_parVal->get_rValByNme(conNme[k], 1, RULE_NONE, k < 3 ? _fFor : _fMom, &v, 1)) continue;
    (k < 3 ? L._conF[k] : L._conM[k - 3]) = v;
    ++nCon;
  }
  if (nCon) {
    if (!xOk) return 0;
    L._typ = memLoaTyp::CONC;
    L._dx = 0.0L;
    L._whole = 0;
    return 1;
  }

  L._typ = memLoaTyp::DIST;
  long double dx = 0.0L;
  if (_parVal->get_rValByNme("dx", 1, RULE_POS, _fLen, &dx, 1)) {
    L._dx = dx;
    L._whole = 0;
  } else {
    L._dx = 0.0L;
    L._whole = 1;
  }
  static const char* const disNme[6] = {"fx", "fy", "fz", "mx", "my", "mz"};
  static const char* const endNme[6] = {"fx2", "fy2", "fz2", "mx2", "my2", "mz2"};
  int nDis = 0;
  for (int k = 0; k < 6; ++k) {
    long double v = 0.0L;
    if (!_parVal->get_rValByNme(disNme[k], 1, RULE_NONE, k < 3 ? _fForLen : _fMomLen, &v, 1))
      continue;
    (k < 3 ? L._disFA[k] : L._disMA[k - 3]) = v;
    ++nDis;
  }
  for (int k = 0; k < 3; ++k) {
    L._disFB[k] = L._disFA[k];
    L._disMB[k] = L._disMA[k];
  }
  for (int k = 0; k < 6; ++k) {
    long double v = 0.0L;
    if (!_parVal->get_rValByNme(endNme[k], 1, RULE_NONE, k < 3 ? _fForLen : _fMomLen, &v, 1))
      continue;
    (k < 3 ? L._disFB[k] : L._disMB[k - 3]) = v;
    ++nDis;
  }
  if (!nDis) {
    Msg.err("Missing distributed load spec");
    return 0;
  }
  return xOk;
}

int Model::scan_memLoa() {
  _memLoaRec.reset();
  if (_parNme->get_numPar() < 1) {
    Msg.err("failed to convert member load");
    end_list(this, 1);
    return 0;
  }
  int more = continues(_parNme);
  if (!more && !scan_memLoaPar()) {
    Msg.err("failed to convert member load");
    end_list(this, 1);
    return 0;
  }
  int p = 0;
  int r = scan_memList(_parNme, &p, 1);
  chk_contLin(_parNme);
  if (_contLin || !r) {
    _memLoaRec.reset();
    return r;
  }
  if (_loaLst.get_n() < 1) {
    Msg.err("Define loading first.");
    _memLst.clr_selected();
    return 0;
  }
  // Each member gets the load as given: a limit met on one member must not shorten the next.
  const memLoaStruct given = _memLoaRec;
  int res = 0;
  for (int i = _memLst.find_selected(0); i; i = _memLst.find_selected(i)) {
    _memLst.set_selected(i, 0);
    _memLoaRec = given;
    memLoaStruct& L = _memLoaRec;
    mystrcpy(L._name, _memLst.get_name(i), NAME_LEN);
    L._iMem = i;
    lim_memLoa(L, get_memLen(i));
    res = add_newMemLoa();
  }
  _memLoaRec.reset();
  return res;
}
