// What the desktop writes of a model: Save As to another format after a scan, the write-back
// after plot edits, a generated dome's input, and a saved input that keeps its bytes.
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "app/DomeDlgWin.h"
#include "foundation/desk/dlgSvc.h"
#include "foundation/desk/frmCmd.h"
#include "foundation/desk/vkCodes.h"
#include "model/Model.h"
#include "plot/pltWin.h"
#include "tests/gui/deskTest.h"

namespace {

// dz of the joint's first loading in the report's joint displacements.
double first_dz(const std::string& report, const std::string& joint) {
  std::istringstream in(report);
  std::string line;
  bool inDis = false;
  while (std::getline(in, line)) {
    if (line.find("List Joint Displacements") != std::string::npos) inDis = true;
    if (!inDis || line.rfind(" " + joint + " ", 0) != 0) continue;
    std::istringstream v(line.substr(line.find(':') + 1));
    double dx = 0, dy = 0, dz = 0;
    v >> dx >> dy >> dz;
    return dz;
  }
  return 0;
}

// Lines of the text that begin with the word.
int count_lines(const std::string& text, const std::string& word) {
  std::istringstream in(text);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) n += line.rfind(word, 0) == 0;
  return n;
}

// The batch run of the file in dir; its exit status.
int batch_run(const fs::path& dir, const char* file) {
  std::string cmd = "cd '" + dir.string() + "' && BATCHRUN=1 '" ULK_EXE "' " + file +
                    " >/dev/null 2>&1";
  int rc = std::system(cmd.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

struct SaveDesk : Desk {
  void put_example(const char* name) {
    fs::copy_file(fs::path(ULK_EXAMPLES) / name, dir.path / name);
  }
  pltWin* plot_of(Model* m) {
    for (QMdiSubWindow* sw : frm->get_mdiArea()->subWindowList())
      if (auto* p = dynamic_cast<pltWin*>(sw->widget()); p && p->get_model() == m) return p;
    return nullptr;
  }
};

}  // namespace

// The deck holds the model the scan made: every joint and member, and the same tip deflection.
TEST_F(SaveDesk, saveAsAnotherFormatScansFirst) {
  put_example("cantilever.i");
  ASSERT_EQ(batch_run(dir.path, "cantilever.i"), 0);
  const double want = first_dz(readFile(dir.path / "cantilever.o"), "3");
  ASSERT_LT(want, -1.0);

  ASSERT_TRUE(frm->open_file("cantilever.i"));
  fileNames = {path("c.sac")};
  pressOkWhenOffered();
  ASSERT_TRUE(frm->command(CM_FILESAVEAS));
  const std::string deck = readFile(dir.path / "c.sac");
  EXPECT_EQ(count_lines(deck, "JOINT "), 3) << deck;
  EXPECT_EQ(count_lines(deck, "MEMBER "), 2) << deck;
  EXPECT_STREQ(get_curModel()->get_inpNme(), "cantilever.i") << "the input keeps its name";
  EXPECT_EQ(batch_run(dir.path, "c.sac"), 0);
  EXPECT_NEAR(first_dz(readFile(dir.path / "c.oSac"), "3"), want, 1e-3 * std::abs(want));
}

// A scan error asks first; No writes nothing, Yes writes the deck all the same.
TEST_F(SaveDesk, saveAsWithScanErrorsAsksAndNoWritesNothing) {
  std::string text = readFile(fs::path(ULK_EXAMPLES) / "cantilever.i");
  text.replace(text.find("B2: 2 3"), 7, "B2: 2 9");
  writeFile(dir.path / "bad.i", text);
  ASSERT_TRUE(frm->open_file("bad.i"));
  for (int answer : {boxAns::NO, boxAns::YES}) {
    SCOPED_TRACE(answer == boxAns::NO ? "No" : "Yes");
    boxes.clear();
    answers = {answer};
    fileNames = {path("bad.sac")};
    pressOkWhenOffered();
    frm->command(CM_FILESAVEAS);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Confirm|Errors detected, export anyway?");
    EXPECT_EQ(fs::exists(dir.path / "bad.sac"), answer == boxAns::YES);
  }
  EXPECT_EQ(count_lines(readFile(dir.path / "bad.sac"), "MEMBER "), 1);
}

// Plot edits not yet written back are what the deck holds; no scan of the text undoes them.
TEST_F(SaveDesk, anEditedModelExportsItsEditedRecords) {
  put_example("cantilever.i");
  ASSERT_TRUE(frm->open_file("cantilever.i"));
  Model* m = get_curModel();
  pressOkWhenOffered();
  frm->command(CM_RUNSCAN);
  pltWin* w = plot_of(m);
  ASSERT_NE(w, nullptr);
  m->get_memLst()->set_selected(m->get_iMem("B2"), 1);
  answers = {boxAns::YES};
  w->EvKeyDown(VK_DELETE);
  ASSERT_EQ(m->get_memLst()->get_n(), 1);
  ASSERT_TRUE(m->get_edited());
  boxes.clear();
  fileNames = {path("c.sac")};
  frm->get_mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
  ASSERT_TRUE(frm->command(CM_FILESAVEAS));
  const std::string deck = readFile(dir.path / "c.sac");
  EXPECT_EQ(count_lines(deck, "MEMBER "), 1) << deck;
  EXPECT_EQ(count_lines(deck, "JOINT "), 2) << deck;
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  m->set_edited(0);
}

namespace {

// The report's table titles in order, and whether a member's name appears in it.
std::vector<std::string> titles(const std::string& report) {
  std::istringstream in(report);
  std::vector<std::string> out;
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("List ", 0) == 0) out.push_back(line);
  return out;
}

// Counts the paint events a widget gets.
struct PaintCount : QObject {
  int n = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++n;
    return false;
  }
};

}  // namespace

