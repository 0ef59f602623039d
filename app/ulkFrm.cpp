// The main window: menus from one command table, the MDI children of the documents, the close
// sequence, and the guards that keep a pumped run from losing its dialog or model.
#include "app/ulkFrm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "analysis/Wave.h"
#include "app/QtHost.h"
#include "app/cmdTable.h"
#include "app/proDlgWin.h"
#include "app/runDriver.h"
#include "app/toolIcons.h"
#include "app/txtWin.h"
#include "app/winArrange.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/Message_log.h"
#include "foundation/desk/cmdTarget.h"
#include "foundation/desk/dlgSvc.h"
#include "foundation/docSlots.h"
#include "foundation/fileLin.h"
#include "foundation/fileReg.h"
#include "foundation/desk/frmCmd.h"
#include "foundation/lineStyle.h"
#include "foundation/myHeap.h"
#include "foundation/desk/pltHooks.h"
#include "foundation/desk/recIds.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"
#include "plot/pltWin.h"

namespace {

// Pipes, devices and folders opened as files block or read forever.
bool is_unreadable(const char* name) {
  std::error_code ec;
  auto st = std::filesystem::status(name, ec);
  return !ec && std::filesystem::exists(st) && !std::filesystem::is_regular_file(st);
}

void refuse_file(const char* name) { Msg.errBoxf("Cannot read file {%s}", name); }

void del_model(int slot) {
  Model* m = get_modelSlot(slot);
  set_modelSlot(slot, nullptr);
  m->~Model();
  myHeap::free(m);
}

// Whether two names reach one file: the file itself decides when both exist (a link, a folder
// spelled another way), else their absolute paths with the dots taken out.
bool same_file(const char* a, const char* b) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::exists(a, ec) && fs::exists(b, ec)) {
    const bool eq = fs::equivalent(a, b, ec);
    if (!ec) return eq;
  }
  const fs::path pa = fs::weakly_canonical(fs::absolute(a, ec), ec);
  const fs::path pb = fs::weakly_canonical(fs::absolute(b, ec), ec);
  return !ec && pa == pb;
}

// The open document other than self that holds the file, or null; a new document holds none.
txtDoc* holder_of(const char* name, const txtDoc* self) {
  auto holds = [&](const txtDoc* d) {
    return d && d != self && !d->is_untitled() && d->get_fileType() != FT_MSG &&
           same_file(d->get_fileName(), name);
  };
  for (int i = 0; i < N_SLOTS; ++i) {
    if (txtDoc* d = get_docSlot(i); holds(d)) return d;
    if (Model* m = get_modelSlot(i))
      for (txtDoc* d : {m->get_inpDoc(), m->get_outDoc()})
        if (holds(d)) return d;
  }
  return nullptr;
}

// The name to save doc under (null: nothing current), asked of the user; empty for Cancel, and
// for a file another open document holds: two documents would write one file, and the other's
// next save would overwrite this one without a question.
std::string ask_saveAs(const txtDoc* doc) {
  char out[PATH_LEN];
  if (!ask_saveName(doc ? doc->saveAs_start() : get_outDir(), out, PATH_LEN)) return {};
  if (holder_of(out, doc)) {
    Msg.errBoxf("{%s} is open in another window: save under another name, or close it first",
                out);
    return {};
  }
  return out;
}

int ask_saveAsHook(const txtDoc* d, char* out, int outLen) {
  const std::string name = ask_saveAs(d);
  if (name.empty()) return 0;
  mystrcpy(out, name.c_str(), outLen);
  return 1;
}

// The menu of a path "&List/&Member" under the bar, made when missing.
QMenu* menu_of(QMenuBar* bar, const char* path, const std::function<void(QMenu*)>& made) {
  QMenu* menu = nullptr;
  QString rest = QString::fromLatin1(path);
  while (!rest.isEmpty()) {
    const int cut = rest.indexOf('/');
    const QString name = cut < 0 ? rest : rest.left(cut);
    rest = cut < 0 ? QString() : rest.mid(cut + 1);
    const QList<QAction*> items = menu ? menu->actions() : bar->actions();
    QMenu* next = nullptr;
    for (QAction* a : items)
      if (a->menu() && a->text() == name) next = a->menu();
    if (!next) {
      next = menu ? menu->addMenu(name) : bar->addMenu(name);
      made(next);
    }
    menu = next;
  }
  return menu;
}

}  // namespace

