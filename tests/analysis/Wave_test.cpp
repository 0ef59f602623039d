// The wave driver: breaking limit, theory choice, when a card is computed again, the summary,
// repaints, a wave without theory or length, the current and the Morison load.
#include "analysis/Wave.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../support/hookSwap.h"
#include "analysis/waveLimits.h"
#include "foundation/desk/pltHooks.h"
#include "wave_test.h"

namespace {

using wav::WaveTest;

class WaveDriverTest : public WaveTest {};

TEST_F(WaveDriverTest, TheoryNotGivenIsChosenFromTheDiagram) {
  struct Case {
    long double d, H, T;
    int theory, order;
  };
  const Case cases[] = {
      {50, 1, 8, WAV_AIRY, 0},      {100, 10, 12, WAV_STOKES5, 0}, {10, 1, 10, WAV_STREAMF, 4},
      {30, 10, 10, WAV_STREAMF, 6}, {10, 5, 15, WAV_STREAMF, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "d= " << (double)c.d << " H= " << (double)c.H);
    wav::reset_cur();
    auto r = calc(c.d, c.H, c.T, 0, 99);
    EXPECT_EQ(curWavPar()._theory, c.theory);
    EXPECT_EQ(curWavPar()._order, c.order);
    char want[96];
    snprintf(want, sizeof want, "unknown wave theory index [0] in calcCoeff, default %s used",
             wav_theoryName(c.theory));
    EXPECT_EQ(countIn(r.log, want), 1);
    EXPECT_NEAR(wav_Xw(), std::log10(c.d / (GRAVITY * c.T * c.T)), 1e-12);
    EXPECT_NEAR(wav_Yw(), std::log10(c.H / (GRAVITY * c.T * c.T)), 1e-12);
    // The order line is the stream function's only.
    EXPECT_EQ(countIn(r.out, "Theory order"), c.theory == WAV_STREAMF);
    EXPECT_GT(curWavPar()._length, 0);
  }
}

TEST_F(WaveDriverTest, HeightAboveBreakingIsReducedEveryTime) {
  // d = 10 m, T = 10 s: the breaking height is 7.715 m.
  auto r = calc(10, 8, 10, WAV_STREAMF, 8);
  EXPECT_NEAR(curWavPar()._height, 7.715L, 0.0005L);
  EXPECT_EQ(countIn(r.log, "wave height [8.000000] reduced to breaking limit [7.71"), 1);
  EXPECT_EQ(countIn(r.out, "   wave height             7.715 [m]"), 1);
  EXPECT_EQ(w->get_par()._height, 8);  // the wave keeps what it was given
  // The same card again differs from the reduced current height: computed and warned again.
  r = calc(10, 8, 10, WAV_STREAMF, 8);
  EXPECT_EQ(countIn(r.log, "reduced to breaking limit"), 1);
  EXPECT_EQ(countIn(r.out, "Summary:"), 1);
  r = calc(10, 7, 10, WAV_AIRY);
  EXPECT_EQ(countIn(r.log, "reduced to breaking limit"), 0);
  EXPECT_EQ(curWavPar()._height, 7);
}

TEST_F(WaveDriverTest, EqualCardIsComputedOnlyForAnotherTheory) {
  struct Step {
    long double T;
    int theory, order;
    int computed;
  };
  const Step steps[] = {
      {12, WAV_AIRY, 0, 1},    {12, WAV_STOKES5, 0, 1},  // another theory named: a second report
      {12, WAV_STOKES5, 0, 0},                           // the same card again
      {12, 0, 0, 0},                                     // no theory named: the current one stands
      {12, WAV_STREAMF, 6, 1},                           //
      {12, WAV_STREAMF, 8, 1},                           // another order
      {12, WAV_STREAMF, 8, 0},                           //
      {13, WAV_STREAMF, 8, 1},                           // a changed period
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(testing::Message()
                 << "T= " << (double)st.T << " theory " << st.theory << " order " << st.order);
    auto r = calc(100, 10, st.T, st.theory, st.order);
    EXPECT_EQ(countIn(r.out, "Summary:"), st.computed);
    EXPECT_EQ(countIn(r.log, "previous wave parameters used"), 1 - st.computed);
  }
}

// A recording frame hook: which windows a calculation repaints.
std::vector<std::string> repainted;
void rec_updTxtWins(int reload, const char* name) {
  repainted.push_back(std::to_string(reload) + " " + name);
}

TEST_F(WaveDriverTest, CalculationRepaintsTheDiagramWindows) {
  PltHooks hooks;
  hooks.upd_txtWins = rec_updTxtWins;
  repainted.clear();
  {
    HookSwap<PltHooks, set_pltHooks, get_pltHooks> swap(&hooks);
    calc(50, 1, 8, WAV_AIRY);
    calc(50, 1, 8, WAV_AIRY);
  }
  ASSERT_EQ(repainted.size(), 1u);  // not for the previous parameters
  EXPECT_EQ(repainted[0], "0 WaveTheory");
}

TEST_F(WaveDriverTest, NoChoiceWithoutAModel) {
  set_curModel(nullptr);
  int bugs = Msg.get_nBug();
  auto r = calc(50, 1, 8, 0);
  set_curModel(s.m);
  EXPECT_EQ(Msg.get_nBug(), bugs + 1);
  // The warning on taking the parameters and again before the dispatch, then the report.
  EXPECT_EQ(countIn(r.log, "unknown wave theory index [0] in calcCoeff, default  used"), 2);
  EXPECT_EQ(countIn(r.log, "unknown wave theory"), 3);
  EXPECT_EQ(countIn(r.out, "   wave theory                   [-]"), 1);
}

// A wave whose theory instance is gone (any ~Wave deletes them) reports that, and answers 0.
TEST_F(WaveDriverTest, KinematicsAndSurfaceWithoutTheoryAreABug) {
  calc(100, 10, 12, WAV_STOKES5);
  { Wave other(s.m); }
  EXPECT_EQ(wav_stokes5(), nullptr);
  int bugs = Msg.get_nBug();
  long double u = 1, ww = 1, ax = 1, az = 1;
  w->kinematics(0, 50, 110, u, ww, ax, az);
  EXPECT_EQ(u, 0);
  EXPECT_EQ(ww, 0);
  EXPECT_EQ(ax, 0);
  EXPECT_EQ(az, 0);
  EXPECT_EQ(w->surface(0, 0, 0), 0);
  EXPECT_EQ(Msg.get_nBug(), bugs + 2);
  EXPECT_TRUE(logHas("Wave::surface( no Stokes5 computed)"));
  // Outside the water the theory is not asked: no report.
  w->kinematics(0, 120, 110, u, ww, ax, az);
  EXPECT_EQ(Msg.get_nBug(), bugs + 2);
}

TEST_F(WaveDriverTest, SurfaceTakesPositionTimeAndPhase) {
  calc(50, 1, 8, WAV_AIRY);
  const wavPar& p = curWavPar();
  // A quarter length on, a quarter period later, or 90 degrees: all a quarter turn.
  for (long double v : {w->surface(0, p._length / 4, 0), w->surface(0, 0, 2), w->surface(90, 0, 0),
                        w->surface(-90, 0, 0)})
    EXPECT_NEAR(v, 50, 1e-9);
  EXPECT_NEAR(w->surface(0, 3 * p._length, 0), 50.5L, 1e-9);  // whole turns wrap
  EXPECT_NEAR(w->surface(180, 0, 0), 49.5L, 1e-9);
}

// Every model makes its own wave through the analysis hooks; a new wave clears the diagram
// point and ending one frees the theories.
TEST_F(WaveDriverTest, AModelMakesAndFreesItsWave) {
  calc(50, 1, 8, 0);
  EXPECT_NE(wav_Xw(), UNDEF_REAL);
  EXPECT_NE(wav_airy(), nullptr);
  {
    rep::Scanned other("");
    EXPECT_EQ(wav_Xw(), UNDEF_REAL);
  }
  EXPECT_EQ(wav_airy(), nullptr);
}

TEST(WaveCurrent, PowerLawAndLinearParts) {
  rep::Scanned s("");
  Wave w(s.m);
  long double v, dir;
  // Power law only, 1 m/s at the reference elevation 50 m of a 100 m depth.
  w.set_current(0, 0, 100, 0, 1, 50);
  w.current(50, 105, v, dir);
  EXPECT_NEAR(v, 1, 1e-12);
  w.current(100, 105, v, dir);
  EXPECT_NEAR(v, std::pow(2.0L, 1.0L / 7), 1e-12);
  EXPECT_NEAR(dir, PI / 2, 1e-12);  // along x, measured from y
  w.current(106, 105, v, dir);
  EXPECT_EQ(v, 0);
  // Uniform (reference elevation 0), with a linear part along y at and above the still water.
  w.set_current(PI / 2, 0, 100, 10, 1, 0);
  w.current(30, 105, v, dir);
  EXPECT_NEAR(v, 1, 1e-12);
  w.current(100, 105, v, dir);
  EXPECT_NEAR(v, std::sqrt(1 + 0.2L * 0.2L), 1e-12);
}

TEST(WaveMorison, PipeForces) {
  rep::Scanned s("");
  const long double rho = 1025, D = 1, Cd = 0.7L, Cm = 2, CL = 0.5L;
  const long double u = 2, w = -1, ax = 0.5L, az = 0.3L, q = 0.5L * rho * D;
  long double fh, fv;
  MorisonLoad(rho, D, Cd, Cm, CL, u, w, ax, az, 2, PI / 2, fh, fv);
  EXPECT_NEAR(fh, q * (Cd * 4 + PI / 2 * Cm * 0.5L), 1e-9);
  EXPECT_EQ(fv, 0);
  MorisonLoad(rho, D, Cd, Cm, CL, u, w, ax, az, 2, 0, fh, fv);
  EXPECT_NEAR(fv, q * (-Cd + PI / 2 * Cm * 0.3L), 1e-9);
  MorisonLoad(rho, D, Cd, Cm, CL, u, w, ax, az, 0.75L, 0, fh, fv);  // near the seabed: lift
  EXPECT_NEAR(fv, q * CL * 4, 1e-9);
  int errs = Msg.get_nErr();
  MorisonLoad(rho, D, Cd, Cm, CL, u, w, ax, az, 0.5L, 0.5L, fh, fv);
  EXPECT_EQ(Msg.get_nErr(), errs + 1);
  EXPECT_TRUE(logHas("Pipe not horizontal or vertical in MorisonLoad"));
  EXPECT_NEAR(fv, q * CL * 4, 1e-9);  // treated as horizontal
}

}  // namespace