// A brace deleted in the plot, the input written back: the next run writes the same tables
// less that member, the former text is the backup, and the text window shows the new text.
TEST_F(SaveDesk, writeBackKeepsListStatementsAndTheFormerTextAsBackup) {
  put_example("tower.i");
  const std::string original = readFile(dir.path / "tower.i");
  ASSERT_EQ(batch_run(dir.path, "tower.i"), 0);
  const std::string before = readFile(dir.path / "tower.o");
  ASSERT_TRUE(has(before, "B1_M2"));

  ASSERT_TRUE(frm->open_file("tower.i"));
  Model* m = get_curModel();
  pressOkWhenOffered();
  frm->command(CM_RUNSCAN);
  EXPECT_FALSE(m->get_inpDoc()->is_modified()) << "a scan changes no text";
  pltWin* w = plot_of(m);
  ASSERT_NE(w, nullptr);
  txtWin* t = frm->find_txtWin("tower.i");
  ASSERT_NE(t, nullptr);
  m->get_memLst()->set_selected(m->get_iMem("B1_M2"), 1);
  answers = {boxAns::YES};
  w->EvKeyDown(VK_DELETE);
  ASSERT_EQ(m->get_iMem("B1_M2"), 0);

  QApplication::processEvents();
  PaintCount paints;
  t->installEventFilter(&paints);
  answers = {boxAns::YES};
  w->parentWidget()->close();
  QApplication::processEvents();
  t->removeEventFilter(&paints);
  EXPECT_GT(paints.n, 0) << "the text window repaints with the new text";
  EXPECT_EQ(readFile(dir.path / "tower.~i"), original);
  const std::string log = logText();
  EXPECT_TRUE(has(log, "tower.~i")) << log;
  EXPECT_TRUE(has(log, "comments are not carried over")) << log;

  ASSERT_TRUE(m->get_inpDoc()->save(nullptr));
  ASSERT_EQ(batch_run(dir.path, "tower.i"), 0);
  const std::string after = readFile(dir.path / "tower.o");
  EXPECT_EQ(titles(after), titles(before));
  EXPECT_FALSE(has(after, "B1_M2"));
  EXPECT_TRUE(has(after, "B2_M3"));
}

// File New Dome leaves the model in its input document: Save As writes it, and the file reads
// back as the same dome without an error.
TEST_F(SaveDesk, aGeneratedDomeIsSavedAsANativeModel) {
  get_qtHost()->set_dlgAnswerer([](ulkDlg* d) {
    auto type = [d](int id, const char* txt) {
      auto* e = qobject_cast<QLineEdit*>(d->control(id));
      e->setFocus();
      e->selectAll();
      QTest::keyClicks(e, txt);
    };
    type(IDC_DOME_RADIUS, "10");
    type(IDC_DOME_ORDER, "3");
    type(IDC_DOME_BASE, "-10");
    qobject_cast<QPushButton*>(d->control(DLG_IDOK))->click();
  });
  ASSERT_TRUE(frm->command(CM_FILENEWDOME));
  get_qtHost()->set_dlgAnswerer(nullptr);
  Model* m = get_curModel();
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->_joiLst.get_n(), 22);
  ASSERT_EQ(m->_memLst.get_n(), 24);
  EXPECT_TRUE(m->get_inpDoc()->is_modified());
  EXPECT_GT(m->get_inpDoc()->get_nLin(), 22 + 24);

  fileNames = {path("dome.i")};
  ASSERT_TRUE(frm->command(CM_FILESAVEAS));
  EXPECT_STREQ(m->get_inpNme(), path("dome.i").c_str());
  EXPECT_FALSE(m->get_inpDoc()->is_modified());
  EXPECT_EQ(batch_run(dir.path, "dome.i"), 0) << "read without an error";

  fs::copy_file(dir.path / "dome.i", dir.path / "check.i");
  ASSERT_TRUE(frm->open_file("check.i"));
  Model* c = get_curModel();
  ASSERT_NE(c, m);
  pressOkWhenOffered();
  frm->command(CM_RUNSCAN);
  EXPECT_EQ(Msg.get_nErr(), 0) << logText();
  EXPECT_EQ(c->_joiLst.get_n(), 22);
  EXPECT_EQ(c->_memLst.get_n(), 24);
}

// A scan leaves the text as it was and unmodified; Save writes back the bytes that were read,
// line ends and final line end included, whichever line ends the file has.
TEST_F(SaveDesk, openScanSaveLeavesTheFileByteForByte) {
  std::string lf = readFile(fs::path(ULK_EXAMPLES) / "cantilever.i");
  lf.replace(lf.find("  3: 4 0 0"), 10, "  3: 4 0 0 // the tip");
  ASSERT_EQ(lf.back(), '\n');
  std::string crlf;
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {{"lf.i", lf}, {"crlf.i", crlf}, {"noend.i", lf.substr(0, lf.size() - 1)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(dir.path / c.name, c.bytes);
    ASSERT_TRUE(frm->open_file(c.name));
    Model* m = get_curModel();
    pressOkWhenOffered();
    frm->command(CM_RUNSCAN);
    ASSERT_TRUE(m->get_scanned());
    EXPECT_FALSE(m->get_inpDoc()->is_modified()) << "a scan changes no text";
    const int tip = m->get_iJoi("3");
    ASSERT_GT(tip, 0);
    EXPECT_EQ(m->get_joiLst()->get_rec(tip)->_x, 4) << "the statement before the comment is read";
    m->get_inpDoc()->set_modified(1);
    frm->command(CM_FILESAVE);
    EXPECT_FALSE(m->get_inpDoc()->is_modified());
    EXPECT_EQ(readFile(dir.path / c.name), c.bytes);
  }
}
