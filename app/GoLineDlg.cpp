// The Goto Line dialog: a line number from 1, kept within the document.
#include "app/GoLineDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "foundation/Message.h"
#include "foundation/desk/dlgSvc.h"
#include "foundation/fields.h"
#include "foundation/txtDoc.h"

GoLineDlg::GoLineDlg(QWidget* parent, txtDoc* doc)
    : ulkDlg(parent, DLG_GOLINE, "Goto Line"), _doc(doc) {
  _ed = crt_edit(IDC_GOLINE, FIELD_LEN, FLT_UINT);
  auto* form = new QFormLayout;
  form->addRow("number", _ed);
  // Typing keeps the focus in the number.
  connect(_ed, &QLineEdit::textChanged, _ed, [this] { _ed->setFocus(); });
  auto* top = new QVBoxLayout(this);
  top->addLayout(form);
  top->addWidget(crt_buttons(true));
}

void GoLineDlg::setup() {
  set_iED(_ed, _doc->get_goLin(), 0);
  _ed->setFocus();
  _ed->selectAll();
}

bool GoLineDlg::canClose() {
  int n = 0;
  if (!get_iED(_ed, &n, 1, RULE_POS)) return false;
  _doc->set_goLin(n);
  return true;
}

// On Cancel too: a valid number stays, and none may pass the last line.
void GoLineDlg::cleanup() {
  int n = 0;
  if (get_iED(_ed, &n, 0, RULE_POS)) _doc->set_goLin(n);
  if (_doc->get_goLin() > _doc->get_nLin()) {
    Msg.warn("line limited to last");
    _doc->set_goLin(_doc->get_nLin());
  }
}
