// Which file a model is and stays: a run after plot edits, Save while the plot stays open, Save
// As onto a file another model holds, the name of a new model, and the Exit question of a model
// among several. Driven by keys and clicks as a user does.
#include <QMdiSubWindow>
#include <QTest>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/desk/frmCmd.h"
#include "foundation/desk/pltHooks.h"
#include "model/Model.h"
#include "plot/pltWin.h"
#include "tests/gui/deskTest.h"
#include "tests/plot/plotModel.h"

namespace {

void settle() {
  for (int k = 0; k < 3; ++k) {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  QApplication::processEvents();
}

void press(ulkFrm* f, int key, Qt::KeyboardModifiers mod = Qt::NoModifier) {
  QApplication::setActiveWindow(f);
  f->activateWindow();
  QTest::keyClick(f, static_cast<Qt::Key>(key), mod);
  settle();
}

std::string ask_of(const char* file) {
  return std::string("Confirm|{") + file + "}: " + PLT_ASK_UPDATE;
}

struct FileDesk : Desk {
  // The text (the square frame) in file, opened and scanned (F9); its plot window.
  pltWin* open_scanned(const char* file, const std::string& text = SQUARE_I) {
    writeFile(dir.path / file, text);
    if (!frm->open_file(file)) return nullptr;
    pressOkWhenOffered();
    press(frm.get(), Qt::Key_F9);
    return frm->find_pltWin(file);
  }
  Model* model_of(pltWin* w) { return w ? w->get_model() : nullptr; }
  long double z_of(Model* m, const char* joint) { return m->get_joiCoo(m->get_iJoi(joint))[2]; }
  // Picks the joint in the plot with the mouse, M, and "0 0 2" with Enter at the prompt.
  void move_up(pltWin* w, const char* joint) {
    Model* m = model_of(w);
    frm->get_mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
    w->refresh(true);
    const point& p = *w->view().prjAsn.at(m->get_iJoi(joint));
    const QPoint at(static_cast<int>(std::lround(p.x)),
                    w->height() - static_cast<int>(std::lround(p.y)));
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
    settle();
    ASSERT_EQ(m->get_joiLst()->nSelected, 1) << joint << " picked";
    QTest::keyClick(w, Qt::Key_M);
    settle();
    txtWin* log = frm->find_txtWin("msg.log");
    ASSERT_NE(log, nullptr);
    QTest::keyClicks(log, "0 0 2");
    QTest::keyClick(log, Qt::Key_Return);
    settle();
    ASSERT_TRUE(m->get_edited()) << logText();
  }
  std::vector<std::string> asked() {
    std::vector<std::string> out = boxes;
    boxes.clear();
    return out;
  }
  void close_all() {
    answers = {boxAns::NO, boxAns::NO, boxAns::NO, boxAns::NO};
    frm->command(CM_WINCLOSEALL);
    settle();
    answers.clear();
    boxes.clear();
  }
};

}  // namespace

// F9 and Ctrl+F9 after a joint was moved in the plot ask the plot's question first: Yes runs the
// edited model, No runs the file and says the edit went, Cancel runs nothing and keeps it.
TEST_F(FileDesk, aRunAfterAPlotEditAsksFirst) {
  struct Case {
    int key;
    Qt::KeyboardModifiers mod;
    int answer;
    long double z;  // of the moved joint once the key did its work
    bool edited, ran, dropped;
  } cases[] = {
      {Qt::Key_F9, Qt::NoModifier, boxAns::YES, 5, false, true, false},
      {Qt::Key_F9, Qt::ControlModifier, boxAns::YES, 5, false, true, false},
      {Qt::Key_F9, Qt::NoModifier, boxAns::NO, 3, false, true, true},
      {Qt::Key_F9, Qt::ControlModifier, boxAns::NO, 3, false, true, true},
      {Qt::Key_F9, Qt::NoModifier, boxAns::CANCEL, 5, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.mod ? "Ctrl+F9 " : "F9 ") << c.answer);
    pltWin* w = open_scanned("sq.i");
    ASSERT_NE(w, nullptr) << logText();
    Model* m = model_of(w);
    move_up(w, "C");
    ASSERT_EQ(z_of(m, "C"), 5);
    Msg.clear();
    boxes.clear();
    answers = {c.answer};
    pressOkWhenOffered();
    press(frm.get(), c.key, c.mod);
    EXPECT_EQ(asked(), std::vector<std::string>{ask_of("sq.i")});
    EXPECT_EQ(z_of(m, "C"), c.z);
    EXPECT_EQ(m->get_edited() != 0, c.edited);
    EXPECT_EQ(has(logText(), "Run Scan"), c.ran) << logText();
    EXPECT_EQ(has(logText(), "model edits dropped: the run reads {sq.i} again"), c.dropped)
        << logText();
    // After a run the model is the text's: closing asks no update question.
    if (!c.edited) {
      answers = {boxAns::NO};
      frm->command(CM_WINCLOSEALL);
      settle();
      for (const std::string& b : asked()) EXPECT_FALSE(has(b, PLT_ASK_UPDATE)) << b;
    }
    close_all();
    EXPECT_EQ(readFile(dir.path / "sq.i"), SQUARE_I) << "nothing saved without a Yes to save";
  }
}

