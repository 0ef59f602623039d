// End-to-end tests of the solver against closed-form beam and frame answers: models are built
// through the model's own assembly, solved through Model::solve, and read through the solver.
#include "analysis/Solver.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "../support/frameModel.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/paramStack.h"
#include "foundation/desk/proDlg.h"
#include "foundation/strFun.h"
#include "model/Model.h"
#include "tests/support/solverProbe.h"

namespace fs = std::filesystem;

namespace {

constexpr long double TOL = 1e-9L;

// |a - b| within TOL of the scale of the expected answer.
::testing::AssertionResult near(long double a, long double b, long double scale) {
  if (std::fabs(a - b) <= TOL * std::fabs(scale)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << static_cast<double>(a) << " != " << static_cast<double>(b)
                                       << " (scale " << static_cast<double>(scale) << ")";
}

// A native model built through the record assembly, as the statement executor builds one.
class Solver_e2e : public FrameModel {
 protected:
  long double E = 0;

  void SetUp() override {
    FrameModel::SetUp();
    E = FrameModel::E();
  }

  // Joint 1 at the origin, held by fix1, joined to 2 and 3 by m1 and m2 of one section;
  // LC1 pushes 3 down.
  void chain(int fix1, const std::array<long double, 3>& p2, const std::array<long double, 3>& p3) {
    joint("1", 0, 0, 0, fix1);
    joint("2", p2[0], p2[1], p2[2]);
    joint("3", p3[0], p3[1], p3[2]);
    section("S", 0.01L, 1.0e-4L, 1.0e-4L, 1.0e-4L);
    member("m1", "1", "2", "S");
    member("m2", "2", "3", "S");
    loading("LC1");
    joiLoad("3", {0, 0, -1000});
  }
  // A span A-B along x of length L made of two half members meeting at M, held by fixA and
  // fixB, releasing relSup at the supports; LC1 loads both down by wq in member z.
  void halfSpans(long double L, long double wq, long double Iy, long double Iz, int fixA, int fixB,
                 int relSup) {
    joint("A", 0, 0, 0, fixA);
    joint("M", L / 2, 0, 0);
    joint("B", L, 0, 0, fixB);
    section("S", 0.02L, 1.0e-4L, Iy, Iz);
    member("m1", "A", "M", "S", relSup, 0);
    member("m2", "M", "B", "S", 0, relSup);
    loading("LC1");
    uniLoad("m1", 0, 0, -wq);
    uniLoad("m2", 0, 0, -wq);
  }
  Solver* solve() {
    int nErr = Msg.get_nErr();
    EXPECT_EQ(m->solve(), 1);
    EXPECT_EQ(Msg.get_nErr(), nErr);
    return m->_solverPtr;
  }
  std::array<long double, 6> dis(Solver* s, int l, const char* joi) {
    std::array<long double, 6> d{};
    s->get_joiDis(l, m->get_iJoi(joi), d.data());
    return d;
  }
  std::array<long double, 6> rea(Solver* s, int l, const char* joi) {
    std::array<long double, 6> r{};
    EXPECT_EQ(s->get_joiRea(l, m->get_iJoi(joi), r.data()), 1);
    return r;
  }
  // End forces of member name in loading l, turned back to global axes: force A, moment A,
  // force B, moment B.
  std::array<long double, 12> endForGlb(Solver* s, int l, const char* name) {
    int iMem = m->get_iMem(name);
    const memberStruct* r = m->get_memPtr(iMem);
    long base = (static_cast<long>(l - 1) * m->_memLst.get_n() + iMem - 1) * 12;
    std::array<long double, 12> g{};
    for (int b = 0; b < 4; ++b)
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
          g[3 * b + i] += r->_plaTrf[i][j] *
                          *solverProbe::memEndFor(*s).at(static_cast<int>(base + 3 * b + j + 1));
    return g;
  }
};

}  // namespace

// Tip load P down on a cantilever along x: deflection PL^3/3EI, rotation PL^2/2EI, reaction P
// and PL at the root; a second loading with 2P doubles all, stored after the first. A load on
// the support itself only shows, negated, in the reaction of its loading.
TEST_F(Solver_e2e, cantileverTipLoad) {
  const long double L = 3.5L, P = 12000.0L, I = 8.0e-5L;
  joint("1", 0, 0, 0, 63);
  joint("2", L, 0, 0);
  section("S", 0.01L, 1.6e-4L, I, I);
  member("m1", "1", "2", "S");
  loading("LC1");
  joiLoad("2", {0, 0, -P});
  joiLoad("1", {500, 0, 0});  // on the support: moves nothing, comes back in the reaction
  loading("LC2");
  joiLoad("2", {0, 0, -2 * P});
  Solver* s = solve();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->has_loaRes(0), 0);
  EXPECT_EQ(s->has_loaRes(1), 1);
  EXPECT_EQ(s->has_loaRes(2), 1);
  EXPECT_EQ(s->has_loaRes(3), 0);

