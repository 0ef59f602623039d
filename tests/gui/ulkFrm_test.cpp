// The frame driven through its actions as a user drives it: the whole run on a model, the close
// sequence and what may and may not happen while a run pumps window messages.
#include <sys/stat.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <QImage>
#include <set>
#include <sstream>

#include "app/CmdGUI.h"
#include "app/DomeDlg.h"
#include "app/QtHost.h"
#include "app/cmdTable.h"
#include "app/msgNav.h"
#include "app/proDlgWin.h"
#include "app/runDriver.h"
#include "app/toolIcons.h"
#include "app/ulkDlg.h"
#include "foundation/Message_log.h"
#include "foundation/desk/cmdTarget.h"
#include "foundation/docSlots.h"
#include "foundation/desk/frmCmd.h"
#include "foundation/lineStyle.h"
#include "foundation/strFun.h"
#include "model/Model.h"
#include "plot/pltWin.h"
#include "tests/gui/deskTest.h"

namespace {

// The line of joint 3's first loading in the displacement report.
std::string tipLine(const std::string& report) {
  std::istringstream in(report);
  std::string line;
  bool inDis = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find("List Joint Displacements") != std::string::npos) inDis = true;
    if (inDis && line.rfind(" 3 ", 0) == 0) return line;
  }
  return {};
}

std::string docText(txtDoc* d) {
  std::string s;
  for (int i = 0; d && i < d->get_nLin(); ++i) s += std::string(d->get_sLin(i)) + "\n";
  return s;
}

}  // namespace

TEST_F(Desk, solveThroughTheMenuMatchesTheBatchRun) {
  // The batch run's report of the same model, made by the program itself.
  TmpDir batch("ulk_gui_batch");
  fs::copy_file(fs::path(ULK_EXAMPLES) / "cantilever.i", batch.path / "cantilever.i");
  std::string cmd =
      "cd '" + batch.path.string() + "' && BATCHRUN=1 '" ULK_EXE "' cantilever.i >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::string want = tipLine(readFile(batch.path / "cantilever.o"));
  ASSERT_FALSE(want.empty());

  fs::copy_file(fs::path(ULK_EXAMPLES) / "cantilever.i", dir.path / "cantilever.i");
  ASSERT_TRUE(frm->open_file("cantilever.i"));
  Model* m = get_curModel();
  ASSERT_NE(m, nullptr);
  // While the run waits for OK, the log and the output lie open side by side: no window
  // covers another.
  std::vector<std::string> covered;
  auto* t = new QTimer;
  QObject::connect(t, &QTimer::timeout, [&, t] {
    auto* d = dynamic_cast<proDlgWin*>(get_proDlg());
    if (!d || !d->is_finished()) return;
    const auto subs = frm->get_mdiArea()->subWindowList();
    for (QMdiSubWindow* a : subs)
      for (QMdiSubWindow* b : subs)
        if (a < b && a->geometry().intersects(b->geometry()))
          covered.push_back(a->windowTitle().toStdString() + " / " +
                            b->windowTitle().toStdString());
    t->stop();
    t->deleteLater();
  });
  t->start(5);
  pressOkWhenOffered();
  frm->action(CM_RUNSOLVE)->trigger();
  EXPECT_FALSE(prg_isProgress());
  EXPECT_EQ(tipLine(docText(m->get_outDoc())), want);
  EXPECT_EQ(count(logText(), "Run Solve"), 1);
  EXPECT_TRUE(covered.empty()) << covered.front();
  EXPECT_NE(get_msgWin(), nullptr);
}

TEST_F(Desk, exitWithAModifiedInputAsksAndCancelKeepsTheFrame) {
  writeFile(dir.path / "a.i", readFile(fs::path(ULK_EXAMPLES) / "cantilever.i"));
  ASSERT_TRUE(frm->open_file("a.i"));
  get_curModel()->get_inpDoc()->add_txt("// edited", STY_PLAIN);
  get_curModel()->get_inpDoc()->set_modified(1);
  answers = {boxAns::CANCEL};
  frm->action(CM_FILEEXIT)->trigger();
  QApplication::processEvents();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Save file?|File {a.i} modified, save changes?");
  EXPECT_TRUE(frm->isVisible());
  EXPECT_FALSE(get_exitFlags() & EXIT_ENDING);
  EXPECT_GT(nChildren(), 0);
}

