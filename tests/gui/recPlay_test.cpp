// A session recorded and played back: the plot keys, the pointer a zoom key acts about, the
// window sizes and a Show dialog's choices come back, so that the replay ends in the view the
// user had; Record switched on mid-session takes the plot keys from then on.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <cstring>

#include "app/FinRepDlg.h"
#include "app/ShoDlgs.h"
#include "app/ulkDlg.h"
#include "foundation/desk/frmCmd.h"
#include "foundation/desk/recIds.h"
#include "foundation/desk/vkCodes.h"
#include "foundation/fileReg.h"
#include "model/Model.h"
#include "plot/pltView.h"
#include "plot/pltWin.h"
#include "tests/gui/deskTest.h"

namespace {

// What the plot shows and from where: the turn, the scale and offset, and the member record
// the Show Member dialog edits.
struct ViewRec {
  long double azimuth, elevation, scale;
  point offset;
  memSetDD members;
  bool operator==(const ViewRec& o) const {
    return azimuth == o.azimuth && elevation == o.elevation && scale == o.scale &&
           offset.x == o.offset.x && offset.y == o.offset.y && offset.z == o.offset.z &&
           !std::memcmp(members._flg, o.members._flg, sizeof members._flg) &&
           members._UClim == o.members._UClim;
  }
};
std::ostream& operator<<(std::ostream& os, const ViewRec& v) {
  os << "az " << static_cast<double>(v.azimuth) << " el " << static_cast<double>(v.elevation)
     << " scale " << static_cast<double>(v.scale) << " offset " << static_cast<double>(v.offset.x)
     << "," << static_cast<double>(v.offset.y) << " flags";
  for (int32_t f : v.members._flg) os << f;
  return os << " uc " << static_cast<double>(v.members._UClim);
}

struct RecDesk : Desk {
  void SetUp() override {
    Desk::SetUp();
    // The program's own Show dialogs, whatever an earlier test put in their place.
    install_shoDlgs(get_qtHost());
  }
  void TearDown() override {
    get_qtHost()->set_dlgAnswerer(nullptr);
    get_qtHost()->clr_playedDlgs();
    set_record(0);
    close_recFile();
    set_playback(0);
    const char* plain[] = {"ulk"};
    scan_cmdLine(1, plain);
    Desk::TearDown();
  }
  // The program in the test's folder, so that the record file and playback.rec sit there.
  void in_folder() {
    const std::string exe = (dir.path / "ulk").string();
    const char* a[] = {exe.c_str()};
    scan_cmdLine(1, a);
    set_batchRun(0);
    set_playback(0);
  }
  void settle() {
    for (int k = 0; k < 5; ++k) {
      QApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  pltWin* plot() {
    for (QMdiSubWindow* sw : frm->get_mdiArea()->subWindowList())
      if (auto* p = dynamic_cast<pltWin*>(sw->widget())) return p;
    return nullptr;
  }
  // tower.i opened through File > Open and scanned, as a user would.
  pltWin* open_tower() {
    writeFile(dir.path / "tower.i", readFile(fs::path(ULK_EXAMPLES) / "tower.i"));
    fileNames.push_back(path("tower.i"));
    frm->command(CM_FILEOPEN);
    pressOkWhenOffered();
    frm->command(CM_RUNSCAN);
    settle();
    return plot();
  }
  // Five turns, the pointer put somewhere off the centre, two zoom steps.
  void keys(pltWin* w) {
    frm->get_mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
    w->setFocus();
    settle();
    for (int k = 0; k < 5; ++k) QTest::keyClick(w, Qt::Key_Left, Qt::ControlModifier);
    // Two moves: a pointer already at the place would send no event.
    QTest::mouseMove(w, QPoint(1, 1));
    QTest::mouseMove(w, QPoint(w->width() / 4, w->height() / 3));
    for (int k = 0; k < 2; ++k) QTest::keyClick(w, Qt::Key_Plus);
  }
  // A program started with no file plays playback.rec back.
  void play_inNewFrame() {
    frm = new_frame();
    frm->show();
    settle();
    Msg.clear();
    frm->command(CM_TOOLPLAY);
    settle();
  }
  ViewRec rec_of(pltWin* w) {
    pltView& v = w->view();
    return {v.get_azimuth(), v.get_elevation(), v.get_scale(), v.get_offset(), v._SMDD};
  }
};

}  // namespace

TEST_F(RecDesk, aRecordedSessionReplaysToTheSameView) {
  in_folder();
  set_record(1);
  open_recFile();
  pltWin* w = open_tower();
  ASSERT_NE(w, nullptr);
  keys(w);
  get_qtHost()->set_dlgAnswerer([](ulkDlg* d) {
    qobject_cast<QCheckBox*>(d->control(IDC_MEM_NAME))->click();
    qobject_cast<QCheckBox*>(d->control(IDC_MEM_NAME + 4))->click();
    qobject_cast<QLineEdit*>(d->control(IDC_MEM_UCLIM))->setText("0.85");
    d->accept();
  });
  frm->command(CM_SHOWMEMBER);
  get_qtHost()->set_dlgAnswerer(nullptr);
  settle();
  const ViewRec seen = rec_of(w);
  ASSERT_EQ(seen.members._UClim, 0.85L) << "the dialog was answered";
  const std::string rec = get_recFileName();
  close_recFile();
  const std::string kept = rec.substr(0, rec.size() - 4) + ".rec";
  fs::copy_file(kept, dir.path / "playback.rec");
  // The window's file by its name in the working folder, where the playback looks it up.
  const std::string ptr = "1072 p tower.i   " + std::to_string(w->width() / 4) + " " +
                          std::to_string(w->height() / 3);
  ASSERT_TRUE(has(readFile(kept), ptr)) << "the zoom keys' pointer";

  // The replay in a fresh layout: another frame size, no windows.
  set_record(0);
  frm->command(CM_WINCLOSEALL);
  settle();
  ASSERT_EQ(plot(), nullptr);
  frm->resize(frm->width() - 40, frm->height() - 30);
  settle();
  // A dialog the record does not answer would wait for a user: it counts and goes.
  int unanswered = 0;
  get_qtHost()->set_dlgAnswerer([&](ulkDlg* d) {
    ++unanswered;
    d->reject();
  });
  frm->command(CM_TOOLPLAY);
  settle();
  EXPECT_EQ(unanswered, 0);
  pltWin* again = plot();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(rec_of(again), seen) << readFile(dir.path / "playback.rec");
  EXPECT_EQ(frm->title().find("333"), std::string::npos) << "the playback ended";
}

// Switched on after the model was open, Record takes the plot keys that follow.
TEST_F(RecDesk, recordSwitchedOnMidSessionTakesThePlotKeys) {
  in_folder();
  set_record(0);
  pltWin* w = open_tower();
  ASSERT_NE(w, nullptr);
  frm->command(CM_TOOLRECORD);
  ASSERT_TRUE(get_record());
  keys(w);
  const std::string rec = get_recFileName();
  ASSERT_FALSE(rec.empty());
  const std::vector<std::string> got = rec_lines(rec, {REC_KEY, REC_PTR});
  std::vector<std::string> want;
  const std::string title = rec_fileNme(w->view().get_title());
  ASSERT_EQ(title, "tower.i");
  for (int k = 0; k < 5; ++k) {
    want.push_back("1066 p " + title + "    17 17 // 0x11 { }");
    want.push_back("1066 p " + title + "    37 17 // 0x25 {%}");
  }
  const std::string ptr = "1072 p " + title + "   " + std::to_string(w->width() / 4) + " " +
                          std::to_string(w->height() / 3);
  for (int k = 0; k < 2; ++k) {
    want.push_back(ptr);
    want.push_back("1066 p " + title + "   187 0 // 0xBB { }");
  }
  EXPECT_EQ(got, want);
}

namespace {

// Where joint i of the plot is drawn, in the window's pixels (y down).
QPoint joint_at(pltWin* w, int i) {
  const point* p = w->view().joi_scrn(i);
  if (!p) return {-1, -1};
  return {static_cast<int>(std::lround(p->x)),
          w->view().get_height() - static_cast<int>(std::lround(p->y))};
}

struct JointAt {
  long double x, y, z;
};

// Joint T2 of the current model, in the input's units; joints counted.
JointAt t2(int* nJoi) {
  Model* m = get_curModel();
  if (!m) return {-1, -1, -1};
  *nJoi = m->get_joiLst()->get_n();
  const int i = m->get_joiLst()->find("T2");
  if (!i) return {-1, -1, -1};
  const jointStruct* j = m->get_joiLst()->get_rec(i);
  return {j->_x * m->_fLen, j->_y * m->_fLen, j->_z * m->_fLen};
}

}  // namespace

// The session of a start-up run of tower.i: three turns and a zoom in the plot, another
// loading chosen in Show Loading, joint T2 picked and moved up 1 m at the prompt, then Exit.
// Played back in a program started with no file, it moves T2 (adds no joint) and ends in the
// recorded view and loading: the pick, the button release and the dialog all come back.
TEST_F(RecDesk, thePickAndMoveSessionReplaysToTheSameModelAndView) {
  in_folder();
  set_record(1);
  open_recFile();
  const std::string rec = get_recFileName();
  ASSERT_FALSE(rec.empty());
  writeFile(dir.path / "tower.i", readFile(fs::path(ULK_EXAMPLES) / "tower.i"));
  set_cmdLineFile(path("tower.i").c_str());
  set_startMode(2);
  pressOkWhenOffered();
  frm->evStartRun();
  settle();
  pltWin* w = plot();
  ASSERT_NE(w, nullptr);
  int n0 = 0;
  const JointAt before = t2(&n0);
  ASSERT_EQ(before.z, 12) << "tower.i as shipped";

  frm->get_mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
  w->setFocus();
  settle();
  for (int k = 0; k < 3; ++k) QTest::keyClick(w, Qt::Key_Left, Qt::ControlModifier);
  QTest::mouseMove(w, QPoint(1, 1));
  QTest::mouseMove(w, QPoint(w->width() / 3, w->height() / 4));
  // + as a US keyboard gives it: with Shift, released before the click below.
  QTest::keyClick(w, Qt::Key_Plus, Qt::ShiftModifier);
  settle();

  const std::string loa0 = w->view()._SLDD._name;
  get_qtHost()->set_dlgAnswerer([](ulkDlg* d) {
    auto* c = qobject_cast<QComboBox*>(d->control(IDC_LOA_LIST));
    c->setFocus();
    QTest::keyClick(c, Qt::Key_Down);
    QTest::keyClick(d, Qt::Key_Return);
  });
  frm->command(CM_SHOWLOADING);
  get_qtHost()->set_dlgAnswerer(nullptr);
  settle();
  const std::string loa = w->view()._SLDD._name;
  ASSERT_NE(loa, loa0) << "Down chose the next loading";

  Model* m = get_curModel();
  const QPoint at = joint_at(w, m->get_joiLst()->find("T2"));
  ASSERT_TRUE(w->rect().contains(at)) << at.x() << "," << at.y();
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
  settle();
  ASSERT_EQ(m->get_joiLst()->nSelected, 1) << "T2 picked";
  QTest::keyClick(w, Qt::Key_M);
  settle();
  txtWin* log = frm->find_txtWin("msg.log");
  ASSERT_NE(log, nullptr);
  QTest::keyClicks(log, "0 0 1");
  QTest::keyClick(log, Qt::Key_Return);
  settle();
  int n1 = 0;
  const JointAt moved = t2(&n1);
  ASSERT_EQ(n1, n0) << logText();
  ASSERT_EQ(moved.z, before.z + 1) << logText();
  const ViewRec seen = rec_of(w);

  answers = {boxAns::NO};  // the moved model is not written into the input
  frm->command(CM_FILEEXIT);
  ASSERT_FALSE(frm->isVisible());
  frm.reset();
  set_record(0);
  clr_exitFlags();
  const std::string kept = rec.substr(0, rec.size() - 4) + ".rec";
  ASSERT_TRUE(fs::exists(kept));
  const std::string recText = readFile(kept);
  for (unsigned id : {static_cast<unsigned>(CM_SHOWLOADING), REC_LBUT_DOWN, REC_LBUT_UP})
    ASSERT_TRUE(has(recText, std::to_string(id) + " p ")) << id << "\n" << recText;
  fs::copy_file(kept, dir.path / PLAYBACK_NAME);

  // A program started with no file.
  frm = new_frame();
  frm->show();
  settle();
  Msg.clear();
  int unanswered = 0;
  get_qtHost()->set_dlgAnswerer([&](ulkDlg* d) {
    ++unanswered;
    d->reject();
  });
  frm->command(CM_TOOLPLAY);
  settle();
  get_qtHost()->set_dlgAnswerer(nullptr);
  EXPECT_EQ(unanswered, 0);
  EXPECT_FALSE(has(logText(), "playback stopped")) << logText();
  EXPECT_EQ(frm->get_staMsg(), "playback finished");
  int n2 = 0;
  const JointAt again = t2(&n2);
  EXPECT_EQ(n2, n0) << "no joint added\n" << logText();
  EXPECT_EQ(again.x, moved.x);
  EXPECT_EQ(again.y, moved.y);
  EXPECT_EQ(again.z, moved.z) << logText();
  pltWin* p = plot();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(rec_of(p), seen);
  EXPECT_EQ(std::string(p->view()._SLDD._name), loa);
  // The replayed move is the user's to keep or not.
  if (get_curModel()) get_curModel()->get_inpDoc()->set_modified(0);
}

// View > Rotate and a find in the input are recorded with the lines that follow them: the
// replayed drag turns the view as the recorded one did (it does not select), and the Find
// dialog's lines find their dialog.
TEST_F(RecDesk, aRotateDragAndAFindReplay) {
  in_folder();
  set_record(1);
  open_recFile();
  pltWin* w = open_tower();
  ASSERT_NE(w, nullptr);
  frm->get_mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
  w->setFocus();
  settle();
  frm->command(CM_VIEWROTATE);
  const QPoint a(w->width() / 2, w->height() / 2), b = a + QPoint(40, -25);
  QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, a);
  QTest::mouseMove(w, b);
  QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, b);
  settle();
  const long double az = w->view().get_azimuth(), el = w->view().get_elevation();
  Model* m = get_curModel();
  ASSERT_EQ(m->get_joiLst()->nSelected + m->get_memLst()->nSelected, 0) << "turned, not picked";

