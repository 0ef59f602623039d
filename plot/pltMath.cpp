// The plot view's arithmetic: pure functions of their arguments, shared by the view and its
// tests.
#include "plot/pltMath.h"

#include <cmath>

#include "foundation/Global.h"
#include "foundation/myMath.h"

// Turns angles, projected points and segments into the numbers a drawing needs, with no state kept
// between calls. Results go back by value or through reference arguments. eye_dist and persp_pnt
// share a limit: the first leaves at least 0.001 between the eye and a finite nearest depth, and
// the second refuses a point closer than that. Several functions test for values that are not
// finite before they compute. The segment tests in the unnamed namespace serve mem_crosses, whose
// answer has the form mem_onScreen takes as its last argument.
long double norm_angle(long double a) {
  if (!std::isfinite(a)) return 0.0L;
  // fmod keeps the sign of a, so r lies strictly within one turn either way and one correction is
  // enough: 3.5 pi leaves 1.5 pi, which becomes -0.5 pi. An r of exactly -pi goes to +pi, so each
  // direction has one value.
  long double r = std::fmod(a, 2.0L * PI);
  if (r > PI)
    r -= 2.0L * PI;
  else if (r <= -PI)
    r += 2.0L * PI;
  return r;
}

namespace {
void cross_into(point& out, const point& a, const point& b) { out.cross(a, b); }
}  // namespace

viewRows make_viewRows(long double a, long double e, char up, const point& prevR0) {
  viewRows v;
  long double ca = std::cos(a), sa = std::sin(a), ce = std::cos(e), se = std::sin(e);
  if (up == 'Y')
    v.d = point(sa * ce, se, ca * ce);
  else
    v.d = point(ca * ce, sa * ce, se);
  if (std::fabs(std::fabs(e) - PI / 2.0L) <= 0.1L) {
    // Looking along the vertical: the last horizontal axis keeps the picture from spinning.
    cross_into(v.r1, v.d, prevR0);
    v.r1.Normalize(1);
    // r1 and d are perpendicular unit vectors here, so r0 comes out with length 1 and is not
    // normalized again.
    cross_into(v.r0, v.r1, v.d);
  } else {
    // Past the vertical the up vector flips, so that r0 keeps its direction. With Z up and a = 0,
    // both e = 1 and e = 2 give r0 = (0, 1, 0); without the flip the second would be mirrored to
    // (0, -1, 0).
    long double s = PI / 2.0L - std::fabs(e) >= 0 ? 1.0L : -1.0L;
    point upv = up == 'Y' ? point(0, s, 0) : point(0, 0, s);
    cross_into(v.r0, upv, v.d);
    v.r0.Normalize(1);
    cross_into(v.r1, v.d, v.r0);
  }
  return v;
}

long double eye_dist(long double f, long double modSize, long double zmax, bool& raised) {
  raised = false;
  long double D = f < 1.0L ? 1.0L : f;
  if (std::isfinite(modSize) && 2.0L * modSize > D) D = 2.0L * modSize;
  if (std::isfinite(zmax) && D - zmax < 0.001L) {
    // With f = 1, modSize = 10 and zmax = 25, D is first 20 and then raised to 50. The zmax + 1
    // term takes over when zmax is below 1, where doubling would leave a gap smaller than 1.
    D = 2.0L * zmax > zmax + 1.0L ? 2.0L * zmax : zmax + 1.0L;
    raised = true;
  }
  return D;
}

bool persp_pnt(point& p, long double D) {
  long double den = D - p.z;
  // Written as a negated test so that a NaN depth is refused too. With D = 20 and z = 10 the
  // factor is 2.
  if (!(den >= 0.001L)) return false;
  long double f = D / den;
  p.x *= f;
  p.y *= f;
  p.z *= f;
  p.stale = 1;
  return true;
}

fitResult fit_box(const point& lo, const point& hi, int w, int h) {
  long double sizeX = hi.x - lo.x, sizeY = hi.y - lo.y;
  // A box without extent in one direction would divide by zero, so that direction offers w (or h)
  // pixels per unit instead. The smaller of the two scales wins, which keeps the proportions: a
  // box 10 by 5 from the origin in a 200 by 150 window has 20 and 30, giving a scale of 18 and
  // offsets of 10 and 30.
  long double sx = std::fabs(sizeX) > 1e-6L ? w / sizeX : static_cast<long double>(w);
  long double sy = std::fabs(sizeY) > 1e-6L ? h / sizeY : static_cast<long double>(h);
  fitResult r;
  r.scale = 0.9L * (sx < sy ? sx : sy);
  // Truncations as integer pixels would make them, without an int that could overflow.
  r.ox = std::trunc((w - std::trunc(r.scale * sizeX)) / 2.0L) - std::trunc(r.scale * lo.x);
  r.oy = std::trunc((h - std::trunc(r.scale * sizeY)) / 2.0L) - std::trunc(r.scale * lo.y);
  return r;
}

