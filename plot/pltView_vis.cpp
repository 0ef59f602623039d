// The visibility filters of a plot view: joints on screen, the plane slabs, the section
// choice, and from them which members are drawn.
#include <cmath>
#include <cstring>

#include "foundation/Message.h"
#include "model/Model.h"
#include "plot/pltMath.h"
#include "plot/pltView.h"

namespace {
constexpr int TETRA_JOINTS = 10;  // a tetrahedron, which has no section
// Rounded into 1..size, without rounding a value that could not be an int.
bool on_axis(long double v, int size) { return std::isfinite(v) && v >= 0.5L && v < size + 0.5L; }
}  // namespace

void pltView::upd_joiVis() {
  if (!_model) return;
  const int n = _model->get_joiLst()->get_n();
  // A changed joint count drops both filters at once: every joint starts off screen and inside the
  // planes, so a slab chosen earlier with def_elevation does not outlive the change.
  if (_joiOnScr.nelm() != n) {
    _joiOnScr.resize(n);
    _joiOnScr.set_values(0);
    _joiInPln.resize(n);
    _joiInPln.set_values(1);
  }
  // The deformed points decide only when they are drawn alone; with the undeformed shape also
  // shown, the undeformed projection does. upd_memVis must pick the same source, since it combines
  // these flags with the coordinates.
  const bool useDef = _SLDD._wDeform && !_SLDD._undeformed && shows_deformed();
  const genvec<point>& src = useDef ? _defProj : prjAsn;
  if (src.nelm() != n) {
    // Not projected for this model yet: nothing is on screen until the next projection.
    _joiOnScr.set_values(0);
    _prjStale = 1;
  } else {
    for (int i = 1; i <= n; ++i) {
      const point& p = *src.at(i);
      // Screen positions count from 1: with a width of 800, x = 0.5 is on and x = 800.5 is off.
      int on = on_axis(p.x, _width) && on_axis(p.y, _height);
      if (*_joiOnScr.at(i) != on) *_joiOnScr.at(i) = on;
    }
  }
  upd_memVis();
}

void pltView::upd_memVis() {
  if (!_model) return;
  const int nMem = _model->get_memLst()->get_n(), nJoi = _model->get_joiLst()->get_n();
  vis_mem(0);  // sizes the member vectors
  vis_joi(0);
  const int nSec = _model->get_secProLst()->get_n();
  // A new section count shows all sections again, which also discards earlier toggles.
  if (_secSho.nelm() != nSec) {
    _secSho.resize(nSec);
    _secSho.set_values(1);
  }
  const bool useDef = _SLDD._wDeform && !_SLDD._undeformed && shows_deformed();
  const genvec<point>& src = useDef ? _defProj : prjAsn;
  const bool sized = src.nelm() == nJoi;
  for (int m = 1; m <= nMem; ++m) {
    int n = 0;
    int32_t* idx = _model->get_memJoiIdx(m, n);
    int on = 0, off = 0, in = 0, out = 0;
    for (int k = 0; k < n; ++k) {
      int j = idx[k];
      // A joint number outside the model counts as off screen and out of plane, so such a member
      // passes the plane filter only with _partIn set and another joint inside.
      if (j < 1 || j > nJoi) {
        ++off;
        ++out;
        continue;
      }
      if (*_joiOnScr.at(j))
        ++on;
      else
        ++off;
      if (*_joiInPln.at(j))
        ++in;
      else
        ++out;
    }
    bool plane = out == 0 || (_SPDD._partIn && in > 0);
    bool crosses = false;
    // Both ends may lie outside while the line between them still runs through the picture, as
    // from x = -50 to x = 900 in a width of 800. The first two joints stand for the ends.
    if (off > 1 && sized && n >= 2 && idx[0] >= 1 && idx[0] <= nJoi && idx[1] >= 1 &&
        idx[1] <= nJoi) {
      const point &a = *src.at(idx[0]), &b = *src.at(idx[1]);
      crosses = mem_crosses(a.x, a.y, b.x, b.y, _width, _height);
    }
    int vis = plane && mem_onScreen(on, off, crosses);
    *_memVis.at(m) = vis;
    if (vis && n != TETRA_JOINTS && _model->get_memLst()->get_rec(m)->_iSecPro == 0)
      Msg.warn("member has no section");
  }
}

// Takes joints out of the slab of thickness t centred on p0 and never puts one back, so repeated
// calls leave the intersection of their slabs until sho_allPlnJoi. Members follow only at the next
// upd_memVis.
void pltView::def_elevation(const point& n, const point& p0, long double t) {
  if (!_model) return;
  long double len = n.length();
  if (std::fabs(len - 1.0L) > 0.001L) {
    std::snprintf(msgBuf, MSGBUF_LEN, "elev_n.length()= %f", static_cast<double>(len));
    Msg.warn();
    return;
  }
  vis_joi(0);
  const int nJoi = _model->get_joiLst()->get_n();
  for (int i = 1; i <= nJoi; ++i) {
    point q;
    if (!_model->get_joiPnt(i, q)) {
      Msg.err("can't find coords");
      continue;
    }
    point nn = n;
    long double d = std::fabs(nn.dist_plane(p0, q));
    // With t = 2 a joint at distance 1 stays and one at 1.1 goes; the small allowance keeps joints
    // lying on a face, or on the plane itself when t is 0.
    if (d > t / 2.0L + 1e-6L) *_joiInPln.at(i) = 0;
  }
}

void pltView::sho_allPlnJoi() {
  if (!_model) return;
  vis_joi(0);
  _joiInPln.set_values(1);
  upd_memVis();
}

void pltView::tog_secSho(const char* name) {
  if (!_model || !name) return;
  // Brings _secSho to the length of the section list before it is indexed below.
  upd_memVis();
  dynList<secProStruct>* l = _model->get_secProLst();
  for (int k = 1; k <= l->get_n(); ++k)
    if (!std::strcmp(l->get_rec(k)->_name, name)) {
      *_secSho.at(k) = !*_secSho.at(k);
      // Only the first section of that name is toggled; an unknown name changes nothing.
      break;
    }
  upd_secVis();
}

void pltView::sho_allSec() {
  if (!_model) return;
  upd_memVis();
  _secSho.set_values(1);
  upd_secVis();
}

void pltView::inv_secSho() {
  if (!_model) return;
  upd_memVis();
  for (int k = 1; k <= _secSho.nelm(); ++k) *_secSho.at(k) = !*_secSho.at(k);
  upd_secVis();
}

void pltView::upd_secVis() {
  if (!_model) return;
  vis_mem(0);
  const int nMem = _model->get_memLst()->get_n();
  for (int m = 1; m <= nMem; ++m) {
    // Members without a section pass whatever is toggled; an index beyond _secSho hides the
    // member. The result stays apart from _memVis, so toggling sections leaves the screen and
    // plane result as it was.
    int s = _model->get_memLst()->get_rec(m)->_iSecPro;
    *_memBySec.at(m) = s == 0 || (s <= _secSho.nelm() && *_secSho.at(s));
  }
}
