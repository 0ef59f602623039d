// Solver results: displacements, support reactions and member end forces of every loading,
// and the section forces along a member that the reports, code checks and plots read.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "analysis/Solver.h"
#include "analysis/memStf.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/myMath.h"
#include "model/Model.h"
#include "model/equJoiLoa.h"

void Solver::sto_dis(int iLoa, const genvec<long double>& u_fre) {
  long base = static_cast<long>(iLoa - 1) * _nDof;
  for (int p = 1; p <= _nFree; ++p)
    *_dis.at(static_cast<int>(base + *_posDof.at(p))) = *u_fre.at(p);
}

void Solver::sto_rea(int iLoa, const genvec<long double>& f_fix) {
  long base = static_cast<long>(iLoa - 1) * _nDof;
  for (int q = 1; q <= _nFix; ++q)
    *_KsfU.at(static_cast<int>(base + *_posDof.at(_nFree + q))) = *f_fix.at(q);
}

void Solver::get_joiDis(int iLoa, int iJoi, long double dis[6]) const {
  long base = static_cast<long>(iLoa - 1) * _nDof + 6L * (iJoi - 1);
  for (int k = 0; k < 6; ++k) dis[k] = *_dis.at(static_cast<int>(base + k + 1));
}

int Solver::get_joiRea(int iLoa, int iJoi, long double rea[6]) const {
  int fix = _joiLst->get_rec(iJoi)->_fix;
  if (!fix) return 0;
  long base = static_cast<long>(iLoa - 1) * _nDof + 6L * (iJoi - 1);
  for (int k = 0; k < 6; ++k) {
    int d = static_cast<int>(base + k + 1);
    rea[k] = (fix & (1 << k)) ? *_KsfU.at(d) - *_Pfix.at(d) : 0.0L;
  }
  return 1;
}

// Stiffness axes are the columns of _plaTrf: local = M^T global.
void Solver::dis_glb2loc(const memberStruct* m, const long double glb[3], long double loc[3]) {
  for (int j = 0; j < 3; ++j)
    loc[j] = m->_plaTrf[0][j] * glb[0] + m->_plaTrf[1][j] * glb[1] + m->_plaTrf[2][j] * glb[2];
  nFlops += 18;
}

void Solver::mul_stfLoc(const long double K[12][12], const long double u[12], long double f[12]) {
  for (int i = 0; i < 12; ++i) {
    long double s = 0.0L;
    for (int j = 0; j < 12; ++j) s += (j <= i ? K[i][j] : K[j][i]) * u[j];
    f[i] = s;
  }
}

void Solver::sto_memEndFor(int iLoa, int iMem, const long double f[12]) {
  long base = (static_cast<long>(iLoa - 1) * _memLst->get_n() + (iMem - 1)) * 12;
  for (int k = 0; k < 12; ++k) *_memEndFor.at(static_cast<int>(base + k + 1)) = f[k];
}

int Solver::cal_memEndFor(int iLoa, int nLoa) {
  int ok = 1;
  for (int m = 1; m <= _memLst->get_n(); ++m) {
    memberStruct* rec = _memLst->get_rec(m);
    const int jA = joi_named(rec->_iJoi[0], rec->_sJoi[0]);
    const int jB = joi_named(rec->_iJoi[1], rec->_sJoi[1]);
    // One matrix for all the loadings: it was a quarter of the results' time per loading.
    long double K[12][12];
    if (!jA || !jB ||
        !get_stfLoc(rec, _model->get_memMatPtr(m), _model->get_memSecPro_priParPtr(m), K)) {
      ok = 0;
      continue;
    }
    for (int l = iLoa; l < iLoa + nLoa; ++l) {
      long double dA[6], dB[6], u[12], f[12];
      get_joiDis(l, jA, dA);
      get_joiDis(l, jB, dB);
      dis_glb2loc(rec, dA, u);
      dis_glb2loc(rec, dA + 3, u + 3);
      dis_glb2loc(rec, dB, u + 6);
      dis_glb2loc(rec, dB + 3, u + 9);
      mul_stfLoc(K, u, f);
      sto_memEndFor(l, m, f);
    }
  }
  return ok;
}

int Solver::get_memEndMom(int iMem, int iLoa, long double& myA, long double& myB) {
  long base = (static_cast<long>(iLoa - 1) * _memLst->get_n() + (iMem - 1)) * 12;
  if (iMem < 1 || iLoa < 1 || base + 12 > _memEndFor.nelm()) {
    Msg.bug("Solver::get_memEndMom(): range error");
    return 0;
  }
  myA = *_memEndFor.at(static_cast<int>(base + 5));
  myB = *_memEndFor.at(static_cast<int>(base + 11));
  return 1;
}

