// Supernodal numeric Cholesky factorization: runs of columns with nested structure form
// supernodes whose updates are dense products of packed rows. Threads take independent subtrees
// of the elimination tree and the top supernodes above them as tasks once their children are
// done, the largest top supernodes in chunks of rows. Every entry sums its terms in one fixed
// order, so the factor does not depend on the number of threads.
#include "analysis/supFact.h"

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <queue>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/Global.h"

namespace {

using ld = long double;

// Widest supernode: bounds the packed buffers; a pair of 128-entry rows stays in L1.
constexpr int MAX_SUP_WIDTH = 128;
// A top supernode's rows are shared in chunks of shrinking work: each takes 1/GUIDE_PER_THREAD
// of a thread's share of what is left, none less than 1/MIN_CHUNK_PER_THREAD of a thread's share
// of the whole nor fewer than MIN_CHUNK_ROWS rows. The large first chunks keep the repeated
// packing of the updating columns rare; the small last ones leave no thread waiting long for
// the slowest (equal chunks of a quarter share each left up to a quarter of the phase idle).
constexpr int GUIDE_PER_THREAD = 2;
constexpr int MIN_CHUNK_PER_THREAD = 16;
constexpr int MIN_CHUNK_ROWS = 8;
// Multiply-adds below which a top supernode is not worth splitting.
constexpr double SPLIT_WORK = 1e6;
// A top supernode with less than this share of a thread's work runs as one task: the threads
// then take whole supernodes of separate branches rather than chunks of each in turn.
constexpr double TOP_CHUNK_SHARE = 0.02;
// Multiply-adds below which an automatic thread count stays at one.
constexpr double THREAD_WORK = 2e7;
// Subtrees are cut until none holds more than this share of the work per thread: with a
// quarter the 10k cube kept 10 subtrees, and 8 threads waited a quarter of that phase on the
// largest; finer cuts move more work into the shared top supernodes.
constexpr double SUBTREE_SHARE = 0.15;
// Entries below which one thread puts the finished supernodes back into columns.
constexpr size_t UNSEAL_ALONE = size_t{1} << 20;
constexpr auto POLL_EVERY = std::chrono::milliseconds(20);
constexpr int POLL_COLUMNS = 100;

// Rows of a supernode packed at a time by the substitutions.
constexpr int SOLVE_CHUNK = 64;
// Multiply-adds of a pass below which an automatic thread count stays at one, and the columns
// of a top supernode that one thread takes at a time.
constexpr double SOLVE_THREAD_WORK = 2e6;
constexpr int SOLVE_COL_CHUNK = 16;

// A plain copy of a long double as 16 bytes: through the x87 unit an 80-bit load and store cost
// many times a multiply-add.
inline void mov_ld(ld& dst, const ld& src) { std::memcpy(&dst, &src, sizeof(ld)); }

// How a kernel reads an entry. A finished supernode's rows below its diagonal block are kept
// split in their own 16 bytes as two doubles, hi + lo equal to the long double exactly: two
// 64-bit loads and an exact add cost far less than one 80-bit load, and give the same value.
struct plainLd {
  static ld at(const ld* p) { return *p; }
};
struct splitLd {
  static ld at(const ld* p) {
    double d[2];
    std::memcpy(d, p, sizeof d);
    return static_cast<ld>(d[0]) + static_cast<ld>(d[1]);
  }
};
// The split needs a 64-bit significand in 16 bytes (x86's extended format).
constexpr bool SPLIT_OK = sizeof(ld) == 2 * sizeof(double) && LDBL_MANT_DIG == 64;

// *p as d[0] + d[1] exactly; false when it does not split so. A normal value within the range
// of double is split by its bits (d[0] the significand's top 53, d[1] the last 11): the round
// trip through the x87 unit costs a chain of dependent loads and stores per entry. Any exact
// pair reads back as the same value.
inline bool split_one(const ld* p, double d[2]) {
  constexpr int BIAS_LD = 16383, BIAS_D = 1023, LOW_BITS = 11;
  constexpr uint64_t FRAC_D = (uint64_t{1} << 52) - 1;
  uint64_t m;
  uint16_t se;
  std::memcpy(&m, p, sizeof m);
  std::memcpy(&se, reinterpret_cast<const char*>(p) + sizeof m, sizeof se);
  const int e = (se & 0x7fff) - BIAS_LD;
  const bool neg = se >> 15;
  // The last 11 bits scaled by 2^(e - 63) must stay a normal double, d[0] too.
  if ((m >> 63) && e - 63 + BIAS_D >= 1 && e + BIAS_D <= 2046) {
    const uint64_t hb =
        uint64_t{neg} << 63 | static_cast<uint64_t>(e + BIAS_D) << 52 | ((m >> LOW_BITS) & FRAC_D);
    const uint64_t sb = static_cast<uint64_t>(e - 63 + BIAS_D) << 52;
    double scale;
    std::memcpy(&d[0], &hb, sizeof hb);
    std::memcpy(&scale, &sb, sizeof sb);
    const double lo = static_cast<double>(m & ((uint64_t{1} << LOW_BITS) - 1)) * scale;
    d[1] = neg ? -lo : lo;
    return true;
  }
  const ld v = *p;
  d[0] = static_cast<double>(v);
  d[1] = static_cast<double>(v - d[0]);
  // Beyond the range of double (or not finite) the pair would not give v back.
  return static_cast<ld>(d[0]) + static_cast<ld>(d[1]) == v;
}

// dst[i] := src[i] split, i < n; false (dst unusable) when an entry does not split exactly.
inline bool split_copy(const ld* src, int n, ld* dst) {
  if (!SPLIT_OK) return false;
  for (int i = 0; i < n; ++i) {
    double d[2];
    if (!split_one(src + i, d)) return false;
    std::memcpy(dst + i, d, sizeof d);
  }
  return true;
}

// Sums of a[k] * b[k] for k ascending from 0: every kernel accumulates each entry this way, so
// the 1x1, 2x1 and 2x2 forms give the same bits for the same entry.
// GA reads the a operands, GB the b operands.
template <class GA = plainLd, class GB = GA>
inline ld dot1(const ld* a, const ld* b, int w) {
  ld s = 0;
  for (int k = 0; k < w; ++k) s += GA::at(a + k) * GB::at(b + k);
  return s;
}

// c[q] += a_q[k] * b[k], q < N (4, 2 or 1), for k ascending from k0 to k1 - 1, the a operands
// read through GA: four sums in flight hide the latency of the x87 adder that one or two chains
// wait on. Each sum is the same whatever N.
template <int N, class GA>
inline void dotN1(const ld* const* a, const ld* b, int k0, int k1, ld* c) {
  static_assert(N == 4 || N == 2 || N == 1);
  if constexpr (N == 4) {
    ld s0 = c[0], s1 = c[1], s2 = c[2], s3 = c[3];
    const ld *a0 = a[0], *a1 = a[1], *a2 = a[2], *a3 = a[3];
    for (int k = k0; k < k1; ++k) {
      const ld bk = b[k];
      s0 += GA::at(a0 + k) * bk;
      s1 += GA::at(a1 + k) * bk;
      s2 += GA::at(a2 + k) * bk;
      s3 += GA::at(a3 + k) * bk;
    }
    c[0] = s0;
    c[1] = s1;
    c[2] = s2;
    c[3] = s3;
  } else if constexpr (N == 2) {
    ld s0 = c[0], s1 = c[1];
    const ld *a0 = a[0], *a1 = a[1];
    for (int k = k0; k < k1; ++k) {
      const ld bk = b[k];
      s0 += GA::at(a0 + k) * bk;
      s1 += GA::at(a1 + k) * bk;
    }
    c[0] = s0;
    c[1] = s1;
  } else {
    ld s0 = c[0];
    const ld* a0 = a[0];
    for (int k = k0; k < k1; ++k) s0 += GA::at(a0 + k) * b[k];
    c[0] = s0;
  }
}

template <class GA = plainLd, class GB = GA>
inline void dot21(const ld* a0, const ld* a1, const ld* b, int w, ld& c0, ld& c1) {
  ld s0 = 0, s1 = 0;
  for (int k = 0; k < w; ++k) {
    const ld bk = GB::at(b + k);
    s0 += GA::at(a0 + k) * bk;
    s1 += GA::at(a1 + k) * bk;
  }
  c0 = s0;
  c1 = s1;
}

// Four sums and two operands fill the eight x87 registers: the block is bound by arithmetic,
// not by the 80-bit loads and stores of a target entry per multiply-add.
template <class GA = plainLd, class GB = GA>
inline void dot22(const ld* a0, const ld* a1, const ld* b0, const ld* b1, int w, ld c[4]) {
  ld s00 = 0, s01 = 0, s10 = 0, s11 = 0;
  for (int k = 0; k < w; ++k) {
    // One operand of each pair live at a time: a fifth register would spill an accumulator.
    const ld y0 = GB::at(b0 + k), y1 = GB::at(b1 + k);
    const ld x0 = GA::at(a0 + k);
    s00 += x0 * y0;
    s01 += x0 * y1;
    const ld x1 = GA::at(a1 + k);
    s10 += x1 * y0;
    s11 += x1 * y1;
  }
  c[0] = s00;
  c[1] = s01;
  c[2] = s10;
  c[3] = s11;
}

// The three sums of a column pair's own diagonal: y0.y0, y1.y0 and y1.y1, each as dot1 forms
// it; side by side they hide the adder's latency that one chain at a time waits on.
template <class G>
inline void dot_diag(const ld* y0, const ld* y1, int w, ld& c00, ld& c10, ld& c11) {
  ld s00 = 0, s10 = 0, s11 = 0;
  for (int k = 0; k < w; ++k) {
    const ld a = G::at(y0 + k), b = G::at(y1 + k);
    s00 += a * a;
    s10 += b * a;
    s11 += b * b;
  }
  c00 = s00;
  c10 = s10;
  c11 = s11;
}

template <class T>
T* room(std::vector<T>& v, size_t n) {
  if (v.size() < n) v.resize(n);
  return v.data();
}

// Columns f .. f + w - 1; rows: the w diagonal-block rows, then R[0 .. m - w - 1].
struct Sup {
  int f = 0, w = 0, m = 0;
  int parent = -1;
  const int* R = nullptr;
};

// One thread's buffers.
struct Work {
  std::vector<int> pos;  // row -> place in the current target supernode's rows
  std::vector<int> rel;
  std::vector<ld> Pr, D, Ds;
};

// Threads that run the tasks 0 .. nTask - 1 of one job at a time while the caller polls.
class taskPool {
 public:
  using Job = std::function<void(int task, int worker)>;
  explicit taskPool(int nThr) {
    for (int i = 0; i < nThr; ++i) _th.emplace_back([this, i] { loop(i); });
  }
  ~taskPool() {
    {
      std::lock_guard<std::mutex> lk(_mu);
      _quit = true;
    }
    _cvWork.notify_all();
    for (std::thread& t : _th) t.join();
  }
  // poll runs on the calling thread at the start and then every POLL_EVERY until all is done.
  void run(int nTask, const Job& job, const std::function<void()>& poll) {
    poll();
    if (nTask <= 0) return;
    std::unique_lock<std::mutex> lk(_mu);
    _job = &job;
    _nTask = nTask;
    _next = _done = 0;
    ++_gen;
    _cvWork.notify_all();
    while (_done < _nTask) {
      if (_cvDone.wait_for(lk, POLL_EVERY) == std::cv_status::timeout) {
        lk.unlock();
        poll();
        lk.lock();
      }
    }
    _job = nullptr;
  }

