// The paint loop: joints and members from far to near with everything that belongs to each,
// then the window label and the global axes; and the drawing primitives the plot shares
// (joint, selection marks, 3D arrow, clipped lines and texts).
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "analysis/Wave.h"
#include "foundation/Message.h"
#include "foundation/fields.h"
#include "foundation/myMath.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"
#include "plot/pltMath.h"
#include "plot/pltView.h"

namespace {
// One program-wide count: a paint that starts during another waits for its end.
int paintNest = 0;
std::vector<pltView*> pending;
bool runningPending = false;
// A paint asked for while the pending ones run is run in the same sweep, up to this many.
constexpr int MAX_PENDING_RUNS = 64;

// Pixels between the frame and the label lines inside it.
constexpr int LABEL_GAP = 2;

const char* const DIS_NAME[6] = {"dx", "dy", "dz", "rx", "ry", "rz"};

bool finite_pnt(const point& p) { return std::isfinite(p.x) && std::isfinite(p.y); }
}  // namespace

bool pltView::painting() { return paintNest > 0; }

pltView::~pltView() {
  pending.erase(std::remove(pending.begin(), pending.end(), this), pending.end());
}

void pltView::detach() {
  _model = nullptr;
  _txtDoc = nullptr;
  _clear = nullptr;
  _repaint = nullptr;
  _dc = pltCanvas();
  pending.erase(std::remove(pending.begin(), pending.end(), this), pending.end());
  _pending = false;
}

int pltView::Paint() {
  if (!_model || !_dc.valid()) return PAINT_NONE;
  if (paintNest > 0) {
    // Dropping it would leave this window stale after the other paint (a solve's refresh).
    if (!_pending) {
      _pending = true;
      pending.push_back(this);
    }
    return PAINT_DEFERRED;
  }
  ++paintNest;
  int result = PAINT_STALE;
  Msg.begin_notes(this, _viewGen);
  {
    // A stress label of a section without moduli must not ask on every repaint, nor leave
    // the zero-division flag that stops the next solve.
    zeroDivScope quiet;
    for (int attempt = 0; attempt <= PAINT_MAX_RESTARTS; ++attempt) {
      if (attempt > 0 && _clear) _clear();
      if (!_model || !_dc.valid()) break;
      if (paint_once()) {
        result = PAINT_DONE;
        break;
      }
      // The model or the view changed under the paint: project it again from the start.
      if (!_model) break;
      set_modAll();
    }
  }
  _placing = false;
  _labels.clear();
  _dc.no_clip();
  Msg.end_notes();
  --paintNest;
  if (paintNest == 0 && !runningPending) {
    runningPending = true;
    for (int n = 0; n < MAX_PENDING_RUNS && !pending.empty(); ++n) {
      pltView* v = pending.front();
      pending.erase(pending.begin());
      v->_pending = false;
      if (v->_repaint)
        v->_repaint();
      else
        v->Paint();
    }
    runningPending = false;
  }
  return result;
}

bool pltView::changed_since(unsigned long gen, unsigned long glob, int nJoi, int nMem) const {
  if (!_model || !_dc.valid()) return true;
  return gen != _gen || glob != plt_modGen() || nJoi != _model->get_joiLst()->get_n() ||
         nMem != _model->get_memLst()->get_n() || !_model->get_prjOK();
}

