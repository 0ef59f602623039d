// Guarded math: every real operation that can fail on bad data reports through Msg and
// returns a fixed substitute, so a scan, solve or report goes on. Also the small int and
// real helpers and the secant root finder of the wave theories.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/Global.h"

// Degrees per radian of every angle the program prints or converts; RAD2DEG, its exact
// quotient, differs in the last places and would move a rounded degree.
constexpr long double DEG_PER_RAD = 57.29577951308232L;

// Reals.
// Every real printed by "%f" in a message is rounded to single precision first.
double sgl_prec(long double x);

long double rAbs(long double x);
long double rMax(long double a, long double b);  // a on ties
long double rMax3(long double a, long double b, long double c);
long double rMin(long double a, long double b);  // a on ties
long double rSqr(long double x);
long double rSqrt(long double x);  // x < 0: error, -1.0
long double rHypot(long double a, long double b);
long double rCos(long double a);
long double rSin(long double a);
long double rSinh(long double x);
long double rCosh(long double x);
long double rTanh(long double x);
long double arcCos(long double x);  // outside [-1,1]: warning, -1.0
long double arcSin(long double x);
long double arcTan(long double y, long double x);  // 0/0: pi/4 with a note
long double iPow(long double x, int n);
long double rPow(long double x, long double y);                  // bad base: error box, 1.0
long double tenLog(long double x);                               // x <= 1e-100: error box, -999999
int near_zero(long double x, long double tol = ZERO_TOL);        // strict
int rBetween(long double low, long double x, long double high);  // strict
long double rSign(long double x);
int iSign(long double x);
void rMinMax(long double& mn, long double x, long double& mx);
void rSwap(long double& a, long double& b);
// x, or 1.0 when the user accepts a division by (near) zero; any other answer ends the program.
long double chk_div(long double x);
// While one lives, chk_div takes 1.0 for a zero divisor without asking and without
// EXIT_ZERODIV: a drawing that asks on every repaint, or blocks the next solve, helps no one.
// The first such division under the outermost scope is warned of, the rest only counted.
class zeroDivScope {
 public:
  zeroDivScope();
  ~zeroDivScope();
  zeroDivScope(const zeroDivScope&) = delete;
  zeroDivScope& operator=(const zeroDivScope&) = delete;
  // Zero divisions taken as 1.0 since the outermost scope began.
  static int count();
};
// Nearest int, halves away from zero; beyond the range +-2147483647 (never INT_MIN).
int iRound(long double x, int warn = 1);
int iDeg(long double rad);

// A root of f by forward-difference secant steps of width h; 0.0 when none was found.
using rFunc = std::function<long double(long double)>;
long double NewtonRapson(const rFunc& f, long double x, long double h, long double tol,
                         int maxSteps, const char* name);

// Ints (32-bit).
int iMax(int a, int b);
int iMin(int a, int b);
int iBetween(int low, int x, int high);  // strict
int iHypot(int x, int y);                // truncated toward zero
void swap_4(void* a, void* b);           // any two 4-byte values
void iSwap(int& a, int& b);
int get_bitNr(int flag, int maxBits);          // 1-based highest set bit, 1 when none or too high
void iSort(int* dest, const int* src, int n);  // stable insertion sort, ascending
// Clamps value into [mn, mx]; 1 when it was already inside.
int limit_range(int& value, int mn, int mx, const char* name);
