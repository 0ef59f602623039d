// The example jacket run as a user runs it, in a batch run: its storm loading's WAVE card puts
// the wave's summary into the report, and a wave without solution is an error at its card that
// ends nothing and asks nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <system_error>

#include "appTest.h"

namespace {

struct BatchRun {
  int status = -1;
  std::string out, report, log;
};

// The program run on the deck text in a folder of its own, with its own program directory.
BatchRun batch(const TmpDir& dir, const std::string& deck) {
  const fs::path prg = dir.path / "prg", work = dir.path / "work", exe = prg / "ulk";
  make_prgDir(prg, work);
  writeFile(work / "jacket.sac", deck);
  const std::string cmd = "cd '" + work.string() + "' && BATCHRUN=1 '" + exe.string() +
                          "' jacket.sac >'" + (dir.path / "out").string() + "' 2>&1 </dev/null";
  const int rc = std::system(cmd.c_str());
  BatchRun r;
  r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  r.out = readFile(dir.path / "out");
  r.report = readFile(work / "jacket.oSac");
  r.log = readFile(work / "msg.log");
  return r;
}

TEST(WaveBatch, jacketReportsItsStormWave) {
  TmpDir dir{"ulk_wave"};
  BatchRun r = batch(dir, readFile(fs::path(ULK_EXAMPLES) / "jacket.sac"));
  // The storm loading lacks its wave loads: a run of lost input.
  EXPECT_EQ(r.status, 4) << r.out << r.log;
  EXPECT_TRUE(has(r.report, "Stokes 5th order parameters")) << r.report;
  for (const char* line :
       {"   water depth            30.000 [m]", "   wave height             6.000 [m]",
        "   wave period            12.000 [s]", "   wave theory           stokes5 [-]"})
    EXPECT_TRUE(has(r.report, line)) << line;
  EXPECT_TRUE(has(r.report, "   wave length    ")) << r.report;
  EXPECT_FALSE(has(r.report, "not computed"));
  EXPECT_TRUE(has(r.log, "Wave LOAD not implemented: the wave is computed, the loads of 1 WAVE "
                         "card(s) are not made"));
}

// The storm card turned into a wave without a fifth-order solution (H = 5 m in 10 m of water,
// T = 15 s): the run reports the error at the WAVE card, still solves both loadings and says in
// the summary that no wave was found.
TEST(WaveBatch, waveWithoutSolutionEndsNothing) {
  TmpDir dir{"ulk_wave"};
  std::string deck = readFile(fs::path(ULK_EXAMPLES) / "jacket.sac");
  const std::string card = "WAVE    STOK    6.   30.   12.";
  const size_t at = deck.find(card);
  ASSERT_NE(at, std::string::npos);
  deck.replace(at, card.size(), "WAVE    STOK    5.   10.   15.");
  BatchRun r = batch(dir, deck);
  EXPECT_EQ(r.status, 4) << "completed with errors\n" << r.out;
  const size_t err = r.log.find("Stokes5: no wave length found");
  ASSERT_NE(err, std::string::npos) << r.log;
  // The report's position line comes before its text: the WAVE card's line.
  const int waveLine = 1 + static_cast<int>(std::count(deck.begin(), deck.begin() + at, '\n'));
  const size_t pos = r.log.rfind("(jacket.sac ", err);
  ASSERT_NE(pos, std::string::npos);
  EXPECT_EQ(std::atoi(r.log.c_str() + pos + 12), waveLine);
  EXPECT_TRUE(has(r.log, "Run Solve"));
  EXPECT_TRUE(has(r.report, "   wave length      not computed [m]")) << r.report;
  EXPECT_TRUE(has(r.report, "   wave celerity    not computed [m/s]"));
}

}  // namespace
