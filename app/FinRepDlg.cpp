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

#include "app/GoLineDlg.h"
#include "app/QtHost.h"
#include "foundation/desk/dlgSvc.h"
#include "foundation/txtDoc.h"

namespace {

void store(char* field, size_t size, const QLineEdit* e) {
  std::snprintf(field, size, "%s", e->text().toLatin1().constData());
}

}  // namespace

FinRepDlg::FinRepDlg(QWidget* parent, FRDDasn* f)
    : ulkDlg(parent, DLG_FINDREPLACE, nullptr), _f(f) {
  for (int i = 0; i < 4; ++i)
    _ed[i] = crt_edit(i == 0 ? IDC_FIND : i == 1 ? IDC_NEW : IDC_INCLUDING + i - 2, DLG_EDIT_LIMIT);
  auto* form = new QFormLayout;
  form->addRow("&Find", _ed[0]);
  _newLabel = crt_static(IDC_NEWLABEL, "&New");
  _newLabel->setBuddy(_ed[1]);
  form->addRow(_newLabel, _ed[1]);
  auto* match = new QGroupBox("Match lines", this);
  auto* mf = new QFormLayout(match);
  mf->addRow("&Including", _ed[2]);
  mf->addRow("&Excluding", _ed[3]);

  auto* dir = new QGroupBox("Direction", this);
  auto* dl = new QVBoxLayout(dir);
  const char* dirText[3] = {"&Forward", "&Backward", "&Global"};
  for (int i = 0; i < 3; ++i) {
    _dir[i] = crt_radio(IDC_FORWARD + i, dirText[i]);
    // One of the three, as a group box of radio buttons keeps them.
    _dir[i]->setAutoExclusive(true);
    dl->addWidget(_dir[i]);
  }
  auto* opt = new QGroupBox("Options", this);
  auto* ol = new QVBoxLayout(opt);
  const char* optText[3] = {"&Case sensitive", "&Whole word", "&Prompt on replace"};
  for (int i = 0; i < 3; ++i) {
    _opt[i] = crt_check(IDC_CASE + i, optText[i]);
    ol->addWidget(_opt[i]);
  }
  QDialogButtonBox* buttons = crt_buttons(true);
  _changeAll = buttons->addButton("Change&All", QDialogButtonBox::ActionRole);
  _changeAll->setObjectName(QString::number(IDC_CHANGEALL));
  // OK for every match at once: the caller replaces them all.
  connect(_changeAll, &QPushButton::clicked, this, [this] {
    _f->_all = 1;
    accept();
    if (isVisible()) _f->_all = 0;  // refused: the find text was blank
  });

  auto* top = new QVBoxLayout(this);
  top->addLayout(form);
  top->addWidget(match);
  auto* row = new QHBoxLayout;
  row->addWidget(dir);
  row->addWidget(opt);
  top->addLayout(row);
  top->addWidget(buttons);
}

void FinRepDlg::setup() {
  _f->_all = 0;
  const char* txt[4] = {_f->_sFnd, _f->_sRep, _f->_sInc, _f->_sExc};
  for (int i = 0; i < 4; ++i) _ed[i]->setText(QString::fromLatin1(txt[i]));
  // The prefilled find text is selected: typing replaces it, as in any find box.
  _ed[0]->selectAll();
  _ed[0]->setFocus();
  const int dir[3] = {_f->_forward, _f->_backward, _f->_global};
  const int opt[3] = {_f->_case, _f->_word, _f->_prompt};
  for (int i = 0; i < 3; ++i) {
    _dir[i]->setChecked(dir[i] != 0);
    _opt[i]->setChecked(opt[i] != 0);
  }
  if (_f->_mode != 'F' && _f->_mode != 'R') return;
  const bool rep = _f->_mode == 'R';
  setWindowTitle(rep ? "Replace" : "Find");
  for (QWidget* w : {static_cast<QWidget*>(_newLabel), static_cast<QWidget*>(_ed[1]),
                     static_cast<QWidget*>(_opt[2]), static_cast<QWidget*>(_changeAll)})
    w->setVisible(rep);
}

// A find text of blanks only finds nothing: OK waits for one.
bool FinRepDlg::canClose() { return !_ed[0]->text().trimmed().isEmpty(); }

// On Cancel too: the next search starts from what the user set. Texts as typed.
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

void add_editDlgs() {
  QtHost* h = get_qtHost();
  if (!h) return;
  h->add_dialog<DLG_FINDREPLACE>([](QWidget* p, FRDDasn& f) { return new FinRepDlg(p, &f); });
  h->add_dialog<DLG_GOLINE>([](QWidget* p, txtDoc& doc) { return new GoLineDlg(p, &doc); });
}
