// Tests of the member element stiffness against the closed-form space-frame matrix, its released
// forms, static condensation, the coefficient cache and the turn to global axes.
#include "analysis/memStf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

#include "../support/logWatch.h"
#include "foundation/Global.h"
#include "model/memStfCoe.h"
#include "model/records.h"

namespace {

using Mat = long double[12][12];

constexpr long double E = 2.0e11L, G = 8.0e10L;
constexpr long double AX = 3.0e-3L, IX = 5.0e-6L, IY = 4.0e-6L, IZ = 7.0e-6L;

struct Beam {
  materialStruct mat;
  long double pri[N_PRIPAR] = {};
  memberStruct m;

  explicit Beam(long double L, int32_t relA = 0, int32_t relB = 0) {
    mat._E = E;
    mat._G = G;
    pri[PP_AX] = AX;
    pri[PP_IX] = IX;
    pri[PP_IY] = IY;
    pri[PP_IZ] = IZ;
    m._len = L;
    m._relA = relA;
    m._relB = relB;
    set_axes({1, 0, 0}, {0, 1, 0}, {0, 0, 1});
  }
  void set_axes(std::initializer_list<long double> x, std::initializer_list<long double> y,
                std::initializer_list<long double> z) {
    const std::initializer_list<long double>* col[3] = {&x, &y, &z};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) m._plaTrf[i][j] = m._rot[i][j] = col[j]->begin()[i];
  }
};

// Bending of one plane in the order (v1, t1, v2, t2) for the x-y plane; the x-z plane is the
// same with the rotations' sign flipped.
enum Form { FULL, HINGE_A, HINGE_B, SHEAR, NONE };

void plane(Form f, long double EI, long double L, long double P[4][4]) {
  const long double L2 = L * L, L3 = L2 * L;
  const long double full[4][4] = {{12 / L3, 6 / L2, -12 / L3, 6 / L2},
                                  {6 / L2, 4 / L, -6 / L2, 2 / L},
                                  {-12 / L3, -6 / L2, 12 / L3, -6 / L2},
                                  {6 / L2, 2 / L, -6 / L2, 4 / L}};
  const long double hA[4][4] = {{3 / L3, 0, -3 / L3, 3 / L2},
                                {0, 0, 0, 0},
                                {-3 / L3, 0, 3 / L3, -3 / L2},
                                {3 / L2, 0, -3 / L2, 3 / L}};
  const long double hB[4][4] = {{3 / L3, 3 / L2, -3 / L3, 0},
                                {3 / L2, 3 / L, -3 / L2, 0},
                                {-3 / L3, -3 / L2, 3 / L3, 0},
                                {0, 0, 0, 0}};
  const long double sh[4][4] = {
      {0, 0, 0, 0}, {0, 1 / L, 0, -1 / L}, {0, 0, 0, 0}, {0, -1 / L, 0, 1 / L}};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      long double v = 0;
      switch (f) {
        case FULL:
          v = full[i][j];
          break;
        case HINGE_A:
          v = hA[i][j];
          break;
        case HINGE_B:
          v = hB[i][j];
          break;
        case SHEAR:
          v = sh[i][j];
          break;
        case NONE:
          v = 0;
          break;
      }
      P[i][j] = EI * v;
    }
}

// The closed-form symmetric local matrix (Przemieniecki, the space-frame element), with the
// released forms of each plane as the textbook gives them.
void closed_form(long double L, bool axial, bool torsion, Form fy, Form fz, Mat K) {
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j) K[i][j] = 0;
  const long double ea = axial ? E * AX / L : 0, gj = torsion ? G * IX / L : 0;
  K[0][0] = K[6][6] = ea;
  K[0][6] = K[6][0] = -ea;
  K[3][3] = K[9][9] = gj;
  K[3][9] = K[9][3] = -gj;
  long double P[4][4];
  const int dy[4] = {1, 5, 7, 11}, dz[4] = {2, 4, 8, 10};
  plane(fy, E * IZ, L, P);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) K[dy[i]][dy[j]] = P[i][j];
  plane(fz, E * IY, L, P);
  const int s[4] = {1, -1, 1, -1};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) K[dz[i]][dz[j]] = s[i] * s[j] * P[i][j];
}

long double max_abs(const Mat K) {
  long double m = 0;
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j) m = std::fmax(m, std::fabs(K[i][j]));
  return m;
}

