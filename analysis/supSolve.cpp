// Forward and back substitution with the supernodal factor for a block of right-hand sides, on
// one thread or the subtrees and top supernodes side by side.
#include <algorithm>
#include <atomic>
#include <vector>

#include "analysis/supFact.h"
#include "analysis/supKernels.h"
#include "analysis/supTaskPool.h"
#include "analysis/supTree.h"
#include "foundation/Global.h"

namespace supf {
namespace {

// Rows of a supernode packed at a time by the substitutions.
constexpr int SOLVE_CHUNK = 64;
// Multiply-adds of a pass below which an automatic thread count stays at one, and the columns
// of a top supernode that one thread takes at a time.
constexpr double SOLVE_THREAD_WORK = 2e6;
constexpr int SOLVE_COL_CHUNK = 16;

// Substitutions of a block of R right-hand sides, w[j * R + r] for column j, one supernode at
// a time: its rows gathered per right-hand side, and every entry of L met once per pass for
// all of them. Each result sums its terms in one fixed order whatever R and the threads, so a
// loading solved in a block, on any number of threads, gets the bits it gets alone on one.
//
// On threads, the forward pass runs the independent subtrees side by side, each updating only
// its own rows; a top supernode then gathers, in ascending order of the updating supernodes as
// one thread would have applied them, what every supernode below owes its columns. The
// backward pass runs the top supernodes first and the subtrees after, each reading finished rows.
class supSolve {
 public:
  supSolve(const supFactIn& in, ld* w, int R) : _in(in), _w(w), _R(R) {
    _sn = find_sups(in, _snOf);
    _Xg.resize(static_cast<size_t>(in.n) * R);
    _splitX.assign(_sn.size(), 0);
  }
  // poll gets the columns passed (forward, then backward: 2 n in all); 0 cancels.
  int run(const std::function<int(int)>& poll) {
    int nThr = _in.nThreads;
    double total = 0;
    std::vector<double> work(_sn.size());
    for (size_t J = 0; J < _sn.size(); ++J) {
      const Sup& S = _sn[J];
      work[J] = (static_cast<double>(S.m) * S.w - 0.5 * S.w * (S.w - 1)) * _R;
      total += work[J];
    }
    if (nThr <= 0) {
      nThr = get_nCores();
      if (total < SOLVE_THREAD_WORK) nThr = 1;
    }
    if (nThr > 1) return run_threads(nThr, work, poll);
    Work W;
    size_work(W);
    int done = 0;
    auto step = [&](int w) {
      const int before = done;
      done += w;
      return done / POLL_COLUMNS == before / POLL_COLUMNS || poll(done);
    };
    for (const Sup& S : _sn) {
      forward(S, S.m, W);
      if (!step(S.w)) return 0;
    }
    for (auto S = _sn.rbegin(); S != _sn.rend(); ++S) {
      backward(*S, W);
      if (!step(S->w)) return 0;
    }
    return 1;
  }

 private:
  struct Work {
    std::vector<ld> X, Xs, P, Z;  // Z[t * R + r]: a column's sum over the rows below
  };
  void size_work(Work& W) const {
    int maxM = 0;
    for (const Sup& S : _sn) maxM = std::max(maxM, S.m);
    room(W.X, static_cast<size_t>(maxM) * _R);
    room(W.Xs, static_cast<size_t>(maxM) * _R);
    room(W.P, static_cast<size_t>(MAX_SUP_WIDTH) * std::max(MAX_SUP_WIDTH, SOLVE_CHUNK));
    room(W.Z, static_cast<size_t>(MAX_SUP_WIDTH) * _R);
  }
  int row(const Sup& S, int i) const { return i < S.w ? S.f + i : S.R[i - S.w]; }
  const ld* col(const Sup& S, int t) const { return _in.L + _in.xl[S.f + t] - t - 1; }
  ld* rhs(int j) const { return _w + static_cast<int64_t>(j) * _R; }
  // S's solutions on its own columns, xg[r * w + t], split when _splitX of S.
  ld* xg(const Sup& S) { return _Xg.data() + static_cast<size_t>(S.f - 1) * _R; }

