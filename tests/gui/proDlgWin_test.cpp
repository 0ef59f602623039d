// The progress dialog: its time texts on a stepped clock, its gauges, the one place of OK and
// Cancel, the keys it takes, and its place at the MDI area's top-right.
#include "app/proDlgWin.h"

#include <memory>

#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include "foundation/desk/frmCmd.h"
#include "foundation/lineStyle.h"
#include "model/Model.h"
#include "tests/gui/deskTest.h"

struct ProDesk : Desk {
  long long now = 0;
  proDlgWin* dlg = nullptr;
  void SetUp() override {
    Desk::SetUp();
    get_qtHost()->set_clock([this] { return now; });
    fs::copy_file(fs::path(ULK_EXAMPLES) / "cantilever.i", dir.path / "c.i");
    ASSERT_TRUE(frm->open_file("c.i"));
    ASSERT_TRUE(prg_create());
    dlg = dynamic_cast<proDlgWin*>(get_proDlg());
    ASSERT_NE(dlg, nullptr);
    dlg->restart();
  }
  void TearDown() override {
    prg_delete();
    Desk::TearDown();
  }
};

TEST_F(ProDesk, timeTextsAndTheStopAtFinish) {
  struct Case {
    long long ms;
    const char* text;
  } cases[] = {{500, " 0.5"}, {75000, " 1:15"}, {3725000, "1:02:05"}};
  for (const Case& c : cases) {
    now = c.ms;
    dlg->sho_time();
    EXPECT_EQ(dlg->timeText(), c.text);
  }
  dlg->finish();
  now += 10000;
  dlg->sho_time();
  EXPECT_EQ(dlg->timeText(), "1:02:05");
}

TEST_F(ProDesk, gaugesFollowTheirTotals) {
  dlg->set_solPct(5);  // no total yet: 5 becomes it
  EXPECT_EQ(dlg->gauge(1)->value(), 100);
  EXPECT_EQ(dlg->gauge(0)->value(), 100);
  // The solver's steps through the dialog interface bring their total along.
  static_cast<proDlg*>(dlg)->sho_solStep(3, 12);
  EXPECT_EQ(dlg->gauge(1)->value(), 25);
  static_cast<proDlg*>(dlg)->sho_solStep(12, 0);  // total kept
  EXPECT_EQ(dlg->gauge(1)->value(), 100);
  ASSERT_EQ(get_curModel()->get_loaLst()->get_n(), 0);  // not scanned: no loadings
  dlg->nLoadsDone(1);
  EXPECT_EQ(dlg->gauge(2)->value(), 0);
}

TEST_F(ProDesk, oneButtonPlaceCancelThenOkAndOnlyEnterCounts) {
  EXPECT_EQ(dlg->button()->text(), "Cancel");
  QTest::keyClick(dlg, Qt::Key_Escape);
  QTest::keyClick(dlg, Qt::Key_A);
  EXPECT_FALSE(dlg->cancelled());
  dlg->finish();
  EXPECT_EQ(dlg->button()->text(), "OK");
  QTest::keyClick(dlg, Qt::Key_Return);
  EXPECT_TRUE(dlg->cancelled());
  EXPECT_FALSE(prg_isProgress());
  EXPECT_FALSE(has(logText(), "Cancelled by user"));

  // A new run: Cancel again, and Cancel by the close box says so in the log.
  dlg->restart();
  EXPECT_EQ(dlg->button()->text(), "Cancel");
  EXPECT_TRUE(prg_isProgress());
  dlg->close();
  EXPECT_FALSE(prg_isProgress());
  EXPECT_TRUE(has(logText(), "Cancelled by user"));
}

TEST_F(ProDesk, sitsAtTheMdiAreasTopRightAndStaysOnTheScreen) {
  frm->setGeometry(20, 30, 600, 400);
  QApplication::processEvents();
  dlg->place();
  QWidget* area = frm->get_mdiArea();
  QRect a(area->mapToGlobal(QPoint(0, 0)), area->size());
  EXPECT_EQ(dlg->frameGeometry().right(), a.right());
  EXPECT_EQ(dlg->frameGeometry().top(), a.top());
  // A frame pushed past the screen's right edge: the dialog comes back onto the screen.
  QRect screen = frm->screen()->geometry();
  frm->move(screen.right() - 100, 0);
  QApplication::processEvents();
  dlg->place();
  EXPECT_LE(dlg->frameGeometry().right(), screen.right());
  EXPECT_GE(dlg->frameGeometry().left(), screen.left());
}

