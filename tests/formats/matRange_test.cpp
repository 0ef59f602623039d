// The limits of the material range check: each limit with a value just inside and one just
// outside it, so that a limit moved or loosened fails here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/logWatch.h"
#include "cardDeck.h"
#include "formats/matRange.h"
#include "foundation/Global.h"

namespace {

constexpr long double U = UNDEF_REAL;

}  // namespace

TEST(matRange, eachLimitHasAValueJustInsideAndJustOutside) {
  struct Case {
    long double E, nu, Fy;
    int warnings;
  } const cases[] = {
      // E from 1e9 to 1e13 Pa
      {1.001e9L, U, U, 0},
      {0.999e9L, U, U, 1},
      {0.999e13L, U, U, 0},
      {1.001e13L, U, U, 1},
      // nu from 0 to 0.5
      {U, 0.0L, U, 0},
      {U, -0.001L, U, 1},
      {U, 0.5L, U, 0},
      {U, 0.501L, U, 1},
      // Fy from 1e6 to 1e10 Pa; 0 is no yield stress given
      {U, U, 1.001e6L, 0},
      {U, U, 0.999e6L, 1},
      {U, U, 0.999e10L, 0},
      {U, U, 1.001e10L, 1},
      {U, U, 0.0L, 0},
      // each value on its own
      {0.999e9L, 0.501L, 1.001e10L, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "E " << static_cast<double>(c.E) << " nu "
                                      << static_cast<double>(c.nu) << " Fy "
                                      << static_cast<double>(c.Fy));
    const int n0 = Msg.get_nWar();
    EXPECT_EQ(chk_matRange(c.E, c.nu, c.Fy, {}, 0), c.warnings);
    EXPECT_EQ(Msg.get_nWar() - n0, c.warnings);
  }
}

// A yield stress typed in kPa under MPa is a thousand times too large: said at its line.
TEST(matRange, yieldStressInTheWrongUnitIsSaid) {
  struct Case {
    const char* fy;
    int said;
  } const cases[] = {{"355", 0}, {"9990", 0}, {"10010", 1}, {"355000", 1}, {"0.999", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fy);
    DeckScan d("m.i", std::vector<std::string>{"units: MPa", std::string("materials S: Fy= ") + c.fy});
    EXPECT_EQ(d.count("Yield stress"), c.said);
    if (c.said) {
      EXPECT_EQ(d.lineOf("Yield stress"), 2);
    }
  }
}
