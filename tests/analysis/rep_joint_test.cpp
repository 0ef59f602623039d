// The joint reports against hand-written texts of small models whose displacements,
// reactions and end forces are closed-form, plus the rules a fixed text cannot show: row
// grouping, the selection filter, equilibrium of the joint forces in any direction, and the
// bound of a report line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/desk/frmCmd.h"
#include "rep_test.h"

namespace {

using rep::BEAM3;
using rep::CANT;
using rep::Scanned;

// Six fixed joints around a free joint 7 that carries the load: one loading, seven joints.
const char* const STAR = R"(units: m
joints
  1: 3 0 0 fxyzmxyz
  2: -3 0 0 fxyzmxyz
  3: 0 3 0 fxyzmxyz
  4: 0 -3 0 fxyzmxyz
  5: 0 0 3 fxyzmxyz
  6: 0 0 -3 fxyzmxyz
  7: 0.5 0.2 0.1
units: MPa kg/m3
materials ST: Fy= 235 e= 200000 g= 80000 dens= 7850
units: mm
sections PI: pipe od= 200 wt= 10
members
  M1: 1 7 sec= PI mat= ST
  M2: 2 7
  M3: 3 7
  M4: 4 7
  M5: 5 7
  M6: 6 7
units: kN kNm m
loadings L1: push
joint load 7: Fx= 10 Fy= -4 Fz= 7 Mz= 2
)";

// Inclined members of a pipe, an unequal angle (principal axes turned from its load axes) and a
// rolled member meeting at the free, unloaded joint D; E is free and loaded; the pipes and the
// angle carry member loads.
const char* const SPACE = R"(units: m
joints
  A: 0 0 0 fxyzmxyz
  B: 4 0 0 fxyzmxyz
  C: 2 3 0 fxyzmxyz
  D: 1.5 1 2.5
  E: 3 1 3
units: MPa kg/m3
materials ST: Fy= 235 e= 200000 g= 80000 dens= 7850
units: mm
sections
  PI: pipe od= 300 wt= 12
  AN: angle d= 200 b= 100 t= 12
units: m deg
members
  AD: A D sec= PI mat= ST
  DB: D B
  CD: C D sec= AN
  DE: D E sec= PI ang= 30
  EB: E B
units: kN kNm m
loadings L1: mixed
joint load E: Fx= 5 Fy= -3 Fz= -8 Mx= 1
member load DB: fz= -2
member load AD: x= 1 Fy= 4
member load CD: fx= 1.5
loadings L2: other
joint load E: Fy= 6 My= -2
member load DE: fy= 1.5
member load CD: x= 0.8 Fz= -3 Mx= 0.4 My= 1.2
member load CD: x= 1 dx= 1.5 fy= 2 fy2= -1
)";

int count(const std::vector<std::string>& v, const std::string& line) {
  int n = 0;
  for (const auto& l : v) n += l == line;
  return n;
}

}  // namespace

TEST(repJoint, listJointModesAndInvalidMode) {
  Scanned s(BEAM3);
  ASSERT_EQ(s.w.newErrs(), 0);
  std::vector<std::string> got;
  for (int mode : {CM_LISTJOICOORD, CM_LISTJOIFIX, CM_LISTJOIFREE}) {
    auto part = s.run([&](Model& m) { m.lis_joi(mode); });
    got.insert(got.end(), part.begin(), part.end());
  }
  int bugs = s.w.newBugs();
  auto part = s.run([](Model& m) { m.lis_joi(7); });
  got.insert(got.end(), part.begin(), part.end());
  EXPECT_EQ(s.w.newBugs(), bugs + 1);
  EXPECT_TRUE(logHas("Invalid lis_joi()"));
  EXPECT_TRUE(rep::matches("list_joints", got));
}

