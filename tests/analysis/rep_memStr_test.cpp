// The member stress and unity-check reports on a pipe cantilever worked out by hand: the
// layout of every report mode against its expected text, the refusals, the selection and the
// rows of stations that have no result.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/desk/frmCmd.h"
#include "model/lisMode.h"
#include "rep_test.h"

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
std::string twoMembers() {
  std::string t = CANTILEVER;
  t.replace(t.find("2: 2 0 0 fxyzmxyz"), 17, "2: 2 0 0\n  3: 4 0 0 fxyzmxyz");
  t.insert(t.find("units: m\nmembers"), "sections L100: angle d= 100 b= 100 t= 10\n");
  t.insert(t.find("units: kN"), "  C2: 2 3 sec= L100\n");
  return t;
}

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

using rep::Line;

class RepMemStr : public rep::ScannedTest {
 protected:
  // The report's lines in the output document, which is cleared first.
  std::vector<Line> run(Report fn, int mode, int* result = nullptr) {
    m->_lisMode = mode;
    Model* mod = m;
    return rep::report(m->get_outDoc(), [mod, fn, result] {
      int r = (mod->*fn)();
      if (result) *result = r;
    });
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
      {&Model::lis_memStr, LIS_DETAIL, "memStr_detail", 5},  // OPTIONS columns 55-56
      {&Model::lis_memStr, LIS_MAXUC, "memStr_max", 2},      // columns 49-50
      {&Model::lis_mem_UC, LIS_DETAIL, "mem_UC_detail", 5},
      {&Model::lis_mem_UC, LIS_VERIFY, "mem_UC_detail", 5},
      {&Model::lis_mem_UC, LIS_MAXUC, "mem_UC_max", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ".expected mode " + std::to_string(c.mode));
    std::memset(m->_repFlg, 0, sizeof m->_repFlg);
    int result = 0;
    std::vector<Line> got = run(c.rep, c.mode, &result);
    EXPECT_EQ(result, 1);
    for (int f = 0; f < 8; ++f) EXPECT_EQ(m->_repFlg[f], f == c.flag) << "flag " << f;
    EXPECT_TRUE(rep::matchesExactly(c.file, got));
  }
  EXPECT_EQ(s->w.newBugs(), 0);
}

// Refusals write nothing: an invalid list mode (an internal error naming it) and a model
// that cannot be solved (no loadings), which still sets the report's flag on entry.
TEST_F(RepMemStr, RefusalsWriteNothing) {
  struct Case {
    Report rep;
    int mode;
    const char* bug;  // null: the model has no loadings
  } cases[] = {
      {&Model::lis_memStr, LIS_VERIFY, "Model::lis_memStr( 26): invalid)"},
      {&Model::lis_memStr, 0, "Model::lis_memStr( 0): invalid)"},
      {&Model::lis_mem_UC, CM_LISTJOICOORD, "Model::lis_mem_UC( 251): invalid)"},
      {&Model::lis_memStr, LIS_DETAIL, nullptr},
      {&Model::lis_mem_UC, LIS_DETAIL, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bug ? c.bug : "no loadings");
    std::string text = CANTILEVER;
    if (!c.bug) text.erase(text.find("units: kN"));
    scan(text.c_str());
    std::memset(m->_repFlg, 0, sizeof m->_repFlg);
    int bugs = s->w.newBugs(), result = -1;
    EXPECT_TRUE(run(c.rep, c.mode, &result).empty());
    EXPECT_EQ(result, 0);
    if (c.bug) {
      EXPECT_EQ(s->w.newBugs(), bugs + 1);
      EXPECT_TRUE(Watch::logged(c.bug));
      EXPECT_EQ(m->_repFlg[5] + m->_repFlg[2], 0);
    } else {
      EXPECT_FALSE(m->get_solved());
      EXPECT_EQ(m->_repFlg[5], 1);
    }
  }
}

// The reports of the maxima print what the code check took at the member's station, but a
// check that warns is made again: each row of the reports warns as it did when evaluated.
TEST_F(RepMemStr, ChecksThatWarnAreMadeAgainByTheReports) {
  std::string text = CANTILEVER;
  text.replace(text.find("od= 200"), 7, "od= 3100");  // D/t = 310: Fb assumed, warned
  scan(text.c_str());
  ASSERT_EQ(m->solve(), 1);
  for (Report rep : {&Model::lis_memStr, &Model::lis_mem_UC}) {
    const int from = Msg.get_numLin();
    run(rep, LIS_MAXUC);
    int n = 0;
    for (const std::string& l : logSince(from)) n += l.find("D/t> 300") != std::string::npos;
    EXPECT_EQ(n, 2);  // one row per loading
  }
}

