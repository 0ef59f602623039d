// The frame's command table driven as a user drives it: items greyed by state, accelerators
// through the keyboard, Tile's geometry and the log strip on the screen, F7/F8 to the line a
// report names, record lines, playback, and the settings and recent files across restarts.
#include <QAction>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <fstream>
#include <set>
#include <sstream>

#include "app/cmdTable.h"
#include "app/msgNav.h"
#include "app/playback.h"
#include "app/ulkDlg.h"
#include "app/winArrange.h"
#include "foundation/Message_log.h"
#include "foundation/desk/cmdTarget.h"
#include "foundation/desk/frmCmd.h"
#include "foundation/lineStyle.h"
#include "foundation/desk/recIds.h"
#include "foundation/strFun.h"
#include "model/Model.h"
#include "plot/pltWin.h"
#include "tests/gui/deskTest.h"

namespace {

const char* const BAD_MODEL =
    "joints\n"
    "  1: 0 0 0 fxyzmxyz\n"
    "  2: 0 0 3\n"
    "nonsense here\n";

void press(ulkFrm* f, int key, Qt::KeyboardModifiers mod = Qt::NoModifier) {
  QApplication::setActiveWindow(f);
  f->activateWindow();
  QTest::keyClick(f, static_cast<Qt::Key>(key), mod);
  QApplication::processEvents();
}

// Closed windows go with the deferred deletes, and their documents with them.
void settle() {
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
}

QMdiSubWindow* sub_of(QWidget* w) { return qobject_cast<QMdiSubWindow*>(w->parentWidget()); }

// A child window that claims the commands of the text and plot windows and notes its runs.
class probeWin : public QWidget, public cmdTarget {
 public:
  explicit probeWin(const char* kind) : _kind(kind) {}
  std::vector<std::string> runs;
  int cmd_state(int id) const override {
    const FrmAction* a = find_frmAction(id);
    return a && (a->owner & cmdOwner::CHILD) && !(a->owner & cmdOwner::FRAME) ? cmdState::ON
                                                                              : cmdState::NOTMINE;
  }
  void cmd_run(int id) override { runs.push_back(_kind + std::to_string(id)); }

 private:
  std::string _kind;
};

}  // namespace

TEST_F(Desk, itemsAreGreyedByStateAsTheTableSays) {
  frm->upd_enablers();
  for (int id : {CM_RUNSCAN, CM_RUNSOLVE, CM_RUNCHECK, CM_RUNSCANSACS, CM_LISTJOICOORD, CM_LISTMAT,
                 CM_VIEWMSG, CM_WININPUT, CM_WINPLOT, CM_WINOUTPUT, CM_WINTILE, CM_EDITCOPY,
                 CM_EDITPASTE, CM_EDITCUT, CM_ADDJOINT, CM_VIEWPAN, CM_FILEPRINT})
    EXPECT_FALSE(frm->action(id)->isEnabled()) << id;
  for (int id : {CM_LISTLOASUMMARY, CM_LISTLOADETAIL, CM_LISTCONST, CM_LISTSYSINFO, CM_FILEOPEN,
                 CM_HELPABOUT, CM_TOOLRECORD, CM_TOOLPLAY})
    EXPECT_TRUE(frm->action(id)->isEnabled()) << id;
  EXPECT_EQ(frm->action(CM_FILERECENT_LAST), nullptr) << "Cut has an id of its own";
  EXPECT_EQ(frm->action(CM_EDITCUT)->text(), "Cu&t");

  writeFile(dir.path / "c.i", readFile(fs::path(ULK_EXAMPLES) / "cantilever.i"));
  ASSERT_TRUE(frm->open_file("c.i"));
  // The model's plot window came up last: it answers the View commands.
  frm->upd_enablers();
  EXPECT_TRUE(frm->action(CM_VIEWPAN)->isEnabled());
  frm->get_mdiArea()->setActiveSubWindow(sub_of(frm->find_txtWin("c.i")));
  frm->upd_enablers();
  for (int id : {CM_RUNSCAN, CM_RUNSOLVE, CM_LISTJOICOORD, CM_VIEWMSG, CM_WININPUT, CM_WINTILE})
    EXPECT_TRUE(frm->action(id)->isEnabled()) << id;
  for (int id : {CM_LISTJOIDIS, CM_LISTMEMSTF, CM_LISTGRUPS, CM_EDITCOPY, CM_VIEWMSGNEXT})
    EXPECT_FALSE(frm->action(id)->isEnabled()) << id;

  // Only the message log current and modified: nothing to save.
  set_curModel(nullptr);
  set_curDoc(Msg.get_logDoc());
  Msg.info("a line");
  frm->upd_enablers();
  EXPECT_FALSE(frm->action(CM_FILESAVE)->isEnabled());

  // Without a window that answers them the text and plot commands are grey.
  frm->get_mdiArea()->setActiveSubWindow(nullptr);
  frm->upd_enablers();
  for (int id : {CM_EDITFIND, CM_GOLINE, CM_VIEWREFRESH, CM_SHOWMEMBER, CM_FILEPRINT})
    EXPECT_FALSE(frm->action(id)->isEnabled()) << id;
}

