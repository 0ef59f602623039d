// The factorization's task graph on threads: subtrees and top supernodes as tasks in the order
// of the elimination tree, the largest top supernodes in chunks of rows.
#include <algorithm>
#include <atomic>
#include <climits>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <queue>
#include <thread>
#include <utility>
#include <vector>

#include "analysis/supFactState.h"
#include "analysis/supTaskPool.h"

namespace supf {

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

}  // namespace supf
