// Tests of the fixed line: its limits, the edits that could pass them, and the reports.
#include "foundation/myString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/lineStyle.h"
#include "platform/ScriptedHost.h"

namespace {

// A quiet host (bug reports don't really wait) and fresh report counters.
struct Quiet {
  ScriptedHost host;
  ScopedHost scope{host};
  Quiet() { Msg.clear(); }
  int bugs0 = Msg.get_nBug();
  int newBugs() const { return Msg.get_nBug() - bugs0; }
};

myString make(const std::string& s) {
  myString m;
  m.set(s.c_str(), 1);
  return m;
}

// A line followed by a guard line: any write past the first shows in the second.
struct Guarded {
  myString line[2];
  Guarded(const std::string& s) {
    line[0].set(s.c_str(), 1);
    line[1].set("guard", 5);
  }
  bool guardIntact() { return !std::strcmp(line[1].ptr(0), "guard") && line[1].len() == 5; }
};

}  // namespace

TEST(myString, setKeepsUpTo191AndRefusesLonger) {
  Quiet q;
  myString m = make(std::string(191, 'a'));
  EXPECT_EQ(m.len(), 191);
  EXPECT_EQ(m.get_style(), STY_PLAIN);
  m.set(std::string(192, 'b').c_str(), 4);
  EXPECT_EQ(m.len(), 0);
  EXPECT_STREQ(m.ptr(0), "");
  EXPECT_EQ(m.get_style(), STY_NONE);
  m.set("x", 4);
  m.set(nullptr, 4);
  EXPECT_EQ(m.len(), 0);
  EXPECT_EQ(m.get_style(), STY_NONE);
}

TEST(myString, appendCutsAtTheLineAndReturnsTheRest) {
  Quiet q;
  myString m = make(std::string(180, 'a'));
  const char* txt = "0123456789abcdefghij";
  int w0 = Msg.get_nWar();
  EXPECT_EQ(m.append(txt), txt + 11);
  EXPECT_EQ(m.len(), 191);
  EXPECT_EQ(std::string(m.ptr(180)), "0123456789a");
  EXPECT_EQ(Msg.get_nWar(), w0 + 1);

  myString s = make("ab");
  EXPECT_EQ(s.append("cd"), nullptr);
  EXPECT_EQ(s.append(""), nullptr);
  EXPECT_STREQ(s.ptr(0), "abcd");
  EXPECT_EQ(s.len(), 4);
}

TEST(myString, replaceCharPadsAndStopsAtColumn190) {
  Quiet q;
  myString m = make("abc");
  EXPECT_EQ(m.replaceChar(10, 'x'), 1);
  EXPECT_STREQ(m.ptr(0), "abc       x");
  EXPECT_EQ(m.len(), 11);

  Guarded g("");
  EXPECT_EQ(g.line[0].replaceChar(190, 'z'), 1);
  EXPECT_EQ(g.line[0].len(), 191);
  EXPECT_EQ(g.line[0].ptr(0)[190], 'z');
  int e0 = Msg.get_nErr();
  for (int pos : {191, 200, -1}) EXPECT_EQ(g.line[0].replaceChar(pos, 'q'), 0) << pos;
  EXPECT_EQ(Msg.get_nErr(), e0 + 3);
  EXPECT_EQ(g.line[0].len(), 191);
  EXPECT_EQ(std::strchr(g.line[0].ptr(0), 'q'), nullptr);
  EXPECT_TRUE(g.guardIntact());
}

TEST(myString, replaceResizesTheOldTextInPlace) {
  Quiet q;
  struct Case {
    const char* line;
    int pos;
    const char* oldT;
    const char* newT;
    const char* want;
  } cases[] = {
      {"12ab56", 2, "ab", "wxyz", "12wxyz56"},
      {"12ab56", 2, "ab", "w", "12w56"},
      {"12ab56", 2, "ab", "", "1256"},
      {"12", 4, "x", "AB", "12  AB"},     // beyond the end: padded first
      {"12ab", 2, "abcdef", "Z", "12Z"},  // old reaching past the end takes the rest
  };
  for (const Case& c : cases) {
    myString m = make(c.line);
    EXPECT_EQ(m.replace(c.pos, c.oldT, c.newT), 1) << c.line;
    EXPECT_STREQ(m.ptr(0), c.want) << c.line;
    EXPECT_EQ(m.len(), static_cast<int>(std::strlen(c.want)));
  }
  myString m = make("abc");
  EXPECT_EQ(m.replace(0, "", "x"), 0);
  EXPECT_EQ(m.replace(0, nullptr, "x"), 0);
  EXPECT_STREQ(m.ptr(0), "abc");
}