  txtWin* t = frm->find_txtWin(path("tower.i").c_str());
  ASSERT_NE(t, nullptr);
  frm->get_mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(t->parentWidget()));
  t->setFocus();
  settle();
  get_qtHost()->set_dlgAnswerer([](ulkDlg* d) {
    qobject_cast<QLineEdit*>(d->control(IDC_FIND))->setText("LEG2B");
    d->accept();
  });
  frm->command(CM_EDITFIND);
  get_qtHost()->set_dlgAnswerer(nullptr);
  const int found = t->get_doc()->get_iCurLin();
  ASSERT_TRUE(has(t->get_doc()->get_sLin(found), "LEG2B"));
  const std::string rec = get_recFileName();
  close_recFile();
  const std::string kept = rec.substr(0, rec.size() - 4) + ".rec";
  fs::copy_file(kept, dir.path / PLAYBACK_NAME);

  set_record(0);
  frm->command(CM_WINCLOSEALL);
  settle();
  ASSERT_EQ(plot(), nullptr);
  int unanswered = 0;
  get_qtHost()->set_dlgAnswerer([&](ulkDlg* d) {
    ++unanswered;
    d->reject();
  });
  Msg.clear();
  frm->command(CM_TOOLPLAY);
  settle();
  get_qtHost()->set_dlgAnswerer(nullptr);
  EXPECT_EQ(unanswered, 0);
  EXPECT_FALSE(has(logText(), "playback stopped")) << logText();
  pltWin* again = plot();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->view().get_azimuth(), az);
  EXPECT_EQ(again->view().get_elevation(), el);
  m = get_curModel();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->get_joiLst()->nSelected + m->get_memLst()->nSelected, 0);
  // Opened again by the name the record gives it, from the working folder.
  txtWin* t2 = frm->find_txtWin("tower.i");
  ASSERT_NE(t2, nullptr);
  EXPECT_EQ(t2->get_doc()->get_iCurLin(), found) << readFile(dir.path / PLAYBACK_NAME);
}

