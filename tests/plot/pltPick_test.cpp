// Picking and box selection on made-up projections, and the zoom window's arithmetic: the
// square frame's joints are put where the cases want them, so each box's answer is known.
#include "plot/pltPick.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/plot/plotModel.h"

namespace {

constexpr int W = 400, H = 300;

// The square frame A B C D (members AD, BC, DC) drawn as a rectangle, y up:
// D (100, 250) -- C (300, 250), A (100, 100), B (300, 100).
struct PickView {
  PlotModel pm;
  Model& m;
  RecView rv;
  PickView() : m(pm.load(SQUARE_I)), rv(m, W, H) {
    EXPECT_EQ(rv.paint(), PAINT_DONE);
    place("A", 100, 100);
    place("B", 300, 100);
    place("C", 300, 250);
    place("D", 100, 250);
    for (int i = 1; i <= m.get_joiLst()->get_n(); ++i) *rv.view._joiOnScr.at(i) = 1;
    for (int k = 1; k <= m.get_memLst()->get_n(); ++k) {
      *rv.view._memVis.at(k) = 1;
      *rv.view._memBySec.at(k) = 1;
    }
  }
  void place(const char* j, long double x, long double y) {
    *rv.view.prjAsn.at(m.get_iJoi(j)) = point(x, y, 0);
  }
  // Device point of a y-up point.
  static devPnt dev(int x, int y) { return {x, H - y}; }
  std::string selected() {
    std::string s;
    for (int i = 1; i <= m.get_joiLst()->get_n(); ++i)
      if (m.get_joiLst()->get_rec(i)->_selected) s += std::string(m.get_joiNme(i)) + " ";
    for (int k = 1; k <= m.get_memLst()->get_n(); ++k)
      if (m.get_memLst()->get_rec(k)->_selected) s += std::string(m.get_memNme(k)) + " ";
    return s;
  }
  void clear() {
    m.get_joiLst()->clr_selected();
    m.get_memLst()->clr_selected();
  }
};

// Every joint inside the box and every member hit shows its data, changed or not; inch output
// gives two decimals.
TEST(PlotPick, picksShowTheirData) {
  PickView pv;
  std::vector<std::string> shown;
  pickHooks h;
  h.joiInf = [&](int i) { shown.push_back(str_joiInf(pv.m, i)); };
  h.memInf = [&](int k) { shown.push_back(str_memInf(pv.m, k)); };
  devPnt a, b;
  click_box(PickView::dev(300, 250), a, b);
  EXPECT_TRUE(sel_joi(pv.rv.view, a, b, false, h));
  EXPECT_FALSE(sel_joi(pv.rv.view, a, b, false, h));
  click_box(PickView::dev(200, 250), a, b);
  EXPECT_TRUE(sel_mem(pv.rv.view, a, b, false, h));
  pv.m._fLen = 39.37007874015748L;
  shown.push_back(str_joiInf(pv.m, pv.m.get_iJoi("B")));
  const std::vector<std::string> want = {"joi C: 4.000 0.000 3.000 ", "joi C: 4.000 0.000 3.000 ",
                                         "mem DC: D C P = 200.0* 10.0 mm",
                                         "joi B: 157.48 0.00 0.00 FxyzMxyz"};
  EXPECT_EQ(shown, want);
}

TEST(PlotPick, clickAndBoxSelections) {
  struct Case {
    const char* what;
    devPnt a, b;  // device points, y down
    bool joints;  // sel_joi, else sel_mem
    bool result;
    const char* selected;
  };
  const Case cases[] = {
      // Click boxes: (x + 5, y + 5) to (x - 5, y - 5), so always crossing for members.
      {"click on A", {}, {}, true, true, "A "},
      {"click on DC's middle, away from joints: no joint", {}, {}, true, false, ""},
      {"click on DC's middle selects it", {}, {}, false, true, "DC "},
      // Left to right: members whose joints all lie strictly inside.
      {"window round D and C", PickView::dev(90, 240), PickView::dev(310, 260), false, true, "DC "},
      // Right to left: also the members with a joint inside.
      {"crossing round D and C", PickView::dev(310, 240), PickView::dev(90, 260), false, true,
       "AD BC DC "},
      // Right to left over AD's line alone, no joint inside.
      {"crossing over a line", PickView::dev(110, 170), PickView::dev(90, 180), false, true, "AD "},
      {"window over a line", PickView::dev(90, 170), PickView::dev(110, 180), false, false, ""},
      // Joint boxes are half open: left and bottom in, right and top out.
      {"joint on the box's right edge", PickView::dev(50, 90), PickView::dev(100, 110), true, false,
       ""},
      {"joint on the box's left edge", PickView::dev(100, 90), PickView::dev(150, 110), true, true,
       "A "},
  };
  for (size_t k = 0; k < std::size(cases); ++k) {
    Case c = cases[k];
    PickView pv;
    if (k == 0) click_box(PickView::dev(101, 99), c.a, c.b);
    if (k == 1 || k == 2) click_box(PickView::dev(200, 252), c.a, c.b);
    const bool r =
        c.joints ? sel_joi(pv.rv.view, c.a, c.b, false) : sel_mem(pv.rv.view, c.a, c.b, false);
    EXPECT_EQ(r, c.result) << c.what;
    EXPECT_EQ(pv.selected(), c.selected) << c.what;
  }
}

TEST(PlotPick, shiftRemovesAndHiddenJointsBlockAWindow) {
  PickView pv;
  pltView& v = pv.rv.view;
  const devPnt all0 = PickView::dev(50, 50), all1 = PickView::dev(350, 280);
  ASSERT_TRUE(sel_mem(v, all0, all1, false));
  ASSERT_TRUE(sel_joi(v, all0, all1, false));
  EXPECT_EQ(pv.selected(), "A B C D AD BC DC ");
  // Shift: a window round D and C removes DC and the two joints, nothing else.
  const devPnt dc0 = PickView::dev(90, 240), dc1 = PickView::dev(310, 260);
  EXPECT_TRUE(sel_mem(v, dc0, dc1, true));
  EXPECT_TRUE(sel_joi(v, dc0, dc1, true));
  EXPECT_EQ(pv.selected(), "A B AD BC ");
  // Removing what is not selected changes nothing.
  EXPECT_FALSE(sel_joi(v, dc0, dc1, true));
  pv.clear();
  // D hidden: AD cannot be window-selected even with both joints in the box.
  *v._joiOnScr.at(pv.m.get_iJoi("D")) = 0;
  EXPECT_FALSE(sel_mem(v, all0, all1, false) && pv.selected().find("AD") != std::string::npos);
  EXPECT_EQ(pv.selected(), "BC ");
  // A stale joint projection picks nothing.
  v.set_joiStale(1);
  EXPECT_FALSE(sel_joi(v, all0, all1, false));
}

TEST(PlotPick, aJointBeyondTheProjectionStopsTheMemberSelection) {
  PickView pv;
  pltView& v = pv.rv.view;
  const int nBug = Msg.get_nBug();
  v.prjAsn.resize(3);  // D (the fourth) has no projected point
  EXPECT_FALSE(sel_mem(v, PickView::dev(50, 50), PickView::dev(350, 280), false));
  EXPECT_EQ(Msg.get_nBug(), nBug + 1);
  EXPECT_NE(PlotModel::log().find("pltWin::sel_mem( iJoi= 4): range error"), std::string::npos);
}

// The crossing test of a member's line against the box's diagonals.
TEST(PlotPick, memberCrossesABoxThroughEitherDiagonal) {
  PickView pv;
  const int a = pv.m.get_iJoi("A"), d = pv.m.get_iJoi("D"), b = pv.m.get_iJoi("B");
  EXPECT_TRUE(mem_crosses(pv.rv.view, a, d, {90, 170, 110, 180}));
  EXPECT_FALSE(mem_crosses(pv.rv.view, a, d, {120, 170, 140, 180}));
  EXPECT_TRUE(mem_crosses(pv.rv.view, a, b, {150, 90, 160, 110}));
}

// A zoom window maps its lower-left corner to the window's and magnifies at most ten times;
// the next projection agrees with the zoomed points.
TEST(PlotZoom, zoomWindowIsLimitedToTenAndReprojectsTheSame) {
  struct Case {
    int x0, y0, x1, y1;
    long double factor;
  } cases[] = {
      {100, 100, 105, 105, 10.0L},  // 5 pixels wide in 400: 80 times asked, 10 given
      {0, 0, 200, 100, 2.0L},       // 400 / 200, 300 / 100: the smaller
      {50, 50, 50, 80, 1.0L},       // no width: that side asks for no zoom, the least wins
  };
  for (const Case& c : cases) {
    PlotModel pm;
    Model& m = pm.load(SQUARE_I);
    RecView rv(m, W, H);
    ASSERT_EQ(rv.paint(), PAINT_DONE);
    pltView& v = rv.view;
    const long double s0 = v.get_scale();
    const int a = m.get_iJoi("A");
    const point before = *v.prjAsn.at(a);
    ASSERT_TRUE(v.zoom_win(c.x0, c.y0, c.x1, c.y1));
    EXPECT_NEAR(static_cast<double>(v.get_zoomFactor()), static_cast<double>(c.factor), 1e-12);
    EXPECT_NEAR(static_cast<double>(v.get_scale() / s0), static_cast<double>(c.factor), 1e-12);
    const int xMin = std::min(c.x0, c.x1), yMax = std::max(c.y0, c.y1);
    const point& z = *v.prjAsn.at(a);
    EXPECT_NEAR(static_cast<double>(z.x), static_cast<double>((before.x - xMin) * c.factor), 1e-6);
    EXPECT_NEAR(static_cast<double>(z.y), static_cast<double>((before.y - (H - yMax)) * c.factor),
                1e-6);
    const point zoomed = z;
    ASSERT_EQ(rv.paint(), PAINT_DONE);
    EXPECT_NEAR(static_cast<double>(v.prjAsn.at(a)->x), static_cast<double>(zoomed.x), 1e-6);
    EXPECT_NEAR(static_cast<double>(v.prjAsn.at(a)->y), static_cast<double>(zoomed.y), 1e-6);
  }
  PlotModel pm;
  Model& m = pm.load(SQUARE_I);
  RecView rv(m, W, H);
  ASSERT_EQ(rv.paint(), PAINT_DONE);
  const long double s0 = rv.view.get_scale();
  EXPECT_FALSE(rv.view.zoom_win(10, 20, 10, 20));
  EXPECT_EQ(rv.view.get_scale(), s0);
}

}  // namespace
