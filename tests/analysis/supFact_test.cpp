// Tests of the supernodal, threaded factorization against the column method it replaced: the
// same factor to rounding, the same bits for any thread count, the first failing pivot in column
// order, a clean stop on cancel, and one substitution pass for a block of loadings.
#include "analysis/supFact.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "analysis/Solver.h"
#include "foundation/Global.h"
#include "tests/support/cpuMask.h"
#include "tests/support/frameLattice.h"
#include "tests/support/solverProbe.h"
#include "tests/support/sparseFactorProbe.h"

namespace {

// The matrix values put into an analysed factor, as the factorize step does first.
void put_values(Solver& s, SparseFactor& F) {
  ASSERT_EQ(sparseFactorProbe::put_values(F, solverProbe::Kff(s)), 1);
}

supFactIn args(const Solver& s, SparseFactor& F, int nThreads) {
  return {F.neqns(),     F.xlnz().at(0), F.xnzsub().at(0),    F.nzsub().at(0),
          F.lnz().at(0), F.diag().at(0), solverProbe::thr(s), nThreads};
}

std::vector<long double> values(const genvec<long double>& v) {
  return std::vector<long double>(v.at(1), v.at(1) + v.nelm());
}

struct Lattice {
  const char* name;
  int p, levels;
  bool shuffled;
};
// Towers and the 6 x 6 x 6 cube, numbered level by level and at random.
const Lattice LATTICES[] = {{"tower 3x3x8", 3, 8, false},
                            {"tower 4x4x12 random", 4, 12, true},
                            {"cube 6x6x6", 6, 6, false},
                            {"cube 6x6x6 random", 6, 6, true}};

// Threads of this process now (Linux), 0 when unknown.
int threads_now() {
  FILE* fp = std::fopen("/proc/self/status", "r");
  if (!fp) return 0;
  char line[256];
  int n = 0;
  while (std::fgets(line, sizeof line, fp))
    if (std::strncmp(line, "Threads:", 8) == 0) n = std::atoi(line + 8);
  std::fclose(fp);
  return n;
}

int all_threads() { return std::max(2, static_cast<int>(std::thread::hardware_concurrency())); }

}  // namespace

// The supernodal factor equals the column factor to rounding, counts the same operations, and
// is the same to the last bit on 1, 2 and all threads.
TEST(supFact, MatchesTheColumnMethodOnAnyThreadCount) {
  for (const Lattice& c : LATTICES) {
    SCOPED_TRACE(c.name);
    Solver s(nullptr);
    lattice::assemble(s, lattice::make_lattice(c.p, c.levels, c.shuffled));
    SparseFactor ref;
    ASSERT_EQ(ref.analyse(solverProbe::Kff(s)), 1);
    put_values(s, ref);
    const int n = ref.neqns();
    nFlops = 0;
    ASSERT_EQ(sparseFactorProbe::gsfct_col(ref, solverProbe::thr(s)), 1);
    const long double colOps = nFlops;

    std::vector<long double> lnz1, diag1;
    for (int nThr : {1, 2, all_threads()}) {
      SCOPED_TRACE(nThr);
      s.set_nThreads(nThr);
      SparseFactor F;
      ASSERT_EQ(F.analyse(solverProbe::Kff(s)), 1);
      nFlops = 0;
      ASSERT_EQ(s.gsfct(F), 1);
      EXPECT_EQ(nFlops, colOps);
      ASSERT_EQ(F.lnz().nelm(), ref.lnz().nelm());
      // Entries against the largest of their column: the stiffness mixes forces and moments.
      long double worst = 0;
      for (int j = 1; j <= n; ++j) {
        long double scale = std::fabs(*ref.diag().at(j));
        for (int64_t e = *ref.xlnz().at(j); e < *ref.xlnz().at(j + 1); ++e)
          scale = std::max(scale, std::fabs(*ref.lnz().at(static_cast<int>(e))));
        worst = std::max(worst, std::fabs(*F.diag().at(j) - *ref.diag().at(j)) / scale);
        for (int64_t e = *ref.xlnz().at(j); e < *ref.xlnz().at(j + 1); ++e) {
          const int k = static_cast<int>(e);
          worst = std::max(worst, std::fabs(*F.lnz().at(k) - *ref.lnz().at(k)) / scale);
        }
      }
      EXPECT_LT(static_cast<double>(worst), 1e-15);
      if (nThr == 1) {
        lnz1 = values(F.lnz());
        diag1 = values(F.diag());
        continue;
      }
      EXPECT_TRUE(values(F.lnz()) == lnz1);
      EXPECT_TRUE(values(F.diag()) == diag1);
    }
  }
}

