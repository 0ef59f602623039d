// The 26 stiffness coefficients of a two-joint 3D Euler-Bernoulli beam, their condensation for
// end releases and the condensation of end loads: shared by the solver and the equivalent loads.
#pragma once

#include <cmath>
#include <cstdint>

// Release and fixity bits of one member end.
constexpr int32_t REL_FX = 1, REL_FY = 2, REL_FZ = 4, REL_MX = 8, REL_MY = 16, REL_MZ = 32;

// Place (1-based row, column) of k1 .. k26 in the lower triangle of the local 12 x 12 matrix;
// degrees of freedom ux, uy, uz, rx, ry, rz at end A, then at end B.
inline constexpr int STF_ROW[26] = {1, 2, 3, 5,  6,  4,  5,  6,  7,  8,  9,  9,  8,
                                    7, 8, 9, 11, 12, 10, 11, 12, 11, 12, 10, 11, 12};
inline constexpr int STF_COL[26] = {1, 2, 3, 3, 2, 4, 5, 6, 1, 2, 3,  5,  6,
                                    7, 8, 9, 3, 2, 4, 5, 6, 9, 8, 10, 11, 12};

// Coefficients k1 .. k26 (k[0] .. k[25]) from 1/L and the section stiffnesses; no shear
// deformation (Przemieniecki, Theory of Matrix Structural Analysis, the space-frame element).
inline void stf_coe(long double rL, long double EA, long double GIx, long double EIy,
                    long double EIz, long double k[26]) {
  const long double r2 = rL * rL, r3 = r2 * rL;
  k[0] = EA * rL;
  k[1] = 12 * EIz * r3;
  k[2] = 12 * EIy * r3;
  k[3] = -6 * EIy * r2;
  k[4] = 6 * EIz * r2;
  k[5] = GIx * rL;
  k[6] = 4 * EIy * rL;
  k[7] = 4 * EIz * rL;
  k[8] = -EA * rL;
  k[9] = -12 * EIz * r3;
  k[10] = -12 * EIy * r3;
  k[11] = 6 * EIy * r2;
  k[12] = -6 * EIz * r2;
  k[13] = EA * rL;
  k[14] = 12 * EIz * r3;
  k[15] = 12 * EIy * r3;
  k[16] = -6 * EIy * r2;
  k[17] = 6 * EIz * r2;
  k[18] = -GIx * rL;
  k[19] = 2 * EIy * rL;
  k[20] = 2 * EIz * rL;
  k[21] = 6 * EIy * r2;
  k[22] = -6 * EIz * r2;
  k[23] = GIx * rL;
  k[24] = 4 * EIy * rL;
  k[25] = 4 * EIz * rL;
}

namespace stf_detail {
// The ten bending coefficients of the x-y plane (uy, rz) and of the x-z plane (uz, ry).
inline constexpr int PLANE_Y[10] = {1, 4, 7, 9, 12, 14, 17, 20, 22, 25};
inline constexpr int PLANE_Z[10] = {2, 3, 6, 10, 11, 15, 16, 19, 21, 24};

// One rule: factor f for each listed coefficient (1-based k numbers); 0 clears it.
inline void scale(long double k[26], const int (&idx)[10], const long double (&f)[10]) {
  for (int i = 0; i < 10; ++i) k[idx[i] - 1] *= f[i];
}
}  // namespace stf_detail

