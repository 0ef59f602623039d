// Find and replace in text documents and hex dumps: which lines grep marks, where fnd_next
// stops, what rep_next leaves in the line and in the marks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/logWatch.h"
#include "../support/tmpEnv.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/lineStyle.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"

namespace {

// A document of the given lines in a temporary folder, with the find settings set.
struct FindDoc {
  TmpEnv env{"ulk_find"};
  txtDoc d;
  explicit FindDoc(std::vector<const char*> lines, int type = FT_TXT)
      : d((env.dir / "f.txt").c_str(), nullptr, 0, type) {
    for (const char* l : lines) d.add_txt(l, STY_PLAIN);
    d.go_lin(0, 0, 0);
  }
  ~FindDoc() { d.set_modified(0); }
  FindDoc& find(const char* fnd, int withCase = 0, int word = 0, const char* inc = "",
                const char* exc = "") {
    FRDDasn& f = d.get_FRDDasn();
    mystrcpy(f._sFnd, fnd, sizeof f._sFnd);
    mystrcpy(f._sInc, inc, sizeof f._sInc);
    mystrcpy(f._sExc, exc, sizeof f._sExc);
    f._case = withCase;
    f._word = word;
    f._mode = 'F';
    return *this;
  }
  FindDoc& replace(const char* fnd, const char* rep, int withCase = 0, int word = 0) {
    find(fnd, withCase, word);
    FRDDasn& f = d.get_FRDDasn();
    mystrcpy(f._sRep, rep, sizeof f._sRep);
    f._mode = 'R';
    return *this;
  }
  std::vector<int> marked() {
    std::vector<int> v;
    for (int i = 0; i < d.get_nLin(); ++i)
      if (d.get_style(i) & STY_FOUND) v.push_back(i);
    return v;
  }
  std::string line(int i) { return d.get_sLin(i); }
};

}  // namespace

TEST(txtDoc_find, grepMarksByCaseWordIncludingAndExcluding) {
  struct Case {
    const char* fnd;
    int withCase, word;
    const char* inc;
    const char* exc;
    std::vector<const char*> lines;
    std::vector<int> marked;
  } cases[] = {
      {"beam", 0, 0, "x", "old", {"beam x new", "beam x old", "beam y"}, {0}},
      {"BEAM", 0, 0, "", "", {"Beam", "column"}, {0}},
      {"BEAM", 1, 0, "", "", {"Beam", "BEAM"}, {1}},
      // Every occurrence is tested for the whole word, not only the first.
      {"am", 0, 1, "", "", {"beam am", "beam", "am", "ham,am"}, {0, 2}},
  };
  for (const Case& c : cases) {
    FindDoc f(c.lines);
    f.d.add_style(1, STY_FOUND);  // an old mark goes when the line does not match
    f.find(c.fnd, c.withCase, c.word, c.inc, c.exc);
    EXPECT_EQ(f.d.grep(), 1) << c.fnd;
    EXPECT_EQ(f.marked(), c.marked) << c.fnd;
    EXPECT_EQ(f.d.get_nFound(), int(c.marked.size()));
  }
  FindDoc f({"nothing"});
  EXPECT_EQ(f.find("beam").d.grep(), 0);
  EXPECT_NE(Watch::lastLog().find("{0} lines found with {beam}"), std::string::npos);
}

TEST(txtDoc_find, aCharacterCodeIsSearchedAsItsCharacter) {
  FindDoc f({"xAy", "b"});
  EXPECT_EQ(f.find("0x41", 1).d.grep(), 1);
  EXPECT_STREQ(f.d.get_FRDDasn()._sFnd, "A");
  EXPECT_EQ(f.marked(), std::vector<int>{0});
  char c = 0;
  EXPECT_EQ(get_hexChr("0x4G", &c), 0);
  EXPECT_EQ(get_hexChr("0x410", &c), 0);
}

TEST(txtDoc_find, hexHelpers) {
  char out[LINE_LEN];
  EXPECT_STREQ(to_hexTxt("ABC", out, sizeof out), "4142 43");
  EXPECT_STREQ(to_hexTxt("abcd", out, sizeof out), "6162 6364");
  EXPECT_STREQ(to_hexTxt("abcd", out, 6), "6162");  // cut at whole bytes
  EXPECT_EQ(is_hexTxt(""), 1);
  EXPECT_EQ(is_hexTxt("AB 12"), 1);
  EXPECT_EQ(is_hexTxt("ab"), 0);
  EXPECT_STREQ(get_hexPart(" 10:  4142   4344 ; ABCD", out), "4142 4344 ");
  char sq[] = "a   b  c";
  EXPECT_STREQ(squeeze_blanks(sq), "a b c");
}

