// The sparse Cholesky factor K = L L^T of the free-free stiffness as one object: the arrays the
// ordering, the symbolic and numeric factorizations and the substitutions share, and its status.
#pragma once

#include <cstdint>

#include "foundation/genvec.h"

class Solver;

// How far a factor has got; a failed step leaves FAC_FAILED until the next analyse.
enum facStatus { FAC_EMPTY = 0, FAC_ANALYSED = 1, FAC_FACTORED = 2, FAC_FAILED = 3 };

// Right-hand sides solved in one pass: as many as fit in this many entries (at least one), so
// that their vectors stay small beside the factor and the peak memory stays the factor's.
constexpr int RHS_BLOCK_ENTRIES = 1 << 21;
inline int rhs_block(int n, int nRhs) {
  const int fit = n > 0 ? RHS_BLOCK_ENTRIES / n : nRhs;
  return fit < 1 ? 1 : fit < nRhs ? fit : nRhs;
}

class SparseFactor {
 public:
  SparseFactor() = default;
  ~SparseFactor() { release(); }
  SparseFactor(const SparseFactor&) = delete;
  SparseFactor& operator=(const SparseFactor&) = delete;

  // Ordering (nested dissection into the solver's _perm and _invp) and symbolic factorization
  // of the solver's _Kff. room is the initial subscript room; below 1 the usual 4 (entries + n).
  int analyse(Solver& s, int64_t room = 0);
  // Numeric factorization of _Kff's values into the analysed structure.
  int factorize(Solver& s);
  // u := K^-1 f in the solver's equation numbering, for nRhs right-hand sides held one after
  // the other in f (and so in u) in one pass over the factor.
  int solve(Solver& s, genvec<long double>& f, genvec<long double>& u, int nRhs = 1);
  void release();

  int status() const { return _status; }
  int neqns() const { return _n; }
  // Off-diagonal entries of L.
  int64_t nnzL() const { return _xlnz.nelm() > _n ? *_xlnz.at(_n + 1) - 1 : 0; }

  // Column j's off-diagonal entries are lnz[xlnz[j] .. xlnz[j + 1] - 1] in rows
  // nzsub[xnzsub[j] ..]; diag holds L's diagonal.
  genvec<int64_t> _xlnz;
  genvec<long double> _lnz, _diag;
  genvec<int> _xnzsub, _nzsub;

 private:
  int fail() {
    _status = FAC_FAILED;
    return 0;
  }
  int _n = 0;
  int _status = FAC_EMPTY;
  genvec<long double> _work;  // the substitution's permuted right-hand side
};
