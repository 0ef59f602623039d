// The plot's caption in the frame: its lines fit a narrow window (at twice the pixels too, the
// desk_xvfb_scale2 run), they say when the section filter hides every member, and after a run
// that dropped input they say, as the report window's title and the progress dialog do, that
// the results are not those of the file.
#include <QAbstractButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <cstring>
#include <string>

#include "app/ShoDlgs.h"
#include "foundation/desk/frmCmd.h"
#include "model/Model.h"
#include "plot/pltWin.h"
#include "tests/gui/deskTest.h"

namespace {

constexpr const char* AS_READ = "results of the model as read, not of the file";

struct CaptionDesk : Desk {
  void settle() {
    for (int k = 0; k < 5; ++k) {
      QApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  template <class W>
  W* child(const txtDoc* doc) {
    for (QMdiSubWindow* sw : frm->get_mdiArea()->subWindowList())
      if (auto* w = dynamic_cast<W*>(sw->widget()); w && w->get_doc() == doc) return w;
    return nullptr;
  }
  // Solves the open model, pressing OK when offered; the dialog's status once the windows
  // have drawn the results (a plot's redraw sets a status of its own).
  std::string solve() {
    pressOkWhenOffered();
    frm->command(CM_RUNSOLVE);
    settle();
    auto* d = dynamic_cast<proDlgWin*>(get_proDlg());
    return d ? d->statusText().toStdString() : std::string("no dialog");
  }
  // The example opened and scanned, its plot window.
  pltWin* openScanned(const char* name) {
    fs::copy_file(fs::path(ULK_EXAMPLES) / name, dir.path / name);
    if (!frm->open_file(name)) return nullptr;
    pressOkWhenOffered();
    frm->command(CM_RUNSCAN);
    settle();
    Model* m = get_curModel();
    return m ? child<pltWin>(m->get_inpDoc()) : nullptr;
  }
  static std::string captionText(pltWin* w) {
    std::string s;
    for (const pltView::drawnTxt& t : w->view().get_caption()) s += t.text + "\n";
    return s;
  }
};

}  // namespace

// Narrowed, each caption line keeps inside the frame: a line too wide loses words at its end,
// marked " ..", as the title loses its folder and date; it is not cut at the frame.
TEST_F(CaptionDesk, captionLinesFitANarrowWindow) {
  fs::copy_file(fs::path(ULK_EXAMPLES) / "jacket.i", dir.path / "jacket.i");
  ASSERT_TRUE(frm->open_file("jacket.i"));
  solve();
  Model* m = get_curModel();
  ASSERT_NE(m, nullptr);
  pltWin* w = child<pltWin>(m->get_inpDoc());
  ASSERT_NE(w, nullptr);
  const std::string totals = m->get_curLoaCap();
  ASSERT_EQ(totals.rfind("load DECK: ", 0), 0u) << totals;
  for (int width : {900, 420, 300}) {
    SCOPED_TRACE(width);
    w->parentWidget()->resize(width, 400);
    settle();
    w->refresh(true);
    const pltView& v = w->view();
    for (const pltView::drawnTxt& t : v.get_caption()) {
      EXPECT_LE(t.x + t.w, v.get_width() - FONT_PX / 2) << t.text;
      EXPECT_GE(t.x, FONT_PX / 2) << t.text;
    }
    // The totals line: whole, or its first words and the mark.
    bool seen = false;
    for (const pltView::drawnTxt& t : v.get_caption()) {
      if (t.text.rfind("load DECK:", 0) != 0) continue;
      seen = true;
      if (t.text == totals) continue;
      ASSERT_GT(t.text.size(), 3u);
      EXPECT_EQ(t.text.substr(t.text.size() - 3), " ..") << t.text;
      const std::string kept = t.text.substr(0, t.text.size() - 3);
      EXPECT_EQ(totals.compare(0, kept.size(), kept), 0) << t.text;
      EXPECT_LT(width, 900) << "shortened only when narrow";
    }
    EXPECT_TRUE(seen) << captionText(w);
  }
}

// A member on a joint the file lacks is dropped: the run ends with an error and solves the
// model as read. Until the next scan the plot's caption and the report window's title say so,
// and the dialog gives the run's verdict, not "ready", beside its error count.
TEST_F(CaptionDesk, resultsOfAModelNotTheFilesSaySo) {
  std::string text = readFile(fs::path(ULK_EXAMPLES) / "jacket.i");
  const size_t at = text.find("L4C: C4 D4");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 10, "L4C: C4 D9");
  writeFile(dir.path / "lost.i", text);
  ASSERT_TRUE(frm->open_file("lost.i"));
  EXPECT_EQ(solve(), "There are errors") << logText();
  EXPECT_GE(Msg.get_nErr(), 1);
  EXPECT_NE(logText().find("Input not read or replaced"), std::string::npos);
  Model* m = get_curModel();
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(m->get_solved());
  pltWin* p = child<pltWin>(m->get_inpDoc());
  txtWin* out = child<txtWin>(m->get_outDoc());
  ASSERT_NE(p, nullptr);
  ASSERT_NE(out, nullptr);
  p->refresh(true);
  out->repaint();
  settle();
  EXPECT_NE(captionText(p).find("as read, not"), std::string::npos) << captionText(p);
  EXPECT_EQ(out->parentWidget()->windowTitle().toStdString(),
            std::string(m->get_outDoc()->get_fileName()) + " - " + AS_READ);

