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
constexpr int N_AXES = 3;
constexpr int N_PLN_MEM = 2;
constexpr int N_PLN_JOI = 3;
const char* const axisText[N_AXES] = {"global &X", "global &Y", "global &Z"};
constexpr int PLN_COO_DEC = 2;   // coordinates and thickness at set-up
constexpr int PLN_MOVE_DEC = 3;  // after a pick or a key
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
    QCheckBox* c = crt_check(IDC_PLN_XON + k, axisText[k]);
    grid->addWidget(c, 1 + k, 0);
    grid->addWidget(crt_edit(IDC_PLN_X + k, PLN_TEXT_LIMIT), 1 + k, 1);
    connect(c, &QCheckBox::clicked, this, [this, k] { axis_clicked(k); });
    connect(edit(IDC_PLN_X + k), &QLineEdit::textChanged, this, [this, k] { coo_changed(k); });
  }
  QCheckBox* mem = crt_check(IDC_PLN_MEMON, "&Members");
  grid->addWidget(mem, 4, 0);
  for (int k = 0; k < N_PLN_MEM; ++k)
    grid->addWidget(crt_edit(IDC_PLN_MEM1 + k, PLN_TEXT_LIMIT), 4, 1 + k);
  QCheckBox* joi = crt_check(IDC_PLN_JOION, "&Joints");
  grid->addWidget(joi, 5, 0);
  for (int k = 0; k < N_PLN_JOI; ++k)
    grid->addWidget(crt_edit(IDC_PLN_JOI1 + k, PLN_TEXT_LIMIT), 5, 1 + k);
  connect(mem, &QCheckBox::clicked, this,
          [this] { names_clicked(IDC_PLN_MEMON, IDC_PLN_MEM1, _memCnt); });
  connect(joi, &QCheckBox::clicked, this,
          [this] { names_clicked(IDC_PLN_JOION, IDC_PLN_JOI1, _joiCnt); });
  QLineEdit* thick = crt_edit(IDC_PLN_THICK, PLN_TEXT_LIMIT);
  auto* thickLabel = new QLabel("&Thickness", this);
  thickLabel->setBuddy(thick);
  grid->addWidget(thickLabel, 6, 0);
  grid->addWidget(thick, 6, 1);
  connect(thick, &QLineEdit::textChanged, this, [this] {
    long double t;
    if (setup_done() && read_rED(edit(IDC_PLN_THICK), &t, 1, RULE_NOTNEG)) apply(false);
  });
  QRadioButton* compl_ = crt_radio(IDC_PLN_COMPLIN, "&Compl.in");
  QRadioButton* part = crt_radio(IDC_PLN_PARTIN, "&Part.in");
  grid->addWidget(compl_, 7, 0);
  grid->addWidget(part, 7, 1);
  connect(compl_, &QRadioButton::clicked, this, [this] { in_clicked(true); });
  connect(part, &QRadioButton::clicked, this, [this] { in_clicked(false); });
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
  top->addWidget(crt_buttons(true));
}

QLineEdit* ShoPlnDlg::edit(int id) const { return qobject_cast<QLineEdit*>(control(id)); }

bool ShoPlnDlg::checked(int id) const {
  auto* b = qobject_cast<QAbstractButton*>(control(id));
  return b && b->isChecked();
}

void ShoPlnDlg::set_check(int id, bool on) {
  if (auto* b = qobject_cast<QAbstractButton*>(control(id))) b->setChecked(on);
}

void ShoPlnDlg::show_dlg() {
  if (isVisible()) {
    raise();
    activateWindow();
    return;
  }
  show();
}

