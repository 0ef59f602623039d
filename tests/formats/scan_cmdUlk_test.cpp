// Tests of the native statement layer: command words and their abbreviations, the command id
// carried over by data lines, name and value parts with their parameters, the parameter
// limit, fixity letters, and the positions its reports point at.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/logWatch.h"
#include "../support/tmpEnv.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/paramStack.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"
#include "model/lisMode.h"
#include "model/ulkCmd.h"
#include "platform/ScriptedHost.h"

namespace fs = std::filesystem;

namespace {

struct Name {
  char buf[PATH_LEN];
  Name(const fs::path& dir, const std::string& text) {
    fs::path p = dir / "frame.i";
    std::ofstream(p, std::ios::binary) << text;
    std::snprintf(buf, sizeof buf, "%s", p.string().c_str());
  }
};

// A native model on a small input file, with parameter stacks (made here unless the model
// already makes them) and a quiet host; the log starts empty.
struct Ulk {
  ScriptedHost sh;
  ScopedHost scope{sh};
  TmpDir dir{"scan_cmdUlk_test"};
  Name file;
  Model m;

  explicit Ulk(const std::string& text = "\n")
      : file(dir.path, text), m(file.buf, nullptr, 0, FT_ULK) {
    Msg.clear();
  }
  ~Ulk() { clr_exitFlags(); }
  // One statement of input line iLin (-1: none), as the executor hands it over.
  int scan(const char* stm, int iLin = -1) {
    std::snprintf(m._sStm, LINE_LEN, "%s", stm);
    Msg.set_iLin(iLin);
    return m.scan_cmdUlk();
  }
};

// The records of a list as "name=value" or "value", joined by '|'.
std::string dump(paramStack* s) {
  std::string out;
  for (int i = 0; i < s->get_numPar(); ++i) {
    if (i) out += '|';
    const char* n = s->get_sNme(i);
    if (*n) out += std::string(n) + "=";
    // get_sVal marks the record used: dump a list only once its statement is done with.
    out += s->get_sVal(i);
  }
  return out;
}

// The prefix line of the last report whose text holds part ("" when there is none).
std::string prefixOf(const std::string& part) {
  for (int i = Msg.get_numLin() - 1; i > 0; --i)
    if (std::string(Msg.get_line(i)).find(part) != std::string::npos) return Msg.get_line(i - 1);
  return "";
}

}  // namespace

