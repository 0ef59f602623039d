// Tests of the native comment rules the marking and the scanner share: comments read as blanks
// whatever their place in a line, the state carried to the next line, the byte-order mark.
#include "formats/ulk_comment.h"

#include <gtest/gtest.h>

#include <string>

TEST(ulk_comment, commentsReadAsBlanks) {
  struct Case {
    const char* text;
    int in;  // state at the start of the line
    const char* want;
    int out;
  } cases[] = {
      {"members M: A /* a note */ B sec= P", 0, "members M: A              B sec= P", 0},
      {"units: m  // metres", 0, "units: m           ", ULKCOM_LINE},
      {"a /* open", 0, "a        ", ULKCOM_BLOCK},
      {"still */ joint 1: 0 0 0", ULKCOM_BLOCK, "         joint 1: 0 0 0", 0},
      {"inside", ULKCOM_BLOCK, "      ", ULKCOM_BLOCK},
      {"x // y /* z", 0, "x          ", ULKCOM_LINE},
      {"/*/ open", 0, "        ", ULKCOM_BLOCK},
      {"/* a */ b /* c */ d", 0, "        b         d", 0},
      {"no comment", 0, "no comment", 0},
      {"a / b * c", 0, "a / b * c", 0},
  };
  for (const Case& c : cases) {
    std::string t = c.text;
    EXPECT_EQ(blank_ulkComments(t.data(), c.in), c.out) << c.text;
    EXPECT_EQ(t, c.want) << c.text;
  }
}

TEST(ulk_comment, byteOrderMark) {
  EXPECT_EQ(bom_len("\xEF\xBB\xBFunits: m"), 3);
  EXPECT_EQ(bom_len("\xEF\xBB"), 0);
  EXPECT_EQ(bom_len("units"), 0);
  EXPECT_EQ(bom_len(""), 0);
  EXPECT_EQ(bom_len(nullptr), 0);
}
