// The text window's editing through real Qt events: the key boundary, typed keys and mouse
// drags rendered and probed, the wheel, the record lines of editor events, the find and
// go-to-line dialogs and Enter on a report line of the message window.
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <fstream>
#include <sstream>

#include "app/FinRepDlg.h"
#include "app/GoLineDlg.h"
#include "app/ShoDlgs.h"
#include "app/keyMap.h"
#include "app/ulkDlg.h"
#include "foundation/desk/frmCmd.h"
#include "foundation/lineStyle.h"
#include "foundation/desk/recIds.h"
#include "foundation/desk/vkCodes.h"
#include "plot/pltWin.h"
#include "tests/gui/deskTest.h"

namespace {

QImage render(QWidget* w) {
  QImage img(w->size(), QImage::Format_RGB32);
  img.fill(Qt::white);
  w->render(&img);
  return img;
}

int count_colour(const QImage& img, QRect r, QColor c) {
  r = r.intersected(img.rect());
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (img.pixelColor(x, y) == c) ++n;
  return n;
}

}  // namespace

TEST(keyMap, qtKeysBecomeVirtualKeysAndCharacters) {
  struct Case {
    int key;
    Qt::KeyboardModifiers mods;
    const char* text;
    int vk, ch;
  } cases[] = {
      {Qt::Key_Backspace, Qt::NoModifier, "\b", VK_BACK, VK_BACK},
      {Qt::Key_Tab, Qt::NoModifier, "\t", VK_TAB, 0},
      {Qt::Key_Return, Qt::NoModifier, "\r", VK_RETURN, 0},
      {Qt::Key_Enter, Qt::KeypadModifier, "\r", VK_RETURN, 0},
      {Qt::Key_Escape, Qt::NoModifier, "\x1b", VK_ESCAPE, 0},
      {Qt::Key_PageUp, Qt::NoModifier, "", VK_PRIOR, 0},
      {Qt::Key_PageDown, Qt::ShiftModifier, "", VK_NEXT, 0},
      {Qt::Key_End, Qt::NoModifier, "", VK_END, 0},
      {Qt::Key_Home, Qt::NoModifier, "", VK_HOME, 0},
      {Qt::Key_Left, Qt::NoModifier, "", VK_LEFT, 0},
      {Qt::Key_Up, Qt::NoModifier, "", VK_UP, 0},
      {Qt::Key_Right, Qt::NoModifier, "", VK_RIGHT, 0},
      {Qt::Key_Down, Qt::ShiftModifier, "", VK_DOWN, 0},
      {Qt::Key_Insert, Qt::NoModifier, "", VK_INSERT, 0},
      {Qt::Key_Delete, Qt::NoModifier, "\x7f", VK_DELETE, 0},
      {Qt::Key_A, Qt::NoModifier, "a", vk_letter('A'), 'a'},
      {Qt::Key_Z, Qt::ShiftModifier, "Z", vk_letter('Z'), 'Z'},
      {Qt::Key_C, Qt::ControlModifier, "\x03", vk_letter('C'), 0},
      {Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier, "\x16", vk_letter('V'), 0},
      {Qt::Key_5, Qt::NoModifier, "5", VK_0 + 5, '5'},
      {Qt::Key_5, Qt::KeypadModifier, "5", VK_NUMPAD0 + 5, '5'},
      {Qt::Key_Space, Qt::NoModifier, " ", VK_SPACE, ' '},
      {Qt::Key_Period, Qt::NoModifier, ".", VK_OEM_PERIOD, '.'},
      {Qt::Key_Colon, Qt::ShiftModifier, ":", VK_OEM_1, ':'},
      {Qt::Key_At, Qt::ShiftModifier, "@", VK_0 + 2, '@'},
      {Qt::Key_F3, Qt::NoModifier, "", VK_F1 + 2, 0},
      {Qt::Key_Shift, Qt::ShiftModifier, "", VK_SHIFT, 0},
      {Qt::Key_Control, Qt::ControlModifier, "", VK_CONTROL, 0},
      {Qt::Key_Adiaeresis, Qt::NoModifier, "\xe4", VK_NONE, 0},  // not printable ASCII
      // The plot's keys: '/' is no Help key, '?' its own code, both '+' keys zoom.
      {Qt::Key_Slash, Qt::NoModifier, "/", VK_OEM_2, '/'},
      {Qt::Key_Question, Qt::ShiftModifier, "?", VK_QMARK, '?'},
      {Qt::Key_Help, Qt::NoModifier, "", VK_HELP, 0},
      {Qt::Key_Equal, Qt::NoModifier, "=", VK_OEM_PLUS, '='},
      {Qt::Key_Plus, Qt::ShiftModifier, "+", VK_OEM_PLUS, '+'},
      {Qt::Key_Minus, Qt::NoModifier, "-", VK_OEM_MINUS, '-'},
      {Qt::Key_Plus, Qt::KeypadModifier, "+", VK_ADD, '+'},
      {Qt::Key_Minus, Qt::KeypadModifier, "-", VK_SUBTRACT, '-'},
  };
  for (const Case& c : cases) {
    keyStroke k = map_key(c.key, c.mods, QString::fromLatin1(c.text));
    EXPECT_EQ(k.vk, c.vk) << std::hex << c.key;
    EXPECT_EQ(k.ch, c.ch) << std::hex << c.key;
  }
  EXPECT_EQ(key_state(Qt::ControlModifier | Qt::ShiftModifier), KEYSTATE_CTRL);
  EXPECT_EQ(key_state(Qt::ShiftModifier), KEYSTATE_SHIFT);
  EXPECT_EQ(key_state(Qt::AltModifier), KEYSTATE_NONE);
}

