// The command prompt on a tiny model: prompt lines, Enter on a completed prompt line (joint,
// member from a name or coordinates, move with nothing selected, angle between two members;
// offset copies, section property and weld by the joints, members and sections they leave).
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

namespace {

// The joint at (x, y, z), 0 for none.
int joiAt(Model* m, long double x, long double y, long double z) {
  for (int i = 1; i <= m->get_joiLst()->get_n(); ++i) {
    const jointStruct* j = m->get_joiLst()->get_rec(i);
    if (std::fabs(double(j->_x - x)) < 1e-9 && std::fabs(double(j->_y - y)) < 1e-9 &&
        std::fabs(double(j->_z - z)) < 1e-9)
      return i;
  }
  return 0;
}

// The member between the joints at a and b (either way round), 0 for none.
int memAt(Model* m, int a, int b) {
  for (int i = 1; i <= m->get_memLst()->get_n(); ++i) {
    const memberStruct* r = m->get_memLst()->get_rec(i);
    if (r->_nJoi == 2 && ((r->_iJoi[0] == a && r->_iJoi[1] == b) ||
                          (r->_iJoi[0] == b && r->_iJoi[1] == a)))
      return i;
  }
  return 0;
}

int nSelected(Model* m) {
  int n = 0;
  for (int i = 1; i <= m->get_memLst()->get_n(); ++i) n += m->get_memLst()->get_rec(i)->_selected;
  for (int i = 1; i <= m->get_joiLst()->get_n(); ++i) n += m->get_joiLst()->get_rec(i)->_selected;
  return n;
}

}  // namespace

// "offset" copies the selected members the given number of times, each copy one offset
// further, with copied joints shared where the members shared theirs; nothing without a
// selection or a count below one.
TEST_F(Prompt, offsetCopiesTheSelectedMembersStepByStep) {
  cmdGUI.enter(">offset [m]: 0 0 1 2");
  EXPECT_TRUE(any(said(), "select member(s) first"));
  EXPECT_EQ(m->get_joiLst()->get_n(), 3);
  EXPECT_EQ(m->get_memLst()->get_n(), 2);

  m->get_memLst()->set_selected(m->get_iMem("1_2"), 1);
  m->get_memLst()->set_selected(m->get_iMem("2_3"), 1);
  cmdGUI.enter(">offset [m]: 0 1 0 0");
  EXPECT_EQ(m->get_memLst()->get_n(), 2) << "a count of 0 copies nothing";

  cmdGUI.enter(">offset [m]: 0 1 0 2");
  // Joints 1, 2, 3 copied once per step (the shared joint 2 once), two members per step.
  ASSERT_EQ(m->get_joiLst()->get_n(), 9);
  ASSERT_EQ(m->get_memLst()->get_n(), 6);
  for (int k = 1; k <= 2; ++k) {
    SCOPED_TRACE(k);
    const int a = joiAt(m, 0, k, 0), b = joiAt(m, 2, k, 0), c = joiAt(m, 2, k, 3);
    ASSERT_TRUE(a && b && c);
    const int ab = memAt(m, a, b), bc = memAt(m, b, c);
    ASSERT_TRUE(ab && bc);
    EXPECT_STREQ(m->get_memLst()->get_rec(ab)->_sSecPro, "S");
    EXPECT_NEAR(double(m->get_memLst()->get_rec(bc)->_len), 3.0, 1e-12);
    EXPECT_EQ(m->get_joiLst()->get_rec(b)->_nMemCon, 2) << "the copies meet at one joint";
  }
  // The originals are where they were; the section counts its six members.
  EXPECT_EQ(joiAt(m, 2, 0, 3), 3);
  const secProStruct* s = m->get_secProLst()->get_rec(1);
  EXPECT_EQ(s->_nMem, 6);
  EXPECT_NEAR(double(s->_totLen), 3 * (2.0 + 3.0), 1e-9);
  EXPECT_EQ(nSelected(m), 0);
}

