// The plot view's arithmetic against hand-computed tables: view rows, perspective and eye
// distance, fitting, zoom, clipping, Hermite, Rodrigues, member visibility, hatching.
#include "plot/pltMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/Global.h"

namespace {

void expectPnt(const point& p, long double x, long double y, long double z, const char* what) {
  EXPECT_NEAR(static_cast<double>(p.x), static_cast<double>(x), 1e-12) << what;
  EXPECT_NEAR(static_cast<double>(p.y), static_cast<double>(y), 1e-12) << what;
  EXPECT_NEAR(static_cast<double>(p.z), static_cast<double>(z), 1e-12) << what;
}

TEST(ViewRows, azimuthElevationAndUpAxis) {
  const long double q = PI / 2;
  struct Case {
    long double a, e;
    char up;
    point r0, r1, d;
  } cases[] = {
      // Z up, looking from +x: screen x along y, screen y along z.
      {0, 0, 'Z', {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
      // Z up, looking from +y: screen x along -x.
      {q, 0, 'Z', {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      // Y up, azimuth 0 looks from +z: screen x along x, screen y along y.
      {0, 0, 'Y', {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      // Beyond the vertical the up vector turns over: upside down, not mirrored.
      {0, PI, 'Z', {0, 1, 0}, {0, 0, -1}, {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    viewRows v = make_viewRows(c.a, c.e, c.up, point(1, 0, 0));
    expectPnt(v.r0, c.r0.x, c.r0.y, c.r0.z, "r0");
    expectPnt(v.r1, c.r1.x, c.r1.y, c.r1.z, "r1");
    expectPnt(v.d, c.d.x, c.d.y, c.d.z, "d");
  }
}

// Looking straight down keeps the previous horizontal axis instead of flipping.
TEST(ViewRows, nearTheVerticalThePreviousAxisGuides) {
  for (long double e : {PI / 2, PI / 2 - 0.05L, -PI / 2}) {
    viewRows v = make_viewRows(0.3L, e, 'Z', point(0, 1, 0));
    EXPECT_GT(static_cast<double>(v.r0.y), 0.99) << static_cast<double>(e);
    EXPECT_NEAR(static_cast<double>(v.r0 * v.d), 0.0, 1e-12);
    EXPECT_NEAR(static_cast<double>(v.r1 * v.d), 0.0, 1e-12);
  }
}

// Many rotate steps leave the angles anywhere; reduced, they give the same rows.
TEST(ViewRows, anglesReduceFully) {
  for (long double e : {0.3L, -1.2L, 2.9L, PI}) {
    for (long double turns : {4 * PI, -4 * PI, 10 * PI}) {
      const long double a = norm_angle(e + turns), b = norm_angle(e);
      EXPECT_NEAR(static_cast<double>(a), static_cast<double>(b), 1e-12);
      EXPECT_GT(a, -PI);
      EXPECT_LE(a, PI);
      viewRows va = make_viewRows(norm_angle(0.4L + turns), a, 'Z', point(1, 0, 0));
      viewRows vb = make_viewRows(0.4L, b, 'Z', point(1, 0, 0));
      expectPnt(va.r0, vb.r0.x, vb.r0.y, vb.r0.z, "r0");
      expectPnt(va.r1, vb.r1.x, vb.r1.y, vb.r1.z, "r1");
    }
  }
  EXPECT_EQ(norm_angle(std::numeric_limits<long double>::infinity()), 0.0L);
}

TEST(Perspective, scalesByEyeDistanceAndRefusesBehindTheEye) {
  point p(2, 4, 5);
  ASSERT_TRUE(persp_pnt(p, 10));  // D / (D - z) = 2
  expectPnt(p, 4, 8, 10, "enlarged");
  point far(1, 1, -10);
  ASSERT_TRUE(persp_pnt(far, 10));  // 10 / 20
  expectPnt(far, 0.5L, 0.5L, -5, "shrunk");
  point behind(1, 1, 10);
  EXPECT_FALSE(persp_pnt(behind, 10));
  expectPnt(behind, 1, 1, 10, "kept");
}

// One eye distance per projection: beyond the nearest depth, raised once.
TEST(Perspective, eyeDistanceIsChosenOncePastTheNearestDepth) {
  struct Case {
    long double f, size, zmax, want;
    bool raised;
  } cases[] = {
      {1, 10, 5, 20, false},      // twice the model size
      {0.2L, 0, -3, 1, false},    // at least 1
      {1, 10, 1010, 2020, true},  // a model far from the origin: twice its depth
      {1, 0, 0.9995L, 1.9995L, true},
  };
  for (const Case& c : cases) {
    bool raised = false;
    EXPECT_NEAR(static_cast<double>(eye_dist(c.f, c.size, c.zmax, raised)),
                static_cast<double>(c.want), 1e-9);
    EXPECT_EQ(raised, c.raised);
  }
}

TEST(Fit, boxesIntoTheWindowAtNinetyPercent) {
  struct Case {
    point lo, hi;
    int w, h;
    long double scale, ox, oy;
  } cases[] = {
      // 10 x 5 into 200 x 200: 0.9 * 20 = 18; x centred (200 - 180) / 2.
      {{0, 0, 0}, {10, 5, 0}, 200, 200, 18, 10, 55},
      // One joint (at the origin): no division by a zero width, the window sizes stand in.
      {{0, 0, 0}, {0, 0, 0}, 300, 200, 180, 150, 100},
      // A vertical line: the width falls back to the window's.
      {{0, 0, 0}, {0, 10, 0}, 300, 200, 18, 150, 10},
      // Negative coordinates move the offset the other way.
      {{-20, -10, 0}, {0, 0, 0}, 400, 400, 18, 380, 290},
  };
  for (const Case& c : cases) {
    fitResult r = fit_box(c.lo, c.hi, c.w, c.h);
    EXPECT_NEAR(static_cast<double>(r.scale), static_cast<double>(c.scale), 1e-12);
    EXPECT_EQ(r.ox, c.ox);
    EXPECT_EQ(r.oy, c.oy);
  }
}

TEST(Zoom, aboutAPointKeepsThatPoint) {
  long double x = 100, y = 50;
  zoom_about(2, 100, 50, x, y);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 50);
  long double px = 110, py = 40;
  zoom_about(2, 100, 50, px, py);
  EXPECT_EQ(px, 120);
  EXPECT_EQ(py, 30);
}

TEST(Clip, segmentsToTheWindowAndNonFiniteEndsDropped) {
  const long double inf = std::numeric_limits<long double>::infinity();
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  struct Case {
    long double x1, y1, x2, y2;
    bool kept;
    long double cx1, cy1, cx2, cy2;
  } cases[] = {
      {10, 10, 20, 20, true, 10, 10, 20, 20},
      {-100, 50, 200, 50, true, 0, 50, 100, 50},
      {-1e12L, -1e12L, 1e12L, 1e12L, true, 0, 0, 100, 100},
      {150, 0, 150, 100, false, 0, 0, 0, 0},
      {inf, 0, 50, 50, false, 0, 0, 0, 0},
      {nan, 0, 50, 50, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    long double x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
    ASSERT_EQ(clip_seg(x1, y1, x2, y2, 0, 0, 100, 100), c.kept);
    if (!c.kept) continue;
    EXPECT_NEAR(static_cast<double>(x1), static_cast<double>(c.cx1), 1e-6);
    EXPECT_NEAR(static_cast<double>(y1), static_cast<double>(c.cy1), 1e-6);
    EXPECT_NEAR(static_cast<double>(x2), static_cast<double>(c.cx2), 1e-6);
    EXPECT_NEAR(static_cast<double>(y2), static_cast<double>(c.cy2), 1e-6);
  }
}

TEST(Hermite, endsTangentsAndAStraightChord) {
  long double x, y;
  hermite(0, 0, 100, 0, 0, 40, 0, -40, 0, x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  hermite(0, 0, 100, 0, 0, 40, 0, -40, 1, x, y);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 0);
  // Mid point: h1 = h2 = 1/2, h3 = 1/8, h4 = -1/8: y = 40/8 + 40/8 = 10, x = 50.
  hermite(0, 0, 100, 0, 0, 40, 0, -40, 0.5L, x, y);
  EXPECT_EQ(x, 50);
  EXPECT_EQ(y, 10);
  // Tangents along the chord (its length) keep every point on it.
  for (long double s : {0.25L, 0.5L, 0.75L}) {
    hermite(0, 0, 100, 50, 100, 50, 100, 50, s, x, y);
    EXPECT_EQ(x, std::round(100 * s));
    EXPECT_EQ(y, std::round(50 * s));
  }
  // Halves round away from zero.
  hermite(0.5L, -0.5L, 0.5L, -0.5L, 0, 0, 0, 0, 0, x, y);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, -1);
}

TEST(Rodrigues, rotationMatrices) {
  long double m[9];
  rodrigues(point(0, 0, 0), m);
  const long double I[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(m[k], I[k]);
  // A quarter turn about z takes x to y.
  rodrigues(point(0, 0, PI / 2), m);
  EXPECT_NEAR(static_cast<double>(m[0] * 1 + m[1] * 0 + m[2] * 0), 0.0, 1e-15);
  EXPECT_NEAR(static_cast<double>(m[3]), 1.0, 1e-15);
  EXPECT_NEAR(static_cast<double>(m[6]), 0.0, 1e-15);
  // A half turn about (1, 1, 0) / sqrt 2 swaps x and y and turns z over.
  const long double a = PI / std::sqrt(2.0L);
  rodrigues(point(a, a, 0), m);
  const long double want[9] = {0, 1, 0, 1, 0, 0, 0, 0, -1};
  for (int k = 0; k < 9; ++k)
    EXPECT_NEAR(static_cast<double>(m[k]), static_cast<double>(want[k]), 1e-15);
}

TEST(MemberVisibility, screenTestOfLinesAndPlates) {
  struct Case {
    int on, off;
    bool crosses, visible;
  } cases[] = {
      {2, 0, false, true},   // a beam on screen
      {1, 1, false, true},   // half on screen
      {0, 2, true, true},    // both ends outside, across the window
      {0, 2, false, false},  // both beyond the same edge
      {1, 2, false, true},   // a triangle with a corner on screen and two off
      {2, 2, false, true},   // a quadrilateral with two corners on screen
      {0, 4, true, true},    // a plate larger than the window
      {0, 3, false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(mem_onScreen(c.on, c.off, c.crosses), c.visible) << c.on << " " << c.off;
  // Left and right of a 100 x 100 window, across it; both above it; one touching a corner.
  EXPECT_TRUE(mem_crosses(-50, 50, 150, 50, 100, 100));
  EXPECT_FALSE(mem_crosses(-50, 150, 150, 160, 100, 100));
  EXPECT_TRUE(mem_crosses(-10, -10, 0, 0, 100, 100));
  EXPECT_FALSE(mem_crosses(std::numeric_limits<long double>::infinity(), 0, 50, 50, 100, 100));
}

TEST(Hatch, countsOfLinesPerFace) {
  int seg[15][4];
  // A triangle whose edges from V1 are 10 pixels long: 9 lines between them.
  const int tx[4] = {0, 10, 0, 0}, ty[4] = {0, 0, 10, 0};
  ASSERT_EQ(hatch_lines(tx, ty, 3, seg), 9);
  EXPECT_EQ(seg[0][0], 1);
  EXPECT_EQ(seg[0][1], 0);
  EXPECT_EQ(seg[0][2], 0);
  EXPECT_EQ(seg[0][3], 1);
  // A large quadrilateral: at most 15.
  const int qx[4] = {0, 400, 400, 0}, qy[4] = {0, 0, 300, 300};
  EXPECT_EQ(hatch_lines(qx, qy, 4, seg), 15);
  // A face shorter than 2 pixels gets none.
  const int sx[4] = {5, 6, 5, 0}, sy[4] = {5, 5, 6, 0};
  EXPECT_EQ(hatch_lines(sx, sy, 3, seg), 0);
  EXPECT_EQ(hatch_lines(sx, sy, 5, seg), 0);
}

TEST(Marker, sizeByDepthLimited) {
  bool bad = false;
  EXPECT_EQ(marker_size(100, 0, bad), 3);
  EXPECT_FALSE(bad);
  EXPECT_EQ(marker_size(100, 75, bad), 6);  // 12, limited
  EXPECT_EQ(marker_size(100, -500, bad), 1);
  EXPECT_EQ(marker_size(100, 100, bad), 3);
  EXPECT_TRUE(bad);
}

TEST(ArrowHead, silhouetteBoundsOfARingSeenSideways) {
  // A head along screen x, its ring in the y-z plane: the extremes are the top and bottom.
  point tip(10, 0, 0), base(0, 0, 0), ring[8];
  for (int k = 0; k < 8; ++k)
    ring[k] = point(0, 2 * std::sin(k * PI / 4), 2 * std::cos(k * PI / 4));
  int kmin = -1, kmax = -1;
  arrow_silhouette(tip, base, ring, kmin, kmax);
  EXPECT_EQ(kmin, 2);  // y = +2: the angle below the axis seen from the tip
  EXPECT_EQ(kmax, 6);
}

}  // namespace