ulkFrm::ulkFrm(const char* caption) : _mdi(new QMdiArea(this)) {
  setWindowTitle(QString::fromLatin1(caption ? caption : "ulk"));
  // Windows without an icon of their own (children, dialogs, boxes) show the program's.
  if (QApplication::windowIcon().isNull()) QApplication::setWindowIcon(program_icon());
  setWindowIcon(QApplication::windowIcon());
  setCentralWidget(_mdi);
  // A shrinking frame brings its children back into sight (keep_inside).
  _mdi->viewport()->installEventFilter(this);
  _pen[0] = QPen(QColor(128, 128, 128), 1, Qt::SolidLine);
  _pen[1] = QPen(Qt::white, 5, Qt::SolidLine);
  _pen[2] = QPen(QColor(0, 100, 0), 1, Qt::DotLine);
  _pen[3] = QPen(QColor(192, 192, 192), 1, Qt::DotLine);
  _pen[4] = QPen(QColor(255, 0, 0), 1, Qt::SolidLine);
  _pen[5] = QPen(QColor(100, 0, 0), 1, Qt::DotLine);
  _pen[6] = QPen(QColor(192, 192, 192), 1, Qt::SolidLine);

  _staMsg = new QLabel(this);
  _staMsg->setObjectName("staMsg");
  _staGad = new QLabel(this);
  _staGad->setObjectName("staGad");
  _staGad->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  _staGad->setFixedWidth(QFontMetrics(_staGad->font()).averageCharWidth() * STA_GAD_CHARS + 8);
  statusBar()->addWidget(_staMsg, 1);
  statusBar()->addPermanentWidget(_staGad);

  for (const FrmAction& fa : frm_actions()) {
    QMenu* menu = menu_of(menuBar(), fa.menu, [this](QMenu* m) {
      connect(m, &QMenu::aboutToShow, this, [this] { upd_enablers(); });
    });
    if (!fa.id) {
      menu->addSeparator();
      continue;
    }
    QAction* a = menu->addAction(fa.text);
    a->setData(fa.id);
    a->setObjectName(QString::number(fa.id));
    if (*fa.keys) a->setShortcut(QKeySequence(fa.keys));
    a->setStatusTip(fa.hint);
    a->setCheckable(fa.checkable);
    connect(a, &QAction::triggered, this, [this, id = fa.id] { command(id); });
    _actions.emplace_back(fa.id, a);
  }
  build_bars();
  if (QMenu* win = top_menu("&Window"))
    connect(win, &QMenu::aboutToShow, this, [this] { upd_winMenu(); });
  connect(_mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sw) {
    auto* w = sw ? dynamic_cast<txtWin*>(sw->widget()) : nullptr;
    if (w && w->get_fileType() != FT_MSG && !is_running()) set_curOfDoc(w->get_doc());
    upd_enablers();
  });

  ini_fonts();
  set_curDoc(nullptr);
  set_frmPtr(this);
  if (QtHost* h = get_qtHost()) h->set_frame(this);
  rea_iniFil();
  upd_enablers();
  set_pltModeHook([this] { upd_enablers(); });
}

ulkFrm::~ulkFrm() {
  // The base class's teardown still signals activations; the frame's handlers are gone then.
  disconnect(_mdi, nullptr, this, nullptr);
  set_pltModeHook(nullptr);
  if (get_proDlg()) prg_delete();
  // A window closed just before holds its document until its deferred delete: let it go first,
  // or it would count itself out of a document the slots already freed.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Windows count themselves out while the frame stands, so their documents and models go
  // with the last of them; what no window held goes with the slots.
  for (QMdiSubWindow* sw : _mdi->subWindowList()) {
    sw->disconnect(this);
    delete sw;
  }
  del_slots();
  // Not closed through the close sequence: the settings stay as they were on disk.
  if (_iniDoc) {
    _iniDoc->set_modified(0);
    del_txtDoc(_iniDoc);
  }
  set_frmPtr(nullptr);
  if (QtHost* h = get_qtHost(); h && h->get_frame() == this) h->set_frame(nullptr);
  // The session is over: its record is kept under ".rec" (recording on) or goes.
  close_recFile();
}

// ------------------------------------------------------------------------------ status bar

void ulkFrm::set_staMsg(const char* txt) {
  if (txt && *txt) _staMsg->setText(QString::fromLatin1(txt));
}

void ulkFrm::set_staGad(const char* txt) {
  if (txt && *txt) _staGad->setText(QString::fromLatin1(txt).left(STA_GAD_CHARS));
}

QString ulkFrm::get_staMsg() const { return _staMsg->text(); }
QString ulkFrm::get_staGad() const { return _staGad->text(); }

// ------------------------------------------------------------------------------ fonts

void ulkFrm::ini_fonts() {
  QFont f("Courier New");
  f.setPixelSize(FONT_PX);
  f.setStyleHint(QFont::TypeWriter);
  f.setFixedPitch(true);
  if (!QFontInfo(f).fixedPitch()) {
    f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPixelSize(FONT_PX);
  }
  set_fonts(f);
}

void ulkFrm::set_fonts(const QFont& f) {
  _font[0] = f;
  _font[0].setWeight(QFont::Normal);
  _font[0].setItalic(false);
  _font[1] = _font[0];
  _font[1].setWeight(QFont::Bold);
  _font[2] = _font[0];
  _font[2].setItalic(true);
  QFontMetrics fm(_font[0]);
  _chrW = fm.averageCharWidth();
  _chrH = fm.height();
  for (txtWin* w : txtWins()) w->reset_view();
}

void ulkFrm::cmWinFont() {
  FontDesc f;
  std::snprintf(f.face, sizeof f.face, "%s", _font[0].family().toLatin1().constData());
  f.pixelSize = _font[0].pixelSize() > 0 ? _font[0].pixelSize() : FONT_PX;
  if (!ask_font(&f)) return;
  QFont q(QString::fromLatin1(f.face));
  q.setPixelSize(f.pixelSize > 0 ? f.pixelSize : FONT_PX);
  q.setStyleHint(QFont::TypeWriter);
  set_fonts(q);
}

// ------------------------------------------------------------------------------ routing

