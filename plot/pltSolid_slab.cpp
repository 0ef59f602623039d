// Solids of members without a rolled shape: the prismatic rectangle, the plate as a slab
// of its thickness and the tetrahedron from its four corner joints.
#include <cstdio>

#include "formats/dxf.h"
#include "foundation/Message.h"
#include "model/Model.h"
#include "plot/pltSolid.h"

bool pltView::plot_secPri(int m, const secProStruct& s, long double L, const point& o, colorRef c) {
  const long double* P = s._priPar;
  // A section given by its properties alone has no rectangle to draw.
  if (!pos_dim(P[PP_BY]) || !pos_dim(P[PP_HZ])) return false;
  const long double ey = P[PP_EY] == UNDEF_REAL ? 0.0L : P[PP_EY];
  const long double ez = P[PP_EZ] == UNDEF_REAL ? 0.0L : P[PP_EZ];
  yz ring[RECT_RING];
  pri_ring(P[PP_BY], P[PP_HZ], ey, ez, ring);
  return draw_prism(*this, m, o, L, ring, RECT_RING, PRI_FACES, PRI_NFACE, c);
}

bool pltView::plot_secPla(int m, const point& o, colorRef c) {
  int n = 0;
  const int32_t* idx = _model->get_memJoiIdx(m, n);
  if (!idx || n < PLA_MIN || n > PLA_MAX) {
    Msg.bugf("Elem {%s} is not a plate", _model->get_memNme(m));
    return false;
  }
  const long double t = _model->get_plaThk(m);
  if (!pos_dim(t)) return false;
  const long double h = t / 2;
  if (_model->get_memOfsFlg(m)) Msg.warn("Ofss for plate not implemented");
  point pts[2 * PLA_MAX];
  for (int k = 0; k < n; ++k) {
    point p;
    _model->get_joiPnt(idx[k], p);
    p -= o;
    _model->rotT_memVec(m, p);
    pts[k] = point(p.x, p.y, p.z + h);
    pts[n + k] = point(p.x, p.y, p.z - h);
    loc2scrn(m, o, pts[k]);
    loc2scrn(m, o, pts[n + k]);
  }
  if (_dxfOut) {
    _dxfOut->dxf_solid(_model->get_memNme(m), c, pts, 2 * n);
    return true;
  }
  const bool tri = n == PLA_MIN;
  draw_faces(*this, pts, tri ? &PLA3_UPPER : &PLA4_UPPER, 1, c);
  draw_faces(*this, pts, tri ? &PLA3_LOWER : &PLA4_LOWER, 1, c);
  if (tri)
    draw_faces(*this, pts, PLA3_EDGES, PLA3_NEDGE, c);
  else
    draw_faces(*this, pts, PLA4_EDGES, PLA4_NEDGE, c);
  return true;
}

bool pltView::plot_secTet(int m, colorRef c) {
  int n = 0;
  const int32_t* idx = _model->get_memJoiIdx(m, n);
  if (!idx || n != TET_JOINTS) {
    Msg.bugf("Elem {%s} is not a tetra", _model->get_memNme(m));
    return false;
  }
  // Its corners as the joints are drawn; it writes nothing to an export.
  point pts[TET_CORNERS];
  for (int k = 0; k < TET_CORNERS; ++k) {
    if (idx[k] < 1 || idx[k] > prjAsn.nelm()) return false;
    pts[k] = *prjAsn.at(idx[k]);
  }
  draw_faces(*this, pts, TET_FACES, TET_NFACE, c);
  return true;
}