// The factor of 4^k A is 2^k L exactly. Scaled beyond the range of double (wholly, or only
// the largest entries) or below its normal numbers, the entries the kernels keep as a pair of
// doubles no longer split exactly and those supernodes stay whole: the bits must not change.
TEST(supFact, FactorOutsideTheRangeOfDoubleScalesExactly) {
  Solver s(nullptr);
  lattice::assemble(s, lattice::make_lattice(4, 9, true));
  SparseFactor F;
  ASSERT_EQ(F.analyse(solverProbe::Kff(s)), 1);
  put_values(s, F);
  const std::vector<long double> lnzA = values(F.lnz()), diagA = values(F.diag());
  int fc = 0;
  ASSERT_EQ(sup_factor(args(s, F, 1), [](int) { return 1; }, fc), supFactEnd::SF_DONE);
  const std::vector<long double> lnz = values(F.lnz()), diag = values(F.diag());
  long double big = 0;
  for (long double v : lnz) big = std::max(big, std::fabs(v));
  const int kMix = DBL_MAX_EXP + 2 - std::ilogb(big);  // only the largest entries leave double
  for (int k : {1100, kMix, -1100}) {
    SCOPED_TRACE(k);
    for (int nThr : {1, all_threads()}) {
      for (size_t i = 0; i < lnzA.size(); ++i)
        *F.lnz().at(static_cast<int>(i) + 1) = std::ldexp(lnzA[i], 2 * k);
      for (size_t i = 0; i < diagA.size(); ++i)
        *F.diag().at(static_cast<int>(i) + 1) = std::ldexp(diagA[i], 2 * k);
      supFactIn in = args(s, F, nThr);
      in.thr = std::ldexp(solverProbe::thr(s), 2 * k);
      int failCol = 0;
      ASSERT_EQ(sup_factor(
                    in, [](int) { return 1; }, failCol),
                supFactEnd::SF_DONE);
      for (size_t i = 0; i < lnz.size(); ++i)
        ASSERT_EQ(*F.lnz().at(static_cast<int>(i) + 1), std::ldexp(lnz[i], k)) << nThr << " " << i;
      for (size_t i = 0; i < diag.size(); ++i)
        ASSERT_EQ(*F.diag().at(static_cast<int>(i) + 1), std::ldexp(diag[i], k)) << nThr << " " << i;
    }
  }
}

