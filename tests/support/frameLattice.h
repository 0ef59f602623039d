// Lattice frames (towers, cubes) assembled into a solver's free-free stiffness through the
// analysis' own member matrices: the models the solver bench and the factorization tests share.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <random>
#include <vector>

#include "tests/support/solverProbe.h"
#include "analysis/Solver.h"
#include "analysis/memStf.h"
#include "foundation/Global.h"
#include "model/records.h"

namespace lattice {

// A lattice of p x p joints per level, `levels` levels, the lowest level supported: columns,
// level beams both ways and one diagonal brace in every vertical bay. Joints are numbered level
// by level, or at random when shuffled, as a model's joint list would number them.
enum Kind { COLUMN, BEAM, BRACE };
struct Bar {
  int a, b;  // generator indices
  Kind kind;
};
struct Frame {
  int p = 0, levels = 0, nJoi = 0, nSup = 0;
  std::vector<Bar> mem;
  std::vector<int> num;  // generator index -> joint number, 0-based; supports last
};

constexpr long double BAY = 5.0L, STOREY = 4.0L;

inline Frame make_lattice(int p, int levels, bool shuffled) {
  Frame f;
  f.p = p;
  f.levels = levels;
  f.nJoi = p * p * levels;
  f.nSup = p * p;
  // Supports take the last joint numbers so that free joints are 0 .. nJoi - nSup - 1, as the
  // solver numbers free equations first.
  std::vector<int> order(f.nJoi - f.nSup);
  std::iota(order.begin(), order.end(), 0);
  if (shuffled) std::shuffle(order.begin(), order.end(), std::mt19937(12345));
  f.num.assign(f.nJoi, 0);
  for (int i = 0; i < f.nSup; ++i) f.num[i] = f.nJoi - f.nSup + i;
  for (int i = f.nSup; i < f.nJoi; ++i) f.num[i] = order[i - f.nSup];
  auto g = [p](int x, int y, int z) { return (z * p + y) * p + x; };
  for (int z = 0; z < levels; ++z)
    for (int y = 0; y < p; ++y)
      for (int x = 0; x < p; ++x) {
        if (z > 0 && x + 1 < p) f.mem.push_back({g(x, y, z), g(x + 1, y, z), BEAM});
        if (z > 0 && y + 1 < p) f.mem.push_back({g(x, y, z), g(x, y + 1, z), BEAM});
        if (z + 1 < levels) {
          f.mem.push_back({g(x, y, z), g(x, y, z + 1), COLUMN});
          if (x + 1 < p) f.mem.push_back({g(x, y, z), g(x + 1, y, z + 1), BRACE});
          if (y + 1 < p) f.mem.push_back({g(x, y, z), g(x, y + 1, z + 1), BRACE});
        }
      }
  return f;
}

// Steel sections (Ax, Ix, Iy, Iz in m^2, m^4): a wide-flange column, an I beam, a tube brace.
struct Section {
  long double pri[N_PRIPAR] = {};
  Section(long double ax, long double ix, long double iy, long double iz) {
    pri[PP_AX] = ax;
    pri[PP_IX] = ix;
    pri[PP_IY] = iy;
    pri[PP_IZ] = iz;
  }
};
inline const Section SEC[3] = {{1.5e-2L, 2.0e-6L, 2.0e-4L, 7.0e-5L},
                               {8.0e-3L, 3.0e-7L, 1.9e-4L, 1.0e-5L},
                               {4.0e-3L, 2.0e-5L, 1.0e-5L, 1.0e-5L}};

inline void xyz(const Frame& f, int gi, long double c[3]) {
  c[0] = BAY * (gi % f.p);
  c[1] = BAY * ((gi / f.p) % f.p);
  c[2] = STOREY * (gi / (f.p * f.p));
}

// Every member's global matrix through the analysis' own element routines, scattered like the
// stiffness build does (negligible entries skipped, lower triangle, free equations only).
inline void add_members(const Frame& f, const std::function<void(int, int, long double)>& add) {
  const int nFreeJoi = f.nJoi - f.nSup;
  materialStruct mat;
  mat._E = 2.1e11L;
  mat._G = 8.1e10L;
  for (const Bar& b : f.mem) {
    long double A[3], B[3], ex[3], ey[3], ez[3];
    xyz(f, b.a, A);
    xyz(f, b.b, B);
    for (int i = 0; i < 3; ++i) ex[i] = B[i] - A[i];
    const long double len = std::sqrt(ex[0] * ex[0] + ex[1] * ex[1] + ex[2] * ex[2]);
    for (long double& v : ex) v /= len;
    // Local y square to the member and to the global Z (global X for vertical members).
    const long double ref[3] = {std::fabs(ex[2]) < 0.9L ? 0.0L : 1.0L, 0.0L,
                                std::fabs(ex[2]) < 0.9L ? 1.0L : 0.0L};
    ey[0] = ref[1] * ex[2] - ref[2] * ex[1];
    ey[1] = ref[2] * ex[0] - ref[0] * ex[2];
    ey[2] = ref[0] * ex[1] - ref[1] * ex[0];
    const long double ny = std::sqrt(ey[0] * ey[0] + ey[1] * ey[1] + ey[2] * ey[2]);
    for (long double& v : ey) v /= ny;
    ez[0] = ex[1] * ey[2] - ex[2] * ey[1];
    ez[1] = ex[2] * ey[0] - ex[0] * ey[2];
    ez[2] = ex[0] * ey[1] - ex[1] * ey[0];
    memberStruct m;
    m._len = len;
    for (int i = 0; i < 3; ++i) {
      m._plaTrf[i][0] = m._rot[i][0] = ex[i];
      m._plaTrf[i][1] = m._rot[i][1] = ey[i];
      m._plaTrf[i][2] = m._rot[i][2] = ez[i];
    }
    long double k[12][12];
    if (!get_stfGlb(&m, &mat, SEC[b.kind].pri, k)) std::abort();
    int pos[12];
    const int J[2] = {f.num[b.a], f.num[b.b]};
    for (int e = 0; e < 2; ++e)
      for (int d = 0; d < 6; ++d) pos[6 * e + d] = J[e] < nFreeJoi ? 6 * J[e] + d + 1 : 0;
    for (int r = 0; r < 12; ++r)
      for (int c = 0; c <= r; ++c) {
        const long double v = k[r][c];
        if (v <= ZERO_TOL && v >= -ZERO_TOL) continue;
        if (!pos[r] || !pos[c]) continue;
        add(std::max(pos[r], pos[c]), std::min(pos[r], pos[c]), v);
      }
  }
}

// The free-free partition assembled into the solver's store. Entries are summed in key order
// first so that the store only appends: its insertion in member order moves the sorted index
// behind every new entry, which a random numbering makes long (see the assemble rows).
inline void assemble(Solver& s, const Frame& f) {
  const int n = 6 * (f.nJoi - f.nSup);
  struct Trip {
    int64_t key;
    long double v;
  };
  std::vector<Trip> t;
  add_members(f, [&](int r, int c, long double v) {
    t.push_back({static_cast<int64_t>(r - 1) * n + c, v});
  });
  std::sort(t.begin(), t.end(), [](const Trip& a, const Trip& b) { return a.key < b.key; });
  solverProbe::Kff(s).clear();
  solverProbe::Kff(s).set_size(n, n);
  for (size_t k = 0; k < t.size();) {
    long double v = 0;
    size_t e = k;
    for (; e < t.size() && t[e].key == t[k].key; ++e) v += t[e].v;
    const int r = static_cast<int>((t[k].key - 1) / n) + 1;
    const int c = static_cast<int>(t[k].key - static_cast<int64_t>(r - 1) * n);
    if (!solverProbe::Kff(s).add(r, c, v)) std::abort();
    k = e;
  }
  solverProbe::maxAbs(s) = solverProbe::thr(s) = 0;
  if (!solverProbe::Kff(s).build(solverProbe::maxAbs(s), solverProbe::thr(s))) std::abort();
}

}  // namespace lattice