// A child that refuses to close (its save failed) refuses the frame's close: the program
// goes on, and a later run is not stopped by a stale ending flag.
TEST_F(Desk, aChildThatRefusesKeepsTheFrameRunning) {
  writeFile(dir.path / "notes.txt", "first\n");
  writeFile(dir.path / "m.i", readFile(fs::path(ULK_EXAMPLES) / "cantilever.i"));
  txtDoc* notes = frm->open_txtDoc("notes.txt", 1, 0);
  ASSERT_NE(notes, nullptr);
  notes->add_txt("second", STY_PLAIN);
  notes->set_modified(1);
  fs::remove(dir.path / "notes.txt");
  block_file(dir.path / "notes.txt");
  ASSERT_TRUE(frm->open_file("m.i"));

  frm->close();
  QApplication::processEvents();
  EXPECT_TRUE(frm->isVisible());
  EXPECT_FALSE(get_exitFlags() & EXIT_ENDING);
  EXPECT_NE(frm->find_txtWin("notes.txt"), nullptr);

  Msg.clear();
  ASSERT_TRUE(frm->open_file("m.i"));
  pressOkWhenOffered();
  frm->action(CM_RUNSCAN)->trigger();
  EXPECT_EQ(count(logText(), "Run Scan"), 1);
  EXPECT_TRUE(get_curModel() && get_curModel()->get_scanned());
  notes->set_modified(0);
}

// Close, Close All and Solve arrive while the scan pumps messages: the run ends first, no
// second run starts under it, and the frame closes only once the driver returned.
TEST_F(Desk, commandsQueuedDuringAScanWaitForIt) {
  std::string in = "units: m\njoints\n";
  for (int i = 1; i <= 10000; ++i)
    in += "  " + std::to_string(i) + ": " + std::to_string(i) + " 0 0\n";
  writeFile(dir.path / "big.i", in);
  ASSERT_TRUE(frm->open_file("big.i"));
  // Every look at the clock is two seconds later: each tick of the scan lets messages through.
  long long now = 0;
  get_qtHost()->set_clock([&now] { return now += 2000; });
  QTimer::singleShot(0, frm.get(), [this] {
    frm->close();
    frm->command(CM_WINCLOSEALL);
    frm->command(CM_RUNSOLVE);
  });
  pressOkWhenOffered();  // only a run the close failed to stop gets this far
  frm->command(CM_RUNSOLVE);
  EXPECT_EQ(count(logText(), "Run Scan"), 1);
  EXPECT_EQ(count(logText(), "Run Solve"), 0);
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_FALSE(frm->isVisible());
  EXPECT_EQ(get_modelSlot(0), nullptr);
}

