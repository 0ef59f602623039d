// The member reports against texts worked out by hand: incidences, offsets and releases with
// the plate table and the ditto marks, member loads, the stiffness matrices of a member whose
// axes differ from the global ones, and the section forces of a cantilever.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/desk/frmCmd.h"
#include "model/lisMode.h"
#include "rep_test.h"

namespace {

// A portal of pipes with a plate: C2's section and both materials repeat the row before.
const char* const FRAME = R"(units: m
joints
  1: 0 0 0 fxyzmxyz
  2: 0 0 4
  3: 3 0 4
  4: 3 0 0 fxyzmxyz
  5: 0 3 4
  6: 3 3 4
units: MPa kg/m3
materials S275: Fy= 275 e= 210000 g= 81000 dens= 7850
materials S355: Fy= 355 e= 210000 g= 81000 dens= 7850
units: mm
sections
  P1: pipe od= 200 wt= 10
  P2: pipe od= 300 wt= 10
units: m deg
members
  C1: 1 2 sec= P1 mat= S275
  B1: 2 3 sec= P2 ang= 90
  C2: 4 3 sta= myz
  B2: 2 5 sec= P1 mat= S355 end= fx
  PL: 2 3 6 5
  B3: 5 6
)";

// A 2 m cantilever along +y fixed at joint 2: EA/L = 1e8 N/m, 12 EIz/L3 = 6e5 N/m and the
// like, printable without exponents; tip loads down and along x.
const char* const CANTILEVER = R"(units: m
joints
  1: 0 0 0
  2: 0 2 0 fxyzmxyz
units: MPa kg/m3
materials M1: Fy= 235 e= 20000 g= 8000 dens= 7850
units: m
sections S1: prismatic ax= 0.01 ix= 2e-5 iy= 1e-5 iz= 2e-5 by= 0.1 hz= 0.2
members
  C1: 1 2 sec= S1 mat= M1
units: kN kNm m
loadings DOWN: tip load down
joint load 1: Fz= -10
loadings SIDE: tip load along x
joint load 1: Fx= 5
)";

const char* const LINE_LOADS = R"(loadings LINE: loads along the member
member load C1: fz= -2
member load C1: Fz= -4 x= 0.5
)";

using rep::Line;

class RepMember : public rep::ScannedTest {
 protected:
  void scan(const std::string& text) {
    ScannedTest::scan(text);
    ASSERT_EQ(m->_memLst.nSelected, 0);
  }
  memberStruct* mem(const char* name) { return m->_memLst.get_rec(m->_memLst.find(name)); }

  // Offsets are not part of the native language; the readers of card files set them so.
  void setOffsets() {
    memberStruct* b1 = mem("B1");
    b1->_ofsFlg = 2;
    b1->_ofsGlbA = point(0.25L, 0.0L, 0.0L);
    b1->_ofsLocA = point(0.25L, 0.0L, 0.0L);
    memberStruct* c2 = mem("C2");
    c2->_ofsFlg = 1;
    c2->_ofsGlbB = point(0.0L, 0.0L, -0.1L);
    c2->_ofsLocB = point(-0.1L, 0.0L, 0.0L);
    mem("PL")->_plaThk = 0.012L;
  }
};

TEST_F(RepMember, ListMemberModesMatchHandWrittenTexts) {
  scan(FRAME);
  setOffsets();
  struct Case {
    int mode;
    const char* file;
    int flag;  // the Incidences list sets the flag of OPTIONS columns 41-42
  } cases[] = {
      {CM_LISTMEMINC, "mem_incidences", 1},
      {CM_LISTMEMOFS, "mem_offsets", 0},
      {CM_LISTMEMREL, "mem_releases", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    m->_repFlg[0] = 0;
    EXPECT_TRUE(rep::matchesExactly(c.file, run([&] { m->lis_mem(c.mode); })));
    EXPECT_EQ(m->_repFlg[0], c.flag);
  }
  EXPECT_EQ(s->w.newBugs(), 0);
}

// A ditto mark stands for the row written just before, not for the record before in the list:
// with B1 (P2) not listed, C2 shows P2 under C1's P1.
TEST_F(RepMember, DittoRefersToTheRowWrittenBefore) {
  scan(FRAME);
  setOffsets();
  m->_memLst.set_selected(m->_memLst.find("C1"), 1);
  m->_memLst.set_selected(m->_memLst.find("C2"), 1);
  EXPECT_TRUE(rep::matchesExactly("mem_incidences_sel", run([&] { m->lis_mem(CM_LISTMEMINC); })));
}

TEST_F(RepMember, InvalidListModeIsAnInternalError) {
  scan(FRAME);
  int bugs = s->w.newBugs();
  std::vector<Line> got = run([&] { m->lis_mem(229); });
  EXPECT_EQ(s->w.newBugs(), bugs + 1);
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got[0].text, "List Member ");
  for (size_t i = 1; i < got.size(); ++i) EXPECT_EQ(got[i].text, "") << "line " << i + 1;
}

