// Shared by the wave tests: a model with an output document made current, a fresh current wave
// record, one Wave, and the lines and log a calculation leaves.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/Wave.h"
#include "foundation/myMath.h"
#include "rep_test.h"

namespace wav {

inline wavPar par(long double d, long double H, long double T, int theory, int order = 0) {
  return wavPar{d, H, T, theory, order, UNDEF_REAL, UNDEF_REAL, ""};
}

// The record a program starts with: nothing computed yet.
inline void reset_cur() {
  curWavPar() = par(UNDEF_REAL, UNDEF_REAL, UNDEF_REAL, UNDEF_INT, UNDEF_INT);
}

class WaveTest : public ::testing::Test {
 protected:
  rep::Scanned s{""};
  std::optional<Wave> w;
  envPar env{};
  int log0 = 0;

  void SetUp() override {
    reset_cur();
    w.emplace(s.m);
  }
  void TearDown() override { w.reset(); }

  // The report lines and log lines of one calculation.
  struct run {
    std::vector<std::string> out, log;
  };
  run calc(const wavPar& p) {
    run r;
    int from = s.mark();
    int l0 = Msg.get_numLin();
    w->calc(p, env);
    r.out = s.since(from);
    r.log = logSince(l0);
    return r;
  }
  run calc(long double d, long double H, long double T, int theory, int order = 0) {
    return calc(par(d, H, T, theory, order));
  }
  int boxes() const { return static_cast<int>(s.w.sh.shown.size()); }
  // Elevation of the surface above the still-water level at phase theta (rad, 0 the crest).
  long double eta(long double theta) {
    return w->surface(-theta * RAD2DEG, 0, 0) - curWavPar()._depth;
  }
};

}  // namespace wav
