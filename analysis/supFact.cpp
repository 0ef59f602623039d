// Supernodal numeric Cholesky factorization: runs of columns with nested structure form
// supernodes whose updates are dense products of packed rows. Threads take independent subtrees
// of the elimination tree and the top supernodes above them as tasks once their children are
// done, the largest top supernodes in chunks of rows. Every entry sums its terms in one fixed
// order, so the factor does not depend on the number of threads.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "analysis/supFactState.h"
#include "foundation/Global.h"

namespace supf {

void supFact::partition() {
  _sn = find_sups(_in, _snOf);
  const int ns = static_cast<int>(_sn.size());
  supUpdates U = find_updates(_sn, _snOf);
  _uPtr = std::move(U.ptr);
  _uK = std::move(U.K);
  _uP1 = std::move(U.p1);
  _uP2 = std::move(U.p2);
  _form.assign(ns, SF_COLUMNS);
  _work.assign(ns, 0);
  for (int J = 0; J < ns; ++J) {
    const Sup& S = _sn[J];
    double w = 0.5 * S.m * S.w * S.w;
    for (int u = _uPtr[J]; u < _uPtr[J + 1]; ++u) {
      const Sup& K = _sn[_uK[u]];
      w += static_cast<double>(K.m - _uP1[u]) * (_uP2[u] - _uP1[u]) * K.w;
    }
    _work[J] = w;
    _total += w;
  }
}

void supFact::fill_rows(int J, int r0, int r1) const {
  const supFactFill* F = _in.fill;
  if (!F) return;
  const Sup& S = _sn[J];
  for (int t = 0; t < S.w; ++t) {
    const int lo = std::max(r0, t + 1);
    if (lo >= r1) break;
    ld* c = col(S, t);
    std::memset(static_cast<void*>(c + lo), 0, sizeof(ld) * (r1 - lo));
    const int64_t base = _in.xl[S.f + t] - t - 1;  // c is L + base
    for (int e = F->first[S.f + t]; e < F->first[S.f + t + 1]; ++e) {
      const int64_t i = F->ent[e].at - base;
      if (i >= lo && i < r1) c[i] += F->val[F->ent[e].k];
    }
  }
}

// Subtracts from J's rows r0 .. r1 - 1 (places in J's rows) the products of every supernode
// that updates J, in ascending order of the updating supernode.
void supFact::update_rows(int J, int r0, int r1, const int* pos, Work& W) const {
  for (int u = _uPtr[J]; u < _uPtr[J + 1]; ++u) {
    if (_form[_uK[u]] == SF_SPLIT)
      update_from<splitLd>(J, u, r0, r1, pos, W);
    else
      update_from<plainLd>(J, u, r0, r1, pos, W);
  }
}

// The update of J's rows r0 .. r1 - 1 by the supernode of update u, read through G.
template <class G>
void supFact::update_from(int J, int u, int r0, int r1, const int* pos, Work& W) const {
  const Sup& S = _sn[J];
  ld* diag = _in.diag + S.f;
  {
    const Sup& K = _sn[_uK[u]];
    const int p1 = _uP1[u], p2 = _uP2[u], wK = K.w;
    const int* Rk = K.R - wK;  // Rk[i] is the row of K's place i >= wK
    auto placeLess = [&](int i, int r) { return pos[Rk[i]] < r; };
    int a = p1, b = K.m;
    {
      int lo = p1, hi = K.m;
      while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (placeLess(mid, r0))
          lo = mid + 1;
        else
          hi = mid;
      }
      a = lo;
      hi = K.m;
      while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (placeLess(mid, r1))
          lo = mid + 1;
        else
          hi = mid;
      }
      b = lo;
    }
    if (a >= b) return;
    const int jEnd = std::min(p2, b);
    // K's rows in place: place i >= wK at rect(K) + (i - wK) wK.
    const ld* Pr = rect(K) + static_cast<size_t>(a - wK) * wK;
    const ld* Pc = rect(K) + static_cast<size_t>(p1 - wK) * wK;
    int* rel = room(W.rel, static_cast<size_t>(b - a));
    for (int i = a; i < b; ++i) rel[i - a] = pos[Rk[i]];
    for (int j = p1; j < jEnd; j += 2) {
      const bool two = j + 1 < jEnd;
      const int t0 = Rk[j] - S.f, t1 = two ? Rk[j + 1] - S.f : -1;
      ld* c0 = col(S, t0);
      ld* c1 = two ? col(S, t1) : nullptr;
      const ld* y0 = Pc + static_cast<size_t>(j - p1) * wK;
      const ld* y1 = y0 + wK;
      int i = std::max(a, j);
      // The rows of this column pair's own diagonal.
      if (two && i == j) {
        ld v00, v10, v11;
        dot_diag<G>(y0, y1, wK, v00, v10, v11);
        diag[t0] -= v00;
        c0[rel[j + 1 - a]] -= v10;
        diag[t1] -= v11;
        i = j + 2;
      }
      for (; i < b && i <= j + 1; ++i) {
        const ld* x = Pr + static_cast<size_t>(i - a) * wK;
        if (i == j) {
          diag[t0] -= dot1<G>(x, y0, wK);
          continue;
        }
        c0[rel[i - a]] -= dot1<G>(x, y0, wK);
        if (two) diag[t1] -= dot1<G>(x, y1, wK);
      }
      if (two) {
        ld c[4];
        for (; i + 1 < b; i += 2) {
          const ld* x0 = Pr + static_cast<size_t>(i - a) * wK;
          dot22<G>(x0, x0 + wK, y0, y1, wK, c);
          const int q0 = rel[i - a], q1 = rel[i + 1 - a];
          c0[q0] -= c[0];
          c1[q0] -= c[1];
          c0[q1] -= c[2];
          c1[q1] -= c[3];
        }
        if (i < b) {
          ld v0, v1;
          dot21<G>(y0, y1, Pr + static_cast<size_t>(i - a) * wK, wK, v0, v1);
          c0[rel[i - a]] -= v0;
          c1[rel[i - a]] -= v1;
        }
        continue;
      }
      for (; i + 1 < b; i += 2) {
        ld v0, v1;
        const ld* x0 = Pr + static_cast<size_t>(i - a) * wK;
        dot21<G>(x0, x0 + wK, y0, wK, v0, v1);
        c0[rel[i - a]] -= v0;
        c0[rel[i + 1 - a]] -= v1;
      }
      if (i < b) c0[rel[i - a]] -= dot1<G>(Pr + static_cast<size_t>(i - a) * wK, y0, wK);
    }
  }
}

