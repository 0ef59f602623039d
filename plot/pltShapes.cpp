// Outline rings and face lists of the section solids. Faces are listed in drawing order and
// each with its vertices in the order that makes it face the viewer from outside the steel.
#include "plot/pltShapes.h"

#include <array>
#include <cmath>
#include <cstring>
#include <iterator>

#include "foundation/Global.h"

// Indexes 0 to 11 are wfl_ring's points at end A, and adding 12 gives the same point at end B, so
// {2, 1, 13, 14} is the wall between ring points 1 and 2. WFL_TAPER refers to faces by their
// position in this table, so reordering the rows means changing it too.
const faceIdx WFL_FACES[WFL_NFACE] = {
    {4, {4, 1, 2, 3}},     {4, {5, 0, 1, 4}},     {4, {2, 1, 13, 14}},   {4, {3, 2, 14, 15}},
    {4, {4, 3, 15, 16}},   {4, {5, 4, 16, 17}},   {4, {1, 0, 12, 13}},   {4, {13, 16, 15, 14}},
    {4, {12, 17, 16, 13}}, {4, {11, 0, 5, 6}},    {4, {18, 17, 12, 23}}, {4, {0, 11, 23, 12}},
    {4, {6, 5, 17, 18}},   {4, {10, 7, 8, 9}},    {4, {11, 6, 7, 10}},   {4, {10, 9, 21, 22}},
    {4, {7, 6, 18, 19}},   {4, {11, 10, 22, 23}}, {4, {8, 7, 19, 20}},   {4, {9, 8, 20, 21}},
    {4, {21, 20, 19, 22}}, {4, {22, 19, 18, 23}},
};

// End B starts at index 8. The C outline is not convex, so each end is three quads: the flanges
// {0, 1, 2, 3} and {4, 5, 6, 7} and the web {3, 4, 7, 0}.
const faceIdx CHN_FACES[CHN_NFACE] = {
    {4, {0, 1, 2, 3}},    {4, {11, 10, 9, 8}}, {4, {2, 1, 9, 10}},    {4, {10, 11, 3, 2}},
    {4, {1, 0, 8, 9}},    {4, {4, 3, 11, 12}}, {4, {0, 7, 15, 8}},    {4, {3, 4, 7, 0}},
    {4, {12, 11, 8, 15}}, {4, {4, 5, 6, 7}},   {4, {13, 12, 15, 14}}, {4, {6, 5, 13, 14}},
    {4, {7, 6, 14, 15}},  {4, {5, 4, 12, 13}},
};

// End B starts at index 8. The flange underside is one wall from point 1 to point 4, passing over
// the web points 0 and 5 that lie on the same line.
const faceIdx TEE_FACES[TEE_NFACE] = {
    {4, {4, 1, 2, 3}},  {4, {2, 1, 9, 10}},   {4, {3, 2, 10, 11}}, {4, {4, 3, 11, 12}},
    {4, {1, 4, 12, 9}}, {4, {11, 10, 9, 12}}, {4, {5, 6, 7, 0}},   {4, {8, 15, 14, 13}},
    {4, {15, 8, 0, 7}}, {4, {6, 5, 13, 14}},  {4, {7, 6, 14, 15}},
};

// End B starts at index 6. The L of each end is split along the line from point 0 to point 3 into
// one quad per leg.
const faceIdx ANG_FACES[ANG_NFACE] = {
    {4, {0, 1, 2, 3}},  {4, {2, 1, 7, 8}},   {4, {3, 2, 8, 9}},   {4, {1, 0, 6, 7}},
    {4, {9, 8, 7, 6}},  {4, {3, 4, 5, 0}},   {4, {10, 11, 5, 4}}, {4, {0, 5, 11, 6}},
    {4, {4, 3, 9, 10}}, {4, {10, 9, 6, 11}},
};

