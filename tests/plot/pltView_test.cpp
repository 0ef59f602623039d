// The plot view drawing on a recorder: projection and fit, depth order, visibility, the
// deformed shape, member lines and labels, and the paint loop's guards against a model or a
// view changed while it lets messages through.
#include "plot/pltView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/Wave.h"
#include "plot/Polygon.h"
#include "foundation/myMath.h"
#include "plot/pltMath.h"
#include "foundation/vecAlg.h"
#include "platform/ScriptedHost.h"
#include "tests/plot/plotModel.h"

namespace {

// A host with a frame whose clock jumps a time slice at every look, so that the paint loop
// lets messages through at each element; pump runs what the test puts there.
struct PumpHost : ScriptedHost {
  std::function<void()> pump;
  PumpHost() { frame = true; }
  // One clock for every such host: a host made where the last one stood is the same host
  // to the time slice, which must not find its clock gone back.
  long long clock_ms() override {
    static long long now = 0;
    return now += 10000;
  }
  void pump_msgs() override {
    ++pumped;
    if (pump) pump();
  }
};

// Segments drawn in the colour rgb.
int countSegs(const drwRecorder& r, int rgb) {
  int n = 0;
  for (const drwOp& o : r.of("seg")) n += o.rgb == rgb && o.width == 1;
  return n;
}

// The box of the projected joints on screen.
void jointBox(pltView& v, long double& w, long double& h) {
  long double x0 = 1e30L, x1 = -1e30L, y0 = 1e30L, y1 = -1e30L;
  for (int i = 1; i <= v.prjAsn.nelm(); ++i) {
    const point& p = *v.prjAsn.at(i);
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  w = x1 - x0;
  h = y1 - y0;
}

// How much of the room View All fills the joints take: the frame's width, or the height the
// caption's lines leave, whichever limits; and whether every joint stands in that room.
long double fitShare(pltView& v, bool& inArea) {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  v.fit_area(x1, y1, x2, y2);
  long double w, h;
  jointBox(v, w, h);
  inArea = v.prjAsn.nelm() > 0;
  for (int i = 1; i <= v.prjAsn.nelm(); ++i) {
    const point& p = *v.prjAsn.at(i);
    inArea = inArea && p.x >= x1 && p.x <= x2 && p.y >= y1 && p.y <= y2;
  }
  return std::max(w / (x2 - x1), h / (y2 - y1));
}

TEST(PlotView, drawsEveryMemberInItsSectionColourOverAWhiteBand) {
  PlotModel pm;
  Model& m = pm.load(SQUARE_I);
  RecView rv(m);
  rv.view._SMDD._flg[MEM_THICKNESS] = 0;  // lines, not solids
  ASSERT_EQ(rv.paint(), PAINT_DONE);
  // Section P is the first: palette entry 1, COLORREF 0xFFFF00 is cyan 0x00FFFF.
  const int cyan = ref_rgb(global._palette[1]);
  EXPECT_EQ(cyan, 0x00FFFF);
  EXPECT_EQ(countSegs(rv.rec, cyan), 3);
  int bands = 0;
  for (const drwOp& o : rv.rec.of("seg")) bands += o.rgb == 0xFFFFFF && o.width == 5;
  EXPECT_EQ(bands, 3);
  // Every member segment lies in the window.
  for (const drwOp& o : rv.rec.of("seg")) {
    EXPECT_GE(std::min(o.x1, o.x2), -CLIP_MARGIN);
    EXPECT_LE(std::max(o.x1, o.x2), 400 + CLIP_MARGIN);
  }
}

// The fit takes the joints and the global origin to 90 % of the frame's width or of the
// height between the caption's lines, whichever limits.
TEST(PlotView, fitFillsNinetyPercent) {
  PlotModel pm;
  Model& m = pm.load(SQUARE_I);
  RecView rv(m, 400, 400);
  rv.view._VSDD._persp = 0;
  rv.view._SMDD._flg[MEM_THICKNESS] = 0;  // lines: the joints are all that is drawn
  rv.paint();
  bool inArea = false;
  EXPECT_NEAR(static_cast<double>(fitShare(rv.view, inArea)), 0.9, 1.0 / 400);
  EXPECT_TRUE(inArea);
  // Solids reach beyond the joints: the fit holds them, the joints' box is smaller.
  rv.view._SMDD._flg[MEM_THICKNESS] = 1;
  rv.view.set_modAll();
  rv.paint();
  EXPECT_LT(static_cast<double>(fitShare(rv.view, inArea)), 0.9 - 1.0 / 400);
}

// Original off: the undeformed points are still projected and scaled, so every render is
// the same and the fit is that of the model.
TEST(PlotView, originalOffStillProjectsAndFits) {
  PlotModel pm;
  Model& m = pm.load(SQUARE_I);
  RecView rv(m, 400, 400);
  rv.view._SLDD._undeformed = 0;
  rv.view._VSDD._persp = 0;
  ASSERT_EQ(rv.paint(), PAINT_DONE);
  auto first = rv.drawing();
  bool inArea = false;
  EXPECT_NEAR(static_cast<double>(fitShare(rv.view, inArea)), 0.9, 1.0 / 400);
  rv.view.set_modAll();
  ASSERT_EQ(rv.paint(), PAINT_DONE);
  EXPECT_EQ(rv.drawing(), first);
  // An edit and a pan afterwards read nothing out of range.
  m.add_joiCoo("E", 2, 0, 5);
  rv.view.set_modAll();
  rv.view.translate(15, -7);
  EXPECT_EQ(rv.paint(), PAINT_DONE);
}

// Ties go later-first; a joint always comes after the members it belongs to.
TEST(PlotView, depthOrderFarToNearJointsAfterTheirMembers) {
  genvec<point> pts(3);
  *pts.at(1) = point(0, 0, 1);
  *pts.at(2) = point(0, 0, 1);
  *pts.at(3) = point(0, 0, 0);
  genvec<int> order;
  ASSERT_EQ(sort_depth(pts, order), 1);
  EXPECT_EQ(*order.at(1), 3);
  EXPECT_EQ(*order.at(2), 2);
  EXPECT_EQ(*order.at(3), 1);

  PlotModel pm;
  Model& m = pm.load(SQUARE_I);
  RecView rv(m);
  rv.view.set_angles(0.2L, 0.5L);
  rv.paint();
  const int nJoi = m.get_joiLst()->get_n(), nMem = m.get_memLst()->get_n();
  ASSERT_EQ(rv.view._depIdx.nelm(), nJoi + nMem);
  std::vector<int> place(nJoi + nMem + 1);
  for (int k = 1; k <= rv.view._depIdx.nelm(); ++k) place[*rv.view._depIdx.at(k)] = k;
  for (int mem = 1; mem <= nMem; ++mem) {
    int n = 0;
    int32_t* idx = m.get_memJoiIdx(mem, n);
    for (int k = 0; k < n; ++k) EXPECT_GT(place[idx[k]], place[nJoi + mem]) << mem;
  }
}

// A model far from the origin: the eye is placed once beyond it, with one warning, and every
// joint is scaled by that one eye distance.
TEST(PlotView, oneEyeDistancePerProjection) {
  PlotModel pm;
  Model& m = pm.load(
      "units: m\njoints\n  A: 1000 0 0;  B: 1010 0 0;  C: 1005 2 3;  D: 1002 -2 1\n"
      "units: mm\nsections\n  P: pipe od= 200 wt= 10\nunits: m\n"
      "members\n  AB: A B sec= P\n  BC: B C\n  CD: C D\n");
  RecView rv(m);
  rv.view.set_angles(0, 0.1L);
  rv.view.prj_joi();
  EXPECT_EQ(rv.view.eye_warnings(), 1);
  const long double D = rv.view.get_distPerspective();
  for (int i = 1; i <= 4; ++i) {
    const long double* c = m.get_joiCoo(i);
    point g(c[0], c[1], c[2]), r;
    rv.view.rot_pnt(g, r);
    const long double f = D / (D - r.z);
    EXPECT_NEAR(static_cast<double>(rv.view.prjAsn.at(i)->x), static_cast<double>(r.x * f), 1e-9);
    EXPECT_NEAR(static_cast<double>(rv.view.prjAsn.at(i)->y), static_cast<double>(r.y * f), 1e-9);
  }
  EXPECT_EQ(rv.paint(), PAINT_DONE);
}

// Angles many turns apart draw the same picture.
TEST(PlotView, anglesAFewTurnsApartDrawTheSame) {
  PlotModel pm;
  Model& m = pm.load(SQUARE_I);
  RecView a(m), b(m);
  a.view.set_angles(0.7L, 0.4L);
  b.view.set_angles(0.7L + 4 * PI, 0.4L - 4 * PI);
  a.paint();
  b.paint();
  EXPECT_EQ(a.drawing(), b.drawing());
  EXPECT_GT(b.view.get_elevation(), -PI);
  EXPECT_LE(b.view.get_elevation(), PI);
}

// Two hundred zoom steps: nothing beyond an int reaches the canvas (UBSan watches the casts).
TEST(PlotView, deepZoomKeepsCoordinatesInRange) {
  PlotModel pm;
  Model& m = pm.load(SQUARE_I);
  RecView rv(m);
  rv.paint();
  rv.view.set_zoomFactor(2);
  for (int k = 0; k < 200; ++k) {
    rv.view.zoom(200 + (k % 7), 150 - (k % 5));
    if (k % 20 == 0 || k == 199) {
      ASSERT_EQ(rv.paint(), PAINT_DONE);
      for (const drwOp& o : rv.rec.ops) {
        EXPECT_LE(std::abs(o.x1), 400 + CLIP_MARGIN + 1);
        EXPECT_LE(std::abs(o.y2), 300 + CLIP_MARGIN + 1);
      }
    }
  }
  rv.view.set_zoomFactor(0.5L);
  for (int k = 0; k < 400; ++k) rv.view.zoom(0, 0);
  EXPECT_EQ(rv.paint(), PAINT_DONE);
}

// A member's axes are scaled by the member's length: coincident joints draw nothing wild.
TEST(PlotView, memberAxesOfCoincidentJointsStayFinite) {
  PlotModel pm;
  Model& m = pm.load(
      "units: m\njoints\n  A: 1 1 1;  B: 1 1 2\nunits: mm\nsections\n  P: pipe od= 200 wt= 10\n"
      "units: m\nmembers\n  AB: A B sec= P\n");
  ASSERT_EQ(m.get_memLst()->get_n(), 1);
  RecView rv(m);
  rv.paint();
  // An edit moves B onto A: the model has no size left to divide by.
  m.get_joiLst()->get_rec(m.get_iJoi("B"))->_z = 1;
  m._modSizeOld = 1;
  EXPECT_EQ(m.get_modSize(), 0.0L);
  rv.view.set_modAll();
  rv.paint();
  rv.rec.clear();
  for (int axis = 0; axis < 3; ++axis)
    rv.view.sho_arr(ARR_LOCAL, ARR_UNIT, axis, 1, 1.0L, point(1, 1, 1), ALIGN_BEYOND, "x");
  for (const drwOp& o : rv.rec.ops) {
    EXPECT_LE(std::abs(o.x1), 400 + CLIP_MARGIN + 1);
    EXPECT_LE(std::abs(o.y1), 300 + CLIP_MARGIN + 1);
  }
}

// A handler let through by the paint deletes a joint: the paint starts again on the changed
// model, reads nothing freed, and draws what a fresh paint draws.
TEST(PlotView, aJointDeletedWhileThePaintPumpsRestartsIt) {
  PumpHost host;
  ScopedHost scope(host);
  PlotModel pm;
  Model& m = pm.load(SQUARE_I);
  RecView rv(m);
  rv.view._SMDD._flg[MEM_THICKNESS] = 0;  // lines, not solids
  int fired = 0;
  host.pump = [&] {
    if (fired++) return;
    jointStruct* c = m.get_joiLst()->get_rec(m.get_iJoi("C"));
    c->_selected = 1;
    m.get_joiLst()->nSelected = 1;
    m.del_selJoi();
  };
  ASSERT_EQ(rv.paint(), PAINT_DONE);
  ASSERT_EQ(fired > 0, true);
  // C goes with its two members, and B with them: left without members.
  EXPECT_EQ(m.get_joiLst()->get_n(), 2);
  host.pump = nullptr;
  RecView fresh(m);
  fresh.view._SMDD._flg[MEM_THICKNESS] = 0;
  ASSERT_EQ(fresh.paint(), PAINT_DONE);
  EXPECT_EQ(rv.drawing(), fresh.drawing());
  EXPECT_EQ(countSegs(rv.rec, 0x00FFFF), 1);  // only A-D is left
}

// View B is invalidated while view A paints: B's paint is not dropped but runs after A's.
TEST(PlotView, aPaintAskedForDuringAnotherRunsAfterIt) {
  PumpHost host;
  ScopedHost scope(host);
  PlotModel pm;
  Model& m = pm.load(SQUARE_I);
  RecView a(m), b(m);
  int bRepaints = 0;
  b.view.set_repaint([&] {
    ++bRepaints;
    b.paint();
  });
  int asked = 0;
  host.pump = [&] {
    if (asked++) return;
    EXPECT_EQ(b.view.Paint(), PAINT_DEFERRED);
  };
  ASSERT_EQ(a.paint(), PAINT_DONE);
  EXPECT_GT(asked, 0) << host.pumped;
  EXPECT_EQ(bRepaints, 1);
  EXPECT_FALSE(b.rec.of("seg").empty());
  EXPECT_FALSE(pltView::painting());
}

// A handler let through by the depth sort turns and re-projects the view: its own sort, nested
// in the running one, fails and leaves the order stale, and the paint starts again rather than
// draw in an order of mixed old and new points.
TEST(PlotView, aSortNestedInTheSortRestartsThePaint) {
  struct SortHost : PumpHost {
    bool sorting = false;
    void set_staGad(const char* t) override {
      sorting = sorting || std::string(t).rfind("sort depth", 0) == 0;
    }
  } host;
  ScopedHost scope(host);
  // 120 joints on a helix and the members between them: enough for the sort to pump.
  std::string text = "units: m\njoints\n";
  constexpr int N = 120;
  for (int k = 1; k <= N; ++k)
    text += "  J" + std::to_string(k) + ": " + std::to_string(10 * std::cos(0.3 * k)) + " " +
            std::to_string(10 * std::sin(0.3 * k)) + " " + std::to_string(0.2 * k) + "\n";
  text +=
      "units: MPa kg/m3\nmaterials S355: Fy= 355 e= 210000 nu= 0.3 dens= 7850\nunits: mm\n"
      "sections\n  P: pipe od= 200 wt= 10\nunits: m\nmembers\n";
  for (int k = 1; k < N; ++k)
    text += "  M" + std::to_string(k) + ": J" + std::to_string(k) + " J" + std::to_string(k + 1) +
            (k == 1 ? " sec= P mat= S355\n" : "\n");
  PlotModel pm;
  Model& m = pm.load(text);
  RecView rv(m);
  int fired = 0;
  bool nestedOK = true;
  host.pump = [&] {
    if (!host.sorting || fired) return;
    ++fired;
    rv.view.set_angles(0.4L, 0.7L);
    nestedOK = rv.view.prj_model();
  };
  ASSERT_EQ(rv.paint(), PAINT_DONE);
  ASSERT_EQ(fired, 1);
  EXPECT_FALSE(nestedOK);
  host.pump = nullptr;
  RecView fresh(m);
  fresh.view.set_angles(0.4L, 0.7L);
  ASSERT_EQ(fresh.paint(), PAINT_DONE);
  EXPECT_EQ(rv.drawing(), fresh.drawing());
}

// A loading with a wave marks where members cross its still-water level (a line over four
// crossed cells) and its sea floor (three steps); members that cross neither get no mark, and
// a loading without a wave none at all.
TEST(PlotView, waveMarksWhereMembersCrossItsLevels) {
  PlotModel pm;
  Model& m = pm.load(SQUARE_I);
  RecView rv(m);
  rv.view._VSDD._persp = 0;
  ASSERT_EQ(rv.paint(), PAINT_DONE);
  auto red = [&] {
    std::vector<drwOp> r;
    for (const drwOp& o : rv.rec.of("seg"))
      if (o.rgb == 0xFF0000) r.push_back(o);
    return r;
  };
  EXPECT_TRUE(red().empty());
  loadingStruct* loa = m.get_loaPtr(m._iCurLoa);
  ASSERT_NE(loa, nullptr);
  Wave* w = get_anaHooks().new_wave(&m);
  ASSERT_NE(w, nullptr);
  envPar env{};
  env._val[ENV_WATER] = 2.0L;
  env._val[ENV_FLOOR] = 1.0L;
  // The current parameters again: the environment is taken, nothing computed.
  w->calc(curWavPar(), env);
  loa->_loaWave = w;
  ASSERT_EQ(rv.paint(), PAINT_DONE);
  const int cw = rv.rec.charW, ch = rv.rec.charH;
  // The two posts AD (x = 0) and BC (x = 4) cross both levels; the beam DC at z = 3 neither.
  for (long double x : {0.0L, 4.0L}) {
    SCOPED_TRACE(static_cast<double>(x));
    point wl, gr;
    rv.view.glb2scrn(point(x, 0, 2), wl);
    rv.view.glb2scrn(point(x, 0, 1), gr);
    const int X = iRound(wl.x, 0), Y = iRound(wl.y, 0);
    int line = 0, cells = 0, steps = 0;
    for (const drwOp& o : red()) {
      line += o.y1 == Y && o.y2 == Y && std::abs(o.x1 - (X - 5 * cw / 2)) <= 1 &&
              std::abs(o.x2 - (X + 5 * cw / 2)) <= 1;
      cells += std::abs(o.x2 - o.x1) == cw && std::abs(o.y2 - o.y1) == ch &&
               std::min(o.y1, o.y2) == Y - ch && o.x1 >= X - 2 * cw && o.x2 <= X + 2 * cw;
      steps += o.x2 == iRound(gr.x, 0) && o.y1 == o.y2 && (iRound(gr.y, 0) - o.y1) % ch == 0 &&
               o.x2 - o.x1 == (iRound(gr.y, 0) - o.y1) / ch * cw;
    }
    EXPECT_EQ(line, 1);
    EXPECT_EQ(cells, 8);
    EXPECT_EQ(steps, 3);
  }
  loa->_loaWave = nullptr;
  get_anaHooks().del_wave(w);
}

// Elements of more joints: a plate as its closed outline from its last joint on, a
// tetrahedron as its six edges; a beam with end offsets and solids off is warned of three
// times in a run, no more.
TEST(PlotView, platesTetrahedraAndOffsetBeamsAsLines) {
  struct Case {
    const char* name;
    int nJoi;
    std::vector<const char*> joints;
    // Expected edges as pairs of indices into joints, in drawing order.
    std::vector<std::pair<int, int>> edges;
  };
  const Case cases[] = {
      {"plate", 3, {"D", "C", "A"}, {{2, 0}, {0, 1}, {1, 2}}},
      {"quad", 4, {"A", "B", "C", "D"}, {{3, 0}, {0, 1}, {1, 2}, {2, 3}}},
      {"tetrahedron",
       10,
       {"A", "B", "C", "D", "A", "B", "C", "D", "A", "B"},
       {{3, 0}, {0, 1}, {1, 2}, {2, 3}, {0, 2}, {1, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlotModel pm;
    Model& m = pm.load(SQUARE_I);
    memberStruct* dc = m.get_memLst()->get_rec(m.get_iMem("DC"));
    dc->_nJoi = c.nJoi;
    for (int k = 0; k < c.nJoi; ++k) dc->_iJoi[k] = m.get_iJoi(c.joints[k]);
    RecView rv(m);
    rv.view._SMDD._flg[MEM_THICKNESS] = 0;
    ASSERT_EQ(rv.paint(), PAINT_DONE);
    auto scr = [&](int k) {
      const point& p = *rv.view.prjAsn.at(m.get_iJoi(c.joints[k]));
      return std::make_pair(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
    };
    // The cyan lines after those of the two posts (drawn first or last: find the run).
    std::vector<drwOp> segs;
    for (const drwOp& o : rv.rec.of("seg"))
      if (o.rgb == 0x00FFFF && o.width == 1) segs.push_back(o);
    ASSERT_EQ(segs.size(), c.edges.size() + 2);
    size_t start = segs.size();
    for (size_t k = 0; k + c.edges.size() <= segs.size() && start == segs.size(); ++k) {
      const auto a = scr(c.edges[0].first), b = scr(c.edges[0].second);
      if (segs[k].x1 == a.first && segs[k].y1 == a.second && segs[k].x2 == b.first &&
          segs[k].y2 == b.second)
        start = k;
    }
    ASSERT_LT(start, segs.size());
    for (size_t e = 0; e < c.edges.size(); ++e) {
      const auto a = scr(c.edges[e].first), b = scr(c.edges[e].second);
      const drwOp& o = segs[start + e];
      EXPECT_EQ(std::make_pair(o.x1, o.y1), a) << e;
      EXPECT_EQ(std::make_pair(o.x2, o.y2), b) << e;
    }
  }
  PlotModel pm;
  Model& m = pm.load(SQUARE_I);
  m.get_memLst()->get_rec(m.get_iMem("DC"))->_ofsFlg = 1;
  RecView rv(m);
  rv.view._SMDD._flg[MEM_THICKNESS] = 0;
  // Each paint a new view: a view drawn again says nothing new.
  for (int k = 0; k < 5; ++k) {
    rv.view.rotate(0.1L, 0);
    ASSERT_EQ(rv.paint(), PAINT_DONE);
  }
  int warned = 0;
  for (int i = 0; i < Msg.get_numLin(); ++i)
    warned += std::string(Msg.get_line(i)).find("mem offsets not shown") != std::string::npos;
  EXPECT_EQ(warned, 3);
}

// A value arrow's head grows with the value from half the base length (a tiny load) to one
// and a half (the largest load): three times as long on screen in a parallel view.
TEST(PlotView, valueArrowHeadsGrowFromHalfToOneAndAHalf) {
  PlotModel pm;
  Model& m = pm.load(SQUARE_I);
  RecView rv(m, 900, 900);
  rv.view._VSDD._persp = 0;
  const int oldSize = get_arrSiz();
  set_arrSiz(40);
  ASSERT_EQ(rv.paint(), PAINT_DONE);
  const long double vmax = m._maxLoa;
  ASSERT_GT(vmax, 0);
  point base(0, 0, 1.5L), b;
  rv.view.glb2scrn(base, b);
  auto headLen = [&](long double v) {
    rv.rec.clear();
    // Along global y, which the default view shows at a slant in the screen plane.
    rv.view.sho_arr(ARR_GLOBAL, ARR_FORCE, 1, 0, v, base, ALIGN_MID, nullptr);
    const std::vector<drwOp> segs = rv.rec.of("seg");
    EXPECT_FALSE(segs.empty());
    if (segs.empty()) return 0.0L;
    // The shaft comes first, tail to head base; the tip stands on the base point.
    return std::hypot(static_cast<long double>(segs[0].x2) - b.x, segs[0].y2 - b.y);
  };
  const long double big = headLen(vmax), tiny = headLen(vmax * 1e-4L);
  set_arrSiz(oldSize);
  ASSERT_GT(tiny, 8);
  EXPECT_NEAR(static_cast<double>(big / tiny), 3.0, 0.2) << big << " " << tiny;
}

TEST(PlotView, jointsOffScreenAndPlaneSlabs) {
  PlotModel pm;
  Model& m = pm.load(SQUARE_I);
  RecView rv(m);
  rv.paint();
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(rv.view.vis_joi(i)) << i;
  // x = 4 plane, thickness 2: joints at x = 4 stay, those at x = 0 leave, members AD hide.
  rv.view.def_elevation(point(1, 0, 0), point(4, 0, 0), 2);
  rv.view._SPDD._partIn = 0;
  rv.view.upd_memVis();
  EXPECT_FALSE(rv.view.vis_joi(m.get_iJoi("A")));
  EXPECT_TRUE(rv.view.vis_joi(m.get_iJoi("B")));
  EXPECT_FALSE(rv.view.vis_mem(m.get_iMem("AD")));
  EXPECT_TRUE(rv.view.vis_mem(m.get_iMem("BC")));
  EXPECT_FALSE(rv.view.vis_mem(m.get_iMem("DC")));
  rv.view._SPDD._partIn = 1;
  rv.view.upd_memVis();
  EXPECT_TRUE(rv.view.vis_mem(m.get_iMem("DC")));
  rv.view.sho_allPlnJoi();
  EXPECT_TRUE(rv.view.vis_mem(m.get_iMem("AD")));
  // Sections: inverting twice restores.
  rv.view.inv_secSho();
  EXPECT_FALSE(rv.view.vis_mem(1));
  rv.view.inv_secSho();
  EXPECT_TRUE(rv.view.vis_mem(1));
  rv.view.tog_secSho("P");
  EXPECT_FALSE(rv.view.vis_mem(1));
  rv.view.sho_allSec();
  EXPECT_TRUE(rv.view.vis_mem(1));
  // A normal not of unit length leaves the filter as it was.
  rv.view.def_elevation(point(2, 0, 0), point(4, 0, 0), 0);
  EXPECT_TRUE(rv.view.vis_joi(m.get_iJoi("A")));
}

// Thickness 0 keeps exactly the joints within 1e-6 of the plane.
TEST(PlotView, thinSlabKeepsJointsOnThePlane) {
  PlotModel pm;
  Model& m = pm.load(SQUARE_I);
  RecView rv(m);
  rv.paint();
  rv.view.def_elevation(point(0, 0, 1), point(0, 0, 3), 0);
  EXPECT_FALSE(rv.view.vis_joi(m.get_iJoi("A")));
  EXPECT_TRUE(rv.view.vis_joi(m.get_iJoi("C")));
  EXPECT_TRUE(rv.view.vis_joi(m.get_iJoi("D")));
}

TEST(PlotView, deformedShapeAutoScaleCurvesAndDottedLines) {
  PlotModel pm;
  Model& m = pm.load(SQUARE_I, true);
  ASSERT_TRUE(m.get_solved());
  m.set_curLoa(const_cast<char*>("L1"));
  RecView rv(m);
  rv.view._SMDD._flg[MEM_THICKNESS] = 0;  // lines, not solids
  ASSERT_EQ(rv.paint(), PAINT_DONE);
  // The automatic scale: a fifth of the model size over the span, no joint beyond 45 degrees.
  EXPECT_NE(rv.view._SLDD._rDefScale, 1.0L);
  EXPECT_EQ(rv.view._SLDD._rDefScale, m.get_maxDis(0.2L));
  // Curves in XOR magenta, n segments each; member lines dotted grey.
  int curve = 0, dotted = 0;
  for (const drwOp& o : rv.rec.of("seg")) {
    curve += o.rop == drw::XOR && o.rgb == 0xFF00FF;
    dotted += o.style == drw::DOT && o.rgb == 0xC0C0C0;
  }
  EXPECT_EQ(curve, 3 * m.nSegmnt);
  EXPECT_EQ(dotted, 3);
  // Fixed joints A and B do not move: the curve of AD starts at A's place.
  const point& A = *rv.view.prjAsn.at(m.get_iJoi("A"));
  const point& Ad = *rv.view._defProj.at(m.get_iJoi("A"));
  EXPECT_NEAR(static_cast<double>(A.x), static_cast<double>(Ad.x), 1e-6);
  // With one segment the curve is the straight line between the deformed ends.
  m.nSegmnt = 1;
  rv.view.set_modAll();
  rv.paint();
  curve = 0;
  for (const drwOp& o : rv.rec.of("seg")) curve += o.rop == drw::XOR;
  EXPECT_EQ(curve, 3);
  // Deformed off: the members are drawn in their colour.
  rv.view._SLDD._wDeform = 0;
  rv.view.set_modAll();
  rv.paint();
  EXPECT_EQ(countSegs(rv.rec, 0x00FFFF), 3);
}

// A cantilever with a tip load: the drawn curve lies on the projected beam deflection
// v(x) = d x^2 (3L - x) / (2 L^3) with d the tip's (PL^3/3EI, Timoshenko & Gere, Mechanics of
// Materials, cantilever with end load), drawn at the view's scale. A curve that ignores the
// joints' rotations, or turns them the wrong way, misses it by many pixels.
TEST(PlotView, cantileverCurveFollowsTheBeamDeflection) {
  PlotModel pm;
  Model& m = pm.load(
      "units: m\njoints\n  A: 0 0 0 fxyzmxyz;  B: 8 0 0\n"
      "units: MPa kg/m3\nmaterials S355: Fy= 355 e= 210000 nu= 0.3 dens= 7850\n"
      "units: mm\nsections\n  P: pipe od= 200 wt= 10\nunits: m\n"
      "members\n  AB: A B sec= P mat= S355\n"
      "units: kN kNm m\nloadings L1: tip\njoint load B: Fz= -10\n",
      true);
  ASSERT_TRUE(m.get_solved());
  m.set_curLoa(const_cast<char*>("L1"));
  m.nSegmnt = 8;
  RecView rv(m, 800, 600);
  rv.view._VSDD._persp = 0;
  rv.view._SMDD._flg[MEM_THICKNESS] = 0;
  ASSERT_EQ(rv.paint(), PAINT_DONE);
  long double dis[6];
  ASSERT_TRUE(m.get_joiDis(m.get_iJoi("B"), dis));
  const long double L = 8, d = dis[2], f = rv.view._SLDD._rDefScale;
  // PL^3/3EI with I of the 200 x 10 pipe.
  const long double I = 3.14159265358979L / 64 * (std::pow(0.2L, 4) - std::pow(0.18L, 4));
  EXPECT_NEAR(static_cast<double>(d / (-10e3L * L * L * L / (3 * 210e9L * I))), 1.0, 0.01);
  std::vector<point> want;
  for (int k = 0; k <= 4000; ++k) {
    const long double x = L * k / 4000;
    point s;
    rv.view.glb2scrn(point(x, 0, f * d * x * x * (3 * L - x) / (2 * L * L * L)), s);
    want.push_back(s);
  }
  auto off = [&](int x, int y) {
    long double best = 1e30L;
    for (const point& p : want) best = std::min(best, std::hypot(p.x - x, p.y - y));
    return static_cast<double>(best);
  };
  int ends = 0;
  for (const drwOp& o : rv.rec.of("seg")) {
    if (o.rop != drw::XOR || o.rgb != 0xFF00FF) continue;
    ++ends;
    EXPECT_LE(off(o.x2, o.y2), 1.5) << o.x2 << " " << o.y2;
  }
  EXPECT_EQ(ends, 8);
  // The tip is drawn where it is: far enough from its place for the test to see a turn.
  const point& B = *rv.view.prjAsn.at(m.get_iJoi("B"));
  const point& Bd = *rv.view._defProj.at(m.get_iJoi("B"));
  EXPECT_GT(std::hypot(static_cast<double>(B.x - Bd.x), static_cast<double>(B.y - Bd.y)), 40.0);
}

// A joint load's arrow: its shaft starts a load's length behind the joint on the side the
// load comes from (the side flips with the sign) and its head's silhouette meets at the joint.
TEST(PlotView, forceArrowPointsAtItsJointFromTheLoadsSide) {
  for (const char* load : {"Fx= 10", "Fx= -10"}) {
    std::string deck = SQUARE_I;
    deck.replace(deck.find("Fx= 10"), 6, load);
    PlotModel pm;
    Model& m = pm.load(deck);
    RecView rv(m, 600, 600);
    rv.view._VSDD._persp = 0;
    rv.view._SMDD._flg[MEM_THICKNESS] = 0;
    rv.view._SJDD._load = 1;
    ASSERT_EQ(rv.paint(), PAINT_DONE);
    point D, d, tail;
    m.get_joiPnt(m.get_iJoi("D"), D);
    rv.view.glb2scrn(D, d);
    const long double len = 0.01L * get_arrSiz() * m.get_modSize();
    const long double sign = load[4] == '-' ? -1 : 1;
    rv.view.glb2scrn(point(D.x - sign * len, D.y, D.z), tail);
    int atTail = 0, atTip = 0;
    for (const drwOp& o : rv.rec.of("seg")) {
      if (o.rgb != 0xFF0000) continue;
      for (int e = 0; e < 2; ++e) {
        const long double x = e ? o.x2 : o.x1, y = e ? o.y2 : o.y1;
        atTail += std::hypot(x - tail.x, y - tail.y) < 1.0L;
        atTip += std::hypot(x - d.x, y - d.y) < 1.0L;
      }
    }
    EXPECT_EQ(atTail, 1) << load;
    EXPECT_GE(atTip, 2) << load;
  }
}

// Joint markers (Show Joint's position) in perspective: each cross's half size is that of
// marker_size for the joint's depth, so a joint nearer the eye shows a larger cross.
TEST(PlotView, jointMarkersSizedByDepth) {
  PlotModel pm;
  Model& m = pm.load(SQUARE_I);
  RecView rv(m, 600, 600);
  rv.view._VSDD._persp = 1;
  rv.view._SMDD._flg[MEM_THICKNESS] = 0;
  rv.view._SJDD._pos = 1;
  rv.view.set_angles(0.3L, 1.2L);  // from high above: the joints at clearly different depths
  ASSERT_EQ(rv.paint(), PAINT_DONE);
  const long double D = rv.view.get_distPerspective() * rv.view.get_scale();
  std::vector<int> sizes;
  for (int i = 1; i <= m.get_joiLst()->get_n(); ++i) {
    const point& p = *rv.view.prjAsn.at(i);
    bool bad = false;
    const int want = marker_size(D, p.z, bad);
    int found = 0;
    for (const drwOp& o : rv.rec.of("seg"))
      if (o.rgb == 0xFF0000 && std::lround((o.x1 + o.x2) / 2.0L) == std::lround(p.x) &&
          std::lround((o.y1 + o.y2) / 2.0L) == std::lround(p.y)) {
        EXPECT_EQ(std::abs(o.x2 - o.x1), 2 * want) << m.get_joiNme(i);
        EXPECT_EQ(std::abs(o.y2 - o.y1), 2 * want) << m.get_joiNme(i);
        ++found;
      }
    EXPECT_EQ(found, 2) << m.get_joiNme(i);
    sizes.push_back(want);
  }
  EXPECT_NE(*std::min_element(sizes.begin(), sizes.end()),
            *std::max_element(sizes.begin(), sizes.end()));
}

// A member whose ends neither move nor turn is drawn along its chord.
TEST(PlotView, unmovedMemberCurveIsItsChord) {
  PlotModel pm;
  Model& m = pm.load(std::string(SQUARE_I) +
                         "joints\n  E: 8 0 0 fxyzmxyz;  F: 8 0 3 fxyzmxyz\n"
                         "members\n  EF: E F sec= P\n",
                     true);
  m.set_curLoa(const_cast<char*>("L1"));
  RecView rv(m);
  rv.view._VSDD._persp = 0;
  rv.paint();
  const int iE = m.get_iJoi("E"), iF = m.get_iJoi("F");
  const point &E = *rv.view._defProj.at(iE), &F = *rv.view._defProj.at(iF);
  rv.rec.clear();
  rv.view.plot_defCurve(m.get_iMem("EF"));
  auto segs = rv.rec.of("seg");
  ASSERT_EQ(static_cast<int>(segs.size()), m.nSegmnt);
  for (const drwOp& o : segs) {
    // Each end lies on the line E-F within a pixel.
    const long double cross = (F.x - E.x) * (o.y2 - E.y) - (F.y - E.y) * (o.x2 - E.x);
    EXPECT_LE(std::fabs(static_cast<double>(cross / point::dist(E, F))), 1.0);
  }
}

TEST(PlotView, jointNamesMarkersAndTheWindowLabel) {
  PlotModel pm;
  Model& m = pm.load(SQUARE_I);
  RecView rv(m);
  rv.view._SJDD._name = 1;
  rv.view._SJDD._pos = 1;
  ASSERT_EQ(rv.paint(), PAINT_DONE);
  // Names in light blue, 4 pixels right of and above their joint.
  int iD = m.get_iJoi("D");
  bool named = false;
  for (const drwOp& o : rv.rec.of("text"))
    if (o.text == "D") {
      named = true;
      EXPECT_EQ(o.rgb, 0x0000FF);
      EXPECT_EQ(o.x1, static_cast<int>(std::lround(rv.view.prjAsn.at(iD)->x + 4)));
    }
  EXPECT_TRUE(named);
  // Markers: two light red strokes per joint.
  int red = 0;
  for (const drwOp& o : rv.rec.of("seg")) red += o.rgb == 0xFF0000;
  EXPECT_EQ(red, 2 * 4);
  // The window label: the file name and date on line 0, the loading on line 5, each wholly
  // inside the frame (6 pixels in) with 2 pixels to spare: a text's y is its top.
  bool title = false, load = false, axes = false;
  for (const drwOp& o : rv.rec.of("text")) {
    title |= o.text.find("m.i - ") != std::string::npos && o.y1 == 300 - 6 - 2;
    load |= o.text.rfind("load L1", 0) == 0 && o.y1 == 13 + 6 + 2;
    axes |= o.text == "z";
  }
  EXPECT_TRUE(title);
  EXPECT_TRUE(load);
  EXPECT_TRUE(axes);
  EXPECT_EQ(rv.rec.of("rect").size(), 1u);
}

// The selection line is written whole, whatever the counts.
TEST(PlotView, selectionLineOfLargeCounts) {
  PlotModel pm;
  Model& m = pm.load(SQUARE_I);
  m.get_joiLst()->nSelected = 12345;
  m.get_memLst()->nSelected = 67890;
  RecView rv(m);
  rv.paint();
  bool said = false;
  for (const drwOp& o : rv.rec.of("text")) said |= o.text == "active: 12345 joints, 67890 members";
  EXPECT_TRUE(said);
  m.get_joiLst()->nSelected = 0;
  m.get_memLst()->nSelected = 0;
}

TEST(PlotView, unscannedModelSaysInputModified) {
  PlotModel pm;
  Model& m = pm.load(SQUARE_I);
  m.set_scanned(0);
  RecView rv(m);
  rv.paint();
  bool said = false;
  for (const drwOp& o : rv.rec.of("text")) said |= o.text == "Input modified";
  EXPECT_TRUE(said);
}

TEST(PlotView, freeJointsAreMarkedInLightBlueAndCounted) {
  PlotModel pm;
  Model& m = pm.load(std::string(SQUARE_I) + "joints\n  F1: 2 0 1;  F2: 2 0 2\n");
  RecView rv(m);
  rv.paint();
  EXPECT_EQ(rv.view._nFreeJoi, 2);
  int blue = 0;
  for (const drwOp& o : rv.rec.of("seg")) blue += o.rgb == 0x0000FF;
  EXPECT_EQ(blue, 4);
}

TEST(PlotView, selectionMarksAreXorCircles) {
  PlotModel pm;
  Model& m = pm.load(SQUARE_I);
  m.get_joiLst()->get_rec(1)->_selected = 1;
  m.get_joiLst()->nSelected = 1;
  RecView rv(m);
  rv.paint();
  auto circles = rv.rec.of("ellipse");
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_EQ(circles[0].rop, drw::XOR);
  EXPECT_EQ(circles[0].fill, 0x00FFFF);
  EXPECT_EQ(circles[0].x2 - circles[0].x1, 2 * PICK_TOL - 1);
  bool active = false;
  for (const drwOp& o : rv.rec.of("text")) active |= o.text == "active: 1 joint";
  EXPECT_TRUE(active);
}

TEST(PlotView, patchesHatchedOutlinedOrSkipped) {
  PlotModel pm;
  Model& m = pm.load(SQUARE_I);
  RecView rv(m);
  Polygon tri(point(50, 50, 0), point(60, 50, 0), point(50, 60, 0));
  tri.visible = 1;
  rv.view.plotPatch(tri, make_ref(0, 128, 0), 0);
  EXPECT_EQ(rv.rec.of("seg").size(), 9u);
  rv.rec.clear();
  rv.view.plotPatch(tri, make_ref(0, 128, 0), 1);
  auto out = rv.rec.of("seg");
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].x1, 50);  // from the last vertex
  EXPECT_EQ(out[0].y1, 60);
  rv.rec.clear();
  Polygon left(point(-50, 50, 0), point(-40, 50, 0), point(-50, 60, 0));
  left.visible = 1;
  rv.view.plotPatch(left, make_ref(0, 128, 0), 0);
  EXPECT_TRUE(rv.rec.ops.empty());
  tri.visible = 0;
  rv.view.plotPatch(tri, make_ref(0, 128, 0), 0);
  EXPECT_TRUE(rv.rec.ops.empty());
}

// A point of a member's local frame lands where the joints do: its far end on the end joint.
TEST(PlotView, memberLocalPointsToTheScreen) {
  PlotModel pm;
  Model& m = pm.load(SQUARE_I);
  RecView rv(m);
  rv.paint();
  const int iDC = m.get_iMem("DC");
  point base;
  m.get_joiPnt(m.get_iJoi("D"), base);
  point p(m.get_memLen(iDC), 0, 0);
  rv.view.loc2scrn(iDC, base, p);
  const point& C = *rv.view.prjAsn.at(m.get_iJoi("C"));
  EXPECT_NEAR(static_cast<double>(p.x), static_cast<double>(C.x), 1e-9);
  EXPECT_NEAR(static_cast<double>(p.y), static_cast<double>(C.y), 1e-9);
}

TEST(PlotView, sizeZeroHeightCountsAsOne) {
  PlotModel pm;
  Model& m = pm.load(SQUARE_I);
  RecView rv(m, 200, 0);
  EXPECT_EQ(rv.view.get_height(), 1);
  EXPECT_EQ(rv.paint(), PAINT_DONE);
}

TEST(PlotView, aModelWithoutJointsDrawsOnlyItsLabel) {
  PlotModel pm;
  Model& m = pm.load("units: m\n");
  RecView rv(m);
  EXPECT_EQ(rv.paint(), PAINT_DONE);
  EXPECT_EQ(rv.rec.of("rect").size(), 1u);
}

}  // namespace

// In a window narrower than its captions (a small tile, or any tile at a scale factor of 2)
// every caption still starts inside the frame, never left of its border.
TEST(PlotView, captionsStartInsideTheFrameOfANarrowWindow) {
  PlotModel pm;
  Model& m = pm.load(SQUARE_I);
  for (int w : {400, 160, 60}) {
    SCOPED_TRACE(w);
    RecView rv(m, w, 200);
    ASSERT_EQ(rv.paint(), PAINT_DONE);
    const int frameLeft = rv.rec.charH / 2;
    int texts = 0;
    for (const drwOp& o : rv.rec.of("text")) {
      if (o.text.size() < 2) continue;  // the axis names sit at their arrows
      ++texts;
      EXPECT_GT(o.x1, frameLeft) << o.text;
    }
    EXPECT_GE(texts, 2);
  }
}
