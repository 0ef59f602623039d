// The progress dialog: the driver's status and counts, the gauges, and the OK the user gives.
#include "app/proDlgWin.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <cstdio>
#include <cstring>

#include "app/keyHold.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/myMath.h"
#include "foundation/desk/recIds.h"
#include "foundation/strFun.h"
#include "model/Model.h"

namespace {
constexpr int PCT_MAX = 100;

int clamp_pct(long double v) {
  int p = static_cast<int>(v);
  return p < 0 ? 0 : p > PCT_MAX ? PCT_MAX : p;
}
}  // namespace

// Whole milliseconds throughout: a real times 0.001 falls short of 0.5 s and shows " 0.4".
void str_proTime(long long ms, char* out, int outLen) {
  if (ms < 0) ms = 0;
  const long long h = ms / 3600000, m = ms / 60000 % 60, s = ms / 1000 % 60, d = ms / 100 % 10;
  const auto n = static_cast<size_t>(outLen);
  if (h)
    std::snprintf(out, n, "%lld:%02lld:%02lld", h, m, s);
  else if (m)
    std::snprintf(out, n, "%2lld:%02lld", m, s);
  else
    std::snprintf(out, n, "%2lld.%1lld", s, d);
}

proDlgWin::proDlgWin(QWidget* mdiArea)
    : QDialog(mdiArea ? mdiArea->window() : nullptr), _area(mdiArea) {
  setObjectName("proDlg");
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle("Model:");
  setModal(false);
  auto* g = new QGridLayout(this);
  auto label = [&](const char* text, int row, int col) {
    g->addWidget(new QLabel(text, this), row, col);
  };
  auto value = [&](const char* id, int row, int col) {
    auto* l = new QLabel("0", this);
    l->setObjectName(id);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(60);
    g->addWidget(l, row, col);
    return l;
  };
  label("Status:", 0, 0);
  _status = new QLabel("idle", this);
  _status->setObjectName("431");
  g->addWidget(_status, 0, 1, 1, 3);
  label("Model", 1, 0);
  _nInp = value("433", 1, 1);
  label("Progress", 2, 0);
  static const char* names[6] = {
      "lines:", "joints:", "materials:", "sections:", "members:", "loadings:"};
  static const char* ids[6] = {"434", "435", "436", "437", "438", "439"};
  for (int i = 0; i < 6; ++i) {
    label(names[i], 3 + i / 2, (i % 2) * 2);
    _count[i] = value(ids[i], 3 + i / 2, (i % 2) * 2 + 1);
  }
  static const char* gNames[3] = {"scan:", "solve:", "load:"};
  static const char* gIds[3] = {"440", "441", "442"};
  for (int i = 0; i < 3; ++i) {
    label(gNames[i], 6 + i, 0);
    _gauge[i] = new QProgressBar(this);
    _gauge[i]->setObjectName(gIds[i]);
    _gauge[i]->setRange(0, PCT_MAX);
    _gauge[i]->setFormat("%p%");
    _gauge[i]->setValue(0);
    g->addWidget(_gauge[i], 6 + i, 1, 1, 3);
  }
  label("time:", 9, 0);
  _time = value("443", 9, 1);
  label("warnings:", 10, 0);
  _nWar = value("444", 10, 1);
  label("errors:", 10, 2);
  _nErr = value("445", 10, 3);
  _btn = new QPushButton("Cancel", this);
  _btn->setObjectName("2");
  _btn->setAutoDefault(false);
  g->addWidget(_btn, 11, 3);
  // Space answers through the button, on its release: seen here before the button clicks.
  _btn->installEventFilter(this);
  connect(_btn, &QPushButton::clicked, this, [this] {
    if (_finished)
      cmOk();
    else
      cmCancel();
  });
  adjustSize();
}

int proDlgWin::cancelled() { return _closed || _cancelled; }

int proDlgWin::set_status(const char* txt) {
  // "ready" beside an error count reads as a clean run: a plot drawn after a run with errors
  // says it too, and the run's verdict stands instead.
  if (txt && !std::strcmp(txt, "ready") && Msg.get_nErr()) txt = "There are errors";
  _status->setText(QString::fromLatin1(txt ? txt : ""));
  return 1;
}

void proDlgWin::restart() {
  _nSolTot = 0;
  _clkStart = _clkLast = clock_ms();
  _done = _finished = _cancelled = 0;
  _status->clear();
  for (QProgressBar* b : _gauge) b->setValue(0);
  _btn->setText("Cancel");
  _btn->setObjectName("2");
  if (Model* m = get_curModel()) {
    setWindowTitle(QString(" ") + QString::fromLatin1(find_fileNme(m->get_inpNme())));
    _nInpLin = m->get_nInpLin();
    _nInp->setNum(_nInpLin);
  }
  _closed = 0;
  show();
  place();
}

void proDlgWin::finish() {
  _finished = 1;
  _btn->setText("OK");
  _btn->setObjectName("1");
  sho_time();
  _done = 1;
  // Windows the run opened after the last update may have taken the activation.
  take_focus();
  if (_onFinish) _onFinish();
}

