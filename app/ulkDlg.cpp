// The dialog base: the life of a dialog (set-up on show, check on OK, clean-up on every way
// out), controls bound by id, and the helpers that move numbers between record and controls.
#include "app/ulkDlg.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <cstdio>
#include <cstring>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/fields.h"
#include "foundation/fmtC.h"
#include "foundation/desk/recIds.h"
#include "foundation/strFun.h"

const char* const FLT_UINT = "0-9";
const char* const FLT_UREAL = "0-9.";
const char* const FLT_REAL = "0-9.-";

namespace {
// A filter admits any run of its characters, in any order: the converters judge the form.
QValidator* make_filter(const char* filter, QObject* parent) {
  QString set = QString::fromLatin1(filter);
  // '-' last in the set stands for itself; escape it all the same to be safe from reordering.
  set.replace("-9", "\x01");
  set.replace("-", "\\-");
  set.replace("\x01", "-9");
  set.replace(".", "\\.");
  return new QRegularExpressionValidator(QRegularExpression("[" + set + "]*"), parent);
}

QString id_name(int id) { return QString::number(id); }
}  // namespace

ulkDlg::ulkDlg(QWidget* parent, int dlgId, const char* caption) : QDialog(parent), _dlgId(dlgId) {
  setObjectName(id_name(dlgId));
  if (caption && *caption) setWindowTitle(QString::fromLatin1(caption));
}

int ulkDlg::execute() { return exec() == QDialog::Accepted ? DLG_IDOK : DLG_IDCANCEL; }

QWidget* ulkDlg::control(int id) const { return findChild<QWidget*>(id_name(id)); }

void ulkDlg::accept() {
  if (!canClose()) return;
  QDialog::accept();
}

namespace {
// The controls a user sets, named by their ids; an editable combo's own edit is the combo's.
template <class F>
void each_control(ulkDlg* d, F f) {
  for (QWidget* w : d->findChildren<QWidget*>()) {
    bool num = false;
    const int id = w->objectName().toInt(&num);
    if (!num || id <= 0) continue;
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) ||
        qobject_cast<QComboBox*>(w) ||
        (qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w->parentWidget())))
      f(id, w);
  }
}
}  // namespace

void ulkDlg::rec_controls(int r) {
  if (!get_record() || get_playback() || is_batchRun()) return;
  const std::string title = std::to_string(_dlgId);
  each_control(this, [&](int id, QWidget* w) {
    QString v;
    if (auto* b = qobject_cast<QAbstractButton*>(w))
      v = b->isChecked() ? "1" : "0";
    else if (auto* c = qobject_cast<QComboBox*>(w))
      v = c->currentText();
    else if (auto* e = qobject_cast<QLineEdit*>(w))
      v = e->text();
    Msg.rec_eventTxt(static_cast<unsigned>(id), REC_DLG, v.toLatin1().constData(), title.c_str());
  });
  Msg.rec_event(r == QDialog::Accepted ? DLG_IDOK : DLG_IDCANCEL, REC_DLG, title.c_str());
}

void ulkDlg::play_control(int id, const std::string& value) {
  QWidget* w = control(id);
  const QString v = QString::fromLatin1(value.c_str());
  if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    // Clicked as the user did, so that what hangs on the click follows.
    if (b->isCheckable() && b->isChecked() != (value == "1")) b->click();
  } else if (auto* c = qobject_cast<QComboBox*>(w)) {
    const int i = c->findText(v);
    if (i >= 0)
      c->setCurrentIndex(i);
    else
      c->setEditText(v);
  } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
    e->setText(v);
  }
}

void ulkDlg::done(int r) {
  rec_controls(r);
  cleanup();
  _setupDone = false;
  QDialog::done(r);
}

void ulkDlg::showEvent(QShowEvent* e) {
  if (!_setupDone) {
    setup();
    _setupDone = true;
  }
  // The button box orders its buttons as the platform lays them out (Cancel before OK on
  // X11): Tab from the last field must reach OK first, or Enter lands on Cancel.
  QWidget* ok = control(DLG_IDOK);
  QWidget* cancel = control(DLG_IDCANCEL);
  if (ok && cancel) QWidget::setTabOrder(ok, cancel);
  QDialog::showEvent(e);
}

QLineEdit* ulkDlg::crt_edit(int id, int limit, const char* filter) {
  auto* e = new QLineEdit(this);
  e->setObjectName(id_name(id));
  if (limit > 1) e->setMaxLength(limit - 1);
  if (filter) e->setValidator(make_filter(filter, e));
  return e;
}

QCheckBox* ulkDlg::crt_check(int id, const char* text) {
  auto* c = new QCheckBox(QString::fromLatin1(text ? text : ""), this);
  c->setObjectName(id_name(id));
  return c;
}

QComboBox* ulkDlg::crt_combo(int id, int limit) {
  auto* c = new QComboBox(this);
  c->setObjectName(id_name(id));
  c->setEditable(true);
  if (limit > 1) c->lineEdit()->setMaxLength(limit - 1);
  return c;
}

