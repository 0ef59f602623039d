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
// setup() copies the view's _VSDD record into the controls, and canClose() copies them back when
// the dialog is to close. The arrow size goes further than the record: once accepted, it is also
// passed to set_arrSiz().
constexpr int ARRSIZ_WIDTH = 3;
}

VieSetDlg::VieSetDlg(QWidget* parent, pltDlgRec* rec)
    : pltRecDlg(parent, DLG_VIEWSET, "View Settings", rec) {
  auto* top = new QVBoxLayout(this);
  top->addWidget(_persp = crt_check(IDC_VIE_PERSP, "&Perspective"));
  top->addWidget(_autoZoom = crt_check(IDC_VIE_AUTOZOOM, "&Auto zoomAll"));
  auto* up = new QGroupBox("Vertical up axis", this);
  auto* upRow = new QHBoxLayout(up);
  auto* exclusive = new QButtonGroup(this);
  _yUp = crt_radio(IDC_VIE_YUP, "&Y");
  _zUp = crt_radio(IDC_VIE_ZUP, "&Z");
  // The shared button group makes the two axes exclude each other, so checking one unchecks the
  // other.
  for (QRadioButton* r : {_yUp, _zUp}) {
    r->setAutoExclusive(true);
    exclusive->addButton(r);
    upRow->addWidget(r);
  }
  top->addWidget(up);
  auto* arr = new QGroupBox("Arrow size", this);
  auto* arrRow = new QHBoxLayout(arr);
  arrRow->addWidget(_arrSiz = crt_edit(IDC_VIE_ARRSIZ, UC_EDIT_LIMIT));
  arrRow->addWidget(new QLabel("% screen", this));
  top->addWidget(arr);
  top->addWidget(crt_buttons(true));
}

void VieSetDlg::setup() {
  const vieSetDD& r = _rec->view->_VSDD;
  _persp->setChecked(r._persp != 0);
  _autoZoom->setChecked(r._autoZoomAll != 0);
  _yUp->setChecked(r._yUp != 0);
  _zUp->setChecked(r._zUp != 0);
  set_iED(_arrSiz, r._arrSiz, ARRSIZ_WIDTH);
}

// The check also does the storing. Boxes and axis go into the record before the arrow size is
// read, so they are kept even when the size is refused. set_arrSiz() is reached just for sizes
// from 0 up to, but not including, ARRSIZ_MAX.
bool VieSetDlg::canClose() {
  vieSetDD& r = _rec->view->_VSDD;
  r._persp = _persp->isChecked();
  r._autoZoomAll = _autoZoom->isChecked();
  r._yUp = _yUp->isChecked();
  r._zUp = _zUp->isChecked();
  int n = 0;
  const int valid = get_iED(_arrSiz, &n, 1, RULE_NOTNEG);
  if (valid) r._arrSiz = n;
  if (!valid || n >= ARRSIZ_MAX) return false;
  set_arrSiz(n);
  return true;
}
