// Solids of the rolled and welded sections: wide flange, channel, tee, angle, the plate
// girder box with two webs, and the box (also as a cone between two boxes).
#include "formats/dxf.h"
#include "foundation/Message.h"
#include "foundation/myMath.h"
#include "model/Model.h"
#include "plot/pltSolid.h"

namespace {
// A box is solid when its hollow's area is this close to 0.
constexpr long double BOX_HOLLOW_TOL = 1e-5L;

// Eccentricities of channels, angles and plate girders: both 0 when either is undefined.
void sec_ecc(Model* mod, int m, long double& ey, long double& ez) {
  if (!mod->get_memSecEcc(m, ey, ez)) ey = ez = 0.0L;
}
}  // namespace

bool pltView::plot_secWfl(int m, const secProStruct& s, long double L, const point& o, colorRef c) {
  const secWfl& w = s._wflBlk;
  for (long double v : {w._d, w._bf, w._tf, w._tw, w._bf2, w._tf2})
    if (!pos_dim(v)) return false;
  const long double ez = s._priPar[PP_EZ];
  if (ez < 0.0L || ez >= w._d) Msg.warn("ez not in [0,d>");
  const bool sloped = wfl_sloped(s._name);
  yz ring[WFL_RING];
  wfl_ring(w, ez, sloped, ring);
  if (sloped) return draw_prism(*this, m, o, L, ring, WFL_RING, WFL_FACES, WFL_NFACE, c);
  // Flat flanges: the taper faces are lines, which rounding could turn to the viewer.
  faceIdx faces[WFL_NFACE];
  int n = 0;
  for (int k = 0; k < WFL_NFACE; ++k) {
    bool taper = false;
    for (int t : WFL_TAPER) taper |= t == k;
    if (!taper) faces[n++] = WFL_FACES[k];
  }
  return draw_prism(*this, m, o, L, ring, WFL_RING, faces, n, c);
}

bool pltView::plot_secChn(int m, const secProStruct& s, long double L, const point& o, colorRef c) {
  const secChn& ch = s._chnBlk;
  for (long double v : {ch._d, ch._b, ch._tw, ch._tf})
    if (!pos_dim(v)) return false;
  long double ey, ez;
  sec_ecc(_model, m, ey, ez);
  yz ring[CHN_RING];
  chn_ring(ch, ey, ez, ring);
  return draw_prism(*this, m, o, L, ring, CHN_RING, CHN_FACES, CHN_NFACE, c);
}

bool pltView::plot_secTee(int m, const secProStruct& s, long double L, const point& o, colorRef c) {
  const secTee& t = s._teeBlk;
  for (long double v : {t._d, t._b, t._tw, t._tf})
    if (!pos_dim(v)) return false;
  const long double hw = t._d - t._tf;
  if (hw <= 0.0L) Msg.warn("web height should be positive");
  if (!(t._b * t._tf + hw * t._tw > 0.0L)) Msg.warn("Tee area should be positive");
  yz ring[TEE_RING];
  tee_ring(t, tee_centroid(t), ring);
  return draw_prism(*this, m, o, L, ring, TEE_RING, TEE_FACES, TEE_NFACE, c);
}

bool pltView::plot_secAng(int m, const secProStruct& s, long double L, const point& o, colorRef c) {
  const secAng& a = s._angBlk;
  for (long double v : {a._d, a._b, a._t})
    if (!pos_dim(v)) return false;
  long double ey, ez;
  sec_ecc(_model, m, ey, ez);
  yz ring[ANG_RING];
  ang_ring(a, ey, ez, ring);
  return draw_prism(*this, m, o, L, ring, ANG_RING, ANG_FACES, ANG_NFACE, c);
}

bool pltView::plot_secPgd(int m, const secProStruct& s, long double L, const point& o, colorRef c) {
  const secWfl& w = s._wflBlk;
  for (long double v : {w._d, w._bf, w._tf, w._tw, w._s})
    if (!pos_dim(v)) return false;
  long double ey, ez;
  sec_ecc(_model, m, ey, ez);
  yz cell[RECT_RING], ring[PGD_RING];
  pgd_cell(w, cell);
  pgd_ring(w, ey, ez, ring);
  // The cell's 8 points, then the outline's 24: the end faces join the two.
  point pts[PGD_OUT + 2 * PGD_RING];
  point* out = pts + PGD_OUT;
  solid_pnts(*this, m, o, L, cell, cell, RECT_RING, pts);
  solid_pnts(*this, m, o, L, ring, ring, PGD_RING, out);
  if (_dxfOut) {
    _dxfOut->dxf_solid2(_model->get_memNme(m), c, pts, PGD_OUT, out, 2 * PGD_RING);
    return true;
  }
  draw_faces(*this, pts, CELL_FACES, RECT_NSIDE, c);
  faceIdx sides[PGD_RING];
  for (int k = 0; k < PGD_RING; ++k) sides[k] = side_face(k, PGD_RING);
  draw_faces(*this, out, sides, PGD_RING, c);
  draw_outlines(*this, pts, PGD_END_FACES, PGD_NEND);
  return true;
}

bool pltView::plot_secBox(int m, const secProStruct& s, long double L, const point& o, colorRef c) {
  const secBox *a = &s._boxBlk, *b = &s._boxBlk;
  const bool cone = s._type != SEC_BOX;
  if (cone) {
    // A cone whose end sections are gone or not boxes has no dimensions to draw.
    const secProStruct* sa = cone_end(_model, s._iSecA, SEC_BOX);
    const secProStruct* sb = cone_end(_model, s._iSecB, SEC_BOX);
    if (!sa || !sb) return false;
    a = &sa->_boxBlk;
    b = &sb->_boxBlk;
  }
  for (const secBox* e : {a, b})
    for (long double v : {e->_d, e->_b, e->_tw, e->_tf})
      if (!pos_dim(v)) return false;
  point outer[2 * RECT_RING], inner[2 * RECT_RING];
  rect_secPnts(0.0L, a->_d, a->_b, outer);
  rect_secPnts(L, b->_d, b->_b, outer + RECT_RING);
  rect_secPnts(0.0L, a->_d - 2 * a->_tf, a->_b - 2 * a->_tw, inner);
  rect_secPnts(L, b->_d - 2 * b->_tf, b->_b - 2 * b->_tw, inner + RECT_RING);
  auto solid = [](const secBox* e) {
    return near_zero((e->_d - 2 * e->_tf) * (e->_b - 2 * e->_tw), BOX_HOLLOW_TOL);
  };
  const bool hollow = cone ? !(solid(a) && solid(b)) : !solid(a);
  add_memOfs(m, outer, 2 * RECT_RING);
  add_memOfs(m, inner, 2 * RECT_RING);
  for (int k = 0; k < 2 * RECT_RING; ++k) {
    loc2scrn(m, o, outer[k]);
    loc2scrn(m, o, inner[k]);
  }
  if (_dxfOut) {
    _dxfOut->dxf_solid2(_model->get_memNme(m), c, inner, 2 * RECT_RING, outer, 2 * RECT_RING);
    return true;
  }
  // Open frames at the ends: the inner walls seen through an end go first, the near outer
  // walls over them.
  if (hollow) draw_faces(*this, inner, CELL_FACES, RECT_NSIDE, c);
  draw_outlines(*this, inner, RECT_END_FACES, RECT_NEND);
  draw_faces(*this, outer, BOX_OUTER_FACES, RECT_NSIDE, c);
  draw_outlines(*this, outer, RECT_END_FACES, RECT_NEND);
  return true;
}