// Only the Coordinates mode asks for the joint cards of the OPTIONS card; results reports set
// their flag on entry even when they cannot list.
TEST(repJoint, reportRequestFlags) {
  Scanned s(BEAM3);
  s.m->lis_joi(CM_LISTJOIFIX);
  s.m->lis_joi(CM_LISTJOIFREE);
  s.m->lis_joi(7);
  EXPECT_EQ(s.m->_repFlg[0], 0);
  s.m->lis_joi(CM_LISTJOICOORD);
  EXPECT_EQ(s.m->_repFlg[0], 1);

  Scanned none("units: m\n");  // nothing to solve: no document, flags set all the same
  int from = none.mark();
  EXPECT_EQ(none.m->lis_joiDis(), 0);
  EXPECT_EQ(none.m->lis_supRea(), 0);
  none.m->lis_joiFor();
  EXPECT_TRUE(none.since(from).empty());
  EXPECT_TRUE(logHas("Nothing to solve"));
  EXPECT_EQ(none.m->_repFlg[1], 1);
  EXPECT_EQ(none.m->_repFlg[7], 1);
  for (int k : {0, 2, 3, 4, 5, 6}) EXPECT_EQ(none.m->_repFlg[k], 0) << k;
}

TEST(repJoint, jointLoads) {
  Scanned s(BEAM3);
  EXPECT_TRUE(rep::matches("list_joint_loads", s.run([](Model& m) { m.lis_joiLoa(); })));

  // Member loads only: no joint has a load, so only the title.
  std::string text = BEAM3;
  text = text.substr(0, text.find("loadings LC1")) + "loadings LC2: span\nmember load B1: fz= -6\n";
  Scanned mo(text);
  ASSERT_EQ(mo.w.newErrs(), 0);
  auto v = mo.run([](Model& m) { m.lis_joiLoa(); });
  EXPECT_EQ(v, std::vector<std::string>{"4|List Joint Loads"});
}

TEST(repJoint, cantileverResults) {
  Scanned s(CANT);
  ASSERT_EQ(s.w.newErrs(), 0);
  EXPECT_EQ(s.m->get_solved(), 0);
  int res = 0;
  auto dis = s.run([&](Model& m) { res = m.lis_joiDis(); });
  EXPECT_EQ(res, 1);
  EXPECT_EQ(s.m->get_solved(), 1);  // the report solved the model first
  EXPECT_TRUE(rep::matches("list_joint_displacements", dis));
  auto rea = s.run([&](Model& m) { res = m.lis_supRea(); });
  EXPECT_EQ(res, 1);
  EXPECT_TRUE(rep::matches("list_support_reactions", rea));
  EXPECT_TRUE(rep::matches("list_joint_forces", s.run([](Model& m) { m.lis_joiFor(); })));
}

// Slots a joint reserves beyond the member ends that reach it stay empty: the report is the
// same, with no loading or member 0 and no index past the slot vectors.
TEST(repJoint, jointForcesPassOverEmptySlots) {
  Scanned s(CANT);
  auto plain = s.run([](Model& m) { m.lis_joiFor(); });
  s.m->_joiLst.get_rec(1)->_nMemCon += 3;
  s.m->_joiLst.get_rec(2)->_nMemCon += 2;
  int bugs = s.w.newBugs();
  auto padded = s.run([](Model& m) { m.lis_joiFor(); });
  EXPECT_EQ(s.w.newBugs(), bugs);
  EXPECT_EQ(padded, plain);
}

