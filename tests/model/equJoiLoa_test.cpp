// Tests of the equivalent joint loads against the fixed-end forces of textbook load cases and
// against the equilibrium of the member, in member axes and turned to global for an inclined one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "../support/logWatch.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "model/equJoiLoa.h"
#include "model/records.h"

namespace {

constexpr long double TOL = 1e-12L;

// A member of length L whose axes are the columns x, y, z (global components).
memberStruct member(long double L, const long double x[3] = nullptr,
                    const long double y[3] = nullptr, const long double z[3] = nullptr) {
  static const long double ex[3] = {1, 0, 0}, ey[3] = {0, 1, 0}, ez[3] = {0, 0, 1};
  memberStruct m;
  m._len = L;
  const long double* col[3] = {x ? x : ex, y ? y : ey, z ? z : ez};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m._rot[i][j] = col[j][i];
  return m;
}

memLoaStruct conc(long double a, const long double P[3], const long double M[3] = nullptr) {
  memLoaStruct r;
  r._typ = 1;
  r._axe = MLA_LOCAL;
  r._x0 = a;
  for (int i = 0; i < 3; ++i) {
    r._conF[i] = P[i];
    r._conM[i] = M ? M[i] : 0.0L;
  }
  return r;
}

memLoaStruct lin(long double x, long double dx, const long double qa[3], const long double qb[3],
                 const long double ma[3] = nullptr, const long double mb[3] = nullptr) {
  memLoaStruct r;
  r._typ = 2;
  r._axe = MLA_LOCAL;
  r._x0 = x;
  r._dx = dx;
  for (int i = 0; i < 3; ++i) {
    r._disFA[i] = qa[i];
    r._disFB[i] = qb[i];
    r._disMA[i] = ma ? ma[i] : 0.0L;
    r._disMB[i] = mb ? mb[i] : 0.0L;
  }
  return r;
}

// The member-axes moments as computed, undoing the stored negation of z.
long double momAz(const equJoiLoa& e) { return -e._momA[2]; }
long double momBz(const equJoiLoa& e) { return -e._momB[2]; }

bool all_zero(const equJoiLoa& e) {
  for (const long double* v : {e._forA, e._momA, e._forB, e._momB, e._forAglb, e._momAglb,
                               e._forBglb, e._momBglb})
    for (int i = 0; i < 3; ++i)
      if (v[i] != 0.0L) return false;
  return true;
}

// The end loads replace the load: same resultant force, same moment about end A.
void expect_equilibrium(const equJoiLoa& e, long double L, const long double F[3],
                        const long double MA[3]) {
  long double mA[3] = {e._momA[0], e._momA[1], momAz(e)};
  long double mB[3] = {e._momB[0], e._momB[1], momBz(e)};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(e._forA[i] + e._forB[i], F[i], 1e-10L) << "F" << i;
  // L ex x forB = (0, -L FBz, L FBy)
  long double arm[3] = {0, -L * e._forB[2], L * e._forB[1]};
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(mA[i] + mB[i] + arm[i], MA[i], 1e-10L) << "M" << i;
}

}  // namespace

// Fixed-end forces of a point load P at a on span L: Ra = P b^2 (3a + b) / L^3,
// Ma = P a b^2 / L^2, and their mirror images at B.
TEST(equJoiLoa, concentratedForceMatchesFixedEndFormulas) {
  Watch w;
  struct Case {
    long double L, a, P;
  } cases[] = {{4, 2, 1000}, {6, 1.5, -250}, {3, 0.0, 10}, {5, 4.2, 7.5}};
  for (const Case& c : cases) {
    long double b = c.L - c.a, L = c.L;
    long double Ra = c.P * b * b * (3 * c.a + b) / (L * L * L);
    long double Rb = c.P * c.a * c.a * (3 * b + c.a) / (L * L * L);
    long double Ma = c.P * c.a * b * b / (L * L), Mb = c.P * c.a * c.a * b / (L * L);
    memberStruct m = member(L);

    const long double Py[3] = {0, c.P, 0};
    equJoiLoa ey(&m);
    ey.calc(conc(c.a, Py));
    EXPECT_NEAR(ey._forA[1], Ra, TOL * 1e3);
    EXPECT_NEAR(ey._forB[1], Rb, TOL * 1e3);
    EXPECT_NEAR(momAz(ey), Ma, TOL * 1e3);
    EXPECT_NEAR(momBz(ey), -Mb, TOL * 1e3);
    EXPECT_EQ(ey._forA[2], 0.0L);

    // In z the moments change sign: a right-handed turn about y lifts x towards -z.
    const long double Pz[3] = {0, 0, c.P};
    equJoiLoa ez(&m);
    ez.calc(conc(c.a, Pz));
    EXPECT_NEAR(ez._forA[2], Ra, TOL * 1e3);
    EXPECT_NEAR(ez._forB[2], Rb, TOL * 1e3);
    EXPECT_NEAR(ez._momA[1], -Ma, TOL * 1e3);
    EXPECT_NEAR(ez._momB[1], Mb, TOL * 1e3);

    // Axial force and torque go to the ends as b / L and a / L.
    const long double Px[3] = {c.P, 0, 0};
    equJoiLoa ex(&m);
    ex.calc(conc(c.a, Px, Px));
    EXPECT_NEAR(ex._forA[0], c.P * b / L, TOL * 1e3);
    EXPECT_NEAR(ex._forB[0], c.P * c.a / L, TOL * 1e3);
    EXPECT_NEAR(ex._momA[0], c.P * b / L, TOL * 1e3);
    EXPECT_NEAR(ex._momB[0], c.P * c.a / L, TOL * 1e3);
  }
  EXPECT_EQ(w.newBugs(), 0);
}

