// The model checks: which check writes its title, what each finding says, the "OK" of a check
// that found nothing, and the plate order the plate check leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/asmModel.h"

namespace {

using Lines = std::vector<std::string>;

// Runs the model's checks on small models built joint by joint and compares the log lines of each
// run with the full expected text. The fixture gives each test one pipe section, P1, and its
// helpers add joints before the member that names them, because a member record holds both joint
// names and list indices. Calling newLog() just before a check drops the lines written so far, so
// the next newLog() holds the output of the check alone. Some tests then read the records back, to
// see what a check changed and what it left as it was.
class Model_chk : public AsmModel {
 protected:
  void SetUp() override {
    AsmModel::SetUp();
    pipe("P1");
  }
  // A two-joint member between two points, its joints named after it.
  void beam(const char* name, point a, point b) {
    // A beam "N" gets the joints "Na" and "Nb"; crossingUsesTheCurrentJoints moves them by these
    // names.
    std::string ja = std::string(name) + "a", jb = std::string(name) + "b";
    joint(ja.c_str(), a.x, a.y, a.z);
    joint(jb.c_str(), b.x, b.y, b.z);
    member(name, {ja.c_str(), jb.c_str()});
  }
  // A four-joint plate over four points, joints named after it.
  void plate(const char* name, std::vector<point> p) {
    std::vector<std::string> n;
    for (size_t k = 0; k < p.size(); ++k) {
      n.push_back(std::string(name) + std::to_string(k + 1));
      joint(n.back().c_str(), p[k].x, p[k].y, p[k].z);
    }
    // This is the model's own work record, which may still hold the member before, so it is reset
    // before it is filled.
    memberStruct& r = m->_memRec;
    r.reset(1);
    mystrcpy(r._name, name, NAME_LEN);
    for (size_t k = 0; k < n.size(); ++k) {
      mystrcpy(r._sJoi[k], n[k].c_str(), NAME_LEN);
      // The index can be looked up here because the loop above has already added the joint.
      r._iJoi[k] = m->get_iJoi(n[k].c_str());
    }
    r._nJoi = int(n.size());
    int pos = 0;
    // find() leaves in pos the place where a name not yet listed goes, and add() needs that place.
    // A failing ASSERT leaves this helper but not the test that called it.
    m->_memLst.find(name, &pos);
    ASSERT_TRUE(m->_memLst.add(r, pos));
  }
};

}  // namespace

TEST_F(Model_chk, unusedJointsGoOutInListsOfAboutSixtyCharacters) {
  joint("A", 0, 0, 0);
  joint("B", 1, 0, 0);
  member("M", {"A", "B"});
  newLog();
  m->chk_unuJoi();
  EXPECT_EQ(newLog(), Lines{"Check unused joints: OK"});
  // Fifteen unused names of four characters. With ", " between them ten names take 58 characters
  // and eleven take 11*4 + 10*2 = 64, so the line breaks after J110 and four names are left for
  // the next.
  for (int k = 100; k < 115; ++k) joint(("J" + std::to_string(k)).c_str(), k, 0, 0);
  newLog();
  m->chk_unuJoi();
  EXPECT_EQ(newLog(), (Lines{"Check unused joints: ",
                             "J100, J101, J102, J103, J104, J105, J106, J107, J108, J109, J110",
                             "J111, J112, J113, J114"}));
}

TEST_F(Model_chk, unusedSectionsAndChecksWithoutRecordsWriteNothing) {
  // There are no joints and no members yet, and in that state these three checks leave out even
  // their title.
  m->chk_unuJoi();
  m->chk_dupJoi();
  m->chk_plaOrd();
  EXPECT_EQ(newLog(), Lines{});
  pipe("P2");
  joint("A", 0, 0, 0);
  joint("B", 1, 0, 0);
  member("M", {"A", "B"}, "P2");
  newLog();
  // M takes P2, so P1 from SetUp is the section without a member. The plate check writes its title
  // and "OK" although M has just two joints.
  m->chk_unuSec();
  m->chk_plaOrd();
  EXPECT_EQ(newLog(), (Lines{"Check unused sections: ", "P1", "Check plate order: OK"}));
}