bool pltView::paint_once() {
  _placing = false;
  _dc.no_clip();
  int bx1, by1, bx2, by2;
  model_box(bx1, by1, bx2, by2);
  _labels.reset(_width, _height, bx1, by1, bx2, by2);
  _hiddenLine = 0;
  if (_model->get_joiIdxOld()) _model->upd_mem_iJoi();
  _dc.pen(CLR_BLACK, 1);
  set_color(CLR_BLACK);
  const int nJoi = _model->get_joiLst()->get_n();
  if (nJoi == 0) {
    _dc.clip(bx1, by1, bx2, by2);
    plot_globalAxes();
    plot_wave();
    _dc.no_clip();
    plot_label();
    return true;
  }
  _nFreeJoi = 0;
  if (_rescale) _prjStale = 1;
  if (_vmStale || _joiStale || nJoi != prjAsn.nelm() || !_model->get_prjOK()) {
    _prjStale = 1;
    depIdx_isMod = 1;
  }
  if (_prjStale) {
    // Both may let messages through (the depth sort does).
    if (!prj_model() || !_model) return false;
    if (_prjStale && (!sort_depth() || !_model)) return false;
  } else if (depIdx_isMod && (!sort_depth() || !_model)) {
    // A sort that failed nested inside another left the order stale.
    return false;
  }
  const unsigned long gen = _gen, glob = plt_modGen();
  const int nMem = _model->get_memLst()->get_n();
  // The model stays inside the frame, off the caption lines, zoomed or turned as it may be.
  model_box(bx1, by1, bx2, by2);
  _labels.reset(_width, _height, bx1, by1, bx2, by2);
  plot_label(true);
  _dc.clip(bx1, by1, bx2, by2);
  _placing = true;
  for (int k = 1; k <= _depIdx.nelm(); ++k) {
    if (_dep.nelm() == 0 || _depIdx.nelm() == 0) {
      Msg.bug("pltWin::Paint: _dep or _depIdx freed");
      break;
    }
    // Messages come through here; what they changed is seen before anything is read again.
    if (prg_tick(0) && changed_since(gen, glob, nJoi, nMem)) return false;
    const int i = *_depIdx.at(k);
    if (i >= 1 && i <= nJoi) {
      if (_model->get_joiLst()->get_rec(i)->_selected) mark_selJoi(i, 1);
      if (vis_joi(i)) plot_node(i);
    } else if (i > nJoi && i <= nJoi + nMem) {
      const int m = i - nJoi;
      if (!_model) return false;
      if (vis_mem(m)) {
        plot_section(m);
        if (!plot_memOfs(m)) return false;
        plot_elemLabels(m);
      }
      if (_model->get_memLst()->get_rec(m)->_selected) mark_selMem(m, true);
    }
  }
  // Members a name search marked are drawn over all the others.
  _memPass = 2;
  for (int k = 1; k <= _depIdx.nelm(); ++k) {
    const int m = *_depIdx.at(k) - nJoi;
    if (m >= 1 && m <= nMem && vis_mem(m) && _model->get_memMark(m) && !plot_memOfs(m)) {
      _memPass = 1;
      return false;
    }
  }
  _memPass = 1;
  // The deformed curves last, over every member: a nearer member's line, with the white band
  // under it, would otherwise cut gaps into the curves drawn before it.
  for (int k = 1; k <= _depIdx.nelm(); ++k) {
    const int m = *_depIdx.at(k) - nJoi;
    if (m >= 1 && m <= nMem && vis_mem(m)) plot_mem(m);
  }
  plot_wave();
  plot_globalAxes();
  // The labels over every line, each on its own white ground.
  _labels.place();
  place_hiddenNote();
  draw_txts();
  _placing = false;
  if (_nFreeJoi > 0) {
    sho_lngVal("free joints", _nFreeJoi);
    if (changed_since(gen, glob, nJoi, nMem)) return false;
  }
  _dc.no_clip();
  plot_label();
  return true;
}

// ------------------------------------------------------------------ primitives

void pltView::move_to(long double x, long double y) {
  _curX = x;
  _curY = y;
}

void pltView::line_to(long double x, long double y) {
  line_xy(_curX, _curY, x, y);
  _curX = x;
  _curY = y;
}

void pltView::line_xy(long double x1, long double y1, long double x2, long double y2) {
  // Clipped first: a far zoom must not hand the canvas coordinates beyond an int. A segment
  // well inside gets what the clipper would give it (its end as start plus difference).
  const long double lo = -CLIP_MARGIN + 1, hiX = _width + CLIP_MARGIN - 1,
                    hiY = _height + CLIP_MARGIN - 1;
  if (x1 > lo && x1 < hiX && x2 > lo && x2 < hiX && y1 > lo && y1 < hiY && y2 > lo && y2 < hiY) {
    x2 = x1 + (x2 - x1);
    y2 = y1 + (y2 - y1);
  } else if (!clip_seg(x1, y1, x2, y2, -CLIP_MARGIN, -CLIP_MARGIN, _width + CLIP_MARGIN,
                       _height + CLIP_MARGIN)) {
    return;
  }
  _dc.seg(static_cast<int>(std::lround(x1)), static_cast<int>(std::lround(y1)),
          static_cast<int>(std::lround(x2)), static_cast<int>(std::lround(y2)));
}

