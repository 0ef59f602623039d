// Stream-function wave theory by Dean's method (J. Geophys. Res. 70, 1965): a least-squares fit
// of the Bernoulli head along the free surface under mean-level and height constraints.
#include "analysis/Streamf.h"

#include <cmath>
#include <cstdio>

#include "analysis/Wave.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/fmtC.h"
#include "foundation/lineStyle.h"
#include "foundation/myMath.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"
#include "foundation/vecAlg.h"
#include "model/Model.h"

namespace {
constexpr long double G_FT = GRAVITY / FOOT;  // gravity in ft/s2
constexpr long double CONV_TOL = 0.01L;       // total error of a converged iteration (ft)
constexpr long double FSI_TOL = 0.001L;       // surface point search (ft)
// Below this the restarts end: 0.5 - 5 x 0.1 is a rounding away from zero, of either sign.
constexpr long double MIN_DAMPING = 0.05L;
constexpr long double THETA_SLACK = 0.001L;

double sp(long double x) { return sgl_prec(x); }
}  // namespace

Streamf::Streamf(Model* model)
    : _model(model),
      _lastCoef(UNDEF_INT),
      _sysSize(UNDEF_INT),
      _nPoints(UNDEF_INT),
      _itMax(UNDEF_INT),
      _depth(UNDEF_REAL),
      _height(UNDEF_REAL),
      _period(UNDEF_REAL),
      _damping(UNDEF_REAL),
      _dTheta(UNDEF_REAL),
      _meanHead(UNDEF_REAL),
      _errH(UNDEF_REAL),
      _errQ(UNDEF_REAL),
      _errMSL(UNDEF_REAL),
      _errTot(UNDEF_REAL),
      _order(UNDEF_INT),
      _workOrder(0),
      _converged(0) {}

Streamf::~Streamf() = default;

int Streamf::calcCoeff() {
  txtDoc* out = _model ? _model->get_outDoc() : nullptr;
  if (!out) return 0;
  wavPar& p = curWavPar();
  // The variable vector holds L, X(1) .. X(K) and Q in STREAMF_POINTS entries.
  if (p._order < 1 || p._order > STREAMF_MAX_ORDER) {
    Msg.errf("stream function order [%d] outside [1, %d]: nothing computed", p._order,
             STREAMF_MAX_ORDER);
    p._length = p._celerity = UNDEF_REAL;
    return 0;
  }
  out->add_txt("\nStream function wave parameters", STY_PLAIN);
  _nPoints = STREAMF_POINTS;
  _itMax = STREAMF_POINTS;
  _order = p._order;
  _lastCoef = _order + 1;
  _sysSize = _order + 4;
  _depth = p._depth / FOOT;
  _height = p._height / FOOT;
  _period = p._period;
  _converged = 0;

  _damping = _lastCoef > 18 ? 0.3L : 0.5L;
  _dTheta = PI / (_nPoints - 1);
  if (!_theta.resize(_nPoints) || !_var.resize(_nPoints)) return 0;
  *_theta.at(1) = 0;
  for (int j = 2; j <= _nPoints; j++) *_theta.at(j) = *_theta.at(j - 1) + _dTheta;

  long double T2 = _period * _period;
  long double dT2 = _depth / chk_div(T2), HT2 = _height / T2;
  if (dT2 < 0.075L) _damping = rMin(_damping, 0.3L);
  // Approximate breaking steepness in ft/s2 (a fit to Dean's breaking limit).
  long double HbT2 = 0.873L * rTanh(0.8935L * dT2);
  long double ratio = HT2 / chk_div(HbT2);
  if (ratio > 0.75L) _damping = rMin(_damping, 0.3L);
  if (rAbs(HT2 - HbT2) <= 0.01L) {
    Msg.infof("wave height %f [m] exceeds breaking wave height approx %f [m]", sp(p._height),
              sp(HbT2 * T2 * FOOT));
  }

  // Start from the linear wave (Eckart's approximation of the dispersion relation), its
  // length stretched with the steepness.
  long double k0 = (2 * PI / _period) * (2 * PI / _period) / G_FT;
  long double k1 = k0 / std::sqrt(rTanh(k0 * _depth));
  long double L = 2 * PI / k1 * (1 + 0.2L * ratio * ratio);
  _var.set_values(0);
  *_var.at(1) = L;
  *_var.at(2) = -_height * L / (2 * _period * rSinh(2 * PI * (_depth + _height / 2) / L));

  int r;
  while ((r = iterate()) == SF_RESTART) {
  }
  // The report shows where the iteration got to, also when that is no wave.
  report();
  if (!_converged) {
    // Variables that do not meet the surface conditions describe no wave: nothing of them may
    // reach the summary or the kinematics.
    Msg.errf("stream function %s, errTot= %f: no wave for d= %f, H= %f, T= %f, order %d",
             r == SF_IMPOSSIBLE ? "diverged" : "not converged", sp(_errTot * FOOT), sp(p._depth),
             sp(p._height), sp(p._period), _order);
    p._length = p._celerity = UNDEF_REAL;
    return 0;
  }
  p._length = FOOT * *_var.at(1);
  p._celerity = p._length / chk_div(_period);
  return 1;
}