 private:
  void loop(int id) {
    uint64_t seen = 0;
    std::unique_lock<std::mutex> lk(_mu);
    for (;;) {
      _cvWork.wait(lk, [&] { return _quit || _gen != seen; });
      if (_quit) return;
      seen = _gen;
      while (_job && _next < _nTask) {
        const int t = _next++;
        const Job* job = _job;
        lk.unlock();
        (*job)(t, id);
        lk.lock();
        if (++_done == _nTask) _cvDone.notify_all();
      }
    }
  }
  std::vector<std::thread> _th;
  std::mutex _mu;
  std::condition_variable _cvWork, _cvDone;
  const Job* _job = nullptr;
  int _nTask = 0, _next = 0, _done = 0;
  uint64_t _gen = 0;
  bool _quit = false;
};

// Boundaries r0 = cut[0] < cut[1] < ... = r1 of chunks of rows whose work (wt[i - r0] for row
// i) shrinks as GUIDE_PER_THREAD and MIN_CHUNK_PER_THREAD set; the largest come first, as the
// pool hands the tasks out in order.
void guided_cuts(int r0, int r1, const double* wt, int nThr, std::vector<int>& cut) {
  cut.assign(1, r0);
  double left = 0;
  for (int i = r0; i < r1; ++i) left += wt[i - r0];
  if (!(left > 0)) {
    cut.push_back(r1);
    return;
  }
  const double least = left / (static_cast<double>(MIN_CHUNK_PER_THREAD) * nThr);
  int i = r0;
  while (i < r1) {
    const double want = std::max(least, left / (static_cast<double>(GUIDE_PER_THREAD) * nThr));
    double got = 0;
    const int start = i;
    while (i < r1 && (got < want || i - start < MIN_CHUNK_ROWS)) got += wt[i++ - r0];
    // A remainder too small for a chunk of its own joins this one.
    double rest = left - got;
    if (rest < 0.5 * least || r1 - i < MIN_CHUNK_ROWS) {
      i = r1;
      rest = 0;
    }
    left = rest;
    cut.push_back(i);
  }
}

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

// The supernodes of the symbolic factor in column order; snOf (1-based) maps each column to
// its supernode.
std::vector<Sup> find_sups(const supFactIn& in, std::vector<int>& snOf) {
  const int n = in.n;
  auto len = [&](int j) { return static_cast<int>(in.xl[j + 1] - in.xl[j]); };
  std::vector<Sup> sn;
  snOf.assign(n + 1, -1);
  // Column j + 1 joins j when j's structure is j + 1 and then j + 1's own.
  for (int j = 1; j <= n;) {
    Sup S;
    S.f = j;
    S.w = 1;
    for (int c = j; c < n && S.w < MAX_SUP_WIDTH; ++c, ++S.w)
      if (len(c) != len(c + 1) + 1 || len(c) == 0 || in.sub[in.xs[c]] != c + 1) break;
    const int l = j + S.w - 1;
    S.m = S.w + len(l);
    S.R = in.sub + in.xs[l];
    for (int c = j; c <= l; ++c) snOf[c] = static_cast<int>(sn.size());
    sn.push_back(S);
    j = l + 1;
  }
  for (Sup& S : sn) S.parent = S.m > S.w ? snOf[S.R[0]] : -1;
  return sn;
}

// The supernodes that update each J: uK[uPtr[J] ..], ascending, with their places p1 .. p2 - 1
// in J's columns (uP1, uP2).
struct supUpdates {
  std::vector<int> ptr, K, p1, p2;
};
supUpdates find_updates(const std::vector<Sup>& sn, const std::vector<int>& snOf) {
  const int ns = static_cast<int>(sn.size());
  supUpdates U;
  U.ptr.assign(ns + 1, 0);
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<int> fill(U.ptr.begin(), U.ptr.end() - 1);
    for (int k = 0; k < ns; ++k) {
      const Sup& K = sn[k];
      for (int i = K.w; i < K.m;) {
        const int J = snOf[K.R[i - K.w]];
        const int p1 = i;
        while (i < K.m && snOf[K.R[i - K.w]] == J) ++i;
        if (pass == 0) {
          ++U.ptr[J + 1];
          continue;
        }
        const int u = fill[J]++;
        U.K[u] = k;
        U.p1[u] = p1;
        U.p2[u] = i;
      }
    }
    if (pass == 0) {
      for (int J = 0; J < ns; ++J) U.ptr[J + 1] += U.ptr[J];
      U.K.resize(U.ptr[ns]);
      U.p1.resize(U.ptr[ns]);
      U.p2.resize(U.ptr[ns]);
    }
  }
  return U;
}

