// The plot window driven as a user drives it: clicks, drags, keys and the wheel through QTest,
// the View, Show and Edit commands, the DXF export and printing; each checked on the model,
// the record file, the log or the file written.
#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPrinter>
#include <QTest>
#include <QThread>
#include <QWheelEvent>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/CmdGUI.h"
#include "app/FinRepDlg.h"
#include "app/ShoPlnDlg.h"
#include "app/msgNav.h"
#include "app/ulkDlg.h"
#include "foundation/desk/cmdMode.h"
#include "foundation/desk/dlgSvc.h"
#include "foundation/desk/frmCmd.h"
#include "foundation/desk/recIds.h"
#include "foundation/desk/vkCodes.h"
#include "model/Model.h"
#include "plot/pltWin.h"
#include "tests/gui/deskTest.h"
#include "tests/plot/plotModel.h"

namespace {

// A prompt mode by its name in cmdMode::, so that a case reads as the key's meaning.
const char* modeName(int mode) {
  static const char* const names[] = {"IDLE",   "ANGLE",  "DISTANCE", "HELP",  "JOINT",
                                      "JOILOA", "MEMBER", "MEMLOA",   "MOVE",  "OFFSET",
                                      "ROTATE", "SECPRO", "SLING",    "UNITS", "WELD"};
  static_assert(sizeof names / sizeof *names == cmdMode::NMODES);
  return mode >= 0 && mode < cmdMode::NMODES ? names[mode] : "?";
}

// Stands in for the command prompt: what the keys asked of it, in order.
struct FakePrompt : pltPrompt {
  std::vector<std::string> calls;
  void set_id(int mode) override { calls.push_back(std::string("mode ") + modeName(mode)); }
  void repeat() override { calls.push_back("repeat"); }
  void prompt(const char* w) override { calls.push_back(std::string("prompt ") + w); }
};

struct NavDesk : Desk {
  FakePrompt fake;
  pltPrompt* real = nullptr;
  Model* m = nullptr;
  void SetUp() override {
    Desk::SetUp();
    real = set_pltPrompt(&fake);
  }
  void TearDown() override {
    set_pltPrompt(real);
    get_qtHost()->set_dlgAnswerer(nullptr);
    get_qtHost()->set_printAnswerer(nullptr);
    Desk::TearDown();
  }
  // A desktop session that records, its program in the test's folder; the record file's name.
  std::string start_record() {
    const std::string exe = (dir.path / "ulk").string();
    const char* a1[] = {exe.c_str()};
    scan_cmdLine(1, a1);
    set_batchRun(0);
    set_playback(0);
    set_record(1);
    open_recFile();
    return get_recFileName();
  }
  void settle() {
    for (int k = 0; k < 5; ++k) {
      QApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // The square frame opened, scanned (or solved) and drawn in a plot cw x ch pixels.
  pltWin* open(int cmd = CM_RUNSCAN, int cw = 400, int ch = 300, const char* file = "sq.i",
               const std::string& text = SQUARE_I) {
    writeFile(dir.path / file, text);
    if (!frm->open_file(file)) return nullptr;
    pressOkWhenOffered();
    frm->command(cmd);
    settle();
    pltWin* w = nullptr;
    for (QMdiSubWindow* sw : frm->get_mdiArea()->subWindowList())
      if (auto* p = dynamic_cast<pltWin*>(sw->widget())) w = p;
    if (!w) return nullptr;
    auto* sw = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    sw->resize(sw->width() + cw - w->width(), sw->height() + ch - w->height());
    // The commands go to the active child.
    frm->get_mdiArea()->setActiveSubWindow(sw);
    settle();
    w->refresh(true);
    m = w->get_model();
    return w;
  }
  QPoint at(pltWin* w, const char* joint) {
    const point& p = *w->view().prjAsn.at(m->get_iJoi(joint));
    return QPoint(static_cast<int>(std::lround(p.x)),
                  w->height() - static_cast<int>(std::lround(p.y)));
  }
  std::string selected() {
    std::string s;
    for (int i = 1; i <= m->get_joiLst()->get_n(); ++i)
      if (m->get_joiLst()->get_rec(i)->_selected) s += std::string(m->get_joiNme(i)) + " ";
    for (int k = 1; k <= m->get_memLst()->get_n(); ++k)
      if (m->get_memLst()->get_rec(k)->_selected) s += std::string(m->get_memNme(k)) + " ";
    return s;
  }
  void selectJoints(std::initializer_list<const char*> names) {
    for (const char* n : names) m->get_joiLst()->set_selected(m->get_iJoi(n), 1);
  }
  void selectMembers(std::initializer_list<const char*> names) {
    for (const char* n : names) m->get_memLst()->set_selected(m->get_iMem(n), 1);
  }
  // Show > Plane, and the plot window's kept dialog it shows.
  ulkDlg* showPlane(pltWin* w) {
    frm->command(CM_SHOWPLANE);
    for (ulkDlg* d : w->findChildren<ulkDlg*>())
      if (d->windowTitle() == "Show Plane") return d;
    return nullptr;
  }
  void clearSel() {
    m->get_joiLst()->clr_selected();
    m->get_memLst()->clr_selected();
  }
};

long double deg(long double rad) { return rad * RAD2DEG; }

// Ctrl with an arrow turns a tenth of a degree per pixel of a twentieth of the window, with
// a page key of half of it; without Ctrl the same step pans.
TEST_F(NavDesk, ctrlArrowsTurnAndArrowsPan) {
  pltWin* w = open(CM_RUNSCAN, 800, 600);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->width(), 800);
  pltView& v = w->view();
  struct Case {
    Qt::Key key;
    long double dAz, dEl;
  } cases[] = {
      {Qt::Key_Left, 4, 0}, {Qt::Key_Right, -4, 0},    {Qt::Key_Home, 40, 0},
      {Qt::Key_Up, 0, -3},  {Qt::Key_PageDown, 0, 30},
  };
  for (const Case& c : cases) {
    const long double az = deg(v.get_azimuth()), el = deg(v.get_elevation());
    QTest::keyClick(w, c.key, Qt::ControlModifier);
    EXPECT_NEAR(static_cast<double>(deg(v.get_azimuth()) - az), static_cast<double>(c.dAz), 1e-9)
        << c.key;
    EXPECT_NEAR(static_cast<double>(deg(v.get_elevation()) - el), static_cast<double>(c.dEl), 1e-9)
        << c.key;
  }
  settle();
  w->refresh(true);
  const point before = *v.prjAsn.at(1);
  QTest::keyClick(w, Qt::Key_Left);
  EXPECT_NEAR(static_cast<double>(v.prjAsn.at(1)->x - before.x), 40.0, 1e-9);
  QTest::keyClick(w, Qt::Key_PageUp);
  EXPECT_NEAR(static_cast<double>(v.prjAsn.at(1)->y - before.y), -300.0, 1e-9);
}

// The wheel and + and - zoom by 1.2 about the last mouse position; the wheel goes as a key.
TEST_F(NavDesk, wheelAndPlusMinusZoomAboutTheMouse) {
  pltWin* w = open();
  ASSERT_NE(w, nullptr);
  pltView& v = w->view();
  const QPoint c = at(w, "C");
  QTest::mouseMove(w, c);
  const long double s0 = v.get_scale();
  const point c0 = *v.prjAsn.at(m->get_iJoi("C"));
  QWheelEvent up(QPointF(c), w->mapToGlobal(QPointF(c)), QPoint(), QPoint(0, 120), Qt::NoButton,
                 Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &up);
  EXPECT_EQ(v.get_scale(), s0) << "queued, not yet";
  settle();
  EXPECT_NEAR(static_cast<double>(v.get_scale() / s0), 1.2, 1e-12);
  // C sat under the mouse: it stays there.
  EXPECT_NEAR(static_cast<double>(v.prjAsn.at(m->get_iJoi("C"))->x), static_cast<double>(c0.x),
              1.0);
  QTest::keyClick(w, Qt::Key_Minus);
  EXPECT_NEAR(static_cast<double>(v.get_scale() / s0), 1.0, 1e-12);
  QTest::keyClick(w, Qt::Key_Equal);
  EXPECT_NEAR(static_cast<double>(v.get_scale() / s0), 1.2, 1e-12);
}

// Every key of the table once, on a fake prompt and the log.
TEST_F(NavDesk, keyTableDrivesThePrompt) {
  pltWin* w = open();
  ASSERT_NE(w, nullptr);
  struct Case {
    int key;
    const char* sel;     // "": none, "j2": joints A and C, "m1": member AD, "m2": AD and DC
    const char* calls;   // the prompt's calls, joined by ';'
    const char* logHas;  // a text the log shows afterwards, "" none
  } cases[] = {
      {VK_QMARK, "", "mode HELP", ""},
      {VK_RETURN, "", "repeat", ""},
      {vk_letter('B'), "", "", "Base plane for slings: "},
      {vk_letter('C'), "", "", "select items first"},
      {vk_letter('C'), "m1", "mode OFFSET", ""},
      {vk_letter('O'), "j2", "mode OFFSET", ""},
      {vk_letter('D'), "j2", "mode DISTANCE",
       "distance between joints (A,C)= 5.000 m: dx= 4.000 dz= 3.000"},
      {vk_letter('E'), "", "", "Extend: "},
      {vk_letter('J'), "", "mode JOINT", ""},
      {vk_letter('M'), "", "mode MEMBER;prompt from", ""},
      {vk_letter('M'), "m1", "mode MOVE", ""},
      {vk_letter('R'), "", "mode ROTATE", ""},
      {vk_letter('S'), "", "mode SECPRO", ""},
      {vk_letter('U'), "", "mode UNITS", ""},
      {vk_letter('W'), "", "mode WELD", ""},
      {vk_letter('A'), "m2", "", "angle members (AD,DC)= 90.000 \xB0"},
      {vk_letter('A'), "", "", "Material"},
      {vk_letter('L'), "j2", "", "A"},
  };
  for (const Case& c : cases) {
    clearSel();
    if (!std::strcmp(c.sel, "j2")) selectJoints({"A", "C"});
    if (!std::strcmp(c.sel, "m1")) selectMembers({"AD"});
    if (!std::strcmp(c.sel, "m2")) selectMembers({"AD", "DC"});
    fake.calls.clear();
    Msg.clear();
    w->set_keyState(KEYSTATE_NONE);
    w->EvKeyDown(c.key);
    std::string got;
    for (const std::string& s : fake.calls) got += (got.empty() ? "" : ";") + s;
    EXPECT_EQ(got, c.calls) << c.key << " " << c.sel;
    if (*c.logHas) {
      EXPECT_NE(logText().find(c.logHas), std::string::npos) << c.key << logText();
    }
  }
  // V and Z start the rotate and zoom-window modes with their cursors; Esc ends them and
  // clears the selection.
  selectJoints({"A"});
  w->EvKeyDown(vk_letter('V'));
  EXPECT_EQ(w->view()._rotMode, 1);
  EXPECT_EQ(w->cursor_id(), CUR_ROTATE);
  w->EvKeyDown(vk_letter('Z'));
  EXPECT_EQ(w->view()._zoomWinMode, 1);
  EXPECT_EQ(w->cursor_id(), CUR_ZOOMWIN);
  w->EvKeyDown(VK_ESCAPE);
  EXPECT_EQ(w->view()._rotMode + w->view()._zoomWinMode, 0);
  EXPECT_EQ(w->cursor_id(), 0);
  EXPECT_EQ(selected(), "");
  // The Keys switch traces each key down.
  set_keyTrace(1);
  w->EvKeyDown(vk_letter('E'));
  set_keyTrace(0);
  EXPECT_NE(logText().find("E: EvKeydown( key= x45, flags= x0)"), std::string::npos);
  // '/' is no help key; the Help key is.
  boxes.clear();
  QTest::keyClick(w, Qt::Key_Slash);
  EXPECT_TRUE(boxes.empty());
  w->EvKeyDown(VK_HELP);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("Ctrl they rotate"), std::string::npos);
}

// The playback hands recorded keys to the window with their state: Ctrl+Left turns it, the
// wheel's keypad + zooms.
TEST_F(NavDesk, playedBackKeysActAsTyped) {
  pltWin* w = open(CM_RUNSCAN, 400, 300);
  ASSERT_NE(w, nullptr);
  // Lines: the turn leaves the fit, which solids would change, as it is.
  w->view()._SMDD._flg[MEM_THICKNESS] = 0;
  w->view().set_modAll();
  w->refresh(true);
  const long double az = w->view().get_azimuth(), s0 = w->view().get_scale();
  writeFile(dir.path / "playback.rec",
            "1066 p sq.i    37 17 // 0x25 {%}\n"
            "1066 p sq.i   107 0 // 0x6B {k}\n");
  frm->command(CM_TOOLPLAY);
  // 400 / 20 pixels of a tenth of a degree each.
  EXPECT_NEAR(static_cast<double>(deg(w->view().get_azimuth() - az)), 2.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(w->view().get_scale() / s0), 1.2, 1e-12);
  EXPECT_FALSE(get_playback());
}

// Delete asks first; Yes deletes the members and then the joints they held.
TEST_F(NavDesk, deleteAsksThenDeletesMembersBeforeJoints) {
  pltWin* w = open();
  ASSERT_NE(w, nullptr);
  w->EvKeyDown(VK_DELETE);
  EXPECT_TRUE(boxes.empty()) << "nothing selected: no question";
  selectJoints({"D"});
  selectMembers({"AD", "DC"});
  answers = {boxAns::NO};
  QTest::keyClick(w, Qt::Key_Delete);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("delete 1 joint and 2 members"), std::string::npos) << boxes[0];
  EXPECT_EQ(m->get_memLst()->get_n(), 3);
  answers = {boxAns::YES};
  QTest::keyClick(w, Qt::Key_Delete);
  // D went, and A with it: nothing held A once AD was gone.
  EXPECT_EQ(m->get_memLst()->get_n(), 1);
  EXPECT_EQ(m->get_iMem("BC"), 1);
  EXPECT_EQ(m->get_iJoi("D"), 0);
  EXPECT_EQ(m->get_joiLst()->get_n(), 2);
  EXPECT_TRUE(m->get_edited());
  m->set_edited(0);
  boxes.clear();
  selectMembers({"BC"});
  answers = {boxAns::NO};
  w->EvKeyDown(VK_DELETE);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("delete 1 member"), std::string::npos);
}

