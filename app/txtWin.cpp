// Paints a text document cell by cell (its bytes are Latin-1, its styles pick font and colour)
// and turns the widget's events into the editor's keys, characters and mouse steps.
#include "app/txtWin.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QFontInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cstdio>
#include <string>

#include "app/CmdGUI.h"
#include "app/QtHost.h"
#include "app/keyMap.h"
#include "app/runDriver.h"
#include "app/txtEdit.h"
#include "app/ulkFrm.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/Message_log.h"
#include "foundation/desk/dlgSvc.h"
#include "foundation/docSlots.h"
#include "foundation/desk/frmCmd.h"
#include "foundation/lineStyle.h"
#include "foundation/desk/pltHooks.h"
#include "foundation/desk/recIds.h"
#include "foundation/txtDoc.h"
#include "foundation/desk/vkCodes.h"
#include "model/Model.h"
#include "platform/Host.h"

namespace {

std::string clip_text() {
  const QClipboard* c = QGuiApplication::clipboard();
  return c ? c->text().toLatin1().toStdString() : std::string();
}

void clip_set(const std::string& t) {
  if (QClipboard* c = QGuiApplication::clipboard())
    c->setText(QString::fromLatin1(t.data(), static_cast<qsizetype>(t.size())));
}

}  // namespace

void msg_enter(txtDoc& log) {
  const int l = log.get_iCurLin();
  char file[PATH_LEN];
  int lin = 0, col = 0;
  if (log.get_msgRef(l, file, &lin, &col, STY_ERROR | STY_WARNING)) {
    log.go_lin(l, -1, STY_HIGHLIGHT);
    if (txtWin* w = get_msgWin()) w->update();
    if (auto* f = static_cast<ulkFrm*>(get_frmPtr())) f->go_txtWinLin(file, lin, col);
    return;
  }
  cmdGUI.enter(log.get_curLin());
}

namespace {
// A model's report of a run that dropped or replaced input says so in its title while that
// scan stands: its results are not those of the file.
QString doc_title(txtDoc* d) {
  const QString name = QString::fromLatin1(d->get_fileName());
  auto lost = [d](const Model* m) { return m && m->get_outDoc() == d && m->get_inpLost(); };
  bool any = lost(get_curModel());
  for (int i = 0; i < N_SLOTS && !any; ++i) any = lost(get_modelSlot(i));
  return any ? name + " - " + INP_LOST_NOTE : name;
}
}  // namespace

txtWin::txtWin(txtDoc* doc, ulkFrm* frm) : _doc(doc), _frm(frm), _counted(doc != nullptr) {
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(false);
  if (_doc) {
    _doc->inc_numTxtWin();
    setWindowTitle(QString::fromLatin1(_doc->get_fileName()));
  }
}

txtWin::~txtWin() {
  msgWin_closed(this);
  // The document may delete itself and its model here: nothing of it is touched afterwards.
  if (_counted) _doc->dec_numTxtWin();
}

const char* txtWin::get_fileName() const { return _doc ? _doc->get_fileName() : ""; }
int txtWin::get_fileType() const { return _doc ? _doc->get_fileType() : 0; }

void txtWin::cal_visLinCol() {
  int cw = _frm ? _frm->get_chrW() : 0;
  int ch = _frm ? _frm->get_chrH() : 0;
  _v.visCols = cw > 0 ? width() / cw : 0;
  _v.visRows = ch > 0 ? height() / ch : 0;
}

void txtWin::reset_view() {
  cal_visLinCol();
  setFont(_frm ? _frm->get_font(0) : font());
  update();
}

int txtWin::col2x(int col) const { return (col - _v.left) * (_frm ? _frm->get_chrW() : 0); }

void txtWin::upd_caret() {
  if (!_doc) return;
  cal_visLinCol();
  view_follow(*_doc, _v);
  update();
}

void txtWin::go_end() {
  cal_visLinCol();
  const int nLin = _doc ? _doc->get_nLin() : 0;
  _v.top = std::max(0, nLin - std::max(1, _v.visRows));
  update();
}

