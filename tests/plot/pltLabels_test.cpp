// Member labels on a recorder: the stack of texts at a member's depth point, a marked name in
// its frame, unity checks by the limit and their colours, stresses from the code check's
// record, and the arrows of distributed member loads joined along their tails.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/myMath.h"
#include "platform/ScriptedHost.h"
#include "tests/plot/plotModel.h"

namespace {

// One 12.5 m beam AB along x, fixed at both ends, and a post BC; loads by the test.
const char* const BEAM_I =
    "units: m\n"
    "joints\n"
    "  A: 0 0 0 fxyzmxyz;  B: 12.5 0 0 fxyzmxyz;  C: 12.5 0 4\n"
    "units: MPa kg/m3\n"
    "materials S355: Fy= 355 e= 210000 nu= 0.3 dens= 7850\n"
    "units: mm\n"
    "sections\n"
    "  P: pipe od= 200 wt= 10\n"
    "units: m\n"
    "members\n"
    "  AB: A B sec= P mat= S355\n"
    "  BC: B C\n"
    "units: kN kNm m\n"
    "loadings L1: loads\n";

std::string with(const char* loads) { return std::string(BEAM_I) + loads; }

// All member flags off but the ones given.
void only(pltView& v, std::initializer_list<int> flags) {
  for (int& f : v._SMDD._flg) f = 0;
  v._SMDD._flg[MEM_THICKNESS] = 0;
  for (int f : flags) v._SMDD._flg[f] = 1;
}

// The rounded screen anchor of member m.
void anchor(pltView& v, int m, int& x, int& y) {
  const point& p = *v._dep.at(v.get_model()->get_joiLst()->get_n() + m);
  x = iRound(p.x, 0);
  y = iRound(p.y, 0);
}

// The text t, the one at x when x is given (members write the same texts elsewhere).
const drwOp* findText(const drwRecorder& r, const std::string& t, int x = INT_MIN) {
  for (const drwOp& o : r.ops)
    if (o.kind == "text" && o.text == t && (x == INT_MIN || o.x1 == x)) return &o;
  return nullptr;
}

bool hasTextStarting(const drwRecorder& r, const std::string& t) {
  for (const drwOp& o : r.ops)
    if (o.kind == "text" && o.text.rfind(t, 0) == 0) return true;
  return false;
}

constexpr int GREY = 0x808080, LTRED = 0xFF0000, LTBLUE = 0x0000FF;

}  // namespace

// Name, section, material and length stack down from the anchor at the name's left edge;
// without a name they start at the anchor itself.
TEST(PlotLabels, stackOneLinePerLabelFromTheNamesLeftEdge) {
  PlotModel pm;
  Model& m = pm.load(BEAM_I);
  RecView rv(m);
  only(rv.view, {MEM_NAME, MEM_SECTION, MEM_MATERIAL, MEM_LENGTH});
  ASSERT_EQ(rv.paint(), PAINT_DONE);
  int x0 = 0, y0 = 0;
  anchor(rv.view, m.get_iMem("AB"), x0, y0);
  const int ch = rv.rec.charH, hw = 2 * rv.rec.charW / 2;
  const char* want[4] = {"AB", "P", "S355", "L  = 12.500 [m]"};
  for (int k = 0; k < 4; ++k) {
    const drwOp* o = findText(rv.rec, want[k], x0 - hw);
    ASSERT_NE(o, nullptr) << want[k];
    EXPECT_EQ(o->x1, x0 - hw) << want[k];
    EXPECT_EQ(o->y1, y0 - k * ch) << want[k];
    EXPECT_EQ(o->rgb, GREY) << want[k];
  }
  only(rv.view, {MEM_LENGTH});
  ASSERT_EQ(rv.paint(), PAINT_DONE);
  EXPECT_EQ(findText(rv.rec, "AB"), nullptr);
  const drwOp* len = findText(rv.rec, "L  = 12.500 [m]");
  ASSERT_NE(len, nullptr);
  EXPECT_EQ(len->x1, x0);
  EXPECT_EQ(len->y1, y0);
  // With members selected only those carry labels.
  m.get_memLst()->get_rec(m.get_iMem("BC"))->_selected = 1;
  m.get_memLst()->nSelected = 1;
  ASSERT_EQ(rv.paint(), PAINT_DONE);
  EXPECT_EQ(findText(rv.rec, "L  = 12.500 [m]"), nullptr);
  EXPECT_NE(findText(rv.rec, "L  = 4.000 [m]"), nullptr);
}