QAction* ulkFrm::action(int id) const {
  for (const auto& [i, a] : _actions)
    if (i == id) return a;
  return nullptr;
}

bool ulkFrm::en_run() const {
  if (is_running() && !get_proDlgWin()) return false;
  if (is_running() && !get_proDlgWin()->is_finished()) return false;
  return get_curModel() != nullptr;
}

bool ulkFrm::en_save() const {
  if (is_running()) return false;
  return get_curModel() || get_curDoc();
}

bool ulkFrm::en_exit() const {
  // In the wait for OK the run is as good as over: what ends it waits for it to end.
  if (!is_running()) return true;
  proDlgWin* d = get_proDlgWin();
  return d && d->is_finished();
}

cmdTarget* ulkFrm::active_target() const {
  QMdiSubWindow* sw = _mdi->activeSubWindow();
  return sw ? dynamic_cast<cmdTarget*>(sw->widget()) : nullptr;
}

int ulkFrm::cmd_state(int id) const {
  const FrmAction* fa = find_frmAction(id);
  if (!fa) return cmdState::NOTMINE;
  if (cmdTarget* t = active_target(); t && (fa->owner & cmdOwner::CHILD)) {
    const int st = t->cmd_state(id);
    if (st != cmdState::NOTMINE) return st;
  }
  if (!(fa->owner & cmdOwner::FRAME) || !fa->run) return cmdState::GREY;
  if (!frm_inRun(id)) return cmdState::GREY;
  if (fa->ce != CE_NONE && !frm_enabled(fa->ce, frm_state())) return cmdState::GREY;
  return !fa->enabled || (this->*fa->enabled)() ? cmdState::ON : cmdState::GREY;
}

bool ulkFrm::command(int id) {
  const FrmAction* fa = find_frmAction(id);
  QAction* a = action(id);
  if (!fa || !a) return false;
  upd_enablers();
  if (!a->isEnabled()) return false;
  cmdTarget* t = (fa->owner & cmdOwner::CHILD) ? active_target() : nullptr;
  if (t && t->cmd_state(id) == cmdState::ON) {
    t->cmd_run(id);
  } else {
    rec_cmd(id);
    // Commands that need the run over end its wait as OK and come back once the driver
    // returned.
    if (is_running() &&
        (id == CM_RUNSCAN || id == CM_RUNSOLVE || id == CM_FILEEXIT || id == CM_WINCLOSEALL)) {
      if (!end_waitOk()) return false;
      QTimer::singleShot(0, this, [this, id] { command(id); });
      return true;
    }
    (this->*fa->run)();
  }
  // The command may have closed the frame's last window or the frame itself is going.
  upd_enablers();
  return true;
}

proDlgWin* ulkFrm::get_proDlgWin() const { return dynamic_cast<proDlgWin*>(get_proDlg()); }

void ulkFrm::focus_proDlg() {
  if (proDlgWin* d = get_proDlgWin(); d && !d->cancelled()) d->take_focus();
}

bool ulkFrm::end_waitOk() {
  proDlgWin* d = get_proDlgWin();
  if (!d || !d->is_finished() || d->cancelled()) return false;
  d->cmOk();
  return true;
}

// ------------------------------------------------------------------------------ registry

QMdiSubWindow* ulkFrm::add_child(QWidget* w, bool) {
  QMdiSubWindow* sw = _mdi->addSubWindow(w);
  sw->setAttribute(Qt::WA_DeleteOnClose);
  sw->installEventFilter(this);
  // A window's models and documents go after the command that closed it returned: the
  // enablers look again once it is gone.
  connect(sw, &QObject::destroyed, this,
          [this] { QTimer::singleShot(0, this, [this] { upd_enablers(); }); });
  sw->resize(_mdi->width() / 2, _mdi->height() / 2);
  sw->show();
  place_new(sw);
  return sw;
}

// The MDI area puts a new window where it finds room, which may be below its visible part
// with only the title bar showing: a window that does not lie wholly inside comes in, one
// title bar further down and right for each window already open.
void ulkFrm::place_new(QMdiSubWindow* sw) {
  const QRect view = _mdi->viewport()->rect();
  const QSize sz = sw->size().boundedTo(view.size());
  if (view.contains(QRect(sw->pos(), sz))) {
    sw->resize(sz);
    return;
  }
  const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sw);
  const int shift = step * static_cast<int>(_mdi->subWindowList().size() - 1);
  const int roomX = view.width() - sz.width(), roomY = view.height() - sz.height();
  const int x = roomX > 0 ? shift % (roomX + 1) : 0;
  const int y = roomY > 0 ? shift % (roomY + 1) : 0;
  sw->setGeometry(QRect(view.topLeft() + QPoint(x, y), sz));
}

// The MDI area has no scroll bars: a child left beyond a shrunk area could not be reached.
// Maximized and minimized children follow the area by themselves; hidden ones stay put.
void ulkFrm::keep_inside() {
  const QSize view = _mdi->viewport()->size();
  if (view.isEmpty()) return;
  for (QMdiSubWindow* sw : _mdi->subWindowList()) {
    if (sw->isMaximized() || sw->isMinimized() || sw->windowTitle().startsWith(' ')) continue;
    const QRect g = sw->geometry();
    const ArrRect r = fit_inside({g.x(), g.y(), g.width(), g.height()}, view.width(),
                                 view.height());
    if (r != ArrRect{g.x(), g.y(), g.width(), g.height()}) sw->setGeometry(r.x, r.y, r.w, r.h);
  }
}

