// Window > Close All as a user meets it: every modified document asks its save question once,
// before any of its windows goes; Yes saves, No discards, Cancel stops with the rest open.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "foundation/desk/frmCmd.h"
#include "foundation/docSlots.h"
#include "model/Model.h"
#include "plot/pltWin.h"
#include "tests/gui/deskTest.h"

namespace {

void settle() {
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
}

// Types the text at the start of the 0-based line, as a person does in the window.
void typeAt(txtWin* w, int line, const char* text) {
  ASSERT_NE(w, nullptr);
  w->go_lin(line, 0, 0);
  QTest::keyClicks(w, text);
}

const char* const TYPED = "ZZZ ";

}  // namespace

// A model of the tower with a stray text typed into its input, and a note typed into a text
// file opened after it: the model's question comes first.
TEST_F(Desk, closeAllAsksEachModifiedDocumentAndCancelKeepsTheRest) {
  const std::string tower = readFile(fs::path(ULK_EXAMPLES) / "tower.i");
  const std::string note = "first\n";
  struct Case {
    std::vector<int> answers;
    bool towerSaved, noteSaved;  // the file holds what was typed
    bool towerOpen, noteOpen;    // its windows are still there
  } cases[] = {
      {{boxAns::YES, boxAns::YES}, true, true, false, false},
      {{boxAns::NO, boxAns::NO}, false, false, false, false},
      {{boxAns::CANCEL}, false, false, true, true},
      {{boxAns::NO, boxAns::CANCEL}, false, false, false, true},
      {{boxAns::YES, boxAns::CANCEL}, true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.answers));
    writeFile(dir.path / "tower.i", tower);
    writeFile(dir.path / "n.txt", note);
    Msg.clear();
    boxes.clear();
    ASSERT_TRUE(frm->open_file("tower.i"));
    Model* m = get_curModel();
    ASSERT_NE(m, nullptr);
    typeAt(frm->find_txtWin("tower.i"), 5, TYPED);
    ASSERT_TRUE(m->get_inpModified());
    txtDoc* n = frm->open_txtDoc("n.txt", 1, 0);
    ASSERT_NE(n, nullptr);
    typeAt(frm->find_txtWin("n.txt"), 0, TYPED);
    ASSERT_TRUE(n->is_modified());

    answers.assign(c.answers.begin(), c.answers.end());
    frm->command(CM_WINCLOSEALL);
    settle();

    std::vector<std::string> asked;
    for (const std::string& b : boxes) asked.push_back(b.substr(b.find('|') + 1));
    std::vector<std::string> want = {"tower.i has changed. Save file before closing?",
                                     "n.txt has changed. Save file before closing?"};
    want.resize(c.answers.size());
    EXPECT_EQ(asked, want);
    EXPECT_EQ(readFile(dir.path / "tower.i") != tower, c.towerSaved);
    EXPECT_EQ(has(readFile(dir.path / "tower.i"), "ZZZ   M1:"), c.towerSaved);
    EXPECT_EQ(readFile(dir.path / "n.txt") != note, c.noteSaved);
    EXPECT_EQ(frm->find_txtWin("tower.i") != nullptr, c.towerOpen);
    EXPECT_EQ(frm->find_pltWin("tower.i") != nullptr, c.towerOpen);
    EXPECT_EQ(frm->find_txtWin("n.txt") != nullptr, c.noteOpen);
    // Nothing is written behind the user's back when the windows go.
    EXPECT_FALSE(has(logText(), "saving {")) << logText();

    // What stays open is still modified; it goes now without a question.
    for (int i = 0; i < N_SLOTS; ++i)
      if (Model* s = get_modelSlot(i)) s->get_inpDoc()->set_modified(0);
    if (c.noteOpen) n->set_modified(0);
    answers.clear();
    frm->command(CM_WINCLOSEALL);
    settle();
    ASSERT_EQ(nChildren(), 0);
  }
}

// A new model that was typed into has no file: Yes asks its name, No writes nothing, and the next
// new model is empty.
TEST_F(Desk, closeAllNeverSavesANewModelAsNoname) {
  struct Case {
    int answer;
    const char* name;  // the Save dialog's answer; null for its Cancel
    bool open;         // the model's windows are still there
  } cases[] = {
      {boxAns::NO, nullptr, false},
      {boxAns::YES, "mine.i", false},
      {boxAns::YES, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.answer) + (c.name ? c.name : " cancelled"));
    fs::remove(dir.path / "mine.i");
    boxes.clear();
    answers = {c.answer};
    if (c.name) fileNames = {path(c.name)};
    ASSERT_TRUE(frm->command(CM_FILENEWMODEL));
    settle();
    Model* m = get_curModel();
    ASSERT_NE(m, nullptr);
    txtWin* w = frm->find_txtWin("noname.i");
    ASSERT_NE(w, nullptr);
    QTest::keyClicks(w, "units: m");
    ASSERT_TRUE(m->get_inpModified());

    frm->command(CM_WINCLOSEALL);
    settle();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(has(boxes[0], "has changed. Save file before closing?")) << boxes[0];
    EXPECT_FALSE(fs::exists(dir.path / "noname.i"));
    EXPECT_EQ(fs::exists(dir.path / "mine.i"), c.name != nullptr);
    if (c.name) {
      EXPECT_EQ(readFile(dir.path / "mine.i"), "units: m");
    }
    EXPECT_EQ(nChildren() > 0, c.open);
    if (c.open) {
      m->get_inpDoc()->set_modified(0);
      frm->command(CM_WINCLOSEALL);
      settle();
    }
    ASSERT_EQ(nChildren(), 0);

    // The next new model starts empty, whatever the last one held.
    ASSERT_TRUE(frm->command(CM_FILENEWMODEL));
    settle();
    ASSERT_NE(get_curModel(), nullptr);
    EXPECT_EQ(get_curModel()->get_nInpLin(), 0);
    frm->command(CM_WINCLOSEALL);
    settle();
    ASSERT_EQ(nChildren(), 0);
  }
}

// The message log opened first goes last: a Cancel in a model's question leaves it open with
// the model.
TEST_F(Desk, closeAllsCancelLeavesTheLogOpen) {
  writeFile(dir.path / "tower.i", readFile(fs::path(ULK_EXAMPLES) / "tower.i"));
  Msg.info("a line of the log");
  frm->command(CM_VIEWMSG);
  settle();
  ASSERT_NE(frm->find_txtWin("msg.log"), nullptr);
  ASSERT_TRUE(frm->open_file("tower.i"));
  typeAt(frm->find_txtWin("tower.i"), 5, TYPED);
  answers = {boxAns::CANCEL};
  frm->command(CM_WINCLOSEALL);
  settle();
  EXPECT_NE(frm->find_txtWin("tower.i"), nullptr);
  EXPECT_NE(frm->find_txtWin("msg.log"), nullptr);
  get_curModel()->get_inpDoc()->set_modified(0);
}
