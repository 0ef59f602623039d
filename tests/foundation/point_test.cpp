// Tests of point: the rounded-coordinate cache, the vector operations and their operation
// counts, and the free geometry and clipping functions.
#include "foundation/point.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>

#include "foundation/Global.h"
#include "foundation/Message.h"

namespace {

// Checks the three coordinates only; the rounded cache and its stale mark are not looked at.
// EXPECT_NEAR takes doubles, so long double values are rounded to double before they are compared.
// The checks are not fatal, so one call can report all three coordinates.
void expectAt(const point& p, long double x, long double y, long double z, double tol = 1e-15) {
  EXPECT_NEAR(p.x, x, tol);
  EXPECT_NEAR(p.y, y, tol);
  EXPECT_NEAR(p.z, z, tol);
}

// A point whose cache is fresh, so that a write must mark it stale again.
point fresh(long double x, long double y, long double z) {
  point p(x, y, z);
  p.upd_int();
  return p;
}

// The newest line of the message log (back = 1 the one before). Reports are logged as their
// text alone while no file name is set.
std::string logLine(int back = 0) {
  // Lines count from 0, so the newest is get_numLin() - 1. A null line becomes "" because a
  // std::string must not be built from a null pointer.
  const char* s = Msg.get_line(Msg.get_numLin() - 1 - back);
  return s ? s : "";
}

}  // namespace

// A byte copy takes the cache along: q has ix 2 (1.5 rounded) and stale 0 without an upd_int() of
// its own. A point made without arguments is the origin and starts stale.
TEST(point, isPlainData) {
  static_assert(std::is_trivially_copyable_v<point>);
  point p(1.5L, -2, 3);
  p.upd_int();
  point q;
  memcpy(static_cast<void*>(&q), &p, sizeof p);
  EXPECT_EQ(q.x, 1.5L);
  EXPECT_EQ(q.stale, 0u);
  EXPECT_EQ(q.ix, 2);
  point r;
  expectAt(r, 0, 0, 0);
  EXPECT_EQ(r.stale, 1u);
}

TEST(point, roundedCacheRefreshesOnlyWhenStale) {
  // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3, while 0.49 gives 0. The getters do
  // the refresh themselves and leave stale at 0.
  point p(2.5L, -2.5L, 0.49L);
  EXPECT_EQ(p.get_ix(), 3);
  EXPECT_EQ(p.get_iy(), -3);
  EXPECT_EQ(p.get_iz(), 0);
  EXPECT_EQ(p.stale, 0u);
  // The operator marks the cache stale, so the next getter rounds 2.5 * 2 = 5 instead of returning
  // the old 3.
  p *= 2;
  EXPECT_EQ(p.get_ix(), 5);
  // Written around the class: the cache keeps the old value until marked stale.
  p.x = 100;
  EXPECT_EQ(p.get_ix(), 5);
  p.stale = 1;
  EXPECT_EQ(p.get_ix(), 100);

  int nWar = Msg.get_nWar();
  // 3e9 does not fit an int, so the cache is clamped to INT_MAX, and on the negative side to
  // -INT_MAX, not INT_MIN. Two warnings come from the two coordinates out of range; the second
  // getter finds a fresh cache and adds none.
  point far(3e9L, -3e9L, 0);
  EXPECT_EQ(far.get_ix(), INT_MAX);
  EXPECT_EQ(far.get_iy(), -INT_MAX);
  EXPECT_EQ(Msg.get_nWar(), nWar + 2);
}

