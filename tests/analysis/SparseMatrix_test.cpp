// Tests of the sparse stiffness store: collection under sorted keys, compression into rows,
// the shared drop threshold, the products and the diagonal ratio line.
#include "analysis/SparseMatrix.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <utility>

#include "tests/support/logWatch.h"

namespace {

// The compressed rows as a map, for comparison with a reference.
std::map<std::pair<int, int>, long double> rows_of(const SparseMatrix& A) {
  std::map<std::pair<int, int>, long double> m;
  for (int i = 1; i <= A.nRow(); ++i)
    for (int k = *A._rowPtr.at(i); k < *A._rowPtr.at(i + 1); ++k)
      m[{i, *A._colIdx.at(k)}] = *A._val.at(k);
  return m;
}

}  // namespace

TEST(SparseMatrix, RandomOrderAddsComeOutRowMajorAndSummed) {
  Watch w;
  // Enough entries to grow the capacity several times; sizes with empty leading and trailing rows.
  for (auto [nRow, nCol] : {std::pair{7, 5}, std::pair{40, 40}, std::pair{300, 120}}) {
    SparseMatrix A("A");
    A.set_size(nRow, nCol);
    std::mt19937 rng(nRow);
    std::map<std::pair<int, int>, long double> ref;
    int nAdd = nRow * nCol;
    for (int t = 0; t < nAdd; ++t) {
      // Rows 1 and nRow stay empty when there are enough rows.
      int i =
          nRow > 2 ? 2 + static_cast<int>(rng() % (nRow - 2)) : 1 + static_cast<int>(rng() % nRow);
      int j = 1 + static_cast<int>(rng() % nCol);
      long double v = 1 + static_cast<int>(rng() % 9);
      A.add(i, j, v);
      ref[{i, j}] += v;
    }
    EXPECT_EQ(A.nEnt(), static_cast<int>(ref.size()));
    long double mx = 0, thr = 0;
    ASSERT_EQ(A.build(mx, thr), 1);
    EXPECT_EQ(A.nEnt(), static_cast<int>(ref.size()));
    EXPECT_EQ(rows_of(A), ref);
    EXPECT_EQ(*A._rowPtr.at(1), 1);
    EXPECT_EQ(*A._rowPtr.at(nRow + 1), A.nEnt() + 1);
    for (int i = 1; i <= nRow; ++i) {
      EXPECT_LE(*A._rowPtr.at(i), *A._rowPtr.at(i + 1));
      for (int k = *A._rowPtr.at(i) + 1; k < *A._rowPtr.at(i + 1); ++k)
        EXPECT_LT(*A._colIdx.at(k - 1), *A._colIdx.at(k));
    }
  }
  EXPECT_EQ(w.newErrs(), 0);
  EXPECT_EQ(w.newBugs(), 0);
}

TEST(SparseMatrix, SameEntryTwiceHoldsTheSum) {
  SparseMatrix A("A");
  A.set_size(3, 3);
  int e1 = A.add(2, 1, 1.5L);
  int e2 = A.add(2, 1, 2.25L);
  EXPECT_EQ(e1, e2);
  EXPECT_EQ(A.nEnt(), 1);
  long double mx = 0, thr = 0;
  ASSERT_EQ(A.build(mx, thr), 1);
  EXPECT_EQ(A.get(2, 1), 3.75L);
}

TEST(SparseMatrix, EmptyShapeBuildsAndAllDroppedFails) {
  SparseMatrix A("A");
  long double mx = 0, thr = 0;
  A.set_size(0, 4);
  EXPECT_EQ(A.build(mx, thr), 1);
  EXPECT_EQ(A.nEnt(), 0);

  // Entries that cancel leave a partition with rows but nothing to keep.
  SparseMatrix B("B");
  B.set_size(2, 2);
  B.add(1, 1, 1.0L);
  B.add(1, 1, -1.0L);
  EXPECT_EQ(B.build(mx, thr), 0);
}