void proDlgWin::update(const char* txt) {
  if (cancelled()) return;
  if (txt && *txt) set_status(txt);
  if (Model* m = get_curModel()) {
    take_focus();
    set_pct(m->get_iCurLin());
    _nErr->setNum(Msg.get_nErr());
    _nWar->setNum(Msg.get_nWar());
    _count[1]->setNum(m->get_joiLst()->get_n());
    _count[2]->setNum(m->get_matLst()->get_n());
    _count[3]->setNum(m->get_secProLst()->get_n());
    _count[4]->setNum(m->get_memLst()->get_n());
    _count[5]->setNum(m->get_loaLst()->get_n());
    sho_time();
  }
  pump_msgs();
}

void proDlgWin::take_focus() {
  if (!isVisible()) return;
  // Enter is the dialog's, whatever window the run opened or the user clicked meanwhile.
  if (!isActiveWindow()) activateWindow();
  if (!_btn->hasFocus()) _btn->setFocus(Qt::OtherFocusReason);
}

void proDlgWin::set_pct(int line) {
  _count[0]->setNum(line);
  // A share of the total, and none of no lines (not a zero division question).
  _gauge[0]->setValue(_nInpLin > 0 ? clamp_pct(line * 100.0L / _nInpLin) : 0);
}

void proDlgWin::set_solPct(int value) {
  if (!_nSolTot) _nSolTot = value > 1 ? value : 1;
  _gauge[1]->setValue(clamp_pct(value * 100.0L / _nSolTot));
  _gauge[0]->setValue(PCT_MAX);
}

void proDlgWin::nLoadsDone(int count) { sho_loaDone(count); }

void proDlgWin::sho_solStep(int step, int total) {
  if (total > 0) _nSolTot = total;
  set_solPct(step);
}

void proDlgWin::sho_loaDone(long double loadings) {
  Model* m = get_curModel();
  int n = m ? m->get_loaLst()->get_n() : 0;
  if (n <= 0) return;
  int pct = static_cast<int>(loadings / (0.01L * n));
  limit_range(pct, 0, PCT_MAX, "proDlg::nLoadsDone");
  _gauge[2]->setValue(pct);
}

void proDlgWin::sho_time() {
  if (!_done) _clkLast = clock_ms();
  char t[32];
  str_proTime(_clkLast - _clkStart, t, sizeof t);
  _time->setText(t);
}

QString proDlgWin::timeText() const { return _time->text(); }
QString proDlgWin::statusText() const { return _status->text(); }

void proDlgWin::cmOk() {
  Msg.rec_event(REC_DIALOG, REC_DLG, windowTitle().trimmed().toLatin1().constData());
  _cancelled = 0;
  _closed = 1;
  hand_back();
}

void proDlgWin::cmCancel() {
  _cancelled = 1;
  _closed = 1;
  hand_back();
  Msg.info("Cancelled by user");
}

bool proDlgWin::eventFilter(QObject* o, QEvent* e) {
  if (o == _btn) {
    if (e->type() == QEvent::KeyRelease) {
      auto* k = static_cast<QKeyEvent*>(e);
      _ansKey = k->key() == Qt::Key_Space ? Qt::Key_Space : 0;
      _ansDown = false;
      _ansTs = k->timestamp();
    } else if (e->type() == QEvent::MouseButtonPress) {
      _ansKey = 0;
    }
  }
  return QDialog::eventFilter(o, e);
}

void proDlgWin::hand_back() {
  if (_ansKey) keyHold::hold(_ansKey, _ansDown, _ansTs);
  _ansKey = 0;
  // The frame is active again before the dialog goes: a platform that does not pass the
  // activation on by itself would leave no window active, and the next run's dialog could
  // not take it.
  if (isActiveWindow() && parentWidget()) parentWidget()->window()->activateWindow();
  hide();
}

void proDlgWin::evReturn() {
  if (_closed) return;
  if (_finished)
    cmOk();
  else
    cmCancel();
}

void proDlgWin::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    _ansKey = e->key();
    _ansDown = true;
    _ansTs = e->timestamp();
    evReturn();
    _ansKey = 0;
  }
  e->accept();
}

void proDlgWin::closeEvent(QCloseEvent* e) {
  evReturn();
  e->accept();
}

// Escape would close the dialog behind the driver's back: only Enter and the buttons do.
void proDlgWin::reject() {}

void proDlgWin::place() {
  if (!_area) return;
  QRect a(_area->mapToGlobal(QPoint(0, 0)), _area->size());
  QSize sz = frameGeometry().size();
  int x = a.right() + 1 - sz.width();
  int y = a.top();
  if (QScreen* s = _area->screen()) {
    QRect sc = s->geometry();
    if (x + sz.width() > sc.right() + 1) x = sc.right() + 1 - sz.width();
    if (y + sz.height() > sc.bottom() + 1) y = sc.bottom() + 1 - sz.height();
    if (x < sc.left()) x = sc.left();
    if (y < sc.top()) y = sc.top();
  }
  move(x, y);
}
