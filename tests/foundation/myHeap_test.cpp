// Tests of the tracking allocator: its counts, the alignment of user pointers, refused and
// failing requests, corrupted headers and the checked byte move.
#include "foundation/myHeap.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "platform/ScriptedHost.h"
#include "tests/support/asanOn.h"
#include "tests/support/logWatch.h"

namespace {

bool aligned(const void* p) {
  return reinterpret_cast<uintptr_t>(p) % alignof(std::max_align_t) == 0;
}

}  // namespace

TEST(myHeap, CountsHeaderBytesAndKeepsPeak) {
  Watch w;
  int64_t cur0 = myHeap::get_curAlloc();
  EXPECT_EQ(myHeap::malloc(0), nullptr);
  EXPECT_EQ(myHeap::get_curAlloc(), cur0);

  void* p = myHeap::malloc(10);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(myHeap::get_curAlloc(), cur0 + 14);
  EXPECT_GE(myHeap::get_maxAlloc(), cur0 + 14);
  EXPECT_EQ(myHeap::usr_size(p), 10);
  EXPECT_EQ(myHeap::get_hdr(myHeap::hdr_of(p)), 14);
  EXPECT_EQ(myHeap::blk_size(10), 14);
  EXPECT_EQ(myHeap::blk_size(0), 0);
  EXPECT_EQ(myHeap::usr_size(nullptr), 0);
  EXPECT_EQ(myHeap::get_hdr(nullptr), 0);

  int64_t peak = myHeap::get_maxAlloc();
  EXPECT_EQ(myHeap::free(p), nullptr);
  EXPECT_EQ(myHeap::get_curAlloc(), cur0);
  EXPECT_EQ(myHeap::get_maxAlloc(), peak);
  EXPECT_EQ(myHeap::free(nullptr), nullptr);
  EXPECT_EQ(w.newErrs() + w.newBugs(), 0);
}

TEST(myHeap, UserPointersAlignedForAnyType) {
  Watch w;
  std::vector<void*> blocks;
  for (long n = 1; n <= 100; ++n) {
    void* p = myHeap::malloc(n);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(aligned(p)) << "request of " << n;
    blocks.push_back(p);
  }
  for (void* p : blocks) myHeap::free(p);

  // A chain of resizes keeps alignment and the bytes held so far.
  int64_t cur0 = myHeap::get_curAlloc();
  char* p = nullptr;
  long held = 0;
  for (long n : {1L, 7L, 33L, 100L, 5000L, 70000L, 3L, 64L}) {
    p = static_cast<char*>(myHeap::realloc(p, n));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(aligned(p)) << "resize to " << n;
    for (long i = 0; i < std::min(held, n); ++i) ASSERT_EQ(p[i], char(i * 7)) << "at " << i;
    for (long i = 0; i < n; ++i) p[i] = char(i * 7);
    held = n;
    EXPECT_EQ(myHeap::get_curAlloc(), cur0 + n + 4);
  }
  EXPECT_EQ(myHeap::realloc(p, 0), nullptr);
  EXPECT_EQ(myHeap::get_curAlloc(), cur0);
}

TEST(myHeap, ReallocShortcutsAndNegativeSize) {
  Watch w;
  int64_t cur0 = myHeap::get_curAlloc();
  void* p = myHeap::realloc(nullptr, 20);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(myHeap::get_curAlloc(), cur0 + 24);
  EXPECT_EQ(myHeap::realloc(p, 20), p);
  std::memcpy(p, "nineteen characters", 20);

  EXPECT_EQ(myHeap::realloc(p, -3), nullptr);
  EXPECT_EQ(w.newBugs(), 1);
  EXPECT_TRUE(w.logged("Program error: realloc( -3)"));
  EXPECT_STREQ(static_cast<char*>(p), "nineteen characters");
  EXPECT_EQ(myHeap::usr_size(p), 20);

  EXPECT_EQ(myHeap::malloc(-1), nullptr);
  EXPECT_EQ(w.newBugs(), 2);
  EXPECT_TRUE(w.logged("Program error: malloc( -1)"));
  EXPECT_EQ(get_exitFlags() & EXIT_MEMORY, 0);
  myHeap::free(p);
  EXPECT_EQ(myHeap::get_curAlloc(), cur0);
}