  for (int l = 1; l <= 2; ++l) {
    const long double p = l * P;
    auto d = dis(s, l, "2");
    EXPECT_TRUE(near(d[2], -p * L * L * L / (3 * E * I), d[2]));
    EXPECT_TRUE(near(d[4], p * L * L / (2 * E * I), d[4]));
    for (int k : {0, 1, 3, 5}) EXPECT_TRUE(near(d[k], 0, d[2])) << k;
    auto root = dis(s, l, "1");
    for (long double v : root) EXPECT_EQ(v, 0.0L);

    auto r = rea(s, l, "1");
    EXPECT_TRUE(near(r[2], p, p));
    EXPECT_TRUE(near(r[4], -p * L, p * L));
    EXPECT_TRUE(near(r[0], l == 1 ? -500 : 0, p));
    for (int k : {1, 3, 5}) EXPECT_TRUE(near(r[k], 0, p * L)) << k;
    long double none[6] = {7, 7, 7, 7, 7, 7};
    EXPECT_EQ(s->get_joiRea(l, m->get_iJoi("2"), none), 0);
    EXPECT_EQ(none[0], 7.0L);

    // The member pushes on the support as the support on the member: end A equals the
    // reaction, and end B balances the load.
    auto g = endForGlb(s, l, "m1");
    EXPECT_TRUE(near(g[2], p, p));
    EXPECT_TRUE(near(g[4], -p * L, p * L));
    EXPECT_TRUE(near(g[8], -p, p));
    EXPECT_TRUE(near(g[10], 0, p * L));

    // Bending moment P (L - x) along the member, shear P throughout.
    for (long double x : {0.0L, L / 3, L}) {
      long double f[6];
      s->get_memForSec(1, l, x, f, 1.0L);
      EXPECT_TRUE(near(std::hypot(f[4], f[5]), p * (L - x), p * L)) << static_cast<double>(x);
      EXPECT_TRUE(near(std::hypot(f[1], f[2]), p, p));
      EXPECT_TRUE(near(f[0], 0, p));
    }
  }
  // Nothing changed: a second solve declines.
  EXPECT_EQ(s->solve(), 0);
  EXPECT_TRUE(w.logged("Model not modified, no need to solve again"));
  s->reset();
  EXPECT_EQ(s->get_modified(), 1);
  EXPECT_EQ(s->has_loaRes(1), 0);
  EXPECT_EQ(solverProbe::Kff(*s).nEnt(), 0);
}

// Uniform load w down on a simply supported span of two half members: midspan deflection
// 5wL^4/384EI, end rotations wL^3/24EI, reactions wL/2, midspan moment wL^2/8 and no shear.
// Translations alone leave the span free to twist, so one end also holds the rotation about x.
TEST_F(Solver_e2e, simplySupportedUniformLoad) {
  const long double L = 8.0L, wq = 5000.0L, Iy = 2.0e-4L, Iz = 5.0e-5L;
  halfSpans(L, wq, Iy, Iz, 15, 7, 0);
  Solver* s = solve();
  ASSERT_NE(s, nullptr);

  // Bending in the member's x-z plane is about local y: the local z displacement counts.
  const memberStruct* mem = m->get_memPtr(1);
  auto loc = [&](const std::array<long double, 6>& d, int off) {
    long double l3[3];
    Solver::dis_glb2loc(mem, d.data() + off, l3);
    return std::array<long double, 3>{l3[0], l3[1], l3[2]};
  };
  const long double wMid = 5 * wq * L * L * L * L / (384 * E * Iy);
  const long double rEnd = wq * L * L * L / (24 * E * Iy);
  EXPECT_TRUE(near(loc(dis(s, 1, "M"), 0)[2], -wMid, wMid));
  EXPECT_TRUE(near(loc(dis(s, 1, "M"), 3)[1], 0, rEnd));
  EXPECT_TRUE(near(loc(dis(s, 1, "A"), 3)[1], rEnd, rEnd));
  EXPECT_TRUE(near(loc(dis(s, 1, "B"), 3)[1], -rEnd, rEnd));

  for (const char* j : {"A", "B"}) {
    auto r = rea(s, 1, j);
    long double rl[3];
    Solver::dis_glb2loc(mem, r.data(), rl);
    EXPECT_TRUE(near(rl[2], wq * L / 2, wq * L)) << j;
    EXPECT_TRUE(near(rl[0], 0, wq * L)) << j;
    EXPECT_TRUE(near(r[3], 0, wq * L * L)) << j;
  }
  long double f[6];
  s->get_memForSec(1, 1, L / 2, f, 1.0L);
  EXPECT_TRUE(near(f[2], 0, wq * L));
  EXPECT_TRUE(near(std::fabs(f[4]), wq * L * L / 8, wq * L * L));
  // An output factor scales every value.
  long double g[6];
  s->get_memForSec(1, 1, L / 2, g, 0.001L);
  EXPECT_TRUE(near(g[4], f[4] * 0.001L, f[4]));
  // Positions outside the member are taken at its ends.
  long double a0[6], am[6];
  s->get_memForSec(2, 1, 0.0L, a0, 1.0L);
  s->get_memForSec(2, 1, -1.0L, am, 1.0L);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(a0[k], am[k]);
}

