// Tests of the equation numbering, the scatter of member matrices into the three partitions, the
// diagonal check, the load vector, and a released beam solved end to end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "../support/frameModel.h"
#include "analysis/Solver.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/paramStack.h"
#include "foundation/strFun.h"
#include "model/Model.h"
#include "tests/support/solverProbe.h"

namespace fs = std::filesystem;

namespace {

constexpr long double AX = 2.0e-3L, IX = 3.0e-6L, IY = 4.0e-6L, IZ = 4.0e-6L;

class Solver_build : public FrameModel {
 protected:
  void SetUp() override {
    FrameModel::SetUp();
    section("S", AX, IX, IY, IZ);
  }
};

int pos_of(Solver& s, int d) { return *solverProbe::dofPos(s).at(d); }

}  // namespace

TEST_F(Solver_build, numbersFreeFirstThenFixedAscending) {
  joint("1", 0, 0, 0, 7);  // translations fixed, rotations free
  joint("2", 1, 0, 0, 0);
  joint("3", 2, 0, 0, 63);
  Solver s(m);
  ASSERT_EQ(s.find_NodeStiffnessPerms(), 1);
  EXPECT_EQ(solverProbe::nDof(s), 18);
  EXPECT_EQ(solverProbe::nFree(s), 9);
  EXPECT_EQ(solverProbe::nFix(s), 9);
  const int expect[18] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3, 13, 14, 15, 16, 17, 18};
  for (int p = 1; p <= 18; ++p) {
    EXPECT_EQ(*solverProbe::posDof(s).at(p), expect[p - 1]) << "position " << p;
    EXPECT_EQ(pos_of(s, expect[p - 1]), p);
  }

  char joi[NAME_LEN], txt[32];
  s.find_NodeNameAndDOF(2, joi, txt);  // global 5: joint 1, about y
  EXPECT_STREQ(joi, "1");
  EXPECT_STREQ(txt, "rotation Y");
  s.find_NodeNameAndDOF(4, joi, txt);  // global 7: joint 2, along x
  EXPECT_STREQ(joi, "2");
  EXPECT_STREQ(txt, "translation X");
  s.rep_singular(18);
  EXPECT_TRUE(w.logged("matrix is singular at node {3}, rotation Z"));
}

// Two members in a line, fixed at joint 1: their contributions meet at joint 2, and the couplings
// with the support land in the fixed-free and fixed-fixed partitions.
TEST_F(Solver_build, membersScatterIntoThePartitions) {
  const long double L = 2.0L;
  joint("1", 0, 0, 0, 63);
  joint("2", L, 0, 0);
  joint("3", 2 * L, 0, 0);
  member("a", "1", "2", "S");
  member("b", "2", "3", "S");
  Solver s(m);
  ASSERT_EQ(s.find_NodeStiffnessPerms(), 1);
  int n = 0;
  ASSERT_EQ(s.build_StiffnessMatrix(n), 1);
  ASSERT_EQ(n, 12);
  EXPECT_EQ(s.chk_diag(), 0);
  const long double ea = E() * AX / L, gj = G() * IX / L, ei = E() * IZ;
  // Free positions 1..6: joint 2, 7..12: joint 3; fixed rows 1..6: joint 1.
  EXPECT_NEAR(solverProbe::Kff(s).get(1, 1), 2 * ea, 1e-6L * ea);
  EXPECT_NEAR(solverProbe::Kff(s).get(7, 1), -ea, 1e-6L * ea);
  EXPECT_NEAR(solverProbe::Kff(s).get(7, 7), ea, 1e-6L * ea);
  EXPECT_NEAR(solverProbe::Kff(s).get(4, 4), 2 * gj, 1e-6L * gj);
  EXPECT_NEAR(solverProbe::Kff(s).get(6, 6), 8 * ei / L, 1e-6L * ei);
  EXPECT_NEAR(solverProbe::Kff(s).get(5, 5), 8 * ei / L, 1e-6L * ei);
  EXPECT_EQ(solverProbe::Kff(s).get(1, 7), 0.0L);  // lower triangle only
  EXPECT_NEAR(solverProbe::Ksf(s).get(1, 1), -ea, 1e-6L * ea);
  EXPECT_NEAR(solverProbe::Ksf(s).get(4, 4), -gj, 1e-6L * gj);
  EXPECT_NEAR(solverProbe::Kss(s).get(1, 1), ea, 1e-6L * ea);
  EXPECT_EQ(solverProbe::Ksf(s).get(1, 7), 0.0L);  // joint 1 does not reach joint 3
  EXPECT_NEAR(solverProbe::thr(s), 1e-16L * solverProbe::maxAbs(s),
              1e-30L * solverProbe::maxAbs(s));
  EXPECT_GE(solverProbe::maxAbs(s), 2 * ea);
}

TEST_F(Solver_build, freeEquationWithoutStiffnessIsReported) {
  joint("1", 0, 0, 0, 63);
  joint("2", 0, 0, 3);
  joint("3", 4, 0, 3);
  member("a", "1", "2", "S");
  member("b", "2", "3", "S", 0, 8);  // torsion released where b is the only member
  Solver s(m);
  ASSERT_EQ(s.find_NodeStiffnessPerms(), 1);
  int n = 0;
  ASSERT_EQ(s.build_StiffnessMatrix(n), 1);
  EXPECT_EQ(s.chk_diag(), 1);
  EXPECT_TRUE(w.logged("matrix is singular at node {3}, rotation X"));
}