// Presses Enter, as a person would, once the run's dialog shows its OK: into whatever widget
// holds the focus then, whose object name goes to *focused.
static void enterWhenTheRunEnds(QString* focused = nullptr) {
  auto* t = new QTimer;
  auto since = std::make_shared<QElapsedTimer>();
  QObject::connect(t, &QTimer::timeout, [focused, since, t] {
    auto* d = dynamic_cast<proDlgWin*>(get_proDlg());
    if (!d || !d->is_finished() || d->cancelled()) return;
    // A window manager activates asynchronously: a person's key comes some time after the
    // dialog shows its OK, so give the activation a moment, as long as a person would.
    if (!since->isValid()) since->start();
    if (!d->isActiveWindow() && since->elapsed() < 2000) return;
    t->stop();
    t->deleteLater();
    QWidget* w = QApplication::focusWidget();
    if (focused) *focused = w ? w->objectName() : "none";
    if (w) QTest::keyClick(w, Qt::Key_Return);
    if (!d->cancelled()) d->cmOk();  // not the dialog's key: end the wait all the same
  });
  t->start(10);
}

// Enter after a run is OK, on the first run and on the next: the dialog holds the keyboard,
// so the key never reaches the input window behind it.
TEST_F(Desk, enterAfterARunIsOkAndLeavesTheInputAlone) {
  fs::copy_file(fs::path(ULK_EXAMPLES) / "cantilever.i", dir.path / "c.i");
  ASSERT_TRUE(frm->open_file("c.i"));
  Model* m = get_curModel();
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    const int nLin = m->get_nInpLin();
    QString focused = "none";
    enterWhenTheRunEnds(&focused);
    frm->command(CM_RUNSOLVE);
    EXPECT_EQ(focused, "1");  // the dialog's OK button
    EXPECT_FALSE(prg_isProgress());
    EXPECT_EQ(m->get_nInpLin(), nLin);
    EXPECT_FALSE(m->get_inpModified());
    // An edit of the input would have cleared the scanned flag.
    EXPECT_TRUE(m->get_scanned());
  }
}

namespace {
// The cantilever with a member on a joint it lacks, opened: a run of it ends with an error,
// and the OK hands the keyboard to the input at that line.
Model* open_lostMember(Desk& d) {
  std::string text = readFile(fs::path(ULK_EXAMPLES) / "cantilever.i");
  const size_t at = text.find("  B2: 2 3\n");
  if (at == std::string::npos) return nullptr;
  text.insert(at + 10, "  B3: 3 99\n");
  writeFile(d.dir.path / "c.i", text);
  return d.frm->open_file("c.i") ? get_curModel() : nullptr;
}

std::vector<std::string> lines_of(txtDoc* d) {
  std::vector<std::string> v;
  for (int i = 0; i < d->get_nLin(); ++i) v.push_back(d->get_sLin(i));
  return v;
}
}  // namespace