std::vector<QWidget*> ulkFrm::children_inOrder() const {
  std::vector<QWidget*> out;
  for (QMdiSubWindow* sw : _mdi->subWindowList(QMdiArea::CreationOrder))
    out.push_back(sw->widget());
  return out;
}

std::vector<txtWin*> ulkFrm::txtWins() const {
  std::vector<txtWin*> out;
  for (QWidget* w : children_inOrder())
    if (auto* t = dynamic_cast<txtWin*>(w)) out.push_back(t);
  return out;
}

std::vector<txtWin*> ulkFrm::txtWins(const txtDoc* doc) const {
  std::vector<txtWin*> out;
  for (txtWin* t : txtWins())
    if (t->get_doc() == doc) out.push_back(t);
  return out;
}

std::vector<pltWin*> ulkFrm::pltWins() const {
  std::vector<pltWin*> out;
  for (QWidget* w : children_inOrder())
    if (auto* p = dynamic_cast<pltWin*>(w)) out.push_back(p);
  return out;
}

std::vector<QWidget*> ulkFrm::docWins(const txtDoc* doc) const {
  std::vector<QWidget*> out;
  for (QWidget* w : children_inOrder()) {
    auto* t = dynamic_cast<txtWin*>(w);
    auto* p = dynamic_cast<pltWin*>(w);
    if ((t && t->get_doc() == doc) || (p && p->get_doc() == doc)) out.push_back(w);
  }
  return out;
}

txtWin* ulkFrm::active_txtWin() const {
  QMdiSubWindow* sw = _mdi->activeSubWindow();
  return sw ? dynamic_cast<txtWin*>(sw->widget()) : nullptr;
}

void ulkFrm::go_txtWinLin(const char* name, int line, int col) {
  if (!name || !*name) return;
  txtWin* w = find_txtWin(name);
  if (!w && open_file(name)) w = find_txtWin(name);
  if (!w) {
    Msg.warnf("ulkFrm::go_txtWinLin( %s): Cannot open text window", name);
    return;
  }
  if (auto* sw = qobject_cast<QMdiSubWindow*>(w->parentWidget())) _mdi->setActiveSubWindow(sw);
  w->setFocus();
  // Reports name file lines; the document holds a long line in pieces.
  w->go_lin(doc_line(w->get_doc(), line), col, STY_HIGHLIGHT);
  w->update();
}

void ulkFrm::upd_txtWins(txtDoc* doc) {
  for (txtWin* t : txtWins(doc)) t->upd_doc();
}

bool ulkFrm::focus_pltWin(const char* name) {
  pltWin* p = find_pltWin(name);
  auto* sw = p ? qobject_cast<QMdiSubWindow*>(p->parentWidget()) : nullptr;
  if (!sw) return false;
  _mdi->setActiveSubWindow(sw);
  p->setFocus();
  return true;
}

bool ulkFrm::fwd_toPltWin(const char* name, int id) {
  if (!name) return false;
  for (pltWin* p : pltWins()) {
    if (p->windowTitle() != QString::fromLatin1(name)) continue;
    if (auto* sw = qobject_cast<QMdiSubWindow*>(p->parentWidget())) _mdi->setActiveSubWindow(sw);
    p->setFocus();
    if (p->cmd_state(id) != cmdState::ON) return false;
    p->cmd_run(id);
    return true;
  }
  return false;
}

txtWin* ulkFrm::find_txtWin(const char* name) const {
  if (!name) return nullptr;
  for (txtWin* t : txtWins())
    if (!std::strcmp(t->get_fileName(), name)) return t;
  return nullptr;
}

pltWin* ulkFrm::find_pltWin(const char* name) const {
  if (!name) return nullptr;
  for (pltWin* p : pltWins())
    if (p->get_doc() && !std::strcmp(p->get_doc()->get_fileName(), name)) return p;
  return nullptr;
}

txtDoc* ulkFrm::find_txtDoc(const char* name) const {
  if (!name) return nullptr;
  for (int i = 0; i < N_SLOTS; ++i)
    if (txtDoc* d = get_docSlot(i); d && !std::strcmp(d->get_fileName(), name)) return d;
  for (int i = 0; i < N_SLOTS; ++i) {
    Model* m = get_modelSlot(i);
    if (!m) continue;
    for (txtDoc* d : {m->get_inpDoc(), m->get_outDoc()})
      if (d && !std::strcmp(d->get_fileName(), name)) return d;
  }
  return nullptr;
}

txtDoc* ulkFrm::open_txtDoc(const char* file, int report, int type) {
  if (!file || !*file) return nullptr;
  // Help files and the settings live beside the program.
  std::string path = type == FT_HELP || type == FT_INI ? std::string(get_prgDir()) + file : file;
  const char* name = path.c_str();
  if (report != DOC_NEW && is_unreadable(name)) {
    refuse_file(name);
    return nullptr;
  }
  int slot = free_docSlot();
  if (slot < 0) {
    Msg.warn("Cannot open more files");
    return nullptr;
  }
  txtDoc* d = new_txtDoc(name, this, report, type ? type : get_fileType(name));
  if (!d) return nullptr;
  set_docSlot(slot, d);
  if (!std::strstr(name, "ulk.ini")) {
    d->new_txtWin();
    cmWinTile();
  }
  return d;
}