TEST_F(RepMember, MemberLoadsListEveryLoadingOfEveryMember) {
  scan(std::string(CANTILEVER) + LINE_LOADS);
  EXPECT_TRUE(rep::matchesExactly("memLoa", run([&] { m->lis_memLoa(); })));
}

TEST_F(RepMember, StiffnessMatricesInMemberAndGlobalAxes) {
  scan(CANTILEVER);
  int result = 0;
  EXPECT_TRUE(rep::matchesExactly("mem_stiffness", run([&] { result = m->lis_memStf(); })));
  EXPECT_EQ(result, 1);
}

TEST_F(RepMember, SectionForcesAlongTheMemberAndAtItsGoverningPoint) {
  scan(CANTILEVER);
  ASSERT_EQ(m->solve(), 1);
  // The governing point is the code check's; fixed here so that the report alone is tested.
  mem("C1")->_maxPos = 1.5L;
  struct Case {
    int mode;
    const char* file;
    int flag;  // index of the report-request flag: OPTIONS columns 55-56, 57-58
  } cases[] = {{LIS_DETAIL, "memFor_detail", 5}, {LIS_MAXUC, "memFor_max", 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    std::memset(m->_repFlg, 0, sizeof m->_repFlg);
    m->_lisMode = c.mode;
    int result = 0;
    EXPECT_TRUE(rep::matchesExactly(c.file, run([&] { result = m->lis_memFor(); })));
    EXPECT_EQ(result, 1);
    for (int f = 0; f < 8; ++f) EXPECT_EQ(m->_repFlg[f], f == c.flag) << "flag " << f;
  }
  EXPECT_EQ(s->w.newBugs(), 0);
}

TEST_F(RepMember, AngleSectionsNameTheirPrincipalAxes) {
  scan(CANTILEVER);
  ASSERT_EQ(m->solve(), 1);
  m->_secProLst.get_rec(1)->_type = SEC_ANGLE;
  m->_lisMode = LIS_MAXUC;
  std::vector<Line> got = run([&] { m->lis_memFor(); });
  ASSERT_GE(got.size(), 5u);
  EXPECT_EQ(got[4].text,
            " member section loading   joint    xLoc:  Fx [kN]  Fu [kN]  Fv [kN]    Mx [kNm]"
            " Mu [kNm] Mv [kNm]");
}

// A model in kips: moments are named after the force and length they are printed in, kip-m
// (the positions are metres); the 10 kN tip load 2 m out gives 20 kNm = 4.496 kip-m.
TEST_F(RepMember, ImperialForcesNameTheirMomentUnit) {
  scan(std::string(CANTILEVER) + "units: kip ft\n");
  ASSERT_EQ(m->solve(), 1);
  m->_lisMode = LIS_DETAIL;
  std::vector<Line> got = run([&] { m->lis_memFor(); });
  ASSERT_GE(got.size(), 5u);
  EXPECT_EQ(got[4].text,
            " member section loading   joint    xLoc:  Fx [kips]  Fy [kips]  Fz [kips]    Mx "
            "[kip-m] My [kip-m] Mz [kip-m]");
  int tip = 0;
  for (const Line& l : got) tip += l.text.find("4.496") != std::string::npos;
  EXPECT_GT(tip, 0);
}

TEST_F(RepMember, InvalidForceListModeWritesNothing) {
  scan(CANTILEVER);
  m->_lisMode = LIS_VERIFY;
  int bugs = s->w.newBugs(), result = -1;
  EXPECT_TRUE(run([&] { result = m->lis_memFor(); }).empty());
  EXPECT_EQ(result, 0);
  EXPECT_EQ(s->w.newBugs(), bugs + 1);
  EXPECT_TRUE(Watch::logged("Model::lis_memFor( 26): invalid"));
}

}  // namespace
