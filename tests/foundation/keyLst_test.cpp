// Tests of the keyword tables: their order and size, and both lookup modes over every table,
// since a binary search over a badly ordered table silently misses keywords.
#include "foundation/keyLst.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "foundation/Global.h"
#include "foundation/Message.h"

namespace {

struct Table {
  const keyLst* t;
  const char* name;
  int count;
};
const Table tables[] = {
    {&keys_ULK, "ULK", 27},
    {&keys_STAAD, "STAAD", 34},
    {&keys_STAADsub, "STAAD sub", 17},
    {&keys_STAADsup, "STAAD sup", 3},
    {&keys_Section, "Section", 14},
    {&keys_rotLab, "rotLab", 3},
    {&keys_flabel, "flabel", 6},
    {&keys_SACS, "SACS", 15},
    {&keys_ROSAP, "ROSAP", 12},
    {&keys_FEMAP, "FEMAP", 11},
    {&keys_wavTheory, "wavTheoryLst", 3},
    {&keys_DXF, "DXF", 10},
    {&keys_DXFfont, "DXF-font", 7},
    {&keys_DXFlayer, "DXF_layer", 4},
};

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return s;
}
std::string flipCase(std::string s) {
  for (char& c : s)
    c = static_cast<char>(islower(static_cast<unsigned char>(c)) ? toupper(c) : tolower(c));
  return s;
}

}  // namespace

TEST(keyLst, tablesAreSortedAndComplete) {
  for (const Table& tb : tables) {
    const keyLst& t = *tb.t;
    SCOPED_TRACE(tb.name);
    EXPECT_STREQ(t.name, tb.name);
    ASSERT_EQ(t.count, tb.count);
    EXPECT_STREQ(t.key[0], "");
    for (int i = 1; i <= t.count; ++i) {
      ASSERT_NE(t.key[i], nullptr) << i;
      if (i > 1) {
        EXPECT_LT(lower(t.key[i - 1]), lower(t.key[i])) << i;
      }
    }
    for (int i = t.count + 1; i <= KEYLST_MAX; ++i) EXPECT_EQ(t.key[i], nullptr);
  }
}

// Every keyword of every table is found in both modes, by its own spelling; case-blind also
// in flipped case and by its first three letters where no other keyword shares them.
TEST(keyLst, everyKeywordIsFound) {
  for (const Table& tb : tables) {
    const keyLst& t = *tb.t;
    for (int i = 1; i <= t.count; ++i) {
      std::string key = t.key[i];
      SCOPED_TRACE(std::string(tb.name) + ": " + key);
      EXPECT_EQ(find_key(key.c_str(), t, 1, 0), i);
      EXPECT_EQ(find_key(key.c_str(), t, 0, 0), i);
      EXPECT_EQ(find_key(flipCase(key).c_str(), t, 0, 0), i);
      if (flipCase(key) != key) {
        EXPECT_EQ(find_key(flipCase(key).c_str(), t, 1, 0), 0);
      }
      if (key.size() > 3) {
        std::string abbr = lower(key.substr(0, 3));
        int shared = 0;
        for (int j = 1; j <= t.count; ++j)
          shared += lower(std::string(t.key[j]).substr(0, 3)) == abbr;
        if (shared == 1) {
          EXPECT_EQ(find_key(abbr.c_str(), t, 0, 0), i);
        }
        EXPECT_EQ(find_key(abbr.c_str(), t, 1, 0), 0);  // exact: whole words only
      }
      EXPECT_EQ(find_key((key + "x").c_str(), t, 0, 0), 0);  // longer than the keyword
    }
  }
}

TEST(keyLst, abbreviationRules) {
  struct Case {
    const keyLst* t;
    const char* word;
    int exact, want;
  } cases[] = {
      {&keys_ULK, "sol", 0, 20},     {&keys_ULK, "so", 0, 0},
      {&keys_ULK, "SOLVE", 0, 20},   {&keys_ULK, "solved", 0, 0},
      {&keys_ULK, "mem", 0, 13},     {&keys_ULK, "disp", 0, 4},
      {&keys_ULK, "as", 0, 1},       {&keys_ULK, "uc", 0, 24},
      {&keys_ULK, "UC", 1, 24},      {&keys_ULK, "maxuc", 0, 12},
      {&keys_ULK, "maxUC", 1, 12},   {&keys_ULK, "maxuc", 1, 0},
      {&keys_ULK, "joints2", 0, 0},  {&keys_Section, "Box", 1, 0},
      {&keys_Section, "Box", 0, 3},  {&keys_Section, "wfl", 0, 14},
      {&keys_STAADsub, "e", 0, 5},   {&keys_STAADsub, "E", 0, 5},
      {&keys_STAADsub, "en", 0, 0},  {&keys_flabel, "fx", 0, 1},
      {&keys_flabel, "fx", 1, 0},    {&keys_flabel, "Mz", 1, 6},
      {&keys_SACS, "OPTIONS", 1, 0}, {&keys_SACS, "LOADCN", 1, 7},
      {&keys_SACS, "LOAD", 1, 6},    {&keys_ROSAP, "42", 0, 0},
      {&keys_ROSAP, "424", 1, 4},    {&keys_FEMAP, "SPC", 1, 10},
      {&keys_FEMAP, "SPC1", 1, 11},  {&keys_wavTheory, "STOKES", 0, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(find_key(c.word, *c.t, c.exact, 0), c.want) << c.t->name << " " << c.word;
}

TEST(keyLst, reportsOnlyUnknownWords) {
  Msg.set_fileNme(nullptr);
  Msg.clear();
  int nErr = Msg.get_nErr();
  EXPECT_EQ(find_key("", keys_ULK, 0, 1), 0);
  EXPECT_EQ(find_key(nullptr, keys_ULK, 1, 1), 0);
  EXPECT_EQ(find_key("solve", keys_ULK, 0, 1), 20);
  EXPECT_EQ(find_key("xyz", keys_ULK, 0, 0), 0);
  EXPECT_EQ(Msg.get_nErr(), nErr);
  EXPECT_EQ(find_key("cube", keys_Section, 0, 1), 0);
  EXPECT_EQ(Msg.get_nErr(), nErr + 1);
  ASSERT_GT(Msg.get_numLin(), 0);
  EXPECT_STREQ(Msg.get_line(Msg.get_numLin() - 1), "keyLst( Section): unknown key {cube}");
}