// Singular 2 x 2 blocks tied to nothing else fail in separate subtrees; whatever the threads
// meet first, the pivot reported is the first in column order, the one the column method meets.
TEST(supFact, FirstFailingPivotInColumnOrderOnAnyThreadCount) {
  Solver s(nullptr);
  const lattice::Frame f = lattice::make_lattice(5, 5, true);
  const int nCube = 6 * (f.nJoi - f.nSup), nPair = 6, n = nCube + 2 * nPair;
  solverProbe::Kff(s).clear();
  solverProbe::Kff(s).set_size(n, n);
  std::vector<std::pair<int64_t, long double>> t;
  lattice::add_members(f, [&](int r, int c, long double v) {
    t.push_back({static_cast<int64_t>(r - 1) * n + c, v});
  });
  // The pairs are spread over the numbering so that they fall between the lattice's subtrees.
  for (int k = 0; k < nPair; ++k) {
    const int a = nCube + 2 * k + 1;
    const struct {
      int r, c;
      long double v;
    } pair[3] = {{a, a, 2.0L}, {a + 1, a + 1, 2.0L}, {a + 1, a, -2.0L}};
    for (const auto& e : pair) t.push_back({static_cast<int64_t>(e.r - 1) * n + e.c, e.v});
  }
  std::sort(t.begin(), t.end());
  for (size_t k = 0; k < t.size();) {
    long double v = 0;
    size_t e = k;
    for (; e < t.size() && t[e].first == t[k].first; ++e) v += t[e].second;
    ASSERT_NE(solverProbe::Kff(s).add(static_cast<int>((t[k].first - 1) / n) + 1,
                                      static_cast<int>((t[k].first - 1) % n) + 1, v),
              0);
    k = e;
  }
  solverProbe::maxAbs(s) = solverProbe::thr(s) = 0;
  ASSERT_EQ(solverProbe::Kff(s).build(solverProbe::maxAbs(s), solverProbe::thr(s)), 1);

  SparseFactor F;
  ASSERT_EQ(F.analyse(solverProbe::Kff(s)), 1);
  // The column method's first failure: the second column of the earliest eliminated pair.
  int first = n + 1;
  for (int k = 0; k < nPair; ++k) {
    const int a = *F.invp().at(nCube + 2 * k + 1), b = *F.invp().at(nCube + 2 * k + 2);
    first = std::min(first, std::max(a, b));
  }
  for (int nThr : {1, 2, all_threads()}) {
    put_values(s, F);
    int failCol = 0;
    EXPECT_EQ(sup_factor(
                  args(s, F, nThr), [](int) { return 1; }, failCol),
              supFactEnd::SF_SINGULAR);
    EXPECT_EQ(failCol, first) << nThr << " threads";
  }
}

// A cancel stops every thread, whether it comes at the first poll, among the subtrees or in
// the shared top supernodes; polls run on the calling thread and none follows the cancel. The
// same factor object then factorizes fully, and a threaded substitution stops the same way.
TEST(supFact, CancelStopsAParallelFactorizationCleanly) {
  Solver s(nullptr);
  lattice::assemble(s, lattice::make_lattice(6, 6, false));
  SparseFactor F;
  ASSERT_EQ(F.analyse(solverProbe::Kff(s)), 1);
  const int n = F.neqns();
  const std::thread::id caller = std::this_thread::get_id();
  struct Watch {
    int at = 0;  // cancel at the first poll with at least this many columns done
    int polls = 0, after = 0;
    bool cancelled = false, onCaller = true;
  };
  auto watcher = [&](Watch& w) {
    return [&w, caller](int done) {
      w.onCaller = w.onCaller && std::this_thread::get_id() == caller;
      ++w.polls;
      if (w.cancelled) ++w.after;
      w.cancelled = w.cancelled || done >= w.at;
      return w.cancelled ? 0 : 1;
    };
  };
  // The last poll comes with every column done: each cancel point is met.
  for (int at : {0, n / 2, n - n / 20}) {
    SCOPED_TRACE(at);
    put_values(s, F);
    Watch w;
    w.at = at;
    int failCol = 0;
    EXPECT_EQ(sup_factor(args(s, F, all_threads()), watcher(w), failCol), supFactEnd::SF_CANCELLED);
    EXPECT_TRUE(w.cancelled);
    EXPECT_EQ(w.after, 0);
    EXPECT_TRUE(w.onCaller);
  }

  s.set_nThreads(all_threads());
  ASSERT_EQ(s.gsfct(F), 1);
  EXPECT_EQ(F.status(), FAC_FACTORED);

  const int nRhs = 3;
  std::vector<long double> b(static_cast<size_t>(n + 1) * nRhs, 1.0L);
  // The forward pass, then the top supernodes of the backward one.
  for (int at : {0, n / 2, n + 1}) {
    SCOPED_TRACE(at);
    Watch w;
    w.at = at;
    EXPECT_EQ(sup_solve(args(s, F, all_threads()), b.data(), nRhs, watcher(w)), 0);
    EXPECT_TRUE(w.cancelled);
    EXPECT_EQ(w.after, 0);
    EXPECT_TRUE(w.onCaller);
  }
}

