// The view transform: view rows from azimuth and elevation, perspective, fitting, scale,
// pan and zoom, and the depth order the paint loop draws in from far to near.
#include <algorithm>
#include <cmath>

#include "foundation/Message.h"
#include "foundation/myMath.h"
#include "foundation/vecAlg.h"
#include "model/Model.h"
#include "plot/pltMath.h"
#include "plot/pltView.h"

void pltView::ini_viewMatrix() {
  // Reduced fully: many rotate steps between two projections must still give the same rows.
  _elevation = norm_angle(_elevation);
  _azimuth = norm_angle(_azimuth);
  char up = _VSDD._yUp ? 'Y' : 'Z';
  viewRows v = make_viewRows(_azimuth, _elevation, up, _r0);
  _r0 = v.r0;
  _r1 = v.r1;
  _d = v.d;
  _vmStale = 0;
  _joiStale = 1;
  _rescale = 1;
}

void pltView::rot_pnt(const point& in, point& out) const {
  long double x = _r0 * in, y = _r1 * in, z = _d * in;
  out.x = x;
  out.y = y;
  out.z = z;
  out.stale = 1;
}

bool pltView::prj_perspective(point& p) const {
  if (!_VSDD._persp || distPerspective == 0.0L) return true;
  // The eye distance is chosen once per projection (prj_joi); a point still beyond it keeps
  // its place rather than changing the picture's eye half-way.
  return persp_pnt(p, distPerspective);
}

void pltView::set_distPerspective(long double f) {
  if (f < 1.0L) f = 1.0L;
  long double twice = _model ? 2.0L * _model->get_modSize() : 0.0L;
  distPerspective = std::isfinite(twice) && twice > f ? twice : f;
}

bool pltView::shows_deformed() const {
  if (!_model || !_model->get_solved() || !_SLDD._wDeform) return false;
  return _defProj.nelm() == _model->get_joiLst()->get_n() && _defProj.nelm() > 0;
}

void pltView::prj_joi() {
  set_distPerspective(1.0L);
  if (_vmStale) ini_viewMatrix();
  if (!_model) return;
  const int n = _model->get_joiLst()->get_n();
  prjAsn.resize(n);
  long double zmin = 0, zmax = 0;
  for (int i = 1; i <= n; ++i) {
    const long double* c = _model->get_joiCoo(i);
    point g = c ? point(c[0], c[1], c[2]) : point();
    rot_pnt(g, *prjAsn.at(i));
    long double z = prjAsn.at(i)->z;
    if (i == 1 || z < zmin) zmin = z;
    if (i == 1 || z > zmax) zmax = z;
  }
  // The deformed joints share the eye: their depths count when they will be drawn.
  const int iLoa = _model->_iCurLoa;
  if (_model->get_solved() && _SLDD._wDeform && iLoa > 0 && _SLDD._rDefScale != 1.0L) {
    for (int i = 1; i <= n; ++i) {
      point p, r;
      _model->get_joiDefPnt(i, iLoa, _SLDD._rDefScale, p);
      rot_pnt(p, r);
      if (r.z > zmax) zmax = r.z;
    }
  }
  if (_VSDD._persp && n > 0) {
    // The eye stands beyond the solids too: a point of one at or behind it would be thrown
    // across the picture.
    point slo, shi;
    if (solid_box(slo, shi, false) && shi.z > zmax) zmax = shi.z;
    bool raised = false;
    distPerspective = eye_dist(distPerspective, 0.0L, zmax, raised);
    if (raised) {
      ++_eyeWarn;
      Msg.warn("pltWin::distPerspective< z");
    }
  }
  long double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  for (int i = 1; i <= n; ++i) {
    point& p = *prjAsn.at(i);
    prj_perspective(p);
    if (i == 1 || p.x < xmin) xmin = p.x;
    if (i == 1 || p.x > xmax) xmax = p.x;
    if (i == 1 || p.y < ymin) ymin = p.y;
    if (i == 1 || p.y > ymax) ymax = p.y;
  }
  _joiStale = 0;
  _boxMin = point(xmin, ymin, zmin);
  _boxMax = point(xmax, ymax, zmax);
  rot_pnt(point(0, 0, 0), _prjOrigin);
  // Freshly projected points are in model units: they are always scaled again.
  _rescale = 1;
}

