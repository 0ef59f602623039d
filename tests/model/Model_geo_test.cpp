// Tests of member and plate geometry: member axes and matrices against hand-computed axes,
// plate area and planarity, member angles, joint lists, tracked maxima and the deformed scale.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "../support/hookSwap.h"
#include "../support/logWatch.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/strFun.h"
#include "model/Model.h"
#include "platform/ScriptedHost.h"

namespace {

// The tests build small models by hand and compare what the geometry methods write into the
// records with values worked out on paper. Fixture helpers put joints, members and loadings
// directly into the model's lists; a test then calls a method such as cal_memTrafo or cal_plaTrafo
// and reads the result back through the list index. Joints have to be added before the member that
// names them, because the member looks up their indexes as it is built. The message log is shared
// state: it is emptied during set-up, so a test can also check that nothing was reported.
constexpr long double EPS = 1e-15L;

struct Vec {
  long double x, y, z;
};

// A model on a file name that need not exist; joints and members go straight into its lists.
class Model_geo : public ::testing::Test {
 protected:
  ScriptedHost host;
  // Holds on to host, so it is declared after it: members are destroyed in reverse order, and the
  // scope ends while the host still exists.
  ScopedHost scope{host};
  std::filesystem::path dir;
  // Optional because the constructor needs a file name that is known only in SetUp, and because
  // TearDown has to end the model at a chosen moment. The pointer m refers into it and is invalid
  // after the reset.
  std::optional<Model> mdl;
  Model* m = nullptr;