// A block of loadings in one pass gives each loading the bits of a pass of its own, for odd
// and even blocks (the kernels pair right-hand sides) and on any thread count. One loading of
// the block is scaled by 2^k beyond the range of double (or below its normal numbers), where
// the solutions no longer split into pairs of doubles: its result scales exactly.
TEST(supFact, BlockSubstitutionEqualsOnePassPerLoading) {
  Solver s(nullptr);
  lattice::assemble(s, lattice::make_lattice(4, 7, true));
  SparseFactor F;
  ASSERT_EQ(F.analyse(solverProbe::Kff(s)), 1);
  ASSERT_EQ(s.gsfct(F), 1);
  const int n = F.neqns();
  for (int k : {0, 1100, -1100}) {
    for (int nRhs : {2, 3, 10}) {
      genvec<long double> f, u;
      f.resize(n * nRhs);
      for (int i = 1; i <= n * nRhs; ++i) *f.at(i) = std::sin(0.7L * i) * 1e3L;
      for (int i = 1; i <= n; ++i) *f.at(n + i) = std::ldexp(*f.at(n + i), k);
      for (int nThr : {1, all_threads()}) {
        s.set_nThreads(nThr);
        ASSERT_EQ(s.gsslv(F, f, u, nRhs), 1);
        s.set_nThreads(1);
        for (int r = 0; r < nRhs; ++r) {
          genvec<long double> one, u1;
          one.resize(n);
          for (int i = 1; i <= n; ++i) *one.at(i) = std::sin(0.7L * (r * n + i)) * 1e3L;
          ASSERT_EQ(s.gsslv(F, one, u1), 1);
          const int kr = r == 1 ? k : 0;
          for (int i = 1; i <= n; ++i)
            ASSERT_EQ(*u.at(r * n + i), std::ldexp(*u1.at(i), kr))
                << k << " " << nRhs << " " << nThr << " " << r;
        }
      }
    }
  }
}

// The supernodal substitutions give the column method's solutions to rounding on towers and
// cubes, numbered in order and at random, one loading or a block, and the same bits on 1, 2 and
// all threads.
TEST(supFact, SubstitutionsMatchTheColumnMethodOnAnyThreadCount) {
  for (const Lattice& c : LATTICES) {
    SCOPED_TRACE(c.name);
    Solver s(nullptr);
    lattice::assemble(s, lattice::make_lattice(c.p, c.levels, c.shuffled));
    SparseFactor F;
    ASSERT_EQ(F.analyse(solverProbe::Kff(s)), 1);
    ASSERT_EQ(s.gsfct(F), 1);
    const int n = F.neqns();
    for (int nRhs : {1, 4}) {
      genvec<long double> f, uCol;
      f.resize(n * nRhs);
      for (int i = 1; i <= n * nRhs; ++i) *f.at(i) = std::cos(0.3L * i) * 1e4L;
      ASSERT_EQ(sparseFactorProbe::gsslv_col(F, f, uCol, nRhs), 1);
      std::vector<long double> u1;
      for (int nThr : {1, 2, all_threads()}) {
        SCOPED_TRACE(nThr);
        s.set_nThreads(nThr);
        genvec<long double> u;
        ASSERT_EQ(s.gsslv(F, f, u, nRhs), 1);
        long double big = 0, diff = 0;
        for (int i = 1; i <= n * nRhs; ++i) {
          big = std::max(big, std::fabs(*uCol.at(i)));
          diff = std::max(diff, std::fabs(*u.at(i) - *uCol.at(i)));
        }
        ASSERT_GT(big, 0);
        EXPECT_LT(diff / big, 1e-16L) << nRhs << " " << static_cast<double>(diff / big);
        if (nThr == 1)
          u1 = values(u);
        else
          EXPECT_TRUE(values(u) == u1) << nRhs;
      }
    }
  }
}

