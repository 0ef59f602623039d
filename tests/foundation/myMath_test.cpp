// Tests of the guarded math: substitutes and reports on bad input, the zero-division
// dialogue, rounding limits, clamping and the root finder's failure paths.
#include "foundation/myMath.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "platform/ScriptedHost.h"

namespace {

// A scripted host with a frame whose status bar the test can read.
struct StatusHost : ScriptedHost {
  std::vector<std::string> staMsg, staGad;
  StatusHost() { frame = true; }
  void set_staMsg(const char* t) override { staMsg.emplace_back(t); }
  void set_staGad(const char* t) override { staGad.emplace_back(t); }
};

// The newest line of the message log (back = 1 the one before).
std::string logLine(int back = 0) {
  const char* s = Msg.get_line(Msg.get_numLin() - 1 - back);
  return s ? s : "";
}

}  // namespace

// Reports without a file name are logged as their text alone.
struct myMath : testing::Test {
  void SetUp() override { Msg.set_fileNme(nullptr); }
};

namespace {

// Boxes wrap their text; compare without the white space.
std::string squeeze(const std::string& s) {
  std::string r;
  for (char c : s)
    if (!isspace(static_cast<unsigned char>(c))) r += c;
  return r;
}

}  // namespace

TEST_F(myMath, tiesKeepTheEarlierArgument) {
  // -0.0 == 0.0, so the sign bit tells which argument came back.
  EXPECT_FALSE(std::signbit(rMax(0.0L, -0.0L)));
  EXPECT_TRUE(std::signbit(rMax(-0.0L, 0.0L)));
  EXPECT_TRUE(std::signbit(rMin(-0.0L, 0.0L)));
  EXPECT_TRUE(std::signbit(rMax3(-1.0L, -0.0L, 0.0L)));
  EXPECT_EQ(rMax3(1, 3, 2), 3);
  EXPECT_EQ(rMax3(1, 2, 3), 3);
  long double mn = 5, mx = 5;
  for (long double v : {3.0L, 9.0L, 4.0L}) rMinMax(mn, v, mx);
  EXPECT_EQ(mn, 3);
  EXPECT_EQ(mx, 9);
}

TEST_F(myMath, strictRangeTests) {
  EXPECT_EQ(near_zero(1e-100L, 1e-100L), 0);
  EXPECT_EQ(near_zero(-1e-100L, 1e-100L), 0);
  EXPECT_EQ(near_zero(0, 1e-100L), 1);
  EXPECT_EQ(near_zero(9e-101L), 1);
  EXPECT_EQ(rBetween(0, 0, 1), 0);
  EXPECT_EQ(rBetween(0, 0.5L, 1), 1);
  EXPECT_EQ(iBetween(0, 1, 1), 0);
  EXPECT_EQ(iBetween(0, 1, 2), 1);
  EXPECT_EQ(rSign(0), 1);
  EXPECT_EQ(rSign(-1e-300L), -1);
  EXPECT_EQ(iSign(-0.5L), -1);
}

TEST_F(myMath, badArgumentsGiveSubstituteAndReport) {
  int nErr = Msg.get_nErr(), nWar = Msg.get_nWar();
  long double flops = nFlops;
  EXPECT_EQ(rSqrt(-4), -1.0L);
  EXPECT_EQ(Msg.get_nErr(), nErr + 1);
  EXPECT_EQ(logLine(), "square root of (-4.000000) attempted");
  EXPECT_EQ(nFlops, flops);
  EXPECT_EQ(rSqrt(6.25L), 2.5L);
  EXPECT_EQ(rSqr(3), 9);
  EXPECT_EQ(nFlops, flops + 2);
  EXPECT_EQ(rHypot(3, 4), 5);

  EXPECT_EQ(arcCos(1.0000001L), -1.0L);
  EXPECT_EQ(arcSin(-2), -1.0L);
  EXPECT_EQ(Msg.get_nWar(), nWar + 2);
  EXPECT_EQ(logLine(1), "domain: arcCos argument (1.000000) outside [-1,1]");
  EXPECT_EQ(logLine(), "domain: arcSin argument (-2.000000) outside [-1,1]");
  EXPECT_NEAR(arcCos(-1), PI, 1e-15);
  EXPECT_NEAR(arcSin(1), PI / 2, 1e-15);
  EXPECT_EQ(Msg.get_nWar(), nWar + 2);
}