TEST(equJoiLoa, midspanLoadAndUniformLoad) {
  Watch w;
  const long double L = 6, P = 120, q = 35;
  memberStruct m = member(L);
  const long double Py[3] = {0, P, 0};
  equJoiLoa e(&m);
  e.calc(conc(L / 2, Py));
  EXPECT_NEAR(e._forA[1], P / 2, TOL * 1e3);
  EXPECT_NEAR(e._forB[1], P / 2, TOL * 1e3);
  EXPECT_NEAR(momAz(e), P * L / 8, TOL * 1e3);
  EXPECT_NEAR(momBz(e), -P * L / 8, TOL * 1e3);

  // Full uniform load: wL/2 at each end, wL^2/12 end moments.
  const long double qy[3] = {0, q, 0}, qz[3] = {0, 0, q};
  equJoiLoa u(&m);
  u.calc(lin(0, L, qy, qy));
  EXPECT_NEAR(u._forA[1], q * L / 2, TOL * 1e3);
  EXPECT_NEAR(u._forB[1], q * L / 2, TOL * 1e3);
  EXPECT_NEAR(momAz(u), q * L * L / 12, TOL * 1e3);
  EXPECT_NEAR(momBz(u), -q * L * L / 12, TOL * 1e3);
  equJoiLoa uz(&m);
  uz.calc(lin(0, L, qz, qz));
  EXPECT_NEAR(uz._forA[2], q * L / 2, TOL * 1e3);
  EXPECT_NEAR(uz._momA[1], -q * L * L / 12, TOL * 1e3);
  EXPECT_NEAR(uz._momB[1], q * L * L / 12, TOL * 1e3);
}