  void SetUp() override {
    // The test name is part of the folder name, so tests of one run do not share a folder.
    dir = std::filesystem::temp_directory_path() /
          ("ulk_geo_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    char name[PATH_LEN];
    mystrcpy(name, (dir / "geo.i").string().c_str(), PATH_LEN);
    m = &mdl.emplace(name, nullptr, 0, FT_ULK);
    // Comes after the model is constructed, so that messages from construction cannot upset the
    // checks that expect zero lines.
    Msg.clear();
  }
  void TearDown() override {
    // The model goes before its folder is deleted.
    mdl.reset();
    std::filesystem::remove_all(dir);
  }

  // A name that is already stored returns the existing index, and the new coordinates are ignored.
  // Tests that want new positions therefore need new names.
  int joint(const char* name, long double x, long double y, long double z) {
    jointStruct j;
    j.set(name, x, y, z);
    int pos = 0;
    if (int i = m->_joiLst.find(name, &pos)) return i;
    m->_joiLst.add(j, pos);
    // Set by hand because the joint bypasses the model's own adding methods; deformationScale asks
    // for the model size after adding joints this way.
    m->_modSizeOld = 1;
    return m->_joiLst.find(name);
  }
  // A member over the named joints (already added), with its axes computed.
  int member(const char* name, std::initializer_list<const char*> jois, long double ang = 0,
             long double angSec = 0) {
    memberStruct r;
    mystrcpy(r._name, name, NAME_LEN);
    for (const char* j : jois) {
      mystrcpy(r._sJoi[r._nJoi], j, NAME_LEN);
      // The count is raised last, so a joint's name and index land in the same slot.
      r._iJoi[r._nJoi++] = m->_joiLst.find(j);
    }
    r._ang = ang;
    r._angSec = angSec;
    int pos = 0;
    // Only pos is wanted here, the place where add inserts. There is no check for a name already
    // present, unlike in joint.
    m->_memLst.find(name, &pos);
    m->_memLst.add(r, pos);
    return m->_memLst.find(name);
  }
  // A two-joint member between two coordinates.
  int beam(const char* name, Vec a, Vec b, long double ang = 0, long double angSec = 0) {
    std::string ja = std::string(name) + "a", jb = std::string(name) + "b";
    joint(ja.c_str(), a.x, a.y, a.z);
    joint(jb.c_str(), b.x, b.y, b.z);
    int i = member(name, {ja.c_str(), jb.c_str()}, ang, angSec);
    // Works on the stored record, not on a local copy, so that rec(i) shows the computed axes.
    m->cal_memTrafo(m->_memLst.get_rec(i));
    return i;
  }
  int loading(const char* name) {
    loadingStruct l;
    mystrcpy(l._name, name, NAME_LEN);
    l.set_model(m);
    int pos = 0;
    m->_loaLst.find(name, &pos);
    m->_loaLst.add(l, pos);
    l.zero_lists();  // the list's copy owns them now
    return m->_loaLst.find(name);
  }
  memberStruct* rec(int i) { return m->_memLst.get_rec(i); }
};

// Column j of a matrix stored row by row with the axes as columns.
void expect_col(const long double mat[3][3], int j, Vec v, const std::string& what) {
  EXPECT_NEAR(mat[0][j], v.x, EPS) << what;
  EXPECT_NEAR(mat[1][j], v.y, EPS) << what;
  EXPECT_NEAR(mat[2][j], v.z, EPS) << what;
}

void expect_axes(const long double mat[3][3], Vec x, Vec y, Vec z, const std::string& what) {
  expect_col(mat, 0, x, what + " x");
  expect_col(mat, 1, y, what + " y");
  expect_col(mat, 2, z, what + " z");
}

}  // namespace

// The expected axes follow one rule: x runs from the first joint to the second, y is global Z
// cross x made unit length, and z is x cross y. For (4,0,3) this gives y = (0,1,0) and z =
// (-0.6,0,0.8). For a vertical member Z cross x vanishes, so z is global Y and y is z cross x,
// which flips y between up and down. The member angle then turns y and z about x.
TEST_F(Model_geo, memberAxesMatchHandComputed) {
  // r5 belongs to the oblique beam (1,2,2): its horizontal part is sqrt(1+4), so y is (-2,1,0)/r5.
  const long double r5 = std::sqrt(5.0L), c = std::cos(0.3L), s = std::sin(0.3L);
  struct Case {
    const char* what;
    Vec a, b;
    long double ang, len;
    Vec x, y, z;
  } cases[] = {
      {"inclined in XZ", {0, 0, 0}, {4, 0, 3}, 0, 5, {0.8L, 0, 0.6L}, {0, 1, 0}, {-0.6L, 0, 0.8L}},
      {"oblique",
       {0, 0, 0},
       {1, 2, 2},
       0,
       3,
       {1 / 3.0L, 2 / 3.0L, 2 / 3.0L},
       {-2 / r5, 1 / r5, 0},
       {-2 / (3 * r5), -4 / (3 * r5), 5 / (3 * r5)}},
      {"along Y", {0, 0, 0}, {0, 3, 0}, 0, 3, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
      {"vertical up", {1, 1, 0}, {1, 1, 5}, 0, 5, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
      {"vertical down", {1, 1, 5}, {1, 1, 0}, 0, 5, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
      // Not quite vertical: the horizontal extent 1e-6 is far above 1e-10 of the height.
      {"near vertical",
       {0, 0, 0},
       {0, 1e-6L, 1},
       0,
       std::sqrt(1 + 1e-12L),
       {0, 1e-6L / std::sqrt(1 + 1e-12L), 1 / std::sqrt(1 + 1e-12L)},
       {-1, 0, 0},
       {0, -1 / std::sqrt(1 + 1e-12L), 1e-6L / std::sqrt(1 + 1e-12L)}},
      {"tiny angle ignored", {0, 0, 0}, {2, 0, 0}, 0.0005L, 2, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {"along X turned 90", {0, 0, 0}, {2, 0, 0}, PI / 2, 2, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
      {"along X turned 0.3", {0, 0, 0}, {2, 0, 0}, 0.3L, 2, {1, 0, 0}, {0, c, s}, {0, -s, c}},
      // y turns towards z and z towards -y.
      {"inclined turned 90",
       {0, 0, 0},
       {4, 0, 3},
       PI / 2,
       5,
       {0.8L, 0, 0.6L},
       {-0.6L, 0, 0.8L},
       {0, -1, 0}},
      {"vertical turned 90", {0, 0, 0}, {0, 0, 2}, PI / 2, 2, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
  };
  int n = 0;
  for (const Case& k : cases) {
    // A new name for each case, because joint would otherwise hand back an earlier case's joints.
    std::string name = "m" + std::to_string(++n);
    int i = beam(name.c_str(), k.a, k.b, k.ang);
    memberStruct* r = rec(i);
    EXPECT_NEAR(r->_len, k.len, EPS) << k.what;
    // The tolerance is tight enough to prove that 0.0005 rad is dropped: applying it would leave
    // about 5e-4 in the y and z columns.
    expect_axes(r->_rot, k.x, k.y, k.z, k.what);
    // Without a section angle the stiffness matrix is the same matrix.
    expect_axes(r->_plaTrf, k.x, k.y, k.z, std::string(k.what) + " plaTrf");
  }
  EXPECT_EQ(Msg.get_numLin(), 0);
}

TEST_F(Model_geo, sectionAngleTurnsOnlyTheStiffnessMatrix) {
  int i = beam("s", {0, 0, 0}, {2, 0, 0}, 0.3L, 0.2L);
  long double c3 = std::cos(0.3L), s3 = std::sin(0.3L), c5 = std::cos(0.5L), s5 = std::sin(0.5L);
  expect_axes(rec(i)->_rot, {1, 0, 0}, {0, c3, s3}, {0, -s3, c3}, "rot");
  // Both angles turn about the member's x axis, so they add up: 0.3 + 0.2 = 0.5. _rot above stays
  // at 0.3.
  expect_axes(rec(i)->_plaTrf, {1, 0, 0}, {0, c5, s5}, {0, -s5, c5}, "plaTrf");
}

TEST_F(Model_geo, memberVectorsTurnBetweenAxes) {
  int i = beam("m", {0, 0, 0}, {4, 0, 3});
  // Taken after beam, so that the operations spent on the axes are not counted with the two turns.
  long double before = nFlops;
  point p(1, 2, 3);  // member axes
  m->rot_memVec(i, p);
  // Multiplies by _rot, from member to global axes: (1,2,3) becomes (-1,2,3). rotT_memVec uses the
  // transpose and has to bring the start values back.
  EXPECT_NEAR(p.x, 0.8L * 1 - 0.6L * 3, EPS);
  EXPECT_NEAR(p.y, 2, EPS);
  EXPECT_NEAR(p.z, 0.6L * 1 + 0.8L * 3, EPS);
  EXPECT_EQ(p.stale, 1u);
  m->rotT_memVec(i, p);
  EXPECT_NEAR(p.x, 1, EPS);
  EXPECT_NEAR(p.y, 2, EPS);
  EXPECT_NEAR(p.z, 3, EPS);
  EXPECT_EQ(nFlops - before, 36);
  point z;
  m->get_memAxe(i, z);
  EXPECT_NEAR(z.x, -0.6L, EPS);
  EXPECT_NEAR(z.z, 0.8L, EPS);
  point d;
  m->get_memDir(i, d);  // from the second joint to the first
  EXPECT_NEAR(d.x, -0.8L, EPS);
  EXPECT_NEAR(d.z, -0.6L, EPS);
}

TEST_F(Model_geo, tooShortMemberKeepsItsMatrices) {
  joint("A", 1, 2, 3);
  joint("B", 1, 2, 3 + 1e-7L);
  // Uses member, not beam, so the matrices are still undefined when cal_memTrafo is called below.
  int i = member("M1", {"A", "B"});
  memberStruct* r = rec(i);
  // A marker value: the zero found afterwards must have been written by the call. The joints are
  // 1e-7 apart, below the limit of 0.000001.
  r->_len = 7;
  EXPECT_EQ(m->cal_memTrafo(r), 0.0L);
  EXPECT_EQ(r->_len, 0.0L);
  EXPECT_EQ(r->_rot[0][0], UNDEF_REAL);
  EXPECT_EQ(r->_plaTrf[2][2], UNDEF_REAL);
  EXPECT_TRUE(logHas("member {M1} between nodes {A,B} has length< 0.000001, set to 0.0"));
}

// The axes come from the first three joints: x along the first side, whose length goes to _len,
// and z along the normal. A quadrilateral's area is the sum of two triangles split at the diagonal
// from joint 1 to 3. Lifting the fourth joint by 0.2 gives the second triangle the cross product
// (0.2,-0.4,2), half of whose length is sqrt(1.05), while the axes stay as they were.
TEST_F(Model_geo, plateAreaAxesAndPlanarity) {
  const long double r2 = std::sqrt(2.0L);
  struct Case {
    const char* what;
    int n;
    Vec p[4];
    long double area, len;
    Vec x, y, z;
    int outOfPlane;
  } cases[] = {
      {"flat rectangle",
       4,
       {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}},
       2,
       2,
       {1, 0, 0},
       {0, 1, 0},
       {0, 0, 1},
       0},
      // 0.2 exceeds 0.1 sqrt(2), about 0.1414; 0.1 does not. Both triangles grow a little.
      {"lifted 0.2",
       4,
       {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0.2L}},
       1 + std::sqrt(1.05L),
       2,
       {1, 0, 0},
       {0, 1, 0},
       {0, 0, 1},
       1},
      {"lifted 0.1",
       4,
       {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0.1L}},
       1 + std::sqrt(1.0125L),
       2,
       {1, 0, 0},
       {0, 1, 0},
       {0, 0, 1},
       0},
      {"right triangle",
       3,
       {{0, 0, 0}, {3, 0, 0}, {0, 4, 0}},
       6,
       3,
       {1, 0, 0},
       {0, 1, 0},
       {0, 0, 1},
       0},
      {"inclined square",
       4,
       {{0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {0, 1, 1}},
       r2,
       1,
       {1, 0, 0},
       {0, 1 / r2, 1 / r2},
       {0, -1 / r2, 1 / r2},
       0},
      {"clockwise in plan",
       3,
       {{0, 0, 0}, {0, 2, 0}, {2, 0, 0}},
       2,
       2,
       {0, 1, 0},
       {1, 0, 0},
       {0, 0, -1},
       0},
  };
  int n = 0;
  for (const Case& k : cases) {
    // The log is counted per case, so warnings of an earlier plate must be gone.
    Msg.clear();
    std::string name = "p" + std::to_string(++n);
    const char* jn[4] = {"a", "b", "c", "d"};
    std::string j[4];
    for (int q = 0; q < k.n; ++q) {
      j[q] = name + jn[q];
      joint(j[q].c_str(), k.p[q].x, k.p[q].y, k.p[q].z);
    }
    // An initializer list has its length fixed in the source, hence one call for three joints and
    // one for four.
    int i = k.n == 3
                ? member(name.c_str(), {j[0].c_str(), j[1].c_str(), j[2].c_str()})
                : member(name.c_str(), {j[0].c_str(), j[1].c_str(), j[2].c_str(), j[3].c_str()});
    memberStruct* r = rec(i);
    long double a = m->cal_plaTrafo(r);
    EXPECT_NEAR(a, k.area, 1e-15L) << k.what;
    EXPECT_NEAR(r->_plaArea, k.area, 1e-15L) << k.what;
    EXPECT_NEAR(r->_len, k.len, EPS) << k.what;
    expect_axes(r->_plaTrf, k.x, k.y, k.z, k.what);
    expect_axes(r->_rot, k.x, k.y, k.z, std::string(k.what) + " rot");
    std::string warn = "Joint {" + j[3] + "} more than 0.1*root( area) out of plane by joints {" +
                       j[0] + "}, {" + j[1] + "} and {" + j[2] + "}";
    // A triangle has no fourth joint to name, so for it the search is for the bare phrase, which
    // must not occur.
    EXPECT_EQ(logCount(k.n == 4 ? warn : "out of plane"), k.outOfPlane) << k.what;
  }
}

TEST_F(Model_geo, refusedPlates) {
  for (const char* j : {"a", "b", "c", "d", "e"}) joint(j, j[0] - 'a', (j[0] - 'a') % 2, 0);
  int five = member("five", {"a", "b", "c", "d", "e"});
  int two = member("two", {"a", "b"});
  // A wrong number of nodes returns -2, which callers can tell from the 0 returned below for an
  // unresolved joint.
  EXPECT_EQ(m->cal_plaTrafo(rec(five)), -2.0L);
  EXPECT_EQ(m->cal_plaTrafo(rec(two)), -2.0L);
  EXPECT_EQ(logCount("Invalid plate (truss or more than 4 nodes)"), 2);

  int bad = member("bad", {"a", "b", "zz"});  // "zz" is no joint
  memberStruct* r = rec(bad);
  EXPECT_EQ(r->_iJoi[2], 0);
  // Marker values again, but here they must survive: with an unknown joint cal_plaTrafo leaves the
  // record untouched, whereas cal_memTrafo writes a zero length for a member that is too short.
  r->_plaArea = r->_len = 7;
  EXPECT_EQ(m->cal_plaTrafo(r), 0.0L);
  EXPECT_TRUE(logHas("Unknown joint {zz}"));
  EXPECT_EQ(r->_plaArea, 7.0L);
  EXPECT_EQ(r->_len, 7.0L);
  EXPECT_EQ(r->_rot[1][1], UNDEF_REAL);
}

// Both directions are taken as pointing away from the ends that lie closest together. With A=D at
// (1,0,0), the directions are (1,0,0) and (-1,1,0)/sqrt(2), the cosine is -1/sqrt(2) and the angle
// 3*PI/4.
TEST_F(Model_geo, angleBetweenMembersIsTakenAtTheirNearestEnds) {
  struct Case {
    const char* what;
    Vec a, b, c, d;
    long double angle;
  } cases[] = {
      {"meet at B=C", {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}, PI / 2},
      {"in line", {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}, PI},
      {"both from origin", {0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, PI / 2},
      {"meet at A=D", {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1, 0, 0}, 3 * PI / 4},
      {"meet at B=D", {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 0, 0}, PI / 2},
      // Unit vectors whose product rounds just below -1.
      {"oblique in line", {0, 0, 0}, {1, 0, 1}, {1, 0, 1}, {2, 0, 2}, PI},
      // AC = BD: no end is nearest, the stored directions are compared as they are.
      {"tie", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, 0},
  };
  int n = 0;
  for (const Case& k : cases) {
    std::string a = "a" + std::to_string(++n), b = "b" + std::to_string(n);
    int i = beam(a.c_str(), k.a, k.b);
    int j = beam(b.c_str(), k.c, k.d);
    // Looser than EPS because the arc cosine is steep near -1: an error of 1e-19 in the product
    // moves the angle by about sqrt(2e-19), or 4.5e-10.
    EXPECT_NEAR(m->cal_memAngle(i, j), k.angle, 1e-9L) << k.what;
    EXPECT_NEAR(m->get_memAngle(a.c_str(), b.c_str()), k.angle, 1e-9L) << k.what;
  }
  EXPECT_EQ(Msg.get_numLin(), 0);  // no arcCos domain warning for the members in line

  EXPECT_EQ(m->get_memAngle("a1", "nope"), 0.0L);
  EXPECT_TRUE(logHas("Model::get_memAngle(): unknown member {nope}"));
  EXPECT_EQ(m->get_memAngle("x", "y"), 0.0L);
  EXPECT_TRUE(logHas("Model::get_memAngle(): unknown member {x} {y}"));
}

TEST_F(Model_geo, jointListsOfMembers) {
  int b = beam("b", {0, 0, 0}, {1, 2, 3});
  // The character codes only serve as distinct x values; r is raised by 1 so that the three joints
  // do not lie on one line.
  for (const char* j : {"p", "q", "r"}) joint(j, j[0], 0, j[0] == 'r');
  int p = member("pl", {"p", "q", "r"});
  // Added after pl, yet p is still used for pl below, so an index must stay valid when more
  // members are added.
  int one = member("one", {"p"});

  EXPECT_EQ(m->get_memNoJoi(p), 3);
  EXPECT_EQ(m->get_memNoJoi(0), 0);
  // Valid indexes run from 1 to get_n(), so 0 and get_n() + 1 are the nearest values outside.
  EXPECT_EQ(m->get_memNoJoi(m->_memLst.get_n() + 1), 0);

  int n = -1;
  int32_t* idx = m->get_memJoiIdx(p, n);
  ASSERT_NE(idx, nullptr);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(idx[2], m->_joiLst.find("r"));
  // An index out of range gives nullptr silently, while the one-joint member below gives nullptr
  // with a message.
  EXPECT_EQ(m->get_memJoiIdx(99, n), nullptr);
  EXPECT_EQ(Msg.get_numLin(), 0);
  EXPECT_EQ(m->get_memJoiIdx(one, n), nullptr);
  EXPECT_TRUE(logHas("Cannot find member incidences for member {one}"));

  point p1, p2;
  EXPECT_EQ(m->get_memJoiCoo(b, p1, p2), 1);
  EXPECT_EQ(p2.z, 3);
  // End coordinates are given only for a member with two resolved joints; this one has three.
  EXPECT_EQ(m->get_memJoiCoo(p, p1, p2), 0);
  rec(b)->_iJoi[1] = 0;  // unresolved
  EXPECT_EQ(m->get_memJoiCoo(b, p1, p2), 0);
}

TEST_F(Model_geo, trackedMaximaKeepTheStrictlyLarger) {
  int j = joint("J1", 0, 0, 0);
  // Starts below zero, so that the first value set counts as larger.
  m->_joiLst.get_rec(j)->_maxVal = -1.0L;
  m->set_joiMaxLab(j, 0.7L, "first");
  m->set_joiMaxLab(j, 0.7L, "equal");  // not larger: kept
  char lab[NAME_LEN] = "";
  long double v = 0;
  // The number passed is a threshold: the label is returned if the stored maximum is at least that
  // large, so 0.7 succeeds and 0.71 does not.
  EXPECT_EQ(m->get_joiMaxLab(j, 0.7L, lab), 1);
  EXPECT_STREQ(lab, "first");
  EXPECT_EQ(m->get_joiMaxVal(j, 0.7L, v), 1);
  EXPECT_EQ(v, 0.7L);
  EXPECT_EQ(m->get_joiMaxVal(j, 0.71L, v), 0);
  EXPECT_EQ(m->get_joiMaxLab(j, 0.71L, lab), 0);
  m->set_joiMaxLab(j, 0.9L, "a label of twenty ch");
  EXPECT_EQ(m->get_joiMaxLab(j, 0.5L, lab), 1);
  // The label is cut to 15 characters.
  EXPECT_STREQ(lab, "a label of twen");

  loading("L1");
  int l2 = loading("L2");
  int i = beam("M", {0, 0, 0}, {1, 0, 0});
  EXPECT_EQ(m->get_memMaxVal(i), -1.0L);
  m->set_memMaxLoa(i, 0.5L, "L2");
  m->set_memMaxLoa(i, 0.5L, "L1");  // equal: kept
  EXPECT_EQ(m->get_memMaxLoaIdx(i), l2);
  EXPECT_STREQ(m->get_memMaxLoaNme(i, 0.5L), "L2");
  EXPECT_EQ(m->get_memMaxLoaNme(i, 0.6L), nullptr);
  // The larger value is taken even though the loading is unknown. The index becomes 0, so no name
  // comes back, not even for the low threshold 0.1.
  m->set_memMaxLoa(i, 0.8L, "nope");
  EXPECT_EQ(m->get_memMaxVal(i), 0.8L);
  EXPECT_EQ(m->get_memMaxLoaIdx(i), 0);
  EXPECT_EQ(m->get_memMaxLoaNme(i, 0.1L), nullptr);
  rec(i)->_iMaxLoa = 3;  // past the loadings
  EXPECT_EQ(m->get_memMaxLoaIdx(i), 0);
  EXPECT_EQ(m->get_memMaxVal(0), 0.0L);
  EXPECT_EQ(m->get_memMaxVal(i + 1), 0.0L);
}

TEST_F(Model_geo, currentLoadingLabelsAndJointLoads) {
  joint("N1", 1, 0, 0);
  joint("N2", 0, 2, 0);
  int l = loading("L1");
  joiLoaStruct jl;
  mystrcpy(jl._name, "N1", NAME_LEN);
  jl._iJoi = m->_joiLst.find("N1");
  jl._F[0] = 5000;
  jl._F[5] = -7;
  loadingStruct* lr = m->_loaLst.get_rec(l);
  lr->_joiLoaLst.add(jl, 1);
  lr->set_totDirty(1);

  long double f[6] = {};
  // Without a current loading the load query returns 0, and the texts are empty strings, not null
  // pointers.
  EXPECT_EQ(m->get_curJoiLoa("N1", f), 0);  // no current loading yet
  EXPECT_STREQ(m->get_curLoaTit(), "");
  EXPECT_STREQ(m->get_curLoaStr(1), "");

  char nme[] = "L1";
  ASSERT_NE(m->set_curLoa(nme), 0);
  EXPECT_EQ(m->get_curJoiLoa("N1", f), 1);
  EXPECT_EQ(f[0], 5000);
  EXPECT_EQ(f[5], -7);
  // N2 is a known joint, but this loading has no load on it.
  EXPECT_EQ(m->get_curJoiLoa("N2", f), 0);

  // Expected texts come from the loading record itself, so the checks below cover the prefix and
  // the choice of text, not the number format.
  std::string tot = lr->str_tot(), cof = lr->str_cof();
  ASSERT_FALSE(tot.empty());
  EXPECT_EQ(std::string(m->get_curLoaTit()), "load L1: " + tot);
  EXPECT_EQ(std::string(m->get_curLoaStr(1)), "load L1: " + cof);
  EXPECT_EQ(std::string(m->get_curLoaStr(0)), cof);
  m->_iCurLoa = 0;
  // The return value is not needed: the call must empty both text buffers, so that the previous
  // loading's text does not linger.
  m->get_curLoaStr(0);
  EXPECT_STREQ(m->_sLoaLin, "");
  EXPECT_STREQ(m->_sCofLin, "");
}

namespace {

// A stand-in solver: two loadings of two joints, the second loading with the larger spread.
struct FakeRes {
  int has = 1;
  long double rot = 0.0005L;
};
// Global because the hooks are plain function pointers, and the test changes its fields between
// calls.
FakeRes fake;
// Agrees for 1 only, yet the expected scale of 40 needs the second loading, so a yes for the first
// has to be enough.
int fake_hasLoaRes(const Solver*, int k) { return fake.has && k == 1; }
void fake_joiDis(const Solver*, int l, int k, long double* dis) {
  // Six components are written on each call, so the caller's array need not be cleared beforehand.
  for (int c = 0; c < 6; ++c) dis[c] = 0;
  if (k == 2 && l == 1) dis[0] = 0.01L;
  if (k == 2 && l == 2) {
    dis[0] = 0.03L;
    dis[1] = 0.04L;
    // Negative on purpose: the rotation limit has to work on the magnitude.
    dis[4] = -fake.rot;
  }
}

}  // namespace

TEST_F(Model_geo, deformationScale) {
  HookSwap<AnaHooks, set_anaHooks, get_anaHooks> noAnalysis{nullptr};
  joint("A", 0, 0, 0);
  joint("B", 6, 8, 0);  // model size 10
  loading("L1");
  loading("L2");
  EXPECT_EQ(m->get_modSize(), 10.0L);
  EXPECT_EQ(m->get_maxDis(0.2L), 1.0L);  // no solver

  // A solver pointer without an analysis behind it still has no results.
  static char dummy;
  // Just a non-null address; the fake functions ignore the solver argument.
  m->_solverPtr = reinterpret_cast<Solver*>(&dummy);
  EXPECT_EQ(m->get_maxDis(0.2L), 1.0L);

  // Declared before the swap that takes its address, so it outlives it. The two swaps end in
  // reverse order, this inner one first.
  AnaHooks hooks;
  hooks.has_loaRes = &fake_hasLoaRes;
  hooks.get_joiDis = &fake_joiDis;
  HookSwap<AnaHooks, set_anaHooks, get_anaHooks> fakeAnalysis{&hooks};
  fake = FakeRes();
  // The largest displacement is sqrt(0.03^2 + 0.04^2) = 0.05. The rotation limit, PI/4/0.0005 or
  // about 1571, is far higher and does not apply.
  EXPECT_NEAR(m->get_maxDis(0.2L), 40.0L, 1e-12L);  // 0.2 * 10 / 0.05
  fake.rot = 0.1L;
  // Now the limit is about 7.85, below 40, so it decides.
  EXPECT_NEAR(m->get_maxDis(0.2L), PI / 4 / 0.1L, 1e-12L);  // rotation capped at 45 degrees
  fake.has = 0;
  EXPECT_EQ(m->get_maxDis(0.2L), 1.0L);
  // Cleared before TearDown destroys the model, which should not be left holding the address of a
  // plain char.
  m->_solverPtr = nullptr;
  EXPECT_EQ(Msg.get_numLin(), 0);
}