namespace {

// Effect on the section at x of one member load lying on [0, x].
int add_memLoa(const memLoaStruct& r, long double x, long double out[6]) {
  const long double a = r._x0;
  // The stored end-A values are the equivalent joint loads, so the end force is k u minus them.
  for (int i = 0; i < 3; ++i) {
    out[i] -= r._eqFA[i];
    out[3 + i] -= r._eqMA[i];
  }
  out[4] -= x * r._eqFA[2];
  out[5] -= x * r._eqFA[1];

  if (r._typ == memLoaTyp::CONC) {
    // A load at a = 0 acts like any other, so the forces just after it agree with those at 0.
    if (a > x) return 1;
    const long double* P = r._conF;
    const long double* M = r._conM;
    const long double d = x - a;
    out[0] += P[0];
    out[1] += P[1];
    out[2] += P[2];
    out[3] += M[0];
    out[4] += d * P[2] + M[1];
    out[5] += d * P[1] - M[2];
    return 1;
  }
  if (r._typ != memLoaTyp::DIST) return 0;

  const long double l = r._dx;
  if (near_zero(l) || x <= a) return 1;
  const long double* q1 = r._disFA;
  const long double* m1 = r._disMA;
  long double dq[3], dm[3];
  for (int i = 0; i < 3; ++i) {
    dq[i] = r._disFB[i] - q1[i];
    dm[i] = r._disMB[i] - m1[i];
  }
  const long double b = a + l;
  const long double d = x <= b ? x - a : l;  // loaded length left of x
  if (x <= b) {
    const long double s = d * d / chk_div(2.0L * l);
    for (int i = 0; i < 3; ++i) out[i] += d * q1[i] + s * dq[i];
    const long double m2 = d * d / 2.0L, m3 = d * d * d / chk_div(6.0L * l);
    out[4] += m2 * q1[2] + m3 * dq[2];
    out[5] += m2 * q1[1] + m3 * dq[1];
  } else {
    for (int i = 0; i < 3; ++i) out[i] += l * q1[i] + (l / 2.0L) * dq[i];
    const long double c1 = (a + b) / 2.0L, c2 = (a + 2.0L * b) / 3.0L;
    out[4] += l * q1[2] * (x - c1) + (l / 2.0L) * dq[2] * (x - c2);
    out[5] += l * q1[1] * (x - c1) + (l / 2.0L) * dq[1] * (x - c2);
  }
  // Distributed moments add their integral, as the equivalent joint loads count them.
  const long double s = d * d / chk_div(2.0L * l);
  long double im[3];
  for (int i = 0; i < 3; ++i) im[i] = d * m1[i] + s * dm[i];
  out[3] += im[0];
  out[4] += im[1];
  out[5] -= im[2];
  return 1;
}

// v := T v; with negZ the z component is stored negated and stays so.
void turn3(const long double T[3][3], long double v[3], bool negZ = false) {
  const long double a = v[0], b = v[1], c = negZ ? -v[2] : v[2];
  for (int i = 0; i < 3; ++i) v[i] = T[i][0] * a + T[i][1] * b + T[i][2] * c;
  if (negZ) v[2] = -v[2];
  nFlops += 18;
}

// Member loads and their equivalent end loads are kept in load axes, k u is in stiffness axes:
// the load goes over into the stiffness axes before the two are summed.
memLoaStruct loa2stf(const memLoaStruct& r, const long double T[3][3]) {
  memLoaStruct t = r;
  for (long double* v : {t._conF, t._conM, t._disFA, t._disMA, t._disFB, t._disMB, t._eqFA})
    turn3(T, v);
  turn3(T, t._eqMA, true);
  return t;
}

// Stiffness axes equal to the load axes (no section angle) leave the loads as they are.
bool same_axes(const memberStruct* m) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (m->_plaTrf[i][j] != m->_rot[i][j]) return false;
  return true;
}

}  // namespace

