// Stokes fifth order: the coefficients against their deep-water limits and Fenton's corrected
// C2, the length, surface and kinematics against published values, and the failed searches.
#include "analysis/Stokes5.h"

#include <gtest/gtest.h>

#include <cmath>

#include "wave_test.h"

namespace {

using wav::WaveTest;

class Stokes5Test : public WaveTest {
 protected:
  // The coefficients for k d = kd (depth 1, length 2 pi / kd).
  s5Coeff at(long double kd) {
    wavPar& p = curWavPar();
    p._depth = 1;
    p._height = 0.1L;
    p._length = 2 * PI / kd;
    Stokes5 st(s.m);
    st.set_coeff();
    return st.coeff();
  }
};

TEST_F(Stokes5Test, CoefficientsMeetTheirPublishedValues) {
  // Deep water (Skjelbreia and Hendrickson's limits).
  s5Coeff c = at(12);
  EXPECT_NEAR(c.B22, 0.5L, 1e-6);
  EXPECT_NEAR(c.B33, 3.0L / 8, 1e-6);
  EXPECT_NEAR(c.B44, 1.0L / 3, 1e-6);
  EXPECT_NEAR(c.B55, 125.0L / 384, 1e-6);
  EXPECT_NEAR(c.C1, 1.0L, 1e-6);
  EXPECT_NEAR(c.C2, 1.25L, 1e-6);
  // Fenton (1985): -2592 C^8 in C2; the misprinted +2592 gives 12.93 at k d = 1.
  EXPECT_NEAR(at(1).C2, 9.3290L, 5e-5);
  EXPECT_NEAR(at(0.5L).C2, 238.963L, 5e-4);
}

TEST_F(Stokes5Test, WavesMeetPublishedValues) {
  struct Case {
    const char* what;
    long double d, H, T, L;
  };
  const Case cases[] = {
      {"deep water, Part's example", 100, 10, 12, 227.34L},
      {"shallow: the C2 misprint shows at order lambda^4", 11, 2.15L, 10, 97.67L},
      {"steep: lambda found to a part in 1e9 of pi H / L", 70, 15, 14, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wav::reset_cur();
    calc(c.d, c.H, c.T, WAV_STOKES5);
    const wavPar& p = curWavPar();
    if (c.L) {
      EXPECT_NEAR(p._length, c.L, 0.005L);
    }
    EXPECT_NEAR(p._celerity, p._length / c.T, 1e-12);
    // The period search stops within 1e-6 of T; the height is met by the lambda search.
    EXPECT_LE(rAbs(wav_stokes5()->PeriodError(p._length)), 1e-6L);
    EXPECT_NEAR(eta(0) - eta(PI), c.H, 1e-6L);
  }
}

TEST_F(Stokes5Test, SurfaceAndKinematicsOfTheDeepWaterWave) {
  calc(100, 10, 12, WAV_STOKES5);
  EXPECT_NEAR(curWavPar()._celerity, 18.95L, 0.005L);
  EXPECT_NEAR(wav_stokes5()->lambda(), 0.1371L, 0.00005L);
  EXPECT_NEAR(eta(0), 5.365L, 0.0005L);
  EXPECT_NEAR(eta(PI), -4.635L, 0.0005L);
  long double u, ww, ax, az;
  w->kinematics(0, 100, 105.365L, u, ww, ax, az);
  EXPECT_NEAR(u, 2.601L, 0.0005L);  // at the crest, still-water level
  EXPECT_NEAR(ww, 0, 1e-12);
  EXPECT_NEAR(ax, 0, 1e-12);
  w->kinematics(0, 50, 105.365L, u, ww, ax, az);
  EXPECT_NEAR(u, 0.688L, 0.0005L);
  w->kinematics(PI / 2, 50, 105.365L, u, ww, ax, az);
  EXPECT_NEAR(ww, 0.606L, 0.0005L);
  // Above the given surface or below the seabed the theory is not asked.
  w->kinematics(0, 106, 105.365L, u, ww, ax, az);
  EXPECT_EQ(u, 0);
  w->kinematics(0, -1, 105.365L, u, ww, ax, az);
  EXPECT_EQ(u, 0);
}

TEST_F(Stokes5Test, ReportMatchesExpected) {
  auto r = calc(100, 10, 12, WAV_STOKES5);
  EXPECT_TRUE(rep::matches("wave_stokes5", r.out));
}

// A search that finds no length must not end in a length: d = 10, H = 5, T = 15 has none.
TEST_F(Stokes5Test, FailedLengthSearchIsAnErrorAndNoLength) {
  int err0 = Msg.get_nErr();
  auto r = calc(10, 5, 15, WAV_STOKES5);
  EXPECT_EQ(boxes(), 0) << s.w.sh.shown[0].text;  // no zero-division question
  EXPECT_GT(Msg.get_nErr(), err0);
  EXPECT_EQ(countIn(r.log,
                    "Stokes5: no wave length found for d= 10.000000, H= 5.000000, "
                    "T= 15.000000"),
            1);
  EXPECT_EQ(curWavPar()._length, UNDEF_REAL);
  EXPECT_EQ(curWavPar()._celerity, UNDEF_REAL);
  EXPECT_TRUE(rep::matches("wave_stokes5_failed", r.out));
  // Nothing to give from a wave without length, and that is said.
  long double u = 1, ww = 1, ax = 1, az = 1;
  err0 = Msg.get_nErr();
  w->kinematics(0, 5, 10, u, ww, ax, az);
  EXPECT_EQ(u, 0);
  EXPECT_EQ(az, 0);
  EXPECT_EQ(w->surface(0, 0, 0), 0);
  EXPECT_EQ(Msg.get_nErr(), err0 + 2);
  EXPECT_TRUE(logHas("Wave::surface: the current wave has no length, 0 used"));
}

// Near breaking the length search is long and its lambda searches fail on the way; whatever it
// ends with is either that error or a wave that meets its own equations, never a length <= 0.
TEST_F(Stokes5Test, SteepShallowCardGivesNoBadLength) {
  auto r = calc(10, 7, 10, WAV_STOKES5);
  EXPECT_EQ(boxes(), 0);
  const wavPar& p = curWavPar();
  if (p._length == UNDEF_REAL) {
    EXPECT_EQ(countIn(r.log, "Stokes5: no wave length found"), 1);
  } else {
    EXPECT_GT(p._length, 0);
    EXPECT_LE(rAbs(wav_stokes5()->PeriodError(p._length)), 1e-6L);
    EXPECT_NEAR(eta(0) - eta(PI), 7, 1e-6L);
  }
}

}  // namespace