bool pltView::fit_scale() {
  point lo, hi;
  lo.min_of(_boxMin, _defMin);
  hi.max_of(_boxMax, _defMax);
  // View All fits what is drawn: a solid may reach far beyond its joints.
  point slo, shi;
  if (solid_box(slo, shi, true)) {
    lo.min_of(lo, slo);
    hi.max_of(hi, shi);
  }
  // Inside the frame and between the caption's lines: none of them covers a fitted joint.
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  fit_area(x1, y1, x2, y2);
  fitResult r = fit_box(lo, hi, std::max(1, x2 - x1), std::max(1, y2 - y1));
  r.ox += x1;
  r.oy += y1;
  bool same = r.scale == _scale && std::lround(r.ox) == std::lround(_offset.x) &&
              std::lround(r.oy) == std::lround(_offset.y);
  _scale = r.scale;
  _offset = point(r.ox, r.oy, 0);
  return !same;
}

namespace {
// The box's min_of and max_of (rMin, rMax: the box's own value on ties), without their calls.
void widen_box(point& lo, point& hi, long double x, long double y, long double z) {
  if (x < lo.x) lo.x = x;
  if (y < lo.y) lo.y = y;
  if (z < lo.z) lo.z = z;
  if (x > hi.x) hi.x = x;
  if (y > hi.y) hi.y = y;
  if (z > hi.z) hi.z = z;
}

void scale_pnt(point& p, long double s, const point& o) {
  p.x = s * p.x + o.x;
  p.y = s * p.y + o.y;
  p.z = s * p.z;
  p.stale = 1;
}
}  // namespace

void pltView::apply_scale() {
  const int n = _model ? _model->get_joiLst()->get_n() : 0;
  prjAsn.resize(n);
  for (int i = 1; i <= n; ++i) scale_pnt(*prjAsn.at(i), _scale, _offset);
  if (shows_deformed()) {
    for (int i = 1; i <= _defProj.nelm(); ++i) scale_pnt(*_defProj.at(i), _scale, _offset);
    for (int i = 1; i <= _ctlPrj.nelm(); ++i) scale_pnt(*_ctlPrj.at(i), _scale, _offset);
  }
  rot_pnt(point(0, 0, 0), _prjOrigin);
  scale_pnt(_prjOrigin, _scale, _offset);
  _rescale = 0;
}

void pltView::translate(long double dx, long double dy) {
  auto move = [dx, dy](genvec<point>& v) {
    for (int i = 1; i <= v.nelm(); ++i) v.at(i)->add_xyz(dx, dy, 0);
  };
  move(prjAsn);
  move(_dep);
  if (shows_deformed()) {
    move(_defProj);
    move(_ctlPrj);
  }
  _prjOrigin.add_xyz(dx, dy, 0);
  _offset.add_xyz(dx, dy, 0);
  ++_gen;
  _viewGen = next_viewGen();
  upd_joiVis();
}

void pltView::apply_zoom() {
  auto mul = [this](genvec<point>& v) {
    for (int i = 1; i <= v.nelm(); ++i) *v.at(i) *= _zoomFactor;
  };
  mul(prjAsn);
  _prjOrigin *= _zoomFactor;
  if (shows_deformed()) {
    mul(_defProj);
    mul(_ctlPrj);
  }
}

void pltView::zoom(long double x, long double y) {
  const long double f = _zoomFactor;
  if (!std::isfinite(f) || f <= 0) return;
  _rescale = 1;
  _viewAllPending = 0;
  _VSDD._autoZoomAll = 0;
  _scale *= f;
  auto about = [f, x, y](point& p) {
    zoom_about(f, x, y, p.x, p.y);
    p.stale = 1;
  };
  for (int i = 1; i <= prjAsn.nelm(); ++i) about(*prjAsn.at(i));
  about(_prjOrigin);
  about(_offset);
  if (shows_deformed()) {
    for (int i = 1; i <= _defProj.nelm(); ++i) about(*_defProj.at(i));
    for (int i = 1; i <= _ctlPrj.nelm(); ++i) about(*_ctlPrj.at(i));
  }
  _prjStale = 1;
  ++_gen;
  _viewGen = next_viewGen();
}

void pltView::view_all() {
  _viewAllPending = 1;
  _rescale = 1;
  _prjStale = 1;
  ++_gen;
  _viewGen = next_viewGen();
}

bool pltView::prj_model() {
  // Only a pan drag holds the cached points (it moves them itself): a pan or zoom mode merely
  // left on must not keep a resized or edited view from being projected and fitted again.
  if (_dragging && (_zoomWinMode || _panMode)) return true;
  prj_joi();
  _defMin = _defMax = point(0, 0, 0);
  if (_model && _model->get_solved()) {
    find_deformedJoint_extremes();
    cal_joiRot();
    find_defCtlPnt();
  } else {
    _defProj.resize(0);
    _ctlPrj.resize(0);
  }
  if ((_viewAllPending || _VSDD._autoZoomAll) && fit_scale()) apply_scale();
  if (_rescale) apply_scale();
  if (!sort_depth() || !_model) return false;
  _viewAllPending = 0;
  if (_model) _model->set_prjOK(1);
  return true;
}

