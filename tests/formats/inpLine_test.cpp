// Tests of the line rules every reader shares, on STAAD decks: a NUL byte and an overlong line
// are errors at their line, later reports name the file's lines, and a job information block
// passes over no more than itself.
#include <gtest/gtest.h>

#include <functional>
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

namespace {

// Each line of d with a tab behind it.
std::vector<std::string> tabbed(std::vector<std::string> d) {
  for (std::string& l : d) l += '\t';
  return d;
}

std::vector<std::string> with(std::vector<std::string> d, size_t line, const std::string& text) {
  d.at(line - 1) = text;
  return d;
}

}  // namespace

// A tab behind the last field of a card moves nothing and is passed over; one before a field
// is expanded to the next multiple of 8, as the loader expands every tab, and the card is read
// as expanded, with a warning at the tab that names the column it reached. No tab refuses a
// card: a LOADCN with a tab behind its name lost its loading and loads.
TEST(inpLine, tabsInCardsAreReadAsExpanded) {
  const std::vector<std::string> sacs = {
      "OPTIONS      MN",
      "JOINT",
      "JOINT 1         0.     0.     0.                      111111",
      "JOINT 2         0.     0.     4.",
      "SECT",
      "SECT P1        TUB                                 32.4   1.",
      "GRUP",
      "GRUP COL P1                     21. 8.08 35.5                           7.85",
      "MEMBER",
      "MEMBER 1   2    COL",
      "LOAD",
      "LOADCN   1",
      "LOAD   2             5.                                     GLOB JOIN",
      "END",
  };
  const std::vector<std::string> rosap = {
      "310 A                          0       0       0",
      "310 B                          0       0       4",
      "421 ST",
      "422 P1      P    273     8",
      "424 00010 A       B                            ST   P1",
      "990 END OF DATASET",
  };
  const std::vector<std::string> bulk = {
      "BEGIN BULK",
      "MAT1    1       210000.         0.3     7.85-9",
      "PSHELL  1       1       10.",
      "GRID    1               0.      0.      0.",
      "GRID    2               1000.   0.      0.",
      "GRID    3               1000.   1000.   0.",
      "CTRIA3  1       1       1       2       3",
      "ENDDATA",
  };
  // The SACS decks' loading 1 with its load, the joint that ROSAP's member and the bulk data's
  // plate name.
  auto sacsLoad = [](DeckScan& d) {
    const loadingStruct* L = d.loa("1");
    ASSERT_TRUE(L);
    ASSERT_EQ(L->_joiLoaLst.get_n(), 1);
    EXPECT_NEAR(static_cast<double>(L->_joiLoaLst.get_rec(1)->_F[0]), 5000, 1e-9);
    EXPECT_TRUE(d.mem("1_2"));
  };
  struct Case {
    const char* file;
    std::vector<std::string> deck;
    const char* says;  // the tab's warning, or empty: nothing said
    int line, col;
    std::function<void(DeckScan&)> check;
  } cases[] = {
      {"loadcn.sac", with(sacs, 12, "LOADCN   1\t"), "", 0, 0, sacsLoad},
      {"trail.sac", tabbed(sacs), "", 0, 0, sacsLoad},
      {"joint.sac", with(sacs, 4, "JOINT\t2" + sacs[3].substr(9)),
       "Tab at column 6 expanded to column 8", 4, 6,
       [&](DeckScan& d) {
         sacsLoad(d);
         ASSERT_TRUE(d.joi("2"));
         EXPECT_NEAR(static_cast<double>(d.joi("2")->_z), 4, 1e-12);
       }},
      {"name.sac", with(sacs, 12, "LOADCN\t1"), "Tab at column 7 expanded to column 8", 12, 7,
       sacsLoad},
      // The fields behind the tab typed at the columns it reaches.
      {"grup.sac", with(sacs, 8, "GRUP COL P1\t" + sacs[7].substr(16)),
       "Tab at column 12 expanded to column 16", 8, 12,
       [&](DeckScan& d) {
         sacsLoad(d);
         ASSERT_TRUE(d.mem("1_2"));
         const materialStruct* m = d.m()._matLst.get_rec(d.mem("1_2")->_iMat);
         EXPECT_NEAR(static_cast<double>(m->_E), 21e10, 1);
         EXPECT_NEAR(static_cast<double>(m->_Fy), 35.5e7, 1);
       }},
      {"trail.sol", tabbed(rosap), "", 0, 0, [](DeckScan& d) { EXPECT_TRUE(d.mem("00010")); }},
      {"joint.sol", with(rosap, 2, "310 B\t\t\t       0       0       4"),
       "Tab at column 6 expanded to column 8", 2, 6,
       [](DeckScan& d) {
         ASSERT_TRUE(d.joi("B"));
         EXPECT_NEAR(static_cast<double>(d.joi("B")->_z), 4, 1e-12);
         EXPECT_TRUE(d.mem("00010"));
       }},
      {"trail.dat", tabbed(bulk), "", 0, 0, [](DeckScan& d) { EXPECT_TRUE(d.mem("1")); }},
      {"grid.dat", with(bulk, 5, "GRID\t2\t\t1000.\t0.\t0."),
       "Tab at column 5 expanded to column 8", 5, 5,
       [](DeckScan& d) {
         ASSERT_TRUE(d.joi("2"));
         EXPECT_NEAR(static_cast<double>(d.joi("2")->_x), 1, 1e-12);
         EXPECT_TRUE(d.mem("1"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    DeckScan d(c.file, c.deck);
    EXPECT_FALSE(get_exitFlags() & EXIT_CARD);
    if (c.says[0]) {
      EXPECT_EQ(d.lineOf(c.says), c.line) << ::testing::PrintToString(d.log());
      EXPECT_EQ(d.colOf(c.says), c.col);
      EXPECT_EQ(d.warnLines(), std::vector<int>{c.line});
    } else {
      EXPECT_TRUE(d.warnLines().empty()) << ::testing::PrintToString(d.log());
    }
    c.check(d);
  }
}