// Every item, key and button: an item that is not grey has somebody to run it, in every
// state the frame can be in (no window, the text window, the plot window active).
TEST_F(Desk, everyItemKeyAndButtonHasAHandlerOrIsGreyed) {
  for (const FrmKey& k : frm_keys()) EXPECT_NE(frm->action(k.id), nullptr) << k.key;
  for (int id : tool_ids()) {
    if (!id) continue;
    EXPECT_NE(frm->action(id), nullptr) << id;
  }
  auto check = [&](const char* state) {
    frm->upd_enablers();
    cmdTarget* t = frm->active_target();
    for (const FrmAction& a : frm_actions()) {
      if (!a.id) continue;
      QAction* q = frm->action(a.id);
      ASSERT_NE(q, nullptr) << a.id;
      if (a.owner & cmdOwner::FRAME) {
        EXPECT_NE(a.run, nullptr) << a.id;
      }
      if (!q->isEnabled()) continue;
      EXPECT_NE(a.owner, cmdOwner::NONE) << state << ": " << a.id;
      const bool child = t && (a.owner & cmdOwner::CHILD) && t->cmd_state(a.id) == cmdState::ON;
      EXPECT_TRUE(child || a.run) << state << ": " << a.id << " is enabled without a handler";
    }
  };
  check("no window");
  writeFile(dir.path / "c.i", readFile(fs::path(ULK_EXAMPLES) / "cantilever.i"));
  ASSERT_TRUE(frm->open_file("c.i"));
  check("plot window");
  frm->get_mdiArea()->setActiveSubWindow(sub_of(frm->find_txtWin("c.i")));
  check("text window");
}

// Find (Ctrl+F) and Next (F3) go to the active window that answers them, text or plot.
TEST_F(Desk, childCommandsGoToTheActiveWindow) {
  auto* txt = new probeWin("t");
  auto* plt = new probeWin("p");
  QMdiSubWindow* ts = frm->add_child(txt, false);
  QMdiSubWindow* ps = frm->add_child(plt, false);
  frm->get_mdiArea()->setActiveSubWindow(ps);
  QApplication::processEvents();
  press(frm.get(), Qt::Key_F, Qt::ControlModifier);
  frm->get_mdiArea()->setActiveSubWindow(ts);
  QApplication::processEvents();
  press(frm.get(), Qt::Key_F3);
  EXPECT_EQ(plt->runs, std::vector<std::string>{"p154"});
  EXPECT_EQ(txt->runs, std::vector<std::string>{"t156"});
  frm->upd_enablers();
  EXPECT_TRUE(frm->action(CM_GOLINE)->isEnabled());
  EXPECT_FALSE(frm->action(CM_EDITCOPY)->isEnabled()) << "nobody answers Copy";
}

TEST_F(Desk, menuTextsHintsAndTheToolBar) {
  EXPECT_EQ(frm->action(CM_FILEPRINT)->text(), "&Print...\tCtrl+P");
  EXPECT_EQ(frm->action(CM_RUNTOPOS)->text(), "&To current position\tF4");
  EXPECT_EQ(frm->action(CM_VIEWROTATE)->statusTip(), "Rotate  view");
  EXPECT_EQ(frm->action(CM_FILEOPEN)->statusTip(), "Open existing file");
  // The File menu: New, Open, Save, Save As, Print, a separator, Exit.
  QMenu* file = frm->top_menu("&File");
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(file->actions().size(), 7);
  EXPECT_TRUE(file->actions()[5]->isSeparator());
  EXPECT_EQ(file->actions()[6], frm->action(CM_FILEEXIT));
  QStringList tops;
  for (QAction* a : frm->menuBar()->actions()) tops << a->text();
  EXPECT_EQ(tops.join(","), "&File,&Edit,&Add,&Delete,&Run,&List,&View,&Show,&Tool,&Window,&Help");
  QToolBar* tb = frm->get_toolBar();
  ASSERT_NE(tb, nullptr);
  QList<int> ids;
  for (QAction* a : tb->actions())
    if (a->data().isValid()) {
      ids << a->data().toInt();
      EXPECT_FALSE(a->icon().isNull()) << a->data().toInt();
    }
  EXPECT_EQ(ids, (QList<int>{CM_FILESAVE, CM_VIEWPAN, CM_VIEWROTATE, CM_VIEWZOOM}));
}

