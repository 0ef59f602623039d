// SparseMatrix: collection under a sorted key, compression into rows, products and the
// diagonal ratio of a stiffness partition.
#include "analysis/SparseMatrix.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/fmtC.h"
#include "foundation/myMath.h"
#include "foundation/strFun.h"

// Gathers matrix entries in arrival order, then turns them into compressed rows for products and
// lookups. set_size must come before add, because an entry's key is computed from the column
// count. While collecting, add finds an existing entry through the hash table and sums into it;
// _srtIdx is put in key order only when find_ins or build needs it. build then frees both and
// leaves the row arrays that mulVec, mulSymVec, get and cond read.
SparseMatrix::SparseMatrix(const char* name) { mystrcpy(_name, name ? name : "", sizeof _name); }

// Swapping with an empty vector releases the table's memory; the row and column counts and the
// name are kept.
void SparseMatrix::clear() {
  _nEnt = 0;
  _nEntMax = 0;
  std::vector<int>().swap(_slot);
  _sorted = 1;
  _srtIdx.free();
  _rowPtr.free();
  _colIdx.free();
  _key.free();
  _val.free();
}

namespace {

size_t hash_key(long double key) {
  return static_cast<size_t>(static_cast<uint64_t>(static_cast<int64_t>(key)) *
                             0x9E3779B97F4A7C15ull);
}

}  // namespace

// The slot that holds key, or the empty slot where it would go.
int SparseMatrix::find_slot(long double key) const {
  // The mask needs a power-of-two table, which 4096 and its doublings give. Probing stops at an
  // empty slot, so the table must never be full.
  const size_t mask = _slot.size() - 1;
  size_t s = hash_key(key) & mask;
  while (_slot[s] != 0 && *_key.at(_slot[s]) != key) s = (s + 1) & mask;
  return static_cast<int>(s);
}

int SparseMatrix::rehash(size_t nSlots) {
  try {
    _slot.assign(nSlots, 0);
  } catch (const std::bad_alloc&) {
    snprintf(msgBuf, MSGBUF_LEN, "Out of memory for request of %ld bytes",
             static_cast<long>(nSlots * sizeof(int)));
    set_exitFlag(EXIT_MEMORY);
    Msg.err();
    return 0;
  }
  // Slots depend on the table size, so all entries are placed anew. The entry that add is creating
  // is not yet in _nEnt and gets its slot there.
  for (int e = 1; e <= _nEnt; ++e) _slot[static_cast<size_t>(find_slot(*_key.at(e)))] = e;
  return 1;
}

void SparseMatrix::sort_index() {
  if (_sorted) return;
  int* idx = _srtIdx.at(1);
  for (int e = 1; e <= _nEnt; ++e) idx[e - 1] = e;
  const long double* key = _key.at(0);
  std::sort(idx, idx + _nEnt, [key](int a, int b) { return key[a] < key[b]; });
  _sorted = 1;
}

int SparseMatrix::find_ins(long double key, int& found) {
  sort_index();
  found = 0;
  int lo = 1, hi = _nEnt, mid = 0;
  long double d = 0;
  while (lo <= hi) {
    mid = (lo + hi) / 2;
    int e = *_srtIdx.at(mid);
    d = key - *_key.at(e);
    if (d < 0)
      hi = mid - 1;
    else if (d > 0)
      lo = mid + 1;
    else {
      found = 1;
      return e;
    }
  }
  // The last probe decides: with keys 5 and 9, searching 7 ends at mid 2 with d = -2 and returns
  // 2, while 10 returns 3.
  if (mid == 0) return 1;
  return d > 0 ? mid + 1 : mid;
}

int SparseMatrix::add(int i, int j, long double value) {
  // Row-major and 1-based: with 10 columns, (3, 4) has key 24. The product is formed in long
  // double because 50000 * 50000 would already overflow an int.
  long double key = static_cast<long double>(i - 1) * _nCol + j;
  if (!_slot.empty()) {
    int e = _slot[static_cast<size_t>(find_slot(key))];
    if (e) {
      *_val.at(e) += value;
      return e;
    }
  }
  if (_nEnt == _nEntMax) {
    int n = _nEntMax + GROW;
    // A failed resize is reported by the allocator with the stop flag; the solve ends on it.
    if (!_srtIdx.resize(n) || !_key.resize(n) || !_val.resize(n)) return 0;
    for (int k = _nEntMax + 1; k <= n; ++k) {
      *_srtIdx.at(k) = 0;
      *_key.at(k) = 0;
      *_val.at(k) = 0;
    }
    _nEntMax = n;
  }
  // At most half the slots in use keeps the probe sequences short.
  if (2 * static_cast<size_t>(_nEnt + 1) > _slot.size()) {
    size_t n = std::max<size_t>(4096, _slot.size() * 2);
    if (!rehash(n)) return 0;
  }
  ++_nEnt;
  *_key.at(_nEnt) = key;
  *_val.at(_nEnt) = value;
  _slot[static_cast<size_t>(find_slot(key))] = _nEnt;
  // A key above the last one is just appended to _srtIdx. Keys 3, 8, 5 clear _sorted at the 5, and
  // the index then stays stale until sort_index.
  if (_nEnt > 1 && _sorted && key < *_key.at(*_srtIdx.at(_nEnt - 1)))
    _sorted = 0;
  else if (_sorted)
    *_srtIdx.at(_nEnt) = _nEnt;
  return _nEnt;
}