// Cuts the largest subtrees of the elimination tree at their roots until each holds a small
// share of a thread's work. The roots cut off (top, closed under ancestors) are the top
// supernodes, run as tasks above the subtrees; trees holds the rest, each subtree's
// supernodes ascending.
void cut_tree(const std::vector<Sup>& sn, const std::vector<double>& work, int nThr,
              std::vector<char>& top, std::vector<std::vector<int>>& trees) {
  const int ns = static_cast<int>(sn.size());
  std::vector<double> sub(work);
  double total = 0;
  std::vector<int> childPtr(ns + 1, 0), child(ns);
  for (int J = 0; J < ns; ++J) {
    total += work[J];
    if (sn[J].parent >= 0) {
      sub[sn[J].parent] += sub[J];  // children precede their parent
      ++childPtr[sn[J].parent + 1];
    }
  }
  for (int J = 0; J < ns; ++J) childPtr[J + 1] += childPtr[J];
  {
    std::vector<int> fill(childPtr.begin(), childPtr.end() - 1);
    for (int J = 0; J < ns; ++J)
      if (sn[J].parent >= 0) child[fill[sn[J].parent]++] = J;
  }
  using Item = std::pair<double, int>;
  std::priority_queue<Item> heap;
  for (int J = 0; J < ns; ++J)
    if (sn[J].parent < 0) heap.push({sub[J], J});
  top.assign(ns, 0);
  const double limit = SUBTREE_SHARE * total / nThr;
  while (!heap.empty() && heap.top().first > limit) {
    const int J = heap.top().second;
    heap.pop();
    top[J] = 1;
    for (int c = childPtr[J]; c < childPtr[J + 1]; ++c) heap.push({sub[child[c]], child[c]});
  }
  trees.clear();
  while (!heap.empty()) {
    std::vector<int> nodes;
    std::vector<int> stack = {heap.top().second};
    heap.pop();
    while (!stack.empty()) {
      const int J = stack.back();
      stack.pop_back();
      nodes.push_back(J);
      for (int c = childPtr[J]; c < childPtr[J + 1]; ++c) stack.push_back(child[c]);
    }
    std::sort(nodes.begin(), nodes.end());
    trees.push_back(std::move(nodes));
  }
}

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