// Clicks pick, drags select by their direction, the middle button zooms a window, each event
// is recorded; the band shows over the picture while the drag lasts.
TEST_F(NavDesk, mouseClicksDragsAndTheRecord) {
  const std::string rec = start_record();
  pltWin* w = open(CM_RUNSCAN);
  ASSERT_NE(w, nullptr);
  const QPoint a = at(w, "A"), c = at(w, "C"), d = at(w, "D");
  // A click on a joint picks it and flashes its box.
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, a + QPoint(2, -1));
  EXPECT_EQ(selected(), "A ");
  EXPECT_FALSE(w->flash_rect().isNull());
  EXPECT_FALSE(w->band_active());
  // The flash goes by its timer.
  QTRY_VERIFY_WITH_TIMEOUT(w->flash_rect().isNull(), 2000);
  // A click in empty space starts a band; released without moving it selects nothing.
  clearSel();
  const QPoint empty = (a + c) / 2;
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, empty);
  EXPECT_EQ(selected(), "");
  // Left to right round D and C: only DC, and no joints (members took the box).
  const QPoint lo(std::min(d.x(), c.x()) - 8, std::min(d.y(), c.y()) - 8);
  const QPoint hi(std::max(d.x(), c.x()) + 8, std::max(d.y(), c.y()) + 8);
  QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, lo);
  QTest::mouseMove(w, (lo + hi) / 2);
  QTest::mouseMove(w, hi);
  ASSERT_TRUE(w->band_active());
  // The band shows in the window's picture, not in the rendered image.
  const QImage shown = w->grab().toImage();
  const QPoint edge(lo.x(), (lo.y() + hi.y()) / 2);
  EXPECT_NE(shown.pixel(edge) & 0xFFFFFF, w->image().pixel(edge) & 0xFFFFFF);
  QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, hi);
  EXPECT_EQ(selected(), "DC ");
  EXPECT_TRUE(w->grab().toImage().pixel(edge) == w->image().pixel(edge)) << "band gone";
  // Right to left over the same box: the members touching it as well.
  clearSel();
  QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(hi.x(), lo.y()));
  QTest::mouseMove(w, QPoint(lo.x(), hi.y()));
  QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(lo.x(), hi.y()));
  EXPECT_EQ(selected(), "AD BC DC ");
  // Right button: an unsolved model asks to change member parameters.
  Msg.clear();
  QTest::mouseClick(w, Qt::RightButton, Qt::NoModifier, empty);
  EXPECT_NE(logText().find("chnge membe prams"), std::string::npos);
  EXPECT_NE(logText().find("modify mem/ joi attribs"), std::string::npos);
  // Middle button: selection cleared, a left drag while it is held zooms the window.
  const long double s0 = w->view().get_scale();
  QTest::mousePress(w, Qt::MiddleButton, Qt::NoModifier, empty);
  EXPECT_EQ(selected(), "");
  QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, empty, 0);
  QTest::mouseMove(w, empty + QPoint(40, 30));
  QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, empty + QPoint(40, 30));
  QTest::mouseRelease(w, Qt::MiddleButton, Qt::NoModifier, empty + QPoint(40, 30));
  // 40 x 30 in 400 x 300: ten times.
  EXPECT_NEAR(static_cast<double>(w->view().get_scale() / s0), 10.0, 1e-9);
  QTest::keyClick(w, Qt::Key_B);
  set_record(0);
  std::vector<std::string> got = rec_lines(rec, {REC_LBUT_DOWN, REC_LBUT_UP, REC_RBUT_DOWN,
                                                 REC_RBUT_UP, REC_MBUT_DOWN, REC_MBUT_UP, REC_KEY});
  // Each with the key state it came with, none here, and an event that picks with what it
  // picked.
  auto xy = [](unsigned id, QPoint p, const char* picked = nullptr) {
    return std::to_string(id) + " p sq.i   " + std::to_string(p.x()) + " " +
           std::to_string(p.y()) + " 0" +
           (picked ? std::string(" ") + REC_PICKED + " " + picked : std::string());
  };
  const QPoint a2 = a + QPoint(2, -1), z = empty + QPoint(40, 30);
  const std::vector<std::string> want = {
      xy(REC_LBUT_DOWN, a2, "joint A"),
      xy(REC_LBUT_UP, a2),
      xy(REC_LBUT_DOWN, empty, "nothing"),
      xy(REC_LBUT_UP, empty, "nothing"),
      xy(REC_LBUT_DOWN, lo, "nothing"),
      xy(REC_LBUT_UP, hi, "member DC"),
      xy(REC_LBUT_DOWN, QPoint(hi.x(), lo.y()), "nothing"),
      xy(REC_LBUT_UP, QPoint(lo.x(), hi.y()), "0 joints 3 members"),
      xy(REC_RBUT_DOWN, empty, "nothing"),
      xy(REC_RBUT_UP, empty),
      xy(REC_MBUT_DOWN, empty),
      xy(REC_LBUT_DOWN, empty),
      xy(REC_LBUT_UP, z),
      xy(REC_MBUT_UP, z),
      "1066 p sq.i    66 0 // 0x42 {B}",
  };
  EXPECT_EQ(got, want);
  close_recFile();
  const char* plain[] = {"ulk"};
  scan_cmdLine(1, plain);
}

