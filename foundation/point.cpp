// The 3D point with its cached rounded coordinates, and the free geometry and clipping
// functions of the model checks, the editing commands and the plot view.
#include "foundation/point.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <type_traits>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/fmtC.h"
#include "foundation/myMath.h"

// The coordinates are public, so code that writes them directly must set stale to 1 itself, as
// mid_pnt does; otherwise get_ix, get_iy and get_iz go on returning the old rounding. A raw copy
// stays consistent because flag and ints travel with the coordinates they belong to.
static_assert(std::is_trivially_copyable_v<point>, "genvec moves points as raw memory");

point::point() : x(0.0L), y(0.0L), z(0.0L), stale(1), ix(0), iy(0), iz(0) {}

point::point(long double x0, long double y0, long double z0)
    : x(x0), y(y0), z(z0), stale(1), ix(0), iy(0), iz(0) {}

long double point::get_coo(int i) const { return i == 0 ? x : i == 1 ? y : z; }

// Index 0 is x, 1 is y and any other value is z, matching get_coo.
void point::set_coo(int i, long double v) {
  (i == 0 ? x : i == 1 ? y : z) = v;
  stale = 1;
}

// The rounded ints are not taken over; the flag makes the next integer getter compute them from
// the new values.
void point::copy(const point& q) {
  x = q.x;
  y = q.y;
  z = q.z;
  stale = 1;
}

point& point::operator+=(const point& q) {
  x += q.x;
  y += q.y;
  z += q.z;
  stale = 1;
  return *this;
}

point& point::operator-=(const point& q) {
  x -= q.x;
  y -= q.y;
  z -= q.z;
  stale = 1;
  return *this;
}

point& point::operator*=(long double f) {
  x *= f;
  y *= f;
  z *= f;
  stale = 1;
  nFlops += 3;
  return *this;
}

void point::add_xyz(long double dx, long double dy, long double dz) {
  x += dx;
  y += dy;
  z += dz;
  stale = 1;
}

void point::sum(const point& a, const point& b) {
  x = a.x + b.x;
  y = a.y + b.y;
  z = a.z + b.z;
  stale = 1;
}

point& point::diff(const point& a, const point& b) {
  x = a.x - b.x;
  y = a.y - b.y;
  z = a.z - b.z;
  stale = 1;
  return *this;
}

// Each component depends on the same component of a and b alone, so this may be a or b without the
// temporaries cross needs.
void point::lin_comb(long double f, const point& a, long double g, const point& b) {
  x = f * a.x + g * b.x;
  y = f * a.y + g * b.y;
  z = f * a.z + g * b.z;
  stale = 1;
  nFlops += 6;
}

void point::scale_add(long double f, const point& q) {
  x = f * x + q.x;
  y = f * y + q.y;
  z = f * z + q.z;
  stale = 1;
  nFlops += 3;
}

void point::cross(const point& a, const point& b) {
  // Through temporaries: this may be a or b.
  long double cx = a.y * b.z - a.z * b.y;
  long double cy = a.z * b.x - a.x * b.z;
  long double cz = a.x * b.y - a.y * b.x;
  x = cx;
  y = cy;
  z = cz;
  stale = 1;
  nFlops += 6;
}

long double point::dot(const point& q) const {
  nFlops += 3;
  return x * q.x + y * q.y + z * q.z;
}

long double point::operator*(const point& q) const {
  nFlops += 6;
  return x * q.x + y * q.y + z * q.z;
}

long double point::length() const {
  nFlops += 3;
  return rSqrt(x * x + y * y + z * z);
}

// Returns the length from before scaling, which tri_area goes on to use. A vector no longer than
// 1e-12 keeps its values and gives 0, so callers can test the result instead of dividing by almost
// nothing.
long double point::Normalize(int warn) {
  long double len = length();
  if (len <= 1e-12L) {
    if (warn) {
      Msg.warnf("Point::Normalize: Near zero length [%e]", static_cast<double>(len));
    }
    return 0.0L;
  }
  x /= len;
  y /= len;
  z /= len;
  stale = 1;
  nFlops += 3;
  return len;
}

long double point::dist(const point& a, const point& b) {
  long double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  nFlops += 3;
  return rSqrt(dx * dx + dy * dy + dz * dz);
}

// No root is taken, so a tolerance must be squared before comparing: points 3 apart in x and 4 in
// y give 25, not 5.
long double point::dist2_xy(const point& a, const point& b) {
  long double dx = a.x - b.x, dy = a.y - b.y;
  nFlops += 2;
  return dx * dx + dy * dy;
}

