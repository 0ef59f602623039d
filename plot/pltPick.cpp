// Picking and box selection on the projection: half-open boxes for joints, window and
// crossing modes for members, told by the drag's direction.
#include "plot/pltPick.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "foundation/Message.h"
#include "foundation/fmtC.h"
#include "foundation/point.h"
#include "model/Model.h"

// Selects joints and members with a box spanned by two device points, and writes the one-line
// texts that describe them. pick_box orders the corners and turns device y into h - y, the
// direction the projected points use. sel_joi and sel_mem walk the model's lists by 1-based index,
// compare the view's screen positions with the box, set the selection in the model and report
// through whichever hooks are set. The order of the two points matters to sel_mem, so they must
// reach it as dragged.
pickBox pick_box(devPnt a, devPnt b, int h) {
  pickBox r;
  r.left = std::min(a.x, b.x);
  r.right = std::max(a.x, b.x);
  r.bottom = std::min(h - a.y, h - b.y);
  r.top = std::max(h - a.y, h - b.y);
  return r;
}

// The corner a gets the larger x on purpose: sel_mem then reads a click as a drag from right to
// left, and touching a member is enough. Swapped, a click would need the whole member inside its
// small box.
void click_box(devPnt p, devPnt& a, devPnt& b) {
  a = {p.x + PICK_TOL, p.y + PICK_TOL};
  b = {p.x - PICK_TOL, p.y - PICK_TOL};
}

namespace {
int rnd(long double v) { return static_cast<int>(std::lround(v)); }
constexpr long double INCH_PER_M = 39.37007874015748L;
constexpr int INF_LEN = 192;
}  // namespace

std::string str_joiInf(Model& m, int i) {
  if (i < 1 || i > m.get_joiLst()->get_n()) return {};
  const jointStruct* j = m.get_joiLst()->get_rec(i);
  const long double f = m._fLen;
  // Lengths in inches show two decimals, others three: 2 m reads 78.74 in inches and 2.000 in
  // metres.
  const int d = m.eq_unit(f, INCH_PER_M) ? 2 : 3;
  char fix[64] = "";
  m.str_joiFix(i, fix);
  char buf[INF_LEN];
  snprintfC(buf, sizeof buf, "joi %s: %1.*f %1.*f %1.*f %s", j->_name, d,
            static_cast<double>(j->_x * f), d, static_cast<double>(j->_y * f), d,
            static_cast<double>(j->_z * f), fix);
  return buf;
}

std::string str_memInf(Model& m, int k) {
  if (k < 1 || k > m.get_memLst()->get_n()) return {};
  const memberStruct* r = m.get_memPtr(k);
  std::string s = std::string("mem ") + r->_name + ":";
  // At most the first ten joint names are listed.
  for (int j = 0; j < r->_nJoi && j < 10; ++j) s += std::string(" ") + r->_sJoi[j];
  char grp[64] = "";
  if (m.get_memGrp(k, grp)) s += std::string(" ") + grp;
  char dim[64] = "";
  if (m.str_memSecDim(k, dim) && dim[0]) s += std::string(" ") + dim;
  // Cut to what the joint text's buffer could hold, 191 characters and the terminator. The section
  // dimensions come last, so they are lost first.
  if (s.size() > INF_LEN - 1) s.resize(INF_LEN - 1);
  return s;
}

bool sel_joi(pltView& v, devPnt a, devPnt b, bool deselect, const pickHooks& h) {
  Model* m = v.get_model();
  if (!m || v.get_joiStale()) return false;
  const pickBox box = pick_box(a, b, v.get_height());
  auto* lst = m->get_joiLst();
  // The projection may hold fewer joints than the model, so only indices present in both are
  // visited.
  const int n = std::min(lst->get_n(), v.prjAsn.nelm());
  int changed = 0;
  for (int i = 1; i <= n; ++i) {
    // Where the joint is drawn: deformed when only the deformed shape shows.
    const point* q = v.joi_scrn(i);
    if (!q) continue;
    const point& p = *q;
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    const int ix = rnd(p.x), iy = rnd(p.y);
    // Left and bottom belong to the box, right and top do not: with 10..20, a joint at 10 is taken
    // and one at 20 is not. A box without width or height takes nothing.
    if (ix < box.left || ix >= box.right || iy < box.bottom || iy >= box.top) continue;
    // Called for each joint in the box, before and regardless of whether its selection changes.
    if (h.joiInf) h.joiInf(i);
    if (!lst->set_selected(i, deselect ? 0 : 1)) continue;
    ++changed;
    if (h.joint) h.joint(i, !deselect);
  }
  return changed > 0;
}

// The segment is tested against both diagonals of the box, as the window test in pltMath does, but
// in whole pixels. A joint without a screen position means no crossing.
bool mem_crosses(const pltView& v, int j1, int j2, const pickBox& box) {
  const point *a = v.joi_scrn(j1), *b = v.joi_scrn(j2);
  if (!a || !b) return false;
  const int32_t seg[4] = {rnd(a->x), rnd(a->y), rnd(b->x), rnd(b->y)};
  return seg_crossSeg(seg, box.left, box.bottom, box.right, box.top) ||
         seg_crossSeg(seg, box.left, box.top, box.right, box.bottom);
}

bool sel_mem(pltView& v, devPnt a, devPnt b, bool deselect, const pickHooks& h) {
  Model* m = v.get_model();
  if (!m) return false;
  // Drawn from right to left (and every click box) it takes what it touches.
  const bool crossing = a.x > b.x;
  const pickBox box = pick_box(a, b, v.get_height());
  auto* lst = m->get_memLst();
  const int nMem = lst->get_n(), nPrj = v.prjAsn.nelm();
  int changed = 0;
  for (int k = 1; k <= nMem; ++k) {
    if (!v.vis_mem(k)) continue;
    const bool sel = lst->get_rec(k)->_selected != 0;
    // When deselecting, members that are not selected are passed over, so neither the count nor
    // the hooks see them.
    if (deselect && !sel) continue;
    int n = 0;
    int32_t* idx = m->get_memJoiIdx(k, n);
    if (!idx) continue;
    int inside = 0;
    bool hit = false;
    // A crossing box stops at the first joint inside. A window leaves hit false here, so the loop
    // goes on to count them all.
    for (int j = 0; j < n && !hit; ++j) {
      const int i = idx[j];
      if (i < 1 || i > nPrj) {
        Msg.bugf("pltWin::sel_mem( iJoi= %d): range error", i);
        return false;
      }
      if (!v.vis_joi(i)) continue;
      const point* q = v.joi_scrn(i);
      if (!q || !std::isfinite(q->x) || !std::isfinite(q->y)) continue;
      const int ix = rnd(q->x), iy = rnd(q->y);
      // All four edges are outside here, unlike in sel_joi: a joint exactly on the left edge does
      // not count for its member.
      if (ix > box.left && ix < box.right && iy > box.bottom && iy < box.top) {
        ++inside;
        hit = crossing;
      }
    }
    // Hidden joints count against a window: a member with one cannot be window-selected.
    if (!crossing) hit = inside == n;
    // For a member that no joint inside has hit, only the segment between its first two joints is
    // tried, and only if its selection would change. A member already selected is therefore hit
    // again only through a joint.
    if (!hit && crossing && n >= 2 && sel == deselect) hit = mem_crosses(v, idx[0], idx[1], box);
    if (!hit) continue;
    if (h.memInf) h.memInf(k);
    // A member hit counts even when it was selected already (a joint does not).
    lst->set_selected(k, deselect ? 0 : 1);
    ++changed;
    if (h.member) h.member(k, !deselect);
  }
  return changed > 0;
}