QRadioButton* ulkDlg::crt_radio(int id, const char* text) {
  auto* r = new QRadioButton(QString::fromLatin1(text ? text : ""), this);
  r->setObjectName(id_name(id));
  // Radio buttons without a group: each dialog decides what excludes what.
  r->setAutoExclusive(false);
  return r;
}

QLabel* ulkDlg::crt_static(int id, const char* text) {
  auto* l = new QLabel(QString::fromLatin1(text ? text : ""), this);
  l->setObjectName(id_name(id));
  return l;
}

QDialogButtonBox* ulkDlg::crt_buttons(bool help) {
  auto* box = new QDialogButtonBox(this);
  QPushButton* ok = box->addButton(QDialogButtonBox::Ok);
  ok->setObjectName(id_name(DLG_IDOK));
  ok->setDefault(true);
  box->addButton(QDialogButtonBox::Cancel)->setObjectName(id_name(DLG_IDCANCEL));
  if (help) {
    // No dialog has help: the button is there as in the layout, and greyed.
    QPushButton* h = box->addButton(QDialogButtonBox::Help);
    h->setObjectName(id_name(DLG_IDHELP));
    h->setEnabled(false);
  }
  connect(box, &QDialogButtonBox::accepted, this, &ulkDlg::accept);
  connect(box, &QDialogButtonBox::rejected, this, &ulkDlg::reject);
  return box;
}

// ------------------------------------------------------------------------------ writers

void set_iTS(QLabel* s, int v, int width) {
  if (!s) {
    Msg.bug("set_iTS( 0)");
    return;
  }
  char buf[FIELD_LEN];
  std::snprintf(buf, sizeof buf, "%*d", width, v);
  s->setText(buf);
}

void set_iED(QLineEdit* e, int v, int width) {
  if (!e) {
    Msg.bug("set_iED( 0)");
    return;
  }
  char buf[FIELD_LEN];
  std::snprintf(buf, sizeof buf, "%*d", width, v);
  e->setText(buf);
}

void set_rED(QLineEdit* e, long double v, int width, int decimals) {
  if (!e) {
    Msg.bug("set_rED( 0)");
    return;
  }
  char buf[REALSTR_LEN];
  snprintfC(buf, sizeof buf, "%*.*f", width, decimals, static_cast<double>(static_cast<float>(v)));
  e->setText(buf);
}

void set_chkEna(QCheckBox* c, bool checked, bool enabled) {
  if (!c) return;
  c->setChecked(checked);
  c->setEnabled(enabled);
}

// ------------------------------------------------------------------------------ readers

char* get_sED(QLineEdit* e, char* buf, int size, int trim) {
  if (!e || !buf || size < 1) {
    Msg.bug("get_sED( 0)");
    return nullptr;
  }
  QByteArray t = e->text().toLatin1();
  std::snprintf(buf, static_cast<size_t>(size), "%s", t.constData());
  char* s = buf;
  if (trim) {
    while (*s == ' ' || *s == '\t') ++s;
    size_t n = std::strlen(s);
    while (n && (s[n - 1] == ' ' || s[n - 1] == '\t')) s[--n] = 0;
    if (s != buf) std::memmove(buf, s, std::strlen(s) + 1);
  }
  return *buf ? buf : nullptr;
}

int get_rED(QLineEdit* e, long double* out, int report, int rules) {
  char buf[FIELD_LEN];
  if (!e) {
    Msg.bug("get_sED( 0)");
    return 0;
  }
  // An empty field is 0, which the rules may still refuse.
  if (!get_sED(e, buf, sizeof buf, 1)) std::snprintf(buf, sizeof buf, "0");
  return cnv_real(buf, out, 1.0L, report, rules);
}

int get_iED(QLineEdit* e, int* out, int report, int rules) {
  char buf[FIELD_LEN];
  if (!e) {
    Msg.bug("get_sED( 0)");
    return 0;
  }
  if (!get_sED(e, buf, sizeof buf, 1)) *buf = 0;
  return cnv_int(buf, out, report, rules);
}

namespace {
constexpr const char* SHOWN_TEXT = "ulkShownText";
constexpr const char* SHOWN_VALUE = "ulkShownValue";
}  // namespace

void show_rED(QLineEdit* e, long double v, int width, int decimals) {
  if (!e) {
    Msg.bug("set_rED( 0)");
    return;
  }
  char buf[REALSTR_LEN], exact[FIELD_LEN];
  snprintfC(buf, sizeof buf, "%*.*f", width, decimals, static_cast<double>(static_cast<float>(v)));
  snprintfC(exact, sizeof exact, "%.21Lg", v);
  // Before the text: the edit's change handler reads it back at once.
  e->setProperty(SHOWN_TEXT, QString::fromLatin1(buf));
  e->setProperty(SHOWN_VALUE, QString::fromLatin1(exact));
  e->setText(buf);
}

int read_rED(QLineEdit* e, long double* out, int report, int rules) {
  if (e && e->property(SHOWN_TEXT).isValid() && e->property(SHOWN_TEXT).toString() == e->text()) {
    QByteArray exact = e->property(SHOWN_VALUE).toString().toLatin1();
    return cnv_real(exact.constData(), out, 1.0L, report, rules);
  }
  return get_rED(e, out, report, rules);
}
