// The error estimate after a solve: the percentage by which the support reactions miss the
// applied forces, as a line of "err_esti.txt" in the program directory and an information
// line. Imbalances are made by changing a load after the solve, as an unbalanced solver would
// leave them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/textLines.h"
#include "../support/frameModel.h"

namespace fs = std::filesystem;

namespace {

// Points the program directory at dir (scan_cmdLine takes it from argv[0]).
void set_prgDir(const std::string& dir) {
  std::string exe = dir + "analysis_tests";
  const char* argv[] = {exe.c_str()};
  scan_cmdLine(1, argv);
}

// A 2 m cantilever fixed at joint 1 with vertical tip loads at joint 2, one per loading.
class ErrEst : public FrameModel {
 protected:
  std::string prgDir0;
  fs::path record;

  void SetUp() override {
    FrameModel::SetUp();
    prgDir0 = get_prgDir();
    set_prgDir(dir.string() + "/");
    record = dir / "err_esti.txt";
    frame();
  }
  void frame() {
    joint("1", 0, 0, 0, 63);
    joint("2", 2, 0, 0);
    section("S1", 0.01L, 2e-5L, 1e-5L, 2e-5L);
    member("C1", "1", "2", "S1");
  }
  void TearDown() override {
    set_prgDir(prgDir0);
    FrameModel::TearDown();
  }

  // One loading per entry with that tip load (N, or N m about y with moment).
  void loadings(const std::vector<long double>& f, int moment = 0) {
    for (size_t i = 0; i < f.size(); ++i) {
      loading(("L" + std::to_string(i + 1)).c_str());
      if (moment)
        joiLoad("2", {0, 0, 0, 0, f[i], 0});
      else
        joiLoad("2", {0, 0, f[i]});
    }
  }
  // Changes loading i's tip load (component k) after the solve: the reactions no longer
  // balance it.
  void change(int i, long double v, int k = 2) {
    loadingStruct* l = m->_loaLst.get_rec(i);
    l->_joiLoaLst.get_rec(1)->_F[k] = v;
    l->set_totDirty(1);
  }
  std::string expectedLine(const char* estimate) const {
    char buf[PATH_LEN + 64];
    std::snprintf(buf, sizeof buf, "File %16s,   err estim: %s%%", m->get_inpNme(), estimate);
    return buf;
  }
};

TEST_F(ErrEst, LargestForceImbalanceOfAllLoadings) {
  struct Case {
    std::vector<long double> solved, changed;  // tip loads solved for, then applied
    const char* estimate;
  } cases[] = {
      {{-999}, {-1000}, "0.100000001"},                  // 999 N of 1000 N reacted
      {{-999.8L, -995}, {-1000, -1000}, "0.500000000"},  // 0.02 % and 0.5 %
      {{-1000}, {-1000}, "0.000000000"},                 // balanced
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.estimate);
    char name[PATH_LEN];
    std::snprintf(name, PATH_LEN, "%s", m->get_inpNme());
    mod.reset();
    fs::remove(record);
    m = &mod.emplace(name, nullptr, 0, FT_ULK);
    m->add_defMat();
    frame();
    loadings(c.solved);
    ASSERT_EQ(m->solve(), 1);
    for (size_t i = 0; i < c.changed.size(); ++i) change(static_cast<int>(i) + 1, c.changed[i]);
    m->cal_errEst();
    std::vector<std::string> lines = readLines(record);
    ASSERT_EQ(lines.size(), 2u);  // the solve's own line, then this one
    EXPECT_EQ(lines[1], expectedLine(c.estimate));
    EXPECT_TRUE(logHas((std::string("  error estimate: ") + c.estimate + "%").c_str()));
  }
}

// Moments depend on where they are taken about, so only forces are compared.
TEST_F(ErrEst, MomentImbalanceDoesNotCount) {
  loadings({500}, 1);
  ASSERT_EQ(m->solve(), 1);
  change(1, 1000, 4);
  m->cal_errEst();
  std::vector<std::string> lines = readLines(record);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], expectedLine("0.000000000"));
}

// A solve appends one line; an unchanged model is not solved again, and a loading without
// results (added after the solve) leaves no record at all.
TEST_F(ErrEst, OneLinePerSolveAndNoneWithoutResults) {
  loadings({-1000});
  ASSERT_EQ(m->solve(), 1);
  ASSERT_EQ(m->solve(), 1);
  EXPECT_EQ(readLines(record).size(), 1u);
  loading("LATE");
  Msg.clear();
  m->cal_errEst();
  EXPECT_EQ(readLines(record).size(), 1u);
  EXPECT_FALSE(logHas("error estimate"));
}

// A short input file name is right-justified in its 16 columns.
TEST_F(ErrEst, ShortNameIsRightJustified) {
  mod.reset();
  char name[] = "a.i";
  m = &mod.emplace(name, nullptr, 0, FT_ULK);
  m->add_defMat();
  frame();
  loadings({-1000});
  ASSERT_EQ(m->solve(), 1);
  std::vector<std::string> lines = readLines(record);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "File              a.i,   err estim: 0.000000000%");
}

TEST_F(ErrEst, UnopenableRecordIsAWarningNotAFailure) {
  set_prgDir((dir / "missing").string() + "/");
  loadings({-1000});
  int nWar = Msg.get_nWar();
  ASSERT_EQ(m->solve(), 1);
  EXPECT_EQ(Msg.get_nWar(), nWar + 1);
  EXPECT_TRUE(logHas((dir / "missing" / "err_esti.txt").c_str()));
  EXPECT_EQ(get_exitFlags(), 0);
  EXPECT_TRUE(logHas("  error estimate: 0.000000000%"));
}

}  // namespace