// The supernodes run as tasks in the order of the elimination tree: a supernode is ready when
// its children are done. A subtree is one task; a top supernode is one task when small, else
// its rows are shared in chunks (updates, then the diagonal block, then the rows below it), so
// that top supernodes of different branches run side by side instead of one at a time behind a
// barrier. Ready tasks go longest remaining path first: the supernodes on the way to the root
// wait on nothing else.
class supFact::dagRun {
 public:
  dagRun(supFact& f, int nThr);
  int run(const std::function<int(int)>& poll, int& failCol);

 private:
  enum Kind { T_TREE, T_ONE, T_UPD, T_DIAG, T_SOLVE, T_SEAL };
  struct Task {
    double prio;
    int seq, kind, J, a, b;
    bool operator<(const Task& o) const { return prio != o.prio ? prio < o.prio : seq > o.seq; }
  };
  // A shared top supernode's chunks in flight and its factored diagonal block.
  struct Big {
    std::vector<int> updCut, solCut;
    std::vector<ld> D, Ds;
    bool split = false;
    int left = 0;
  };
  // What a task leaves to the bookkeeping: a supernode done (J >= 0, with the columns it adds),
  // a chunk done, or a diagonal block whose rows below follow.
  static constexpr int CHUNK_DONE = -2, ROWS_FOLLOW = -3;