const faceIdx CELL_FACES[RECT_NSIDE] = {
    {4, {3, 0, 4, 7}}, {4, {0, 1, 5, 4}}, {4, {1, 2, 6, 5}}, {4, {2, 3, 7, 6}}};
// The walls of CELL_FACES with the vertex order reversed, which turns the visible side from the
// cavity to the outside.
const faceIdx BOX_OUTER_FACES[RECT_NSIDE] = {
    {4, {0, 3, 7, 4}}, {4, {1, 0, 4, 5}}, {4, {2, 1, 5, 6}}, {4, {3, 2, 6, 7}}};
const faceIdx RECT_END_FACES[RECT_NEND] = {{4, {0, 1, 2, 3}}, {4, {7, 6, 5, 4}}};
const faceIdx PRI_FACES[PRI_NFACE] = {{4, {0, 3, 7, 4}}, {4, {1, 0, 4, 5}}, {4, {2, 1, 5, 6}},
                                      {4, {3, 2, 6, 7}}, {4, {1, 2, 3, 0}}, {4, {4, 7, 6, 5}}};

// Outline points 0 to 11 belong to end A and 12 to 23 to end B, so o(15) is outline point 3 at end
// B.
constexpr int o(int k) { return PGD_OUT + k; }
// Four quads an end: the two webs, each between a side of the cell and the outline, and the two
// flanges, made of outline points alone.
const faceIdx PGD_END_FACES[PGD_NEND] = {
    {4, {0, 3, o(9), o(10)}},          {4, {2, 1, o(3), o(4)}},
    {4, {5, 6, o(16), o(15)}},         {4, {7, 4, o(22), o(21)}},
    {4, {o(0), o(1), o(2), o(11)}},    {4, {o(8), o(5), o(6), o(7)}},
    {4, {o(12), o(23), o(14), o(13)}}, {4, {o(20), o(19), o(18), o(17)}},
};

// The fourth index of a triangle is padding; set_face does not read it when n is 3.
const faceIdx PLA3_UPPER = {3, {0, 2, 1, 0}};
const faceIdx PLA3_LOWER = {3, {3, 4, 5, 0}};
const faceIdx PLA4_UPPER = {4, {3, 2, 1, 0}};
const faceIdx PLA4_LOWER = {4, {4, 5, 6, 7}};
const faceIdx PLA3_EDGES[PLA3_NEDGE] = {{4, {0, 1, 4, 3}}, {4, {1, 2, 5, 4}}, {4, {2, 0, 3, 5}}};
const faceIdx PLA4_EDGES[PLA4_NEDGE] = {
    {4, {0, 1, 5, 4}}, {4, {1, 2, 6, 5}}, {4, {2, 3, 7, 6}}, {4, {3, 0, 4, 7}}};
const faceIdx TET_FACES[TET_NFACE] = {
    {3, {0, 1, 2, 0}}, {3, {0, 2, 3, 0}}, {3, {0, 3, 1, 0}}, {3, {1, 3, 2, 0}}};

faceIdx side_face(int k, int n) {
  // The remainder closes the ring: side_face(11, 12) has k1 = 0 and gives {0, 11, 23, 12}.
  const int k1 = (k + 1) % n;
  return {4, {k1, k, k + n, k1 + n}};
}

// Needs i of at least 1: 16 stays 16 and 17 returns to 1, but 0 gives 0, which is the centre and
// not a rim point.
int cyc16(int i) { return 1 + (i - 1) % PIP_RIM; }

colorRef sec_colour(int c) {
  const int n = static_cast<int>(std::size(global._palette));
  int k = c % n;
  // In C++ the remainder of a negative number is negative or zero, so without this step c = -1
  // would index before the palette; with 7 colours it becomes 6.
  if (k < 0) k += n;
  return global._palette[k];
}

// The isfinite test is needed for infinity, which would pass v > 0. Section drawers leave the
// member undrawn when a dimension they need fails here.
bool pos_dim(long double v) { return v != UNDEF_REAL && std::isfinite(v) && v > 0.0L; }

