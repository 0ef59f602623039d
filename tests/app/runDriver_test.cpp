// The scan and solve driver and the close sequence, run in this process on small models: how a
// stopped scan is named, that the input is marked before its scan, that the List statements
// reach their reports, and that no output is lost at the close.
#include "app/runDriver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/BatchHost.h"
#include "app/install_all.h"
#include "appTest.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"

namespace {

// The batch host with questions answered from a script (empty: refused as in a batch run).
struct AnsweringHost : BatchHost {
  std::deque<int> answers;
  int box(const char* text, const char* caption, int style, bool owned) override {
    int refused = BatchHost::box(text, caption, style, owned);
    if (answers.empty()) return refused;
    int a = answers.front();
    answers.pop_front();
    return a;
  }
  void sleep_ms(long long) override {}  // the bug report's second of waiting
};

const char* const FRAME =
    "joints\n"
    "  1: 0 0 0 fxyzmxyz\n"
    "  2: 0 0 3\n"
    "materials S: Fy= 355e6 e= 2.1e11 nu= 0.3 dens= 7850\n"
    "sections P: pipe od= 0.3 wt= 0.01\n"
    "members\n"
    "  M: 1 2 sec= P mat= S\n"
    "loadings L: tip\n"
    "joint load 2: Fx= 1000\n";

class Driver : public ::testing::Test {
 protected:
  TmpDir dir{"ulk_drv"};
  AnsweringHost host;
  int batch0 = is_batchRun();

  void SetUp() override {
    install_all();
    set_host(&host);
    set_batchRun(1);
  }
  void TearDown() override {
    // A stopped run leaves its dialog open, and the dialog is the host's.
    prg_delete();
    del_slots();
    set_batchRun(batch0);
    set_host(nullptr);
    clr_exitFlags();
  }
  // The model of text, opened as file name in the test's folder and made current.
  Model* open(const char* name, const std::string& text) {
    fs::path p = dir.path / name;
    writeFile(p, text);
    Model* m = open_model(p.c_str());
    EXPECT_NE(m, nullptr);
    return m;
  }
  static std::string log() {
    std::string s;
    for (int i = 0; i < Msg.get_numLin(); ++i) s += std::string(Msg.get_line(i)) + "\n";
    return s;
  }
  static std::string doc(txtDoc* d) {
    std::string s;
    for (int i = 0; d && i < d->get_nLin(); ++i) s += std::string(d->get_sLin(i)) + "\n";
    return s;
  }
};

}  // namespace

TEST(runDriver, exitCauseNamesWhatStoppedTheScan) {
  struct Case {
    int flags;
    const char* cause;  // null: the flags do not stop a scan
  } cases[] = {
      {0, nullptr},
      {EXIT_CARD, nullptr},
      {EXIT_MEMORY, "scan stopped: out of memory"},
      {EXIT_OPEN, "scan stopped: a file could not be opened"},
      {EXIT_CARD | EXIT_OPEN, "scan stopped: a file could not be opened"},
      {EXIT_ENDING, "scan stopped: the program is ending"},
      {EXIT_ZERODIV, "Solve prevented due to zero division error"},
      {EXIT_MEMORY | EXIT_ZERODIV, "scan stopped: out of memory"},
  };
  for (const Case& c : cases) {
    const char* got = str_exitCause(c.flags);
    if (!c.cause)
      EXPECT_EQ(got, nullptr) << c.flags;
    else
      EXPECT_STREQ(got, c.cause) << c.flags;
  }
}

// An accepted zero divisor (the user's "Yes" to "Continue with value 1.0?") stops the scan; the
// driver says why, as an error, for Scan as well as Solve, and does not solve.
TEST_F(Driver, zeroDivisionDuringScanIsNamedAndPreventsTheSolve) {
  for (int solve : {0, 1}) {
    SCOPED_TRACE(solve);
    std::string text = FRAME;
    // Valid sizes whose area is below what the division guard takes for zero.
    text.insert(text.find("materials"), "sections Z: pipe od= 1e-60 wt= 1e-61\n");
    Model* m = open(solve ? "zd1.i" : "zd0.i", text);
    ASSERT_TRUE(m);
    host.answers.assign(8, boxAns::YES);  // each division the section makes
    EXPECT_EQ(run_scanSolve(solve), 0);
    EXPECT_STREQ(get_stopCause(), "Solve prevented due to zero division error");
    std::string l = log();
    EXPECT_TRUE(has(l, "Erruer")) << l;
    EXPECT_TRUE(has(l, "Solve prevented due to zero division error")) << l;
    EXPECT_FALSE(has(l, "Run Solve")) << l;
    EXPECT_EQ(m->get_solved(), 0);
    del_slots();
  }
}