void supFact::seal_sup(int J, ld* T) const {
  const Sup& S = _sn[J];
  const int w = S.w, h = S.m - w;
  if (h <= 0) {
    _form[J] = SF_ROWS;
    return;
  }
  bool split = SPLIT_OK;
  for (int t = 0; t < w && split; ++t) {
    const ld* c = col(S, t) + w;
    for (int i = 0; i < h; ++i) {
      double d[2];
      if (!split_one(c + i, d)) {
        split = false;
        break;
      }
      std::memcpy(T + static_cast<size_t>(i) * w + t, d, sizeof d);
    }
  }
  if (!split)
    for (int t = 0; t < w; ++t) {
      const ld* c = col(S, t) + w;
      for (int i = 0; i < h; ++i) mov_ld(T[static_cast<size_t>(i) * w + t], c[i]);
    }
  // Column t's triangle (rows t + 1 .. w - 1) moves down to the triangles before it.
  ld* B = block(S);
  for (int t = 1, at = w - 1; t < w - 1; at += w - 1 - t, ++t)
    std::memmove(B + at, col(S, t) + t + 1, sizeof(ld) * (w - 1 - t));
  std::memcpy(rect(S), T, sizeof(ld) * h * w);
  _form[J] = split ? SF_SPLIT : SF_ROWS;
}

void supFact::unseal_sup(int J, ld* T) const {
  const Sup& S = _sn[J];
  const int w = S.w, h = S.m - w;
  if (_form[J] == SF_COLUMNS) return;
  if (h > 0) {
    std::memcpy(T, rect(S), sizeof(ld) * h * w);
    // Backwards: each triangle goes up past the ones not yet moved.
    ld* B = block(S);
    for (int t = w - 2; t >= 1; --t) {
      const int at = t * (w - 1) - t * (t - 1) / 2;
      std::memmove(col(S, t) + t + 1, B + at, sizeof(ld) * (w - 1 - t));
    }
    const bool split = _form[J] == SF_SPLIT;
    for (int t = 0; t < w; ++t) {
      ld* c = col(S, t) + w;
      for (int i = 0; i < h; ++i) {
        const ld* e = T + static_cast<size_t>(i) * w + t;
        if (split)
          c[i] = splitLd::at(e);
        else
          mov_ld(c[i], *e);
      }
    }
  }
  _form[J] = SF_COLUMNS;
}

