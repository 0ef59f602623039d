// What a reader does not take is said once per kind with its count, at the first of them, as the
// scan ends, and ends the run as input lost; a second scan of the same model says it once more,
// neither lost nor doubled. One table for every reader that feeds the count.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cardDeck.h"

namespace {

const char* const SACS =
    "OPTIONS      MN\n"
    "JOINT\n"
    "JOINT 1         0.     0.     0.                      111111\n"
    "JOINT 2         0.     0.     5.\n"
    "SECT\n"
    "SECT P1        TUB                                  40.  1.2\n"
    "GRUP\n"
    "GRUP COL P1                     21. 8.08 35.5                           7.85\n"
    "MEMBER\n"
    "MEMBER 1   2    COL\n"
    "LOAD\n"
    "LOADCN1\n"
    "LOAD   2            10.\n"
    "SURFLD  1   2   3        1.\n"
    "CURR    0.    1.  90.\n"
    "SURFLD  1   2   3        1.\n"
    "LCOMB C1     1 1.0\n"
    "END\n";

const char* const ROSAP =
    "310 1                   0       0       0\n"
    "310 2                   0       0       4\n"
    "421 S1  210000  0.3     7850    355\n"
    "422 COL     P 406   12\n"
    "424 00001 1       2                            S1   COL\n"
    "431 00010      1   D   A\n"
    "431 00020      2   D   A\n"
    "990 END OF DATASET\n";

const char* const STAAD =
    "STAAD SPACE\nUNIT METER KN\nJOINT COORDINATES\n1 0 0 0; 2 0 4 0\n"
    "MEMBER INCIDENCES\n1 1 2\nMEMBER PROPERTY AMERICAN\n1 PRIS YD 0.3 ZD 0.3\n"
    "DEFINE MATERIAL START\nISOTROPIC ST\nE 2.1E8\nPOISSON 0.3\nEND DEFINE MATERIAL\n"
    "CONSTANTS\nMATERIAL ST ALL\nSUPPORTS\n1 FIXED\n"
    "LOAD 1 FLOOR\nFLOOR LOAD\nYRANGE 3 5 FLOAD -2\nYRANGE 6 8 FLOAD -2\n"
    "REPEAT LOAD\n1 1.0\nPERFORM ANALYSIS\nFINISH\n";

const char* const BULK =
    "BEGIN BULK\n"
    "MAT1    1       210000.         0.3     7.85-9\n"
    "PSHELL  1       1       10.\n"
    "GRID    1               0.      0.      0.\n"
    "GRID    2               1000.   0.      0.\n"
    "GRID    3               1000.   1000.   0.\n"
    "CTRIA3  1       1       1       2       3\n"
    "CBAR    9       1       1       2       0.      1.\n"
    "SPC1    1       123456  1       THRU    3\n"
    "CBAR    10      1       2       3       0.      1.\n"
    "ENDDATA\n";

std::vector<std::string> lines(const char* text) {
  std::vector<std::string> v;
  std::string t = text;
  for (size_t at = 0, eol; at < t.size(); at = eol + 1) {
    eol = t.find('\n', at);
    v.push_back(t.substr(at, eol - at));
  }
  return v;
}

}  // namespace

TEST(notTaken, eachKindIsSaidOnceWithItsCountAtEveryScan) {
  struct Said {
    const char* text;
    int line;  // 1-based, its first
  };
  struct Case {
    const char* name;
    const char* deck;
    std::vector<Said> said;
  } cases[] = {
      {"t.sac", SACS,
       {{"Card {SURFLD} not read (surface loads): 2 in the file", 14},
        {"Card {CURR} not read (currents): 1 in the file", 15},
        {"Card {LCOMB} not read (load combinations, not computed): 1 in the file", 17}}},
      {"t.sol", ROSAP, {{"Card {431} not read (supports): 2 in the file", 6}}},
      {"t.std", STAAD,
       {{"FLOOR LOAD not read: 3 line(s) in the file", 19},
        {"REPEAT LOAD not read: 2 line(s) in the file", 22}}},
      {"t.dat", BULK, {{"Record {CBAR} not read: 2 in the file", 8}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DeckScan d(c.name, lines(c.deck));
    for (int pass = 1; pass <= 2; ++pass) {
      SCOPED_TRACE(pass);
      if (pass == 2) {
        clr_exitFlags();
        d.m().reset();
        d.log0 = Msg.get_numLin();
        d.m().highLight_syntax();
        while (d.m().get_moreLines()) d.m().scan();
        // The end of a scan is its own: asking again says nothing more.
        d.m().get_moreLines();
      }
      for (const Said& s : c.said) {
        EXPECT_EQ(d.count(s.text), 1) << s.text;
        EXPECT_EQ(d.lineOf(s.text), s.line) << s.text;
      }
      EXPECT_TRUE(get_exitFlags() & EXIT_CARD);
    }
  }
}
