// The dome's joints as plain points, shared by the generator and the dome dialog's count.
#include "model/domeGeo.h"

#include <algorithm>
#include <cmath>

#include "foundation/Message.h"
#include "foundation/myMath.h"

// Sorts 1-based indices by x and compares each point only with its successors inside the reach,
// which avoids testing all n*n/2 pairs.
std::vector<std::pair<int, int>> dome_nearPairs(const std::function<const point&(int)>& at, int n,
                                                long double d2max, long double d2min) {
  std::vector<int> idx(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) idx[static_cast<size_t>(i)] = i + 1;
  std::sort(idx.begin(), idx.end(), [&](int a, int b) { return at(a).x < at(b).x; });
  // The root is taken in double precision; the tiny widening keeps rounding from cutting off a
  // pair that the exact d2 test accepts.
  long double reach = std::sqrt(static_cast<double>(d2max)) * (1 + 1e-12L);
  std::vector<std::pair<int, int>> out;
  for (size_t a = 0; a < idx.size(); ++a) {
    const point& p = at(idx[a]);
    for (size_t b = a + 1; b < idx.size(); ++b) {
      const point& q = at(idx[b]);
      if (q.x - p.x > reach) break;
      long double dx = q.x - p.x, dy = q.y - p.y, dz = q.z - p.z;
      long double d2 = dx * dx + dy * dy + dz * dz;
      if (d2 <= d2max && d2 > d2min)
        out.emplace_back(std::min(idx[a], idx[b]), std::max(idx[a], idx[b]));
    }
  }
  // The sweep finds pairs in x order; dome_split's append order, and so the chord it returns,
  // depends on this sort.
  std::sort(out.begin(), out.end());
  return out;
}

long double dome_split(std::vector<point>& pts, long double chord, long double radius) {
  const int N0 = static_cast<int>(pts.size());
  auto at = [&pts](int i) -> const point& { return pts[static_cast<size_t>(i - 1)]; };
  // The pairs are complete before pts grows, so new midpoints never pair within the same split.
  // The 1.05 applies to the squared chord, about 2.5 % in length.
  const auto pairs = dome_nearPairs(at, N0, 1.05L * chord * chord, 1e-12L);
  for (const auto& p : pairs) {
    point m;
    mid_pnt(at(p.first), at(p.second), m);
    long double s = m.length() / chk_div(radius);
    if (s != 0) {
      m.x /= s;
      m.y /= s;
      m.z /= s;
    } else {
      Msg.warn("cannot scale nodes to radius");
    }
    pts.push_back(m);
  }
  return point::dist(at(N0), at(static_cast<int>(pts.size())));
}

std::vector<point> dome_corners(long double R) {
  // Half the edge length: for R = 1, a = 0.816, the base lies at z = -1/3 and the apex at z = 1.
  const long double a = (R / 2) / rSqrt(0.375L);
  const long double b = a / rSqrt(3.0L), h = a / rSqrt(6.0L);
  return {point(-a, -b, -h), point(a, -b, -h), point(0, 2 * b, -h), point(0, 0, a * rSqrt(1.5L))};
}

int dome_nodeCount(long double R, int order, long double base) {
  // Written as a negation so that a NaN radius is refused too.
  if (!(R > 0) || order > DOME_COUNT_ORDER) return -1;
  std::vector<point> pts = dome_corners(R);
  long double chord = R * rSqrt(8.0L / 3.0L);
  // Order 1 is the bare tetrahedron; order 3 splits twice.
  for (int k = 2; k <= order; ++k) chord = dome_split(pts, chord, R);
  return static_cast<int>(std::count_if(pts.begin(), pts.end(), [base](const point& p) {
    return !(p.z < base);
  }));
}