// One member in local y under q, both ends held in translation (one also against twist): the stored
// k u holds only the end moments qL^2/12 that cancel the fixed-end ones; the section forces at
// midspan are shear 0 and moment about z -qL^2/8, as the sign rules of the section forces give.
TEST_F(Solver_e2e, singleSpanSectionForcesAndEndForces) {
  const long double L = 6.0L, q = 3000.0L, I = 1.0e-4L;
  joint("A", 0, 0, 0, 7 + 16);  // the member runs along y: its twist is about global y
  joint("B", 0, L, 0, 7);
  section("S", 0.01L, 2.0e-4L, I, I);
  member("m1", "A", "B", "S");
  loading("LC1");
  uniLoad("m1", 0, q, 0);
  Solver* s = solve();
  ASSERT_NE(s, nullptr);
  const long double* f = solverProbe::memEndFor(*s).at(1);
  for (int k : {1, 2, 3, 7, 8, 9}) EXPECT_TRUE(near(f[k - 1], 0, q * L)) << k;
  EXPECT_TRUE(near(std::fabs(f[5]), q * L * L / 12, q * L * L));
  EXPECT_TRUE(near(std::fabs(f[11]), q * L * L / 12, q * L * L));
  long double sec[6];
  s->get_memForSec(1, 1, L / 2, sec, 1.0L);
  EXPECT_TRUE(near(sec[1], 0, q * L));
  EXPECT_TRUE(near(sec[5], -q * L * L / 8, q * L * L));
  // At both ends the section forces are the support forces qL/2 and no moment.
  for (long double x : {0.0L, L}) {
    s->get_memForSec(1, 1, x, sec, 1.0L);
    EXPECT_TRUE(near(std::fabs(sec[1]), q * L / 2, q * L));
    EXPECT_TRUE(near(sec[5], 0, q * L * L));
  }
}

