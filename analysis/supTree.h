// The supernodes of a symbolic factor, who updates whom, and how the elimination tree and a
// supernode's rows are cut into the threads' tasks: shared by the factor and the substitutions.
#pragma once

#include <vector>

#include "analysis/supFact.h"

namespace supf {

// Widest supernode: bounds the packed buffers; a pair of 128-entry rows stays in L1.
constexpr int MAX_SUP_WIDTH = 128;
constexpr int POLL_COLUMNS = 100;

// Columns f .. f + w - 1; rows: the w diagonal-block rows, then R[0 .. m - w - 1].
struct Sup {
  int f = 0, w = 0, m = 0;
  int parent = -1;
  const int* R = nullptr;
};

// The supernodes of the symbolic factor in column order; snOf (1-based) maps each column to
// its supernode.
std::vector<Sup> find_sups(const supFactIn& in, std::vector<int>& snOf);

// The supernodes that update each J: K[ptr[J] ..], ascending, with their places p1 .. p2 - 1
// in J's columns.
struct supUpdates {
  std::vector<int> ptr, K, p1, p2;
};
supUpdates find_updates(const std::vector<Sup>& sn, const std::vector<int>& snOf);

// Cuts the largest subtrees of the elimination tree at their roots until each holds a small
// share of a thread's work. The roots cut off (top, closed under ancestors) are the top
// supernodes, run as tasks above the subtrees; trees holds the rest, each subtree's
// supernodes ascending.
void cut_tree(const std::vector<Sup>& sn, const std::vector<double>& work, int nThr,
              std::vector<char>& top, std::vector<std::vector<int>>& trees);

// Boundaries r0 = cut[0] < cut[1] < ... = r1 of chunks of rows whose work (wt[i - r0] for row
// i) shrinks as the thread count sets; the largest come first, as the pool hands the tasks out
// in order.
void guided_cuts(int r0, int r1, const double* wt, int nThr, std::vector<int>& cut);

}  // namespace supf
