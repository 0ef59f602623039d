// Tests of genvec: growth in whole steps, refused counts, deletion, views and pointer swaps.
#include "foundation/genvec.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <vector>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "platform/ScriptedHost.h"
#include "tests/support/logWatch.h"

namespace {

template <class T>
std::vector<T> elems(const genvec<T>& v) {
  std::vector<T> r;
  for (int i = 1; i <= v.nelm(); ++i) r.push_back(*v.at(i));
  return r;
}

void fill_seq(genvec<int>& v) {
  for (int i = 1; i <= v.nelm(); ++i) *v.at(i) = 10 * i;
}

}  // namespace

TEST(genvec, GrowsInStepsAndKeepsStorageWhenShrinking) {
  Watch w;
  int64_t cur0 = myHeap::get_curAlloc();
  {
    genvec<int> v(3);
    EXPECT_EQ(v.nelm(), 3);
    EXPECT_EQ(v.nelmAlloc(), 2560);
    EXPECT_EQ(myHeap::get_curAlloc(), cur0 + 2560 * 4 + 4);
    fill_seq(v);
    ASSERT_EQ(v.resize(2561), 1);
    EXPECT_EQ(v.nelmAlloc(), 5120);
    EXPECT_EQ(v.nelm(), 2561);
    v.set_nelmUsed(3);
    EXPECT_EQ(elems(v), (std::vector<int>{10, 20, 30}));

    int* p = v.at(1);
    ASSERT_EQ(v.resize(2), 1);
    EXPECT_EQ(v.nelmAlloc(), 5120);
    EXPECT_EQ(v.at(1), p);
    EXPECT_EQ(v.resize(5120 + 2560 * 2), 1);
    EXPECT_EQ(v.nelmAlloc(), 10240);

    ASSERT_EQ(v.resize(0), 1);
    EXPECT_EQ(v.nelm(), 0);
    EXPECT_EQ(v.nelmAlloc(), 0);
    EXPECT_EQ(v._objPtr, nullptr);
    EXPECT_EQ(myHeap::get_curAlloc(), cur0);
    v.resize(7);
  }
  EXPECT_EQ(myHeap::get_curAlloc(), cur0);
  EXPECT_EQ(w.newErrs(), 0);
}

// Capacity times element size is computed in 64 bits: storage beyond the largest request is
// exhausted memory, not a wrapped small block.
TEST(genvec, ResizeBeyondLargestRequestFailsUnchanged) {
  Watch w;
  // Elements of 1 KiB: 1073743360 of them (the count rounded up to the growth step) pass the
  // allocator's largest request; in 32 bits the product would wrap to nothing.
  genvec<std::array<char, 1024>> k(3);
  for (int i = 1; i <= 3; ++i) k.at(i)->fill(static_cast<char>('a' + i));
  std::array<char, 1024>* p = k.at(1);
  int64_t cur = myHeap::get_curAlloc();

  EXPECT_EQ(k.resize(1073741825), 0);
  EXPECT_EQ(get_exitFlags() & EXIT_MEMORY, EXIT_MEMORY);
  EXPECT_EQ(w.newErrs(), 1);
  EXPECT_TRUE(w.logged("Out of memory for request of 1099513200640 bytes, allocated so far"));
  EXPECT_EQ(k.nelm(), 3);
  EXPECT_EQ(k.nelmAlloc(), 2560);
  EXPECT_EQ(k.at(1), p);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ((*k.at(i))[1023], 'a' + i);
  EXPECT_EQ(myHeap::get_curAlloc(), cur);
  clr_exitFlags();

  // The growth step stops at the int range: the capacity never wraps negative.
  {
    genvec<char> c;
    if (c.resize(INT_MAX)) {
      EXPECT_EQ(c.nelmAlloc(), INT_MAX);
    } else {
      EXPECT_EQ(get_exitFlags() & EXIT_MEMORY, EXIT_MEMORY);  // the system refused 2 GiB
      EXPECT_EQ(c.nelmAlloc(), 0);
    }
    clr_exitFlags();
  }

  EXPECT_EQ(k.resize(-1), 0);
  EXPECT_EQ(w.newBugs(), 1);
  EXPECT_TRUE(w.logged("genvec::resize( -1): negative count"));
  EXPECT_EQ(get_exitFlags(), 0);
  EXPECT_EQ(k.nelm(), 3);
}

