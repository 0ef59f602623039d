// The Show Plane dialog on Qt: the controls of template 404, the handlers that apply the plane
// at once, picks and keys of the plot window, and what the record keeps on every way out.
#include "app/ShoPlnDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cstring>

#include "foundation/Global.h"
#include "foundation/fields.h"
#include "model/Model.h"
#include "plot/pltPlane.h"
#include "plot/pltView.h"

namespace {
// Edits, picks and keys lead to apply(), where def_plane() turns the controls into a plnDef for
// def_plnFilter(); if that succeeds, member visibility is updated and the plot redrawn. The view's
// _SPDD record seeds the controls in setup() and is written back by cleanup(), and several
// handlers and mov_plane() also write it on the way. Handlers that apply the plane test
// setup_done() first, since setup() itself changes texts they listen to. A pick goes to the
// checked axes if there are any, otherwise to the joint or member names in turn, with _joiCnt and
// _memCnt marking the next edit to fill.
const char* const axisText[N_AXES] = {"global &X", "global &Y", "global &Z"};
constexpr int PLN_COO_DEC = 2;   // coordinates and thickness at set-up
constexpr int PLN_MOVE_DEC = 3;  // after a pick or a key
// Factors for one key step of the thickness: 2.000 grows to 2.100 or shrinks to 1.900. The two do
// not cancel, as 1.05 * 0.95 = 0.9975, and a thickness of 0 stays 0 under both.
constexpr long double PLN_GROW = 1.05L, PLN_SHRINK = 0.95L;
}  // namespace

ShoPlnDlg::ShoPlnDlg(QWidget* parent, pltDlgRec* rec)
    : ulkDlg(parent, DLG_SHOPLANE, "Show Plane"), _rec(rec) {
  setModal(false);
  auto* grid = new QGridLayout;
  QComboBox* list = crt_combo(IDC_PLN_LIST, PLN_TEXT_LIMIT);
  list->setEditable(false);
  grid->addWidget(list, 0, 0, 1, 4);
  for (int k = 0; k < N_AXES; ++k) {
    _axisOn[k] = crt_check(IDC_PLN_XON + k, axisText[k]);
    _coo[k] = crt_edit(IDC_PLN_X + k, PLN_TEXT_LIMIT);
    grid->addWidget(_axisOn[k], 1 + k, 0);
    grid->addWidget(_coo[k], 1 + k, 1);
    // k is captured by value because the handler runs after the loop has ended. The signal clicked
    // is not raised by setChecked(), so handlers may set boxes without calling themselves;
    // textChanged does answer to texts set by the program, and pick_coords() relies on that.
    connect(_axisOn[k], &QCheckBox::clicked, this, [this, k] { axis_clicked(k); });
    connect(_coo[k], &QLineEdit::textChanged, this, [this, k] { coo_changed(k); });
  }
  _memOn = crt_check(IDC_PLN_MEMON, "&Members");
  grid->addWidget(_memOn, 4, 0);
  for (int k = 0; k < N_PLN_MEM; ++k)
    grid->addWidget(_mem[k] = crt_edit(IDC_PLN_MEM1 + k, PLN_TEXT_LIMIT), 4, 1 + k);
  _joiOn = crt_check(IDC_PLN_JOION, "&Joints");
  grid->addWidget(_joiOn, 5, 0);
  for (int k = 0; k < N_PLN_JOI; ++k)
    grid->addWidget(_joi[k] = crt_edit(IDC_PLN_JOI1 + k, PLN_TEXT_LIMIT), 5, 1 + k);
  // Capturing this rather than the counter lets each click read the counter as it stands at that
  // moment.
  connect(_memOn, &QCheckBox::clicked, this, [this] { names_clicked(_memOn, _mem, _memCnt); });
  connect(_joiOn, &QCheckBox::clicked, this, [this] { names_clicked(_joiOn, _joi, _joiCnt); });
  _thick = crt_edit(IDC_PLN_THICK, PLN_TEXT_LIMIT);
  auto* thickLabel = new QLabel("&Thickness", this);
  thickLabel->setBuddy(_thick);
  grid->addWidget(thickLabel, 6, 0);
  grid->addWidget(_thick, 6, 1);
  connect(_thick, &QLineEdit::textChanged, this, [this] {
    long double t;
    if (setup_done() && read_rED(_thick, &t, 1, RULE_NOTNEG)) apply(false);
  });
  _complIn = crt_radio(IDC_PLN_COMPLIN, "&Compl.in");
  _partIn = crt_radio(IDC_PLN_PARTIN, "&Part.in");
  grid->addWidget(_complIn, 7, 0);
  grid->addWidget(_partIn, 7, 1);
  connect(_complIn, &QRadioButton::clicked, this, [this] { in_clicked(true); });
  connect(_partIn, &QRadioButton::clicked, this, [this] { in_clicked(false); });
  auto* all = new QPushButton("&All", this);
  all->setObjectName(QString::number(IDC_PLN_ALL));
  all->setAutoDefault(false);
  grid->addWidget(all, 7, 3);
  connect(all, &QPushButton::clicked, this, [this] {
    if (_rec->view) _rec->view->sho_allPlnJoi();
    if (_rec->refresh) _rec->refresh(false);
    done(QDialog::Rejected);
  });
  auto* top = new QVBoxLayout(this);
  top->addLayout(grid);
  QDialogButtonBox* buttons = crt_buttons(true);
  _ok = buttons->button(QDialogButtonBox::Ok);
  top->addWidget(buttons);
}

