// The frame's own commands: settings and recent files, window arrangement and message
// navigation, the tool switches and playback, the SACS scan, List, help and About, and the
// menus, keys and tool bar built from the command table.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/Wave.h"
#include "app/QtHost.h"
#include "app/cmdTable.h"
#include "app/frmEnabler.h"
#include "app/iniFil.h"
#include "app/listCmd.h"
#include "app/msgNav.h"
#include "app/playback.h"
#include "app/proDlgWin.h"
#include "app/sacsScan.h"
#include "app/toolIcons.h"
#include "app/txtWin.h"
#include "app/ulkFrm.h"
#include "app/winArrange.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/Message_log.h"
#include "foundation/desk/cmdTarget.h"
#include "foundation/docSlots.h"
#include "foundation/fileReg.h"
#include "foundation/desk/frmCmd.h"
#include "foundation/desk/recIds.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"
#include "foundation/desk/vkCodes.h"
#include "model/Model.h"
#include "plot/pltWin.h"

namespace {

// Tile leaves this much below the grid, Cascade this much.
constexpr int TILE_BOTTOM_PX = 2;
constexpr int CASCADE_BOTTOM_PX = 1;

}  // namespace

std::string ulkFrm::title() const { return windowTitle().toLatin1().toStdString(); }

void ulkFrm::rec(int id) { Msg.rec_event(static_cast<unsigned>(id), REC_FRAME, title().c_str()); }

// ------------------------------------------------------------------------------ settings

// The settings document stays out of the eight document slots: they are the user's.
void ulkFrm::rea_iniFil() {
  if (_iniDoc) return;
  _iniDoc = new_txtDoc(ini_path().c_str(), this, 0, FT_INI);
  txtDoc* d = _iniDoc;
  if (!d) return;
  ::rea_iniFil(d, &_ini, 1);
  open_recFile();
  _recent.load(_ini.recent);
  upd_recMenu();
  if (QAction* a = action(CM_TOOLRECORD)) a->setChecked(get_record());
  QScreen* scr = screen() ? screen() : QApplication::primaryScreen();
  if (!scr) return;
  // Without a stored place the frame takes the whole screen that windows may use.
  const QRect a = scr->availableGeometry();
  const QRect g = scr->geometry();
  _want = _ini.hasRect ? clamp_frmRect(scale_frmRect(_ini.rect, 1.0 / scr->devicePixelRatio()),
                                       g.width(), g.height())
                       : FrmRect{a.left(), a.top(), a.right() + 1, a.bottom() + 1};
  _fitting = true;
  fit_frame();
}

QMargins ulkFrm::frame_margins() const {
  const QRect f = frameGeometry(), c = geometry();
  return {c.left() - f.left(), c.top() - f.top(), f.right() - c.right(), f.bottom() - c.bottom()};
}

// The stored rectangle is the frame's, title bar and borders included; Qt places and sizes
// the inner one. The borders are known only once the window system framed the window, so the
// fit is done again when they first show up.
void ulkFrm::fit_frame() {
  const QMargins m = frame_margins();
  setGeometry(QRect(QPoint(_want.l + m.left(), _want.t + m.top()),
                    QPoint(_want.r - 1 - m.right(), _want.b - 1 - m.bottom())));
  if (!m.isNull()) _fitting = false;
}

void ulkFrm::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  if (_fitting && !frame_margins().isNull()) fit_frame();
  // A window manager frames the window after it is shown, and Qt learns the border without
  // an event of the frame's own: look again a few times while it settles.
  for (int ms : {50, 200, 500, 1000, 2000})
    QTimer::singleShot(ms, this, [this] {
      if (_fitting && !frame_margins().isNull()) fit_frame();
    });
}

void ulkFrm::moveEvent(QMoveEvent* e) {
  QMainWindow::moveEvent(e);
  if (_fitting && isVisible() && !frame_margins().isNull()) fit_frame();
}

void ulkFrm::wri_iniFil() {
  txtDoc* d = _iniDoc;
  if (!d) return;
  // The program is closing: the section library it held goes now.
  fre_stdSec();
  const QRect g = frameGeometry();
  // In the screen's pixels: a run at another scale factor opens at the same size.
  const qreal dpr = screen() ? screen()->devicePixelRatio() : 1.0;
  const FrmRect r = scale_frmRect({g.left(), g.top(), g.right() + 1, g.bottom() + 1}, dpr);
  _ini.recent = _recent.texts();
  ::wri_iniFil(d, &r, _ini);
  _iniDoc = nullptr;
  del_txtDoc(d);  // saved: it is modified
}