// The caller's maxAbs takes part in the maximum, so it can raise the threshold. Values are zeroed
// in place, not removed: with a maximum of 1e6, those below 1e-10.
int SparseMatrix::drop_small(long double& maxAbs, long double& threshold) {
  for (int k = 1; k <= _nEnt; ++k) maxAbs = rMax(maxAbs, rAbs(*_val.at(k)));
  threshold = 1e-16L * maxAbs;
  int kept = 0;
  for (int k = 1; k <= _nEnt; ++k) {
    if (rAbs(*_val.at(k)) < threshold)
      *_val.at(k) = 0;
    else
      ++kept;
  }
  return kept;
}

int SparseMatrix::build(long double& maxAbs, long double& threshold) {
  if (_nRow == 0 || _nCol == 0) return 1;
  sort_index();
  std::vector<int>().swap(_slot);
  int n = drop_small(maxAbs, threshold);
  // The arrays are in arrival order, so sorting them in place would overwrite entries still to be
  // read.
  genvec<long double> tKey, tVal;
  if (n > 0 && (!tKey.resize(n) || !tVal.resize(n))) return 0;
  // Exact zeros count as kept by drop_small (threshold 0) but are no entries.
  int m = 0;
  for (int s = 1; s <= _nEnt; ++s) {
    int e = *_srtIdx.at(s);
    if (*_val.at(e) == 0) continue;
    if (*_key.at(e) < 1) {
      Msg.errf("Too many entries (ord= %f)", sgl_prec(*_key.at(e)));
      return 0;
    }
    ++m;
    *tKey.at(m) = *_key.at(e);
    *tVal.at(m) = *_val.at(e);
  }
  if (m == 0) return 0;
  if (!_key.resize(m) || !_val.resize(m) || !_rowPtr.resize(_nRow + 1) || !_colIdx.resize(m))
    return 0;
  for (int k = 1; k <= m; ++k) {
    *_key.at(k) = *tKey.at(k);
    *_val.at(k) = *tVal.at(k);
  }
  _rowPtr.set_values(0);
  *_rowPtr.at(1) = 1;
  int r = 2;
  long double base = 0;
  // base is the key offset of the current row. With 10 columns, key 24 moves base to 20 and yields
  // column 4; rows passed without entries share the start k and so are empty.
  for (int k = 1; k <= m; ++k) {
    while (_nCol < *_key.at(k) - base) {
      *_rowPtr.at(r) = k;
      base += _nCol;
      ++r;
    }
    *_colIdx.at(k) = static_cast<int>(*_key.at(k) - base);
  }
  // Trailing empty rows get the end pointer too, so every row r spans rowPtr[r] .. rowPtr[r+1]-1.
  for (; r <= _nRow + 1; ++r) *_rowPtr.at(r) = m + 1;
  _srtIdx.free();
  _nEnt = m;
  _nEntMax = m;
  return 1;
}

void SparseMatrix::mulVec(const genvec<long double>& x, genvec<long double>& y) const {
  if (y.nelm() != _nRow && !y.resize(_nRow)) return;
  // y is cleared before x is read, so they must be different vectors.
  y.set_values(0);
  if (_rowPtr.nelm() == 0) return;
  for (int i = 1; i <= _nRow; ++i) {
    long double s = 0;
    for (int k = *_rowPtr.at(i); k < *_rowPtr.at(i + 1); ++k)
      s += *_val.at(k) * *x.at(*_colIdx.at(k));
    *y.at(i) = s;
  }
}

// Every off-diagonal entry also stands for its mirror, whichever triangle is stored.
void SparseMatrix::mulSymVec(const genvec<long double>& x, genvec<long double>& y) const {
  mulVec(x, y);
  if (_rowPtr.nelm() == 0) return;
  for (int i = 1; i <= _nRow; ++i)
    for (int k = *_rowPtr.at(i); k < *_rowPtr.at(i + 1); ++k) {
      int j = *_colIdx.at(k);
      // For a 3 stored at (2, 1), mulVec added 3 * x1 to y2; this adds 3 * x2 to y1.
      if (j != i) *y.at(j) += *_val.at(k) * *x.at(i);
    }
}

void SparseMatrix::get_rowPtr(genvec<int>& v) const { v.set_view(1, _rowPtr.nelm(), _rowPtr); }

void SparseMatrix::get_colIdx(genvec<int>& v) const { v.set_view(1, _colIdx.nelm(), _colIdx); }

void SparseMatrix::get_val(genvec<long double>& v) const { v.set_view(1, _val.nelm(), _val); }

long double SparseMatrix::get(int i, int j) const {
  if (_rowPtr.nelm() == 0 || i < 1 || i > _nRow) return 0;
  for (int k = *_rowPtr.at(i); k < *_rowPtr.at(i + 1); ++k)
    if (*_colIdx.at(k) == j) return *_val.at(k);
  return 0;
}

void SparseMatrix::cond() const {
  long double dMin = 0, dMax = 0;
  int first = 1;
  for (int i = 1; i <= _nRow && _rowPtr.nelm() > 0; ++i) {
    int last = *_rowPtr.at(i + 1) - 1;
    // The diagonal counts only as the last entry of its row, as in a lower triangle. If no row
    // qualifies, dMin stays 0 for the test below.
    if (last < *_rowPtr.at(i) || *_colIdx.at(last) != i) continue;
    long double d = rAbs(*_val.at(last));
    if (first) {
      dMin = dMax = d;
      first = 0;
    } else if (d < dMin)
      dMin = d;
    else if (d > dMax)
      dMax = d;
  }
  if (near_zero(dMin, ZERO_TOL)) {
    Msg.info("Warning: bad matrix condition (near zero diagonal)");
    return;
  }
  Msg.infof("Matrix condition: %e", static_cast<double>(dMax / dMin));
}