void ShoPlnDlg::show_dlg() {
  if (isVisible()) {
    raise();
    activateWindow();
    return;
  }
  show();
}

// The controls are loaded first and the plane is applied once at the end, from the complete set.
// An axis that is off gets an empty edit whatever coordinate its record holds, and the next picked
// name goes into the first edit again.
void ShoPlnDlg::setup() {
  plnSetDD& r = _rec->view->_SPDD;
  const int32_t on[N_AXES] = {r._xOn, r._yOn, r._zOn};
  const long double coo[N_AXES] = {r._x, r._y, r._z};
  for (int k = 0; k < N_AXES; ++k) {
    _axisOn[k]->setChecked(on[k] != 0);
    if (on[k])
      show_rED(_coo[k], coo[k], 1, PLN_COO_DEC);
    else
      _coo[k]->clear();
  }
  _memOn->setChecked(r._memOn != 0);
  _joiOn->setChecked(r._joiOn != 0);
  for (int k = 0; k < N_PLN_MEM; ++k) _mem[k]->setText(r._sMem[k]);
  for (int k = 0; k < N_PLN_JOI; ++k) _joi[k]->setText(r._sJoi[k]);
  _joiCnt = _memCnt = 0;
  show_rED(_thick, r._thick, 1, PLN_COO_DEC);
  _complIn->setChecked(r._complIn != 0);
  _partIn->setChecked(r._partIn != 0);
  apply(false);
}

// Without a view or a model there is nothing to filter and the answer is true. An unreadable
// thickness makes the plane invalid, whereas a checked axis with an unreadable coordinate just
// takes no part: with X at 5 and Y unreadable, the filter gets X alone.
bool ShoPlnDlg::def_plane() {
  pltView* v = _rec->view;
  if (!v || !v->get_model()) return true;
  plnDef d;
  if (!read_rED(_thick, &d.thick, 1, RULE_NOTNEG)) return false;
  for (int k = 0; k < N_AXES; ++k)
    d.on[k] = _axisOn[k]->isChecked() && read_rED(_coo[k], &d.coo[k], 1, RULE_NONE);
  char joi[N_PLN_JOI][NAME_LEN], mem[N_PLN_MEM][NAME_LEN];
  d.joints = _joiOn->isChecked();
  for (int k = 0; k < N_PLN_JOI; ++k) d.joi[k] = get_sED(_joi[k], joi[k], NAME_LEN, 1);
  d.members = _memOn->isChecked();
  for (int k = 0; k < N_PLN_MEM; ++k) d.mem[k] = get_sED(_mem[k], mem[k], NAME_LEN, 1);
  return def_plnFilter(*v, d) != 0;
}