void zoom_about(long double f, long double x, long double y, long double& px, long double& py) {
  // The point (x, y) itself stays put. With f = 2 about x = 100, a px of 110 goes to 120.
  px = f * px + (1.0L - f) * x;
  py = f * py + (1.0L - f) * y;
}

bool clip_seg(long double& x1, long double& y1, long double& x2, long double& y2, long double xmin,
              long double ymin, long double xmax, long double ymax) {
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
    return false;
  long double dx = x2 - x1, dy = y2 - y1;
  long double t0 = 0.0L, t1 = 1.0L;
  // Each k is one side of the box: p is the rate at which the segment moves outward through it, q
  // the distance of the start inside it. A negative p enters and can only raise t0, a positive p
  // leaves and can only lower t1. For x from 0 to 10 and a box from 2 to 6, t0 = 0.2 and t1 = 0.6.
  const long double p[4] = {-dx, dx, -dy, dy};
  const long double q[4] = {x1 - xmin, xmax - x1, y1 - ymin, ymax - y1};
  for (int k = 0; k < 4; ++k) {
    // Parallel to this side: the segment is either wholly outside it or not limited by it.
    if (p[k] == 0.0L) {
      if (q[k] < 0) return false;
      continue;
    }
    long double t = q[k] / p[k];
    if (p[k] < 0) {
      if (t > t1) return false;
      if (t > t0) t0 = t;
    } else {
      if (t < t0) return false;
      if (t < t1) t1 = t;
    }
  }
  // The new start waits in ax, ay because the new end is still computed from the old x1, y1. The
  // ends are written only here, so a false return leaves them unchanged.
  long double ax = x1 + t0 * dx, ay = y1 + t0 * dy;
  x2 = x1 + t1 * dx;
  y2 = y1 + t1 * dy;
  x1 = ax;
  y1 = ay;
  return true;
}

void hermite(long double x0, long double y0, long double x1, long double y1, long double tx0,
             long double ty0, long double tx1, long double ty1, long double s, long double& ix,
             long double& iy) {
  long double s2 = s * s, s3 = s2 * s;
  // The weights of the two ends and the two tangents. At s = 0 only h1 is 1, at s = 1 only h2; at
  // s = 0.5 they are 0.5, 0.5, 0.125 and -0.125.
  long double h1 = 2 * s3 - 3 * s2 + 1, h2 = -2 * s3 + 3 * s2, h3 = s3 - 2 * s2 + s, h4 = s3 - s2;
  ix = std::round(h1 * x0 + h2 * x1 + h3 * tx0 + h4 * tx1);
  iy = std::round(h1 * y0 + h2 * y1 + h3 * ty0 + h4 * ty1);
}

void rodrigues(const point& r, long double m[9]) {
  long double th = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
  long double ux = 0, uy = 0, uz = 0;
  // A zero vector has no axis; u stays zero and, with c = 1 and t = 0, the matrix becomes the
  // identity without a division by zero.
  if (th > 0) {
    ux = r.x / th;
    uy = r.y / th;
    uz = r.z / th;
  }
  long double c = std::cos(th), s = std::sin(th), t = 1.0L - c;
  m[0] = c + ux * ux * t;
  m[1] = ux * uy * t - uz * s;
  m[2] = ux * uz * t + uy * s;
  m[3] = ux * uy * t + uz * s;
  m[4] = c + uy * uy * t;
  m[5] = uy * uz * t - ux * s;
  m[6] = ux * uz * t - uy * s;
  m[7] = uy * uz * t + ux * s;
  m[8] = c + uz * uz * t;
}

namespace {
// Sign of the turn a -> b -> c.
int turn(long double ax, long double ay, long double bx, long double by, long double cx,
         long double cy) {
  long double v = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
  return v > 0 ? 1 : v < 0 ? -1 : 0;
}
// Only a bounding box test, so it is meaningful just for a point that turn has found to be in line
// with a and b.
bool on_seg(long double ax, long double ay, long double bx, long double by, long double px,
            long double py) {
  return px >= (ax < bx ? ax : bx) && px <= (ax > bx ? ax : bx) && py >= (ay < by ? ay : by) &&
         py <= (ay > by ? ay : by);
}
bool segs_cross(long double ax, long double ay, long double bx, long double by, long double cx,
                long double cy, long double dx, long double dy) {
  int d1 = turn(cx, cy, dx, dy, ax, ay), d2 = turn(cx, cy, dx, dy, bx, by);
  int d3 = turn(ax, ay, bx, by, cx, cy), d4 = turn(ax, ay, bx, by, dx, dy);
  // A proper crossing has the ends of each segment on opposite sides of the other. The four tests
  // after it catch an end that touches, and segments that overlap in line.
  if (d1 * d2 < 0 && d3 * d4 < 0) return true;
  if (d1 == 0 && on_seg(cx, cy, dx, dy, ax, ay)) return true;
  if (d2 == 0 && on_seg(cx, cy, dx, dy, bx, by)) return true;
  if (d3 == 0 && on_seg(ax, ay, bx, by, cx, cy)) return true;
  if (d4 == 0 && on_seg(ax, ay, bx, by, dx, dy)) return true;
  return false;
}
}  // namespace

