// The wave object and its calculation driver: the current wave record shared by all models,
// the height limit, the theory choice, the dispatch to the theories and the summary report.
#include "analysis/Wave.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "analysis/Airy.h"
#include "analysis/Stokes5.h"
#include "analysis/Streamf.h"
#include "analysis/waveLimits.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/fmtC.h"
#include "foundation/keyLst.h"
#include "foundation/lineStyle.h"
#include "foundation/myHeap.h"
#include "foundation/myMath.h"
#include "foundation/desk/pltHooks.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"

const char* const WAVE_WIN_TITLE = "WaveTheory";
const char* const WAVE_NOT_COMPUTED = "not computed";

namespace {

// Limits of the theory choice; the curves themselves are those of the diagram.
constexpr long double STOKES_MIN_XW = -1.958763L;  // Stokes only in deeper water
constexpr long double ORDER_CURVES_BOTTOM = -3.458L;

// Everything shared by all waves, in one place.
struct waveModule {
  wavPar cur{UNDEF_REAL, UNDEF_REAL, UNDEF_REAL, UNDEF_INT, UNDEF_INT, UNDEF_REAL, UNDEF_REAL, ""};
  long double Xw = UNDEF_REAL, Yw = UNDEF_REAL;
  Airy* airy = nullptr;
  Stokes5* stokes5 = nullptr;
  Streamf* streamf = nullptr;
};
waveModule mod;

template <class T>
T* make(Model* m) {
  void* blk = myHeap::malloc(static_cast<long>(sizeof(T)));
  return blk ? new (blk) T(m) : nullptr;
}

template <class T>
void drop(T*& p) {
  if (!p) return;
  p->~T();
  myHeap::free(p);
  p = nullptr;
}

int is_undef(long double x) { return x == UNDEF_REAL; }

// Reals printed by a fixed format go through single precision.
double sp(long double x) { return sgl_prec(x); }

// A wave whose length search failed has no kinematics or surface to give.
int has_length(const char* caller) {
  if (mod.cur._length > 0) return 1;
  Msg.errf("%s: the current wave has no length, 0 used", caller);
  return 0;
}

}  // namespace

wavPar& curWavPar() { return mod.cur; }
long double wav_Xw() { return mod.Xw; }
long double wav_Yw() { return mod.Yw; }
Airy* wav_airy() { return mod.airy; }
Stokes5* wav_stokes5() { return mod.stokes5; }
Streamf* wav_streamf() { return mod.streamf; }

const char* wav_theoryName(int theory) {
  return theory >= WAV_AIRY && theory <= WAV_STREAMF ? keys_wavTheory.key[theory] : "";
}

wavChoice choose_theory(long double d, long double H, long double T) {
  wavChoice c{0, UNDEF_REAL, UNDEF_REAL, UNDEF_INT, UNDEF_INT};
  if (is_undef(d) || is_undef(H) || is_undef(T) || near_zero(T) || !get_curModel()) return c;
  // No logarithm of a dry or flat sea: such a wave is no point of the diagram.
  if (!(d > 0 && H > 0 && T > 0)) return c;
  long double gT2 = GRAVITY * T * T;
  c.Xw = tenLog(d / chk_div(gT2));
  c.Yw = tenLog(H / gT2);
  c.ok = 1;
  c.order = 0;
  if (c.Yw < LimitWave_Airy(c.Xw)) {
    c.theory = WAV_AIRY;
    return c;
  }
  if (c.Xw > STOKES_MIN_XW && c.Yw < LimitWave_Stokes5(c.Xw)) {
    c.theory = WAV_STOKES5;
    return c;
  }
  c.theory = WAV_STREAMF;
  static constexpr int ORDERS[6] = {4, 6, 8, 10, 12, 16};
  if (c.Yw < ORDER_CURVES_BOTTOM) {
    // Below the curves the order rises as the water gets shallower.
    static constexpr long double XLIM[5] = {-2.24L, -2.354L, -2.479L, -2.594L, -2.698L};
    int i = 0;
    while (i < 5 && !(c.Xw > XLIM[i])) i++;
    c.order = ORDERS[i];
    return c;
  }
  // An undefined curve (UNDEF_REAL) is never passed below.
  int k = 1;
  while (k <= 5 && !(c.Yw < LimitWave_Streamf(c.Xw, k))) k++;
  c.order = ORDERS[k - 1];
  return c;
}