int Streamf::size_work() {
  int n = _sysSize;
  if (_workOrder == _order) return 1;
  _workOrder = 0;
  if (!_cos.resize(_nPoints * n) || !_sin.resize(_nPoints * n) || !_D.resize(_nPoints * n) ||
      !_E.resize(_nPoints * n) || !_Emean.resize(n) || !_M.resize(n * n) || !_x.resize(n) ||
      !_b.resize(n) || !_rowOff.resize(n) || !_R.resize(_nPoints))
    return 0;
  _workOrder = _order;
  return 1;
}

int Streamf::iterate() {
  if (_eta.nelm() == 0 && !_eta.resize(_nPoints)) return SF_IMPOSSIBLE;
  if (!size_work()) return SF_IMPOSSIBLE;
  _eta.set_values(0);
  for (int j = 1; j <= _nPoints; j++)
    for (int n = 1; n <= _order; n++) {
      long double a = n * *_theta.at(j);
      *_cos.at((j - 1) * _sysSize + n) = rCos(a);
      *_sin.at((j - 1) * _sysSize + n) = rSin(a);
    }

  long double errFirst = 0;
  for (int i = 1; i <= _itMax; i++) {
    calc_eta(_errH);
    newtonStep(i, _errMSL, _errQ);
    _errTot = rAbs(_errH) + rAbs(_errMSL) + rAbs(_errQ);
    Msg.infof("errH= %10.3f, errMSL= %10.3f, errQ= %10.3f, errTot= %10.3f", sp(_errH), sp(_errMSL),
              sp(_errQ), sp(_errTot));
    if (_errTot <= CONV_TOL) {
      _converged = 1;
      return SF_DONE;
    }
    if (i == 1) errFirst = _errTot;
    if (_errTot > errFirst) break;
  }
  if (!(_errTot > errFirst)) return SF_DONE;
  return restart();
}

int Streamf::restart() {
  _damping -= 0.1L;
  if (_damping >= MIN_DAMPING) {
    Msg.warnf("diverging, restart with damping= %f", sp(_damping));
    return SF_RESTART;
  }
  Msg.warn("convergence impossible check input params");
  return SF_IMPOSSIBLE;
}

void Streamf::calc_eta(long double& errH) {
  // One warning per surface, not per point: 41 points of a steep wave in every iteration would
  // use up the log's warnings before the iteration's own outcome is told.
  int failed = 0;
  for (int j = 1; j <= _nPoints; j++) failed += !fsi(j, *_eta.at(j));
  if (failed) {
    Msg.warnf("streamf::fsi() failed to converge in %d iterations", _itMax / 2);
  }
  errH = _height - (*_eta.at(1) - *_eta.at(_nPoints));
}

void Streamf::fsiFun(int j, long double e, long double& f, long double& df) const {
  long double L = *_var.at(1), Q = *_var.at(_lastCoef + 1);
  long double c = L / chk_div(_period), k = 2 * PI / chk_div(L);
  f = Q - c * e;
  df = -c;
  for (int n = 1; n <= _order; n++) {
    long double X = *_var.at(n + 1), nk = n * k, z = nk * (_depth + e);
    f -= X * cosT(j, n) * rSinh(z);
    df -= nk * X * cosT(j, n) * rCosh(z);
  }
}

// Third-order (Halley-like) root search of the surface condition, from the point's last value.
int Streamf::fsi(int j, long double& eta) {
  const int maxIt = _itMax / 2;
  long double e0 = eta, f0, d0, f1, d1;
  fsiFun(j, e0, f0, d0);
  long double e1 = e0 - f0 / chk_div(d0);
  for (int it = 0; it < maxIt; it++) {
    fsiFun(j, e1, f1, d1);
    long double h = e1 - e0;
    if (near_zero(h)) return 1;
    long double A = ((2 * d1 + d0) - 3 * (f1 - f0) / h) / h;
    long double r = f1 / chk_div(d1);
    eta = e1 - r * (1 + r * A / chk_div(d1));
    if (rAbs(eta - e1) < FSI_TOL) return 1;
    e0 = e1;
    e1 = eta;
    f0 = f1;
    d0 = d1;
  }
  return 0;
}