TEST_F(Desk, acceleratorsReachTheirHandlers) {
  press(frm.get(), Qt::Key_F12);
  EXPECT_TRUE(has(logText(), "Grep not implemented")) << logText();
  answers.push_back(boxAns::OK);
  press(frm.get(), Qt::Key_F1, Qt::ShiftModifier);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back(), "About ULK|ULK v1.0 + steel frames 3D.");
  // F6 goes round the windows.
  writeFile(dir.path / "a.txt", "a\n");
  writeFile(dir.path / "b.txt", "b\n");
  ASSERT_TRUE(frm->open_file("a.txt"));
  ASSERT_TRUE(frm->open_file("b.txt"));
  QMdiSubWindow* before = frm->get_mdiArea()->activeSubWindow();
  press(frm.get(), Qt::Key_F6);
  EXPECT_NE(frm->get_mdiArea()->activeSubWindow(), before);
  // Ctrl+P and F4 are no accelerators of the table (their menu items bind them).
  for (QShortcut* s : frm->findChildren<QShortcut*>()) {
    EXPECT_NE(s->key(), QKeySequence("Ctrl+P"));
    EXPECT_NE(s->key(), QKeySequence("F4"));
  }
  EXPECT_EQ(frm->findChildren<QShortcut*>().size(), static_cast<qsizetype>(frm_keys().size()));
}

TEST_F(Desk, tileGivesTheLogTheBottomStrip) {
  for (const char* n : {"a.txt", "b.txt", "c.txt"}) {
    writeFile(dir.path / n, std::string(n) + "\n");
    ASSERT_TRUE(frm->open_file(n));
  }
  Msg.info("one line in the log");
  Msg.upd_txtWin();
  // Wide enough that the three share one row.
  frm->resize(1200, 700);
  QApplication::processEvents();
  frm->command(CM_WINTILE);
  QApplication::processEvents();
  txtWin* log = get_msgWin();
  ASSERT_NE(log, nullptr);
  const QRect area = frm->get_mdiArea()->viewport()->rect();
  const int strip = (area.height() - 2) / 5;
  QRect lr = sub_of(log)->geometry();
  EXPECT_EQ(lr.bottom() + 1, area.bottom() + 1 - 2);
  EXPECT_EQ(lr.height(), strip);
  EXPECT_EQ(lr.width(), area.width());
  // The three others share the rest in three columns.
  std::vector<QRect> others;
  for (QWidget* w : frm->children_inOrder())
    if (w != log) others.push_back(sub_of(w)->geometry());
  ASSERT_EQ(others.size(), 3u);
  const int w = area.width() / 3;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(others[i].x(), i * w);
    EXPECT_EQ(others[i].width(), w);
    EXPECT_EQ(others[i].height(), area.height() - 2 - strip - 1);
  }
  // On the screen the log's white page sits at the bottom of the frame.
  QImage img = frm->grab().toImage();
  QPoint c = frm->get_mdiArea()->viewport()->mapTo(frm.get(), lr.center());
  EXPECT_GT(c.y(), img.height() * 3 / 5);
  EXPECT_EQ(QColor(img.pixel(c.x(), c.y() + lr.height() / 4)), QColor(Qt::white));

  frm->command(CM_WINCASCADE);
  QApplication::processEvents();
  lr = sub_of(log)->geometry();
  EXPECT_EQ(lr.left(), 4);
  EXPECT_GT(others[0].width(), 0);
  EXPECT_EQ(sub_of(frm->children_inOrder()[0])->geometry().topLeft(), QPoint(0, 0));
}