// Partial and varying loads against their handbook fixed-end values.
TEST(equJoiLoa, partialAndTriangularLoads) {
  Watch w;
  const long double L = 8, q = 10;
  memberStruct m = member(L);
  const long double qy[3] = {0, q, 0}, zero[3] = {0, 0, 0};
  struct Case {
    const char* what;
    long double x, dx;
    const long double *qa, *qb;
    long double Ra, Rb, Ma, Mb;  // forces and end moments (magnitudes, Ma at A)
  } cases[] = {
      // Uniform over the first half: 13wL/32, 3wL/32, 11wL^2/192, 5wL^2/192.
      {"half span", 0, L / 2, qy, qy, 13 * q * L / 32, 3 * q * L / 32, 11 * q * L * L / 192,
       5 * q * L * L / 192},
      // Over the second half: the mirror image.
      {"second half", L / 2, L / 2, qy, qy, 3 * q * L / 32, 13 * q * L / 32,
       5 * q * L * L / 192, 11 * q * L * L / 192},
      // Triangular, zero at A: 3wL/20, 7wL/20, wL^2/30, wL^2/20.
      {"triangle", 0, L, zero, qy, 3 * q * L / 20, 7 * q * L / 20, q * L * L / 30,
       q * L * L / 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    equJoiLoa e(&m);
    e.calc(lin(c.x, c.dx, c.qa, c.qb));
    EXPECT_NEAR(e._forA[1], c.Ra, 1e-10L);
    EXPECT_NEAR(e._forB[1], c.Rb, 1e-10L);
    EXPECT_NEAR(momAz(e), c.Ma, 1e-10L);
    EXPECT_NEAR(momBz(e), -c.Mb, 1e-10L);
  }

  // A uniform load over [2, 5]: each slice is a point load, so the end loads are the
  // integrals of the point-load formulas (Simpson's rule, exact for these polynomials).
  const long double x1 = 2, x2 = 5;
  auto Ra = [&](long double a) {
    long double b = L - a;
    return q * b * b * (3 * a + b) / (L * L * L);
  };
  auto Ma = [&](long double a) {
    long double b = L - a;
    return q * a * b * b / (L * L);
  };
  long double h = (x2 - x1) / 2;
  long double RaI = h / 3 * (Ra(x1) + 4 * Ra(x1 + h) + Ra(x2));
  long double MaI = h / 3 * (Ma(x1) + 4 * Ma(x1 + h) + Ma(x2));
  equJoiLoa p(&m);
  p.calc(lin(x1, x2 - x1, qy, qy));
  EXPECT_NEAR(p._forA[1], RaI, 1e-10L);
  EXPECT_NEAR(momAz(p), MaI, 1e-10L);
  EXPECT_EQ(w.newBugs(), 0);
}

// Every component at once, forces and moments, point and distributed: the end loads always
// carry the load's resultant and its moment about end A.
TEST(equJoiLoa, endLoadsBalanceTheLoad) {
  Watch w;
  const long double L = 5;
  memberStruct m = member(L);
  const long double P[3] = {3, -7, 11}, M[3] = {2, 5, -13};
  equJoiLoa c(&m);
  const long double a = 1.75;
  c.calc(conc(a, P, M));
  const long double MAc[3] = {M[0], M[1] - a * P[2], M[2] + a * P[1]};
  expect_equilibrium(c, L, P, MAc);

  // Linear loads from x1 to x2: resultants and first moments of q and m about A.
  const long double qa[3] = {4, -6, 9}, qb[3] = {-2, 8, 1};
  const long double ma[3] = {1, -3, 2}, mb[3] = {5, 4, -6};
  const long double x1 = 0.5, x2 = 4.0, d = x2 - x1;
  long double F[3], MA[3], Q1[3];
  for (int i = 0; i < 3; ++i) {
    F[i] = (qa[i] + qb[i]) / 2 * d;
    // first moment about A of a trapezoid from x1 to x2
    Q1[i] = d * (qa[i] * (2 * x1 + x2) + qb[i] * (x1 + 2 * x2)) / 6;
    MA[i] = (ma[i] + mb[i]) / 2 * d;
  }
  MA[1] -= Q1[2];
  MA[2] += Q1[1];
  equJoiLoa l(&m);
  l.calc(lin(x1, d, qa, qb, ma, mb));
  expect_equilibrium(l, L, F, MA);
  EXPECT_EQ(w.newBugs(), 0);
}

// Member (0,0,0)-(3,0,4): x = (0.6, 0, 0.8), y = (0, 1, 0), z = (-0.8, 0, 0.6).
TEST(equJoiLoa, inclinedMemberTurnsEndLoadsToGlobal) {
  Watch w;
  const long double x[3] = {0.6L, 0, 0.8L}, y[3] = {0, 1, 0}, z[3] = {-0.8L, 0, 0.6L};
  const long double L = 5, q = 12;
  memberStruct m = member(L, x, y, z);
  const long double qz[3] = {0, 0, q};
  equJoiLoa e(&m);
  e.calc(lin(0, L, qz, qz));
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(e._forAglb[i], q * L / 2 * z[i], 1e-12L);
    EXPECT_NEAR(e._forBglb[i], q * L / 2 * z[i], 1e-12L);
    EXPECT_NEAR(e._momAglb[i], -q * L * L / 12 * y[i], 1e-12L);
    EXPECT_NEAR(e._momBglb[i], q * L * L / 12 * y[i], 1e-12L);
  }
  // A z moment keeps its sign in global axes while the member-axes copy is negated.
  const long double Py[3] = {0, 10, 0};
  equJoiLoa c(&m);
  c.calc(conc(L / 2, Py));
  EXPECT_NEAR(c._momAglb[0], 10 * L / 8 * z[0], 1e-12L);
  EXPECT_NEAR(c._momAglb[2], 10 * L / 8 * z[2], 1e-12L);
  EXPECT_NEAR(c._momA[2], -10 * L / 8, 1e-12L);

  // For the member along x the global vectors are the member-axes ones before the negation.
  memberStruct h = member(L);
  equJoiLoa g(&h);
  const long double P[3] = {1, 2, 3}, M[3] = {4, 5, 6};
  g.calc(conc(2, P, M));
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(g._forAglb[i], g._forA[i]);
    EXPECT_EQ(g._momAglb[i], g._momA[i]);
  }
  EXPECT_EQ(g._momAglb[2], -g._momA[2]);
  EXPECT_EQ(g._momBglb[2], -g._momB[2]);
}