void pltView::seg_pnt(const point& a, const point& b) { line_xy(a.x, a.y, b.x, b.y); }

void pltView::txt_at(const point& p, const char* text, colorRef c, long double prio) {
  if (!text || !finite_pnt(p)) return;
  if (p.x < -CLIP_MARGIN || p.x > _width + CLIP_MARGIN || p.y < -CLIP_MARGIN ||
      p.y > _height + CLIP_MARGIN)
    return;
  const int x = static_cast<int>(std::lround(p.x));
  const int y = static_cast<int>(std::lround(p.y));
  // Black keeps the text colour in force (an axis letter takes its axis's).
  const colorRef old = c != CLR_BLACK ? set_color(c) : _txtClr;
  if (_placing)
    _labels.add_own(txt_box(x, y, text), _txtClr, text, prio);
  else
    _dc.text(x, y, text);
  set_color(old);
}

// ------------------------------------------------------------------ joints

void pltView::plot_node(int i) {
  if (!_model || i < 1 || i > prjAsn.nelm()) return;
  const joiSetDD& r = _SJDD;
  int asks = r._name | r._fix | r._pos | r._load | r._free | r._maxUC | r._critLC;
  for (int k = 0; k < 6; ++k) asks |= r._dis[k];
  const int mark = _model->get_joiMark(i);
  if (!asks && !mark) return;
  const point* pos[2] = {nullptr, nullptr};
  int nPos = 0;
  if (_SLDD._undeformed) pos[nPos++] = prjAsn.at(i);
  if (_SLDD._wDeform && _model->get_solved()) {
    if (shows_deformed())
      pos[nPos++] = _defProj.at(i);
    else
      Msg.bug("_solvedOK->show_deform, but _defProj not alloc");
  }
  if (nPos == 0) return;
  if (_model->get_joiLst()->nSelected && !_model->get_joiLst()->get_rec(i)->_selected) return;
  const point& P = *pos[0];
  if (!finite_pnt(P)) return;
  const int ch = _dc.char_height();
  if (r._fix) {
    char buf[LINE_LEN];
    if (_model->str_joiFix(i, buf)) txt_at(point(P.x, P.y + ch, 0), buf, CLR_BLACK);
  }
  const char* name = _model->get_joiNme(i);
  if ((r._name || mark) && name && *name) {
    if (!mark) {
      txt_at(point(P.x + 4, P.y + 4 + ch, 0), name, CLR_LTBLUE);
    } else {
      int w = 0, h = 0;
      _dc.extent(name, w, h);
      const int x = static_cast<int>(std::lround(P.x)), y = static_cast<int>(std::lround(P.y));
      _dc.frame_pen(PEN_BAND);
      _dc.ellipse(x - w / 2 - 4, y - h / 2 - 4, x + w / 2 + 4, y + h / 2 + 4, drw::NOFILL);
      _dc.pen(CLR_BLACK, 1);
      _dc.ellipse(x - w / 2 - 4, y - h / 2 - 4, x + w / 2 + 4, y + h / 2 + 4, drw::NOFILL);
      // A found name stays in its ring, placed before any other label.
      txt_at(point(x - w / 2, y + h / 2, 0), name, CLR_LTRED, LABEL_MARK_PRIO);
    }
  }
  const bool free = _model->get_joiNMemCon(i) == 0;
  if (r._pos || free) {
    const long double D = distPerspective * _scale;
    if (free) ++_nFreeJoi;
    _dc.pen(free ? CLR_LTBLUE : CLR_LTRED, 1);
    for (int k = 0; k < nPos; ++k) {
      bool bad = false;
      const int s = marker_size(D, pos[k]->z, bad);
      if (bad) Msg.warn("could not scale node marker");
      const long double x = pos[k]->x, y = pos[k]->y;
      line_xy(x - s, y - s, x + s, y + s);
      line_xy(x - s, y + s, x + s, y - s);
      // No label over the mark.
      if (_placing && in_win(x, y))
        _labels.take({static_cast<int>(std::lround(x)) - s,
                      static_cast<int>(std::lround(y)) + s + 1, 2 * s + 1, 2 * s + 1});
    }
    _dc.pen(CLR_BLACK, 1);
  }
  point base;
  _model->get_joiPnt(i, base);
  if (r._load) {
    long double f6[6];
    if (name && _model->get_curJoiLoa(name, f6)) {
      char unit[40], txt[LINE_LEN];
      for (int k = 0; k < 3; ++k) {
        if (f6[3 + k] == 0.0L) continue;
        std::snprintf(txt, sizeof txt, "%1.1f %s", static_cast<double>(f6[3 + k] * _model->_fMom),
                      _model->str_momUnit(unit));
        _dc.pen(CLR_LTBLUE, 1);
        sho_arr(ARR_GLOBAL, ARR_MOMENT, k, 0, f6[3 + k], base, ALIGN_MID, txt);
      }
      for (int k = 0; k < 3; ++k) {
        if (f6[k] == 0.0L) continue;
        if (_model->_maxLoa == 0.0L) {
          Msg.bug("pltWin::plot_node( maxFor= 0)");
          continue;
        }
        std::snprintf(txt, sizeof txt, "%1.1f %s", static_cast<double>(f6[k] * _model->_fFor),
                      _model->str_forUnit(unit));
        _dc.pen(CLR_LTRED, 1);
        sho_arr(ARR_GLOBAL, ARR_FORCE, k, 0, f6[k], base, ALIGN_MID, txt);
      }
      _dc.pen(CLR_BLACK, 1);
    }
  }
  // The joint's results stack below it and move as one: a maximum moved off its joint keeps
  // its load case and a leader to the joint.
  const int x = static_cast<int>(std::lround(P.x));
  int y = static_cast<int>(std::lround(P.y));
  _labels.begin_stack(x, y);
  const colorRef old = _txtClr;
  if (_model->get_solved()) {
    long double dis[6];
    int any = 0;
    for (int k = 0; k < 6; ++k) any |= r._dis[k];
    if (any && _model->get_joiDis(i, dis)) {
      for (int k = 0; k < 6; ++k) {
        if (!r._dis[k]) continue;
        const long double v = 1000.0L * dis[k];
        if (std::fabs(v) < 0.001L) continue;
        char txt[64];
        std::snprintf(txt, sizeof txt, "%s: %3.*f ", DIS_NAME[k], k < 3 ? 1 : 2,
                      static_cast<double>(v));
        add_label(x, y, txt);
      }
    }
  }
  set_color(CLR_LTRED);
  if (r._critLC) {
    char lab[NAME_LEN + 1] = "";
    if (_model->get_joiMaxLab(i, r._UClim, lab) && *lab) add_label(x, y, lab);
  }
  if (r._maxUC) {
    long double v = 0;
    if (_model->get_joiMaxVal(i, r._UClim, v)) {
      char txt[32];
      std::snprintf(txt, sizeof txt, "%3.2f", static_cast<double>(v));
      _labels.raise_stack(1.0L + v);
      add_label(x, y, txt);
    }
  }
  set_color(old);
}