  // Mended in the editor and run again: the results are the file's, and nothing says else.
  txtDoc* d = m->get_inpDoc();
  int line = -1;
  for (int i = 0; i < d->get_nLin() && line < 0; ++i)
    if (std::strstr(d->get_sLin(i), "L4C: C4 D9")) line = i;
  ASSERT_GE(line, 0);
  const int col = static_cast<int>(std::strstr(d->get_sLin(line), "D9") - d->get_sLin(line));
  d->ovr_str(col + 1, line, 1, "4");
  m->set_scanned(0);
  EXPECT_EQ(solve(), "ready");
  EXPECT_EQ(Msg.get_nErr(), 0) << logText();
  p->refresh(true);
  out->repaint();
  settle();
  EXPECT_EQ(captionText(p).find("as read, not"), std::string::npos) << captionText(p);
  EXPECT_EQ(out->parentWidget()->windowTitle().toStdString(), m->get_outDoc()->get_fileName());
}

namespace {
// What a window last painted of its document: the text of every line at that paint.
struct PaintedText : QObject {
  txtWin* w;
  std::string text;
  int paints = 0;
  explicit PaintedText(txtWin* win) : w(win) { w->installEventFilter(this); }
  ~PaintedText() override { w->removeEventFilter(this); }
  static std::string doc_text(txtDoc* d) {
    std::string s;
    for (int i = 0; i < d->get_nLin(); ++i) s += std::string(d->get_sLin(i)) + "\n";
    return s;
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      text = doc_text(w->get_doc());
      ++paints;
    }
    return false;
  }
};
}  // namespace

// A run again after an edit: the report window shows the new run's numbers and the title its
// scan gives by itself, without a click or a repaint asked by anyone but the program.
TEST_F(CaptionDesk, aRunsReportWindowShowsItsTextAndTitleUnasked) {
  std::string text = readFile(fs::path(ULK_EXAMPLES) / "cantilever.i");
  const size_t at = text.find("  B2: 2 3\n");
  ASSERT_NE(at, std::string::npos);
  text.insert(at + 10, "  B3: 3 99\n");  // a member on a joint the file lacks: dropped
  writeFile(dir.path / "c.i", text);
  ASSERT_TRUE(frm->open_file("c.i"));
  solve();
  Model* m = get_curModel();
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(m->get_inpLost());
  txtWin* out = child<txtWin>(m->get_outDoc());
  ASSERT_NE(out, nullptr);
  const std::string outName = m->get_outDoc()->get_fileName();
  EXPECT_EQ(out->parentWidget()->windowTitle().toStdString(), outName + " - " + AS_READ);
  PaintedText painted(out);

  // The member taken out and the tip load raised, in the editor; then Run > Solve.
  txtDoc* d = m->get_inpDoc();
  txtWin* inp = frm->find_txtWin("c.i");
  ASSERT_NE(inp, nullptr);
  for (int i = 0; i < d->get_nLin(); ++i) {
    const std::string l = d->get_sLin(i);
    if (l == "  B3: 3 99") {
      d->set_iCur(0, i);
      QTest::keyClick(inp, Qt::Key_Y, Qt::ControlModifier);  // the line deleted
      break;
    }
  }
  for (int i = 0; i < d->get_nLin(); ++i) {
    const std::string l = d->get_sLin(i);
    if (l.rfind("joint load 3: Fz= -10", 0) == 0) {
      d->set_iCur(static_cast<int>(std::strlen("joint load 3: Fz= -1")), i);
      QTest::keyClicks(inp, "5");  // -10 becomes -150
      break;
    }
  }
  ASSERT_EQ(m->get_scanned(), 0) << "the edit did not reach the model";
  const std::string before = PaintedText::doc_text(m->get_outDoc());
  solve();
  ASSERT_FALSE(m->get_inpLost()) << logText();
  const std::string now = PaintedText::doc_text(m->get_outDoc());
  ASSERT_NE(now, before) << "the run wrote the same report";
  settle();
  EXPECT_GT(painted.paints, 0);
  EXPECT_EQ(painted.text, now) << "the window still shows an earlier text";
  EXPECT_EQ(out->parentWidget()->windowTitle().toStdString(), outName);
}