TEST_F(Model_chk, duplicateJointsByExactEqualityInPairOrder) {
  joint("J1", 1, 2, 3);
  joint("J2", 5, 5, 5);
  joint("J3", 1, 2, 3);
  joint("J4", 1, 2, 3.000000000001L);
  joint("J5", 1, 2, 3);
  joint("J6", 5, 5, 5);
  // Each joint is compared with those behind it: three equal points J1, J3 and J5 give the three
  // pairs 1-3, 1-5 and 3-5. J4 is 1e-12 away in z and is in no pair, so no tolerance applies.
  m->chk_dupJoi();
  EXPECT_EQ(newLog(),
            (Lines{"Check duplicat joints: ", "joints {J1, J3} overlap", "joints {J1, J5} overlap",
                   "joints {J2, J6} overlap", "joints {J3, J5} overlap"}));
}

// The joint numbers are compared sorted, but the members keep their own order.
TEST_F(Model_chk, membersOnTheSameJointsOverlapAndKeepTheirOrder) {
  joint("J1", 0, 0, 0);
  joint("J2", 1, 0, 0);
  joint("J3", 2, 0, 0);
  member("M1", {"J1", "J2"});
  member("M2", {"J2", "J1"});
  member("M3", {"J2", "J3"});
  newLog();
  // M1 and M2 have the same two joints in opposite order. M3 shares J2 with both, which is no
  // overlap.
  m->chk_memOvl();
  EXPECT_EQ(newLog(),
            (Lines{"Check member overlap: ", "members {M1} and {M2} overlap on joints "}));
  EXPECT_EQ(memJois("M2"), (Lines{"J2", "J1"}));
  // Name and index are separate fields, so both are read back to show that the sorting did not
  // reach the record.
  EXPECT_EQ(M("M2")->_iJoi[0], m->get_iJoi("J2"));
}

TEST_F(Model_chk, twistedPlatesAreReorderedOnceAndFlatCornersLeftAlone) {
  // T runs (0,0), (1,0), (0,1), (1,1), so its outline crosses itself; with the last two joints
  // swapped it goes round the square. G already goes round.
  plate("T", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  plate("G", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  // The second corner's edges are in line: no normal there, no twist.
  plate("L", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}});
  newLog();
  m->chk_plaOrd();
  EXPECT_EQ(newLog(),
            (Lines{"Check plate order: ", "Plate {T} twisted, swapped joints {T3, T4} "}));
  EXPECT_EQ(memJois("T"), (Lines{"T1", "T2", "T4", "T3"}));
  // The swap has to move the indices along with the names, or the two would point to different
  // joints.
  EXPECT_EQ(M("T")->_iJoi[2], m->get_iJoi("T4"));
  // The second run works on the record as the first one left it, so an "OK" shows that the swap
  // cured the twist and is not undone.
  m->chk_plaOrd();
  EXPECT_EQ(newLog(), Lines{"Check plate order: OK"});
  EXPECT_EQ(memJois("L"), (Lines{"L1", "L2", "L3", "L4"}));
  EXPECT_EQ(memJois("T"), (Lines{"T1", "T2", "T4", "T3"}));
  // Members of five joints and more are told of once, and the "OK" goes behind that line.
  plate("F1", {{0, 0, 5}, {1, 0, 5}, {1, 1, 5}, {0, 1, 5}, {0, 0.5L, 5}});
  plate("F2", {{0, 0, 6}, {1, 0, 6}, {1, 1, 6}, {0, 1, 6}, {0, 0.5L, 6}});
  newLog();
  m->chk_plaOrd();
  // The line on larger members does not end itself, which is why "OK" follows it without a break.
  // Two such plates, F1 and F2, still give one line.
  EXPECT_EQ(newLog(), (Lines{"Check plate order: ", "no check for members> 4 nodesOK"}));
}

