// The built program run as a user runs it: BATCHRUN set, a model file named, in a folder of its
// own with its own program directory, checked by exit status, standard error and the files
// written ("<name>.o", "msg.log", "err_esti.txt", the record file).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "appTest.h"
#include "formats/rosapCards.h"
#include "formats/sacsCards.h"

namespace {

const char* const MAST =
    "joints\n"
    "  F: 0 0 0 fxyzmxyz\n"
    "  T: 0 0 4\n"
    "materials S: Fy= 355e6 e= 2.1e11 nu= 0.3 dens= 7850\n"
    "sections P: pipe od= 0.3 wt= 0.01\n"
    "members\n"
    "  M: F T sec= P mat= S\n"
    "loadings W: wind\n"
    "joint load T: Fx= 1000\n"
    "list joints displacements\n";

struct Outcome {
  int status = -1;
  std::string out, err;
};

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> v;
  size_t b = 0;
  while (b < text.size()) {
    size_t e = text.find('\n', b);
    if (e == std::string::npos) e = text.size();
    std::string l = text.substr(b, e - b);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    v.push_back(l);
    b = e + 1;
  }
  return v;
}

class Batch : public ::testing::Test {
 protected:
  TmpDir dir{"ulk_e2e"};
  fs::path prg = dir.path / "prg";
  fs::path work = dir.path / "work";
  fs::path exe = prg / "ulk";

  void SetUp() override { make_prgDir(prg, work); }

  Outcome run(const std::string& args, bool batch = true) {
    auto q = [](const fs::path& p) { return "'" + p.string() + "'"; };
    std::string cmd = "cd " + q(work) + " && " + (batch ? "BATCHRUN=1 " : "env -u BATCHRUN ") +
                      q(exe) + " " + args + " >" + q(dir.path / "out") + " 2>" +
                      q(dir.path / "err");
    int rc = std::system(cmd.c_str());
    Outcome r;
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    r.out = readFile(dir.path / "out");
    r.err = readFile(dir.path / "err");
    return r;
  }
  std::string log() { return readFile(work / "msg.log"); }

  // A deck of a table of cases: its exit status, and what its log says once at its place.
  struct DeckCase {
    const char* name;
    std::string text;
    int status;
    const char* says;          // in the log, once; empty: nothing to look for
    std::string where;         // the place the log names for it; empty: none
    const char* notSaid = "";  // what the log must not say
    bool once = true;          // said once in the run
  };
  void runCases(const std::vector<DeckCase>& cases);
};

// Where says stands in the log l, after the heading that names its place where; npos, and a
// failure, when the log does not say it.
size_t saidAt(const std::string& l, const char* says, const std::string& where) {
  const size_t at = l.find(says);
  if (at == std::string::npos) {
    ADD_FAILURE() << says << " not in\n" << l;
    return at;
  }
  EXPECT_NE(l.rfind(where, at), std::string::npos) << where << "\n" << l;
  return at;
}

// A card of table tab: its name from column 1, each text right-aligned in its field.
template <std::size_t N>
std::string cardOf(const cardCol (&tab)[N], const char* name,
                   std::initializer_list<std::pair<int, std::string>> fields) {
  std::string s = name;
  for (const auto& [k, t] : fields) {
    const size_t c2 = static_cast<size_t>(tab[k].c2);
    if (s.size() < c2) s.resize(c2, ' ');
    s.replace(c2 - t.size(), t.size(), t);
  }
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// A SACS deck (sacs, units MN: section sizes in cm) or a StruCAD3D one (UNITI S: in mm) of one
// column of group G1 and section S1 (the tube, or sect) on a support of fixity fix, loaded at
// its top (line 13); grup, load, joints and members add cards (lines ending in a line feed) of
// their kinds.
std::string scadDeck(bool sacs, const std::string& sect = "", const std::string& fix = "111111",
                     const std::string& grup = "", const std::string& load = "",
                     const std::string& joints = "", const std::string& members = "") {
  const std::string tube = cardOf(SACS_SECT, "SECT",
                                  {{SCT_NAME, "S1"},
                                   {SCT_CODE, "TUB"},
                                   {SCT_D1, sacs ? "40." : "400."},
                                   {SCT_D2, sacs ? "1.2" : "12."}});
  auto joint = [](const char* n, const char* z, const std::string& fx) {
    return cardOf(SACS_JOINT, "JOINT",
                  {{JOI_NAME, n}, {JOI_X, "0."}, {JOI_Y, "0."}, {JOI_Z, z}, {JOI_FIX, fx}}) +
           "\n";
  };
  return (sacs ? cardOf(SACS_OPTIONS, "OPTIONS", {{OPT_UNITS, "MN"}})
               : cardOf(SACS_UNITI, "UNITI", {{UNI_SYS, "S"}})) +
         "\nJOINT\n" + joint("1", "0.", fix) + joint("2", "5.", "") + joints + "SECT\n" +
         (sect.empty() ? tube : sect) + "\nGRUP\n" +
         cardOf(SACS_GRUP, "GRUP",
                {{GRP_NAME, "G1"},
                 {GRP_SEC, "S1"},
                 {GRP_E, sacs ? "21." : "210."},
                 {GRP_G, sacs ? "8.08" : "80.8"},
                 {GRP_FY, sacs ? "35.5" : "355."},
                 {GRP_DEN, sacs ? "7.85" : "76.93"}}) +
         "\n" + grup + "MEMBER\n" +
         cardOf(SACS_MEMBER, "MEMBER", {{MEM_A, "1"}, {MEM_B, "2"}, {MEM_GRP, "G1"}}) + "\n" +
         members + "LOAD\n" + cardOf(SACS_LOADCN, "LOADCN", {{LCN_NAME, "1"}}) + "\n" +
         cardOf(SACS_JOILOAD, "LOAD", {{LJ_JOINT, "2"}, {LJ_FX, "10."}, {LJ_TAG, "GLOB JOIN"}}) +
         "\n" + load + "END\n";
}

// A ROSAP deck of two beams of material S1 and section COL (sec stands in for the pipe's 422
// card); mat gives the 421 card's E, nu, density and Fy.
std::string rosapDeck(const std::string& sec = "",
                      std::array<const char*, 4> mat = {"210000", "0.3", "7850", "355"}) {
  const std::string pipe = cardOf(
      ROSAP_422, "422", {{R422_NAME, "COL"}, {R422_SHAPE, "P"}, {R422_D1, "406"}, {R422_D2, "12"}});
  return "310 1                   0       0       0\n"
         "310 2                   0       0       4\n"
         "310 3                   6       0       4\n" +
         cardOf(ROSAP_421, "421",
                {{R421_NAME, "S1"},
                 {R421_E, mat[0]},
                 {R421_NU, mat[1]},
                 {R421_RHO, mat[2]},
                 {R421_FY, mat[3]}}) +
         "\n" + (sec.empty() ? pipe : sec) +
         "\n424 00001 1       2                            S1   COL\n"
         "424 00002 2       3                            S1   COL\n"
         "990 END OF DATASET\n";
}

// A deck run in the batch: its exit status and, when says is given, the message at where.
struct DeckRun {
  const char* name;
  std::string text;
  int status;
  const char* says;   // in the log; empty: nothing to look for
  std::string where;  // the location of the report
};

// Each deck written into work and run: exit 0 completes without errors, exit 4 says the model
// is not the file's.
template <class Run, class Log>
void expect_deckRuns(const std::vector<DeckRun>& cases, const fs::path& work, Run run, Log log) {
  for (const DeckRun& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(work / c.name, c.text);
    Outcome r = run(c.name);
    const std::string l = log();
    EXPECT_EQ(r.status, c.status) << r.out << l;
    EXPECT_EQ(has(r.out, ": 0 errors, "), c.status == 0) << r.out;
    EXPECT_EQ(has(l, "Input not read or replaced: the model is not the one in the file"),
              c.status == 4)
        << l;
    if (*c.says) saidAt(l, c.says, c.where);
  }
}

// The text with its first from replaced by to.
std::string edited(std::string t, const std::string& from, const std::string& to) {
  const size_t at = t.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) t.replace(at, from.size(), to);
  return t;
}

// A bulk-data deck of one plate on three fixed grid points.
const char* const PLATE_BULK =
    "BEGIN BULK\n"
    "MAT1    1       210000.         0.3     7.85-9\n"
    "PSHELL  1       1       10.\n"
    "GRID    1               0.      0.      0.\n"
    "GRID    2               1000.   0.      0.\n"
    "GRID    3               1000.   1000.   0.\n"
    "CTRIA3  1       1       1       2       3\n"
    "SPC1    1       123456  1       THRU    3\n"
    "ENDDATA\n";

}  // namespace

void Batch::runCases(const std::vector<DeckCase>& cases) {
  for (const DeckCase& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(work / c.name, c.text);
    Outcome r = run(c.name);
    const std::string l = log();
    EXPECT_EQ(r.status, c.status) << r.out << l;
    EXPECT_EQ(has(r.out, ": 0 errors, "), c.status == 0) << r.out;
    EXPECT_FALSE(has(l, "zero division")) << l;
    if (*c.notSaid) {
      EXPECT_FALSE(has(l, c.notSaid)) << l;
    }
    if (!*c.says) continue;
    EXPECT_FALSE(has(r.out, c.says)) << "the log's, not standard output's\n" << r.out;
    const size_t at = c.where.empty() ? l.find(c.says) : saidAt(l, c.says, c.where);
    EXPECT_NE(at, std::string::npos) << c.says << "\n" << l;
    if (at != std::string::npos && c.once) {
      EXPECT_EQ(l.find(c.says, at + 1), std::string::npos) << "said once\n" << l;
    }
  }
}

TEST_F(Batch, everyExampleRunsToItsReport) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(ULK_EXAMPLES)) {
    if (e.path().extension() != ".i") continue;
    SCOPED_TRACE(e.path().filename().string());
    ++n;
    fs::copy_file(e.path(), work / e.path().filename(), fs::copy_options::overwrite_existing);
    Outcome r = run(e.path().filename().string());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(work / e.path().filename()), readFile(e.path())) << "the model is kept";
    // The one warning an example may give is the code check's note on a flange its rule
    // overrates (the cantilever's HE200A in S355).
    EXPECT_TRUE(has(r.out, ": 0 errors, ")) << r.out << log();
    const std::string l = log();
    auto count = [&l](const std::string& t) {
      int k = 0;
      for (size_t at = l.find(t); at != std::string::npos; at = l.find(t, at + 1)) ++k;
      return k;
    };
    EXPECT_EQ(count("Warning ("), count("flange between the compact and non-compact limits")) << l;
    fs::path report = work / e.path().filename().replace_extension(".o");
    EXPECT_TRUE(fs::is_regular_file(report));
    EXPECT_TRUE(has(r.out, "report " + report.string())) << r.out;
    EXPECT_TRUE(has(log(), "Run Solve")) << log();
    // Every example lists at least these.
    for (const char* title : {"List Joint Coordinates", "List Joint Displacements",
                              "List Support Reactions", "List Member UC"})
      EXPECT_TRUE(has(readFile(report), title)) << title;
  }
  EXPECT_GE(n, 5);
}

// One solve: its line in "err_esti.txt"; recording is off without a settings file, so the
// record file goes at exit and the run counter stays.
TEST_F(Batch, completedRunLeavesEstimateAndNoRecord) {
  writeFile(work / "m.i", MAST);
  Outcome r = run("m.i");
  ASSERT_EQ(r.status, 0) << r.err;
  auto est = lines(readFile(prg / "err_esti.txt"));
  ASSERT_EQ(est.size(), 1u);
  EXPECT_EQ(est[0].rfind("File ", 0), 0u) << est[0];
  EXPECT_TRUE(has(est[0], "m.i,   err estim: ")) << est[0];
  EXPECT_FALSE(fs::exists(prg / "1.rec"));
  EXPECT_FALSE(fs::exists(prg / "1.dbg"));
  EXPECT_TRUE(has(readFile(work / "m.o"), "List Joint Displacements"));
}