void pltView::mark_selJoi(int i, int) {
  if (i < 1 || i > _dep.nelm()) return;
  const point& p = *_dep.at(i);
  if (!finite_pnt(p) || !in_win(p.x, p.y)) return;
  const int x = static_cast<int>(std::lround(p.x)), y = static_cast<int>(std::lround(p.y));
  const drw::Rop old = _dc.rop(drw::XOR);
  _dc.pen(CLR_LTCYAN, 1);
  _dc.ellipse(x - PICK_TOL + 1, y - PICK_TOL + 1, x + PICK_TOL, y + PICK_TOL, ref_rgb(CLR_LTCYAN));
  _dc.rop(old);
  _dc.pen(CLR_BLACK, 1);
}

void pltView::mark_selMem(int m, bool on) {
  if (!_model) return;
  int n = 0;
  int32_t* idx = _model->get_memJoiIdx(m, n);
  if (!idx) return;
  _dc.frame_pen(on ? PEN_SEL : PEN_UNSEL);
  // The outline follows the member as drawn (deformed when only that is shown).
  auto P = [&](int k) -> const point* { return joi_scrn(idx[k]); };
  const int last = n > 2 ? n : n - 1;
  for (int k = 0; k < last; ++k) {
    const point *a = P(k), *b = P((k + 1) % n);
    if (a && b) seg_pnt(*a, *b);
  }
  _dc.pen(CLR_BLACK, 1);
}

// ------------------------------------------------------------------ arrows