// The automatic thread count takes the cores of the process's affinity mask, capped by
// OMP_NUM_THREADS: under a mask of 2 cores (taskset -c 0,1 on an 8-core machine) the
// factorization and the substitutions start at most 2 workers, alone on one core or with
// OMP_NUM_THREADS=1 none, and the factor keeps the one-thread bits.
TEST(supFact, AutomaticThreadsStayWithinTheAffinityMask) {
  Solver s(nullptr);
  lattice::assemble(s, lattice::make_lattice(6, 28, false));
  SparseFactor F;
  ASSERT_EQ(F.analyse(solverProbe::Kff(s)), 1);
  const int n = F.neqns();
  put_values(s, F);
  int fc = 0;
  ASSERT_EQ(sup_factor(args(s, F, 1), [](int) { return 1; }, fc), supFactEnd::SF_DONE);
  const std::vector<long double> lnz1 = values(F.lnz()), diag1 = values(F.diag());

  const char* was = std::getenv("OMP_NUM_THREADS");
  const std::string old = was ? was : "";
  const int base = threads_now();
  ASSERT_GT(base, 0);
  const struct {
    int cores;
    const char* omp;  // null: unset
    int workers;
  } cases[] = {{2, nullptr, 2}, {2, "8", 2}, {2, "1", 0}, {1, nullptr, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.cores) + " cores, OMP_NUM_THREADS " + (c.omp ? c.omp : "unset"));
    cpuMask mask(c.cores);
    if (!mask.set()) continue;  // a process with fewer cores
    if (c.omp)
      setenv("OMP_NUM_THREADS", c.omp, 1);
    else
      unsetenv("OMP_NUM_THREADS");
    int most = 0;
    // The workers live while the caller polls: their number is the most seen beside it.
    auto watch = [&](int) {
      most = std::max(most, threads_now() - base);
      return 1;
    };
    put_values(s, F);
    ASSERT_EQ(sup_factor(args(s, F, 0), watch, fc), supFactEnd::SF_DONE);
    EXPECT_EQ(most, c.workers) << "factorization";
    EXPECT_TRUE(values(F.lnz()) == lnz1);
    EXPECT_TRUE(values(F.diag()) == diag1);
    most = 0;
    std::vector<long double> b(static_cast<size_t>(n + 1) * 10, 1.0L);
    ASSERT_EQ(sup_solve(args(s, F, 0), b.data(), 10, watch), 1);
    EXPECT_EQ(most, c.workers) << "substitutions";
  }
  if (was)
    setenv("OMP_NUM_THREADS", old.c_str(), 1);
  else
    unsetenv("OMP_NUM_THREADS");
}

// A large factor's storage is advised to huge pages (Linux): in small pages the faults of a
// fresh factor cost a fifth of the threaded factorization. Seen in the flags of the mapping that
// holds the middle of the factor.
TEST(supFact, LargeFactorStorageIsAdvisedToHugePages) {
  std::string mode;
  std::getline(std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled"), mode);
  if (mode.empty() || mode.find("[never]") != std::string::npos)
    GTEST_SKIP() << "no transparent huge pages here";
  Solver s(nullptr);
  lattice::assemble(s, lattice::make_lattice(6, 28, false));
  SparseFactor F;
  ASSERT_EQ(F.analyse(solverProbe::Kff(s)), 1);
  ASSERT_EQ(s.gsfct(F), 1);
  ASSERT_GT(F.lnz().nelm() * sizeof(long double), size_t{16} << 20);
  const uintptr_t mid = reinterpret_cast<uintptr_t>(F.lnz().at(1 + F.lnz().nelm() / 2));
  std::ifstream smaps("/proc/self/smaps");
  if (!smaps.good()) GTEST_SKIP() << "no /proc/self/smaps here";
  std::string line, flags;
  bool inside = false, found = false, anyFlags = false;
  while (std::getline(smaps, line)) {
    uintptr_t lo = 0, hi = 0;
    if (std::sscanf(line.c_str(), "%" SCNxPTR "-%" SCNxPTR " ", &lo, &hi) == 2) {
      inside = lo <= mid && mid < hi;
      continue;
    }
    if (line.rfind("VmFlags:", 0) != 0) continue;
    anyFlags = true;
    if (inside) {
      flags = line + " ";
      found = true;
    }
  }
  if (!anyFlags) GTEST_SKIP() << "mappings without their flags here";
  ASSERT_TRUE(found) << "no mapping holds the factor";
  EXPECT_NE(flags.find(" hg "), std::string::npos) << flags;
}
