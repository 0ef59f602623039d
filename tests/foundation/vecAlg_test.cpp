// Tests of the vector algorithms: fills and bits, the sorted slot insertion, the plot's depth
// sort (with its re-entry guard and an order vector that cannot grow) and the dense solver.
#include "foundation/vecAlg.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/point.h"
#include "platform/ScriptedHost.h"
#include "tests/support/asanOn.h"
#include "tests/support/logWatch.h"

namespace {

template <class T>
std::vector<T> elems(const genvec<T>& v) {
  std::vector<T> r;
  for (int i = 1; i <= v.nelm(); ++i) r.push_back(*v.at(i));
  return r;
}

template <class T>
void assign(genvec<T>& v, const std::vector<T>& vals) {
  v.resize(static_cast<int>(vals.size()));
  for (size_t i = 0; i < vals.size(); ++i) *v.at(static_cast<int>(i) + 1) = vals[i];
}

void set_z(genvec<point>& pts, const std::vector<long double>& z) {
  pts.resize(static_cast<int>(z.size()));
  for (size_t i = 0; i < z.size(); ++i) *pts.at(static_cast<int>(i) + 1) = point(0, 0, z[i]);
}

}  // namespace

TEST(vecAlg, FillsBitsAndReverse) {
  genvec<int> v;
  assign(v, {7, 12, -1});
  clr_bits(v, 5);
  EXPECT_EQ(elems(v), (std::vector<int>{2, 8, -6}));
  clr_bits(v, 0);
  EXPECT_EQ(elems(v), (std::vector<int>{0, 0, 0}));
  set_all(v, -4);
  EXPECT_EQ(elems(v), (std::vector<int>{-4, -4, -4}));
  set_ones(v);
  EXPECT_EQ(elems(v), (std::vector<int>{1, 1, 1}));

  using Rev = std::pair<std::vector<int>, std::vector<int>>;
  for (const auto& [in, out] :
       std::vector<Rev>{{{1, 2, 3, 4}, {4, 3, 2, 1}}, {{1, 2, 3}, {3, 2, 1}}, {{5}, {5}}}) {
    assign(v, in);
    reverse(v);
    EXPECT_EQ(elems(v), out);
  }

  genvec<long> l(2);
  *l.at(1) = 9;
  *l.at(2) = -9;
  clear(l);
  EXPECT_EQ(elems(l), (std::vector<long>{0, 0}));
  genvec<long double> r(2);
  *r.at(1) = 1.5L;
  *r.at(2) = -2.5L;
  clear(r);
  EXPECT_EQ(elems(r), (std::vector<long double>{0.0L, 0.0L}));
}

TEST(vecAlg, InsSortedKeepsAbsoluteOrder) {
  struct Case {
    std::vector<int> before;
    int lo, hi, value, result;
    std::vector<int> after;
  };
  const Case cases[] = {
      {{2, -5, 0, 0}, 1, 4, 5, 1, {2, -5, 5, 0}},
      {{2, -5, 0, 0}, 1, 4, 3, 1, {2, 3, -5, 0}},
      {{2, -5, 0, 0}, 1, 4, -2, 1, {2, -2, -5, 0}},  // equal magnitude goes after
      {{2, -5, 0, 0}, 1, 4, 1, 1, {1, 2, -5, 0}},
      {{1, 2, 3, 4}, 1, 4, 5, 0, {1, 2, 3, 4}},  // full
      {{0, 0, 0}, 1, 3, 7, 1, {7, 0, 0}},
      {{9, 4, 0, 0, 9}, 2, 4, 3, 1, {9, 3, 4, 0, 9}},  // slots outside the range untouched
      {{9, 0, 0}, 3, 2, 1, 0, {9, 0, 0}},              // empty range
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.before) + " <- " + std::to_string(c.value));
    genvec<int> v;
    assign(v, c.before);
    EXPECT_EQ(ins_sorted(v, c.lo, c.hi, c.value), c.result);
    EXPECT_EQ(elems(v), c.after);
  }
}

TEST(vecAlg, SortDepthByAscendingZ) {
  struct Case {
    std::vector<long double> z;
    int result;
    std::vector<int> order;
  };
  const Case cases[] = {
      {{3, 1, 2}, 1, {2, 3, 1}},       {{5}, 1, {1}},
      {{1, 1, 1}, 1, {3, 2, 1}},  // an equal z goes before the one the search met
      {{2, 1, 2, 0}, 1, {4, 2, 3, 1}}, {{}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.z));
    genvec<point> pts;
    set_z(pts, c.z);
    genvec<int> order(7);  // a different size is resized to the points
    EXPECT_EQ(sort_depth(pts, order), c.result);
    EXPECT_EQ(elems(order), c.order);
  }
}

// Points hold long doubles: their storage must be aligned for the copies g++ makes with
// aligned moves (UBSan checks each access).
TEST(vecAlg, SortDepthOfCopiedThousands) {
  const int n = 3000;
  genvec<point> src(n), pts(n);
  for (int i = 1; i <= n; ++i) *src.at(i) = point(i, -i, (i * 7919L) % 3001);
  for (int i = 1; i <= n; ++i) *pts.at(i) = *src.at(i);
  ASSERT_EQ(reinterpret_cast<uintptr_t>(pts.at(1)) % alignof(point), 0u);

  genvec<int> order;
  ASSERT_EQ(sort_depth(pts, order), 1);
  ASSERT_EQ(order.nelm(), n);
  std::vector<int> seen(n + 1, 0);
  for (int k = 1; k <= n; ++k) {
    int i = *order.at(k);
    ASSERT_TRUE(i >= 1 && i <= n);
    ++seen[i];
    if (k > 1) {
      EXPECT_LT(pts.at(*order.at(k - 1))->z, pts.at(i)->z) << "at " << k;
    }
  }
  EXPECT_EQ(std::count(seen.begin() + 1, seen.end(), 1), n);
}