void Streamf::newtonStep(int i, long double& errMSL, long double& errQ) {
  const int K = _order, nv = _lastCoef + 1, ns = _sysSize, N = _nPoints;
  long double L = *_var.at(1), T = chk_div(_period);
  long double c = L / T, k = 2 * PI / chk_div(L);
  long double* D = _D.at(0);  // D[(j - 1) ns + p]: d eta_j / d variable p
  long double* E = _E.at(0);  // E[(j - 1) ns + p]: d head_j / d variable p
  genvec<long double>& R = _R;
  long double du[STREAMF_POINTS + 1], dw[STREAMF_POINTS + 1];

  for (int j = 1; j <= N; j++) {
    long double eta = *_eta.at(j), z = _depth + eta;
    long double u = 0, w = 0, B = 0, A = 0, sL = 0, duL = 0, dwL = 0;
    long double* Dj = D + (j - 1) * ns;
    long double* Ej = E + (j - 1) * ns;
    for (int n = 1; n <= K; n++) {
      long double X = *_var.at(n + 1), nk = n * k, cs = cosT(j, n), sn = sinT(j, n);
      long double ch = rCosh(nk * z), sh = rSinh(nk * z);
      u -= nk * X * cs * ch;
      w -= nk * X * sn * sh;
      B -= nk * nk * X * cs * sh;
      A -= nk * nk * X * sn * ch;
      sL += X * cs * ch * nk * z;
      duL += X * cs * (nk * nk * z * sh + nk * ch);
      dwL += X * sn * (nk * nk * z * ch + nk * sh);
      Dj[n + 1] = cs * sh;  // divided by u' below
      du[n + 1] = -nk * cs * ch;
      dw[n + 1] = -nk * sn * sh;
    }
    long double ur = u - c;  // velocity relative to the wave
    long double urInv = 1 / ur;
    Dj[1] = (eta / T - sL / chk_div(L)) * urInv;
    for (int n = 1; n <= K; n++) Dj[n + 1] *= urInv;
    Dj[nv] = -urInv;
    du[1] = duL / chk_div(L);
    dw[1] = dwL / chk_div(L);
    du[nv] = dw[nv] = 0;
    *R.at(j) = eta + (ur * ur + w * w) / (2 * G_FT);
    for (int p = 1; p <= nv; p++) {
      long double dc = p == 1 ? 1 / T : 0;
      Ej[p] = Dj[p] + ur / G_FT * (du[p] + B * Dj[p] - dc) + w / G_FT * (dw[p] + A * Dj[p]);
    }
  }

  // Simpson's rule over theta = 0 .. pi; mean = integral / pi.
  auto simpson = [&](auto f) {
    long double s = 0;
    for (int j = 2; j <= N - 1; j += 2) s += f(j - 1) + 4 * f(j) + f(j + 1);
    return s * _dTheta / 3;
  };
  _meanHead = simpson([&](int j) { return *R.at(j); }) / PI;
  long double* Em = _Emean.at(0);
  for (int p = 1; p <= nv; p++) Em[p] = simpson([&](int j) { return E[(j - 1) * ns + p]; }) / PI;
  long double Rm = _meanHead;
  errQ = std::sqrt(simpson([&](int j) { return rSqr(*R.at(j) - Rm); }) / PI);
  errMSL = simpson([&](int j) { return *_eta.at(j); }) / PI;
  if (i >= _itMax) return;

  long double* M = _M.at(0);
  long double* b = _b.at(0);
  auto m = [&](int r, int q) -> long double& { return M[(r - 1) * ns + q]; };
  for (int p = 1; p <= nv; p++) {
    for (int q = p; q <= nv; q++)
      m(p, q) = m(q, p) = simpson([&](int j) {
        const long double* Ej = E + (j - 1) * ns;
        return (Ej[p] - Em[p]) * (Ej[q] - Em[q]);
      });
    b[p] = simpson([&](int j) { return (Rm - *R.at(j)) * (E[(j - 1) * ns + p] - Em[p]); });
    // Lagrange rows: mean water level 0, crest to trough H.
    m(p, K + 3) = m(K + 3, p) = simpson([&](int j) { return D[(j - 1) * ns + p]; });
    m(p, K + 4) = m(K + 4, p) = D[p] - D[(N - 1) * ns + p];
  }
  m(K + 3, K + 3) = m(K + 3, K + 4) = m(K + 4, K + 3) = m(K + 4, K + 4) = 0;
  b[K + 3] = -simpson([&](int j) { return *_eta.at(j); });
  b[K + 4] = _height + *_eta.at(N) - *_eta.at(1);

  if (!solve_linEq(_M, _x, _b, _rowOff)) Msg.warn("stream function is singular");
  for (int p = 1; p <= nv; p++) *_var.at(p) += _damping * *_x.at(p);
  snprintfC(linBuf, LINBUF_LEN, "streamf %d: err= %f", i, sp(_errTot * FOOT));
  sho_staGad(linBuf);
}

