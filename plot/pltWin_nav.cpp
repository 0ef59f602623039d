// Mouse and keys of the plot window: picking, box selection, the pan, rotate and zoom-window
// modes, the rubber band and flash box drawn over the picture, and the key actions.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>
#include <cstdio>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/desk/cmdMode.h"
#include "foundation/desk/dlgSvc.h"
#include "foundation/desk/frmCmd.h"
#include "foundation/myMath.h"
#include "foundation/desk/recIds.h"
#include "foundation/desk/vkCodes.h"
#include "model/Model.h"
#include "plot/pltWin.h"

namespace {

// Null until a prompt is installed, and every use here tests for that. The pointer is borrowed:
// replacing it deletes nothing.
pltPrompt* thePrompt = nullptr;
pltKeyMapFn theKeyMap = nullptr;
pltModeHook theModeHook;

// The keys' pan step: half the window for the page keys, a tenth of that for the arrows.
constexpr int PAGE_DIV = 2;
// Integer division twice: a window 800 wide gives a page step of 400 and an arrow step of 40,
// while one narrower than 20 pixels gives an arrow step of 0.
constexpr int ARROW_DIV = 10;
// Ctrl with an arrow or page key turns a tenth of a degree per pixel of its step.
constexpr long double ROT_PER_PIXEL = 0.1L * DEG2RAD;
// The wheel and the + and - keys zoom by this factor.
constexpr long double KEY_ZOOM = 1.2L;
// A line of the D key's distance.
constexpr int DIST_LINE = 384;
// What the unit namers write at most, with the terminator.
constexpr int UNIT_NAME_LEN = 33;

// The cursors of the modes, 16 x 16: a turning arrow, a four-way cross, a magnifier.
const char* const rotateXpm[] = {
    "16 16 3 1",         "  c None",         ". c #000000",      "o c #FFFFFF",
    "     ......     ",  "   ..oooooo..   ", "  .oo......oo.  ", " .o..      ..o. ",
    " .o.        .o. ",  ".o.          .o.", ".o.          .o.", ".o.          .o.",
    ".o.       .......", ".o.        .ooo.", " .o.        .o. ", " .o.         .  ",
    "  .oo.          ",  "   ..oo.        ", "     ..         ", "                "};
const char* const panXpm[] = {
    "16 16 3 1",        "  c None",         ". c #000000",      "o c #FFFFFF",
    "       ..       ", "      .oo.      ", "     .oooo.     ", "       ..       ",
    "  .    ..    .  ", " .o    ..    o. ", ".oo..........oo.", ".oo..........oo.",
    " .o    ..    o. ", "  .    ..    .  ", "       ..       ", "     .oooo.     ",
    "      .oo.      ", "       ..       ", "                ", "                "};
const char* const zoomXpm[] = {
    "16 16 3 1",        "  c None",         ". c #000000",      "o c #FFFFFF",
    "   .....        ", "  .ooooo.       ", " .oo...oo.      ", ".oo.   .oo.     ",
    ".o.     .o.     ", ".o.     .o.     ", ".o.     .o.     ", ".oo.   .oo.     ",
    " .oo...oo..     ", "  .ooooo.o..    ", "   ......oo..   ", "         .oo..  ",
    "          .oo.. ", "           .oo. ", "            ..  ", "                "};

// The hot spot is the pixel that counts as the pointer's position: the middle of the 16 x 16
// picture for pan and rotate, a point inside the lens for the magnifier.
QCursor mode_cursor(int id) {
  const char* const* xpm = id == CUR_ROTATE ? rotateXpm : id == CUR_PAN ? panXpm : zoomXpm;
  const int hot = id == CUR_ZOOMWIN ? 4 : 8;
  return QCursor(QPixmap(xpm), hot, hot);
}

// Rounds to the nearest pixel, so 99.6 becomes 100. A position just inside the edge can thus round
// to width(), which EvMouseMove's range check leaves out.
devPnt dev_of(const QPointF& p) {
  return {static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y()))};
}

}  // namespace