TEST(scan_cmdUlk, cutsStatementsIntoCommandNameAndParameters) {
  struct Case {
    int before;  // command id of the statement before
    const char* stm;
    int result, iCmd;
    const char* nmePrt;
    const char* valPrt;
    const char* parNme;  // dumped lists after the statement (both start empty)
    const char* parVal;
  } cases[] = {
      {ulkCmd::NONE, "joints", 0, ulkCmd::JOINTS, "", "", "", ""},
      {ulkCmd::JOINTS, "1: 0 0 0", 4, ulkCmd::JOINTS, "1", " 0 0 0", "1", "0|0|0"},
      {ulkCmd::NONE, "joint 5: 1 2 3", 4, ulkCmd::JOINTS, "5", " 1 2 3", "5", "1|2|3"},
      {ulkCmd::NONE, "JOI 5: 1 2 3 fxyz", 5, ulkCmd::JOINTS, "5", " 1 2 3 fxyz", "5", "1|2|3|fxyz"},
      {ulkCmd::MEMBERS, "joints2: 1 2 3", 4, ulkCmd::MEMBERS, "joints2", " 1 2 3", "joints2",
       "1|2|3"},
      {ulkCmd::NONE, "list joints", 1, ulkCmd::LISJOI, "", "", "", ""},
      {ulkCmd::NONE, "list", 0, ulkCmd::LIST, "", "", "", ""},
      {ulkCmd::NONE, "list foo", 1, ulkCmd::LIST, "foo", "", "foo", ""},
      {ulkCmd::NONE, "dead weight", 0, ulkCmd::DEADWEIGHT, "", "", "", ""},
      // The name part of 'file save as' is one file name, no list of names.
      {ulkCmd::NONE, "file save as c:\\models\\a.i", 1, ulkCmd::FILESAVEAS, "c:\\models\\a.i", "",
       "", ""},
      {ulkCmd::NONE, "file save as models/a.i", 1, ulkCmd::FILESAVEAS, "models/a.i", "", "", ""},
      {ulkCmd::NONE, "file save as models/a revision of the portal frame.i", 1, ulkCmd::FILESAVEAS,
       "models/a revision of the portal frame.i", "", "", ""},
      {ulkCmd::NONE, "joint loads", 1, ulkCmd::JOINTS, "loads", "", "loads", ""},
      {ulkCmd::NONE, "joint load", 0, ulkCmd::JOILOA, "", "", "", ""},
      {ulkCmd::NONE, "member load 3 4: Fx= 10", 3, ulkCmd::MEMLOA, "3 4", " Fx= 10", "3|4",
       "Fx=10"},
      {ulkCmd::NONE, "rename joint A: B", 2, ulkCmd::RENJOI, "A", " B", "A", "B"},
      {ulkCmd::NONE, "list joint disp 4 5", 1, ulkCmd::LISJOIDIS, "4 5", "", "4|5", ""},
      {ulkCmd::NONE, "list mat", 1, ulkCmd::LISMAT, "", "", "", ""},
      {ulkCmd::NONE, "list sec", 1, ulkCmd::LISSEC, "", "", "", ""},
      {ulkCmd::NONE, "list load det", 1, ulkCmd::LISLOA, "", "", "", ""},
      {ulkCmd::NONE, "list sup reac", 1, ulkCmd::LISSUPREA, "", "", "", ""},
      {ulkCmd::JOINTS, "sol", 1, ulkCmd::SOLVE, "", "", "", ""},
      {ulkCmd::NONE, "as", 0, ulkCmd::AS, "", "", "", ""},
      {ulkCmd::NONE, "uc", 0, ulkCmd::UC, "", "", "", ""},
      {ulkCmd::NONE, "units: kN mm", 2, ulkCmd::UNITS, "", " kN mm", "", "kN|mm"},
      {ulkCmd::NONE, "rotate 1 2: rx= 30", 3, ulkCmd::ROTATE, "1 2", " rx= 30", "1|2", "rx=30"},
      {ulkCmd::NONE, "MEMBER 1: a b sec= IPE200 MAT= S355", 5, ulkCmd::MEMBERS, "1",
       " a b sec= IPE200 MAT= S355", "1", "a|b|sec=IPE200|mat=S355"},
      // Names are lower-cased but for the concentrated-load names F, M, Fx ... Mz.
      {ulkCmd::NONE, "member load 1: fx= 3 Fx= 4 FX= 5 fX= 6 Ky= 1 M= 2 Fx2= 7", 8, ulkCmd::MEMLOA,
       "1", " fx= 3 Fx= 4 FX= 5 fX= 6 Ky= 1 M= 2 Fx2= 7", "1",
       "fx=3|Fx=4|fx=5|fx=6|ky=1|M=2|fx2=7"},
      {ulkCmd::NONE, "joint a: 1 2 3 x = - 5 y=+ 6 z=-  7", 8, ulkCmd::JOINTS, "a",
       " 1 2 3 x = - 5 y=+ 6 z=-  7", "a", "1|2|3|x=-5|y=+6|z=-|7"},
      // Eight command words: the ninth word is not read into the name part.
      {ulkCmd::NONE, "list joints disp as as as as as 5", 1, ulkCmd::LISJOIDIS, "", "", "", ""},
      {ulkCmd::NONE, "list joints disp as as as as 5", 1, ulkCmd::LISJOIDIS, "5", "", "5", ""},
      {ulkCmd::NONE, "  joint  b :  1 2 3  ", 4, ulkCmd::JOINTS, "b", "  1 2 3", "b", "1|2|3"},
  };
  for (const Case& c : cases) {
    Ulk u;
    u.m._iCmd = c.before;
    EXPECT_EQ(u.scan(c.stm), c.result) << c.stm;
    EXPECT_EQ(u.m._iCmd, c.iCmd) << c.stm;
    EXPECT_STREQ(u.m._sNmePrt, c.nmePrt) << c.stm;
    EXPECT_STREQ(u.m._sValPrt, c.valPrt) << c.stm;
    EXPECT_EQ(dump(u.m._parNme), c.parNme) << c.stm;
    EXPECT_EQ(dump(u.m._parVal), c.parVal) << c.stm;
    EXPECT_EQ(Msg.get_nErrWar(), 0) << c.stm << ": " << Msg.get_line(Msg.get_numLin() - 1);
  }
}

