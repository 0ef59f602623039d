// View Settings: perspective, automatic zoom to the whole model, the vertical axis and the
// arrow size in percent of the screen, which becomes the program's setting.
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/ShoDlgs.h"
#include "foundation/Global.h"
#include "foundation/fields.h"
#include "plot/pltView.h"

namespace {
constexpr int ARRSIZ_WIDTH = 3;
}

VieSetDlg::VieSetDlg(QWidget* parent, pltDlgRec* rec)
    : pltRecDlg(parent, DLG_VIEWSET, "View Settings", rec) {
  auto* top = new QVBoxLayout(this);
  top->addWidget(crt_check(IDC_VIE_PERSP, "&Perspective"));
  top->addWidget(crt_check(IDC_VIE_AUTOZOOM, "&Auto zoomAll"));
  auto* up = new QGroupBox("Vertical up axis", this);
  auto* upRow = new QHBoxLayout(up);
  auto* exclusive = new QButtonGroup(this);
  for (int id : {IDC_VIE_YUP, IDC_VIE_ZUP}) {
    QRadioButton* r = crt_radio(id, id == IDC_VIE_YUP ? "&Y" : "&Z");
    r->setAutoExclusive(true);
    exclusive->addButton(r);
    upRow->addWidget(r);
  }
  top->addWidget(up);
  auto* arr = new QGroupBox("Arrow size", this);
  auto* arrRow = new QHBoxLayout(arr);
  arrRow->addWidget(crt_edit(IDC_VIE_ARRSIZ, UC_EDIT_LIMIT));
  arrRow->addWidget(new QLabel("% screen", this));
  top->addWidget(arr);
  top->addWidget(crt_buttons(true));
}

void VieSetDlg::setup() {
  const vieSetDD& r = _rec->view->_VSDD;
  check(IDC_VIE_PERSP)->setChecked(r._persp != 0);
  check(IDC_VIE_AUTOZOOM)->setChecked(r._autoZoomAll != 0);
  qobject_cast<QRadioButton*>(control(IDC_VIE_YUP))->setChecked(r._yUp != 0);
  qobject_cast<QRadioButton*>(control(IDC_VIE_ZUP))->setChecked(r._zUp != 0);
  set_iED(edit(IDC_VIE_ARRSIZ), r._arrSiz, ARRSIZ_WIDTH);
}

bool VieSetDlg::canClose() {
  vieSetDD& r = _rec->view->_VSDD;
  r._persp = check(IDC_VIE_PERSP)->isChecked();
  r._autoZoomAll = check(IDC_VIE_AUTOZOOM)->isChecked();
  r._yUp = qobject_cast<QRadioButton*>(control(IDC_VIE_YUP))->isChecked();
  r._zUp = qobject_cast<QRadioButton*>(control(IDC_VIE_ZUP))->isChecked();
  int n = 0;
  const int valid = get_iED(edit(IDC_VIE_ARRSIZ), &n, 1, RULE_NOTNEG);
  if (valid) r._arrSiz = n;
  if (!valid || n >= ARRSIZ_MAX) return false;
  set_arrSiz(n);
  return true;
}