// The caller gets the old pointer back, so that it can put it in again later or free it.
pltPrompt* set_pltPrompt(pltPrompt* p) {
  pltPrompt* old = thePrompt;
  thePrompt = p;
  return old;
}
void set_pltKeyMap(pltKeyMapFn f) { theKeyMap = f; }
// An empty function switches the notice off, as mode_changed tests before it calls.
void set_pltModeHook(pltModeHook f) { theModeHook = std::move(f); }

// Going straight from pan to rotate calls the hook twice: from end_mode with the mode flags at
// zero, then from cmd_run with the new flag set. A hook must therefore read the state afresh on
// each call.
void pltWin::mode_changed() {
  if (theModeHook) theModeHook();
}

void pltWin::rec_xy(unsigned id, devPnt p, bool picked) {
  // The key state goes with the point: a shift-click deselects, and the key lines alone do
  // not say whether Shift was still down (its release is not recorded).
  char xy[48];
  // Shift wins when both keys are down, as one state is written. Two ints, an unsigned and the
  // blanks take at most 34 characters, so 48 hold them.
  std::snprintf(xy, sizeof xy, "%d %d %u", p.x, p.y,
                static_cast<unsigned>(_shift ? KEYSTATE_SHIFT : _ctrl ? KEYSTATE_CTRL : 0));
  std::string arg = xy;
  if (picked) {
    // What it picked: a replay on a changed input that picks otherwise stops there.
    Model* m = get_model();
    // The counts run from the last pick_begin. One change names the item, as in "joint A"; two
    // joints and one member give "2 joints 1 members"; no change, or no model for a single one,
    // leaves "nothing".
    const int total = _nPickJoi + _nPickMem;
    _picked = "nothing";
    if (total == 1 && m)
      _picked = _nPickJoi ? std::string("joint ") + m->get_joiNme(_iPickJoi)
                          : std::string("member ") + m->get_memNme(_iPickMem);
    else if (total > 1)
      _picked = std::to_string(_nPickJoi) + " joints " + std::to_string(_nPickMem) + " members";
    arg += std::string(" ") + REC_PICKED + " " + _picked;
  }
  Msg.rec_eventTxt(id, REC_PLTWIN, arg.c_str(), _view->get_title());
}

// Must run before the hooks of a pick can fire, or the changes of an earlier mouse event would be
// added to this one's record line.
void pltWin::pick_begin() { _nPickJoi = _nPickMem = _iPickJoi = _iPickMem = 0; }

// Made anew for each pick, because the hooks keep the model pointer looked up here and the model
// may be another one at the next event.
pickHooks pltWin::pick_hooks() {
  pickHooks h;
  Model* m = get_model();
  // Runs for selecting and deselecting alike. Both are counted for the record line, but a
  // deselected joint goes neither to the plane dialog nor to the command line.
  h.joint = [this, m](int i, bool on) {
    ++_nPickJoi;
    _iPickJoi = i;
    if (on && plnDlg_shown()) _plnDlg->set_joi(i);
    if (!on || get_cmdMode() != cmdMode::MEMBER) return;
    // The member being entered takes the picked joint.
    Msg.txt(" ");
    Msg.txt(m->get_joiNme(i));
    Msg.show();
  };
  h.joiInf = [m](int i) { sho_staMsg(str_joiInf(*m, i).c_str()); };
  h.memInf = [m](int k) { sho_staMsg(str_memInf(*m, k).c_str()); };
  // Unlike a joint, a member taken by the shown plane dialog stops there and is not also typed
  // into the angle command.
  h.member = [this, m](int k, bool on) {
    ++_nPickMem;
    _iPickMem = k;
    if (!on) return;
    if (plnDlg_shown()) {
      _plnDlg->set_mem(k);
      return;
    }
    if (get_cmdMode() != cmdMode::ANGLE) return;
    Msg.txt(" ");
    Msg.txt(m->get_memNme(k));
    Msg.show();
  };
  return h;
}

// ------------------------------------------------------------------ modes and overlays

void pltWin::set_modeCursor(int id) {
  // The cursor is saved when no mode cursor is on yet. Saving it again on a change from one mode
  // to another would keep the mode's cursor as the one to restore.
  if (!_cursorId) _savedCursor = cursor();
  _cursorId = id;
  setCursor(mode_cursor(id));
}

