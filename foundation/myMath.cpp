// Guarded math: the checked real functions, the int helpers and the secant root finder.
// A failure is reported through Msg and a fixed substitute keeps the caller going.
#include "foundation/myMath.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "foundation/Message.h"
#include "foundation/fmtC.h"
#include "platform/Host.h"

namespace {

constexpr int32_t IROUND_MAX = 2147483647;

void staGad(const char* txt) {
  if (host().has_frame()) host().set_staGad(txt);
}

}  // namespace

long double rAbs(long double x) { return x >= 0 ? x : -x; }

long double rMax(long double a, long double b) { return b > a ? b : a; }

long double rMax3(long double a, long double b, long double c) { return rMax(rMax(a, b), c); }

long double rMin(long double a, long double b) { return b < a ? b : a; }

long double rSqr(long double x) {
  nFlops += 1;
  return x * x;
}

// A NaN passes the test and comes back as NaN. The substitute -1.0 is no possible root, so a
// caller can tell it from a result.
long double rSqrt(long double x) {
  if (x < 0) {
    Msg.errf("square root of (%f) attempted", sgl_prec(x));
    return -1.0L;
  }
  nFlops += 1;
  return sqrtl(x);
}

long double rHypot(long double a, long double b) { return rSqrt(a * a + b * b); }

long double rCos(long double a) { return cosl(a); }
long double rSin(long double a) { return sinl(a); }
long double rSinh(long double x) { return sinhl(x); }
long double rCosh(long double x) { return coshl(x); }
long double rTanh(long double x) { return tanhl(x); }

long double arcCos(long double x) {
  if (x >= -1.0L && x <= 1.0L) return acosl(x);
  Msg.warnf("domain: arcCos argument (%f) outside [-1,1]", sgl_prec(x));
  return -1.0L;
}

long double arcSin(long double x) {
  if (x >= -1.0L && x <= 1.0L) return asinl(x);
  Msg.warnf("domain: arcSin argument (%f) outside [-1,1]", sgl_prec(x));
  return -1.0L;
}

// The signs of both arguments choose the quadrant: arcTan(1, -1) is 135 degrees, not -45. A zero x
// is taken apart from the rest because atan2l would answer 0/0 with an angle of its own instead of
// the 45 degrees wanted here.
long double arcTan(long double y, long double x) {
  if (x != 0.0L) return atan2l(y, x);
  if (y > 0) return PI / 2;
  if (y < 0) return -PI / 2;
  Msg.info("arcTan( 0/0)= 45 degrees assumed");
  return PI / 4;
}

long double iPow(long double x, int n) {
  if (n == 0) {
    if (x == 0.0L) Msg.warn("zero base in iPow( 0, 0): answer= 1.0 choosen");
    return 1.0L;
  }
  // Widened before the sign change, since the negative of the smallest int does not fit an int.
  // For iPow(2, -3), m is 3, p grows to 8 and the result is 0.125.
  long long m = n < 0 ? -static_cast<long long>(n) : n;
  long double p = x;
  for (long long k = 1; k < m; k++) p *= x;
  if (n > 0) return p;
  // Caught before chk_div, which would otherwise stop to ask the user; the tiny power itself is
  // the answer.
  if (near_zero(p, ZERO_TOL)) {
    Msg.errf("near zero base with negative exponent in iPow( %f, -%lld)", sgl_prec(x), m);
    return p;
  }
  return 1.0L / chk_div(p);
}

// The order of the tests decides the edge cases: 0 to the power 0 is 1.0, without the warning iPow
// gives. A negative base is refused even for a whole exponent, so such powers belong in iPow.
long double rPow(long double x, long double y) {
  if (y == 0.0L) return 1.0L;
  if (x == 0.0L && y > 0) return 0.0L;
  if (x > 0) return powl(x, y);
  Msg.errBoxf("domain rPow( %f, %f)", sgl_prec(x), sgl_prec(y));
  return 1.0L;
}

long double tenLog(long double x) {
  if (x > ZERO_TOL) return log10l(x);
  Msg.errBoxf("Invalid 10log(%f)", sgl_prec(x));
  return UNDEF_REAL;
}

int near_zero(long double x, long double tol) { return -tol < x && x < tol; }

int rBetween(long double low, long double x, long double high) { return low < x && x < high; }

long double rSign(long double x) { return x >= 0 ? 1.0L : -1.0L; }

int iSign(long double x) { return x >= 0 ? 1 : -1; }

// The two tests are independent, so the first value of a series can set both ends when mn starts
// high and mx low.
void rMinMax(long double& mn, long double x, long double& mx) {
  if (x < mn) mn = x;
  if (x > mx) mx = x;
}

void rSwap(long double& a, long double& b) {
  long double t = a;
  a = b;
  b = t;
}

namespace {
int quietDepth = 0;  // live zeroDivScopes
int quietCount = 0;  // zero divisions under the outermost one
}  // namespace

zeroDivScope::zeroDivScope() {
  // Only entering from depth 0 clears the count; a nested scope adds to that of the outermost one.
  if (quietDepth++ == 0) quietCount = 0;
}

zeroDivScope::~zeroDivScope() { --quietDepth; }

int zeroDivScope::count() { return quietCount; }

// Returns the divisor, not the quotient, so callers write a / chk_div(b). A NaN is not near zero
// and passes through unchanged.
long double chk_div(long double x) {
  if (!near_zero(x, ZERO_TOL)) return x;
  if (quietDepth > 0) {
    if (quietCount++ == 0) {
      Msg.warnf("zero (%f) division attempted: 1.0 used while drawing", sgl_prec(x));
    }
    return 1.0L;
  }
  snprintfC(msgBuf, MSGBUF_LEN, "zero (%f) division attempted", sgl_prec(x));
  if (Msg.confirm(nullptr, "Continue with value 1.0?") != boxAns::YES)
    Msg.abort("zero division refused: program ends");
  Msg.bug("ZDC");
  set_exitFlag(EXIT_ZERODIV);
  return 1.0L;
}