TEST(myHeap, RequestAboveLargestIsOutOfMemoryBeforeTheSystem) {
  Watch w;
  int64_t cur0 = myHeap::get_curAlloc();
  EXPECT_EQ(myHeap::malloc(myHeap::MAX_REQUEST + 1), nullptr);
  EXPECT_EQ(get_exitFlags() & EXIT_MEMORY, EXIT_MEMORY);
  EXPECT_EQ(w.newErrs(), 1);
  std::string oom = "Out of memory for request of " + std::to_string(myHeap::MAX_REQUEST + 1) +
                    " bytes, allocated so far " + std::to_string(cur0) + " bytes";
  EXPECT_TRUE(w.logged(oom.c_str()));
  clr_exitFlags();

  void* p = myHeap::malloc(8);
  ASSERT_NE(p, nullptr);
  std::memcpy(p, "kept", 5);
  EXPECT_EQ(myHeap::realloc(p, myHeap::MAX_REQUEST + 1), nullptr);
  EXPECT_EQ(get_exitFlags() & EXIT_MEMORY, EXIT_MEMORY);
  EXPECT_EQ(w.newErrs(), 2);
  EXPECT_TRUE(w.logged(oom.substr(0, oom.find(',')).c_str()));
  EXPECT_STREQ(static_cast<char*>(p), "kept");
  EXPECT_EQ(myHeap::get_curAlloc(), cur0 + 12);
  myHeap::free(p);
  EXPECT_EQ(myHeap::get_curAlloc(), cur0);
}

// One block beyond the 32-bit range, and more than 2 GiB in use: sizes and counts must not wrap. The blocks
// are never touched, so the system only reserves address space.
TEST(myHeap, CountsBeyondTwoGiB) {
  Watch w;
  int64_t cur0 = myHeap::get_curAlloc();
  const long bigSize = 3000000000L;  // one block beyond the 32-bit range
  void* big = myHeap::malloc(bigSize);
  if (!big) {
    // The system may refuse; that is reported as exhausted memory, never miscounted.
    EXPECT_EQ(get_exitFlags() & EXIT_MEMORY, EXIT_MEMORY);
    EXPECT_EQ(w.newErrs(), 1);
    EXPECT_EQ(myHeap::get_curAlloc(), cur0);
    GTEST_SKIP() << "system refused 3 GB";
  }
  EXPECT_EQ(myHeap::usr_size(big), bigSize);
  EXPECT_EQ(myHeap::get_curAlloc(), cur0 + bigSize + 4);
  void* more = myHeap::malloc(1000);
  ASSERT_NE(more, nullptr);
  EXPECT_EQ(myHeap::get_curAlloc(), cur0 + bigSize + 4 + 1004);
  EXPECT_GT(myHeap::get_curAlloc(), INT32_MAX);
  EXPECT_GE(myHeap::get_maxAlloc(), cur0 + bigSize + 1008);
  myHeap::free(more);
  myHeap::free(big);
  EXPECT_EQ(myHeap::get_curAlloc(), cur0);
  EXPECT_EQ(w.newErrs() + w.newBugs(), 0);
}

TEST(myHeap, HeaderOutOfRangeIsCorruptionAndNotCounted) {
  Watch w;
  struct Case {
    int64_t hdr;
    bool valid;
  };
  const Case cases[] = {{0, false}, {-5, false},        {myHeap::MAX_HEADER + 1, false},
                        {1, true},  {2147483634, true}, {myHeap::MAX_HEADER, true}};
  const char* nowait = std::getenv("NOWAIT");
  std::string keep = nowait ? nowait : "";
  unsetenv("NOWAIT");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hdr);
    void* p = myHeap::malloc(10);
    ASSERT_NE(p, nullptr);
    // Let a valid header's value be what is counted, so that freeing balances.
    myHeap::upd_curAlloc(c.valid ? int64_t(c.hdr) - 14 : 0);
    int64_t cur = myHeap::get_curAlloc();
    std::memcpy(const_cast<void*>(myHeap::hdr_of(p)), &c.hdr, 8);
    size_t shown = w.sh.shown.size();
    EXPECT_EQ(myHeap::free(p), nullptr);
    if (c.valid) {
      EXPECT_EQ(myHeap::get_curAlloc(), cur - c.hdr);
      EXPECT_EQ(w.sh.shown.size(), shown);
    } else {
      EXPECT_EQ(myHeap::get_curAlloc(), cur);
      ASSERT_EQ(w.sh.shown.size(), shown + 1);
      EXPECT_NE(w.sh.shown.back().text.find("Freeing corrupted memory"), std::string::npos);
      myHeap::upd_curAlloc(-14);  // the leaked count of the corrupted block
    }
  }
  // With NOWAIT nobody waits at a box: the report goes to the log.
  setenv("NOWAIT", "1", 1);
  void* p = myHeap::malloc(10);
  std::memset(const_cast<void*>(myHeap::hdr_of(p)), 0, 8);
  size_t shown = w.sh.shown.size();
  int errs = w.newErrs();
  myHeap::free(p);
  myHeap::upd_curAlloc(-14);
  EXPECT_EQ(w.sh.shown.size(), shown);
  EXPECT_EQ(w.newErrs(), errs + 1);
  EXPECT_TRUE(w.logged("Freeing corrupted memory"));
  if (nowait)
    setenv("NOWAIT", keep.c_str(), 1);
  else
    unsetenv("NOWAIT");
}