// A name the search marked: light red, centred on the anchor inside a frame drawn as a white
// band and then a line; the labels after it start at its left edge; its member line goes
// over the other members.
TEST(PlotLabels, markedNameFramedAndCentredItsLineDrawnLast) {
  PlotModel pm;
  Model& m = pm.load(BEAM_I);
  RecView rv(m);
  only(rv.view, {MEM_LENGTH});
  const int iAB = m.get_iMem("AB");
  m.get_memLst()->get_rec(iAB)->_mark = 1;
  ASSERT_EQ(rv.paint(), PAINT_DONE);
  int x0 = 0, y0 = 0;
  anchor(rv.view, iAB, x0, y0);
  const int w = 2 * rv.rec.charW, h = rv.rec.charH, hw = w / 2, hh = h / 2;
  const drwOp* name = findText(rv.rec, "AB");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->rgb, LTRED);
  // Centred: the text's box (top-left anchored, y up) has the anchor at its middle.
  EXPECT_EQ(name->x1, x0 - hw);
  EXPECT_EQ(name->y1, y0 + hh);
  std::vector<drwOp> rects;
  for (const drwOp& o : rv.rec.of("rect"))
    if (o.x1 == x0 - 4 - hw && o.y1 == y0 - 4 - hh && o.x2 == x0 + hw + 4 && o.y2 == y0 + hh + 4)
      rects.push_back(o);
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0].width, 5);
  EXPECT_EQ(rects[0].rgb, 0xFFFFFF);
  EXPECT_EQ(rects[1].width, 1);
  const drwOp* len = findText(rv.rec, "L  = 12.500 [m]");
  ASSERT_NE(len, nullptr);
  EXPECT_EQ(len->x1, x0 - hw);
  EXPECT_EQ(len->y1, y0 + hh - h);
  EXPECT_EQ(len->rgb, GREY);
  // The marked member's coloured line is the last member line, though nearer ones follow it
  // in the drawing order or not.
  const int colAB = ref_rgb(global._palette[m.get_memSecFlg(iAB) % 7]);
  const std::vector<drwOp> segs = rv.rec.of("seg");
  int last = -1, lastAB = -1;
  for (int k = 0; k < static_cast<int>(segs.size()); ++k)
    if (segs[k].rgb == colAB && segs[k].width == 1 && segs[k].style == drw::SOLID) {
      last = k;
      if (segs[k].x1 != segs[k].x2 && segs[k].y1 != segs[k].y2) lastAB = k;
    }
  EXPECT_EQ(lastAB, last);
}

// The kept maximum UC shows from the limit (0.7) on, red from 1.0, and only then the critical
// loading; every UC line is followed by its position.
TEST(PlotLabels, unityCheckByLimitAndColour) {
  PlotModel pm;
  Model& m = pm.load(BEAM_I);
  RecView rv(m);
  only(rv.view, {MEM_MAXUC, MEM_CRITLC});
  memberStruct* ab = m.get_memLst()->get_rec(m.get_iMem("AB"));
  ab->_iMaxLoa = 1;
  ab->_maxPos = 6.25L;
  struct Case {
    long double uc;
    const char* text;  // none: no UC line
    int rgb;
  };
  const Case cases[] = {{0.69L, nullptr, 0},
                        {0.7L, "maxUC= 0.70", LTBLUE},
                        {0.999L, "maxUC= 1.00", LTBLUE},
                        {1.0L, "maxUC= 1.00", LTRED}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.uc));
    ab->_maxVal = c.uc;
    ASSERT_EQ(rv.paint(), PAINT_DONE);
    const drwOp* uc = nullptr;
    for (const drwOp& o : rv.rec.ops)
      if (o.kind == "text" && o.text.rfind("maxUC", 0) == 0) uc = &o;
    if (!c.text) {
      EXPECT_EQ(uc, nullptr);
      EXPECT_FALSE(hasTextStarting(rv.rec, "criLC"));
      EXPECT_FALSE(hasTextStarting(rv.rec, "x  ="));
      continue;
    }
    ASSERT_NE(uc, nullptr);
    EXPECT_EQ(uc->text, c.text);
    EXPECT_EQ(uc->rgb, c.rgb);
    const drwOp* lc = findText(rv.rec, "criLC= L1");
    ASSERT_NE(lc, nullptr);
    EXPECT_EQ(lc->rgb, LTBLUE);
    EXPECT_EQ(lc->y1, uc->y1 - rv.rec.charH);
    const drwOp* x = findText(rv.rec, "x  = 6.25 [m]");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->y1, lc->y1 - rv.rec.charH);
  }
}