// Every finished supernode back to its columns, the supernodes shared in ranges of about equal
// size among the threads.
void supFact::unseal_all(int nThr) {
  const int ns = static_cast<int>(_sn.size());
  size_t most = 0, total = 0;
  for (const Sup& S : _sn) {
    const size_t e = static_cast<size_t>(S.m - S.w) * S.w;
    most = std::max(most, e);
    total += e;
  }
  auto range = [this, most](int J0, int J1) {
    std::vector<ld> T(most);
    for (int J = J0; J < J1; ++J) unseal_sup(J, T.data());
  };
  if (nThr <= 1 || total < UNSEAL_ALONE) {
    range(0, ns);
    return;
  }
  std::vector<std::thread> th;
  int J0 = 0;
  size_t acc = 0;
  for (int J = 0; J < ns; ++J) {
    acc += static_cast<size_t>(_sn[J].m - _sn[J].w) * _sn[J].w;
    if (acc * nThr >= total * (th.size() + 1) && static_cast<int>(th.size()) + 1 < nThr) {
      th.emplace_back(range, J0, J + 1);
      J0 = J + 1;
    }
  }
  range(J0, ns);
  for (std::thread& t : th) t.join();
}

// Dense Cholesky of J's diagonal block into W.D (row-major); 0, or the column whose pivot
// fell below the threshold.
int supFact::factor_diag(int J, Work& W) const {
  const Sup& S = _sn[J];
  const int w = S.w;
  ld* D = room(W.D, static_cast<size_t>(w) * w);
  for (int t = 0; t < w; ++t)
    for (int i = t; i < w; ++i) D[i * w + t] = entry(S, i, t);
  for (int t = 0; t < w; ++t) {
    const ld* Dt = D + t * w;
    const ld p = Dt[t] - dot1(Dt, Dt, t);
    if (p < _in.thr) return S.f + t;
    const ld d = std::sqrt(p);
    D[t * w + t] = d;
    int i = t + 1;
    // Four rows side by side: one sum at a time would wait on the adder's latency.
    for (; i + 3 < w; i += 4) {
      const ld* a[4] = {D + i * w, D + (i + 1) * w, D + (i + 2) * w, D + (i + 3) * w};
      ld c[4] = {0, 0, 0, 0};
      dotN1<4, plainLd>(a, Dt, 0, t, c);
      for (int q = 0; q < 4; ++q) D[(i + q) * w + t] = (D[(i + q) * w + t] - c[q]) / d;
    }
    for (; i < w; ++i) D[i * w + t] = (D[i * w + t] - dot1(D + i * w, Dt, t)) / d;
  }
  for (int t = 0; t < w; ++t)
    for (int i = t; i < w; ++i) entry(S, i, t) = D[i * w + t];
  return 0;
}

// Rows r0 .. r1 - 1 below J's diagonal block: L(i, t) = (A(i, t) - sum L(i, k) L(t, k)) / L(t, t).
// D is the factored diagonal block, split when Ds.
void supFact::solve_rows(int J, int r0, int r1, const ld* D, bool Ds, Work& W) const {
  if (Ds)
    solve_rows_g<splitLd>(J, r0, r1, D, W);
  else
    solve_rows_g<plainLd>(J, r0, r1, D, W);
}

template <class GD>
void supFact::solve_rows_g(int J, int r0, int r1, const ld* D, Work& W) const {
  const Sup& S = _sn[J];
  const int w = S.w;
  ld* P = room(W.Pr, static_cast<size_t>(r1 - r0) * w);
  for (int t = 0; t < w; ++t) {
    const ld* src = col(S, t);
    for (int i = r0; i < r1; ++i) mov_ld(P[static_cast<size_t>(i - r0) * w + t], src[i]);
  }
  // Two rows against two columns at a time; the second column's last term, on the entry just
  // found, ends its sum in the same ascending order as a lone row's.
  int i = r0;
  for (; i + 1 < r1; i += 2) {
    ld* x0 = P + static_cast<size_t>(i - r0) * w;
    ld* x1 = x0 + w;
    int t = 0;
    for (; t + 1 < w; t += 2) {
      const ld* D0 = D + t * w;
      const ld* D1 = D0 + w;
      ld c[4];
      dot22<plainLd, GD>(x0, x1, D0, D1, t, c);
      const ld d0 = GD::at(D0 + t), d10 = GD::at(D1 + t), d1 = GD::at(D1 + t + 1);
      x0[t] = (x0[t] - c[0]) / d0;
      x1[t] = (x1[t] - c[2]) / d0;
      x0[t + 1] = (x0[t + 1] - (c[1] + x0[t] * d10)) / d1;
      x1[t + 1] = (x1[t + 1] - (c[3] + x1[t] * d10)) / d1;
    }
    if (t < w) {
      ld v0, v1;
      dot21<plainLd, GD>(x0, x1, D + t * w, t, v0, v1);
      const ld d = GD::at(D + t * w + t);
      x0[t] = (x0[t] - v0) / d;
      x1[t] = (x1[t] - v1) / d;
    }
  }
  if (i < r1) {
    ld* x = P + static_cast<size_t>(i - r0) * w;
    for (int t = 0; t < w; ++t)
      x[t] = (x[t] - dot1<plainLd, GD>(x, D + t * w, t)) / GD::at(D + t * w + t);
  }
  for (int t = 0; t < w; ++t) {
    ld* dst = col(S, t);
    for (int r = r0; r < r1; ++r) mov_ld(dst[r], P[static_cast<size_t>(r - r0) * w + t]);
  }
}