void point::along(long double f, const point& d, point& out) const {
  out.x = x + f * d.x;
  out.y = y + f * d.y;
  out.z = z + f * d.z;
  out.stale = 1;
}

// t is the weight of the point's own value: 1 keeps it, 0 moves it onto x1, y1. With x = 10, x1 =
// 20 and t = 0.25 the result is 2.5 + 15 = 17.5. z is not touched.
void point::interp_xy(long double x1, long double y1, long double t) {
  x = t * x + (1 - t) * x1;
  y = t * y + (1 - t) * y1;
  stale = 1;
}

long double point::angle_xy() const { return arcTan(y, x); }

// Bounding boxes only: the cache is left as it is (a caller that rounds afterwards sets stale).
void point::min_of(const point& a, const point& b) {
  x = rMin(a.x, b.x);
  y = rMin(a.y, b.y);
  z = rMin(a.z, b.z);
}

void point::max_of(const point& a, const point& b) {
  x = rMax(a.x, b.x);
  y = rMax(a.y, b.y);
  z = rMax(a.z, b.z);
}

// This vector is the normal of the plane through p0. The result is signed: positive when q lies on
// the side the normal points to.
long double point::dist_plane(const point& p0, const point& q) {
  // Only a unit normal turns the dot product into a distance; one of length 2 would double it.
  if (rAbs(length() - 1.0L) > 1e-6L) Normalize(1);
  point d = q;
  d -= p0;
  return dot(d);
}

// Rounds all three coordinates together so that one flag covers the cache. It can be const because
// the flag and the ints are mutable.
void point::upd_int() const {
  if (!stale) return;
  ix = iRound(x, 1);
  iy = iRound(y, 1);
  iz = iRound(z, 1);
  stale = 0;
}

int point::get_ix() const {
  upd_int();
  return ix;
}

int point::get_iy() const {
  upd_int();
  return iy;
}

int point::get_iz() const {
  upd_int();
  return iz;
}

void point::print(const char* name) const {
  if (!name || !*name) name = "point";
  Msg.infof("%s: ( %6.3f, %6.3f, , %6.3f), len= %6.3f", name, sgl_prec(x), sgl_prec(y), sgl_prec(z),
            sgl_prec(length()));
}

void mid_pnt(const point& a, const point& b, point& out) {
  out.x = (a.x + b.x) / 2;
  out.y = (a.y + b.y) / 2;
  out.z = (a.z + b.z) / 2;
  out.stale = 1;
  nFlops += 3;
}

long double dist_memAxes(const char* name1, const char* name2, const point& a1, const point& a2,
                         const point& b1, const point& b2, long double& s, long double& t,
                         point& pa, point& pb) {
  const long double NEAR = 5e-5L;
  point u, v, n;
  u.diff(a2, a1);
  v.diff(b2, b1);
  n.cross(u, v);
  // |n| is not normalized, so the parallel test scales with both member lengths.
  if (n.length() < NEAR) {
    // Parallel axes have no single pair of nearest points, so shared ends are matched first; s and
    // t then tell which end it is, 0 for the first and 1 for the second.
    int a1b1 = point::dist(a1, b1) < NEAR, a2b2 = point::dist(a2, b2) < NEAR;
    int a1b2 = point::dist(a1, b2) < NEAR, a2b1 = point::dist(a2, b1) < NEAR;
    // Both pairs are tested before the single ones, or coinciding members would pass for members
    // that merely share an end.
    if ((a1b1 && a2b2) || (a1b2 && a2b1)) {
      Msg.warnf("members {%s} and {%s} overlap", name1 ? name1 : "", name2 ? name2 : "");
      return 0.0L;
    }
    if (a1b1) {
      s = t = 0;
      return 0.0L;
    }
    if (a2b2) {
      s = t = 1;
      return 0.0L;
    }
    if (a1b2) {
      s = 0;
      t = 1;
      return 0.0L;
    }
    if (a2b1) {
      s = 1;
      t = 0;
      return 0.0L;
    }
  }
  point m, w, k;
  // m is perpendicular to u and n, so a dot product with it removes s and leaves t alone; k does
  // the same for s. For a from (0,0,0) to (2,0,0) and b from (1,-1,3) to (1,1,3), t = -8 / -16 =
  // 0.5 and s = 8 / 16 = 0.5, which gives a distance of 3. Neither is clamped, so the nearest
  // points may lie beyond the member ends.
  m.cross(u, n);
  w.diff(a1, b1);
  long double d1 = m.dot(v);
  if (rAbs(d1) < 1e-6L) return 0.0L;
  t = m.dot(w) / d1;
  b1.along(t, v, pb);
  k.cross(v, n);
  long double d2 = k.dot(u);
  if (rAbs(d2) < 1e-6L) return 0.0L;
  s = -k.dot(w) / d2;
  a1.along(s, u, pa);
  return point::dist(pa, pb);
}

