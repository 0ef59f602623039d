#include "analysis/supTree.h"

#include <algorithm>
#include <queue>
#include <utility>

namespace supf {

namespace {

// A top supernode's rows are shared in chunks of shrinking work: each takes 1/GUIDE_PER_THREAD
// of a thread's share of what is left, none less than 1/MIN_CHUNK_PER_THREAD of a thread's share
// of the whole nor fewer than MIN_CHUNK_ROWS rows. The large first chunks keep the repeated
// packing of the updating columns rare; the small last ones leave no thread waiting long for
// the slowest (equal chunks of a quarter share each left up to a quarter of the phase idle).
constexpr int GUIDE_PER_THREAD = 2;
constexpr int MIN_CHUNK_PER_THREAD = 16;
constexpr int MIN_CHUNK_ROWS = 8;
// Subtrees are cut until none holds more than this share of the work per thread: with a
// quarter the 10k cube kept 10 subtrees, and 8 threads waited a quarter of that phase on the
// largest; finer cuts move more work into the shared top supernodes.
constexpr double SUBTREE_SHARE = 0.15;

}  // namespace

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

}  // namespace supf