TEST_F(Desk, previousAndNextOpenTheReferencedLine) {
  writeFile(dir.path / "bad.i", BAD_MODEL);
  ASSERT_TRUE(frm->open_file("bad.i"));
  Model* m = get_curModel();
  ASSERT_NE(m, nullptr);
  Msg.set_fileNme(m->get_inpNme());
  Msg.set_iLin(1);
  Msg.info("not a reference");
  Msg.set_iLin(3);
  Msg.err("first fault");
  Msg.set_iLin(2);
  Msg.warn("second fault");
  Msg.upd_txtWin();
  frm->upd_enablers();
  ASSERT_TRUE(frm->action(CM_VIEWMSGNEXT)->isEnabled());
  txtDoc* log = Msg.get_logDoc();
  log->go_lin(0, 0, 0);
  press(frm.get(), Qt::Key_F8);
  const int errLine = log->get_iCurLin();
  int style = 0, len = 0;
  log->get_sLin(errLine, &len, &style);
  EXPECT_TRUE(style & STY_ERROR) << log->get_sLin(errLine);
  EXPECT_EQ(m->get_inpDoc()->get_iCurLin(), 3);
  EXPECT_TRUE(m->get_inpDoc()->get_sLin(3) &&
              std::string(m->get_inpDoc()->get_sLin(3)) == "nonsense here");
  press(frm.get(), Qt::Key_F8);
  EXPECT_GT(log->get_iCurLin(), errLine);
  EXPECT_EQ(m->get_inpDoc()->get_iCurLin(), 2);
  press(frm.get(), Qt::Key_F7);
  EXPECT_EQ(log->get_iCurLin(), errLine);
  EXPECT_EQ(m->get_inpDoc()->get_iCurLin(), 3);
  // Before the first report line there is nothing further back.
  press(frm.get(), Qt::Key_F7);
  EXPECT_EQ(log->get_iCurLin(), errLine);
}

TEST_F(Desk, commandsWriteTheirRecordLines) {
  set_record(1);
  open_recFile();
  ASSERT_STRNE(get_recFileName(), "");
  const std::string rec = get_recFileName();
  writeFile(dir.path / "a b.txt", "x\n");
  fileNames.push_back(path("a b.txt"));
  frm->command(CM_FILEOPEN);
  frm->command(CM_WINTILE);
  frm->command(CM_WINCASCADE);
  frm->command(CM_TOOLECHO);
  frm->command(CM_TOOLECHO);
  frm->command(CM_TOOLRECORD);  // off, and not itself recorded
  frm->command(CM_WINTILE);
  frm->command(CM_TOOLRECORD);  // on again: the frame's own size is recorded
  frm->resize(640, 480);
  QApplication::processEvents();
  // The frame's lines (kind f); the windows record their own focus and size events among them.
  std::string text;
  {
    std::istringstream all(readFile(rec));
    for (std::string l; std::getline(all, l);) {
      std::istringstream w(l);
      std::string id, kind;
      if (w >> id >> kind && kind == "f") text += l + "\n";
    }
  }
  set_record(0);
  close_recFile();
  // The file chosen in the working folder is named from it, as the playback looks it up.
  const std::string want = " 136 f a b.txt   \r\n"
                           " 356 f ulk   \r\n"
                           " 355 f ulk   \r\n"
                           " 702 f ulk   \r\n"
                           " 702 f ulk   \r\n"
                           "1076 f ulk   640 480\r\n";
  ASSERT_GE(text.size(), want.size());
  EXPECT_EQ(text.substr(text.size() - want.size()), want) << text;
  EXPECT_EQ(get_echo(), 0);
}

TEST_F(Desk, playbackFileDrivesAScan) {
  writeFile(dir.path / "c.i", cleanCantilever());
  // Both forms: a command word first, and a record line as written.
  writeFile(dir.path / "playback.rec",
            "x 136 f c.i\n"
            " 211 f c.i   \n"
            "x 999 f ulk\n"
            " 211 f c.i   \n");
  frm->command(CM_TOOLPLAY);
  Model* m = get_curModel();
  ASSERT_NE(m, nullptr);
  EXPECT_STREQ(find_fileNme(m->get_inpNme()), "c.i");
  EXPECT_EQ(m->get_scanned(), 1);
  EXPECT_EQ(count(logText(), "Run Scan"), 1) << "nothing after the line it cannot replay";
  EXPECT_TRUE(has(logText(), std::string(get_prgDir()) + PLAYBACK_NAME +
                                 " line 3: not implemented {x 999 f ulk}; playback stopped"))
      << logText();
  // A notice of the playback is about its file, not about the input line the scan ended on.
  MsgRef ref;
  EXPECT_LT(find_msgRef(Msg.get_logDoc(), 0, 1, &ref), 0) << ref.file << " " << logText();
  EXPECT_FALSE(get_playback());
  EXPECT_FALSE(prg_isProgress()) << "playback waits for no OK";
  EXPECT_EQ(frm->windowTitle(), "ulk");
  EXPECT_EQ(frm->get_staMsg(), "playback stopped");
}

