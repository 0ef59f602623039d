// The once-per-run store: each flag answers true once, apart from the others, until the store
// is cleared for the next run.
#include "foundation/onceFlags.h"

#include <gtest/gtest.h>

TEST(onceFlags, eachFlagOnceUntilCleared) {
  clr_onceFlags();
  const OnceFlag a = OnceFlag::SEC_CHANNEL, b = OnceFlag::SACS_LOCAL_AXES;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    EXPECT_TRUE(once(a));
    EXPECT_FALSE(once(a));
    EXPECT_FALSE(once(a));
    EXPECT_TRUE(once(b)) << "a's note must not take b's";
    EXPECT_FALSE(once(b));
    clr_onceFlags();
  }
  // Every flag of the store, the last one too, is cleared by the one call.
  for (int i = 0; i < static_cast<int>(OnceFlag::COUNT); ++i)
    EXPECT_TRUE(once(static_cast<OnceFlag>(i))) << i;
  clr_onceFlags();
}
