// The tracking allocator behind every container: counts the bytes in use and their peak and
// turns impossible sizes and exhaustion into reports and exit flag 2.
#include "foundation/myHeap.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/Global.h"
#include "foundation/Message.h"

// Hands out blocks whose size word lies in the 8 bytes before the caller's pointer, so that
// freeing and resizing can read the size back from the block itself. Callers hold only the pointer
// past the prefix, which is turned back into the base before the system sees it. Each block is
// booked at its size plus 4 and taken off again by the stored word, so word and total must change
// together.
int64_t myHeap::_curAlloc = 0;
int64_t myHeap::_maxAlloc = 0;

static_assert(myHeap::PREFIX >= 8 && myHeap::PREFIX % 8 == 0, "size word must fit the prefix");

namespace {

char* base_of(void* p) { return static_cast<char*>(p) - myHeap::PREFIX; }
void* user_of(void* base) { return static_cast<char*>(base) + myHeap::PREFIX; }

void put_hdr(void* p, long h) {
  int64_t v = h;
  std::memcpy(static_cast<char*>(p) - 8, &v, 8);
}

bool valid_hdr(int64_t h) { return h >= 1 && h <= myHeap::MAX_HEADER; }

void too_big(long n) {
  snprintf(msgBuf, MSGBUF_LEN, "Out of memory for request of %ld bytes, allocated so far %ld bytes",
           n, static_cast<long>(myHeap::get_curAlloc()));
  set_exitFlag(EXIT_MEMORY);
  Msg.err();
  pump_msgs();
}

}  // namespace

// Zero bytes give null without a report, so null alone does not mean failure. With a PREFIX of 16,
// a request for 100 bytes takes 116 from the system, stores 104 at base + 8 and returns base + 16.
void* myHeap::malloc(long n) {
  if (n == 0) return nullptr;
  if (n < 0) {
    Msg.bugf("Program error: malloc( %ld)", n);
    return nullptr;
  }
  if (n > MAX_REQUEST) {
    too_big(n);
    return nullptr;
  }
  void* base = std::malloc(static_cast<size_t>(n + PREFIX));
  if (!base) {
    snprintf(msgBuf, MSGBUF_LEN,
             "Memory allocation failed for %ld bytes (allocated so far %ld) or too big (try 32 "
             "bits version)",
             n + 4, static_cast<long>(_curAlloc));
    set_exitFlag(EXIT_MEMORY);
    Msg.err();
    return nullptr;
  }
  upd_curAlloc(n + 4);
  void* p = user_of(base);
  put_hdr(p, n + 4);
  return p;
}

void* myHeap::free(void* p) {
  if (!p) return nullptr;
  int64_t h = get_hdr(hdr_of(p));
  // A word outside 1 to MAX_HEADER cannot be a booked size, so it is kept out of the total.
  if (!valid_hdr(h)) {
    // Without "NOWAIT" someone is at the screen who should see this at once.
    if (std::getenv("NOWAIT"))
      Msg.err("Freeing corrupted memory");
    else
      Msg.errBox("Freeing corrupted memory");
  } else {
    upd_curAlloc(-h);
  }
  std::free(base_of(p));
  return nullptr;
}

void* myHeap::realloc(void* p, long n) {
  if (p && n == 0) return free(p);
  if (!p) return malloc(n);
  long old = usr_size(p);
  if (n == old) return p;
  if (n < 0) {
    Msg.bugf("Program error: realloc( %ld)", n);
    return nullptr;
  }
  if (n > MAX_REQUEST) {
    too_big(n);
    return nullptr;
  }
  void* base = std::realloc(base_of(p), static_cast<size_t>(n + PREFIX));
  // A failed std::realloc leaves the old block alone: after this null, p is still valid, still
  // counted and still the caller's to free.
  if (!base) {
    snprintf(msgBuf, MSGBUF_LEN, "Too many bytes (%ld) requested", n + 4);
    set_exitFlag(EXIT_MEMORY);
    Msg.err();
    return nullptr;
  }
  // The 4 booked bytes cancel out: growing 100 to 150 moves the word from 104 to 154 and adds 50.
  upd_curAlloc(n - old);
  void* q = user_of(base);
  put_hdr(q, n + 4);
  return q;
}

void* myHeap::memmove(void* d, const void* s, long n) {
  if (d == s) {
    Msg.bug("Memmove(dest==sorc), but OK to proceed");
    return d;
  }
  if (n < 1 || n > MAX_REQUEST) {
    Msg.bug("Memmove( n<0 || n>UINT_MAX)");
    return nullptr;
  }
  return std::memmove(d, s, static_cast<size_t>(n));
}

int64_t myHeap::get_hdr(const void* hdr) {
  if (!hdr) return 0;
  int64_t v;
  std::memcpy(&v, hdr, 8);
  return v;
}

long myHeap::blk_size(long n) { return n == 0 ? 0 : n + 4; }

long myHeap::usr_size(const void* p) {
  if (!p) return 0;
  int64_t h = get_hdr(hdr_of(p));
  return h == 0 ? 0 : static_cast<long>(h - 4);
}

void myHeap::upd_curAlloc(int64_t diff) {
  auto report = [diff] {
    Msg.bugf("_curAlloc( %ld)< 0, name= {%s}, diffSize= %ld", static_cast<long>(_curAlloc), "",
             static_cast<long>(diff));
  };
  // Tested before the change as well, so a total already negative is reported even when diff lifts
  // it.
  if (_curAlloc < 0) report();
  _curAlloc += diff;
  if (_curAlloc > _maxAlloc) _maxAlloc = _curAlloc;
  if (_curAlloc < 0) report();
}

int64_t myHeap::get_curAlloc() { return _curAlloc; }
int64_t myHeap::get_maxAlloc() { return _maxAlloc; }