std::string ulkFrm::ini_path() const { return std::string(get_prgDir()) + INI_NAME; }

// ------------------------------------------------------------------------------ recent files

void ulkFrm::reg_recFil(const char* name) {
  // A new document closed unsaved has no file: its entry could only ask for another.
  if (!name || !file_exists(name)) return;
  // A name as given on the command line is relative to the folder the program started in;
  // the entry must open the same file from any other.
  std::error_code ec;
  const std::string full = std::filesystem::absolute(name, ec).lexically_normal().string();
  if (_recent.reg(ec ? name : full.c_str())) upd_recMenu();
}

void ulkFrm::upd_recMenu() {
  QMenu* file = top_menu("&File");
  if (!file) return;
  for (QAction* a : _recActs) {
    file->removeAction(a);
    delete a;
  }
  _recActs.clear();
  if (_recent.size() == 0) return;
  _recActs.push_back(file->addSeparator());
  for (int i = 0; i < _recent.size(); ++i) {
    QAction* a = file->addAction(QString::fromLatin1(_recent.text(i).c_str()));
    a->setData(recentList::id(i));
    a->setObjectName(QString::number(recentList::id(i)));
    a->setStatusTip(cmd_hint(CM_FILERECENT));
    connect(a, &QAction::triggered, this, [this, i] { cmFileRecent(i); });
    _recActs.push_back(a);
  }
}

void ulkFrm::cmFileRecent(int n) {
  const std::string name = n < _recent.size() ? _recent.name(n) : std::string();
  if (!name.empty() && file_exists(name.c_str())) {
    Msg.rec_event(CM_FILERECENT, REC_FRAME, name.c_str());
    open_file(name.c_str());
    _recent.del(name.c_str());
    upd_recMenu();
    return;
  }
  fmt_msgBuf("Cannot find file {%s}", name.c_str());
  Msg.info();
  cmFileOpen();
}

// ------------------------------------------------------------------------------ windows

namespace {

int arr_kind(QWidget* w) {
  auto* t = dynamic_cast<txtWin*>(w);
  if (!t) return ARR_OTHER;
  if (t->get_fileType() == FT_MSG) return ARR_MSG;
  if (t->get_fileType() == FT_OUT) return ARR_OUT;
  return ARR_OTHER;
}

}  // namespace

std::vector<QMdiSubWindow*> ulkFrm::arr_children(std::vector<ArrChild>* kids) const {
  std::vector<QMdiSubWindow*> subs;
  for (QMdiSubWindow* sw : _mdi->subWindowList(QMdiArea::CreationOrder)) {
    subs.push_back(sw);
    kids->push_back({arr_kind(sw->widget()), sw->windowTitle().startsWith(' ')});
  }
  return subs;
}

void ulkFrm::place(const std::vector<QMdiSubWindow*>& subs, const std::vector<ArrPlace>& at) {
  for (size_t i = 0; i < subs.size(); ++i) {
    if (!at[i].moved) continue;
    if (subs[i]->isMinimized() || subs[i]->isMaximized()) subs[i]->showNormal();
    const ArrRect& r = at[i].rect;
    subs[i]->setGeometry(r.x, r.y, r.w, r.h);
  }
}

void ulkFrm::cmWinTile() {
  std::vector<ArrChild> kids;
  auto subs = arr_children(&kids);
  if (subs.empty()) return;
  const QRect a = _mdi->viewport()->rect();
  place(subs,
        tile_rects({a.left(), a.top(), a.right() + 1, a.bottom() + 1 - TILE_BOTTOM_PX}, kids));
}

void ulkFrm::cmWinCascade() {
  std::vector<ArrChild> kids;
  auto subs = arr_children(&kids);
  if (subs.empty()) return;
  const QRect a = _mdi->viewport()->rect();
  const int c = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, subs.front());
  place(subs, cascade_rects({a.left(), a.top(), a.right() + 1, a.bottom() + 1 - CASCADE_BOTTOM_PX},
                            c, kids));
}