  int run_threads(int nThr, const std::vector<double>& work, const std::function<int(int)>& poll) {
    const int ns = static_cast<int>(_sn.size());
    std::vector<char> top;
    std::vector<std::vector<int>> trees;
    cut_tree(_sn, work, nThr, top, trees);
    supUpdates U = find_updates(_sn, _snOf);
    // A subtree's supernode updates its rows up to the first in a top supernode: the rows of a
    // supernode ascend, and its ancestors in the subtree come before those above it.
    std::vector<int> lim(ns);
    for (int J = 0; J < ns; ++J) {
      const Sup& S = _sn[J];
      int i = S.w;
      while (i < S.m && !top[_snOf[S.R[i - S.w]]]) ++i;
      lim[J] = i;
    }
    std::vector<Work> works(nThr);
    for (Work& W : works) size_work(W);
    Work own;
    size_work(own);
    std::atomic<int> done{0};
    std::atomic<bool> stop{false};
    auto pollNow = [&] {
      if (!stop.load() && !poll(done.load())) stop = true;
    };
    taskPool pool(nThr);
    // A top supernode's columns in chunks side by side.
    auto columns = [&](int J, auto&& body) {
      const int w = _sn[J].w;
      if (w <= SOLVE_COL_CHUNK) {
        body(0, w, own);
        return;
      }
      const int nChunk = (w + SOLVE_COL_CHUNK - 1) / SOLVE_COL_CHUNK;
      pool.run(
          nChunk,
          [&](int c, int id) {
            body(c * SOLVE_COL_CHUNK, std::min(w, (c + 1) * SOLVE_COL_CHUNK), works[id]);
          },
          [] {});
    };

    pool.run(
        static_cast<int>(trees.size()),
        [&](int t, int id) {
          for (int J : trees[t]) {
            if (stop.load()) return;
            forward(_sn[J], lim[J], works[id]);
            done += _sn[J].w;
          }
        },
        pollNow);
    for (int J = 0; J < ns && !stop.load(); ++J) {
      if (!top[J]) continue;
      columns(J, [&](int t0, int t1, Work& W) { pull(J, U, t0, t1, W); });
      forward(_sn[J], _sn[J].w, own);
      done += _sn[J].w;
      pollNow();
    }
    for (int J = ns - 1; J >= 0 && !stop.load(); --J) {
      if (!top[J]) continue;
      const Sup& S = _sn[J];
      const bool split = gather(S, own);
      columns(J, [&](int t0, int t1, Work&) {
        if (split)
          below_sums<splitLd>(S, own.Xs.data(), S.m - S.w, t0, t1, own.Z.data());
        else
          below_sums<plainLd>(S, own.X.data() + S.w, S.m, t0, t1, own.Z.data());
      });
      back_diag(S, own);
      done += S.w;
      pollNow();
    }
    if (!stop.load())
      pool.run(
          static_cast<int>(trees.size()),
          [&](int t, int id) {
            for (auto J = trees[t].rbegin(); J != trees[t].rend(); ++J) {
              if (stop.load()) return;
              backward(_sn[*J], works[id]);
              done += _sn[*J].w;
            }
          },
          pollNow);
    return stop.load() ? 0 : 1;
  }

  // Z[t * R + r] := sum over the rows below of L(i, t) x_i for right-hand side r, whose values
  // are Xb[r * ld + i - w] read through GX; columns t0 .. t1 - 1.
  template <class GX>
  void below_sums(const Sup& S, const ld* Xb, int ldx, int t0, int t1, ld* Z) const {
    const int w = S.w, R = _R, nb = S.m - w;
    int t = t0;
    for (; t + 1 < t1; t += 2) {
      const ld* l0 = col(S, t) + w;
      const ld* l1 = col(S, t + 1) + w;
      int r = 0;
      for (; r + 1 < R; r += 2) {
        ld c[4];
        dot22<plainLd, GX>(l0, l1, Xb + r * ldx, Xb + (r + 1) * ldx, nb, c);
        Z[t * R + r] = c[0];
        Z[t * R + r + 1] = c[1];
        Z[(t + 1) * R + r] = c[2];
        Z[(t + 1) * R + r + 1] = c[3];
      }
      if (r < R) dot21<plainLd, GX>(l0, l1, Xb + r * ldx, nb, Z[t * R + r], Z[(t + 1) * R + r]);
    }
    if (t < t1) {
      const ld* l0 = col(S, t) + w;
      int r = 0;
      for (; r + 1 < R; r += 2)
        dot21<GX, plainLd>(Xb + r * ldx, Xb + (r + 1) * ldx, l0, nb, Z[t * R + r],
                           Z[t * R + r + 1]);
      if (r < R) Z[t * R + r] = dot1<plainLd, GX>(l0, Xb + r * ldx, nb);
    }
  }

