// Command routing: the active child answers first, then the frame; the enablers follow the
// windows as they are activated and the commands as they run; the font dialog through the host.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/cmdTable.h"
#include "foundation/desk/cmdTarget.h"
#include "foundation/desk/frmCmd.h"
#include "tests/gui/deskTest.h"

namespace {

// A child that claims File Save in the state the test gives it and counts its runs.
class probeWin : public QWidget, public cmdTarget {
 public:
  int state = cmdState::ON;
  int runs = 0;
  int cmd_state(int id) const override { return id == CM_FILESAVE ? state : cmdState::NOTMINE; }
  void cmd_run(int id) override {
    if (id == CM_FILESAVE) ++runs;
  }
};

}  // namespace

TEST_F(Desk, theActiveChildAnswersFirstThenTheFrame) {
  QAction* save = frm->action(CM_FILESAVE);
  ASSERT_NE(save, nullptr);
  // Nothing current: the frame greys Save.
  frm->upd_enablers();
  EXPECT_FALSE(save->isEnabled());

  auto* probe = new probeWin;
  QMdiSubWindow* sw = frm->add_child(probe, false);
  frm->get_mdiArea()->setActiveSubWindow(sw);
  QApplication::processEvents();
  // Activation re-ran the enablers: the child claims Save.
  EXPECT_TRUE(save->isEnabled());
  save->trigger();
  EXPECT_EQ(probe->runs, 1);

  probe->state = cmdState::GREY;
  frm->upd_enablers();
  EXPECT_FALSE(save->isEnabled());
  EXPECT_FALSE(frm->command(CM_FILESAVE));
  EXPECT_EQ(probe->runs, 1);

  // A child that leaves the command to the frame: the frame's enabler and handler decide.
  probe->state = cmdState::NOTMINE;
  fileNames = {path("p.txt")};
  ASSERT_TRUE(frm->command(CM_FILENEWTEXT));
  txtDoc* d = get_curDoc();
  ASSERT_NE(d, nullptr);
  frm->get_mdiArea()->setActiveSubWindow(sw);
  QApplication::processEvents();
  EXPECT_FALSE(save->isEnabled()) << "nothing modified to save";
  d->app_txt("typed");
  d->set_modified(1);
  frm->upd_enablers();
  EXPECT_TRUE(save->isEnabled());
  EXPECT_TRUE(frm->command(CM_FILESAVE));
  EXPECT_EQ(probe->runs, 1);
  EXPECT_TRUE(fs::exists(path("p.txt")));
}

TEST_F(Desk, enablersFollowCommandsAndMenusWithoutBeingAsked) {
  QAction* scan = frm->action(CM_RUNSCAN);
  ASSERT_NE(scan, nullptr);
  EXPECT_FALSE(scan->isEnabled());
  // The command made a model current; the action knew it before any menu was shown.
  ASSERT_TRUE(frm->command(CM_FILENEWMODEL));
  EXPECT_TRUE(scan->isEnabled());
  // Closing every window leaves no model: greyed again after the command.
  ASSERT_TRUE(frm->command(CM_WINCLOSEALL));
  // The closed windows go as the event loop would delete them, then the queued enablers run.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
  EXPECT_EQ(get_curModel(), nullptr);
  EXPECT_FALSE(scan->isEnabled());

  // Showing the menu re-runs them too: a model made behind the frame's back.
  fs::copy_file(fs::path(ULK_EXAMPLES) / "cantilever.i", dir.path / "c.i");
  ASSERT_TRUE(frm->open_file("c.i"));
  scan->setEnabled(false);
  QMenu* run = scan->associatedObjects().isEmpty()
                   ? nullptr
                   : qobject_cast<QMenu*>(scan->associatedObjects().first());
  ASSERT_NE(run, nullptr);
  emit run->aboutToShow();
  EXPECT_TRUE(scan->isEnabled());
}

TEST_F(Desk, everyRowOfTheTableIsAnActionInItsMenu) {
  std::vector<std::string> wrong;
  for (const FrmAction& fa : frm_actions()) {
    if (!fa.id) continue;
    QAction* a = frm->action(fa.id);
    if (!a || a->objectName() != QString::number(fa.id) || a->text() != fa.text ||
        a->statusTip() != fa.hint || a->shortcut() != QKeySequence(fa.keys))
      wrong.push_back(fa.text);
    if ((fa.owner & cmdOwner::FRAME) && !fa.run)
      wrong.push_back(std::string(fa.text) + " has no handler");
  }
  EXPECT_TRUE(wrong.empty()) << wrong.front();
  QStringList menus;
  for (QAction* a : frm->menuBar()->actions()) menus << a->text();
  EXPECT_EQ(menus.join(","), "&File,&Edit,&Add,&Delete,&Run,&List,&View,&Show,&Tool,&Window,&Help");
}

TEST_F(Desk, theFontDialogAnswerSetsTheTextFontsAndCancelKeepsThem) {
  const QString before = frm->get_font(0).family();
  get_qtHost()->set_fontAnswerer([](FontDesc*) { return false; });
  ASSERT_TRUE(frm->command(CM_WINFONT));
  EXPECT_EQ(frm->get_font(0).family(), before);

  std::string started;
  get_qtHost()->set_fontAnswerer([&](FontDesc* f) {
    started = f->face;
    std::snprintf(f->face, sizeof f->face, "DejaVu Sans Mono");
    f->pixelSize = 20;
    return true;
  });
  ASSERT_TRUE(frm->command(CM_WINFONT));
  get_qtHost()->set_fontAnswerer(nullptr);
  EXPECT_EQ(started, before.toStdString());
  EXPECT_EQ(frm->get_font(0).pixelSize(), 20);
  EXPECT_EQ(frm->get_font(1).weight(), QFont::Bold);
  EXPECT_TRUE(frm->get_font(2).italic());
  EXPECT_GT(frm->get_chrH(), 13 + 4);  // the metrics followed the bigger font
}
