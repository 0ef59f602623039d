// The member stress and unity-check reports on a pipe cantilever worked out by hand: the
// layout of every report mode against its expected text, the refusals, the selection and the
// rows of stations that have no result.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "../support/logWatch.h"
#include "analysis/Solver.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"

namespace fs = std::filesystem;

namespace {

// A 2 m pipe 200 x 10 mm (A = 5.9690e-3 m2, Ay = Az = A / 2, Sy = 2.7010e-4 m3) fixed at
// joint 2 and loaded at its free joint 1. Fy = 240 MPa: Fa = 0.6 Fy = 144 (tension),
// Fb = 0.75 Fy = 180 (D/t = 20 <= 10340 / Fy), Fv = 0.4 Fy = 96 MPa. PULL: fa = 16.75,
// fvz = -3.35, fby = -37.02 x MPa; PUSH: fvz = -8.38, fby = -92.56 x MPa, UC 1.03 at the root.
const char* const CANTILEVER = R"(units: m
joints
  1: 0 0 0
  2: 2 0 0 fxyzmxyz
units: MPa kg/m3
materials S240: Fy= 240 e= 210000 nu= 0.3 dens= 7850
units: mm
sections P200: pipe od= 200 wt= 10
units: m
members
  C1: 1 2 sec= P200 mat= S240
units: kN kNm m
loadings PULL: tension and a tip load
joint load 1: Fx= -100 Fz= -10
loadings PUSH: tip load only
joint load 1: Fz= -25
)";

// The cantilever lengthened by an angle between joint 2 and the support at joint 3.
const char* const TWO_MEMBERS = R"(units: m
joints
  1: 0 0 0
  2: 2 0 0
  3: 4 0 0 fxyzmxyz
units: MPa kg/m3
materials S240: Fy= 240 e= 210000 nu= 0.3 dens= 7850
units: mm
sections P200: pipe od= 200 wt= 10
sections L100: angle d= 100 b= 100 t= 10
units: m
members
  C1: 1 2 sec= P200 mat= S240
  C2: 2 3 sec= L100
units: kN kNm m
loadings PULL: tension and a tip load
joint load 1: Fx= -100 Fz= -10
loadings PUSH: tip load only
joint load 1: Fz= -25
)";

// Names of the most characters a name can have, on the cantilever.
const char* const LONG_NAMES = R"(units: m
joints
  FREE_END_JOINT1: 0 0 0
  FIXED_END_JOINT: 2 0 0 fxyzmxyz
units: MPa kg/m3
materials S240: Fy= 240 e= 210000 nu= 0.3 dens= 7850
units: mm
sections PIPE_200_X_10MM: pipe od= 200 wt= 10
units: m
members
  CANTILEVER_BEAM: FREE_END_JOINT1 FIXED_END_JOINT sec= PIPE_200_X_10MM mat= S240
units: kN kNm m
loadings PUSH_AT_THE_TIP: tip load only
joint load FREE_END_JOINT1: Fz= -25
)";

using Report = int (Model::*)();

struct Line {
  int style;
  std::string text;
};

// An expected report: one line per report line, "<style>|<text>".
std::vector<Line> readExpected(const char* name) {
  fs::path p = (fs::path(ULK_TEST_DATA) / "../../analysis/reports" / name).lexically_normal();
  std::ifstream in(p);
  EXPECT_TRUE(in) << p;
  std::vector<Line> out;
  for (std::string s; std::getline(in, s);) {
    size_t bar = s.find('|');
    EXPECT_NE(bar, std::string::npos) << s;
    if (bar == std::string::npos) continue;
    out.push_back({std::stoi(s.substr(0, bar)), s.substr(bar + 1)});
  }
  return out;
}

// A native model scanned from text in its own folder, as the scan driver scans it.
class RepMemStr : public ::testing::Test {
protected:
  Watch w;
  fs::path dir;
  std::unique_ptr<Model> mod;
  Model* m = nullptr;

  void SetUp() override {
    install_analysis();
    static int run = 0;
    dir = fs::temp_directory_path() /
          ("ulk_repMemStr_" + std::to_string(getpid()) + "_" + std::to_string(++run));
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (m && m->get_outDoc()) m->get_outDoc()->set_modified(0);
    set_curModel(nullptr);
    mod.reset();
    fs::remove_all(dir);
  }

  void scan(const char* text) {
    fs::path p = dir / "model.i";
    std::ofstream(p, std::ios::binary) << text;
    char name[PATH_LEN];
    std::snprintf(name, sizeof name, "%s", p.string().c_str());
    mod = std::make_unique<Model>(name, nullptr, 0, FT_ULK);
    m = mod.get();
    set_curModel(m);
    Msg.clear();
    m->reset();
    m->highLight_syntax();
    while (m->get_moreLines() && get_exitFlags() < EXIT_MEMORY) m->scan();
    ASSERT_EQ(Msg.get_nErr(), 0) << Watch::lastLog();
  }