// Ctrl+S writes a plot edit into the file while the plot stays open; a run then reads it back
// without a question.
TEST_F(FileDesk, anEditIsSavedWithoutClosingThePlot) {
  pltWin* w = open_scanned("sq.i");
  ASSERT_NE(w, nullptr) << logText();
  Model* m = model_of(w);
  move_up(w, "C");
  frm->upd_enablers();
  EXPECT_TRUE(frm->action(CM_FILESAVE)->isEnabled());
  boxes.clear();
  press(frm.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(frm->find_pltWin("sq.i"), w) << "the plot stays";
  EXPECT_FALSE(m->get_edited());
  EXPECT_FALSE(m->get_inpModified());
  EXPECT_NE(readFile(dir.path / "sq.i"), SQUARE_I);
  frm->upd_enablers();
  EXPECT_FALSE(frm->action(CM_FILESAVE)->isEnabled());
  pressOkWhenOffered();
  press(frm.get(), Qt::Key_F9);
  for (const std::string& b : asked()) EXPECT_FALSE(has(b, PLT_ASK_UPDATE)) << b;
  EXPECT_TRUE(m->get_scanned()) << logText();
  EXPECT_EQ(z_of(m, "C"), 5) << "the saved file holds the move";
}

// With two models open, Exit names the edited one in its question, and its Yes writes the edit
// into the file and goes on with the exit, with no second question for the same file.
TEST_F(FileDesk, exitNamesTheEditedModelAndItsYesExits) {
  ASSERT_NE(open_scanned("a.i"), nullptr) << logText();
  pltWin* w = open_scanned("b.i");
  ASSERT_NE(w, nullptr) << logText();
  move_up(w, "C");
  boxes.clear();
  answers = {boxAns::YES};
  frm->command(CM_FILEEXIT);
  settle();
  EXPECT_EQ(asked(), std::vector<std::string>{ask_of("b.i")});
  EXPECT_FALSE(frm->isVisible()) << "the exit went on";
  EXPECT_EQ(readFile(dir.path / "a.i"), SQUARE_I);
  EXPECT_NE(readFile(dir.path / "b.i"), SQUARE_I) << "the edit was written back";
  frm.reset();
}

// Save As onto a file that another open model holds is refused with a message: the file keeps
// its bytes and one model stays titled by it.
TEST_F(FileDesk, saveAsOntoAFileAnotherModelHoldsIsRefused) {
  const std::string tower = readFile(fs::path(ULK_EXAMPLES) / "tower.i");
  const std::string portal = readFile(fs::path(ULK_EXAMPLES) / "portal.i");
  writeFile(dir.path / "tower.i", tower);
  writeFile(dir.path / "portal.i", portal);
  ASSERT_TRUE(frm->open_file("tower.i"));
  ASSERT_TRUE(frm->open_file("portal.i"));
  ASSERT_TRUE(frm->open_file("tower.i"));  // to the front
  ASSERT_STREQ(get_curModel()->get_inpNme(), "tower.i");
  boxes.clear();
  fileNames = {path("portal.i")};
  frm->command(CM_FILESAVEAS);
  settle();
  const std::vector<std::string> seen = asked();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(has(seen[0], "is open in another window")) << seen[0];
  EXPECT_EQ(readFile(dir.path / "portal.i"), portal);
  int titled = 0;
  for (QMdiSubWindow* sw : frm->get_mdiArea()->subWindowList())
    titled += sw->windowTitle().endsWith("portal.i") && dynamic_cast<txtWin*>(sw->widget());
  EXPECT_EQ(titled, 1);
  EXPECT_STREQ(get_curModel()->get_inpNme(), "tower.i");
  // Ctrl+S in the portal's window writes the portal's own text.
  txtWin* pt = frm->find_txtWin("portal.i");
  ASSERT_NE(pt, nullptr);
  frm->get_mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(pt->parentWidget()));
  pt->setFocus();
  QTest::keyClicks(pt, "// x");
  press(frm.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(has(readFile(dir.path / "portal.i"), "// x")) << "portal's typing";
  EXPECT_FALSE(has(readFile(dir.path / "portal.i"), "tower")) << "no tower text";
}

// After Save As the plot draws the new name, and the report of the run goes under it; a new
// model's report takes its name as well.
TEST_F(FileDesk, afterSaveAsThePlotAndTheReportFollowTheName) {
  pltWin* w = open_scanned("c.i", readFile(fs::path(ULK_EXAMPLES) / "cantilever.i"));
  ASSERT_NE(w, nullptr) << logText();
  const int renders = w->renders();
  fileNames = {path("c2.i")};
  frm->command(CM_FILESAVEAS);
  settle();
  Model* m = model_of(w);
  EXPECT_EQ(w->windowTitle().toStdString(), path("c2.i"));
  EXPECT_GT(w->renders(), renders) << "the caption is drawn again with the new name";
  EXPECT_STREQ(m->get_outDoc()->get_fileName(), path("c2.o").c_str());
  pressOkWhenOffered();
  press(frm.get(), Qt::Key_F9, Qt::ControlModifier);
  ASSERT_TRUE(m->get_solved()) << logText();
  close_all();
  EXPECT_TRUE(has(readFile(dir.path / "c2.o"), "List Joint Displacements"));
  EXPECT_FALSE(fs::exists(dir.path / "c.o"));

  ASSERT_TRUE(frm->command(CM_FILENEWMODEL));
  settle();
  Model* n = get_curModel();
  ASSERT_NE(n, nullptr);
  fileNames = {path("n2.i")};
  frm->command(CM_FILESAVEAS);
  settle();
  EXPECT_STREQ(n->get_inpNme(), path("n2.i").c_str());
  EXPECT_STREQ(n->get_outDoc()->get_fileName(), path("n2.o").c_str());
  EXPECT_NE(frm->find_pltWin(path("n2.i").c_str()), nullptr);
  close_all();
}

// File > New > Model never reads a noname.i lying in the folder, and its Save As (Ctrl+S, and
// Close All's Yes) offers no name at all: a file it saved could not become a later new model.
TEST_F(FileDesk, aNewModelReadsNoFileAndOffersNoName) {
  const std::string lying = readFile(fs::path(ULK_EXAMPLES) / "cantilever.i");
  writeFile(dir.path / "noname.i", lying);
  std::vector<std::string> offered;
  get_qtHost()->set_fileAnswerer([&](bool, const char* start) {
    offered.emplace_back(start);
    return std::string();  // Cancel
  });
  for (int cmd : {CM_FILESAVE, CM_WINCLOSEALL}) {
    SCOPED_TRACE(cmd);
    offered.clear();
    ASSERT_TRUE(frm->command(CM_FILENEWMODEL));
    settle();
    Model* m = get_curModel();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->get_inpDoc()->get_nLin() > 1, false) << "the new model is empty";
    txtWin* t = frm->find_txtWin("noname.i");
    ASSERT_NE(t, nullptr);
    QTest::keyClicks(t, "joints");
    ASSERT_TRUE(m->get_inpModified());
    answers = {boxAns::YES};
    if (cmd == CM_FILESAVE)
      press(frm.get(), Qt::Key_S, Qt::ControlModifier);
    else
      frm->command(cmd);
    settle();
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_FALSE(has(offered[0], "noname")) << offered[0];
    EXPECT_EQ(readFile(dir.path / "noname.i"), lying);
    m->get_inpDoc()->set_modified(0);
    close_all();
  }
  get_qtHost()->set_fileAnswerer(nullptr);
}