// Zeroing the id makes the next set_modeCursor save the window's cursor again; without a mode
// cursor the call does nothing.
void pltWin::restore_cursor() {
  if (!_cursorId) return;
  setCursor(_savedCursor);
  _cursorId = 0;
}

// Leaves whatever mode is on and drops a running band; it may be called with none on. Commands
// that start a mode call it first, so that two mode flags are not set together.
void pltWin::end_mode() {
  restore_cursor();
  _bandActive = false;
  _bandFresh = true;
  if (!_band.isNull()) {
    _band = QRect();
    update();
  }
  find_label(false);
  pltView& v = *_view;
  const bool solids = v._SMDD._flg[MEM_THICKNESS] != 0;
  // Taken before the flags are cleared, since it decides whether the frame is told. The hook runs
  // after the clearing, so that cmd_checked already answers false.
  const bool was = v._panMode || v._rotMode || v._zoomWinMode;
  v._panMode = v._rotMode = v._zoomWinMode = 0;
  // Solids are left out while navigating: they come back now.
  if (solids) refresh(false);
  if (was) mode_changed();
}

void pltWin::rubber_box(devPnt a, devPnt b) {
  // Drawn twice it is gone, as an XOR box would be.
  const QRect r = QRect(QPoint(a.x, a.y), QPoint(b.x, b.y)).normalized();
  // EvMouseMove relies on this toggle: it calls once with the old corners to clear the box and
  // once with the new ones to set it. A call with other corners replaces the box at once.
  _band = _band == r ? QRect() : r;
  update();
}

// A second flash before the first has gone replaces its box and starts the full time again. The
// timer is made once, with its one connection, and is a child of the window, which deletes it.
void pltWin::flash_box(devPnt a, devPnt b) {
  _flash = QRect(QPoint(a.x, a.y), QPoint(b.x, b.y)).normalized();
  if (!_flashTimer) {
    _flashTimer = new QTimer(this);
    _flashTimer->setSingleShot(true);
    connect(_flashTimer, &QTimer::timeout, this, [this] {
      _flash = QRect();
      update();
    });
  }
  _flashTimer->start(FLASH_MS);
  update();
}

// ------------------------------------------------------------------ view changes

void pltWin::pan(int dx, int dy) {
  // dx and dy move the picture, dy counted upwards: pan(5, 3) shifts it 5 pixels right and 3 up,
  // and a band start at y 100 goes to 97.
  _view->pan(dx, dy);
  // The band's start follows the model point under it: dy is y-up, the start y-down.
  _bandA.x += dx;
  _bandA.y -= dy;
  // A fresh band has no box on the screen yet, so moving its start is enough.
  if (_bandActive && !_bandFresh) {
    _band = QRect(QPoint(_bandA.x, _bandA.y), QPoint(_bandB.x, _bandB.y)).normalized();
    update();
  }
  refresh(false);
}

// The angles are in radians. They are read back from the view after the turn and shown where
// EvMouseMove shows the pointer's coordinates.
void pltWin::rotate(long double da, long double de) {
  _view->rotate(da, de);
  refresh(false);
  sho_xy(iDeg(_view->get_azimuth()), iDeg(_view->get_elevation()));
}

void pltWin::zoom_win() {
  // Takes the corners from the band, so both must be set before the call. A refused box leaves the
  // mode on and the user can draw another; a good one ends it.
  if (!_view->zoom_win(_bandA.x, _bandA.y, _bandB.x, _bandB.y)) {
    Msg.warn("window too small");
    return;
  }
  refresh(false);
  end_mode();
}

// ------------------------------------------------------------------ mouse

bool pltWin::click_pick(devPnt p) {
  devPnt a, b;
  click_box(p, a, b);
  const pickHooks h = pick_hooks();
  pltView& v = *_view;
  // The member test runs when no joint was hit, so a click where members meet at a joint picks the
  // joint.
  if (!sel_joi(v, a, b, _shift, h) && !sel_mem(v, a, b, _shift, h)) return false;
  refresh(false);
  flash_box(a, b);
  return true;
}

