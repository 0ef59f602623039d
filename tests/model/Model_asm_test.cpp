// Tests of the record assembly: joints, members with their defaults, geometry and buckling
// factors, loadings, joint and member loads with their equivalent joint loads, and dead weight.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "../support/logWatch.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/desk/cmdMode.h"
#include "foundation/paramStack.h"
#include "foundation/strFun.h"
#include "model/Model.h"
#include "model/ulkCmd.h"

namespace fs = std::filesystem;

namespace {

// A native model on a file that need not exist, built through the assembly as a reader would.
class Model_asm : public ::testing::Test {
 protected:
  Watch w;
  fs::path dir;
  std::optional<Model> mod;
  Model* m = nullptr;

  void SetUp() override {
    static int run = 0;
    dir = fs::temp_directory_path() /
          ("ulk_asm_" + std::to_string(getpid()) + "_" + std::to_string(++run));
    fs::create_directories(dir);
    open(FT_ULK, "asm.i");
  }
  void TearDown() override {
    mod.reset();
    set_cmdMode(cmdMode::IDLE);
    fs::remove_all(dir);
  }
  void open(int type, const char* file) {
    mod.reset();
    char name[PATH_LEN];
    std::snprintf(name, PATH_LEN, "%s/%s", dir.c_str(), file);
    m = &mod.emplace(name, nullptr, 0, type);
    Msg.clear();
  }

  int joint(const char* name, long double x, long double y, long double z) {
    m->_joiRec.set(name, x, y, z);
    return m->add_newJoi();
  }
  // A member over named joints; section and material names may be empty.
  int member(const char* name, std::initializer_list<const char*> jois, const char* sec = "",
             const char* mat = "") {
    memberStruct& r = m->_memRec;
    r.reset(1);
    mystrcpy(r._name, name, NAME_LEN);
    int k = 0;
    for (const char* j : jois) mystrcpy(r._sJoi[k++], j, NAME_LEN);
    mystrcpy(r._sSecPro, sec, NAME_LEN);
    mystrcpy(r._sMat, mat, NAME_LEN);
    return m->add_newMem();
  }
  // A section whose Ax alone is given, stored as it stands.
  void section(const char* name, long double ax) {
    secProStruct s;
    s.reset(FT_ULK);
    mystrcpy(s._name, name, NAME_LEN);
    s._type = SEC_PRISMATIC;
    s._priPar[PP_AX] = ax;
    int pos = 0;
    m->_secProLst.find(name, &pos);
    m->_secProLst.add(s, pos);
  }
  int loading(const char* name, const char* title = "") {
    paramStack& parNme = *m->_parNme;
    parNme.clear();
    if (name) {
      mystrcpy(parNme.nxt_sVal(), name, PARTXT_LEN);
      parNme.push();
    }
    mystrcpy(m->_sNmePrt, name ? name : "", LINE_LEN);
    mystrcpy(m->_sValPrt, title, LINE_LEN);
    return m->add_newLoa();
  }
  loadingStruct* lastLoa() { return m->_loaLst.get_rec(m->_loaLst.get_n()); }
  const joiLoaStruct* load(dynList<joiLoaStruct>& l, const char* joi) {
    int k = l.find(joi);
    return k ? l.get_rec(k) : nullptr;
  }
  secProStruct* sec(const char* name) { return m->_secProLst.get_rec(m->_secProLst.find(name)); }
  memberStruct* mem(const char* name) { return m->_memLst.get_rec(m->_memLst.find(name)); }
  // A distributed load of the last loading's member load work record on member iMem.
  int memLoad(int iMem, int axe, const long double q[3], long double x0, long double dx) {
    memLoaStruct& r = m->_memLoaRec;
    r.reset();
    mystrcpy(r._name, m->get_memNme(iMem), NAME_LEN);
    r._iMem = iMem;
    r._typ = memLoaTyp::DIST;
    r._axe = axe;
    r._x0 = x0;
    r._dx = dx;
    for (int i = 0; i < 3; ++i) r._disFA[i] = r._disFB[i] = q[i];
    return m->add_newMemLoa();
  }
};

}  // namespace