TEST_F(Solver_build, elementsAtTheZeroToleranceAreNotAssembled) {
  joint("1", 0, 0, 0);
  joint("2", 1, 0, 0);
  Solver s(m);
  ASSERT_EQ(s.find_NodeStiffnessPerms(), 1);
  solverProbe::Kff(s).set_size(solverProbe::nFree(s), solverProbe::nFree(s));
  long double k[12][12] = {};
  k[0][0] = 1e-100L;
  k[1][1] = 1.0000001e-100L;
  k[2][2] = -1e-100L;
  k[7][3] = 5.0L;
  int pos[12];
  for (int i = 0; i < 12; ++i) pos[i] = i + 1;
  s.add_memStiff(pos, k);
  s.add_memStiff(pos, k);  // a second member adds into the same entries
  EXPECT_EQ(solverProbe::Kff(s)._nEnt, 2);
  long double mx = 0, thr = 0;
  ASSERT_EQ(solverProbe::Kff(s).build(mx, thr), 1);
  EXPECT_EQ(solverProbe::Kff(s).get(8, 4), 10.0L);
}

TEST_F(Solver_build, loadVectorSplitsFreeAndSupportedLoads) {
  const long double L = 3.0L, q = 2000.0L;
  joint("1", 0, 0, 0, 63);
  joint("2", L, 0, 0);
  member("a", "1", "2", "S");
  loading("L1");
  joiLoad("2", {10, 20, 30, 40, 50, 60});
  joiLoad("1", {1, 2, 3, 4, 5, 6});
  joiLoad("9", {7, 7, 7, 7, 7, 7});
  uniLoad("a", 0, q, 0);
  Solver s(m);
  ASSERT_EQ(s.find_NodeStiffnessPerms(), 1);
  ASSERT_EQ(solverProbe::Pfix(s).resize(solverProbe::nDof(s)), 1);
  solverProbe::Pfix(s).set_values(0);
  genvec<long double> f;
  ASSERT_EQ(s.build_loaVec(1, f), 1);
  EXPECT_TRUE(w.logged("unknown node {9} in loading {L1}"));
  ASSERT_EQ(f.nelm(), 6);
  // Joint 2 gets its own load plus the member's end-B share in global axes.
  const memberStruct* a = m->get_memPtr(1);
  for (int k = 0; k < 6; ++k) {
    long double eq = 0;
    if (k < 3)
      eq = a->_rot[k][1] * q * L / 2;
    else
      eq = -a->_rot[k - 3][2] * q * L * L / 12;
    EXPECT_NEAR(*f.at(k + 1), 10.0L * (k + 1) + eq, 1e-9L) << k;
    // Joint 1 is fixed: its load and the member's end-A share wait for the reaction.
    long double eqA = k < 3 ? a->_rot[k][1] * q * L / 2 : a->_rot[k - 3][2] * q * L * L / 12;
    EXPECT_NEAR(*solverProbe::Pfix(s).at(k + 1), k + 1.0L + eqA, 1e-9L) << k;
  }
}

// Two half-length members meeting at a free midspan joint between two fixed joints, My
// released at the supports, uniform load on both: the simply supported beam, 5wL^4/384EI at
// midspan and no support moment. Without condensed end loads the midspan deflects 0.8 of that.
TEST_F(Solver_build, releasedBeamDeflectsAsSimplySupported) {
  const long double L = 8.0L, q = -1500.0L;
  joint("1", 0, 0, 0, 63);
  joint("2", L / 2, 0, 0);
  joint("3", L, 0, 0, 63);
  member("a", "1", "2", "S", 16, 0);
  member("b", "2", "3", "S", 0, 16);
  loading("W");
  uniLoad("a", 0, 0, q);
  uniLoad("b", 0, 0, q);
  Solver s(m);
  ASSERT_EQ(s.solve(), 1);
  const memberStruct* a = m->get_memPtr(1);
  long double d[6];
  s.get_joiDis(1, 2, d);
  const long double wz = d[0] * a->_rot[0][2] + d[1] * a->_rot[1][2] + d[2] * a->_rot[2][2];
  const long double ref = 5 * q * L * L * L * L / (384 * E() * IY);
  EXPECT_NEAR(wz, ref, 1e-9L * std::fabs(ref));

  long double r[6];
  for (int j : {1, 3}) {
    ASSERT_EQ(s.get_joiRea(1, j, r), 1);
    const long double rz = r[0] * a->_rot[0][2] + r[1] * a->_rot[1][2] + r[2] * a->_rot[2][2];
    EXPECT_NEAR(rz, -q * L / 2, 1e-9L * std::fabs(q * L)) << "joint " << j;
    for (int k = 3; k < 6; ++k) EXPECT_NEAR(r[k], 0.0L, 1e-9L * std::fabs(q * L * L)) << k;
  }
  // The forces along the member read the condensed end values: no moment at the hinge, the
  // simple-beam moment wL^2/8 at midspan.
  long double sec[6];
  s.get_memForSec(1, 1, 0.0L, sec, 1.0L);
  EXPECT_NEAR(sec[4], 0.0L, 1e-9L * std::fabs(q * L * L));
  s.get_memForSec(1, 1, L / 2, sec, 1.0L);
  EXPECT_NEAR(std::fabs(sec[4]), std::fabs(q * L * L / 8), 1e-9L * std::fabs(q * L * L));
}