// What the members exert on a joint, summed in global axes, balances the joint's load: zero
// at the unloaded joint D whatever the members' directions, roll angles and principal axes,
// minus the load at E. Every member meeting a joint is listed under each governing loading.
TEST(repJoint, jointForcesBalanceTheJointLoad) {
  Scanned s(SPACE);
  ASSERT_EQ(s.w.newErrs(), 0);
  auto v = s.run([](Model& m) { m.lis_joiFor(); });
  ASSERT_FALSE(v.empty());
  struct Want {
    const char* joint;
    int nMem;
    std::vector<double> sum[2];  // by loading L1, L2
  } want[] = {
      {"D", 4, {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}}},
      {"E", 2, {{-5, 3, 8, -1, 0, 0}, {0, -6, 0, 0, 2, 0}}},
  };
  for (const Want& w : want) {
    SCOPED_TRACE(w.joint);
    auto at = std::find(v.begin(), v.end(), std::string("8|joint: ") + w.joint);
    ASSERT_NE(at, v.end());
    int nBlock = 0;
    for (auto it = at + 1; it != v.end() && it->rfind("8|joint: ", 0) != 0; ++it) {
      if (it->rfind("8|   loading: ", 0) != 0) continue;
      int l = it->substr(14) == "L1" ? 0 : 1;
      int rows = 0;
      auto r = it + 2;
      auto isRow = [](const std::string& l) {
        return l.rfind("1|      ", 0) == 0 && l.find("--------") == std::string::npos;
      };
      for (; r != v.end() && isRow(*r); ++r) ++rows;
      EXPECT_EQ(rows, w.nMem);
      ASSERT_NE(r + 1, v.end());
      ASSERT_EQ((r + 1)->rfind("1|      sum glb:", 0), 0u) << *(r + 1);
      auto got = rep::numbers((r + 1)->substr(16));
      ASSERT_EQ(got.size(), 6u) << *(r + 1);
      for (int k = 0; k < 6; ++k) EXPECT_NEAR(got[k], w.sum[l][k], 0.011) << *(r + 1);
      ++nBlock;
    }
    EXPECT_GE(nBlock, 1);
  }
}

// Six members governed by one loading: one block with six rows, then five remarks.
TEST(repJoint, jointForcesSameGoverningLoading) {
  Scanned s(STAR);
  ASSERT_EQ(s.w.newErrs(), 0);
  s.m->_joiLst.set_selected(7, 1);
  auto v = s.run([](Model& m) { m.lis_joiFor(); });
  ASSERT_GE(v.size(), 16u);
  EXPECT_EQ(v[1], "32|selection");
  EXPECT_EQ(v[2], "8|joint: 7");
  EXPECT_EQ(count(v, "8|   loading: L1"), 1);
  EXPECT_EQ(count(v, "8|   (governing loadcase same as previous)"), 5);
  int rows = 0;
  for (const auto& l : v) rows += l.rfind("1|      M", 0) == 0;
  EXPECT_EQ(rows, 6);
  const std::string& sumLine = v[v.size() - 6];
  ASSERT_EQ(sumLine.rfind("1|      sum glb:", 0), 0u) << sumLine;
  auto sum = rep::numbers(sumLine.substr(16));
  ASSERT_EQ(sum.size(), 6u);
  const double load[6] = {10, -4, 7, 0, 0, 2};
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(sum[k], -load[k], 0.011) << k;
}

// An empty line after every fifth row: six reactions give rows 1-4 (the counter starts at 1),
// an empty line, rows 5-6, an empty line and the Total; four give rows 1-4, one empty line,
// the Total. List Joint groups by five from the first row.
TEST(repJoint, rowGroups) {
  Scanned s(STAR);
  auto rowsOf = [](const std::vector<std::string>& v, size_t from) {
    std::string shape;
    for (size_t i = from; i < v.size(); ++i) {
      if (v[i].rfind("1| Total", 0) == 0) return shape + "T";
      shape += v[i] == "1|" ? "-" : "r";
    }
    return shape;
  };
  auto six = s.run([](Model& m) { m.lis_supRea(); });
  ASSERT_GE(six.size(), 6u);
  EXPECT_EQ(six[4], "1|");
  EXPECT_EQ(rowsOf(six, 5), "rrrr-rr-T");
  for (int j : {1, 2, 3, 4}) s.m->_joiLst.set_selected(j, 1);
  auto four = s.run([](Model& m) { m.lis_supRea(); });
  ASSERT_GE(four.size(), 7u);
  EXPECT_EQ(four[1], "32|selection");
  EXPECT_EQ(rowsOf(four, 6), "rrrr-T");
  s.m->_joiLst.clr_selected();

  auto joints = s.run([](Model& m) { m.lis_joi(CM_LISTJOICOORD); });
  std::string shape;
  for (size_t i = 2; i < joints.size(); ++i) shape += joints[i] == "1|" ? "-" : "r";
  EXPECT_EQ(shape, "rrrrr-rr-");
}