TEST_F(myMath, arcTanQuadrantsAndZeroByZero) {
  EXPECT_NEAR(arcTan(0, 0), PI / 4, 1e-15);
  EXPECT_EQ(logLine(), "arcTan( 0/0)= 45 degrees assumed");
  struct Case {
    long double y, x, want;
  } cases[] = {{1, 0, PI / 2}, {-1, 0, -PI / 2},      {0, -1, PI},
               {1, 1, PI / 4}, {-1, -1, -3 * PI / 4}, {0, 1, 0}};
  for (auto c : cases) EXPECT_NEAR(arcTan(c.y, c.x), c.want, 1e-15) << c.y << "/" << c.x;
}

TEST_F(myMath, iPowCases) {
  int nErr = Msg.get_nErr(), nWar = Msg.get_nWar();
  EXPECT_EQ(iPow(2.0L, -3), 0.125L);
  EXPECT_EQ(iPow(-3.0L, 3), -27.0L);
  EXPECT_EQ(iPow(5.0L, 0), 1.0L);
  EXPECT_EQ(Msg.get_nWar(), nWar);
  EXPECT_EQ(iPow(0.0L, 0), 1.0L);
  EXPECT_EQ(Msg.get_nWar(), nWar + 1);
  EXPECT_EQ(logLine(), "zero base in iPow( 0, 0): answer= 1.0 choosen");
  // The near-zero power itself comes back, not its reciprocal.
  EXPECT_NEAR(iPow(1e-60L, -2) / 1e-120L, 1.0L, 1e-15);
  EXPECT_EQ(Msg.get_nErr(), nErr + 1);
  EXPECT_EQ(logLine(), "near zero base with negative exponent in iPow( 0.000000, -2)");
}

TEST_F(myMath, rPowAndTenLogShowErrorBoxes) {
  ScriptedHost h;
  ScopedHost scope(h);
  EXPECT_EQ(rPow(-8.0L, 3.0L), 1.0L);
  EXPECT_EQ(rPow(0.0L, -1.0L), 1.0L);
  EXPECT_EQ(rPow(0.0L, 2.0L), 0.0L);
  EXPECT_EQ(rPow(-8.0L, 0.0L), 1.0L);
  EXPECT_NEAR(rPow(2.0L, 0.5L), sqrtl(2.0L), 1e-18);
  EXPECT_NEAR(tenLog(1000.0L), 3.0L, 1e-18);
  EXPECT_EQ(tenLog(1e-100L), -999999.0L);
  EXPECT_EQ(tenLog(-5), -999999.0L);
  ASSERT_EQ(h.shown.size(), 4u);
  EXPECT_EQ(squeeze(h.shown[0].text), "domainrPow(-8.000000,3.000000)");
  EXPECT_EQ(squeeze(h.shown[1].text), "domainrPow(0.000000,-1.000000)");
  EXPECT_EQ(squeeze(h.shown[2].text), "Invalid10log(0.000000)");
  EXPECT_EQ(squeeze(h.shown[3].text), "Invalid10log(-5.000000)");
}

TEST_F(myMath, iRoundHalvesAwayAndLimits) {
  struct Case {
    long double x;
    int want;
  } cases[] = {{2.5L, 3},
               {-2.5L, -3},
               {2.49L, 2},
               {-0.4L, 0},
               {2147483646.6L, INT_MAX},
               {-2147483646.6L, -INT_MAX},
               {3e9L, INT_MAX},
               {-3e9L, -INT_MAX},
               {2147483647.0L, INT_MAX},
               {-2147483647.0L, -INT_MAX}};
  for (auto c : cases) EXPECT_EQ(iRound(c.x, 0), c.want) << (double)c.x;
  EXPECT_EQ(iDeg(PI), 180);
  EXPECT_EQ(iDeg(-PI / 4), -45);

  int nWar = Msg.get_nWar();
  EXPECT_EQ(iRound(3e9L, 1), INT_MAX);
  EXPECT_EQ(logLine(),
            "domain warning: iRound (3000000000.000000) limited value to "
            "[-2147483647, +2147483647]");
  EXPECT_EQ(iRound(-3e9L, 1), -INT_MAX);  // never INT_MIN: that means "not given"
  EXPECT_EQ(iRound(NAN, 1), -INT_MAX);
  EXPECT_EQ(Msg.get_nWar(), nWar + 3);
}