// Portal of equal columns h and beam b, bases fixed, H/2 at each beam end along the beam: by
// antisymmetry the beam has no axial force, and slope-deflection with the columns' axial
// stiffness gives sway d, joint rotation t and vertical movement v from
//   [24k/h^3, -12k/h^2, 0; -12k/h^2, 8k/h + 12k/b, -24k/b^2; 0, -24k/b^2, 2EA/h + 48k/b^3]
//   (d, t, v) = (H, 0, 0), k = EI (rotations about y, v up at the loaded column's top).
TEST_F(Solver_e2e, portalFrameSway) {
  const long double h = 4.0L, b = 6.0L, H = 20000.0L, I = 1.2e-4L, A = 0.015L;
  joint("1", 0, 0, 0, 63);
  joint("2", 0, 0, h);
  joint("3", b, 0, h);
  joint("4", b, 0, 0, 63);
  section("S", A, 2.4e-4L, I, I);
  member("c1", "1", "2", "S");
  member("bm", "2", "3", "S");
  member("c2", "4", "3", "S");
  loading("LC1");
  joiLoad("2", {H / 2, 0, 0});
  joiLoad("3", {H / 2, 0, 0});
  Solver* s = solve();
  ASSERT_NE(s, nullptr);

  const long double k = E * I;
  const long double a11 = 24 * k / (h * h * h), a12 = -12 * k / (h * h),
                    a22 = 8 * k / h + 12 * k / b, a23 = -24 * k / (b * b),
                    a33 = 2 * E * A / h + 48 * k / (b * b * b);
  // Cramer's rule for (H, 0, 0).
  const long double det = a11 * (a22 * a33 - a23 * a23) - a12 * (a12 * a33);
  const long double d = H * (a22 * a33 - a23 * a23) / det;
  const long double t = -H * (a12 * a33) / det;
  const long double v = H * (a12 * a23) / det;

  auto d2 = dis(s, 1, "2"), d3 = dis(s, 1, "3");
  EXPECT_TRUE(near(d2[0], d, d));
  EXPECT_TRUE(near(d3[0], d, d));
  EXPECT_TRUE(near(d2[4], t, t));
  EXPECT_TRUE(near(d3[4], t, t));
  EXPECT_TRUE(near(d2[2], v, v));
  EXPECT_TRUE(near(d3[2], -v, v));
  for (int c : {1, 3, 5}) {
    EXPECT_TRUE(near(d2[c], 0, d)) << c;
    EXPECT_TRUE(near(d3[c], 0, d)) << c;
  }
  // Base reactions: shear H/2 each, axial -+EAv/h, moment EI (2t/h - 6d/h^2).
  auto r1 = rea(s, 1, "1"), r4 = rea(s, 1, "4");
  const long double mb = k * (2 * t / h - 6 * d / (h * h));
  EXPECT_TRUE(near(r1[0], -H / 2, H));
  EXPECT_TRUE(near(r4[0], -H / 2, H));
  EXPECT_TRUE(near(r1[2], -E * A * v / h, H));
  EXPECT_TRUE(near(r4[2], E * A * v / h, H));
  EXPECT_TRUE(near(r1[4], mb, mb));
  EXPECT_TRUE(near(r4[4], mb, mb));
  // The beam carries no axial force; its end moments balance the columns' top moments.
  auto gb = endForGlb(s, 1, "bm");
  EXPECT_TRUE(near(gb[0], 0, H));
  EXPECT_TRUE(near(gb[4], k * (6 * t / b - 12 * v / (b * b)), mb));
}

// A hinge: Mz and My released at the tip end of a cantilever whose tip joint is held against
// rotation only. The hinge leaves the plain cantilever PL^3/3EI (PL^3/12EI without it) and the
// rotational support gets no moment.
TEST_F(Solver_e2e, memberEndRelease) {
  const long double L = 2.5L, P = 8000.0L, Iy = 9.0e-5L, Iz = 3.0e-5L;
  joint("1", 0, 0, 0, 63);
  joint("2", L, 0, 0, 8 + 16 + 32);
  section("S", 0.01L, 1.0e-4L, Iy, Iz);
  member("m1", "1", "2", "S", 0, 16 + 32);
  loading("LC1");
  joiLoad("2", {0, -P, -P});
  Solver* s = solve();
  ASSERT_NE(s, nullptr);
  const memberStruct* mem = m->get_memPtr(1);
  auto d = dis(s, 1, "2");
  long double load[3] = {0, -P, -P}, pl[3], dl[3];
  Solver::dis_glb2loc(mem, load, pl);
  Solver::dis_glb2loc(mem, d.data(), dl);
  // Local z bends about y (Iy), local y about z (Iz).
  EXPECT_TRUE(near(dl[2], pl[2] * L * L * L / (3 * E * Iy), P * L * L * L / (3 * E * Iy)));
  EXPECT_TRUE(near(dl[1], pl[1] * L * L * L / (3 * E * Iz), P * L * L * L / (3 * E * Iz)));
  auto r2 = rea(s, 1, "2");
  for (int c = 3; c < 6; ++c) EXPECT_TRUE(near(r2[c], 0, P * L)) << c;
  auto r1 = rea(s, 1, "1");
  EXPECT_TRUE(near(r1[1], P, P));
  EXPECT_TRUE(near(r1[2], P, P));
  EXPECT_TRUE(near(std::hypot(r1[4], r1[5]), std::sqrt(2.0L) * P * L, P * L));
  const long double* f = solverProbe::memEndFor(*s).at(1);
  EXPECT_TRUE(near(f[10], 0, P * L));
  EXPECT_TRUE(near(f[11], 0, P * L));
}

