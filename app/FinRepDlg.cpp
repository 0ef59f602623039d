// The Find and Replace dialog: texts and options in from the settings, back on OK and Cancel.
#include "app/FinRepDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cstdio>

#include "foundation/txtDoc.h"

namespace {

template <class W>
W* named(W* w, int id) {
  w->setObjectName(QString::number(id));
  return w;
}

QLineEdit* edit(int id, const char* text) {
  auto* e = named(new QLineEdit(QString::fromLatin1(text)), id);
  e->setMaxLength(DLG_EDIT_LEN);
  return e;
}

void store(char* field, size_t size, const QLineEdit* e) {
  std::snprintf(field, size, "%s", e->text().toLatin1().constData());
}

}  // namespace

FinRepDlg::FinRepDlg(QWidget* parent, FRDDasn* f) : QDialog(parent), _f(f) {
  auto* form = new QFormLayout;
  _ed[0] = edit(IDC_FIND, f->_sFnd);
  _ed[1] = edit(IDC_NEW, f->_sRep);
  _ed[2] = edit(IDC_INCLUDING, f->_sInc);
  _ed[3] = edit(IDC_EXCLUDING, f->_sExc);
  form->addRow("&Find", _ed[0]);
  _newLabel = named(new QLabel("&New"), IDC_NEWLABEL);
  _newLabel->setBuddy(_ed[1]);
  form->addRow(_newLabel, _ed[1]);
  auto* match = new QGroupBox("Match lines");
  auto* mf = new QFormLayout(match);
  mf->addRow("&Including", _ed[2]);
  mf->addRow("&Excluding", _ed[3]);

  auto* dir = new QGroupBox("Direction");
  auto* dl = new QVBoxLayout(dir);
  const char* dirText[3] = {"&Forward", "&Backward", "&Global"};
  const int* dirVal[3] = {&f->_forward, &f->_backward, &f->_global};
  for (int i = 0; i < 3; ++i) {
    _dir[i] = named(new QRadioButton(dirText[i]), IDC_FORWARD + i);
    _dir[i]->setChecked(*dirVal[i] != 0);
    dl->addWidget(_dir[i]);
  }
  auto* opt = new QGroupBox("Options");
  auto* ol = new QVBoxLayout(opt);
  const char* optText[3] = {"&Case sensitive", "&Whole word", "&Prompt on replace"};
  const int* optVal[3] = {&f->_case, &f->_word, &f->_prompt};
  for (int i = 0; i < 3; ++i) {
    _opt[i] = named(new QCheckBox(optText[i]), IDC_CASE + i);
    _opt[i]->setChecked(*optVal[i] != 0);
    ol->addWidget(_opt[i]);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                       QDialogButtonBox::Help);
  // Change All has no handler: it is shown and does nothing.
  _changeAll = named(buttons->addButton("Change&All", QDialogButtonBox::ActionRole), IDC_CHANGEALL);
  buttons->button(QDialogButtonBox::Help)->setEnabled(false);
  connect(buttons, &QDialogButtonBox::accepted, this, &FinRepDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &FinRepDlg::reject);

  auto* top = new QVBoxLayout(this);
  top->addLayout(form);
  top->addWidget(match);
  auto* row = new QHBoxLayout;
  row->addWidget(dir);
  row->addWidget(opt);
  top->addLayout(row);
  top->addWidget(buttons);

  if (f->_mode == 'F' || f->_mode == 'R') {
    const bool rep = f->_mode == 'R';
    setWindowTitle(rep ? "Replace" : "Find");
    for (QWidget* w : {static_cast<QWidget*>(_newLabel), static_cast<QWidget*>(_ed[1]),
                       static_cast<QWidget*>(_opt[2]), static_cast<QWidget*>(_changeAll)})
      w->setVisible(rep);
  }
}

void FinRepDlg::accept() {
  // A find text of blanks only finds nothing: OK waits for one.
  if (_ed[0]->text().trimmed().isEmpty()) return;
  QDialog::accept();
}

void FinRepDlg::done(int r) {
  cleanup();
  QDialog::done(r);
}

// On Cancel too: the next search starts from what the user set.
void FinRepDlg::cleanup() {
  store(_f->_sFnd, sizeof _f->_sFnd, _ed[0]);
  store(_f->_sRep, sizeof _f->_sRep, _ed[1]);
  store(_f->_sInc, sizeof _f->_sInc, _ed[2]);
  store(_f->_sExc, sizeof _f->_sExc, _ed[3]);
  _f->_forward = _dir[0]->isChecked();
  _f->_backward = _dir[1]->isChecked();
  _f->_global = _dir[2]->isChecked();
  _f->_case = _opt[0]->isChecked();
  _f->_word = _opt[1]->isChecked();
  _f->_prompt = _opt[2]->isChecked();
}