int iRound(long double x, int warn) {
  // The range is tested before the cast, because converting a real beyond int is undefined. Adding
  // or taking 0.5 before truncation turns 2.5 into 3 and -2.5 into -3. A NaN fails both
  // comparisons and ends at -IROUND_MAX below.
  if (-IROUND_MAX < x && x < IROUND_MAX) return static_cast<int>(x >= 0 ? x + 0.5L : x - 0.5L);
  if (warn) {
    Msg.warnf("domain warning: iRound (%f) limited value to [-%d, +%d]", sgl_prec(x), IROUND_MAX,
              IROUND_MAX);
  }
  return x >= 0 ? IROUND_MAX : -IROUND_MAX;
}

int iDeg(long double rad) { return iRound(rad * DEG_PER_RAD, 1); }

// Each step takes the slope from f(x + h) - f(x): for f = 2x - 6, x = 1 and h = 0.5 the values are
// -3 and -4, so x moves to 1 + 4 * 0.5 / 1 = 3, the root. A start already within tol is returned
// without a step.
long double NewtonRapson(const rFunc& f, long double x, long double h, long double tol,
                         int maxSteps, const char* name) {
  if (!name) name = "";
  auto failed = [&]() {
    Msg.warnf("NewtonRapson( %s): failed to converge in [ %d] steps", name, maxSteps);
    return 0.0L;
  };
  staGad(" Newton-Rapson");
  long double fx = f(x);
  // |fx| > tol is false for a NaN, which would be returned as a root.
  if (!std::isfinite(x) || !std::isfinite(fx)) return failed();
  int nDiverge = 0, skipped = 0;
  for (int i = 0; i < maxSteps && rAbs(fx) > tol; i++) {
    long double fh = f(x + h);
    if (!std::isfinite(fh)) return failed();
    long double d = fh - fx;
    // A probe more than 10% larger than the current value counts as diverging; three in a row end
    // the search, and any other step resets the count.
    if (rAbs(fh) > 1.1L * rAbs(fx)) {
      if (++nDiverge >= 3) {
        Msg.warnf("Newton Rapson: iteration [%d] on function {%s} diverges from %f to %f", i, name,
                  sgl_prec(rAbs(fx)), sgl_prec(rAbs(fh)));
        return 0.0L;
      }
    } else {
      nDiverge = 0;
    }
    // A flat stretch gives no slope to divide by, so x stays put; skipped holds a row of such
    // steps to one warning.
    if (d == 0.0L) {
      if (!skipped) Msg.warn("NewtonRapson: singular point encountered, iteration step skipped");
      skipped = 1;
      continue;
    }
    skipped = 0;
    x = x - fx * h / chk_div(d);
    fx = f(x);
    if (!std::isfinite(x) || !std::isfinite(fx)) return failed();
    snprintfC(linBuf, LINBUF_LEN, "NewtonRapson step %2d: %s( %f)= %f", i, name, sgl_prec(x),
              sgl_prec(fx));
    staGad(linBuf);
  }
  if (rAbs(fx) > tol) return failed();
  return x;
}

int iMax(int a, int b) { return b > a ? b : a; }

int iMin(int a, int b) { return b < a ? b : a; }

int iBetween(int low, int x, int high) { return low < x && x < high; }

int iHypot(int x, int y) {
  // Squared as long double, since 50000 squared already overflows an int.
  long double lx = x, ly = y;
  return static_cast<int>(rSqrt(lx * lx + ly * ly));
}

void swap_4(void* a, void* b) {
  char t[4];
  memcpy(t, a, 4);
  memmove(a, b, 4);
  memcpy(b, t, 4);
}

void iSwap(int& a, int& b) {
  int t = a;
  a = b;
  b = t;
}

int get_bitNr(int flag, int maxBits) {
  // __builtin_clz is undefined for 0, so this test must come first. A flag of 12 has 28 leading
  // zeros and gives position 4, or 1 when maxBits is below 4.
  if (flag <= 0) return 1;
  int pos = 32 - __builtin_clz(static_cast<unsigned>(flag));
  return pos <= maxBits ? pos : 1;
}

void iSort(int* dest, const int* src, int n) {
  for (int i = 0; i < n; i++) {
    // Read before dest is written at or beyond i, so dest and src may be the same array.
    int v = src[i];
    int j = i;
    for (; j > 0 && dest[j - 1] > v; j--) dest[j] = dest[j - 1];
    dest[j] = v;
  }
}

int limit_range(int& value, int mn, int mx, const char* name) {
  // Only the local copies of the bounds are swapped; the clamp then works on the ordered pair.
  if (mn > mx) {
    iSwap(mn, mx);
    Msg.bug("limit_range(): iMin,iMax wrong");
  }
  int old = value;
  if (value < mn) value = mn;
  if (value > mx) value = mx;
  if (value == old) return 1;
  if (name && host().has_frame()) {
    snprintf(linBuf, LINBUF_LEN, "limited %s from %d to [%d,%d]", name, old, mn, mx);
    host().set_staMsg(linBuf);
  }
  return 0;
}

// Out-of-range values become infinities explicitly: a narrowing conversion beyond FLT_MAX is
// undefined.
double sgl_prec(long double x) {
  if (std::isnan(x)) return static_cast<double>(x);
  if (x > FLT_MAX) return HUGE_VAL;
  if (x < -FLT_MAX) return -HUGE_VAL;
  // The detour through float drops the digits beyond single precision; the result is double
  // because "%f" takes one.
  return static_cast<double>(static_cast<float>(x));
}