// Keyboard pan during a drag keeps the band's start over the same model point.
TEST_F(NavDesk, keyPanKeepsTheBandStartOnItsPoint) {
  pltWin* w = open();
  ASSERT_NE(w, nullptr);
  const QPoint empty = (at(w, "A") + at(w, "C")) / 2;
  QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, empty);
  QTest::mouseMove(w, empty + QPoint(30, 20));
  ASSERT_TRUE(w->band_active());
  const point c0 = *w->view().prjAsn.at(m->get_iJoi("C"));
  const devPnt s0 = w->band_start();
  w->EvKeyDown(VK_UP);
  const point c1 = *w->view().prjAsn.at(m->get_iJoi("C"));
  const devPnt s1 = w->band_start();
  ASSERT_NE(c1.y, c0.y);
  // The joint moved by dy up; the start (y down) by as many pixels down the screen.
  EXPECT_EQ(s1.x - s0.x, static_cast<int>(std::lround(c1.x - c0.x)));
  EXPECT_EQ(s1.y - s0.y, -static_cast<int>(std::lround(c1.y - c0.y)));
  QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, empty + QPoint(30, 20));
}

// The View commands through the frame's routing, each on the view it changes.
TEST_F(NavDesk, viewCommands) {
  pltWin* w = open();
  ASSERT_NE(w, nullptr);
  pltView& v = w->view();
  frm->command(CM_VIEWZOOM);
  EXPECT_EQ(v._zoomWinMode, 1);
  EXPECT_EQ(v._VSDD._autoZoomAll, 0);
  EXPECT_EQ(w->cursor_id(), CUR_ZOOMWIN);
  frm->command(CM_VIEWALL);
  EXPECT_EQ(v._zoomWinMode, 0);
  EXPECT_EQ(v._VSDD._autoZoomAll, 1);
  frm->command(CM_VIEWISOMETRIC);
  EXPECT_NEAR(static_cast<double>(deg(v.get_azimuth())), -122.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(deg(v.get_elevation())), 14.0, 1e-9);
  // Pan mode: a drag moves the picture by the drag.
  frm->command(CM_VIEWPAN);
  EXPECT_EQ(v._panMode, 1);
  EXPECT_EQ(w->cursor_id(), CUR_PAN);
  settle();
  w->refresh(true);
  const point p0 = *v.prjAsn.at(1);
  const QPoint s(100, 100);
  QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, s);
  QTest::mouseMove(w, s + QPoint(25, 10));
  QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, s + QPoint(25, 10));
  EXPECT_NEAR(static_cast<double>(v.prjAsn.at(1)->x - p0.x), 25.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(v.prjAsn.at(1)->y - p0.y), -10.0, 1e-9);
  // Rotate mode: half the smaller side turns a radian.
  frm->command(CM_VIEWROTATE);
  EXPECT_EQ(v._panMode, 0);
  EXPECT_EQ(v._rotMode, 1);
  const long double az = v.get_azimuth();
  const int half = std::min(w->width(), w->height()) / 2;
  QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, s);
  QTest::mouseMove(w, s + QPoint(half / 2, 0));
  QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, s + QPoint(half / 2, 0));
  EXPECT_NEAR(static_cast<double>(v.get_azimuth() - az), -static_cast<double>(half / 2) / half,
              1e-9);
  // Refresh paints before it returns.
  w->set_modAll();
  frm->command(CM_VIEWREFRESH);
  EXPECT_FALSE(v.get_joiStale());
  // Settings, even cancelled, applies the record's vertical axis.
  cancel_dialogs<DLG_VIEWSET>(get_qtHost());
  v._VSDD._yUp = 1;
  frm->command(CM_VIEWSETTINGS);
  EXPECT_EQ(get_vertUp(), 'Y');
  v._VSDD._yUp = 0;
  frm->command(CM_VIEWSETTINGS);
  EXPECT_EQ(get_vertUp(), 'Z');
  EXPECT_EQ(v._rotMode, 1) << "settings leave the mode";
  w->end_mode();
}