void ulkFrm::cmWinNext() {
  const auto subs = _mdi->subWindowList(QMdiArea::CreationOrder);
  std::vector<bool> can;
  int active = -1;
  for (int i = 0; i < subs.size(); ++i) {
    can.push_back(subs[i]->isVisible());
    if (subs[i] == _mdi->activeSubWindow()) active = i;
  }
  int n = next_inRing(can, active);
  if (n < 0) return;
  _mdi->setActiveSubWindow(subs[n]);
  subs[n]->widget()->setFocus();
  subs[n]->update();
}

namespace {

QString win_menuText(int i, QMdiSubWindow* sw) {
  // A model's text and plot windows share its file's name as title.
  QString kind;
  if (dynamic_cast<pltWin*>(sw->widget()))
    kind = " (plot)";
  else if (!dynamic_cast<txtWin*>(sw->widget()))
    kind = " (diagram)";
  QString title = sw->windowTitle().trimmed();
  title.replace('&', "&&");
  return (i < 9 ? QString("&%1 ").arg(i + 1) : QString("%1 ").arg(i + 1)) + title + kind;
}

}  // namespace

void ulkFrm::upd_winMenu() {
  QMenu* menu = top_menu("&Window");
  if (!menu) return;
  for (QAction* a : _winActs) {
    menu->removeAction(a);
    delete a;
  }
  _winActs.clear();
  const auto subs = _mdi->subWindowList(QMdiArea::CreationOrder);
  if (subs.isEmpty()) return;
  _winActs.push_back(menu->addSeparator());
  for (int i = 0; i < subs.size(); ++i) {
    QPointer<QMdiSubWindow> sw = subs[i];
    QAction* a = menu->addAction(win_menuText(i, sw));
    a->setCheckable(true);
    a->setChecked(sw == _mdi->activeSubWindow());
    a->setObjectName("win" + QString::number(i + 1));
    connect(a, &QAction::triggered, this, [this, sw] {
      if (!sw) return;
      if (sw->isMinimized()) sw->showNormal();
      _mdi->setActiveSubWindow(sw);
      sw->widget()->setFocus();
    });
    _winActs.push_back(a);
  }
}

void ulkFrm::cmWinUpdate() {
  for (QMdiSubWindow* sw : _mdi->subWindowList()) sw->widget()->update();
}

void ulkFrm::cmWinInput() {
  Model* m = get_curModel();
  if (!m) return;
  Msg.rec_event(CM_WININPUT, REC_FRAME, find_fileNme(m->get_inpNme()));
  m->open_inpTxtWin();
}

void ulkFrm::cmWinPlot() {
  if (Model* m = get_curModel()) m->open_pltWin();
}

void ulkFrm::cmWinOutput() {
  if (Model* m = get_curModel()) m->open_outTxtWin();
}

void ulkFrm::cmViewMsg() { Msg.upd_txtWin(); }

void ulkFrm::go_msg(int dir) {
  txtDoc* log = Msg.get_logDoc();
  if (!get_msgWin() || !log) return;
  if (Msg.get_nErrWar() == 0) {
    if (dir != 0) return;
    go_txtWinLin(log->get_fileName(), 0, 0);
    if (Model* m = get_curModel()) go_txtWinLin(m->get_inpNme(), 0, 0);
    return;
  }
  MsgRef ref;
  const int i = find_msgRef(log, dir == 0 ? 0 : log->get_iCurLin() + dir, dir, &ref);
  if (i < 0) return;
  go_txtWinLin(log->get_fileName(), i, 0);
  go_txtWinLin(ref.file, ref.lin, 0);
}

void ulkFrm::go_firstMsg() { go_msg(0); }

// ------------------------------------------------------------------------------ tools

void ulkFrm::cmToolEcho() {
  rec(CM_TOOLECHO);
  set_echo(!get_echo());
  if (QAction* a = action(CM_TOOLECHO)) a->setChecked(get_echo());
}

void ulkFrm::cmToolKeys() {
  rec(CM_TOOLKEYS);
  set_keyTrace(!get_keyTrace());
  if (QAction* a = action(CM_TOOLKEYS)) a->setChecked(get_keyTrace());
}