void pltView::glb2scrn(const point& p, point& out) const {
  rot_pnt(p, out);
  prj_perspective(out);
  scale_pnt(out, _scale, _offset);
}

void pltView::loc2scrn(int m, const point& base, point& p) {
  if (!_model || m < 1 || m > _model->get_memLst()->get_n()) return;
  // A picture of solids takes hundreds of thousands of points: the steps of rot_memVec,
  // rot_pnt, prj_perspective and scale_pnt are written out here, the same operations in the
  // same order (the same pixels), without a call for each.
  const long double(*R)[3] = _model->get_memLst()->get_rec(m)->_rot;
  const long double l0 = p.x, l1 = p.y, l2 = p.z;
  long double gx = R[0][0] * l0 + R[0][1] * l1 + R[0][2] * l2;
  long double gy = R[1][0] * l0 + R[1][1] * l1 + R[1][2] * l2;
  long double gz = R[2][0] * l0 + R[2][1] * l1 + R[2][2] * l2;
  gx += base.x;
  gy += base.y;
  gz += base.z;
  nFlops += 18;
  p.stale = 1;
  // An export writes what the view shows in model coordinates.
  if (_dxfOut) {
    p.x = gx;
    p.y = gy;
    p.z = gz;
    return;
  }
  long double x = _r0.x * gx + _r0.y * gy + _r0.z * gz;
  long double y = _r1.x * gx + _r1.y * gy + _r1.z * gz;
  long double z = _d.x * gx + _d.y * gy + _d.z * gz;
  nFlops += 18;
  if (_keepSolidPts) _solidPts.emplace_back(x, y, z);
  const bool persp = _measuring ? _measPersp : true;
  if (persp && _VSDD._persp && distPerspective != 0.0L) {
    const long double den = distPerspective - z;
    if (den >= 0.001L) {
      const long double f = distPerspective / den;
      x *= f;
      y *= f;
      z *= f;
    }
  }
  if (_measuring) {
    p.x = gx;
    p.y = gy;
    p.z = gz;
    if (std::isfinite(x) && std::isfinite(y) && std::isfinite(z)) {
      if (!_measured) _measLo = _measHi = point(x, y, z);
      widen_box(_measLo, _measHi, x, y, z);
      _measured = true;
    }
    return;
  }
  p.x = _scale * x + _offset.x;
  p.y = _scale * y + _offset.y;
  p.z = _scale * z;
}

void pltView::add_memOfs(int m, point* pts, int n) {
  if (!_model || m < 1 || m > _model->get_memLst()->get_n()) return;
  const memberStruct* r = _model->get_memLst()->get_rec(m);
  if (!r->_ofsFlg) return;
  for (int k = 0; k < n; ++k) pts[k] += k < n / 2 ? r->_ofsLocA : r->_ofsLocB;
}

const point* pltView::joi_scrn(int i) const {
  if (shows_deformed() && !_SLDD._undeformed && i >= 1 && i <= _defProj.nelm())
    return _defProj.at(i);
  if (i >= 1 && i <= prjAsn.nelm()) return prjAsn.at(i);
  return nullptr;
}

