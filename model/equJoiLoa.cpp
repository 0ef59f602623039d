// Equivalent joint loads of one member load: the end forces and moments of an Euler-Bernoulli
// beam under a concentrated or a linearly varying load, condensed for the member's end releases.
#include "model/equJoiLoa.h"

#include <cstdio>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/fmtC.h"
#include "foundation/myMath.h"
#include "model/memStfCoe.h"

namespace {

void zero3(long double* v) { v[0] = v[1] = v[2] = 0.0L; }

}  // namespace

equJoiLoa::equJoiLoa(memberStruct* mem) : _memPtr(mem) {
  for (long double* v : {_forA, _momA, _forB, _momB, _forAglb, _momAglb, _forBglb, _momBglb})
    zero3(v);
}

void equJoiLoa::calc(const memLoaStruct& r) {
  if (!_memPtr) {
    Msg.bug("equJoiLoa::calc(): no member");
    return;
  }
  if (near_zero(_memPtr->_len)) {
    Msg.warn("cannot calc equivalent joint loads for tiny member");
    return;
  }
  if (r._axe == MLA_GLOBAL) Msg.bug("equJoiLoa:: accept only MLA_LOCAL loads");
  switch (r._typ) {
    case 1:
      from_conc(r);
      break;
    case 2:
      from_lin(r);
      break;
    default:
      Msg.warn("equJoiLoa::calc(): Unknown member load type");
  }
}

// Fixed-end forces of a point force and a point couple at a from end A, b = L - a
// (Przemieniecki, Theory of Matrix Structural Analysis, table of fixed-end forces).
void equJoiLoa::from_conc(const memLoaStruct& r) {
  if (r._axe == MLA_GLOBAL) Msg.bug("equJoiLoa:: accept only MLA_LOCAL loads");
  const long double L = _memPtr->_len;
  const long double a = r._x0, b = L - a;
  const long double iL = 1.0L / chk_div(L), iL2 = iL * iL, iL3 = iL2 * iL;
  const long double* P = r._conF;
  const long double* M = r._conM;

  _forA[0] = P[0] * b * iL;
  _forB[0] = P[0] * a * iL;
  _momA[0] = M[0] * b * iL;
  _momB[0] = M[0] * a * iL;

  const long double c6 = 6.0L * a * b * iL3;
  _forA[1] = P[1] * (2 * a + L) * b * b * iL3 - M[2] * c6;
  _forA[2] = P[2] * (2 * a + L) * b * b * iL3 + M[1] * c6;
  _forB[1] = P[1] * (2 * b + L) * a * a * iL3 + M[2] * c6;
  _forB[2] = P[2] * (2 * b + L) * a * a * iL3 - M[1] * c6;

  _momA[1] = -P[2] * a * b * b * iL2 + M[1] * b * (b - 2 * a) * iL2;
  _momA[2] = P[1] * a * b * b * iL2 + M[2] * b * (b - 2 * a) * iL2;
  _momB[1] = P[2] * a * a * b * iL2 + M[1] * a * (a - 2 * b) * iL2;
  _momB[2] = -P[1] * a * a * b * iL2 + M[2] * a * (a - 2 * b) * iL2;
  nFlops += 46;
  cnd_rel();
  to_glb();
}

// Consistent end loads of a load varying linearly over [x, x + dx]: the integrals of the load
// times the cubic end shape functions (Przemieniecki, work-equivalent nodal loads).
void equJoiLoa::from_lin(const memLoaStruct& r) {
  const long double L = _memPtr->_len;
  const long double iL = 1.0L / chk_div(L);
  const long double sa = r._x0 * iL, d = r._dx * iL, sb = sa + d;
  // A load running past the member's end keeps its intensity: the line through q1 and q2 comes
  // from the load as given, only the integration stops at the end.
  long double sEnd = sb;
  if (sb - 1.0L > 0.001L) {
    Msg.errf("equJoiLoa::from_lin(): xB_L (=%4.4f)> 1.0 - need correct for Segmented members",
             sgl_prec(sb));
    sEnd = 1.0L;
  }
  if (near_zero(d)) {
    Msg.warn("Tiny loaded length: ignored");
    return;
  }
  if (r._axe == MLA_GLOBAL) Msg.bug(" equJoiLoa::from_lin(): accept only MLA_LOCAL loads");

  // Each component as A + B s through the start value at sa and the end value at sb.
  long double Af[3], Bf[3], Am[3], Bm[3];
  for (int i = 0; i < 3; ++i) {
    Af[i] = (r._disFA[i] * sb - r._disFB[i] * sa) / d;
    Bf[i] = (r._disFB[i] - r._disFA[i]) / d;
    Am[i] = (r._disMA[i] * sb - r._disMB[i] * sa) / d;
    Bm[i] = (r._disMB[i] - r._disMA[i]) / d;
  }
  long double J[18], Ja[18];
  int_shape(sEnd, J);
  int_shape(sa, Ja);
  for (int k = 0; k < 18; ++k) J[k] -= Ja[k];

  const long double L2 = L * L;
  _forA[0] = L * (Af[0] * J[0] + Bf[0] * J[1]);
  _forB[0] = L * (Af[0] * J[2] + Bf[0] * J[3]);
  _forA[1] = L * (Af[1] * J[4] + Bf[1] * J[5]) + Am[2] * J[6] + Bm[2] * J[7];
  _forB[1] = L * (Af[1] * J[8] + Bf[1] * J[9]) - Am[2] * J[6] - Bm[2] * J[7];
  _forA[2] = L * (Af[2] * J[4] + Bf[2] * J[5]) - Am[1] * J[6] - Bm[1] * J[7];
  _forB[2] = L * (Af[2] * J[8] + Bf[2] * J[9]) + Am[1] * J[6] + Bm[1] * J[7];
  _momA[0] = L * (Am[0] * J[0] + Bm[0] * J[1]);
  _momB[0] = L * (Am[0] * J[2] + Bm[0] * J[3]);
  _momA[1] = L2 * (Af[2] * J[10] + Bf[2] * J[11]) + L * (Am[1] * J[12] + Bm[1] * J[13]);
  _momB[1] = L2 * (Af[2] * J[14] + Bf[2] * J[15]) + L * (Am[1] * J[16] + Bm[1] * J[17]);
  _momA[2] = -L2 * (Af[1] * J[10] + Bf[1] * J[11]) + L * (Am[2] * J[12] + Bm[2] * J[13]);
  _momB[2] = -L2 * (Af[1] * J[14] + Bf[1] * J[15]) + L * (Am[2] * J[16] + Bm[2] * J[17]);
  nFlops += 38;
  cnd_rel();
  to_glb();
}

