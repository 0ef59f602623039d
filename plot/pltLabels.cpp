// The texts a member carries in the plot (name, section, lengths, buckling data, unity checks,
// section forces and stresses), stacked one per line at its depth point, with its local axes
// and the arrows of its member loads.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "foundation/Message.h"
#include "foundation/fields.h"
#include "foundation/myMath.h"
#include "model/Model.h"
#include "model/records.h"
#include "plot/pltView.h"

namespace {

constexpr long double DEG_PER_RADIAN = 57.2957795L;
constexpr long double CM_PER_M = 100.0L;
constexpr long double MPA_PER_PA = 1e-6L;
// A distributed load's start call: its offset along the loaded length is below this.
constexpr long double LOAD_START_TOL = 1e-6L;
// The frame around a marked name stands this far off the text.
constexpr int MARK_FRAME_GAP = 4;

const char* const FOR_KEY[6] = {"Fx", "Fy", "Fz", "Mx", "My", "Mz"};
const char* const STR_KEY[6] = {"fa", "fvy", "fvz", "fvx", "fby", "fbz"};
const char* const AXIS_TXT[3] = {"x", "y", "z"};
const colorRef AXIS_CLR[3] = {CLR_LTGREEN, CLR_LTRED, CLR_LTBLUE};

}  // namespace

colorRef pltView::set_color(colorRef c) {
  if (!_dc.valid()) return CLR_BLACK;
  const colorRef old = _txtClr;
  _txtClr = c;
  _dc.text_color(c);
  return old;
}

void pltView::add_label(int x, int& y, const char* text, const char* key) {
  if (!_dc.valid() || !text) return;
  char buf[LINE_LEN];
  if (key)
    std::snprintf(buf, sizeof buf, "%-3s= %s", key, text);
  else
    std::snprintf(buf, sizeof buf, "%s", text);
  // Off the window the line is only counted: a far anchor must not reach the canvas. While
  // the picture is painted the line waits for the member lines and its place.
  const int ch = _dc.char_height();
  if (x > -CLIP_MARGIN && x < _width + CLIP_MARGIN && y > -CLIP_MARGIN && y < _height + CLIP_MARGIN) {
    if (_placing)
      _labels.add_line(txt_box(x, y, buf), _txtClr, buf);
    else
      _dc.text(x, y, buf);
  }
  y -= ch;
}

void pltView::add_realLabel(int x, int& y, int highlight, long double v, int d, const char* key,
                            const char* unit) {
  char num[REALSTR_LEN], txt[LINE_LEN];
  real2str(num, v, 1.0L, d + 4, d, 1);
  // Labels are left-aligned: the number's right-justifying blanks would only shift it.
  const char* n = num;
  while (*n == ' ') ++n;
  if (unit)
    std::snprintf(txt, sizeof txt, "%s [%s]", n, unit);
  else
    std::snprintf(txt, sizeof txt, "%s", n);
  if (highlight && v >= 1.0L) {
    const colorRef old = set_color(CLR_LTRED);
    add_label(x, y, txt, key);
    set_color(old);
  } else {
    add_label(x, y, txt, key);
  }
}

void pltView::add_valLabel(int x, int& y, long double v, int d, const char* key, const char* unit) {
  add_realLabel(x, y, 0, v, d, key, unit);
}

void pltView::add_intLabel(int x, int& y, int v, const char* key) {
  char txt[32];
  std::snprintf(txt, sizeof txt, "%d", v);
  add_label(x, y, txt, key);
}

