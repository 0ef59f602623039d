// Tests of the line rules every reader shares, on STAAD decks: a NUL byte and an overlong line
// are errors at their line, later reports name the file's lines, and a job information block
// passes over no more than itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cardDeck.h"
#include "model/Model.h"

namespace {

std::vector<std::string> staadDeck(const std::string& jobEnd, const std::string& unit,
                                   const std::string& joints) {
  std::vector<std::string> d = {"STAAD SPACE", "START JOB INFORMATION", "ENGINEER DATE 01-Jan-26"};
  if (!jobEnd.empty()) d.push_back(jobEnd);
  d.insert(d.end(), {unit, "JOINT COORDINATES", joints, "3 4 0 4", "MEMBER INCIDENCES",
                     "1 1 2; 2 2 3", "FINISH"});
  return d;
}

}  // namespace

TEST(inpLine, staadLinesLostInPartAreErrorsAtTheirLine) {
  std::string many;
  for (int i = 10; i < 60; ++i) many += std::to_string(i) + " 9 9 9; ";
  many += "1 0 0 0; 2 0 0 4";
  ASSERT_GT(many.size(), 191u);
  struct Case {
    const char* name;
    std::vector<std::string> deck;
    const char* says;  // an error at line, or empty
    int line;
    int nJoi;
  } cases[] = {
      {"plain.std", staadDeck("END JOB INFORMATION", "UNIT METER KN", "1 0 0 0; 2 0 0 4"), "", 0,
       3},
      {"spaced.std", staadDeck("end job  information", "UNIT METER KN", "1 0 0 0; 2 0 0 4"), "", 0,
       3},
      {"open.std", staadDeck("", "UNIT METER KN", "1 0 0 0; 2 0 0 4"),
       "Job information without END JOB INFORMATION: lines 2 to 10 not read", 2, 0},
      {"nul.std",
       staadDeck("END JOB INFORMATION", std::string("UNIT\0METER NEWTON", 17), "1 0 0 0; 2 0 0 4"),
       "NUL byte in the line", 5, 3},
      {"long.std", staadDeck("END JOB INFORMATION", "UNIT METER KN", many),
       "line over 191 characters", 7, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DeckScan d(c.name, c.deck);
    EXPECT_EQ(d.mod->_joiLst.get_n(), c.nJoi);
    if (c.says[0]) {
      EXPECT_EQ(d.lineOf(c.says), c.line);
    } else {
      EXPECT_EQ(d.count("Job information"), 0);
    }
  }
  // The reports after the cut line name the lines of the file, not of its pieces.
  DeckScan d("long.std", staadDeck("END JOB INFORMATION", "UNIT METER KN", many));
  EXPECT_EQ(d.lineOf("Unknown joint {1}"), 10);
}

// A CR alone ends a line in every reader (a file of old Mac line ends, or one CR left in a
// file): read as one long line, the first 191 characters of a ROSAP deck held one joint and
// the run looked done. CR LF stays one line end.
TEST(inpLine, loneCarriageReturnsEndLinesInEveryReader) {
  auto sacs = [](const char* nm, const char* z) {
    return card(SACS_JOINT, "JOINT",
                {{JOI_NAME, nm}, {JOI_X, "0."}, {JOI_Y, "0."}, {JOI_Z, z}, {JOI_FIX, "111111"}});
  };
  auto rosap = [](const char* nm, const char* z) {
    return card(ROSAP_310, "310", {{R310_NAME, nm}, {R310_X, "0"}, {R310_Y, "0"}, {R310_Z, z}});
  };
  struct Case {
    const char* file;
    std::vector<std::string> lines;
    int nJoi;
  } cases[] = {
      {"m.sac", {"OPTIONS      MN", "JOINT", sacs("1", "0."), sacs("2", "4."), sacs("3", "8."),
                 "END"}, 3},
      {"m.sol", {rosap("A", "0"), rosap("B", "4"), rosap("C", "8"), "990 END OF DATASET"}, 3},
      {"m.i", {"joints", "  A: 0 0 0", "  B: 0 0 4", "  C: 0 0 8"}, 3},
      {"m.dat", {"BEGIN BULK", "GRID    1               0.      0.      0.",
                 "GRID    2               0.      0.      4.", "ENDDATA"}, 2},
  };
  for (const Case& c : cases) {
    for (const char* end : {"\r", "\r\n", "\n"}) {
      SCOPED_TRACE(std::string(c.file) + (end[1] ? " CR LF" : end[0] == '\r' ? " CR" : " LF"));
      TmpEnv env("ulk_cr");
      std::string text;
      for (const std::string& l : c.lines) text += l + end;
      DeckScan d(c.file, std::filesystem::path(env.write(c.file, text)));
      EXPECT_EQ(d.mod->_joiLst.get_n(), c.nJoi);
      EXPECT_FALSE(get_exitFlags() & EXIT_CARD);
    }
  }
  // One CR left between two statements of an LF file parts them.
  DeckScan d("mixed.i", std::vector<std::string>{"joints", "  A: 0 0 0\r  B: 0 0 4"});
  EXPECT_TRUE(d.joi("A") && d.joi("B"));
}