// A file the user named noname... is an ordinary file: opened again it comes to the front, and
// Ctrl+S saves it without asking a name.
TEST_F(FileDesk, aFileNamedNonameIsAnOrdinaryFile) {
  for (const char* name : {"noname.i", "Noname_frame.i", "noname.txt"}) {
    SCOPED_TRACE(name);
    writeFile(dir.path / name, SQUARE_I);
    ASSERT_TRUE(frm->open_file(name));
    const int n = nChildren();
    ASSERT_TRUE(frm->open_file(name));
    EXPECT_EQ(nChildren(), n) << "brought to the front, not opened twice";
    txtWin* t = frm->find_txtWin(name);
    ASSERT_NE(t, nullptr);
    QTest::keyClicks(t, "// x");
    fileNames = {path("other.i")};
    press(frm.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(fileNames.size(), 1u) << "no name was asked";
    EXPECT_TRUE(has(readFile(dir.path / name), "// x"));
    fileNames.clear();
    close_all();
  }
}

// Help > Index is the program's text: keys do not change it, and Exit asks nothing of it.
TEST_F(FileDesk, helpIndexIsReadOnly) {
  // The program's folder is the test's: the help file is one of its own.
  const std::string exe = (dir.path / "ulk").string();
  const char* argv1[] = {exe.c_str()};
  scan_cmdLine(1, argv1);
  set_batchRun(0);
  const std::string help = "Index\nRun > Scan\n";
  writeFile(fs::path(get_prgDir()) / "help_gen.txt", help);
  frm->command(CM_HELPINDEX);
  settle();
  txtWin* t = nullptr;
  for (txtWin* w : frm->txtWins())
    if (has(w->get_fileName(), "help_gen.txt")) t = w;
  ASSERT_NE(t, nullptr);
  t->setFocus();
  QTest::keyClicks(t, "xy");
  for (Qt::Key k : {Qt::Key_Return, Qt::Key_Delete, Qt::Key_Tab, Qt::Key_Backspace})
    QTest::keyClick(t, k);
  QTest::keyClick(t, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_FALSE(t->get_doc()->is_modified());
  EXPECT_STREQ(t->get_doc()->get_sLin(0), "Index");
  frm->upd_enablers();
  EXPECT_FALSE(frm->action(CM_EDITREPLACE)->isEnabled());
  boxes.clear();
  frm->command(CM_FILEEXIT);
  settle();
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  EXPECT_EQ(readFile(fs::path(get_prgDir()) / "help_gen.txt"), help);
  frm.reset();
  // The program's folder back as the other tests of this process find it.
  const char* plain[] = {"ulk"};
  scan_cmdLine(1, plain);
}
