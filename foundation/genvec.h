// genvec: the growable 1-based vector of plain elements under every numeric array of the
// system, with storage from myHeap grown in steps of 2560 elements, or a view on another's.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <type_traits>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/myHeap.h"

template <class T>
class genvec {
  // Storage is raw memory moved bytewise, never constructed or destroyed.
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                "genvec holds plain data only");

 public:
  static constexpr int STEP = 2560;

  T* _objPtr = nullptr;  // storage start minus one element, so element i is _objPtr + i
  int32_t noFree = 0;    // 1 for a view: the storage belongs to another vector
  int32_t _nelm = 0;
  int32_t _nelmAlloc = 0;

  genvec() = default;
  explicit genvec(int n, int view = 0) : noFree(view ? 1 : 0) { init(n); }
  ~genvec() {
    if (_nelmAlloc != 0) free();
  }
  // Two owners of one block would free it twice.
  genvec(const genvec&) = delete;
  genvec& operator=(const genvec&) = delete;

  void init(int n) {
    if (n != 0 && !noFree) resize(n);
  }

  int nelm() const { return _nelm; }
  int nelmAlloc() const { return _nelmAlloc; }
  T* at(int i) const { return _objPtr + i; }

  int chk_idx(int i) const {
    if (i >= 1 && i <= _nelm) return 1;
    Msg.bugf("index [ %d] out of range [1,%d] of genvec", i, _nelm);
    return 0;
  }

  int del(int i) {
    if (_nelm < 1) {
      Msg.bug("genvec::del(idx) called on empty genvec");
      return 0;
    }
    if (i < 1 || i > _nelm) {
      Msg.bugf("genvec::del( %d): domain", i);
      return 0;
    }
    if (i < _nelm)
      myHeap::memmove(at(i), at(i + 1),
                      static_cast<long>(_nelm - i) * static_cast<long>(sizeof(T)));
    --_nelm;
    return 1;
  }

  void set_values(const T& v) {
    if (_nelm <= 0) return;
    if (!_objPtr) {
      Msg.bug("genvec::set_values(): !_objPtr && _nelm> 0");
      return;
    }
    std::fill(at(1), at(_nelm + 1), v);
  }

  int set_nelmUsed(int n) {
    // A negative count would break 0 <= _nelm as surely as one above the capacity.
    if (n > _nelmAlloc || n < 0) {
      Msg.bugf("genvec( %s)::set_nelmUsed> _nelmAlloc", "");
      return 0;
    }
    _nelm = n;
    return 1;
  }

  // Sets the count in use, growing the storage by whole steps when needed; 0 when memory
  // failed (already reported by myHeap) and the vector is unchanged.
  int resize(int n) {
    if (n < 0) {
      Msg.bugf("genvec::resize( %d): negative count", n);
      return 0;
    }
    if (n == 0) {
      free();
      return 1;
    }
    if (n <= _nelmAlloc) {
      _nelm = n;
      return 1;
    }
    if (noFree) {
      Msg.bugf("genvec::resize( %d): a view cannot grow beyond %d", n, _nelmAlloc);
      return 0;
    }
    // 64-bit: a count near the int limit times the element size must not wrap into a small
    // request; beyond myHeap's largest request the allocator reports it as out of memory.
    int64_t steps = (static_cast<int64_t>(n) - _nelmAlloc + STEP - 1) / STEP;
    int64_t cap = _nelmAlloc + steps * STEP;
    // The growth step must not carry the capacity past the int range that indexes it.
    if (cap > INT32_MAX) cap = n;
    int64_t bytes = cap * static_cast<int64_t>(sizeof(T));
    void* blk =
        myHeap::realloc(_objPtr ? static_cast<void*>(at(1)) : nullptr, static_cast<long>(bytes));
    if (!blk) return 0;
    _objPtr = static_cast<T*>(blk) - 1;
    _nelm = n;
    _nelmAlloc = static_cast<int32_t>(cap);
    return 1;
  }

  void free() {
    if (!_objPtr) return;
    if (!noFree) myHeap::free(at(1));
    _objPtr = nullptr;
    _nelm = 0;
    _nelmAlloc = 0;
  }

  // Makes this view show elements lo to hi of src as its elements 1 to hi - lo + 1.
  int set_view(int lo, int hi, const genvec& src) {
    if (!noFree) {
      Msg.bug("genvec::set_view: not built as a view");
      return 0;
    }
    _objPtr = src._objPtr + (lo - 1);
    _nelm = hi - lo + 1;
    _nelmAlloc = src._nelmAlloc;
    return 1;
  }

  void swap_objPtrs(genvec& other) {
    if (_nelmAlloc != other._nelmAlloc) {
      Msg.bugf("tried to swap_objPtrs diff sizes %d, %d", _nelmAlloc, other._nelmAlloc);
      return;
    }
    if (_nelmAlloc != 0) std::swap(_objPtr, other._objPtr);
  }
};