// In the wait for OK, Scan ends the wait as OK; the Scan itself runs once the first run
// returned, and waits for its own OK.
TEST_F(Desk, scanDuringTheWaitForOkEndsItFirst) {
  fs::copy_file(fs::path(ULK_EXAMPLES) / "cantilever.i", dir.path / "c.i");
  ASSERT_TRUE(frm->open_file("c.i"));
  bool asked = false;
  auto* poll = new QTimer(frm.get());
  QObject::connect(poll, &QTimer::timeout, [&, poll] {
    auto* d = dynamic_cast<proDlgWin*>(get_proDlg());
    if (asked || !d || !d->is_finished() || d->cancelled()) return;
    asked = true;
    poll->stop();
    EXPECT_TRUE(frm->is_running());
    EXPECT_TRUE(frm->command(CM_RUNSCAN));
  });
  poll->start(10);
  frm->command(CM_RUNSOLVE);  // returns only when its wait ended
  ASSERT_TRUE(asked);
  EXPECT_FALSE(frm->is_running());
  bool second = false;
  QTimer::singleShot(0, frm.get(), [&] {
    second = frm->is_running();
    pressOkWhenOffered();
  });
  for (int i = 0; i < 100 && !second; ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_TRUE(second);
  EXPECT_EQ(count(logText(), "Run Solve"), 1);
}

// A document in a slot stays the slot's when a model takes it as its input.
TEST_F(Desk, aNinthModelOpensAsTextAndIsSharedLater) {
  std::string model = readFile(fs::path(ULK_EXAMPLES) / "cantilever.i");
  for (int i = 1; i <= 9; ++i) {
    std::string n = "m" + std::to_string(i) + ".i";
    writeFile(dir.path / n, model);
    ASSERT_TRUE(frm->open_file(n.c_str())) << n;
  }
  EXPECT_TRUE(count(logText(), "Cannot open more than [8] models") == 1) << logText();
  // A warning: no error that would stop a run or switch on the error navigation.
  EXPECT_EQ(Msg.get_nErr(), 0);
  EXPECT_EQ(Msg.get_nWar(), 1);
  txtDoc* asText = get_docSlot(0);
  ASSERT_NE(asText, nullptr);
  EXPECT_STREQ(asText->get_fileName(), "m9.i");

  // Closing every window of m1 frees its model slot.
  for (QMdiSubWindow* sw : frm->get_mdiArea()->subWindowList()) {
    if (sw->windowTitle() == "m1.i" || sw->windowTitle() == "m1.o") sw->close();
  }
  // Closed windows go through deleteLater; outside an event loop it needs asking.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(get_modelSlot(0), nullptr);
  ASSERT_TRUE(frm->open_model("m9.i", 1, 0));
  ASSERT_NE(get_modelSlot(0), nullptr);
  EXPECT_EQ(get_modelSlot(0)->get_inpDoc(), asText);
  // Exit: the model goes first and leaves the slot's document to the slot (ASan watches).
  frm->close();
  QApplication::processEvents();
  EXPECT_FALSE(frm->isVisible());
}

// Save As renames the saved document's windows, not the active one's: the log stays the log
// and its exit save cannot overwrite the model.
TEST_F(Desk, saveAsRenamesTheSavedDocumentNotTheActiveWindow) {
  std::string model = readFile(fs::path(ULK_EXAMPLES) / "cantilever.i");
  writeFile(dir.path / "a.i", model);
  ASSERT_TRUE(frm->open_file("a.i"));
  Model* m = get_curModel();
  Msg.info("a line of the log");
  Msg.upd_txtWin();
  txtWin* log = frm->find_txtWin("msg.log");
  ASSERT_NE(log, nullptr);
  frm->get_mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(log->parentWidget()));
  ASSERT_EQ(get_curModel(), m);
  fileNames = {"b.i"};
  ASSERT_TRUE(frm->command(CM_FILESAVEAS));
  EXPECT_STREQ(m->get_inpNme(), "b.i");
  EXPECT_STREQ(log->get_fileName(), "msg.log");
  frm->close();
  QApplication::processEvents();
  Msg.get_logDoc()->save(nullptr);
  EXPECT_TRUE(has(readFile(dir.path / "b.i"), "sections HE200A")) << readFile(dir.path / "b.i");
  EXPECT_FALSE(has(readFile(dir.path / "b.i"), "a line of the log"));
}

// Two new texts saved at close each ask for a name; Cancel there refuses the close.
TEST_F(Desk, nonameDocumentsGetANameEachOrRefuse) {
  frm->command(CM_FILENEWTEXT);
  frm->command(CM_FILENEWTEXT);
  ASSERT_NE(get_docSlot(1), nullptr);
  get_docSlot(0)->add_txt("one", STY_PLAIN);
  get_docSlot(0)->set_modified(1);
  get_docSlot(1)->add_txt("two", STY_PLAIN);
  get_docSlot(1)->set_modified(1);

  answers = {boxAns::YES};
  fileNames = {};  // Cancel in the Save As dialog
  frm->close();
  QApplication::processEvents();
  EXPECT_TRUE(frm->isVisible());
  EXPECT_FALSE(fs::exists(dir.path / "noname"));

  fileNames = {path("t1.txt"), path("t2.txt")};
  frm->close();
  QApplication::processEvents();
  EXPECT_FALSE(frm->isVisible());
  EXPECT_TRUE(has(readFile(dir.path / "t1.txt"), "one"));
  EXPECT_TRUE(has(readFile(dir.path / "t2.txt"), "two"));
  EXPECT_FALSE(fs::exists(dir.path / "noname"));
}

