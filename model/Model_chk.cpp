// The model checks of the Check command: unused joints and sections, joints at one place,
// members on the same joints, twisted plates, crossing members, empty loadings and members
// naming a joint twice. Each writes its title, its findings and "OK" when it found nothing.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/myMath.h"
#include "foundation/point.h"
#include "foundation/strFun.h"
#include "model/Model.h"

namespace {

constexpr int NAMELIST_WIDTH = 60;  // a name list goes out once it is longer

// Adds a record's name to the name list in linBuf; a list past its width goes out as a warning.
void add_unused(const char* name, int unused) {
  if (unused) {
    if (linBuf[0]) mystrcat(linBuf, ", ", LINBUF_LEN);
    mystrcat(linBuf, name, LINBUF_LEN);
  }
  if (strLen(linBuf) > NAMELIST_WIDTH) {
    Msg.warn(linBuf);
    set_linBuf("");
  }
}

void flush_unused(int found) {
  if (linBuf[0]) Msg.warn(linBuf);
  set_linBuf("");
  if (!found) Msg.txt("OK");
}

using Pair = std::pair<int, int>;

// Every pair i < j of records in one group of equal keys, in the order of a loop over i and j.
template <class Less, class Equal>
std::vector<Pair> equal_pairs(std::vector<int> idx, Less less, Equal equal) {
  std::stable_sort(idx.begin(), idx.end(), less);
  std::vector<Pair> out;
  for (size_t a = 0; a < idx.size();) {
    size_t b = a + 1;
    while (b < idx.size() && equal(idx[a], idx[b])) ++b;
    for (size_t p = a; p < b; ++p)
      for (size_t q = p + 1; q < b; ++q)
        out.emplace_back(std::min(idx[p], idx[q]), std::max(idx[p], idx[q]));
    a = b;
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

void Model::check() {
  Msg.set_iLin(-1);
  chk_unuJoi();
  chk_dupJoi();
  chk_unuSec();
  chk_memOvl();
  chk_plaOrd();
  chk_memInt();
  chk_loaSpec();
  chk_memDupJoi();
}

void Model::chk_unuJoi() {
  int n = _joiLst.get_n();
  if (n < 1) return;
  Msg.info("Check unused joints: ");
  set_linBuf("");
  int found = 0;
  for (int i = 1; i <= n; ++i) {
    const jointStruct* j = _joiLst.get_rec(i);
    found |= j->_nMemCon == 0;
    add_unused(j->_name, j->_nMemCon == 0);
  }
  flush_unused(found);
}

void Model::chk_unuSec() {
  int n = _secProLst.get_n();
  if (n < 1) return;
  Msg.info("Check unused sections: ");
  set_linBuf("");
  int found = 0;
  for (int i = 1; i <= n; ++i) {
    const secProStruct* s = _secProLst.get_rec(i);
    found |= s->_nMem == 0;
    add_unused(s->_name, s->_nMem == 0);
  }
  flush_unused(found);
}

// Exact equality, found by sorting the joints by their coordinates instead of comparing every
// pair; the reports come in the order of the pairs all the same.
void Model::chk_dupJoi() {
  int n = _joiLst.get_n();
  if (n < 1) return;
  Msg.info("Check duplicat joints: ");
  std::vector<int> idx(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) idx[static_cast<size_t>(i)] = i + 1;
  auto key = [&](int i) {
    const jointStruct* j = _joiLst.get_rec(i);
    return std::make_tuple(j->_x, j->_y, j->_z);
  };
  auto pairs = equal_pairs(
      idx, [&](int a, int b) { return key(a) < key(b); },
      [&](int a, int b) { return _joiLst.get_rec(a)->equals(*_joiLst.get_rec(b)); });
  for (const Pair& p : pairs) {
    fmt_msgBuf("joints {%s, %s} overlap", _joiLst.get_name(p.first), _joiLst.get_name(p.second));
    Msg.warn();
  }
  if (pairs.empty()) Msg.txt("OK");
}

// Members through the same joints in any order. The joint numbers are sorted in copies: the
// members keep their own order of joints.
void Model::chk_memOvl() {
  Msg.info("Check member overlap: ");
  int n = _memLst.get_n();
  std::vector<std::vector<int>> keys(static_cast<size_t>(n) + 1);
  std::vector<int> idx;
  for (int i = 1; i <= n; ++i) {
    const memberStruct* m = _memLst.get_rec(i);
    int nJ = m->_nJoi < 0 ? 0 : (m->_nJoi > 10 ? 10 : m->_nJoi);
    std::vector<int>& k = keys[static_cast<size_t>(i)];
    k.resize(static_cast<size_t>(nJ));
    iSort(k.data(), m->_iJoi, nJ);
    idx.push_back(i);
  }
  auto pairs = equal_pairs(
      idx, [&](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; },
      [&](int a, int b) { return keys[size_t(a)] == keys[size_t(b)]; });
  for (const Pair& p : pairs) {
    fmt_msgBuf("members {%s} and {%s} overlap on joints ", _memLst.get_name(p.first),
               _memLst.get_name(p.second));
    Msg.warn();
  }
  if (pairs.empty()) Msg.txt("OK");
}

// A corner whose edges are in line has no normal and says nothing of the order: such a plate
// is not twisted (swapping it would swap it back at the next check).
void Model::chk_plaOrd() {
  int n = _memLst.get_n();
  if (n < 1) return;
  Msg.info("Check plate order: ");
  int found = 0, told = 0;
  for (int i = 1; i <= n; ++i) {
    memberStruct* m = _memLst.get_rec(i);
    if (m->_nJoi >= 5) {
      if (!told) Msg.info("no check for members> 4 nodes");
      told = 1;
      continue;
    }
    if (m->_nJoi != 4) continue;
    point P[4];
    for (int k = 0; k < 4; ++k) get_joiPnt(m->_iJoi[k], P[k]);
    point e1, e2, e3, na, nb;
    e1.diff(P[2], P[1]);
    e2.diff(P[0], P[1]);
    na.cross(e1, e2);
    e3.diff(P[3], P[2]);
    e1.diff(P[1], P[2]);
    nb.cross(e3, e1);
    long double scale = point::dist(P[0], P[2]) * point::dist(P[1], P[3]);
    long double tiny = 1e-12L * scale;
    if (na.length() <= tiny || nb.length() <= tiny) continue;
    if (na.dot(nb) > 0) continue;
    found = 1;
    fmt_msgBuf("Plate {%s} twisted, swapped joints {%s, %s} ", m->_name, m->_sJoi[2], m->_sJoi[3]);
    Msg.warn();
    swap_names(m->_sJoi[2], m->_sJoi[3]);
    swap_4(&m->_iJoi[2], &m->_iJoi[3]);
  }
  if (!found) Msg.txt("OK");
}

// Crossing in space as the weld judges it: axes within WELD_TOL of each other at a point
// inside both members, away from their ends. Centres and lengths come from the joints as they
// are now, not as they were when the members were read. The candidates are the pairs whose
// spheres round the centres overlap, found by a sweep along x.
void Model::chk_memInt() {
  Msg.info("Check member intersection: ");
  int n = _memLst.get_n();
  struct Seg {
    int i;
    point a, b, c;
    long double r;
  };
  std::vector<Seg> segs;
  for (int i = 1; i <= n; ++i) {
    const memberStruct* m = _memLst.get_rec(i);
    if (m->_nJoi != 2) continue;
    Seg s;
    s.i = i;
    if (!get_joiPnt(m->_iJoi[0], s.a) || !get_joiPnt(m->_iJoi[1], s.b)) continue;
    mid_pnt(s.a, s.b, s.c);
    s.r = point::dist(s.a, s.b) / 2;
    segs.push_back(s);
  }
  std::sort(segs.begin(), segs.end(),
            [](const Seg& p, const Seg& q) { return p.c.x - p.r < q.c.x - q.r; });
  struct Hit {
    int i, j;
    point x;
  };
  std::vector<Hit> hits;
  for (size_t p = 0; p < segs.size(); ++p) {
    const Seg& P = segs[p];
    sho_staMsg(_memLst.get_name(P.i));
    for (size_t q = p + 1; q < segs.size() && segs[q].c.x - segs[q].r < P.c.x + P.r; ++q) {
      const Seg* A = &P;
      const Seg* B = &segs[q];
      if (A->i > B->i) std::swap(A, B);
      long double s2 = (A->r + B->r) * (A->r + B->r);
      point d;
      d.diff(B->c, A->c);
      if (d.dot(d) >= s2) continue;
      point x;
      if (axes_cross(A->i, B->i, A->a, A->b, B->a, B->b, x)) hits.push_back({A->i, B->i, x});
    }
  }
  std::sort(hits.begin(), hits.end(),
            [](const Hit& a, const Hit& b) { return a.i != b.i ? a.i < b.i : a.j < b.j; });
  for (const Hit& h : hits) {
    fmt_msgBuf("Members {%s} and {%s} intersect @(%1.3f,%1.3f,%1.3f)", _memLst.get_name(h.i),
               _memLst.get_name(h.j), sgl_prec(h.x.x), sgl_prec(h.x.y), sgl_prec(h.x.z));
    Msg.warn();
  }
  if (hits.empty()) Msg.txt("OK");
}

// Parallel axes are passed over: they cannot cross at one point, and dist_memAxes gives them
// no parameters.
int Model::axes_cross(int i, int j, const point& p1, const point& p2, const point& q1,
                      const point& q2, point& x) {
  point u, v, nrm;
  u.diff(p2, p1);
  v.diff(q2, q1);
  nrm.cross(u, v);
  long double Li = u.length(), Lj = v.length();
  if (nrm.length() <= 1e-9L * Li * Lj || Li < WELD_TOL || Lj < WELD_TOL) return 0;
  long double s = UNDEF_REAL, t = UNDEF_REAL;
  point pa, pb;
  long double d =
      dist_memAxes(_memLst.get_name(i), _memLst.get_name(j), p1, p2, q1, q2, s, t, pa, pb);
  if (s == UNDEF_REAL || t == UNDEF_REAL || rAbs(d) >= WELD_TOL) return 0;
  if (!rBetween(WELD_TOL, s * Li, Li - WELD_TOL)) return 0;
  if (!rBetween(WELD_TOL, t * Lj, Lj - WELD_TOL)) return 0;
  x = pa;
  return 1;
}

void Model::chk_loaSpec() {
  Msg.info("Check loading spec'd: ");
  int ok = 1;
  for (int i = 1; i <= _loaLst.get_n(); ++i) ok &= chk_loaEmpty(i);
  if (ok) Msg.txt("OK");
}

void Model::chk_memDupJoi() {
  Msg.info("Check member has duplicate joints: ");
  int found = 0;
  for (int i = 1; i <= _memLst.get_n(); ++i) {
    const memberStruct* m = _memLst.get_rec(i);
    int nJ = m->_nJoi > 10 ? 10 : m->_nJoi;
    for (int a = 0; a < nJ; ++a)
      for (int b = a + 1; b < nJ; ++b) {
        if (m->_iJoi[a] != m->_iJoi[b]) continue;
        int k = m->_iJoi[a];
        fmt_msgBuf("member {%s}: dup joint {%s} spec'd", m->_name,
                   k >= 1 && k <= _joiLst.get_n() ? _joiLst.get_name(k) : m->_sJoi[a]);
        Msg.err();
        found = 1;
      }
  }
  if (!found) Msg.txt("OK");
}