// A station that the evaluation leaves without result (here a member whose section was
// lost after the solve) prints zeros, not the stresses of the row written before it.
TEST_F(RepMemStr, StationsWithoutResultPrintZeros) {
  scan(twoMembers());
  ASSERT_EQ(m->solve(), 1);
  const int iC2 = m->get_iMem("C2");
  m->get_memPtr(iC2)->_iSecPro = 0;
  for (Report rep : {&Model::lis_memStr, &Model::lis_mem_UC}) {
    std::vector<Line> got = run(rep, 3);
    int nHead = 0, nRow = 0;
    std::string before;  // the last row of C1
    for (const Line& l : got) {
      if (l.style == STY_HEAD) ++nHead;
      size_t colon = l.text.find(':');
      if ((l.style != STY_PLAIN && l.style != STY_ERROR) || colon == std::string::npos) continue;
      if (nHead == 1) before = l.text;
      if (nHead != 2) continue;
      ++nRow;
      std::istringstream cols(l.text.substr(colon + 1));
      int nCol = 0;
      for (std::string v; cols >> v; ++nCol) EXPECT_EQ(v, "0") << l.text;
      EXPECT_EQ(nCol, 7) << l.text;
      EXPECT_EQ(l.style, STY_PLAIN);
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
  scan(twoMembers());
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
    EXPECT_EQ(got[2].style, STY_COMMENT);
    EXPECT_EQ(got[2].text, "selection");
    int nHead = 0, nC1 = 0, nC2 = 0;
    for (const Line& l : got) {
      if (l.style == STY_HEAD) {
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
  std::vector<Line> got = run(&Model::lis_memStr, LIS_DETAIL);
  std::vector<size_t> rows;
  for (size_t i = 0; i < got.size(); ++i)
    if (got[i].text.find(':') != std::string::npos && got[i].style != STY_HEAD) rows.push_back(i);
  ASSERT_EQ(rows.size(), 12u);  // two loadings at six stations
  for (size_t k = 0; k < rows.size(); ++k) {
    const int station = static_cast<int>(k % 6);
    SCOPED_TRACE(got[rows[k]].text);
    EXPECT_EQ(got[rows[k] - 1].text.empty(), station == 0 || station == 5);
  }
  EXPECT_NE(got[rows[5]].text.find("      2   2.000:"), std::string::npos);
  EXPECT_NE(got[rows[4]].text.find("      -   1.600:"), std::string::npos);
}

// The "*" mark goes by the unity check itself, not by its printed text: 0.9988 and 1.0009 both
// print 1.00. A root stress of 7.4e15 Pa (7.4e9 MPa) is too wide for its column and prints in
// exponent form. Root UC = F L / (S Fb), S Fb / L = 2.70098e-4 m3 x 180 MPa / 2 m = 24.309 kN.
TEST_F(RepMemStr, UnityMarkAndWideStressesAtTheRoot) {
  struct Case {
    const char* load;  // the PUSH tip load, kN
    const char* part;  // expected in the root row of PUSH
    int style;
  } cases[] = {
      {"-24.28", " 1.00", 1},
      {"-24.33", " 1.00*", 2},
      {"-1e9", "e9", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.load);
    std::string text = CANTILEVER;
    text.replace(text.find("Fz= -25"), 7, std::string("Fz= ") + c.load);
    scan(text);
    std::vector<Line> got = run(&Model::lis_memStr, LIS_DETAIL);
    const Line* root = nullptr;
    for (const Line& l : got)
      if (l.text.find("      2   2.000:") != std::string::npos) root = &l;  // PUSH's is last
    ASSERT_NE(root, nullptr);
    const std::string vals = root->text.substr(root->text.find(':') + 1);
    EXPECT_NE(vals.find(c.part), std::string::npos) << root->text;
    EXPECT_EQ(vals.back() == '*', c.style == STY_ERROR) << root->text;
    EXPECT_EQ(root->style, c.style) << root->text;
  }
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