TEST_F(Desk, aFifoThroughFileOpenIsRefusedWithoutAWindow) {
  ASSERT_EQ(mkfifo(path("pipe.i").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(path("pipe.txt").c_str(), 0600), 0);
  for (const char* name : {"pipe.i", "pipe.txt"}) {
    SCOPED_TRACE(name);
    boxes.clear();
    fileNames = {path(name)};
    frm->command(CM_FILEOPEN);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(has(boxes[0], "Cannot read file {" + path(name) + "}")) << boxes[0];
    EXPECT_EQ(nChildren(), 0);
    EXPECT_EQ(get_modelSlot(0), nullptr);
    EXPECT_EQ(get_docSlot(0), nullptr);
  }
}

TEST_F(Desk, runCommandsAreGreyedWithoutAModelAndWhileRunning) {
  frm->upd_enablers();
  EXPECT_FALSE(frm->action(CM_RUNSOLVE)->isEnabled());
  EXPECT_TRUE(frm->action(CM_FILEOPEN)->isEnabled());
  fs::copy_file(fs::path(ULK_EXAMPLES) / "cantilever.i", dir.path / "c.i");
  ASSERT_TRUE(frm->open_file("c.i"));
  frm->upd_enablers();
  EXPECT_TRUE(frm->action(CM_RUNSOLVE)->isEnabled());
  bool seen = false;
  // During the run Run, Save As, Close All and Exit are grey.
  QTimer::singleShot(0, frm.get(), [&] {
    frm->upd_enablers();
    seen = true;
    EXPECT_FALSE(frm->action(CM_RUNSOLVE)->isEnabled());
    EXPECT_FALSE(frm->action(CM_FILESAVEAS)->isEnabled());
    auto* d = dynamic_cast<proDlgWin*>(get_proDlg());
    ASSERT_NE(d, nullptr);
    if (!d->is_finished()) {
      EXPECT_FALSE(frm->action(CM_WINCLOSEALL)->isEnabled());
      EXPECT_FALSE(frm->action(CM_FILEEXIT)->isEnabled());
    }
  });
  pressOkWhenOffered();
  frm->command(CM_RUNSOLVE);
  EXPECT_TRUE(seen);
}

TEST_F(Desk, statusBarFontsAndFileTypeOrder) {
  frm->set_staGad("0123456789012345678901234");
  EXPECT_EQ(frm->get_staGad(), "01234567890123456789");
  frm->set_staMsg("");
  frm->set_staMsg("scanning");
  EXPECT_EQ(frm->get_staMsg(), "scanning");
  EXPECT_TRUE(QFontInfo(frm->get_font(0)).fixedPitch());
  EXPECT_EQ(QFontInfo(frm->get_font(0)).pixelSize(), FONT_PX);
  EXPECT_TRUE(frm->get_font(1).bold());
  EXPECT_TRUE(frm->get_font(2).italic());
  struct Case {
    int type, idx;
  } cases[] = {{FT_ULK, 1}, {FT_OUT, 2},  {FT_FEMAP, 8},
               {FT_BIN, 9}, {FT_TXT, 10}, {FT_UNKNOWN, 10}};
  for (const Case& c : cases) EXPECT_EQ(typIdx(c.type), c.idx) << c.type;
}

// Each new child window opens wholly inside the MDI area's visible part, however many came
// before it.
TEST_F(Desk, newChildWindowsOpenInsideTheVisibleArea) {
  frm->setGeometry(40, 40, 700, 500);
  QApplication::processEvents();
  const std::string model = readFile(fs::path(ULK_EXAMPLES) / "cantilever.i");
  std::vector<std::string> outside;
  auto look = [&] {
    const QRect view = frm->get_mdiArea()->viewport()->rect();
    for (QMdiSubWindow* sw : frm->get_mdiArea()->subWindowList())
      if (!view.contains(sw->geometry())) outside.push_back(sw->windowTitle().toStdString());
  };
  for (int i = 1; i <= 4; ++i) {
    const std::string n = "m" + std::to_string(i) + ".i";
    writeFile(dir.path / n, model);
    fileNames = {path(n.c_str())};
    frm->command(CM_FILEOPEN);
    QApplication::processEvents();
    look();
    pressOkWhenOffered();
    frm->command(CM_RUNSOLVE);
    QApplication::processEvents();
    look();
  }
  EXPECT_TRUE(outside.empty()) << outside.front();
}

// A frame made smaller brings its children back into the visible area, however they were
// placed: none is left beyond the edge where nothing could reach it.
TEST_F(Desk, shrinkingTheFrameKeepsTheChildrenInSight) {
  frm->setGeometry(40, 40, 900, 700);
  QApplication::processEvents();
  const std::string model = readFile(fs::path(ULK_EXAMPLES) / "cantilever.i");
  for (const char* n : {"a.i", "b.i"}) {
    writeFile(dir.path / n, model);
    ASSERT_TRUE(frm->open_file(n));
  }
  frm->command(CM_WINTILE);
  QApplication::processEvents();
  ASSERT_GE(nChildren(), 2);
  frm->resize(500, 380);
  QTest::qWait(50);
  QApplication::processEvents();
  const QRect view = frm->get_mdiArea()->viewport()->rect();
  ASSERT_LT(view.width(), 700);
  for (QMdiSubWindow* sw : frm->get_mdiArea()->subWindowList())
    EXPECT_TRUE(view.contains(sw->geometry()))
        << sw->windowTitle().toStdString() << " at " << sw->geometry().x() << ","
        << sw->geometry().y() << " " << sw->width() << "x" << sw->height();
}

// The Window menu lists the children, the active one checked, a model's text and plot
// windows told apart; choosing one activates it.
TEST_F(Desk, theWindowMenuListsAndActivatesTheChildren) {
  fs::copy_file(fs::path(ULK_EXAMPLES) / "cantilever.i", dir.path / "c.i");
  ASSERT_TRUE(frm->open_file("c.i"));
  pressOkWhenOffered();
  frm->command(CM_RUNSOLVE);
  QMenu* win = frm->top_menu("&Window");
  ASSERT_NE(win, nullptr);
  auto entries = [&] {
    emit win->aboutToShow();
    std::vector<QAction*> out;
    for (QAction* a : win->actions())
      if (a->objectName().startsWith("win")) out.push_back(a);
    return out;
  };
  const auto subs = frm->get_mdiArea()->subWindowList(QMdiArea::CreationOrder);
  auto list = entries();
  ASSERT_EQ(list.size(), static_cast<size_t>(subs.size()));
  std::set<QString> texts;
  for (size_t i = 0; i < list.size(); ++i) {
    texts.insert(list[i]->text());
    EXPECT_EQ(list[i]->isChecked(), subs[i] == frm->get_mdiArea()->activeSubWindow()) << i;
  }
  EXPECT_EQ(texts.size(), list.size()) << "two entries read alike";
  int text = 0, plot = 0;
  for (const QString& t : texts) {
    text += t.endsWith(" c.i");
    plot += t.endsWith(" c.i (plot)");
  }
  EXPECT_EQ(text, 1);
  EXPECT_EQ(plot, 1);
  for (size_t i = 0; i < list.size(); ++i) {
    list[i]->trigger();
    EXPECT_EQ(frm->get_mdiArea()->activeSubWindow(), subs[static_cast<int>(i)]) << i;
    list = entries();
    EXPECT_TRUE(list[i]->isChecked());
  }
}

// A box shows its text with the message log's fixed-width breaks taken out, so that it wraps
// at blanks and never splits a word; breaks of the text's own stay.
TEST(BoxText, fixedWidthBreaksComeOutOwnBreaksStay) {
  const std::string own = "line one\nline two that is longer than 26";
  const std::string cases[] = {
      "File {/tmp/work/tower.i} modified, save changes?",
      "Do you want to save the input file?",
      "Continue search from start?",
      "abcdefghijklmnopqrstuvwxyz0123456789abcdefghijklmnop",  // exactly two widths
      "short",
  };
  for (const std::string& c : cases) {
    char buf[MSGBUF_LEN];
    std::snprintf(buf, sizeof buf, "%s", c.c_str());
    wrap_txt(buf, BOX_WRAP_WIDTH, MSGBUF_LEN);
    EXPECT_EQ(box_text(buf).toStdString(), c) << buf;
  }
  EXPECT_EQ(box_text(own.c_str()).toStdString(), own);
}

// A file named on the command line that is not there: the box the batch run's text names,
// and no window, model or run.
TEST_F(Desk, aMissingCommandLineFileIsABoxAndNoWindows) {
  set_cmdLineFile("nosuch.i");
  set_startMode(2);
  frm->evStartRun();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Erruer|Cannot read file {nosuch.i}");
  EXPECT_EQ(nChildren(), 0);
  EXPECT_EQ(get_modelSlot(0), nullptr);
  EXPECT_EQ(get_proDlg(), nullptr);
  set_startMode(0);
}

// A run without errors or warnings hands the keyboard to the model's plot window; a run with
// them shows the first message. A finished prompt command gives the plot the keyboard back.
TEST_F(Desk, theKeyboardGoesToThePlotAfterACleanRunAndAPromptCommand) {
  writeFile(dir.path / "c.i", cleanCantilever());
  ASSERT_TRUE(frm->open_file("c.i"));
  pressOkWhenOffered();
  frm->command(CM_RUNSOLVE);
  ASSERT_EQ(Msg.get_nErrWar(), 0) << logText();
  QWidget* plot = frm->find_pltWin("c.i");
  ASSERT_NE(plot, nullptr);
  QMdiSubWindow* active = frm->get_mdiArea()->activeSubWindow();
  EXPECT_TRUE(active && active->widget() == plot)
      << (active ? active->windowTitle().toStdString() : "none");
  EXPECT_EQ(frm->focusWidget(), plot);

  // The message window takes the keyboard for a prompt; its end gives it back.
  Msg.show();
  active = frm->get_mdiArea()->activeSubWindow();
  ASSERT_TRUE(active && active->widget() != plot);
  cmdGUI.reset();
  active = frm->get_mdiArea()->activeSubWindow();
  EXPECT_TRUE(active && active->widget() == plot);

  // A warning in the input: the run shows it instead.
  writeFile(dir.path / "w.i", readFile(fs::path(ULK_EXAMPLES) / "cantilever.i") + "nonsense\n");
  ASSERT_TRUE(frm->open_file("w.i"));
  Msg.clear();
  pressOkWhenOffered();
  frm->command(CM_RUNSCAN);
  ASSERT_GT(Msg.get_nErrWar(), 0);
  active = frm->get_mdiArea()->activeSubWindow();
  EXPECT_TRUE(active && dynamic_cast<txtWin*>(active->widget()));
}

// The frame and its children show the program's icon, not the platform's default.
TEST_F(Desk, theFrameAndItsChildrenShowTheProgramsIcon) {
  writeFile(dir.path / "a.txt", "a\n");
  ASSERT_TRUE(frm->open_file("a.txt"));
  const QIcon& icon = frm->windowIcon();
  ASSERT_FALSE(icon.isNull());
  const QImage pic = icon.pixmap(32, 32).toImage();
  EXPECT_EQ(pic.pixelColor(16, 3), QColor(40, 80, 160)) << "the blue ground";
  for (QMdiSubWindow* sw : frm->get_mdiArea()->subWindowList())
    EXPECT_EQ(sw->windowIcon().cacheKey(), icon.cacheKey()) << sw->windowTitle().toStdString();
}

// A menu echo of the plot starts a line of its own; the plot's own notices name no input
// file and line.
TEST_F(Desk, plotEchoesAreLinesAndItsNoticesNameNoInputLine) {
  writeFile(dir.path / "c.i", cleanCantilever());
  ASSERT_TRUE(frm->open_file("c.i"));
  pressOkWhenOffered();
  frm->command(CM_RUNSOLVE);
  pltWin* plot = frm->find_pltWin("c.i");
  ASSERT_NE(plot, nullptr);
  get_qtHost()->set_dlgAnswerer([](ulkDlg* d) { d->reject(); });
  ASSERT_EQ(plot->cmd_state(CM_VIEWSETTINGS), cmdState::ON);
  plot->cmd_run(CM_VIEWSETTINGS);
  get_qtHost()->set_dlgAnswerer(nullptr);
  EXPECT_TRUE(has(logText(), "\nView> Settings\n")) << logText();

  plot->view()._SLDD._wDeform = 0;
  plot->view().find_defCtlPnt();
  const std::string log = logText();
  const size_t at = log.find("without _SLDD._wDeform");
  ASSERT_NE(at, std::string::npos) << log;
  const std::string line = log.substr(log.rfind('\n', at) + 1, at - log.rfind('\n', at) - 1);
  EXPECT_FALSE(has(line, "c.i")) << line;
  MsgRef ref;
  EXPECT_LT(find_msgRef(Msg.get_logDoc(), 0, 1, &ref), 0) << ref.file;
}

// A new model opens its input window and one plot window of it, and reads no file it has not
// got: File > New > Model and File > New > Dome (answered OK) leave no warning in the log, and
// the dome's one plot window draws the dome.
TEST_F(Desk, aNewModelOpensItsTwoWindowsAndReadsNoFile) {
  get_qtHost()->set_dlgAnswerer([](ulkDlg* d) {
    auto* order = d->findChild<QLineEdit*>(QString::number(IDC_DOME_ORDER));
    ASSERT_NE(order, nullptr);
    order->setText("3");
    d->accept();
  });
  struct Case {
    int cmd;
    bool dome;
  } cases[] = {{CM_FILENEWMODEL, false}, {CM_FILENEWDOME, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cmd);
    Msg.clear();
    ASSERT_TRUE(frm->command(c.cmd));
    QApplication::processEvents();
    Model* m = get_curModel();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->_joiLst.get_n() > 0, c.dome);
    EXPECT_EQ(Msg.get_nErrWar(), 0) << logText();
    EXPECT_FALSE(has(logText(), "failed to open")) << logText();
    std::vector<std::string> kinds;
    for (QMdiSubWindow* sw : frm->get_mdiArea()->subWindowList(QMdiArea::CreationOrder)) {
      auto* t = dynamic_cast<txtWin*>(sw->widget());
      auto* p = dynamic_cast<pltWin*>(sw->widget());
      if (t && t->get_doc() == m->get_inpDoc()) kinds.push_back("text");
      if (p && p->get_doc() == m->get_inpDoc()) {
        kinds.push_back("plot");
        // The labels are black on white; the members are drawn in colour.
        const QImage pic = p->grab().toImage();
        int coloured = 0;
        for (int y = 0; y < pic.height(); ++y)
          for (int x = 0; x < pic.width(); ++x) {
            const QColor k = pic.pixelColor(x, y);
            coloured += k.red() != k.green() || k.green() != k.blue();
          }
        EXPECT_EQ(coloured > 100, c.dome) << coloured << (c.dome ? ": an empty plot" : "");
      }
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"text", "plot"}));
    // The next new model is another noname: this one goes first, its windows with it.
    m->get_inpDoc()->set_modified(0);
    m->set_edited(0);
    frm->command(CM_WINCLOSEALL);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }
  get_qtHost()->set_dlgAnswerer(nullptr);
}