// The Show commands open their dialogs on the view; Plane keeps its modeless dialog; Loading makes the record's
// loading current; Next says it is not there; Rename asks for each selected joint.
TEST_F(NavDesk, showAndEditCommands) {
  const char* model2 =
      "units: m\n"
      "joints\n  A: 0 0 0 fxyzmxyz;  B: 4 0 0 fxyzmxyz;  C: 4 0 3;  D: 0 0 3\n"
      "units: MPa kg/m3\nmaterials S355: Fy= 355 e= 210000 nu= 0.3 dens= 7850\n"
      "units: mm\nsections\n  P: pipe od= 200 wt= 10\nunits: m\n"
      "members\n  AD: A D sec= P mat= S355\n  BC: B C\n  DC: D C\n"
      "units: kN kNm m\nloadings L1: sway\njoint load D: Fx= 10\n"
      "loadings L2: other\njoint load C: Fx= 5\n";
  writeFile(dir.path / "two.i", model2);
  ASSERT_TRUE(frm->open_file("two.i"));
  pressOkWhenOffered();
  frm->command(CM_RUNSCAN);
  settle();
  pltWin* w = nullptr;
  for (QMdiSubWindow* sw : frm->get_mdiArea()->subWindowList())
    if (auto* p = dynamic_cast<pltWin*>(sw->widget())) w = p;
  ASSERT_NE(w, nullptr);
  m = w->get_model();
  pltView& v = w->view();
  struct Seen {
    int id;
    pltDlgRec* rec;
  };
  std::vector<Seen> seen;
  QtHost* h = get_qtHost();
  auto see = [&seen, h]<DlgId... Ids>() {
    (h->add_dialog<Ids>([&seen](QWidget*, pltDlgRec& rec) -> ulkDlg* {
      seen.push_back({Ids, &rec});
      return nullptr;
    }),
     ...);
  };
  see.operator()<DLG_SHOJOINT, DLG_SHOMEMBER, DLG_SHOLOADING, DLG_SHOSECPRO>();
  ulkDlg* plane = showPlane(w);
  ASSERT_NE(plane, nullptr);
  EXPECT_TRUE(plane->isVisible());
  frm->command(CM_SHOWPLANE);
  EXPECT_EQ(w->findChildren<QDialog*>().size(), 1u) << "one kept plane dialog";
  plane->hide();
  frm->command(CM_SHOWJOINT);
  frm->command(CM_SHOWMEMBER);
  frm->command(CM_SHOWSECTION);
  ASSERT_EQ(w->cmd_state(CM_SHOWLOADING), cmdState::ON);
  ASSERT_STREQ(m->get_loaNme(m->get_iCurLoa()), "L1");
  std::snprintf(v._SLDD._name, LOA_NAME_LEN, "L2");
  frm->command(CM_SHOWLOADING);
  EXPECT_STREQ(m->get_loaNme(m->get_iCurLoa()), "L2");
  const std::vector<int> want = {DLG_SHOJOINT, DLG_SHOMEMBER, DLG_SHOSECPRO, DLG_SHOLOADING};
  ASSERT_EQ(seen.size(), want.size());
  for (size_t k = 0; k < want.size(); ++k) {
    EXPECT_EQ(seen[k].id, want[k]);
    EXPECT_EQ(seen[k].rec->view, &v);
  }
  cancel_dialogs<DLG_SHOJOINT, DLG_SHOMEMBER, DLG_SHOLOADING, DLG_SHOSECPRO>(h);
  Msg.clear();
  frm->command(CM_EDITNEXT);
  EXPECT_NE(logText().find("pltWin::CmEditNext() not implemented"), std::string::npos);
  m->get_joiLst()->set_selected(m->get_iJoi("A"), 1);
  m->get_joiLst()->set_selected(m->get_iJoi("B"), 1);
  frm->command(CM_EDITRENAME);
  EXPECT_EQ(count(logText(), "rename joint "), 2);
  EXPECT_NE(logText().find("rename joint A: "), std::string::npos);
  EXPECT_NE(logText().find("rename joint B: "), std::string::npos);
}