// A note given once a run comes again in the next run of the same process (the desktop's next
// scan): the scan's reset starts every once-a-run note afresh.
TEST_F(Driver, onceARunNotesComeAgainInTheNextRun) {
  std::string sac =
      readFile((fs::path(ULK_TEST_DATA) / "../formats/portal.sac").lexically_normal());
  sac.insert(sac.rfind("END"), "LDCOMB  C1\n");
  // A ten-node tetrahedron in a FEMAP deck: fields of 8 columns.
  auto rec = [](std::initializer_list<const char*> fields) {
    std::string s;
    int k = 0;
    for (const char* f : fields) {
      s.resize(static_cast<size_t>(8 * k++), ' ');
      s += f;
    }
    return s + "\n";
  };
  const char* xyz[10][3] = {{"0.", "0.", "0."}, {"2.", "0.", "0."}, {"0.", "2.", "0."},
                            {"0.", "0.", "2."}, {"1.", "0.", "0."}, {"1.", "1.", "0."},
                            {"0.", "1.", "0."}, {"0.", "0.", "1."}, {"1.", "0.", "1."},
                            {"0.", "1.", "1."}};
  std::string tet = "BEGIN BULK\n";
  for (int i = 0; i < 10; ++i)
    tet += rec({"GRID", std::to_string(i + 1).c_str(), "", xyz[i][0], xyz[i][1], xyz[i][2]});
  tet +=
      rec({"CTETRA", "200", "4", "1", "2", "3", "4", "5", "6"}) + rec({"+", "7", "8", "9", "10"});
  tet += rec({"MAT1", "7", "2.1+11", "", ".3", "7850."}) + rec({"PSOLID", "4", "7"}) + "ENDDATA\n";
  struct Case {
    const char* file;
    std::string text;
    std::vector<const char*> notes;
  } cases[] = {
      {"w.i",
       "joints\n  1: 0 0 0 fxyzmxyz\n  2: 0 0 3\n  3: 3 0 3\n"
       "materials S: Fy= 355e6 e= 2.1e11 nu= 0.3 dens= 7850\n"
       "sections W: wflange d= 0.3 bf= 0.15 tf= 0.011 tw= 0.007\n"
       "members\n  M: 1 2 sec= W mat= S\n  N: 2 3 sec= W mat= S\n",
       {"* radius of wide flange ignored in property calc"}},
      {"p.sac", sac, {"Card {LDCOMB} not read", "* radius of wide flange ignored"}},
      {"t.dat", tet, {"CTETRA section props not implemented"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Model* m = open(c.file, c.text);
    ASSERT_TRUE(m);
    for (int run = 0; run < 2; ++run) {
      // The desktop's Scan scans anew: a deck the scan did not modify stays scanned otherwise.
      m->set_scanned(0);
      run_scanSolve(0);
      const std::string l = log();
      for (const char* note : c.notes) {
        std::size_t at = l.find(note);
        EXPECT_NE(at, std::string::npos) << "run " << run << ": " << note << "\n" << l;
        if (at != std::string::npos) {
          EXPECT_EQ(l.find(note, at + 1), std::string::npos) << "twice in run " << run << l;
        }
      }
    }
    del_slots();
  }
}

// Statements inside a block comment are not statements: the comment marking runs before the scan.
TEST_F(Driver, inputIsMarkedBeforeItsScan) {
  Model* m = open("com.i", std::string("/* a note\n  joints 7: 1 1 1 fxyz\n*/\n") + FRAME);
  ASSERT_TRUE(m);
  EXPECT_EQ(run_scanSolve(0), 1) << log();
  EXPECT_EQ(Msg.get_nErrWar(), 0) << log();
  EXPECT_EQ(m->_joiLst.get_n(), 2);
}

// Each native List statement writes its report into the output document.
TEST_F(Driver, listStatementsWriteTheirReports) {
  struct Case {
    const char* stm;
    const char* title;
  } cases[] = {
      {"list joints", "List Joint Coordinates"},
      {"list joints displacements", "List Joint Displacements"},
      {"list support reactions 1", "List Support Reactions"},
      {"list materials", "List Materials"},
      {"list sections", "List Sections"},
      {"list loadings detail", "List Loadings"},
      {"list members forces", "List Member Forces"},
      {"list members stiffness M", "List Member Stiffness Matrix"},
      {"list members stress", "List Member Stress"},
      {"list members UC maxUC", "List Member UC"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stm);
    std::string name = "lis" + std::to_string(++n) + ".i";
    Model* m = open(name.c_str(), std::string(FRAME) + c.stm + "\n");
    ASSERT_TRUE(m);
    EXPECT_EQ(run_scanSolve(1), 1) << log();
    std::string out = doc(m->get_outDoc());
    EXPECT_TRUE(has(out, c.title)) << out;
    EXPECT_EQ(m->get_outDoc()->is_modified(), 1);
    del_slots();
  }
}

// Reports live only in the output document: closing saves it, and says so when it cannot.
TEST_F(Driver, closeSavesTheOutputDocument) {
  Model* m = open("out.i", std::string(FRAME) + "list joints\n");
  ASSERT_TRUE(m);
  ASSERT_EQ(run_scanSolve(1), 1) << log();
  fs::path out = m->get_outDoc()->get_fileName();
  EXPECT_EQ(out, dir.path / "out.o");
  EXPECT_EQ(can_close(), 1);
  EXPECT_EQ(get_nSaveFailed(), 0);
  EXPECT_TRUE(has(readFile(out), "List Joint Coordinates"));
  del_slots();
  clr_exitFlags();

  m = open("blk.i", std::string(FRAME) + "list joints\n");
  ASSERT_TRUE(m);
  ASSERT_EQ(run_scanSolve(1), 1) << log();
  block_file(dir.path / "blk.o");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(can_close(), 1);
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(get_nSaveFailed(), 1);
  EXPECT_TRUE(has(err, "cannot write {" + (dir.path / "blk.o").string() + "}")) << err;
}

// A refused material value leaves its default in place: the undefined marker taken for a
// number gave a density of -999999 (self weight acting upward) or E and Fy of -1 MPa.
TEST_F(Driver, refusedMaterialValuesKeepTheirDefaults) {
  struct Case {
    const char* param;
    long double materialStruct::*field;
    long double want;
  } cases[] = {
      {"Fy", &materialStruct::_Fy, 235e6L},         {"e", &materialStruct::_E, 2.1e11L},
      {"g", &materialStruct::_G, 8.0e10L},          {"nu", &materialStruct::_nu, 0.3125L},
      {"dens", &materialStruct::_density, 7850.0L},
  };
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.param);
    std::string name = "nan" + std::to_string(++k) + ".i";
    Model* m = open(name.c_str(), std::string("materials N: ") + c.param + "= nan\n");
    ASSERT_TRUE(m);
    run_scanSolve(0);
    ASSERT_EQ(m->_matLst.get_n(), 1) << log();
    const materialStruct* r = m->_matLst.get_rec(1);
    EXPECT_EQ(r->*c.field, c.want);
    for (long double v : {r->_Fy, r->_E, r->_G, r->_nu, r->_density}) EXPECT_GT(v, 0.0L);
    EXPECT_TRUE(has(log(), std::string("Invalid real for {") + c.param + "}")) << log();
    del_slots();
  }
}