bool pltView::sort_depth() {
  // The eye stays where the projection put it: one picture, one eye distance.
  const bool useDef = _SLDD._wDeform && !_SLDD._undeformed && shows_deformed();
  const genvec<point>& src = useDef ? _defProj : prjAsn;
  const int nJoi = _model ? _model->get_joiLst()->get_n() : 0;
  if (src.nelm() == 0 || src.nelm() != nJoi) {
    _dep.resize(0);
    _depIdx.resize(0);
    Msg.info("!prjAsn.ndelm(): depIdx_isMod= FALSE");
    _prjStale = 0;
    depIdx_isMod = 0;
    return true;
  }
  prg_setText("calculating depth...");
  upd_joiVis();
  const int nMem = _model->get_memLst()->get_n();
  if (_dep.nelm() != nJoi + nMem) {
    _dep.resize(nJoi + nMem);
    depIdx_isMod = 1;
  }
  for (int i = 1; i <= nJoi; ++i) *_dep.at(i) = *src.at(i);
  for (int m = 1; m <= nMem; ++m) {
    int n = 0;
    int32_t* idx = _model->get_memJoiIdx(m, n);
    point& d = *_dep.at(nJoi + m);
    if (!idx) {
      d = point(0, 0, 0);
      Msg.bugf("pltWin::get_memIdxJoiPtr( %d) failed", m);
      continue;
    }
    point sum(0, 0, 0);
    int cnt = 0;
    for (int k = 0; k < n; ++k)
      if (idx[k] >= 1 && idx[k] <= nJoi) {
        sum += *src.at(idx[k]);
        ++cnt;
      }
    if (cnt) sum *= 1.0L / cnt;
    d = sum;
    // A joint draws after every member it belongs to.
    for (int k = 0; k < n; ++k)
      if (idx[k] >= 1 && idx[k] <= nJoi && _dep.at(idx[k])->z <= sum.z)
        _dep.at(idx[k])->z = sum.z + 0.001L;
  }
  _prjStale = 0;
  if (depIdx_isMod) {
    const unsigned long gen = _gen;
    if (!::sort_depth(_dep, _depIdx)) {
      // Called while another sort lets messages through: the order stays stale, and whoever
      // sorts around us must see that the points moved under it.
      ++_gen;
      return false;
    }
    // A handler let through by the sort re-projected: the order mixes old and new points.
    if (gen != _gen || !_model) return false;
    depIdx_isMod = 0;
  }
  prg_setText("ready");
  return true;
}

unsigned long pltView::solid_sig() const {
  // What picks the members of the pass besides the model: the plane filter.
  unsigned long s = reinterpret_cast<uintptr_t>(_model) * 31u + _SPDD._partIn;
  s = s * 31u + static_cast<unsigned long>(_model->get_memLst()->get_n());
  s = s * 31u + static_cast<unsigned long>(_model->get_joiLst()->get_n());
  for (int i = 1; i <= _joiInPln.nelm(); ++i) s = s * 31u + static_cast<unsigned long>(*_joiInPln.at(i));
  return s;
}

bool pltView::solid_box(point& lo, point& hi, bool persp) {
  if (!_model || !shows_solids() || !_SLDD._undeformed || _dxfOut) return false;
  auto same = [](const point& a, const point& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
  const unsigned long sig = solid_sig();
  const bool sameView = _solidPtsOK && _solidPtsSig == sig && _solidPtsModGen == plt_modGen() &&
                        same(_solidPtsRows[0], _r0) && same(_solidPtsRows[1], _r1) &&
                        same(_solidPtsRows[2], _d);
  if (sameView) {
    // The points a pass would take, turned already (a zoom or a fit turns nothing): only the
    // perspective may be new.
    bool any = false;
    for (point r : _solidPts) {
      if (persp && _VSDD._persp && distPerspective != 0.0L) {
        const long double den = distPerspective - r.z;
        if (den >= 0.001L) {
          const long double f = distPerspective / den;
          r.x *= f;
          r.y *= f;
          r.z *= f;
        }
      }
      if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.z)) continue;
      if (!any) lo = hi = r;
      widen_box(lo, hi, r.x, r.y, r.z);
      any = true;
    }
    return any;
  }
  _solidPts.clear();
  _keepSolidPts = !persp;
  const int nMem = _model->get_memLst()->get_n(), nJoi = _model->get_joiLst()->get_n();
  vis_mem(0);
  vis_joi(0);
  // The drawers run on no canvas; every member counts as on screen, as it is once fitted.
  const pltCanvas dc = _dc;
  const int solidOf = _solidOf;
  _dc = pltCanvas();
  _measuring = true;
  _measPersp = persp;
  _measured = false;
  for (int m = 1; m <= nMem; ++m) {
    int n = 0;
    const int32_t* idx = _model->get_memJoiIdx(m, n);
    int in = 0, out = 0;
    for (int k = 0; idx && k < n; ++k)
      (idx[k] >= 1 && idx[k] <= nJoi && *_joiInPln.at(idx[k]) ? in : out) += 1;
    if (!idx || !(out == 0 || (_SPDD._partIn && in > 0))) continue;
    const int was = *_memVis.at(m);
    *_memVis.at(m) = 1;
    plot_section(m);
    *_memVis.at(m) = was;
  }
  _measuring = false;
  _keepSolidPts = false;
  _solidPtsOK = !persp;
  _solidPtsSig = sig;
  _solidPtsModGen = plt_modGen();
  _solidPtsRows[0] = _r0;
  _solidPtsRows[1] = _r1;
  _solidPtsRows[2] = _d;
  _dc = dc;
  _solidOf = solidOf;
  if (!_measured) return false;
  lo = _measLo;
  hi = _measHi;
  return true;
}