// The kept Show Plane dialog takes the window's picks, its arrow keys and Enter.
TEST_F(NavDesk, planeDialogTakesPicksArrowsAndEnter) {
  pltWin* w = open(CM_RUNSCAN, 800, 600);
  ASSERT_NE(w, nullptr);
  ulkDlg* d = showPlane(w);
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(d->isVisible());
  auto text = [d](int id) {
    return qobject_cast<QLineEdit*>(d->control(id))->text().toStdString();
  };
  for (const char* j : {"A", "B", "C"})
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at(w, j) + QPoint(1, 1));
  EXPECT_EQ(text(IDC_PLN_JOI1), "A");
  EXPECT_EQ(text(IDC_PLN_JOI1 + 1), "B");
  EXPECT_EQ(text(IDC_PLN_JOI1 + 2), "C");
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, (at(w, "D") + at(w, "C")) / 2);
  EXPECT_EQ(text(IDC_PLN_MEM1), "DC");
  // A global x plane through 1, moved by Right and Left.
  qobject_cast<QAbstractButton*>(d->control(IDC_PLN_JOION))->setChecked(false);
  qobject_cast<QAbstractButton*>(d->control(IDC_PLN_MEMON))->setChecked(false);
  qobject_cast<QAbstractButton*>(d->control(IDC_PLN_XON))->click();
  auto* x = qobject_cast<QLineEdit*>(d->control(IDC_PLN_X));
  x->setText("1.000");
  pltView& v = w->view();
  QTest::keyClick(w, Qt::Key_Right);
  // The record keeps the exact step, the field shows it to three decimals.
  const long double moved = v._SPDD._x;
  EXPECT_GT(moved, 1.0L);
  EXPECT_NEAR(std::strtod(text(IDC_PLN_X).c_str(), nullptr), static_cast<double>(moved), 5e-4);
  QTest::keyClick(w, Qt::Key_Left);
  EXPECT_EQ(text(IDC_PLN_X), "1.000");
  // Enter applies and closes it; the plane stays in the record.
  QTest::keyClick(w, Qt::Key_Right);
  QTest::keyClick(w, Qt::Key_Return);
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(v._SPDD._x, moved);
  EXPECT_EQ(v._SPDD._xOn, 1);
}

// Find marks the visible joints and members of that name only.
TEST_F(NavDesk, findMarksVisibleNamesOnly) {
  pltWin* w = open();
  ASSERT_NE(w, nullptr);
  pltView& v = w->view();
  auto find = [&](const char* text) {
    get_qtHost()->set_dlgAnswerer([text](ulkDlg* d) {
      d->findChild<QLineEdit*>(QString::number(IDC_FIND))->setText(text);
      d->accept();
    });
    Msg.clear();
    frm->command(CM_EDITFIND);
  };
  find("C");
  EXPECT_EQ(m->get_joiMark(m->get_iJoi("C")), 1);
  EXPECT_EQ(m->get_joiMark(m->get_iJoi("D")), 0);
  EXPECT_NE(logText().find("joint {C} found (1*)"), std::string::npos) << logText();
  find("DC");
  EXPECT_EQ(m->get_memMark(m->get_iMem("DC")), 1);
  EXPECT_EQ(m->get_joiMark(m->get_iJoi("C")), 0) << "the new search clears the old mark";
  EXPECT_NE(logText().find("member {DC} found (1*)"), std::string::npos);
  // D hidden: not found, and a mark it had stays.
  m->get_joiLst()->get_rec(m->get_iJoi("D"))->_mark = 1;
  *v._joiOnScr.at(m->get_iJoi("D")) = 0;
  find("D");
  EXPECT_NE(logText().find("label {D} not found"), std::string::npos);
  EXPECT_EQ(m->get_joiMark(m->get_iJoi("D")), 1);
  // Ending a mode clears the visible marks.
  *v._joiOnScr.at(m->get_iJoi("D")) = 1;
  find("D");
  EXPECT_EQ(m->get_joiMark(m->get_iJoi("D")), 1);
  w->end_mode();
  EXPECT_EQ(m->get_joiMark(m->get_iJoi("D")), 0);
}

// The plot shows the input too: with the input's text window closed, Show > Loading still
// switches the loading; without a loading it is greyed.
TEST_F(NavDesk, showLoadingStaysWithThePlotAfterTheTextWindowCloses) {
  const std::string twoLoadings = std::string(SQUARE_I) + "loadings L2: push\njoint load C: Fx= 5\n";
  pltWin* w = open(CM_RUNSOLVE, 400, 300, "sq.i", twoLoadings);
  ASSERT_NE(w, nullptr);
  txtWin* t = frm->find_txtWin("sq.i");
  ASSERT_NE(t, nullptr);
  t->parentWidget()->close();
  settle();
  ASSERT_EQ(frm->find_txtWin("sq.i"), nullptr);
  frm->get_mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
  settle();
  EXPECT_EQ(w->cmd_state(CM_SHOWLOADING), cmdState::ON);
  get_qtHost()->add_dialog<DLG_SHOLOADING>([](QWidget*, pltDlgRec& rec) -> ulkDlg* {
    std::snprintf(rec.view->_SLDD._name, LOA_NAME_LEN, "L2");
    return nullptr;
  });
  ASSERT_STREQ(m->get_loaNme(m->get_iCurLoa()), "L1");
  EXPECT_TRUE(frm->command(CM_SHOWLOADING));
  EXPECT_STREQ(m->get_loaNme(m->get_iCurLoa()), "L2");
  cancel_dialogs<DLG_SHOLOADING>(get_qtHost());

  pltWin* bare = open(CM_RUNSCAN, 400, 300, "bare.i", "joints A: 0 0 0\n");
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->cmd_state(CM_SHOWLOADING), cmdState::GREY);
}

// Yes, then the printer dialog's OK, prints the picture on one page of a PDF; No prints
// nothing.
TEST_F(NavDesk, printsOnePageAfterTheQuestion) {
  pltWin* w = open(CM_RUNSOLVE);
  ASSERT_NE(w, nullptr);
  const std::string pdf = path("view.pdf");
  int asked = 0;
  get_qtHost()->set_printAnswerer([&](QPrinter* p) {
    ++asked;
    // The dialog offers a file beside the model, named after it.
    EXPECT_EQ(fs::path(p->outputFileName().toStdString()), dir.path / "sq.pdf");
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(QString::fromStdString(pdf));
    return true;
  });
  answers = {boxAns::NO};
  frm->command(CM_FILEPRINT);
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(fs::exists(pdf));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("BUG printing too many pages"), std::string::npos);
  answers = {boxAns::YES};
  EXPECT_TRUE(w->print());
  EXPECT_EQ(asked, 1);
  ASSERT_TRUE(fs::exists(pdf));
  const std::string text = readFile(pdf);
  std::regex page("/Type\\s*/Page[^s]");
  const auto n =
      std::distance(std::sregex_iterator(text.begin(), text.end(), page), std::sregex_iterator());
  EXPECT_EQ(n, 1);
  EXPECT_GT(text.size(), 1000u);
}

// View > Zoom (or Z) ends a pan or rotate mode first: the next drag zooms the window and
// turns nothing.
TEST_F(NavDesk, zoomAfterPanOrRotateZooms) {
  pltWin* w = open();
  ASSERT_NE(w, nullptr);
  pltView& v = w->view();
  for (int mode : {CM_VIEWROTATE, CM_VIEWPAN}) {
    frm->command(mode);
    if (mode == CM_VIEWROTATE)
      w->EvKeyDown(vk_letter('Z'));
    else
      frm->command(CM_VIEWZOOM);
    EXPECT_EQ(v._rotMode + v._panMode, 0) << mode;
    EXPECT_EQ(v._zoomWinMode, 1) << mode;
    settle();
    w->refresh(true);
    const long double az = v.get_azimuth(), s0 = v.get_scale();
    const point p0 = *v.prjAsn.at(1);
    const QPoint a(100, 100), b(140, 130);
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, a);
    QTest::mouseMove(w, (a + b) / 2);
    QTest::mouseMove(w, b);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, b);
    EXPECT_EQ(v.get_azimuth(), az) << mode;
    EXPECT_NEAR(static_cast<double>(v.get_scale() / s0), 10.0, 1e-9) << mode;
    EXPECT_NE(v.prjAsn.at(1)->x, p0.x) << mode;
    EXPECT_EQ(v._zoomWinMode, 0) << "the zoom window ends its mode";
    frm->command(CM_VIEWALL);
  }
}