TEST(point, everyWriterMarksStaleButBoundingBoxes) {
  const point a(1, 2, 3), b(-4, 5, 0.5L);
  struct Case {
    const char* name;
    std::function<void(point&)> op;
  } writers[] = {
      {"set_coo", [](point& p) { p.set_coo(2, 7); }},
      {"copy", [&](point& p) { p.copy(a); }},
      {"+=", [&](point& p) { p += a; }},
      {"-=", [&](point& p) { p -= a; }},
      {"*=", [](point& p) { p *= 2; }},
      {"add_xyz", [](point& p) { p.add_xyz(1, 0, 0); }},
      {"sum", [&](point& p) { p.sum(a, b); }},
      {"diff", [&](point& p) { p.diff(a, b); }},
      {"lin_comb", [&](point& p) { p.lin_comb(1, a, 2, b); }},
      {"scale_add", [&](point& p) { p.scale_add(2, a); }},
      {"cross", [&](point& p) { p.cross(a, b); }},
      {"Normalize", [](point& p) { p.Normalize(1); }},
      {"along(out)", [&](point& p) { a.along(2, b, p); }},
      {"interp_xy", [](point& p) { p.interp_xy(0, 0, 0.5L); }},
      {"mid_pnt", [&](point& p) { mid_pnt(a, b, p); }},
  };
  for (auto& c : writers) {
    // Starts with a fresh cache, so a stale mark of 1 can only come from the writer under test.
    // The length is well away from zero, so Normalize really scales the point.
    point p = fresh(3, 4, 5);
    c.op(p);
    EXPECT_EQ(p.stale, 1u) << c.name;
  }
  // min_of and max_of take the smaller or larger value for each coordinate: x is min(1, -4) = -4,
  // then max(1, -4) = 1. They leave the stale mark alone, so ix keeps the 3 from fresh() while x
  // is already 1. Code that needs rounded values afterwards must set stale itself.
  point p = fresh(3, 4, 5);
  p.min_of(a, b);
  expectAt(p, -4, 2, 0.5L);
  EXPECT_EQ(p.stale, 0u);
  p.max_of(a, b);
  expectAt(p, 1, 5, 3);
  EXPECT_EQ(p.stale, 0u);
  EXPECT_EQ(p.get_ix(), 3);  // the stale cache, as documented
}

// Each case checks a result and what the operation adds to the global nFlops. The expected counts
// are those the class books, which need not agree between similar operations: dot() adds 3 and
// operator* adds 6 for the same 32, while sum, diff, interp_xy and along add nothing.
TEST(point, vectorOperationsAndFlopCounts) {
  const point a(1, 2, 3), b(4, 5, 6);
  point p;
  struct Case {
    const char* name;
    std::function<void()> op;
    long double flops;
  } cases[] = {
      {"*=",
       [&] {
         p = a;
         p *= 2;
         expectAt(p, 2, 4, 6);
       },
       3},
      {"lin_comb",
       [&] {
         p.lin_comb(2, a, -1, b);
         expectAt(p, -2, -1, 0);
       },
       6},
      {"scale_add",
       [&] {
         p = a;
         p.scale_add(3, b);
         expectAt(p, 7, 11, 15);
       },
       3},
      {"cross",
       [&] {
         p.cross(a, b);
         expectAt(p, -3, 6, -3);
       },
       6},
      {"cross in place",
       [&] {
         // Here p is operand and destination at once, so cross() may not read a coordinate it has
         // already overwritten. With x replaced by -3 too early, y would become 3 * 4 - (-3) * 6 =
         // 30 instead of 6.
         p = a;
         p.cross(p, b);
         expectAt(p, -3, 6, -3);
       },
       6},
      {"dot", [&] { EXPECT_EQ(a.dot(b), 32); }, 3},
      {"operator*", [&] { EXPECT_EQ(a * b, 32); }, 6},
      {"length", [&] { EXPECT_EQ(point(2, 3, 6).length(), 7); }, 4},
      {"dist", [&] { EXPECT_EQ(point::dist(point(1, 1, 1), point(3, 4, 7)), 7); }, 4},
      {"dist2_xy", [&] { EXPECT_EQ(point::dist2_xy(a, point(4, 6, -9)), 25); }, 2},
      {"mid_pnt",
       [&] {
         mid_pnt(a, b, p);
         expectAt(p, 2.5L, 3.5L, 4.5L);
       },
       3},
      {"sum/diff",
       [&] {
         p.sum(a, b);
         p.diff(p, a);
         expectAt(p, 4, 5, 6);
       },
       0},
      {"interp_xy",
       [&] {
         p = b;
         // Moves x and y from the given start (0, 1) a quarter of the way to the point's own
         // position: x = 0 + 0.25 * 4 = 1, y = 1 + 0.25 * (5 - 1) = 2. z stays 6.
         p.interp_xy(0, 1, 0.25L);
         expectAt(p, 1, 2, 6);
       },
       0},
      {"along",
       [&] {
         // The result is a + (-1) * b, written to the third argument; a itself is const.
         a.along(-1, b, p);
         expectAt(p, -3, -3, -3);
       },
       0},
  };
  for (auto& c : cases) {
    // nFlops runs on across tests, so only the difference over one operation means anything.
    long double before = nFlops;
    c.op();
    EXPECT_EQ(nFlops - before, c.flops) << c.name;
  }
  // The signs of both coordinates decide the quadrant: a plain quotient y / x = 1 would give PI /
  // 4 instead of -3 PI / 4.
  EXPECT_NEAR(point(-1, -1, 0).angle_xy(), -3 * PI / 4, 1e-15);
  EXPECT_EQ(a.get_coo(1), 2);
}