void pltWin::EvLButtonDown(devPnt p) {
  // Cleared here because rec_xy sets it just for events that tried a pick; otherwise the last
  // event's pick would still be reported.
  _picked = "nothing";
  _lButDown = true;
  pltView& v = *_view;
  // A drag in pan or rotate mode never selects: a click there picks when it is released.
  if (v._panMode || v._rotMode) {
    rec_xy(REC_LBUT_DOWN, p);
    // The anchor from which EvMouseMove measures the first step of the drag.
    _bandA = p;
    return;
  }
  if (_bandActive || v._zoomWinMode) {
    rec_xy(REC_LBUT_DOWN, p);
    // A press while a band is running keeps the band's start where it is.
    if (_bandActive) return;
  } else {
    pick_begin();
    // Picked first and recorded second, because the record line names what was picked. A hit
    // starts no band, so the release that follows selects nothing more.
    const bool picked = click_pick(p);
    rec_xy(REC_LBUT_DOWN, p, true);
    if (picked) return;
  }
  // A press on empty ground starts a selection or zoom band. It stays fresh, with no box drawn,
  // until the mouse moves.
  _bandA = _bandB = p;
  _bandActive = true;
  _bandFresh = true;
}

void pltWin::EvMouseMove(devPnt p) {
  // Kept before the tests below, with or without a button down, because the zoom keys act about
  // this point.
  _lastMouse = p;
  // In plot coordinates, y up from the window's lower edge.
  sho_xy(p.x, height() - p.y);
  // Points outside the window are skipped during a drag. When the pointer comes back, pan and
  // rotate take the whole way from the last point inside as one step.
  if (!_lButDown || p.x < 0 || p.y < 0 || p.x >= width() || p.y >= height()) return;
  // dx counts to the right and dy upwards: from y 120 to y 100 gives dy = 20.
  const int dx = p.x - _bandA.x, dy = _bandA.y - p.y;
  // A move event without a change of place must not count as a drag, or the release in pan or
  // rotate mode would pick nothing.
  if (!dx && !dy) return;
  pltView& v = *_view;
  if (v._panMode) {
    _bandB = p;
    // Tells EvLButtonUp that this was a drag and not a click.
    v._dragging = 1;
    pan(dx, dy);
    _bandA = p;
    return;
  }
  if (v._rotMode) {
    _bandB = p;
    // Half the smaller side turns one radian.
    const int n = std::max(1, std::min(width(), height()) / 2);
    const long double da = width() ? static_cast<long double>(dx) / n : 0;
    const long double de = height() ? static_cast<long double>(dy) / n : 0;
    if (da != 0 || de != 0) {
      v._dragging = 1;
      rotate(-da, -de);
      _bandA = p;
    }
    return;
  }
  if (!_bandActive) return;
  // Clears the box drawn for the last position; a fresh band has none to clear, and the toggle
  // would draw one instead.
  if (!_bandFresh) rubber_box(_bandA, _bandB);
  _bandB = p;
  rubber_box(_bandA, _bandB);
  _bandFresh = false;
}

void pltWin::EvLButtonUp(devPnt p) {
  _picked = "nothing";
  _lButDown = false;
  pltView& v = *_view;
  // Read before the flag is cleared: it decides below between a finished drag and a click that
  // picks.
  const bool dragged = v._dragging != 0;
  if (dragged) {
    v._dragging = 0;
    refresh(false);
  }
  if (v._panMode || v._rotMode) {
    _bandFresh = true;
    _bandActive = false;
    if (dragged) {
      rec_xy(REC_LBUT_UP, p);
      return;
    }
    pick_begin();
    click_pick(p);
    rec_xy(REC_LBUT_UP, p, true);
    return;
  }
  Model* m = get_model();
  // Recorded here when no box pick will follow. The box pick writes its own line later, when it
  // can say what was picked; each release thus gives one line.
  if (!_bandActive || v._zoomWinMode || !m) {
    rec_xy(REC_LBUT_UP, p);
    if (!_bandActive) return;
  }
  _bandB = p;
  _band = QRect();
  update();
  if (v._zoomWinMode) {
    zoom_win();
  } else if (m) {
    pick_begin();
    const pickHooks h = pick_hooks();
    // The joints' turn depends on the model's count of selected members, not on this result. In
    // the next step sel_joi stands before "|| any", so that it runs even when members changed, for
    // example when Shift deselected the last ones.
    bool any = sel_mem(v, _bandA, _bandB, _shift, h);
    // Members inside take the box; joints only when it holds none.
    if (m->get_memLst()->nSelected == 0) any = sel_joi(v, _bandA, _bandB, _shift, h) || any;
    rec_xy(REC_LBUT_UP, p, true);
    if (any) refresh(false);
  }
  _bandActive = false;
  _bandFresh = true;
}

