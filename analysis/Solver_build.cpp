// Solver numbering and stiffness build: equations numbered free first, member matrices scattered
// into the free-free, fixed-free and fixed-fixed partitions, and the load vector of a loading.
#include <cstdio>
#include <cstring>

#include "analysis/Solver.h"
#include "analysis/memStf.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/dynList.h"
#include "foundation/myMath.h"
#include "foundation/strFun.h"
#include "model/Model.h"

// ------------------------------------------------------------------------------ numbering

int Solver::find_NodeStiffnessPerms() {
  const int nJoi = _joiLst->get_n();
  _nDof = 6 * nJoi;
  _nFree = _nFix = 0;
  if (!_dofPos.resize(_nDof) || !_posDof.resize(_nDof)) return 0;
  _dofPos.set_values(0);
  _posDof.set_values(0);
  int d = 0;
  for (int j = 1; j <= nJoi; ++j) {
    const int32_t fix = _joiLst->get_rec(j)->_fix;
    for (int k = 0; k < 6; ++k) {
      ++d;
      if (fix & (1 << k)) {
        ++_nFix;
        *_posDof.at(_nDof - _nFix + 1) = d;
      } else {
        ++_nFree;
        *_posDof.at(_nFree) = d;
      }
    }
  }
  // The fixed ones were filled from the back: turn them to ascending order.
  for (int lo = _nFree + 1, hi = _nDof; lo < hi; ++lo, --hi) {
    int t = *_posDof.at(lo);
    *_posDof.at(lo) = *_posDof.at(hi);
    *_posDof.at(hi) = t;
  }
  for (int p = 1; p <= _nDof; ++p) *_dofPos.at(*_posDof.at(p)) = p;
  return 1;
}

void Solver::find_NodeNameAndDOF(int pos, char* joiNme, char* dofTxt) {
  const int d = *_posDof.at(pos) - 1;
  mystrcpy(joiNme, _joiLst->get_name(d / 6 + 1), NAME_LEN);
  const int k = d % 6;
  char txt[64];
  if (k < 3)
    std::snprintf(txt, sizeof txt, "translation %c", 'X' + k);
  else
    std::snprintf(txt, sizeof txt, "rotation %c", 'X' + (k - 3));
  mystrcpy(dofTxt, txt, 32);
}

void Solver::rep_singular(int pos) {
  char joiNme[NAME_LEN], dofTxt[32];
  find_NodeNameAndDOF(pos, joiNme, dofTxt);
  Msg.errf("matrix is singular at node {%s}, %s", joiNme, dofTxt);
}

// ------------------------------------------------------------------------------ assembling

int Solver::get_memDof(int iMem, int pos[12]) {
  const memberStruct* m = _memLst->get_rec(iMem);
  for (int e = 0; e < 2; ++e) {
    const int j = joi_named(m->_iJoi[e], m->_sJoi[e]);
    if (!j) return 0;
    for (int k = 0; k < 6; ++k) pos[6 * e + k] = *_dofPos.at(6 * (j - 1) + k + 1);
  }
  return 1;
}

void Solver::add_memStiff(const int pos[12], const long double k[12][12]) {
  for (int r = 0; r < 12; ++r)
    for (int c = 0; c <= r; ++c) {
      const long double v = k[r][c];
      if (v <= ZERO_TOL && v >= -ZERO_TOL) continue;
      int a = pos[r], b = pos[c];
      if (a < b) {
        int t = a;
        a = b;
        b = t;
      }
      if (a <= _nFree)
        _Kff.add(a, b, v);
      else if (b <= _nFree)
        _Ksf.add(a - _nFree, b, v);
      else
        _Kss.add(a - _nFree, b - _nFree, v);
    }
}