bool wfl_sloped(const char* name) {
  return name && (std::strstr(name, "INP") || std::strstr(name, "IPN"));
}

// Rolled I profiles of the INP/IPN series have flanges 8 % of their width thicker at the web
// than at the tips.
constexpr long double WFL_SLOPE = 0.04L;

void wfl_ring(const secWfl& w, long double ez, bool sloped, yz out[WFL_RING]) {
  const long double f1 = sloped ? WFL_SLOPE * w._bf : 0.0L;
  const long double f2 = sloped ? WFL_SLOPE * w._bf2 : 0.0L;
  const long double top = w._d - ez, bot = -ez;
  const long double tw = w._tw / 2, b1 = w._bf / 2, b2 = w._bf2 / 2;
  out[0] = {tw, top - w._tf - f1};
  out[1] = {b1, top - w._tf + f1};
  out[2] = {b1, top};
  out[3] = {-b1, top};
  out[4] = {-b1, top - w._tf + f1};
  out[5] = {-tw, top - w._tf - f1};
  out[6] = {-tw, w._tf2 + bot + f2};
  out[7] = {-b2, w._tf2 + bot - f2};
  out[8] = {-b2, bot};
  out[9] = {b2, bot};
  out[10] = {b2, w._tf2 + bot - f2};
  out[11] = {tw, w._tf2 + bot + f2};
}

// Channel flange slopes of the rolled series: 8 % of the flange below 0.31 m depth, else 5 %.
constexpr long double CHN_EQUAL_TOL = 0.001L;
constexpr long double CHN_DEEP = 0.31L;
constexpr long double CHN_SLOPE_DEEP = 0.05L;
constexpr long double CHN_SLOPE_SHALLOW = 0.08L;

long double chn_slope(const secChn& c) {
  // Nearly equal web and flange thicknesses are taken as a section with parallel flanges.
  if (std::fabs(c._tw - c._tf) < CHN_EQUAL_TOL) return 0.0L;
  return (c._d >= CHN_DEEP ? CHN_SLOPE_DEEP : CHN_SLOPE_SHALLOW) * (c._b - c._tw);
}

// The outer corner of web and lower flange sits at (-ey, -ez) and the flanges point to +y. With d
// = 0.2, b = 0.11, tw = 0.01 and tf = 0.015, s is 0.08 * 0.1 = 0.008, so a flange is 0.007 thick
// at the tip and 0.023 at the web.
void chn_ring(const secChn& c, long double ey, long double ez, yz out[CHN_RING]) {
  const long double s = chn_slope(c);
  out[0] = {-ey, -ez};
  out[1] = {c._b - ey, -ez};
  out[2] = {c._b - ey, c._tf - s - ez};
  out[3] = {c._tw - ey, c._tf + s - ez};
  out[4] = {c._tw - ey, c._d - c._tf - s - ez};
  out[5] = {c._b - ey, c._d - c._tf + s - ez};
  out[6] = {c._b - ey, c._d - ez};
  out[7] = {-ey, c._d - ez};
}

// Moments are taken about the flange underside, the flange counting up and the web down. For b =
// 0.2, tf = 0.02, d = 0.12 and tw = 0.01 the area is 0.005 and the moment -0.00001, so the result
// is -0.002 and tee_ring puts the underside at z = 0.002.
long double tee_centroid(const secTee& t) {
  const long double hw = t._d - t._tf;
  const long double A = t._b * t._tf + hw * t._tw;
  // Written as a negation so that a NaN area is caught along with zero and negative ones before
  // the division.
  if (!(A > 0.0L)) return 0.0L;
  return (t._b * t._tf * t._tf / 2 - t._tw * hw * hw / 2) / A;
}