void ulkFrm::cmToolRecord() {
  set_record(!get_record());
  open_recFile();
  if (QAction* a = action(CM_TOOLRECORD)) a->setChecked(get_record());
}

namespace {

// The frame and its windows as playback drives them.
class frmPlay : public playTarget {
 public:
  explicit frmPlay(ulkFrm* f) : _f(f) {}
  bool alive() override { return _f && get_frmPtr() == _f; }
  std::string get_caption() override { return _f->title(); }
  void set_caption(const char* t) override { _f->setWindowTitle(QString::fromLatin1(t)); }
  void pause(long double sec) override { wait_sec(sec); }
  void pump() override { pump_msgs(); }
  void new_text() override { _f->cmFileNewText(); }
  void new_model() override { _f->cmFileNewModel(); }
  void open_file(const char* n) override { _f->open_file(n); }
  void scan() override { _f->cmRunScan(); }
  void start_run(const char* n) override {
    // Straight to the file, as Open does here; a start mode left behind would open it again.
    if (_f->open_file(n)) _f->run(1);
  }
  void tile() override { _f->cmWinTile(); }
  bool has_txtWin(const char* t) override { return txt(t) != nullptr; }
  bool has_pltWin(const char* t) override { return plt(t) != nullptr; }
  bool frm_cmd(int id, const char* name) override {
    if (id == CM_FILESAVEAS && name && *name) {
      QtHost* h = get_qtHost();
      if (!h) return false;
      h->set_playedName(name);
      const bool done = _f->play_cmd(id);
      h->set_playedName({});
      return done;
    }
    return _f->play_cmd(id);
  }
  bool plt_cmd(const char* t, int id) override {
    // File > Print is recorded by the plot window under its View id.
    return run_cmd(plt(t), id == CM_VIEWPRINT ? CM_FILEPRINT : id);
  }
  bool txt_cmd(const char* t, int id) override { return run_cmd(txt(t), id); }
  // Text windows take their lines at the editor's level, as recorded: a key line is the
  // key-down alone and a character line the character alone, so neither types twice.
  void txt_char(const char* t, int code) override {
    if (txtWin* w = txt(t)) w->char_event(code, 0);
  }
  void txt_key(const char* t, unsigned k, unsigned s) override {
    txtWin* w = txt(t);
    if (!w) return;
    w->set_keyState(static_cast<int>(s));
    w->key_down(static_cast<int>(k));
  }
  void plt_key(const char* t, unsigned k, unsigned s) override {
    // The plot window takes the recorded virtual key itself, as its key handler gave it.
    if (pltWin* w = plt(t)) {
      w->set_keyState(static_cast<int>(s));
      w->EvKeyDown(static_cast<int>(k));
    }
  }
  bool txt_mouse(const char* t, unsigned id, int x, int y) override {
    txtWin* w = txt(t);
    if (!w) return false;
    const QPoint p(x, y);
    switch (id) {
      case REC_LBUT_DOWN:
        w->lbutton_down(p);
        return true;
      case REC_LBUT_UP:
        w->lbutton_up(p);
        return true;
      case REC_LBUT_DBLCLK:
        w->lbutton_dblclk(p);
        return true;
      case REC_MBUT_DOWN:
        w->mbutton_down(p);
        return true;
      default:
        return false;
    }
  }
  bool plt_mouse(const char* t, unsigned id, int x, int y, unsigned state) override {
    pltWin* w = plt(t);
    if (!w) return false;
    const devPnt p{x, y};
    w->set_keyState(static_cast<int>(state));
    // A click or drag acts where the pointer is: it moves there first, as the user's did.
    w->EvMouseMove(p);
    switch (id) {
      case REC_LBUT_DOWN:
        w->EvLButtonDown(p);
        return true;
      case REC_LBUT_UP:
        w->EvLButtonUp(p);
        return true;
      case REC_MBUT_DOWN:
        w->EvMButtonDown(p);
        return true;
      case REC_MBUT_UP:
        w->EvMButtonUp(p);
        return true;
      case REC_RBUT_DOWN:
        w->EvRButtonDown(p);
        return true;
      case REC_RBUT_UP:
        w->EvRButtonUp(p);
        return true;
      default:
        return false;
    }
  }
  void set_focus(char kind, const char* t) override {
    QWidget* w = kind == REC_PLTWIN   ? plt(t)
                 : kind == REC_TXTWIN ? static_cast<QWidget*>(txt(t))
                                      : nullptr;
    if (auto* sw = w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr)
      _f->get_mdiArea()->setActiveSubWindow(sw);
  }
  void size_frame(int w, int h) override {
    _f->move(0, 0);
    _f->resize(w, h);
  }
  void size_txt(const char* t, int w, int h) override { size(txt(t), w, h); }
  void size_plt(const char* t, int w, int h) override { size(plt(t), w, h); }
  void plt_pointer(const char* t, int x, int y) override {
    if (pltWin* w = plt(t)) w->EvMouseMove({x, y});
  }
  std::string plt_picked(const char* t) override {
    pltWin* w = plt(t);
    return w ? w->get_picked() : std::string("nothing");
  }
  int play_dialogs(const std::vector<PlayDlg>& d) override {
    QtHost* h = get_qtHost();
    if (!h) return 0;
    const int left = h->clr_playedDlgs();
    for (const PlayDlg& p : d) h->add_playedDlg(p);
    return left;
  }