int ulkFrm::open_model(const char* name, int report, int type) {
  if (!type) type = get_fileType(name);
  if (!is_modelType(type)) return open_txtDoc(name, 1, 0) != nullptr;
  if (report != DOC_NEW && is_unreadable(name)) {
    refuse_file(name);
    return 0;
  }
  return ::open_model(name, type, report) != nullptr;
}

int ulkFrm::open_file(const char* name) {
  if (!name || !*name) return 0;
  // A name that was asked for (command line, recent list, a message's reference) must be
  // there: an empty window of it would only be saved over nothing later.
  if (!file_exists(name) || is_unreadable(name)) {
    refuse_file(name);
    return 0;
  }
  if (raise_open(name)) return 1;
  if (is_modelType(get_fileType(name)) && open_model(name, 1, 0)) return 1;
  return open_txtDoc(name, 1, 0) != nullptr;
}

bool ulkFrm::raise_open(const char* name) {
  if (!name || !*name) return false;
  txtDoc* d = nullptr;
  for (QWidget* w : children_inOrder()) {
    auto* t = dynamic_cast<txtWin*>(w);
    auto* p = dynamic_cast<pltWin*>(w);
    txtDoc* wd = t ? t->get_doc() : p ? p->get_doc() : nullptr;
    // A new document has no file: a file of its name is another document.
    if (wd && !wd->is_untitled() && wd->get_fileType() != FT_MSG &&
        same_file(wd->get_fileName(), name)) {
      d = wd;
      break;
    }
  }
  if (!d) return false;
  const std::vector<txtWin*> texts = txtWins(d);
  QWidget* front = texts.empty() ? docWins(d).front() : texts.front();
  auto* frontSub = qobject_cast<QMdiSubWindow*>(front->parentWidget());
  if (frontSub) _mdi->setActiveSubWindow(frontSub);
  front->setFocus();
  // The activation raises the active window alone; the others follow it up, and it stays on top.
  for (QWidget* w : docWins(d))
    if (auto* sw = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
      if (sw->isMinimized()) sw->showNormal();
      sw->raise();
    }
  if (frontSub) frontSub->raise();
  set_curOfDoc(d);
  return true;
}

void ulkFrm::upd_txtWins(int reload, const char* name) {
  if (!name) return;
  const bool all = *name == '*';
  for (QMdiSubWindow* sw : _mdi->subWindowList()) {
    auto* t = dynamic_cast<txtWin*>(sw->widget());
    const bool named =
        t ? !std::strcmp(t->get_fileName(), name) : sw->windowTitle() == QString::fromLatin1(name);
    if (!all && !named) continue;
    if (t && reload && t->get_doc() && t->get_doc()->get_nLin() > 0) t->go_end();
    if (t)
      t->upd_doc();
    else
      sw->widget()->update();
  }
}

void ulkFrm::close_unused() {
  set_curModel(nullptr);
  for (int i = 0; i < N_SLOTS; ++i)
    if (Model* m = get_modelSlot(i); m && m->get_nWin() == 0) del_model(i);
  // A slot's document outlives a model that took it as input, never the other way round.
  for (int i = 0; i < N_SLOTS; ++i) {
    txtDoc* d = get_docSlot(i);
    if (!d || d->get_fileType() == FT_INI || d->get_numTxtWin() || d->get_numPltWin() ||
        model_ofDoc(d))
      continue;
    set_docSlot(i, nullptr);
    del_txtDoc(d);
  }
  txtWin* w = active_txtWin();
  if (!w || !std::strcmp(w->get_fileName(), "msg.log")) return;
  set_curOfDoc(w->get_doc());
}

txtDoc* ulkFrm::FileSave(const char* name, int* ok) {
  *ok = 1;
  if (Model* m = get_curModel()) {
    // Plot edits go into the input text first: the text saved would be without them.
    const bool asText = get_fileType(name) == FT_ULK && m->get_inpDoc() &&
                        m->get_inpDoc()->get_fileType() == FT_ULK;
    if (m->get_edited() && asText && !m->upd_inpFile()) return nullptr;
    int inPlace = 1;
    int r = m->export_to(name, &inPlace);
    *ok = inPlace;
    return r ? m->get_inpDoc() : nullptr;
  }
  if (txtDoc* d = get_curDoc()) return d->save(name) ? d : nullptr;
  Msg.warnf("Ignored ulkFrm::FileSave{ %s}", name ? name : "");
  return nullptr;
}

// ------------------------------------------------------------------------------ commands

void ulkFrm::cmFileNewText() {
  Msg.rec_event(CM_FILENEWTEXT, REC_FRAME, "noname");
  open_txtDoc("noname", DOC_NEW, 0);
}

void ulkFrm::cmFileNewModel() {
  char name[PATH_LEN];
  std::snprintf(name, sizeof name, "%s.i", "noname");
  Msg.rec_event(CM_FILENEWMODEL, REC_FRAME, name);
  open_model(name, DOC_NEW, 0);
}