TEST(point, normalize) {
  Msg.set_fileNme(nullptr);
  int nWar = Msg.get_nWar();
  point z;
  EXPECT_EQ(z.Normalize(1), 0.0L);
  EXPECT_EQ(Msg.get_nWar(), nWar + 1);
  EXPECT_EQ(logLine(), "Point::Normalize: Near zero length [0.000000e+00]");
  expectAt(z, 0, 0, 0);
  // 1e-13 already counts as zero length: the return is exactly 0, not the tiny length, and the
  // vector stays unscaled. A caller can therefore test the result against 0 before using the
  // direction.
  point tiny(1e-13L, 0, 0);
  EXPECT_EQ(tiny.Normalize(0), 0.0L);  // no warning asked
  EXPECT_EQ(Msg.get_nWar(), nWar + 1);
  EXPECT_EQ(tiny.x, 1e-13L);

  point p = fresh(3, 0, 4);
  // The return value is the length before scaling, sqrt(9 + 16) = 5; the point itself becomes the
  // unit vector.
  EXPECT_EQ(p.Normalize(1), 5.0L);
  expectAt(p, 0.6L, 0, 0.8L);
  EXPECT_EQ(p.stale, 1u);
}

TEST(point, distPlaneRescalesItsNormal) {
  // The normal is the object the method is called on, and the call shortens it to length 1, so it
  // cannot be const. The distance is (4 - 1) * 1 = 3; with the unscaled normal it would be 6. The
  // sign tells the side: z = -1 lies 2 behind the plane.
  point n(0, 0, 2);
  EXPECT_NEAR(n.dist_plane(point(0, 0, 1), point(5, 5, 4)), 3.0L, 1e-15);
  expectAt(n, 0, 0, 1);
  EXPECT_NEAR(n.dist_plane(point(0, 0, 1), point(5, 5, -1)), -2.0L, 1e-15);
}

TEST(point, triangleArea) {
  Msg.set_fileNme(nullptr);
  EXPECT_NEAR(tri_area(point(0, 0, 0), point(2, 0, 0), point(0, 3, 0)), 3.0L, 1e-15);
  // Height measured off the base line, wherever the apex projects.
  EXPECT_NEAR(tri_area(point(1, 1, 1), point(1, 1, 5), point(7, 9, -7)), 20.0L, 1e-15);
  int nWar = Msg.get_nWar();
  // The first two points form the base line. When they coincide, normalizing the base warns first
  // and the area function adds its own warning, hence two lines and an area of 0.
  EXPECT_EQ(tri_area(point(1, 2, 3), point(1, 2, 3), point(0, 3, 0)), 0.0L);
  EXPECT_EQ(Msg.get_nWar(), nWar + 2);
  EXPECT_EQ(logLine(1).substr(0, 17), "Point::Normalize:");
  EXPECT_EQ(logLine(), "Zero triangle area");
}