void pltView::plot_elemLabels(int m) {
  if (!_model || !chk_nMem(m)) return;
  if (dragging() || !_SLDD._undeformed) return;
  memberStruct* rec = _model->get_memLst()->get_rec(m);
  if (_model->get_memLst()->nSelected && !rec->_selected) return;
  const int nJoi = _model->get_joiLst()->get_n();
  if (prjAsn.nelm() == 0 || _dep.nelm() < nJoi + m) return;
  const point& anchor = *_dep.at(nJoi + m);
  if (!std::isfinite(anchor.x) || !std::isfinite(anchor.y)) return;
  const int* flg = _SMDD._flg;
  const long double lim = _SMDD._UClim;
  int x0 = iRound(anchor.x, 0), y0 = iRound(anchor.y, 0);
  _labels.begin_stack(x0, y0);

  set_color(CLR_GREY);
  const char* name = _model->get_memNme(m);
  const int mark = _model->get_memMark(m);
  if ((flg[MEM_NAME] || mark) && name) {
    int w = 0, h = 0;
    _dc.extent(name, w, h);
    const int hw = w / 2, hh = h / 2;
    if (mark) {
      _labels.raise_stack(LABEL_MARK_PRIO);
      set_color(CLR_LTRED);
      const int g = MARK_FRAME_GAP;
      _dc.frame_pen(PEN_BAND);
      _dc.rect(x0 - g - hw, y0 - g - hh, x0 + hw + g, y0 + hh + g);
      _dc.pen(CLR_BLACK, 1);
      _dc.rect(x0 - g - hw, y0 - g - hh, x0 + hw + g, y0 + hh + g);
      // The text hangs from its top: half its height above the anchor centres it.
      y0 += hh;
    }
    x0 -= hw;
    add_label(x0, y0, name);
    if (mark) set_color(CLR_GREY);
  }
  char buf[LINE_LEN];
  if (flg[MEM_SECTION]) add_label(x0, y0, _model->get_memGrp(m, buf));
  if (flg[MEM_RELEASE]) add_label(x0, y0, _model->str_memRel(m, buf));
  if (flg[MEM_MATERIAL]) add_label(x0, y0, _model->get_sMemMat(m));
  if (flg[MEM_LENGTH]) add_valLabel(x0, y0, _model->get_memLen(m), 3, "L", "m");

  point base;
  _model->get_memPnt1(m, base);
  loadingStruct* loa = _model->get_loaPtr(_model->_iCurLoa);
  if (flg[MEM_LOAD] && _model->has_loa() && loa) {
    // The list's name cursor is shared: take the indices before drawing anything.
    dynList<memLoaStruct>& lst = loa->_memLoaLst;
    std::vector<int> ks;
    for (int k = lst.find_first(rec->_name); k; k = lst.find_next(rec->_name)) ks.push_back(k);
    for (int k : ks) {
      memLoaStruct r = *lst.get_rec(k);
      if (r._axe == MLA_GLOBAL)
        for (long double* v : {r._conF, r._conM, r._disFA, r._disMA, r._disFB, r._disMB})
          rec->glb2loc(v);
      long double v6[6];
      auto six = [&](const long double* f, const long double* mo) {
        for (int c = 0; c < 3; ++c) {
          v6[c] = f[c];
          v6[c + 3] = mo[c];
        }
        return v6;
      };
      sho_memLoa(m, six(r._conF, r._conM), base, memLoaTyp::CONC, r._x0, 0.0L);
      sho_memLoa(m, six(r._disFA, r._disMA), base, memLoaTyp::DIST, r._x0, 0.0L);
      sho_memLoa(m, six(r._disFB, r._disMB), base, memLoaTyp::DIST, r._x0, r._dx);
    }
  }
  if (flg[MEM_ANGLE] && !_model->is_plate(m)) {
    const long double ang = _model->get_memAng(m);
    if (ang != 0.0L) add_valLabel(x0, y0, ang * DEG_PER_RADIAN, 1, "rotX", "deg");
  }
  if (flg[MEM_AXES]) {
    const colorRef old = _txtClr;
    for (int k = 0; k < 3; ++k) {
      _dc.pen(AXIS_CLR[k], 1);
      set_color(AXIS_CLR[k]);
      sho_arr(ARR_LOCAL, ARR_UNIT, k, m, 0.5L, base, ALIGN_BEYOND, AXIS_TXT[k]);
    }
    set_color(old);
    _dc.pen(CLR_BLACK, 1);
  }
  if (flg[MEM_KY]) add_valLabel(x0, y0, rec->_Ky, 2, "Ky", nullptr);
  if (flg[MEM_LY]) add_valLabel(x0, y0, rec->_Ly, 3, "Ly", "m");
  const bool radii = flg[MEM_RY] || flg[MEM_RZ] || flg[MEM_RT];
  const long double* P = radii ? _model->get_memSecPro_priParPtr(m) : nullptr;
  if (radii && !P) {
    Msg.bugf("pltWin::plot_elemLabels( %s): cannot find prism. props", rec->_name);
  }
  auto radius = [&](int k) { return P ? P[k] * CM_PER_M : -1.0L; };
  if (flg[MEM_RY]) add_valLabel(x0, y0, radius(PP_RY), 3, "ry", "cm");
  if (flg[MEM_KZ]) add_valLabel(x0, y0, rec->_Kz, 2, "Kz", nullptr);
  if (flg[MEM_LZ]) add_valLabel(x0, y0, rec->_Lz, 3, "Lz", "m");
  if (flg[MEM_RZ]) add_valLabel(x0, y0, radius(PP_RZ), 3, "rz", "cm");
  if (flg[MEM_RT]) add_valLabel(x0, y0, radius(PP_RT), 3, "rT", "cm");
  if (flg[MEM_SLENDER]) add_valLabel(x0, y0, _model->get_memSlenderness(m), 2, "labda", nullptr);

  // Results.
  set_color(CLR_LTBLUE);
  const bool solved = _model->get_solved();
  bool anyFor = false, anyStr = false;
  for (int k = 0; k < 6; ++k) {
    anyFor = anyFor || flg[MEM_FX + k];
    anyStr = anyStr || flg[MEM_FA + k];
  }
  if ((solved && anyFor) || anyStr || flg[MEM_UCLIMON] || flg[MEM_MAXUC] || flg[MEM_CRITLC]) {
    long double x = _model->get_memMaxPos(m);
    bool ucWritten = false;
    if (flg[MEM_UCLIMON]) {
      long double uc = 0;
      _model->cal_memMaxUC(m, 0, uc, x);
      if (uc >= lim) {
        _labels.raise_stack(1.0L + uc);
        add_realLabel(x0, y0, 1, uc, 2, "UC", nullptr);
        ucWritten = true;
      }
    }
    if (flg[MEM_MAXUC]) {
      const long double uc = _model->get_memMaxVal(m);
      if (uc >= lim) {
        _labels.raise_stack(1.0L + uc);
        add_realLabel(x0, y0, 1, uc, 2, "maxUC", nullptr);
        ucWritten = true;
      }
    }
    if (flg[MEM_CRITLC] && ucWritten) {
      if (const char* lc = _model->get_memMaxLoaNme(m, lim)) add_label(x0, y0, lc, "criLC");
    }
    long double f[6];
    const bool forces = solved && anyFor && _model->get_memForSec(m, 0, x, f, _model->_fFor);
    if (forces)
      for (int k = 0; k < 6; ++k)
        if (flg[MEM_FX + k]) add_valLabel(x0, y0, f[k], 0, FOR_KEY[k], nullptr);
    // The code check's own result record, not its report.
    memStrRes sr;
    const bool stresses = solved && anyStr && _model->cal_memStr(m, 0, x, sr);
    if (stresses)
      for (int k = 0; k < 6; ++k)
        if (flg[MEM_FA + k]) add_valLabel(x0, y0, sr.str[k] * MPA_PER_PA, 0, STR_KEY[k], "MPa");
    if (ucWritten || forces || stresses) add_valLabel(x0, y0, x, 2, "x", "m");
  }
  set_color(CLR_BLACK);
}