Wave::Wave(Model* model)
    : _model(model),
      _par{UNDEF_REAL, UNDEF_REAL, UNDEF_REAL, UNDEF_INT, UNDEF_INT, UNDEF_REAL, UNDEF_REAL, ""},
      _uniform(0),
      _linCur(0),
      _powCur(0),
      _linDir(0),
      _powDir(0) {
  _env._kind = UNDEF_CHAR;
  for (long double& v : _env._val) v = 0;
  _env._val[3] = UNDEF_REAL;
  _env._val[5] = static_cast<long double>(UNDEF_INT);
  mod.Xw = mod.Yw = UNDEF_REAL;
}

Wave::~Wave() {
  drop(mod.airy);
  drop(mod.stokes5);
  drop(mod.streamf);
  for (genvec<long double>& v : _env._tab) v.free();
}

void Wave::calc(const wavPar& par, const envPar& env) {
  _env._kind = env._kind;
  std::memcpy(_env._val, env._val, sizeof _env._val);
  for (int i = 0; i < 3; i++) {
    const genvec<long double>& src = env._tab[i];
    genvec<long double>& dst = _env._tab[i];
    if (!dst.resize(src.nelm())) continue;
    for (int j = 1; j <= src.nelm(); j++) *dst.at(j) = *src.at(j);
  }

  if (!upd_params(par)) {
    Msg.info("previous wave parameters used");
    return;
  }
  plt_updTxtWins(0, WAVE_WIN_TITLE);
  chk_theory();
  if (!has_water()) {
    add_summary();
    return;
  }
  switch (mod.cur._theory) {
    case WAV_AIRY:
      if (!mod.airy) mod.airy = make<Airy>(_model);
      if (mod.airy) mod.airy->calcCoeff();
      break;
    case WAV_STOKES5:
      if (!mod.stokes5) mod.stokes5 = make<Stokes5>(_model);
      if (mod.stokes5) mod.stokes5->calcCoeff();
      break;
    case WAV_STREAMF:
      if (!mod.streamf) mod.streamf = make<Streamf>(_model);
      if (mod.streamf) mod.streamf->calcCoeff();
      break;
    default:
      Msg.bug("unknown wave theory");
  }
  add_summary();
}

int Wave::has_water() {
  wavPar& p = mod.cur;
  if (p._depth > 0 && p._height > 0 && p._period > 0) return 1;
  // Not given: no theory could be chosen, which the dispatch tells.
  if (is_undef(p._depth) || is_undef(p._height) || is_undef(p._period)) return 1;
  // A theory would divide by the zero length of such a wave and ask whether to go on.
  const char* name = *wav_theoryName(p._theory) ? wav_theoryName(p._theory) : "wave";
  Msg.errf("%s: no wave for d= %f, H= %f, T= %f: each must be above 0", name, sp(p._depth),
           sp(p._height), sp(p._period));
  p._length = p._celerity = UNDEF_REAL;
  return 0;
}

