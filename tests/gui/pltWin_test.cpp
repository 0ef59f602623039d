// The plot window and its QPainter canvas: pixel probes of a rendered model (each member in
// its colour, XOR marks), the window's size, focus and close answers.
#include "plot/pltWin.h"

#include <QApplication>
#include <QFocusEvent>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <cstdlib>
#include <string>

#include "app/proDlgWin.h"
#include "foundation/desk/drwCanvas.h"
#include "foundation/desk/frmCmd.h"
#include "foundation/desk/pltHooks.h"
#include "model/Model.h"
#include "plot/pltMath.h"
#include "plot/qtCanvas.h"
#include "tests/gui/deskTest.h"
#include "tests/plot/plotModel.h"

namespace {

// A view of the model rendered into a white image of w x h on the QPainter canvas.
struct ImgView {
  QImage img;
  pltView view;
  ImgView(Model& m, int w, int h) : img(w, h, QImage::Format_RGB32), view(m.get_inpDoc(), &m) {
    view.set_size(w, h);
  }
  void render(const std::function<void(pltView&)>& more = nullptr) {
    img.fill(Qt::white);
    QPainter p(&img);
    QFont f("DejaVu Sans Mono");
    f.setPixelSize(FONT_PX);
    p.setFont(f);
    qtCanvas c(&p, img.height());
    view.set_canvas(c.canvas());
    EXPECT_EQ(view.Paint(), PAINT_DONE);
    if (more) more(view);
    view.set_canvas(pltCanvas());
  }
  // The image pixel of a y-up screen point.
  QPoint px(long double x, long double y) const {
    return QPoint(static_cast<int>(std::lround(x)),
                  img.height() - static_cast<int>(std::lround(y)));
  }
  // Whether anything but white lies within r pixels of c.
  bool inked(QPoint c, int r = 0) const {
    for (int dx = -r; dx <= r; ++dx)
      for (int dy = -r; dy <= r; ++dy)
        if (img.valid(c + QPoint(dx, dy)) && (img.pixel(c + QPoint(dx, dy)) & 0xFFFFFF) != 0xFFFFFF)
          return true;
    return false;
  }
  // Whether the colour rgb is found within a pixel of the projected midpoint of member name.
  bool colourAtMid(Model& m, const char* name, QRgb rgb, QRgb* seen) {
    int n = 0;
    int32_t* idx = m.get_memJoiIdx(m.get_iMem(name), n);
    if (!idx || n != 2) return false;
    const point &a = *view.prjAsn.at(idx[0]), &b = *view.prjAsn.at(idx[1]);
    const int x = static_cast<int>(std::lround((a.x + b.x) / 2));
    const int y = img.height() - static_cast<int>(std::lround((a.y + b.y) / 2));
    *seen = img.pixel(x, y) & 0xFFFFFF;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if ((img.pixel(x + dx, y + dy) & 0xFFFFFF) == rgb) return true;
    return false;
  }
};

QRgb sectionRgb(Model& m, const char* member) {
  return static_cast<QRgb>(ref_rgb(global._palette[m.get_memSecFlg(m.get_iMem(member)) % 7]));
}

std::string readExample(const char* name) { return readFile(fs::path(ULK_EXAMPLES) / name); }

// The tower drawn offscreen: legs cyan, horizontals light grey, braces green, each found on
// its line's projected midpoint.
TEST(PlotImage, towerMembersInTheirSectionColours) {
  PlotModel pm;
  Model& m = pm.load(readExample("tower.i"));
  ASSERT_EQ(m.get_memLst()->get_n(), 24);
  ASSERT_TRUE(m.get_solved()) << "its list statements solve it";
  ImgView iv(m, 800, 600);
  // The undeformed members alone: with the deformed shape they are dotted grey.
  iv.view._SLDD._wDeform = 0;
  iv.view._SMDD._flg[MEM_THICKNESS] = 0;  // lines, not solids
  iv.render();
  struct Probe {
    const char* member;
    QRgb rgb;
  } probes[] = {
      {"LEG1A", 0x00FFFF}, {"LEG3B", 0x00FFFF}, {"M1_M2", 0xC0C0C0},
      {"T3_T4", 0xC0C0C0}, {"B1_M2", 0x00FF00},
  };
  for (const Probe& p : probes) {
    EXPECT_EQ(sectionRgb(m, p.member), p.rgb) << p.member;
    QRgb seen = 0;
    EXPECT_TRUE(iv.colourAtMid(m, p.member, p.rgb, &seen))
        << p.member << " shows " << std::hex << seen;
  }
}

// Zoomed into the middle of DC, both its joints lie far outside the window: its line still
// crosses the window and is drawn across it.
TEST(PlotImage, memberCrossingAZoomedWindowIsDrawn) {
  PlotModel pm;
  Model& m = pm.load(SQUARE_I);
  ImgView iv(m, 400, 300);
  iv.view._SMDD._flg[MEM_THICKNESS] = 0;
  iv.render();
  const int iD = m.get_iJoi("D"), iC = m.get_iJoi("C");
  point d = *iv.view.prjAsn.at(iD), c = *iv.view.prjAsn.at(iC);
  const QPoint mid = iv.px((d.x + c.x) / 2, (d.y + c.y) / 2);
  ASSERT_TRUE(iv.view.zoom_win(mid.x() - 10, mid.y() - 8, mid.x() + 10, mid.y() + 7));
  iv.render();
  d = *iv.view.prjAsn.at(iD);
  c = *iv.view.prjAsn.at(iC);
  ASSERT_FALSE(iv.view.vis_joi(iD) || iv.view.vis_joi(iC)) << "both ends off the window";
  EXPECT_TRUE(iv.view.vis_mem(m.get_iMem("DC")));
  // Along the line wherever it lies inside the window, clear of the label lines' rows.
  int probes = 0;
  for (int x = 30; x <= 370; x += 10) {
    const long double t = (x - d.x) / (c.x - d.x), y = d.y + t * (c.y - d.y);
    if (t < 0 || t > 1 || y < 60 || y > 240) continue;
    ++probes;
    EXPECT_TRUE(iv.inked(iv.px(x, y), 1)) << x << " " << static_cast<double>(y);
  }
  EXPECT_GT(probes, 20);
}

// The deformed shape in line mode: every pixel of the curves drawn alone shows in the whole
// picture (no member line drawn later wipes a curve out), and each curve's inner points are
// drawn (no XOR segment end undoes the next one's start).
TEST(PlotImage, deformedCurvesDrawnEndToEnd) {
  PlotModel pm;
  Model& m = pm.load(readExample("jacket.i"), true);
  ASSERT_TRUE(m.get_solved());
  ImgView iv(m, 900, 700);
  iv.view._SMDD._flg[MEM_THICKNESS] = 0;
  iv.render();
  const QImage whole = iv.img.copy();
  // The labels stand on white grounds over every line: what they clear is not wiped.
  std::vector<QRect> grounds;
  for (const auto* list : {&iv.view.get_drawnTxt(), &iv.view.get_caption()})
    for (const pltView::drawnTxt& t : *list)
      grounds.push_back(QRect(t.x - 1, iv.img.height() - t.y - 1, t.w + 2, t.h + 2));
  auto underLabel = [&](int x, int y) {
    for (const QRect& g : grounds)
      if (g.contains(x, y)) return true;
    return false;
  };
  const int nMem = m.get_memLst()->get_n();
  iv.render([&](pltView& v) {
    iv.img.fill(Qt::white);
    for (int k = 1; k <= nMem; ++k)
      if (v.vis_mem(k)) v.plot_mem(k);
  });
  int curve = 0, wiped = 0;
  for (int y = 0; y < whole.height(); ++y)
    for (int x = 0; x < whole.width(); ++x) {
      if ((iv.img.pixel(x, y) & 0xFFFFFF) != 0x00FF00u) continue;
      ++curve;
      wiped += (whole.pixel(x, y) & 0xFFFFFF) == 0xFFFFFFu && !underLabel(x, y);
    }
  EXPECT_GT(curve, 2000);
  EXPECT_EQ(wiped, 0) << "of " << curve;
  // Each curve drawn alone: its inner points, as plot_defCurve hands them to the canvas, are
  // all drawn.
  const int nSeg = m.nSegmnt >= 1 ? m.nSegmnt : 4;
  int gaps = 0, inner = 0;
  iv.render([&](pltView& v) {
    for (int k = 1; k <= nMem; ++k) {
      int n = 0;
      int32_t* idx = m.get_memJoiIdx(k, n);
      if (!v.vis_mem(k) || !idx || n != 2) continue;
      iv.img.fill(Qt::white);
      v.plot_mem(k);
      const point &a = *v._defProj.at(idx[0]), &b = *v._defProj.at(idx[1]);
      const point &ca = *v._ctlPrj.at(2 * k - 1), &cb = *v._ctlPrj.at(2 * k);
      for (int j = 1; j < nSeg; ++j) {
        long double x = 0, y = 0;
        hermite(a.x, a.y, b.x, b.y, ca.x - a.x, ca.y - a.y, cb.x - b.x, cb.y - b.y,
                static_cast<long double>(j) / nSeg, x, y);
        const QPoint q = iv.px(x, y);
        if (!iv.img.valid(q)) continue;
        ++inner;
        gaps += (iv.img.pixel(q) & 0xFFFFFF) != 0x00FF00u;
      }
    }
  });
  EXPECT_GT(inner, 50);
  EXPECT_EQ(gaps, 0) << "of " << inner;
}

// View > All fits what is drawn: the faulty deck's tube of 40 m across around a 7 m member
// (its near side once beyond the perspective's eye) stands inside the window with the fit's
// margin, its hatching off the window's edges; and so do the jacket's solids.
TEST(PlotImage, viewAllFitsTheSolidsDrawn) {
  struct Case {
    const char* file;
    fs::path path;
  } cases[] = {{"f.sac", fs::path(ULK_FORMATS_DATA) / "faults.sac"},
               {"jacket.i", fs::path(ULK_EXAMPLES) / "jacket.i"}};
  for (const Case& c : cases) {
    PlotModel pm;
    Model& m = pm.load(readFile(c.path), false, c.file);
    ImgView iv(m, 600, 450);
    iv.view._SMDD._flg[MEM_THICKNESS] = 1;
    iv.view._SLDD._wDeform = 0;
    iv.view.cm_viewAll();
    iv.render();
    int solid = 0, edge = 0;
    for (int y = 0; y < iv.img.height(); ++y)
      for (int x = 0; x < iv.img.width(); ++x) {
        // The solids' hatching in its colours; the label's texts are black.
        const QColor p(iv.img.pixel(x, y));
        if (p.red() == p.green() && p.green() == p.blue()) continue;
        ++solid;
        // Inside the fit's margin of 5 percent, less a pixel's rounding.
        edge += x < 20 || x >= iv.img.width() - 20 || y < 15 || y >= iv.img.height() - 15;
      }
    EXPECT_GT(solid, 500) << c.file;
    EXPECT_EQ(edge, 0) << c.file;
  }
}

// A STAAD model opens with members as lines, any other with section solids.
TEST(PlotImage, staadModelsOpenWithSolidsOff) {
  struct Case {
    fs::path file;
    const char* name;
    int thickness;
  } cases[] = {{fs::path(ULK_FORMATS_DATA) / "staad" / "sim_Structure1.std", "s.std", 0},
               {fs::path(ULK_EXAMPLES) / "jacket.i", "j.i", 1}};
  for (const Case& c : cases) {
    PlotModel pm;
    Model& m = pm.load(readFile(c.file), false, c.name);
    ASSERT_GT(m.get_memLst()->get_n(), 0) << c.name;
    ImgView iv(m, 600, 600);
    EXPECT_EQ(iv.view._SMDD._flg[MEM_THICKNESS], c.thickness) << c.name;
    EXPECT_EQ(iv.view.shows_solids(), c.thickness == 1) << c.name;
  }
}

TEST(PlotImage, xorMagentaOnWhiteReadsGreen) {
  QImage img(20, 20, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  qtCanvas c(&p, img.height());
  pltCanvas cv = c.canvas();
  EXPECT_EQ(cv.rop(drw::XOR), drw::COPY);
  cv.pen(CLR_LTMAGENTA, 1);
  cv.seg(2, 10, 17, 10);
  EXPECT_EQ(cv.rop(drw::COPY), drw::XOR);
  p.end();
  EXPECT_EQ(img.pixel(8, 20 - 10) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(img.pixel(8, 5) & 0xFFFFFF, 0xFFFFFFu);
}

// Whether two pictures agree outside the label's bands (its first lines carry the time).
bool sameOutsideLabel(const QImage& a, const QImage& b) {
  const int band = 2 * FONT_PX + 4;
  for (int y = band; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) return false;
  return true;
}

// Selection circles and deformed curves are XOR marks: drawn twice, the picture is as before.
TEST(PlotImage, xorMarksDrawnTwiceLeaveThePicture) {
  PlotModel pm;
  Model& m = pm.load(SQUARE_I, true);
  m.set_curLoa(const_cast<char*>("L1"));
  ImgView iv(m, 400, 300);
  iv.render();
  const QImage before = iv.img.copy();
  auto marks = [](pltView& v) {
    v.mark_selJoi(3, 1);
    v.plot_mem(2);
  };
  iv.render(marks);
  EXPECT_FALSE(sameOutsideLabel(iv.img, before));
  iv.render([&](pltView& v) {
    marks(v);
    marks(v);
  });
  EXPECT_TRUE(sameOutsideLabel(iv.img, before));
}

// Two renders of one view are the same picture but for the label's date and time.
TEST(PlotImage, rendersRepeatOutsideTheLabelBands) {
  PlotModel pm;
  Model& m = pm.load(readExample("portal.i"), true);
  ImgView iv(m, 300, 240);
  iv.render();
  const QImage first = iv.img.copy();
  iv.view.set_modAll();
  iv.render();
  EXPECT_TRUE(sameOutsideLabel(first, iv.img));
}

// ------------------------------------------------------------------ the window in the frame

struct PlotDesk : Desk {
  pltWin* plotOf(const char* file) {
    for (QMdiSubWindow* sw : frm->get_mdiArea()->subWindowList())
      if (auto* p = dynamic_cast<pltWin*>(sw->widget()))
        if (p->get_doc() &&
            std::string(p->get_doc()->get_fileName()).find(file) != std::string::npos)
          return p;
    return nullptr;
  }
  // As the event loop does: closed windows are deleted too.
  void settle() {
    for (int k = 0; k < 5; ++k) {
      QApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // Opens the model and runs it (scan, or scan and solve), pressing OK at its end.
  pltWin* openRun(const char* file, int cmd = CM_RUNSCAN) {
    if (!frm->open_file(file)) return nullptr;
    pressOkWhenOffered();
    frm->command(cmd);
    settle();
    return plotOf(file);
  }
};

// Window > Tile after the frame changed size refits the plot to its new window: every joint
// of the solved tower is drawn inside it, at each frame size, with the pan mode left on too.
TEST_F(PlotDesk, tileRefitsThePlotToItsNewSize) {
  writeFile(dir.path / "tower.i", readExample("tower.i"));
  frm->resize(1000, 800);
  settle();
  pltWin* w = openRun("tower.i", CM_RUNSOLVE);
  ASSERT_NE(w, nullptr);
  struct Case {
    QSize frame;
    bool panFirst;  // View > Pan before the resize; the mode stays on after it
  } cases[] = {{QSize(600, 700), false},
               {QSize(1100, 450), false},
               {QSize(500, 400), true},
               {QSize(900, 300), false}};
  for (const Case& c : cases) {
    const QSize frame = c.frame;
    SCOPED_TRACE(frame.width());
    if (c.panFirst) {
      frm->get_mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
      frm->command(CM_VIEWPAN);
      ASSERT_TRUE(w->cmd_checked(CM_VIEWPAN));
    }
    frm->resize(frame);
    settle();
    frm->command(CM_WINTILE);
    settle();
    w->refresh(true);
    const pltView& v = w->view();
    Model* m = w->get_model();
    ASSERT_EQ(v.get_width(), w->width());
    int outside = 0;
    for (int i = 1; i <= m->get_joiLst()->get_n(); ++i) {
      const point& p = *v.prjAsn.at(i);
      if (p.x < 0 || p.x > w->width() || p.y < 0 || p.y > w->height()) ++outside;
    }
    EXPECT_EQ(outside, 0) << w->width() << "x" << w->height();
  }
}

// At a device pixel ratio above 1 (the plot_hidpi test runs this under QT_SCALE_FACTOR=1.5)
// the picture is rendered at device pixels: each member's solid at its midpoint scaled by the
// ratio, the label's date line in the frame's top right.
TEST_F(PlotDesk, rendersAtDevicePixels) {
  writeFile(dir.path / "sq.i", SQUARE_I);
  pltWin* w = openRun("sq.i");
  ASSERT_NE(w, nullptr);
  const qreal dpr = w->devicePixelRatioF();
  if (dpr == 1.0) GTEST_SKIP() << "a device pixel ratio of 1";
  w->parentWidget()->resize(500, 400);
  settle();
  w->refresh(true);
  const QImage& img = w->image();
  EXPECT_EQ(img.devicePixelRatio(), dpr);
  EXPECT_EQ(img.size(), (QSizeF(w->size()) * dpr).toSize());
  Model* m = w->get_model();
  pltView& v = w->view();
  ASSERT_TRUE(v.shows_solids());
  for (const char* mem : {"AD", "BC", "DC"}) {
    int n = 0;
    int32_t* idx = m->get_memJoiIdx(m->get_iMem(mem), n);
    const point &a = *v.prjAsn.at(idx[0]), &b = *v.prjAsn.at(idx[1]);
    const QPoint c(static_cast<int>(std::lround(dpr * (a.x + b.x) / 2)),
                   static_cast<int>(std::lround(dpr * (w->height() - (a.y + b.y) / 2))));
    int cyan = 0;
    for (int dx = -4; dx <= 4; ++dx)
      for (int dy = -4; dy <= 4; ++dy)
        cyan += img.valid(c + QPoint(dx, dy)) && (img.pixel(c + QPoint(dx, dy)) & 0xFFFFFF) == 0x00FFFFu;
    EXPECT_GT(cyan, 0) << mem;
  }
  // The date line in black in the frame's top right, above the model.
  int black = 0;
  for (int y = 0; y < static_cast<int>(dpr * 20); ++y)
    for (int x = img.width() / 2; x < img.width(); ++x) black += (img.pixel(x, y) & 0xFFFFFF) == 0;
  EXPECT_GT(black, 100);
}

TEST_F(PlotDesk, anOpenedModelIsDrawnInItsPlotWindow) {
  writeFile(dir.path / "t.i", readExample("tower.i"));
  pltWin* w = openRun("t.i");
  ASSERT_NE(w, nullptr);
  w->parentWidget()->resize(500, 400);
  settle();
  const QImage& img = w->image();
  ASSERT_EQ(img.size(), w->size());
  // Its list statements solved it: the deformed shape in XOR magenta, green on white.
  ASSERT_TRUE(w->get_model()->get_solved());
  int curve = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) curve += (img.pixel(x, y) & 0xFFFFFF) == 0x00FF00;
  EXPECT_GT(curve, 100);
  EXPECT_EQ(get_curPltWin(), w);
}

TEST_F(PlotDesk, heightZeroCountsAsOneAndFocusRepaintsAStaleView) {
  writeFile(dir.path / "t.i", readExample("tower.i"));
  pltWin* w = openRun("t.i");
  ASSERT_NE(w, nullptr);
  w->resize(300, 0);
  settle();
  EXPECT_EQ(w->view().get_height(), 1);
  w->parentWidget()->resize(400, 300);
  settle();
  w->set_modAll();
  ASSERT_TRUE(w->view().get_joiStale());
  QFocusEvent in(QEvent::FocusIn);
  QApplication::sendEvent(w, &in);
  // Painted before the focus handler returned.
  EXPECT_FALSE(w->view().get_joiStale());
  EXPECT_EQ(get_curPltWin(), w);
}

TEST_F(PlotDesk, theCoreHooksReachTheWindow) {
  writeFile(dir.path / "t.i", readExample("tower.i"));
  pltWin* w = openRun("t.i");
  ASSERT_NE(w, nullptr);
  settle();
  ASSERT_FALSE(w->view().get_joiStale());
  plt_setModAll(w);
  EXPECT_TRUE(w->view().get_joiStale());
  plt_refresh(w, 1);
  EXPECT_FALSE(w->view().get_joiStale());
}

// The last plot window of an edited native model asks whether to update the input: Cancel
// keeps the window, Yes rewrites the input and keeps it too.
TEST_F(PlotDesk, closingTheLastPlotWindowOfAnEditedModelAsks) {
  writeFile(dir.path / "t.i", readExample("tower.i"));
  pltWin* w = openRun("t.i");
  ASSERT_NE(w, nullptr);
  Model* m = w->get_model();
  ASSERT_NE(m, nullptr);
  m->set_edited(1);
  answers = {boxAns::CANCEL};
  w->parentWidget()->close();
  settle();
  ASSERT_EQ(plotOf("t.i"), w);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find(PLT_ASK_UPDATE), std::string::npos);
  answers = {boxAns::YES};
  w->parentWidget()->close();
  settle();
  EXPECT_EQ(plotOf("t.i"), w);
  // The model went into its input document, which the user saves.
  EXPECT_FALSE(m->get_edited());
  EXPECT_TRUE(m->get_inpDoc()->is_modified());
  m->get_inpDoc()->set_modified(0);
}

// A foreign input is never rewritten by the native writer: no update question, a warning,
// and the file stays byte for byte.
TEST_F(PlotDesk, anEditedSacsModelClosesWithoutTouchingItsFile) {
  fs::copy_file(fs::path(ULK_FORMATS_DATA) / "portal.sac", dir.path / "p.sac");
  const std::string before = readFile(dir.path / "p.sac");
  pltWin* w = openRun("p.sac");
  ASSERT_NE(w, nullptr);
  w->get_model()->set_edited(1);
  answers = {boxAns::YES, boxAns::YES};
  w->parentWidget()->close();
  settle();
  for (const std::string& b : boxes) EXPECT_EQ(b.find(PLT_ASK_UPDATE), std::string::npos) << b;
  EXPECT_NE(logText().find("model edits are not written back"), std::string::npos);
  EXPECT_EQ(plotOf("p.sac"), nullptr);
  EXPECT_EQ(readFile(dir.path / "p.sac"), before);
}

// Not a test of behaviour: with ULK_SHOT set (under xvfb-run) the frame showing the solved
// tower (or the example named by ULK_SHOT_MODEL) is saved there, for the README.
TEST_F(PlotDesk, screenshotWhenAsked) {
  const char* shot = std::getenv("ULK_SHOT");
  if (!shot) GTEST_SKIP() << "ULK_SHOT not set";
  const char* ex = std::getenv("ULK_SHOT_MODEL");
  const std::string model = ex ? ex : "tower.i";
  writeFile(dir.path / model, readExample(model.c_str()));
  frm->resize(640, 520);
  openRun(model.c_str(), CM_RUNSOLVE);
  if (pltWin* w = plotOf(model.c_str())) w->parentWidget()->showMaximized();
  for (int k = 0; k < 20; ++k) {
    settle();
    QThread::msleep(10);
  }
  EXPECT_TRUE(frm->grab().save(shot));
}

}  // namespace