// "section property" gives the selected members the named section (their counts and lengths
// move with them); without a selection it becomes the default of new members; an unknown
// name asks again and changes nothing.
TEST_F(Prompt, sectionPropertySetsTheSelectedMembersSection) {
  section("T", 2e-2L, 2e-5L, 2e-5L, 2e-5L);
  m->get_memLst()->set_selected(m->get_iMem("2_3"), 1);
  cmdGUI.enter(">section property [S]: NOSUCH");
  std::vector<std::string> s = said();
  EXPECT_TRUE(any(s, "unknown section {NOSUCH}"));
  EXPECT_EQ(s.back().rfind(">section property", 0), 0u) << s.back();
  EXPECT_STREQ(m->get_memLst()->get_rec(m->get_iMem("2_3"))->_sSecPro, "S");

  cmdGUI.enter(">section property [S]: T");
  EXPECT_TRUE(any(said(), "changed (1) member  to {T}"));
  const memberStruct* bc = m->get_memLst()->get_rec(m->get_iMem("2_3"));
  const memberStruct* ab = m->get_memLst()->get_rec(m->get_iMem("1_2"));
  EXPECT_STREQ(bc->_sSecPro, "T");
  EXPECT_EQ(bc->_iSecPro, m->get_secProLst()->find("T"));
  EXPECT_STREQ(ab->_sSecPro, "S");
  const secProStruct* S = m->get_secProLst()->get_rec(m->get_secProLst()->find("S"));
  const secProStruct* T = m->get_secProLst()->get_rec(m->get_secProLst()->find("T"));
  EXPECT_EQ(S->_nMem, 1);
  EXPECT_NEAR(double(S->_totLen), 2.0, 1e-12);
  EXPECT_EQ(T->_nMem, 1);
  EXPECT_NEAR(double(T->_totLen), 3.0, 1e-12);
  EXPECT_TRUE(m->get_edited());

  m->get_memLst()->clr_selected();
  cmdGUI.enter(">section property [T]: S");
  EXPECT_TRUE(any(said(), "default sec pro: {S}"));
  EXPECT_STREQ(m->_memRec._sSecPro, "S");
  EXPECT_STREQ(bc->_sSecPro, "T");
}

// "weld" joins the selected members where they meet: crossing members both split at a new
// joint, an end on another member splits that one, a coinciding end takes the other's joint
// (the obsolete one goes); members apart stay as they are. Nothing stays selected.
TEST_F(Prompt, weldJoinsTheSelectedMembersWhereTheyMeet) {
  struct Case {
    const char* what;
    point a, b;  // a third member, welded with 1_2 from (0,0,0) to (2,0,0); 2_3 not selected
    int nJoi, nMem;
    point joined;  // where the members meet afterwards
    int nCon;      // members at that joint
  } cases[] = {
      {"crossing", point(1, -1, 0), point(1, 1, 0), 6, 5, point(1, 0, 0), 4},
      {"end on member", point(1, 0, 0), point(1, 0, 2), 5, 4, point(1, 0, 0), 3},
      {"coinciding ends", point(2, 0, 0), point(2, 2, 0), 4, 3, point(2, 0, 0), 3},
      {"apart", point(0, 1, 1), point(2, 1, 1), 5, 3, point(0, 1, 1), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    joint("A", c.a.x, c.a.y, c.a.z);
    joint("B", c.b.x, c.b.y, c.b.z);
    member("A_B", "A", "B", "S");
    m->get_memLst()->set_selected(m->get_iMem("1_2"), 1);
    m->get_memLst()->set_selected(m->get_iMem("A_B"), 1);
    cmdGUI.enter(">weld");
    EXPECT_EQ(m->get_joiLst()->get_n(), c.nJoi);
    EXPECT_EQ(m->get_memLst()->get_n(), c.nMem);
    const int j = joiAt(m, c.joined.x, c.joined.y, c.joined.z);
    ASSERT_NE(j, 0);
    EXPECT_EQ(m->get_joiLst()->get_rec(j)->_nMemCon, c.nCon);
    int at = 0;
    long double len = 0;
    for (int i = 1; i <= m->get_memLst()->get_n(); ++i) {
      const memberStruct* r = m->get_memLst()->get_rec(i);
      at += r->_iJoi[0] == j || r->_iJoi[1] == j;
      len += r->_len;
    }
    EXPECT_EQ(at, c.nCon) << "members naming the joint";
    // Splitting keeps the total length: 3 of the column, 2 of the beam, the second member's.
    EXPECT_NEAR(double(len), 5.0 + double(point::dist(c.a, c.b)), 1e-9);
    EXPECT_EQ(nSelected(m), 0);
  }
}