QPoint txtWin::marker() const {
  if (!_doc || _doc->get_nLin() < 1 || _v.visRows < 1) return QPoint(-1, -1);
  return QPoint(width(), static_cast<int>(static_cast<long long>(height()) * _doc->get_iCurLin() /
                                          _doc->get_nLin()));
}

bool txtWin::hit_marker(QPoint p) const {
  QPoint m = marker();
  if (m.x() < 0 || !_frm) return false;
  const int d = _frm->get_chrH() / 5;
  return p.x() >= m.x() - 2 * d && std::abs(p.y() - m.y()) <= d;
}

QRect txtWin::block_rect() const {
  if (!_doc || !_frm || !_doc->has_block()) return QRect();
  const int* b = _doc->get_blk();
  const int cw = _frm->get_chrW(), ch = _frm->get_chrH();
  return QRect(QPoint((b[0] - _v.left) * cw, (b[1] - _v.top) * ch),
               QPoint((b[2] - _v.left) * cw - 1, (b[3] - _v.top) * ch - 1));
}

QPoint txtWin::cell_at(QPoint p) const {
  const int cw = _frm ? _frm->get_chrW() : 0, ch = _frm ? _frm->get_chrH() : 0;
  return QPoint(cw > 0 ? p.x() / cw : 0, ch > 0 ? p.y() / ch : 0);
}

txtEnv txtWin::env() {
  txtEnv e;
  e.clip_get = &clip_text;
  e.clip_put = &clip_set;
  e.msg_enter = &msg_enter;
  e.msg_esc = [] { cmdGUI.set_id(cmdMode::IDLE); };
  return e;
}

// ------------------------------------------------------------------------------ recording

void txtWin::rec_key(unsigned id, unsigned code, unsigned count) {
  Msg.rec_key(id, REC_TXTWIN, code, count, get_fileName());
}

void txtWin::rec_xy(unsigned id, QPoint p) {
  Msg.rec_eventXY2(id, REC_TXTWIN, p.x(), p.y(), get_fileName());
}

// ------------------------------------------------------------------------------ keys

namespace {

// The keys the editor acts on itself: menu shortcuts of the same keys must not take them while
// a text window has the focus (its Ctrl+C is the block's copy, not a command's).
bool is_editorKey(const QKeyEvent* k) {
  const keyStroke s = map_key(k);
  const Qt::KeyboardModifiers m = k->modifiers() & ~Qt::KeypadModifier;
  if (m & Qt::AltModifier) return false;
  if (s.ch && !(m & Qt::ControlModifier)) return true;
  switch (s.vk) {
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_BACK:
    case VK_DELETE:
    case VK_INSERT:
      return true;
    default:
      break;
  }
  if (is_navKey(s.vk)) return true;
  if (!(m & Qt::ControlModifier)) return false;
  for (char c : {'A', 'C', 'V', 'X', 'Y'})
    if (s.vk == vk_letter(c)) return true;
  return false;
}

}  // namespace

bool txtWin::event(QEvent* e) {
  if (e->type() == QEvent::ShortcutOverride) {
    if (is_editorKey(static_cast<QKeyEvent*>(e))) {
      e->accept();
      return true;
    }
    // A modal dialog greys the commands while it runs and no activation follows its end: the
    // shortcut about to be looked up must see them as they are now.
    if (_frm) _frm->upd_enablers();
  }
  // Tab and Backtab belong to the editor, not to the focus chain.
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
      keyPressEvent(k);
      return true;
    }
  }
  return QWidget::event(e);
}

void txtWin::set_keyState(int code) {
  _ctrl = code == KEYSTATE_CTRL;
  _shift = code == KEYSTATE_SHIFT;
}

namespace {
// A confirming key closes a dialog and, pressed once more, would edit: one second is more than
// the two presses of a person's double confirmation take.
constexpr long long HOLD_MS = 1000;
}  // namespace

void txtWin::hold_confirmKeys() {
  _holdUntil = clock_ms() + HOLD_MS;
  _holdRepeat = true;
}