  void lower_fail(int c) {
    int cur = _fail.load();
    while (c < cur && !_fail.compare_exchange_weak(cur, c)) {
    }
  }
  // The rest are called with _mu held, but run_task.
  void push(int kind, int J, int a, int b, double prio) {
    _ready.push({prio, _seq++, kind, J, a, b});
  }
  void start_top(int J);
  void finish(int J, int w);
  std::pair<int, int> run_task(const Task& t, Work& W);
  void after_task(const Task& t, std::pair<int, int> r);
  void worker(Work& W);
  bool all_done() const { return _nLeft == 0 || (_err && _running == 0); }

  supFact& _f;
  const int _nThr;
  std::vector<char> _top;
  std::vector<std::vector<int>> _trees;
  std::vector<double> _path;  // work from each supernode to the root, its own included
  std::vector<int> _nKids;    // children of a top supernode not yet done
  std::vector<Big> _big;
  double _splitAt = 0;

  std::mutex _mu;
  std::condition_variable _cvWork, _cvDone;
  std::priority_queue<Task> _ready;
  int _seq = 0, _nLeft = 0, _running = 0;
  bool _quit = false;
  std::exception_ptr _err;  // a worker's failure (out of memory), raised on the calling thread
  std::atomic<int> _fail{INT_MAX}, _done{0};
  std::atomic<bool> _stop{false};
};

