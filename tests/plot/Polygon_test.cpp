// Tests of Polygon: visibility from the winding of the real coordinates, whole-point copies
// and the on-screen test on rounded coordinates.
#include "plot/Polygon.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/Message.h"

namespace {
point P(long double x, long double y) { return point(x, y, 0); }
}  // namespace

TEST(Polygon, construction) {
  Polygon g;
  EXPECT_EQ(g.nVert, 0);
  EXPECT_EQ(g.visible, 1);
  for (const point& v : g.vert) {
    EXPECT_EQ(v.x, 0);
    EXPECT_EQ(v.z, 0);
    EXPECT_EQ(v.stale, 1u);
  }
  EXPECT_EQ(g.is_onScreen(100, 100), 0);  // no vertices

  Polygon t(P(0, 1), P(1, 0), P(0, 0));
  EXPECT_EQ(t.nVert, 3);
  EXPECT_EQ(t.visible, 1);
  Polygon q(P(0, 1), P(1, 0), P(0, 0), P(7, 7));
  EXPECT_EQ(q.nVert, 4);
  EXPECT_EQ(q.vert[3].x, 7);
}

TEST(Polygon, visibilityFromRealCoordinates) {
  struct Case {
    point p1, p2, p3;
    int want;
  } cases[] = {
      {P(0, 0), P(1, 0), P(0, 1), 0},
      {P(0, 1), P(1, 0), P(0, 0), 1},
      {P(0, 0), P(1, 1), P(2, 2), 0},                         // degenerate
      {point(0, 1, -50), point(1, 0, 9), point(0, 0, 3), 1},  // z is ignored
      // All three round to (0, 0): the real coordinates still decide.
      {P(0.2L, 0), P(0, 0), P(0, 0.2L), 1},
      {P(0, 0.2L), P(0, 0), P(0.2L, 0), 0},
  };
  Polygon g;
  for (auto& c : cases) {
    g.set_tri(c.p1, c.p2, c.p3);
    EXPECT_EQ(g.visible, c.want) << c.p1.x << "," << c.p1.y;
  }
  // A quad takes its visibility from the first three points only.
  g.set_quad(P(0, 1), P(1, 0), P(0, 0), P(-100, 500));
  EXPECT_EQ(g.visible, 1);
  g.set_quad(P(0, 0), P(1, 0), P(0, 1), P(-100, 500));
  EXPECT_EQ(g.visible, 0);
  EXPECT_EQ(g.nVert, 4);
}

TEST(Polygon, verticesAreCopiedWhole) {
  point p(2.4L, 0, 0);
  EXPECT_EQ(p.get_ix(), 2);
  p.x = 7;  // around the class: cache left stale on purpose
  Polygon g(p, P(1, 0), P(0, 1), P(3, 3));
  EXPECT_EQ(g.vert[0].stale, 0u);
  EXPECT_EQ(g.vert[0].get_ix(), 2);
  EXPECT_EQ(g.vert[3].stale, 1u);
}

TEST(Polygon, onScreen) {
  struct Case {
    point a, b, c;
    int want;
  } cases[] = {
      {P(-5, 0), P(-1, 50), P(-20, 100), 0},      // all left
      {P(-5, 0), P(10, 50), P(-20, 100), 1},      // straddles the left edge
      {P(-0.4L, 0), P(-1, 50), P(-20, 100), 1},   // -0.4 rounds to 0: on the edge
      {P(101, 0), P(150, 50), P(200, 100), 0},    // all right
      {P(10, -3), P(50, -1), P(90, -7), 0},       // all above
      {P(10, 101), P(50, 300), P(90, 120), 0},    // all below
      {P(-50, -50), P(150, -50), P(50, 150), 1},  // covers the screen
      {P(-50, 50), P(50, -50), P(150, 150), 1},
  };
  for (auto& c : cases) {
    Polygon g(c.a, c.b, c.c);
    EXPECT_EQ(g.is_onScreen(100, 100), c.want) << c.a.x << "," << c.a.y;
  }
  // The fourth vertex alone brings a quad on screen.
  Polygon q(P(-5, 0), P(-1, 50), P(-20, 100), P(50, 50));
  EXPECT_EQ(q.is_onScreen(100, 100), 1);
}

TEST(Polygon, printListsRoundedVertices) {
  Msg.set_fileNme(nullptr);
  Polygon g(point(0.4L, 1.6L, -2.5L), P(1, 0), P(0, 0));
  int n = Msg.get_numLin();
  g.print("face 7");
  ASSERT_EQ(Msg.get_numLin(), n + 5);
  EXPECT_STREQ(Msg.get_line(n), "face 7");
  EXPECT_STREQ(Msg.get_line(n + 1), " is Visible= yes");
  EXPECT_STREQ(Msg.get_line(n + 2), "       0     2    -3 ");
  EXPECT_STREQ(Msg.get_line(n + 4), "       0     0     0 ");
}