TEST(txtDoc_find, hexDumpIsSearchedForBytesAlsoAcrossLineEnds) {
  struct Case {
    const char* fnd;
    std::vector<const char*> lines;
    std::vector<int> marked;
  } cases[] = {
      {"abcd", {"0: 4142 6162 6364 ; ABabcd", "10: 4142 ; AB"}, {0}},
      {"abcd", {"0: 4142 6162 ; ABab", "10: 6364 4142 ; cdAB"}, {0}},
      {"abcd", {"0: 4142 6162 ; ABab", "10: 6365 4142 ; ceAB"}, {}},
      {"AB", {"0: 41AB ; A.", "10: 4142 ; AB"}, {0}},
  };
  for (const Case& c : cases) {
    FindDoc f(c.lines, FT_HEX);
    f.find(c.fnd, 1);
    EXPECT_EQ(f.d.grep(), !c.marked.empty()) << c.fnd;
    EXPECT_EQ(f.marked(), c.marked) << c.lines[1];
  }
}

TEST(txtDoc_find, nextWalksOccurrencesAndAsksToWrapOnlyWhenLinesWereMarked) {
  FindDoc f({"beam beam", "x", "a beam"});
  f.find("beam").d.grep();
  std::vector<std::pair<int, int>> at;
  for (int k = 0; k < 3; ++k) {
    ASSERT_EQ(f.d.fnd_next(), 1);
    at.emplace_back(f.d.get_iCurLin(), f.d.get_iCurCol());
  }
  EXPECT_EQ(at, (std::vector<std::pair<int, int>>{{0, 0}, {0, 5}, {2, 2}}));
  f.env.host.answers = {boxAns::YES};
  EXPECT_EQ(f.d.fnd_next(), 1) << "wrapped to the start";
  EXPECT_EQ(f.d.get_iCurLin(), 0);
  ASSERT_EQ(f.env.host.shown.size(), 1u);
  EXPECT_NE(f.env.host.shown[0].text.find("Continue search from start"), std::string::npos);
  f.env.host.answers = {boxAns::NO};
  f.d.go_lin(2, 3, 0);
  EXPECT_EQ(f.d.fnd_next(), 0);
  EXPECT_EQ(f.d.get_iCurCol(), 0);

  // Without marks the end comes without a question.
  FindDoc g({"x"});
  g.find("beam").d.grep();
  EXPECT_EQ(g.d.fnd_next(), 0);
  EXPECT_TRUE(g.env.host.shown.empty());
}

// A cursor at or past the end of a marked line reads nothing there: the search goes on in the
// next marked line.
TEST(txtDoc_find, aCursorPastTheLineEndGoesToTheNextMarkedLine) {
  FindDoc f({"beam", "beam"});
  f.find("beam").d.grep();
  f.d.go_lin(0, 150, 0);
  ASSERT_EQ(f.d.fnd_next(), 1);
  EXPECT_EQ(f.d.get_iCurLin(), 1);
  EXPECT_EQ(f.d.get_iCurCol(), 0);
}

TEST(txtDoc_find, wholeWordNextStopsOnlyAtWholeWords) {
  FindDoc f({"beam am"});
  f.find("am", 0, 1).d.grep();
  ASSERT_EQ(f.d.fnd_next(), 1);
  EXPECT_EQ(f.d.get_iCurCol(), 5);
}

// Each case: the line, find and replace texts, the rules, and the line after each Next.
TEST(txtDoc_find, replaceGoesOnBehindTheInsertedTextAndKeepsTheMarkWhileOccurrencesAreLeft) {
  struct Case {
    const char* line;
    const char* fnd;
    const char* rep;
    int withCase, word;
    std::vector<std::string> after;  // the line after each Next
    std::vector<int> nFound;         // _nFound after each Next
  } cases[] = {
      {"beam beam", "beam", "member", 1, 0, {"member beam", "member member"}, {1, 0}},
      // "1101" still holds "101": the line stays marked.
      {"101 101", "101", "1101", 1, 0, {"1101 101", "1101 1101"}, {1, 1}},
      {"Beam BEAM", "beam", "member", 0, 0, {"member BEAM", "member member"}, {1, 0}},
      {"am beam", "am", "is", 0, 1, {"is beam", "is beam"}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    FindDoc f({c.line});
    f.replace(c.fnd, c.rep, c.withCase, c.word).d.grep();
    for (size_t k = 0; k < c.after.size(); ++k) {
      f.d.fnd_next();
      EXPECT_EQ(f.line(0), c.after[k]) << k;
      EXPECT_EQ(f.d.get_nFound(), c.nFound[k]) << k;
      EXPECT_EQ(!f.marked().empty(), c.nFound[k] > 0) << k;
    }
    EXPECT_TRUE(f.env.host.shown.empty());
  }
}