// Integrands in the relative position t: the axial shapes 1 - t and t (J0-J3), the transverse
// Hermite cubics N1 = 1 - 3t^2 + 2t^3 and N3 = 3t^2 - 2t^3 (J4, J8), the slope of N1 (J6), the
// rotation shapes t - 2t^2 + t^3 and t^2 - t^3 (J10, J14) and their slopes (J12, J16), signed as
// the end loads need; each odd J is its even neighbour's integrand times t.
void equJoiLoa::int_shape(long double s, long double J[18]) {
  if (s == 0.0L) {
    for (int k = 0; k < 18; ++k) J[k] = 0.0L;
    return;
  }
  const long double s2 = s * s, s3 = s2 * s, s4 = s3 * s, s5 = s4 * s;
  J[0] = s - s2 / 2;
  J[1] = s2 / 2 - s3 / 3;
  J[2] = s2 / 2;
  J[3] = s3 / 3;
  J[4] = s - s3 + s4 / 2;
  J[5] = s2 / 2 - 3 * s4 / 4 + 2 * s5 / 5;
  J[6] = -3 * s2 + 2 * s3;
  J[7] = -2 * s3 + 3 * s4 / 2;
  J[8] = s3 - s4 / 2;
  J[9] = 3 * s4 / 4 - 2 * s5 / 5;
  J[10] = -s2 / 2 + 2 * s3 / 3 - s4 / 4;
  J[11] = -s3 / 3 + s4 / 2 - s5 / 5;
  J[12] = s - 2 * s2 + s3;
  J[13] = s2 / 2 - 4 * s3 / 3 + 3 * s4 / 4;
  J[14] = s3 / 3 - s4 / 4;
  J[15] = s4 / 4 - s5 / 5;
  J[16] = -s2 + s3;
  J[17] = -2 * s3 / 3 + 3 * s4 / 4;
  nFlops += 32;
}

// A released end cannot take the fixed-end force of its released component: it goes to the
// other components through the member stiffness, as the stiffness itself is condensed. The
// releases act in the stiffness axes, which the section angle may turn against the load axes.
void equJoiLoa::cnd_rel() {
  const int32_t A = _memPtr->_relA & 63, B = _memPtr->_relB & 63;
  if (!A && !B) return;
  long double T[3][3];  // load axes -> stiffness axes
  stf_axes(_memPtr, T);
  long double f[12];
  long double* v[4] = {_forA, _momA, _forB, _momB};
  for (int e = 0; e < 4; ++e)
    for (int i = 0; i < 3; ++i)
      f[3 * e + i] = T[i][0] * v[e][0] + T[i][1] * v[e][1] + T[i][2] * v[e][2];
  if (cnd_endLoa(A, B, _memPtr->_len, f)) {
    Msg.warnf("member {%s}: its end releases cannot carry part of a member load, ignored",
              _memPtr->_name);
  }
  for (int e = 0; e < 4; ++e)
    for (int i = 0; i < 3; ++i)
      v[e][i] = T[0][i] * f[3 * e] + T[1][i] * f[3 * e + 1] + T[2][i] * f[3 * e + 2];
}

void equJoiLoa::stf_axes(const memberStruct* m, long double T[3][3]) {
  bool known = m->_plaTrf[0][0] != UNDEF_REAL && m->_rot[0][0] != UNDEF_REAL;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      if (!known) {
        T[i][j] = i == j ? 1.0L : 0.0L;
        continue;
      }
      T[i][j] = 0;
      for (int k = 0; k < 3; ++k) T[i][j] += m->_plaTrf[k][i] * m->_rot[k][j];
    }
}

void equJoiLoa::get_endA(const memLoaStruct& r, long double F[3], long double M[3]) {
  for (int i = 0; i < 3; ++i) {
    F[i] = r._eqFA[i];
    M[i] = r._eqMA[i];
  }
}

// Global vectors from the member-axes ones, then the local z moments flipped to the sign the
// member end forces work with.
void equJoiLoa::to_glb() {
  _memPtr->loc2glb(_forA, _forAglb);
  _memPtr->loc2glb(_momA, _momAglb);
  _memPtr->loc2glb(_forB, _forBglb);
  _memPtr->loc2glb(_momB, _momBglb);
  _momA[2] = -_momA[2];
  _momB[2] = -_momB[2];
}