void pltWin::EvRButtonDown(devPnt p) {
  setFocus();
  _picked = "nothing";
  Model* m = get_model();
  // Without a model, or with a band running, no pick is tried, so the line is written at once.
  // Otherwise it waits for the pick's result.
  if (!m || _bandActive) rec_xy(REC_RBUT_DOWN, p);
  if (!m) return;
  if (!_bandActive) {
    pick_begin();
    devPnt a, b;
    click_box(p, a, b);
    const pickHooks h = pick_hooks();
    // The joint before the member, as in click_pick, but spelled out because the record line has
    // to go between the pick and the refresh.
    const bool any = sel_joi(*_view, a, b, _shift, h) || sel_mem(*_view, a, b, _shift, h);
    // Recorded before the dialogs it opens, whose lines follow it.
    rec_xy(REC_RBUT_DOWN, p, true);
    if (any) {
      refresh(false);
      flash_box(a, b);
    }
  }
  if (m->get_memLst()->nSelected == 0) return;
  if (m->get_solved()) {
    auto* lst = m->get_memLst();
    // Item numbers start at 1: find_selected(0) gives the first selected one, find_selected(k) the
    // next after k, and 0 ends the loop. Each selected member gets its own dialog, including those
    // selected before this click.
    for (int k = lst->find_selected(0); k; k = lst->find_selected(k)) {
      _view->_SLDD._iUCmem = k;
      _dlgRec.iMem = k;
      run_dlg<DLG_UCDETAIL>(_dlgRec);
    }
  } else if (m->get_scanned()) {
    Msg.info("chnge membe prams");
  }
}

void pltWin::EvRButtonUp(devPnt p) {
  rec_xy(REC_RBUT_UP, p);
  if (Model* m = get_model()) {
    if (m->get_solved())
      Msg.info("review code checks");
    else if (m->get_scanned())
      Msg.info("modify mem/ joi attribs");
  }
  // A right click is thus the mouse's way out of pan, rotate and zoom, and it drops a running
  // band.
  end_mode();
}

void pltWin::EvMButtonDown(devPnt p) {
  rec_xy(REC_MBUT_DOWN, p);
  if (Model* m = get_model()) {
    m->get_joiLst()->clr_selected();
    m->get_memLst()->clr_selected();
  }
  refresh(false);
  // A left drag while the middle button is held zooms.
  _view->_zoomWinMode = 1;
}

void pltWin::EvMButtonUp(devPnt p) {
  rec_xy(REC_MBUT_UP, p);
  // Releasing the middle button before the left one turns the running zoom band into a selection
  // box, because EvLButtonUp looks at the flag when the left button comes up.
  _view->_zoomWinMode = 0;
}

void pltWin::EvMouseWheel(int delta) {
  // A purely sideways wheel turn has a vertical delta of 0 and is dropped. Otherwise the sign
  // alone counts: 120 and 240 both give one zoom step.
  if (!delta) return;
  // Queued as the keypad's key, so that it is recorded and played back as one.
  auto* e = new QKeyEvent(QEvent::KeyPress, delta > 0 ? Qt::Key_Plus : Qt::Key_Minus,
                          Qt::KeypadModifier, delta > 0 ? "+" : "-");
  // The event queue takes ownership and deletes the event, so it must come from new.
  QApplication::postEvent(this, e);
}

void pltWin::mousePressEvent(QMouseEvent* e) {
  const devPnt p = dev_of(e->position());
  _shift = e->modifiers() & Qt::ShiftModifier;
  _ctrl = e->modifiers() & Qt::ControlModifier;
  switch (e->button()) {
    case Qt::LeftButton:
      EvLButtonDown(p);
      break;
    case Qt::RightButton:
      EvRButtonDown(p);
      break;
    case Qt::MiddleButton:
      EvMButtonDown(p);
      break;
    default:
      break;
  }
}