// A joint moved in the plot and written back is the same model as the move made by hand in
// the text: what the user wrote (K factors, implicit lengths, global loads, "dead weight",
// the units) stays said, so every report of the next run is the same. A second edit and
// write-back leaves a text that scans clean and the user's own text as the backup.
TEST_F(Driver, writeBackAfterAJointMoveIsTheMoveMadeInTheText) {
  const std::string tower = readFile(fs::path(ULK_EXAMPLES) / "tower.i");
  const std::string T1 = "T1: -1.5 -1.5 12;";
  ASSERT_TRUE(has(tower, T1));
  auto reports = [&](const char* name, const std::string& text) {
    Model* m = open(name, text);
    EXPECT_EQ(run_scanSolve(1), 1) << log();
    EXPECT_EQ(Msg.get_nErrWar(), 0) << log();
    std::string out = m ? doc(m->get_outDoc()) : "";
    del_slots();
    return out;
  };
  auto byHand = [&](const char* z) {
    std::string t = tower;
    t.replace(t.find(T1), T1.size(), std::string("T1: -1.5 -1.5 ") + z + ";");
    return t;
  };

  Model* m = open("tower.i", tower);
  ASSERT_TRUE(m);
  ASSERT_EQ(run_scanSolve(1), 1) << log();  // solved and checked before the edit
  const fs::path src = dir.path / "tower.i", bak = dir.path / "tower.~i";
  std::vector<std::string> written;
  for (const char* z : {"13", "14"}) {
    SCOPED_TRACE(z);
    ASSERT_TRUE(m->_joiLst.sel_name("T1", 1, 1));
    ASSERT_EQ(m->set_movTxt("move: 0 0 1"), 1);
    m->mov_sel();
    ASSERT_EQ(m->upd_inpFile(), 1);
    ASSERT_EQ(m->get_inpDoc()->save(nullptr), 1);
    written.push_back(readFile(src));
    EXPECT_EQ(readFile(bak), tower) << "the user's text is the backup";
    const std::string said = std::string(z == std::string("13") ? "former" : "first") +
                             " text kept as {" + bak.string() + "}";
    EXPECT_TRUE(has(log(), said)) << log();
  }
  del_slots();
  clr_exitFlags();

  for (size_t k = 0; k < written.size(); ++k) {
    SCOPED_TRACE(k);
    const std::string& w = written[k];
    EXPECT_TRUE(has(w, "dead weight"));
    EXPECT_TRUE(has(w, "Ky= 0.9")) << w;
    EXPECT_FALSE(has(w, "Ly= 3000")) << w;
    int nUnits = 0;
    for (size_t p = w.find("units:"); p != std::string::npos; p = w.find("units:", p + 1)) ++nUnits;
    EXPECT_EQ(nUnits, 5) << "the writer's four and one for the List statements";
    const std::string got = reports("wb.i", w);
    const std::string want = reports("hand.i", byHand(k ? "14" : "13"));
    ASSERT_FALSE(want.empty());
    EXPECT_EQ(got, want);
  }
}