void Wave::add_summary() {
  txtDoc* out = _model ? _model->get_outDoc() : nullptr;
  if (!out) return;
  const wavPar& p = mod.cur;
  fmt_linBuf(
      "\n   Summary:\n   gravity        %14.3f [m/s2]\n   water depth    %14.3f [m]\n"
      "   wave height    %14.3f [m]",
      sp(GRAVITY), sp(p._depth), sp(p._height));
  out->add_txt(linBuf, STY_PLAIN);
  if (p._length > 0 && p._celerity > 0) {
    fmt_linBuf(
        "   wave period    %14.3f [s]\n   wave theory    %14s [-]\n   wave celerity  %14.3f [m/s]\n"
        "   wave length    %14.3f [m]",
        sp(p._period), wav_theoryName(p._theory), sp(p._celerity), sp(p._length));
  } else {
    // A theory that found no wave leaves no numbers to print: the summary says so.
    fmt_linBuf(
        "   wave period    %14.3f [s]\n   wave theory    %14s [-]\n   wave celerity  %14s [m/s]\n"
        "   wave length    %14s [m]",
        sp(p._period), wav_theoryName(p._theory), WAVE_NOT_COMPUTED, WAVE_NOT_COMPUTED);
  }
  out->add_txt(linBuf, STY_PLAIN);
  if (p._theory == WAV_STREAMF) {
    fmt_linBuf("   Theory order   %14d [-]\n", p._order);
    out->add_txt(linBuf, STY_PLAIN);
  }
}

int Wave::upd_params(const wavPar& par) {
  wavPar& cur = mod.cur;
  if (par._depth == cur._depth && par._period == cur._period && par._height == cur._height) {
    // A theory or stream-function order named on the card and differing from the current
    // wave's asks for another calculation of the same wave.
    int named = par._theory >= WAV_AIRY && par._theory <= WAV_STREAMF;
    int other = named && (par._theory != cur._theory ||
                          (par._theory == WAV_STREAMF && par._order != cur._order));
    // A new scan frees the loadings' waves and with them the theories' results: the same
    // card then is computed again, or its run would report no wave.
    int gone = (cur._theory == WAV_AIRY && !mod.airy) ||
               (cur._theory == WAV_STOKES5 && !mod.stokes5) ||
               (cur._theory == WAV_STREAMF && !mod.streamf);
    if (!other && !gone) return 0;
  }
  _par = par;
  cur = par;
  lim_breaking();
  chk_theory();
  return 1;
}

void Wave::chk_theory() {
  int t = mod.cur._theory;
  if (t >= WAV_AIRY && t <= WAV_STREAMF) return;
  sel_theory();
  Msg.warnf("unknown wave theory index [%d] in calcCoeff, default %s used", t,
            wav_theoryName(mod.cur._theory));
}

int Wave::sel_theory() {
  wavPar& p = mod.cur;
  wavChoice c = choose_theory(p._depth, p._height, p._period);
  if (!c.ok) return 0;
  mod.Xw = c.Xw;
  mod.Yw = c.Yw;
  p._theory = c.theory;
  p._order = c.order;
  return 1;
}

void Wave::lim_breaking() {
  wavPar& p = mod.cur;
  if (!get_curModel()) return;
  // Not given, or no water: there is no height to limit (and no logarithm to take).
  if (is_undef(p._depth) || is_undef(p._height) || is_undef(p._period) || near_zero(p._period) ||
      p._depth <= 0)
    return;
  long double gT2 = GRAVITY * p._period * p._period;
  long double y = LimitWave_Breaking(tenLog(p._depth / chk_div(gT2)));
  long double Hb = rPow(10.0L, y) * gT2;
  if (!(Hb < p._height)) return;
  Msg.warnf("wave height [%f] reduced to breaking limit [%f]", sp(p._height), sp(Hb));
  p._height = Hb;
}

void Wave::kinematics(long double theta, long double s, long double surf, long double& u,
                      long double& w, long double& ax, long double& az) {
  u = w = ax = az = 0;
  if (s < 0 || s > surf) return;
  if (!has_length("Wave::kinematics")) return;
  chk_theory();
  const char* missing = nullptr;
  switch (mod.cur._theory) {
    case WAV_AIRY:
      if (mod.airy) return mod.airy->kinematics(theta, s, u, w, ax, az);
      missing = "Airy";
      break;
    case WAV_STOKES5:
      if (mod.stokes5) return mod.stokes5->kinematics(theta, s, u, w, ax, az);
      missing = "Stokes5";
      break;
    case WAV_STREAMF:
      if (mod.streamf) return mod.streamf->kinematics(theta, s, u, w, ax, az);
      missing = "Streamf";
      break;
    default:
      Msg.bug("unknown wave theory");
      return;
  }
  Msg.bugf("Wave::kinematics( no %s computed)", missing);
}