// Once hidden, the kept plane dialog takes neither Enter nor member picks: Enter repeats the
// prompt's command again and an angle-mode pick reaches the prompt.
TEST_F(NavDesk, hiddenPlaneDialogLeavesEnterAndPicks) {
  pltWin* w = open(CM_RUNSCAN, 800, 600);
  ASSERT_NE(w, nullptr);
  ulkDlg* d = showPlane(w);
  ASSERT_NE(d, nullptr);
  d->hide();
  settle();
  fake.calls.clear();
  w->set_keyState(KEYSTATE_NONE);
  w->EvKeyDown(VK_RETURN);
  EXPECT_EQ(fake.calls, std::vector<std::string>{"repeat"});
  // Enter ends a rubber band too.
  const QPoint empty = (at(w, "A") + at(w, "C")) / 2;
  QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, empty);
  QTest::mouseMove(w, empty + QPoint(30, 20));
  ASSERT_TRUE(w->band_active());
  w->EvKeyDown(VK_RETURN);
  EXPECT_FALSE(w->band_active());
  QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, empty + QPoint(30, 20));
  const int oldMode = get_cmdMode();
  set_cmdMode(cmdMode::ANGLE);
  Msg.clear();
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, (at(w, "D") + at(w, "C")) / 2);
  set_cmdMode(oldMode);
  EXPECT_EQ(selected(), "DC ");
  EXPECT_NE(logText().find(" DC"), std::string::npos) << logText();
  auto* mem = qobject_cast<QLineEdit*>(d->control(IDC_PLN_MEM1));
  EXPECT_EQ(mem->text(), "") << "the hidden dialog took the pick";
}

// Original off: a click, a band and the selected member's outline go by the deformed joints,
// the only ones drawn.
TEST_F(NavDesk, picksGoByTheDeformedShapeWhenOriginalIsOff) {
  pltWin* w = open(CM_RUNSOLVE, 500, 400);
  ASSERT_NE(w, nullptr);
  pltView& v = w->view();
  v._SLDD._undeformed = 0;
  v.set_modAll();
  w->refresh(true);
  ASSERT_TRUE(v.shows_deformed());
  auto drawn = [&](const char* j) {
    const point& p = *v._defProj.at(m->get_iJoi(j));
    return QPoint(static_cast<int>(std::lround(p.x)), w->height() - static_cast<int>(std::lround(p.y)));
  };
  const QPoint a = drawn("A"), c = drawn("C"), d = drawn("D");
  // The sway moves D well away from where it stood; no member is drawn there.
  ASSERT_GT((d - at(w, "D")).manhattanLength(), 30);
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at(w, "D"));
  EXPECT_EQ(selected(), "") << "nothing is drawn at the undeformed D";
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, d + QPoint(1, 1));
  EXPECT_EQ(selected(), "D ");
  clearSel();
  // A window round the drawn D and C takes DC.
  const QPoint lo(std::min(d.x(), c.x()) - 8, std::min(d.y(), c.y()) - 8);
  const QPoint hi(std::max(d.x(), c.x()) + 8, std::max(d.y(), c.y()) + 8);
  QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, lo);
  QTest::mouseMove(w, hi);
  QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, hi);
  EXPECT_EQ(selected(), "DC ");
  // The outline of a selected member (frame pen 6) runs along its drawn chord: A to the
  // swayed D, not up the undeformed column.
  clearSel();
  selectMembers({"AD"});
  settle();
  w->refresh(true);
  const QImage img = w->image();
  auto selPixels = [&](QPoint from, QPoint to) {
    int n = 0;
    for (int k = 20; k < 40; ++k) {
      const QPoint q = from + (to - from) * k / 40;
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
          n += img.valid(q + QPoint(dx, dy)) &&
               (img.pixel(q + QPoint(dx, dy)) & 0xFFFFFF) == 0x640000u;
    }
    return n;
  };
  EXPECT_GT(selPixels(a, d), 5);
  EXPECT_EQ(selPixels(at(w, "A"), at(w, "D")), 0);
}

// In rotate and pan mode a drag selects nothing, a click still picks; solids and member loads
// stay drawn in the mode and leave only while a drag lasts; the mode's tool button stays down.
TEST_F(NavDesk, rotateAndPanModesDragWithoutPickingAndKeepSolids) {
  pltWin* w =
      open(CM_RUNSCAN, 500, 400, "ml.i", std::string(SQUARE_I) + "member load DC: fz= -5\n");
  ASSERT_NE(w, nullptr);
  pltView& v = w->view();
  v._SMDD._flg[MEM_THICKNESS] = 1;
  v._SMDD._flg[MEM_LOAD] = 1;
  v.set_modAll();
  w->refresh(true);
  const QImage still = w->image();
  auto* rotBtn = frm->findChild<QAction*>("tool" + QString::number(CM_VIEWROTATE));
  auto* panBtn = frm->findChild<QAction*>("tool" + QString::number(CM_VIEWPAN));
  auto* zoomBtn = frm->findChild<QAction*>("tool" + QString::number(CM_VIEWZOOM));
  ASSERT_TRUE(rotBtn && panBtn && zoomBtn);
  EXPECT_FALSE(rotBtn->isChecked());
  frm->command(CM_VIEWROTATE);
  EXPECT_TRUE(rotBtn->isChecked());
  EXPECT_FALSE(panBtn->isChecked());
  w->refresh(true);
  EXPECT_TRUE(w->image() == still) << "the mode alone changes nothing drawn";
  // A drag starting on member DC turns the view and picks nothing.
  const QPoint mid = (at(w, "D") + at(w, "C")) / 2;
  QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, mid);
  QTest::mouseMove(w, mid + QPoint(20, 0));
  ASSERT_EQ(v._dragging, 1);
  w->refresh(true);
  // Pixels that differ from the still picture.
  auto changed = [&](const QImage& img) {
    int n = 0;
    for (int y = 0; y < still.height(); ++y)
      for (int x = 0; x < still.width(); ++x) n += img.pixel(x, y) != still.pixel(x, y);
    return n;
  };
  const int whileDragging = changed(w->image());
  EXPECT_GT(whileDragging, 0) << "light while dragging";
  QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, mid + QPoint(20, 0));
  EXPECT_EQ(selected(), "");
  // Turned back by the same drag the other way: the picture with solids and loads again (the
  // angle back within rounding, so an edge pixel may differ).
  QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, mid + QPoint(20, 0));
  QTest::mouseMove(w, mid);
  QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, mid);
  settle();
  w->refresh(true);
  EXPECT_LT(changed(w->image()) * 20, whileDragging);
  EXPECT_EQ(selected(), "");
  // A click without a drag picks.
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, mid);
  EXPECT_EQ(selected(), "DC ");
  clearSel();
  w->EvKeyDown(vk_letter('Z'));
  EXPECT_FALSE(rotBtn->isChecked());
  EXPECT_TRUE(zoomBtn->isChecked());
  frm->command(CM_VIEWPAN);
  EXPECT_TRUE(panBtn->isChecked());
  EXPECT_FALSE(zoomBtn->isChecked());
  QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, mid);
  QTest::mouseMove(w, mid + QPoint(15, 5));
  QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, mid + QPoint(15, 5));
  EXPECT_EQ(selected(), "");
  w->EvKeyDown(VK_ESCAPE);
  EXPECT_FALSE(panBtn->isChecked());
}