namespace {

// The recorded session of a start-up run of tower.i in the test's folder: joint T2 clicked and
// moved up 1 m at the prompt, then Exit. The record file kept; the frame gone.
std::string record_pickAndMove(RecDesk& d) {
  set_record(1);
  open_recFile();
  const std::string rec = get_recFileName();
  writeFile(d.dir.path / "tower.i", readFile(fs::path(ULK_EXAMPLES) / "tower.i"));
  set_cmdLineFile("tower.i");  // as typed after the program's name
  set_startMode(2);
  pressOkWhenOffered();
  d.frm->evStartRun();
  d.settle();
  pltWin* w = d.plot();
  if (!w) return {};
  d.frm->get_mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
  w->setFocus();
  d.settle();
  Model* m = get_curModel();
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, joint_at(w, m->get_joiLst()->find("T2")));
  d.settle();
  QTest::keyClick(w, Qt::Key_M);
  d.settle();
  txtWin* log = d.frm->find_txtWin("msg.log");
  if (!log) return {};
  QTest::keyClicks(log, "0 0 1");
  QTest::keyClick(log, Qt::Key_Return);
  d.settle();
  d.answers = {boxAns::NO};  // the moved model is not written into the input
  d.frm->command(CM_FILEEXIT);
  d.frm.reset();
  set_record(0);
  clr_exitFlags();
  return rec.empty() ? rec : rec.substr(0, rec.size() - 4) + ".rec";
}

}  // namespace