TEST(genvec, DelMovesTheTailDown) {
  Watch w;
  struct Case {
    int idx;
    std::vector<int> after;
  };
  const Case cases[] = {{1, {20, 30, 40}},
                        {3, {10, 20, 40}},
                        {4, {10, 20, 30}},
                        {0, {10, 20, 30, 40}},
                        {5, {10, 20, 30, 40}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.idx);
    genvec<int> v(4);
    fill_seq(v);
    int bugs = w.newBugs();
    bool ok = c.idx >= 1 && c.idx <= 4;
    EXPECT_EQ(v.del(c.idx), ok ? 1 : 0);
    EXPECT_EQ(w.newBugs(), bugs + (ok ? 0 : 1));
    if (!ok) {
      EXPECT_TRUE(w.logged(("genvec::del( " + std::to_string(c.idx) + "): domain").c_str()));
    }
    EXPECT_EQ(elems(v), c.after);
    EXPECT_EQ(v.nelmAlloc(), 2560);
  }
  genvec<int> empty;
  EXPECT_EQ(empty.del(1), 0);
  genvec<int> one(1);
  EXPECT_EQ(one.del(1), 1);
  EXPECT_EQ(one.nelm(), 0);
  EXPECT_EQ(one.del(1), 0);
  EXPECT_TRUE(w.logged("genvec::del(idx) called on empty genvec"));
}

TEST(genvec, IndexCheckCountAndValues) {
  Watch w;
  genvec<int> v(3);
  EXPECT_EQ(v.chk_idx(1), 1);
  EXPECT_EQ(v.chk_idx(3), 1);
  EXPECT_EQ(w.newBugs(), 0);
  EXPECT_EQ(v.chk_idx(0), 0);
  EXPECT_EQ(v.chk_idx(4), 0);
  EXPECT_EQ(w.newBugs(), 2);
  EXPECT_TRUE(w.logged("index [ 4] out of range [1,3] of genvec"));

  v.set_values(7);
  EXPECT_EQ(elems(v), (std::vector<int>{7, 7, 7}));
  EXPECT_EQ(v.set_nelmUsed(2560), 1);
  EXPECT_EQ(v.nelm(), 2560);
  EXPECT_EQ(v.set_nelmUsed(2561), 0);
  EXPECT_EQ(v.nelm(), 2560);
  EXPECT_EQ(w.newBugs(), 3);
  EXPECT_TRUE(w.logged("genvec( )::set_nelmUsed> _nelmAlloc"));

  // A count without storage is a fault of the caller, never written through.
  genvec<int> bad;
  bad._nelm = 2;
  bad.set_values(1);
  EXPECT_EQ(w.newBugs(), 4);
  EXPECT_TRUE(w.logged("genvec::set_values(): !_objPtr && _nelm> 0"));
  bad._nelm = 0;
}

TEST(genvec, ViewShowsPartOfSourceAndNeverFreesIt) {
  Watch w;
  genvec<int> src(10);
  fill_seq(src);
  int64_t cur = myHeap::get_curAlloc();
  {
    genvec<int> view(0, 1);
    EXPECT_EQ(view.nelmAlloc(), 0);
    ASSERT_EQ(view.set_view(3, 5, src), 1);
    EXPECT_EQ(elems(view), (std::vector<int>{30, 40, 50}));
    EXPECT_EQ(view.nelmAlloc(), src.nelmAlloc());
    *view.at(1) = -3;
    EXPECT_EQ(*src.at(3), -3);
    EXPECT_EQ(view.resize(src.nelmAlloc() + 1), 0);  // a view cannot take new storage
    EXPECT_EQ(w.newBugs(), 1);
  }
  EXPECT_EQ(myHeap::get_curAlloc(), cur);
  EXPECT_EQ(*src.at(10), 100);

  genvec<int> owner;
  EXPECT_EQ(owner.set_view(1, 2, src), 0);  // only a vector built as a view
  EXPECT_EQ(owner._objPtr, nullptr);
}

TEST(genvec, SwapObjPtrsOnlyOfEqualCapacity) {
  Watch w;
  genvec<int> a(2), b(3), c(2561);
  fill_seq(a);
  fill_seq(b);
  int* pa = a.at(1);
  int* pb = b.at(1);
  a.swap_objPtrs(b);
  EXPECT_EQ(a.at(1), pb);
  EXPECT_EQ(b.at(1), pa);
  EXPECT_EQ(a.nelm(), 2);  // counts stay
  EXPECT_EQ(b.nelm(), 3);
  EXPECT_EQ(w.newBugs(), 0);
  a.swap_objPtrs(c);
  EXPECT_EQ(w.newBugs(), 1);
  EXPECT_TRUE(w.logged("tried to swap_objPtrs diff sizes 2560, 5120"));
  EXPECT_EQ(a.at(1), pb);
}
