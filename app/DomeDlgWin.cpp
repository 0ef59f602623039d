// The dome dialog on Qt: builds the edits, lets through only the characters each admits, and
// hands their changes and OK to DomeDlg.
#include "app/DomeDlgWin.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "app/QtHost.h"
#include "app/ulkFrm.h"
#include "foundation/Global.h"
#include "model/Model.h"

namespace {

struct domeEdit {
  int id;
  const char* label;
  const char* chars;  // the admitted characters; none for a field the user cannot edit
};
const domeEdit domeEdits[] = {
    {IDC_DOME_RADIUS, "Radius [m]", "0-9."}, {IDC_DOME_CHORD, "Chord [m]", nullptr},
    {IDC_DOME_ORDER, "Order", "0-9"},        {IDC_DOME_NODES, "Nodes", nullptr},
    {IDC_DOME_BASE, "Base [m]", "0-9.-"},
};

}  // namespace

DomeDlgWin::DomeDlgWin(QWidget* parent, domeBlk* rec) : QDialog(parent), _dlg(rec, this) {
  setWindowTitle("Dome");
  setObjectName(QString::number(IDD_DOME));
  auto* form = new QFormLayout;
  for (const domeEdit& d : domeEdits) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::number(d.id));
    e->setMaxLength(DOME_TEXT_LIMIT - 1);
    if (d.chars)
      e->setValidator(
          new QRegularExpressionValidator(QRegularExpression(QString("[%1]*").arg(d.chars)), e));
    else
      e->setEnabled(false);
    form->addRow(d.label, e);
  }
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                   QDialogButtonBox::Help);
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* top = new QVBoxLayout(this);
  top->addLayout(form);
  top->addWidget(box);
  // Like the program's own writes, a user's change of radius or order updates chord and nodes.
  connect(edit(IDC_DOME_RADIUS), &QLineEdit::textChanged, this, [this] { _dlg.EvRadiusChange(); });
  connect(edit(IDC_DOME_ORDER), &QLineEdit::textChanged, this, [this] { _dlg.EvOrderChange(); });
  _dlg.SetupWindow();
}

QLineEdit* DomeDlgWin::edit(int id) const { return findChild<QLineEdit*>(QString::number(id)); }

std::string DomeDlgWin::get_text(int id) const {
  QLineEdit* e = edit(id);
  return e ? e->text().toLatin1().toStdString() : std::string();
}

void DomeDlgWin::set_text(int id, const std::string& txt) {
  if (QLineEdit* e = edit(id)) e->setText(QString::fromLatin1(txt.c_str()));
}

void DomeDlgWin::accept() {
  if (_dlg.CanClose()) QDialog::accept();
}

namespace {

int run_domeDlg(Model* m) {
  QtHost* h = get_qtHost();
  DomeDlgWin dlg(h ? h->get_frame() : nullptr, &m->_dome);
  return dlg.exec() == QDialog::Accepted ? 1 : 0;
}

const DomeHooks domeHooks{&run_domeDlg};

}  // namespace

void install_domeDlg() { set_domeHooks(&domeHooks); }