void pltWin::mouseReleaseEvent(QMouseEvent* e) {
  const devPnt p = dev_of(e->position());
  _shift = e->modifiers() & Qt::ShiftModifier;
  switch (e->button()) {
    case Qt::LeftButton:
      EvLButtonUp(p);
      break;
    case Qt::RightButton:
      EvRButtonUp(p);
      break;
    case Qt::MiddleButton:
      EvMButtonUp(p);
      break;
    default:
      break;
  }
}

void pltWin::mouseMoveEvent(QMouseEvent* e) { EvMouseMove(dev_of(e->position())); }

void pltWin::wheelEvent(QWheelEvent* e) {
  EvMouseWheel(e->angleDelta().y());
  e->accept();
}

// ------------------------------------------------------------------ keys

void pltWin::set_keyState(int key) {
  // One state at a time: setting Ctrl clears Shift and the other way round, and another value
  // clears both.
  _ctrl = key == KEYSTATE_CTRL;
  _shift = key == KEYSTATE_SHIFT;
}

void pltWin::keyPressEvent(QKeyEvent* e) {
  const int vk = theKeyMap ? theKeyMap(e) : VK_NONE;
  // A key without a meaning here goes to the base class, which ignores it, so that the parent
  // widget can have it.
  if (vk == VK_NONE) {
    QWidget::keyPressEvent(e);
    return;
  }
  // During playback the recorded key state holds; the modifiers of the live keyboard would change
  // what a replayed key does.
  if (!get_playback()) {
    _shift = e->modifiers() & Qt::ShiftModifier;
    _ctrl = e->modifiers() & Qt::ControlModifier;
  }
  EvKeyDown(vk);
}

void pltWin::keyReleaseEvent(QKeyEvent* e) {
  // A release can clear these flags but not set them. The tests by key below clear them even when
  // the event's modifiers still report the key as down.
  if (_shift) _shift = e->modifiers() & Qt::ShiftModifier;
  if (_ctrl) _ctrl = e->modifiers() & Qt::ControlModifier;
  if (e->key() == Qt::Key_Shift) _shift = false;
  if (e->key() == Qt::Key_Control) _ctrl = false;
}

void pltWin::EvKeyUp(int key) {
  if (key == VK_SHIFT) _shift = false;
  if (key == VK_CONTROL) _ctrl = false;
}

void pltWin::EvKeyDown(int key) {
  if (get_keyTrace()) {
    Msg.infof("%c: EvKeydown( key= x%X, flags= x%X)", key, key,
              static_cast<unsigned>(_ctrl    ? KEYSTATE_CTRL
                                    : _shift ? KEYSTATE_SHIFT
                                             : 0));
  }
  if (key == VK_HELP)
    Msg.infoBox(
        "Page and arrow keys pan the view, with Ctrl they rotate it;\n"
        "+ and - (or the wheel) zoom about the mouse.",
        "Plot keys");
  const unsigned state = _ctrl ? KEYSTATE_CTRL : _shift ? KEYSTATE_SHIFT : KEYSTATE_NONE;
  // A zoom key acts about the pointer: played back, it must find the pointer where it was.
  if (key == VK_OEM_PLUS || key == VK_OEM_MINUS || key == VK_ADD || key == VK_SUBTRACT)
    Msg.rec_eventXY(REC_PTR, REC_PLTWIN, _lastMouse.x, _lastMouse.y, _view->get_title());
  // Written before the key acts, so that lines the action records follow it, and before the two
  // forms of plus and minus are made one, so that the record holds the key as it came.
  Msg.rec_key(REC_KEY, REC_PLTWIN, static_cast<unsigned>(key), state, _view->get_title());
  if (key == VK_OEM_PLUS) key = VK_ADD;
  if (key == VK_OEM_MINUS) key = VK_SUBTRACT;
  // key_action uses the model without a test and depends on this check. The key is recorded even
  // when there is no model.
  if (!get_model()) return;
  key_action(key);
}