void ulkFrm::cmFileOpen() {
  if (get_startMode() >= 2 && !get_curModel()) {
    set_startMode(1);
    open_file(get_cmdLineFile());
    return;
  }
  char buf[PATH_LEN];
  std::string start = open_start();
  if (!ask_openName(start.c_str(), buf, PATH_LEN)) return;
  const std::string name = buf;
  Msg.rec_event(CM_FILEOPEN, REC_FRAME, name.c_str());
  int type = get_fileType(name.c_str());
  // The next Open starts where this one ended, with the filter of the file's type.
  char dir[PATH_LEN];
  set_inpDir(get_folder(dir, name.c_str()));
  set_inpTypIdx(typIdx(type));
  if (raise_open(name.c_str())) return;
  if (is_modelType(type))
    open_model(name.c_str(), 1, type);
  else
    open_txtDoc(name.c_str(), 1, 0);
}

// The Open dialog starts in the folder of the file in front, with the filter of its type so
// that it shows; without one in the last folder used, when there is such a folder.
std::string ulkFrm::open_start() const {
  namespace fs = std::filesystem;
  const txtDoc* doc = get_curModel() ? get_curModel()->get_inpDoc() : get_curDoc();
  const char* front = doc && !doc->is_untitled() ? doc->get_fileName() : "";
  std::error_code ec;
  fs::path dir;
  if (*front) {
    dir = fs::absolute(front, ec).parent_path();
    set_inpTypIdx(typIdx(get_fileType(front)));
  } else if (fs::is_directory(get_inpDir(), ec)) {
    dir = fs::absolute(get_inpDir(), ec);
  } else {
    dir = fs::current_path(ec);
  }
  // The trailing separator names a folder: the dialog's name field starts empty.
  return ec ? std::string() : (dir / "").string();
}