 private:
  // The window a line names: its file's name as recorded, taken from the working folder.
  txtWin* txt(const char* t) const {
    if (txtWin* w = _f->find_txtWin(t)) return w;
    for (txtWin* w : _f->txtWins())
      if (rec_fileNme(w->get_fileName()) == t) return w;
    return nullptr;
  }
  pltWin* plt(const char* t) const {
    if (pltWin* w = _f->find_pltWin(t)) return w;
    for (pltWin* w : _f->pltWins())
      if (w->get_doc() && rec_fileNme(w->get_doc()->get_fileName()) == t) return w;
    return nullptr;
  }
  // The window's own command, when it takes it now.
  static bool run_cmd(cmdTarget* w, int id) {
    if (!w || w->cmd_state(id) != cmdState::ON) return false;
    w->cmd_run(id);
    return true;
  }
  // The recorded size is the window's own (its client area): the frame around it comes on top.
  static void size(QWidget* w, int cx, int cy) {
    if (auto* sw = w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr)
      sw->resize(cx + sw->width() - w->width(), cy + sw->height() - w->height());
  }
  ulkFrm* _f;
};

}  // namespace

bool ulkFrm::play_cmd(int id) {
  const FrmAction* fa = find_frmAction(id);
  if (!fa || !fa->run || !(fa->owner & cmdOwner::FRAME)) return false;
  if (fa->ce != CE_NONE && !frm_enabled(fa->ce, frm_state())) return false;
  if (fa->enabled && !(this->*fa->enabled)()) return false;
  (this->*fa->run)();
  return true;
}

void ulkFrm::cmToolPlay() {
  rec(CM_TOOLPLAY);
  const std::string path = std::string(get_prgDir()) + PLAYBACK_NAME;
  frmPlay t(this);
  ++_playing;
  upd_enablers();
  play_file(t, path.c_str());
  --_playing;
  upd_enablers();
  // A close asked for during the playback stopped it after its line; it comes now.
  if (_closePending) {
    _closePending = false;
    QTimer::singleShot(0, this, [this] { close(); });
  }
}

// ------------------------------------------------------------------------------ run, list, help

void ulkFrm::cmRunScanSacs() {
  Model* m = get_curModel();
  if (!m) return;
  SacsCount c;
  scan_sacsOutput(m, &c);
  for (pltWin* p : pltWins()) p->update();
}

void ulkFrm::cmRunGrep() { ::CmRunGrep(); }

void ulkFrm::cmRunCheck() {
  rec(CM_RUNCHECK);
  Model* m = get_curModel();
  if (!m) return;
  if (!m->get_scanned()) {
    rec_cmd(CM_RUNSCAN);
    cmRunScan();
  }
  // A run refused (its edits question cancelled) leaves nothing checked.
  if (get_curModel() == m && m->get_scanned()) m->check();
}

void ulkFrm::cmRunToPos() {
  rec(CM_RUNTOPOS);
  run(0);
}

void ulkFrm::cmList(int id) {
  ::CmList(id, title().c_str());
  Model* m = get_curModel();
  txtDoc* out = m ? m->get_outDoc() : nullptr;
  if (!out) return;
  for (txtWin* t : txtWins(out)) {
    out->go_lastLin(0);
    t->upd_caret();
    t->update();
  }
}