// The UC of the current loading against the limit: just below it no UC and no criLC line;
// at it both, the UC blue below 1.0, and the position is that of the loading's largest UC.
TEST(PlotLabels, unityCheckOfTheCurrentLoadingByTheLimit) {
  PlotModel pm;
  Model& m = pm.load(with("member load AB: fz= -4\n"), true);
  RecView rv(m);
  only(rv.view, {MEM_UCLIMON, MEM_CRITLC});
  const int iAB = m.get_iMem("AB");
  long double uc = 0, pos = -1;
  m.cal_memMaxUC(iAB, 0, uc, pos);
  ASSERT_GT(uc, 0.05L);
  ASSERT_LT(uc, 1.0L);
  rv.view._SMDD._UClim = uc + 0.01L;
  ASSERT_EQ(rv.paint(), PAINT_DONE);
  int x0 = 0, y0 = 0;
  anchor(rv.view, iAB, x0, y0);
  EXPECT_EQ(findText(rv.rec, "criLC= L1", x0), nullptr);
  for (const drwOp& o : rv.rec.of("text")) EXPECT_NE(o.text.rfind("UC ", 0), 0u) << o.text;
  rv.view._SMDD._UClim = uc;
  ASSERT_EQ(rv.paint(), PAINT_DONE);
  char want[64];
  std::snprintf(want, sizeof want, "UC = %.2f", static_cast<double>(uc));
  const drwOp* u = findText(rv.rec, want, x0);
  ASSERT_NE(u, nullptr) << want;
  EXPECT_EQ(u->rgb, LTBLUE);
  EXPECT_EQ(u->y1, y0);
  ASSERT_NE(findText(rv.rec, "criLC= L1", x0), nullptr);
  std::snprintf(want, sizeof want, "x  = %.2f [m]", static_cast<double>(pos));
  EXPECT_NE(findText(rv.rec, want, x0), nullptr) << want;
}

// Local axes: x light green, y light red, z light blue, arrows and letters alike; the global
// axes' letters after them are black again.
TEST(PlotLabels, localAxesInTheirColours) {
  PlotModel pm;
  Model& m = pm.load(BEAM_I);
  RecView rv(m);
  only(rv.view, {MEM_AXES});
  ASSERT_EQ(rv.paint(), PAINT_DONE);
  // Zoomed out about the middle: every arrow inside the frame the model is drawn in.
  rv.view.set_zoomFactor(0.7L);
  rv.view.zoom(200, 150);
  ASSERT_EQ(rv.paint(), PAINT_DONE);
  const struct {
    const char* t;
    int rgb;
  } axes[] = {{"x", 0x00FF00}, {"y", LTRED}, {"z", LTBLUE}};
  for (const auto& a : axes) {
    int local = 0, global = 0, shafts = 0;
    for (const drwOp& o : rv.rec.of("text")) {
      local += o.text == a.t && o.rgb == a.rgb;
      global += o.text == a.t && o.rgb == 0;
    }
    for (const drwOp& o : rv.rec.of("seg")) shafts += o.rgb == a.rgb;
    EXPECT_EQ(local, 2) << a.t;
    EXPECT_EQ(global, 1) << a.t;
    EXPECT_GE(shafts, 2) << a.t;
  }
}

// Forces and stresses at the kept position come from the solver and the code check's record:
// the stress label equals the record's stress in MPa.
TEST(PlotLabels, forcesAndStressesOfTheCurrentLoading) {
  PlotModel pm;
  Model& m = pm.load(with("member load AB: fz= -2\n"), true);
  RecView rv(m);
  only(rv.view, {MEM_FX + 4, MEM_FA + 4});
  ASSERT_EQ(rv.paint(), PAINT_DONE);
  const int iAB = m.get_iMem("AB");
  const long double x = m.get_memMaxPos(iAB);
  long double f[6];
  ASSERT_EQ(m.get_memForSec(iAB, 0, x, f, m._fFor), 1);
  memStrRes r;
  ASSERT_EQ(m.cal_memStr(iAB, 0, x, r), 1);
  char want[64];
  std::snprintf(want, sizeof want, "My = %.0f", static_cast<double>(f[4]));
  EXPECT_NE(findText(rv.rec, want), nullptr) << want;
  std::snprintf(want, sizeof want, "fby= %.0f [MPa]", static_cast<double>(r.str[4] * 1e-6L));
  EXPECT_NE(findText(rv.rec, want), nullptr) << want;
  // A fixed-end beam of 2 kN/m over 12.5 m: end moment q L^2 / 12 = 26 kNm.
  EXPECT_NEAR(std::fabs(static_cast<double>(f[4])), 26.0, 0.5);
}