// The plot window records its focus and its size, as playback replays them.
TEST_F(NavDesk, focusAndResizeAreRecorded) {
  const std::string rec = start_record();
  pltWin* w = open(CM_RUNSCAN, 400, 300);
  ASSERT_NE(w, nullptr);
  QFocusEvent in(QEvent::FocusIn);
  QApplication::sendEvent(w, &in);
  auto* sw = qobject_cast<QMdiSubWindow*>(w->parentWidget());
  sw->resize(sw->width() + 30, sw->height() + 20);
  settle();
  set_record(0);
  const std::vector<std::string> focus = rec_lines(rec, {REC_FOCUS});
  const std::vector<std::string> size = rec_lines(rec, {REC_SIZE});
  close_recFile();
  const char* plain[] = {"ulk"};
  scan_cmdLine(1, plain);
  EXPECT_TRUE(std::any_of(focus.begin(), focus.end(),
                          [](const std::string& l) { return l.rfind("1075 p sq.i", 0) == 0; }))
      << focus.size();
  const std::regex grown("1076 p sq\\.i +430 +320.*");
  EXPECT_TRUE(std::any_of(size.begin(), size.end(),
                          [&](const std::string& l) { return std::regex_match(l, grown); }))
      << (size.empty() ? "" : size.back());
}

// The printed page, painted into an A4-shaped image, shows the window's picture at one scale
// from its top left, zoomed or auto-zoomed as the window is: each member where the window
// shows it, nothing beyond the window's part nor past its frame, the frame along its edges.
TEST_F(NavDesk, printedPageHoldsTheWindowsDrawingScaled) {
  struct Case {
    int cw, ch;
    bool autoZoom;
    int wheelNotches;  // zoom in about the window's middle first
    const char* file;
  } cases[] = {{400, 566, true, 0, "p1.i"},
               {400, 300, false, 0, "p2.i"},
               {300, 600, false, 0, "p3.i"},
               {400, 300, true, 2, "p4.i"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.file);
    pltWin* w = open(CM_RUNSCAN, k.cw, k.ch, k.file);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->height(), k.ch);
    pltView& v = w->view();
    v._SMDD._flg[MEM_THICKNESS] = 0;
    v._VSDD._autoZoomAll = k.autoZoom;
    v.set_modAll();
    w->refresh(true);
    const QPoint mid(k.cw / 2, k.ch / 2);
    for (int n = 0; n < k.wheelNotches; ++n) {
      QTest::mouseMove(w, mid);
      QWheelEvent up(QPointF(mid), w->mapToGlobal(QPointF(mid)), QPoint(), QPoint(0, 120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(w, &up);
      settle();
    }
    w->refresh(true);
    const long double scale = v.get_scale();
    QImage page(595, 842, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter p(&page);
    EXPECT_EQ(w->paint_page(p, page.size()), PAINT_DONE);
    p.end();
    EXPECT_EQ(v.get_scale(), scale) << "the page refitted the view";
    const double s = std::min(595.0 / k.cw, 842.0 / k.ch);
    auto onPage = [&](const point& q) {
      return QPoint(static_cast<int>(std::lround(s * q.x)),
                    static_cast<int>(std::lround(s * (k.ch - q.y))));
    };
    auto inked = [&](QPoint c, int r) {
      for (int dx = -r; dx <= r; ++dx)
        for (int dy = -r; dy <= r; ++dy)
          if (page.valid(c + QPoint(dx, dy)) &&
              (page.pixel(c + QPoint(dx, dy)) & 0xFFFFFF) != 0xFFFFFF)
            return true;
      return false;
    };
    int shown = 0;
    for (const char* mem : {"AD", "BC", "DC"}) {
      int n = 0;
      int32_t* idx = m->get_memJoiIdx(m->get_iMem(mem), n);
      const point &a = *v.prjAsn.at(idx[0]), &b = *v.prjAsn.at(idx[1]);
      const point c((a.x + b.x) / 2, (a.y + b.y) / 2, 0);
      if (c.x < 4 || c.x > k.cw - 4 || c.y < 4 || c.y > k.ch - 4) continue;  // off the window
      ++shown;
      EXPECT_TRUE(inked(onPage(c), 2)) << mem << " " << k.cw << "x" << k.ch;
    }
    EXPECT_GT(shown, 0);
    // Nothing beyond the window's part of the page.
    const int pw = static_cast<int>(std::ceil(s * k.cw)) + 1;
    const int ph = static_cast<int>(std::ceil(s * k.ch)) + 1;
    int beyond = 0;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x)
        if ((x > pw || y > ph) && (page.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ++beyond;
    EXPECT_EQ(beyond, 0) << k.cw << "x" << k.ch;
    // The frame, half a character in from the part's left and bottom edges.
    const int inset = static_cast<int>(s * 13 / 2);
    // Zoomed or not, the model stays inside the frame on the page: nothing between the frame
    // (its line as wide as a scaled pixel) and the part's edges.
    const int band = inset - static_cast<int>(std::ceil(s)) - 1;
    int past = 0;
    for (int y = 0; y < ph - 1; ++y)
      for (int x = 0; x < pw - 1; ++x)
        if ((x < band || y < band || x > pw - 1 - band || y > ph - 1 - band) &&
            (page.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
          ++past;
    EXPECT_EQ(past, 0) << k.cw << "x" << k.ch;
    EXPECT_TRUE(inked(QPoint(inset, ph / 2), 2)) << k.cw << "x" << k.ch;
    EXPECT_TRUE(inked(QPoint(pw / 2, ph - 1 - inset), 2)) << k.cw << "x" << k.ch;
    // The window's own picture is as it was.
    w->refresh(true);
    EXPECT_EQ(v.get_width(), k.cw);
  }
}

}  // namespace

namespace {

// Not a test of behaviour: with ULK_SHOT_DIR set (under xvfb-run) the frame is saved after
// each step of a session that pans, turns, zooms, picks and box-selects the solved tower.
TEST_F(NavDesk, screenshotsWhenAsked) {
  const char* out = std::getenv("ULK_SHOT_DIR");
  if (!out) GTEST_SKIP() << "ULK_SHOT_DIR not set";
  writeFile(dir.path / "tower.i", readFile(fs::path(ULK_EXAMPLES) / "tower.i"));
  frm->resize(900, 700);
  ASSERT_TRUE(frm->open_file("tower.i"));
  pressOkWhenOffered();
  frm->command(CM_RUNSOLVE);
  settle();
  pltWin* w = nullptr;
  for (QMdiSubWindow* sw : frm->get_mdiArea()->subWindowList())
    if (auto* p = dynamic_cast<pltWin*>(sw->widget())) {
      w = p;
      sw->showMaximized();
    }
  ASSERT_NE(w, nullptr);
  m = w->get_model();
  auto shot = [&](const char* name) {
    for (int k = 0; k < 10; ++k) {
      settle();
      QThread::msleep(5);
    }
    w->refresh(true);
    EXPECT_TRUE(frm->grab().save(QString::fromLatin1(out) + "/" + name));
  };
  shot("nav0_start.png");
  for (int k = 0; k < 4; ++k) QTest::keyClick(w, Qt::Key_Left);
  shot("nav1_panned.png");
  frm->command(CM_VIEWROTATE);
  QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
  QTest::mouseMove(w, QPoint(260, 230));
  QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(260, 230));
  w->end_mode();
  shot("nav2_rotated.png");
  const QPoint c(w->width() / 2, w->height() / 2);
  for (int k = 0; k < 3; ++k) {
    QTest::mouseMove(w, c);
    QWheelEvent up(QPointF(c), w->mapToGlobal(QPointF(c)), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &up);
    settle();
  }
  shot("nav3_zoomed.png");
  frm->command(CM_VIEWALL);
  settle();
  w->refresh(true);
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at(w, "T1"));
  QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(w->width() - 20, 40));
  QTest::mouseMove(w, QPoint(w->width() / 2, w->height() / 3));
  shot("nav4_band.png");
  QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(w->width() / 2, w->height() / 3));
  shot("nav5_selected.png");
}

// Keys that come faster than the redraws change the view each and bring one redraw between
// them, not one each: the picture catches up at once instead of working off a backlog.
TEST_F(NavDesk, keysComingFasterThanRedrawsGiveOneRedraw) {
  pltWin* w = open(CM_RUNSCAN, 800, 600);
  ASSERT_NE(w, nullptr);
  settle();
  pltView& v = w->view();
  const long double az = deg(v.get_azimuth());
  const int renders = w->renders();
  const int n = 6;
  for (int k = 0; k < n; ++k) QTest::keyClick(w, Qt::Key_Left, Qt::ControlModifier);
  for (int k = 0; k < n; ++k) QTest::keyClick(w, Qt::Key_Plus);
  settle();
  EXPECT_EQ(w->renders() - renders, 1);
  EXPECT_NEAR(static_cast<double>(deg(v.get_azimuth()) - az), 4.0 * n, 1e-9);
}

// Keys that arrive while a redraw runs (it lets messages through) are neither lost nor each
// worth a redraw: they turn the view when it ends, and all of them bring one more.
TEST_F(NavDesk, keysDuringARedrawTurnTheViewAndBringOneMore) {
  pltWin* w = open(CM_RUNSCAN, 800, 600);
  ASSERT_NE(w, nullptr);
  settle();
  pltView& v = w->view();
  const long double az = deg(v.get_azimuth());
  const int renders = w->renders();
  const int n = 5;
  for (int k = 0; k < n; ++k)
    QApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Left, Qt::ControlModifier));
  // Every look at the clock is a new time slice: the render lets the keys through at once.
  long long now = 0;
  get_qtHost()->set_clock([&now] { return now += 10000; });
  w->refresh(true);
  get_qtHost()->set_clock(nullptr);
  EXPECT_EQ(deg(v.get_azimuth()), az) << "not while the picture is drawn";
  settle();
  EXPECT_NEAR(static_cast<double>(deg(v.get_azimuth()) - az), 4.0 * n, 1e-9);
  EXPECT_EQ(w->renders() - renders, 2) << "the redraw that ran and one for all the keys";
}

