// The sparse Cholesky factor K = L L^T of a symmetric positive definite matrix as one object:
// it takes its matrix (analyse: ordering and symbolic step; factorize: numeric step; solve), holds
// the arrays they share, and keeps George and Liu's routines to itself. It prints nothing about
// the matrix: a failed pivot comes back to the caller as a column, and the caller reports it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "analysis/SparseMatrix.h"
#include "analysis/supFact.h"
#include "foundation/genvec.h"

// How far a factor has got; a failed step leaves FAC_FAILED until the next analyse.
enum facStatus { FAC_EMPTY = 0, FAC_ANALYSED = 1, FAC_FACTORED = 2, FAC_FAILED = 3 };

// Right-hand sides solved in one pass over the factor. A block holds four vectors of nRhs x n
// entries (loads, solutions, the permuted copy and the forward pass's kept values): they may
// take a quarter of the factor's own memory, so that the peak stays the factor's and yet 10
// loadings of a 600k-equation tower go in one pass, and at least RHS_BLOCK_ENTRIES each, so
// that a small factor does not solve its loadings one by one. nnzL: L's off-diagonal entries.
constexpr int64_t RHS_BLOCK_ENTRIES = int64_t{1} << 21;
constexpr int RHS_BLOCK_COPIES = 4;
constexpr int RHS_FACTOR_SHARE = 4;  // the block's vectors within 1/4 of the factor
inline int rhs_block(int n, int nRhs, int64_t nnzL) {
  if (n <= 0 || nRhs <= 1) return nRhs < 1 ? 1 : nRhs;
  const int64_t room =
      std::max(RHS_BLOCK_ENTRIES, (nnzL + n) / (RHS_FACTOR_SHARE * RHS_BLOCK_COPIES));
  const int64_t fit = room / n;
  return fit < 1 ? 1 : fit < nRhs ? static_cast<int>(fit) : nRhs;
}

// Who watches a factor at work: progress and cancel. The defaults go on unwatched.
class facWatch {
 public:
  virtual ~facWatch() = default;
  // 0 stops the step under way (a cancelled progress dialog).
  virtual int go_on() { return 1; }
  // The gauge: the ordering runs 0 .. n, the symbolic step n .. 2n, the numeric one 2n .. 3n.
  virtual void at(int pos) { (void)pos; }
  // Right-hand sides of the pass under way done so far (a share of nRhs).
  virtual void solved(long double nDone) { (void)nDone; }
};

class SparseFactor {
 public:
  SparseFactor() = default;
  ~SparseFactor() { release(); }
  SparseFactor(const SparseFactor&) = delete;
  SparseFactor& operator=(const SparseFactor&) = delete;

  // input: K, the lower-triangle rows of the matrix (its pattern only). Nested dissection
  // ordering and symbolic factorization; room is the initial subscript room, below 1 the usual
  // 4 (entries + n). 0 for a failed resize or a cancel.
  int analyse(const SparseMatrix& K, int64_t room = 0);
  // input: K with the analysed pattern; thr: a pivot below it is singular. 1 when every pivot
  // passed; 0 otherwise, with failCol() the column of K whose pivot failed (the first in
  // elimination order), or 0 for a failed resize, a factor too large or a cancel.
  int factorize(const SparseMatrix& K, long double thr);
  // input: f, nRhs right-hand sides of n one after the other in K's numbering; output: u,
  // K^-1 f alike, all in one pass over the factor. 0 for n = 0, a cancel, or a factor
  // diagonal whose square is below the threshold (failCol() names its column).
  int solve(genvec<long double>& f, genvec<long double>& u, int nRhs = 1);
  void release();

  // Threads of the numeric factorization and the substitutions; 0 (the default) takes the
  // cores the process may use (its affinity mask, capped by OMP_NUM_THREADS) when the work is
  // large enough to gain from them. The factor and the solutions are the same for any count.
  void set_nThreads(int n) { _nThreads = n < 0 ? 0 : n; }
  // Not owned; nullptr for none.
  void set_watch(facWatch* w) { _watch = w ? w : &_unwatched; }

  int status() const { return _status; }
  int neqns() const { return _n; }
  int failCol() const { return _failCol; }
  // The ordering: perm[new] = column of K, invp[column of K] = new.
  const genvec<int>& perm() const { return _perm; }
  const genvec<int>& invp() const { return _invp; }
  // Off-diagonal entries of L.
  int64_t nnzL() const { return _xlnz.nelm() > _n ? *_xlnz.at(_n + 1) - 1 : 0; }

  // Column j's off-diagonal entries are lnz[xlnz[j] .. xlnz[j + 1] - 1] in rows
  // nzsub[xnzsub[j] ..]; diag holds L's diagonal. The arrays stay the factor's: a caller reads
  // them (a test may set values through at()), never resizes them.
  const genvec<int64_t>& xlnz() const { return _xlnz; }
  const genvec<long double>& lnz() const { return _lnz; }
  const genvec<long double>& diag() const { return _diag; }
  const genvec<int>& xnzsub() const { return _xnzsub; }
  const genvec<int>& nzsub() const { return _nzsub; }