bool mem_crosses(long double ax, long double ay, long double bx, long double by, int w, int h) {
  if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by))
    return false;
  // A segment that passes right through the window must meet a diagonal. One that ends inside may
  // miss both; mem_onScreen covers that case by its count of joints on screen.
  return segs_cross(ax, ay, bx, by, 0, 0, w, h) || segs_cross(ax, ay, bx, by, 0, h, w, 0);
}

bool mem_onScreen(int on, int off, bool firstSegCrosses) {
  return on > 0 || (off > 1 && firstSegCrosses);
}

int hatch_lines(const int vx[4], const int vy[4], int n, int seg[15][4]) {
  if (n != 3 && n != 4) return 0;
  // In a triangle both edges start at the first vertex, so the lines run parallel to the side
  // opposite it.
  const int k = n == 4 ? 3 : 0;  // V(k), 0-based
  long double ex1 = vx[1] - vx[0], ey1 = vy[1] - vy[0];
  long double ex2 = vx[2] - vx[k], ey2 = vy[2] - vy[k];
  long double l1 = std::sqrt(ex1 * ex1 + ey1 * ey1), l2 = std::sqrt(ex2 * ex2 + ey2 * ey2);
  long double m = l1 > l2 ? l1 : l2;
  // The cap of 16 gives at most 15 inner lines, as many as seg holds. A longer edge of 8 pixels
  // gives 7 lines, at 1/8 to 7/8 of both edges; one below 2 pixels gives none.
  if (m > 16) m = 16;
  int c = static_cast<int>(m);
  int nLin = 0;
  for (int i = 1; i <= c - 1 && nLin < 15; ++i) {
    long double t = i / m;
    seg[nLin][0] = vx[0] + static_cast<int>(std::trunc(t * ex1));
    seg[nLin][1] = vy[0] + static_cast<int>(std::trunc(t * ey1));
    seg[nLin][2] = vx[k] + static_cast<int>(std::trunc(t * ex2));
    seg[nLin][3] = vy[k] + static_cast<int>(std::trunc(t * ey2));
    ++nLin;
  }
  return nLin;
}

int marker_size(long double D, long double z, bool& bad) {
  bad = false;
  long double den = std::fabs(D - z);
  if (!(den > 0.001L) || !std::isfinite(den)) {
    bad = true;
    return 3;
  }
  long double s = 3.0L * D / den;
  // Large quotients are cut off before iRound, so none reaches the conversion to an integer. With
  // D = 20, z = 0 gives 3 and z = 10 gives 6.
  if (!(s < 6.0L)) return 6;
  int is = iRound(s);
  return is < 1 ? 1 : is > 6 ? 6 : is;
}

void arrow_silhouette(const point& tip, const point& base, const point ring[8], int& kmin,
                      int& kmax) {
  point v;
  v.diff(base, tip);
  long double a0 = v.angle_xy(), lo = 0, hi = 0;
  kmin = kmax = 0;
  for (int k = 0; k < 8; ++k) {
    point r;
    r.diff(ring[k], tip);
    // Angles are taken relative to the direction of the base and folded by half turns into
    // -pi/2..pi/2, so the jump where an angle wraps cannot split the ring. A difference of 3.0
    // becomes about -0.14. On equal angles the lower index stays.
    long double a = r.angle_xy() - a0;
    while (a < -PI / 2.0L) a += PI;
    while (a > PI / 2.0L) a -= PI;
    if (k == 0) {
      lo = hi = a;
    } else if (a < lo) {
      lo = a;
      kmin = k;
    } else if (a > hi) {
      hi = a;
      kmax = k;
    }
  }
}

bool pnt_fits(const point& p) {
  // Below this limit even the difference of two coordinates, under 2e9, fits a 32-bit int.
  constexpr long double LIM = 1e9L;
  return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) < LIM && std::fabs(p.y) < LIM;
}