// A selected joint is the only one listed, under the remark; without a selection no remark.
TEST(repJoint, selectionFilter) {
  Scanned s(CANT);
  s.m->_joiLst.set_selected(2, 1);
  auto dis = s.run([](Model& m) { m.lis_joiDis(); });
  ASSERT_GE(dis.size(), 6u);
  EXPECT_EQ(dis[2], "32|selection");
  EXPECT_EQ(dis[3], "1|");
  EXPECT_EQ(dis[4].rfind("1| 2         LC1", 0), 0u) << dis[4];
  for (const auto& l : dis) EXPECT_EQ(l.rfind("1| 1 ", 0), std::string::npos) << l;

  auto coo = s.run([](Model& m) { m.lis_joi(CM_LISTJOICOORD); });
  ASSERT_EQ(coo.size(), 5u);
  EXPECT_EQ(coo[2], "32|selection");
  EXPECT_EQ(coo[3].substr(0, 4), "1| 2");

  // Joint 1 carries the only reactions: the selection leaves every loading a zero Total and
  // the summary without joints.
  auto rea = s.run([](Model& m) { m.lis_supRea(); });
  EXPECT_EQ(count(rea, "1|    joint:        -        -        -           -        -        -"), 2);
  const std::string zeroTotal =
      "1| Total   :         0        0        0           0        0        0";
  EXPECT_EQ(count(rea, zeroTotal), 2);

  // No joint passes: no maximum.
  s.m->_joiLst.clr_selected();
  s.m->_joiLst.set_selected(1, 1);
  s.m->_joiLst.get_rec(1)->_selected = 0;  // the count still says one is selected
  auto none = s.run([](Model& m) { EXPECT_EQ(m.lis_joiDis(), 0); });
  EXPECT_TRUE(logHas("No maximum found"));
  for (const auto& l : none) EXPECT_EQ(l.find("Maxima"), std::string::npos) << l;
}

// Rows that outgrow a report line are cut to 191 characters with a warning, never written
// past it: a long loading title in the reactions heading, and forces of 1e14 N in twelve
// columns of the joint forces.
TEST(repJoint, overlongLinesAreCut) {
  std::string text = CANT;
  size_t at = text.find("LC1: tip down");
  text.replace(at, 3, "LOADCASE_NUMBER");
  at = text.find("Fx= 20 Fz= -20");
  text.replace(at, 14, "Fx= 1e11 Fy= 1e11 Fz= -1e11 Mx= 1e11 My= 1e11 Mz= 1e11");
  Scanned s(text);
  ASSERT_EQ(s.w.newErrs(), 0);
  const std::string title(167, 't');
  std::snprintf(s.m->_loaLst.get_rec(1)->_title, LINE_LEN, "%s", title.c_str());

  auto rea = s.run([](Model& m) { m.lis_supRea(); });
  ASSERT_GE(rea.size(), 3u);
  EXPECT_EQ(rea[2], "8|" + (" loading LOADCASE_NUMBER: " + title).substr(0, 191));
  EXPECT_TRUE(logHas("Truncated line"));

  Msg.clear();
  auto f = s.run([](Model& m) { m.lis_joiFor(); });
  int cut = 0;
  for (const auto& l : f) {
    std::string t = l.substr(l.find('|') + 1);
    EXPECT_LE(t.size(), 191u);
    if (t.rfind("      B  ", 0) == 0) {
      EXPECT_EQ(t.size(), 191u) << t;
      EXPECT_NE(t.find("99999997952.00"), std::string::npos) << t;  // 1e11 kN in single precision
      ++cut;
    }
  }
  EXPECT_EQ(cut, 2);
  EXPECT_TRUE(logHas("Truncated line"));
}
