// The tracking allocator: a size word before every block, bytes in use and their peak,
// exhaustion turned into a report and exit flag 2 instead of an exception.
#pragma once

#include <cstddef>
#include <cstdint>

class myHeap {
 public:
  static void* malloc(long n);
  static void* free(void* p);  // always null
  static void* realloc(void* p, long n);
  static void* memmove(void* d, const void* s, long n);
  static int64_t get_hdr(const void* hdr);
  static long blk_size(long n);
  static long usr_size(const void* p);
  static void upd_curAlloc(int64_t diff);
  static int64_t get_curAlloc();
  static int64_t get_maxAlloc();

  // Largest request accepted; a header up to this plus 4 counts as valid. Far beyond any
  // memory, so that only impossible sizes are refused before the system is asked: a solver
  // factor of a large model needs more than 2 GiB in one block.
  static constexpr long MAX_REQUEST = 1L << 40;
  static constexpr long MAX_HEADER = MAX_REQUEST + 4;
  // The header value counts 4 bytes for the size word, as the usage figures always have; the
  // word itself is 64-bit and sits at the end of a prefix this long, so that user pointers are
  // aligned for any type (long double, point).
  static constexpr long PREFIX = alignof(std::max_align_t);
  // Where the size word of user pointer p lies.
  static const void* hdr_of(const void* p) { return static_cast<const char*>(p) - 8; }

 private:
  // 64-bit: more than 2 GiB may be in use.
  static int64_t _curAlloc;
  static int64_t _maxAlloc;
};