TEST(scan_cmdUlk, listModeFromTheFourthWord) {
  struct Case {
    const char* stm;
    int iCmd, lisMode;
  } cases[] = {
      {"list members UC maxUC", ulkCmd::LISMEMUC, LIS_MAXUC},
      {"list members UC", ulkCmd::LISMEMUC, LIS_DETAIL},
      {"list mem stre verify", ulkCmd::LISMEMSTR, LIS_VERIFY},
      {"list mem forces detail", ulkCmd::LISMEMFOR, LIS_DETAIL},
      {"list mem stiff solve", ulkCmd::LISMEMSTF, LIS_DETAIL},
      {"list members forces verify maxUC", ulkCmd::LISMEMFOR, LIS_VERIFY},
  };
  for (const Case& c : cases) {
    Ulk u;
    u.m._lisMode = 99;
    EXPECT_EQ(u.scan(c.stm), 1) << c.stm;
    EXPECT_EQ(u.m._iCmd, c.iCmd) << c.stm;
    EXPECT_EQ(u.m._lisMode, c.lisMode) << c.stm;
  }
  Ulk u;
  u.m._lisMode = 99;
  u.scan("list joints");
  EXPECT_EQ(u.m._lisMode, 99) << "only 'list members ...' sets the mode";
}

TEST(scan_cmdUlk, aBlockCarriesItsCommandToTheDataLines) {
  Ulk u;
  EXPECT_EQ(u.scan("joints"), 0);
  EXPECT_EQ(u.m._iCmd, ulkCmd::JOINTS);
  // The scan step empties both lists before each line.
  u.m._parNme->clear();
  u.m._parVal->clear();
  EXPECT_EQ(u.scan("1: 0 0 0"), 4);
  EXPECT_EQ(u.m._iCmd, ulkCmd::JOINTS);
  EXPECT_EQ(dump(u.m._parNme), "1");
  EXPECT_EQ(dump(u.m._parVal), "0|0|0");
  // A statement with an empty part keeps that part's list from the line's statement before.
  EXPECT_EQ(u.scan("2:"), 4);
  EXPECT_EQ(dump(u.m._parNme), "2");
  EXPECT_EQ(dump(u.m._parVal), "0|0|0");
  EXPECT_EQ(u.scan("sol"), 1) << "a joint named like a keyword is read as the command";
  EXPECT_EQ(u.m._iCmd, ulkCmd::SOLVE);
  EXPECT_EQ(Msg.get_nErrWar(), 0);
  // Nothing there: nothing changes.
  EXPECT_EQ(u.scan("   "), 0);
  EXPECT_EQ(u.m._iCmd, ulkCmd::SOLVE);
}

TEST(scan_cmdUlk, unknownAndMissingCommands) {
  struct Case {
    int before;
    const char* stm;
    int iCmd;
    int nUnknown, nMissing;
  } cases[] = {
      {ulkCmd::JOINTS, "dead", ulkCmd::NONE, 1, 1},
      {ulkCmd::JOINTS, "weight 5: 1", ulkCmd::NONE, 1, 1},
      {ulkCmd::JOINTS, "list members", ulkCmd::NONE, 1, 1},
      {ulkCmd::JOINTS, "file save", ulkCmd::NONE, 1, 1},
      {ulkCmd::JOINTS, "joint load as", ulkCmd::NONE, 1, 1},
      {ulkCmd::NONE, "1: 0 0 0", ulkCmd::NONE, 0, 1},
      {ulkCmd::NONE, "a b c", ulkCmd::NONE, 0, 1},
  };
  for (const Case& c : cases) {
    Ulk u;
    u.m._iCmd = c.before;
    EXPECT_EQ(u.scan(c.stm), 0) << c.stm;
    EXPECT_EQ(u.m._iCmd, c.iCmd) << c.stm;
    std::vector<std::string> log = logSince(0);
    EXPECT_EQ(countIn(log, "Unknown command"), c.nUnknown) << c.stm;
    EXPECT_EQ(countIn(log, "Missing command"), c.nMissing) << c.stm;
    EXPECT_EQ(u.m._parNme->get_numPar() + u.m._parVal->get_numPar(), 0) << c.stm;
  }
  // After an unknown command the data lines have no command either.
  Ulk u;
  u.scan("dead");
  EXPECT_EQ(u.scan("1: 2 3 4"), 0);
  EXPECT_EQ(countIn(logSince(0), "Missing command"), 2);
}

