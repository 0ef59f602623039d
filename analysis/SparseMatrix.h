// SparseMatrix: one partition of the stiffness matrix, collected entry by entry under a sorted
// key while members arrive, then compressed into 1-based rows for the factorization.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/genvec.h"

class SparseMatrix {
 public:
  static constexpr int GROW = 2560;  // entries added to the capacity at a time

  explicit SparseMatrix(const char* name);
  SparseMatrix(const SparseMatrix&) = delete;
  SparseMatrix& operator=(const SparseMatrix&) = delete;

  void clear();
  void set_size(int rows, int cols) {
    _nRow = rows;
    _nCol = cols;
  }
  // Adds value at (i, j), creating the entry when absent; returns the entry number.
  int add(int i, int j, long double value);
  // Entry number of key when found, else the insertion position in _srtIdx.
  int find_ins(long double key, int& found);
  int drop_small(long double& maxAbs, long double& threshold);
  int build(long double& maxAbs, long double& threshold);
  void mulVec(const genvec<long double>& x, genvec<long double>& y) const;
  // y := A x for a symmetric A of which only one triangle is stored.
  void mulSymVec(const genvec<long double>& x, genvec<long double>& y) const;
  // Make v a view (no copy) of the compressed rows; v must be constructed as a view.
  void get_rowPtr(genvec<int>& v) const;
  void get_colIdx(genvec<int>& v) const;
  void get_val(genvec<long double>& v) const;
  void cond() const;

  int nRow() const { return _nRow; }
  int nCol() const { return _nCol; }
  int nEnt() const { return _nEnt; }
  const char* name() const { return _name; }
  // Compressed phase only: the value at (i, j), 0 when the entry is absent.
  long double get(int i, int j) const;

  int32_t _nRow = 0;
  int32_t _nCol = 0;
  int32_t _nEnt = 0;
  int32_t _nEntMax = 0;
  char _name[16];
  genvec<int> _srtIdx;
  genvec<int> _rowPtr;
  genvec<int> _colIdx;
  genvec<long double> _key;
  genvec<long double> _val;

 private:
  // Entries arrive in any order (a model's joints need not be numbered along the structure),
  // so they are found through a hash of their key and put in key order once, when needed:
  // keeping _srtIdx sorted on every insertion moves half of it each time.
  std::vector<int> _slot;  // open addressing: entry number, 0 for an empty slot
  int _sorted = 1;         // _srtIdx orders entries 1 .. _nEnt
  int find_slot(long double key) const;
  int rehash(size_t nSlots);
  void sort_index();
};