void tee_ring(const secTee& t, long double e, yz out[TEE_RING]) {
  const long double hw = t._d - t._tf, b = t._b / 2, tw = t._tw / 2;
  out[0] = {tw, -e};
  out[1] = {b, -e};
  out[2] = {b, t._tf - e};
  out[3] = {-b, t._tf - e};
  out[4] = {-b, -e};
  out[5] = {-tw, -e};
  out[6] = {-tw, -hw - e};
  out[7] = {tw, -hw - e};
}

void ang_ring(const secAng& a, long double ey, long double ez, yz out[ANG_RING]) {
  out[0] = {-ey, -ez};
  out[1] = {a._b - ey, -ez};
  out[2] = {a._b - ey, a._t - ez};
  out[3] = {a._t - ey, a._t - ez};
  out[4] = {a._t - ey, a._d - ez};
  out[5] = {-ey, a._d - ez};
}

void pgd_cell(const secWfl& w, yz out[RECT_RING]) {
  // _s is measured between the web centre lines, so the clear half width is (s - tw) / 2. The cell
  // stays centred on the axis and takes no eccentricity.
  const long double h = (w._s - w._tw) / 2, lo = w._tf - w._d / 2, hi = w._d / 2 - w._tf;
  out[0] = {-h, lo};
  out[1] = {h, lo};
  out[2] = {h, hi};
  out[3] = {-h, hi};
}

void pgd_ring(const secWfl& w, long double ey, long double ez, yz out[PGD_RING]) {
  const long double bf = w._bf, tf = w._tf, d = w._d;
  // Outer faces of the right and left webs. With bf = 0.5, s = 0.3, tw = 0.02 and ey = 0.25 they
  // lie at 0.16 and -0.16, one web thickness outside the cell's sides at 0.14 and -0.14.
  const long double wr = bf / 2 + (w._s + w._tw) / 2 - ey, wl = bf / 2 - (w._s + w._tw) / 2 - ey;
  out[0] = {-ey, -ez};
  out[1] = {bf - ey, -ez};
  out[2] = {bf - ey, tf - ez};
  out[3] = {wr, tf - ez};
  out[4] = {wr, d - tf - ez};
  out[5] = {bf - ey, d - tf - ez};
  out[6] = {bf - ey, d - ez};
  out[7] = {-ey, d - ez};
  out[8] = {-ey, d - tf - ez};
  out[9] = {wl, d - tf - ez};
  out[10] = {wl, tf - ez};
  out[11] = {-ey, tf - ez};
}

void rect_ring(long double a, long double b, yz out[RECT_RING]) {
  out[0] = {-b / 2, -a / 2};
  out[1] = {b / 2, -a / 2};
  out[2] = {b / 2, a / 2};
  out[3] = {-b / 2, a / 2};
}

void pri_ring(long double by, long double hz, long double ey, long double ez, yz out[RECT_RING]) {
  out[0] = {-ey, -ez};
  out[1] = {by - ey, -ez};
  out[2] = {by - ey, hz - ez};
  out[3] = {-ey, hz - ez};
}

// 16 segments of 22.5 degrees.
constexpr long double RIM_STEP = 0.125L;

void pip_rim(long double r, yz out[PIP_PTS]) {
  // The unit rim once: a picture of thousands of tubes asks for four rims a tube, and the sines
  // of long doubles cost more than all the drawing.
  static const std::array<yz, PIP_PTS> unit = [] {
    std::array<yz, PIP_PTS> u{};
    u[0] = {0.0L, 0.0L};
    for (int i = 1; i <= PIP_RIM; ++i) {
      const long double a = i * RIM_STEP * PI;
      // Sine goes to y and cosine to z, so point 4 is at (1, 0) and point 16 at the top, (0, 1) up
      // to rounding.
      u[static_cast<size_t>(i)] = {std::sin(a), std::cos(a)};
    }
    return u;
  }();
  for (int i = 0; i <= PIP_RIM; ++i)
    out[i] = {r * unit[static_cast<size_t>(i)].y, r * unit[static_cast<size_t>(i)].z};
}