TEST(scan_cmdUlk, slashInNamesIsRefused) {
  Ulk u;
  u.m._iCmd = ulkCmd::MEMBERS;
  EXPECT_EQ(u.scan("joint a/b: 0 0 0"), 0);
  EXPECT_EQ(u.m._iCmd, ulkCmd::MEMBERS) << "the command id stays";
  EXPECT_EQ(Msg.get_nErr(), 1);
  EXPECT_EQ(countIn(logSince(0), "invalid character {/} in name(s)"), 1);
  EXPECT_EQ(u.m._parNme->get_numPar() + u.m._parVal->get_numPar(), 0);
  // In a value it is a plain character (unit words such as N/mm2).
  EXPECT_EQ(u.scan("units: N/mm2"), 1);
  EXPECT_EQ(dump(u.m._parVal), "N/mm2");
}

TEST(scan_cmdUlk, sixtyThreeParametersPerPart) {
  std::string many = "joint x:";
  for (int i = 0; i < 63; ++i) many += " v";
  Ulk u;
  EXPECT_EQ(u.scan(many.c_str()), 64);
  EXPECT_EQ(u.m._parVal->get_numPar(), 63);
  EXPECT_EQ(Msg.get_nBug(), 0);

  // One more, in either part, refuses the statement whole: no handler runs on a part of it,
  // and it is an input error at its line, not an internal one.
  std::string names = "joint";
  for (int i = 0; i < 64; ++i) names += " a";
  struct Case {
    const char* what;
    std::string stm;
  } cases[] = {
      {"value part", many + " w"},
      {"name part", names + ": 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int bugs0 = Msg.get_nBug(), errs0 = Msg.get_nErr();
    int from = Msg.get_numLin();
    EXPECT_EQ(u.scan(c.stm.c_str()), 0);
    EXPECT_EQ(u.m._parNme->get_numPar() + u.m._parVal->get_numPar(), 0);
    EXPECT_EQ(Msg.get_nBug(), bugs0);
    EXPECT_EQ(Msg.get_nErr(), errs0 + 1);
    EXPECT_EQ(countIn(logSince(from), "too many parameters (at most 63)"), 1);
  }
}

TEST(scan_cmdUlk, reportsPointAtTheirLineAndColumn) {
  Ulk u(
      "joints\n"
      "  1: 0 0 0; a/b: 1 2 3\n"
      "dead; joint 2: 0 0 0 averyveryverylongword 5\n"
      "1: 0 0 0 toolongwordxxxxxxxx; 1: 0 0 0 toolongwordxxxxxxxx\n");
  const std::string file = std::string(u.file.buf);

  u.scan("joints", 0);
  EXPECT_EQ(u.scan("1: 0 0 0", 1), 4);
  EXPECT_EQ(u.scan("a/b: 1 2 3", 1), 0);
  EXPECT_EQ(prefixOf("invalid character {/}"), "Erruer (" + file + " 2, 14):");

  EXPECT_EQ(u.scan("dead", 2), 0);
  EXPECT_EQ(prefixOf("Unknown command"), "Warning (" + file + " 3, 1):");
  EXPECT_EQ(prefixOf("Missing command"), "Warning (" + file + " 3, 1):");

  // A word too long for any name or value ends its part's list, with a warning at the word.
  EXPECT_EQ(u.scan("joint 2: 0 0 0 averyveryverylongword 5", 2), 4);
  EXPECT_EQ(dump(u.m._parVal), "0|0|0");
  EXPECT_EQ(countIn(logSince(0), "{averyveryverylongword}"), 1);
  EXPECT_EQ(prefixOf("averyveryverylongword"), "Warning (" + file + " 3, 22):");

  // A repeated statement of one line is reported at its own copy.
  u.scan("1: 0 0 0 toolongwordxxxxxxxx", 3);
  EXPECT_EQ(prefixOf("toolongwordxxxxxxxx"), "Warning (" + file + " 4, 10):");
  u.scan("1: 0 0 0 toolongwordxxxxxxxx", 3);
  EXPECT_EQ(prefixOf("toolongwordxxxxxxxx"), "Warning (" + file + " 4, 40):");
  EXPECT_EQ(Msg.get_iCol(), 30) << "later reports of the statement point at it";
}

// A name without its value, or a value without its name, ends its part at that word with a
// warning there; a full-precision number is one value.
TEST(scan_cmdUlk, parameterWithoutValueOrNameIsSaid) {
  struct Case {
    const char* stm;
    const char* parVal;
    const char* says;  // null: no warning
  } const cases[] = {
      {"joint a: 1 2 w=", "1|2", "Param {w=} without a value"},
      {"joint a: 1 2 w= =3 4", "1|2", "Param {w=} without a value"},
      {"joint a: 1 2 3 w= 4 = 5", "1|2|3|w=4", "Param {= 5} without a name"},
      {"joint a: = 1 2 3", "", "Param {= 1} without a name"},
      {"joint a: 1 2 3 w= 1.2500000000000002e+01", "1|2|3|w=1.2500000000000002e+01", nullptr},
  };
  for (const Case& c : cases) {
    Ulk u;
    clr_exitFlags();
    u.scan(c.stm);
    EXPECT_EQ(dump(u.m._parVal), c.parVal) << c.stm;
    if (c.says) {
      EXPECT_EQ(countIn(logSince(0), c.says), 1) << c.stm;
      EXPECT_NE(get_exitFlags() & EXIT_CARD, 0) << c.stm;
    } else {
      EXPECT_EQ(Msg.get_nErrWar(), 0) << c.stm;
      EXPECT_EQ(get_exitFlags() & EXIT_CARD, 0) << c.stm;
    }
  }
  clr_exitFlags();
}

TEST(scan_cmdUlk, longValueIsCutAndItsRestReadOn) {
  Ulk u;
  EXPECT_EQ(u.scan("member 1: a b sec= abcdefghijklmnopq"), 5);
  EXPECT_EQ(dump(u.m._parVal), "a|b|sec=abcdefghijklmno|pq");
}

TEST(scan_cmdUlk, fixityAndReleaseLetters) {
  struct Case {
    const char* txt;
    int ok, bits;
    const char* message;
  } cases[] = {
      {"fxyz", 1, 7, ""},
      {"fxyzmxyz", 1, 63, ""},
      {"fxmz", 1, 33, ""},
      {"MY", 1, 16, ""},
      {"FzMx", 1, 12, ""},
      {"", 1, 0, ""},
      {"fxfx", 1, 1, "Duplicate {Fx}"},
      {"mzfxmz", 1, 33, "Duplicate {Mz}"},
      {"fxq", 0, 1, "Invalid joint fixity/ member release: {fxq}"},
      {"xyz", 0, 0, "Invalid joint fixity/ member release: {xyz}"},
      {"f x", 0, 0, "Invalid joint fixity/ member release: {f x}"},
  };
  for (const Case& c : cases) {
    Ulk u;
    int bits = -1;
    EXPECT_EQ(Model::scan_fixRel(c.txt, &bits), c.ok) << c.txt;
    EXPECT_EQ(bits, c.bits) << c.txt;
    std::vector<std::string> log = logSince(0);
    if (*c.message) {
      EXPECT_EQ(countIn(log, c.message), 1) << c.txt;
    }
    EXPECT_EQ(Msg.get_nErrWar(), *c.message ? 1 : 0) << c.txt;
  }
  int bits = -1;
  EXPECT_EQ(Model::scan_fixRel(nullptr, &bits), 1);
  EXPECT_EQ(bits, 0);
}

TEST(scan_cmdUlk, wordsAndCharacters) {
  struct Case {
    const char* txt;
    int pos0;
    int result;
    const char* word;
    int pos;
  } cases[] = {
      {"abc def", 0, 3, "abc", 3},
      {" \t abc", 0, 3, "abc", 6},
      {"- 5 x", 0, 2, "-5", 3},
      {"-  5", 0, 1, "-", 2},
      {"+ 3e2", 0, 4, "+3e2", 5},
      {"a=b", 0, 1, "a", 1},
      {"x= b", 2, 1, "b", 4},
      {"abcdefghijklmno p", 0, 15, "abcdefghijklmno", 15},
      {"abcdefghijklmnop", 0, 0, "abcdefghijklmno", 15},
      {"   ", 0, 0, "", 3},
  };
  for (const Case& c : cases) {
    char out[NAME_LEN];
    int pos = c.pos0;
    EXPECT_EQ(Model::get_word(c.txt, &pos, out), c.result) << c.txt;
    EXPECT_STREQ(out, c.word) << c.txt;
    EXPECT_EQ(pos, c.pos) << c.txt;
  }
  int pos = 1;
  EXPECT_EQ(Model::get_char("a  = 5", &pos, '='), 1);
  EXPECT_EQ(pos, 4);
  EXPECT_EQ(Model::get_char("a  = 5", &pos, '='), 0);
  EXPECT_EQ(pos, 5) << "on the character found";
}

TEST(scan_cmdUlk, smallTextHelpers) {
  Ulk u("joints\n  1: 0 0 0\nmembers\nmem 1: a b\n");
  EXPECT_EQ(u.m.find_linStart("mem"), 3);
  EXPECT_EQ(u.m.find_linStart("mem "), 4);
  EXPECT_EQ(u.m.find_linStart("1:"), 0) << "lines are compared from their first column";
  EXPECT_EQ(u.m.find_linStart("Joints"), 0) << "with case";

  char buf[64];
  EXPECT_STREQ(Model::str_real(0.0L, buf, 6, 3, 1000.0L), "     0");
  EXPECT_STREQ(Model::str_real(0.00125L, buf, 8, 3, 1000.0L), "   1.250");
  EXPECT_STREQ(Model::str_real(-2.5L, buf, 5, 1, 1.0L), " -2.5");
  char small[5];
  EXPECT_STREQ(Model::str_real(123456.0L, small, 10, 2, 1.0L, sizeof small), " 123");

  char t[] = " \t word  \n";
  EXPECT_EQ(Model::has_txt(t), 'w');
  EXPECT_STREQ(t, "word");
  char e[] = "   ";
  EXPECT_EQ(Model::has_txt(e), 0);

  char name[NAME_LEN] = "old";
  EXPECT_EQ(Model::set_nme("", name, 1), 1);
  EXPECT_STREQ(name, "old");
  EXPECT_EQ(Model::set_nme("abcdefghijklmnop", name, 0), 0);
  EXPECT_STREQ(name, "");
  EXPECT_EQ(Model::set_nme("abcdefghijklmno", name, 0), 1);
  EXPECT_STREQ(name, "abcdefghijklmno");

  std::snprintf(u.m._sValPrt, LINE_LEN,
                " 1.5 -2e3 x 12345678901234567 1.00000000000000000000000000000001");
  long double v = 0;
  int pos = 0;
  EXPECT_EQ(u.m.get_valReal(&pos, &v), 1);
  EXPECT_EQ(v, 1.5L);
  EXPECT_EQ(u.m.get_valReal(&pos, &v), 1);
  EXPECT_EQ(v, -2000.0L);
  EXPECT_EQ(u.m.get_valReal(&pos, &v), 0);
  EXPECT_EQ(Msg.get_nErr(), 1) << "a word that is no number is reported";
  EXPECT_EQ(u.m.get_valReal(&pos, &v), 1) << "a number of 17 characters is read whole";
  EXPECT_EQ(v, 12345678901234567.0L);
  EXPECT_EQ(u.m.get_valReal(&pos, &v), 0) << "nor is a number cut to 31 characters read";
}

TEST(scan_cmdUlk, unitsStatementTakesItsWords) {
  Ulk u;
  EXPECT_EQ(u.scan("units: kN mm"), 2);
  EXPECT_EQ(u.m.scan_units(), 1);
  EXPECT_EQ(u.m._fFor, 0.001L);
  EXPECT_EQ(u.m._fLen, 1000.0L);
  EXPECT_FALSE(u.m._parVal->has_unused());
  EXPECT_EQ(u.m._iCmd, ulkCmd::NONE) << "the next line needs its own command";

  u.m._parVal->clear();
  EXPECT_EQ(u.scan("units"), 0);
  EXPECT_EQ(u.m.scan_units(), 0);
  EXPECT_EQ(countIn(logSince(0), "Missing colon after units command ignored"), 1);
}