// Condenses the coefficients for the releases of end A and end B, rule by rule, each acting on
// what the earlier ones left. The products equal static condensation for one released end
// moment or shear per plane. A plane with a shear and a moment release carries nothing: a
// mechanism, which the rules alone would leave with a spurious rotational stiffness.
inline void stf_rel(int32_t A, int32_t B, long double k[26]) {
  using namespace stf_detail;
  const int32_t AB = A | B;
  if (AB & REL_FX) k[0] = k[8] = k[13] = 0;
  if (AB & REL_MX) k[5] = k[18] = k[23] = 0;
  if ((AB & REL_FY) || ((A & REL_MZ) && (B & REL_MZ)))
    scale(k, {2, 5, 10, 13, 15, 18, 23, 8, 21, 26}, {0, 0, 0, 0, 0, 0, 0, 0.25L, -0.5L, 0.25L});
  if ((AB & REL_FZ) || ((A & REL_MY) && (B & REL_MY)))
    scale(k, {3, 4, 11, 12, 16, 17, 22, 7, 20, 25}, {0, 0, 0, 0, 0, 0, 0, 0.25L, -0.5L, 0.25L});
  const bool bothFz = (A & REL_FZ) && (B & REL_FZ), bothFy = (A & REL_FY) && (B & REL_FY);
  if ((A & REL_MY) || bothFz)
    scale(k, {3, 4, 7, 11, 12, 16, 17, 20, 22, 25},
          {0.25L, 0, 0, 0.25L, 0, 0.25L, 0.5L, 0, 0.5L, 0.75L});
  if ((A & REL_MZ) || bothFy)
    scale(k, {2, 5, 8, 10, 13, 15, 18, 21, 23, 26},
          {0.25L, 0, 0, 0.25L, 0, 0.25L, 0.5L, 0, 0.5L, 0.75L});
  if ((B & REL_MY) || bothFz)
    scale(k, {3, 4, 7, 11, 12, 16, 17, 20, 22, 25},
          {0.25L, 0.5L, 0.75L, 0.25L, 0.5L, 0.25L, 0, 0, 0, 0});
  if ((B & REL_MZ) || bothFy)
    scale(k, {2, 5, 8, 10, 13, 15, 18, 21, 23, 26},
          {0.25L, 0.5L, 0.75L, 0.25L, 0.5L, 0.25L, 0, 0, 0, 0});
  if ((AB & REL_FY) && (AB & REL_MZ))
    for (int i : PLANE_Y) k[i] = 0;
  if ((AB & REL_FZ) && (AB & REL_MY))
    for (int i : PLANE_Z) k[i] = 0;
}

// The local matrix from the coefficients: lower triangle only, K[r - 1][c - 1] = k(r, c).
inline void stf_place(const long double k[26], long double K[12][12]) {
  for (int r = 0; r < 12; ++r)
    for (int c = 0; c < 12; ++c) K[r][c] = 0;
  for (int i = 0; i < 26; ++i) K[STF_ROW[i] - 1][STF_COL[i] - 1] = k[i];
}

// Condenses end loads f (12 components in the member's stiffness axes, right-handed, the order
// of the degrees of freedom) for the releases: f_c -= K_cr K_rr^-1 f_r and f_r = 0, with K the
// unreleased member matrix of length L. Axial force, torsion and the two bending planes do not
// couple, so unit section stiffnesses give the same redistribution as the member's own.
// A group whose released part has no stiffness (both ends released for it, a mechanism the
// stiffness zeroes as well) cannot carry its load: its components are cleared. Returns the
// number of such groups that had load.
inline int cnd_endLoa(int32_t A, int32_t B, long double L, long double f[12]) {
  if (((A | B) & 63) == 0) return 0;
  long double k[26], K[12][12];
  stf_coe(1.0L / L, 1, 1, 1, 1, k);
  stf_place(k, K);
  for (int r = 0; r < 12; ++r)
    for (int c = r + 1; c < 12; ++c) K[r][c] = K[c][r];
  const int32_t rel = (A & 63) | ((B & 63) << 6);
  static constexpr int GROUP[4][4] = {{0, 6, -1, -1}, {3, 9, -1, -1}, {1, 5, 7, 11}, {2, 4, 8, 10}};
  int nLost = 0;
  for (const auto& g : GROUP) {
    bool lost = false, loaded = false;
    for (int d : g)
      if (d >= 0 && f[d] != 0) loaded = true;
    for (int r : g) {
      if (r < 0 || !(rel & (1 << r))) continue;
      long double piv = K[r][r];
      // Relative to the untouched diagonal: 12/L^3 against 1/L must not look like zero.
      long double diag0 =
          r % 6 == 0 || r % 6 == 3 ? 1.0L / L : (r % 6 < 3 ? 12.0L / (L * L * L) : 4.0L / L);
      if (std::fabs(piv) <= 1e-9L * diag0) {
        lost = true;
        break;
      }
      for (int i : g) {
        if (i < 0 || i == r) continue;
        const long double c = K[i][r] / piv;
        f[i] -= c * f[r];
        for (int j : g)
          if (j >= 0) K[i][j] -= c * K[r][j];
      }
      for (int j : g)
        if (j >= 0) K[r][j] = K[j][r] = 0;
      f[r] = 0;
    }
    if (lost) {
      for (int d : g)
        if (d >= 0) f[d] = 0;
      if (loaded) ++nLost;
    }
  }
  return nLost;
}
