// Members drawn as solids of their sections: the dispatch by section type and the steps
// every shape drawer shares (points, offsets, projection, fill and outline passes, DXF).
#include "plot/pltSolid.h"

#include <cstdio>

#include "formats/dxf.h"
#include "foundation/Message.h"
#include "foundation/myMath.h"
#include "foundation/onceFlags.h"
#include "model/Model.h"

void solid_pnts(pltView& v, int m, const point& o, long double L, const yz* ringA, const yz* ringB,
                int n, point* pts) {
  for (int k = 0; k < n; ++k) {
    pts[k] = point(0.0L, ringA[k].y, ringA[k].z);
    pts[n + k] = point(L, ringB[k].y, ringB[k].z);
  }
  // The offsets are added while the points are still in the member's local axes; the loop below
  // then replaces each point by its projection, so the two steps cannot be swapped.
  v.add_memOfs(m, pts, 2 * n);
  for (int k = 0; k < 2 * n; ++k) v.loc2scrn(m, o, pts[k]);
}

void set_face(Polygon& p, const point* pts, const faceIdx& f) {
  if (f.n == 3)
    p.set_tri(pts[f.v[0]], pts[f.v[1]], pts[f.v[2]]);
  else
    p.set_quad(pts[f.v[0]], pts[f.v[1]], pts[f.v[2]], pts[f.v[3]]);
}

void draw_faces(pltView& v, const point* pts, const faceIdx* f, int nf, colorRef c) {
  Polygon p;
  // Pass 0 fills and pass 1 outlines. Doing both face by face would let the fill of a later face
  // cover edges already drawn.
  for (int pass = 0; pass < 2; ++pass)
    for (int k = 0; k < nf; ++k) {
      set_face(p, pts, f[k]);
      v.plotPatch(p, c, pass);
    }
}

void draw_outlines(pltView& v, const point* pts, const faceIdx* f, int nf) {
  Polygon p;
  for (int k = 0; k < nf; ++k) {
    set_face(p, pts, f[k]);
    v.plotPatch(p, CLR_BLACK, 1);
  }
}

bool draw_prism(pltView& v, int m, const point& o, long double L, const yz* ring, int n,
                const faceIdx* f, int nf, colorRef c) {
  // Sized for the largest ring passed in, so n must not exceed WFL_RING; a longer ring needs a
  // larger array.
  point pts[2 * WFL_RING];
  solid_pnts(v, m, o, L, ring, ring, n, pts);
  // While measuring, projecting the points is all that is wanted. The test comes before the export
  // so that a measuring run writes no block.
  if (v.measuring()) return true;
  if (v._dxfOut) {
    v._dxfOut->dxf_solid(v.get_model()->get_memNme(m), c, pts, 2 * n);
    return true;
  }
  draw_faces(v, pts, f, nf, c);
  return true;
}

const secProStruct* cone_end(Model* mod, int iSec, int type) {
  if (iSec < 1 || iSec > mod->get_secProLst()->get_n()) return nullptr;
  const secProStruct* s = mod->get_secProPtr(iSec);
  // The type must match exactly, so an end that is itself a cone gives null and cones are not
  // followed further.
  return s->_type == type ? s : nullptr;
}

void pltView::rect_secPnts(long double x, long double a, long double b, point out[4]) {
  yz r[RECT_RING];
  rect_ring(a, b, r);
  for (int k = 0; k < RECT_RING; ++k) out[k] = point(x, r[k].y, r[k].z);
}

bool pltView::shows_solids() const { return _SMDD._flg[MEM_THICKNESS] == 1; }

bool pltView::plot_section(int m) {
  // Cleared before the early returns, so a member that is not drawn does not leave the previous
  // one's number behind.
  _solidOf = 0;
  if (!_model || _model->get_memLst()->get_n() == 0) return false;
  if (!shows_solids() || !_SLDD._undeformed) return false;
  // Left out only while a pan or rotate drag lasts: a mode without a drag keeps them.
  if (dragging()) return false;
  if (!chk_nMem(m) || !vis_mem(m)) return false;
  point o;
  _model->get_memPnt1(m, o);
  const memberStruct* r = _model->get_memLst()->get_rec(m);
  // A member without a section is passed over quietly here, before get_memSecIdx would look at its
  // index.
  if (r->_iSecPro == 0) return false;
  const int iSec = _model->get_memSecIdx(m);  // reports an index beyond the list
  if (iSec < 1 || iSec > _model->get_secProLst()->get_n()) return false;
  const secProStruct& s = *_model->get_secProPtr(iSec);
  long double L = 0.0L;
  // Only two-joint members need a length, and one too short has no prism to draw. Others go on
  // with L = 0; the plate and tetrahedron drawers do not take L at all.
  if (r->_nJoi == 2) {
    L = r->_len;
    if (L < ZERO_TOL) return false;
  }
  const colorRef c = sec_colour(_model->get_memSecFlg(m));
  _dc.pen(CLR_BLACK, 1);
  bool drew = false;
  switch (s._type) {
    case SEC_ANGLE:
      drew = plot_secAng(m, s, L, o, c);
      break;
    case SEC_BOX:
    // A cone's type is the cone flag combined with the shape of its ends, so it shares the drawer
    // of the plain shape; plot_secBox tells them apart by _type.
    case SEC_CONE | SEC_BOX:
      drew = plot_secBox(m, s, L, o, c);
      break;
    case SEC_CHANNEL:
      drew = plot_secChn(m, s, L, o, c);
      break;
    case SEC_PGDWEB:
      drew = plot_secPgd(m, s, L, o, c);
      break;
    case SEC_PIPE:
    case SEC_CONE | SEC_PIPE:
      drew = plot_secPip(m, s, L, o, c);
      break;
    case SEC_PLATE:
      drew = plot_secPla(m, o, c);
      break;
    case SEC_PRISMATIC:
      drew = plot_secPri(m, s, L, o, c);
      break;
    case SEC_TEE:
      drew = plot_secTee(m, s, L, o, c);
      break;
    case SEC_TETRA:
      drew = plot_secTet(m, c);
      break;
    case SEC_WFLANGE:
      drew = plot_secWfl(m, s, L, o, c);
      break;
    default:
      // This runs for each such member at every redraw, so without the flag the log would fill
      // with the same warning.
      if (once(OnceFlag::SOLID_TYPE)) {
        Msg.warnf("pltWin : unknown section type {%s} for member {%s}", s._sType,
                  _model->get_memNme(m));
      }
      break;
  }
  _dc.pen(CLR_BLACK, 1);
  // Set only when a drawer reports that its solid stands for the member; after a refusal, such as
  // an undefined dimension, it stays 0.
  if (drew) _solidOf = m;
  return drew;
}
