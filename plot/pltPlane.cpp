// The plane filter of a plot view from one plane definition: the slabs are intersected.
#include "plot/pltPlane.h"

#include <cstdio>

#include "foundation/Message.h"
#include "model/Model.h"
#include "plot/pltView.h"

namespace {

// A slab through p0 with normal (q1 - q0) x (q2 - q0), q0 being the middle point.
bool slab3(pltView& v, const point& a, const point& b, const point& c, long double t) {
  point u, w, n;
  u.diff(a, b);
  w.diff(c, b);
  n.cross(u, w);
  // Points on one line, or two that coincide, give a cross product of zero length. Such a slab is
  // refused before def_elevation gets a normal without direction.
  if (n.Normalize(0) == 0.0L) {
    Msg.err("choose independent nodes");
    return false;
  }
  v.def_elevation(n, b, t);
  return true;
}

bool joi_pnt(Model* m, int i, point& p) { return m->get_joiPnt(i, p) != 0; }

}  // namespace

int def_plnFilter(pltView& v, const plnDef& d) {
  Model* m = v.get_model();
  if (!m) return 1;
  // The reset has to come before the first slab: each def_elevation call below narrows what is
  // left, and a later reset would undo them.
  v.sho_allPlnJoi();
  int valid = 0;
  for (int k = 0; k < 3; ++k) {
    if (!d.on[k]) continue;
    point n, p;
    n.set_coo(k, 1.0L);
    p.set_coo(k, d.coo[k]);
    v.def_elevation(n, p, d.thick);
    valid = 1;
  }
  // Joints by name, each taken once.
  int joi[3] = {0, 0, 0}, nJoi = 0;
  if (d.joints)
    for (const char* name : d.joi) {
      // An empty or unknown name is skipped and the next still counts, so {A, empty, B} gives two
      // joints; {A, A, B} also gives two, short of the three a plane needs.
      if (!name || !*name) continue;
      point p;
      if (!m->get_joiPntByNme(name, p)) continue;
      int i = m->get_iJoi(name);
      bool taken = false;
      for (int k = 0; k < nJoi; ++k) taken = taken || joi[k] == i;
      if (i > 0 && !taken) joi[nJoi++] = i;
    }
  if (nJoi == 3) {
    point a, b, c;
    if (joi_pnt(m, joi[0], a) && joi_pnt(m, joi[1], b) && joi_pnt(m, joi[2], c) &&
        slab3(v, a, b, c, d.thick))
      valid = 1;
  }
  // Members by name: reading stops at the first that cannot be taken.
  int mem[2] = {0, 0}, nMem = 0;
  if (d.members)
    for (const char* name : d.mem) {
      if (!name || !*name) break;
      int i = m->get_iMem(name);
      if (i < 1 || (nMem && i == mem[0])) break;
      int n = 0;
      // The code below reads idx[0] and idx[1] without another test, so a member with fewer than
      // two joints must stop here.
      if (!m->get_memJoiIdx(i, n) || n < 2) break;
      mem[nMem++] = i;
    }
  int ja = 0, jb = 0;
  if (nMem) {
    int n = 0;
    int32_t* idx = m->get_memJoiIdx(mem[0], n);
    ja = idx[0];
    jb = idx[1];
  }
  if (nMem == 2) {
    int n = 0;
    int32_t* idx = m->get_memJoiIdx(mem[1], n);
    // The first end of the second member that the first does not share: members 1-2 and 2-5 give
    // jc = 5. It is 0 when both ends are shared.
    int jc = idx[0] != ja && idx[0] != jb ? idx[0] : (idx[1] != ja && idx[1] != jb ? idx[1] : 0);
    if (!jc) {
      Msg.errf("Cannot define elevation: parallel members given {%s,%s}", d.mem[0], d.mem[1]);
    } else {
      point a, b, c;
      if (joi_pnt(m, ja, a) && joi_pnt(m, jb, b) && joi_pnt(m, jc, c) && slab3(v, a, b, c, d.thick))
        valid = 1;
    }
  }
  // Uses the first member only. joi[2] can be ignored: if joi[0] and joi[1] are the member's own
  // ends, the three-joint slab above already covers the same plane.
  if (nMem && nJoi) {
    int jc = 0;
    if (joi[0] != ja && joi[0] != jb)
      jc = joi[0];
    else if (nJoi > 1 && joi[1] != ja && joi[1] != jb)
      jc = joi[1];
    point a, b, c;
    if (jc && joi_pnt(m, ja, a) && joi_pnt(m, jb, b) && joi_pnt(m, jc, c) &&
        slab3(v, a, b, c, d.thick))
      valid = 1;
  }
  return valid;
}