void pltWin::del_sel() {
  Model* m = get_model();
  if (!m || !_view->has_sel()) return;
  const int nj = m->get_joiLst()->nSelected, nm = m->get_memLst()->nSelected;
  if (nj && nm)
    std::snprintf(msgBuf, MSGBUF_LEN, "delete %d joint%s and %d member%s", nj, nj > 1 ? "s" : "",
                  nm, nm > 1 ? "s" : "");
  else if (nj)
    std::snprintf(msgBuf, MSGBUF_LEN, "delete %d joint%s", nj, nj > 1 ? "s" : "");
  else
    std::snprintf(msgBuf, MSGBUF_LEN, "delete %d member%s", nm, nm > 1 ? "s" : "");
  // The question is the text just put into msgBuf, such as "delete 2 joints and 1 member". Another
  // answer than yes leaves the model as it was.
  if (Msg.confirm() != boxAns::YES) return;
  // Members first: a joint still held by a member would stay.
  m->del_selMem();
  m->del_selJoi();
  m->set_edited(1);
  m->cln_loa();
  refresh(false);
}

namespace {

void prompt_mode(int mode) {
  if (thePrompt) thePrompt->set_id(mode);
}

// Needs two selected members, which the caller checks: the second search starts after the first
// hit. The result goes out through msgBuf.
void say_angle(Model* m) {
  auto* lst = m->get_memLst();
  const int a = lst->find_selected(0), b = lst->find_selected(a);
  std::snprintf(msgBuf, MSGBUF_LEN, "angle members (%s,%s)= %5.3f \xB0", m->get_memNme(a),
                m->get_memNme(b), static_cast<double>(m->cal_memAngle(a, b) * DEG_PER_RAD));
  Msg.info();
}

void say_distance(Model* m) {
  auto* lst = m->get_joiLst();
  const int a = lst->find_selected(0), b = lst->find_selected(a);
  point pa, pb;
  m->get_joiPnt(a, pa);
  m->get_joiPnt(b, pb);
  // The difference is taken in SI units and then converted, so the length and its three parts come
  // out in the user's unit.
  point d(pb.x - pa.x, pb.y - pa.y, pb.z - pa.z);
  m->from_SI_pnt(d);
  // Converting a length of 1 yields the unit's scale factor, which shows below whether the unit is
  // the inch.
  point unit(1, 0, 0);
  m->from_SI_pnt(unit);
  // Inches show two decimals, the metric units three.
  const int dec = std::fabs(unit.x - INCH_INV) < 1e-9L ? 2 : 3;
  const long double len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  char unitNme[UNIT_NAME_LEN] = {0};
  m->str_lenUnit(unitNme);
  char line[DIST_LINE];
  int n = std::snprintf(line, sizeof line, "distance between joints (%s,%s)= %5.*f %s",
                        m->get_joiNme(a), m->get_joiNme(b), dec, static_cast<double>(len), unitNme);
  // Joints at the same place have no parts worth showing. For parts 3, 4 and 0 in a metric unit
  // the line gives 5.000, then dx= 3.000 and dy= 4.000; a zero part is left out.
  if (std::fabs(len) > 1e-100L) {
    auto add = [&](const char* fmt, long double v) {
      // snprintf returns the length it wanted to write. Once n reaches the size of the line the
      // text was cut, and going on would write behind its end.
      if (v == 0 || n < 0 || n >= DIST_LINE) return;
      n += std::snprintf(line + n, sizeof line - static_cast<size_t>(n), fmt, dec,
                         static_cast<double>(v));
    };
    if (n >= 0 && n < DIST_LINE)
      n += std::snprintf(line + n, sizeof line - static_cast<size_t>(n), ":");
    add(" dx= %5.*f", d.x);
    add(" dy= %5.*f", d.y);
    add(" dz= %5.*f", d.z);
  }
  Msg.info(line);
}

}  // namespace