int Solver::build_StiffnessMatrix(int& neqns) {
  if (!chk_progress()) return 0;
  set_prgText("building stiffness matrix");
  prg_tick(0);
  _Kff.clear();
  _Ksf.clear();
  _Kss.clear();
  _Kff.set_size(_nFree, _nFree);
  _Ksf.set_size(_nFix, _nFree);
  _Kss.set_size(_nFix, _nFix);

  const int nMem = _memLst->get_n();
  int failed = 0;
  for (int m = 1; m <= nMem; ++m) {
    const long double* priPar = _model->get_memSecPro_priParPtr(m);
    const materialStruct* mat = _model->get_memMatPtr(m);
    memberStruct* rec = _model->get_memPtr(m);
    long double k[12][12];
    int pos[12];
    if (!get_stfGlb(rec, mat, priPar, k)) {
      failed = 1;
    } else if (!get_memDof(m, pos)) {
      // The model keeps member joints in its joint list; a member outside it has no equations.
      Msg.errf("member {%s}: joint not in the joint list", rec->_name);
      failed = 1;
    } else {
      add_memStiff(pos, k);
    }
    if (m % 100 == 0 && prg_tick(0)) {
      std::snprintf(msgBuf, MSGBUF_LEN, "building %d/%d", m, nMem);
      set_prgText(msgBuf);
      if (!chk_progress()) return 0;
    }
  }
  if (failed) return 0;

  if (!chk_progress()) return 0;
  set_solPct(nMem);
  prg_tick(0);
  // One running maximum: each partition drops what is negligible against all built before it.
  _maxAbs = _thr = 0;
  if (!_Kff.build(_maxAbs, _thr) || !_Ksf.build(_maxAbs, _thr) || !_Kss.build(_maxAbs, _thr))
    return 0;
  neqns = _Kff.nRow();
  if (!chk_progress()) return 0;
  prg_tick(0);
  return 1;
}

int Solver::chk_diag() {
  int bad = 0;
  for (int i = 1; i <= _Kff.nRow(); ++i) {
    const int lo = *_Kff._rowPtr.at(i), hi = *_Kff._rowPtr.at(i + 1);
    if (hi > lo && *_Kff._colIdx.at(hi - 1) == i) continue;
    rep_singular(i);
    bad = 1;
  }
  return bad;
}

// ------------------------------------------------------------------------------ loads

int Solver::build_loaVec(int iLoa, genvec<long double>& f_fre) {
  if (!chk_progress()) return 0;
  if (f_fre.nelm() != _nFree && !f_fre.resize(_nFree)) return 0;
  f_fre.set_values(0);
  loadingStruct* loa = _loaLst->get_rec(iLoa);
  // An unknown joint is reported by add_joiLoa; the loading is solved without that record.
  for (dynList<joiLoaStruct>* lst : {&loa->_joiLoaLst, &loa->_eqjLoaLst})
    for (int i = 1; i <= lst->get_n(); ++i) add_joiLoa(iLoa, *lst->get_rec(i), f_fre);
  return 1;
}

// A lookup by name for every member end and load cost a binary search of the joints each; the
// record mostly knows its joint's number, and one comparison confirms it.
int Solver::joi_named(int kept, const char* name) const {
  if (kept >= 1 && kept <= _joiLst->get_n() && !std::strcmp(_joiLst->get_name(kept), name))
    return kept;
  return _joiLst->find(name);
}

int Solver::add_joiLoa(int iLoa, const joiLoaStruct& r, genvec<long double>& f_fre) {
  const int j = joi_named(r._iJoi, r._name);
  if (!j) {
    Msg.errf("unknown node {%s} in loading {%s}", r._name, _loaLst->get_name(iLoa));
    return 0;
  }
  const long base = static_cast<long>(iLoa - 1) * _nDof;
  for (int k = 0; k < 6; ++k) {
    const int d = 6 * (j - 1) + k + 1;
    const int p = *_dofPos.at(d);
    if (p <= _nFree) {
      *f_fre.at(p) += r._F[k];
    } else {
      // Kept for the reaction, which subtracts the loads that went straight into the support.
      const long e = base + d;
      if (e > _Pfix.nelm()) {
        Msg.bug("Solver::add_joiLoa(): _Pfix not sized");
        continue;
      }
      *_Pfix.at(static_cast<int>(e)) += r._F[k];
    }
  }
  return 1;
}