void ulkFrm::cmListConst() {
  Msg.upd_txtWin();
  lis_constants();
}

void ulkFrm::cmListSysInfo() { ::CmListSysInfo(title().c_str()); }

void ulkFrm::cmHelpIndex() {
  rec(CM_HELPINDEX);
  open_txtDoc(HELP_GEN, 1, FT_HELP);
}

void ulkFrm::cmHelpAlter() {
  rec(CM_HELPALTER);
  open_txtDoc(HELP_IDX, 1, FT_HELP);
}

void ulkFrm::cmHelpAbout() { ::CmHelpAbout(title().c_str()); }

// ------------------------------------------------------------------------------ command table

namespace {

// What stays open to the user while a run or a playback pumps messages.
const int safeInRun[] = {CM_TOOLECHO,    CM_TOOLKEYS,    CM_TOOLRECORD, CM_WINCASCADE,
                         CM_WINTILE,     CM_WINUPDATE,   CM_WINNEXT,    CM_VIEWMSG,
                         CM_VIEWMSGPREV, CM_VIEWMSGNEXT, CM_HELPABOUT,  CM_LISTSYSINFO,
                         CM_LISTCONST,   CM_WINFONT};

bool safe_inRun(int id) {
  for (int s : safeInRun)
    if (s == id) return true;
  return false;
}

// Keys of table 113 as Qt reads them; "Num+" marks the numeric pad.
QKeySequence key_seq(const char* key) {
  if (!std::strncmp(key, "Num+", 4)) {
    QKeySequence k(QString::fromLatin1(key + 4));
    return QKeySequence(k[0].toCombined() | Qt::KeypadModifier);
  }
  return QKeySequence(QString::fromLatin1(key));
}

// Handlers that record themselves: with a file name, after their checks, or never (Record).
const int selfRec[] = {CM_FILENEWTEXT, CM_FILENEWMODEL, CM_FILENEWDOME, CM_FILEOPEN, CM_WININPUT,
                       CM_TOOLRECORD,  CM_TOOLECHO,     CM_TOOLKEYS,    CM_TOOLPLAY, CM_LISTSYSINFO,
                       CM_HELPABOUT,   CM_HELPINDEX,    CM_HELPALTER,   CM_RUNCHECK, CM_RUNTOPOS,
                       CM_WINWAVE,     CM_RUNSCANSACS};

}  // namespace

bool ulkFrm::frm_inRun(int id) const {
  if (safe_inRun(id)) return true;
  if (_playing) return false;
  if (!is_running()) return true;
  // The wait for OK is ended by these (as OK) before they run; their enablers decide.
  return id == CM_RUNSCAN || id == CM_RUNSOLVE || id == CM_FILEEXIT || id == CM_WINCLOSEALL;
}

QMenu* ulkFrm::top_menu(const char* name) const {
  for (QAction* a : menuBar()->actions())
    if (a->menu() && a->text() == QLatin1String(name)) return a->menu();
  return nullptr;
}

void ulkFrm::build_bars() {
  for (const FrmKey& k : frm_keys()) {
    auto* s = new QShortcut(key_seq(k.key), this);
    s->setObjectName(QString::fromLatin1(k.key));
    s->setContext(Qt::ApplicationShortcut);
    connect(s, &QShortcut::activated, this, [this, id = k.id] { command(id); });
    _keys.push_back(s);
  }
  _tools = addToolBar("Tools");
  _tools->setObjectName("toolBar");
  _tools->setMovable(false);
  _tools->setIconSize(QSize(TOOL_ICON_PX, TOOL_ICON_PX));
  for (int id : tool_ids()) {
    if (!id) {
      auto* gap = new QWidget(_tools);
      gap->setFixedWidth(TOOL_GAP_PX);
      _tools->addWidget(gap);
      continue;
    }
    QAction* a = _tools->addAction(tool_icon(id), QString::fromLatin1(cmd_hint(id)));
    a->setObjectName("tool" + QString::number(id));
    a->setData(id);
    a->setStatusTip(QString::fromLatin1(cmd_hint(id)));
    // The navigation modes' buttons stay down while their mode lasts.
    a->setCheckable(id == CM_VIEWPAN || id == CM_VIEWROTATE || id == CM_VIEWZOOM);
    connect(a, &QAction::triggered, this, [this, id] { command(id); });
    _toolActs.emplace_back(id, a);
  }
}

