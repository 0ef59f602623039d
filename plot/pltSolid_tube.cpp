// The tube solid (also a cone between two tubes): a shaded mantle between two silhouette
// lines and end rims, the rim turned away drawn half solid and half dashed.
#include <cmath>

#include "formats/dxf.h"
#include "model/Model.h"
#include "plot/pltSolid.h"

namespace {
// Below this squared length (pixels) the axis is seen end on: no mantle.
constexpr long double AXIS_MIN2 = 1e-6L;
// A tube thinner than this many pixels is drawn as one line of this width.
constexpr int THIN_TUBE_PX = 2;
// Rim points whose cross product tells which way an end faces.
constexpr int RIM_P = 5, RIM_Q = 10;

// The z of (p - c) x (q - c) from projected x and y.
long double cross_z(const point& c, const point& p, const point& q) {
  return (p.x - c.x) * (q.y - c.y) - (p.y - c.y) * (q.x - c.x);
}
}  // namespace

bool pltView::plot_secPip(int m, const secProStruct& s, long double L, const point& o, colorRef c) {
  const secPip *a = &s._pipBlk, *b = &s._pipBlk;
  if (s._type != SEC_PIPE) {
    // A cone whose end sections are gone or not tubes has no radii to draw.
    const secProStruct* sa = cone_end(_model, s._iSecA, SEC_PIPE);
    const secProStruct* sb = cone_end(_model, s._iSecB, SEC_PIPE);
    if (!sa || !sb) return false;
    a = &sa->_pipBlk;
    b = &sb->_pipBlk;
  }
  for (const secPip* e : {a, b})
    if (!pos_dim(e->_od) || !pos_dim(e->_wt)) return false;
  // Outer and inner points: end A's 17 (centre, rim 1..16), then end B's.
  yz rim[4][PIP_PTS];
  pip_rim(a->_od / 2, rim[0]);
  pip_rim(b->_od / 2, rim[1]);
  pip_rim(a->_od / 2 - a->_wt, rim[2]);
  pip_rim(b->_od / 2 - b->_wt, rim[3]);
  point outer[2 * PIP_PTS], inner[2 * PIP_PTS];
  for (int i = 0; i < PIP_PTS; ++i) {
    outer[i] = point(0.0L, rim[0][i].y, rim[0][i].z);
    outer[PIP_PTS + i] = point(L, rim[1][i].y, rim[1][i].z);
    inner[i] = point(0.0L, rim[2][i].y, rim[2][i].z);
    inner[PIP_PTS + i] = point(L, rim[3][i].y, rim[3][i].z);
  }
  inner[PIP_PTS] = point(0.0L, 0.0L, 0.0L);  // no drawing uses the inner centres
  add_memOfs(m, outer, 2 * PIP_PTS);
  add_memOfs(m, inner, 2 * PIP_PTS);
  for (int i = 0; i < 2 * PIP_PTS; ++i) loc2scrn(m, o, outer[i]);
  // An inner rim shows only at an end that faces the viewer: projected when it does.
  bool innerOn[2] = {false, false};
  auto inner_scrn = [&](int end) {
    if (innerOn[end]) return;
    for (int i = end * PIP_PTS; i < (end + 1) * PIP_PTS; ++i) loc2scrn(m, o, inner[i]);
    innerOn[end] = true;
  };
  const point *oA = outer, *oB = outer + PIP_PTS, *iA = inner, *iB = inner + PIP_PTS;
  if (measuring()) {
    // The box takes the points; nothing is drawn. The inner rims lie within the outer ones,
    // but for an end centre an offset moved.
    if (_model->get_memOfsFlg(m)) {
      inner_scrn(0);
      inner_scrn(1);
    }
    return true;
  }

  if (_dxfOut) {
    inner_scrn(0);
    inner_scrn(1);
    const int col = dxf::dxf_rgb2color(c);
    _dxfOut->dxf_block(BLK_LAYER, 0.0L, 0.0L, col, _model->get_memNme(m), 0, 0.0L, 0.0L, 0.0L);
    for (int i = 1; i <= PIP_RIM; ++i) {
      const int j = i % PIP_RIM + 1;
      _dxfOut->dxf_3dlinePnt(BLK_LAYER, col, oA[i], oB[i]);
      _dxfOut->dxf_3dlinePnt(BLK_LAYER, col, iA[i], iA[j]);
      _dxfOut->dxf_3dlinePnt(BLK_LAYER, col, oA[i], oA[j]);
      _dxfOut->dxf_3dlinePnt(BLK_LAYER, col, iB[i], iB[j]);
      _dxfOut->dxf_3dlinePnt(BLK_LAYER, col, oB[i], oB[j]);
    }
    _dxfOut->dxf_endBlk();
    return true;
  }

  // Silhouettes: the rim points farthest either side of the projected axis.
  const point &A0 = oA[0], &B0 = oB[0];
  const long double dx = B0.x - A0.x, dy = B0.y - A0.y;
  int imax = 0, imin = 0;
  long double vmax = 0.0L, vmin = 0.0L;
  for (int i = 1; i <= PIP_RIM; ++i) {
    const long double v = dx * (oA[i].y - A0.y) - dy * (oA[i].x - A0.x);
    if (v > vmax) vmax = v, imax = i;
    if (v < vmin) vmin = v, imin = i;
  }
  const long double len2 = dx * dx + dy * dy;
  if (len2 > AXIS_MIN2) {
    const long double w = std::trunc(2 * vmax / std::sqrt(len2) + 0.5L);
    if (w <= 1) {
      // Thinner than 2 pixels: one line costs less than 16 fills.
      _dc.pen(c, THIN_TUBE_PX);
      if (seg_onScreen(A0, B0, _width, _height)) {
        move_to(A0.x, A0.y);
        line_to(B0.x, B0.y);
      }
      _dc.pen(CLR_BLACK, 1);
    } else {
      Polygon p;
      p.set_quad(oA[PIP_RIM], oA[1], oB[1], oB[PIP_RIM]);
      plotPatch(p, c, 0);
      for (int i = 1; i < PIP_RIM; ++i) {
        p.set_quad(oA[i], oA[i + 1], oB[i + 1], oB[i]);
        plotPatch(p, c, 0);
      }
    }
  }
  for (int i : {imax, imin})
    if (seg_onScreen(oA[i], oB[i], _width, _height)) {
      move_to(oA[i].x, oA[i].y);
      line_to(oB[i].x, oB[i].y);
    }

  auto full_rim = [&](const point* r) {
    move_to(r[PIP_RIM].x, r[PIP_RIM].y);
    for (int i = 1; i <= PIP_RIM; ++i) line_to(r[i].x, r[i].y);
  };
  auto arcs = [&](const point* r) {
    // Without two silhouette points there is no near or far half to tell apart.
    if (imax == imin || imax == 0 || imin == 0) return;
    const int j = cyc16(imin + 1);
    int from = imin, to = imax;
    if (r[j].z < r[imin].z) from = imax, to = imin;
    move_to(r[from].x, r[from].y);
    for (int k = from; k != to;) {
      k = cyc16(k + 1);
      line_to(r[k].x, r[k].y);
    }
    // The far half: every second segment, from the solid arc's end round to its start.
    const int target = from;
    for (int k = to; k != target && k != cyc16(target + 1);) {
      k = cyc16(k + 1);
      move_to(r[k].x, r[k].y);
      k = cyc16(k + 1);
      line_to(r[k].x, r[k].y);
    }
  };
  const bool showA = any_onScreen(oA + 1, PIP_RIM, _width, _height);
  if (cross_z(A0, oA[RIM_P], oA[RIM_Q]) >= 0) {
    if (showA) {
      full_rim(oA);
      inner_scrn(0);
      full_rim(iA);
    }
  } else if (showA) {
    arcs(oA);
  }
  const bool showB = any_onScreen(oB + 1, PIP_RIM, _width, _height);
  if (cross_z(B0, oB[RIM_P], oB[RIM_Q]) <= 0) {
    if (showB) {
      full_rim(oB);
      inner_scrn(1);
      full_rim(iB);
    }
  } else if (showB) {
    arcs(oB);
  }
  return true;
}
