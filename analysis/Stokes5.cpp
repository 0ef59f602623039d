// Fifth-order Stokes theory of Skjelbreia and Hendrickson (Proc. 7th Coastal Eng. Conf., 1961)
// with C2 as corrected by Fenton (J. Waterway Port Coastal Ocean Eng. 111, 1985).
#include "analysis/Stokes5.h"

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
constexpr long double DIFF_STEP = 0.0001L;  // forward-difference step of both searches
constexpr long double LAM_START = 0.2L;
// The lambda tolerance is relative to pi H / L, so that the height is met to a part in 1e9
// whatever its size (an absolute 0.001 gave a 70 m deep wave of 15 m a height of 15.08 m).
constexpr long double LAM_RTOL = 1e-9L;
constexpr long double PERIOD_TOL = 0.000001L;  // |T(L) / T - 1|
constexpr int MAX_STEPS = 100;
}  // namespace

Stokes5::Stokes5(Model* model) : _model(model), _c{}, _lambda(0), _piHL(0), _lamTol(0) {}

// S = sinh(kd), C = cosh(kd) and their powers by repeated multiplication up to the 16th.
void Stokes5::fill(long double kd, int all) {
  long double S[17], C[17];
  S[0] = C[0] = 1;
  S[1] = rSinh(kd);
  C[1] = rCosh(kd);
  for (int i = 2; i <= 16; i++) {
    S[i] = S[i - 1] * S[1];
    C[i] = C[i - 1] * C[1];
  }
  long double c6 = 6 * C[2] - 1;
  long double c8 = 8 * C[4] - 11 * C[2] + 3;
  s5Coeff& c = _c;
  c.B33 = 3 * (8 * C[6] + 1) / (64 * S[6]);
  c.B35 = (88128 * C[14] - 208224 * C[12] + 70848 * C[10] + 54000 * C[8] - 21816 * C[6] +
           6264 * C[4] - 54 * C[2] - 81) /
          (12288 * S[12] * c6);
  c.B55 = (192000 * C[16] - 262720 * C[14] + 83680 * C[12] + 20160 * C[10] - 7280 * C[8] +
           7160 * C[6] - 1800 * C[4] - 1050 * C[2] + 225) /
          (12288 * S[10] * c6 * c8);
  c.C1 = (8 * C[4] - 8 * C[2] + 9) / (8 * S[4]);
  // Fenton (1985): the published +2592 C^8 is a misprint of -2592 C^8.
  c.C2 =
      (3840 * C[12] - 4096 * C[10] - 2592 * C[8] - 1008 * C[6] + 5944 * C[4] - 1830 * C[2] + 147) /
      (512 * S[10] * c6);
  if (!all) return;
  c.A11 = 1 / S[1];
  c.A13 = -C[2] * (5 * C[2] + 1) / (8 * S[5]);
  c.A15 =
      -(1184 * C[10] - 1440 * C[8] - 1992 * C[6] + 2641 * C[4] - 249 * C[2] + 18) / (1536 * S[11]);
  c.A22 = 3 / (8 * S[4]);
  c.A24 = (192 * C[8] - 424 * C[6] - 312 * C[4] + 480 * C[2] - 17) / (768 * S[10]);
  c.A33 = (13 - 4 * C[2]) / (64 * S[7]);
  c.A35 =
      (512 * C[12] + 4224 * C[10] - 6800 * C[8] - 12808 * C[6] + 16704 * C[4] - 3154 * C[2] + 107) /
      (4096 * S[13] * c6);
  c.A44 = (80 * C[6] - 816 * C[4] + 1338 * C[2] - 197) / (1536 * S[10] * c6);
  c.A55 = -(2880 * C[10] - 72480 * C[8] + 324000 * C[6] - 432000 * C[4] + 163470 * C[2] - 16245) /
          (61440 * S[11] * c6 * c8);
  c.B22 = C[1] * (2 * C[2] + 1) / (4 * S[3]);
  c.B24 = C[1] * (272 * C[8] - 504 * C[6] - 192 * C[4] + 322 * C[2] + 21) / (384 * S[9]);
  c.B44 = C[1] * (768 * C[10] - 448 * C[8] - 48 * C[6] + 48 * C[4] + 106 * C[2] - 21) /
          (384 * S[9] * c6);
  c.C3 = -1 / (4 * S[1] * C[1]);
  c.C4 = (12 * C[8] + 36 * C[6] - 162 * C[4] + 141 * C[2] - 27) / (192 * C[1] * S[9]);
}

void Stokes5::set_lamCoeff(long double L) { fill(2 * PI * curWavPar()._depth / chk_div(L), 0); }

long double Stokes5::lambdaError(long double lam) const {
  return lam + _c.B33 * iPow(lam, 3) + (_c.B35 + _c.B55) * iPow(lam, 5) - _piHL;
}