bool pltView::arrow2scrn(int local, int axis, int member, const point& base, point& p) {
  point q;
  switch (axis) {
    case 0:
      q = p;
      break;
    case 1:
      q = point(-p.y, p.x, p.z);
      break;
    case 2:
      q = point(p.y, p.z, p.x);
      break;
    default:
      Msg.bug("pltWin::arrow2scrn(): invalid global axes");
      return false;
  }
  if (local && member) {
    if (!_model || member > _model->get_memLst()->get_n()) {
      Msg.bug("pltWin::arrow2scrn(): idxElm> nMem");
      return false;
    }
    _model->rot_memVec(member, q);
  }
  q += base;
  glb2scrn(q, p);
  return finite_pnt(p);
}

void pltView::sho_arr(int local, int kind, int axis, int member, long double value,
                      const point& base, int textAlign, const char* text) {
  if (!_model || (local && member && !chk_nMem(member))) return;
  point tail, head, tip, head2;
  const long double n = value >= 0 ? 1.0L : -1.0L;
  if (kind == ARR_UNIT) {
    tail = point(0, 0, 0);
    head = point(0.85L, 0, 0);
    tip = point(1, 0, 0);
  } else {
    tail = point(-n, 0, 0);
    head = point(-0.15L * n, 0, 0);
    tip = point(0, 0, 0);
    head2 = point(-0.3L * n, 0, 0);
  }
  point txt;
  switch (textAlign) {
    case 0:
      txt = tip;
      break;
    case 1:
    case 2:
      txt.sum(tail, tip);
      txt *= kind == ARR_MOMENT ? 0.7L : 0.5L;
      break;
    case 3:
      txt = point(1.15L, 0, 0);
      break;
    default:
      Msg.bug("pltWin::sho_arr(): invalid textAlign");
      return;
  }
  long double L = 0.01L * get_arrSiz() * _model->get_modSize();
  point ring[8], ring2[8];
  for (int k = 0; k < 8; ++k) {
    const long double a = k * PI / 4.0L;
    ring[k] = point(head.x, 0.05L * std::sin(a), 0.05L * std::cos(a));
    ring2[k] = point(head2.x, 0.05L * std::sin(a), 0.05L * std::cos(a));
  }
  long double shaft = L, cone = L;
  if (kind == ARR_UNIT) {
    // A member's axes scale with the member alone: a model of coincident joints has no size
    // to divide by.
    if (local && member) {
      long double len = _model->is_plate(member) ? std::sqrt(std::fabs(_model->get_plaArea(member)))
                                                 : _model->get_memLen(member);
      shaft = cone = 0.01L * get_arrSiz() * len;
    }
  } else {
    const long double vmax = _model->_maxLoa;
    if (near_zero(vmax)) return;
    shaft = L * std::fabs(value) / vmax;
    cone = L * (0.5L + (4.0L / PI) * std::atan2(std::fabs(value), vmax));
  }
  if (!std::isfinite(shaft) || !std::isfinite(cone)) return;
  tail *= shaft;
  txt *= shaft;
  head *= cone;
  tip *= cone;
  head2 *= cone;
  for (int k = 0; k < 8; ++k) {
    ring[k] *= cone;
    ring2[k] *= cone;
  }
  bool ok =
      arrow2scrn(local, axis, member, base, tail) && arrow2scrn(local, axis, member, base, head) &&
      arrow2scrn(local, axis, member, base, tip) && arrow2scrn(local, axis, member, base, txt);
  for (int k = 0; k < 8 && ok; ++k) ok = arrow2scrn(local, axis, member, base, ring[k]);
  if (kind == ARR_MOMENT) {
    ok = ok && arrow2scrn(local, axis, member, base, head2);
    for (int k = 0; k < 8 && ok; ++k) ok = arrow2scrn(local, axis, member, base, ring2[k]);
  }
  if (!ok) return;
  _arrTail = tail;
  _arrDrawn = true;
  if (text) txt_at(txt, text, CLR_BLACK, _arrTxtPrio);
  seg_pnt(tail, head);
  auto head_of = [&](const point& t, const point& b, const point* r) {
    point v;
    v.diff(b, t);
    const bool sil = !near_zero(v.z);
    const bool away = t.z < b.z;
    int kmin = 0, kmax = 0;
    if (sil) arrow_silhouette(t, b, r, kmin, kmax);
    draw_arrHead(sil, away, value < 0, kmin, kmax, t, r);
  };
  head_of(tip, head, ring);
  if (kind == ARR_MOMENT) head_of(head, head2, ring2);
}