// Two new models are both noname.i; what was typed into the first stays its own when a dome
// follows, and each model keeps its own input document.
TEST_F(Desk, aDomeAfterANewModelLeavesTheTypedModelAlone) {
  get_qtHost()->set_dlgAnswerer([](ulkDlg* d) { d->accept(); });
  ASSERT_TRUE(frm->command(CM_FILENEWMODEL));
  QApplication::processEvents();
  Model* first = get_curModel();
  ASSERT_NE(first, nullptr);
  txtDoc* typed = first->get_inpDoc();
  ASSERT_NE(typed, nullptr);
  typed->add_txt("joints", 0);
  typed->set_modified(1);
  ASSERT_TRUE(frm->command(CM_FILENEWDOME));
  QApplication::processEvents();
  Model* dome = get_curModel();
  ASSERT_NE(dome, first);
  EXPECT_NE(dome->get_inpDoc(), typed);
  EXPECT_EQ(first->get_inpDoc(), typed);
  EXPECT_EQ(typed->get_model(), first);
  ASSERT_GE(typed->get_nLin(), 1);
  EXPECT_STREQ(typed->get_sLin(0), "joints");
  EXPECT_GT(dome->_joiLst.get_n(), 0);
  get_qtHost()->set_dlgAnswerer(nullptr);
  for (Model* m : {first, dome}) {
    m->get_inpDoc()->set_modified(0);
    m->set_edited(0);
  }
  answers = {boxAns::NO, boxAns::NO, boxAns::NO, boxAns::NO};
}