// Key and click lines reach the editor as recorded: a key-down of a letter types nothing, its
// character line types it once; a click puts the caret where it points.
TEST_F(Desk, playbackKeysAndClicksReachTheEditorOnce) {
  writeFile(dir.path / "a.txt", "x\nq\n");
  ASSERT_TRUE(frm->open_file("a.txt"));
  txtWin* w = frm->find_txtWin("a.txt");
  ASSERT_NE(w, nullptr);
  const int rowY = frm->get_chrH() + 1;
  writeFile(dir.path / "playback.rec",
            "1066 t a.txt    35 0 // 0x23 {#}\n"
            "1066 t a.txt    89 0 // 0x59 {Y}\n"
            "1065 t a.txt   121 0 // 0x79 {y}\n"
            "1067 t a.txt   1 " +
                std::to_string(rowY) +
                "\n"
                "1065 t a.txt   122 0 // 0x7A {z}\n"
                "1065 t none.txt   122 0\n");
  frm->command(CM_TOOLPLAY);
  txtDoc* d = w->get_doc();
  ASSERT_GE(d->get_nLin(), 2);
  EXPECT_STREQ(d->get_sLin(0), "xy");
  EXPECT_STREQ(d->get_sLin(1), "zq");
  EXPECT_FALSE(get_playback());
}

// A playback Open with a model current opens its file at once; the start mode is left alone,
// so a later Open without a model asks for the file.
TEST_F(Desk, playbackOpenLeavesTheStartMode) {
  writeFile(dir.path / "c.i", readFile(fs::path(ULK_EXAMPLES) / "cantilever.i"));
  writeFile(dir.path / "b.txt", "b\n");
  ASSERT_TRUE(frm->open_file("c.i"));
  set_startMode(1);
  writeFile(dir.path / "playback.rec", "x 136 f b.txt\n");
  frm->command(CM_TOOLPLAY);
  EXPECT_NE(frm->find_txtWin("b.txt"), nullptr);
  EXPECT_EQ(get_startMode(), 1);
  frm->command(CM_WINCLOSEALL);
  settle();
  fileNames.push_back(path("other.txt"));
  writeFile(dir.path / "other.txt", "o\n");
  frm->command(CM_FILEOPEN);
  EXPECT_TRUE(fileNames.empty()) << "Open asked for its file";
}

// Without a model in front an Open starts in the last folder used; the filter of the file it
// opened is kept.
TEST_F(Desk, openKeepsItsFolderAndFilter) {
  fs::create_directories(dir.path / "in");
  writeFile(dir.path / "in" / "b.sac", "x\n");
  std::vector<std::string> starts;
  get_qtHost()->set_fileAnswerer([&](bool, const char* start) {
    starts.emplace_back(start);
    return starts.size() == 1 ? path("in/b.sac") : std::string();
  });
  fs::create_directories(dir.path / "first");
  set_inpDir(path("first").c_str());
  frm->command(CM_FILEOPEN);
  EXPECT_EQ(get_inpTypIdx(), typIdx(FT_SACS));
  // Now the SACS model is in front: the next Open starts in its folder.
  frm->command(CM_FILEOPEN);
  EXPECT_EQ(starts, (std::vector<std::string>{path("first") + "/", path("in") + "/"}));
  set_inpDir("");
  set_inpTypIdx(1);
}

// The Open dialog itself starts in the folder of the model in front, with a filter that
// shows it and an empty name field, whatever folder and filter the last Open left.
TEST_F(Desk, openStartsAtTheModelInFrontWithItsFilter) {
  fs::create_directories(dir.path / "models");
  writeFile(dir.path / "models" / "c.i", readFile(fs::path(ULK_EXAMPLES) / "cantilever.i"));
  fs::create_directories(dir.path / "staad");
  ASSERT_TRUE(frm->open_file(path("models/c.i").c_str()));
  set_inpDir(path("staad").c_str());
  set_inpTypIdx(typIdx(FT_STAAD));
  get_qtHost()->set_fileAnswerer(nullptr);
  std::string folder = "(no dialog)", filter, name = "(none)";
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!d) return;
    folder = d->directory().absolutePath().toStdString();
    filter = d->selectedNameFilter().toStdString();
    if (auto* e = d->findChild<QLineEdit*>("fileNameEdit")) name = e->text().toStdString();
    d->reject();
  });
  frm->command(CM_FILEOPEN);
  EXPECT_EQ(folder, path("models"));
  EXPECT_EQ(filter, "ULK input (*.i)");
  EXPECT_EQ(name, "");
  set_inpDir("");
  set_inpTypIdx(1);
}

// A file named as on the command line ("mast.i", relative to the start folder) enters the
// recent list with its whole path, so that the entry opens it from any folder.
TEST_F(Desk, aRecentEntryKeepsTheWholePath) {
  writeFile(dir.path / "mast.i", readFile(fs::path(ULK_EXAMPLES) / "cantilever.i"));
  ASSERT_TRUE(frm->open_file("mast.i"));
  frm->command(CM_WINCLOSEALL);
  settle();
  ASSERT_EQ(frm->get_recent().size(), 1);
  EXPECT_EQ(frm->get_recent().name(0), path("mast.i"));
  fs::create_directories(dir.path / "elsewhere");
  fs::current_path(dir.path / "elsewhere");
  frm->top_menu("&File")->actions()[8]->trigger();
  EXPECT_FALSE(has(logText(), "Cannot find file")) << logText();
  EXPECT_NE(frm->find_txtWin(path("mast.i").c_str()), nullptr);
  fs::current_path(dir.path);
}