void pltView::draw_arrHead(bool silhouette, bool away, bool firstDashed, int kmin, int kmax,
                           const point& tip, const point* ring) {
  auto closed_ring = [&] {
    for (int k = 0; k < 8; ++k) seg_pnt(ring[k], ring[(k + 1) % 8]);
  };
  if (away) {
    seg_pnt(ring[1], ring[5]);
    seg_pnt(ring[3], ring[7]);
    closed_ring();
  } else if (!silhouette) {
    closed_ring();
  }
  if (silhouette && kmin + kmax != 0) {
    seg_pnt(ring[kmin], tip);
    seg_pnt(tip, ring[kmax]);
    if (point::dist(ring[kmin], ring[kmax]) < 4) return;
  }
  if (silhouette && !away) {
    // Half the ring from kmin to kmax, the other back; one half dashed for the hidden side.
    auto half = [&](int from, int to, bool dashed) {
      int seg = 0;
      for (int k = from; k != to; k = (k + 1) % 8, ++seg)
        if (!dashed || seg % 2 == 0) seg_pnt(ring[k], ring[(k + 1) % 8]);
    };
    half(kmin, kmax, firstDashed);
    half(kmax, kmin, !firstDashed);
  }
  if (!silhouette && !away && in_win(tip.x, tip.y))
    _dc.pixel(static_cast<int>(std::lround(tip.x)), static_cast<int>(std::lround(tip.y)),
              CLR_BLACK);
}

// ------------------------------------------------------------------ label and waves

bool pltView::label_at(int line, int align, const char* text, int& x, int& y, int& w,
                       int& h) {
  if (!text) return false;
  const int ch = _dc.char_height();
  int cw = 0;
  _dc.extent("0", cw, h);
  // Every line stands wholly inside the frame plot_label draws half a character height in
  // from the edge: a text's y is its top.
  const int inset = ch / 2 + LABEL_GAP;
  switch (line) {
    case 0:
      y = _height - inset;
      break;
    case 1:
      y = _height - inset - ch;
      break;
    case 5:
    case 6:
    case 7:
      y = (line - 4) * ch + inset;
      break;
    default:
      Msg.bug("pltWin::winLabel( hig)");
      return false;
  }
  _dc.extent(text, w, h);
  // A left-aligned line keeps the gap off the frame that the lines keep above and below.
  const int left = cw + LABEL_GAP;
  x = align == ALIGN_RIGHT ? _width - w - 2 * cw : left;
  // A line wider than the window starts where a left-aligned one does, inside the frame;
  // its end is cut off at the right instead.
  if (x < left) x = left;
  return true;
}

void pltView::fit_area(int& x1, int& y1, int& x2, int& y2) {
  if (_dc.valid()) _fitCh = _dc.char_height();
  const int ch = _fitCh, frame = ch / 2 + 1, inset = ch / 2 + LABEL_GAP;
  x1 = y1 = frame;
  x2 = _width - frame;
  y2 = _height - frame;
  // Lines 5 to 7 at the bottom, 0 and 1 at the top (label_at), each a character high.
  const int below = inset + 3 * ch, above = _height - inset - 2 * ch;
  if (3 * (above - below) < y2 - y1) return;
  y1 = below;
  y2 = above;
}

bool pltView::caption_fits(const char* text) {
  int cw = 0, w = 0, h = 0;
  _dc.extent("0", cw, h);
  _dc.extent(text, w, h);
  // The frame and the gaps a line keeps at either end.
  return w + 3 * cw <= _width;
}

void pltView::fit_words(char* text) {
  if (caption_fits(text)) return;
  // Whole words off the end, as the title loses its folder and date, with a mark that more
  // was there; the first word stays whatever its width.
  auto sep = [](char c) { return c == ' ' || c == ','; };
  char* end = text + std::strlen(text);
  bool cut = false;
  while (end > text) {
    char* at = end;
    while (at > text && !sep(*(at - 1))) --at;
    while (at > text && sep(*(at - 1))) --at;
    if (at == text) break;
    *at = 0;
    end = at;
    cut = true;
    char shown[LINE_LEN];
    std::snprintf(shown, sizeof shown, "%s ..", text);
    if (caption_fits(shown)) break;
  }
  if (!cut) return;
  const size_t n = std::strlen(text);
  std::snprintf(text + n, LINE_LEN - n, " ..");
}