void pltView::sho_memLoa(int m, const long double v[6], const point& base, int kind, long double a,
                         long double d) {
  if (!_model || !chk_nMem(m)) return;
  if (kind != memLoaTyp::CONC && kind != memLoaTyp::DIST) {
    Msg.bug("pltWin::sho_memLoa( mlt)");
    return;
  }
  if (kind == memLoaTyp::CONC) {
    bool any = false;
    for (int k = 0; k < 6; ++k) any = any || !near_zero(v[k]);
    if (!any) return;
  }
  const long double p = a + d;
  point B(p, 0, 0);
  _model->rot_memVec(m, B);
  B += base;
  point S(p, 0, 0);
  loc2scrn(m, base, S);
  const bool start = std::fabs(d) < LOAD_START_TOL;
  char unit[40], txt[LINE_LEN];
  for (int k = 5; k >= 0; --k) {
    const bool zero = near_zero(v[k]);
    const bool force = k < 3;
    if (kind == memLoaTyp::DIST && start) _loaZero[k] = zero;
    _arrDrawn = false;
    if (!zero) {
      long double fac;
      if (force) {
        fac = kind == memLoaTyp::CONC ? _model->_fFor : _model->_fForLen;
        if (kind == memLoaTyp::CONC)
          _model->str_forUnit(unit);
        else
          _model->str_forLenUnit(unit);
      } else {
        fac = kind == memLoaTyp::CONC ? _model->_fMom : _model->_fMomLen;
        if (kind == memLoaTyp::CONC)
          _model->str_momUnit(unit);
        else
          _model->str_momLenUnit(unit);
      }
      std::snprintf(txt, sizeof txt, "%1.1f %s", static_cast<double>(v[k] * fac), unit);
      _dc.pen(force ? CLR_LTRED : CLR_LTBLUE, 1);
      sho_arr(ARR_LOCAL, force ? ARR_FORCE : ARR_MOMENT, force ? k : k - 3, m, v[k], B, ALIGN_MID,
              txt);
    }
    if (kind == memLoaTyp::DIST) {
      const point& tail = _arrDrawn ? _arrTail : S;
      if (start) {
        _loaPnt[k] = tail;
      } else if (!zero || !_loaZero[k]) {
        // A trapezoid's two arrows joined along their tails; a triangle's one to the member.
        _dc.pen(force ? CLR_LTRED : CLR_LTBLUE, 1);
        seg_pnt(_loaPnt[k], tail);
      }
    }
    _dc.pen(CLR_BLACK, 1);
  }
}