bool txtWin::held(const QKeyEvent* e) {
  const int key = e->key();
  const bool confirm = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
  if (!confirm) {
    // Any other key is typed on purpose: the hold ends.
    if (!e->isAutoRepeat()) {
      _holdUntil = 0;
      _holdRepeat = false;
    }
    return false;
  }
  if (e->isAutoRepeat() && _holdRepeat) return true;
  if (clock_ms() < _holdUntil) return true;
  _holdRepeat = false;
  return false;
}

void txtWin::keyPressEvent(QKeyEvent* e) {
  if (!_doc) return;
  if (held(e)) {
    e->accept();
    return;
  }
  const keyStroke k = map_key(e);
  if (!get_playback()) {
    _ctrl = (e->modifiers() & Qt::ControlModifier) != 0;
    _shift = (e->modifiers() & Qt::ShiftModifier) != 0;
  }
  if (get_keyTrace()) {
    std::snprintf(msgBuf, MSGBUF_LEN, "EvKeydown( key= x%X, flags= x%X): {%c} ", k.vk,
                  e->nativeScanCode(), k.vk >= 32 && k.vk < 127 ? k.vk : ' ');
    Msg.app_line(msgBuf, STY_PLAIN);
    msgBuf[0] = 0;
  }
  if (k.vk != VK_NONE) key_down(k.vk);
  if (k.ch) {
    if (get_keyTrace()) {
      std::snprintf(msgBuf, MSGBUF_LEN, "                %c: EvChar( key= x%X, flags= x%X)",
                    k.ch >= 32 ? k.ch : ' ', k.ch, e->nativeScanCode());
      Msg.app_line(msgBuf, STY_PLAIN);
      msgBuf[0] = 0;
    }
    char_event(k.ch, 0);
  }
  e->accept();
}

void txtWin::keyReleaseEvent(QKeyEvent* e) {
  if (!get_playback()) {
    _ctrl = (e->modifiers() & Qt::ControlModifier) != 0;
    _shift = (e->modifiers() & Qt::ShiftModifier) != 0;
  }
  e->accept();
}

void txtWin::key_down(int vk) {
  if (!_doc) return;
  const int state = _ctrl ? KEYSTATE_CTRL : _shift ? KEYSTATE_SHIFT : KEYSTATE_NONE;
  rec_key(REC_KEY, static_cast<unsigned>(vk), static_cast<unsigned>(state));
  cal_visLinCol();
  const int oldLin = _doc->get_iCurLin();
  txtEnv e = env();
  txtDoc* d = _doc;
  EditResult r = edit_key(*d, _v, vk, state, e);
  repaint_after(r, oldLin);
}

void txtWin::char_event(int ch, int repeatsLeft) {
  if (!_doc) return;
  if (ch != VK_BACK && (ch < 32 || ch > 126)) return;
  _doc->set_msgPos();
  const int oldLin = _doc->get_iCurLin();
  cal_visLinCol();
  repaint_after(edit_char(*_doc, _v, ch), oldLin);
  rec_key(REC_CHAR, static_cast<unsigned>(ch), static_cast<unsigned>(repeatsLeft));
}

// Rows of the change, the caret's old and new rows and the marker strip; the rest stays.
void txtWin::repaint_after(const EditResult& r, int oldCaretLin) {
  if (!_frm) return;
  const int ch = _frm->get_chrH();
  auto row = [&](int lin) { return QRect(0, (lin - _v.top) * ch, width(), ch); };
  switch (r.dirty) {
    case DIRTY_ALL:
      update();
      return;
    case DIRTY_DOWN:
      update(QRect(0, (r.line - _v.top) * ch, width(), height()));
      break;
    case DIRTY_CELL:
    case DIRTY_ROW:
      update(row(r.line));
      break;
    default:
      break;
  }
  if (_doc) update(row(_doc->get_iCurLin()));
  update(row(oldCaretLin));
  update(QRect(width() - ch, 0, ch, height()));
}

// ------------------------------------------------------------------------------ mouse and wheel

