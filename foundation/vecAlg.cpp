// Algorithms on genvec used by the model lists, the plot's drawing order and the wave theories.
#include "foundation/vecAlg.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/myMath.h"
#include "foundation/point.h"
#include "platform/Host.h"

void clr_bits(genvec<int>& v, int mask) {
  if (v.nelm() < 1) return;
  // Handled apart because "e &= ~0" would leave each element as it is. Any other mask takes out
  // just its own bits: mask 6 turns 7 into 1.
  if (mask == 0) {
    std::fill(v.at(1), v.at(v.nelm() + 1), 0);
    return;
  }
  std::for_each(v.at(1), v.at(v.nelm() + 1), [mask](int& e) { e &= ~mask; });
}

void set_all(genvec<int>& v, int value) {
  if (v.nelm() > 0) std::fill(v.at(1), v.at(v.nelm() + 1), value);
}

void set_ones(genvec<int>& v) { set_all(v, 1); }

void clear(genvec<long>& v) {
  if (v.nelm() > 0) std::fill(v.at(1), v.at(v.nelm() + 1), 0L);
}

void clear(genvec<long double>& v) {
  if (v.nelm() > 0) std::fill(v.at(1), v.at(v.nelm() + 1), 0.0L);
}

void reverse(genvec<int>& v) {
  if (v.nelm() > 1) std::reverse(v.at(1), v.at(v.nelm() + 1));
}

// The value must not be zero: zero marks a free slot, and one placed before larger values would
// break the order that the next insertion relies on.
int ins_sorted(genvec<int>& v, int lo, int hi, int value) {
  // As the zeros stand last, slot hi alone tells whether there is room.
  if (lo > hi || *v.at(hi) != 0) return 0;
  long av = std::labs(value);
  for (int i = lo; i <= hi; ++i) {
    int s = *v.at(i);
    if (s == 0) {
      *v.at(i) = value;
      return 1;
    }
    if (std::labs(s) > av) {
      // Finds the last used slot, so that only used slots move up by one. Inserting 5 into 2, -5,
      // 7, 0 stops at 7, moves it to the fourth slot and gives 2, -5, 5, 7.
      int j = hi;
      while (j > i && *v.at(j) == 0) --j;
      std::copy_backward(v.at(i), v.at(j + 1), v.at(j + 2));
      *v.at(i) = value;
      return 1;
    }
  }
  return 0;  // not reached: slot hi is free
}

namespace {

// Re-entry guard: the progress display lets window messages through while sorting.
bool sorting = false;

}  // namespace

// Binary insertion: point i is placed among the i - 1 already ordered, and only their numbers
// move, never the points.
int sort_depth(const genvec<point>& pts, genvec<int>& order) {
  if (sorting) return 0;
  sorting = true;
  int n = pts.nelm();
  if (order.nelm() != n && !order.resize(n)) {
    sorting = false;
    return 0;
  }
  if (n == 0) {
    sorting = false;
    return 0;
  }
  set_all(order, 0);
  *order.at(1) = 1;
  int* ord = order.at(0);  // 1-based
  for (int i = 2; i <= n; ++i) {
    if (i % 100 == 0 && prg_tick(0) && host().has_frame()) {
      sho_lngVal("sort depth", i);
      ord = order.at(0);  // a handler may have moved it
    }
    long double zi = pts.at(i)->z;
    int low = 1, high = i - 1, mid = 1;
    long double d = 0;
    while (low <= high) {
      mid = (low + high) / 2;
      d = zi - pts.at(ord[mid])->z;
      if (d < 0)
        high = mid - 1;
      else if (d > 0)
        low = mid + 1;
      else
        break;
    }
    // The sign of the last comparison decides the side of mid. With z of 1 and 3 in order, a new 2
    // ends at mid 2 with d = -1 and takes place 2. On equal z the new point goes in front of the
    // one met.
    int place = d > 0 ? mid + 1 : mid;
    std::copy_backward(ord + place, ord + i, ord + i + 1);
    ord[place] = i;
  }
  sorting = false;
  return 1;
}

int solve_linEq(genvec<long double>& A, genvec<long double>& x, genvec<long double>& b,
                genvec<int>& rowOff) {
  int n = b.nelm();
  if (n < 1) return 0;
  if (static_cast<long>(A.nelm()) < static_cast<long>(n) * n || x.nelm() < n || rowOff.nelm() < n) {
    Msg.bugf("solve_linEq: A, x or rowOff too small for n= %d", n);
    return 0;
  }
  long double* a = A.at(0);
  long double* xv = x.at(0);
  long double* bv = b.at(0);
  int* off = rowOff.at(0);
  // Row i, column j, both from 1: with n = 3 and no swap yet, el(2, 1) is a[4].
  auto el = [&](int i, int j) -> long double& { return a[off[i] + j]; };

  for (int i = 1; i <= n; ++i) {
    xv[i] = 0;
    off[i] = (i - 1) * n;
  }
  for (int k = 1; k < n; ++k) {
    int p = k;
    long double big = rAbs(el(k, k));
    for (int i = k + 1; i <= n; ++i) {
      long double v = rAbs(el(i, k));
      if (v > big) {
        big = v;
        p = i;
      }
    }
    if (near_zero(big, ZERO_TOL)) return 0;
    if (p != k) {
      // Swapping two offsets exchanges the rows without moving A's elements; b has no such
      // indirection, so its values are swapped themselves.
      std::swap(off[p], off[k]);
      std::swap(bv[p], bv[k]);
    }
    for (int i = k + 1; i <= n; ++i) {
      if (rAbs(el(k, k)) < ZERO_TOL) return 0;
      long double f = el(i, k) / chk_div(el(k, k));
      // Column k below the pivot keeps its old values, since back substitution reads only the
      // diagonal and what lies right of it.
      for (int j = k + 1; j <= n; ++j) el(i, j) -= f * el(k, j);
      bv[i] -= f * bv[k];
    }
  }
  // The elimination loop checks pivots up to n - 1 only; this covers the last one, and the sole
  // one when n is 1.
  if (near_zero(el(n, n), ZERO_TOL)) return 0;
  xv[n] = bv[n] / chk_div(el(n, n));
  for (int i = n - 1; i >= 1; --i) {
    long double s = bv[i];
    for (int j = i + 1; j <= n; ++j) s -= el(i, j) * xv[j];
    if (near_zero(el(i, i), ZERO_TOL)) return 0;
    xv[i] = s / el(i, i);
  }
  return 1;
}