// Lower triangle equal to the reference's, upper triangle 0.
void expect_lower(const Mat got, const Mat ref, const std::string& what) {
  const long double tol = 1e-15L * max_abs(ref) + 1e-30L;
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j) {
      if (j <= i)
        EXPECT_NEAR(got[i][j], ref[i][j], tol) << what << " (" << i + 1 << "," << j + 1 << ")";
      else
        EXPECT_EQ(got[i][j], 0.0L) << what << " upper (" << i + 1 << "," << j + 1 << ")";
    }
}

}  // namespace

TEST(memStf, releasedFormsMatchTheClosedFormMatrix) {
  const int32_t FX = 1, FY = 2, FZ = 4, MX = 8, MY = 16, MZ = 32;
  struct Case {
    int32_t a, b;
    bool axial, torsion;
    Form y, z;
  } cases[] = {
      {0, 0, true, true, FULL, FULL},
      {FX, 0, false, true, FULL, FULL},
      {0, FX, false, true, FULL, FULL},
      {0, MX, true, false, FULL, FULL},
      {MZ, 0, true, true, HINGE_A, FULL},
      {0, MZ, true, true, HINGE_B, FULL},
      {MY, 0, true, true, FULL, HINGE_A},
      {0, MY, true, true, FULL, HINGE_B},
      {MZ, MY, true, true, HINGE_A, HINGE_B},
      {MZ, MZ, true, true, NONE, FULL},
      {MY | MZ, MY | MZ, true, true, NONE, NONE},
      {FY, 0, true, true, SHEAR, FULL},
      {0, FZ, true, true, FULL, SHEAR},
      {FY, FY, true, true, NONE, FULL},
      {FY, MY, true, true, SHEAR, HINGE_B},
      // A shear and a moment release in one plane: a mechanism in that plane.
      {FY, MZ, true, true, NONE, FULL},
      {MZ, FY, true, true, NONE, FULL},
      {FY | MZ, 0, true, true, NONE, FULL},
      {MY, FZ, true, true, FULL, NONE},
      {0, FZ | MY, true, true, FULL, NONE},
  };
  for (const Case& c : cases) {
    Beam b(2.5L, c.a, c.b);
    Mat K, ref;
    ASSERT_EQ(get_stfLoc(&b.m, &b.mat, b.pri, K), 1);
    closed_form(2.5L, c.axial, c.torsion, c.y, c.z, ref);
    expect_lower(K, ref, "relA " + std::to_string(c.a) + " relB " + std::to_string(c.b));
  }
}

// Every release combination against plain static condensation of the full matrix, except a
// plane released in shear at both ends, whose leftover rotational stiffness the rules drop.
TEST(memStf, rulesEqualStaticCondensation) {
  const long double L = 3.0L;
  Mat full;
  closed_form(L, true, true, FULL, FULL, full);
  int compared = 0;
  for (int32_t A = 0; A < 64; ++A)
    for (int32_t B = 0; B < 64; ++B) {
      if (((A & B) & REL_FY) || ((A & B) & REL_FZ)) continue;
      long double k[26];
      stf_coe(1 / L, E * AX, G * IX, E * IY, E * IZ, k);
      stf_rel(A, B, k);
      Mat got;
      stf_place(k, got);

      Mat K;
      for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j) K[i][j] = full[i][j];
      const int32_t rel = A | (B << 6);
      for (int r = 0; r < 12; ++r) {
        if (!(rel & (1 << r))) continue;
        const long double piv = K[r][r];
        if (std::fabs(piv) > 1e-9L * full[r][r])
          for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j)
              if (i != r && j != r) K[i][j] -= K[i][r] * K[r][j] / piv;
        for (int i = 0; i < 12; ++i) K[i][r] = K[r][i] = 0;
      }
      for (int i = 0; i < 12; ++i)
        for (int j = i + 1; j < 12; ++j) K[i][j] = 0;
      const long double tol = 1e-12L * max_abs(full);
      bool same = true;
      for (int i = 0; i < 12; ++i)
        for (int j = 0; j <= i; ++j) same = same && std::fabs(got[i][j] - K[i][j]) <= tol;
      EXPECT_TRUE(same) << "relA " << A << " relB " << B;
      ++compared;
    }
  EXPECT_EQ(compared, 4096 * 9 / 16);  // either shear bit shared in a quarter of the pairs
}