void pltWin::key_action(int key) {
  Model* m = get_model();
  pltView& v = *_view;
  const bool sel = v.has_sel();
  switch (key) {
    case VK_RETURN:
      // Enter serves the first that applies: the shown plane dialog, then a running band, which it
      // cancels, then the prompt, which repeats its last command.
      if (plnDlg_shown())
        _plnDlg->evReturn();
      else if (_bandActive)
        end_mode();
      else if (thePrompt)
        thePrompt->repeat();
      return;
    case VK_ESCAPE:
      end_mode();
      m->get_joiLst()->clr_selected();
      m->get_memLst()->clr_selected();
      refresh(false);
      return;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      // Relies on the codes of left, up, right and down being consecutive in that order.
      const bool arrow = key >= VK_LEFT && key <= VK_DOWN;
      int dx = width() / PAGE_DIV, dy = std::max(1, height()) / PAGE_DIV;
      if (arrow) {
        dx /= ARROW_DIV;
        dy /= ARROW_DIV;
      }
      // One axis is kept for each key. Up and Page Up give a negative dy and move the picture
      // down, so the view looks further up; End goes with Right and Home with Left.
      if (key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT) {
        dx = 0;
        if (key == VK_UP || key == VK_PRIOR) dy = -dy;
      } else {
        dy = 0;
        if (key == VK_RIGHT || key == VK_END) dx = -dx;
      }
      long double step = 0;
      int grow = 0;
      // The shown plane dialog comes first, even with Ctrl down. If pln_keyMove does not take the
      // key, it turns or pans the view as usual; an arrow step of 40 pixels with Ctrl turns 4
      // degrees.
      if (plnDlg_shown() &&
          pln_keyMove(key, width(), height(), v.get_scale(), step, grow))
        _plnDlg->mov_plane(step, grow);
      else if (_ctrl)
        rotate(dx * ROT_PER_PIXEL, dy * ROT_PER_PIXEL);
      else
        pan(dx, dy);
      return;
    }
    case VK_DELETE:
      del_sel();
      return;
    case VK_QMARK:
      prompt_mode(cmdMode::HELP);
      return;
    case vk_letter('A'):
      // A has three meanings, tested in this order: the whole view while a zoom window is awaited,
      // the angle when exactly two members are selected, else the material entry.
      if (v._zoomWinMode) {
        v.cm_viewAll();
        refresh(false);
        Msg.txt("All");
        end_mode();
      } else if (m->get_memLst()->nSelected == 2) {
        say_angle(m);
      } else {
        Msg.app_lineShow("Material");
      }
      return;
    case vk_letter('B'):
      Msg.info("Base plane for slings: ");
      return;
    case vk_letter('C'):
    case vk_letter('O'):
      if (sel)
        prompt_mode(cmdMode::OFFSET);
      else
        Msg.info("select items first");
      return;
    case vk_letter('D'):
      prompt_mode(cmdMode::DISTANCE);
      if (m->get_joiLst()->nSelected == 2) say_distance(m);
      return;
    case vk_letter('E'):
      Msg.info("Extend: ");
      return;
    case vk_letter('J'):
      prompt_mode(cmdMode::JOINT);
      return;
    case vk_letter('L'):
      if (m->get_joiLst()->nSelected) m->lis_selJoi();
      if (m->get_memLst()->nSelected) m->lis_selMem();
      return;
    case vk_letter('M'):
      // With a selection M moves it; without one it starts a new member and asks for its first
      // joint.
      if (sel) {
        prompt_mode(cmdMode::MOVE);
      } else {
        prompt_mode(cmdMode::MEMBER);
        if (thePrompt) thePrompt->prompt("from");
      }
      return;
    case vk_letter('R'):
      prompt_mode(cmdMode::ROTATE);
      return;
    case vk_letter('S'):
      prompt_mode(cmdMode::SECPRO);
      return;
    case vk_letter('U'):
      prompt_mode(cmdMode::UNITS);
      return;
    case vk_letter('V'):
      // Goes through the menu command, so that the key gets the same record line, cursor and end
      // of the previous mode.
      cmd_run(CM_VIEWROTATE);
      return;
    case vk_letter('W'):
      prompt_mode(cmdMode::WELD);
      return;
    case vk_letter('Z'):
      cmd_run(CM_VIEWZOOM);
      return;
    case VK_ADD:
    case VK_SUBTRACT:
      // The two factors are reciprocal, so plus followed by minus returns to the same scale.
      v.set_zoomFactor(key == VK_ADD ? KEY_ZOOM : 1.0L / KEY_ZOOM);
      // The mouse counts y from the top and the view from the bottom: at a view height of 600, a
      // pointer at y 100 is passed as 500.
      v.zoom(_lastMouse.x, v.get_height() - _lastMouse.y);
      refresh(false);
      return;
    default:
      return;
  }
}
