// The plot window on Qt: renders into a QImage outside the paint event (a render lets
// messages through) and blits it; user input waits while any plot render runs.
#include "plot/pltWin.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/docSlots.h"
#include "foundation/desk/pltHooks.h"
#include "foundation/desk/recIds.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"
#include "plot/qtCanvas.h"

namespace {
std::vector<pltWin*> liveWins;
// Height of the plot's font in pixels, as the frame's text fonts.
constexpr int PLT_FONT_PX = 13;
}  // namespace

pltWin::pltWin(txtDoc* doc, ulkFrm*) : _doc(doc) {
  _view = std::make_shared<pltView>(doc, model_ofDoc(doc));
  _view->set_repaint([this] {
    if (render()) update();
  });
  _dlgRec.view = _view.get();
  _dlgRec.refresh = [this](bool now) { refresh(now); };
  if (_doc) {
    _doc->inc_numPltWin();
    setWindowTitle(QString::fromLatin1(_doc->get_fileName()));
  }
  QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  f.setPixelSize(PLT_FONT_PX);
  setFont(f);
  setFocusPolicy(Qt::StrongFocus);
  // The wheel and the + and - keys zoom about the last mouse position, buttons up or down.
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  set_curDoc(doc);
  set_curPltWin(this);
  liveWins.push_back(this);
}

pltWin::~pltWin() {
  liveWins.erase(std::remove(liveWins.begin(), liveWins.end(), this), liveWins.end());
  if (get_curPltWin() == this) set_curPltWin(nullptr);
  // The dialog reads _dlgRec: it goes before the record does.
  delete _plnDlg;
  _plnDlg = nullptr;
  _view->detach();
  _view.reset();
  if (_doc) _doc->dec_numPltWin();
}

Model* pltWin::get_model() {
  Model* m = model_ofDoc(_doc);
  _view->set_model(m);
  return m;
}

void pltWin::set_modAll() { _view->set_modAll(); }

void pltWin::refresh(bool now) {
  if (_closing) return;
  if (now) {
    if (render()) repaint();
    return;
  }
  if (_queued) return;
  _queued = true;
  QTimer::singleShot(0, this, [this] {
    _queued = false;
    if (render()) update();
  });
}

bool pltWin::render() {
  // A closed window waits for its deletion: its document may already be going.
  if (_closing) return true;
  // A page is being painted from this view (it lets messages through): a render now would
  // size the view back to the window under the page. The page's end renders again.
  if (_pagePainting) return false;
  get_model();
  const int w = std::max(1, width()), h = std::max(1, height());
  if (_view->get_width() != w || _view->get_height() != h) _view->set_size(w, h);
  // At the screen's device pixels: the painter keeps the window's pixels, the image holds the
  // finer ones, so lines, solids and texts stay sharp at a device pixel ratio above 1.
  const qreal dpr = std::max<qreal>(1.0, devicePixelRatioF());
  QImage img(QSize(w, h) * dpr, QImage::Format_RGB32);
  img.setDevicePixelRatio(dpr);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setFont(font());
  qtCanvas c(&p, h);
  _view->set_canvas(c.canvas());
  _view->set_clear([&p, &img] {
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(img.rect(), Qt::white);
    p.restore();
  });
  std::shared_ptr<pltView> view = _view;
  QPointer<pltWin> self(this);
  ++_nRender;
  const int r = view->Paint();
  view->set_canvas(pltCanvas());
  view->set_clear(nullptr);
  p.end();
  if (!self) return false;
  // A deferred paint keeps the old picture until its own turn comes.
  if (r != PAINT_DEFERRED) _image = img;
  setWindowTitle(QString::fromLatin1(_view->get_title()));
  return true;
}

bool pltWin::CanClose() {
  Model* m = get_model();
  auto querySave = [this] { return _doc ? _doc->query_save() : 1; };
  const int last = _doc && (_doc->is_closingAll() || _doc->get_numPltWin() == 1);
  const int edited = m && m->get_edited();
  if (last && edited && _doc->get_fileType() != FT_ULK) {
    // The native writer would replace a foreign input with native text: the edits stay in the
    // model and are said to be unsaved, the input file is left as it is.
    fmt_msgBuf("model edits are not written back to {%s}", _doc->get_fileName());
    Msg.warn();
    _closing = querySave();
    return _closing != 0;
  }
  const int ask = last && edited;
  const int answer = ask ? plt_askUpdate(_doc->get_fileName()) : 0;
  // In a close of all windows the Yes writes the file too: the user asked for it, and a save
  // question right after this one would only ask it again. A new model has no file yet: its
  // save question asks the name.
  const int all = _doc && _doc->is_closingAll();
  auto update = [m, all, this] {
    return m->upd_inpFile() && (!all || _doc->is_untitled() || _doc->save(nullptr));
  };
  _closing = plt_canClose(ask, answer, update, querySave, all);
  return _closing != 0;
}

bool pltWin::event(QEvent* e) {
  // The window's letter, arrow and page keys are its own, not the menus' shortcuts.
  if (e->type() == QEvent::ShortcutOverride) {
    auto* k = static_cast<QKeyEvent*>(e);
    const bool plain = !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const int key = k->key();
    if ((plain && key >= Qt::Key_A && key <= Qt::Key_Z) || key == Qt::Key_Delete ||
        key == Qt::Key_Escape || (key >= Qt::Key_Home && key <= Qt::Key_PageDown)) {
      e->accept();
      return true;
    }
  }
  // A render lets messages through; the user's clicks and keys wait for its end.
  if (pltView::painting()) {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Wheel:
        e->ignore();
        return true;
      default:
        break;
    }
  }
  return QWidget::event(e);
}

void pltWin::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.drawImage(0, 0, _image);
  // The rubber band and the flash box invert what lies under them.
  p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  p.setPen(QPen(Qt::white, 1));
  p.setBrush(Qt::NoBrush);
  for (const QRect& r : {_band, _flash})
    if (!r.isNull()) p.drawRect(r);
  if (_image.deviceIndependentSize().toSize() != size()) refresh(false);
}

void pltWin::resizeEvent(QResizeEvent*) {
  if (_closing) return;
  // Played back, the window takes this size again (the frame's and text windows' alike).
  if (isVisible()) Msg.rec_eventXY(REC_SIZE, REC_PLTWIN, width(), height(), _view->get_title());
  _view->set_size(width(), height());
  refresh(false);
}

void pltWin::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  Msg.rec_event(REC_FOCUS, REC_PLTWIN, _view->get_title());
  set_curDoc(_doc);
  set_curPltWin(this);
  if (_view->get_joiStale()) refresh(true);
}

void pltWin::closeEvent(QCloseEvent* e) {
  if (CanClose())
    e->accept();
  else
    e->ignore();
}

namespace {
void hookModAll(pltWin* w) { w->set_modAll(); }
void hookRefresh(pltWin* w, int flag) { w->refresh(flag != 0); }
PltHooks hooks;
}  // namespace

void install_pltWin() {
  hooks = get_pltHooks();
  hooks.set_modAll = &hookModAll;
  hooks.refresh = &hookRefresh;
  set_pltHooks(&hooks);
}

void upd_pltWins(Model* m) {
  for (pltWin* w : liveWins) {
    if (m && w->get_model() != m) continue;
    w->set_modAll();
    w->refresh(false);
  }
}