TEST(SparseMatrix, DropThresholdRunsAcrossPartitions) {
  long double mx = 0, thr = 0;
  SparseMatrix A("A"), B("B");
  A.set_size(2, 2);
  A.add(1, 1, 1e6L);
  A.add(2, 2, 1.0L);
  ASSERT_EQ(A.build(mx, thr), 1);
  EXPECT_EQ(A.nEnt(), 2);
  // B's own largest entry is small; the running maximum of A drops its tiny entry.
  B.set_size(2, 2);
  B.add(1, 1, 2e6L);
  B.add(2, 1, 1e-16L * 2e6L);     // exactly at the threshold: kept
  B.add(2, 2, 0.99e-16L * 2e6L);  // below it: dropped
  ASSERT_EQ(B.build(mx, thr), 1);
  EXPECT_EQ(mx, 2e6L);
  EXPECT_EQ(thr, 1e-16L * 2e6L);
  EXPECT_EQ(B.nEnt(), 2);
  EXPECT_NE(B.get(2, 1), 0.0L);
  EXPECT_EQ(B.get(2, 2), 0.0L);
}

TEST(SparseMatrix, ProductsOfRowsAndOfOneTriangle) {
  // Lower triangle of a symmetric 4 x 4 with an empty row 3 in the full rectangle below.
  const long double S[4][4] = {{4, 1, 0, 2}, {1, 5, 3, 0}, {0, 3, 6, 1}, {2, 0, 1, 7}};
  SparseMatrix L("L"), R("R");
  L.set_size(4, 4);
  R.set_size(4, 4);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      if (S[i][j] == 0) continue;
      if (j <= i) L.add(i + 1, j + 1, S[i][j]);
      if (i != 2) R.add(i + 1, j + 1, S[i][j]);
    }
  long double mx = 0, thr = 0;
  ASSERT_EQ(L.build(mx, thr), 1);
  ASSERT_EQ(R.build(mx, thr), 1);
  genvec<long double> x, y;
  x.resize(4);
  const long double xv[4] = {1, -2, 3, 0.5L};
  for (int i = 0; i < 4; ++i) *x.at(i + 1) = xv[i];

  genvec<long double> yr, ys;
  R.mulVec(x, yr);
  L.mulSymVec(x, ys);
  ASSERT_EQ(yr.nelm(), 4);
  ASSERT_EQ(ys.nelm(), 4);
  for (int i = 0; i < 4; ++i) {
    long double full = 0;
    for (int j = 0; j < 4; ++j) full += S[i][j] * xv[j];
    EXPECT_EQ(*ys.at(i + 1), full) << "row " << i + 1;
    EXPECT_EQ(*yr.at(i + 1), i == 2 ? 0.0L : full) << "row " << i + 1;
  }
}

TEST(SparseMatrix, ViewsShareTheCompressedRows) {
  SparseMatrix A("A");
  A.set_size(2, 2);
  A.add(2, 2, 3.0L);
  A.add(2, 1, 1.0L);
  A.add(1, 1, 2.0L);
  long double mx = 0, thr = 0;
  ASSERT_EQ(A.build(mx, thr), 1);
  genvec<int> rp(0, 1), ci(0, 1);
  genvec<long double> va(0, 1);
  A.get_rowPtr(rp);
  A.get_colIdx(ci);
  A.get_val(va);
  ASSERT_EQ(rp.nelm(), 3);
  ASSERT_EQ(ci.nelm(), 3);
  EXPECT_EQ(rp.at(1), A._rowPtr.at(1));
  EXPECT_EQ(*rp.at(2), 2);
  EXPECT_EQ(*ci.at(2), 1);
  EXPECT_EQ(*va.at(3), 3.0L);
}

TEST(SparseMatrix, BadIndexIsReportedOnCompression) {
  Watch w;
  SparseMatrix A("A");
  A.set_size(3, 3);
  A.add(0, 1, 1.0L);
  long double mx = 0, thr = 0;
  EXPECT_EQ(A.build(mx, thr), 0);
  EXPECT_TRUE(Watch::logged("Too many entries (ord="));
  EXPECT_EQ(w.newErrs(), 1);
}

TEST(SparseMatrix, DiagonalRatioOrNearZeroWarning) {
  Watch w;
  struct Case {
    long double d1, d2;
    const char* line;
  } cases[] = {{2.0L, 8.0L, "Matrix condition: 4.000000e+00"},
               {1e-101L, 8e-101L, "Warning: bad matrix condition (near zero diagonal)"}};
  for (const Case& c : cases) {
    SparseMatrix A("A");
    A.set_size(2, 2);
    A.add(1, 1, c.d1);
    A.add(2, 1, c.d1 / 4);
    A.add(2, 2, c.d2);
    long double mx = 0, thr = 0;
    ASSERT_EQ(A.build(mx, thr), 1);
    ASSERT_EQ(A.nEnt(), 3);
    A.cond();
    EXPECT_TRUE(Watch::logged(c.line));
  }
}