void ShoPlnDlg::setup() {
  plnSetDD& r = _rec->view->_SPDD;
  const int32_t on[N_AXES] = {r._xOn, r._yOn, r._zOn};
  const long double coo[N_AXES] = {r._x, r._y, r._z};
  for (int k = 0; k < N_AXES; ++k) {
    set_check(IDC_PLN_XON + k, on[k] != 0);
    if (on[k])
      show_rED(edit(IDC_PLN_X + k), coo[k], 1, PLN_COO_DEC);
    else
      edit(IDC_PLN_X + k)->clear();
  }
  set_check(IDC_PLN_MEMON, r._memOn != 0);
  set_check(IDC_PLN_JOION, r._joiOn != 0);
  for (int k = 0; k < N_PLN_MEM; ++k) edit(IDC_PLN_MEM1 + k)->setText(r._sMem[k]);
  for (int k = 0; k < N_PLN_JOI; ++k) edit(IDC_PLN_JOI1 + k)->setText(r._sJoi[k]);
  _joiCnt = _memCnt = 0;
  show_rED(edit(IDC_PLN_THICK), r._thick, 1, PLN_COO_DEC);
  set_check(IDC_PLN_COMPLIN, r._complIn != 0);
  set_check(IDC_PLN_PARTIN, r._partIn != 0);
  apply(false);
}

bool ShoPlnDlg::def_plane() {
  pltView* v = _rec->view;
  if (!v || !v->get_model()) return true;
  plnDef d;
  if (!read_rED(edit(IDC_PLN_THICK), &d.thick, 1, RULE_NOTNEG)) return false;
  for (int k = 0; k < N_AXES; ++k)
    d.on[k] = checked(IDC_PLN_XON + k) && read_rED(edit(IDC_PLN_X + k), &d.coo[k], 1, RULE_NONE);
  char joi[N_PLN_JOI][NAME_LEN], mem[N_PLN_MEM][NAME_LEN];
  d.joints = checked(IDC_PLN_JOION);
  for (int k = 0; k < N_PLN_JOI; ++k)
    d.joi[k] = get_sED(edit(IDC_PLN_JOI1 + k), joi[k], NAME_LEN, 1);
  d.members = checked(IDC_PLN_MEMON);
  for (int k = 0; k < N_PLN_MEM; ++k)
    d.mem[k] = get_sED(edit(IDC_PLN_MEM1 + k), mem[k], NAME_LEN, 1);
  return def_plnFilter(*v, d) != 0;
}

bool ShoPlnDlg::apply(bool now) {
  bool valid = def_plane();
  if (valid) {
    if (_rec->view) _rec->view->upd_memVis();
    if (_rec->refresh) _rec->refresh(now);
  }
  if (QWidget* ok = control(DLG_IDOK)) ok->setVisible(valid);
  return valid;
}

void ShoPlnDlg::axis_clicked(int k) {
  if (!setup_done()) return;
  plnSetDD& r = _rec->view->_SPDD;
  int32_t* on[N_AXES] = {&r._xOn, &r._yOn, &r._zOn};
  *on[k] = !*on[k];
  set_check(IDC_PLN_XON + k, *on[k] != 0);
  if (*on[k]) {
    edit(IDC_PLN_X + k)->setFocus();
    apply(false);
  }
}

void ShoPlnDlg::coo_changed(int k) {
  if (!setup_done()) return;
  long double v;
  if (!read_rED(edit(IDC_PLN_X + k), &v, 0, RULE_NONE)) return;
  plnSetDD& r = _rec->view->_SPDD;
  long double* coo[N_AXES] = {&r._x, &r._y, &r._z};
  int32_t* on[N_AXES] = {&r._xOn, &r._yOn, &r._zOn};
  *coo[k] = v;
  // The record follows the box, so that the next click on it unchecks it.
  *on[k] = 1;
  set_check(IDC_PLN_XON + k, true);
  apply(false);
}

void ShoPlnDlg::names_clicked(int boxId, int firstEdit, int counter) {
  // The box has toggled itself already: checking it puts the caret where the next pick goes.
  if (checked(boxId)) edit(firstEdit + counter)->setFocus();
}

void ShoPlnDlg::in_clicked(bool complete) {
  if (!setup_done()) return;
  plnSetDD& r = _rec->view->_SPDD;
  r._complIn = complete;
  r._partIn = !complete;
  set_check(IDC_PLN_COMPLIN, complete);
  set_check(IDC_PLN_PARTIN, !complete);
  apply(false);
}

bool ShoPlnDlg::canClose() {
  if (get_exitFlags() & EXIT_ENDING) return true;
  return apply(false);
}