void Streamf::report() {
  txtDoc* out = _model->get_outDoc();
  const wavPar& p = curWavPar();
  set_linBuf(nullptr);
  fmt_linBuf("  Depth %6.3f [m], wave height %6.3f [m], wave period %6.1f [s]", sp(p._depth),
             sp(p._height), sp(_period));
  out->add_txt(linBuf, STY_PLAIN);
  out->add_txt("  Coefficients (conform Velmoth's Java applet): ", STY_PLAIN);
  set_linBuf(nullptr);
  int nv = _lastCoef + 1;
  for (int q = 1; q <= nv; q++) {
    char entry[48];
    snprintfC(entry, sizeof entry, "%5d: %8.3f,", q - 1, sp(*_var.at(q)));
    mystrcat(linBuf, entry, LINBUF_LEN, 1);
    if (q % 5 == 0) {
      out->add_txt(linBuf, STY_PLAIN);
      set_linBuf(nullptr);
    }
  }
  if (nv % 5) out->add_txt(linBuf, STY_PLAIN);
  out->add_txt("  Approximate: ", STY_PLAIN);
  fmt_linBuf("   errH= %8.6f, errMSL= %8.6f, errQ= %8.6f, errTot= %8.6f", sp(_errH * FOOT),
             sp(_errMSL * FOOT), sp(_errQ * FOOT), sp(_errTot * FOOT));
  out->add_txt(linBuf, STY_PLAIN);
  out->add_txt("  Free surface displacement: ", STY_PLAIN);
  out->add_txt("   idx       x[ m]  Theta[deg]       [rad] Eta(theta)[m]: ", STY_PLAIN);
  long double halfL = FOOT * *_var.at(1) / 2;
  long double dx = halfL / chk_div(_nPoints - 1), x = 0;
  for (int j = 1; j <= _nPoints; j++, x += dx) {
    long double th = PI * x / chk_div(halfL);
    if (th > PI + THETA_SLACK) Msg.info("theta> PIE+ 0.001");
    fmt_linBuf("%5d: %10.2f, %10.2f, %10.2f, %10.2f", j - 1, sp(x), sp(th * 57.29577951308232L),
               sp(th), sp(FOOT * *_eta.at(j)));
    out->add_txt(linBuf, STY_PLAIN);
  }
}

long double Streamf::surface(long double theta) const {
  const long double d = curWavPar()._depth;
  if (_eta.nelm() < _nPoints || _nPoints < 2) return d;
  long double p = theta / PI * (_nPoints - 1);
  if (p <= 0) return d + FOOT * *_eta.at(1);
  if (p >= _nPoints - 1) return d + FOOT * *_eta.at(_nPoints);
  int i = static_cast<int>(p);
  long double f = p - i;
  return d + FOOT * (*_eta.at(i + 1) * (1 - f) + *_eta.at(i + 2) * f);
}

// Velocities of the fixed frame as in newtonStep, and their local time derivatives with the
// phase theta = k x - omega t.
void Streamf::kinematics(long double theta, long double s, long double& u, long double& w,
                         long double& ax, long double& az) const {
  u = w = ax = az = 0;
  if (_order < 1 || _var.nelm() < _lastCoef + 1) return;
  long double L = *_var.at(1);
  long double k = 2 * PI / chk_div(L), om = 2 * PI / chk_div(_period), z = s / FOOT;
  for (int n = 1; n <= _order; n++) {
    long double X = *_var.at(n + 1), nk = n * k;
    long double ch = rCosh(nk * z), sh = rSinh(nk * z);
    long double cs = rCos(n * theta), sn = rSin(n * theta);
    u -= nk * X * cs * ch;
    w -= nk * X * sn * sh;
    ax -= n * om * nk * X * sn * ch;
    az += n * om * nk * X * cs * sh;
  }
  u *= FOOT;
  w *= FOOT;
  ax *= FOOT;
  az *= FOOT;
}