// After a run with errors the OK hands the keyboard to the input at the first message's line.
// The key that closed the dialog, pressed once more at once or held down, edits nothing there;
// once the moment has passed, Enter edits as ever.
TEST_F(Desk, aSecondEnterAfterTheRunsOkLeavesTheInputAlone) {
  // Outlives the test body: the fixture's tear-down still reads the clock.
  static long long now;
  now = 0;
  get_qtHost()->set_clock([] { return now; });
  Model* m = open_lostMember(*this);
  ASSERT_NE(m, nullptr);
  txtDoc* inp = m->get_inpDoc();
  auto lines = [inp] { return lines_of(inp); };
  const std::vector<std::string> before = lines();

  enterWhenTheRunEnds();
  frm->command(CM_RUNSOLVE);
  ASSERT_GT(Msg.get_nErr(), 0) << logText();
  txtWin* w = frm->find_txtWin("c.i");
  ASSERT_NE(w, nullptr);
  // The keyboard is the input window's once the window system has passed the activation on.
  EXPECT_TRUE(QTest::qWaitFor([w] { return QApplication::focusWidget() == w; }, 3000));
  const int errLin = inp->get_iCurLin();
  EXPECT_EQ(before[static_cast<size_t>(errLin)], "  B3: 3 99");

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  now += 400;
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
  now += 2000;
  // The closing key still held down: its repeats are the dialog's too.
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
  QApplication::sendEvent(w, &repeat);
  EXPECT_EQ(lines(), before);
  EXPECT_FALSE(m->get_inpModified());
  EXPECT_TRUE(m->get_scanned());

  // A fresh press, after the moment, breaks the line as the user asks.
  QTest::keyClick(w, Qt::Key_Return);
  EXPECT_EQ(inp->get_nLin(), static_cast<int>(before.size()) + 1);
  EXPECT_TRUE(m->get_inpModified());
  inp->set_modified(0);
}

namespace {
// Counts the presses of one key that reach the application, the window system's repeats too.
struct PressCount : QObject {
  int key;
  int n = 0;
  explicit PressCount(int k) : key(k) { QCoreApplication::instance()->installEventFilter(this); }
  ~PressCount() override { QCoreApplication::instance()->removeEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    // A press not taken goes on to the parents: one press, one time stamp.
    if (k->key() == key && k->timestamp() != last) {
      ++n;
      last = k->timestamp();
    }
    return false;
  }
  unsigned long long last = 0;
};
}  // namespace

// The key that answers the dialog after a run with errors, held down for 2.5 s as a person
// may: the window system repeats it long after the moment the input holds confirming keys,
// and none of its repeats edits the input, which has the keyboard. A real key on the display,
// its repeats made by the X server.
TEST_F(Desk, aClosingKeyHeldDownEditsNothingAfterTheRun) {
  if (QGuiApplication::platformName() == "offscreen")
    GTEST_SKIP() << "a held key needs a window system (the xvfb run)";
  const QString xdotool = QStandardPaths::findExecutable("xdotool");
  ASSERT_FALSE(xdotool.isEmpty()) << "xdotool is not installed";
  Model* m = open_lostMember(*this);
  ASSERT_NE(m, nullptr);
  txtDoc* inp = m->get_inpDoc();
  auto lines = [inp] { return lines_of(inp); };
  const std::vector<std::string> before = lines();
  struct Case {
    const char* name;
    int key;
  } cases[] = {{"Return", Qt::Key_Return}, {"space", Qt::Key_Space}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PressCount presses(c.key);
    QProcess hold;
    // The key goes down once the dialog offers OK and has the keyboard, as a person's would.
    auto* t = new QTimer;
    QObject::connect(t, &QTimer::timeout, [&hold, &xdotool, &c, t] {
      auto* d = dynamic_cast<proDlgWin*>(get_proDlg());
      if (!d || !d->is_finished() || d->cancelled() || !d->isActiveWindow()) return;
      t->stop();
      t->deleteLater();
      hold.start("sh", {"-c", QString("'%1' keydown %2 && sleep 2.5 && '%1' keyup %2")
                                  .arg(xdotool, c.name)});
    });
    t->start(10);
    frm->command(CM_RUNSOLVE);
    EXPECT_FALSE(prg_isProgress());
    ASSERT_TRUE(QTest::qWaitFor([&hold] { return hold.state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(hold.exitCode(), 0) << hold.readAllStandardError().toStdString();
    QTest::qWait(300);
    // The window system did repeat the key: else this would show nothing.
    EXPECT_GT(presses.n, 10);
    EXPECT_EQ(lines(), before);
    EXPECT_FALSE(m->get_inpModified());
  }
  // Let go, the key edits again: a fresh press after the moment breaks the line.
  txtWin* w = frm->find_txtWin("c.i");
  ASSERT_NE(w, nullptr);
  QTest::qWait(1100);
  QTest::keyClick(w, Qt::Key_Return);
  EXPECT_EQ(inp->get_nLin(), static_cast<int>(before.size()) + 1);
  inp->set_modified(0);
}