// An order vector that cannot grow ends the sort with 0, writes nothing, and does not leave
// the re-entry guard set.
#ifndef ULK_ASAN
// The order vector of a huge point set cannot be had: the sort fails, reports and leaves the
// old order. Run in a child whose address space is too small for it.
TEST(vecAlgDeathTest, SortDepthWithoutMemoryForOrder) {
  auto child = [] {
    ScriptedHost sh;
    ScopedHost scope{sh};
    genvec<point> few;
    set_z(few, {4, 3});
    genvec<point> huge(0, 1);
    huge.set_view(1, 600000000, few);  // never read: the order fails first
    genvec<int> order;
    assign(order, {7, 8, 9});
    long vm = 0;
    std::ifstream("/proc/self/statm") >> vm;
    rlim_t lim = rlim_t(vm) * 4096 + (256u << 20);
    rlimit rl{lim, lim};
    if (setrlimit(RLIMIT_AS, &rl) != 0) std::_Exit(20);
    int bad = 0;
    if (sort_depth(huge, order) != 0) bad |= 1;
    if (!(get_exitFlags() & EXIT_MEMORY)) bad |= 2;
    if (!logHas("Too many bytes (2400000004) requested")) bad |= 4;
    if (elems(order) != std::vector<int>{7, 8, 9}) bad |= 8;
    clr_exitFlags();
    if (sort_depth(few, order) != 1 || elems(order) != std::vector<int>{2, 1}) bad |= 16;
    huge._objPtr = nullptr;  // a view is released by nulling its pointer
    std::_Exit(bad);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}
#endif

namespace {

// A frame whose message pump asks for a second sort while the first one runs.
class ReentrantHost : public ScriptedHost {
 public:
  genvec<point>* inner = nullptr;
  std::vector<int> nested;
  std::vector<std::string> gadget;
  long long now = 0;
  long long clock_ms() override { return now += 2000; }
  void pump_msgs() override {
    genvec<int> order;
    nested.push_back(sort_depth(*inner, order));
  }
  void set_staGad(const char* txt) override { gadget.emplace_back(txt); }
};

}  // namespace

TEST(vecAlg, SortDepthRefusesNestedCall) {
  ReentrantHost rh;
  rh.frame = true;
  ScopedHost scope{rh};
  genvec<point> inner;
  set_z(inner, {2, 1});
  rh.inner = &inner;

  genvec<point> pts;
  std::vector<long double> z;
  for (int i = 0; i < 350; ++i) z.push_back(350 - i);
  set_z(pts, z);
  genvec<int> order;
  EXPECT_EQ(sort_depth(pts, order), 1);
  EXPECT_EQ(*order.at(1), 350);
  ASSERT_FALSE(rh.nested.empty());
  for (int r : rh.nested) EXPECT_EQ(r, 0);
  ASSERT_FALSE(rh.gadget.empty());
  EXPECT_EQ(rh.gadget.front().rfind("sort depth: ", 0), 0u) << rh.gadget.front();

  // The guard is down again once the sort is over.
  genvec<int> o2;
  EXPECT_EQ(sort_depth(inner, o2), 1);
  EXPECT_EQ(elems(o2), (std::vector<int>{2, 1}));
}

TEST(vecAlg, SolveLinEqKnownSystems) {
  struct Case {
    std::vector<long double> A, b;
    int result;
    std::vector<long double> x;
  };
  const Case cases[] = {
      // zero in the first diagonal place: rows are exchanged
      {{0, 2, 3, 1}, {4, 5}, 1, {1, 2}},
      // 3 x 3 with pivoting: 2x + y - z = 8, -3x - y + 2z = -11, -2x + y + 2z = -3
      {{2, 1, -1, -3, -1, 2, -2, 1, 2}, {8, -11, -3}, 1, {2, 3, -1}},
      {{4}, {2}, 1, {0.5L}},
      {{1, 2, 2, 4}, {3, 6}, 0, {}},  // singular
      {{0, 1, 0, 2}, {1, 2}, 0, {}},  // no pivot in the first column
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.b));
    int n = static_cast<int>(c.b.size());
    genvec<long double> A, x(n), b;
    genvec<int> rowOff(n);
    assign(A, c.A);
    assign(b, c.b);
    ASSERT_EQ(solve_linEq(A, x, b, rowOff), c.result);
    for (int i = 0; i < static_cast<int>(c.x.size()); ++i)
      EXPECT_NEAR(static_cast<double>(*x.at(i + 1)), static_cast<double>(c.x[i]), 1e-15) << i;
  }

  // Sizes that do not fit n are refused, not read past.
  Watch w;
  genvec<long double> A(3), x(2), b(2);
  genvec<int> rowOff(2);
  EXPECT_EQ(solve_linEq(A, x, b, rowOff), 0);
  EXPECT_EQ(w.newBugs(), 1);
}