// The desktop's run gives the batch run's verdict: input dropped at a warning makes the scan
// one with errors, so the dialog reads "There are errors" and the solve is preceded by the
// cleanup warning. The plain frame stays without errors.
TEST_F(Driver, droppedInputIsAnErrorOfTheRun) {
  auto edit = [](const char* from, const char* to) {
    std::string t = FRAME;
    t.replace(t.find(from), std::strlen(from), to);
    return t;
  };
  struct Case {
    const char* name;
    std::string text;
    const char* says;  // the warning at the input line; null for the plain frame
  } cases[] = {
      {"plain.i", FRAME, nullptr},
      {"joint.i", edit("M: 1 2", "M: 1 9"), "Unknown joint {9}"},
      {"coords.i", edit("2: 0 0 3", "2: 0 3"), "Need minimal 3 coordinates"},
      {"unit.i", edit("joints\n", "units: kNN\njoints\n"), "Unknown unit {kNN}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(open(c.name, c.text));
    const int clean = run_scanSolve(1);
    const std::string l = log();
    if (!c.says) {
      EXPECT_EQ(clean, 1) << l;
      EXPECT_EQ(Msg.get_nErr(), 0) << l;
    } else {
      EXPECT_EQ(clean, 0) << l;
      EXPECT_GE(Msg.get_nErr(), 1) << l;
      EXPECT_TRUE(has(l, c.says)) << l;
      EXPECT_TRUE(has(l, "Input not read or replaced: the model is not the one in the file")) << l;
      EXPECT_TRUE(has(l, "*** cleanup model errors before solve ***")) << l;
    }
    del_slots();
  }
}