bool ShoPlnDlg::apply(bool now) {
  bool valid = def_plane();
  if (valid) {
    if (_rec->view) _rec->view->upd_memVis();
    if (_rec->refresh) _rec->refresh(now);
  }
  _ok->setVisible(valid);
  return valid;
}

void ShoPlnDlg::axis_clicked(int k) {
  if (!setup_done()) return;
  plnSetDD& r = _rec->view->_SPDD;
  // The record decides the new state and the box is then set to match it, so the two agree after
  // the click even if they differed before.
  int32_t* on[N_AXES] = {&r._xOn, &r._yOn, &r._zOn};
  *on[k] = !*on[k];
  _axisOn[k]->setChecked(*on[k] != 0);
  if (*on[k]) {
    _coo[k]->setFocus();
    apply(false);
  }
}

void ShoPlnDlg::coo_changed(int k) {
  if (!setup_done()) return;
  // Text that does not read as a number, as may happen halfway through typing, leaves the record
  // and the plane as they were.
  long double v;
  if (!read_rED(_coo[k], &v, 0, RULE_NONE)) return;
  plnSetDD& r = _rec->view->_SPDD;
  long double* coo[N_AXES] = {&r._x, &r._y, &r._z};
  int32_t* on[N_AXES] = {&r._xOn, &r._yOn, &r._zOn};
  *coo[k] = v;
  // The record follows the box, so that the next click on it unchecks it.
  *on[k] = 1;
  _axisOn[k]->setChecked(true);
  apply(false);
}

void ShoPlnDlg::names_clicked(const QCheckBox* box, QLineEdit* const* names, int counter) {
  // The box has toggled itself already: checking it puts the caret where the next pick goes.
  if (box->isChecked()) names[counter]->setFocus();
}

void ShoPlnDlg::in_clicked(bool complete) {
  if (!setup_done()) return;
  plnSetDD& r = _rec->view->_SPDD;
  r._complIn = complete;
  r._partIn = !complete;
  _complIn->setChecked(complete);
  _partIn->setChecked(!complete);
  apply(false);
}

// With EXIT_ENDING set the plane is not checked, so an invalid one cannot hold up the close.
bool ShoPlnDlg::canClose() {
  if (get_exitFlags() & EXIT_ENDING) return true;
  return apply(false);
}

// A coordinate or thickness that cannot be read keeps its former value in the record, but a name
// that cannot be read is stored as an empty string.
void ShoPlnDlg::cleanup() {
  plnSetDD& r = _rec->view->_SPDD;
  int32_t* on[N_AXES] = {&r._xOn, &r._yOn, &r._zOn};
  long double* coo[N_AXES] = {&r._x, &r._y, &r._z};
  for (int k = 0; k < N_AXES; ++k) {
    *on[k] = _axisOn[k]->isChecked();
    long double v;
    if (read_rED(_coo[k], &v, 0, RULE_NONE)) *coo[k] = v;
  }
  r._memOn = _memOn->isChecked();
  r._joiOn = _joiOn->isChecked();
  for (int k = 0; k < N_PLN_MEM; ++k)
    if (!get_sED(_mem[k], r._sMem[k], NAME_LEN, 1)) r._sMem[k][0] = 0;
  for (int k = 0; k < N_PLN_JOI; ++k)
    if (!get_sED(_joi[k], r._sJoi[k], NAME_LEN, 1)) r._sJoi[k][0] = 0;
  long double t;
  if (read_rED(_thick, &t, 1, RULE_NOTNEG)) r._thick = t;
  r._complIn = _complIn->isChecked();
  r._partIn = _partIn->isChecked();
}

