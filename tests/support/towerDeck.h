// Native decks of lattice towers (6 x 6 joints a level, pipes, ten loadings: dead weight,
// eight wind directions, member loads on the beams) with the List statements of
// examples/tower.i: the whole-run bench and the large-model report test share them.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace tower {

constexpr int P = 6;  // joints a side of a level
constexpr double BAY = 5.0, STOREY = 4.0;

// The deck of a tower of `levels` levels; lists: with the List statements. nLoadings: the self
// weight, the equipment and nLoadings - 2 wind directions evenly round (eight by default).
inline std::string deck(int levels, bool lists, int nLoadings = 10) {
  std::string s;
  char buf[160];
  auto put = [&](const char* fmt, auto... a) {
    std::snprintf(buf, sizeof buf, fmt, a...);
    s += buf;
  };
  auto J = [](int x, int y, int z) { return (z * P + y) * P + x + 1; };
  put("// Lattice tower, %d levels of %d x %d joints.\nunits: m\njoints\n", levels, P, P);
  for (int z = 0; z < levels; ++z)
    for (int y = 0; y < P; ++y)
      for (int x = 0; x < P; ++x)
        put("  J%d: %g %g %g%s\n", J(x, y, z), BAY * x, BAY * y, STOREY * z, z == 0 ? " fxyz" : "");
  s += "\nunits: MPa kg/m3\nmaterials S355: Fy= 355 e= 210000 nu= 0.3 dens= 7850\n\n"
       "units: mm\nsections\n  COL: pipe od= 610 wt= 20\n  BEA: pipe od= 324 wt= 12\n"
       "  BRC: pipe od= 219 wt= 8\n\nunits: m\nmembers\n";
  int nMem = 0;
  std::vector<int> beams;
  auto mem = [&](int a, int b, const char* sec) {
    ++nMem;
    put("  M%d: J%d J%d sec= %s mat= S355\n", nMem, a, b, sec);
  };
  for (int z = 0; z < levels; ++z)
    for (int y = 0; y < P; ++y)
      for (int x = 0; x < P; ++x) {
        if (z > 0 && x + 1 < P) mem(J(x, y, z), J(x + 1, y, z), "BEA"), beams.push_back(nMem);
        if (z > 0 && y + 1 < P) mem(J(x, y, z), J(x, y + 1, z), "BEA"), beams.push_back(nMem);
        if (z + 1 < levels) {
          mem(J(x, y, z), J(x, y, z + 1), "COL");
          if (x + 1 < P) mem(J(x, y, z), J(x + 1, y, z + 1), "BRC");
          if (y + 1 < P) mem(J(x, y, z), J(x, y + 1, z + 1), "BRC");
        }
      }
  s += "\nunits: kN kNm m\nloadings SW: self weight\ndead weight\n";
  // The wind directions, each on the joints of the windward faces, growing with height.
  const int nWind = nLoadings > 2 ? nLoadings - 2 : 0;
  for (int d = 0; d < nWind; ++d) {
    const double deg = 360.0 * d / nWind, a = deg * M_PI / 180, cx = std::cos(a), cy = std::sin(a);
    if (nWind == 8)
      put("\nloadings W%d: wind %d deg\n", d * 45, d * 45);
    else
      put("\nloadings W%d: wind %.1f deg\n", d + 1, deg);
    const int xw = cx >= 0 ? 0 : P - 1, yw = cy >= 0 ? 0 : P - 1;
    for (int z = 1; z < levels; ++z) {
      const double q = 0.5 + 0.01 * z;
      for (int k = 0; k < P; ++k) {
        if (std::fabs(cx) > 1e-9) put("joint load J%d: Fx= %.3f Fy= %.3f\n", J(xw, k, z), q * cx, q * cy);
        if (std::fabs(cy) > 1e-9 && k != xw)
          put("joint load J%d: Fx= %.3f Fy= %.3f\n", J(k, yw, z), q * cx, q * cy);
      }
    }
  }
  s += "\nloadings EQ: equipment on the beams\n";
  for (size_t i = 0; i < beams.size(); ++i) put("member load M%d: fz= -%.1f\n", beams[i], 1.0 + 0.5 * (i % 4));
  if (lists)
    s += "\nlist joints displacements\nlist support reactions\nlist members forces maxUC\n"
         "list members stress maxUC\nlist members UC maxUC\n";
  return s;
}

// Joints and members of a tower of `levels` levels.
inline int n_joints(int levels) { return P * P * levels; }
inline int n_members(int levels) {
  return (levels - 1) * (2 * P * (P - 1)) + (levels - 1) * (P * P + 2 * P * (P - 1));
}

}  // namespace tower
