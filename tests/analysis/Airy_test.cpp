// Airy: the linear dispersion relation against the Shore Protection Manual's table and the
// bottom velocity and acceleration against the theory's own kinematics.
#include "analysis/Airy.h"

#include <gtest/gtest.h>

#include "wave_test.h"

namespace {

using wav::WaveTest;

class AiryTest : public WaveTest {};

TEST_F(AiryTest, LengthFollowsTheLinearDispersionRelation) {
  struct Case {
    const char* what;
    long double d, T, L, tol, c;  // c 0: not checked beyond L / T
  };
  const long double L0 = GRAVITY * 64 / (2 * PI);  // deep-water length of T = 8 s
  const Case cases[] = {
      {"d = 50 m, T = 8 s: one Newton step from L0", 50, 8, 99.53L, 0.005L, 12.44L},
      // Shore Protection Manual (1984), table C-1: d/L0 = 0.1 gives d/L = 0.1410.
      {"SPM d/L0 = 0.1", 0.1L * L0, 8, 0.1L * L0 / 0.1410L, 0.1L * L0 / 0.1410L * 0.0004L, 0},
      {"deep water stays at L0", 1000, 8, L0, 0.002L, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wav::reset_cur();
    calc(c.d, 1, c.T, WAV_AIRY);
    const wavPar& p = curWavPar();
    EXPECT_NEAR(p._length, c.L, c.tol);
    EXPECT_NEAR(p._celerity, p._length / c.T, 1e-12);
    if (c.c) {
      EXPECT_NEAR(p._celerity, c.c, 0.005L);
    }
    EXPECT_LE(rAbs(wav_airy()->LengthError(p._length)), 0.001L);
  }
}

TEST_F(AiryTest, ReportedBottomValuesAreTheKinematicsAtTheSeabed) {
  auto r = calc(50, 1, 8, WAV_AIRY);
  ASSERT_GE(r.out.size(), 4u);
  std::vector<double> v = rep::numbers(r.out[1]), a = rep::numbers(r.out[2]);
  // The style tag, then the value.
  ASSERT_GE(v.size(), 2u);
  ASSERT_GE(a.size(), 2u);
  long double u, ww, ax, az;
  w->kinematics(0, 0, 100, u, ww, ax, az);
  EXPECT_NEAR(v[1], u, 1e-6);
  EXPECT_NEAR(ww, 0, 1e-12);  // no vertical motion at the seabed
  w->kinematics(PI / 2, 0, 100, u, ww, ax, az);
  EXPECT_NEAR(a[1], ax, 1e-6);
  // Surface: d + H/2 cos(theta).
  EXPECT_NEAR(eta(0), 0.5L, 1e-12);
  EXPECT_NEAR(eta(PI), -0.5L, 1e-12);
  EXPECT_NEAR(eta(PI / 3), 0.25L, 1e-12);
}

TEST_F(AiryTest, ReportMatchesExpected) {
  auto r = calc(100, 10, 12, WAV_AIRY);
  EXPECT_TRUE(rep::matches("wave_airy", r.out));
}

}  // namespace