  // The report's lines in the output document, which is cleared first.
  std::vector<Line> run(Report rep, int mode, int* result = nullptr) {
    txtDoc* doc = m->get_outDoc();
    doc->clear();
    m->_lisMode = mode;
    int r = (m->*rep)();
    if (result) *result = r;
    std::vector<Line> out;
    for (int i = 0; i < doc->get_nLin(); ++i) out.push_back({doc->get_style(i), doc->get_sLin(i)});
    return out;
  }
};

// Every mode of both reports against the hand-worked cantilever. Verify lists as detail does.
TEST_F(RepMemStr, ReportsMatchTheHandWorkedCantilever) {
  scan(CANTILEVER);
  struct Case {
    Report rep;
    int mode;
    const char* file;
    int flag;  // index of the report-request flag the report sets
  } cases[] = {
      {&Model::lis_memStr, 3, "memStr_detail.expected", 5},  // OPTIONS columns 55-56
      {&Model::lis_memStr, 12, "memStr_max.expected", 2},    // columns 49-50
      {&Model::lis_mem_UC, 3, "mem_UC_detail.expected", 5},
      {&Model::lis_mem_UC, 26, "mem_UC_detail.expected", 5},
      {&Model::lis_mem_UC, 12, "mem_UC_max.expected", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " mode " + std::to_string(c.mode));
    std::memset(m->_repFlg, 0, sizeof m->_repFlg);
    int result = 0;
    std::vector<Line> got = run(c.rep, c.mode, &result);
    EXPECT_EQ(result, 1);
    for (int f = 0; f < 8; ++f) EXPECT_EQ(m->_repFlg[f], f == c.flag) << "flag " << f;
    std::vector<Line> want = readExpected(c.file);
    ASSERT_FALSE(want.empty());
    for (size_t i = 0; i < want.size() && i < got.size(); ++i) {
      EXPECT_EQ(got[i].text, want[i].text) << "line " << i + 1;
      EXPECT_EQ(got[i].style, want[i].style) << "line " << i + 1 << ": " << want[i].text;
    }
    EXPECT_EQ(got.size(), want.size());
  }
  EXPECT_EQ(w.newBugs(), 0);
}

// Refusals write nothing: an invalid list mode (an internal error naming it) and a model
// that cannot be solved (no loadings), which still sets the report's flag on entry.
TEST_F(RepMemStr, RefusalsWriteNothing) {
  struct Case {
    Report rep;
    int mode;
    const char* bug;  // null: the model has no loadings
  } cases[] = {
      {&Model::lis_memStr, 26, "Model::lis_memStr( 26): invalid)"},
      {&Model::lis_memStr, 0, "Model::lis_memStr( 0): invalid)"},
      {&Model::lis_mem_UC, 251, "Model::lis_mem_UC( 251): invalid)"},
      {&Model::lis_memStr, 3, nullptr},
      {&Model::lis_mem_UC, 3, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bug ? c.bug : "no loadings");
    std::string text = CANTILEVER;
    if (!c.bug) text.erase(text.find("units: kN"));
    scan(text.c_str());
    std::memset(m->_repFlg, 0, sizeof m->_repFlg);
    int bugs = w.newBugs(), result = -1;
    EXPECT_TRUE(run(c.rep, c.mode, &result).empty());
    EXPECT_EQ(result, 0);
    if (c.bug) {
      EXPECT_EQ(w.newBugs(), bugs + 1);
      EXPECT_TRUE(Watch::logged(c.bug));
      EXPECT_EQ(m->_repFlg[5] + m->_repFlg[2], 0);
    } else {
      EXPECT_FALSE(m->get_solved());
      EXPECT_EQ(m->_repFlg[5], 1);
    }
  }
}

// A station that the evaluation leaves without result (here a member whose section was
// lost after the solve) prints zeros, not the stresses of the row written before it.
TEST_F(RepMemStr, StationsWithoutResultPrintZeros) {
  scan(TWO_MEMBERS);
  ASSERT_EQ(m->solve(), 1);
  const int iC2 = m->get_iMem("C2");
  m->get_memPtr(iC2)->_iSecPro = 0;
  for (Report rep : {&Model::lis_memStr, &Model::lis_mem_UC}) {
    std::vector<Line> got = run(rep, 3);
    int nHead = 0, nRow = 0;
    std::string before;  // the last row of C1
    for (const Line& l : got) {
      if (l.style == 8) ++nHead;
      size_t colon = l.text.find(':');
      if ((l.style != 1 && l.style != 2) || colon == std::string::npos) continue;
      if (nHead == 1) before = l.text;
      if (nHead != 2) continue;
      ++nRow;
      std::istringstream cols(l.text.substr(colon + 1));
      int nCol = 0;
      for (std::string v; cols >> v; ++nCol) EXPECT_EQ(v, "0") << l.text;
      EXPECT_EQ(nCol, 7) << l.text;
      EXPECT_EQ(l.style, 1);
    }
    EXPECT_EQ(nRow, 10);  // two loadings at five stations
    ASSERT_NE(before.find(':'), std::string::npos);
    EXPECT_NE(before.substr(before.find(':') + 1).find_first_not_of(" 0"), std::string::npos)
        << "the row before has values: " << before;
  }
}