// The released-load case: a span between two fixed joints made of two half members,
// My released at the supports, uniform load: the released ends take no fixed-end moment, so
// the span deflects as a simply supported one, 5wL^4/384EI, with no support moments.
TEST_F(Solver_e2e, releasedEndsTakeNoFixedEndMoment) {
  const long double L = 10.0L, wq = 4000.0L, Iy = 1.5e-4L, Iz = 6.0e-5L;
  halfSpans(L, wq, Iy, Iz, 63, 63, 16);
  Solver* s = solve();
  ASSERT_NE(s, nullptr);
  const memberStruct* mem = m->get_memPtr(1);
  auto d = dis(s, 1, "M");
  long double dl[3];
  Solver::dis_glb2loc(mem, d.data(), dl);
  const long double wMid = 5 * wq * L * L * L * L / (384 * E * Iy);
  EXPECT_TRUE(near(dl[2], -wMid, wMid));
  for (const char* j : {"A", "B"}) {
    auto r = rea(s, 1, j);
    long double ml[3];
    Solver::dis_glb2loc(mem, r.data() + 3, ml);
    EXPECT_TRUE(near(ml[1], 0, wq * L * L)) << j;
  }
  long double f[6];
  s->get_memForSec(1, 1, 0.0L, f, 1.0L);
  EXPECT_TRUE(near(f[4], 0, wq * L * L));
  s->get_memForSec(1, 1, L / 2, f, 1.0L);
  EXPECT_TRUE(near(std::fabs(f[4]), wq * L * L / 8, wq * L * L));
}

// A chain along x whose only support leaves Fx free moves as a rigid body along x: the
// factorization stops at the last x translation it eliminates and names that joint; the
// driver then reports the model singular and stores nothing.
TEST_F(Solver_e2e, freeBodyReportedSingularAtJointAndDirection) {
  chain(62, {2, 0, 0}, {4, 0, 0});
  EXPECT_EQ(m->solve(), 0);
  Solver* s = m->_solverPtr;
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->get_modified(), 1);
  EXPECT_EQ(s->has_loaRes(1), 0);
  EXPECT_TRUE(w.logged("Model is singular (check unrestrained motion)"));

  // The x translation eliminated last is the one that has nothing left to stand on.
  const char* last = nullptr;
  int lastPos = 0;
  for (const char* j : {"1", "2", "3"}) {
    int eq = *solverProbe::dofPos(*s).at(6 * (m->get_iJoi(j) - 1) + 1);
    int at = *solverProbe::invp(*s).at(eq);
    if (at > lastPos) {
      lastPos = at;
      last = j;
    }
  }
  ASSERT_NE(last, nullptr);
  std::string want = std::string("matrix is singular at node {") + last + "}, translation X";
  EXPECT_TRUE(logHas(want.c_str())) << want;
}

// Member ends, joint loads and member loads keep the number of the record they name, and the
// solve takes them by it; a number gone stale (the record moved) must not move an end or a load
// to another record: the name decides, and the results are those of the sound numbers.
TEST_F(Solver_e2e, staleRecordNumbersGiveWayToTheNames) {
  const long double L = 4.0L;
  joint("A", 0, 0, 0, 63);
  joint("B", L, 0, 0);
  joint("C", 2 * L, 0, 0, 7);
  section("S", 0.01L, 2.0e-4L, 1.0e-4L, 1.0e-4L);
  member("m1", "A", "B", "S");
  member("m2", "B", "C", "S");
  loading("LC1");
  joiLoad("B", {0, 0, -1000});
  uniLoad("m2", 0, 0, -500);
  uniLoad("m1", 0, 0, -200);
  Solver* s = solve();
  ASSERT_NE(s, nullptr);
  auto results = [&] {
    std::vector<long double> v;
    for (const char* j : {"B", "C"})
      for (long double d : dis(s, 1, j)) v.push_back(d);
    for (int i : {1, 2})
      for (long double x : {0.0L, L / 2, L}) {
        long double f[6];
        s->get_memForSec(i, 1, x, f, 1.0L);
        v.insert(v.end(), f, f + 6);
      }
    return v;
  };
  const std::vector<long double> sound = results();

  const int iB = m->get_iJoi("B"), iC = m->get_iJoi("C");
  m->get_memPtr(1)->_iJoi[1] = iC;
  loadingStruct* l = m->_loaLst.get_rec(1);
  l->_joiLoaLst.get_rec(l->_joiLoaLst.find("B"))->_iJoi = iC;
  l->_memLoaLst.get_rec(l->_memLoaLst.find("m2"))->_iMem = m->get_iMem("m1");
  s->set_modified(1);
  s = solve();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(results(), sound);
  m->get_memPtr(1)->_iJoi[1] = iB;
}

// Every degree of freedom held: no equation is left, which is nothing to solve, not a
// singular model.
TEST_F(Solver_e2e, allFixedIsNothingToSolve) {
  joint("1", 0, 0, 0, 63);
  joint("2", 2, 0, 0, 63);
  section("S", 0.01L, 1.0e-4L, 1.0e-4L, 1.0e-4L);
  member("m1", "1", "2", "S");
  loading("LC1");
  joiLoad("2", {0, 0, -1000});
  EXPECT_EQ(m->solve(), 0);
  EXPECT_TRUE(w.logged("Nothing to solve"));
  EXPECT_FALSE(logHas("singular"));
}