supFact::dagRun::dagRun(supFact& f, int nThr) : _f(f), _nThr(nThr) {
  const int ns = static_cast<int>(f._sn.size());
  cut_tree(f._sn, f._work, nThr, _top, _trees);
  _path.assign(ns, 0);
  for (int J = ns - 1; J >= 0; --J)
    _path[J] = f._work[J] + (f._sn[J].parent >= 0 ? _path[f._sn[J].parent] : 0);
  _nKids.assign(ns, 0);
  for (int J = 0; J < ns; ++J)
    if (f._sn[J].parent >= 0 && _top[f._sn[J].parent]) ++_nKids[f._sn[J].parent];
  _nLeft = static_cast<int>(_trees.size());
  for (int J = 0; J < ns; ++J) _nLeft += _top[J];

  // The chunks of the large top supernodes, cut here so that the workers do not allocate.
  _big.resize(ns);
  _splitAt = std::max(SPLIT_WORK, TOP_CHUNK_SHARE * f._total / nThr);
  std::vector<int> pos(static_cast<size_t>(f._in.n) + 1);
  std::vector<double> wt;
  for (int J = 0; J < ns; ++J) {
    if (!_top[J] || f._work[J] < _splitAt) continue;
    const Sup& S = f._sn[J];
    f.set_pos(S, pos.data());
    f.row_work(J, pos.data(), wt);
    guided_cuts(0, S.m, wt.data(), nThr, _big[J].updCut);
    if (S.m == S.w) continue;
    wt.assign(S.m - S.w, 1.0);
    guided_cuts(S.w, S.m, wt.data(), nThr, _big[J].solCut);
  }
}

void supFact::dagRun::start_top(int J) {
  if (_f._work[J] < _splitAt) {
    push(T_ONE, J, 0, 0, _path[J]);
    return;
  }
  Big& G = _big[J];
  G.left = static_cast<int>(G.updCut.size()) - 1;
  for (int c = 0; c < G.left; ++c) push(T_UPD, J, G.updCut[c], G.updCut[c + 1], _path[J]);
}

// A supernode (or a subtree whose root is J) is done: its parent may be ready.
void supFact::dagRun::finish(int J, int w) {
  _done += w;
  --_nLeft;
  const int P = _f._sn[J].parent;
  if (P >= 0 && _top[P] && --_nKids[P] == 0) start_top(P);
  if (_nLeft == 0) _cvDone.notify_all();
}

// Every supernode whose first column lies below a failed pivot still runs, none above it: the
// failure reported is the one a single pass in column order meets first.
std::pair<int, int> supFact::dagRun::run_task(const Task& t, Work& W) {
  if (t.kind == T_TREE) {
    for (int J : _trees[t.J]) {
      if (_stop.load()) break;
      if (_f._sn[J].f > _fail.load()) continue;
      const int fc = _f.factor_one(J, W);
      if (fc) lower_fail(fc);
      _done += _f._sn[J].w;
    }
    return {_trees[t.J].back(), 0};
  }
  const Sup& S = _f._sn[t.J];
  const bool skip = _stop.load() || S.f > _fail.load();
  if (t.kind == T_ONE) {
    const int fc = skip ? 0 : _f.factor_one(t.J, W);
    if (fc) lower_fail(fc);
    return {t.J, S.w};
  }
  Big& G = _big[t.J];
  if (t.kind == T_SEAL) {
    if (!skip) _f.seal_sup(t.J, W.Pr.data());
    std::vector<ld>().swap(G.D);
    std::vector<ld>().swap(G.Ds);
    return {t.J, S.w};
  }
  if (t.kind == T_UPD || t.kind == T_SOLVE) {
    if (skip) return {CHUNK_DONE, 0};
    if (t.kind == T_SOLVE) {
      _f.solve_rows(t.J, t.a, t.b, G.split ? G.Ds.data() : G.D.data(), G.split, W);
      return {CHUNK_DONE, 0};
    }
    int* pos = room(W.pos, static_cast<size_t>(_f._in.n) + 1);
    _f.set_pos(S, pos);
    _f.fill_rows(t.J, t.a, t.b);
    _f.update_rows(t.J, t.a, t.b, pos, W);
    return {CHUNK_DONE, 0};
  }
  // The diagonal block, kept for the chunks of the rows below it.
  const int fc = skip ? 0 : _f.factor_diag(t.J, W);
  if (fc) lower_fail(fc);
  if (skip || fc || S.m == S.w) return {t.J, S.w};
  G.split = _f.split_diag(t.J, W);
  const size_t wsq = static_cast<size_t>(S.w) * S.w;
  G.D.assign(W.D.begin(), W.D.begin() + wsq);
  if (G.split) G.Ds.assign(W.Ds.begin(), W.Ds.begin() + wsq);
  return {ROWS_FOLLOW, 0};
}