TEST(myHeap, MemmoveOverlapsAndRefusals) {
  Watch w;
  char buf[16];
  std::memcpy(buf, "abcdefgh", 9);
  EXPECT_EQ(myHeap::memmove(buf + 2, buf, 5), buf + 2);
  EXPECT_STREQ(buf, "ababcdeh");
  EXPECT_EQ(myHeap::memmove(buf, buf + 3, 5), buf);
  EXPECT_STREQ(buf, "bcdehdeh");

  struct Case {
    long n;
    int shift;
    bool moved;
  };
  const Case cases[] = {
      {0, 1, false}, {-1, 1, false}, {myHeap::MAX_REQUEST + 1, 1, false}, {4, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    std::memcpy(buf, "0123456789", 11);
    int bugs = w.newBugs();
    void* r = myHeap::memmove(buf + c.shift, buf, c.n);
    EXPECT_EQ(r, c.shift == 0 ? static_cast<void*>(buf) : nullptr);
    EXPECT_STREQ(buf, "0123456789");
    EXPECT_EQ(w.newBugs(), bugs + 1);
    EXPECT_TRUE(w.logged(c.shift == 0 ? "Memmove(dest==sorc), but OK to proceed"
                                      : "Memmove( n<0 || n>UINT_MAX)"));
  }
}

#ifndef ULK_ASAN
// A system that has no memory left: the request fails in the system, is reported, sets exit
// flag 2 and leaves an old block valid. Run in a child with a small address-space limit.
TEST(myHeapDeathTest, SystemFailureReportedAndBlockKept) {
  auto child = [] {
    ScriptedHost sh;
    ScopedHost scope{sh};
    void* p = myHeap::malloc(10);
    std::memcpy(p, "old data", 9);
    int64_t cur0 = myHeap::get_curAlloc();
    int err0 = Msg.get_nErr();
    long vm = 0;
    std::ifstream("/proc/self/statm") >> vm;
    rlim_t lim = rlim_t(vm) * 4096 + (64u << 20);
    rlimit rl{lim, lim};
    if (setrlimit(RLIMIT_AS, &rl) != 0) std::_Exit(20);
    int bad = 0;
    if (myHeap::malloc(1500000000L) != nullptr) bad |= 1;
    if (!(get_exitFlags() & EXIT_MEMORY)) bad |= 2;
    clr_exitFlags();
    if (myHeap::realloc(p, 1500000000L) != nullptr) bad |= 4;
    if (!(get_exitFlags() & EXIT_MEMORY)) bad |= 8;
    if (std::strcmp(static_cast<char*>(p), "old data") != 0 || myHeap::usr_size(p) != 10) bad |= 16;
    if (myHeap::get_curAlloc() != cur0 || Msg.get_nErr() != err0 + 2) bad |= 32;
    int n = Msg.get_numLin();
    const char* l1 = n > 1 ? Msg.get_line(n - 2) : nullptr;
    const char* l2 = n > 1 ? Msg.get_line(n - 1) : nullptr;
    std::string fail = "Memory allocation failed for 1500000004 bytes (allocated so far " +
                       std::to_string(cur0) + ") or too big (try 32 bits version)";
    if (!l1 || !std::strstr(l1, fail.c_str())) bad |= 64;
    if (!l2 || !std::strstr(l2, "Too many bytes (1500000004) requested")) bad |= 128;
    std::_Exit(bad);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}
#endif