// A record under a name already used: the same record again is read once, said and not
// counted; another one is said as ignored and counted as input lost, and the first is kept.
TEST_F(Model_asm, recordUnderAUsedNameCountsUnlessTheSame) {
  ASSERT_EQ(joint("1", 1, 2, 3), 1);
  ASSERT_EQ(joint("2", 4, 2, 3), 1);
  ASSERT_EQ(joint("3", 4, 5, 3), 1);
  section("P1", 0.0054L);
  section("P2", 0.0060L);
  ASSERT_EQ(member("m1", {"1", "2"}, "P1"), 1);
  struct Case {
    const char* what;
    std::function<int()> add;
    int result, counted;
    const char* says;
  } cases[] = {
      {"joint typed twice", [&] { return joint("1", 1, 2, 3); }, 1, 0,
       "Duplicate joint {1}, the same as the first: read once"},
      {"joint with another z", [&] { return joint("1", 1, 2, 3.0000001L); }, 0, 1,
       "Duplicate joint {1}, ignored"},
      {"joint with a support",
       [&] {
         m->_joiRec.set("1", 1, 2, 3);
         m->_joiRec._fix = 63;
         const int r = m->add_newJoi();
         m->_joiRec._fix = 0;
         return r;
       },
       0, 1, "Duplicate joint {1}, ignored"},
      {"member typed twice",
       [&] {
         return member("m1", {"1", "2"}, "P1");
       },
       1, 0, "Duplicate member {m1}, the same as the first: read once"},
      {"member turned round",
       [&] {
         return member("m1", {"2", "1"}, "P1");
       },
       1, 1, "Duplicate member {m1}, ignored"},
      {"member on another joint",
       [&] {
         return member("m1", {"1", "3"}, "P1");
       },
       1, 1, "Duplicate member {m1}, ignored"},
      {"member of another section",
       [&] {
         return member("m1", {"1", "2"}, "P2");
       },
       1, 1, "Duplicate member {m1}, ignored"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clr_exitFlags();
    EXPECT_EQ(c.add(), c.result);
    EXPECT_TRUE(w.logged(c.says));
    EXPECT_EQ((get_exitFlags() & EXIT_CARD) != 0, c.counted != 0);
    ASSERT_EQ(m->_joiLst.get_n(), 3);
    EXPECT_EQ(m->_joiLst.get_rec(1)->_z, 3.0L);
    EXPECT_EQ(m->_joiLst.get_rec(1)->_fix, 0);
    ASSERT_EQ(m->_memLst.get_n(), 1);
    EXPECT_STREQ(mem("m1")->_sJoi[1], "2");
    EXPECT_EQ(mem("m1")->_iSecPro, 1);
    EXPECT_EQ(m->_joiLst.get_rec(1)->_nMemCon, 1) << "counted once";
  }
  // While the prompt is in a mode a new joint is marked modified; an edit's own name taken
  // is said, not counted as input lost.
  clr_exitFlags();
  set_cmdMode(cmdMode::JOINT);
  ASSERT_EQ(joint("4", 0, 0, 0), 1);
  EXPECT_EQ(m->_joiLst.get_rec(4)->_modified, 1);
  EXPECT_EQ(joint("4", 1, 0, 0), 0);
  EXPECT_TRUE(w.logged("Duplicate joint {4}, ignored"));
  EXPECT_FALSE(get_exitFlags() & EXIT_CARD);
}

TEST_F(Model_asm, memberNameFromItsJoints) {
  struct Case {
    std::initializer_list<const char*> jois;
    int ok;
    const char* name;  // or the report
  } cases[] = {
      {{"1", "2", "3"}, 1, "1_2_3"},
      {{"101", "102"}, 1, "101_102"},
      {{"1234567", "abcdefg"}, 1, "1234567_abcdefg"},
      {{"1", "2", "1"}, 0, "Duplicate joint {1}"},
      {{"12345678", "abcdefgh"}, 0, "generated member name {12345678_abcdefgh}: too long"},
  };
  for (const Case& c : cases) {
    memberStruct r;
    for (const char* j : c.jois) mystrcpy(r._sJoi[r._nJoi++], j, NAME_LEN);
    r._autoNme = 0;
    EXPECT_EQ(m->gen_memNme(&r), c.ok) << c.name;
    EXPECT_EQ(r._autoNme, 1);
    if (c.ok)
      EXPECT_STREQ(r._name, c.name);
    else
      EXPECT_TRUE(w.logged(c.name));
  }
}

TEST_F(Model_asm, firstMemberGetsDefaultSectionAndMaterial) {
  joint("1", 0, 0, 0);
  joint("2", 3, 0, 4);
  ASSERT_EQ(member("m1", {"1", "2"}), 1);
  EXPECT_TRUE(logHas("Default material {S235} added"));
  EXPECT_TRUE(logHas("member {m1} assigned default material {S235}"));
  EXPECT_TRUE(logHas("member {m1} assigned default section property {Dummy}"));

  ASSERT_EQ(m->_matLst.get_n(), 1);
  const materialStruct* s = m->_matLst.get_rec(1);
  EXPECT_STREQ(s->_name, "S235");
  EXPECT_EQ(s->_density, 7850.0L);
  EXPECT_EQ(s->_E, 2.1e11L);
  EXPECT_EQ(s->_nu, 0.3L);
  EXPECT_EQ(s->_Fy, 235e6L);
  EXPECT_NEAR(s->_G, 2.1e11L / 2.6L, 1e-3L);

  ASSERT_EQ(m->_secProLst.get_n(), 1);
  const secProStruct* d = m->_secProLst.get_rec(1);
  EXPECT_STREQ(d->_name, "Dummy");
  EXPECT_EQ(d->_type, SEC_PIPE);
  EXPECT_EQ(d->_pipBlk._od, 0.01L);
  EXPECT_EQ(d->_pipBlk._wt, 0.001L);

  const memberStruct* r = mem("m1");
  EXPECT_EQ(r->_iSecPro, 1);
  EXPECT_EQ(r->_iMat, 1);
  EXPECT_STREQ(r->_sMat, "S235");
  EXPECT_NEAR(r->_len, 5.0L, 1e-15L);
  EXPECT_NEAR(r->_cenPnt.x, 1.5L, 1e-15L);
  EXPECT_NEAR(r->_cenPnt.z, 2.0L, 1e-15L);
  EXPECT_NEAR(r->_rot[2][0], 0.8L, 1e-15L);  // local x in global components
  EXPECT_EQ(m->_joiLst.get_rec(1)->_nMemCon, 1);
  EXPECT_EQ(m->_joiLst.get_rec(2)->_nMemCon, 1);

  // A second default material is not made.
  EXPECT_EQ(m->add_defMat(), 0);
  EXPECT_TRUE(w.logged("duplicate material {S235} ignored"));
}

TEST_F(Model_asm, refusedMembersLeaveListsCountsAndSectionTotals) {
  joint("1", 0, 0, 0);
  joint("2", 3, 0, 0);
  joint("3", 3, 0, 0);  // on joint 2
  section("P1", 0.0054L);
  ASSERT_EQ(member("m1", {"1", "2"}, "P1"), 1);
  secProStruct* s = sec("P1");
  EXPECT_EQ(s->_nMem, 1);
  EXPECT_NEAR(s->_totLen, 3.0L, 1e-15L);
  EXPECT_NEAR(s->_totMass, 127.17L, 0.005L);

  // A duplicate name is reported, counts as done, and changes nothing.
  EXPECT_EQ(member("m1", {"2", "1"}, "P1"), 1);
  EXPECT_TRUE(w.logged("Duplicate member {m1}, ignored"));
  // A member of zero length is refused.
  EXPECT_EQ(member("m2", {"2", "3"}, "P1"), 0);
  EXPECT_TRUE(w.logged("skipped member {m2} Ky,Kz: length= 0.000"));
  // An unknown joint, section or material refuses the member.
  EXPECT_EQ(member("m3", {"1", "9"}, "P1"), 0);
  EXPECT_TRUE(w.logged("Unknown joint {9}"));
  EXPECT_EQ(member("m4", {"1", "3"}, "P1", "S355"), 0);
  EXPECT_TRUE(w.logged("Unknown material {S355}"));

  EXPECT_EQ(m->_memLst.get_n(), 1);
  EXPECT_EQ(m->_joiLst.get_rec(1)->_nMemCon, 1);
  EXPECT_EQ(m->_joiLst.get_rec(2)->_nMemCon, 1);
  EXPECT_EQ(m->_joiLst.get_rec(3)->_nMemCon, 0);
  EXPECT_EQ(s->_nMem, 1);
  EXPECT_NEAR(s->_totLen, 3.0L, 1e-15L);
  EXPECT_NEAR(s->_totMass, 127.17L, 0.005L);
}

TEST_F(Model_asm, bucklingLengthWinsOverFactor) {
  joint("1", 0, 0, 0);
  joint("2", 0, 3, 0);
  section("P1", 0.01L);
  struct Case {
    long double Ky, Ly, Kz, Lz, wantKy, wantKz;
    const char* warn;
  } cases[] = {
      {1.0L, 6, 1.0L, 0, 2.0L, 1.0L, nullptr},
      {0.8L, 6, 1.0L, 0, 2.0L, 1.0L, "member {b2}: Ky {0.800} adjusted to {2.000} for Ly {6.000} "},
      {0.7L, 0, 0.5L, 1.5L, 0.7L, 0.5L,
       "member {b3}: Kz {0.500} adjusted to {0.500} for Lz {1.500}"},
  };
  int k = 1;
  for (const Case& c : cases) {
    std::string name = "b" + std::to_string(k++);
    memberStruct& r = m->_memRec;
    r.reset(1);
    mystrcpy(r._name, name.c_str(), NAME_LEN);
    mystrcpy(r._sJoi[0], "1", NAME_LEN);
    mystrcpy(r._sJoi[1], "2", NAME_LEN);
    mystrcpy(r._sSecPro, "P1", NAME_LEN);
    r._Ky = c.Ky, r._Ly = c.Ly, r._Kz = c.Kz, r._Lz = c.Lz;
    int nWarn = Msg.get_numLin();
    ASSERT_EQ(m->add_newMem(), 1) << name;
    const memberStruct* s = mem(name.c_str());
    EXPECT_NEAR(s->_Ky, c.wantKy, 1e-15L) << name;
    EXPECT_NEAR(s->_Kz, c.wantKz, 1e-15L) << name;
    if (c.warn)
      EXPECT_TRUE(logHas(c.warn)) << c.warn;
    else
      EXPECT_FALSE(Msg.get_numLin() > nWarn && logHas("adjusted")) << name;
  }
}

TEST_F(Model_asm, loadingsNamesListsAndEmptyWarnings) {
  ASSERT_EQ(loading("LC1", "wind"), 1);
  EXPECT_STREQ(lastLoa()->_title, "wind");
  ASSERT_EQ(loading("LC2"), 1);
  EXPECT_TRUE(logHas("loading {LC1}: missing joi/mem loads"));
  EXPECT_EQ(loading("LC2"), 0);
  EXPECT_TRUE(w.logged("Duplicate loading {LC2}, ignored"));

  // An unnamed third loading is named 3; its lists are numbered in three places.
  ASSERT_EQ(loading(nullptr), 1);
  EXPECT_TRUE(logHas("assigned default loading name {3}"));
  loadingStruct* l = lastLoa();
  EXPECT_STREQ(l->_name, "3");
  EXPECT_STREQ(l->_joiLoaLst.get_lstNme(), "joiLoa  3");
  EXPECT_STREQ(l->_eqjLoaLst.get_lstNme(), "eqjLoa  3");
  EXPECT_STREQ(l->_memLoaLst.get_lstNme(), "memLoa  3");
  EXPECT_EQ(l->_modelPtr, m);
}

TEST_F(Model_asm, jointLoadsOnOneJointAccumulate) {
  joint("1", 0, 0, 0);
  EXPECT_EQ(m->add_newJoiLoa(1), 0);
  EXPECT_TRUE(w.logged("Define loading first."));
  loading("LC1");
  for (long double fz : {-10.0L, -5.0L}) {
    m->_joiLoaRec.reset();
    mystrcpy(m->_joiLoaRec._name, "1", NAME_LEN);
    m->_joiLoaRec._iJoi = 1;
    m->_joiLoaRec._F[2] = fz;
    m->_joiLoaRec._F[3] = 1.0L;
    ASSERT_EQ(m->add_newJoiLoa(1), 1);
  }
  dynList<joiLoaStruct>& l = lastLoa()->_joiLoaLst;
  ASSERT_EQ(l.get_n(), 1);
  EXPECT_EQ(l.get_rec(1)->_F[2], -15.0L);
  EXPECT_EQ(l.get_rec(1)->_F[3], 2.0L);
  EXPECT_EQ(lastLoa()->_eqjLoaLst.get_n(), 0);
  EXPECT_EQ(m->add_newJoiLoa(3), 0);
  EXPECT_TRUE(w.logged("Model::add_newJoiLoa( invalid type)"));
}

// A global load on a horizontal member is stored in member axes, with wL/2 and wL^2/12 at the
// ends in the equivalent joint loads; the same load again merges into the stored one.
TEST_F(Model_asm, memberLoadStoredInMemberAxesWithEquivalentJointLoads) {
  joint("A", 0, 0, 0);
  joint("B", 0, 6, 0);  // along global y: local y is -x
  section("P1", 0.01L);
  ASSERT_EQ(member("m1", {"A", "B"}, "P1"), 1);
  loading("LC1");
  const long double q = 2000, L = 6;
  const long double qx[3] = {q, 0, 0};
  ASSERT_EQ(memLoad(1, MLA_GLOBAL, qx, 0, L), 1);

  loadingStruct* l = lastLoa();
  ASSERT_EQ(l->_memLoaLst.get_n(), 1);
  const memLoaStruct* r = l->_memLoaLst.get_rec(1);
  EXPECT_EQ(r->_axe, MLA_LOCAL);
  EXPECT_NEAR(r->_disFA[1], -q, 1e-12L);
  EXPECT_NEAR(r->_disFA[0], 0, 1e-12L);
  EXPECT_NEAR(r->_eqFA[1], -q * L / 2, 1e-9L);
  EXPECT_NEAR(r->_eqMA[2], q * L * L / 12, 1e-9L);  // member-axes z moment, negated
  EXPECT_EQ(m->_memLoaRec._axe, MLA_GLOBAL);        // the work record is left as it was

  ASSERT_EQ(l->_eqjLoaLst.get_n(), 2);
  const joiLoaStruct* a = load(l->_eqjLoaLst, "A");
  const joiLoaStruct* b = load(l->_eqjLoaLst, "B");
  ASSERT_TRUE(a && b);
  EXPECT_NEAR(a->_F[0], q * L / 2, 1e-9L);
  EXPECT_NEAR(b->_F[0], q * L / 2, 1e-9L);
  // Under a force along +x the member along +y would turn clockwise about z at A; the
  // equivalent end moments turn the same way: -qL^2/12 at A, +qL^2/12 at B.
  EXPECT_NEAR(a->_F[5], -q * L * L / 12, 1e-9L);
  EXPECT_NEAR(b->_F[5], q * L * L / 12, 1e-9L);
  EXPECT_EQ(l->_joiLoaLst.get_n(), 0);

  ASSERT_EQ(memLoad(1, MLA_GLOBAL, qx, 0, L), 1);
  ASSERT_EQ(l->_memLoaLst.get_n(), 1);
  EXPECT_NEAR(l->_memLoaLst.get_rec(1)->_disFA[1], -2 * q, 1e-12L);
  EXPECT_NEAR(l->_memLoaLst.get_rec(1)->_eqFA[1], -q * L, 1e-9L);
  EXPECT_NEAR(load(l->_eqjLoaLst, "A")->_F[0], q * L, 1e-9L);
  // Over another part of the member it is a load of its own.
  ASSERT_EQ(memLoad(1, MLA_GLOBAL, qx, 1, 2), 1);
  EXPECT_EQ(l->_memLoaLst.get_n(), 2);
}

// Gravity on the member (0,0,0)-(3,0,4), w per metre of member: each end carries wL/2 down and
// the fixed-end moment w L Lh / 12 of the horizontal projection Lh = 3.
TEST_F(Model_asm, inclinedMemberEquivalentLoadsInGlobalAxes) {
  joint("A", 0, 0, 0);
  joint("B", 3, 0, 4);
  section("P1", 0.01L);
  ASSERT_EQ(member("m1", {"A", "B"}, "P1"), 1);
  loading("LC1");
  const long double w0 = 100, L = 5;
  const long double g[3] = {0, 0, -w0};
  ASSERT_EQ(memLoad(1, MLA_GLOBAL, g, 0, L), 1);
  loadingStruct* l = lastLoa();
  const memLoaStruct* r = l->_memLoaLst.get_rec(1);
  EXPECT_NEAR(r->_disFA[0], -0.8L * w0, 1e-12L);
  EXPECT_NEAR(r->_disFA[2], -0.6L * w0, 1e-12L);
  const joiLoaStruct* a = load(l->_eqjLoaLst, "A");
  const joiLoaStruct* b = load(l->_eqjLoaLst, "B");
  ASSERT_TRUE(a && b);
  const long double wantA[6] = {0, 0, -w0 * L / 2, 0, w0 * L * 3 / 12, 0};
  const long double wantB[6] = {0, 0, -w0 * L / 2, 0, -w0 * L * 3 / 12, 0};
  for (int c = 0; c < 6; ++c) {
    EXPECT_NEAR(a->_F[c], wantA[c], 1e-10L) << c;
    EXPECT_NEAR(b->_F[c], wantB[c], 1e-10L) << c;
  }
}

TEST_F(Model_asm, deadWeightOfBeamsAndPlates) {
  EXPECT_EQ(m->gen_deadWeight(), 0);
  EXPECT_TRUE(w.logged("Define loading first."));

  joint("1", 0, 0, 0);
  joint("2", 4, 0, 0);
  section("P1", 0.01L);
  ASSERT_EQ(member("b", {"1", "2"}, "P1"), 1);
  loading("DL", "noname");
  ASSERT_EQ(m->gen_deadWeight(), 1);
  loadingStruct* l = lastLoa();
  EXPECT_STREQ(l->_title, "dead weight");
  EXPECT_EQ(l->_iLoaCmd, ulkCmd::DEADWEIGHT);
  ASSERT_EQ(l->_memLoaLst.get_n(), 1);
  const memLoaStruct* r = l->_memLoaLst.get_rec(1);
  // Ax rho g = 0.01 * 7850 * 9.807, along -z: member z for a beam along x.
  EXPECT_NEAR(r->_disFA[2], -769.85L, 0.001L);
  EXPECT_NEAR(r->_disFB[2], -769.85L, 0.001L);
  EXPECT_EQ(r->_x0, 0.0L);
  EXPECT_NEAR(r->_dx, 4.0L, 1e-15L);
  EXPECT_NEAR(load(l->_eqjLoaLst, "1")->_F[2], -769.8495L * 2, 1e-9L);

  // A titled loading keeps its title; "+X" turns the weight into +x.
  loading("L2", "sway");
  ASSERT_EQ(m->gen_deadWeight("+X"), 1);
  EXPECT_STREQ(lastLoa()->_title, "sway");
  const memLoaStruct* x = lastLoa()->_memLoaLst.get_rec(1);
  EXPECT_NEAR(x->_disFA[0], 769.8495L, 1e-9L);
}

// The plate's joint loads start from zero: the end load of the beam handled just before it,
// still in the joint-load work record, must not reach the plate's joints.
TEST_F(Model_asm, deadWeightOfPlateAfterBeamIsVerticalOnly) {
  joint("1", 0, 0, 0);
  joint("2", 4, 0, 0);
  joint("p1", 0, 0, 1);
  joint("p2", 2, 0, 1);
  joint("p3", 2, 1, 1);
  joint("p4", 0, 1, 1);
  section("P1", 0.01L);
  ASSERT_EQ(member("b", {"1", "2"}, "P1"), 1);
  ASSERT_EQ(member("pl", {"p1", "p2", "p3", "p4"}, "P1"), 1);
  mem("pl")->_plaThk = 0.01L;
  EXPECT_NEAR(mem("pl")->_plaArea, 2.0L, 1e-15L);
  loading("DL");
  ASSERT_EQ(m->gen_deadWeight(), 1);

  loadingStruct* l = lastLoa();
  // The beam's ends carry a moment, which the work record holds when the plate comes.
  EXPECT_NEAR(load(l->_eqjLoaLst, "2")->_F[4], -769.8495L * 16 / 12, 1e-9L);
  ASSERT_EQ(l->_joiLoaLst.get_n(), 4);
  for (const char* j : {"p1", "p2", "p3", "p4"}) {
    const joiLoaStruct* p = load(l->_joiLoaLst, j);
    ASSERT_TRUE(p) << j;
    // 0.01 * 2 * 7850 * 9.807 / 4
    EXPECT_NEAR(p->_F[2], -384.92L, 0.005L) << j;
    for (int c : {0, 1, 3, 4, 5}) EXPECT_EQ(p->_F[c], 0.0L) << j << " component " << c;
  }
}

TEST_F(Model_asm, deadWeightNeedsMaterialAndSection) {
  joint("1", 0, 0, 0);
  joint("2", 4, 0, 0);
  section("P1", 0.01L);
  ASSERT_EQ(member("b", {"1", "2"}, "P1"), 1);
  loading("DL");
  mem("b")->_iSecPro = 0;
  EXPECT_EQ(m->gen_deadWeight(), 0);
  EXPECT_TRUE(w.logged("zero iSecPro for member {b}"));
  mem("b")->_iMat = 0;
  EXPECT_EQ(m->gen_deadWeight(), 0);
  EXPECT_TRUE(w.logged("missing material spec for member {b}"));
}

TEST_F(Model_asm, segmentsOfACardMember) {
  // Segments of A-B in consecutive records, among other members.
  for (const char* n : {"X_Y", "A_A#1", "A#1_A#2", "A#2_B", "A_C"}) {
    memberStruct r;
    mystrcpy(r._name, n, NAME_LEN);
    int pos = 0;
    m->_memLst.find(n, &pos);
    m->_memLst.add(r, pos);
  }
  EXPECT_EQ(m->find_segEnd(2, "A", "B"), 4);
  EXPECT_EQ(m->find_segBeg(4, "A"), 2);
  EXPECT_EQ(m->find_segBeg(2, "A"), 0);
  EXPECT_EQ(m->find_segEnd(2, "A", "D"), 0);
}

TEST_F(Model_asm, staadLoadingTakesItsNumberAndTitle) {
  open(FT_STAAD, "asm.std");
  paramStack& val = *m->_parVal;
  val.clear();
  for (const char* t : {"LOADING", "7"}) {
    mystrcpy(val.nxt_sVal(), t, PARTXT_LEN);
    val.push();
  }
  mystrcpy(m->_sValPrt, "LOADING 7  dead and live", LINE_LEN);
  ASSERT_EQ(m->add_newLoa(), 1);
  EXPECT_STREQ(lastLoa()->_name, "7");
  EXPECT_STREQ(lastLoa()->_title, "dead and live");
  EXPECT_EQ(val.get_numPar(), 0);
}
