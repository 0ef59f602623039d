// Members drawn as lines between their projected joints, deformed members as curves over the
// model, and faces of section solids as hatched patches.
#include <cmath>
#include <iterator>

#include "foundation/Message.h"
#include "plot/Polygon.h"
#include "model/Model.h"
#include "plot/pltMath.h"
#include "plot/pltView.h"

namespace {
// "mem offsets not shown" is said this often per program run.
constexpr int OFS_WARN_MAX = 3;
int ofsWarnings = 0;
// A tetrahedron's ten joints: its four corners and two repeats are its six edges' ends.
constexpr int TETRA_JOINTS = 10;
constexpr int TETRA_PTS = 6;
}  // namespace

bool pltView::plot_memOfs(int m) {
  if (!chk_nMem(m) || !_SLDD._undeformed) return true;
  // A solid stands for the member only when one was drawn for it: a member no solid shows
  // (an undrawable section) keeps its line.
  const bool navigating = dragging();
  const bool solidsDrawn = shows_solids() && _solidOf == m;
  enum { NONE, DOTTED, COLOURED } mode = COLOURED;
  if (solidsDrawn && !navigating)
    mode = NONE;
  else if (_SLDD._wDeform && _model->get_solved())
    mode = DOTTED;
  // A changed drawing order means the model changed under the paint: it starts again.
  if (depIdx_isMod) return false;
  if (!vis_mem(m)) return true;
  if ((_model->get_memMark(m) ? 2 : 1) != _memPass) return true;
  int n = 0;
  int32_t* idx = _model->get_memJoiIdx(m, n);
  if (!idx) return true;
  const int nJoi = prjAsn.nelm();
  if (n == TETRA_JOINTS) n = TETRA_PTS;
  if (n < 2) return true;
  const point* P[10];
  for (int k = 0; k < n; ++k) {
    const int j = idx[k];
    if (j < 1 || j > nJoi) return true;
    P[k] = prjAsn.at(j);
  }
  if (_SMDD._flg[MEM_THICKNESS] != 1 && n == 2 && _model->get_memOfsFlg(m) &&
      ofsWarnings < OFS_WARN_MAX) {
    ++ofsWarnings;
    Msg.warn("mem offsets not shown");
  }
  if (mode == NONE) return true;
  const int typ = _model->get_eleTypCode(m);
  const int nPal = static_cast<int>(std::size(global._palette));
  const colorRef col = global._palette[_model->get_memSecFlg(m) % nPal];
  auto seg = [&](const point* a, const point* b) {
    _dc.frame_pen(PEN_BAND);
    seg_pnt(*a, *b);
    if (mode == DOTTED)
      _dc.frame_pen(PEN_GREY_DOT);
    else
      _dc.pen(col, 1);
    seg_pnt(*a, *b);
  };
  if (typ == ELE_PLATE) {
    for (int k = 0; k < n; ++k) seg(P[k == 0 ? n - 1 : k - 1], P[k]);
  } else if (typ == SEC_TETRA) {
    seg(P[3], P[0]);
    seg(P[0], P[1]);
    seg(P[1], P[2]);
    seg(P[2], P[3]);
    seg(P[0], P[2]);
    seg(P[1], P[3]);
  } else {
    seg(P[0], P[1]);
  }
  _dc.pen(CLR_BLACK, 1);
  return true;
}

void pltView::plot_mem(int m) {
  if (!_model || m < 1 || m > _model->get_memLst()->get_n()) return;
  if (_dragging && (_panMode || _rotMode)) return;
  if (!_SLDD._wDeform || !shows_deformed()) return;
  const drw::Rop old = _dc.rop(_printing ? drw::COPY : drw::XOR);
  // Wide over solids, which would hide a thin curve.
  _dc.pen(_printing ? CLR_GREY : CLR_LTMAGENTA, shows_solids() ? 5 : 1);
  plot_defCurve(m);
  _dc.rop(old);
  _dc.pen(CLR_BLACK, 1);
}

void pltView::plotPatch(const Polygon& pol, colorRef c, int outline) {
  if (pol.nVert < 3 || pol.nVert > 4 || !pol.visible) return;
  for (int k = 0; k < pol.nVert; ++k)
    if (!pnt_fits(pol.vert[k])) return;
  if (!pol.is_onScreen(_width, _height)) return;
  const int n = pol.nVert;
  if (outline) {
    move_to(pol.vert[n - 1].x, pol.vert[n - 1].y);
    for (int k = 0; k < n; ++k) line_to(pol.vert[k].x, pol.vert[k].y);
    return;
  }
  int vx[4], vy[4], seg[15][4];
  for (int k = 0; k < n; ++k) {
    vx[k] = pol.vert[k].get_ix();
    vy[k] = pol.vert[k].get_iy();
  }
  const int nLin = hatch_lines(vx, vy, n, seg);
  _dc.pen(c, 1);
  for (int k = 0; k < nLin; ++k) line_xy(seg[k][0], seg[k][1], seg[k][2], seg[k][3]);
  _dc.pen(CLR_BLACK, 1);
}