bool ShoPlnDlg::pick_coords(const point& p) {
  bool any = false;
  for (int k = 0; k < N_AXES; ++k)
    if (_axisOn[k]->isChecked()) {
      // The edit's change handler stores the coordinate and applies the plane.
      show_rED(_coo[k], p.get_coo(k), 1, PLN_MOVE_DEC);
      any = true;
    }
  // The change handlers refresh with false, and not at all where the new text equals the old one;
  // this single call with true follows once all checked axes are set.
  if (any && _rec->refresh) _rec->refresh(true);
  return any;
}

// Joint numbers start at 1. The name edits have no change handler, so the plane is applied here:
// at the third joint, or sooner if a member pick is pending. One member and then one joint leave
// both counters at 1, and the joint applies the plane. After the third joint the next pick
// overwrites the first name.
void ShoPlnDlg::set_joi(int i) {
  Model* m = _rec->view ? _rec->view->get_model() : nullptr;
  if (!isVisible() || !m || i < 1 || i > m->get_joiLst()->get_n()) return;
  point p;
  if (!m->get_joiPnt(i, p)) return;
  if (pick_coords(p)) return;
  _joiOn->setChecked(true);
  _joi[_joiCnt]->setText(m->get_joiNme(i));
  if (++_joiCnt == N_PLN_JOI) {
    _joiCnt = 0;
    apply(false);
  } else if (_memCnt) {
    apply(false);
  }
}

void ShoPlnDlg::set_mem(int mi) {
  Model* m = _rec->view ? _rec->view->get_model() : nullptr;
  if (!isVisible() || !m || mi < 1 || mi > m->get_memLst()->get_n()) return;
  // A member without a reference point is taken by name even when an axis is checked.
  const point* ref = m->get_memRefPnt(mi);
  if (ref && pick_coords(*ref)) return;
  _memOn->setChecked(true);
  _mem[_memCnt]->setText(m->get_memNme(mi));
  if (++_memCnt == N_PLN_MEM) {
    _memCnt = 0;
    apply(false);
  } else if (_joiCnt) {
    apply(false);
  }
}

// The sign of grow picks the factor, and 0 leaves the thickness alone. The step is added to the
// axes that are on in the record: X at 4 with a step of 0.5 moves to 4.5. Values are read from the
// edits, so the next key continues from the text on display.
void ShoPlnDlg::mov_plane(long double step, int grow) {
  plnSetDD& r = _rec->view->_SPDD;
  if (grow) {
    long double t;
    if (read_rED(_thick, &t, 1, RULE_NOTNEG)) {
      t *= grow > 0 ? PLN_GROW : PLN_SHRINK;
      if (t < 0) t = 0;
      r._thick = t;
      show_rED(_thick, t, 1, PLN_MOVE_DEC);
    }
  }
  if (step != 0) {
    const int32_t on[N_AXES] = {r._xOn, r._yOn, r._zOn};
    long double* coo[N_AXES] = {&r._x, &r._y, &r._z};
    for (int k = 0; k < N_AXES; ++k) {
      long double v;
      if (!on[k] || !read_rED(_coo[k], &v, 1, RULE_NONE)) continue;
      v += step;
      *coo[k] = v;
      show_rED(_coo[k], v, 1, PLN_MOVE_DEC);
    }
  }
  apply(false);
}

void ShoPlnDlg::evReturn() {
  if (!isVisible()) return;
  if (apply(false)) done(QDialog::Accepted);
}

// Registers a maker function rather than a dialog, so nothing is built until one is asked for. A
// record without a view gets none, because setup() and the handlers use _rec->view untested.
void install_shoPlnDlg() {
  set_shoPlnMaker([](QWidget* parent, pltDlgRec* rec) -> shoPlnDlgIf* {
    if (!rec || !rec->view) return nullptr;
    return new ShoPlnDlg(parent, rec);
  });
}
