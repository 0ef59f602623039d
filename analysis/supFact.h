// Supernodal numeric Cholesky factorization on the column storage of the general sparse method,
// on one or more threads with the same arithmetic per entry whatever their number.
#pragma once

#include <cstdint>
#include <functional>

// A matrix entry off the diagonal: its place in L and its place in the matrix's values.
struct supFactEnt {
  int64_t at;
  int k;
};

// The matrix's entries off the diagonal by factor column: column j's are ent[first[j] ..
// first[j + 1] - 1] (j = 1 .. n), in the order the matrix's rows gave them.
struct supFactFill {
  const int* first;
  const supFactEnt* ent;
  const long double* val;
};

// The factor's arrays as the symbolic step left them (1-based, as genvec::at(0) gives them):
// column j's off-diagonal entries are L[xl[j] .. xl[j + 1] - 1] in rows sub[xs[j] ..]; diag
// holds the matrix diagonal on entry and L's diagonal on return.
struct supFactIn {
  int n;
  const int64_t* xl;
  const int* xs;
  const int* sub;
  long double* L;
  long double* diag;
  long double thr;  // a pivot below it is singular
  // 1 runs on the calling thread; 0 takes the cores the process may use (get_nCores) when the
  // work is large enough to gain from them.
  int nThreads;
  // When set, each supernode's columns are put in from it as the supernode starts, and L's
  // contents on entry do not matter: a fresh factor's pages are then first touched by the
  // threads side by side, each just before its entries are used.
  const supFactFill* fill = nullptr;
};

// Result of sup_factor: done, cancelled through poll, or a pivot below the threshold.
namespace supFactEnd {
enum End : int { SF_DONE = 0, SF_CANCELLED = 1, SF_SINGULAR = 2 };
}  // namespace supFactEnd

// Factorizes in place. poll runs on the calling thread only, now and then, with the columns
// done so far; it returns 0 to cancel. On SF_SINGULAR failCol is the first column (in
// elimination order) whose pivot fell below thr, the one a column-by-column pass would meet.
int sup_factor(const supFactIn& in, const std::function<int(int)>& poll, int& failCol);

// Forward and back substitution with the factor for nRhs right-hand sides at once, held
// interleaved: w[j * nRhs + r] is right-hand side r at column j (j = 1 .. n), overwritten by the
// solution. Each solution has the same bits whatever nRhs and in.nThreads. poll runs now and then with the
// columns passed (2 n in all) and returns 0 to cancel; returns 0 when cancelled, else 1.
int sup_solve(const supFactIn& in, long double* w, int nRhs, const std::function<int(int)>& poll);

// Multiply-adds and square roots that the column method counts up to column last (its own
// division and square root only when withLast), so that the operation count does not depend on
// how the factor was computed.
long double sup_ops(const supFactIn& in, int last, bool withLast);