void supFact::dagRun::after_task(const Task& t, std::pair<int, int> r) {
  if (r.first >= 0) {
    finish(r.first, r.second);
    return;
  }
  Big& G = _big[t.J];
  if (r.first == ROWS_FOLLOW) {
    G.left = static_cast<int>(G.solCut.size()) - 1;
    for (int c = 0; c < G.left; ++c) push(T_SOLVE, t.J, G.solCut[c], G.solCut[c + 1], _path[t.J]);
    return;
  }
  if (--G.left > 0) return;
  if (t.kind == T_UPD) {
    push(T_DIAG, t.J, 0, 0, _path[t.J]);
    return;
  }
  push(T_SEAL, t.J, 0, 0, _path[t.J]);
}

void supFact::dagRun::worker(Work& W) {
  std::unique_lock<std::mutex> lk(_mu);
  for (;;) {
    _cvWork.wait(lk, [&] { return _quit || !_ready.empty(); });
    if (_quit) return;
    const Task t = _ready.top();
    _ready.pop();
    ++_running;
    lk.unlock();
    std::pair<int, int> r{CHUNK_DONE, 0};
    try {
      r = run_task(t, W);
    } catch (...) {
      lk.lock();
      if (!_err) _err = std::current_exception();
      _stop = true;
      --_running;
      _cvDone.notify_all();
      continue;
    }
    lk.lock();
    --_running;
    const size_t before = _ready.size();
    after_task(t, r);
    const size_t added = _ready.size() - std::min(before, _ready.size());
    if (added > 1)
      _cvWork.notify_all();
    else if (added == 1)
      _cvWork.notify_one();
  }
}

int supFact::dagRun::run(const std::function<int(int)>& poll, int& failCol) {
  std::vector<Work> works(_nThr);
  for (Work& W : works) _f.size_work(W);
  {
    std::lock_guard<std::mutex> lk(_mu);
    for (int t = 0; t < static_cast<int>(_trees.size()); ++t) {
      const int P = _f._sn[_trees[t].back()].parent;
      double w = 0;
      for (int J : _trees[t]) w += _f._work[J];
      push(T_TREE, t, 0, 0, w + (P >= 0 ? _path[P] : 0));
    }
    // Top supernodes without children in the tree (none in practice) are ready at once.
    for (int J = 0; J < static_cast<int>(_top.size()); ++J)
      if (_top[J] && _nKids[J] == 0) start_top(J);
  }
  std::vector<std::thread> th;
  th.reserve(_nThr);
  for (int i = 0; i < _nThr; ++i) th.emplace_back([this, &works, i] { worker(works[i]); });
  {
    // poll runs now, every POLL_EVERY, and with every column done.
    std::unique_lock<std::mutex> lk(_mu);
    for (bool last = false; !last;) {
      last = all_done();
      lk.unlock();
      if (!_stop.load() && !poll(_done.load())) _stop = true;
      lk.lock();
      if (!last) _cvDone.wait_for(lk, POLL_EVERY, [&] { return all_done(); });
    }
    _quit = true;
  }
  _cvWork.notify_all();
  for (std::thread& t : th) t.join();
  if (_err) std::rethrow_exception(_err);
  if (_stop.load()) return supFactEnd::SF_CANCELLED;
  if (_fail.load() == INT_MAX) return supFactEnd::SF_DONE;
  failCol = _fail.load();
  return supFactEnd::SF_SINGULAR;
}

int supFact::run_threads(int nThr, const std::function<int(int)>& poll, int& failCol) {
  dagRun d(*this, nThr);
  return d.run(poll, failCol);
}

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

int sup_solve(const supFactIn& in, long double* w, int nRhs, const std::function<int(int)>& poll) {
  if (in.n <= 0 || nRhs < 1) return 1;
  supSolve s(in, w, nRhs);
  return s.run(poll);
}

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
