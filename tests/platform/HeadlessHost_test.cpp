// The headless host: no frame, boxes not shown, a steady clock that sleeps really.
#include <gtest/gtest.h>

#include <thread>

#include "platform/ScriptedHost.h"
#include "tests/support/cpuMask.h"

TEST(HeadlessHost, NoFrameAndBoxesNotShown) {
  Host& h = host();
  EXPECT_FALSE(h.has_frame());
  EXPECT_EQ(h.box("text", "cap", boxStyle::YESNOCANCEL, true), boxAns::NONE);
  EXPECT_EQ(h.play_sound("/nonexistent/err.wav"), 0);
  EXPECT_EQ(h.new_proDlg(), nullptr);
}

TEST(HeadlessHost, ClockIsSteadyMillisecondsAndSleepWaits) {
  Host& h = host();
  long long t0 = h.clock_ms();
  h.sleep_ms(30);
  long long t1 = h.clock_ms();
  EXPECT_GE(t1 - t0, 30);
  EXPECT_LT(t1 - t0, 5000);
}

// The cores are those of the affinity mask, not the machine's, as under taskset.
TEST(HeadlessHost, AllowedCoresFollowTheAffinityMask) {
  const int all = host().allowed_cores();
  EXPECT_GE(all, 1);
  EXPECT_LE(all, static_cast<int>(std::thread::hardware_concurrency()));
  for (int n : {1, 2}) {
    cpuMask mask(n);
    if (!mask.set()) continue;  // a process with fewer cores
    EXPECT_EQ(host().allowed_cores(), n);
  }
  EXPECT_EQ(host().allowed_cores(), all);
}

TEST(ScriptedHost, AnswersFromScriptAndIsUninstalledAtScopeEnd) {
  ScriptedHost s;
  s.answers = {boxAns::YES, boxAns::NO};
  {
    ScopedHost use(s);
    EXPECT_EQ(host().box("q1", "Confirm", boxStyle::YESNOCANCEL, true), boxAns::YES);
    EXPECT_EQ(host().box("q2", nullptr, boxStyle::OK, false), boxAns::NO);
    EXPECT_EQ(host().box("q3", "x", boxStyle::OK, true), boxAns::NONE);
  }
  ASSERT_EQ(s.shown.size(), 3u);
  EXPECT_EQ(s.shown[1].text, "q2");
  EXPECT_FALSE(s.shown[1].owned);
  EXPECT_NE(&host(), &s);
}