void txtWin::lbutton_down(QPoint p) {
  if (!_doc) return;
  rec_xy(REC_LBUT_DOWN, p);
  cal_visLinCol();
  if (hit_marker(p)) {
    _markerDrag = 1;
    _v.lButton = 1;
    return;
  }
  QPoint c = cell_at(p);
  mouse_down(*_doc, _v, c.x(), c.y());
  update();
}

void txtWin::mousePressEvent(QMouseEvent* e) {
  if (!_doc) return;
  const QPoint p = e->position().toPoint();
  if (e->button() == Qt::LeftButton) {
    lbutton_down(p);
  } else if (e->button() == Qt::MiddleButton) {
    setFocus();
    mbutton_down(p);
  } else if (e->button() == Qt::RightButton) {
    setFocus();
    if (blk_clr(*_doc))
      update();
    else
      command(CM_GOLINE);
  }
}

void txtWin::mouseMoveEvent(QMouseEvent* e) {
  if (!_doc || !_v.lButton || !(e->buttons() & Qt::LeftButton)) return;
  const QPoint p = e->position().toPoint();
  if (!rect().contains(p)) return;
  if (_markerDrag) {
    const int dy = p.y() - marker().y();
    if (marker().x() >= 0 && marker_drag(*_doc, _v, dy)) update();
    return;
  }
  QPoint c = cell_at(p);
  if (mouse_drag(*_doc, _v, c.x(), c.y())) {
    view_follow(*_doc, _v);
    update();
  }
}

void txtWin::mouseReleaseEvent(QMouseEvent* e) {
  if (!_doc || e->button() != Qt::LeftButton) return;
  lbutton_up(e->position().toPoint());
}

void txtWin::mouseDoubleClickEvent(QMouseEvent* e) {
  if (!_doc || e->button() != Qt::LeftButton) return;
  lbutton_dblclk(e->position().toPoint());
}

void txtWin::mbutton_down(QPoint p) {
  if (!_doc) return;
  rec_xy(REC_MBUT_DOWN, p);
  txtEnv en = env();
  EditResult r = edit_key(*_doc, _v, VK_ESCAPE, KEYSTATE_NONE, en);
  repaint_after(r, _doc->get_iCurLin());
}

void txtWin::lbutton_up(QPoint p) {
  if (!_doc) return;
  _markerDrag = 0;
  rec_xy(REC_LBUT_UP, p);
  QPoint c = cell_at(p);
  mouse_up(*_doc, _v, c.x(), c.y());
  update();
}

void txtWin::lbutton_dblclk(QPoint p) {
  if (!_doc) return;
  rec_xy(REC_LBUT_DBLCLK, p);
  QPoint c = cell_at(p);
  cell_toCursor(*_doc, _v, c.x(), c.y());
  blk_word(*_doc);
  update();
}

void txtWin::wheelEvent(QWheelEvent* e) {
  if (!_doc) return;
  _wheelAcc += e->angleDelta().y();
  const int notches = _wheelAcc / WHEEL_NOTCH;
  _wheelAcc -= notches * WHEEL_NOTCH;
  e->accept();
  if (!notches) return;
  if (e->modifiers() & Qt::ControlModifier) {
    if (!_frm) return;
    QFont f = _frm->get_font(0);
    // A font chosen in points has no pixel size of its own: the one it renders at.
    if (f.pixelSize() < 0) f.setPixelSize(QFontInfo(f).pixelSize());
    int size = f.pixelSize() - FONT_PX_OVER_SIZE;
    for (int i = 0; i < std::abs(notches); ++i) size = step_fontSize(size, notches > 0);
    if (size + FONT_PX_OVER_SIZE != f.pixelSize()) {
      f.setPixelSize(size + FONT_PX_OVER_SIZE);
      _frm->set_fonts(f);
    }
    return;
  }
  // One key per notch, delivered later through the event loop like a typed key.
  const int vk = notches < 0 ? VK_DOWN : VK_UP;
  for (int i = 0; i < std::abs(notches); ++i)
    QTimer::singleShot(0, this, [this, vk] {
      set_keyState(KEYSTATE_NONE);
      key_down(vk);
    });
}