long double tri_area(const point& p0, const point& p1, const point& p2) {
  point e;
  e.diff(p1, p0);
  long double len = e.Normalize(1);
  if (rAbs(len) <= 1e-6L) {
    Msg.warn("Zero triangle area");
    return 0.0L;
  }
  // Length along the edge from p0 to the foot of the height. For (0,0,0), (4,0,0) and (1,3,0) it
  // is 1, the height is 3 and the area 0.5 * 4 * 3 = 6.
  long double h = e.dot(p2) - e.dot(p0);
  point foot;
  p0.along(h, e, foot);
  return 0.5L * len * point::dist(p2, foot);
}

int line_plane(const point& p0, point& p1, const point& n, const point& q, point& out) {
  // The caller's p1 is overwritten even when 0 comes back; on success it ends up as the scaled
  // step from p0 to the hit.
  p1 -= p0;
  long double den = n.dot(p1);
  if (rAbs(den) < 1e-6L) return 0;
  long double t = (n.dot(q) - n.dot(p0)) / chk_div(den);
  p1 *= t;
  out.sum(p0, p1);
  return 1;
}

int seg_crossSeg(const int32_t seg[4], int32_t x3, int32_t y3, int32_t x4, int32_t y4) {
  // Extended reals before subtracting: ends at the +-2147483647 limits overflow an int.
  long double X1 = seg[0], Y1 = seg[1], X2 = seg[2], Y2 = seg[3];
  long double X3 = x3, Y3 = y3, X4 = x4, Y4 = y4;
  long double den = (Y2 - Y1) * (X4 - X3) - (X2 - X1) * (Y4 - Y3);
  if (den == 0.0L) return 0;
  // s runs along seg and t along the other segment. Both ranges include 0 and 1, so touching ends
  // count as crossing, unlike in intersect_segs. For (0,0)-(4,4) and (0,4)-(4,0), den is 32 and s
  // = 16 / 32 = 0.5.
  long double s = ((X1 - X3) * (Y4 - Y3) - (Y1 - Y3) * (X4 - X3)) / den;
  if (s < 0 || s > 1) return 0;
  if (x3 == x4) return 0;  // t comes from x alone
  long double t = ((X1 - X3) + s * (X2 - X1)) / chk_div(X4 - X3);
  return t >= 0 && t <= 1;
}

int intersect_segs(const point& a1, const point& a2, const point& b1, const point& b2, point& out) {
  long double ax = a2.x - a1.x, ay = a2.y - a1.y;
  long double bx = b2.x - b1.x, by = b2.y - b1.y;
  long double den = bx * ay - by * ax;
  if (near_zero(den, 1e-100L)) return 0;
  long double t = ((b1.y - a1.y) * ax - (b1.x - a1.x) * ay) / den;
  // Strict bounds: segments that merely meet at an end do not intersect. The negated form also
  // rejects a NaN.
  if (!(0 < t && t < 1)) return 0;
  if (near_zero(ax, 1e-100L)) return 0;  // s comes from x alone
  long double s = ((b1.x - a1.x) + t * bx) / ax;
  if (!(0 < s && s < 1)) return 0;
  out.x = a1.x + s * ax;
  out.y = a1.y + s * ay;
  // The crossing is found in x and y only; z is interpolated along the first segment, whatever
  // depth the second has there.
  out.z = a1.z + s * (a2.z - a1.z);
  out.stale = 1;
  return 1;
}

// A quick rejection, not an exact clip: 0 means both ends lie beyond the same edge. A line from
// (-10,5) to (5,-10) passes outside the corner and still gives 1.
int seg_onScreen(const point& p, const point& q, int w, int h) {
  int px = p.get_ix(), py = p.get_iy(), qx = q.get_ix(), qy = q.get_iy();
  if ((px < 0 && qx < 0) || (py < 0 && qy < 0)) return 0;
  if ((px > w && qx > w) || (py > h && qy > h)) return 0;
  return 1;
}

int any_onScreen(const point* pts, int n, int w, int h) {
  for (int i = 0; i < n; i++) {
    int px = pts[i].get_ix(), py = pts[i].get_iy();
    if (px >= 0 && px <= w && py >= 0 && py <= h) return 1;
  }
  return 0;
}