// Crossing in space, within the weld's tolerance, strictly inside both; the point on the
// first member. Each pair in both orders of the member list.
TEST_F(Model_chk, membersCrossingInSpaceAreReportedInEitherOrder) {
  // Axes 0.0004 apart count as crossing and axes 0.0006 apart do not, which brackets the
  // tolerance.
  struct Case {
    point a1, a2, b1, b2;
    const char* found;  // null: OK
  } cases[] = {
      {{0, 0, 0}, {10, 0, 10}, {10, 0, 0}, {0, 0, 10}, "@(5.000,0.000,5.000)"},
      {{0, 0, 0}, {10, 0, 0}, {5, -5, 3}, {5, 5, 3}, nullptr},
      {{0, 0, 0}, {10, 0, 0}, {5, -5, 0}, {5, 5, 0}, "@(5.000,0.000,0.000)"},
      {{0, 0, 0}, {10, 0, 0}, {5, -5, 0.0004L}, {5, 5, 0.0004L}, "@(5.000,0.000,0.000)"},
      {{0, 0, 0}, {10, 0, 0}, {5, -5, 0.0006L}, {5, 5, 0.0006L}, nullptr},
      {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 5, 0}, nullptr},  // meet at an end
      {{0, 0, 0}, {10, 0, 0}, {2, 0, 0}, {8, 0, 0}, nullptr},    // in line
  };
  for (const Case& c : cases) {
    for (int swap = 0; swap < 2; ++swap) {
      SCOPED_TRACE(std::to_string(c.b1.z) + " swap " + std::to_string(swap));
      // Each pass needs an empty model. The framework has already called SetUp and will call
      // TearDown at the end, so this order keeps the calls paired.
      TearDown();
      SetUp();
      // The swap exchanges the names and leaves the geometry: the a-axis is built first both
      // times, and the finding has to name that member first even when it is called N.
      beam(swap ? "N" : "M", c.a1, c.a2);
      beam(swap ? "M" : "N", c.b1, c.b2);
      newLog();
      m->chk_memInt();
      Lines l = newLog();
      ASSERT_FALSE(l.empty());
      if (!c.found) {
        EXPECT_EQ(l, Lines{"Check member intersection: OK"});
        // The pass must end here when found is null, because the text below appends it to a
        // string.
        continue;
      }
      ASSERT_EQ(l.size(), 2u);
      std::string first = swap ? "N" : "M", second = swap ? "M" : "N";
      EXPECT_EQ(l[1], "Members {" + first + "} and {" + second + "} intersect " + c.found);
    }
  }
}

// Centres and lengths come from the joints as they are now.
TEST_F(Model_chk, crossingUsesTheCurrentJoints) {
  beam("M", {0, 0, 0}, {10, 0, 0});
  beam("N", {50, -5, 0}, {50, 5, 0});
  // Writing straight to the joints moves N from x = 50 to x = 5 without any update of the member,
  // so a check that relied on values stored in N would miss the crossing.
  J("Na")->_x = J("Nb")->_x = 5;
  newLog();
  m->chk_memInt();
  EXPECT_EQ(newLog(), (Lines{"Check member intersection: ",
                             "Members {M} and {N} intersect @(5.000,0.000,0.000)"}));
}

TEST_F(Model_chk, loadingsWithoutLoadsAndMembersNamingAJointTwice) {
  joint("J5", 0, 0, 0);
  joint("J6", 1, 0, 0);
  member("M", {"J5", "J6"});
  newLog();
  // Unlike the checks that stay silent without records, the loading check writes its title and
  // "OK" when there is no loading at all.
  m->chk_loaSpec();
  m->chk_memDupJoi();
  EXPECT_EQ(newLog(), (Lines{"Check loading spec'd: OK", "Check member has duplicate joints: OK"}));
  // Index and name are both overwritten, so that M has J5 at either end in both fields.
  M("M")->_iJoi[1] = M("M")->_iJoi[0];
  mystrcpy(M("M")->_sJoi[1], "J5", NAME_LEN);
  loadingStruct L;
  mystrcpy(L._name, "EMPTY", NAME_LEN);
  L.set_model(m);
  ASSERT_TRUE(m->_loaLst.add(L, 1));
  L.zero_lists();
  int e0 = Msg.get_nErr();
  m->chk_loaSpec();
  m->chk_memDupJoi();
  EXPECT_EQ(newLog(),
            (Lines{"Check loading spec'd: ", "loading {EMPTY}: missing joi/mem loads",
                   "Check member has duplicate joints: ", "member {M}: dup joint {J5} spec'd"}));
  // There are two findings but the error count rises by one, so not every finding counts as an
  // error.
  EXPECT_EQ(Msg.get_nErr() - e0, 1);
}

TEST_F(Model_chk, checkRunsTheEightChecksWithoutLineNumbers) {
  joint("A", 0, 0, 0);
  joint("B", 1, 0, 0);
  member("M", {"A", "B"});
  // Any line number other than -1 would do; it shows that check() itself sets the number to -1.
  Msg.set_iLin(7);
  newLog();
  m->check();
  EXPECT_EQ(Msg.get_iLin(), -1);
  // The list also fixes the order in which check() calls the eight checks.
  EXPECT_EQ(newLog(), (Lines{"Check unused joints: OK", "Check duplicat joints: OK",
                             "Check unused sections: OK", "Check member overlap: OK",
                             "Check plate order: OK", "Check member intersection: OK",
                             "Check loading spec'd: OK", "Check member has duplicate joints: OK"}));
}