TEST_F(Batch, usageWithoutAModelFile) {
  writeFile(work / "notes.txt", "not a model\n");
  struct Case {
    bool batch;
    const char* args;
    const char* says;
  } cases[] = {
      {true, "", "usage: BATCHRUN=1 ulk"},
      {true, "notes.txt", "{notes.txt} is no model input file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Outcome r = run(c.args, c.batch);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(has(r.err, c.says)) << r.err;
    // The types a model is read from; a Stardyne file stops the run (status 3).
    EXPECT_TRUE(has(r.err, "*.std, *.sol, *.dat, *.bdf)")) << r.err;
    EXPECT_FALSE(has(r.err, ".stk")) << r.err;
  }
}

// A refused "Continue with value 1.0?" ends the program as an abort does.
// A model already holding joints and materials leaves no leak report under the sanitizers.
TEST_F(Batch, refusedZeroDivisionAborts) {
  struct {
    const char* name;
    const char* text;
  } decks[] = {{"zd.i", "sections Z: pipe od= 1e-60 wt= 1e-61\n"},
               {"zd2.i",
                "joints\n  A: 0 0 0\n  B: 0 0 5\n"
                "materials S1: e= 2.1e11 dens= 7850\n"
                "sections Z: pipe od= 1e-60 wt= 1e-61\n"}};
  for (auto& d : decks) {
    writeFile(work / d.name, d.text);
    Outcome r = run(d.name);
    EXPECT_EQ(r.status, 1) << d.name;
    EXPECT_FALSE(has(r.err, "Sanitizer")) << r.err;
    for (const char* say :
         {"Continue with value 1.0?: zero", "zero division refused: program ends"}) {
      EXPECT_TRUE(has(r.err, say)) << r.err;
      EXPECT_TRUE(has(log(), say)) << log();
    }
  }
}

TEST_F(Batch, stoppedRunsNameTheirCause) {
  struct Case {
    const char* name;
    const char* text;  // null: no file
    void (*prepare)(const fs::path& prg, const fs::path& work);
    std::string says;
    bool logged;  // the cause is in "msg.log" too
  } cases[] = {
      {"lib.i", "joints\n 1: 0 0 0\n 2: 1 0 0\nmembers\n M: 1 2 sec= IPE200\nlist joints\n",
       [](const fs::path& prg, const fs::path&) { fs::remove(prg / "sec_pro.txt"); },
       "scan stopped: a file could not be opened", true},
      {"gone.i", nullptr, nullptr, "scan stopped: {gone.i} could not be opened", true},
      {"log.i", MAST, [](const fs::path&, const fs::path& work) { block_file(work / "msg.log"); },
       "cannot write {msg.log}", false},
      {"out.i", MAST, [](const fs::path&, const fs::path& work) { block_file(work / "out.o"); },
       "cannot write {out.o}", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.text) writeFile(work / c.name, c.text);
    if (c.prepare) c.prepare(prg, work);
    Outcome r = run(c.name);
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(has(r.err, c.says)) << r.err;
    if (c.logged) {
      EXPECT_TRUE(has(log(), c.says)) << log();
    }
    std::error_code ec;
    fs::remove_all(work, ec);
    fs::create_directories(work);
  }
}

// Solved all the same, but a script must tell it from a good run: "completed with errors".
TEST_F(Batch, modelWithErrorsIsStillSolved) {
  std::string text = MAST;
  text.insert(text.find("loadings"), "joint load T: Fz= 5\n");
  writeFile(work / "err.i", text);
  Outcome r = run("err.i");
  EXPECT_EQ(r.status, 4) << r.err;
  EXPECT_TRUE(fs::is_regular_file(work / "err.o"));
  std::string l = log();
  size_t warn = l.find("*** cleanup model errors before solve ***");
  ASSERT_NE(warn, std::string::npos) << l;
  EXPECT_NE(l.find("Run Solve", warn), std::string::npos) << l;
}

// No reader for it, but a model type all the same: its output document is "<name>.o19", and
// the run says that nothing was read.
TEST_F(Batch, stardyneInputGetsItsOutputSuffix) {
  writeFile(work / "a.stk", "x\n");
  Outcome r = run("a.stk");
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_TRUE(has(r.err, "no reader for")) << r.err;
  EXPECT_TRUE(fs::is_regular_file(work / "a.o19"));
}

// A real STAAD structure: what the reader does not take are warnings, the model solves (its
// concrete has no yield stress, so no member is checked) and the input stays byte for byte.
// Its loads are not read: the run says so once per kind and ends as one with errors.
TEST_F(Batch, staadModelSolvesAndKeepsItsInput) {
  fs::path src = fs::path(ULK_TEST_DATA) / "../formats/staad/sim_Parking.std";
  std::string before = readFile(src.lexically_normal());
  ASSERT_FALSE(before.empty());
  writeFile(work / "parking.std", before);
  Outcome r = run("parking.std");
  EXPECT_EQ(r.status, 4) << r.err;
  EXPECT_TRUE(has(r.out, "parking.std: 1 errors, ")) << r.out << log();
  EXPECT_FALSE(has(r.out, ", 0 warnings")) << r.out;
  EXPECT_TRUE(has(log(), "FLOOR LOAD not read: 2 line(s) in the file")) << log();
  EXPECT_TRUE(has(log(), "Run Solve")) << log();
  EXPECT_TRUE(has(log(), "Material {CONCRETE} has no yield stress")) << log();
  EXPECT_EQ(readFile(work / "parking.std"), before);
}

// The user's model is never rewritten by a batch run: not a comment moved, not a line end
// changed. A comment inside a statement is read as blanks, on this run and every later one.
TEST_F(Batch, inputFileIsNeverRewritten) {
  std::string inner = MAST;
  inner.replace(inner.find("  M: F T"), 8, "members M: F /* a note */ T");
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"trail.i", std::string("units: m  // metres\n") + MAST},
      {"inner.i", inner},
      {"bom.i", std::string("\xEF\xBB\xBF") + MAST},
      {"bomcom.i", std::string("\xEF\xBB\xBF// a mast\n") + MAST},
      {"lf.i", std::string("// no final line end\r\n") + MAST + "list joints"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(work / c.name, c.text);
    for (int pass = 0; pass < 2; ++pass) {
      Outcome r = run(c.name);
      EXPECT_EQ(r.status, 0) << r.err << log();
      EXPECT_TRUE(has(r.out, ": 0 errors, 0 warnings")) << r.out << log();
      EXPECT_EQ(readFile(work / c.name), c.text);
    }
    EXPECT_TRUE(
        has(readFile(work / fs::path(c.name).replace_extension(".o")), "List Joint Displacements"));
  }
}