// Only selected members are listed, after the remark; an angle's stress heading names its
// principal axes u and v, the unity-check heading keeps y and z.
TEST_F(RepMemStr, SelectionAndAngleHeadings) {
  scan(TWO_MEMBERS);
  m->_memLst.set_selected(m->get_iMem("C2"), 1);
  struct Case {
    Report rep;
    const char* title;
    const char* head;
  } cases[] = {
      {&Model::lis_memStr, "List Member Stress (AISC-ASD 9th/ API-RP2A 20th)",
       " member section loading   joint    xLoc:  fa[MPa] fbu[MPa] fbv[MPa]    fvx[MPa] fvy[MPa]"
       " fvz[MPa]   UC"},
      {&Model::lis_mem_UC, "List Member UC (AISC-ASD 9th/ API-RP2A 20th)",
       " member section    xLoc   joint loading:  fa[MPa] fby[MPa] fbz[MPa]    fvx[MPa] fvy[MPa]"
       " fvz[MPa]   UC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    std::vector<Line> got = run(c.rep, 3);
    ASSERT_GE(got.size(), 5u);
    EXPECT_EQ(got[1].text, c.title);
    EXPECT_EQ(got[2].style, 32);
    EXPECT_EQ(got[2].text, "selection");
    int nHead = 0, nC1 = 0, nC2 = 0;
    for (const Line& l : got) {
      if (l.style == 8) {
        ++nHead;
        EXPECT_EQ(l.text, c.head);
      }
      nC1 += l.text.find(" C1 ") != std::string::npos;
      nC2 += l.text.find(" C2 ") != std::string::npos;
    }
    EXPECT_EQ(nHead, 1);
    EXPECT_EQ(nC1, 0);
    EXPECT_GE(nC2, 1);
  }
}

// With five segments the sixth station (i = 5) opens a new group of rows.
TEST_F(RepMemStr, FifthStationOpensAGroup) {
  scan(CANTILEVER);
  m->set_nSegmnt(5);
  std::vector<Line> got = run(&Model::lis_memStr, 3);
  std::vector<size_t> rows;
  for (size_t i = 0; i < got.size(); ++i)
    if (got[i].text.find(':') != std::string::npos && got[i].style != 8) rows.push_back(i);
  ASSERT_EQ(rows.size(), 12u);  // two loadings at six stations
  for (size_t k = 0; k < rows.size(); ++k) {
    const int station = static_cast<int>(k % 6);
    SCOPED_TRACE(got[rows[k]].text);
    EXPECT_EQ(got[rows[k] - 1].text.empty(), station == 0 || station == 5);
  }
  EXPECT_NE(got[rows[5]].text.find("      2   2.000:"), std::string::npos);
  EXPECT_NE(got[rows[4]].text.find("      -   1.600:"), std::string::npos);
}

// Names of fifteen characters widen their columns; the row keeps every column and stays a
// report line without being cut.
TEST_F(RepMemStr, LongestNamesKeepTheirRowWhole) {
  scan(LONG_NAMES);
  struct Case {
    Report rep;
    int mode;
    const char* row;
  } cases[] = {
      {&Model::lis_memStr, 12,
       "CANTILEVER_BEAM PIPE_200_X_10MM PUSH_AT_THE_TIP FREE_END_JOINT1   2.000:        0"
       "   -185.1        0           0        0     -8.4 1.03*"},
      {&Model::lis_mem_UC, 3,
       "CANTILEVER_BEAM PIPE_200_X_10MM   2.000 FIXED_END_JOINT PUSH_AT_THE_TIP:        0"
       "   -185.1        0           0        0     -8.4 1.03*"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    int nLin = Msg.get_numLin();
    std::vector<Line> got = run(c.rep, c.mode);
    int found = 0;
    for (const Line& l : got) {
      EXPECT_LT(l.text.size(), size_t(LINE_LEN));
      if (l.text == c.row) found = l.style;
    }
    EXPECT_EQ(found, 2);
    for (int i = nLin; i < Msg.get_numLin(); ++i)
      EXPECT_EQ(std::strstr(Msg.get_line(i), "Truncated line"), nullptr);
  }
}

}  // namespace
