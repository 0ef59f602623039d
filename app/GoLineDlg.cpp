// The Goto Line dialog: a line number from 1, kept within the document.
#include "app/GoLineDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "foundation/Message.h"
#include "foundation/fields.h"
#include "foundation/txtDoc.h"

namespace {
// Reads the edit as a line number above 0; report as cnv_int takes it.
int read_line(const QLineEdit* e, int* out, int report) {
  const QByteArray t = e->text().trimmed().toLatin1().left(FIELD_LEN - 1);
  return cnv_int(t.constData(), out, report, RULE_POS);
}
}  // namespace

GoLineDlg::GoLineDlg(QWidget* parent, txtDoc* doc) : QDialog(parent), _doc(doc) {
  setWindowTitle("Goto Line");
  _ed = new QLineEdit(QString::number(doc->get_goLin()));
  _ed->setObjectName(QString::number(IDC_GOLINE));
  _ed->setMaxLength(FIELD_LEN - 1);
  _ed->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), _ed));
  auto* form = new QFormLayout;
  form->addRow("number", _ed);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                       QDialogButtonBox::Help);
  buttons->button(QDialogButtonBox::Help)->setEnabled(false);
  connect(buttons, &QDialogButtonBox::accepted, this, &GoLineDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &GoLineDlg::reject);
  // Typing keeps the focus in the number.
  connect(_ed, &QLineEdit::textChanged, _ed, [this] { _ed->setFocus(); });
  auto* top = new QVBoxLayout(this);
  top->addLayout(form);
  top->addWidget(buttons);
  _ed->setFocus();
  _ed->selectAll();
}

void GoLineDlg::accept() {
  int n = 0;
  if (!read_line(_ed, &n, 1)) return;
  _doc->set_goLin(n);
  QDialog::accept();
}

void GoLineDlg::done(int r) {
  int n = 0;
  if (read_line(_ed, &n, 0)) _doc->set_goLin(n);
  if (_doc->get_goLin() > _doc->get_nLin()) {
    Msg.warn("line limited to last");
    _doc->set_goLin(_doc->get_nLin());
  }
  QDialog::done(r);
}