  // Every row i of the chunk i0 .. i1 - 1, packed in P, loses sum_k L(i, k) x_k for each
  // right-hand side r, whose values are Xd[r * w + k] read through GX.
  template <class GX>
  void chunk_update(const Sup& S, int i0, int i1, const ld* P, const ld* Xd) const {
    const int w = S.w, R = _R, ldx = w;
    int i = i0;
    for (; i + 1 < i1; i += 2) {
      const ld* p0 = P + (i - i0) * w;
      const ld* p1 = p0 + w;
      ld* b0 = rhs(S.R[i - w]);
      ld* b1 = rhs(S.R[i + 1 - w]);
      int r = 0;
      for (; r + 1 < R; r += 2) {
        ld c[4];
        dot22<plainLd, GX>(p0, p1, Xd + r * ldx, Xd + (r + 1) * ldx, w, c);
        b0[r] -= c[0];
        b0[r + 1] -= c[1];
        b1[r] -= c[2];
        b1[r + 1] -= c[3];
      }
      if (r < R) {
        ld c0, c1;
        dot21<plainLd, GX>(p0, p1, Xd + r * ldx, w, c0, c1);
        b0[r] -= c0;
        b1[r] -= c1;
      }
    }
    if (i < i1) {
      const ld* p0 = P + (i - i0) * w;
      ld* b0 = rhs(S.R[i - w]);
      int r = 0;
      for (; r + 1 < R; r += 2) {
        ld c0, c1;
        dot21<GX, plainLd>(Xd + r * ldx, Xd + (r + 1) * ldx, p0, w, c0, c1);
        b0[r] -= c0;
        b0[r + 1] -= c1;
      }
      if (r < R) b0[r] -= dot1<plainLd, GX>(p0, Xd + r * ldx, w);
    }
  }

  // Rows i0 .. i1 - 1 of S packed row by row: P[(i - i0) * w + k] = L(i, k).
  void pack_rows(const Sup& S, int i0, int i1, ld* P) const {
    const int w = S.w;
    for (int k = 0; k < w; ++k) {
      const ld* c = col(S, k);
      for (int i = i0; i < i1; ++i) mov_ld(P[(i - i0) * w + k], c[i]);
    }
  }

  // S's rows from w up to lim - 1 lose sum_k L(i, k) x_k, read from S's solutions in _Xg.
  void push(const Sup& S, int lim, Work& W) const {
    ld* P = W.P.data();
    const ld* X = _Xg.data() + static_cast<size_t>(S.f - 1) * _R;
    const bool split = _splitX[&S - _sn.data()];
    for (int i0 = S.w; i0 < lim; i0 += SOLVE_CHUNK) {
      const int i1 = std::min(lim, i0 + SOLVE_CHUNK);
      pack_rows(S, i0, i1, P);
      if (split)
        chunk_update<splitLd>(S, i0, i1, P, X);
      else
        chunk_update<plainLd>(S, i0, i1, P, X);
    }
  }

  // Columns t0 .. t1 - 1 of top supernode J lose what every supernode below owes them, in
  // ascending order of those supernodes, as their pushes on one thread would have come.
  void pull(int J, const supUpdates& U, int t0, int t1, Work& W) const {
    const Sup& S = _sn[J];
    for (int u = U.ptr[J]; u < U.ptr[J + 1]; ++u) {
      const Sup& K = _sn[U.K[u]];
      const int* Rk = K.R - K.w;
      int a = U.p1[u], b = U.p2[u];
      while (a < b && Rk[a] - S.f < t0) ++a;
      while (b > a && Rk[b - 1] - S.f >= t1) --b;
      if (a >= b) continue;
      pack_rows(K, a, b, W.P.data());
      const ld* X = _Xg.data() + static_cast<size_t>(K.f - 1) * _R;
      if (_splitX[U.K[u]])
        chunk_update<splitLd>(K, a, b, W.P.data(), X);
      else
        chunk_update<plainLd>(K, a, b, W.P.data(), X);
    }
  }

  // Step t of a triangular solve for every right-hand side r: x_r(t) := (x_r(t) - s_r) / d with
  // s_r = c[r] (0 without c) + sum_{k0 <= k < k1} x_r(k) l[k], x_r(k) at X[r * ldx + k]. While
  // ok, every value before this step is split at Xs[r * ldx + k], read so instead; the new
  // values are split there too, ok turning false for good at the first that does not split.
  template <int N>
  void tri_group(ld* X, ld* Xs, int ldx, int r, int t, const ld* l, int k0, int k1, const ld* c0,
                 ld d, bool& ok) const {
    const ld* x[N];
    ld c[N];
    for (int q = 0; q < N; ++q) {
      x[q] = (ok ? Xs : X) + (r + q) * ldx;
      c[q] = c0 ? c0[r + q] : 0;
    }
    if (ok)
      dotN1<N, splitLd>(x, l, k0, k1, c);
    else
      dotN1<N, plainLd>(x, l, k0, k1, c);
    for (int q = 0; q < N; ++q) {
      ld& v = X[(r + q) * ldx + t];
      v = (v - c[q]) / d;
      double h[2];
      ok = ok && split_one(&v, h);
      if (ok) std::memcpy(Xs + (r + q) * ldx + t, h, sizeof h);
    }
  }
  void tri_step(ld* X, ld* Xs, int ldx, int t, const ld* l, int k0, int k1, const ld* c0, ld d,
                bool& ok) const {
    int r = 0;
    for (; r + 3 < _R; r += 4) tri_group<4>(X, Xs, ldx, r, t, l, k0, k1, c0, d, ok);
    for (; r + 1 < _R; r += 2) tri_group<2>(X, Xs, ldx, r, t, l, k0, k1, c0, d, ok);
    if (r < _R) tri_group<1>(X, Xs, ldx, r, t, l, k0, k1, c0, d, ok);
  }

