// The command prompt on a tiny model: prompt lines, Enter on a completed prompt line (joint,
// member from a name or coordinates, move with nothing selected, angle between two members).
#include "app/CmdGUI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/lineStyle.h"
#include "tests/support/frameModel.h"

namespace {

struct Prompt : FrameModel {
  int from = 0;
  void SetUp() override {
    FrameModel::SetUp();
    Model::set_lastJoiNr(0);  // new joints are numbered from the model's count
    joint("1", 0, 0, 0);
    joint("2", 2, 0, 0);
    joint("3", 2, 0, 3);
    section("S", 1e-2L, 1e-5L, 1e-5L, 1e-5L);
    member("1_2", "1", "2", "S");
    member("2_3", "2", "3", "S");
    set_curModel(m);
    cmdGUI.set_id(cmdMode::IDLE);
    mystrcpy(m->_memRec._sSecPro, "S", NAME_LEN);
    from = Msg.get_numLin();
  }
  void TearDown() override {
    set_cmdMode(cmdMode::IDLE);
    set_curModel(nullptr);
    FrameModel::TearDown();
  }
  // The log's lines since the last call.
  std::vector<std::string> said() {
    std::vector<std::string> out = logSince(from);
    from = Msg.get_numLin();
    return out;
  }
  static bool any(const std::vector<std::string>& ls, const std::string& part) {
    for (const std::string& l : ls)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
};

}  // namespace

TEST_F(Prompt, promptLinesAreBoldWithTheirDefault) {
  cmdGUI.set_id(cmdMode::OFFSET);
  std::vector<std::string> s = said();
  ASSERT_FALSE(s.empty());
  EXPECT_EQ(s.back(), ">offset [m]: ");
  int style = 0;
  Msg.get_line(Msg.get_numLin() - 1, &style);
  EXPECT_TRUE(style & STY_TITLE);
  EXPECT_EQ(cmdGUI.get_id(), cmdMode::OFFSET);
  cmdGUI.set_id(cmdMode::MEMBER);
  EXPECT_EQ(said().back(), ">member [S]: ");
  cmdGUI.set_id(99);
  EXPECT_EQ(w.newBugs(), 1);
  // The prompt never passes 31 characters, whatever its default.
  mystrcpy(m->_memRec._sSecPro, "ABCDEFGHIJKLMNO", NAME_LEN);
  cmdGUI.set_id(cmdMode::SECPRO);
  EXPECT_LE(said().back().size(), size_t(PROMPT_LEN));
  cmdGUI.reset();
  EXPECT_EQ(cmdGUI.get_id(), cmdMode::IDLE);
  EXPECT_EQ(cmdGUI.get_prvId(), cmdMode::SECPRO);
}

TEST_F(Prompt, enterWithoutAPromptLineOnlyAppendsThePromptSign) {
  for (const char* line : {"", "joint: 1 2 3", "Info: something"}) {
    cmdGUI.enter(line);
    EXPECT_EQ(said(), std::vector<std::string>{">"}) << line;
  }
  set_curModel(nullptr);
  cmdGUI.enter(">joint: 1 2 3");
  EXPECT_EQ(said(), std::vector<std::string>{">"});
  EXPECT_EQ(m->get_joiLst()->get_n(), 3);
}

TEST_F(Prompt, aCompletedJointLineAddsAJointAtThoseCoordinates) {
  cmdGUI.enter(">joint: 1 2 3");
  ASSERT_EQ(m->get_joiLst()->get_n(), 4);
  const jointStruct* j = m->get_joiLst()->get_rec(4);
  EXPECT_STREQ(j->_name, "4");
  EXPECT_DOUBLE_EQ(double(j->_x), 1.0);
  EXPECT_DOUBLE_EQ(double(j->_y), 2.0);
  EXPECT_DOUBLE_EQ(double(j->_z), 3.0);
  EXPECT_EQ(cmdGUI.get_id(), cmdMode::IDLE);
  EXPECT_EQ(cmdGUI.get_prvId(), cmdMode::JOINT);
  said();
  cmdGUI.enter(">joint: 1 2");
  EXPECT_TRUE(any(said(), "invalid joint coo"));
  EXPECT_EQ(m->get_joiLst()->get_n(), 4);
}

TEST_F(Prompt, aMemberFromAnUnknownNameAsksAgainThenTakesCoordinates) {
  cmdGUI.enter(">member [S]: ");
  EXPECT_EQ(said().back(), ">from : ");
  EXPECT_EQ(cmdGUI.get_id(), cmdMode::MEMBER);
  cmdGUI.enter(">from: nosuch");
  std::vector<std::string> s = said();
  EXPECT_TRUE(any(s, "please specify name or coordinates"));
  EXPECT_EQ(s.back(), ">from : ");
  cmdGUI.enter(">from: 0 4 0");
  EXPECT_EQ(said().back(), ">to : ");
  EXPECT_EQ(m->get_joiLst()->get_n(), 4);
  cmdGUI.enter(">to: 1");
  s = said();
  EXPECT_TRUE(any(s, "added member {4_1}"));
  EXPECT_EQ(m->get_memLst()->get_n(), 3);
  EXPECT_NE(m->get_memLst()->find("4_1"), 0);
  EXPECT_EQ(cmdGUI.get_id(), cmdMode::IDLE);
}

TEST_F(Prompt, moveWithNothingSelectedChangesNothing) {
  cmdGUI.enter(">move: 1 0 0");
  EXPECT_TRUE(any(said(), "select joint(s)/member(s) first"));
  EXPECT_DOUBLE_EQ(double(m->get_joiLst()->get_rec(1)->_x), 0.0);
  EXPECT_DOUBLE_EQ(double(m->get_joiLst()->get_rec(2)->_x), 2.0);
  // With a joint selected it moves.
  m->get_joiLst()->set_selected(2, 1);
  cmdGUI.enter(">move: 1 0 0");
  EXPECT_DOUBLE_EQ(double(m->get_joiLst()->get_rec(2)->_x), 3.0);
}

TEST_F(Prompt, theAngleOfTwoPerpendicularMembers) {
  cmdGUI.enter(">angle [deg]: ");
  EXPECT_EQ(said().back(), ">between : ");
  cmdGUI.enter(">between: nosuch");
  std::vector<std::string> s = said();
  EXPECT_TRUE(any(s, "please specify valid member name"));
  EXPECT_EQ(s.back(), ">between : ");
  cmdGUI.enter(">between: 1_2");
  EXPECT_EQ(said().back(), ">and : ");
  cmdGUI.enter(">and: 2_3");
  EXPECT_TRUE(any(said(), "angle= 90.000\xB0 (1.571 rad)"));
  EXPECT_EQ(cmdGUI.get_id(), cmdMode::IDLE);
}