struct EditDesk : Desk {
  txtWin* win = nullptr;
  txtDoc* doc = nullptr;
  int cw = 0, ch = 0;
  void open(const char* name, const char* text, int w = 900, int h = 400) {
    writeFile(dir.path / name, text);
    doc = frm->open_txtDoc(name, 1, 0);
    ASSERT_NE(doc, nullptr);
    win = frm->find_txtWin(name);
    ASSERT_NE(win, nullptr);
    win->parentWidget()->resize(w, h);
    frm->get_mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(win->parentWidget()));
    win->setFocus();
    QApplication::processEvents();
    cw = frm->get_chrW();
    ch = frm->get_chrH();
  }
  void TearDown() override {
    get_qtHost()->set_dlgAnswerer(nullptr);
    if (doc) doc->set_modified(0);
    Desk::TearDown();
  }
  std::string L(int i) { return doc->get_sLin(i) ? doc->get_sLin(i) : "<null>"; }
  QPoint cell(int col, int row) const { return QPoint(col * cw + cw / 2, row * ch + ch / 2); }
};

TEST_F(EditDesk, typedKeysEditAndTabStaysInTheEditor) {
  open("k.txt", "abcd\nxyz\n");
  doc->set_iCur(2, 0);
  QTest::keyClick(win, Qt::Key_Backspace);
  EXPECT_EQ(L(0), "acd") << "one deletion per Backspace";
  QTest::keyClicks(win, "Q!");
  EXPECT_EQ(L(0), "aQ!cd");
  QTest::keyClick(win, Qt::Key_Tab);
  EXPECT_EQ(L(0), "aQ!     cd");
  EXPECT_TRUE(win->hasFocus()) << "Tab did not move the focus";
  QTest::keyClick(win, Qt::Key_Down);
  QTest::keyClick(win, Qt::Key_Home);
  QTest::keyClick(win, Qt::Key_Delete);
  EXPECT_EQ(L(1), "yz");
  EXPECT_EQ(frm->get_staGad(), "2:1");
}

