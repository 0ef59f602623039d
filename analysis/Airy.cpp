// Linear (Airy) wave theory: the dispersion relation and the first-order kinematics (Dean and
// Dalrymple, Water Wave Mechanics for Engineers and Scientists).
#include "analysis/Airy.h"

#include <cmath>
#include <cstdio>

#include "analysis/Wave.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/fmtC.h"
#include "foundation/lineStyle.h"
#include "foundation/myMath.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"

namespace {
constexpr long double LEN_STEP = 0.0001L;  // forward-difference step of the length search (m)
constexpr long double LEN_TOL = 0.001L;    // |residual| of the dispersion relation (m)
constexpr int LEN_STEPS = 100;
}  // namespace

long double Airy::LengthError(long double L) const {
  const wavPar& p = curWavPar();
  return L - p._period * std::sqrt(GRAVITY * L / (2 * PI) * rTanh(2 * PI * p._depth / chk_div(L)));
}

int Airy::calcCoeff() {
  wavPar& p = curWavPar();
  long double T = p._period;
  p._length = GRAVITY * T * T / (2 * PI);
  long double L = NewtonRapson([this](long double x) { return LengthError(x); }, p._length,
                               LEN_STEP, LEN_TOL, LEN_STEPS, "Airy: calcCoeff");
  // A failed search gives 0 (or worse): no length to go on with, and none to report.
  if (!std::isfinite(L) || L <= 0 || !(rAbs(LengthError(L)) <= LEN_TOL)) {
    rep_noLength("Airy", p);
    return 0;
  }
  p._length = L;
  p._celerity = L / chk_div(T);
  long double k = 2 * PI / chk_div(L);
  long double vMax = PI * p._height / chk_div(T * rSinh(k * p._depth));
  long double aMax = 2 * PI * vMax / chk_div(T);

  txtDoc* out = _model ? _model->get_outDoc() : nullptr;
  if (!out) return 1;
  out->add_txt("\nAiry wave parameters", STY_PLAIN);
  fmt_linBuf(
      " Vmax( hor, mud)    [%12.6f] [m/s]\n Amax( hor, mud)    [%12.6f] [m/s2]\n wave number "
      "(2pi/L) [%12.6f] [1/m]\n",
      sgl_prec(vMax), sgl_prec(aMax), sgl_prec(k));
  out->add_txt(linBuf, STY_PLAIN);
  out->add_txt("", STY_PLAIN);
  return 1;
}

void Airy::kinematics(long double theta, long double s, long double& u, long double& w,
                      long double& ax, long double& az) const {
  const wavPar& p = curWavPar();
  long double T = chk_div(p._period);
  long double k = 2 * PI / chk_div(p._length);
  long double sh = chk_div(rSinh(k * p._depth));
  long double v = PI * p._height / T;
  long double a = 2 * PI * PI * p._height / (T * T);
  u = v * rCosh(k * s) * rCos(theta) / sh;
  w = v * rSinh(k * s) * rSin(theta) / sh;
  ax = a * rCosh(k * s) * rSin(theta) / sh;
  az = -a * rSinh(k * s) * rCos(theta) / sh;
}

long double Airy::surface(long double theta) const {
  const wavPar& p = curWavPar();
  return p._depth + p._height / 2 * rCos(theta);
}