TEST(memStf, cacheAndFailures) {
  Watch w;
  Beam b(2.0L);
  Mat K;
  const long double f0 = nFlops;
  ASSERT_EQ(get_stfLoc(&b.m, &b.mat, b.pri, K), 1);
  EXPECT_EQ(nFlops - f0, 17.0L);
  EXPECT_EQ(b.m._stfDirty, 0);
  EXPECT_EQ(get_memE(&b.m), E);
  EXPECT_EQ(get_memG(&b.m), G);
  // The cache answers until the member is marked changed.
  b.mat._E = 2 * E;
  const long double f1 = nFlops;
  ASSERT_EQ(get_stfLoc(&b.m, &b.mat, b.pri, K), 1);
  EXPECT_EQ(nFlops, f1);
  EXPECT_EQ(K[0][0], E * AX / 2.0L);
  b.m.set_stfDirty(1);
  ASSERT_EQ(get_stfLoc(&b.m, &b.mat, b.pri, K), 1);
  EXPECT_EQ(K[0][0], 2 * E * AX / 2.0L);

  // Nothing to compute from: 0, and the next call tries again.
  Beam c(2.0L);
  EXPECT_EQ(get_stfLoc(&c.m, nullptr, c.pri, K), 0);
  EXPECT_EQ(get_stfLoc(&c.m, &c.mat, nullptr, K), 0);
  EXPECT_EQ(get_stfGlb(&c.m, nullptr, c.pri, K), 0);
  EXPECT_EQ(c.m._stfDirty, 1);
  Beam d(1e-101L);
  EXPECT_EQ(get_stfLoc(&d.m, &d.mat, d.pri, K), 0);
  EXPECT_EQ(d.m._stfDirty, 1);
  EXPECT_EQ(w.newErrs(), 0);
}

TEST(memStf, globalMatrixOfAnInclinedMember) {
  const long double L = 3.0L;
  Beam b(L, 0, 32);  // a release, so the turn must carry the condensed terms as well
  // Local x along (1, 2, 2) / 3; y and z complete a right-handed frame.
  b.set_axes({1 / 3.0L, 2 / 3.0L, 2 / 3.0L}, {-2 / 3.0L, -1 / 3.0L, 2 / 3.0L},
             {2 / 3.0L, -2 / 3.0L, 1 / 3.0L});
  Mat loc, glb;
  ASSERT_EQ(get_stfLoc(&b.m, &b.mat, b.pri, loc), 1);
  const long double f0 = nFlops;
  ASSERT_EQ(get_stfGlb(&b.m, &b.mat, b.pri, glb), 1);
  EXPECT_EQ(nFlops - f0, 10 * 54.0L);

  // Reference: R K R^T over the full symmetric matrix, R = diag(M, M, M, M).
  Mat Ks, ref;
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j) Ks[i][j] = j <= i ? loc[i][j] : loc[j][i];
  auto R = [&](int i, int j) -> long double {
    return i / 3 == j / 3 ? b.m._plaTrf[i % 3][j % 3] : 0.0L;
  };
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j) {
      long double v = 0;
      for (int p = 0; p < 12; ++p)
        for (int q = 0; q < 12; ++q) v += R(i, p) * Ks[p][q] * R(j, q);
      ref[i][j] = v;
    }
  const long double tol = 1e-14L * max_abs(ref);
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j) {
      if (j / 3 <= i / 3)
        EXPECT_NEAR(glb[i][j], ref[i][j], tol) << i + 1 << "," << j + 1;
      else
        EXPECT_EQ(glb[i][j], 0.0L) << "upper block " << i + 1 << "," << j + 1;
    }

  // Stretching the member by u pulls end B back along its axis with EA/L u, end A the other way.
  Mat Kg;
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j) Kg[i][j] = j / 3 <= i / 3 ? glb[i][j] : glb[j][i];
  const long double u = 1e-3L, ax[3] = {1 / 3.0L, 2 / 3.0L, 2 / 3.0L};
  long double d[12] = {}, f[12] = {};
  for (int i = 0; i < 3; ++i) d[6 + i] = u * ax[i];
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j) f[i] += Kg[i][j] * d[j];
  const long double N = E * AX / L * u;
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(f[6 + i], N * ax[i], 1e-9L * N);
    EXPECT_NEAR(f[i], -N * ax[i], 1e-9L * N);
    EXPECT_NEAR(f[3 + i], 0.0L, 1e-9L * N);
    EXPECT_NEAR(f[9 + i], 0.0L, 1e-9L * N);
  }
}