namespace {

using V3 = std::array<long double, 3>;

// One member load in load axes: concentrated (F1 force, M1 couple at a) or linear over
// [a, a + dx] from F1, M1 to F2, M2.
struct AngLoad {
  int typ;
  long double a, dx;
  V3 F1, M1, F2, M2;
};
const AngLoad angLoads[] = {
    {1, 0.7L, 0, {1500, -2500, 4000}, {300, -800, 600}, {}, {}},
    {2, 0.4L, 1.5L, {-700, 1200, -900}, {150, -100, 250}, {300, -400, 1500}, {-50, 200, 100}},
};

V3 cross_x(const V3& f) { return {0, -f[2], f[1]}; }  // e_x x f

// Resultant force and moment about x of the loads on [lo, hi], in the axes that `turn` carries
// the load axes into. Simpson's rule is exact here: a linear load times a linear lever arm.
void part_loads(const std::function<V3(const V3&)>& turn, long double x, long double lo,
                long double hi, V3& F, V3& M) {
  F = M = V3{};
  auto add = [&](const V3& f, const V3& m, long double at, long double w) {
    const V3 ft = turn(f), mt = turn(m), r = cross_x(ft);
    for (int i = 0; i < 3; ++i) {
      F[i] += w * ft[i];
      M[i] += w * (mt[i] + (at - x) * r[i]);
    }
  };
  for (const AngLoad& l : angLoads) {
    if (l.typ == 1) {
      if (l.a >= lo && l.a <= hi) add(l.F1, l.M1, l.a, 1);
      continue;
    }
    const long double s0 = std::max(lo, l.a), s1 = std::min(hi, l.a + l.dx);
    if (s1 <= s0) continue;
    auto at = [&](long double s, V3& f, V3& m) {
      const long double t = (s - l.a) / l.dx;
      for (int i = 0; i < 3; ++i) {
        f[i] = l.F1[i] + t * (l.F2[i] - l.F1[i]);
        m[i] = l.M1[i] + t * (l.M2[i] - l.M1[i]);
      }
    };
    const long double sm = (s0 + s1) / 2, h = s1 - s0;
    for (auto [s, w] : {std::pair{s0, h / 6}, {sm, 4 * h / 6}, {s1, h / 6}}) {
      V3 f, m;
      at(s, f, m);
      add(f, m, s, w);
    }
  }
}

}  // namespace

