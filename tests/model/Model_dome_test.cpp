// The dome generator on a sphere of radius 10: joints and members by order and base level,
// the chord of each split, the dialog hook and the refused blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../support/asmModel.h"
#include "foundation/desk/dlgSvc.h"

namespace {

using Lines = std::vector<std::string>;

class Model_dome : public AsmModel {
 protected:
  void block(int order, long double chord, long double base, long double radius = 10) {
    m->_dome._order = order;
    m->_dome._chord = chord;
    m->_dome._base = base;
    m->_dome._radius = radius;
  }
  int logged(const std::string& part) { return countIn(logSince(0), part); }
  long double memLen(int i) { return m->get_memLen(i); }
};

}  // namespace

TEST_F(Model_dome, ordersGiveTheTetrahedronAndItsSplits) {
  struct Case {
    int order;
    long double chord;
    int nJoi, nMem;
    const char* info;  // the last split's information, null for none
  } cases[] = {
      {1, 16.3299L, 4, 6, nullptr},
      {2, 9.194L, 10, 12, "iOrd= 2, nNodes= 10, newChord= 9.194"},
      {3, 4.731L, 22, 24, "iOrd= 3, nNodes= 22, newChord= 4.731"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    TearDown();
    SetUp();
    size_t shown0 = w.sh.shown.size();
    block(c.order, c.chord, -10);
    ASSERT_EQ(m->gen_domeBlk(), 1);
    EXPECT_EQ(m->_joiLst.get_n(), c.nJoi);
    EXPECT_EQ(m->_memLst.get_n(), c.nMem);
    if (c.info) {
      EXPECT_EQ(logged(c.info), 1);
    }
    for (int i = 1; i <= m->_joiLst.get_n(); ++i) {
      const jointStruct* j = m->_joiLst.get_rec(i);
      EXPECT_NEAR(double(std::sqrt(j->_x * j->_x + j->_y * j->_y + j->_z * j->_z)), 10, 1e-12)
          << j->_name;
    }
    for (int i = 1; i <= m->_memLst.get_n(); ++i)
      EXPECT_NEAR(double(memLen(i)), double(c.chord), 1e-3) << m->_memLst.get_name(i);
    // Every member takes the pipe made for the dome: 0.1 R by 0.01 R.
    ASSERT_EQ(m->_secProLst.get_n(), 1);
    EXPECT_STREQ(m->_secProLst.get_name(1), "default");
    EXPECT_EQ(m->_secProLst.get_rec(1)->_nMem, c.nMem);
    EXPECT_EQ(int(w.sh.shown.size() - shown0), c.order - 1) << "one box per split";
  }
  EXPECT_EQ(joiNames()[0], "D");
}

TEST_F(Model_dome, theTetrahedronIsNamedAndPlaced) {
  block(1, 16.3299L, -10);
  m->gen_domeBlk();
  EXPECT_EQ(joiNames(), (Lines{"D", "C", "A", "B"}));
  EXPECT_NEAR(double(J("B")->_z), 10, 1e-15);
  EXPECT_NEAR(double(J("D")->_z), -10.0 / 3, 1e-12);
  EXPECT_NEAR(double(memLen(1)), 16.3299, 1e-4);
  EXPECT_EQ(memNames(), (Lines{"1_2", "1_3", "1_4", "2_3", "2_4", "3_4"}));
}

TEST_F(Model_dome, jointsBelowTheBaseGo) {
  block(2, 9.194L, 0);
  m->gen_domeBlk();
  EXPECT_EQ(logged("deleted 6 nodes below baseline"), 1);
  EXPECT_EQ(m->_joiLst.get_n(), 4);
  EXPECT_EQ(m->_memLst.get_n(), 3);
  for (int i = 1; i <= 4; ++i) EXPECT_GE(m->_joiLst.get_rec(i)->_z, 0);
}

// The pipe is made from its diameter and wall alone, whatever the work record held before.
TEST_F(Model_dome, theDomePipeIsMadeFromItsOwnSize) {
  m->_secProRec._priPar[PP_AX] = 99;
  block(1, 16.3299L, -10);
  m->gen_domeBlk();
  const long double od = 1, id = 0.8L;
  EXPECT_NEAR(double(m->_secProLst.get_rec(1)->_priPar[PP_AX]),
              double(PI * (od * od - id * id) / 4), 1e-12);
}

TEST_F(Model_dome, aModelWithSectionsGivesEveryMemberTheFirst) {
  pipe("BIG", 0.5L, 0.02L);
  pipe("SMALL", 0.05L, 0.005L);
  block(1, 16.3299L, -10);
  m->gen_domeBlk();
  for (int i = 1; i <= m->_memLst.get_n(); ++i)
    EXPECT_STREQ(m->_memLst.get_rec(i)->_sSecPro, "BIG");
  EXPECT_EQ(m->_secProLst.get_n(), 2);
}

TEST_F(Model_dome, theDialogDecidesAndBadBlocksAreRefused) {
  // The dialog of the tests leaves the block as given: no answer (a run without a desktop)
  // and Cancel build nothing, OK builds the dome.
  block(1, 16.3299L, -10);
  m->gen_dome();
  EXPECT_EQ(m->_joiLst.get_n(), 0);
  w.sh.dialogAnswers = {DLG_IDCANCEL, DLG_IDOK};
  m->gen_dome();
  EXPECT_EQ(m->_joiLst.get_n(), 0);
  m->gen_dome();
  EXPECT_EQ(m->_joiLst.get_n(), 4);
  EXPECT_EQ(w.sh.dialogs, std::vector<int>({DLG_DOME, DLG_DOME, DLG_DOME}));

  struct Case {
    int order;
    long double radius;
  } bad[] = {{2, 0}, {2, -1}, {Model::DOME_MAX_ORDER + 1, 10}};
  for (const Case& c : bad) {
    TearDown();
    SetUp();
    block(c.order, 1, -10, c.radius);
    int e0 = Msg.get_nErr();
    EXPECT_EQ(m->gen_domeBlk(), 0);
    EXPECT_EQ(Msg.get_nErr() - e0, 1);
    EXPECT_EQ(m->_joiLst.get_n(), 0);
    EXPECT_EQ(m->_memLst.get_n(), 0);
  }
}
