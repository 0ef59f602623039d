// Texts of a picture that must not overprint: the place keeper itself, load labels among
// each other and the joint marks, the caption lines in a narrow window, and the notes the
// plot raises while it draws (no input line, once per view).
#include "plot/pltTxtPlace.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/plot/plotModel.h"

namespace {

struct Box {
  int x0, y0, x1, y1;  // y up, ends left out
  std::string what;
};
bool overlap(const Box& a, const Box& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}
// The box of a recorded text: its y is the top.
Box textBox(const drwRecorder& r, const drwOp& o) {
  return {o.x1, o.y1 - r.charH, o.x1 + static_cast<int>(o.text.size()) * r.charW, o.y1, o.text};
}
// Pairs of texts (and of texts with the marks given) that overprint each other in a picture
// of w x h; the global axes' letters, drawn last where the origin falls, are not labels.
std::vector<std::string> overprints(const drwRecorder& r, int w, int h,
                                    const std::vector<Box>& marks = {}) {
  std::vector<Box> t;
  for (const drwOp& o : r.of("text")) {
    const Box b = textBox(r, o);
    if (o.text.empty() || o.text == "x" || o.text == "y" || o.text == "z") continue;
    if (b.x1 <= 0 || b.y1 <= 0 || b.x0 >= w || b.y0 >= h) continue;
    t.push_back(b);
  }
  std::vector<std::string> bad;
  for (size_t i = 0; i < t.size(); ++i) {
    for (size_t j = i + 1; j < t.size(); ++j)
      if (overlap(t[i], t[j])) bad.push_back("'" + t[i].what + "' / '" + t[j].what + "'");
    // A caption line stands where it must; the labels keep off the marks.
    const bool caption = t[i].what.find(" - ") != std::string::npos ||
                         t[i].what.find("load ") == 0 || t[i].what.find("CoF") == 0;
    for (const Box& m : marks)
      if (!caption && overlap(t[i], m)) bad.push_back("'" + t[i].what + "' / mark " + m.what);
  }
  return bad;
}

TEST(TxtPlace, boxesTakenBlockOnlyWhatTheyOverlap) {
  txtPlace p;
  p.reset(200, 100);
  p.take(10, 50, 40, 13);  // x 10..50, y 37..50
  struct Case {
    const char* what;
    int x, y, w, h;
    bool free;
  };
  const Case cases[] = {
      {"the same box", 10, 50, 40, 13, false},
      {"overlapping one pixel at the right", 49, 50, 10, 13, false},
      {"touching at the right", 50, 50, 10, 13, true},
      {"touching below", 10, 37, 40, 13, true},
      {"overlapping from below", 10, 38, 40, 13, false},
      {"far away", 150, 90, 40, 13, true},
      {"off the picture", -100, 50, 40, 13, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(p.is_free(c.x, c.y, c.w, c.h), c.free);
  }
  // A box off the picture neither takes nor blocks.
  p.take(-100, 50, 40, 13);
  EXPECT_TRUE(p.is_free(-100, 50, 40, 13));
  EXPECT_EQ(p.size(), 1);
}

TEST(TxtPlace, aLabelMovesALineAwayOrIsLeftOut) {
  txtPlace p;
  p.reset(200, 100);
  int y = 50;
  ASSERT_TRUE(p.place(10, y, 40, 13));
  EXPECT_EQ(y, 50);
  // The same place again: a line below, then a line above, then two below and two above.
  const int want[] = {37, 63, 24, 76};
  for (int w : want) {
    y = 50;
    ASSERT_TRUE(p.place(10, y, 40, 13));
    EXPECT_EQ(y, w);
  }
  y = 50;
  EXPECT_FALSE(p.place(10, y, 40, 13)) << "every place near it is taken";
  // Across a cell border of the grid as well.
  txtPlace q;
  q.reset(300, 300);
  q.take(60, 100, 100, 13);
  EXPECT_FALSE(q.is_free(150, 100, 5, 5));
  EXPECT_TRUE(q.is_free(160, 100, 5, 5));
}

// Loads on joints a few pixels apart: their labels, the joint marks and the caption lines
// stand clear of each other.
TEST(PlotLabels, loadLabelsKeepOffEachOtherAndTheMarks) {
  PlotModel pm;
  Model& m = pm.load(
      "units: m\njoints\n  A: 0 0 0 fxyz;  B: 0.4 0 0 fxyz;  C: 0.8 0 0 fxyz;  D: 0.4 0 1.5\n"
      "units: MPa kg/m3\nmaterials S355: Fy= 355 e= 210000 nu= 0.3 dens= 7850\n"
      "units: mm\nsections\n  P: pipe od= 200 wt= 10\nunits: m\n"
      "members\n  AD: A D sec= P mat= S355\n  BD: B D\n  CD: C D\n"
      "units: kN kNm m\nloadings L1: close loads\n"
      "joint load A B C: Fx= 2.5 Fz= -4.765\n");
  RecView rv(m);
  rv.view._SJDD._load = 1;
  rv.view._SJDD._pos = 1;
  rv.view._SJDD._name = 1;
  ASSERT_EQ(rv.paint(), PAINT_DONE);
  // The marks: each joint's cross, as plot_node draws it (its two strokes span the box).
  std::vector<Box> marks;
  const auto segs = rv.rec.of("seg");
  for (size_t k = 0; k + 1 < segs.size(); ++k) {
    const drwOp &a = segs[k], &b = segs[k + 1];
    if (a.rgb != 0xFF0000 || b.rgb != 0xFF0000 || a.width != 1) continue;
    if (a.x1 == b.x1 && a.x2 == b.x2 && a.y1 == b.y2 && a.y2 == b.y1 && a.x2 > a.x1) {
      marks.push_back({a.x1, std::min(a.y1, a.y2), a.x2 + 1, std::max(a.y1, a.y2) + 1, "x"});
      ++k;
    }
  }
  EXPECT_GE(marks.size(), 4u);
  int loads = 0;
  bool caption = false;
  for (const drwOp& o : rv.rec.of("text")) {
    loads += o.text.find(" kN") != std::string::npos;
    // Three times 2.5 and -4.765 kN: the caption's totals in the load decimals.
    caption |= o.text.rfind("load L1: Fx= 7.500,Fz= -14.295[kN]", 0) == 0;
  }
  // Six load values: those that find no room inside the frame are counted, not drawn past it.
  EXPECT_GE(loads, 1) << "some load labels are drawn";
  EXPECT_GE(loads + rv.view.get_nHidden(), 6);
  EXPECT_TRUE(caption);
  const std::vector<std::string> bad = overprints(rv.rec, 400, 300, marks);
  EXPECT_TRUE(bad.empty()) << bad.size() << " overprints, first " << bad.front();
}

// In a narrow (tiled) window the title gives up its folder and date rather than run over the
// picture, and no label stands on a caption line.
TEST(PlotLabels, captionFitsANarrowWindowAndLabelsKeepOffIt) {
  PlotModel pm;
  Model& m = pm.load(SQUARE_I);
  for (int w : {400, 240, 90}) {
    SCOPED_TRACE(w);
    RecView rv(m, w, 200);
    rv.view._SJDD._name = 1;
    rv.view._SJDD._fix = 1;
    ASSERT_EQ(rv.paint(), PAINT_DONE);
    bool title = false;
    for (const drwOp& o : rv.rec.of("text")) {
      if (o.text.rfind("m.i", 0) != 0 && o.text.find("/m.i") == std::string::npos) continue;
      title = true;
      const Box b = textBox(rv.rec, o);
      EXPECT_GE(b.x0, 0) << o.text;
      EXPECT_LE(b.x1, w) << o.text;
    }
    EXPECT_TRUE(title);
    const std::vector<std::string> bad = overprints(rv.rec, w, 200);
    EXPECT_TRUE(bad.empty()) << bad.size() << " overprints, first " << bad.front();
  }
}

// A note the plot raises while it draws belongs to no input line, whatever line the scan
// ended on, and is given once for each view: drawing the same view again adds nothing.
TEST(PlotNotes, drawingNotesNameNoLineAndComeOncePerView) {
  std::ifstream in(fs::path(ULK_TEST_DATA).parent_path().parent_path() / "formats" / "faults.sac");
  ASSERT_TRUE(in.good());
  std::stringstream deck;
  deck << in.rdbuf();
  PlotModel pm;
  Model& m = pm.load(deck.str(), true, "faults.sac");
  RecView rv(m, 600, 400);
  // Each note with the line above it, where a report's place would stand.
  auto notes = [] {
    std::vector<std::string> r;
    for (int i = 1; i < Msg.get_numLin(); ++i)
      if (std::string(Msg.get_line(i)).find("distPerspective") != std::string::npos)
        r.emplace_back(std::string(Msg.get_line(i - 1)) + "|" + Msg.get_line(i));
    return r;
  };
  // As the desktop leaves it after a run: the reports' file, and the line the scan ended on.
  Msg.set_fileNme(m.get_inpNme());
  Msg.set_iLin(27);
  struct LineBack {
    ~LineBack() { Msg.set_iLin(-1); }
  } lineBack;
  const size_t before = notes().size();
  const int warnings = Msg.get_nWar();
  ASSERT_EQ(rv.paint(), PAINT_DONE);
  const int turns = 5;
  for (int k = 0; k < turns; ++k) {
    rv.view.rotate(5.0L * DEG2RAD, 0);
    ASSERT_EQ(rv.paint(), PAINT_DONE);
    // The model's windows are told to project afresh (a solve, a dialog): the same view.
    rv.view.set_modAll();
    ASSERT_EQ(rv.paint(), PAINT_DONE);
  }
  const std::vector<std::string> now = notes();
  ASSERT_GT(now.size(), before) << "the eye is moved back at least once";
  EXPECT_LE(now.size() - before, static_cast<size_t>(turns + 1));
  EXPECT_EQ(Msg.get_nWar() - warnings, static_cast<int>(now.size() - before))
      << "a note left out is not counted";
  for (size_t i = before; i < now.size(); ++i) {
    EXPECT_EQ(now[i].find("faults.sac"), std::string::npos) << now[i];
    EXPECT_EQ(now[i].find("Warning ("), std::string::npos) << now[i];
  }
}

}  // namespace
