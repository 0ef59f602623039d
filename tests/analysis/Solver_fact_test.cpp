// Tests of the ordering and sparse Cholesky factorization: solutions against dense elimination,
// fill of the nested dissection, pivot reports and the subscript room growth.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "analysis/Solver.h"
#include "foundation/myMath.h"
#include "foundation/vecAlg.h"
#include "model/Model.h"
#include "tests/support/solverProbe.h"
#include "tests/support/logWatch.h"
#include "tests/support/sparseFactorProbe.h"

namespace {

using Dense = std::vector<std::vector<long double>>;

// Loads the lower triangle of a dense symmetric matrix into _Kff as the stiffness build would.
void load(Solver& s, const Dense& K) {
  int n = static_cast<int>(K.size());
  solverProbe::Kff(s).clear();
  solverProbe::Kff(s).set_size(n, n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j <= i; ++j)
      if (K[i][j] != 0) solverProbe::Kff(s).add(i + 1, j + 1, K[i][j]);
  solverProbe::maxAbs(s) = solverProbe::thr(s) = 0;
  ASSERT_EQ(solverProbe::Kff(s).build(solverProbe::maxAbs(s), solverProbe::thr(s)), 1);
}

// The factorization steps of the preparation; room < 1 takes the usual initial room.
int factor(Solver& s, SparseFactor& F, int64_t room = 0) {
  if (!F.analyse(solverProbe::Kff(s), room)) return -1;
  return s.gsfct(F);
}

int solve(Solver& s, SparseFactor& F, const std::vector<long double>& f, genvec<long double>& u) {
  int n = static_cast<int>(f.size());
  genvec<long double> fv;
  fv.resize(n);
  for (int i = 0; i < n; ++i) *fv.at(i + 1) = f[i];
  return s.gsslv(F, fv, u);
}

// A random sparse symmetric matrix made positive definite by a dominant diagonal.
Dense random_spd(int n, int perRow, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> v(-1.0, 1.0);
  Dense K(n, std::vector<long double>(n, 0));
  for (int i = 1; i < n; ++i)
    for (int t = 0; t < perRow; ++t) {
      int j = static_cast<int>(rng() % i);
      K[i][j] = K[j][i] = v(rng);
    }
  for (int i = 0; i < n; ++i) {
    long double s = 0;
    for (int j = 0; j < n; ++j) s += std::fabs(static_cast<double>(K[i][j]));
    K[i][i] = s + 0.5L + (rng() % 7);
  }
  return K;
}

// The 5-point Laplacian of an m x m grid, its nodes numbered at random.
Dense grid_laplacian(int m, unsigned seed) {
  int n = m * m;
  std::vector<int> num(n);
  for (int i = 0; i < n; ++i) num[i] = i;
  std::shuffle(num.begin(), num.end(), std::mt19937(seed));
  Dense K(n, std::vector<long double>(n, 0));
  auto link = [&](int a, int b) { K[num[a]][num[b]] = K[num[b]][num[a]] = -1; };
  for (int r = 0; r < m; ++r)
    for (int c = 0; c < m; ++c) {
      K[num[r * m + c]][num[r * m + c]] = 4.5L;
      if (c + 1 < m) link(r * m + c, r * m + c + 1);
      if (r + 1 < m) link(r * m + c, (r + 1) * m + c);
    }
  return K;
}

long double rel_residual(const Solver& s, const genvec<long double>& u,
                         const std::vector<long double>& f) {
  genvec<long double> Ku;
  solverProbe::Kff(s).mulSymVec(u, Ku);
  long double r = 0, nf = 0;
  for (size_t i = 0; i < f.size(); ++i) {
    r += (Ku.at(1)[i] - f[i]) * (Ku.at(1)[i] - f[i]);
    nf += f[i] * f[i];
  }
  return std::sqrt(static_cast<double>(r / nf));
}

}  // namespace