  // x_t = (b_t - sum_{k<t} L(t, k) x_k) / L(t, t) on the diagonal block, kept in _Xg for the
  // rows below, which then lose sum_k L(i, k) x_k once, up to row lim - 1; the rows are packed
  // a chunk at a time so that the dots run along contiguous memory.
  void forward(const Sup& S, int lim, Work& W) {
    const int w = S.w, R = _R;
    ld* X = W.X.data();  // X[r * w + t]
    ld* P = W.P.data();  // P[t * w + k] = L(t, k)
    for (int t = 0; t < w; ++t) {
      const ld* b = rhs(S.f + t);
      for (int r = 0; r < R; ++r) mov_ld(X[r * w + t], b[r]);
    }
    for (int k = 0; k < w; ++k) {
      const ld* c = col(S, k);
      for (int t = k + 1; t < w; ++t) mov_ld(P[t * w + k], c[t]);
    }
    ld* G = xg(S);
    bool split = SPLIT_OK;
    for (int t = 0; t < w; ++t)
      tri_step(X, G, w, t, P + t * w, 0, t, nullptr, _in.diag[S.f + t], split);
    for (int t = 0; t < w; ++t) {
      ld* b = rhs(S.f + t);
      for (int r = 0; r < R; ++r) mov_ld(b[r], X[r * w + t]);
    }
    if (S.m == w) return;
    if (!split)
      for (int i = 0; i < R * w; ++i) mov_ld(G[i], X[i]);
    _splitX[&S - _sn.data()] = split;
    push(S, lim, W);
  }

  // All S's rows gathered into W.X[r * m + i]; the rows below also split into
  // W.Xs[r * (m - w) + i - w] when true.
  bool gather(const Sup& S, Work& W) const {
    const int m = S.m, w = S.w, R = _R, nb = m - w;
    ld* X = W.X.data();
    for (int i = 0; i < m; ++i) {
      const ld* b = rhs(row(S, i));
      for (int r = 0; r < R; ++r) mov_ld(X[r * m + i], b[r]);
    }
    bool split = true;
    for (int r = 0; r < R && split; ++r)
      split = split_copy(X + r * m + w, nb, W.Xs.data() + r * nb);
    return split;
  }

  // x_t = (y_t - Z_t - sum_{t<i<w} L(i, t) x_i) / L(t, t) with W.Z from below_sums.
  void back_diag(const Sup& S, Work& W) const {
    const int m = S.m, w = S.w, R = _R;
    ld* X = W.X.data();
    const ld* Z = W.Z.data();
    // The rows below are done with: their split copy makes room for the diagonal block's.
    bool split = SPLIT_OK;
    int t;
    for (t = w - 1; t >= 0; --t)
      tri_step(X, W.Xs.data(), m, t, col(S, t), t + 1, w, Z + t * R, _in.diag[S.f + t], split);
    for (t = 0; t < w; ++t) {
      ld* b = rhs(S.f + t);
      for (int r = 0; r < R; ++r) mov_ld(b[r], X[r * m + t]);
    }
  }

  // x_t = (y_t - sum_{i>t} L(i, t) x_i) / L(t, t), the rows below first, each column of L read
  // down its stored run.
  void backward(const Sup& S, Work& W) const {
    if (gather(S, W))
      below_sums<splitLd>(S, W.Xs.data(), S.m - S.w, 0, S.w, W.Z.data());
    else
      below_sums<plainLd>(S, W.X.data() + S.w, S.m, 0, S.w, W.Z.data());
    back_diag(S, W);
  }

  const supFactIn& _in;
  ld* _w;
  int _R;
  std::vector<int> _snOf;
  std::vector<Sup> _sn;
  std::vector<ld> _Xg;        // every supernode's solutions, as forward leaves them
  std::vector<char> _splitX;  // _Xg of the supernode split
};

}  // namespace
}  // namespace supf

int sup_solve(const supFactIn& in, long double* w, int nRhs, const std::function<int(int)>& poll) {
  if (in.n <= 0 || nRhs < 1) return 1;
  supf::supSolve s(in, w, nRhs);
  return s.run(poll);
}
