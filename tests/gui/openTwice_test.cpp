// One file, one model: File > Open and the recent-files list of a file that is open already, by
// whatever spelling of its path, bring its windows to the front instead of a second model.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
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

int nModels() {
  int n = 0;
  for (int i = 0; i < N_SLOTS; ++i) n += get_modelSlot(i) != nullptr;
  return n;
}

int nDocs() {
  int n = 0;
  for (int i = 0; i < N_SLOTS; ++i) n += get_docSlot(i) && get_docSlot(i)->get_fileType() != FT_INI;
  return n;
}

}  // namespace

struct OpenDesk : Desk {
  Model* a = nullptr;
  Model* b = nullptr;

  void SetUp() override {
    Desk::SetUp();
    const std::string text = readFile(fs::path(ULK_EXAMPLES) / "cantilever.i");
    writeFile(dir.path / "a.i", text);
    writeFile(dir.path / "b.i", text);
    writeFile(dir.path / "n.txt", "note\n");
    fs::create_directories(dir.path / "sub");
    fs::create_symlink(dir.path / "a.i", dir.path / "link.i");
    fs::create_symlink(dir.path / "n.txt", dir.path / "sub" / "n.lnk.txt");
    ASSERT_TRUE(frm->open_file("a.i"));
    a = get_curModel();
    ASSERT_TRUE(frm->open_txtDoc("n.txt", 1, 0));
    ASSERT_TRUE(frm->open_file("b.i"));
    b = get_curModel();
    ASSERT_NE(a, b);
    settle();
  }

  QWidget* active() const {
    QMdiSubWindow* sw = frm->get_mdiArea()->activeSubWindow();
    return sw ? sw->widget() : nullptr;
  }
};

TEST_F(OpenDesk, fileOpenOfAnOpenFileBringsItsWindowsToTheFront) {
  const int nWin = nChildren();
  struct Case {
    std::string name;
    const char* title;  // the window that comes to the front
  } cases[] = {
      {"a.i", "a.i"},
      {path("a.i"), "a.i"},
      {(dir.path / "sub" / ".." / "a.i").string(), "a.i"},
      {"./sub/../a.i", "a.i"},
      {"link.i", "a.i"},
      {"n.txt", "n.txt"},
      {path("sub/n.lnk.txt"), "n.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Another file in front first.
    fileNames = {"b.i"};
    frm->command(CM_FILEOPEN);
    settle();
    ASSERT_EQ(get_curModel(), b);

    fileNames = {c.name};
    frm->command(CM_FILEOPEN);
    settle();
    EXPECT_EQ(nModels(), 2);
    EXPECT_EQ(nDocs(), 1);
    EXPECT_EQ(nChildren(), nWin);
    auto* t = dynamic_cast<txtWin*>(active());
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->get_fileName(), c.title);
    if (!std::strcmp(c.title, "a.i")) {
      EXPECT_EQ(get_curModel(), a);
      // The plot of the model came up with it: no other window lies above it.
      QWidget* plot = frm->find_pltWin("a.i")->parentWidget();
      const QList<QMdiSubWindow*> stack = frm->get_mdiArea()->subWindowList(QMdiArea::StackingOrder);
      std::string order;
      for (QMdiSubWindow* sw : stack)
        order += sw->windowTitle().toStdString() + (dynamic_cast<pltWin*>(sw->widget()) ? "p " : "t ");
      EXPECT_GE(stack.indexOf(qobject_cast<QMdiSubWindow*>(plot)), stack.size() - 2) << order;
    }
  }
  EXPECT_TRUE(boxes.empty());
}

// The list holds the full path of a closed file; the file opened again under a short name is
// the same file, and choosing the entry does not make it a second model.
TEST_F(OpenDesk, aRecentEntryOfAnOpenFileBringsItToTheFront) {
  frm->close_docWins(a->get_inpDoc());
  settle();
  ASSERT_EQ(nModels(), 1);
  QMenu* file = frm->top_menu("&File");
  ASSERT_GT(file->actions().size(), 8);
  ASSERT_EQ(file->actions()[8]->text().toStdString(), "&0 " + path("a.i"));

  fileNames = {"a.i"};
  frm->command(CM_FILEOPEN);
  settle();
  ASSERT_EQ(nModels(), 2);
  Model* again = get_curModel();
  const int nWin = nChildren();
  fileNames = {"b.i"};
  frm->command(CM_FILEOPEN);
  settle();
  ASSERT_EQ(get_curModel(), b);

  file->actions()[8]->trigger();
  settle();
  EXPECT_EQ(nModels(), 2);
  EXPECT_EQ(nChildren(), nWin);
  EXPECT_EQ(get_curModel(), again);
  auto* t = dynamic_cast<txtWin*>(active());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->get_doc(), again->get_inpDoc());
  EXPECT_FALSE(has(logText(), "Cannot find file")) << logText();
}

// New models are all noname.i and each is its own.
TEST_F(OpenDesk, newModelsAreNeverTakenForAnOpenOne) {
  ASSERT_TRUE(frm->command(CM_FILENEWMODEL));
  ASSERT_TRUE(frm->command(CM_FILENEWMODEL));
  settle();
  EXPECT_EQ(nModels(), 4);
}