// ------------------------------------------------------------------------------ focus and size

void txtWin::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  if (!_doc) return;
  Msg.rec_event(REC_FOCUS, REC_TXTWIN, get_fileName());
  // The log belongs to no model: focusing it keeps the current one for the prompt.
  if (_doc->get_fileType() != FT_MSG && !(_frm && _frm->is_running())) {
    set_curOfDoc(_doc);
  }
  _doc->sho_curPos();
  upd_caret();
  // Back from a modal dialog the area may report no active child: the window with the focus
  // is the one the commands go to.
  if (!_frm) return;
  auto* sw = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (sw && _frm->get_mdiArea()->activeSubWindow() != sw)
    _frm->get_mdiArea()->setActiveSubWindow(sw);
  _frm->upd_enablers();
}

void txtWin::focusOutEvent(QFocusEvent* e) {
  QWidget::focusOutEvent(e);
  update();
}

void txtWin::closeEvent(QCloseEvent* e) {
  if (!_doc) return;
  if (_doc->query_save())
    e->accept();
  else
    e->ignore();
}

void txtWin::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (isVisible()) Msg.rec_eventXY(REC_SIZE, REC_TXTWIN, width(), height(), get_fileName());
  cal_visLinCol();
  // A view scrolled while the window was small (the log follows its end) would show empty rows
  // below the last line once it grows: pull it back so the lines above come into view.
  const int nLin = _doc ? _doc->get_nLin() : 0;
  if (_v.visRows > 0 && _v.top > 0 && _v.top + _v.visRows > nLin)
    _v.top = std::max(0, nLin - _v.visRows);
}

// ------------------------------------------------------------------------------ commands

bool txtWin::enabled(int id) const {
  switch (id) {
    case CM_VIEWREFRESH:
    case CM_GOLINE:
      return _doc && _doc->get_nLin() > 0;
    case CM_EDITREPLACE:
      return _doc && !_doc->is_readOnly();
    case CM_EDITFIND:
    case CM_EDITNEXT:
    case CM_HELPKEYWORD:
    case CM_SHOWPLANE:
    case CM_SHOWJOINT:
    case CM_SHOWMEMBER:
    case CM_SHOWLOADING:
    case CM_SHOWSECTION:
      return _doc != nullptr;
    default:
      return false;
  }
}

int txtWin::cmd_state(int id) const {
  switch (id) {
    case CM_EDITFIND:
    case CM_EDITREPLACE:
    case CM_EDITNEXT:
    case CM_VIEWREFRESH:
    case CM_GOLINE:
    case CM_HELPKEYWORD:
    case CM_SHOWPLANE:
    case CM_SHOWJOINT:
    case CM_SHOWMEMBER:
    case CM_SHOWLOADING:
    case CM_SHOWSECTION:
      return enabled(id) ? cmdState::ON : cmdState::GREY;
    default:
      return cmdState::NOTMINE;
  }
}

void txtWin::cmd_run(int id) { command(id); }

bool txtWin::command(int id) {
  if (!_doc || !enabled(id)) return false;
  // Find and Replace are recorded, so that the dialog lines after them have their command.
  if (id == CM_EDITFIND || id == CM_EDITREPLACE || id == CM_EDITNEXT)
    Msg.rec_event(static_cast<unsigned>(id), REC_TXTWIN, get_fileName());
  switch (id) {
    case CM_EDITFIND:
      _doc->get_FRDDasn()._mode = 'F';
      editNext(true);
      return true;
    case CM_EDITREPLACE:
      _doc->get_FRDDasn()._mode = 'R';
      editNext(true);
      return true;
    case CM_EDITNEXT:
      editNext(false);
      return true;
    case CM_VIEWREFRESH:
      Msg.rec_event(CM_VIEWREFRESH, REC_TXTWIN, get_fileName());
      update();
      return true;
    case CM_GOLINE:
      cmGoLine();
      return true;
    case CM_HELPKEYWORD:
      cmHelpKeyword();
      return true;
    case CM_SHOWPLANE:
    case CM_SHOWJOINT:
    case CM_SHOWMEMBER:
    case CM_SHOWLOADING:
    case CM_SHOWSECTION:
      cmShow(id);
      return true;
    default:
      return false;
  }
}