void pltView::winLabel(int line, int align, const char* txt, bool reserve) {
  if (!txt) return;
  char text[LINE_LEN];
  std::snprintf(text, sizeof text, "%s", txt);
  fit_words(text);
  int x = 0, y = 0, w = 0, h = 0;
  if (!label_at(line, align, text, x, y, w, h)) return;
  if (reserve) {
    _labels.reserve({x, y, w, h});
    return;
  }
  // On a white ground: nothing of the model shows through a caption. The ground keeps off
  // the frame a left-aligned line stands a pixel from.
  int bx1, by1, bx2, by2;
  model_box(bx1, by1, bx2, by2);
  _dc.fill_rect(std::max(bx1, x - 1), std::max(by1, y - h), std::min(bx2, x + w),
                std::min(by2, y + 1), CLR_WHITE);
  _dc.text(x, y, text);
  _caption.push_back({x, y, w, h, _txtClr, false, text});
}

void pltView::model_box(int& x1, int& y1, int& x2, int& y2) const {
  const int ch = _dc.char_height();
  x1 = ch / 2 + 1;
  y1 = ch / 2 + 1;
  x2 = _width - ch / 2 - 1;
  y2 = _height - ch / 2 - 1;
}

void pltView::plot_globalAxes() {
  static const char* const axisName[3] = {"x", "y", "z"};
  // Their letters stand at their arrows' tips: the labels keep off them.
  _arrTxtPrio = LABEL_AXES_PRIO;
  for (int k = 0; k < 3; ++k)
    sho_arr(ARR_GLOBAL, ARR_UNIT, k, 0, 1.0L, point(0, 0, 0), ALIGN_BEYOND, axisName[k]);
  _arrTxtPrio = 0;
}

void pltView::plot_label(bool reserve) {
  if (!_model) return;
  const int ch = _dc.char_height();
  if (!reserve) {
    _caption.clear();
    _dc.pen(CLR_BLACK, 1);
    set_color(CLR_BLACK);
    _dc.rect(ch / 2, ch / 2, _width - ch / 2, _height - ch / 2);
  }
  char line[LINE_LEN], date[64];
  get_dateStr(date);
  std::snprintf(line, sizeof line, "%s - %s", get_title(), date);
  // A narrow window (a tiled one) shows the title without its folder, else the name alone:
  // cut at the left edge it ran over the picture.
  if (!caption_fits(line)) {
    std::snprintf(line, sizeof line, "%s - %s", find_fileNme(get_title()), date);
    if (!caption_fits(line)) std::snprintf(line, sizeof line, "%s", find_fileNme(get_title()));
  }
  winLabel(0, ALIGN_RIGHT, line, reserve);
  const int nJs = _model->get_joiLst()->nSelected, nMs = _model->get_memLst()->nSelected;
  if (nJs || nMs) {
    std::snprintf(line, sizeof line, "active: %d joint%s%s", nJs, nJs > 1 ? "s" : "",
                  nMs ? ", " : "");
    if (nMs) {
      const size_t l = std::strlen(line);
      std::snprintf(line + l, sizeof line - l, "%d member%s", nMs, nMs > 1 ? "s" : "");
    }
    winLabel(1, ALIGN_RIGHT, line, reserve);
  }
  if (!_model->get_scanned()) {
    winLabel(1, ALIGN_LEFT, "Input modified", reserve);
  } else {
    // Input was dropped or replaced: the totals and results below are of another model than
    // the file's, and say so while that scan stands. Shorter in a narrow window.
    if (_model->get_inpLost()) {
      char lost[3][LINE_LEN];
      std::snprintf(lost[0], LINE_LEN, "Input not read or replaced: %s", INP_LOST_NOTE);
      std::snprintf(lost[1], LINE_LEN, "%s", INP_LOST_NOTE);
      lost[1][0] = static_cast<char>(std::toupper(static_cast<unsigned char>(lost[1][0])));
      std::snprintf(lost[2], LINE_LEN, "Model as read, not the file");
      const char* say = lost[2];
      for (const char* t : lost)
        if (caption_fits(t)) {
          say = t;
          break;
        }
      set_color(CLR_LTRED);
      winLabel(1, ALIGN_LEFT, say, reserve);
      set_color(CLR_BLACK);
    }
  }
  if (_model->get_scanned() && _model->get_loaLst()->get_n() > 0) {
    winLabel(5, ALIGN_RIGHT, _model->get_curLoaCap(), reserve);
    winLabel(6, ALIGN_RIGHT, _model->get_curLoaStr(0), reserve);
  }
  // An empty picture says why: the section filter hides every member.
  const int nMem = _model->get_memLst()->get_n();
  bool allHidden = nMem > 0 && _memBySec.nelm() == nMem;
  for (int m = 1; allHidden && m <= nMem; ++m) allHidden = !*_memBySec.at(m);
  if (allHidden) winLabel(7, ALIGN_LEFT, "All members hidden by Show > Section", reserve);
  const bool tra = _SJDD._dis[0] | _SJDD._dis[1] | _SJDD._dis[2];
  const bool rot = _SJDD._dis[3] | _SJDD._dis[4] | _SJDD._dis[5];
  if (tra || rot) {
    std::snprintf(line, sizeof line, "units: %s%s", tra ? "mm " : "", rot ? "mRad" : "");
    winLabel(7, ALIGN_RIGHT, line, reserve);
  }
  // Labels left out for want of room are said, not hidden without a word.
  if (!reserve && _hiddenLine) {
    hidden_note(line, sizeof line, _labels.hidden());
    winLabel(_hiddenLine, ALIGN_LEFT, line);
  }
}