TEST_F(myMath, intHelpers) {
  EXPECT_EQ(iHypot(3, 4), 5);
  EXPECT_EQ(iHypot(1, 1), 1);               // truncated
  EXPECT_EQ(iHypot(-46341, 46341), 65536);  // squares beyond int range
  EXPECT_EQ(iMax(3, -3), 3);
  EXPECT_EQ(iMin(3, -3), -3);
  int a = 1, b = 2;
  iSwap(a, b);
  swap_4(&a, &b);
  swap_4(&a, &b);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);

  struct Case {
    int flag, maxBits, want;
  } bits[] = {{8192, 14, 14}, {64, 14, 7},    {0, 14, 1},        {1, 14, 1},
              {-8, 32, 1},    {16384, 14, 1}, {INT_MAX, 32, 31}, {3, 2, 2}};
  for (auto c : bits) EXPECT_EQ(get_bitNr(c.flag, c.maxBits), c.want) << c.flag;

  const int src[] = {5, -1, 3, 3, 9, -7, 0};
  int dst[7];
  iSort(dst, src, 7);
  EXPECT_EQ(std::vector<int>(dst, dst + 7), (std::vector<int>{-7, -1, 0, 3, 3, 5, 9}));
  iSort(dst, src, 0);  // nothing to do, nothing touched
  EXPECT_EQ(dst[0], -7);
}

TEST_F(myMath, limitRangeClampsAndNotesInStatusBar) {
  StatusHost h;
  ScopedHost scope(h);
  int v = 15;
  EXPECT_EQ(limit_range(v, 1, 10, "nSeg"), 0);
  EXPECT_EQ(v, 10);
  v = -3;
  EXPECT_EQ(limit_range(v, 1, 10, nullptr), 0);  // no name: no note
  EXPECT_EQ(v, 1);
  v = 5;
  EXPECT_EQ(limit_range(v, 1, 10, "nSeg"), 1);
  EXPECT_EQ(v, 5);
  ASSERT_EQ(h.staMsg.size(), 1u);
  EXPECT_EQ(h.staMsg[0], "limited nSeg from 15 to [1,10]");

  int nBug = Msg.get_nBug();
  v = 0;
  EXPECT_EQ(limit_range(v, 10, 1, "nSeg"), 0);
  EXPECT_EQ(v, 1);
  EXPECT_EQ(Msg.get_nBug(), nBug + 1);
  EXPECT_EQ(h.staMsg.back(), "limited nSeg from 0 to [1,10]");
}

TEST_F(myMath, limitRangeWithoutFrameWritesNoStatus) {
  struct NoFrame : StatusHost {
    NoFrame() { frame = false; }
  } h;
  ScopedHost scope(h);
  int v = 99;
  EXPECT_EQ(limit_range(v, 1, 10, "nSeg"), 0);
  EXPECT_EQ(v, 10);
  EXPECT_TRUE(h.staMsg.empty());
}

TEST_F(myMath, chkDivPassesNonZero) {
  EXPECT_EQ(chk_div(1e-99L), 1e-99L);
  EXPECT_EQ(chk_div(-2.0L), -2.0L);
}

TEST_F(myMath, chkDivAcceptedGivesOneAndFlag) {
  ScriptedHost h;
  h.answers = {boxAns::YES};
  ScopedHost scope(h);
  clr_exitFlags();
  int nBug = Msg.get_nBug();
  EXPECT_EQ(chk_div(1e-200L), 1.0L);
  EXPECT_EQ(get_exitFlags() & EXIT_ZERODIV, EXIT_ZERODIV);
  EXPECT_EQ(Msg.get_nBug(), nBug + 1);
  EXPECT_EQ(logLine(), "ZDC");
  ASSERT_FALSE(h.shown.empty());
  EXPECT_EQ(squeeze(h.shown[0].text), "zero(0.000000)divisionattempted");
  EXPECT_EQ(h.shown[0].caption, "Continue with value 1.0?");
  clr_exitFlags();
}

// Under a scope (a plot render) a zero divisor asks nothing and leaves no exit flag; one
// warning per outermost scope, and outside it the question is back.
TEST_F(myMath, chkDivQuietScopeWarnsOnceAndAsksNothing) {
  ScriptedHost h;
  ScopedHost scope(h);
  clr_exitFlags();
  const int nWar = Msg.get_nWar(), nBug = Msg.get_nBug();
  for (int round = 0; round < 2; ++round) {
    zeroDivScope quiet;
    EXPECT_EQ(chk_div(0.0L), 1.0L);
    {
      zeroDivScope nested;
      EXPECT_EQ(chk_div(-1e-101L), 1.0L);
    }
    EXPECT_EQ(chk_div(0.0L), 1.0L);
    EXPECT_EQ(zeroDivScope::count(), 3);
    EXPECT_EQ(chk_div(2.0L), 2.0L);
  }
  EXPECT_TRUE(h.shown.empty());
  EXPECT_EQ(get_exitFlags() & EXIT_ZERODIV, 0);
  EXPECT_EQ(Msg.get_nWar(), nWar + 2);
  EXPECT_EQ(Msg.get_nBug(), nBug);
  EXPECT_EQ(logLine(), "zero (0.000000) division attempted: 1.0 used while drawing");
  h.answers = {boxAns::YES};
  EXPECT_EQ(chk_div(0.0L), 1.0L);
  EXPECT_EQ(h.shown.size(), 1u);
  EXPECT_EQ(get_exitFlags() & EXIT_ZERODIV, EXIT_ZERODIV);
  clr_exitFlags();
}