void ShoPlnDlg::cleanup() {
  plnSetDD& r = _rec->view->_SPDD;
  int32_t* on[N_AXES] = {&r._xOn, &r._yOn, &r._zOn};
  long double* coo[N_AXES] = {&r._x, &r._y, &r._z};
  for (int k = 0; k < N_AXES; ++k) {
    *on[k] = checked(IDC_PLN_XON + k);
    long double v;
    if (read_rED(edit(IDC_PLN_X + k), &v, 0, RULE_NONE)) *coo[k] = v;
  }
  r._memOn = checked(IDC_PLN_MEMON);
  r._joiOn = checked(IDC_PLN_JOION);
  for (int k = 0; k < N_PLN_MEM; ++k)
    if (!get_sED(edit(IDC_PLN_MEM1 + k), r._sMem[k], NAME_LEN, 1)) r._sMem[k][0] = 0;
  for (int k = 0; k < N_PLN_JOI; ++k)
    if (!get_sED(edit(IDC_PLN_JOI1 + k), r._sJoi[k], NAME_LEN, 1)) r._sJoi[k][0] = 0;
  long double t;
  if (read_rED(edit(IDC_PLN_THICK), &t, 1, RULE_NOTNEG)) r._thick = t;
  r._complIn = checked(IDC_PLN_COMPLIN);
  r._partIn = checked(IDC_PLN_PARTIN);
}

bool ShoPlnDlg::pick_coords(const point& p) {
  bool any = false;
  for (int k = 0; k < N_AXES; ++k)
    if (checked(IDC_PLN_XON + k)) {
      // The edit's change handler stores the coordinate and applies the plane.
      show_rED(edit(IDC_PLN_X + k), p.get_coo(k), 1, PLN_MOVE_DEC);
      any = true;
    }
  if (any && _rec->refresh) _rec->refresh(true);
  return any;
}

void ShoPlnDlg::set_joi(int i) {
  Model* m = _rec->view ? _rec->view->get_model() : nullptr;
  if (!isVisible() || !m || i < 1 || i > m->get_joiLst()->get_n()) return;
  point p;
  if (!m->get_joiPnt(i, p)) return;
  if (pick_coords(p)) return;
  set_check(IDC_PLN_JOION, true);
  edit(IDC_PLN_JOI1 + _joiCnt)->setText(m->get_joiNme(i));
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
  const point* ref = m->get_memRefPnt(mi);
  if (ref && pick_coords(*ref)) return;
  set_check(IDC_PLN_MEMON, true);
  edit(IDC_PLN_MEM1 + _memCnt)->setText(m->get_memNme(mi));
  if (++_memCnt == N_PLN_MEM) {
    _memCnt = 0;
    apply(false);
  } else if (_joiCnt) {
    apply(false);
  }
}

void ShoPlnDlg::mov_plane(long double step, int grow) {
  plnSetDD& r = _rec->view->_SPDD;
  if (grow) {
    long double t;
    if (read_rED(edit(IDC_PLN_THICK), &t, 1, RULE_NOTNEG)) {
      t *= grow > 0 ? PLN_GROW : PLN_SHRINK;
      if (t < 0) t = 0;
      r._thick = t;
      show_rED(edit(IDC_PLN_THICK), t, 1, PLN_MOVE_DEC);
    }
  }
  if (step != 0) {
    const int32_t on[N_AXES] = {r._xOn, r._yOn, r._zOn};
    long double* coo[N_AXES] = {&r._x, &r._y, &r._z};
    for (int k = 0; k < N_AXES; ++k) {
      long double v;
      if (!on[k] || !read_rED(edit(IDC_PLN_X + k), &v, 1, RULE_NONE)) continue;
      v += step;
      *coo[k] = v;
      show_rED(edit(IDC_PLN_X + k), v, 1, PLN_MOVE_DEC);
    }
  }
  apply(false);
}

void ShoPlnDlg::evReturn() {
  if (!isVisible()) return;
  if (apply(false)) done(QDialog::Accepted);
}

void install_shoPlnDlg() {
  set_shoPlnMaker([](QWidget* parent, pltDlgRec* rec) -> shoPlnDlgIf* {
    if (!rec || !rec->view) return nullptr;
    return new ShoPlnDlg(parent, rec);
  });
}