// The pick-and-move session played back after T2 was moved in tower.i: the recorded click
// finds T2 no longer, and the playback stops at that line saying what it picked and what the
// recorded click had; the move is not replayed onto another joint, nor a joint added.
TEST_F(RecDesk, aPickThatFindsOtherwiseOnAChangedInputStopsThePlayback) {
  in_folder();
  const std::string kept = record_pickAndMove(*this);
  ASSERT_TRUE(fs::exists(kept));
  const std::string recText = readFile(kept);
  ASSERT_TRUE(has(recText, std::string(" 0 ") + REC_PICKED + " joint T2")) << recText;
  fs::copy_file(kept, dir.path / PLAYBACK_NAME);
  std::string tower = readFile(dir.path / "tower.i");
  const size_t at = tower.find("T2: 1.5 -1.5 12");
  ASSERT_NE(at, std::string::npos);
  tower.replace(at, 15, "T2: 0.5 -1.5 12");
  writeFile(dir.path / "tower.i", tower);

  play_inNewFrame();
  EXPECT_EQ(frm->get_staMsg(), "playback stopped");
  // The stop names the click's line of the playback file.
  std::istringstream lines(readFile(dir.path / PLAYBACK_NAME));
  std::string l;
  int iLin = 0, clickLin = 0;
  while (std::getline(lines, l) && !clickLin) {
    ++iLin;
    if (has(l, std::string(REC_PICKED) + " joint T2")) clickLin = iLin;
  }
  ASSERT_GT(clickLin, 0);
  const std::string want = PLAYBACK_NAME + std::string(" line ") + std::to_string(clickLin) +
                           ": the click picked ";
  EXPECT_TRUE(has(logText(), want)) << want << "\n" << logText();
  EXPECT_TRUE(has(logText(), ", the recorded one joint T2 {")) << logText();
  Model* m = get_curModel();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->get_joiLst()->get_n(), 12) << "no joint added\n" << logText();
  int n = 0;
  EXPECT_EQ(t2(&n).z, 12) << "T2 not moved";
  EXPECT_EQ(m->get_inpModified(), 0);
}