TEST(Solver_fact, SolvesAgainstDenseElimination) {
  Watch w;
  struct Case {
    int n, perRow;
  } cases[] = {{1, 0}, {2, 1}, {7, 2}, {60, 3}, {150, 5}};
  for (const Case& c : cases) {
    Dense K = random_spd(c.n, c.perRow, 17u + c.n);
    std::vector<long double> f(c.n);
    for (int i = 0; i < c.n; ++i) f[i] = std::sin(1.0 + i) * 100;
    Solver s(nullptr);
    load(s, K);
    SparseFactor F;
    ASSERT_EQ(factor(s, F), 1) << "n " << c.n;
    genvec<long double> u;
    ASSERT_EQ(solve(s, F, f, u), 1);

    genvec<long double> A, x, b;
    genvec<int> r;
    A.resize(c.n * c.n);
    b.resize(c.n);
    x.resize(c.n);
    r.resize(c.n);
    for (int i = 0; i < c.n; ++i) {
      *b.at(i + 1) = f[i];
      for (int j = 0; j < c.n; ++j) *A.at(i * c.n + j + 1) = K[i][j];
    }
    ASSERT_EQ(solve_linEq(A, x, b, r), 1);
    long double num = 0, den = 0;
    for (int i = 1; i <= c.n; ++i) {
      num += (*u.at(i) - *x.at(i)) * (*u.at(i) - *x.at(i));
      den += *x.at(i) * *x.at(i);
    }
    EXPECT_LT(std::sqrt(static_cast<double>(num / den)), 1e-12) << "n " << c.n;
  }
  EXPECT_EQ(w.newErrs(), 0);
}

TEST(Solver_fact, OneEquation) {
  Solver s(nullptr);
  load(s, Dense{{16.0L}});
  SparseFactor F;
  ASSERT_EQ(factor(s, F), 1);
  EXPECT_EQ(*F.diag().at(1), 4.0L);
  genvec<long double> u;
  ASSERT_EQ(solve(s, F, {8.0L}, u), 1);
  EXPECT_EQ(*u.at(1), 0.5L);
}