TEST_F(Desk, settingsAndRecentFilesSurviveARestart) {
  ASSERT_FALSE(fs::exists(dir.path / "ulk.ini"));
  writeFile(dir.path / "a.txt", "a\n");
  ASSERT_TRUE(frm->open_file("a.txt"));
  frm->command(CM_WINCLOSEALL);  // a closed unmodified file enters the list
  settle();
  QMenu* file = frm->top_menu("&File");
  ASSERT_EQ(file->actions().size(), 9);
  EXPECT_EQ(file->actions()[8]->text().toStdString(), "&0 " + path("a.txt"));
  EXPECT_EQ(file->actions()[8]->data().toInt(), CM_FILERECENT);
  frm->command(CM_TOOLRECORD);
  set_vertUp('Y');
  set_inpDir("/in");
  set_inpTypIdx(typIdx(FT_SACS));
  secProStruct sec{};
  std::snprintf(sec._name, NAME_LEN, "HE100A");
  int at = 0;
  stdSec.find(sec._name, &at);
  ASSERT_TRUE(stdSec.add(sec, at));
  ASSERT_TRUE(frm->close());
  EXPECT_EQ(stdSec.get_n(), 0) << "the section library goes with the settings' write";
  frm.reset();
  const std::string ini = readFile(dir.path / "ulk.ini");
  EXPECT_EQ(ini.substr(ini.find("[recent]")), "[recent]\r\n&0 " + path("a.txt")) << ini;
  for (const char* k : {"record=1", "vertUp=Y", "inpDir=/in", "inpTypIdx=4", "main="})
    EXPECT_TRUE(has(ini, k)) << k;

  set_record(0);
  set_vertUp('Z');
  set_inpDir("");
  set_inpTypIdx(1);
  frm = new_frame();
  EXPECT_EQ(get_record(), 1);
  EXPECT_TRUE(frm->action(CM_TOOLRECORD)->isChecked());
  EXPECT_EQ(get_vertUp(), 'Y');
  EXPECT_STREQ(get_inpDir(), "/in");
  EXPECT_EQ(get_inpTypIdx(), typIdx(FT_SACS));
  file = frm->top_menu("&File");
  ASSERT_EQ(file->actions().size(), 9);
  // Choosing the entry opens the file and takes it off the list.
  file->actions()[8]->trigger();
  EXPECT_NE(frm->find_txtWin(path("a.txt").c_str()), nullptr);
  EXPECT_EQ(frm->get_recent().size(), 0);
  EXPECT_EQ(frm->top_menu("&File")->actions().size(), 7);
  set_record(0);
  set_vertUp('Z');
  set_inpDir("");
  set_inpTypIdx(1);
}

TEST_F(Desk, aRecentEntryWhoseFileWentAsksForAnother) {
  writeFile(dir.path / "gone.txt", "g\n");
  ASSERT_TRUE(frm->open_file("gone.txt"));
  frm->command(CM_WINCLOSEALL);
  settle();
  fs::remove(dir.path / "gone.txt");
  fileNames.clear();
  QMenu* file = frm->top_menu("&File");
  ASSERT_EQ(file->actions().size(), 9);
  file->actions()[8]->trigger();
  EXPECT_TRUE(has(logText(), "Cannot find file {" + path("gone.txt") + "}")) << logText();
  EXPECT_EQ(frm->get_recent().size(), 1) << "the entry stays";
}

// Closing the frame during a playback stops it after the current line; the close follows.
TEST_F(Desk, aCloseDuringPlaybackStopsItThenCloses) {
  writeFile(dir.path / "a.txt", "a\n");
  writeFile(dir.path / "b.txt", "b\n");
  writeFile(dir.path / "playback.rec", "x 136 f a.txt\nx 136 f b.txt\n");
  QTimer::singleShot(0, frm.get(), [this] {
    EXPECT_TRUE(get_playback());
    frm->close();
    EXPECT_TRUE(frm->isVisible()) << "not under the playback";
  });
  frm->command(CM_TOOLPLAY);
  EXPECT_FALSE(get_playback());
  EXPECT_EQ(frm->find_txtWin("b.txt"), nullptr) << "stopped after its line";
  settle();
  EXPECT_FALSE(frm->isVisible());
  clr_exitFlags();
}