// A joint moved from the prompt is drawn at its new place at once, with its members, and so
// after View > All: the picture is probed where the moved member now runs.
TEST_F(NavDesk, aMovedJointIsDrawnAtItsNewPlace) {
  pltWin* w = open(CM_RUNSCAN, 400, 300);
  ASSERT_NE(w, nullptr);
  set_curModel(m);
  const int iC = m->get_iJoi("C"), iB = m->get_iJoi("B");
  selectJoints({"C"});
  cmdGUI.enter(">move: 0 0 2");
  settle();
  const long double* c = m->get_joiCoo(iC);
  ASSERT_NEAR(static_cast<double>(c[2]), 5.0, 1e-9) << "the joint was moved";
  // Ink near the middle of the moved member BC, where it now runs.
  auto inkAlongBC = [&] {
    const pltView& v = w->view();
    point b, cc;
    const long double* pb = m->get_joiCoo(iB);
    v.glb2scrn(point(pb[0], pb[1], pb[2]), b);
    v.glb2scrn(point(c[0], c[1], c[2]), cc);
    const QImage img = w->image().convertToFormat(QImage::Format_RGB32);
    int ink = 0;
    for (long double t : {0.3L, 0.5L, 0.7L}) {
      const int x = static_cast<int>(std::lround(b.x + t * (cc.x - b.x)));
      const int y = w->height() - static_cast<int>(std::lround(b.y + t * (cc.y - b.y)));
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
          if (img.valid(x + dx, y + dy) && (img.pixel(x + dx, y + dy) & 0xFFFFFF) != 0xFFFFFF) {
            ++ink;
            dx = dy = 3;
          }
    }
    return ink;
  };
  EXPECT_EQ(inkAlongBC(), 3) << "the member is drawn where the joint went";
  frm->command(CM_VIEWALL);
  settle();
  EXPECT_EQ(inkAlongBC(), 3) << "and after View > All";
}

// The eye notes of a solved card deck, turned five times: each comes at most once a view, and
// View > Next (F8) walking the log from one stops on none of them.
TEST_F(NavDesk, drawingNotesAreNoStopsOfTheMessageWalk) {
  const std::string deck =
      readFile(fs::path(ULK_FORMATS_DATA) / "faults.sac");
  pltWin* w = open(CM_RUNSOLVE, 600, 400, "faults.sac", deck);
  ASSERT_NE(w, nullptr);
  const int turns = 5;
  for (int k = 0; k < turns; ++k) {
    QTest::keyClick(w, Qt::Key_Left, Qt::ControlModifier);
    settle();
  }
  txtDoc* log = Msg.get_logDoc();
  ASSERT_NE(log, nullptr);
  int notes = 0;
  for (int i = 0; i < log->get_nLin(); ++i) {
    if (std::string(log->get_sLin(i)).find("distPerspective") == std::string::npos) continue;
    ++notes;
    // A report's place stands on the line above its text.
    MsgRef ref;
    EXPECT_NE(find_msgRef(log, i - 1, 0, &ref), i - 1) << log->get_sLin(i - 1);
  }
  EXPECT_GE(notes, 1);
  EXPECT_LE(notes, turns + 2) << "the first picture, its fit to the window, and each turn";
}

// The status bar's gadget follows the mouse over the plot in plot coordinates (y up).
TEST_F(NavDesk, mousePositionInTheStatusBar) {
  pltWin* w = open(CM_RUNSCAN, 400, 300);
  ASSERT_NE(w, nullptr);
  const QPoint pts[] = {{100, 50}, {10, 290}, {350, 20}};
  for (const QPoint& p : pts) {
    QTest::mouseMove(w, p);
    EXPECT_EQ(frm->get_staGad().toStdString(),
              std::to_string(p.x()) + ", " + std::to_string(300 - p.y()));
  }
}

}  // namespace