// A value the arithmetic cannot carry is refused at its statement's file and line, and the
// run goes on with the default: a model that is not the file's, so the run has errors.
TEST_F(Batch, outOfRangeValuesAreRefusedAtTheirLine) {
  struct Case {
    const char* name;
    const char* from;  // replaced in the material line
    const char* to;
    const char* says;
  } cases[] = {
      {"big.i", "e= 2.1e11", "e= 1e400", "Invalid real for {e}"},
      {"tiny.i", "Fy= 355e6", "Fy= 1e-320", "Invalid real for {Fy}"},
      {"nan.i", "dens= 7850", "dens= nan", "Invalid real for {dens}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = MAST;
    text.replace(text.find(c.from), std::strlen(c.from), c.to);
    writeFile(work / c.name, text);
    Outcome r = run(c.name);
    EXPECT_EQ(r.status, 4) << r.err << log();
    const std::string l = log();
    const size_t at = l.find(c.says);
    ASSERT_NE(at, std::string::npos) << l;
    EXPECT_NE(l.rfind(std::string("(") + c.name + " 4", at), std::string::npos) << l;
    EXPECT_FALSE(has(l, "zero division")) << l;
  }
}

// A run that would read nothing, or only part of its model, says why.
TEST_F(Batch, silentEmptyRunsNameTheirCause) {
  struct Case {
    const char* name;
    std::string text;  // empty: a folder of that name
    int status;
    const char* says;   // in the log
    const char* where;  // the location prefix of the report, or ""
  } cases[] = {
      {"open.i", std::string(MAST) + "/* not closed\nlist joints\n", 4,
       "Unclosed comment from line 11", "(open.i 11"},
      {"nul.i", std::string("joints\n  F: 0 0 0\0 fxyz\n", 23) + MAST, 4, "NUL byte",
       "(nul.i 2, 11)"},
      {"zeros.i", std::string(16, '\0'), 4, "NUL byte", "(zeros.i 1, 1)"},
      {"folder.i", "", 3, "Cannot read file {folder.i}", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.text.empty())
      fs::create_directories(work / c.name);
    else
      writeFile(work / c.name, c.text);
    Outcome r = run(c.name);
    EXPECT_EQ(r.status, c.status) << r.err << log();
    const std::string l = log();
    EXPECT_TRUE(has(l, c.says)) << l;
    EXPECT_TRUE(has(l, c.where)) << l;
    EXPECT_FALSE(has(r.out, ": 0 errors")) << r.out;
    if (c.status == 3) {
      EXPECT_TRUE(has(r.err, c.says)) << r.err;
    }
  }
}

// A ROSAP or bulk-data file whose lines are no card of its format reads, and names each such
// line at its place as not read: nothing is dropped in silence. Having read no joint, the run
// ends as one with errors.
TEST_F(Batch, cardFilesNameTheLinesTheyDoNotRead) {
  struct Case {
    const char* name;
    const char* says;
    const char* where;
  } cases[] = {
      {"a.sol", "Card {x} not read", "(a.sol 1"},
      {"a.dat", "Record {X} not read: 1 in the file", "(a.dat 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(work / c.name, "x\n");
    Outcome r = run(c.name);
    EXPECT_EQ(r.status, 4) << r.err << log();
    const std::string l = log();
    EXPECT_TRUE(has(l, c.says)) << l;
    EXPECT_TRUE(has(l, c.where)) << l;
    EXPECT_TRUE(has(l, "No joint read: the file holds no model")) << l;
    // The card's warning, the missing end card and the one that the model has errors; the card
    // lost is an error of the run as well.
    EXPECT_TRUE(has(r.out, ": 2 errors, 3 warnings")) << r.out;
  }
}

// A SACS deck (or a native file) whose input was lost in part or whole ends with exit status 4
// and a message at the line that was not read; the plain deck runs clean, and so does one whose
// text is only unusual (exit 0, a warning where it says something).
TEST_F(Batch, sacsDecksThatLoseInputExitFour) {
  const std::string deck =
      "OPTIONS      MN\n"
      "JOINT\n"
      "JOINT 1         0.     0.     0.                      111111\n"
      "JOINT 2         0.     0.     4.\n"
      "JOINT 3         6.     0.     4.\n"
      "JOINT 4         6.     0.     0.                      111111\n"
      "SECT\n"
      "SECT P1        TUB                                 32.4   1.\n"
      "GRUP\n"
      "GRUP COL P1                     21. 8.08 35.5                           7.85\n"
      "MEMBER\n"
      "MEMBER 1   2    COL\n"
      "MEMBER 2   3    COL\n"
      "MEMBER 4   3    COL\n"
      "LOAD\n"
      "LOADCNW\n"
      "LOAD   2             5.                                     GLOB JOIN\n"
      "END\n";
  auto edit = [&](const std::string& from, const std::string& to) {
    std::string t = deck;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  auto each_line = [&](auto f) {
    std::string t;
    for (const std::string& l : lines(deck))
      if (!l.empty()) t += f(l);
    return t;
  };
  struct Case {
    const char* name;
    std::string text;
    int status;
    const char* says;   // in the log
    const char* where;  // the location of the report
  } cases[] = {
      {"plain.sac", deck, 0, "", ""},
      {"indented.sac", each_line([](const std::string& l) { return " " + l + "\n"; }), 4,
       "No joint read: the file holds no model", "(indented.sac)"},
      {"lower.sac", each_line([](std::string l) {
         for (char& c : l) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
         return l + "\n";
       }),
       4, "No joint read: the file holds no model", "(lower.sac)"},
      // Old Mac line ends: the deck as it stands.
      {"cr.sac", each_line([](const std::string& l) { return l + "\r"; }), 0, "", ""},
      {"group.sac", edit("MEMBER 2   3    COL", "MEMBER 2   3    XX "), 4, "Unknown group {XX}",
       "(group.sac 13, 17)"},
      {"noname.sac", edit("LOADCNW", "LOADCN"), 4,
       "LOADCN without its name: its load cards are not read", "(noname.sac 16, 1)"},
      {"comma.sac", edit("JOINT 2         0.", "JOINT 2        2,5"), 4,
       "Invalid real {2,5}: the card is refused", "(comma.sac 4, 12)"},
      {"hex.sac", edit("JOINT 2         0.", "JOINT 2       0x10"), 4,
       "Invalid real {0X10}: the card is refused", "(hex.sac 4, 12)"},
      // Units the deck does not say: every number read as SI (E = 21 Pa).
      {"units.sac", edit("OPTIONS      MN", "OPTIONS      mn"), 4, "Unknown units {mn}",
       "(units.sac 1, 14)"},
      {"nooptions.sac", edit("OPTIONS      MN\n", ""), 4, "Missing unit card {OPTIONS}",
       "(nooptions.sac 1)"},
      // A card no reader knows: a load lost, or a line of no use, both said and counted.
      {"laod.sac", edit("LOAD   2", "LAOD   2"), 4, "Card {LAOD} not read", "(laod.sac 17, 1)"},
      {"gru.sac", edit("MEMBER\n", "GRU  XX  P1\nMEMBER\n"), 4, "Card {GRU} not read",
       "(gru.sac 11, 1)"},
      {"indented.sac", edit("MEMBER 2   3", " MEMBER 2   3"), 4, "Indented card {MEMBER} not read",
       "(indented.sac 13, 2)"},
      // A group or section card refused for its name or kind is lost with what it defines.
      {"grupname.sac", edit("MEMBER\n", "GRUP     P1                     21. 8.08 35.5\nMEMBER\n"),
       4, "Missing grup name", "(grupname.sac 11, "},
      {"secttype.sac",
       edit("GRUP\n", "SECT P2        XXX                                 32.4   1.\nGRUP\n"), 4,
       "Unknown section type 8{XXX}", "(secttype.sac 9, "},
      // A tab is read as expanded, said at its column; -10.25 typed off its columns is read
      // as they hold it (Fx -10 and Fy 25, Fx -10.2 and Fy 5): the text cannot tell it from
      // two full fields.
      {"tab.sac", edit("GRUP COL P1     ", "GRUP COL P1\t"), 0,
       "Tab at column 12 expanded to column 16", "(tab.sac 10, 12)"},
      {"trailTab.sac", edit("LOADCNW\n", "LOADCNW\t\n"), 0, "", ""},
      {"runon.sac", edit("LOAD   2             5.", "LOAD   2           -10.25"), 0, "", ""},
      {"runon2.sac", edit("LOAD   2             5.", "LOAD   2            -10.25"), 0, "", ""},
      // Values that ended the run in the zero-division abort (exit 1, no report).
      {"wf0.sac",
       edit("TUB                                 32.4   1.",
            "WF                                   0.0  1.5  30.0  1.0"),
       4, "missing or invalid data for {wflange}", "(wf0.sac 8, 50)"},
      {"wall.sac",
       edit("GRUP COL P1                     21.", "GRUP COL           32.41.E-30  21."), 4,
       "is below 1e-06 m: the card is refused", "(wall.sac 10, 24)"},
      {"far.i",
       [] {
         std::string t = MAST;
         t.replace(t.find("T: 0 0 4"), 8, "T: 0 0 1e99");
         return t;
       }(),
       4, "coordinate 1e+99 m lies beyond", "(far.i 3"},
      // The native reader drops the joint just so.
      {"hex.i",
       [] {
         std::string t = MAST;
         t.replace(t.find("T: 0 0 4"), 8, "T: 0x10 0 4");
         return t;
       }(),
       4, "Invalid real {0X10}", "(hex.i 3, "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(work / c.name, c.text);
    Outcome r = run(c.name);
    EXPECT_EQ(r.status, c.status) << r.err << log();
    EXPECT_FALSE(has(r.err, "try to save edited files")) << r.err;
    if (!c.status && !c.says[0]) {
      EXPECT_TRUE(has(r.out, ": 0 errors, 0 warnings")) << r.out << log();
      continue;
    }
    if (!c.status) {
      EXPECT_TRUE(has(r.out, ": 0 errors, 1 warnings")) << r.out << log();
    }
    saidAt(log(), c.says, c.where);
  }
}

// A STAAD frame of three members and a ROSAP one of two, read clean.
const char* const STAAD_FRAME =
    "STAAD SPACE\nUNIT METER KN\nJOINT COORDINATES\n1 0 0 0; 2 0 4 0; 3 6 4 0; 4 6 0 0;\n"
    "MEMBER INCIDENCES\n1 1 2; 2 2 3; 3 3 4;\nMEMBER PROPERTY AMERICAN\n"
    "1 TO 3 PRIS YD 0.3 ZD 0.3\nDEFINE MATERIAL START\nISOTROPIC ST\nE 2.1E8\n"
    "POISSON 0.3\nEND DEFINE MATERIAL\nCONSTANTS\nMATERIAL ST ALL\nBETA 0 ALL\n"
    "SUPPORTS\n1 4 FIXED\nFINISH\n";
const char* const ROSAP_FRAME =
    "310 1                   0       0       0\n"
    "310 2                   0       0       4\n"
    "310 3                   6       0       4\n"
    "421 S1  210000  0.3     7850    355\n"
    "422 COL     P 406   12\n"
    "424 00001 1       2                            S1   COL\n"
    "424 00002 2       3                            S1   COL\n"
    "990 END OF DATASET\n";

// Input the run dropped or replaced with a default is said at its place, and the run ends as
// one with errors: exit 4, never "completed without errors" for a model that is not the file's.
// Each base deck runs clean; each case damages one line of it.
TEST_F(Batch, lostOrReplacedInputExitsFour) {
  const std::string staad = STAAD_FRAME, rosap = ROSAP_FRAME;
  const std::string bulk = PLATE_BULK;
  auto edit = [](std::string t, const std::string& from, const std::string& to) {
    const size_t at = t.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) t.replace(at, from.size(), to);
    return t;
  };
  const std::string mast = MAST;
  struct Case {
    const char* name;
    std::string text;
    const char* says;   // in the log; empty for a deck that runs clean
    const char* where;  // the location of the report
  } cases[] = {
      {"plain.i", mast, "", ""},
      {"plain.std", staad, "", ""},
      {"plain.sol", rosap, "", ""},
      // Plates carry weight but no stiffness: a bulk-data model is never the file's.
      {"plain.dat", bulk, "1 plate(s) carry weight but no stiffness: not in the analysis",
       "(plain.dat)"},
      // Output commands and what follows the analysis add nothing to the model.
      {"print.std", edit(staad, "SUPPORTS", "PRINT MEMBER INFO\nSUPPORTS"), "", ""},
      {"design.std", edit(staad, "FINISH", "PERFORM ANALYSIS\nCODE AISC\nCHECK CODE ALL\nFINISH"),
       "Design command {CHECK CODE} not read: 1 line(s) in the file", ""},
      // STAAD as STAAD writes it: the material's kind, strength and shear modulus, a design with
      // its yield stress for all members, library names in any case, a line broken after a
      // number.
      {"material.std",
       edit(staad, "POISSON 0.3\n", "POISSON 0.3\nTYPE STEEL\nSTRENGTH FY 355000\nG 8.1E7\n"), "",
       ""},
      {"param.std",
       edit(staad, "FINISH",
            "PERFORM ANALYSIS\nPARAMETER 1\nCODE AISC\nFYLD 355000 ALL\nRATIO 1.0 ALL\n"
            "TRACK 2 ALL\nCHECK CODE ALL\nFINISH"),
       "Design command {TRACK} not read: 1 line(s) in the file", ""},
      {"lower.std", edit(staad, "PRIS YD 0.3 ZD 0.3", "TABLE ST w12x26"), "", ""},
      {"contnum.std",
       edit(edit(staad, "PRIS YD 0.3 ZD", "PRIS YD 0.3 -\nZD"), "4 6 0 0;", "4 6 -\n0 0;"), "",
       ""},
      // Solver settings hold nothing of the model (grid points alone have no plate).
      {"param.dat",
       "BEGIN BULK\nPARAM   POST    -1\nGRID    1               0.      0.      0.\nENDDATA\n",
       "Record {PARAM} not read: 1 in the file", ""},
      // Native: unit words, statements not read, values refused or not used.
      {"unit.i", "units: kNN kNm m\n" + mast, "Unknown unit {kNN}", "(unit.i 1, 1)"},
      {"unitmm.i", "units: mmm\n" + mast, "Unknown unit {mmm}", "(unitmm.i 1, 1)"},
      {"dead.i", edit(mast, "joint load", "dead wieght\njoint load"), "Missing command",
       "(dead.i 9, 1)"},
      {"block.i", edit(mast, "  M: F T", "units: m\n  M: F T"), "Missing command",
       "(block.i 8, 3)"},
      {"jointx.i", edit(mast, "joint load T", "jointX load T"), "Param {= T} not used",
       "(jointx.i 9, 1)"},
      {"ang.i", edit(mast, "mat= S\n", "mat= S ang= 9O\n"), "Invalid real for {ang}",
       "(ang.i 7, 3)"},
      {"fy.i", edit(mast, "Fy= 355e6", "Fy= 27S"), "Invalid real for {Fy}", "(fy.i 4, 1)"},
      {"e.i", edit(mast, "e= 2.1e11", "e= 21OOOO"), "Invalid real for {e}", "(e.i 4, 1)"},
      {"dens.i", edit(mast, "dens= 7850", "dens= -7850"), "for {dens} must be > 0",
       "(dens.i 4, 1)"},
      {"dxx.i", edit(mast, "joint load T: Fx= 1000", "member load M: fx= 1000 dxx= 1"),
       "Param {dxx= 1} not used", "(dxx.i 9, 1)"},
      // A lone CR ends a line: both statements are read.
      {"cr.i", edit(mast, "joints\n", "joints\r"), "", ""},
      // One member of the list unknown: its load is lost though the others are made.
      {"memload.i", edit(mast, "joint load T: Fx= 1000", "member load M X: fx= 1000"),
       "Unknown member {X}", "(memload.i 9, "},
      {"noval.i", edit(mast, "mat= S\n", "mat= S ang= \n"), "Param {ang=} without a value",
       "(noval.i 7, "},
      {"loadlist.i", edit(mast, "joint load T:", "joint load T X:"), "Unknown joint {X}",
       "(loadlist.i 9, "},
      {"wall.i", edit(mast, "wt= 0.01", "wt= 0.2"), "WT limited to OD/2", "(wall.i 5, 1)"},
      // STAAD: a unit word, refused values, loads the reader does not take.
      {"unit.std", edit(staad, "UNIT METER KN", "UNIT CMM KN"), "Unknown unit {CMM}",
       "(unit.std 2, 1)"},
      {"beta.std", edit(staad, "BETA 0", "BETA 9O"), "Invalid real {9O}", "(beta.std 16, 1)"},
      {"poisson.std", edit(staad, "POISSON 0.3", "POISSON 0x10"), "Invalid real {0X10}",
       "(poisson.std 12, 1)"},
      // A unit change may stand between the loads.
      {"loads.std",
       edit(staad, "FINISH", "LOAD 1 WIND\nUNIT KN CM\nJOINT LOAD\n2 FX 10\n3 FX 10\nFINISH"),
       "JOINT LOAD not read: 3 line(s) in the file", "(loads.std 21)"},
      {"enddef.std",
       edit(staad, "CONSTANTS\n",
            "DEFINE MATERIAL START\nISOTROPIC ST\nE 2.1E8\nPOISSON 0.3\nNED DEFINE MATERIAL\n"
            "CONSTANTS\n"),
       "Command word {DEFINE} inside DEFINE MATERIAL", "(enddef.std 18, 1)"},
      // A member-wise constant: no material takes it, the members keep theirs.
      {"constants.std", edit(staad, "CONSTANTS\n", "CONSTANTS\nE 2.0E8 ALL\n"),
       "{E} given to no material: not applied", "(constants.std 15, 1)"},
      // A material or property assignment refused leaves the members with another one.
      {"matkey.std", edit(staad, "MATERIAL ST ALL", "MATERIAL ST A LL"),
       "Missing keyword 'ALL' or 'MEMBer'", "(matkey.std 15, 1)"},
      {"prop.std", edit(staad, "PRIS YD 0.3 ZD 0.3", "PRIS XD 0.3 ZD 0.3"),
       "Unknown member property spec", "(prop.std 8, 1)"},
      {"nuit.std", edit(staad, "UNIT METER KN", "NUIT METER KN"), "Missing command",
       "(nuit.std 2, 1)"},
      {"support.std", edit(staad, "1 4 FIXED", "1 4 FIXD"), "Missing FIXED or PINNED",
       "(support.std 18, 1)"},
      {"supjoint.std", edit(staad, "1 4 FIXED", "1 9 FIXED"), "Unknown joint {9}",
       "(supjoint.std 18, 1)"},
      {"self.std", edit(staad, "FINISH", "LOAD 1 DEAD\nSELFWEIGHT Y -1\nFINISH"),
       "SELFWEIGHT not applied", "(self.std 20, 1)"},
      {"ky.std",
       edit(staad, "FINISH", "PERFORM ANALYSIS\nPARAMETER 1\nFYLD 355000 ALL\nKY 1.2 MEMB 1\nFINISH"),
       "Buckling data {KY} not read: 1 line(s) in the file", "(ky.std 22)"},
      {"strength.std", edit(staad, "POISSON 0.3\n", "POISSON 0.3\nSTRENGTH FY 355000 FU 470000\n"),
       "STRENGTH {FU} not read: 1 line(s) in the file", "(strength.std 13)"},
      {"after.std", staad + "JOINT COORDINATES\n5 9 9 9\n",
       "Lines after FINISH not read: 2 in the file", "(after.std 20)"},
      // ROSAP: a card not read, supports the reader does not take.
      {"card.sol", rosap + "4Z4 00003 3       1                            S1   COL\n",
       "Card {4Z4} not read", "(card.sol 8, 1)"},
      {"sup.sol", rosap + "431 00010      1   D   A\n431 00020      3   D   A\n",
       "Card {431} not read (supports): 2 in the file", "(sup.sol 8, 1)"},
      // Bulk data: records not read, whatever their form.
      {"cbar.dat",
       edit(bulk, "ENDDATA", "CBAR    9       1       1       2       0.      1.\nENDDATA"),
       "Record {CBAR} not read: 1 in the file", "(cbar.dat 9, 1)"},
      {"include.dat", edit(bulk, "ENDDATA", "INCLUDE more.dat\nENDDATA"), "INCLUDE not read",
       "(include.dat 9, 1)"},
      {"free.dat", edit(bulk, "ENDDATA", "GRID,8,,0.,2000.,0.\nENDDATA"),
       "Free-field record {GRID} not read", "(free.dat 9, 1)"},
      {"spc.dat", edit(bulk, "1       THRU    3", "1       2       9"),
       "Failed to set fixity (123456) for joint {9}", "(spc.dat 8, 41)"},
      {"mid.dat", edit(bulk, "PSHELL  1       1 ", "PSHELL  1       7 "), "Unknown material {7}",
       "(mid.dat 3, 17)"},
      {"cid.dat",
       edit(bulk, "ENDDATA", "FORCE   1       3       5       1000.   1.      0.      0.\nENDDATA"),
       "Coordinate system CID {5} of FORCE not applied: basic taken", "(cid.dat 9, 25)"},
      {"after.dat", bulk + "GRID    8               0.      2000.   0.\n",
       "Lines after ENDDATA not read", "(after.dat 10, 1)"},
      {"large.dat",
       edit(bulk, "ENDDATA", "GRID*                  8               0              1.\nENDDATA"),
       "Large-field record {GRID} not read", "(large.dat 9, 1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(work / c.name, c.text);
    Outcome r = run(c.name);
    const std::string l = log();
    if (!*c.where) {
      EXPECT_EQ(r.status, 0) << r.out << l;
      EXPECT_TRUE(has(r.out, ": 0 errors, ")) << r.out;
      EXPECT_TRUE(has(l, c.says)) << l;
      continue;
    }
    EXPECT_EQ(r.status, 4) << r.out << l;
    EXPECT_FALSE(has(r.out, ": 0 errors, ")) << r.out;
    EXPECT_TRUE(has(l, "Input not read or replaced: the model is not the one in the file")) << l;
    saidAt(l, c.says, c.where);
  }
}

// What a reader does not take ends the run as lost input, said once per kind or at its field:
// load cards of kinds no loads are made of, a file cut short of its end card, a material value
// replaced by its default, a section larger than any structure. The tower written by our own
// SACS and StruCAD3D writers is the base of the card cases, and runs clean as written.
TEST_F(Batch, inputTheReadersDoNotTakeExitsFour) {
  writeFile(work / "tower.i", readFile(fs::path(ULK_EXAMPLES) / "tower.i") +
                                  "file save as t.sac\nfile save as t.str\n");
  ASSERT_EQ(run("tower.i").status, 0) << log();
  const std::string sac = readFile(work / "t.sac"), str = readFile(work / "t.str");
  // The text with the line add put behind the line that holds after.
  auto with = [](const std::string& t, const std::string& after, const std::string& add) {
    const size_t at = t.find(after);
    EXPECT_NE(at, std::string::npos) << after;
    const size_t eol = t.find('\n', at) + 1;
    return t.substr(0, eol) + add + t.substr(eol);
  };
  // Columns c1..c2 of the first line that begins with head, the text right-aligned in them.
  auto field = [](std::string t, const std::string& head, int c1, int c2, const std::string& v) {
    const size_t at = t.find("\n" + head) + 1;
    const size_t eol = t.find('\r', at);
    std::string l = t.substr(at, eol - at);
    if (l.size() < static_cast<size_t>(c2)) l.resize(static_cast<size_t>(c2), ' ');
    l.replace(static_cast<size_t>(c1 - 1), static_cast<size_t>(c2 - c1 + 1),
              std::string(static_cast<size_t>(c2 - c1 + 1) - v.size(), ' ') + v);
    return t.replace(at, eol - at, l);
  };
  // The text cut behind its n-th line that begins with head.
  auto cut = [](const std::string& t, const std::string& head, int n) {
    size_t at = 0;
    for (int k = 0; k < n; ++k) at = t.find("\n" + head, at) + 1;
    return t.substr(0, t.find('\n', at) + 1);
  };
  auto before_end = [](const std::string& t, const std::string& add) {
    const size_t at = t.rfind("\nEND") + 1;
    return t.substr(0, at) + add + t.substr(at);
  };
  auto lineNo = [](const std::string& t) {
    return std::to_string(std::count(t.begin(), t.end(), '\n'));
  };
  const std::string staad =
      "STAAD SPACE\nUNIT METER KN\nJOINT COORDINATES\n1 0 0 0; 2 0 4 0\n3 6 4 0; 4 6 0 0\n"
      "MEMBER INCIDENCES\n1 1 2; 2 2 3; 3 3 4;\nMEMBER PROPERTY AMERICAN\n"
      "1 TO 3 PRIS YD 0.3 ZD 0.3\nDEFINE MATERIAL START\nISOTROPIC ST\nE 2.1E8\n"
      "POISSON 0.3\nEND DEFINE MATERIAL\nCONSTANTS\nMATERIAL ST ALL\n"
      "SUPPORTS\n1 4 FIXED\nFINISH\n";
  const std::string rosap =
      "310 1                   0       0       0\n"
      "310 2                   0       0       4\n"
      "421 S1  210000  0.3     7850    355\n"
      "422 COL     P 406   12\n"
      "424 00001 1       2                            S1   COL\n"
      "990 END OF DATASET\n";
  const std::string mast = MAST;
  const std::string surfld = "SURFLD  1   2   3        1.\r\n";
  const std::string cutSac = cut(sac, "LOAD ", 6), cutStd = cut(staad, "1 0 0 0", 1);
  runCases({
      {"plain.sac", sac, 0, "", ""},
      {"plain.str", str, 0, "", ""},
      {"plain.std", staad, 0, "", ""},
      {"plain.sol", rosap, 0, "", ""},
      // Comments after the end card end no file early: the file is whole.
      {"endcom.sac", sac + "* checked by J. Doe\r\n", 0, "", ""},
      {"endcom.str", str + "$ issue B\r\n   \r\n", 0, "", ""},
      {"endcom.sol", rosap + "* end\n", 0, "", ""},
      // Loads of kinds the reader makes none of: once per kind, with their number.
      {"surfld.sac", with(sac, "LOADCN   1", surfld + surfld), 4,
       "Card {SURFLD} not read (surface loads): 2 in the file", "(surfld.sac 55, 1)"},
      {"surfld.str", with(str, "LOADCN   1", surfld), 4,
       "Card {SURFLD} not read (surface loads): 1 in the file", "(surfld.str 56, 1)"},
      {"curr.sac", with(sac, "LOADCN   2", "CURR    0.    1.  90.\r\n"), 4,
       "Card {CURR} not read (currents): 1 in the file", "(curr.sac 72, 1)"},
      {"wave.sac",
       with(sac, "LOADCN   1",
            "WAVE    STOK    6.   30.   12.            0.  -30.D     0.    0.  1.\r\n"),
       4, "Wave LOAD not implemented: the wave is computed, the loads of 1 WAVE card(s)",
       "(wave.sac 55, 1)"},
      {"lcomb.sac", before_end(sac, "LCOMB C1     1 1.0   2 1.0\r\n"), 4,
       "Card {LCOMB} not read (load combinations, not computed): 1 in the file",
       "(lcomb.sac 113, 1)"},
      {"ldcomb.sac", before_end(sac, "LDCOMBC2     1 1.0\r\nLDCOMBC3     2 1.0\r\n"), 4,
       "Card {LDCOMB} not read (load combinations, not computed): 2 in the file",
       "(ldcomb.sac 113, 1)"},
      // A file cut short: at its last line.
      {"cut.sac", cutSac, 4, "the file ends without its END card: it may be cut short",
       "(cut.sac " + lineNo(cutSac) + ")"},
      {"cut.str", cut(str, "MEMBER", 3), 4, "the file ends without its END card",
       "(cut.str " + lineNo(cut(str, "MEMBER", 3)) + ")"},
      {"cut.std", cutStd, 4, "the file ends without its END card", "(cut.std 4)"},
      {"cut.sol", cut(rosap, "424", 1), 4, "the file ends without its END card", "(cut.sol 5)"},
      {"cut.dat", cut(PLATE_BULK, "SPC1", 1), 4, "the file ends without its END card",
       "(cut.dat 8)"},
      // A value below 0 replaced by its default; 0 asks for the default and is no loss.
      {"fy.sac", field(sac, "GRUP 001", 41, 45, "-35.5"), 4, "Value {-35.5}<= 0 at column [41..45]",
       "(fy.sac 10, 41)"},
      {"e.sac", field(sac, "GRUP 001", 31, 35, "-21."), 4, "Value {-21.}<= 0 at column [31..35]",
       "(e.sac 10, 31)"},
      {"g.sac", field(sac, "GRUP 002", 36, 40, "-8.08"), 4, "Value {-8.08}<= 0 at column [36..40]",
       "(g.sac 11, 36)"},

      // A section larger than any structure, refused at its field (not the zero-division abort).
      {"od.sac", field(sac, "SECT   1_LEG", 50, 55, "1e22"), 4,
       "Dimension 1e+20 m at column [50..55] is beyond 1000 m: the card is refused",
       "(od.sac 6, 50)"},
      {"od.i",
       [&] {
         std::string t = mast;
         t.replace(t.find("od= 0.3"), 7, "od= 1e20");
         return t;
       }(),
       4, "Section {P}: dimension 1e+20 m is beyond 1000 m: the section is refused", "(od.i 5"},
      {"od.std",
       [&] {
         std::string t = staad;
         t.replace(t.find("YD 0.3"), 6, "YD 2000");
         return t;
       }(),
       4, "YD or ZD beyond 1000 m: the section is refused", "(od.std 9"},
      // A load card whose loading was refused: said at its line.
      {"loadcn.sac", field(sac, "LOADCN   1", 7, 10, "1/2"), 4, "missing LOADCN card",
       "(loadcn.sac 56, ", "", false},
      // The writer's note on a density typed in kg/m3 where lb/ft3 are read: in the log at the
      // statement that asked.
      {"rack.i",
       [&] {
         std::string t = readFile(fs::path(ULK_EXAMPLES) / "rack_imperial.i");
         t.replace(t.find("dens= 490"), 9, "dens= 7850");
         return t + "file save as r.i\n";
       }(),
       0, "check correct density for imperial units", "(rack.i 37"},
  });
}

// A section the readers accept never ends the run in the zero-division abort: one without a
// shear area or modulus (a prism of properties only, as our writers write one) is solved and
// says once which stresses it cannot check; a wide flange no deeper than its two flanges has no
// web and is refused at its statement or field.
TEST_F(Batch, sectionsWithoutAValueNeverAbort) {
  const std::string mast = MAST;
  auto sec = [&](const std::string& to) { return edited(mast, "pipe od= 0.3 wt= 0.01", to); };
  auto sect = [](bool sacs, const char* code,
                 std::initializer_list<std::pair<int, std::string>> f) {
    std::string c = cardOf(SACS_SECT, "SECT", {{SCT_NAME, "S1"}, {SCT_CODE, code}});
    for (const auto& [k, t] : f) c = cardOf(SACS_SECT, c.c_str(), {{k, t}});
    return scadDeck(sacs, c);
  };
  const char* lacksAll = "Section {P} has no Ay, Az, Sy, Sz: the stresses that need them are not";
  const char* depth = "Section {P}: depth d at or below its two flange thicknesses: the section";
  const char* cardDepth = "at or below the two flange thicknesses: the card is refused";
  runCases({
      {"prism.i", sec("prismatic ax= 0.01 ix= 2e-4 iy= 1e-4 iz= 1e-4"), 0, lacksAll, ""},
      {"shear.i", sec("prismatic ax= 0.01 ix= 2e-4 iy= 1e-4 iz= 1e-4 ay= 5e-3 az= 5e-3"), 0,
       "Section {P} has no Sy, Sz: the stresses", "", "has no Ay"},
      {"pri.sac",
       sect(true, "PRI",
            {{SCT_AX, "120."}, {SCT_IX, "4000."}, {SCT_IY, "30000."}, {SCT_IZ, "9000."}}),
       0, "Section {S1} has no Ay, Az, Sy, Sz", ""},
      {"pri.str",
       sect(false, "PRI",
            {{SCT_AX, "12000."}, {SCT_IX, "4.e7"}, {SCT_IY, "3.e8"}, {SCT_IZ, "9.e7"}}),
       0, "Section {S1} has no Ay, Az, Sy, Sz", ""},
      // The web's height is the depth less both flanges: none at the limit, some just inside.
      {"wf.i", sec("wflange d= 0.037 bf= 0.3 tf= 0.019 tw= 0.01"), 4, depth, "(wf.i 5"},
      {"wfat.i", sec("wflange d= 0.5 bf= 0.3 tf= 0.25 tw= 0.01"), 4, depth, "(wfat.i 5"},
      {"wfin.i", sec("wflange d= 0.50001 bf= 0.3 tf= 0.25 tw= 0.01"), 0, "", "", "depth d"},
      {"wf.sac",
       sect(true, "WF", {{SCT_D1, "30."}, {SCT_D2, "1.9"}, {SCT_D3, "3.8"}, {SCT_D4, "1.1"}}), 4,
       cardDepth, "(wf.sac 6, 61)"},
      {"wfin.sac",
       sect(true, "WF", {{SCT_D1, "30."}, {SCT_D2, "1.9"}, {SCT_D3, "3.81"}, {SCT_D4, "1.1"}}), 0,
       "", "", cardDepth},
      {"wf.str",
       sect(false, "WF", {{SCT_D1, "300."}, {SCT_D2, "19."}, {SCT_D3, "38."}, {SCT_D4, "11."}}), 4,
       cardDepth, "(wf.str 6, 61)"},
  });
}

// A value the reader replaced by its default is input lost (exit 4), said at its field; a 0
// that is the field's own way of asking for the default is read without a word.
TEST_F(Batch, valuesReplacedByADefaultCount) {
  auto pgrup = [](const char* thk, const char* e, const char* nu, const char* den) {
    return "PGRUP\n" +
           cardOf(SACS_PGRUP, "PGRUP",
                  {{PGR_NAME, "PL1"},
                   {PGR_THK, thk},
                   {PGR_E, e},
                   {PGR_NU, nu},
                   {PGR_FY, "35.5"},
                   {PGR_DEN, den}}) +
           "\n";
  };
  auto pg = [&](const char* thk, const char* e, const char* nu, const char* den) {
    return scadDeck(true, "", "111111", pgrup(thk, e, nu, den));
  };
  const std::string grup0 = edited(scadDeck(true), "21. 8.08 35.5", " 0.   0.   0.");
  auto memLoad = [](const char* axes) {
    return cardOf(SACS_MEMLOAD, "LOAD",
                  {{LM_DIR, "Z"},
                   {LM_A, "1"},
                   {LM_B, "2"},
                   {LM_X, "0."},
                   {LM_P1, "1."},
                   {LM_DX, "5."},
                   {LM_P2, "1."},
                   {LM_AXES, axes},
                   {LM_KIND, "UNIF"}}) +
           "\n";
  };
  runCases({
      {"pgrup.sac", pg("1.2", "21.", "0.3", "7.85"), 0, "", ""},
      {"thk.sac", pg("-1.2", "21.", "0.3", "7.85"), 4,
       "Value {-1.2}<= 0 at column [11..16], default {1.000e-03} used", "(thk.sac 10, 11)"},
      // No plate is 0 thick: the 1 mm taken is no value of the deck either.
      {"thk0.sac", pg("0.", "21.", "0.3", "7.85"), 4, "Value {0.}<= 0 at column [11..16]",
       "(thk0.sac 10, 11)"},
      {"pge.sac", pg("1.2", "-21.", "0.3", "7.85"), 4, "Value {-21.}<= 0 at column [18..23]",
       "(pge.sac 10, 18)"},
      {"pgden.sac", pg("1.2", "21.", "0.3", "-7.85"), 4, "Value {-7.85}< 0 at column [73..80]",
       "(pgden.sac 10, 73)"},
      {"pgnu0.sac", pg("1.2", "21.", "0.", "7.85"), 0, "", "", "Value {0.}"},
      {"grup0.sac", grup0, 0, "", "", "Value {0.}"},
      {"e.sol", rosapDeck("", {"-210000", "0.3", "7850", "355"}), 4,
       "Value {-210000}<= 0 at column [9..16]", "(e.sol 4, 9)"},
      {"nu.sol", rosapDeck("", {"210000", "-0.3", "7850", "355"}), 4,
       "Value {-0.3}<= 0 at column [17..24]", "(nu.sol 4, 17)"},
      {"fy.sol", rosapDeck("", {"210000", "0.3", "7850", "-355"}), 4,
       "Value {-355}<= 0 at column [33..40]", "(fy.sol 4, 33)"},
      {"fy0.sol", rosapDeck("", {"210000", "0.3", "7850", "0"}), 0,
       "Value {0}<= 0 at column [33..40]", "(fy0.sol 4, 33)"},
      // A member load's axes word misread as GLOBAL acts in other directions.
      {"memv.sac", scadDeck(true, "", "111111", "", memLoad("MEMV")), 4,
       "Unknown member load axes, GLOBAL assumed", "(memv.sac 14, 61)"},
      {"memb.sac", scadDeck(true, "", "111111", "", memLoad("MEMB")), 0, "", "", "axes"},
  });
}

// What the solve cannot take is no model of the file: a pile head taken as a pin, plates and
// shells that carry weight but no stiffness.
TEST_F(Batch, supportsAndPlatesTheSolveDoesNotTakeCount) {
  const char* pile = "Pile head NOT implemented, assumed pinned";
  const char* plates = "1 plate(s) carry weight but no stiffness: not in the analysis";
  // The column's base on a support of code fix, its top fixed: the pin alone leaves it stable.
  auto piled = [](bool sacs, const char* fix) {
    auto top = [](const char* f) {
      return cardOf(SACS_JOINT, "JOINT",
                    {{JOI_NAME, "2"}, {JOI_X, "0."}, {JOI_Y, "0."}, {JOI_Z, "5."}, {JOI_FIX, f}});
    };
    return edited(scadDeck(sacs, "", fix), top(""), top("111111"));
  };
  const std::string joint3 =
      cardOf(SACS_JOINT, "JOINT",
             {{JOI_NAME, "3"}, {JOI_X, "4."}, {JOI_Y, "0."}, {JOI_Z, "5."}, {JOI_FIX, "111111"}}) +
      "\n";
  const std::string pgrup =
      "PGRUP\n" +
      cardOf(SACS_PGRUP, "PGRUP", {{PGR_NAME, "PL1"}, {PGR_THK, "1.2"}, {PGR_E, "21."}}) + "\n";
  auto plate = [](const char* thk) {
    return "PLATE\n" +
           cardOf(SACS_PLATE, "PLATE",
                  {{PLA_NAME, "P1"},
                   {PLA_J1, "1"},
                   {PLA_J2, "2"},
                   {PLA_J3, "3"},
                   {PLA_GRP, "PL1"},
                   {PLA_THK, thk}}) +
           "\n";
  };
  runCases({
      {"pile.sac", piled(true, "222222"), 4, pile, "(pile.sac 3, 55)"},
      {"pilehd.sac", piled(true, "PILEHD"), 4, pile, "(pilehd.sac 3, 55)"},
      {"pilehd.str", piled(false, "PILEHD"), 4, pile, "(pilehd.str 3, 55)"},
      {"pinned.sac", piled(true, "PINNED"), 0, "", "", pile},
      {"fixed.sac", scadDeck(true), 0, "", "", pile},
      {"plate.sac", scadDeck(true, "", "111111", pgrup, "", joint3, plate("")), 4, plates,
       "(plate.sac)"},
      {"plate.str", scadDeck(false, "", "111111", pgrup, "", joint3, plate("")), 4, plates,
       "(plate.str)"},
      {"plate.dat", PLATE_BULK, 4, plates, "(plate.dat)"},
      {"force.dat",
       edited(PLATE_BULK, "ENDDATA",
              "FORCE   1       3       0       1000.   1.      0.      0.\nENDDATA"),
       4, "Nothing to solve: no member but plates and solids, which have no stiffness", ""},
  });
}

// The readers' own rules: every section dimension beyond 1000 m is refused, in every reader
// and field, and 1000 m itself is not; a misspelt options card counts; a DOS end-of-file byte
// behind the last line is no card; bulk data's own exponent form reads without a word, and its
// records above BEGIN BULK are said; a native number longer than a value holds is said whole.
TEST_F(Batch, readersKeepTheirOwnLimitsAndMarks) {
  const std::string mast = MAST;
  auto sec = [&](const std::string& to) { return edited(mast, "pipe od= 0.3 wt= 0.01", to); };
  auto sect = [](bool sacs, std::initializer_list<std::pair<int, std::string>> f) {
    std::string c = cardOf(SACS_SECT, "SECT", {{SCT_NAME, "S1"}, {SCT_CODE, "TUB"}});
    for (const auto& [k, t] : f) c = cardOf(SACS_SECT, c.c_str(), {{k, t}});
    return scadDeck(sacs, c);
  };
  // The group its own pipe, of no section card.
  auto grupPipe = [](const char* od, const char* wt) {
    auto grup = [](std::initializer_list<std::pair<int, std::string>> f) {
      std::string c = cardOf(
          SACS_GRUP, "GRUP",
          {{GRP_NAME, "G1"}, {GRP_E, "21."}, {GRP_G, "8.08"}, {GRP_FY, "35.5"}, {GRP_DEN, "7.85"}});
      for (const auto& [k, t] : f) c = cardOf(SACS_GRUP, c.c_str(), {{k, t}});
      return c;
    };
    return edited(scadDeck(true), grup({{GRP_SEC, "S1"}}), grup({{GRP_OD, od}, {GRP_WT, wt}}));
  };
  auto r422 = [](const char* shape, std::initializer_list<std::pair<int, std::string>> f) {
    std::string c = cardOf(ROSAP_422, "422", {{R422_NAME, "COL"}, {R422_SHAPE, shape}});
    for (const auto& [k, t] : f) c = cardOf(ROSAP_422, c.c_str(), {{k, t}});
    return rosapDeck(c);
  };
  const std::string staad =
      "STAAD SPACE\nUNIT METER KN\nJOINT COORDINATES\n1 0 0 0; 2 0 4 0; 3 6 4 0; 4 6 0 0;\n"
      "MEMBER INCIDENCES\n1 1 2; 2 2 3; 3 3 4;\nMEMBER PROPERTY AMERICAN\n"
      "1 TO 3 PRIS YD 0.3 ZD 0.3\nDEFINE MATERIAL START\nISOTROPIC ST\nE 2.1E8\n"
      "POISSON 0.3\nEND DEFINE MATERIAL\nCONSTANTS\nMATERIAL ST ALL\n"
      "SUPPORTS\n1 4 FIXED\nFINISH\n";
  const std::string grids =
      "BEGIN BULK\nMAT1    1       210000.         0.3     7.85-9\n"
      "GRID    1               0.      0.      0.\nENDDATA\n";
  const char* beyond = "is beyond 1000 m: the section is refused";
  const char* cardBeyond = "is beyond 1000 m: the card is refused";
  const char* staadBeyond = "YD or ZD beyond 1000 m: the section is refused";
  std::string cutEnd = scadDeck(true);
  cutEnd.back() = '\x1a';
  const std::string options = cardOf(SACS_OPTIONS, "OPTIONS", {{OPT_REP + 1, "PT"}});
  runCases({
      // Native: each dimension of each shape.
      {"by.i", sec("prismatic ax= 0.01 ix= 2e-4 iy= 1e-4 iz= 1e-4 by= 1e20 hz= 0.3"), 4,
       "Section {P}: dimension 1e+20 m is beyond 1000 m", "(by.i 5"},
      {"hz.i", sec("prismatic ax= 0.01 ix= 2e-4 iy= 1e-4 iz= 1e-4 by= 0.3 hz= 1000.1"), 4, beyond,
       "(hz.i 5"},
      {"hzin.i", sec("prismatic ax= 0.01 ix= 2e-4 iy= 1e-4 iz= 1e-4 by= 0.3 hz= 1000"), 0, "", "",
       beyond},
      {"od.i", sec("pipe od= 1000.1 wt= 0.01"), 4, beyond, "(od.i 5"},
      {"odin.i", sec("pipe od= 1000 wt= 0.01"), 0, "", "", beyond},
      {"boxd.i", sec("box d= 1000.1 b= 0.3 tf= 0.01 tw= 0.01"), 4, beyond, "(boxd.i 5"},
      {"boxb.i", sec("box d= 0.3 b= 1000.1 tf= 0.01 tw= 0.01"), 4, beyond, "(boxb.i 5"},
      {"wfd.i", sec("wflange d= 1000.1 bf= 0.3 tf= 0.02 tw= 0.01"), 4, beyond, "(wfd.i 5"},
      {"wfbf.i", sec("wflange d= 0.3 bf= 1000.1 tf= 0.02 tw= 0.01"), 4, beyond, "(wfbf.i 5"},
      {"wfbf2.i", sec("wflange d= 0.3 bf= 0.3 bf2= 1000.1 tf= 0.02 tw= 0.01"), 4, beyond,
       "(wfbf2.i 5"},
      // SACS (cm) and StruCAD3D (mm): the section fields and a group's own pipe.
      {"d1.sac", sect(true, {{SCT_D1, "100010"}, {SCT_D2, "1.2"}}), 4,
       "Dimension 1e+03 m at column [50..55] is beyond 1000 m", "(d1.sac 6, 50)"},
      {"d1in.sac", sect(true, {{SCT_D1, "100000"}, {SCT_D2, "1.2"}}), 0, "", "", cardBeyond},
      {"d2.sac", sect(true, {{SCT_D1, "40."}, {SCT_D2, "1.1e5"}}), 4, cardBeyond, "(d2.sac 6, 56)"},
      {"d1.str", sect(false, {{SCT_D1, "1.01e6"}, {SCT_D2, "12."}}), 4, cardBeyond,
       "(d1.str 6, 50)"},
      {"d1in.str", sect(false, {{SCT_D1, "1.e6"}, {SCT_D2, "12."}}), 0, "", "", cardBeyond},
      {"grupod.sac", grupPipe("100010", "1.2"), 4, cardBeyond, "(grupod.sac 8, 18)"},
      {"grupwt.sac", grupPipe("100000", "100010"), 4, cardBeyond, "(grupwt.sac 8, 24)"},
      {"grupin.sac", grupPipe("100000", "1.2"), 0, "", "", cardBeyond},
      // STAAD: both depths.
      {"yd.std", edited(staad, "YD 0.3", "YD 1000.1"), 4, staadBeyond, "(yd.std 8"},
      {"zd.std", edited(staad, "ZD 0.3", "ZD 1000.1"), 4, staadBeyond, "(zd.std 8"},
      {"zdin.std", edited(staad, "ZD 0.3", "ZD 1000"), 0, "", "", staadBeyond},
      // ROSAP (mm): a pipe's diameter and a wide flange's depth.
      {"od.sol", r422("P", {{R422_D1, "1.1e6"}, {R422_D2, "12"}}), 4, cardBeyond, "(od.sol 5, 15)"},
      {"odin.sol", r422("P", {{R422_D1, "1e6"}, {R422_D2, "12"}}), 0, "", "", cardBeyond},
      {"d.sol", r422("I", {{R422_D1, "1.1e6"}, {R422_D2, "12"}, {R422_D3, "300"}, {R422_D4, "19"}}),
       4, cardBeyond, "(d.sol 5, 15)"},
      // A StruCAD3D options card misspelt loses its report requests.
      {"option.str",
       edited(scadDeck(false), "UNITI S\n",
              "UNITI S\n" + options.substr(0, 6) + options.substr(7) + "\n"),
       4, "Card {OPTION} outside its block, not read", "(option.str 2, 1)"},
      {"options.str", edited(scadDeck(false), "UNITI S\n", "UNITI S\n" + options + "\n"), 0, "", "",
       "not read"},
      // The DOS end-of-file byte, on a line of its own or behind the last card.
      {"eof.i", mast + "\x1a", 0, "", "", "(eof.i 11"},
      {"eof.std", staad + "\x1a", 0, "", "", "ends without"},
      {"eof.sac", scadDeck(true) + "\x1a", 0, "", "", "ends without"},
      {"end.sac", cutEnd, 0, "", "", "ends without"},
      {"eof.str", scadDeck(false) + "\x1a", 0, "", "", "ends without"},
      {"eof.sol", rosapDeck() + "\x1a", 0, "", "", "ends without"},
      {"eof.dat", grids + "\x1a", 0, "", "", "after ENDDATA"},
      // Bulk data: its exponent form, and a record where only case control stands.
      {"exp.dat", grids, 0, "", "", "Inserted 'e'"},
      {"above.dat", "SOL 101\nCEND\nSPC = 1\nGRID    8               0.      1.      0.\n" + grids,
       4, "Record {GRID} above BEGIN BULK not read", "(above.dat 4, 1)"},
      {"case.dat", "SOL 101\nCEND\nSPC = 1\n" + grids, 0, "", "", "above BEGIN BULK"},
      // Native: a number of 32 characters, whose first 31 are none, and one of 31.
      {"long.i", edited(mast, "Fx= 1000", "Fx= 1.0000000000000000000000000000e1"), 4,
       "Number {1.0000000000000000000000000000e1} longer than 31 characters", "(long.i 9, 19)",
       "not used"},
      {"long31.i", edited(mast, "Fx= 1000", "Fx= 1.000000000000000000000000000e1"), 0, "", "",
       "longer than"},
  });
}

// A record under a name already used, in every reader: the same record word for word is said
// and read once (exit 0); another one is said as ignored and counted (exit 4), the first kept.
TEST_F(Batch, recordsUnderAUsedNameCountUnlessTheSame) {
  const std::string mast = MAST;
  const std::string staad = STAAD_FRAME, rosap = ROSAP_FRAME;
  const std::string bulk = PLATE_BULK;
  const std::string sac =
      readFile((fs::path(ULK_TEST_DATA) / "../formats/portal.sac").lexically_normal());
  // The line that holds from, again behind it as again.
  auto twice = [](const std::string& t, const std::string& from, const std::string& again) {
    const size_t at = t.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    const size_t eol = t.find('\n', at) + 1;
    return t.substr(0, eol) + again + t.substr(eol);
  };
  auto line = [](const std::string& t, const std::string& from) {
    const size_t at = t.find(from);
    return t.substr(at, t.find('\n', at) + 1 - at);
  };
  const std::string sect = line(sac, "SECT P1"), pgrup = line(sac, "PGRUP PL1"),
                    plate = line(sac, "PLATE P1"), member = line(sac, "MEMBER 1   2");
  const char* same = "the same as the first: read once";
  // Plates are no part of the analysis: a deck that holds one ends with errors whatever its
  // names, so the other records' cases run on the decks without them.
  std::string sac0;
  for (size_t at = 0, eol; at < sac.size(); at = eol + 1) {
    eol = sac.find('\n', at);
    const std::string l = sac.substr(at, eol - at + 1);
    if (l.rfind("PGRUP", 0) && l.rfind("PLATE", 0)) sac0 += l;
  }
  const std::string bulk0 = edited(bulk, line(bulk, "CTRIA3"), "");
  const std::vector<DeckRun> cases = {
      {"plain.i", mast, 0, "", ""},
      {"joint.i", twice(mast, "  T: 0 0 4", "  T: 0 0 4\n"), 0, same, "(joint.i 4, "},
      {"jointz.i", twice(mast, "  T: 0 0 4", "  T: 0 0 4.001\n"), 4, "Duplicate joint {T}, ignored",
       "(jointz.i 4, "},
      {"member.i", twice(mast, "  M: F T", "  M: F T sec= P mat= S\n"), 0, same, "(member.i 8, "},
      {"memberft.i", twice(mast, "  M: F T", "  M: T F sec= P mat= S\n"), 4,
       "Duplicate member {M}, ignored", "(memberft.i 8, "},
      {"material.i", twice(mast, "materials S", line(mast, "materials S")), 0, same,
       "(material.i 5, "},
      {"materialfy.i",
       twice(mast, "materials S", edited(line(mast, "materials S"), "355e6", "235e6")), 4,
       "Duplicate material {S}, ignored", "(materialfy.i 5, "},
      {"section.i", twice(mast, "sections P", line(mast, "sections P")), 0, same, "(section.i 6, "},
      {"sectionod.i", twice(mast, "sections P", edited(line(mast, "sections P"), "0.3", "0.4")), 4,
       "Duplicate section {P}, ignored", "(sectionod.i 6, "},
      {"plain.std", staad, 0, "", ""},
      {"joint.std", edited(staad, "4 6 0 0;", "4 6 0 0; 4 6 0 0;"), 0, same, "(joint.std 4, "},
      {"member.std", edited(staad, "3 3 4;", "3 3 4; 3 3 4;"), 0, same, "(member.std 6, "},
      {"member34.std", edited(staad, "3 3 4;", "3 3 4; 3 4 3;"), 4, "Duplicate member {3}, ignored",
       "(member34.std 6, "},
      // A material is stored when the next one or the block's end begins.
      {"material.std", twice(staad, "POISSON 0.3", "ISOTROPIC ST\nE 2.1E8\nPOISSON 0.3\n"), 0, same,
       "(material.std 16, "},
      {"materiale.std", twice(staad, "POISSON 0.3", "ISOTROPIC ST\nE 2.0E8\nPOISSON 0.3\n"), 4,
       "Duplicate material {ST}, ignored", "(materiale.std 16, "},
      {"plain.sol", rosap, 0, "", ""},
      {"mat.sol", twice(rosap, "421 S1", line(rosap, "421 S1")), 0, same, "(mat.sol 5, "},
      {"matfy.sol", twice(rosap, "421 S1", edited(line(rosap, "421 S1"), "355", "235")), 4,
       "Duplicate material {S1}, ignored", "(matfy.sol 5, "},
      {"mem.sol", twice(rosap, "424 00002", line(rosap, "424 00002")), 0, same, "(mem.sol 8, "},
      {"mem31.sol",
       twice(rosap, "424 00002", edited(line(rosap, "424 00002"), "2       3", "3       1")), 4,
       "Duplicate member {00002}, ignored", "(mem31.sol 8, "},
      {"plain.dat", bulk0, 0, "", ""},
      {"grid.dat", twice(bulk0, "GRID    3", line(bulk, "GRID    3")), 0, same, "(grid.dat 7, "},
      {"gridz.dat",
       twice(bulk0, "GRID    3", edited(line(bulk0, "GRID    3"), "1000.   0.\n", "1000.   1.\n")), 4,
       "Duplicate grid point {3}, ignored", "(gridz.dat 7, "},
      {"mat1.dat", twice(bulk0, "MAT1", line(bulk0, "MAT1")), 0, same, "(mat1.dat 3, "},
      {"mat1e.dat", twice(bulk0, "MAT1", edited(line(bulk0, "MAT1"), "210000.", "200000.")), 4,
       "Duplicate material {1}, ignored", "(mat1e.dat 3, "},
      {"ctria.dat", twice(bulk, "CTRIA3", line(bulk, "CTRIA3")), 4, same, "(ctria.dat 8, "},
      {"ctria32.dat", twice(bulk, "CTRIA3", edited(line(bulk, "CTRIA3"), "2       3", "3       2")),
       4, "Duplicate member {1}, ignored", "(ctria32.dat 8, "},
      // An id below 0 is no name of the file's: refused at its field, not read as 1.
      {"gridneg.dat", twice(bulk0, "GRID    3", "GRID    -1              5000.   0.      0.\n"), 4,
       "Invalid id {-1}: the card is refused", "(gridneg.dat 7, 9)"},
      {"gridpos.dat", twice(bulk0, "GRID    3", "GRID    4               5000.   0.      0.\n"), 0,
       "", ""},
      {"plain.sac", sac0, 0, "", ""},
      {"sect.sac", twice(sac0, "SECT P1", sect), 0, same, "(sect.sac 12, "},
      {"sectod.sac", twice(sac0, "SECT P1", edited(sect, "40.", "41.")), 4,
       "Duplicate section {P1}, ignored", "(sectod.sac 12, "},
      {"pgrup.sac", twice(sac, "PGRUP PL1", pgrup), 4, same, "(pgrup.sac 33, "},
      {"pgrupt.sac", twice(sac, "PGRUP PL1", edited(pgrup, "1.2", "1.3")), 4,
       "Duplicate PGRUP {PL1}, ignored", "(pgrupt.sac 33, "},
      {"plate.sac", twice(sac, "PLATE P1", plate), 4, same, "(plate.sac 35, "},
      {"plate6.sac", twice(sac, "PLATE P1", edited(plate, "5   6", "6   5")), 4,
       "Duplicate member {P1}, ignored", "(plate6.sac 35, "},
      {"member.sac", twice(sac0, "MEMBER 1   2", member), 0, same, "(member.sac 25, "},
  };
  expect_deckRuns(
      cases, work, [&](const std::string& n) { return run(n); }, [&] { return log(); });
}

// A list range runs between names of one prefix by the numbers they end in, members and joints
// alike; ends that give no numbers to run between, or a range that runs backwards, take nothing
// between and are said at the last end's word: the run is not the file's.
TEST_F(Batch, listRangesRunBetweenNumberedNames) {
  const std::string chain =
      "joints\n  A: 0 0 0 fxyzmxyz\n  B: 1 0 0\n  C: 2 0 0\n  D: 3 0 0\n  E: 4 0 0\n"
      "materials S: Fy= 355e6 e= 2.1e11 nu= 0.3 dens= 7850\n"
      "sections P: pipe od= 0.3 wt= 0.01\n"
      "members\n  M1: A B sec= P mat= S\n  M2: B C sec= P mat= S\n  M3: C D sec= P mat= S\n"
      "  M4: D E sec= P mat= S\n"
      "loadings W: wind\n"
      "LOADS\n"
      "list joints displacements\n";
  const std::string staad = edited(STAAD_FRAME, "BETA 0 ALL", "FYLD 355000 MEMB 1 TO 3");
  auto loads = [&](const std::string& l) { return edited(chain, "LOADS\n", l + "\n"); };
  // Line 15 holds the loads; the column is the last end's.
  auto at = [](const char* file, const std::string& l, const std::string& word) {
    return "(" + std::string(file) + " 15, " + std::to_string(l.rfind(" " + word) + 2) + ")";
  };
  const std::string memLoad = "member load M1 TO M4: fz= -1", joiLoad = "joint load B TO D: Fz= -1",
                    memBack = "member load M4 TO M1: fz= -1", mixed = "member load M1 TO 4: fz= -1",
                    joiNum = "joint load A TO E9: Fz= -1", rotate = "rotate B TO D: rz= 0";
  const std::vector<DeckRun> cases = {
      {"mem.i", loads(memLoad), 0, "", ""},
      {"memnext.i", loads("member load M3 TO M4: fz= -1"), 0, "", ""},
      {"joi.i", loads(joiLoad), 4,
       "Range {B TO D}: its ends give no numbers to run between, nothing between taken",
       at("joi.i", joiLoad, "D")},
      {"back.i", loads(memBack), 4, "Range {M4 TO M1} runs backwards: nothing between taken",
       at("back.i", memBack, "M1")},
      {"mixed.i", loads(mixed), 4, "Range {M1 TO 4}: its ends give no numbers",
       at("mixed.i", mixed, "4")},
      {"joinum.i", loads(joiNum), 4, "Range {A TO E9}: its ends give no numbers",
       at("joinum.i", joiNum, "E9")},
      // A list of a statement that loads nothing counts its range the same.
      {"rotate.i", loads(rotate), 4, "Range {B TO D}: its ends give no numbers",
       at("rotate.i", rotate, "D")},
      {"fyld.std", staad, 0, "", ""},
      {"fyld31.std", edited(staad, "MEMB 1 TO 3", "MEMB 3 TO 1"), 4,
       "Range {3 TO 1} runs backwards: nothing between taken", "(fyld31.std 16, 23)"},
  };
  expect_deckRuns(
      cases, work, [&](const std::string& n) { return run(n); }, [&] { return log(); });
}

// An edit of geometry after the loads (here a rotate of one joint) that shortens a member limits
// each load that no longer fits as the load statement limits it, said with its member at the
// edit: the run solves the model its saved file holds, not a load beyond the member's end.
TEST_F(Batch, editsThatShortenAMemberLimitItsLoads) {
  // M from A (4, 0, 0) to B (0, 4, 0), 5.66 m; B turned by -80 degrees about z comes to 0.70 m
  // from A.
  const std::string deck =
      "joints\n  A: 4 0 0 fxyzmxyz\n  B: 0 4 0\n"
      "materials S: Fy= 355e6 e= 2.1e11 nu= 0.3 dens= 7850\n"
      "sections P: pipe od= 0.3 wt= 0.01\n"
      "members\n  M: A B sec= P mat= S\n"
      "loadings W: tip\n"
      "LOAD\n"
      "rotate B: rz= -80\n"
      "file save as saved.i\n"
      "list joints displacements\n";
  auto with = [&](const std::string& load) { return edited(deck, "LOAD\n", load + "\n"); };
  const std::vector<DeckRun> cases = {
      {"fits.i", with("member load M: Fz= -1000 x= 0.5"), 0, "", ""},
      {"point.i", with("member load M: Fz= -1000 x= 3.5"), 4,
       "memLoa( M): x= 3.500 limited to L= 0.697", "(point.i 10, "},
      {"partial.i", with("member load M: fz= -1000 x= 0.5 dx= 3"), 4,
       "memLoa( M): x+ dx= 3.500 limited to L= 0.697", "(partial.i 10, "},
      // The whole member's load shortens with it.
      {"whole.i", with("member load M: fz= -1000"), 0, "", ""},
  };
  expect_deckRuns(
      cases, work, [&](const std::string& n) { return run(n); }, [&] { return log(); });
  EXPECT_FALSE(has(log(), "from_lin")) << log();
  // The run and its saved file solve one model: the same tip displacements, the saved one read
  // without a word.
  for (const char* load :
       {"member load M: Fz= -1000 x= 3.5", "member load M: fz= -1000 x= 0.5 dx= 3"}) {
    SCOPED_TRACE(load);
    writeFile(work / "turned.i", with(load));
    ASSERT_EQ(run("turned.i").status, 4) << log();
    const std::string turned = readFile(work / "turned.o");
    writeFile(work / "again.i", readFile(work / "saved.i") + "list joints displacements\n");
    ASSERT_EQ(run("again.i").status, 0) << log();
    const std::string saved = readFile(work / "again.o");
    const size_t a = turned.find("\n B "), b = saved.find("\n B ");
    ASSERT_NE(a, std::string::npos) << turned;
    ASSERT_NE(b, std::string::npos) << saved;
    EXPECT_EQ(turned.substr(a, turned.find('\n', a) - a), saved.substr(b, saved.find('\n', b) - b))
        << turned << saved;
  }
}

// Odd files: an empty deck holds no model; a bulk-data deck named ".bdf" is read as one; the
// "ulk: model" line comes whenever a model was started, and otherwise standard error says so.
TEST_F(Batch, oddFilesSayWhatWasRead) {
  const char* bulk = PLATE_BULK;
  struct Case {
    const char* name;
    std::string text;
    int status;
    const char* model;  // the model line, or null: standard error says none was read
  } cases[] = {
      {"empty.i", "", 4, "ulk: model 0 joints, 0 members, 0 loadings, 0 loads"},
      {"empty.sac", "", 4, "ulk: model 0 joints, 0 members, 0 loadings, 0 loads"},
      {"plate.bdf", bulk, 4, "ulk: model 3 joints, 1 members, 0 loadings, 0 loads"},
      {"zd.i", "joints\n  A: 0 0 0\nsections Z: pipe od= 1e-60 wt= 1e-61\n", 1,
       "ulk: model 1 joints, 0 members, 0 loadings, 0 loads"},
      {"notes.txt", "not a model\n", 2, nullptr},
      {"gone.i", "", 3, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (std::strcmp(c.name, "gone.i")) writeFile(work / c.name, c.text);
    Outcome r = run(c.name);
    EXPECT_EQ(r.status, c.status) << r.out << r.err;
    if (c.model) {
      EXPECT_TRUE(has(r.out, c.model)) << r.out;
    } else {
      EXPECT_FALSE(has(r.out, "ulk: model")) << r.out;
      EXPECT_TRUE(has(r.err, "ulk: no model read")) << r.err;
    }
    if (c.model && has(c.model, " 0 joints")) {
      EXPECT_TRUE(has(log(), "the file holds no model")) << log();
    }
  }
}

// A fault the solve finds is said once, at its joint or member and at no input line (the
// reports the deck asks for solve first); no internal function name reaches the user.
TEST_F(Batch, solveFaultsNameTheirJointOnce) {
  struct Case {
    const char* name;
    std::string text;
    const char* says;
  } cases[] = {
      {"free.sac",
       "OPTIONS      MN                         PT  PT          PTPT\n"
       "JOINT\n"
       "JOINT 1         0.     0.     0.\n"
       "JOINT 2         0.     0.     4.\n"
       "SECT\n"
       "SECT P1        TUB                                 32.4   1.\n"
       "GRUP\n"
       "GRUP COL P1                     21. 8.08 35.5                           7.85\n"
       "MEMBER\n"
       "MEMBER 1   2    COL\n"
       "LOAD\n"
       "LOADCNW\n"
       "LOAD   2             5.                                     GLOB JOIN\n"
       "END\n",
       "matrix is singular at node {1}"},
      {"rev.std",
       "STAAD SPACE\n"
       "UNIT METER KN\n"
       "JOINT COORDINATES\n"
       "1 0 0 0; 2 0 0 4; 3 4 0 4; 4 8 0 4\n"
       "MEMBER INCIDENCES\n"
       "1 1 2; 2 2 3; 3 3 4\n"
       "MEMBER PROPERTY\n"
       "3 TO 1 PRIS AX 0.01 IX 1e-4 IY 1e-4 IZ 1e-4\n"
       "SUPPORTS\n"
       "1 FIXED\n"
       "LOAD 1\n"
       "JOINT LOAD\n"
       "4 FY -10\n"
       "FINISH\n",
       "Member {2} has no section"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(work / c.name, c.text);
    Outcome r = run(c.name);
    EXPECT_EQ(r.status, 4) << r.err;
    const std::string l = log();
    const size_t at = l.find(c.says);
    ASSERT_NE(at, std::string::npos) << l;
    EXPECT_EQ(l.find(c.says, at + 1), std::string::npos) << "given once\n" << l;
    const std::string where = std::string("(") + c.name + "):";
    EXPECT_EQ(l.rfind(where, at), l.rfind("(", at)) << "no line named\n" << l;
    EXPECT_FALSE(has(l, "Model::")) << l;
  }
  EXPECT_TRUE(has(log(), "Range {3 TO 1} runs backwards")) << log();
}

// A line longer than a line can hold is refused whole: read piece by piece, a joint load
// naming 24 joints applied 6 loads. One 5,000-character statement costs no time either.
TEST_F(Batch, overlongLinesAreRefusedWhole) {
  std::string joints = "joints\n", names;
  for (int i = 1; i <= 24; ++i) {
    char n[16];
    std::snprintf(n, sizeof n, "JOINT%02d", i);
    joints += std::string("  ") + n + ": " + std::to_string(i) + " 0 0 fxyzmxyz\n";
    names += std::string(" ") + n;
  }
  std::string longLoad = "joint load" + names + ": Fx= 1000\n";
  ASSERT_GT(longLoad.size(), 192u);
  std::string huge = "joint load T:";
  while (huge.size() < 5000) huge += " Fx= 1";
  huge += "\n";
  struct Case {
    const char* name;
    std::string text;
    int line;
  } cases[] = {
      {"load.i", std::string(MAST) + joints + "loadings L2: long\n" + longLoad, 10 + 27},
      {"huge.i", std::string(MAST) + huge, 11},
  };
  // Against a run of the plain model, so that a slow machine or a sanitizer build does not
  // count: what is measured is the refusal (a bug report waited a second per piece).
  auto timed = [this](const char* name, Outcome* r) {
    auto t0 = std::chrono::steady_clock::now();
    *r = run(name);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  };
  writeFile(work / "plain.i", MAST);
  Outcome plain;
  const double base = timed("plain.i", &plain);
  ASSERT_EQ(plain.status, 0) << plain.err;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(work / c.name, c.text);
    Outcome r;
    const double sec = timed(c.name, &r) - base;
    EXPECT_EQ(r.status, 4) << r.err;
    // The one error, and the warning that the model has errors.
    EXPECT_TRUE(has(r.out, ": 1 errors, 1 warnings")) << r.out << log();
    const std::string l = log();
    const std::string at = std::string("(") + c.name + " " + std::to_string(c.line) + ")";
    const size_t e = l.find("line over 191 characters: continue on the next line");
    ASSERT_NE(e, std::string::npos) << l;
    EXPECT_NE(l.rfind(at, e), std::string::npos) << at << "\n" << l;
    EXPECT_TRUE(has(l, "extra lines for wrap to max 191 chars per line")) << l;
    EXPECT_FALSE(has(l, "Bug")) << l;
    EXPECT_LT(sec, 1.0);
    EXPECT_EQ(readFile(work / c.name), c.text);
  }
}

// 0 is for a run without errors; a singular model runs to its report and says it failed.
TEST_F(Batch, unsolvedModelExitsFour) {
  std::string text = MAST;
  text.replace(text.find(" fxyzmxyz"), 9, "");
  writeFile(work / "free.i", text);
  Outcome r = run("free.i");
  EXPECT_EQ(r.status, 4) << r.err;
  EXPECT_TRUE(fs::is_regular_file(work / "free.o"));
  EXPECT_TRUE(has(log(), "singular")) << log();
}

// A cone between two pipes is a valid section: its allowable bending stress is no internal
// error, so the model runs clean (the note that its unity check is not built stays).
TEST_F(Batch, coneModelRunsWithoutErrors) {
  std::string text = MAST;
  text.insert(text.find("members"),
              "sections Q: pipe od= 0.2 wt= 0.01\nsections CN: cone start= P end= Q\n");
  text.replace(text.find("sec= P mat"), 6, "sec= CN");
  text += "list members UC\n";
  writeFile(work / "cone.i", text);
  Outcome r = run("cone.i");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(has(r.out, ": 0 errors")) << r.out << log();
  EXPECT_TRUE(has(log(), "not implemented for cone/taper")) << log();
  EXPECT_FALSE(has(log(), "cal_Fb")) << log();
}

// A SACS deck whose OPTIONS card asks for reports: they are written in the order of the flags,
// the run completes, and the deck stays as it was, byte for byte.
TEST_F(Batch, sacsOptionsWriteTheirReports) {
  // The folder of this program's data need not exist: its parent is reached by name.
  const fs::path tests = (fs::path(ULK_TEST_DATA) / "../..").lexically_normal();
  const fs::path data = tests / "data/formats/frame.sac";
  fs::copy_file(data, work / "frame.sac");
  const std::string before = readFile(work / "frame.sac");
  Outcome r = run("frame.sac");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(has(r.out, ": 0 errors, 0 warnings")) << r.out << log();
  EXPECT_EQ(readFile(work / "frame.sac"), before);
  auto got = lines(readFile(work / "frame.oSac"));
  auto want = lines(readFile(tests / "app/reports/sacs_frame.expected"));
  ASSERT_FALSE(want.empty());
  for (size_t i = 0; i < want.size() && i < got.size(); ++i) EXPECT_EQ(got[i], want[i]) << i + 1;
  EXPECT_EQ(got.size(), want.size());
}

// LISJOIDIS names the joints whose displacements the OPTIONS card's report lists.
TEST_F(Batch, sacsJointDisplacementsOfTheNamedJoints) {
  const fs::path tests = (fs::path(ULK_TEST_DATA) / "../..").lexically_normal();
  fs::copy_file(tests / "data/formats/frame.sac", work / "frame.sac");
  setenv("LISJOIDIS", "2*", 1);
  Outcome r = run("frame.sac");
  unsetenv("LISJOIDIS");
  EXPECT_EQ(r.status, 0) << r.err;
  std::string rep = readFile(work / "frame.oSac");
  size_t b = rep.find("List Joint Displacements"), e = rep.find("Maxima", b);
  ASSERT_NE(b, std::string::npos);
  std::string part = rep.substr(b, e - b);
  EXPECT_TRUE(has(part, "\n 2         W")) << part;
  EXPECT_TRUE(has(part, "\n 2#2       W")) << part;
  EXPECT_FALSE(has(part, "\n 1         W")) << part;
  EXPECT_FALSE(has(part, "\n 3         W")) << part;
}

// The settings file feeds a batch run (recording on keeps the record file) and is never
// written by it: byte for byte the same after the run, and not made when there was none.
TEST_F(Batch, settingsAreReadNeverWritten) {
  writeFile(work / "m.i", MAST);
  const std::string ini =
      "[tool]\r\nrecord=1\r\n[viewSett]\r\nvertUp=Y\r\n[recent]\r\n&0 /x/a.i\r\n[hand]\r\nk=1\r\n";
  writeFile(prg / "ulk.ini", ini);
  Outcome r = run("m.i");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(readFile(prg / "ulk.ini"), ini);
  EXPECT_TRUE(fs::exists(prg / "1.rec"));
  EXPECT_FALSE(fs::exists(prg / "1.dbg"));

  fs::remove(prg / "ulk.ini");
  r = run("m.i");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(fs::exists(prg / "ulk.ini"));
  EXPECT_EQ(readFile(work / "m.i"), MAST);
}

namespace {

// A desktop started in the background on the offscreen platform; its process id.
int start_desktop(const fs::path& exe, const fs::path& work, const std::string& args,
                  const fs::path& log) {
  auto q = [](const fs::path& p) { return "'" + p.string() + "'"; };
  // exec all the way down: the id printed is the program's own.
  std::string cmd = "(cd " + q(work) + " && exec env -u BATCHRUN QT_QPA_PLATFORM=offscreen " +
                    q(exe) + " " + args + " >" + q(log) + " 2>&1 </dev/null) & echo $!";
  FILE* p = popen(cmd.c_str(), "r");
  int pid = 0;
  if (p) {
    if (std::fscanf(p, "%d", &pid) != 1) pid = 0;
    pclose(p);
  }
  return pid;
}

// Ends the desktops however the test ends.
struct Reaper {
  std::vector<int> pids;
  ~Reaper() {
    for (int pid : pids) kill(pid, SIGKILL);
  }
};

// Waits up to 30 s for the test to hold.
template <class F>
bool wait_for(F f) {
  for (int i = 0; i < 300; ++i) {
    if (f()) return true;
    std::system("sleep 0.1");
  }
  return f();
}

std::vector<std::string> names_with(const fs::path& dir, const std::string& ext) {
  std::vector<std::string> v;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ext) v.push_back(e.path().filename().string());
  std::sort(v.begin(), v.end());
  return v;
}

}  // namespace

// Runs that share a program folder each keep their own record file: a desktop with Record
// off makes none, two recording desktops and sixteen parallel batch runs each take an id of
// their own, and a recording left by an earlier session is never touched.
TEST_F(Batch, runsSharingAProgramFolderKeepEveryRecordFile) {
  writeFile(work / "m.i", MAST);
  const std::string crashed(2811, 'r');
  writeFile(prg / "1.dbg", crashed);
  writeFile(prg / "1.rec", "older session\r\n");

  Reaper desks;
  // Record off: the desktop runs its start-up model and makes no record file.
  int off = start_desktop(exe, work, "m.i", dir.path / "desk0");
  ASSERT_GT(off, 0);
  desks.pids.push_back(off);
  EXPECT_TRUE(wait_for([&] { return fs::exists(prg / "err_esti.txt"); })) << "the run ended";
  EXPECT_EQ(names_with(prg, ".dbg"), std::vector<std::string>{"1.dbg"});

  writeFile(prg / "ulk.ini", "[tool]\r\nrecord=1\r\n");
  for (int k = 1; k <= 2; ++k) {
    desks.pids.push_back(start_desktop(exe, work, "", dir.path / ("desk" + std::to_string(k))));
    ASSERT_GT(desks.pids.back(), 0);
    ASSERT_TRUE(wait_for([&] { return names_with(prg, ".dbg").size() == 1u + k; }));
  }
  const std::vector<std::string> deskFiles = names_with(prg, ".dbg");

  std::string cmd;
  for (int k = 0; k < 16; ++k)
    cmd += "(cd '" + work.string() + "' && BATCHRUN=1 '" + exe.string() + "' m.i >'" +
           (dir.path / ("b" + std::to_string(k))).string() + "' 2>&1) & ";
  cmd += "wait";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  for (int k = 0; k < 16; ++k) {
    std::string out = readFile(dir.path / ("b" + std::to_string(k)));
    EXPECT_FALSE(has(out, "failed to")) << k << ": " << out;
  }

  EXPECT_EQ(readFile(prg / "1.dbg"), crashed);
  EXPECT_EQ(readFile(prg / "1.rec"), "older session\r\n");
  EXPECT_EQ(names_with(prg, ".dbg"), deskFiles) << "the desktops' files stay theirs";
  for (const std::string& f : deskFiles) {
    if (f == "1.dbg") continue;
    EXPECT_EQ(readFile(prg / f).substr(0, 2), "//") << f;
  }
  EXPECT_EQ(names_with(prg, ".rec").size(), 17u) << "one kept record per batch run";
  EXPECT_EQ(names_with(prg, ".~dbg").size(), 0u);
}