// A session recorded in one folder and played back in another acts on the files there: the
// start-up file and the Save As name are read and written in the folder the playback runs in,
// and the recording's folder is not touched.
TEST_F(RecDesk, theStartUpFileAndSaveAsAreTheFilesOfThePlaybacksFolder) {
  in_folder();
  set_record(1);
  open_recFile();
  const std::string rec = get_recFileName();
  writeFile(dir.path / "tower.i", readFile(fs::path(ULK_EXAMPLES) / "tower.i"));
  set_cmdLineFile("tower.i");
  set_startMode(2);
  pressOkWhenOffered();
  frm->evStartRun();
  settle();
  fileNames.push_back(path("tower2.i"));  // the Save As dialog answers by the full path
  frm->command(CM_FILESAVEAS);
  ASSERT_TRUE(fs::exists(dir.path / "tower2.i"));
  frm->command(CM_FILEEXIT);
  frm.reset();
  set_record(0);
  clr_exitFlags();
  const std::string kept = rec.substr(0, rec.size() - 4) + ".rec";
  const std::string recText = readFile(kept);
  EXPECT_TRUE(has(recText, "2036 f ulk   tower.i")) << recText;
  EXPECT_TRUE(has(recText, std::to_string(CM_FILESAVEAS) + " f ulk   tower2.i")) << recText;
  fs::remove(dir.path / "tower2.i");

  // Another folder with a tower.i of its own, the program and its playback.rec there.
  const fs::path b = dir.path / "b";
  fs::create_directories(b);
  std::string tower = readFile(fs::path(ULK_EXAMPLES) / "tower.i");
  const size_t at = tower.find("T2: 1.5 -1.5 12");
  ASSERT_NE(at, std::string::npos);
  tower.replace(at, 15, "T2: 1.5 -1.5 13");  // this folder's own tower
  writeFile(b / "tower.i", tower);
  fs::copy_file(kept, b / PLAYBACK_NAME);
  fs::current_path(b);
  const std::string exe = (b / "ulk").string();
  const char* a[] = {exe.c_str()};
  scan_cmdLine(1, a);
  play_inNewFrame();
  EXPECT_EQ(frm->get_staMsg(), "playback finished") << logText();
  EXPECT_FALSE(fs::exists(dir.path / "tower2.i")) << "the recording's folder written";
  EXPECT_TRUE(fs::exists(b / "tower2.i"));
  int n = 0;
  EXPECT_EQ(t2(&n).z, 13) << "the start-up file of the playback's folder";
  fs::current_path(dir.path);
}