// Recording on, then the start-up run of the cantilever as c.i; rec: the record's name.
static void start_recordedRun(Desk& d, std::string& rec) {
  set_record(1);
  open_recFile();
  rec = get_recFileName();
  ASSERT_FALSE(rec.empty());
  writeFile(d.dir.path / "c.i", cleanCantilever());
  set_cmdLineFile(d.path("c.i").c_str());
  set_startMode(2);
  pressOkWhenOffered();
  d.frm->evStartRun();
}

// A session from its start-up run to the frame's end: every step a person took is a line of
// the record, and the record is kept under ".rec" when the frame goes.
TEST_F(Desk, aSessionsRecordIsCompleteAndKept) {
  std::string rec;
  ASSERT_NO_FATAL_FAILURE(start_recordedRun(*this, rec));
  Model* m = get_curModel();
  ASSERT_NE(m, nullptr);
  frm->command(CM_FILENEWTEXT);
  frm->command(CM_FILENEWMODEL);
  get_qtHost()->set_dlgAnswerer([](ulkDlg* d) { d->reject(); });
  frm->command(CM_FILENEWDOME);
  get_qtHost()->set_dlgAnswerer(nullptr);
  set_curModel(m);
  m->set_scanned(0);
  pressOkWhenOffered();
  frm->command(CM_RUNCHECK);
  fileNames = {path("d.i")};
  frm->command(CM_FILESAVEAS);
  frm.reset();
  set_record(0);
  ASSERT_FALSE(fs::exists(rec));
  const std::string kept = rec.substr(0, rec.size() - 4) + ".rec";
  ASSERT_TRUE(fs::exists(kept));
  // The lines of these events, in order; the windows' focus and size lines lie between them.
  const std::set<int> ids = {EV_STARTRUN,    static_cast<int>(REC_DIALOG),
                             CM_FILENEWTEXT, CM_FILENEWMODEL,
                             CM_FILENEWDOME, CM_RUNCHECK,
                             CM_RUNSCAN,     CM_FILESAVEAS};
  std::string got;
  std::istringstream in(readFile(kept));
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    int id = 0;
    if (std::istringstream(l) >> id && ids.count(id)) got += l + "\n";
  }
  // Names in the working folder are written from it: the start-up file, the scanned model and
  // the Save As name alike.
  EXPECT_EQ(got,
            "2036 f ulk   c.i\n"
            "1077 d c.i   \n"
            " 132 f noname   \n"
            " 133 f noname.i   \n"
            " 134 f noname   \n"
            " 216 f ulk   \n"
            " 211 f c.i   \n"
            "1077 d c.i   \n"
            " 138 f ulk   \n"
            " 138 f ulk   d.i\n");
}

// A recorded session plays back as it was taken: the start-up run opens, scans and solves its
// file again, typing reaches the input, no line of the record is met with a warning, and the
// recorded Exit ends the replay with its windows still there.
TEST_F(Desk, aRecordedSessionPlaysBackWithoutWarnings) {
  std::string rec;
  ASSERT_NO_FATAL_FAILURE(start_recordedRun(*this, rec));
  ASSERT_NE(get_curModel(), nullptr);
  txtWin* w = frm->find_txtWin(path("c.i").c_str());
  ASSERT_NE(w, nullptr);
  w->char_event('!', 0);
  const std::string typed = w->get_doc()->get_sLin(w->get_doc()->get_iCurLin());
  answers = {boxAns::NO};  // the typed input is not saved
  frm->command(CM_FILEEXIT);
  ASSERT_FALSE(frm->isVisible());
  frm.reset();
  set_record(0);
  clr_exitFlags();  // the next start is a new program
  const std::string kept = rec.substr(0, rec.size() - 4) + ".rec";
  ASSERT_TRUE(fs::exists(kept));
  ASSERT_EQ(rec_lines(kept, {EV_STARTRUN}).size(), 1u);
  ASSERT_TRUE(has(readFile(kept), "\n 141 f ulk")) << "the Exit";
  fs::copy_file(kept, dir.path / PLAYBACK_NAME);
  frm = new_frame();
  frm->show();
  QApplication::processEvents();
  Msg.clear();
  frm->command(CM_TOOLPLAY);
  Model* m = get_curModel();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->get_solved(), 1);
  EXPECT_EQ(Msg.get_nErrWar(), 0) << logText();
  EXPECT_FALSE(has(logText(), "not implemented")) << logText();
  EXPECT_TRUE(frm->isVisible());
  txtDoc* d = m->get_inpDoc();
  EXPECT_EQ(d->get_sLin(d->get_iCurLin()), typed) << "the typed character";
  EXPECT_TRUE(d->is_modified());
  d->set_modified(0);
  EXPECT_FALSE(get_playback());
}

