// The supernodal factorization's own state: the supernodes, their updates, their work and
// forms, the kernels per supernode, and the task-graph run on threads (supFact_dag.cpp).
#pragma once

#include <functional>
#include <vector>

#include "analysis/supFact.h"
#include "analysis/supKernels.h"
#include "analysis/supTree.h"

namespace supf {

// Multiply-adds below which a top supernode is not worth splitting.
constexpr double SPLIT_WORK = 1e6;
// A top supernode with less than this share of a thread's work runs as one task: the threads
// then take whole supernodes of separate branches rather than chunks of each in turn.
constexpr double TOP_CHUNK_SHARE = 0.02;
// Multiply-adds below which an automatic thread count stays at one.
constexpr double THREAD_WORK = 2e7;
// Entries below which one thread puts the finished supernodes back into columns.
constexpr size_t UNSEAL_ALONE = size_t{1} << 20;

// One thread's buffers.
struct Work {
  std::vector<int> pos;  // row -> place in the current target supernode's rows
  std::vector<int> rel;
  std::vector<ld> Pr, D, Ds;
};

class supFact {
 public:
  explicit supFact(const supFactIn& in) : _in(in) {}
  void partition();
  // Buffers of their final size, so that no thread allocates.
  void size_work(Work& W) const;
  int run(const std::function<int(int)>& poll, int& failCol);

 private:
  int len(int j) const { return static_cast<int>(_in.xl[j + 1] - _in.xl[j]); }
  int row(const Sup& S, int i) const { return i < S.w ? S.f + i : S.R[i - S.w]; }
  // Column t of S indexed by the row's place i > t in S's rows.
  ld* col(const Sup& S, int t) const { return _in.L + _in.xl[S.f + t] - t - 1; }
  ld& entry(const Sup& S, int i, int t) const { return i == t ? _in.diag[S.f + t] : col(S, t)[i]; }
  void set_pos(const Sup& S, int* pos) const {
    for (int i = 0; i < S.m; ++i) pos[row(S, i)] = i;
  }
  // Rows r0 .. r1 - 1 of J's columns from in.fill: zeros, and the matrix's entries.
  void fill_rows(int J, int r0, int r1) const;
  void update_rows(int J, int r0, int r1, const int* pos, Work& W) const;
  template <class G>
  void update_from(int J, int u, int r0, int r1, const int* pos, Work& W) const;
  // A finished supernode's storage: the triangles of its diagonal block's columns first, then
  // its rows below the block packed row after row (rect), split when every entry splits
  // exactly. The updates then read the rows in place, with no copy per target; seal and unseal
  // go through the thread's buffer T of (m - w) w entries.
  ld* block(const Sup& S) const { return _in.L + _in.xl[S.f]; }
  ld* rect(const Sup& S) const { return block(S) + S.w * (S.w - 1) / 2; }
  void seal_sup(int J, ld* T) const;
  void unseal_sup(int J, ld* T) const;
  void unseal_all(int nThr);
  int factor_diag(int J, Work& W) const;
  void solve_rows(int J, int r0, int r1, const ld* D, bool Ds, Work& W) const;
  template <class GD>
  void solve_rows_g(int J, int r0, int r1, const ld* D, Work& W) const;
  // The lower triangle of W.D split into W.Ds; false when an entry does not split exactly.
  bool split_diag(int J, Work& W) const;
  int factor_one(int J, Work& W) const;
  // Multiply-adds of the updates into each of J's rows (place i at wt[i]), for the chunks.
  void row_work(int J, const int* pos, std::vector<double>& wt) const;
  int run_serial(const std::function<int(int)>& poll, int& failCol);
  int run_threads(int nThr, const std::function<int(int)>& poll, int& failCol);
  class dagRun;

  const supFactIn& _in;
  std::vector<int> _snOf;  // column -> supernode
  std::vector<Sup> _sn;
  // Supernodes that update J: _uK[_uPtr[J] ..], ascending, with their rows p1 .. p2 - 1 in J's
  // columns.
  std::vector<int> _uPtr, _uK, _uP1, _uP2;
  // Each supernode's form (SF_COLUMNS, SF_ROWS or SF_SPLIT), set by the thread that finished
  // the supernode before any thread reads it.
  enum Form : char { SF_COLUMNS, SF_ROWS, SF_SPLIT };
  mutable std::vector<char> _form;
  std::vector<double> _work;  // multiply-adds of each supernode
  double _total = 0;
};

}  // namespace supf