// A result of 0 has several meanings here: members that overlap (a warning, s and t untouched),
// members that touch at an end (s and t set) and parallel members apart (s and t untouched).
// Presetting s and t to -7, outside the range 0 to 1, shows which case was met.
TEST(point, distMemAxes) {
  Msg.set_fileNme(nullptr);
  long double s = -7, t = -7;
  point pa, pb;
  // Member A runs along x at z = 0 and B along y at z = 1. They pass at the middle of both, so s =
  // t = 0.5, and pa and pb are the closest points on A and B.
  EXPECT_NEAR(dist_memAxes("A", "B", point(0, 0, 0), point(2, 0, 0), point(1, -1, 1),
                           point(1, 1, 1), s, t, pa, pb),
              1.0L, 1e-15);
  EXPECT_NEAR(s, 0.5L, 1e-15);
  EXPECT_NEAR(t, 0.5L, 1e-15);
  expectAt(pa, 1, 0, 0);
  expectAt(pb, 1, 0, 1);

  // Same end points in either order overlap: out parameters stay the caller's.
  for (bool flip : {false, true}) {
    s = t = -7;
    pa = point(9, 9, 9);
    int nWar = Msg.get_nWar();
    point b1(0, 0, 0), b2(3, 0, 0);
    if (flip) std::swap(b1, b2);
    EXPECT_EQ(dist_memAxes("M1", "M2", point(0, 0, 0), point(3, 0, 0), b1, b2, s, t, pa, pb), 0);
    EXPECT_EQ(Msg.get_nWar(), nWar + 1);
    EXPECT_EQ(logLine(), "members {M1} and {M2} overlap");
    EXPECT_EQ(s, -7);
    EXPECT_EQ(t, -7);
    expectAt(pa, 9, 9, 9);
  }

  // Collinear members meeting end to start: a2 = b1.
  struct Case {
    // s and t run from 0 at a member's first end to 1 at its second. With A from x = 0 to 2 and B
    // starting at x = 2, they meet at s = 1, t = 0; turning B around gives t = 1.
    point b1, b2;
    long double s, t;
  } touching[] = {{point(2, 0, 0), point(5, 0, 0), 1, 0},
                  {point(0, 0, 0), point(-5, 0, 0), 0, 0},
                  {point(-5, 0, 0), point(0, 0, 0), 0, 1},
                  {point(5, 0, 0), point(2, 0, 0), 1, 1}};
  for (auto& c : touching) {
    EXPECT_EQ(dist_memAxes("A", "B", point(0, 0, 0), point(2, 0, 0), c.b1, c.b2, s, t, pa, pb), 0);
    EXPECT_EQ(s, c.s);
    EXPECT_EQ(t, c.t);
  }

  // Parallel, apart: no closest pair, 0.0 and the parameters untouched.
  s = t = -7;
  EXPECT_EQ(dist_memAxes("A", "B", point(0, 0, 0), point(2, 0, 0), point(0, 1, 0), point(2, 1, 0),
                         s, t, pa, pb),
            0);
  EXPECT_EQ(s, -7);
}

TEST(point, linePlane) {
  // The line goes from z = 0 to 10 and the plane lies at z = 4, so the direction (0, 0, 10) is
  // scaled by 0.4 and added to p0. A caller that still needs the end point must keep a copy.
  point p0(1, 1, 0), p1(1, 1, 10), out;
  EXPECT_EQ(line_plane(p0, p1, point(0, 0, 1), point(7, -3, 4), out), 1);
  expectAt(out, 1, 1, 4);
  // p1 became the direction and was scaled to reach the plane.
  expectAt(p1, 0, 0, 4);
  // A line parallel to the plane gives 0 and leaves out alone, but the end point is still turned
  // into the direction: (5, 1, 0) - (1, 1, 0) = (4, 0, 0).
  point q1(5, 1, 0);
  out = point(9, 9, 9);
  EXPECT_EQ(line_plane(p0, q1, point(0, 0, 1), point(7, -3, 4), out), 0);
  expectAt(q1, 4, 0, 0);
  expectAt(out, 9, 9, 9);
}

TEST(point, segCrossSeg) {
  const int M = INT_MAX;
  struct Case {
    // First segment as x1, y1, x2, y2. In the rows, s is the position along it and t the position
    // along the second segment.
    int32_t seg[4];
    int32_t x3, y3, x4, y4;
    int want;
  } cases[] = {
      {{0, 0, 10, 10}, 0, 10, 10, 0, 1},
      {{0, 0, 10, 10}, 5, 0, 5, 10, 0},    // vertical second segment never counts
      {{0, 0, 10, 10}, 10, 10, 20, 0, 1},  // touches the end: s = 1, t = 0
      {{0, 0, 10, 10}, 0, 1, 10, 11, 0},   // parallel
      {{0, 0, 10, 10}, 12, 10, 20, 2, 0},  // lines meet beyond the first segment: s > 1
      {{0, 0, 10, 10}, 6, 4, 20, -10, 0},  // s = 0.5 but before the second segment
      // Ends at the int limits: differences overflow 32 bits.
      {{-M, -M, M, M}, -M, M, M, -M, 1},
      {{-M, 0, M, 0}, 0, -M, 1, M, 1},
      {{-M, 0, M, 0}, M - 10, 5, M, 10, 0},
      {{-M, 0, M, 0}, M - 10, -5, M, 10, 1},
      {{M, -M, M - 2, M}, -M, 0, M, 1, 1},
      {{M, -M, M - 2, M}, -M, 0, M - 3, 1, 0},
  };
  for (auto& c : cases)
    EXPECT_EQ(seg_crossSeg(c.seg, c.x3, c.y3, c.x4, c.y4), c.want)
        << c.seg[0] << "," << c.seg[1] << " " << c.seg[2] << "," << c.seg[3] << " vs " << c.x3
        << "," << c.y3 << " " << c.x4 << "," << c.y4;
}