// Member loads on an unequal angle, whose stiffness (principal) axes are turned from its load
// axes, rolled and inclined in space, under four end conditions. The section forces come in
// stiffness axes with the sign rules of the section forces: at x they are the statics of the
// part [0, x] (its support reaction and loads), at L they agree with the reaction at B, and for
// the cantilever they are minus the loads beyond x.
TEST_F(Solver_e2e, angleMemberLoadsBalanceInStiffnessAxes) {
  angle("AN", 0.2L, 0.1L, 0.012L);

  struct End {
    const char* name;
    int fixB, relB;
  } const ends[] = {
      {"cantilever", 0, 0},
      {"fixedBothEnds", 63, 0},
      {"pinnedAtB", 7, 0},
      {"momentsReleasedAtB", 63, 16 + 32},
  };
  const int nEnd = sizeof ends / sizeof *ends;
  for (int c = 0; c < nEnd; ++c) {
    const std::string a = "A" + std::to_string(c), b = "B" + std::to_string(c);
    joint(a.c_str(), 0, 3.0L * c, 0, 63);
    joint(b.c_str(), 2.0L, 3.0L * c + 1.5L, 1.0L, ends[c].fixB);
    member(ends[c].name, a.c_str(), b.c_str(), "AN", 0, ends[c].relB);
    memberStruct* r = m->get_memPtr(m->get_iMem(ends[c].name));
    r->_ang = PI / 6;
    m->upd_memTrafo(r);
    r->set_stfDirty(1);
  }
  loading("LC1");
  for (int c = 0; c < nEnd; ++c)
    for (const AngLoad& l : angLoads) {
      memLoaStruct& r = m->_memLoaRec;
      r.reset();
      mystrcpy(r._name, ends[c].name, NAME_LEN);
      r._iMem = m->get_iMem(ends[c].name);
      r._typ = l.typ;
      r._axe = MLA_LOCAL;
      r._x0 = l.a;
      r._dx = l.dx;
      for (int i = 0; i < 3; ++i) {
        (l.typ == 1 ? r._conF : r._disFA)[i] = l.F1[i];
        (l.typ == 1 ? r._conM : r._disMA)[i] = l.M1[i];
        r._disFB[i] = l.F2[i];
        r._disMB[i] = l.M2[i];
      }
      ASSERT_EQ(m->add_newMemLoa(), 1);
    }
  Solver* s = solve();
  ASSERT_NE(s, nullptr);

  const long double FS = 1e4L;  // scale of the forces and moments
  for (int c = 0; c < nEnd; ++c) {
    SCOPED_TRACE(ends[c].name);
    const int iMem = m->get_iMem(ends[c].name);
    const memberStruct* mem = m->get_memPtr(iMem);
    const long double L = mem->_len;
    // Without a turn between the two sets of axes this would show nothing.
    ASSERT_GT(std::fabs(mem->_angSec), 0.1L);
    auto glb2stf = [&](const long double* g) {
      V3 v;
      Solver::dis_glb2loc(mem, g, v.data());
      return v;
    };
    auto loa2stf = [&](const V3& v) {
      long double g[3];
      mem->loc2glb(v.data(), g);
      return glb2stf(g);
    };
    // The joint's reaction, in stiffness axes (zeros where it has none).
    auto reaction = [&](const char* joi, V3& F, V3& M) {
      std::array<long double, 6> r{};
      s->get_joiRea(1, m->get_iJoi(joi), r.data());
      F = glb2stf(r.data());
      M = glb2stf(r.data() + 3);
    };
    // Section forces from the resultant (F, M) of the part left of x about x.
    auto sectionOf = [](const V3& F, const V3& M) {
      return std::array<long double, 6>{-F[0], F[1], F[2], -M[0], M[1], -M[2]};
    };
    auto expectSec = [&](long double x, const std::array<long double, 6>& want, const char* what) {
      long double got[6];
      s->get_memForSec(iMem, 1, x, got, 1.0L);
      for (int k = 0; k < 6; ++k)
        EXPECT_TRUE(near(got[k], want[k], FS))
            << what << " x=" << static_cast<double>(x) << " k=" << k;
    };

    const std::string a = "A" + std::to_string(c), b = "B" + std::to_string(c);
    V3 FA, MA, FB, MB;
    reaction(a.c_str(), FA, MA);
    reaction(b.c_str(), FB, MB);
    for (long double x : {0.0L, 0.25L, 1.0L, 2.2L, L}) {
      V3 F, M;
      part_loads(loa2stf, x, 0, x, F, M);
      const V3 r = cross_x(FA);
      for (int i = 0; i < 3; ++i) {
        F[i] += FA[i];
        M[i] += MA[i] - x * r[i];
      }
      expectSec(x, sectionOf(F, M), "statics of [0, x]");
      if (ends[c].fixB) continue;
      part_loads(loa2stf, x, x, L, F, M);
      for (int i = 0; i < 3; ++i) F[i] = -F[i], M[i] = -M[i];
      expectSec(x, sectionOf(F, M), "loads beyond x");
    }
    for (int i = 0; i < 3; ++i) FB[i] = -FB[i], MB[i] = -MB[i];
    expectSec(L, sectionOf(FB, MB), "reaction at B");
  }
}

namespace {

// A progress dialog whose user presses Cancel after a given number of polls.
class cancelDlg : public proDlg {
 public:
  explicit cancelDlg(int polls) : _left(polls) {}
  int cancelled() override { return _left-- <= 0; }
  int set_status(const char*) override { return 1; }
  void update(const char*) override {}
  int _left;
};

class dlgHost : public ScriptedHost {
 public:
  int polls = 0;
  std::optional<cancelDlg> dlg;
  proDlg* new_proDlg() override { return &dlg.emplace(polls); }
  void del_proDlg(proDlg*) override { dlg.reset(); }
};

}  // namespace