TEST(myMathDeathTest, chkDivRefusedEndsProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Headless: the box cannot be shown, which counts as refused.
  EXPECT_EXIT(chk_div(0.0L), testing::ExitedWithCode(1), "");
  EXPECT_EXIT(
      {
        ScriptedHost h;
        h.answers = {boxAns::NO};
        ScopedHost scope(h);
        chk_div(-1e-101L);
      },
      testing::ExitedWithCode(1), "");
}

TEST_F(myMath, newtonRapsonFindsRoot) {
  StatusHost h;
  ScopedHost scope(h);
  int nWar = Msg.get_nWar();
  long double r =
      NewtonRapson([](long double x) { return x * x - 2; }, 1, 1e-4L, 1e-6L, 100, "sqr2");
  EXPECT_NEAR(r, sqrtl(2.0L), 1e-6);
  EXPECT_EQ(Msg.get_nWar(), nWar);
  ASSERT_GE(h.staGad.size(), 3u);
  EXPECT_LE(h.staGad.size(), 9u);  // a few steps
  EXPECT_EQ(h.staGad[0], " Newton-Rapson");
  EXPECT_EQ(h.staGad[1].rfind("NewtonRapson step  0: sqr2( ", 0), 0u);
}

TEST_F(myMath, newtonRapsonFailures) {
  // Constant: every step skipped, one singular warning, then the failure. The long name
  // checks that the status and warning texts stay inside their buffers.
  std::string longName(500, 'f');
  int nWar = Msg.get_nWar();
  EXPECT_EQ(NewtonRapson([](long double) { return 3.0L; }, 1, 1e-4L, 1e-6L, 50, longName.c_str()),
            0.0L);
  EXPECT_EQ(Msg.get_nWar(), nWar + 2);
  // The failure report fills msgBuf and takes three log lines.
  EXPECT_EQ(logLine(3), "NewtonRapson: singular point encountered, iteration step skipped");
  EXPECT_EQ(logLine(2).substr(0, 14), "NewtonRapson( ");

  // Grows by 22% over each step h: the third rise in a row is divergence.
  nWar = Msg.get_nWar();
  int calls = 0;
  EXPECT_EQ(NewtonRapson(
                [&](long double x) {
                  calls++;
                  return expl(2000 * x);
                },
                0, 1e-4L, 1e-6L, 100, "exp"),
            0.0L);
  EXPECT_EQ(Msg.get_nWar(), nWar + 1);
  EXPECT_EQ(logLine(),
            "Newton Rapson: iteration [2] on function {exp} diverges from 0.164201 to 0.200556");
  EXPECT_EQ(calls, 1 + 2 + 2 + 1);  // stopped at the third step's forward difference

  // Out of steps.
  nWar = Msg.get_nWar();
  EXPECT_EQ(NewtonRapson([](long double x) { return x * x - 2; }, 100, 1e-4L, 1e-12L, 2, "few"),
            0.0L);
  EXPECT_EQ(Msg.get_nWar(), nWar + 1);
  EXPECT_EQ(logLine(), "NewtonRapson( few): failed to converge in [ 2] steps");
}

TEST_F(myMath, newtonRapsonNotANumberIsFailure) {
  // Turns NaN after two steps; |NaN| > tol is false, so without a guard NaN or the last x
  // would come back as a root.
  int calls = 0;
  auto f = [&](long double x) { return ++calls > 4 ? static_cast<long double>(NAN) : x * x - 2; };
  int nWar = Msg.get_nWar();
  EXPECT_EQ(NewtonRapson(f, 100, 1e-4L, 1e-6L, 100, "nan"), 0.0L);
  EXPECT_EQ(Msg.get_nWar(), nWar + 1);
  EXPECT_EQ(logLine(), "NewtonRapson( nan): failed to converge in [ 100] steps");
  EXPECT_EQ(calls, 5);

  nWar = Msg.get_nWar();
  auto inv = [](long double x) { return x == 0 ? HUGE_VALL : 1 / x; };
  EXPECT_EQ(NewtonRapson(inv, 0, 1e-4L, 1e-6L, 100, "inf"), 0.0L);
  EXPECT_EQ(Msg.get_nWar(), nWar + 1);
}