TEST_F(EditDesk, aShiftBlockIsDrawnUnderItsLinesOnly) {
  open("b.txt", "first line\nsecond line\nthird line\n");
  doc->set_iCur(0, 0);
  QTest::keyClick(win, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(win, Qt::Key_Down, Qt::ShiftModifier);
  const int* b = doc->get_blk();
  EXPECT_EQ(b[1], 0);
  EXPECT_EQ(b[3], 2);
  EXPECT_EQ(b[2], 11);
  QImage img = render(win);
  const QColor cyan(Qt::cyan);
  EXPECT_GT(count_colour(img, QRect(0, 0, 11 * cw, ch), cyan), 0);
  EXPECT_GT(count_colour(img, QRect(0, ch, 11 * cw, ch), cyan), 0);
  EXPECT_EQ(count_colour(img, QRect(0, 2 * ch + 1, 11 * cw, ch - 1), cyan), 0);
  EXPECT_EQ(count_colour(img, QRect(12 * cw, 0, 5 * cw, 2 * ch), cyan), 0);
  // Ctrl+C copies the lines, each ended by CR LF, and clears the block.
  QTest::keyClick(win, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "first line\r\nsecond line\r\n");
  EXPECT_EQ(count_colour(render(win), win->rect(), cyan), 0);
}

TEST_F(EditDesk, aMouseDragMakesTheBlockAndARightClickClearsIt) {
  open("m.txt", "0123456789\n0123456789\n0123456789\n0123456789\n");
  QTest::mousePress(win, Qt::LeftButton, Qt::NoModifier, cell(2, 1));
  QTest::mouseMove(win, cell(5, 2));
  {
    QMouseEvent mv(QEvent::MouseMove, QPointF(cell(5, 2)), QPointF(win->mapToGlobal(cell(5, 2))),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(win, &mv);
  }
  QTest::mouseRelease(win, Qt::LeftButton, Qt::NoModifier, cell(5, 2));
  const int* b = doc->get_blk();
  EXPECT_EQ(b[0], 2);
  EXPECT_EQ(b[1], 1);
  EXPECT_EQ(b[2], 6);
  EXPECT_EQ(b[3], 3);
  EXPECT_EQ(win->block_rect(), QRect(QPoint(2 * cw, ch), QPoint(6 * cw - 1, 3 * ch - 1)));
  QTest::mouseClick(win, Qt::RightButton, Qt::NoModifier, cell(1, 1));
  EXPECT_FALSE(doc->has_block());
  // A double click takes the word.
  doc->set_iCur(0, 0);
  QTest::mouseDClick(win, Qt::LeftButton, Qt::NoModifier, cell(3, 0));
  EXPECT_TRUE(doc->has_block());
  EXPECT_EQ(doc->get_blk()[2], 10);
}

TEST_F(EditDesk, theCaretIsABarInInsertModeAndACellInOverwriteMode) {
  open("c.txt", "\n\n\n");
  doc->set_iCur(4, 1);
  QImage ins = render(win);
  const QRect cellR(4 * cw, ch, cw, ch);
  const int bar = count_colour(ins, cellR, Qt::black);
  EXPECT_EQ(bar, 2 * ch) << "a bar two pixels wide";
  QTest::keyClick(win, Qt::Key_Insert);
  EXPECT_EQ(win->get_view().insert, 0);
  QImage ovr = render(win);
  EXPECT_EQ(count_colour(ovr, cellR, Qt::black), cw * ch) << "the whole cell";
}

// The marker drag scales by the visible rows; a window lower than one row has none.
TEST_F(EditDesk, aMarkerDragInAWindowLowerThanOneRowDoesNothing) {
  std::string text;
  for (int i = 0; i < 60; ++i) text += "line " + std::to_string(i) + "\n";
  open("d.txt", text.c_str());
  doc->set_iCur(0, 30);
  win->upd_caret();
  QApplication::processEvents();
  QPoint m = win->marker();
  ASSERT_GE(m.x(), 0);
  QTest::mousePress(win, Qt::LeftButton, Qt::NoModifier, QPoint(m.x() - 1, m.y()));
  EXPECT_EQ(doc->get_iCurLin(), 30) << "a press on the marker leaves the cursor";
  // Dragged down it scrolls: dy / rows x (lines - rows) lines.
  const int rows = win->get_visRows();
  ASSERT_GT(rows, 0);
  const int dy = 2;
  {
    QPoint to(m.x() - 1, m.y() + dy);
    QMouseEvent mv(QEvent::MouseMove, QPointF(to), QPointF(win->mapToGlobal(to)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(win, &mv);
  }
  const int moved = doc->get_iCurLin() - 30;
  EXPECT_EQ(moved, marker_step(dy, rows, doc->get_nLin()));
  EXPECT_GT(moved, 0);
  win->resize(win->width(), ch / 2);
  QApplication::processEvents();
  ASSERT_EQ(win->get_visRows(), 0);
  QMouseEvent mv(QEvent::MouseMove, QPointF(10, 2), QPointF(win->mapToGlobal(QPoint(10, 2))),
                 Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(win, &mv);
  EXPECT_EQ(doc->get_iCurLin(), 30 + moved);
  QTest::mouseRelease(win, Qt::LeftButton, Qt::NoModifier, QPoint(10, 2));
}

TEST_F(EditDesk, theWheelPostsOneLinePerNotchAndCtrlStepsTheFont) {
  open("w.txt", "a\nb\nc\nd\ne\nf\n");
  doc->set_iCur(0, 0);
  auto wheel = [&](int delta, Qt::KeyboardModifiers mods) {
    QWheelEvent e(QPointF(5, 5), QPointF(win->mapToGlobal(QPoint(5, 5))), QPoint(),
                  QPoint(0, delta), Qt::NoButton, mods, Qt::NoScrollPhase, false);
    QApplication::sendEvent(win, &e);
  };
  wheel(-2 * WHEEL_NOTCH, Qt::NoModifier);
  EXPECT_EQ(doc->get_iCurLin(), 0) << "posted, not moved at once";
  QApplication::processEvents();
  EXPECT_EQ(doc->get_iCurLin(), 2);
  wheel(-60, Qt::NoModifier);
  QApplication::processEvents();
  EXPECT_EQ(doc->get_iCurLin(), 2) << "half a notch";
  wheel(-60, Qt::NoModifier);
  QApplication::processEvents();
  EXPECT_EQ(doc->get_iCurLin(), 3);
  wheel(WHEEL_NOTCH, Qt::NoModifier);
  QApplication::processEvents();
  EXPECT_EQ(doc->get_iCurLin(), 2);

  ASSERT_EQ(frm->get_font(0).pixelSize(), FONT_PX);  // size 10
  const int h0 = frm->get_chrH();
  wheel(WHEEL_NOTCH, Qt::ControlModifier);
  EXPECT_EQ(frm->get_font(0).pixelSize(), 11 + FONT_PX_OVER_SIZE);
  EXPECT_GT(frm->get_chrH(), h0 - 1);
  wheel(-2 * WHEEL_NOTCH, Qt::ControlModifier);
  EXPECT_EQ(frm->get_font(0).pixelSize(), 9 + FONT_PX_OVER_SIZE);
}

namespace {}  // namespace

TEST_F(EditDesk, editorEventsAreRecordedInTheirLineFormats) {
  open("r.txt", "abc\ndef\n");
  std::string exe = (dir.path / "ulk").string();
  const char* args[] = {exe.c_str()};
  scan_cmdLine(1, args);
  set_batchRun(0);
  set_playback(0);
  set_record(1);
  open_recFile();
  const std::string rec = get_recFileName();
  ASSERT_FALSE(rec.empty());
  doc->set_iCur(0, 0);
  QTest::keyClick(win, Qt::Key_A);
  QTest::keyClick(win, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(win, Qt::Key_C, Qt::ControlModifier);
  QTest::mousePress(win, Qt::LeftButton, Qt::NoModifier, QPoint(5, 7));
  QTest::mouseRelease(win, Qt::LeftButton, Qt::NoModifier, QPoint(5, 7));
  win->char_event('x', 2);
  std::vector<std::string> got = rec_lines(rec, {REC_CHAR, REC_KEY, REC_LBUT_DOWN, REC_LBUT_UP});
  const std::vector<std::string> want = {
      "1066 t r.txt    65 0 // 0x41 {A}",
      "1065 t r.txt    97 0 // 0x61 {a}",
      // The Shift and Ctrl keys go down themselves before the key they change.
      "1066 t r.txt    16 16 // 0x10 { }",
      "1066 t r.txt    40 16 // 0x28 {(}",
      "1066 t r.txt    17 17 // 0x11 { }",
      "1066 t r.txt    67 17 // 0x43 {C}",
      "1067 t r.txt   5 7",
      "1068 t r.txt   5 7",
      "1065 t r.txt   120 2 // 0x78 {x}",
  };
  EXPECT_EQ(got, want);
  // Playback sets the state; a key down then acts and records as typed.
  win->set_keyState(KEYSTATE_CTRL);
  win->key_down(vk_letter('A'));
  EXPECT_TRUE(doc->has_block());
  EXPECT_EQ(rec_lines(rec, {REC_KEY}).back(), "1066 t r.txt    65 17 // 0x41 {A}");
  // The Keys switch traces key downs and characters in the log.
  set_keyTrace(1);
  QTest::keyClick(win, Qt::Key_B);
  set_keyTrace(0);
  EXPECT_NE(logText().find("EvKeydown( key= x42, flags= x"), std::string::npos);
  EXPECT_NE(logText().find("                b: EvChar( key= x62, flags= x"), std::string::npos);
  // Focus gained: the id, the letter and the document's name.
  win->clearFocus();
  QApplication::processEvents();
  win->setFocus();
  QApplication::processEvents();
  std::vector<std::string> focus = rec_lines(rec, {REC_FOCUS});
  ASSERT_FALSE(focus.empty());
  EXPECT_EQ(focus.back(), "1075 t r.txt   ");
  set_record(0);
  close_recFile();
  const char* plain[] = {"ulk"};
  scan_cmdLine(1, plain);
}

TEST_F(EditDesk, findDialogShowsItsControlsByModeAndKeepsOptionsOnCancel) {
  open("f.txt", "alpha\nbeta\nalpha beta\n");
  FRDDasn& f = doc->get_FRDDasn();
  struct Seen {
    QString caption;
    bool newShown, promptShown, allShown;
  } seen{};
  get_qtHost()->set_dlgAnswerer([&](ulkDlg* d) {
    seen.caption = d->windowTitle();
    seen.newShown = d->findChild<QLineEdit*>(QString::number(IDC_NEW))->isVisible();
    seen.promptShown = d->findChild<QCheckBox*>(QString::number(IDC_PROMPT))->isVisible();
    seen.allShown = d->findChild<QPushButton*>(QString::number(IDC_CHANGEALL))->isVisible();
    d->findChild<QCheckBox*>(QString::number(IDC_CASE))->setChecked(true);
    d->reject();
  });
  win->command(CM_EDITREPLACE);
  EXPECT_EQ(seen.caption, "Replace");
  EXPECT_TRUE(seen.newShown && seen.promptShown && seen.allShown);
  EXPECT_EQ(f._case, 1) << "Cancel keeps the changed option";
  EXPECT_EQ(doc->get_nFound(), 0) << "cancelled: nothing searched";
  win->command(CM_EDITFIND);
  EXPECT_EQ(seen.caption, "Find");
  EXPECT_FALSE(seen.newShown || seen.promptShown || seen.allShown);

  // Next before any search opens the dialog; OK searches and goes to the first match.
  f._mode = 'F';
  f._sFnd[0] = 0;
  ASSERT_EQ(doc->get_nFound(), 0);
  int shown = 0;
  get_qtHost()->set_dlgAnswerer([&](ulkDlg* d) {
    ++shown;
    auto* e = d->findChild<QLineEdit*>(QString::number(IDC_FIND));
    e->setText("   ");
    d->accept();
    EXPECT_TRUE(d->isVisible()) << "blanks are refused";
    e->setText("beta");
    d->accept();
  });
  doc->set_iCur(0, 0);
  win->command(CM_EDITNEXT);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(doc->get_nFound(), 2);
  EXPECT_EQ(doc->get_iCurLin(), 1);
  win->command(CM_EDITNEXT);
  EXPECT_EQ(shown, 1) << "marked lines: no dialog";
  EXPECT_EQ(doc->get_iCurLin(), 2);
  EXPECT_EQ(doc->get_iCurCol(), 6);

  // Nothing found: the warning box names the strings.
  get_qtHost()->set_dlgAnswerer([&](ulkDlg* d) {
    d->findChild<QLineEdit*>(QString::number(IDC_FIND))->setText("alpha");
    d->findChild<QLineEdit*>(QString::number(IDC_EXCLUDING))->setText("a");
    d->accept();
  });
  boxes.clear();
  win->command(CM_EDITFIND);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("No lines with {alpha} and not {a} found"), std::string::npos);
}

// A block 150 columns wide gives the find dialog 127 characters of it, terminated.
TEST_F(EditDesk, findTakesAtMost127CharactersOfAWideBlock) {
  std::string wide(160, 'w');
  open("wide.txt", (wide + "\n").c_str());
  doc->set_blk(0, 0, 150, 1);
  size_t taken = 0;
  get_qtHost()->set_dlgAnswerer([&](ulkDlg* d) {
    taken = std::strlen(doc->get_FRDDasn()._sFnd);
    d->reject();
  });
  win->command(CM_EDITFIND);
  EXPECT_EQ(taken, 127u);
  EXPECT_EQ(std::strlen(doc->get_FRDDasn()._sFnd), size_t(DLG_EDIT_LIMIT - 1))
      << "the edit's limit";
}

TEST_F(EditDesk, goLineLimitsToTheLastLineAndRefusesZero) {
  std::string text;
  for (int i = 1; i <= 120; ++i) text += "l" + std::to_string(i) + "\n";
  open("g.txt", text.c_str());
  int rounds = 0;
  get_qtHost()->set_dlgAnswerer([&](ulkDlg* d) {
    ++rounds;
    auto* e = d->findChild<QLineEdit*>(QString::number(IDC_GOLINE));
    e->setText("0");
    d->accept();
    EXPECT_TRUE(d->isVisible()) << "0 keeps the dialog open";
    e->setText("99999");
    d->accept();
  });
  win->command(CM_GOLINE);
  EXPECT_EQ(rounds, 1);
  EXPECT_NE(logText().find("line limited to last"), std::string::npos);
  EXPECT_EQ(doc->get_goLin(), 120);
  EXPECT_EQ(doc->get_iCurLin(), 119);
  EXPECT_TRUE(doc->get_style(119) & STY_HIGHLIGHT);
  // Line 10: index 9, highlighted; a right click without a block opens the dialog too.
  get_qtHost()->set_dlgAnswerer([&](ulkDlg* d) {
    d->findChild<QLineEdit*>(QString::number(IDC_GOLINE))->setText("10");
    d->accept();
  });
  QTest::mouseClick(win, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(doc->get_iCurLin(), 9);
  EXPECT_EQ(doc->get_iCurCol(), 1);
  // The status bar counts from 1: Go Line's column 1 is the second one.
  EXPECT_EQ(frm->get_staGad(), "10:2");
  EXPECT_TRUE(doc->get_style(9) & STY_HIGHLIGHT);
  EXPECT_FALSE(doc->get_style(119) & STY_HIGHLIGHT);
}

TEST_F(EditDesk, enterOnAReportLineOpensItsFileAtItsLine) {
  open("in.txt", "one\ntwo\nthree\nfour\n");
  Msg.info("a line");
  Msg.upd_txtWin();
  txtWin* log = frm->find_txtWin("msg.log");
  ASSERT_NE(log, nullptr);
  Msg.app_line("Error (in.txt 3, 2): something", STY_ERROR);
  txtDoc* ld = log->get_doc();
  ld->go_lin(ld->get_nLin() - 1, 0, 0);
  log->setFocus();
  log->key_down(VK_RETURN);
  EXPECT_EQ(doc->get_iCurLin(), 2);
  EXPECT_TRUE(doc->get_style(2) & STY_HIGHLIGHT);
  EXPECT_TRUE(ld->get_style(ld->get_iCurLin()) & STY_HIGHLIGHT);
  // Any other line goes to the prompt: without a model only ">" is appended.
  const int n = ld->get_nLin();
  Msg.app_line("plain", STY_PLAIN);
  ld->go_lin(ld->get_nLin() - 1, 0, 0);
  set_curModel(nullptr);
  log->key_down(VK_RETURN);
  EXPECT_EQ(ld->get_nLin(), n + 2);
  EXPECT_STREQ(ld->get_sLin(ld->get_nLin() - 1), ">");
  // Show Member without a plot window of the model does nothing.
  EXPECT_TRUE(win->command(CM_SHOWMEMBER));
}

// A menu shortcut on an editor key (Edit > Copy on Ctrl+C) leaves the key to the focused text
// window; the table's own keys (F3, Next) still reach the window through the routing.
TEST_F(EditDesk, editorKeysWinOverMenuShortcuts) {
  open("s.txt", "copy me\n");
  int copyRuns = 0, shown = 0;
  QAction copy("Copy", frm.get());
  copy.setShortcut(QKeySequence("Ctrl+C"));
  QObject::connect(&copy, &QAction::triggered, [&] { ++copyRuns; });
  frm->addAction(&copy);
  doc->set_blk(0, 0, 4, 1);
  QTest::keyClick(win, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(copyRuns, 0);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "copy\r\n");
  get_qtHost()->set_dlgAnswerer([&](ulkDlg* d) {
    ++shown;
    d->reject();
  });
  EXPECT_EQ(frm->cmd_state(CM_EDITNEXT), cmdState::ON);
  QTest::keyClick(win, Qt::Key_F3);
  EXPECT_EQ(shown, 1) << "Next before any Find opens the find dialog";
  EXPECT_EQ(frm->cmd_state(CM_GOLINE), cmdState::ON);
  frm->action(CM_GOLINE)->trigger();
  EXPECT_EQ(shown, 2);
  // After a dialog the keys of the table still reach the window.
  QApplication::processEvents();
  EXPECT_EQ(frm->get_mdiArea()->activeSubWindow(), win->parentWidget());
  EXPECT_EQ(frm->cmd_state(CM_EDITREPLACE), cmdState::ON);
  EXPECT_TRUE(win->hasFocus());
  QTest::keyClick(win, Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(shown, 3);
  QApplication::processEvents();
  QTest::keyClick(win, Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(shown, 4);
}

// Show commands of a text window go to the plot window of the current model, which takes the
// focus; without a model nothing happens.
TEST_F(EditDesk, showCommandsGoToTheModelsPlotWindow) {
  writeFile(dir.path / "m.i", readFile(fs::path(ULK_EXAMPLES) / "cantilever.i"));
  ASSERT_TRUE(frm->open_file("m.i"));
  QApplication::processEvents();
  txtWin* in = frm->find_txtWin("m.i");
  ASSERT_NE(in, nullptr);
  pltWin* plot = nullptr;
  for (QWidget* w : frm->children_inOrder())
    if (auto* p = dynamic_cast<pltWin*>(w)) plot = p;
  ASSERT_NE(plot, nullptr);
  frm->get_mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(in->parentWidget()));
  ASSERT_EQ(frm->get_mdiArea()->activeSubWindow()->widget(), in);
  // The modal dialogs answer Cancel at once; the plane dialog is modeless.
  cancel_dialogs<DLG_SHOJOINT, DLG_SHOMEMBER, DLG_SHOLOADING, DLG_SHOSECPRO>(get_qtHost());
  for (int id : {CM_SHOWPLANE, CM_SHOWJOINT, CM_SHOWMEMBER, CM_SHOWLOADING, CM_SHOWSECTION}) {
    frm->get_mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(in->parentWidget()));
    EXPECT_TRUE(in->command(id));
    EXPECT_EQ(frm->get_mdiArea()->activeSubWindow()->widget(), plot) << id;
  }
  frm->get_mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(in->parentWidget()));
  set_curModel(nullptr);
  in->command(CM_SHOWMEMBER);
  EXPECT_EQ(frm->get_mdiArea()->activeSubWindow()->widget(), in);
  // The real dialogs back for the tests that follow in this process.
  install_shoDlgs(get_qtHost());
}

// The find box comes up with its prefilled text selected, so that typing replaces it.
TEST_F(EditDesk, theFindBoxSelectsItsPrefilledText) {
  open("s.txt", "alpha beta\n");
  std::snprintf(doc->get_FRDDasn()._sFnd, sizeof doc->get_FRDDasn()._sFnd, "%s", "beta");
  doc->set_iCur(0, 0);
  QString selected = "(no dialog)";
  get_qtHost()->set_dlgAnswerer([&](ulkDlg* d) {
    auto* e = d->findChild<QLineEdit*>(QString::number(IDC_FIND));
    selected = e->selectedText();
    d->reject();
  });
  win->command(CM_EDITFIND);
  get_qtHost()->set_dlgAnswerer(nullptr);
  EXPECT_EQ(selected.toStdString(), doc->get_FRDDasn()._sFnd);
  EXPECT_FALSE(selected.isEmpty());
}

// Change All replaces every match and says how many; with Prompt on replace each match is
// asked for (No skips it, Cancel stops).
TEST_F(EditDesk, changeAllReplacesEveryMatchAskingWhenPrompted) {
  struct Case {
    const char* what;
    bool prompt;
    std::deque<int> answers;
    std::vector<std::string> after;
    int asked;
    const char* told;
  } cases[] = {
      {"no prompt", false, {}, {"bb x bb", "b", "bb"}, 0, "Replaced [3] of {a} by {bb}"},
      {"Yes, No, Yes",
       true,
       {boxAns::YES, boxAns::NO, boxAns::YES},
       {"bb x a", "b", "bb"},
       3,
       "Replaced [2] of {a} by {bb}"},
      {"Yes, Cancel",
       true,
       {boxAns::YES, boxAns::CANCEL},
       {"bb x a", "b", "a"},
       2,
       "Replaced [1] of {a} by {bb}"},
  };
  int file = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "r" + std::to_string(++file) + ".txt";
    open(name.c_str(), "a x a\nb\na\n");
    get_qtHost()->set_dlgAnswerer([&](ulkDlg* d) {
      d->findChild<QLineEdit*>(QString::number(IDC_FIND))->setText("a");
      d->findChild<QLineEdit*>(QString::number(IDC_NEW))->setText("bb");
      d->findChild<QCheckBox*>(QString::number(IDC_PROMPT))->setChecked(c.prompt);
      d->findChild<QCheckBox*>(QString::number(IDC_WORD))->setChecked(true);
      d->findChild<QPushButton*>(QString::number(IDC_CHANGEALL))->click();
    });
    boxes.clear();
    answers = c.answers;
    win->command(CM_EDITREPLACE);
    get_qtHost()->set_dlgAnswerer(nullptr);
    std::vector<std::string> got;
    for (int i = 0; i < doc->get_nLin(); ++i) got.push_back(doc->get_sLin(i));
    EXPECT_EQ(got, c.after);
    EXPECT_EQ(static_cast<int>(boxes.size()), c.asked);
    EXPECT_TRUE(has(logText(), c.told)) << logText();
  }
}

// A block pasted and then deleted line by line leaves nothing selected: a later Backspace far
// above it takes the typed character, not the two lines that moved under the old block.
TEST_F(EditDesk, backspaceAfterPasteAndLineDeletesTakesOnlyTheTypedCharacter) {
  const std::string original = readFile(fs::path(ULK_EXAMPLES) / "tower.i");
  open("tower.i", original.c_str(), 900, 12 * FONT_PX);
  auto goLine = [&](const char* line) {
    get_qtHost()->set_dlgAnswerer([line](ulkDlg* d) {
      d->findChild<QLineEdit*>(QString::number(IDC_GOLINE))->setText(line);
      d->accept();
    });
    win->command(CM_GOLINE);
    get_qtHost()->set_dlgAnswerer(nullptr);
    QApplication::processEvents();
  };
  goLine("50");
  QTest::keyClick(win, Qt::Key_Home);
  QTest::keyClick(win, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(win, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(win, Qt::Key_C, Qt::ControlModifier);
  for (int i = 0; i < 5; ++i) QTest::keyClick(win, Qt::Key_Down);
  answers = {boxAns::YES};
  QTest::keyClick(win, Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(has(boxes[0], "Shift down?")) << boxes[0];
  QTest::keyClick(win, Qt::Key_Y, Qt::ControlModifier);
  QTest::keyClick(win, Qt::Key_Y, Qt::ControlModifier);
  goLine("48");
  QTest::keyClick(win, Qt::Key_End);
  QTest::keyClicks(win, "X");
  EXPECT_EQ(L(47), "units: kN kNm mX");
  QTest::keyClick(win, Qt::Key_Backspace);
  QTest::keyClick(win, Qt::Key_S, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(readFile(dir.path / "tower.i"), original);
  EXPECT_EQ(boxes.size(), 1u) << boxes.back();
}

// The message log keeps its reports as they were given: keys that would change a report line
// do nothing there; the prompt line still takes the typed answer.
TEST_F(EditDesk, theLogIsReadOnlyButItsPromptLine) {
  Msg.app_line("Grep not implemented", STY_INFO);
  Msg.upd_txtWin();
  txtWin* log = frm->find_txtWin("msg.log");
  ASSERT_NE(log, nullptr);
  txtDoc* ld = log->get_doc();
  int at = -1;
  for (int i = 0; i < ld->get_nLin(); ++i)
    if (std::string(ld->get_sLin(i)) == "Grep not implemented") at = i;
  ASSERT_GE(at, 0);
  const int n = ld->get_nLin();
  ld->set_iCur(0, at);
  log->setFocus();
  QTest::keyClick(log, Qt::Key_Delete);
  QTest::keyClick(log, Qt::Key_Plus, Qt::ShiftModifier);
  QTest::keyClick(log, Qt::Key_Tab);
  QTest::keyClick(log, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_STREQ(ld->get_sLin(at), "Grep not implemented");
  EXPECT_EQ(ld->get_nLin(), n);
  Msg.app_line(">move: ", STY_TITLE);
  ld->go_lin(ld->get_nLin() - 1, 7, 0);
  QTest::keyClicks(log, "1 0 0");
  EXPECT_STREQ(ld->get_sLin(ld->get_nLin() - 1), ">move: 1 0 0");
}

// Typing on at a line's last column: what overflows goes on at the next line in the order it
// was typed, and the status bar says where the text went.
TEST_F(EditDesk, typingPastTheLastColumnKeepsTheOverflowInOrder) {
  const std::string a185(185, 'a'), a190(190, 'a');
  struct Case {
    std::string text;  // the file
    int col;           // where the caret starts, on the first line
    const char* typed;
    std::vector<std::string> lines;
  } cases[] = {
      // The line fills up while typing: the rest starts the next line, ahead of its text.
      {a185 + "\nnext\n", 185, "9bcdefghi", {a185 + "9bcdef", "ghinext"}},
      // A full line: its last character moves on behind what is typed before it.
      {a190 + "Z\nnext\n", 190, "9bc", {a190 + "9", "bcZnext"}},
      // The last line of the document gets a line after it.
      {a190 + "\n", 190, "xy", {a190 + "x", "y"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    open(("o" + std::to_string(++n) + ".txt").c_str(), c.text.c_str());
    doc->set_iCur(c.col, 0);
    QTest::keyClicks(win, c.typed);
    std::vector<std::string> got;
    for (int i = 0; i < doc->get_nLin(); ++i) got.push_back(L(i));
    EXPECT_EQ(got, c.lines);
    EXPECT_EQ(frm->get_staMsg().toStdString(),
              "Line 1 full at 191 characters: the text goes on at the next line");
    doc->set_modified(0);
  }
}

// A card pasted with a tab reads as the same card opened from a file: the tab expands to the
// loader's stops, in the measure of the paste as in the pasted text.
TEST_F(EditDesk, pasteExpandsTabsAsOpeningAFileDoes) {
  const std::string cards[] = {
      "JOINT\t101      10.      5.     -3.",
      "\tMEMBER 101 102\tTUB",
      "ab\tcd\t\tef",
  };
  std::string clip, file;
  for (const std::string& c : cards) {
    clip += c + "\r\n";
    file += c + "\n";
  }
  writeFile(dir.path / "loaded.txt", file);
  txtDoc* loaded = frm->open_txtDoc("loaded.txt", 1, 0);
  ASSERT_NE(loaded, nullptr);
  open("p.txt", "\n");
  doc->set_iCur(0, 0);
  QGuiApplication::clipboard()->setText(QString::fromLatin1(clip.c_str()));
  answers = {boxAns::NO};  // paste in place, no shift down
  QTest::keyClick(win, Qt::Key_V, Qt::ControlModifier);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(loaded->get_sLin(i), nullptr);
    EXPECT_EQ(L(i), loaded->get_sLin(i));
    EXPECT_EQ(L(i).find('\t'), std::string::npos);
  }
  // The block the paste leaves is as wide as the widest expanded line.
  size_t widest = 0;
  for (int i = 0; i < 3; ++i) widest = std::max(widest, std::string(loaded->get_sLin(i)).size());
  const int* b = doc->get_blk();
  EXPECT_EQ(b[2] - b[0], static_cast<int>(widest));
}
