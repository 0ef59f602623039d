// Key=value settings in a text document: sections and keys found by prefix, created when
// missing, values read as copies and integers, plain entries of list sections.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "../support/tmpEnv.h"
#include "foundation/Global.h"
#include "foundation/lineStyle.h"
#include "foundation/txtDoc.h"

namespace {

struct IniDoc {
  TmpEnv env{"ulk_ini"};
  txtDoc d;
  explicit IniDoc(std::vector<const char*> lines)
      : d((env.dir / "ulk.ini").c_str(), nullptr, 0, FT_INI) {
    for (const char* l : lines) d.add_txt(l, STY_PLAIN);
    d.set_modified(0);
  }
  ~IniDoc() { d.set_modified(0); }
  std::vector<std::string> lines() {
    std::vector<std::string> v;
    for (int i = 0; i < d.get_nLin(); ++i) v.emplace_back(d.get_sLin(i));
    return v;
  }
};

using Lines = std::vector<std::string>;

}  // namespace

TEST(txtDoc_ini, readingAMissingKeyCreatesSectionAndKeyAtTheTop) {
  for (std::vector<const char*> start : {std::vector<const char*>{}, {"[tool]", "a=1"}}) {
    IniDoc f(start);
    int v = 42;
    EXPECT_EQ(f.d.get_iniInt("dir", "inpTypIdx", &v), 0);
    EXPECT_EQ(v, 42);
    Lines l = f.lines();
    ASSERT_GE(l.size(), 2u);
    EXPECT_EQ(l[0], "[dir]");
    EXPECT_EQ(l[1], "inpTypIdx=");
    EXPECT_EQ(l.size(), start.size() + 2);
    EXPECT_TRUE(f.d.is_modified());
  }
}

TEST(txtDoc_ini, writtenValuesGoIntoTheirSection) {
  IniDoc f({"[window]", "[tool]"});
  EXPECT_EQ(f.d.set_iniStr("window", "main", "0 0 640 480"), 1);
  EXPECT_EQ(f.lines(), (Lines{"[window]", "main=0 0 640 480", "[tool]"}));
  EXPECT_EQ(f.d.set_iniInt("tool", "record", -3), 1);
  EXPECT_EQ(f.d.set_iniInt("window", "main", 7), 1);
  EXPECT_EQ(f.lines(), (Lines{"[window]", "main=7", "[tool]", "record=-3"}));
  EXPECT_EQ(f.d.set_iniStr("", "k", "v"), 0);
  EXPECT_EQ(f.d.set_iniStr(nullptr, "k", "v"), 0);
  EXPECT_EQ(f.lines().size(), 4u);
  // A long value is cut at the line's 191 characters.
  std::string big(300, 'v');
  f.d.set_iniStr("tool", "big", big.c_str());
  EXPECT_EQ(f.lines()[3], "big=" + std::string(187, 'v'));
}

TEST(txtDoc_ini, sectionsAndKeysMatchByPrefix) {
  IniDoc f({"[dir]", "inpDirX=a"});
  char v[LINE_LEN];
  EXPECT_STREQ(f.d.get_iniVal("directory", "inpDirXY", v, sizeof v), "a");
  EXPECT_EQ(f.lines().size(), 2u);
  EXPECT_EQ(f.d.fnd_section("recent", 0), 3);
  EXPECT_EQ(f.lines().back(), "[recent]");
  EXPECT_EQ(f.d.fnd_section("", 0), 0);
}

// The value is a copy: a later read that inserts a missing key above it does not change it.
TEST(txtDoc_ini, valuesAreCopiesAndEmptyOnesNull) {
  IniDoc f({"[s]", "key=", "k5=5"});
  char a[LINE_LEN], b[LINE_LEN];
  EXPECT_EQ(f.d.get_iniVal("s", "key", a, sizeof a), nullptr);
  const char* five = f.d.get_iniVal("s", "k5", a, sizeof a);
  ASSERT_NE(five, nullptr);
  f.d.get_iniVal("s", "missing", b, sizeof b);
  EXPECT_STREQ(five, "5");
}

TEST(txtDoc_ini, integersOutOfRangeAreUnreadable) {
  struct Case {
    const char* val;
    int ok, v;
  } cases[] = {{"12", 1, 12},         {"-7x", 1, -7},
               {"x", 0, 99},          {"2147483647", 1, INT_MAX},
               {"2147483648", 0, 99}, {"-9999999999", 0, 99}};
  for (const Case& c : cases) {
    IniDoc f({"[s]"});
    f.d.set_iniStr("s", "n", c.val);
    int v = 99;
    EXPECT_EQ(f.d.get_iniInt("s", "n", &v), c.ok) << c.val;
    EXPECT_EQ(v, c.v) << c.val;
  }
}

// A list read line by line stops at the first line that is no entry, also at the end.
TEST(txtDoc_ini, entriesAreLinesWithoutKeyOrBracket) {
  IniDoc f({"[recent]", "c:\\x\\a.i", "a=b", "", "/m/b.i"});
  EXPECT_EQ(f.d.get_iniEntry(0), nullptr);
  EXPECT_STREQ(f.d.get_iniEntry(1), "c:\\x\\a.i");
  EXPECT_EQ(f.d.get_iniEntry(2), nullptr);
  EXPECT_EQ(f.d.get_iniEntry(3), nullptr);
  EXPECT_STREQ(f.d.get_iniEntry(4), "/m/b.i");
  EXPECT_EQ(f.d.get_iniEntry(5), nullptr);
  EXPECT_EQ(f.d.get_iniEntry(-1), nullptr);
  int n = 0;
  for (int i = 4; f.d.get_iniEntry(i); ++i) ++n;
  EXPECT_EQ(n, 1);
}