// A section without an area (Ax = 0; one without a modulus leaves its stress unchecked and
// divides by nothing): under stress labels the paint asks nothing, keeps the exit flags clear,
// warns once for the view (not at every paint of it), goes on.
TEST(PlotLabels, zeroDivisionInAPaintAsksNothing) {
  ScriptedHost host;
  ScopedHost scope(host);
  PlotModel pm;
  const std::string text = with("member load AB: fz= -2\n");
  Model& m = pm.load(text, true);
  m.get_secProLst()->get_rec(1)->_priPar[PP_AX] = 0.0L;
  clr_exitFlags();
  RecView rv(m);
  only(rv.view, {MEM_FA + 4});
  const int nWar = Msg.get_nWar();
  for (int k = 0; k < 2; ++k) {
    ASSERT_EQ(rv.paint(), PAINT_DONE);
    EXPECT_EQ(zeroDivScope::count() > 0, true);
  }
  EXPECT_TRUE(host.shown.empty());
  EXPECT_EQ(get_exitFlags() & EXIT_ZERODIV, 0);
  EXPECT_EQ(Msg.get_nWar(), nWar + 1) << PlotModel::log();
  EXPECT_TRUE(hasTextStarting(rv.rec, "fby= "));
}

// Light-red segments that start or end at p.
int redAt(const std::vector<drwOp>& segs, int x, int y) {
  int n = 0;
  for (const drwOp& o : segs)
    n += o.rgb == LTRED && ((o.x1 == x && o.y1 == y) || (o.x2 == x && o.y2 == y));
  return n;
}

// A uniform load: two arrows whose tails a line parallel to the member joins; a load falling
// to zero at its end: one arrow, its tail joined to the member at the load's end; a point
// load of all zeros: nothing.
TEST(PlotLabels, distributedLoadsJoinedAlongTheirTails) {
  struct Case {
    const char* load;
    int arrows;
  };
  const Case cases[] = {{"member load AB: fz= -2 x= 2 dx= 6\n", 2},
                        {"member load AB: fz= -2 fz2= 0 x= 2 dx= 6\n", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.load);
    PlotModel pm;
    Model& m = pm.load(with(c.load));
    RecView rv(m);
    only(rv.view, {MEM_LOAD});
    // A parallel view: the tails' line then runs as the member does on screen.
    rv.view._VSDD._persp = 0;
    ASSERT_EQ(rv.paint(), PAINT_DONE);
    const int iAB = m.get_iMem("AB");
    point base;
    m.get_memPnt1(iAB, base);
    point a(2, 0, 0), b(8, 0, 0);
    rv.view.loc2scrn(iAB, base, a);
    rv.view.loc2scrn(iAB, base, b);
    // Arrow tips stand on the member at both load ends (where the arrows are).
    std::vector<drwOp> red;
    for (const drwOp& o : rv.rec.of("seg"))
      if (o.rgb == LTRED) red.push_back(o);
    ASSERT_FALSE(red.empty());
    // The joining line: from an arrow's tail (where its shaft starts too) along the member
    // to the other tail, or to the member at the load's end.
    const long double dx = b.x - a.x, dy = b.y - a.y;
    const drwOp* join = nullptr;
    for (const drwOp& o : red) {
      const bool along =
          std::fabs((o.x2 - o.x1) - dx) <= 1.5L && std::fabs((o.y2 - o.y1) - dy) <= 1.5L;
      const bool toEnd = std::fabs(o.x2 - b.x) <= 1.0L && std::fabs(o.y2 - b.y) <= 1.0L;
      if (c.arrows == 2 ? along : toEnd) join = &o;
    }
    ASSERT_NE(join, nullptr);
    EXPECT_GE(redAt(red, join->x1, join->y1), 2);
    if (c.arrows == 2) {
      EXPECT_GE(redAt(red, join->x2, join->y2), 2);
    }
    // The texts: one per arrow.
    int texts = 0;
    for (const drwOp& o : rv.rec.of("text")) texts += o.text == "-2.0 kN/m";
    EXPECT_EQ(texts, c.arrows);
  }
  PlotModel pm;
  Model& m = pm.load(BEAM_I);
  RecView rv(m);
  only(rv.view, {MEM_LOAD});
  const long double zero[6] = {0, 0, 0, 0, 0, 0};
  rv.view.sho_memLoa(1, zero, point(0, 0, 0), memLoaTyp::CONC, 1, 0);
  EXPECT_TRUE(rv.rec.ops.empty());
}