void txtWin::go_lin(int line, int col, int mode) {
  if (!_doc) return;
  _doc->go_lin(line, col, mode);
  upd_caret();
}

int txtWin::go_nextLin() {
  if (!_doc || !_doc->go_nxtLin()) return 0;
  upd_caret();
  return 1;
}

int txtWin::grep_find() {
  FRDDasn& f = _doc->get_FRDDasn();
  if (!_doc->grep()) {
    Msg.warnBox(nofind_text(f).c_str());
    update();
    return 0;
  }
  if (_frm) _frm->upd_txtWins(_doc);
  update();
  return 1;
}

void txtWin::editNext(bool withDialog) {
  if (!_doc || _doc->get_nLin() <= 0) return;
  FRDDasn& f = _doc->get_FRDDasn();
  if (withDialog || need_findDlg(*_doc)) {
    char word[FIND_LEN];
    if (get_findStr(*_doc, word)) std::snprintf(f._sFnd, sizeof f._sFnd, "%s", word);
    const int ok = run_dlg<DLG_FINDREPLACE>(f) == DLG_IDOK;
    take_focusBack();
    _doc->set_iCur(0, _doc->get_iCurLin());
    if (!ok || !grep_find()) return;
    if (f._mode == 'R' && f._all) {
      f._all = 0;
      rep_all();
      return;
    }
  }
  if (_doc->fnd_next()) go_lin(_doc->get_iCurLin(), _doc->get_iCurCol(), 0);
  if (!f._sFnd[0]) Msg.bug("txtWin::editNext( _FRDDasn._sFnd= 0)");
  update();
}

// Every marked match from the top, each asked for when Prompt on replace is checked (No skips
// it, Cancel stops); the count is reported, so a Change All that changed nothing says so.
int txtWin::rep_all() {
  FRDDasn& f = _doc->get_FRDDasn();
  int n = 0;
  bool stop = false;
  for (int l = 0; l < _doc->get_nLin() && !stop; ++l) {
    if (!(_doc->get_style(l) & STY_FOUND)) continue;
    _doc->set_iCur(0, l);
    int found = 0;
    while (!stop && _doc->get_iCurLin() == l && _doc->fnd_inLine(&found) && found) {
      if (f._prompt) {
        go_lin(l, _doc->get_iCurCol(), 0);
        update();
        const int ans = Msg.confirm("Replace this one?", "Replace");
        if (ans == boxAns::CANCEL) stop = true;
        if (ans != boxAns::YES) continue;
      }
      if (_doc->rep_next()) ++n;
    }
  }
  Msg.infof("Replaced [%d] of {%s} by {%s}", n, f._sFnd, f._sRep);
  update();
  return n;
}

void txtWin::cmGoLine() {
  Msg.rec_event(CM_GOLINE, REC_TXTWIN, get_fileName());
  const int ok = run_dlg<DLG_GOLINE>(*_doc) == DLG_IDOK;
  take_focusBack();
  if (!ok) return;
  go_lin(_doc->get_goLin() - 1, 1, STY_HIGHLIGHT);
  update();
}

// A closed modal dialog leaves no window active where no window manager hands it back: the
// frame's shortcuts and this window's keys would go nowhere.
void txtWin::take_focusBack() {
  if (QWidget* top = window()) top->activateWindow();
  setFocus();
}

void txtWin::cmHelpKeyword() {
  Msg.info("txtWin::CmHelpKeyword");
  Msg.rec_event(CM_HELPKEYWORD, REC_TXTWIN, get_fileName());
  char word[FIND_LEN];
  if (!_doc->get_word(word)) return;
  Msg.infof("help about {%s}: .. not yet implemented..", word);
}