namespace {
// The four numbers of window/main in the settings file.
std::string iniMain(const fs::path& ini) {
  std::istringstream in(readFile(ini));
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (l.rfind("main=", 0) == 0) return l.substr(5);
  }
  return "(none)";
}
}  // namespace

// The frame opens wholly on the screen, and its rectangle is the one kept in the settings, in
// the screen's pixels whatever the scale factor (the run at QT_SCALE_FACTOR=2 checks that):
// written, read at the next start and written again it stays the same four numbers.
TEST_F(Desk, theFramesRectangleIsKeptAcrossStarts) {
  const QRect avail = frm->screen()->availableGeometry();
  const QRect first = frm->frameGeometry();
  EXPECT_TRUE(avail.contains(first)) << first.top() << " " << first.left();
  EXPECT_EQ(first, avail);
  // On the screen at a scale factor of 2 too (640 x 512 of a 1280 x 1024 display).
  frm->setGeometry(60, 50, 400, 250);
  QApplication::processEvents();
  const QRect g = frm->frameGeometry();
  const qreal dpr = frm->screen()->devicePixelRatio();
  ASSERT_TRUE(frm->close());
  frm.reset();
  auto px = [dpr](int v) { return std::to_string(std::lround(v * dpr)); };
  const std::string want =
      px(g.left()) + " " + px(g.top()) + " " + px(g.right() + 1) + " " + px(g.bottom() + 1);
  EXPECT_EQ(iniMain(dir.path / "ulk.ini"), want);
  for (int start = 2; start <= 3; ++start) {
    SCOPED_TRACE(start);
    frm = new_frame();
    showFramed(frm.get());
    EXPECT_EQ(frm->frameGeometry(), g);
    ASSERT_TRUE(frm->close());
    frm.reset();
    EXPECT_EQ(iniMain(dir.path / "ulk.ini"), want);
  }
}

// Every key a menu item shows does what the item does: F4 scans to the current position,
// Ctrl+P prints the active plot window.
TEST_F(Desk, theKeysTheMenusShowWork) {
  for (const FrmAction& fa : frm_actions()) {
    const QString text = QString::fromLatin1(fa.text);
    const int tab = text.indexOf('\t');
    if (!fa.id || tab < 0) continue;
    const QKeySequence shown(text.mid(tab + 1));
    bool bound = frm->action(fa.id)->shortcut() == shown;
    for (const FrmKey& k : frm_keys())
      bound = bound || (k.id == fa.id && QKeySequence(QString::fromLatin1(k.key)) == shown);
    EXPECT_TRUE(bound) << fa.text;
  }
  fs::copy_file(fs::path(ULK_EXAMPLES) / "cantilever.i", dir.path / "c.i");
  ASSERT_TRUE(frm->open_file("c.i"));
  pressOkWhenOffered();
  press(frm.get(), Qt::Key_F4);
  EXPECT_EQ(count(logText(), "Run Scan"), 1);
  ASSERT_NE(frm->find_pltWin("c.i"), nullptr);
  auto* sw = qobject_cast<QMdiSubWindow*>(frm->find_pltWin("c.i")->parentWidget());
  frm->get_mdiArea()->setActiveSubWindow(sw);
  int asked = 0;
  get_qtHost()->set_printAnswerer([&asked](QPrinter*) {
    ++asked;
    return false;
  });
  press(frm.get(), Qt::Key_P, Qt::ControlModifier);
  get_qtHost()->set_printAnswerer(nullptr);
  EXPECT_EQ(asked, 1);
}

// Files still open at exit enter the recent list: at exit every window closes, and a document
// whose last window closes unmodified is registered.
TEST_F(Desk, filesOpenAtExitEnterTheRecentList) {
  fs::copy_file(fs::path(ULK_EXAMPLES) / "cantilever.i", dir.path / "c.i");
  writeFile(dir.path / "notes.txt", "n\n");
  ASSERT_TRUE(frm->open_file("c.i"));
  ASSERT_TRUE(frm->open_file("notes.txt"));
  // New ones that were never written: no entry could open them again.
  frm->command(CM_FILENEWMODEL);
  frm->command(CM_FILENEWTEXT);
  ASSERT_TRUE(frm->close());
  frm.reset();
  const std::string ini = readFile(dir.path / "ulk.ini");
  const std::string recent = ini.substr(ini.find("[recent]"));
  EXPECT_TRUE(has(recent, " " + path("c.i"))) << recent;
  EXPECT_TRUE(has(recent, " " + path("notes.txt"))) << recent;
  EXPECT_FALSE(has(recent, "noname")) << recent;
}