// Crossing is judged in x and y only. Unlike seg_crossSeg, touching at an end is a miss, and it is
// the vertical first segment that never counts, so the two segments cannot be swapped freely.
TEST(point, intersectSegs) {
  point out(9, 9, 9);
  EXPECT_EQ(intersect_segs(point(0, 0, 0), point(10, 0, 0), point(4, -1, 7), point(4, 1, 7), out),
            1);
  expectAt(out, 4, 0, 0);  // z from segment a
  EXPECT_EQ(out.stale, 1u);
  point keep(9, 9, 9);
  struct Case {
    point a1, a2, b1, b2;
  } misses[] = {
      {point(0, 0, 0), point(10, 0, 0), point(0, -1, 0), point(0, 1, 0)},  // at a1: s = 0
      {point(0, 0, 0), point(10, 0, 0), point(4, 0, 0), point(4, 1, 0)},   // at b1: t = 0
      {point(0, 0, 0), point(10, 0, 0), point(1, 1, 0), point(9, 1, 0)},   // parallel
      {point(5, 0, 0), point(5, 10, 0), point(0, 3, 0), point(10, 3, 0)},  // vertical a
  };
  for (auto& c : misses) {
    EXPECT_EQ(intersect_segs(c.a1, c.a2, c.b1, c.b2, keep), 0);
    expectAt(keep, 9, 9, 9);
  }
}

// The rounded coordinates decide: -0.6 becomes -1 and is off, -0.4 becomes 0 and is on. Both
// edges, 0 and 100, belong to the screen, and a segment with both ends outside still counts when
// it passes through.
TEST(point, onScreenTests) {
  struct Case {
    point p, q;
    int want;
  } segs[] = {
      {point(-5, 10, 0), point(-1, 90, 0), 0},    {point(-5, 10, 0), point(1, 90, 0), 1},
      {point(10, -5, 0), point(90, -0.6L, 0), 0}, {point(10, -5, 0), point(90, -0.4L, 0), 1},
      {point(101, 10, 0), point(150, 0, 0), 0},   {point(100, 10, 0), point(150, 0, 0), 1},
      {point(10, 101, 0), point(50, 300, 0), 0},  {point(-50, -50, 0), point(150, 150, 0), 1},
  };
  for (auto& c : segs) EXPECT_EQ(seg_onScreen(c.p, c.q, 100, 100), c.want) << c.p.x << "," << c.p.y;

  // The first two points miss by one unit each and the third sits on the corner, so the answer
  // changes only when the count takes it in. A count of 0 gives 0.
  point pts[3] = {point(-1, 5, 0), point(50, 101, 0), point(100, 100, 0)};
  EXPECT_EQ(any_onScreen(pts, 2, 100, 100), 0);
  EXPECT_EQ(any_onScreen(pts, 3, 100, 100), 1);
  EXPECT_EQ(any_onScreen(pts, 0, 100, 100), 0);
}

TEST(point, printLogsOneBoundedLine) {
  Msg.set_fileNme(nullptr);
  // Without a name the line starts with "point". Values wider than their field are printed in
  // full, so the length of the line depends on the numbers.
  point(1, -2.5L, 1e9L).print(nullptr);
  EXPECT_EQ(logLine(), "point: (  1.000, -2.500, , 1000000000.000), len= 1000000000.000");
  std::string longName(500, 'n');
  point(3, 0, 4).print(longName.c_str());
  EXPECT_LT(logLine().size(), size_t(MSGBUF_LEN));
  EXPECT_EQ(logLine().substr(0, 3), "nnn");
}