TEST(equJoiLoa, degenerateLoadsAndReports) {
  Watch w;
  const long double q[3] = {0, 5, 0};
  const long double L = 4;
  memberStruct m = member(L);

  {  // zero loaded length: nothing
    equJoiLoa e(&m);
    e.calc(lin(1, 0, q, q));
    EXPECT_TRUE(all_zero(e));
    EXPECT_TRUE(w.logged("Tiny loaded length: ignored"));
  }
  {  // a tiny member: nothing
    memberStruct t = member(0);
    equJoiLoa e(&t);
    e.calc(lin(0, 1, q, q));
    EXPECT_TRUE(all_zero(e));
    EXPECT_TRUE(w.logged("cannot calc equivalent joint loads for tiny member"));
  }
  {  // unknown type
    memLoaStruct r = lin(0, L, q, q);
    r._typ = 3;
    equJoiLoa e(&m);
    e.calc(r);
    EXPECT_TRUE(all_zero(e));
    EXPECT_TRUE(w.logged("equJoiLoa::calc(): Unknown member load type"));
  }
  {  // a load ending 0.1 % beyond the member end is used as given
    equJoiLoa e(&m), f(&m);
    int errs = w.newErrs();
    e.calc(lin(0, L * 1.0009L, q, q));
    EXPECT_EQ(w.newErrs(), errs);
    f.calc(lin(0, L, q, q));
    EXPECT_GT(e._forA[1], f._forA[1]);
  }
  {  // further beyond: an error, and the end is cut at the member end
    equJoiLoa e(&m);
    int errs = w.newErrs();
    e.calc(lin(0, L * 1.5L, q, q));
    EXPECT_EQ(w.newErrs(), errs + 1);
    EXPECT_TRUE(w.logged("xB_L (=1.5000)> 1.0 - need correct for Segmented members"));
    EXPECT_NE(e._forA[1], 0.0L);
  }
  {  // global axes are reported as an internal error and computed as local ones
    memLoaStruct r = lin(0, L, q, q);
    r._axe = MLA_GLOBAL;
    int bugs = w.newBugs();
    equJoiLoa e(&m);
    e.calc(r);
    EXPECT_GT(w.newBugs(), bugs);
    EXPECT_NEAR(e._forA[1], 5 * L / 2, 1e-12L);
  }
}

TEST(equJoiLoa, shapeIntegralsAreIntegralsOfTheirIntegrands) {
  long double J0[18];
  equJoiLoa::int_shape(0, J0);
  for (long double v : J0) EXPECT_EQ(v, 0.0L);
  // Integrands of J0..J17 at t, integrated by three-point Gauss, exact up to degree 5.
  auto f = [](int k, long double t) -> long double {
    long double n1 = 1 - 3 * t * t + 2 * t * t * t, n3 = 3 * t * t - 2 * t * t * t;
    long double n1d = -6 * t + 6 * t * t, n2 = t - 2 * t * t + t * t * t;
    long double n2d = 1 - 4 * t + 3 * t * t, n4 = t * t - t * t * t, n4d = -2 * t + 3 * t * t;
    long double base[9] = {1 - t, t, n1, n1d, n3, -n2, n2d, n4, n4d};
    static const int order[9] = {0, 2, 4, 6, 8, 10, 12, 14, 16};
    for (int i = 0; i < 9; ++i) {
      if (k == order[i]) return base[i];
      if (k == order[i] + 1) return base[i] * t;
    }
    return 0;
  };
  const long double s = 0.7L;
  long double J[18];
  equJoiLoa::int_shape(s, J);
  const long double g = std::sqrt(0.6L), h = s / 2;
  for (int k = 0; k < 18; ++k) {
    long double sum = (5 * f(k, h - g * h) + 8 * f(k, h) + 5 * f(k, h + g * h)) / 9 * h;
    EXPECT_NEAR(J[k], sum, 1e-15L) << "J" << k;
  }
}