FrmState ulkFrm::frm_state() const {
  FrmState s;
  Model* m = get_curModel();
  txtDoc* d = get_curDoc();
  s.model = m != nullptr;
  s.inpModified = m && m->get_inpModified();
  // A foreign input cannot take them: Save would write its text without them all the same.
  s.edited = m && m->get_edited() && m->get_inpDoc() && m->get_inpDoc()->get_fileType() == FT_ULK;
  s.docModified = d && d->is_modified() && std::strcmp(d->get_fileName(), "msg.log");
  s.nErrWar = Msg.get_nErrWar();
  s.inpType = m && m->get_inpDoc() ? m->get_inpDoc()->get_fileType() : 0;
  s.scanned = m && m->get_scanned();
  s.solved = m && m->get_solved();
  txtWin* t = active_txtWin();
  s.activeChild = _mdi->activeSubWindow() != nullptr;
  s.activeHasLines = t && t->get_doc() && t->get_doc()->get_nLin() > 0;
  // A text window on a model's input shows a document as much as one on a plain file.
  s.doc = d != nullptr || (t && t->get_doc());
  return s;
}

void ulkFrm::upd_enablers() {
  for (const auto& [id, a] : _actions) a->setEnabled(cmd_state(id) == cmdState::ON);
  cmdTarget* t = active_target();
  for (const auto& [id, a] : _toolActs) {
    a->setEnabled(cmd_state(id) == cmdState::ON);
    if (a->isCheckable()) a->setChecked(t && t->cmd_checked(id));
  }
  const bool recentOn = frm_inRun(CM_FILERECENT);
  for (QAction* a : _recActs)
    if (!a->isSeparator()) a->setEnabled(recentOn);
  if (QAction* a = action(CM_TOOLECHO)) a->setChecked(get_echo());
  if (QAction* a = action(CM_TOOLKEYS)) a->setChecked(get_keyTrace());
  if (QAction* a = action(CM_TOOLRECORD)) a->setChecked(get_record());
}

void ulkFrm::rec_cmd(int id) {
  if (find_listRep(id)) return;
  for (int s : selfRec)
    if (s == id) return;
  Model* m = get_curModel();
  if ((id == CM_RUNSCAN || id == CM_RUNSOLVE) && m)
    Msg.rec_event(static_cast<unsigned>(id), REC_FRAME, m->get_inpNme());
  else
    rec(id);
}

bool ulkFrm::event(QEvent* e) {
  if (e->type() != QEvent::StatusTip) return QMainWindow::event(e);
  _staMsg->setText(static_cast<QStatusTipEvent*>(e)->tip());
  return true;
}

// ------------------------------------------------------------------------------ wave window

void ulkFrm::cmWinWave() {
  rec(CM_WINWAVE);
  auto* w = new picWin(this);
  add_child(w, false)->setWindowTitle(QString::fromLatin1(WAVE_WIN_TITLE));
  _picWin = w;
}

void ulkFrm::cmViewMsgPrev() { go_msg(-1); }
void ulkFrm::cmViewMsgNext() { go_msg(1); }

void ulkFrm::cmFileNewDome() {
  Msg.rec_event(CM_FILENEWDOME, REC_FRAME, "noname");
  // A model that could not be opened leaves the current one, which is not the dome's.
  if (!open_model("noname.i", DOC_NEW, FT_ULK)) return;
  Model* m = get_curModel();
  if (!m) return;
  if (!m->gen_dome()) {
    // Nothing was generated: the empty model's windows, opened for the dome, go with it.
    close_docWins(m->get_inpDoc());
    return;
  }
  // The plot window the model opened with was drawn before the dome was there.
  upd_pltWins(m);
}

void ulkFrm::close_docWins(txtDoc* doc) {
  if (!doc) return;
  for (QMdiSubWindow* sw : _mdi->subWindowList()) {
    auto* t = dynamic_cast<txtWin*>(sw->widget());
    auto* p = dynamic_cast<pltWin*>(sw->widget());
    if ((t && t->get_doc() == doc) || (p && p->get_doc() == doc)) sw->close();
  }
}