 private:
  // The tests reach the routines one by one, and the column methods kept as references.
  friend struct sparseFactorProbe;

  int fail(int col = 0) {
    _status = FAC_FAILED;
    _failCol = col;
    return 0;
  }
  int go_on() { return _watch->go_on(); }
  // Progress every 100th step, and only when a tick let messages through; 0 means cancelled.
  int step_progress(int k, int pct);

  // ---------------------------------------------------------------- ordering (George-Liu)
  int ini_perm(int n);
  void inv_perm();
  // Symmetric neighbour lists without the diagonal from the lower-triangle rows (xadj,
  // adjncy); the ordering and the symbolic factorization need both sides.
  static int sym_adj(int n, const genvec<int>& xadj, const genvec<int>& adjncy, genvec<int>& sxadj,
                     genvec<int>& sadjncy);
  int gennd(int n, genvec<int>& xadj, genvec<int>& adjncy, genvec<int>& perm);
  static void fndsep(int root, genvec<int>& xadj, genvec<int>& adjncy, genvec<int>& mask, int& nsep,
                     genvec<int>& sep, genvec<int>& xls, genvec<int>& ls);
  static void fnroot(int& root, genvec<int>& xadj, genvec<int>& adjncy, genvec<int>& mask,
                     int& nlvl, genvec<int>& xls, genvec<int>& ls);
  static void rootls(int root, genvec<int>& xadj, genvec<int>& adjncy, genvec<int>& mask, int& nlvl,
                     genvec<int>& xls, genvec<int>& ls);

  // ---------------------------------------------------------------- symbolic
  // input: n, xadj, adjncy (both sides), perm, invp, room (initial subscript room);
  // output: xlnz, xnzsub, nzsub. 0 for a failed resize or a cancel.
  int smbfct(int n, genvec<int>& xadj, genvec<int>& adjncy, genvec<int>& perm, genvec<int>& invp,
             genvec<int64_t>& xlnz, genvec<int>& xnzsub, genvec<int>& nzsub, int64_t room);

  // ---------------------------------------------------------------- numeric, substitutions
  // input: the lower-triangle rows of K (xadj, adjncy, values) and the symbolic factor;
  // output: lnz and diag holding K's values in the factor's places. With defer, lnz is left
  // unfilled and its entries in _fill for gsfct, which puts them in as it goes.
  int put_matVal(int n, genvec<int>& xadj, genvec<int>& adjncy, genvec<long double>& values,
                 genvec<int>& invp, genvec<int64_t>& xlnz, genvec<long double>& lnz,
                 genvec<int>& xnzsub, genvec<int>& nzsub, genvec<long double>& diag,
                 bool defer = false);
  // _fill's entries into lnz, on _nThreads.
  void fill_all(genvec<int64_t>& xlnz, genvec<long double>& lnz);
  // Supernodal, on _nThreads; gsfct_col is the column-by-column method it replaces, kept as the
  // reference the supernodal factor is checked against. Both return 1, or 0 with _failCol the
  // failing column in elimination order when a pivot fell below _thr.
  int gsfct(int n, genvec<int64_t>& xlnz, genvec<long double>& lnz, genvec<int>& xnzsub,
            genvec<int>& nzsub, genvec<long double>& diag);
  int gsfct_col(int n, genvec<int64_t>& xlnz, genvec<long double>& lnz, genvec<int>& xnzsub,
                genvec<int>& nzsub, genvec<long double>& diag);
  // f and u hold nRhs vectors of n, one after the other. Supernodal, all of them in one pass;
  // gsslv_col is the column-by-column method it replaces, kept as its reference.
  int gsslv(int n, genvec<int64_t>& xlnz, genvec<long double>& lnz, genvec<int>& xnzsub,
            genvec<int>& nzsub, genvec<long double>& diag, genvec<long double>& f,
            genvec<long double>& work, genvec<long double>& u, int nRhs = 1);
  int gsslv_col(int n, genvec<int64_t>& xlnz, genvec<long double>& lnz, genvec<int>& xnzsub,
                genvec<int>& nzsub, genvec<long double>& diag, genvec<long double>& f,
                genvec<long double>& work, genvec<long double>& u, int nRhs = 1);
  int gather_rhs(int n, genvec<long double>& f, genvec<long double>& work, genvec<long double>& u,
                 int nRhs);
  void scatter_rhs(int n, genvec<long double>& work, genvec<long double>& u, int nRhs);

  genvec<int64_t> _xlnz;
  genvec<long double> _lnz, _diag;
  genvec<int> _xnzsub, _nzsub;
  int _n = 0;
  int _status = FAC_EMPTY;
  int _failCol = 0;
  int _nThreads = 0;
  long double _thr = 0;
  genvec<int> _perm;  // new position -> column of K
  genvec<int> _invp;
  genvec<long double> _work;  // the substitution's permuted right-hand side
  // K's entries off the diagonal by factor column, from put_matVal to gsfct.
  struct {
    std::vector<int> first;
    std::vector<supFactEnt> ent;
    const long double* val = nullptr;
    bool pending = false;
  } _fill;
  facWatch _unwatched;
  facWatch* _watch = &_unwatched;
};