void supFact::row_work(int J, const int* pos, std::vector<double>& wt) const {
  const Sup& S = _sn[J];
  wt.assign(S.m, 0);
  for (int u = _uPtr[J]; u < _uPtr[J + 1]; ++u) {
    const Sup& K = _sn[_uK[u]];
    const int p1 = _uP1[u], p2 = _uP2[u];
    const int* Rk = K.R - K.w;
    // K's row i meets the columns of J that K's rows p1 .. min(i, p2 - 1) stand for.
    for (int i = p1; i < K.m; ++i)
      wt[pos[Rk[i]]] += static_cast<double>(K.w) * (std::min(i, p2 - 1) - p1 + 1);
  }
}

void supFact::size_work(Work& W) const {
  int maxM = 0;
  for (const Sup& S : _sn) maxM = std::max(maxM, S.m);
  room(W.pos, static_cast<size_t>(_in.n) + 1);
  room(W.rel, static_cast<size_t>(maxM));
  room(W.Pr, static_cast<size_t>(maxM) * MAX_SUP_WIDTH);
  room(W.D, static_cast<size_t>(MAX_SUP_WIDTH) * MAX_SUP_WIDTH);
  room(W.Ds, static_cast<size_t>(MAX_SUP_WIDTH) * MAX_SUP_WIDTH);
}

bool supFact::split_diag(int J, Work& W) const {
  const int w = _sn[J].w;
  for (int t = 0; t < w; ++t)
    if (!split_copy(W.D.data() + t * w, t + 1, W.Ds.data() + t * w)) return false;
  return true;
}

int supFact::factor_one(int J, Work& W) const {
  const Sup& S = _sn[J];
  int* pos = room(W.pos, static_cast<size_t>(_in.n) + 1);
  set_pos(S, pos);
  fill_rows(J, 0, S.m);
  update_rows(J, 0, S.m, pos, W);
  const int fc = factor_diag(J, W);
  if (fc) return fc;
  if (S.m > S.w) {
    const bool Ds = split_diag(J, W);
    solve_rows(J, S.w, S.m, Ds ? W.Ds.data() : W.D.data(), Ds, W);
  }
  seal_sup(J, W.Pr.data());
  return 0;
}

int supFact::run(const std::function<int(int)>& poll, int& failCol) {
  failCol = 0;
  int nThr = _in.nThreads;
  if (nThr <= 0) {
    nThr = get_nCores();
    if (_total < THREAD_WORK) nThr = 1;
  }
  const int end = nThr <= 1 ? run_serial(poll, failCol) : run_threads(nThr, poll, failCol);
  unseal_all(nThr);
  return end;
}

int supFact::run_serial(const std::function<int(int)>& poll, int& failCol) {
  Work W;
  size_work(W);
  int done = 0;
  for (int J = 0; J < static_cast<int>(_sn.size()); ++J) {
    const int fc = factor_one(J, W);
    if (fc) {
      failCol = fc;
      return supFactEnd::SF_SINGULAR;
    }
    const int before = done;
    done += _sn[J].w;
    if (done / POLL_COLUMNS != before / POLL_COLUMNS && !poll(done))
      return supFactEnd::SF_CANCELLED;
  }
  return supFactEnd::SF_DONE;
}

}  // namespace supf

using supf::supFact;

int sup_factor(const supFactIn& in, const std::function<int(int)>& poll, int& failCol) {
  failCol = 0;
  if (in.n <= 0) return supFactEnd::SF_DONE;
  supFact f(in);
  f.partition();
  return f.run(poll, failCol);
}

long double sup_ops(const supFactIn& in, int last, bool withLast) {
  long double ops = 0;
  for (int k = 1; k <= last; ++k) {
    const int64_t m = in.xl[k + 1] - in.xl[k];
    const int* s = in.sub + in.xs[k];
    // Column k's entry in row s[i] updates that column: one square and the m - i - 1 below.
    // Subscripts ascend: when the last is in, the sum is m (m + 1) / 2, exact as the counts are
    // integers far below 2^64, without a pass over every entry of the factor.
    if (m > 0 && s[m - 1] <= last)
      ops += static_cast<long double>(m) * static_cast<long double>(m + 1) / 2;
    else
      for (int64_t i = 0; i < m && s[i] <= last; ++i) ops += static_cast<long double>(m - i);
    if (k < last || withLast) ops += static_cast<long double>(m) + 1;
  }
  return ops;
}