long double Wave::surface(long double phase, long double x, long double t) {
  const wavPar& p = mod.cur;
  if (!has_length("Wave::surface")) return 0;
  long double cycles = -(x / chk_div(p._length) + t / chk_div(p._period) + phase / 360.0L);
  long double theta = 2 * PI * (cycles - std::floor(cycles));  // [0, 2 pi)
  if (theta > PI) theta -= 2 * PI;
  chk_theory();
  const char* missing = nullptr;
  switch (mod.cur._theory) {
    case WAV_AIRY:
      if (mod.airy) return mod.airy->surface(theta);
      missing = "Airy";
      break;
    case WAV_STOKES5:
      if (mod.stokes5) return mod.stokes5->surface(theta);
      missing = "Stokes5";
      break;
    case WAV_STREAMF:
      // The table runs from crest to trough; the wave is symmetric about its crest.
      if (mod.streamf) return mod.streamf->surface(rAbs(theta));
      missing = "Streamf";
      break;
    default:
      Msg.bug("unknown wave theory");
      return 0;
  }
  Msg.bugf("Wave::surface( no %s computed)", missing);
  return 0;
}

void Wave::set_current(long double linDir, long double powDir, long double depth, long double speed,
                       long double refSpeed, long double refElev) {
  _linDir = linDir;
  _powDir = powDir;
  mod.cur._depth = depth;
  _uniform = near_zero(refElev);
  // Power law of the seventh root (API-RP2A 20th, 2.3.1b.2), scaled to the still-water level.
  _powCur = _uniform ? refSpeed : refSpeed / rPow(refElev / chk_div(depth), 1.0L / 7.0L);
  _linCur = 0.02L * speed;
}

void Wave::current(long double z, long double top, long double& speed, long double& dir) const {
  speed = dir = 0;
  if (z < 0 || z > top) return;
  long double d = mod.cur._depth;
  long double pw = _uniform ? _powCur : _powCur * rPow(z / chk_div(d), 1.0L / 7.0L);
  // The linear part acts only at and above the still-water level.
  long double ln = z >= d ? _linCur * z / chk_div(d) : 0;
  long double cx = pw * rCos(_powDir) + ln * rCos(_linDir);
  long double cy = pw * rSin(_powDir) + ln * rSin(_linDir);
  speed = rHypot(cx, cy);
  // Measured from the y axis, unlike the components' directions.
  dir = std::atan2(cx, cy);
}

void MorisonLoad(long double rho, long double D, long double Cd, long double Cm, long double CL,
                 long double u, long double w, long double ax, long double az, long double gap,
                 long double incl, long double& fHor, long double& fVer) {
  int vertical = incl == PI / 2;
  if (incl != 0 && !vertical) {
    Msg.err("Pipe not horizontal or vertical in MorisonLoad");
  }
  long double q = 0.5L * rho * D;
  // Morison, O'Brien, Johnson and Schaaf (1950): drag plus inertia per unit length.
  fHor = q * (Cd * u * rAbs(u) + (PI / 2) * D * Cm * ax);
  if (vertical)
    fVer = 0;
  else if (gap > 0.75L * D)
    fVer = q * (Cd * w * rAbs(w) + (PI / 2) * D * Cm * az);
  else
    fVer = q * CL * u * u;
}

void install_wave(AnaHooks& h) {
  h.new_wave = [](Model* m) { return make<Wave>(m); };
  h.del_wave = [](Wave* w) { drop(w); };
  h.calc_wave = [](Wave* w, const wavPar& par, const envPar& env) { w->calc(par, env); };
}

void rep_noLength(const char* theory, wavPar& p) {
  Msg.errf("%s: no wave length found for d= %f, H= %f, T= %f", theory, sgl_prec(p._depth),
           sgl_prec(p._height), sgl_prec(p._period));
  p._length = p._celerity = UNDEF_REAL;
}