// A dialog cancelled at any stage stops the solve with 0, no message and the solver still
// marked for solving; one that stays up lets the same model solve.
TEST_F(Solver_e2e, cancelledProgressStopsTheSolve) {
  chain(63, {3, 0, 0}, {3, 3, 0});
  loading("LC2");
  joiLoad("3", {1000, 0, 0});

  dlgHost host;
  ScopedHost scope(host);
  set_curModel(m);
  for (int polls : {0, 1, 3, 6, 10}) {
    host.polls = polls;
    ASSERT_EQ(prg_create(), 1);
    int nErrWar = Msg.get_nErrWar(), nBug = Msg.get_nBug();
    EXPECT_EQ(m->solve(), 0) << polls;
    EXPECT_EQ(Msg.get_nErrWar(), nErrWar);
    EXPECT_EQ(Msg.get_nBug(), nBug);
    ASSERT_NE(m->_solverPtr, nullptr);
    EXPECT_EQ(m->_solverPtr->get_modified(), 1);
    EXPECT_EQ(m->get_solved(), 0);
    prg_delete();
  }
  host.polls = 1 << 30;
  ASSERT_EQ(prg_create(), 1);
  EXPECT_EQ(m->solve(), 1);
  EXPECT_EQ(m->_solverPtr->get_modified(), 0);
  EXPECT_EQ(get_solPrg()._nLoadsDone, 2);
  prg_delete();
  set_curModel(nullptr);
}

namespace {

// A dialog that records the solve's gauges and, when asked, presses Cancel as soon as the
// loadings gauge stands inside the substitutions' pass.
class gaugeDlg : public proDlg {
 public:
  bool cancelInPass = false;
  bool cancel = false;
  std::vector<std::pair<int, int>> steps;
  std::vector<long double> loads;
  int cancelled() override { return cancel; }
  int set_status(const char*) override { return 1; }
  void update(const char*) override {}
  void sho_solStep(int step, int total) override { steps.emplace_back(step, total); }
  void sho_loaDone(long double n) override {
    loads.push_back(n);
    if (cancelInPass && n != std::floor(n)) cancel = true;
  }
};

// A framed host whose clock moves a second per reading: every progress tick falls due.
class tickHost : public ScriptedHost {
 public:
  long long now = 0;
  gaugeDlg* dlg = nullptr;
  tickHost() { frame = true; }
  long long clock_ms() override { return now += 1000; }
  proDlg* new_proDlg() override { return dlg; }
  void del_proDlg(proDlg*) override {}
};

}  // namespace

// The factorization moves the solve gauge and the one pass over the factor moves the loadings
// gauge by its share, both polled on the calling thread; Cancel inside the pass stops the solve.
TEST_F(Solver_e2e, solveAndLoadGaugesMoveAndCancelInThePassStops) {
  constexpr int LEVELS = 60, N_LOA = 3;
  char a[16], b[16];
  joint("J0", 0, 0, 0, 63);
  section("S", 0.01L, 1.0e-4L, 1.0e-4L, 1.0e-4L);
  for (int k = 1; k <= LEVELS; ++k) {
    std::snprintf(a, sizeof a, "J%d", k - 1);
    std::snprintf(b, sizeof b, "J%d", k);
    joint(b, 0.1L * k, 0.03L * (k % 3), 2.0L * k);
    member(b, a, b, "S");
  }
  for (int l = 1; l <= N_LOA; ++l) {
    std::snprintf(a, sizeof a, "LC%d", l);
    loading(a);
    joiLoad(b, {100.0L * l, 0, -1000});
  }
  const int n = 6 * LEVELS;

  tickHost host;
  ScopedHost scope(host);
  set_curModel(m);
  for (bool cancelInPass : {false, true}) {
    gaugeDlg dlg;
    dlg.cancelInPass = cancelInPass;
    host.dlg = &dlg;
    ASSERT_EQ(prg_create(), 1);
    EXPECT_EQ(m->solve(), cancelInPass ? 0 : 1) << cancelInPass;
    prg_delete();
    // The numeric factorization's own steps lie between 2 n and 3 n of the total 3 n.
    EXPECT_TRUE(std::any_of(dlg.steps.begin(), dlg.steps.end(), [&](std::pair<int, int> s) {
      return s.second == 3 * n && s.first > 2 * n && s.first < 3 * n;
    }));
    EXPECT_TRUE(std::is_sorted(dlg.loads.begin(), dlg.loads.end()));
    const int inPass = static_cast<int>(std::count_if(
        dlg.loads.begin(), dlg.loads.end(), [](long double v) { return v > 0 && v < N_LOA; }));
    if (cancelInPass) {
      EXPECT_EQ(inPass, 1);
      EXPECT_EQ(m->get_solved(), 0);
      EXPECT_EQ(m->_solverPtr->get_modified(), 1);
      continue;
    }
    EXPECT_EQ(dlg.steps.back(), std::make_pair(3 * n, 3 * n));
    EXPECT_GE(inPass, 3);
    EXPECT_EQ(dlg.loads.back(), N_LOA);
    m->_solverPtr->set_modified(1);
  }
  set_curModel(nullptr);
}