namespace {
// The windows of the document take its name as title; a plot draws it in its caption.
void retitle(txtDoc* d, const ulkFrm& f) {
  if (!d) return;
  for (QWidget* w : f.docWins(d)) {
    if (auto* sw = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
      sw->setWindowTitle(QString::fromLatin1(d->get_fileName()));
    if (auto* p = dynamic_cast<pltWin*>(w))
      p->refresh(false);
    else
      w->update();
  }
}

// Gives the document its new name, a model's report the name that goes with it, and the
// windows of both their new titles.
void rename_doc(txtDoc* d, const char* name, const ulkFrm& f) {
  Model* m = model_ofDoc(d);
  if (m)
    m->set_inpNme(name);
  else
    d->set_fileName(name);
  retitle(d, f);
  if (m) retitle(m->get_outDoc(), f);
}
}  // namespace

void ulkFrm::cmFileSave() {
  Model* m = get_curModel();
  if (m && (m->get_inpModified() || m->get_edited())) {
    if (m->get_inpDoc()->is_untitled()) {
      cmFileSaveAs();
    } else {
      Msg.infof("File> Save {%s} ", m->get_inpNme());
      int ok = 1;
      FileSave(m->get_inpNme(), &ok);
    }
  }
  for (int i = 0; i < N_SLOTS; ++i) {
    txtDoc* d = get_docSlot(i);
    if (!d || !d->is_modified()) continue;
    // A new document has no file yet: it gets a name of its own first.
    if (d->is_untitled()) {
      std::string to = ask_saveAs(d);
      if (to.empty()) return;
      rename_doc(d, to.c_str(), *this);
    }
    d->save(nullptr);
  }
}

void ulkFrm::cmFileSaveAs() {
  const txtDoc* cur = get_curModel() ? get_curModel()->get_inpDoc() : get_curDoc();
  std::string name = ask_saveAs(cur);
  if (name.empty()) return;
  Msg.rec_eventTxt(CM_FILESAVEAS, REC_FRAME, rec_fileNme(name.c_str()).c_str(),
                   title().c_str());
  int ok = 1;
  txtDoc* saved = FileSave(name.c_str(), &ok);
  // The windows of the saved document take the name, whatever window is active.
  if (saved && ok) rename_doc(saved, name.c_str(), *this);
  if (saved) {
    char dir[PATH_LEN];
    set_outDir(get_folder(dir, name.c_str()));
  }
}

void ulkFrm::cmFileExit() { close(); }

void ulkFrm::cmRunScan() { run(0); }
void ulkFrm::cmRunSolve() { run(1); }

void ulkFrm::cmWinCloseAll() {
  if (get_proDlg()) prg_delete();
  // One document at a time, its question at its first window (the plot's first: its model's
  // update question comes before the save question); a refusal leaves the rest open.
  std::vector<QPointer<QMdiSubWindow>> subs, logs;
  // The message log goes last: a Cancel leaves it open with the rest.
  for (QMdiSubWindow* sw : _mdi->subWindowList()) {
    auto* t = dynamic_cast<txtWin*>(sw->widget());
    (t && t->get_fileType() == FT_MSG ? logs : subs).emplace_back(sw);
  }
  subs.insert(subs.end(), logs.begin(), logs.end());
  for (const QPointer<QMdiSubWindow>& sw : subs) {
    if (!sw) continue;
    txtDoc* d = nullptr;
    if (auto* t = dynamic_cast<txtWin*>(sw->widget())) d = t->get_doc();
    if (auto* p = dynamic_cast<pltWin*>(sw->widget())) d = p->get_doc();
    std::vector<QPointer<QMdiSubWindow>> group;
    if (d) {
      for (pltWin* p : pltWins())
        if (p->get_doc() == d) group.emplace_back(qobject_cast<QMdiSubWindow*>(p->parentWidget()));
      for (txtWin* t : txtWins(d))
        group.emplace_back(qobject_cast<QMdiSubWindow*>(t->parentWidget()));
      d->set_closingAll(1);
    } else {
      group.push_back(sw);
    }
    bool refused = false;
    for (const QPointer<QMdiSubWindow>& g : group)
      if (g && !g->close()) {
        refused = true;
        break;
      }
    // The windows go at the next turn of the event loop; the document with them.
    if (d) d->set_closingAll(0);
    if (refused) return;
  }
}

void ulkFrm::evStartRun() {
  Msg.rec_eventTxt(EV_STARTRUN, REC_FRAME, rec_fileNme(get_cmdLineFile()).c_str(),
                   title().c_str());
  cmFileOpen();
  run(1);
}

// ------------------------------------------------------------------------------ run and close

// A run reads the input text again: plot edits not written back would go without a word. The
// plot's own question first: Yes writes them back and the run reads them, No runs the file (its
// scan says the edits were dropped), Cancel (or a write-back that failed) runs nothing.
bool ulkFrm::edits_settled() {
  Model* m = get_curModel();
  if (!m || !m->get_edited()) return true;
  const int ans = plt_askUpdate(m->get_inpNme());
  if (ans == boxAns::YES) return m->upd_inpFile() != 0;
  return ans == boxAns::NO;
}

int ulkFrm::run(int solve) {
  if (is_running()) return 0;
  if (!edits_settled()) return 0;
  ++_running;
  upd_enablers();
  int r = run_scanSolve(solve);
  --_running;
  upd_pltWins(get_curModel());
  // The run rewrote the model's reports and changed what their titles say: every text window
  // shows it now, whether or not the tiling below moves it.
  for (txtWin* t : txtWins()) t->upd_doc();
  if (r) cmWinTile();
  // A clean run hands the keyboard to the model's plot; otherwise the first error or warning
  // of the run, with its input line, comes into view.
  Model* m = get_curModel();
  if (!(r && Msg.get_nErrWar() == 0 && m && focus_pltWin(m->get_inpNme()))) go_firstMsg();
  // The key that closed the dialog may come again at once, now to the window that has the
  // keyboard; whichever that is once the window system activated it, it must not edit.
  for (txtWin* t : txtWins()) t->hold_confirmKeys();
  upd_enablers();
  // A close asked for during the run comes now that nothing is under the loop.
  if (_closePending) {
    _closePending = false;
    QTimer::singleShot(0, this, [this] { close(); });
  }
  return r;
}

int ulkFrm::scan_errors() {
  Model* m = get_curModel();
  if (!m) return 0;
  m->set_scanned(0);
  if (auto* f = static_cast<ulkFrm*>(get_frmPtr()))
    f->run(0);
  else
    run_scanSolve(0);
  return Msg.get_nErr() != 0;
}

int ulkFrm::can_close() {
  if (get_proDlg()) {
    if (prg_isProgress()) set_staMsg("proDlgRun");
    prg_delete();
  }
  int ok = ask_saves(&ask_saveAs);
  if (ok) {
    // Every window closes as the last of its document: a plot's Yes to its update question
    // goes on to the save question and the exit, as Close All's does.
    std::vector<txtDoc*> docs;
    for (QMdiSubWindow* sw : _mdi->subWindowList()) {
      auto* t = dynamic_cast<txtWin*>(sw->widget());
      auto* p = dynamic_cast<pltWin*>(sw->widget());
      if (txtDoc* d = t ? t->get_doc() : p ? p->get_doc() : nullptr) docs.push_back(d);
    }
    for (txtDoc* d : docs) d->set_closingAll(1);
    _mdi->closeAllSubWindows();
    // The closed windows go, with their documents, at the next deferred delete: not yet.
    for (txtDoc* d : docs) d->set_closingAll(0);
    // A child that refused (Cancel in its save question) keeps the frame.
    ok = _mdi->subWindowList().isEmpty();
    // The closed windows count themselves out of their documents as they are deleted, which
    // registers the files in the recent list: that must happen before the list is written.
    if (ok) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  if (ok) wri_iniFil();
  if (!ok) {
    if (_endingSet) {
      const int keep = get_exitFlags() & ~EXIT_ENDING;
      clr_exitFlags();
      if (keep) set_exitFlag(keep);
      _endingSet = false;
    }
    return 0;
  }
  end_close();
  return 1;
}

void ulkFrm::closeEvent(QCloseEvent* e) {
  if (is_running() || _playing) {
    // The driver still holds its model and dialog: end the run, close once it returned.
    _closePending = true;
    if (!end_waitOk()) {
      _endingSet = true;
      set_exitFlag(EXIT_ENDING);
    }
    e->ignore();
    return;
  }
  if (can_close())
    e->accept();
  else
    e->ignore();
}

void ulkFrm::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  if (_fitting && isVisible() && !frame_margins().isNull()) fit_frame();
  // A frame not yet shown is being set up, not sized by the user.
  if (isVisible())
    Msg.rec_eventXY(REC_SIZE, REC_FRAME, e->size().width(), e->size().height(), title().c_str());
}

bool ulkFrm::eventFilter(QObject* o, QEvent* e) {
  if (o == _mdi->viewport()) {
    if (e->type() == QEvent::Resize) keep_inside();
    return QMainWindow::eventFilter(o, e);
  }
  // A child closed under a run would take the model the driver is working on.
  if (e->type() == QEvent::Close && is_running()) {
    if (end_waitOk()) {
      QPointer<QMdiSubWindow> sw = qobject_cast<QMdiSubWindow*>(o);
      QTimer::singleShot(0, this, [sw] {
        if (sw) sw->close();
      });
    }
    e->ignore();
    return true;
  }
  return QMainWindow::eventFilter(o, e);
}

int typIdx(int type) {
  static const int order[] = {FT_ULK,     FT_OUT,   FT_STARDYNE, FT_SACS, FT_STAAD,
                              FT_STRUCAD, FT_ROSAP, FT_FEMAP,    FT_BIN};
  int i = 1;
  for (int t : order) {
    if (t == type) return i;
    ++i;
  }
  // Outside the order: the "All files" place, the end marker's.
  return 10;
}

// ------------------------------------------------------------------------------ hooks

namespace {

ulkFrm* frame_of(ulkFrm* frm) { return frm ? frm : static_cast<ulkFrm*>(get_frmPtr()); }

txtWin* make_txtWin(txtDoc* doc, ulkFrm* frm) {
  ulkFrm* f = frame_of(frm);
  return f ? new txtWin(doc, f) : nullptr;
}

int create_txtWin(txtWin* w) {
  ulkFrm* f = frame_of(nullptr);
  if (!f) return 0;
  f->add_child(w, true);
  return 1;
}

pltWin* make_pltWin(txtDoc* doc, ulkFrm* frm) {
  ulkFrm* f = frame_of(frm);
  if (!f) return nullptr;
  auto* w = new pltWin(doc, f);
  w->setFont(f->get_font(0));
  return w;
}

int create_pltWin(pltWin* w) {
  ulkFrm* f = frame_of(nullptr);
  if (!f) return 0;
  f->add_child(w, false);
  return 1;
}

void reg_recFilHook(ulkFrm* frm, const char* name) {
  if (ulkFrm* f = frame_of(frm)) f->reg_recFil(name);
}

void close_unusedHook(ulkFrm* frm) {
  if (ulkFrm* f = frame_of(frm)) f->close_unused();
}

QMdiSubWindow* sub_of(txtWin* w) { return qobject_cast<QMdiSubWindow*>(w->parentWidget()); }

void msg_updCaret(txtWin* w) { w->upd_caret(); }
void msg_refresh(txtWin* w) { w->update(); }
void msg_move(txtWin* w, int x, int y, int cx, int cy) {
  if (QMdiSubWindow* sw = sub_of(w)) sw->setGeometry(x, y, cx, cy);
}
int msg_hasFocus(txtWin* w) {
  ulkFrm* f = frame_of(nullptr);
  return f && sub_of(w) && f->get_mdiArea()->activeSubWindow() == sub_of(w);
}
void msg_setFocus(txtWin* w) {
  ulkFrm* f = frame_of(nullptr);
  if (f && sub_of(w)) f->get_mdiArea()->setActiveSubWindow(sub_of(w));
}
void msg_frameGeom(int rect[4], int* captionH, int* borderW, int* ctrlBarH) {
  ulkFrm* f = frame_of(nullptr);
  QRect r = f ? f->get_mdiArea()->rect() : QRect();
  rect[0] = r.left();
  rect[1] = r.top();
  rect[2] = r.right() + 1;
  rect[3] = r.bottom() + 1;
  *captionH = *borderW = *ctrlBarH = 0;
}

void upd_txtWinsHook(int reload, const char* name) {
  if (ulkFrm* f = frame_of(nullptr)) f->upd_txtWins(reload, name);
}

txtDocHooks docHooks;
MsgWinHooks msgHooks;
PltHooks pltHooks;
FrmHooks frmHooks;

}  // namespace

void install_frameHooks() {
  // Keeps what the model put in the table; the windows are the frame's to add.
  docHooks = get_txtDocHooks();
  docHooks.make_txtWin = &make_txtWin;
  docHooks.create_txtWin = &create_txtWin;
  docHooks.make_pltWin = &make_pltWin;
  docHooks.create_pltWin = &create_pltWin;
  docHooks.close_unused = &close_unusedHook;
  docHooks.reg_recFil = &reg_recFilHook;
  docHooks.ask_saveAs = &ask_saveAsHook;
  set_txtDocHooks(&docHooks);
  msgHooks.upd_caret = &msg_updCaret;
  msgHooks.refresh = &msg_refresh;
  msgHooks.move = &msg_move;
  msgHooks.has_focus = &msg_hasFocus;
  msgHooks.set_focus = &msg_setFocus;
  msgHooks.frame_geom = &msg_frameGeom;
  set_msgWinHooks(&msgHooks);
  // Keeps what the plot view put in the table.
  pltHooks = get_pltHooks();
  pltHooks.upd_txtWins = &upd_txtWinsHook;
  set_pltHooks(&pltHooks);
  frmHooks.scan_errors = &ulkFrm::scan_errors;
  set_frmHooks(&frmHooks);
}