// The code check and the reports take the section forces at every station of every member:
// a lookup of the member's loads by name for each cost a binary search of the loading's list.
// Grouped once per solve, each member's loads are at hand, in the order the lookup gave them.
void Solver::index_memLoa() {
  const int nLoa = _loaLst->get_n(), nMem = _memLst->get_n();
  _memLoaIdx.assign(static_cast<size_t>(nLoa), memLoaIdx{});
  std::vector<int> memOf;  // by position in name order, the member of the load there
  for (int l = 1; l <= nLoa; ++l) {
    dynList<memLoaStruct>& lst = _loaLst->get_rec(l)->_memLoaLst;
    const int n = lst.get_n();
    if (n == 0) continue;
    memLoaIdx& ix = _memLoaIdx[static_cast<size_t>(l - 1)];
    ix.n = n;
    std::vector<int>& start = ix.start;
    start.assign(static_cast<size_t>(nMem) + 2, 0);
    memOf.assign(static_cast<size_t>(n) + 1, 0);
    for (int k = 1; k <= n; ++k) {
      const memLoaStruct* r = lst.get_rec(lst.get_idx(k));
      int i = r->_iMem;
      if (i < 1 || i > nMem || std::strcmp(_memLst->get_name(i), r->_name))
        i = _memLst->find(static_cast<const char*>(r->_name));
      memOf[k] = i;
      if (i) ++start[i + 1];
    }
    for (int i = 1; i <= nMem; ++i) start[i + 1] += start[i];
    ix.recs.assign(static_cast<size_t>(start[nMem + 1]), 0);
    std::vector<int> next(start);
    for (int k = 1; k <= n; ++k)
      if (const int i = memOf[k]) ix.recs[next[i]++] = lst.get_idx(k);
  }
}

// Section forces in the member's stiffness axes (the principal axes of an angle), as k u is.
void Solver::get_memForSec(int iMem, int iLoa, long double x, long double out[6], long double fac) {
  const long double len = _model->get_memLen(iMem);
  if (x < 0.0L) x = 0.0L;
  if (x > len) x = len;
  long base = (static_cast<long>(iLoa - 1) * _memLst->get_n() + (iMem - 1)) * 12;
  for (int k = 0; k < 6; ++k) out[k] = *_memEndFor.at(static_cast<int>(base + k + 1));
  out[5] = -out[5];
  out[4] += x * out[2];
  out[5] += x * out[1];

  memberStruct* mem = _memLst->get_rec(iMem);
  loadingStruct* loa = _model->get_loaPtr(iLoa);
  // Most loadings load no member: no lookup for them.
  if (loa && loa->_memLoaLst.get_n() > 0) {
    const bool turn = !same_axes(mem);
    long double T[3][3];
    if (turn) equJoiLoa::stf_axes(mem, T);
    dynList<memLoaStruct>& lst = loa->_memLoaLst;
    auto add = [&](int k) {
      const memLoaStruct& r = *lst.get_rec(k);
      if (add_memLoa(turn ? loa2stf(r, T) : r, x, out)) return true;
      Msg.bugf(
          "Solver::get_memForSec(): invalid memLoaAsn._typ( %d) for member {%s}, "
          "loading {%s}",
          r._typ, mem->_name, loa->_name);
      return false;
    };
    // The grouping holds while the results do; a list changed since is looked up by name.
    const memLoaIdx* ix =
        !_modified && iLoa <= static_cast<int>(_memLoaIdx.size()) ? &_memLoaIdx[iLoa - 1] : nullptr;
    if (ix && ix->n == lst.get_n() && iMem + 1 < static_cast<int>(ix->start.size())) {
      for (int p = ix->start[iMem]; p < ix->start[iMem + 1]; ++p)
        if (!add(ix->recs[p])) break;
    } else {
      for (int k = lst.find_first(mem->_name); k; k = lst.find_next(mem->_name))
        if (!add(k)) break;
    }
  }
  out[0] = -out[0];
  out[3] = -out[3];
  if (fac != 1.0L)
    for (int k = 0; k < 6; ++k) out[k] *= fac;
}

void Solver::get_memStrSec(int iMem, int iLoa, long double x, long double out[6], long double fac) {
  get_memForSec(iMem, iLoa, x, out, fac);
  const long double* sec = _model->get_memSecPro_priParPtr(iMem);
  if (!sec) return;  // the lookup has reported it
  // An angle's shear areas belong to its legs, along the load axes: turn the principal shears
  // onto them, as the code check does.
  if (const long double al = _memLst->get_rec(iMem)->_angSec; al != 0.0L) {
    const long double c = std::cos(al), s = std::sin(al), vy = out[1], vz = out[2];
    out[1] = vy * c - vz * s;
    out[2] = vy * s + vz * c;
  }
  for (int k = 0; k < 6; ++k) out[k] = near_zero(out[k]) ? 0.0L : out[k] / chk_div(sec[k]);
  if (x == 0.0L) out[0] = -out[0];
}
