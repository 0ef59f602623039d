// The plane filter of the Show Plane dialog: global slabs of a thickness, the plane of three
// joints, of two members and of a member and a joint, with their refusals.
#include "plot/pltPlane.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/desk/vkCodes.h"
#include "plot/pltDlgRecs.h"
#include "plot/pltSecLists.h"
#include "tests/plot/plotModel.h"
#include "tests/support/logWatch.h"

namespace {

// Joints along x around x = 5, and a square in the plane y = 3 (P, Q, R, S at x = 0 or 8,
// z = 0 or 4). Members: two on the same joints (C-G twice), a square of two sections.
const char* const PLANE_I =
    "units: m\n"
    "joints\n"
    "  F: 3.9 0 0;  B: 4 0 0;  C: 5 0 0;  D: 6 0 0;  E: 6.1 0 0;  G: 5 3 0\n"
    "  P: 0 3 0;  Q: 8 3 0;  R: 8 3 4;  S: 0 3 4\n"
    "units: MPa kg/m3\n"
    "materials S355: Fy= 355 e= 210000 nu= 0.3 dens= 7850\n"
    "units: mm\n"
    "sections\n"
    "  T1: pipe od= 200 wt= 10\n"
    "  T2: pipe od= 300 wt= 10\n"
    "units: m\n"
    "members\n"
    "  CG: C G sec= T1 mat= S355\n"
    "  GC: G C\n"
    "  PQ: P Q\n"
    "  QR: Q R sec= T2\n"
    "  RS: R S\n"
    "  SP: S P sec= T1\n";

std::vector<std::string> kept(Model& m, pltView& v) {
  std::vector<std::string> r;
  for (int i = 1; i <= m.get_joiLst()->get_n(); ++i)
    if (*v._joiInPln.at(i)) r.emplace_back(m.get_joiNme(i));
  return r;
}

using names = std::vector<std::string>;

}  // namespace

TEST(PlotPlane, slabsOfGlobalPlanesJointsAndMembers) {
  PlotModel pm;
  Model& m = pm.load(PLANE_I);
  ASSERT_EQ(m.get_joiLst()->get_n(), 10) << PlotModel::log();
  RecView rv(m);
  rv.paint();
  struct Case {
    const char* what;
    plnDef d;
    int valid;
    names in;
  };
  auto global = [](int axis, long double c, long double t) {
    plnDef d;
    d.thick = t;
    d.on[axis] = true;
    d.coo[axis] = c;
    return d;
  };
  auto joints = [](const char* a, const char* b, const char* c) {
    plnDef d;
    d.thick = 0.1L;
    d.joints = true;
    d.joi[0] = a;
    d.joi[1] = b;
    d.joi[2] = c;
    return d;
  };
  auto members = [](const char* a, const char* b, const char* joi) {
    plnDef d;
    d.thick = 0.1L;
    d.members = true;
    d.mem[0] = a;
    d.mem[1] = b;
    d.joints = joi != nullptr;
    d.joi[0] = joi;
    return d;
  };
  plnDef xz = global(0, 5, 2);  // with y = 3: the intersection of two slabs
  xz.on[1] = true;
  xz.coo[1] = 3;
  const Case cases[] = {
      {"x = 5, thickness 2 keeps 4..6", global(0, 5, 2), 1, {"B", "C", "D", "G"}},
      {"z = 4", global(2, 4, 0), 1, {"R", "S"}},
      {"two slabs intersect", xz, 1, {"G"}},
      {"three joints: the plane y = 3", joints("P", "Q", "R"), 1, {"G", "P", "Q", "R", "S"}},
      {"a repeated joint is one", joints("P", "Q", "P"), 0, {}},
      {"an unknown joint is skipped", joints("P", "nobody", "R"), 0, {}},
      {"two members: the plane z = 0",
       members("CG", "PQ", nullptr),
       1,
       {"F", "B", "C", "D", "E", "G", "P", "Q"}},
      {"member and joint", members("PQ", nullptr, "R"), 1, {"G", "P", "Q", "R", "S"}},
  };
  for (const Case& c : cases) {
    Watch w;
    EXPECT_EQ(def_plnFilter(rv.view, c.d), c.valid) << c.what;
    // Without a slab the filter is back to every joint.
    if (c.valid) {
      EXPECT_EQ(kept(m, rv.view), c.in) << c.what;
    } else {
      EXPECT_EQ(kept(m, rv.view).size(), 10u) << c.what;
    }
    EXPECT_EQ(w.newErrs(), 0) << c.what;
  }
}

TEST(PlotPlane, parallelMembersAndCollinearJointsAreRefused) {
  PlotModel pm;
  Model& m = pm.load(PLANE_I);
  RecView rv(m);
  rv.paint();
  {
    Watch w;
    plnDef d;
    d.thick = 1;
    d.members = true;
    d.mem[0] = "CG";
    d.mem[1] = "GC";
    EXPECT_EQ(def_plnFilter(rv.view, d), 0);
    EXPECT_EQ(w.newErrs(), 1);
    EXPECT_TRUE(Watch::logged("Cannot define elevation: parallel members given {CG,GC}"));
    EXPECT_EQ(kept(m, rv.view).size(), 10u);
  }
  {
    Watch w;
    plnDef d;
    d.thick = 1;
    d.joints = true;
    d.joi[0] = "B";
    d.joi[1] = "C";
    d.joi[2] = "D";
    EXPECT_EQ(def_plnFilter(rv.view, d), 0);
    EXPECT_EQ(w.newErrs(), 1);
    EXPECT_TRUE(Watch::logged("choose independent nodes"));
  }
}

// The Sections dialog's lists: each section of a visible member once, on its side.
TEST(PlotPlane, sectionListsSplitByShownFlag) {
  PlotModel pm;
  Model& m = pm.load(PLANE_I);
  RecView rv(m);
  rv.paint();
  std::vector<std::string> shown, hidden;
  EXPECT_EQ(fill_secLists(rv.view, shown, hidden), 6);
  EXPECT_EQ(shown, (names{"T1", "T2"}));
  EXPECT_TRUE(hidden.empty());
  rv.view.tog_secSho("T1");
  EXPECT_EQ(fill_secLists(rv.view, shown, hidden), 6);
  EXPECT_EQ(shown, (names{"T2"}));
  EXPECT_EQ(hidden, (names{"T1"}));
}

// The plot's keys while the plane dialog is shown: steps in model units, grow by sign only.
TEST(PlotPlane, planeKeysStepByTheWindowAndGrowBySign) {
  struct Case {
    int vk;
    long double step;
    int growSign;
  } cases[] = {
      {VK_RIGHT, 2.0L, 0}, {VK_LEFT, -2.0L, 0}, {VK_END, 20.0L, 0}, {VK_HOME, -20.0L, 0},
      {VK_UP, 0, 1},       {VK_DOWN, 0, -1},    {VK_PRIOR, 0, 1},   {VK_NEXT, 0, -1},
  };
  // 800 x 600 pixels at 20 pixels per model unit: W/20 is 40 pixels, 2 model units.
  for (const Case& c : cases) {
    long double step = -99;
    int grow = -99;
    EXPECT_TRUE(pln_keyMove(c.vk, 800, 600, 20, step, grow)) << c.vk;
    EXPECT_EQ(step, c.step) << c.vk;
    EXPECT_EQ((grow > 0) - (grow < 0), c.growSign) << c.vk;
  }
  long double step;
  int grow;
  EXPECT_FALSE(pln_keyMove(VK_RETURN, 800, 600, 20, step, grow));
}
