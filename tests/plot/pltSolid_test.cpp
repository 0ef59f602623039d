// Section solids: the outline and face tables, faces turning out of the steel from every side,
// the fill and outline passes on a recorder, the tube's thin line and rims, the DXF blocks,
// and members no solid can stand for keeping their lines.
#include "plot/pltSolid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "formats/dxf.h"
#include "formats/dxfCodes.h"
#include "plot/Polygon.h"
#include "foundation/onceFlags.h"
#include "plot/pltShapes.h"
#include "tests/plot/plotModel.h"
#include "tests/support/logWatch.h"

namespace {

// ------------------------------------------------------------------ outline tables

struct yzWant {
  int k;
  double y, z;
};
void expectRing(const yz* ring, std::initializer_list<yzWant> want, const char* what) {
  for (const yzWant& w : want) {
    EXPECT_NEAR(static_cast<double>(ring[w.k].y), w.y, 1e-12) << what << " point " << w.k;
    EXPECT_NEAR(static_cast<double>(ring[w.k].z), w.z, 1e-12) << what << " point " << w.k;
  }
}

// Area and centroid of a closed outline (shoelace).
void centroid(const yz* r, int n, long double& area, long double& cy, long double& cz) {
  area = cy = cz = 0;
  for (int k = 0; k < n; ++k) {
    const yz &a = r[k], &b = r[(k + 1) % n];
    const long double c = a.y * b.z - b.y * a.z;
    area += c / 2;
    cy += (a.y + b.y) * c / 6;
    cz += (a.z + b.z) * c / 6;
  }
  cy /= area;
  cz /= area;
}

TEST(SolidShapes, wideFlangeFlatOrSlopedByName) {
  secWfl w{};
  w._d = 0.4L, w._bf = 0.2L, w._tf = 0.02L, w._tw = 0.01L, w._bf2 = 0.3L, w._tf2 = 0.03L;
  struct Name {
    const char* name;
    bool sloped;
  } names[] = {
      {"IPN200", true}, {"X_INP", true}, {"ipn200", false}, {"W14X90", false}, {"", false}};
  for (const Name& n : names) EXPECT_EQ(wfl_sloped(n.name), n.sloped) << n.name;
  yz r[WFL_RING];
  wfl_ring(w, 0.15L, false, r);
  expectRing(r,
             {{0, 0.005, 0.23},
              {1, 0.1, 0.23},
              {2, 0.1, 0.25},
              {3, -0.1, 0.25},
              {6, -0.005, -0.12},
              {7, -0.15, -0.12},
              {8, -0.15, -0.15},
              {9, 0.15, -0.15},
              {11, 0.005, -0.12}},
             "flat");
  // Sloped: tf + 0.04 bf at the web, tf - 0.04 bf at the tips, each flange by its own width.
  wfl_ring(w, 0.15L, true, r);
  expectRing(r,
             {{0, 0.005, 0.25 - 0.028},
              {1, 0.1, 0.25 - 0.012},
              {4, -0.1, 0.25 - 0.012},
              {5, -0.005, 0.25 - 0.028},
              {6, -0.005, -0.15 + 0.042},
              {7, -0.15, -0.15 + 0.018},
              {10, 0.15, -0.15 + 0.018}},
             "sloped");
}

TEST(SolidShapes, channelSlopeByDepth) {
  struct Case {
    long double d, tw, tf;
    double s;
  } cases[] = {
      {0.30L, 0.0085L, 0.0085L, 0.0},          // equal thicknesses: flat
      {0.30L, 0.0080L, 0.0085L, 0.0},          // within 1 mm
      {0.30L, 0.006L, 0.0085L, 0.08 * 0.094},  // shallow
      {0.31L, 0.006L, 0.0085L, 0.05 * 0.094},  // deep from 0.31 m
      {0.40L, 0.006L, 0.0085L, 0.05 * 0.094},
  };
  for (const Case& c : cases) {
    secChn ch{};
    ch._d = c.d, ch._b = 0.1L, ch._tw = c.tw, ch._tf = c.tf;
    EXPECT_NEAR(static_cast<double>(chn_slope(ch)), c.s, 1e-12) << static_cast<double>(c.d);
  }
  secChn ch{};
  ch._d = 0.3L, ch._b = 0.1L, ch._tw = 0.006L, ch._tf = 0.0085L;
  const double s = 0.08 * 0.094;
  yz r[CHN_RING];
  chn_ring(ch, 0.02L, 0.15L, r);
  expectRing(r,
             {{0, -0.02, -0.15},
              {1, 0.08, -0.15},
              {2, 0.08, 0.0085 - s - 0.15},
              {3, -0.014, 0.0085 + s - 0.15},
              {4, -0.014, 0.15 - 0.0085 - s},
              {5, 0.08, 0.15 - 0.0085 + s},
              {6, 0.08, 0.15},
              {7, -0.02, 0.15}},
             "channel");
}

// The tee hangs from its centroid: equal flange and web areas put the axis halfway between
// their centres, and any tee's outline has its centroid on the axis.
TEST(SolidShapes, teeAboutItsCentroid) {
  secTee t{};
  t._d = 0.22L, t._b = 0.2L, t._tf = 0.02L, t._tw = 0.02L;
  EXPECT_NEAR(static_cast<double>(tee_centroid(t)), -0.045, 1e-12);
  for (double tw : {0.02, 0.008, 0.05}) {
    t._tw = tw;
    yz r[TEE_RING];
    tee_ring(t, tee_centroid(t), r);
    long double a, cy, cz;
    centroid(r, TEE_RING, a, cy, cz);
    EXPECT_NEAR(static_cast<double>(cy), 0.0, 1e-12) << tw;
    EXPECT_NEAR(static_cast<double>(cz), 0.0, 1e-12) << tw;
    EXPECT_NEAR(static_cast<double>(a), 0.2 * 0.02 + 0.2 * tw, 1e-12);
  }
}

TEST(SolidShapes, angleHeelAtMinusEyEz) {
  secAng a{};
  a._d = 0.15L, a._b = 0.1L, a._t = 0.012L;
  yz r[ANG_RING];
  ang_ring(a, 0, 0, r);
  expectRing(
      r,
      {{0, 0, 0}, {1, 0.1, 0}, {2, 0.1, 0.012}, {3, 0.012, 0.012}, {4, 0.012, 0.15}, {5, 0, 0.15}},
      "heel on the axis");
  ang_ring(a, 0.02L, 0.03L, r);
  expectRing(r, {{0, -0.02, -0.03}, {4, -0.008, 0.12}}, "placed");
}

// The plate girder's webs are tw thick about centre lines w apart; centred by ey = bf/2 and
// ez = d/2 the outline and the cell share their centre.
TEST(SolidShapes, plateGirderCellAndOutline) {
  secWfl w{};
  w._d = 0.8L, w._bf = 0.6L, w._tf = 0.03L, w._tw = 0.02L, w._s = 0.4L;
  yz c[RECT_RING], o[PGD_RING];
  pgd_cell(w, c);
  pgd_ring(w, 0.3L, 0.4L, o);
  expectRing(c, {{0, -0.19, -0.37}, {1, 0.19, -0.37}, {2, 0.19, 0.37}, {3, -0.19, 0.37}}, "cell");
  expectRing(o,
             {{0, -0.3, -0.4},
              {1, 0.3, -0.4},
              {2, 0.3, -0.37},
              {3, 0.21, -0.37},
              {4, 0.21, 0.37},
              {5, 0.3, 0.37},
              {6, 0.3, 0.4},
              {7, -0.3, 0.4},
              {8, -0.3, 0.37},
              {9, -0.21, 0.37},
              {10, -0.21, -0.37},
              {11, -0.3, -0.37}},
             "outline");
  long double a, cy, cz;
  centroid(o, PGD_RING, a, cy, cz);
  EXPECT_NEAR(static_cast<double>(cy), 0.0, 1e-12);
  EXPECT_NEAR(static_cast<double>(cz), 0.0, 1e-12);
}

TEST(SolidShapes, rectanglesTubeRimAndCyc16) {
  point p[4];
  pltView::rect_secPnts(2.5L, 0.4L, 0.2L, p);
  const double want[4][3] = {
      {2.5, -0.1, -0.2}, {2.5, 0.1, -0.2}, {2.5, 0.1, 0.2}, {2.5, -0.1, 0.2}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(static_cast<double>(p[k].x), want[k][0]);
    EXPECT_EQ(static_cast<double>(p[k].y), want[k][1]);
    EXPECT_EQ(static_cast<double>(p[k].z), want[k][2]);
    EXPECT_EQ(p[k].stale, 1u);
  }
  yz r[RECT_RING];
  pri_ring(0.2L, 0.3L, 0.05L, 0.1L, r);
  expectRing(r, {{0, -0.05, -0.1}, {1, 0.15, -0.1}, {2, 0.15, 0.2}, {3, -0.05, 0.2}}, "pri");
  yz rim[PIP_PTS];
  pip_rim(0.5L, rim);
  const double h = 0.5 / std::sqrt(2.0);
  expectRing(rim, {{0, 0, 0}, {2, h, h}, {4, 0.5, 0}, {8, 0, -0.5}, {12, -0.5, 0}, {16, 0, 0.5}},
             "rim");
  struct Cyc {
    int i, want;
  } cyc[] = {{1, 1}, {2, 2}, {16, 16}, {17, 1}, {18, 2}, {32, 16}, {33, 1}};
  for (const Cyc& c : cyc) EXPECT_EQ(cyc16(c.i), c.want) << c.i;
}

TEST(SolidShapes, paletteEntriesByColourNumber) {
  // COLORREF 0x00BBGGRR: red 0x0000FF is (255, 0, 0).
  const int want[9] = {0x808080, 0x00FFFF, 0xC0C0C0, 0x00FF00, 0xFF00FF,
                       0xFF0000, 0xFFFF00, 0x808080, 0x00FFFF};
  for (int c = 0; c < 9; ++c) EXPECT_EQ(ref_rgb(sec_colour(c)), want[c]) << c;
  EXPECT_EQ(dxf::dxf_rgb2color(sec_colour(5)), 225);
  EXPECT_EQ(dxf::dxf_rgb2color(sec_colour(1)), 32);
}

// ------------------------------------------------------------------ faces out of the steel

// A solid as the tables build it: local points and whether a local point is in the steel.
struct Solid {
  const char* name;
  std::vector<point> pts;
  std::vector<faceIdx> faces;
  std::function<bool(const point&)> steel;
};

bool inPoly(const yz* r, int n, long double y, long double z) {
  bool in = false;
  for (int i = 0, j = n - 1; i < n; j = i++)
    if ((r[i].z > z) != (r[j].z > z) &&
        y < (r[j].y - r[i].y) * (z - r[i].z) / (r[j].z - r[i].z) + r[i].y)
      in = !in;
  return in;
}

constexpr long double LEN = 2.0L;

void addRing(std::vector<point>& pts, const yz* r, int n) {
  for (int k = 0; k < n; ++k) pts.emplace_back(0.0L, r[k].y, r[k].z);
  for (int k = 0; k < n; ++k) pts.emplace_back(LEN, r[k].y, r[k].z);
}

bool alongMember(const point& p) { return p.x > 0 && p.x < LEN; }

std::vector<Solid> solids() {
  static yz wfl[2][WFL_RING], chn[CHN_RING], tee[TEE_RING], ang[ANG_RING], cell[RECT_RING],
      pgd[PGD_RING], outer[RECT_RING], inner[RECT_RING], pri[RECT_RING];
  secWfl w{};
  w._d = 0.4L, w._bf = 0.2L, w._tf = 0.02L, w._tw = 0.01L, w._bf2 = 0.3L, w._tf2 = 0.03L;
  wfl_ring(w, 0.15L, false, wfl[0]);
  wfl_ring(w, 0.15L, true, wfl[1]);
  secChn c{};
  c._d = 0.3L, c._b = 0.1L, c._tw = 0.006L, c._tf = 0.0085L;
  chn_ring(c, 0.02L, 0.15L, chn);
  secTee t{};
  t._d = 0.22L, t._b = 0.2L, t._tf = 0.02L, t._tw = 0.012L;
  tee_ring(t, tee_centroid(t), tee);
  secAng a{};
  a._d = 0.15L, a._b = 0.1L, a._t = 0.012L;
  ang_ring(a, 0.01L, 0.02L, ang);
  secWfl g{};
  g._d = 0.8L, g._bf = 0.6L, g._tf = 0.03L, g._tw = 0.02L, g._s = 0.4L;
  pgd_cell(g, cell);
  pgd_ring(g, 0.3L, 0.4L, pgd);
  rect_ring(0.4L, 0.3L, outer);
  rect_ring(0.36L, 0.26L, inner);
  pri_ring(0.2L, 0.3L, 0.05L, 0.1L, pri);

  std::vector<Solid> out;
  auto prism = [&](const char* name, const yz* r, int n, const faceIdx* f, int nf) {
    Solid s{name, {}, {f, f + nf}, nullptr};
    addRing(s.pts, r, n);
    s.steel = [r, n](const point& p) { return alongMember(p) && inPoly(r, n, p.y, p.z); };
    out.push_back(s);
  };
  prism("wide flange", wfl[0], WFL_RING, WFL_FACES, WFL_NFACE);
  prism("IPN", wfl[1], WFL_RING, WFL_FACES, WFL_NFACE);
  prism("channel", chn, CHN_RING, CHN_FACES, CHN_NFACE);
  prism("tee", tee, TEE_RING, TEE_FACES, TEE_NFACE);
  prism("angle", ang, ANG_RING, ANG_FACES, ANG_NFACE);
  prism("prismatic", pri, RECT_RING, PRI_FACES, PRI_NFACE);

  // Box: the cavity's walls face into it; the points are the inner array, then the outer.
  auto hollow = [](const yz* o, int no, const yz* i, int ni) {
    return [=](const point& p) {
      return alongMember(p) && inPoly(o, no, p.y, p.z) && !inPoly(i, ni, p.y, p.z);
    };
  };
  Solid box{"box", {}, {}, hollow(outer, RECT_RING, inner, RECT_RING)};
  addRing(box.pts, inner, RECT_RING);
  addRing(box.pts, outer, RECT_RING);
  const int io = 2 * RECT_RING;
  for (const faceIdx& f : CELL_FACES) box.faces.push_back(f);
  for (const faceIdx& f : BOX_OUTER_FACES)
    box.faces.push_back({4, {f.v[0] + io, f.v[1] + io, f.v[2] + io, f.v[3] + io}});
  out.push_back(box);

  Solid gird{"plate girder", {}, {}, hollow(pgd, PGD_RING, cell, RECT_RING)};
  addRing(gird.pts, cell, RECT_RING);
  addRing(gird.pts, pgd, PGD_RING);
  for (const faceIdx& f : CELL_FACES) gird.faces.push_back(f);
  for (int k = 0; k < PGD_RING; ++k) {
    faceIdx f = side_face(k, PGD_RING);
    for (int& v : f.v) v += PGD_OUT;
    gird.faces.push_back(f);
  }
  for (const faceIdx& f : PGD_END_FACES) gird.faces.push_back(f);
  out.push_back(gird);

  // Plates: joints counterclockwise about the plate's local z, upper face at +h.
  const long double h = 0.05L;
  static const yz quad[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, tri[3] = {{0, 0}, {1, 0}, {0, 1}};
  for (int n : {PLA_MIN, PLA_MAX}) {
    const yz* r = n == PLA_MIN ? tri : quad;
    Solid s{n == PLA_MIN ? "plate of 3" : "plate of 4", {}, {}, nullptr};
    for (int k = 0; k < n; ++k) s.pts.emplace_back(r[k].y, r[k].z, h);
    for (int k = 0; k < n; ++k) s.pts.emplace_back(r[k].y, r[k].z, -h);
    s.faces.push_back(n == PLA_MIN ? PLA3_UPPER : PLA4_UPPER);
    s.faces.push_back(n == PLA_MIN ? PLA3_LOWER : PLA4_LOWER);
    const faceIdx* e = n == PLA_MIN ? PLA3_EDGES : PLA4_EDGES;
    for (int k = 0; k < n; ++k) s.faces.push_back(e[k]);
    s.steel = [r, n, h](const point& p) { return std::fabs(p.z) < h && inPoly(r, n, p.x, p.y); };
    out.push_back(s);
  }
  Solid tet{"tetrahedron",
            {point(0, 0, 0), point(1, 0, 0), point(0, 1, 0), point(0, 0, 1)},
            {TET_FACES, TET_FACES + TET_NFACE},
            [](const point& p) { return p.x > 0 && p.y > 0 && p.z > 0 && p.x + p.y + p.z < 1; }};
  out.push_back(tet);
  return out;
}

// Every face's normal (p1 - p2) x (p3 - p2) leaves the steel, and the 2D test on the face's
// projection passes exactly when that normal turns to the eye, from every side. A degenerate
// face (a flat flange's taper) has no normal and must never show.
TEST(SolidFaces, normalsPointOutOfTheSteelAndDecideVisibility) {
  const long double eps = 1e-4L;
  const long double views[][2] = {{0.3L, 0.4L},   {2.0L, -0.7L}, {-1.2L, 1.1L}, {3.5L, 0.2L},
                                  {-2.6L, -1.3L}, {0.0L, 1.5L},  {1.571L, 0.0L}};
  for (const Solid& s : solids()) {
    for (size_t f = 0; f < s.faces.size(); ++f) {
      const faceIdx& fc = s.faces[f];
      const point &p1 = s.pts[fc.v[0]], &p2 = s.pts[fc.v[1]], &p3 = s.pts[fc.v[2]];
      point a, b, n;
      a.diff(p1, p2);
      b.diff(p3, p2);
      n.cross(a, b);
      const long double len = n.length();
      // Near the corner the normal is taken at: a face may run across a joint of two plates
      // (a tee's flange underside across the web).
      point c(0, 0, 0);
      for (int k = 0; k < fc.n; ++k) c += s.pts[fc.v[k]];
      c *= 0.25L / fc.n;
      point near = p2;
      near *= 0.75L;
      c += near;
      // Flat flanges leave exactly the listed taper faces without area.
      if (s.name == std::string("wide flange")) {
        bool taper = false;
        for (int t : WFL_TAPER) taper |= t == static_cast<int>(f);
        EXPECT_EQ(len <= 1e-12L, taper) << "face " << f;
      }
      if (len > 1e-12L) {
        point step = n;
        step *= eps / len;
        point out = c, in = c;
        out += step;
        in -= step;
        EXPECT_FALSE(s.steel(out)) << s.name << " face " << f << " points into the steel";
        EXPECT_TRUE(s.steel(in)) << s.name << " face " << f << " has no steel behind it";
      }
      for (const auto& v : views) {
        // Screen rows x, y and the direction to the eye, right-handed.
        const long double ca = std::cos(v[0]), sa = std::sin(v[0]), ce = std::cos(v[1]),
                          se = std::sin(v[1]);
        const point r0(ca, sa, 0), r1(-sa * se, ca * se, ce), d(sa * ce, -ca * ce, se);
        point q[4];
        for (int k = 0; k < fc.n; ++k) {
          const point& p = s.pts[fc.v[k]];
          q[k] = point(r0 * p, r1 * p, d * p);
        }
        Polygon pol;
        set_face(pol, q, {fc.n, {0, 1, 2, 3}});
        const long double toEye = n * d;
        if (std::fabs(toEye) > 1e-9L) {
          EXPECT_EQ(pol.visible, toEye > 0 ? 1 : 0) << s.name << " face " << f;
        }
        // The same face wound the other way shows from the other side only.
        Polygon back;
        set_face(back, q, {fc.n, {2, 1, 0, 3}});
        if (std::fabs(toEye) > 1e-9L) {
          EXPECT_NE(back.visible, pol.visible);
        }
      }
    }
  }
}

// ------------------------------------------------------------------ drawing on the recorder

// One member of each section along x, 2 m apart, and a joint pair far off so that a view
// can be made wide.
const char* const SOLIDS_I =
    "units: m\n"
    "joints\n"
    "  A1: 0 0 0;  B1: 4 0 0;  A2: 0 2 0;  B2: 4 2 0;  A3: 0 4 0;  B3: 4 4 0\n"
    "  A4: 0 6 0;  B4: 4 6 0;  A5: 0 8 0;  B5: 4 8 0;  A6: 0 10 0; B6: 4 10 0\n"
    "  A7: 0 12 0; B7: 4 12 0; A8: 0 14 0; B8: 4 14 0; A9: 0 16 0; B9: 4 16 0\n"
    "units: MPa kg/m3\n"
    "materials S355: Fy= 355 e= 210000 nu= 0.3 dens= 7850\n"
    "units: mm\n"
    "sections\n"
    "  T: pipe od= 300 wt= 10\n"
    "  W: wflange d= 400 bf= 200 tf= 16 tw= 10\n"
    "  X: box d= 300 b= 200 t= 10\n"
    "  C: channel d= 300 b= 100 tw= 7 tf= 11\n"
    "  E: tee d= 200 b= 200 tf= 20 tw= 20\n"
    "  L: angle d= 150 b= 100 t= 12\n"
    "  P: prismatic ax= 60000 ix= 1e9 iy= 4.5e8 iz= 2e8 by= 200 hz= 300\n"
    "  G: wflange d= 800 bf= 600 tf= 30 tw= 20\n"
    "  S: box d= 300 b= 200 t= 100\n"
    "units: m\n"
    "members\n"
    "  MT: A1 B1 sec= T mat= S355\n"
    "  MW: A2 B2 sec= W\n"
    "  MX: A3 B3 sec= X\n"
    "  MC: A4 B4 sec= C\n"
    "  ME: A5 B5 sec= E\n"
    "  ML: A6 B6 sec= L\n"
    "  MP: A7 B7 sec= P\n"
    "  MG: A8 B8 sec= G\n"
    "  MS: A9 B9 sec= S\n";

// Section G stands for a plate girder box: no native statement makes one.
void makeGirder(Model& m) {
  secProStruct* g = m.get_secProPtr(m.get_secProLst()->find("G"));
  ASSERT_NE(g, nullptr);
  g->_type = SEC_PGDWEB;
  g->_wflBlk._s = 0.4L;
}

struct SolidView {
  PlotModel pm;
  Model* m = nullptr;
  std::unique_ptr<RecView> rv;
  explicit SolidView(const std::string& text, const char* file = "m.i", int w = 800, int h = 600) {
    m = &pm.load(text, false, file);
    rv = std::make_unique<RecView>(*m, w, h);
    rv->view._VSDD._persp = 0;
    rv->view._SMDD._flg[MEM_THICKNESS] = 1;
  }
  int mem(const char* name) { return m->get_iMem(name); }
  // Paints (projecting the view), then draws member name's solid alone on a clean recorder.
  bool solidOf(const char* name) {
    rv->paint();
    rv->rec.clear();
    return rv->view.plot_section(mem(name));
  }
  int fill() { return ref_rgb(sec_colour(m->get_memSecFlg(mem(cur)))); }
  const char* cur = "";
};

int countOps(const std::vector<drwOp>& ops, int rgb, int width) {
  int n = 0;
  for (const drwOp& o : ops) n += o.kind == "seg" && o.rgb == rgb && o.width == width;
  return n;
}

// Every fill of the face list comes before every outline, and outlines are four black
// segments per face that shows.
TEST(SolidDraw, fillsFirstThenOutlines) {
  SolidView sv(SOLIDS_I);
  sv.rv->view.set_angles(0.5L, 0.6L);
  for (const char* name : {"MP", "MW", "MC", "ME", "ML"}) {
    sv.cur = name;
    ASSERT_TRUE(sv.solidOf(name)) << name;
    const std::vector<drwOp>& ops = sv.rv->rec.ops;
    int lastFill = -1, firstLine = -1, black = 0;
    for (int k = 0; k < static_cast<int>(ops.size()); ++k) {
      if (ops[k].rgb == sv.fill()) lastFill = k;
      if (ops[k].rgb == 0 && firstLine < 0) firstLine = k;
      black += ops[k].rgb == 0;
    }
    EXPECT_GT(lastFill, 0) << name;
    EXPECT_LT(lastFill, firstLine) << name;
    EXPECT_EQ(black % 4, 0) << name;
    EXPECT_GE(black, 12) << name << ": two sides and an end at least";
  }
}

// A box as thick as half its width has no cavity: only its outer walls and end frames.
TEST(SolidDraw, solidBoxDrawsNoCavity) {
  SolidView sv(SOLIDS_I);
  sv.rv->view.set_angles(0.5L, 0.6L);
  ASSERT_TRUE(sv.solidOf("MS"));
  const int solidBlack = countOps(sv.rv->rec.ops, 0, 1);
  ASSERT_TRUE(sv.solidOf("MX"));
  const int hollowBlack = countOps(sv.rv->rec.ops, 0, 1);
  // Two outer walls and one end frame; the hollow box adds its two far inner walls and the
  // cavity's frame at that end.
  EXPECT_EQ(solidBlack, 12);
  EXPECT_EQ(hollowBlack, 24);
}

// A tube under 2 pixels across is one line 2 pixels wide in its colour between its end
// centres; its mantle is not filled.
TEST(SolidDraw, thinTubeIsOneWideLine) {
  std::string text = SOLIDS_I;
  text.replace(text.find("od= 300 wt= 10"), 15, "od= 4 wt= 1    ");
  SolidView sv(text);
  sv.cur = "MT";
  ASSERT_TRUE(sv.solidOf("MT"));
  const std::vector<drwOp>& ops = sv.rv->rec.ops;
  EXPECT_EQ(countOps(ops, sv.fill(), 2), 1);
  EXPECT_EQ(countOps(ops, sv.fill(), 1), 0);
  for (const drwOp& o : ops) {
    if (o.width != 2) continue;
    {
      const point &a = *sv.rv->view.prjAsn.at(sv.m->get_iJoi("A1")),
                  &b = *sv.rv->view.prjAsn.at(sv.m->get_iJoi("B1"));
      EXPECT_EQ(o.x1, std::lround(static_cast<double>(a.x)));
      EXPECT_EQ(o.y1, std::lround(static_cast<double>(a.y)));
      EXPECT_EQ(o.x2, std::lround(static_cast<double>(b.x)));
      EXPECT_EQ(o.y2, std::lround(static_cast<double>(b.y)));
    }
  }
}

// Whether segments ops[from, from + n) join end to start.
bool joined(const std::vector<drwOp>& ops, size_t from, size_t n) {
  for (size_t k = from + 1; k < from + n; ++k)
    if (ops[k].x1 != ops[k - 1].x2 || ops[k].y1 != ops[k - 1].y2) return false;
  return true;
}

// The end turned to the viewer shows its outer and inner rim whole; the other its near half
// solid and its far half dashed (every second segment), after the two silhouettes.
TEST(SolidDraw, tubeRimsSolidAndDashedByWhichEndFacesTheViewer) {
  SolidView sv(SOLIDS_I);
  struct View {
    long double az, el;
  } views[] = {{0.9L, 0.5L}, {0.9L + PI, 0.5L}};
  for (const View& v : views) {
    sv.rv->view.set_angles(v.az, v.el);
    sv.cur = "MT";
    ASSERT_TRUE(sv.solidOf("MT"));
    std::vector<drwOp> black;
    for (const drwOp& o : sv.rv->rec.of("seg"))
      if (o.rgb == 0) black.push_back(o);
    ASSERT_EQ(black.size(), 2u + 8 + 4 + 32) << v.az;
    const point& A0 = *sv.rv->view.prjAsn.at(sv.m->get_iJoi("A1"));
    const point& B0 = *sv.rv->view.prjAsn.at(sv.m->get_iJoi("B1"));
    // The nearer end is the one seen from outside.
    const bool bFaces = B0.z > A0.z;
    const size_t arcs = bFaces ? 2 : 2 + 32, rims = bFaces ? 2 + 12 : 2;
    EXPECT_TRUE(joined(black, rims, 16)) << v.az;
    EXPECT_TRUE(joined(black, rims + 16, 16)) << v.az;
    EXPECT_EQ(black[rims].x1, black[rims + 15].x2);
    EXPECT_EQ(black[rims].y1, black[rims + 15].y2);
    EXPECT_TRUE(joined(black, arcs, 8)) << v.az;
    for (size_t k = arcs + 9; k < arcs + 12; ++k)
      EXPECT_FALSE(joined(black, k - 1, 2)) << "dash " << k - arcs - 8 << " at " << v.az;
    // The dashes continue from the solid arc's end, one segment on.
    EXPECT_NE(black[arcs + 8].x1, black[arcs + 7].x2);
  }
}

// ------------------------------------------------------------------ DXF blocks

using Group = std::pair<int, std::string>;

// The LINE entities of each block, each as its six coordinates.
std::map<std::string, std::vector<std::vector<double>>> blockLines(const std::string& path) {
  std::ifstream in(path);
  std::string code, value;
  std::map<std::string, std::vector<std::vector<double>>> out;
  std::string blk, type;
  bool inBlk = false;
  while (std::getline(in, code) && std::getline(in, value)) {
    const int c = std::atoi(code.c_str());
    if (c == DXF_G_TYPE) {
      type = value;
      if (value == "BLOCK") inBlk = true, blk.clear();
      if (value == "ENDBLK") inBlk = false;
      if (value == "LINE" && inBlk) out[blk].emplace_back(6, 0.0);
      continue;
    }
    if (type == "BLOCK" && c == DXF_G_NAME) blk = value;
    if (type != "LINE" || !inBlk) continue;
    const int slots[6] = {DXF_G_X,  DXF_G_X + 10,  DXF_G_X + 20,
                          DXF_G_X2, DXF_G_X2 + 10, DXF_G_X2 + 20};
    for (int k = 0; k < 6; ++k)
      if (c == slots[k]) out[blk].back()[k] = std::atof(value.c_str());
  }
  return out;
}

// An export: the view painted once with the writer active, between the header and the
// inserts.
std::string exportView(pltView& v, Model& m, const fs::path& file) {
  dxf out(&m, file.c_str());
  EXPECT_TRUE(out.dxf_header());
  v._dxfOut = &out;
  v.Paint();
  v._dxfOut = nullptr;
  out.dxf_endBlocks();
  out.dxf_entities();
  out.dxf_insBlocks();
  out.dxf_eof();
  EXPECT_EQ(out.dxf_close(), 1);
  return file.string();
}

TEST(SolidDxf, oneBlockPerMemberWithItsLines) {
  Watch w;
  SolidView sv(SOLIDS_I);
  makeGirder(*sv.m);
  const std::map<std::string, size_t> want = {{"MT", 80}, {"MW", 36}, {"MX", 24},
                                              {"MC", 24}, {"ME", 24}, {"ML", 18},
                                              {"MP", 12}, {"MG", 48}, {"MS", 24}};
  sv.rv->rec.clear();
  auto blocks = blockLines(exportView(sv.rv->view, *sv.m, sv.pm.dir.path / "s.dxf"));
  EXPECT_EQ(blocks.size(), want.size());
  for (const auto& [name, n] : want) EXPECT_EQ(blocks[name].size(), n) << name;
  // Nothing painted: no hatch, no outline.
  for (int i = 1; i <= sv.m->get_memLst()->get_n(); ++i)
    EXPECT_EQ(countOps(sv.rv->rec.ops, ref_rgb(sec_colour(sv.m->get_memSecFlg(i))), 1), 0) << i;
}

// Block coordinates are the model's, end offsets included; a cone joins the rings of both
// ends' sizes.
TEST(SolidDxf, globalCoordinatesWithEndOffsets) {
  Watch w;
  SolidView sv(SOLIDS_I);
  Model& m = *sv.m;
  const int p = sv.mem("MP");
  memberStruct* r = m.get_memLst()->get_rec(p);
  r->_ofsFlg = 1;
  r->_ofsLocA = point(0.05L, 0.01L, 0.02L);
  r->_ofsLocB = point(-0.03L, 0.0L, 0.04L);
  auto blocks = blockLines(exportView(sv.rv->view, m, sv.pm.dir.path / "o.dxf"));
  const auto& lines = blocks["MP"];
  ASSERT_EQ(lines.size(), 12u);
  // The ring (by 0.2, hz 0.3 about its middle) at both ends, offsets added, turned into the
  // model's axes and placed at joint A7 = (0, 12, 0).
  const long double ring[4][2] = {{-0.1L, -0.15L}, {0.1L, -0.15L}, {0.1L, 0.15L}, {-0.1L, 0.15L}};
  std::vector<point> want;
  for (int e = 0; e < 2; ++e)
    for (const auto& q : ring) {
      point loc(e ? 4.0L : 0.0L, q[0], q[1]);
      loc += e ? r->_ofsLocB : r->_ofsLocA;
      m.rot_memVec(p, loc);
      loc += point(0, 12, 0);
      want.push_back(loc);
    }
  // Line k of the three per ring point runs A(k)-A(k+1), A(k)-B(k), B(k)-B(k+1).
  for (int k = 0; k < 4; ++k) {
    const point* ends[3][2] = {{&want[k], &want[(k + 1) % 4]},
                               {&want[k], &want[4 + k]},
                               {&want[4 + k], &want[4 + (k + 1) % 4]}};
    for (int j = 0; j < 3; ++j) {
      const std::vector<double>& l = lines[3 * k + j];
      for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(l[c], static_cast<double>(ends[j][0]->get_coo(c)), 2e-6) << k << j << c;
        EXPECT_NEAR(l[3 + c], static_cast<double>(ends[j][1]->get_coo(c)), 2e-6) << k << j << c;
      }
    }
  }
}

// The SACS test deck of a portal with tubes, a cone, a segmented beam and a plate.
fs::path portalSac() {
  return fs::path(ULK_TEST_DATA).parent_path().parent_path() / "formats" / "portal.sac";
}

// Plates: a slab of their thickness, one block of 3 lines per joint; a plate section on a
// beam is an internal error and the beam keeps its line; offsets are not applied, with a
// warning for every view (not for every paint of one).
TEST(SolidPlate, slabsBlocksAndFaults) {
  Watch w;
  const std::string portal = readFile(portalSac());
  std::string deck = portal;
  const size_t at = deck.find("PLATE P1");
  ASSERT_NE(at, std::string::npos);
  deck.insert(at, "PLATE P2   2   3   5       PL1\r\n");
  SolidView sv(deck, "p.sac");
  const int p4 = sv.mem("P1"), p3 = sv.mem("P2");
  ASSERT_GT(p4, 0) << PlotModel::log();
  ASSERT_GT(p3, 0) << PlotModel::log();
  auto blocks = blockLines(exportView(sv.rv->view, *sv.m, sv.pm.dir.path / "p.dxf"));
  EXPECT_EQ(blocks["P1"].size(), 12u);
  EXPECT_EQ(blocks["P2"].size(), 9u);
  for (long double el : {0.6L, -0.6L}) {
    sv.rv->view.set_angles(0.4L, el);
    sv.cur = "P1";
    ASSERT_TRUE(sv.solidOf("P1"));
    EXPECT_GT(countOps(sv.rv->rec.ops, sv.fill(), 1), 0);
    EXPECT_GE(countOps(sv.rv->rec.ops, 0, 1), 4);
  }
  sv.m->get_memLst()->get_rec(p3)->_ofsFlg = 1;
  const int from = Msg.get_numLin();
  sv.rv->paint();
  sv.rv->paint();
  EXPECT_EQ(countIn(logSince(from), "Ofss for plate not implemented"), 1);
  sv.rv->view.rotate(0.1L, 0);
  sv.rv->paint();
  EXPECT_EQ(countIn(logSince(from), "Ofss for plate not implemented"), 2);
  // The plate section on a beam.
  int beam = 0;
  for (int i = 1; i <= sv.m->get_memLst()->get_n() && !beam; ++i)
    if (sv.m->get_memLst()->get_rec(i)->_nJoi == 2) beam = i;
  ASSERT_GT(beam, 0);
  sv.m->get_memLst()->get_rec(beam)->_iSecPro = sv.m->get_memLst()->get_rec(p4)->_iSecPro;
  const int bugs = w.newBugs();
  EXPECT_FALSE(sv.rv->view.plot_section(beam));
  EXPECT_EQ(w.newBugs(), bugs + 1);
  EXPECT_TRUE(w.logged("is not a plate"));
}

// A tetrahedron is drawn from its four projected corners, every face once filled and once
// outlined when it turns to the viewer, and adds no block to an export.
TEST(SolidTetra, cornersFacesAndNoBlock) {
  Watch w;
  const std::string deck = tetraDeck(false);
  SolidView sv(deck, "t.dat");
  ASSERT_EQ(sv.m->get_memLst()->get_n(), 1) << PlotModel::log();
  const char* tet = sv.m->get_memNme(1);
  sv.cur = tet;
  sv.rv->view.set_angles(0.7L, 0.5L);
  ASSERT_TRUE(sv.solidOf(tet));
  // From outside a tetrahedron shows one to three faces: three outline segments each.
  const int black = countOps(sv.rv->rec.ops, 0, 1);
  EXPECT_EQ(black % 3, 0);
  EXPECT_GE(black, 3);
  EXPECT_LE(black, 9);
  EXPECT_GT(countOps(sv.rv->rec.ops, sv.fill(), 1), 0);
  auto blocks = blockLines(exportView(sv.rv->view, *sv.m, sv.pm.dir.path / "t.dxf"));
  EXPECT_TRUE(blocks.empty());
}

// A prismatic section whose ey, ez are undefined has its rectangle's corner on the axis, not
// a million metres away.
TEST(SolidDxf, prismaticWithoutEccentricitiesSitsOnItsCorner) {
  Watch w;
  SolidView sv(SOLIDS_I);
  Model& m = *sv.m;
  const int p = sv.mem("MP");
  long double* P = m.get_memSecPtr(p)->_priPar;
  P[PP_EY] = P[PP_EZ] = UNDEF_REAL;
  auto blocks = blockLines(exportView(sv.rv->view, m, sv.pm.dir.path / "e.dxf"));
  const auto& lines = blocks["MP"];
  ASSERT_EQ(lines.size(), 12u);
  // Lines 0, 3, 6, 9 run round end A: (0, 0), (by, 0), (by, hz), (0, hz).
  const long double ring[4][2] = {{0, 0}, {0.2L, 0}, {0.2L, 0.3L}, {0, 0.3L}};
  for (int k = 0; k < 4; ++k) {
    point want(0, ring[k][0], ring[k][1]);
    m.rot_memVec(p, want);
    want += point(0, 12, 0);
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(lines[3 * k][c], static_cast<double>(want.get_coo(c)), 2e-6) << k << c;
  }
}

// Doubtful shapes are reported and drawn all the same.
TEST(SolidDraw, doubtfulShapesWarnAndDraw) {
  Watch w;
  struct Case {
    const char* member;
    const char* warning;
    std::function<void(secProStruct&)> spoil;
  } cases[] = {
      {"MW", "ez not in [0,d>", [](secProStruct& s) { s._priPar[PP_EZ] = s._wflBlk._d; }},
      {"MW", "ez not in [0,d>", [](secProStruct& s) { s._priPar[PP_EZ] = -0.01L; }},
      {"ME", "web height should be positive", [](secProStruct& s) { s._teeBlk._d = 0.02L; }},
  };
  for (const Case& c : cases) {
    SolidView sv(SOLIDS_I);
    c.spoil(*sv.m->get_memSecPtr(sv.mem(c.member)));
    sv.rv->paint();
    const int from = Msg.get_numLin();
    EXPECT_TRUE(sv.rv->view.plot_section(sv.mem(c.member))) << c.warning;
    EXPECT_EQ(countIn(logSince(from), c.warning), 1) << c.warning;
  }
}

// ------------------------------------------------------------------ members without a solid

std::string taperDeck() { return taperOf(readFile(portalSac())); }

TEST(SolidFallback, taperKeepsItsLineAndWarnsOncePerRun) {
  Watch w;
  PlotModel pm;
  Model& m = pm.load(taperDeck(), false, "t.sac");
  int taper = 0;
  for (int i = 1; i <= m.get_memLst()->get_n(); ++i)
    if (m.get_memSecPtr(i)->_type == SEC_TAPER) taper = i;
  ASSERT_GT(taper, 0) << PlotModel::log();
  RecView rv(m, 800, 600);
  rv.view._SMDD._flg[MEM_THICKNESS] = 1;
  clr_onceFlags();
  const int from = Msg.get_numLin();
  rv.paint();
  rv.paint();
  EXPECT_EQ(countIn(logSince(from), "pltWin : unknown section type {taper} for member {"), 1);
  EXPECT_FALSE(rv.view.plot_section(taper));
  // The tubes are solids, the taper a line in its own colour.
  const int col = ref_rgb(sec_colour(m.get_memSecFlg(taper)));
  int n = 0;
  for (const drwOp& o : rv.rec.of("seg")) n += o.rgb == col && o.width == 1;
  EXPECT_GT(n, 0);
}

// Members no solid can stand for keep their lines; the rest draw none.
TEST(SolidFallback, undrawableMembersKeepTheirLines) {
  Watch w;
  struct Case {
    const char* what;
    const char* member;
    std::function<void(Model&, int)> spoil;
  } cases[] = {
      {"drawable", "MP", [](Model&, int) {}},
      {"section index 0", "MP", [](Model& m, int i) { m.get_memLst()->get_rec(i)->_iSecPro = 0; }},
      {"zero length", "MX", [](Model& m, int i) { m.get_memLst()->get_rec(i)->_len = 0; }},
      // A section given by its properties alone: no rectangle, and ey, ez undefined.
      {"prismatic without by, hz", "MP",
       [](Model& m, int i) {
         long double* P = m.get_memSecPtr(i)->_priPar;
         P[PP_BY] = P[PP_HZ] = P[PP_EY] = P[PP_EZ] = UNDEF_REAL;
       }},
      {"box of zero width", "MX", [](Model& m, int i) { m.get_memSecPtr(i)->_boxBlk._b = 0; }},
      {"tube without wall", "MT", [](Model& m, int i) { m.get_memSecPtr(i)->_pipBlk._wt = 0; }},
  };
  for (const Case& c : cases) {
    SolidView sv(SOLIDS_I);
    const int i = sv.mem(c.member);
    c.spoil(*sv.m, i);
    const bool drawable = c.what == std::string("drawable");
    sv.rv->view.set_modAll();
    sv.rv->paint();
    // A member line is a white band, then the line: the band tells it was drawn.
    int bands = 0;
    for (const drwOp& o : sv.rv->rec.of("seg")) bands += o.rgb == 0xFFFFFF && o.width == 5;
    EXPECT_EQ(bands, drawable ? 0 : 1) << c.what;
    sv.rv->rec.clear();
    EXPECT_EQ(sv.rv->view.plot_section(i), drawable) << c.what;
    EXPECT_EQ(sv.rv->rec.ops.empty(), !drawable) << c.what;
    auto blocks = blockLines(exportView(sv.rv->view, *sv.m, sv.pm.dir.path / "u.dxf"));
    EXPECT_EQ(blocks.count(c.member), drawable ? 1u : 0u) << c.what;
  }
}

// Cones between tubes or boxes taper from one end's section to the other's; a cone whose end
// section is gone or of another shape is not drawn.
const char* const CONES_I =
    "units: m\n"
    "joints\n"
    "  A1: 0 0 0;  B1: 4 0 0;  A2: 0 2 0;  B2: 4 2 0\n"
    "units: MPa kg/m3\n"
    "materials S355: Fy= 355 e= 210000 nu= 0.3 dens= 7850\n"
    "units: m\n"
    "sections\n"
    "  P1: pipe od= 1.0 wt= 0.02\n"
    "  P2: pipe od= 0.5 wt= 0.01\n"
    "  X1: box d= 0.4 b= 0.4 t= 0.02\n"
    "  X2: box d= 0.2 b= 0.2 t= 0.01\n"
    "  CP: cone start= P1 end= P2\n"
    "  CX: cone start= X1 end= X2\n"
    "units: m\n"
    "members\n"
    "  MCP: A1 B1 sec= CP mat= S355\n"
    "  MCX: A2 B2 sec= CX\n";

TEST(SolidCone, tapersBetweenItsEndSections) {
  Watch w;
  SolidView sv(CONES_I);
  ASSERT_EQ(sv.m->get_memSecPtr(sv.mem("MCP"))->_type, SEC_CONE | SEC_PIPE) << PlotModel::log();
  ASSERT_EQ(sv.m->get_memSecPtr(sv.mem("MCX"))->_type, SEC_CONE | SEC_BOX);
  auto blocks = blockLines(exportView(sv.rv->view, *sv.m, sv.pm.dir.path / "c.dxf"));
  ASSERT_EQ(blocks["MCP"].size(), 80u);
  ASSERT_EQ(blocks["MCX"].size(), 24u);
  // Line 0 of each rim point runs along the mantle from end A (x 0) to end B (x 4).
  for (int i = 0; i < PIP_RIM; ++i) {
    const auto& l = blocks["MCP"][5 * i];
    EXPECT_NEAR(std::hypot(l[1], l[2]), 0.5, 1e-5);
    EXPECT_NEAR(std::hypot(l[4], l[5]), 0.25, 1e-5);
    EXPECT_NEAR(l[3] - l[0], 4.0, 1e-5);
  }
  // The box's outer ring (second prism) runs from 0.4 square to 0.2 square.
  const auto& l = blocks["MCX"][13];
  EXPECT_NEAR(std::fabs(l[3] - l[0]), 4.0, 1e-5);
  EXPECT_NEAR(std::fabs(l[4] - 2.0) * 2, 0.2, 1e-5);
  EXPECT_NEAR(std::fabs(l[1] - 2.0) * 2, 0.4, 1e-5);

  struct Spoil {
    const char* what;
    std::function<void(secProStruct&, Model&)> f;
  } spoils[] = {
      {"no end section", [](secProStruct& s, Model&) { s._iSecB = 0; }},
      {"end section beyond the list", [](secProStruct& s, Model&) { s._iSecB = 99; }},
      {"end section of another shape",
       [](secProStruct& s, Model& m) {
         s._iSecB = m.get_secProLst()->find(s._type & SEC_PIPE ? "X2" : "P2");
       }},
  };
  for (const char* name : {"MCP", "MCX"})
    for (const Spoil& sp : spoils) {
      SolidView bad(CONES_I);
      const int i = bad.mem(name);
      sp.f(*bad.m->get_memSecPtr(i), *bad.m);
      EXPECT_FALSE(bad.solidOf(name)) << name << ": " << sp.what;
      EXPECT_TRUE(bad.rv->rec.ops.empty()) << name << ": " << sp.what;
    }
}

// No solids with the undeformed shape hidden, nor while navigating.
TEST(SolidDraw, noneWithoutOriginalOrWhileDragging) {
  SolidView sv(SOLIDS_I);
  ASSERT_TRUE(sv.solidOf("MW"));
  sv.rv->view._SLDD._undeformed = 0;
  EXPECT_FALSE(sv.solidOf("MW"));
  sv.rv->view._SLDD._undeformed = 1;
  // Rotate or pan mode leaves them out only while its drag lasts.
  for (int* mode : {&sv.rv->view._rotMode, &sv.rv->view._panMode}) {
    *mode = 1;
    EXPECT_TRUE(sv.solidOf("MW"));
    sv.rv->view._dragging = 1;
    EXPECT_FALSE(sv.solidOf("MW"));
    sv.rv->view._dragging = 0;
    *mode = 0;
  }
  EXPECT_TRUE(sv.solidOf("MW"));
  sv.rv->view._SMDD._flg[MEM_THICKNESS] = 0;
  EXPECT_FALSE(sv.solidOf("MW"));
}

}  // namespace