long double Stokes5::flambda(long double L) {
  const wavPar& p = curWavPar();
  set_lamCoeff(L);
  _piHL = PI * p._height / chk_div(L);
  _lamTol = LAM_RTOL * rAbs(_piHL);
  _lambda = NewtonRapson([this](long double x) { return lambdaError(x); }, LAM_START, DIFF_STEP,
                         _lamTol, MAX_STEPS, "Stokes5::flambda");
  long double lam2 = _lambda * _lambda;
  long double disp =
      rTanh(2 * PI * p._depth / chk_div(L)) * (1 + _c.C1 * lam2 + _c.C2 * lam2 * lam2);
  // A negative dispersion factor has no period: NaN, which the searches take as failure.
  return std::sqrt(2 * PI * L / chk_div(GRAVITY * chk_div(disp)));
}

long double Stokes5::PeriodError(long double L) {
  return flambda(L) / chk_div(curWavPar()._period) - 1;
}

void Stokes5::set_coeff() {
  const wavPar& p = curWavPar();
  fill(2 * PI * p._depth / chk_div(p._length), 1);
}

long double Stokes5::U(int n) const {
  long double l = _lambda;
  switch (n) {
    case 1:
      return l * _c.A11 + iPow(l, 3) * _c.A13 + iPow(l, 5) * _c.A15;
    case 2:
      return iPow(l, 2) * _c.A22 + iPow(l, 4) * _c.A24;
    case 3:
      return iPow(l, 3) * _c.A33 + iPow(l, 5) * _c.A35;
    case 4:
      return iPow(l, 4) * _c.A44;
    case 5:
      return iPow(l, 5) * _c.A55;
  }
  return 0;
}

long double Stokes5::Y(int n) const {
  long double l = _lambda;
  switch (n) {
    case 1:
      return l;
    case 2:
      return iPow(l, 2) * _c.B22 + iPow(l, 4) * _c.B24;
    case 3:
      return iPow(l, 3) * _c.B33 + iPow(l, 5) * _c.B35;
    case 4:
      return iPow(l, 4) * _c.B44;
    case 5:
      return iPow(l, 5) * _c.B55;
  }
  return 0;
}

int Stokes5::calcCoeff() {
  wavPar& p = curWavPar();
  long double T = p._period;
  p._length = GRAVITY * T * T / (2 * PI);
  long double L = NewtonRapson([this](long double x) { return PeriodError(x); }, p._length,
                               DIFF_STEP, PERIOD_TOL, MAX_STEPS, "Stokes5::PeriodError");
  // A failed search gives 0 or a length whose lambda search failed: neither is a wave.
  int ok = std::isfinite(L) && L > 0;
  if (ok) {
    long double err = PeriodError(L);  // leaves lambda for the final length
    ok = std::isfinite(_lambda) && _lambda > 0 && rAbs(err) <= PERIOD_TOL &&
         rAbs(lambdaError(_lambda)) <= _lamTol;
  }
  if (!ok) {
    rep_noLength("Stokes5", p);
    return 0;
  }
  p._length = L;
  p._celerity = L / chk_div(T);
  set_coeff();

  txtDoc* out = _model ? _model->get_outDoc() : nullptr;
  if (!out) return 1;
  out->add_txt("\nStokes 5th order parameters", STY_PLAIN);
  for (int n = 1; n <= 5; n++) {
    fmt_linBuf("   U[%2d]= %16.12f,   Y[%2d]= %16.12f", n, sgl_prec(U(n)), n, sgl_prec(Y(n)));
    out->add_txt(linBuf, STY_PLAIN);
  }
  out->add_txt("", STY_PLAIN);
  return 1;
}

void Stokes5::kinematics(long double theta, long double s, long double& u, long double& w,
                         long double& ax, long double& az) const {
  const wavPar& p = curWavPar();
  long double c = p._celerity;
  long double k = 2 * PI / chk_div(p._length);
  u = w = ax = az = 0;
  for (int n = 1; n <= 5; n++) {
    long double G = c * U(n);
    long double ch = rCosh(n * k * s), sh = rSinh(n * k * s);
    long double cs = rCos(n * theta), sn = rSin(n * theta);
    u += n * G * ch * cs;
    w += n * G * sh * sn;
    ax += n * n * G * ch * sn;
    az -= n * n * G * sh * cs;
  }
  ax *= k * c;
  az *= k * c;
}

long double Stokes5::surface(long double theta) const {
  const wavPar& p = curWavPar();
  long double k = 2 * PI / chk_div(p._length);
  long double sum = 0;
  for (int n = 1; n <= 5; n++) sum += Y(n) * rCos(n * theta);
  return p._depth + sum / k;
}