void txtWin::cmShow(int id) {
  Model* m = get_curModel();
  if (!m || !_frm) return;
  // The plot window of the model answers its Show commands and records the one it runs (a
  // line here as well would replay it twice); without one nothing happens.
  _frm->fwd_toPltWin(m->get_inpNme(), id);
}

// ------------------------------------------------------------------------------ paint

void txtWin::upd_doc() {
  if (_doc) {
    const QString title = doc_title(_doc);
    if (windowTitle() != title) setWindowTitle(title);
    if (parentWidget() && parentWidget()->windowTitle() != title)
      parentWidget()->setWindowTitle(title);
  }
  update();
}

void txtWin::paintEvent(QPaintEvent*) {
  if (!_doc || !_frm) return;
  // A document renamed by Save As passes its name on here too.
  const QString title = doc_title(_doc);
  if (windowTitle() != title) {
    setWindowTitle(title);
    if (parentWidget()) parentWidget()->setWindowTitle(title);
  }
  cal_visLinCol();
  const int cw = _frm->get_chrW(), ch = _frm->get_chrH();
  const int left = _v.left, top = _v.top;
  QPainter p(this);
  // The block under the text, so that the text stays readable on it.
  const QRect br = block_rect();
  if (!br.isEmpty()) p.fillRect(br, Qt::cyan);
  const QFontMetrics fm(_frm->get_font(0));
  const int nLin = _doc->get_nLin();
  const int rows = std::min(_v.visRows + 1, nLin - top);
  for (int i = 0; i < rows; ++i) {
    int len = 0, style = 0;
    const char* s = _doc->get_sLin(top + i, &len, &style);
    if (!s || len <= left) continue;
    if (style & STY_HIGHLIGHT) p.fillRect(0, i * ch, (len - left) * cw, ch, Qt::yellow);
    p.setFont(_frm->get_font(style & STY_TITLE ? 1 : style & STY_COMMENT ? 2 : 0));
    QColor c = Qt::black;
    if (style & (STY_ERROR | STY_BUG))
      c = Qt::red;
    else if (style & STY_WARNING)
      c = Qt::magenta;
    else if (style & STY_FOUND)
      c = Qt::red;
    else if (style & STY_TITLE)
      c = Qt::black;
    else if (style & (STY_PLAIN | STY_COMMENT | STY_INFO))
      c = Qt::blue;
    p.setPen(c);
    p.drawText(0, i * ch + fm.ascent(), QString::fromLatin1(s + left, len - left));
  }
  if (_doc->get_fileType() != FT_MSG) {
    p.setPen(_frm->get_pen(0));
    for (int col : {RULER_COL1, RULER_COL2}) {
      int x = col2x(col) + 1;
      if (x > 0 && x <= width()) p.drawLine(x, 0, x, height());
    }
  }
  if (!br.isEmpty()) {
    p.setPen(_frm->get_pen(2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(br);
  }
  QPoint m = marker();
  if (m.x() >= 0) {
    int d = ch / 5;
    const QPoint pts[5] = {{m.x(), m.y() + d},
                           {m.x() - d, m.y() + d},
                           {m.x() - 2 * d, m.y()},
                           {m.x() - d, m.y() - d},
                           {m.x(), m.y() - d}};
    p.setPen(_frm->get_pen(6));
    p.drawPolygon(pts, 5);
  }
  // The caret: a bar before the cursor's cell in insert mode, the whole cell inverted in
  // overwrite mode.
  const int cl = _doc->get_iCurLin() - top, cc = _doc->get_iCurCol() - left;
  // Only the window with the keyboard focus shows one, as a system caret would.
  if (hasFocus() && nLin > 0 && cl >= 0 && cl < _v.visRows + 1 && cc >= 0) {
    if (_v.insert) {
      p.fillRect(cc * cw, cl * ch, 2, ch, Qt::black);
    } else {
      p.setCompositionMode(QPainter::CompositionMode_Difference);
      p.fillRect(cc * cw, cl * ch, cw, ch, Qt::white);
    }
  }
}
