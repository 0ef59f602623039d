// The dome dialog's handlers on the model's dome record: what the user sees as chord and node
// count while typing, and what OK requires before the generator runs.
#include "app/DomeDlg.h"

#include <cmath>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/fields.h"
#include "foundation/fmtC.h"
#include "foundation/myMath.h"
#include "foundation/strFun.h"
#include "model/Model.h"
#include "model/domeGeo.h"

namespace {
// The edits' readers take at most this many characters.
constexpr int READ_LEN = 32;
}  // namespace

int DomeDlg::rd_real(int id, long double* v, int rule, int report) const {
  char txt[READ_LEN];
  mystrcpy(txt, _ed->get_text(id).c_str(), READ_LEN);
  return cnv_real(trim_white(txt), v, 1.0L, report, rule);
}

int DomeDlg::rd_int(int id, int* v, int rule) const {
  char txt[READ_LEN];
  mystrcpy(txt, _ed->get_text(id).c_str(), READ_LEN);
  return cnv_int(trim_white(txt), v, 1, rule);
}

void DomeDlg::wr_real(int id, long double v, int width, int decimals) {
  char txt[READ_LEN];
  snprintfC(txt, sizeof txt, "%*.*f", width, decimals, sgl_prec(v));
  _ed->set_text(id, txt);
}

void DomeDlg::wr_int(int id, int v, int width) {
  char txt[READ_LEN];
  snprintfC(txt, sizeof txt, "%*d", width, v);
  _ed->set_text(id, txt);
}

// The record starts afresh every time: earlier dome parameters are not offered again.
void DomeDlg::SetupWindow() {
  _rec->_radius = 1.0L;
  _rec->_chord = _rec->_radius * rSqrt(8.0L / 3.0L);
  _rec->_order = 1;
  _rec->_nodes = 4;
  _rec->_base = -1.0L;
  _rec->_angle = 0;
  // The radius and order writes run their handlers, so the chord ends with 3 decimals.
  wr_real(IDC_DOME_RADIUS, _rec->_radius, 3, 1);
  wr_real(IDC_DOME_CHORD, _rec->_chord, 3, 1);
  wr_int(IDC_DOME_ORDER, _rec->_order, 1);
  wr_int(IDC_DOME_NODES, _rec->_nodes, 1);
  wr_real(IDC_DOME_BASE, _rec->_base, 3, 1);
}

void DomeDlg::EvRadiusChange() {
  long double r = 0;
  if (!rd_real(IDC_DOME_RADIUS, &r, RULE_POS)) return;
  _rec->_radius = r;
  upd_chord();
  upd_nodes();
}

void DomeDlg::EvOrderChange() {
  int n = 0;
  if (!rd_int(IDC_DOME_ORDER, &n, RULE_POS)) return;
  // 2^(order+1) nodes stay within 32 bits; the edit keeps what the user typed.
  if (n > Model::DOME_MAX_ORDER) {
    fmt_msgBuf("Order limited to %d", Model::DOME_MAX_ORDER);
    Msg.warn();
    n = Model::DOME_MAX_ORDER;
  }
  _rec->_order = n;
  upd_chord();
  upd_nodes();
}

void DomeDlg::EvBaseChange() { upd_nodes(); }

void DomeDlg::upd_nodes() {
  // Read quietly: a base half typed ("-") is no error yet, and counts as the record's.
  long double base = _rec->_base;
  if (!_ed->get_text(IDC_DOME_BASE).empty()) rd_real(IDC_DOME_BASE, &base, RULE_NONE, 0);
  _rec->_nodes = dome_nodeCount(_rec->_radius, _rec->_order, base);
  if (_rec->_nodes < 0)
    _ed->set_text(IDC_DOME_NODES, "-");
  else
    wr_int(IDC_DOME_NODES, _rec->_nodes, 1);
}

// The central angle of an edge of the tetrahedron inscribed in the sphere, halved by every
// split of the edges.
void DomeDlg::upd_chord() {
  const long double R = _rec->_radius;
  long double x = (R * rSqrt(8.0L / 3.0L) * 0.5L) / chk_div(R);
  long double angle = 2 * arcSin(x);
  for (int k = 2; k <= _rec->_order; ++k) angle /= 2;
  _rec->_angle = angle;
  _rec->_chord = 2 * R * std::sin(angle / 2);
  wr_real(IDC_DOME_CHORD, _rec->_chord, 0, 3);
}

int DomeDlg::CanClose() {
  long double r = 0, base = 0;
  int order = 0;
  if (!rd_real(IDC_DOME_RADIUS, &r, RULE_POS)) return 0;
  // The chord is upd_chord's own: its text has 3 decimals and shows a small dome's chord as
  // 0.000, which would keep the dialog from ever closing and cost the generator its members.
  if (!(_rec->_chord > 0)) return 0;
  if (!rd_real(IDC_DOME_BASE, &base, RULE_NONE)) return 0;
  if (!rd_int(IDC_DOME_ORDER, &order, RULE_NONE)) return 0;
  _rec->_radius = r;
  _rec->_base = base;
  _rec->_order = order;
  if (base > r) return 0;
  Model* m = get_curModel();
  if (!m) return 0;
  if (m->get_secProLst()->get_n() > 0) return 1;
  return m->add_pipSec("default", _rec->_chord / 10, _rec->_chord / 100) ? 1 : 0;
}
