// The editing commands: joints typed by coordinates or taken by name, offsets, copies and
// moves of the selection, section changes, welding, deletes, load clean-up and selection lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "../support/asmModel.h"

namespace {

using Lines = std::vector<std::string>;

// Runs the model's editing commands on small frames and reads back joints, members, section totals
// and log. Typed lines are parsed into the model's work records or into a shared offset and repeat
// count, and the commands on the selection then use those, so a test sets the selection and the
// offset before it calls the command. The fixture resets the last joint number before each test
// and the offset and count after it, because they are not part of one model. Many tests check the
// member counts and lengths kept beside the lists, which each edit has to keep in step.
class Model_edit : public AsmModel {
 protected:
  void SetUp() override {
    AsmModel::SetUp();
    // The number is static in Model and outlives the model of a test. Without the reset, the names
    // given to new joints could depend on the tests run before.
    Model::set_lastJoiNr(0);
    pipe("P1");
  }
  void TearDown() override {
    set_cmdRep(0);
    for (int k = 0; k < 3; ++k) get_cmdOfsVec()[k] = 0;
    AsmModel::TearDown();
  }
  // A joint that exists already is used as it stands and its point is ignored, so beams that share
  // a joint should pass the same point for it.
  void beam(const char* name, const char* a, point pa, const char* b, point pb) {
    if (!J(a)) joint(a, pa.x, pa.y, pa.z);
    if (!J(b)) joint(b, pb.x, pb.y, pb.z);
    member(name, {a, b});
  }
  // Sets directly what set_ofsTxt() would read from a typed line: the step for each round and the
  // number of rounds.
  void ofs(long double x, long double y, long double z, int n) {
    long double* v = get_cmdOfsVec();
    v[0] = x, v[1] = y, v[2] = z;
    set_cmdRep(n);
  }
  // A missing joint gives (-1,-1,-1), a point no test expects, so the comparison fails instead of
  // reading through a null pointer.
  point at(const char* joi) {
    const jointStruct* j = J(joi);
    return j ? point(j->_x, j->_y, j->_z) : point(-1, -1, -1);
  }
  // Counts from the start of the log, so text written by an earlier step of the same test is
  // counted too.
  int count(const std::string& part) { return countIn(logSince(0), part); }
};

::testing::AssertionResult samePnt(const point& a, const point& b, long double tol = 1e-12L) {
  if (point::dist(a, b) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << double(a.x) << "," << double(a.y) << "," << double(a.z) << ") vs ("
         << double(b.x) << "," << double(b.y) << "," << double(b.z) << ")";
}

}  // namespace

TEST_F(Model_edit, typedJointsAreInInputUnitsAbsoluteOrRelative) {
  m->_fLen = 1000;  // millimetres
  char a[] = "joint (x y z): 1000 0 500";
  ASSERT_EQ(m->add_joiTxt(a), 1);
  // The "@" adds to the joint before, and the step is scaled as well: (1, 0, 0.5) plus 1000 mm in
  // z gives (1, 0, 1.5).
  char b[] = "joint (x y z): @ 0 0 1000";
  ASSERT_EQ(m->add_joiTxt(b), 1);
  EXPECT_EQ(joiNames(), (Lines{"1", "2"}));
  EXPECT_TRUE(samePnt(at("1"), point(1, 0, 0.5L)));
  EXPECT_TRUE(samePnt(at("2"), point(1, 0, 1.5L)));
  EXPECT_EQ(count("added joint {2}"), 1);
  char c[] = "joint: 1 2";
  // Two numbers are too few: the call returns 0 and the list stays at two joints.
  EXPECT_EQ(m->add_joiTxt(c), 0);
  EXPECT_EQ(m->_joiLst.get_n(), 2);
}

// A single-precision read would put this joint 0.06 m off, far beyond the weld's tolerance.
TEST_F(Model_edit, typedNumbersKeepFullPrecision) {
  char a[] = "joint: 1000000.001 0 0";
  ASSERT_EQ(m->add_joiTxt(a), 1);
  // The million is taken off before the cast to double, so what is compared is the small part that
  // a short read would lose.
  EXPECT_NEAR(double(at("1").x - 1000000), 0.001, 1e-9);
  ASSERT_EQ(m->set_movTxt("move: 0.000001 1000000.001 0"), 1);
  EXPECT_NEAR(double(get_cmdOfsVec()[1] - 1000000), 0.001, 1e-9);
  EXPECT_EQ(double(get_cmdOfsVec()[0]), double(0.000001L));
}

TEST_F(Model_edit, nextJointNameIsTheNextFreeNumber) {
  for (const char* n : {"1", "2", "3", "4", "5"}) joint(n, 0, 0, std::atoi(n));
  char name[NAME_LEN];
  m->nxt_joiNme(name);
  EXPECT_STREQ(name, "6");
  // The 6 was handed out as a name but no joint was made with it. With 1 to 5 and 7 in the list
  // the answer is 8, so the search does not go back to fill the gap.
  Model::set_lastJoiNr(0);
  joint("7", 0, 0, 7);
  m->nxt_joiNme(name);
  EXPECT_STREQ(name, "8");
}

TEST_F(Model_edit, jointsByNameAndTheMemberMode) {
  joint("A", 1, 2, 3);
  // In this mode each joint taken or typed is also appended to the member work record, so that
  // record has to start empty.
  set_cmdMode(cmdMode::MEMBER);
  m->_memRec.reset(1);
  char a[] = "from: A";
  ASSERT_EQ(m->get_joiByNme(a), 1);
  // The step counts from A, the joint just taken by name: (1,2,3) plus (1,0,0) gives (2,2,3). The
  // name is "2" because one joint exists.
  char rel[] = "to: @ 1 0 0";
  ASSERT_EQ(m->add_joiTxt(rel), 1);
  EXPECT_TRUE(samePnt(at("2"), point(2, 2, 3)));
  EXPECT_EQ(m->_memRec._nJoi, 2);
  EXPECT_STREQ(m->_memRec._sJoi[1], "2");
  char x[] = "to: X";
  // An unknown name also clears the name in the joint work record, so no earlier joint is left
  // there to be used by mistake.
  EXPECT_EQ(m->get_joiByNme(x), 0);
  EXPECT_STREQ(m->_joiRec._name, "");
  // A member record that already counts ten joints takes no more. The refusal goes to the bug
  // count, not the error count.
  m->_memRec._nJoi = 10;
  int b0 = Msg.get_nBug();
  EXPECT_EQ(m->get_joiByNme(a), 0);
  EXPECT_EQ(Msg.get_nBug() - b0, 1);
  char name[NAME_LEN];
  // The buffer is not set before the call, so the empty string has to come from get_memByNme()
  // itself.
  EXPECT_EQ(m->get_memByNme("mem: none", name), 0);
  EXPECT_STREQ(name, "");
}

TEST_F(Model_edit, offsetTextNeedsThreeNumbersAndAPositiveCount) {
  struct Case {
    const char* line;
    int ok, n;
  } cases[] = {{"ofs: 2 0 0", 1, 1},
               {"ofs: 2 0 0 3", 1, 3},
               {"ofs: 2 0 0 0", 0, 0},
               {"ofs: 2 0", 0, 0},
               {"ofs: 2 0 0 -1", 0, 0}};
  for (const Case& c : cases) {
    // Count and offset start from 0 in each pass, so a refused line must be seen to leave both
    // untouched. A line without a count means one copy.
    set_cmdRep(0);
    get_cmdOfsVec()[0] = 0;
    EXPECT_EQ(m->set_ofsTxt(c.line), c.ok) << c.line;
    EXPECT_EQ(get_cmdRep(), c.n) << c.line;
    EXPECT_EQ(double(get_cmdOfsVec()[0]), c.ok ? 2.0 : 0.0) << c.line;
  }
}

TEST_F(Model_edit, copiesRoundByRoundWithTheirJoints) {
  beam("M", "A", {0, 0, 0}, "B", {1, 0, 0});
  select_mem({"M"});
  select_joi({"A"});
  // Two rounds of 2 in z: the first makes joints 3 and 4 at z = 2, the second 5 and 6 at z = 4. A
  // is selected and is also an end of M, yet each round copies it once.
  ofs(0, 0, 2, 2);
  ASSERT_EQ(m->ofs_sel(), 1);
  EXPECT_EQ(joiNames(), (Lines{"A", "B", "3", "4", "5", "6"}));
  EXPECT_EQ(memNames(), (Lines{"M", "3_4", "5_6"}));
  EXPECT_TRUE(samePnt(at("3"), point(0, 0, 2)));
  EXPECT_TRUE(samePnt(at("6"), point(1, 0, 4)));
  EXPECT_EQ(m->_joiLst.find_selected(0), 0);
  EXPECT_EQ(m->_memLst.find_selected(0), 0);
  EXPECT_EQ(J("3")->_nMemCon, 1);
  // The original and its two copies all count on section P1.
  EXPECT_EQ(m->_secProLst.get_rec(1)->_nMem, 3);
}

TEST_F(Model_edit, sharedJointsAreCopiedOncePerRound) {
  beam("M1", "A", {0, 0, 0}, "B", {1, 0, 0});
  beam("M2", "B", {1, 0, 0}, "C", {2, 0, 0});
  select_mem({"M1", "M2"});
  // B belongs to both members, so the round makes three joints, not four. Its copy is joint 5,
  // which then carries both new members.
  ofs(0, 1, 0, 1);
  ASSERT_EQ(m->ofs_sel(), 1);
  EXPECT_EQ(m->_joiLst.get_n(), 6);
  EXPECT_EQ(memNames(), (Lines{"M1", "M2", "4_5", "5_6"}));
  EXPECT_EQ(J("5")->_nMemCon, 2);
}

TEST_F(Model_edit, movingMovesEveryJointOnce) {
  beam("M", "A", {0, 0, 0}, "B", {1, 0, 0});
  beam("N", "B", {1, 0, 0}, "C", {1, 1, 0});
  select_mem({"M"});
  // B is now selected by itself and through M; moving it twice would put it at z = 6 instead of 3.
  select_joi({"B"});
  ASSERT_EQ(m->set_movTxt("move: 0 0 3"), 1);
  m->mov_sel();
  EXPECT_TRUE(samePnt(at("A"), point(0, 0, 3)));
  EXPECT_TRUE(samePnt(at("B"), point(1, 0, 3)));
  EXPECT_TRUE(samePnt(at("C"), point(1, 1, 0)));
  EXPECT_EQ(m->_joiLst.find_selected(0), 0);
  // The joint selection is cleared by the move but the member selection stays.
  EXPECT_NE(m->_memLst.find_selected(0), 0);
  // N is not selected but shares B, so it is stretched from (1,0,3) to (1,1,0), a length of sqrt(1
  // + 9). Its stored length and the section's total must follow.
  EXPECT_NEAR(double(M("N")->_len), std::sqrt(10.0), 1e-15);
  EXPECT_NEAR(double(m->_secProLst.get_rec(1)->_totLen), 1 + std::sqrt(10.0), 1e-12);
}

TEST_F(Model_edit, sectionByNameGoesToTheSelectionOrBecomesTheDefault) {
  pipe("P2", 0.2L, 0.01L);
  beam("M", "A", {0, 0, 0}, "B", {1, 0, 0});
  EXPECT_EQ(m->get_secProByNme("section (P1): P2"), 2);
  // With no member selected the section just read becomes the default.
  EXPECT_EQ(m->set_selMemSec(), 1);
  EXPECT_EQ(count("default sec pro: {P2}"), 1);
  select_mem({"M"});
  // The flag is cleared to show that the command marks the model as edited even when it changes no
  // member.
  m->set_edited(0);
  EXPECT_EQ(m->set_selMemSec(), 1);
  EXPECT_STREQ(M("M")->_sSecPro, "P2");
  EXPECT_EQ(count("changed (0) member  to {P2}"), 1) << "M had P2 already";
  EXPECT_EQ(m->get_edited(), 1);
  EXPECT_EQ(m->get_secProByNme("section (P1):"), 1) << "the default in brackets";
  EXPECT_EQ(m->set_selMemSec(), 1);
  EXPECT_EQ(count("changed (1) member  to {P1}"), 1);
  // The change moves the member from the count of P2 to that of P1.
  EXPECT_EQ(m->_secProLst.get_rec(1)->_nMem, 1);
  EXPECT_EQ(m->_secProLst.get_rec(2)->_nMem, 0);
  // A long typed word is read within the name's size.
  std::string big = "section: " + std::string(100, 'W');
  int e0 = Msg.get_nErr();
  EXPECT_EQ(m->get_secProByNme(big.c_str()), 0);
  EXPECT_EQ(Msg.get_nErr() - e0, 1);
  EXPECT_EQ(count("unknown section {WWWWWWWWWWWWWWW}"), 1);
}

// Member M from joint 1 (0,0,0) to joint 2 (10,0,0) and member N from joint 3 to joint 4,
// both selected: a crossing splits both at a new joint, an end near the other's end takes that
// joint, an end inside the other splits it.
TEST_F(Model_edit, weldSplitsAtCrossingsAndJoinsEnds) {
  // In the first case the axes meet at (5,0,0), where joint 5 is made. In the second, joint 3 lies
  // 0.0003 from joint 2, so N takes joint 2 and joint 3 goes. In the third, joint 3 lies on M,
  // which is split there while N keeps its name.
  struct Case {
    point q1, q2;
    Lines members;  // sorted
    Lines joints;
  } cases[] = {
      {{5, -5, 0}, {5, 5, 0}, {"1_5", "3_5", "5_2", "5_4"}, {"1", "2", "3", "4", "5"}},
      {{10, 0, 0.0003L}, {10, 5, 0}, {"M", "N"}, {"1", "2", "4"}},
      {{5, 0, 0}, {5, 5, 0}, {"1_3", "3_2", "N"}, {"1", "2", "3", "4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.members[0]);
    TearDown();
    SetUp();
    beam("M", "1", {0, 0, 0}, "2", {10, 0, 0});
    beam("N", "3", c.q1, "4", c.q2);
    select_mem({"M", "N"});
    m->weld_mem();
    Lines names = memNames();
    // The names are sorted so that the test does not depend on where a split puts its parts in the
    // list. The joints are compared in list order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.members);
    EXPECT_EQ(joiNames(), c.joints);
    EXPECT_EQ(m->_memLst.find_selected(0), 0);
    // The parts carry new names, and a lookup by name must reach each of them.
    for (const std::string& n : names) EXPECT_NE(m->_memLst.find(n.c_str()), 0) << n;
  }
}

TEST_F(Model_edit, weldCrossingAtANewJointCountsItsMembers) {
  beam("M", "1", {0, 0, 0}, "2", {10, 0, 0});
  beam("N", "3", {5, -5, 0}, "4", {5, 5, 0});
  select_mem({"M", "N"});
  m->weld_mem();
  EXPECT_TRUE(samePnt(at("5"), point(5, 0, 0)));
  // Both members are split at joint 5, so four parts end there while each outer joint keeps one.
  // The total length stays 20, now spread over four members.
  EXPECT_EQ(J("5")->_nMemCon, 4);
  for (const char* j : {"1", "2", "3", "4"}) EXPECT_EQ(J(j)->_nMemCon, 1) << j;
  EXPECT_NEAR(double(M("1_5")->_len), 5, 1e-15);
  EXPECT_NEAR(double(m->_secProLst.get_rec(1)->_totLen), 20, 1e-12);
  EXPECT_EQ(m->_secProLst.get_rec(1)->_nMem, 4);
}

// A member crossing two others is split at both: the parts made by a split are welded too.
TEST_F(Model_edit, weldVisitsThePartsOfASplit) {
  beam("M", "1", {0, 0, 0}, "2", {10, 0, 0});
  beam("N", "3", {2, -5, 0}, "4", {2, 5, 0});
  beam("K", "5", {8, -5, 0}, "6", {8, 5, 0});
  select_mem({"M", "N", "K"});
  m->weld_mem();
  // M is cut at x = 2 and x = 8 into three parts, N and K into two each, which makes seven. The
  // six joints gain two.
  EXPECT_EQ(m->_memLst.get_n(), 7);
  EXPECT_EQ(m->_joiLst.get_n(), 8);
}

// Parallel axes give no parameters: that pair is left alone, the crossing pair still welded.
TEST_F(Model_edit, weldLeavesParallelMembersAlone) {
  beam("M", "1", {0, 0, 0}, "2", {10, 0, 0});
  beam("N", "3", {5, -5, 0}, "4", {5, 5, 0});
  beam("P", "5", {0, 1, 1}, "6", {10, 1, 1});
  beam("Q", "7", {0, 2, 1}, "8", {10, 2, 1});
  select_mem({"M", "N", "P", "Q"});
  m->weld_mem();
  // M and N become four parts, and P and Q stay whole: they run 1 above N in z, so they do not
  // meet it either.
  EXPECT_EQ(m->_memLst.get_n(), 6);
  EXPECT_EQ(memJois("P"), (Lines{"5", "6"}));
  EXPECT_EQ(memJois("Q"), (Lines{"7", "8"}));
}

TEST_F(Model_edit, replaceAndInsertRefuseUnknownJointsAndNonTrussMembers) {
  beam("M", "1", {0, 0, 0}, "2", {10, 0, 0});
  joint("X", 5, 0, 0);
  EXPECT_EQ(m->rep_memJoi(M("M"), "1", "nope"), 0);
  EXPECT_EQ(count("Model::rep_memJoi: missing or unknown joints {1,nope}"), 1);
  EXPECT_EQ(m->ins_memJoi(M("M"), "nope"), 0);
  EXPECT_EQ(count("Model::ins_memJoi: missing or unknown joint {nope}"), 1);
  // X is a known joint inside M, so the joint count of 3 is what makes the call refuse. This goes
  // to the bug count, unlike a mere unknown name, which is told of in the log.
  M("M")->_nJoi = 3;
  int b0 = Msg.get_nBug();
  EXPECT_EQ(m->ins_memJoi(M("M"), "X"), 0);
  EXPECT_EQ(Msg.get_nBug() - b0, 1);
}

TEST_F(Model_edit, deletingMembersDeletesTheirLoneJoints) {
  beam("M", "A", {0, 0, 0}, "B", {1, 0, 0});
  beam("N", "B", {1, 0, 0}, "C", {2, 0, 0});
  select_mem({"N"});
  // C was held by N alone and goes with it. B is still an end of M, so it stays and its count
  // falls to 1.
  m->del_selMem();
  EXPECT_EQ(memNames(), Lines{"M"});
  EXPECT_EQ(joiNames(), (Lines{"A", "B"}));
  EXPECT_EQ(count(" del joi {C}"), 1);
  EXPECT_EQ(J("B")->_nMemCon, 1);
  EXPECT_EQ(m->_secProLst.get_rec(1)->_nMem, 1);
}

// The far joints of the deleted members go too when no member is left on them.
TEST_F(Model_edit, deletingAJointDeletesItsMembersAndTheJointsLeftBare) {
  beam("M", "A", {0, 0, 0}, "B", {1, 0, 0});
  beam("N", "B", {1, 0, 0}, "C", {2, 0, 0});
  beam("K", "C", {2, 0, 0}, "D", {3, 0, 0});
  select_joi({"B"});
  m->del_selJoi();
  EXPECT_EQ(memNames(), Lines{"K"});
  EXPECT_EQ(joiNames(), (Lines{"C", "D"}));
  EXPECT_EQ(J("C")->_nMemCon, 1);
  // With A and B gone, C and D move up to places 1 and 2, and the indices in K have to be
  // renumbered to match.
  EXPECT_EQ(M("K")->_iJoi[0], 1);
  EXPECT_EQ(M("K")->_iJoi[1], 2);
  EXPECT_EQ(m->get_joiIdxOld(), 0);
}

TEST_F(Model_edit, cleaningLoadsDropsThoseOfGoneMembersWithTheirEquivalents) {
  beam("M", "A", {0, 0, 0}, "B", {1, 0, 0});
  beam("N", "B", {1, 0, 0}, "C", {2, 0, 0});
  // Both loadings exist before N is deleted, so the clean-up has to go through the whole loading
  // list.
  for (const char* name : {"L1", "L2"}) {
    loadingStruct L;
    L.set_model(m);
    mystrcpy(L._name, name, NAME_LEN);
    int pos = 0;
    m->_loaLst.find(name, &pos);
    ASSERT_TRUE(m->_loaLst.add(L, pos));
    L.zero_lists();
    memLoaStruct& r = m->_memLoaRec;
    r.reset();
    mystrcpy(r._name, "N", NAME_LEN);
    r._iMem = m->get_iMem("N");
    r._typ = memLoaTyp::DIST;
    r._axe = MLA_GLOBAL;
    r._dx = 1;
    // The same value at both ends makes the load uniform: -1000 over the length 1 of N gives the
    // total of -1000 in z read below.
    r._disFA[2] = r._disFB[2] = -1000;
    ASSERT_EQ(m->add_newMemLoa(), 1);
  }
  long double tot[6];
  m->_loaLst.get_rec(2)->get_tot(tot);
  EXPECT_NEAR(double(tot[2]), -1000, 1e-9);
  select_mem({"N"});
  m->del_selMem();
  m->cln_loa();
  EXPECT_EQ(count("cleaning loads"), 2);
  EXPECT_EQ(count("removed 2 member loads"), 1);
  for (int l = 1; l <= 2; ++l) {
    loadingStruct* L = m->_loaLst.get_rec(l);
    EXPECT_EQ(L->_memLoaLst.get_n(), 0);
    // The equivalent joint loads derived from the member load have to go with it, or the totals
    // would not return to zero.
    EXPECT_EQ(L->_eqjLoaLst.get_n(), 0);
    L->get_tot(tot);
    for (long double v : tot) EXPECT_EQ(double(v), 0.0);
  }
}

TEST_F(Model_edit, selectionListsWrapPastSixtyFourCharacters) {
  for (int k = 0; k < 20; ++k) joint(("J" + std::to_string(100 + k)).c_str(), k, 0, 0);
  newLog();
  // With nothing selected the lists write no line, not even their heading.
  m->lis_selJoi();
  m->lis_selMem();
  EXPECT_EQ(newLog(), Lines{});
  for (int k = 0; k < 20; ++k) m->_joiLst.set_selected(k + 1, 1);
  m->lis_selJoi();
  Lines l = newLog();
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0], "selected joints:");
  // Each name takes five characters with the blank before it, after two leading blanks. Twelve
  // names make 62, and the thirteenth brings the line to 67, past the limit, which leaves seven
  // names for the last line.
  EXPECT_EQ(l[1].size(), 2u + 13 * 5);
  EXPECT_EQ(l[1].substr(0, 8), "   J100 ");
  EXPECT_EQ(l[2], "   J113 J114 J115 J116 J117 J118 J119");
}