// The loadings of one substitution pass: as many as a quarter of the factor's memory holds in
// the block's four vectors (at least 2^21 entries each), so that the 100,000-joint tower's 10
// loadings over 600k equations go in one pass and not in four.
TEST(Solver_fact, SolveBlockSizedFromTheFactor) {
  const struct {
    const char* what;
    int n, nRhs;
    int64_t nnzL;
    int blk;
  } cases[] = {
      {"100k tower, 10 loadings", 599832, 10, 181000000, 10},
      {"100k tower, 40 loadings", 599832, 40, 181000000, 18},
      {"10k tower, 100 loadings", 59832, 100, 13000000, 35},
      {"small factor, many loadings", 60000, 100, 1000000, 34},
      {"chain of 3M equations", 3000000, 10, 3000000, 1},
      {"one loading", 1000, 1, 5000, 1},
      {"no loading", 1000, 0, 5000, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int b = rhs_block(c.n, c.nRhs, c.nnzL);
    EXPECT_EQ(b, c.blk);
    // A smaller block than asked for is the largest within the rule.
    if (b >= c.nRhs || b <= 1) continue;
    const int64_t room = std::max<int64_t>(int64_t{1} << 21, (c.nnzL + c.n) / 16);
    EXPECT_LE(int64_t{b} * c.n, room);
    EXPECT_GT(int64_t{b + 1} * c.n, room);
  }
}

// With only the lower rows the dissection meets numbered neighbours and reverses the order;
// the symmetric lists let it cut the grid, and the fill stays far below the dense triangle.
TEST(Solver_fact, NestedDissectionCutsFillOfAGrid) {
  const int m = 40, n = m * m;
  Dense K = grid_laplacian(m, 5);
  Solver s(nullptr);
  load(s, K);

  genvec<int> xadj(0, 1), adjncy(0, 1);
  solverProbe::Kff(s).get_rowPtr(xadj);
  solverProbe::Kff(s).get_colIdx(adjncy);
  SparseFactor R;
  ASSERT_EQ(sparseFactorProbe::gennd(R, n, xadj, adjncy), 1);
  for (int k = 1; k <= n; ++k) ASSERT_EQ(*R.perm().at(k), n + 1 - k);
  ASSERT_EQ(sparseFactorProbe::smbfct(R, n, xadj, adjncy, 4 * n), 1);
  const int64_t nnzOneSided = *R.xlnz().at(n + 1) - 1;

  SparseFactor F;
  ASSERT_EQ(factor(s, F), 1);
  std::vector<int> seen(n + 1, 0);
  for (int k = 1; k <= n; ++k) ++seen[*F.perm().at(k)];
  for (int i = 1; i <= n; ++i) ASSERT_EQ(seen[i], 1) << "perm is no permutation at " << i;

  const double dense = 0.5 * n * (n - 1);
  EXPECT_LT(static_cast<double>(F.nnzL()), 0.05 * dense) << "nnz(L) " << F.nnzL();
  EXPECT_LT(F.nnzL() * 4, nnzOneSided) << "one-sided " << nnzOneSided;

  std::vector<long double> f(n);
  for (int i = 0; i < n; ++i) f[i] = 1 + (i % 13);
  genvec<long double> u;
  ASSERT_EQ(solve(s, F, f, u), 1);
  EXPECT_LT(rel_residual(s, u, f), 1e-15);
}

// A room far too small for the subscripts grows and gives the same factor.
TEST(Solver_fact, SubscriptRoomGrowsToTheSameFactor) {
  Dense K = random_spd(120, 4, 3);
  Solver s(nullptr);
  load(s, K);
  SparseFactor A, B;
  ASSERT_EQ(factor(s, A), 1);
  ASSERT_EQ(factor(s, B, 1), 1);
  ASSERT_EQ(A.lnz().nelm(), B.lnz().nelm());
  for (int j = 1; j <= 120; ++j) {
    ASSERT_EQ(*A.xlnz().at(j), *B.xlnz().at(j));
    EXPECT_EQ(*A.diag().at(j), *B.diag().at(j));
    for (int64_t e = *A.xlnz().at(j); e < *A.xlnz().at(j + 1); ++e) {
      int off = static_cast<int>(e - *A.xlnz().at(j));
      EXPECT_EQ(*A.nzsub().at(*A.xnzsub().at(j) + off), *B.nzsub().at(*B.xnzsub().at(j) + off));
      EXPECT_EQ(*A.lnz().at(static_cast<int>(e)), *B.lnz().at(static_cast<int>(e)));
    }
  }
}

// A stiff structure has a threshold above 1: the substitution tests diag squared, so a pivot
// that passed the factorization (1e6 >= 1e4) is not rejected by its square root (1e3).
TEST(Solver_fact, SubstitutionAcceptsEveryFactoredPivot) {
  Watch w;
  Solver s(nullptr);
  load(s, Dense{{1e20L, 0}, {0, 1e6L}});
  EXPECT_EQ(solverProbe::thr(s), 1e-16L * 1e20L);
  SparseFactor F;
  ASSERT_EQ(factor(s, F), 1);
  genvec<long double> u;
  ASSERT_EQ(solve(s, F, {1e20L, 3e6L}, u), 1);
  EXPECT_NEAR(static_cast<double>(*u.at(1)), 1.0, 1e-15);
  EXPECT_NEAR(static_cast<double>(*u.at(2)), 3.0, 1e-15);
  EXPECT_EQ(w.newErrs(), 0);
}

TEST(Solver_fact, PivotAtTheThresholdPasses) {
  Solver s(nullptr);
  load(s, Dense{{4e16L, 0}, {0, 1e-16L * 4e16L}});
  ASSERT_EQ(solverProbe::Kff(s).nEnt(), 2);
  SparseFactor F;
  EXPECT_EQ(factor(s, F), 1);
}

class Solver_factModel : public ::testing::Test {
 protected:
  Watch w;
  char inpNme[PATH_LEN] = "";
  std::optional<Model> mod;

  void SetUp() override {
    std::snprintf(inpNme, PATH_LEN, "%s/ulk_fact_%d.i",
                  std::filesystem::temp_directory_path().c_str(), getpid());
    mod.emplace(inpNme, nullptr, 0, FT_ULK);
    for (const char* nme : {"J1", "J2"}) {
      mod->_joiRec.set(nme, 0, 0, 0);
      mod->_joiRec._fix = 0;
      ASSERT_EQ(mod->add_newJoi(), 1);
    }
  }
};

// Two joints tied only by a spring in y translate freely together: the pivot eliminated last
// of the two is zero and is reported by its joint and direction; every other one passes.
TEST_F(Solver_factModel, MechanismIsReportedAtItsPivot) {
  Solver s(&*mod);
  ASSERT_EQ(s.find_NodeStiffnessPerms(), 1);
  ASSERT_EQ(solverProbe::nFree(s), 12);
  Dense K(12, std::vector<long double>(12, 0));
  for (int i = 0; i < 12; ++i) K[i][i] = 5.0L;
  K[1][1] = K[7][7] = 2.0L;  // Fy of J1 and of J2
  K[7][1] = K[1][7] = -2.0L;
  load(s, K);
  SparseFactor F;
  int nErr = w.newErrs();
  EXPECT_EQ(factor(s, F), 0);
  EXPECT_EQ(w.newErrs(), nErr + 1);
  const char* last = *F.invp().at(2) > *F.invp().at(8) ? "J1" : "J2";
  EXPECT_TRUE(Watch::logged(
      (std::string("matrix is singular at node {") + last + "}, translation Y").c_str()));
}

// The factor reports nothing itself: a pivot that fails comes back as the column of K, the
// first in elimination order, on any thread count. Free pairs (a, b) coupled only to each
// other are mechanisms: of each pair the one eliminated later has a zero pivot.
TEST(Solver_fact, FactorReturnsTheFirstFailingColumn) {
  const int m = 24, n = m * m;
  const struct {
    const char* what;
    std::vector<std::pair<int, int>> pairs;  // 0-based equations
  } cases[] = {
      {"one free pair", {{5, 300}}},
      {"two free pairs", {{5, 300}, {77, 501}}},
      {"adjacent pair", {{410, 411}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Dense K = grid_laplacian(m, 11);
    for (const auto& [a, b] : c.pairs)
      for (int i = 0; i < n; ++i) {
        if (i == a || i == b) continue;
        K[a][i] = K[i][a] = K[b][i] = K[i][b] = 0;
      }
    for (const auto& [a, b] : c.pairs) {
      K[a][a] = K[b][b] = 2;
      K[a][b] = K[b][a] = -2;
    }
    for (int nThr : {1, 2, 4}) {
      SCOPED_TRACE(nThr);
      Watch w;
      Solver s(nullptr);
      load(s, K);
      SparseFactor F;
      F.set_nThreads(nThr);
      ASSERT_EQ(F.analyse(solverProbe::Kff(s)), 1);
      // Of each pair the later pivot fails; the first of those in elimination order is met.
      int want = 0, at = n + 1;
      for (const auto& [a, b] : c.pairs) {
        const int late = std::max(*F.invp().at(a + 1), *F.invp().at(b + 1));
        if (late < at) {
          at = late;
          want = *F.perm().at(late);
        }
      }
      EXPECT_EQ(F.factorize(solverProbe::Kff(s), solverProbe::thr(s)), 0);
      EXPECT_EQ(F.failCol(), want);
      EXPECT_EQ(F.status(), FAC_FAILED);
      EXPECT_EQ(w.newErrs(), 0);
      EXPECT_EQ(w.newBugs(), 0);
    }
  }
}