// Show > Section, Invert: every member's section hidden, the empty picture says why; All
// brings them and takes the line away.
TEST_F(CaptionDesk, everyMemberHiddenBySectionSaysSo) {
  pltWin* w = openScanned("jacket.i");
  ASSERT_NE(w, nullptr);
  const std::string hidden = "All members hidden by Show > Section";
  for (int button : {IDC_SEC_INVERT, IDC_SEC_ALL}) {
    get_qtHost()->set_dlgAnswerer([button](ulkDlg* d) {
      qobject_cast<QAbstractButton*>(d->control(button))->click();
      qobject_cast<QAbstractButton*>(d->control(DLG_IDOK))->click();
    });
    frm->command(CM_SHOWSECTION);
    get_qtHost()->set_dlgAnswerer(nullptr);
    settle();
    EXPECT_EQ(captionText(w).find(hidden) != std::string::npos, button == IDC_SEC_INVERT)
        << captionText(w);
  }
}

// The tower and the jacket scanned, the frame over the screen, then Window > Tile or Cascade
// and View > All from the menu in each plot: as the program draws them by itself, every joint
// and its mark stand inside the frame, and in a window of 150 pixels or more also clear of the
// title and the caption lines (at twice the pixels too, the desk_xvfb_scale2 run).
TEST_F(CaptionDesk, viewAllKeepsEveryJointOffTheTitleAndTheCaption) {
  pltWin* plots[] = {openScanned("tower.i"), openScanned("jacket.i")};
  for (pltWin* w : plots) ASSERT_NE(w, nullptr);
  const QSize screen = frm->screen()->availableGeometry().size();
  frm->showMaximized();
  EXPECT_TRUE(QTest::qWaitFor([&] { return frm->width() > screen.width() * 3 / 4; }, 5000));
  settle();
  int roomy = 0;
  for (int layout : {CM_WINTILE, CM_WINCASCADE}) {
    SCOPED_TRACE(layout == CM_WINTILE ? "Tile" : "Cascade");
    frm->action(layout)->trigger();
    settle();
    for (pltWin* w : plots) {
      SCOPED_TRACE(w->get_doc()->get_fileName());
      frm->get_mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
      settle();
      frm->action(CM_VIEWALL)->trigger();
      settle();
      const pltView& v = w->view();
      ASSERT_EQ(v.get_height(), w->height()) << "painted at the window's size";
      const std::vector<pltView::drawnTxt>& caption = v.get_caption();
      ASSERT_GE(caption.size(), 3u) << "the title and the loading's two lines";
      const bool room = v.get_height() >= 150;
      roomy += room;
      int fx1 = 0, fy1 = 0, fx2 = 0, fy2 = 0;
      v.model_box(fx1, fy1, fx2, fy2);
      Model* m = w->get_model();
      constexpr int MARK = 2;  // a joint's mark reaches this far round it
      for (int i = 1; i <= m->get_joiLst()->get_n(); ++i) {
        const point& p = *v.prjAsn.at(i);
        const int x = static_cast<int>(std::lround(p.x)), y = static_cast<int>(std::lround(p.y));
        const std::string at = std::string(m->get_joiNme(i)) + " at " + std::to_string(x) + "," +
                               std::to_string(y) + " in " + std::to_string(v.get_width()) + "x" +
                               std::to_string(v.get_height());
        EXPECT_TRUE(x - MARK > fx1 && x + MARK < fx2 && y - MARK > fy1 && y + MARK < fy2)
            << at << " out of the frame";
        for (const pltView::drawnTxt& c : caption) {
          const bool under = x + MARK >= c.x && x - MARK < c.x + c.w && y - MARK <= c.y &&
                             y + MARK > c.y - c.h;
          EXPECT_FALSE(room && under) << at << " under \"" << c.text << "\"";
        }
      }
    }
  }
  EXPECT_GT(roomy, 0) << "no window of 150 pixels: the screen is too small for the test";
}
