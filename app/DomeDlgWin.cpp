// The dome dialog on Qt: builds the edits with the characters each admits and hands their
// changes and OK to DomeDlg.
#include "app/DomeDlgWin.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/QtHost.h"
#include "model/Model.h"

namespace {

struct domeEdit {
  int id;
  const char* label;
  const char* filter;  // null: shown only, the user cannot edit it
};
const domeEdit domeEdits[] = {
    {IDC_DOME_RADIUS, "Radius [m]", FLT_UREAL}, {IDC_DOME_CHORD, "Chord [m]", nullptr},
    {IDC_DOME_ORDER, "Order", FLT_UINT},        {IDC_DOME_NODES, "Nodes", nullptr},
    {IDC_DOME_BASE, "Base [m]", FLT_REAL},
};

}  // namespace

DomeDlgWin::DomeDlgWin(QWidget* parent, domeBlk* rec)
    : ulkDlg(parent, DLG_DOME, "Dome"), _dlg(rec, this) {
  auto* form = new QFormLayout;
  for (const domeEdit& d : domeEdits) {
    QLineEdit* e = _eds[d.id - IDC_DOME_RADIUS] = crt_edit(d.id, DOME_TEXT_LIMIT, d.filter);
    e->setEnabled(d.filter != nullptr);
    form->addRow(d.label, e);
  }
  auto* top = new QVBoxLayout(this);
  top->addLayout(form);
  top->addWidget(crt_buttons(true));
  // The program's own writes fire these too, so the set-up shows the chord with 3 decimals.
  connect(edit(IDC_DOME_RADIUS), &QLineEdit::textChanged, this, [this] { _dlg.EvRadiusChange(); });
  connect(edit(IDC_DOME_ORDER), &QLineEdit::textChanged, this, [this] { _dlg.EvOrderChange(); });
  connect(edit(IDC_DOME_BASE), &QLineEdit::textChanged, this, [this] { _dlg.EvBaseChange(); });
}

QLineEdit* DomeDlgWin::edit(int id) const {
  return id >= IDC_DOME_RADIUS && id <= IDC_DOME_BASE ? _eds[id - IDC_DOME_RADIUS] : nullptr;
}

std::string DomeDlgWin::get_text(int id) const {
  QLineEdit* e = edit(id);
  return e ? e->text().toLatin1().toStdString() : std::string();
}

void DomeDlgWin::set_text(int id, const std::string& txt) {
  if (QLineEdit* e = edit(id)) e->setText(QString::fromLatin1(txt.c_str()));
}

void install_domeDlg(QtHost* h) {
  h->add_dialog<DLG_DOME>(
      [](QWidget* parent, domeBlk& rec) { return new DomeDlgWin(parent, &rec); });
}