void pltView::plot_wave() {
  if (!_model || !_model->has_loa()) return;
  const loadingStruct* loa = _model->get_loaPtr(_model->_iCurLoa);
  if (!loa || !loa->_loaWave) return;
  const envPar& env = loa->_loaWave->get_env();
  // The card gives the sea floor's elevation and the depth above it: the water line is their
  // sum, not the floor, or the marks of a jacket would stand upside down.
  const long double water = env._val[ENV_WATER], ground = env._val[ENV_FLOOR];
  if (!std::isfinite(water) || !std::isfinite(ground)) return;
  const int ch = _dc.char_height();
  int cw = 0, h = 0;
  _dc.extent("0", cw, h);
  _dc.frame_pen(PEN_GRID);
  _dc.pen(CLR_LTRED, 1);
  // The crossing goes to the screen as the members do, so that the mark sits on the line.
  auto to_scrn = [&](long double x, long double y, long double level, point& s) {
    glb2scrn(point(x, y, level), s);
    return finite_pnt(s) && pnt_fits(s);
  };
  const int nMem = _model->get_memLst()->get_n();
  for (int m = 1; m <= nMem; ++m) {
    int n = 0;
    const int32_t* idx = _model->get_memJoiIdx(m, n);
    point A, B;
    if (!idx || n < 2 || !_model->get_joiPnt(idx[0], A) || !_model->get_joiPnt(idx[1], B)) continue;
    long double x = 0, y = 0;
    point S;
    if (cut_level(A, B, water, x, y) && to_scrn(x, y, water, S)) {
      const long double X = S.x, Y = S.y;
      line_xy(X - 2.5L * cw, Y, X + 2.5L * cw, Y);
      for (int k = 0; k < 4; ++k) {
        const long double cx = X - 2 * cw + k * cw;
        line_xy(cx, Y, cx + cw, Y - ch);
        line_xy(cx, Y - ch, cx + cw, Y);
      }
    }
    if (cut_level(A, B, ground, x, y) && to_scrn(x, y, ground, S))
      for (int k = 0; k < 3; ++k) line_xy(S.x - k * cw, S.y - k * ch, S.x, S.y - k * ch);
  }
  _dc.pen(CLR_BLACK, 1);
}

bool pltView::cut_level(const point& a, const point& b, long double level, long double& x,
                        long double& y) {
  const long double da = a.z - level, db = b.z - level, prod = da * db;
  if (near_zero(prod)) {
    const point& p = near_zero(da) ? a : b;
    x = p.x;
    y = p.y;
    return true;
  }
  if (prod > 0) return false;
  const long double t = a.z == b.z ? 0.5L : (level - a.z) / (b.z - a.z);
  x = a.x + t * (b.x - a.x);
  y = a.y + t * (b.y - a.y);
  return true;
}