// The new text is cut at column 190 and the tail behind it kept as far as it fits; nothing
// is ever written past the line.
TEST(myString, replaceNeverWritesPastTheLine) {
  Quiet q;
  std::string head(180, 'h');
  Guarded g(head + "ab" + "TAIL");
  int w0 = Msg.get_nWar();
  EXPECT_EQ(g.line[0].replace(180, "ab", "0123456789ABCDEFGHIJ"), 1);
  EXPECT_EQ(g.line[0].len(), 191);
  EXPECT_EQ(std::string(g.line[0].ptr(0)), head + "0123456789A");
  EXPECT_EQ(Msg.get_nWar(), w0 + 1);
  EXPECT_TRUE(g.guardIntact());

  // Fits whole, tail partly: the tail is cut, the new text kept.
  std::string tail(184, 't');
  Guarded k("a" + tail);
  EXPECT_EQ(k.line[0].replace(0, "a", "0123456789"), 1);
  EXPECT_EQ(k.line[0].len(), 191);
  EXPECT_EQ(std::string(k.line[0].ptr(0)), "0123456789" + std::string(181, 't'));
  EXPECT_TRUE(k.guardIntact());

  // A position at the very end of a full line still writes nothing beyond it.
  Guarded f(std::string(191, 'f'));
  EXPECT_EQ(f.line[0].replace(191, "x", "yyyy"), 1);
  EXPECT_EQ(f.line[0].len(), 191);
  EXPECT_TRUE(f.guardIntact());
  int b0 = Msg.get_nBug();
  EXPECT_EQ(f.line[0].replace(192, "x", "y"), 0);
  EXPECT_EQ(Msg.get_nBug(), b0 + 1);
}

TEST(myString, insChrLimitsTheCountAndPads) {
  Quiet q;
  Guarded g(std::string(190, 'a'));
  int w0 = Msg.get_nWar();
  EXPECT_EQ(g.line[0].insChr('x', 3, 0), 1);
  EXPECT_EQ(g.line[0].len(), 191);
  EXPECT_EQ(g.line[0].ptr(0)[0], 'x');
  EXPECT_EQ(Msg.get_nWar(), w0 + 1);
  EXPECT_TRUE(g.guardIntact());

  myString m = make("ab");
  EXPECT_EQ(m.insChr('-', 2, 5), 2);
  EXPECT_STREQ(m.ptr(0), "ab   --");
  EXPECT_EQ(m.insChr('*', 1, 1), 1);
  EXPECT_STREQ(m.ptr(0), "a*b   --");
  EXPECT_EQ(q.newBugs(), 0);
}

TEST(myString, truncateAndPaddToReportMisuse) {
  Quiet q;
  myString m = make("abc");
  EXPECT_EQ(m.truncate(5), 3);
  EXPECT_STREQ(m.ptr(0), "abc");
  EXPECT_EQ(q.newBugs(), 1);
  EXPECT_EQ(m.truncate(1), 1);
  EXPECT_STREQ(m.ptr(0), "a");
  EXPECT_EQ(m.truncate(-1), 0);
  EXPECT_EQ(m.len(), 0);
  EXPECT_EQ(q.newBugs(), 2);

  Guarded g("xy");
  EXPECT_EQ(g.line[0].paddTo(250), 191);
  EXPECT_EQ(q.newBugs(), 3);
  EXPECT_TRUE(g.guardIntact());
  myString p = make("abcdef");
  EXPECT_EQ(p.paddTo(3), 3);  // reported, and cuts there
  EXPECT_STREQ(p.ptr(0), "abc");
  EXPECT_EQ(q.newBugs(), 4);
}

TEST(myString, delChrTrimAndWords) {
  Quiet q;
  myString m = make("abcdef");
  EXPECT_EQ(m.del_chr(1, 2), 'b');
  EXPECT_STREQ(m.ptr(0), "adef");
  EXPECT_EQ(m.del_chr(2, 10), 'e');
  EXPECT_STREQ(m.ptr(0), "ad");
  EXPECT_EQ(m.del_chr(2, 1), 0);
  EXPECT_EQ(q.newBugs(), 0);
  EXPECT_EQ(m.del_chr(5, 1), 0);
  EXPECT_EQ(q.newBugs(), 1);

  myString t = make("ab  \t ");
  EXPECT_EQ(t.trim(0), 4);
  EXPECT_STREQ(t.ptr(0), "ab");
  myString u = make("a     ");
  EXPECT_EQ(u.trim(3), 3);
  EXPECT_EQ(u.len(), 3);
  EXPECT_EQ(u.trim(5), 0);

  myString w = make("  word next  ");
  EXPECT_EQ(w.nxt_word(0), 2);
  EXPECT_EQ(w.nxt_word(3), 7);
  EXPECT_EQ(w.nxt_word(8), 0);  // nothing after "next" but blanks
}

// The loader writes the text directly: ptr measures the line again before it answers.
TEST(myString, ptrRecomputesAStaleLength) {
  Quiet q;
  myString m;
  std::strcpy(m.line(), "hello  ");
  EXPECT_NE(m.ptr(0), nullptr);
  EXPECT_EQ(m.len(), 5);
  EXPECT_EQ(m.ptr(6), nullptr);
  EXPECT_EQ(m.ptr(-1), nullptr);
  EXPECT_EQ(m.ptr(5), m.line() + 5);
}

TEST(myString, stylesAreLockedWhileTheProgramEnds) {
  Quiet q;
  myString m;
  m.add_style(STY_WARNING);
  EXPECT_EQ(m.get_style(), 17);
  m.clr_style(STY_PLAIN);
  EXPECT_EQ(m.get_style(), STY_WARNING);
  set_exitFlag(EXIT_ENDING);
  m.add_style(STY_ERROR);
  clr_exitFlags();
  EXPECT_EQ(m.get_style(), STY_WARNING);
}
