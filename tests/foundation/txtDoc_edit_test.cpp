// The editing side of txtDoc: the report writer and its spill to file when the document is
// full, the editor's character and line edits at the 191-character limit, cursor and styles.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/tmpEnv.h"
#include "foundation/Message.h"
#include "foundation/lineStyle.h"
#include "foundation/txtDoc.h"
#include "platform/ScriptedHost.h"
#include "tests/support/hookSwap.h"

namespace fs = std::filesystem;

namespace {

std::string L(txtDoc& d, int i) {
  const char* s = d.get_sLin(i);
  return s ? s : "<null>";
}

std::vector<std::string> lines_of(txtDoc& d) {
  std::vector<std::string> v;
  for (int i = 0; i < d.get_nLin(); ++i) v.push_back(L(d, i));
  return v;
}

bool log_has(const std::string& part) {
  for (int i = 0; i < Msg.get_numLin(); ++i)
    if (std::string(Msg.get_line(i)).find(part) != std::string::npos) return true;
  return false;
}

// A host with a frame that remembers what the status bar showed.
struct StatusHost : ScriptedHost {
  std::vector<std::string> staMsg, staGad;
  void set_staMsg(const char* t) override { staMsg.emplace_back(t); }
  void set_staGad(const char* t) override { staGad.emplace_back(t); }
};

class txtDocEdit : public ::testing::Test {
 protected:
  StatusHost sh;
  ScopedHost use{sh};
  fs::path dir;

  void SetUp() override {
    char tmpl[] = "/tmp/ulk_txtedit_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    Msg.clear();
    msgBuf[0] = 0;
  }
  void TearDown() override {
    txtDoc::set_maxLines(0);
    fs::remove_all(dir);
  }
  // An output document: never loaded, saved into the temporary folder when modified.
  std::string path(const char* name) const { return (dir / name).string(); }
};

std::string rep(char c, int n) { return std::string(size_t(n), c); }

}  // namespace

// ---- report writer ----------------------------------------------------------------------

TEST_F(txtDocEdit, AddTxtCutsAtLineFeeds) {
  struct Case {
    const char* txt;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a\n\nb\n", {"a", "b"}}, {"\n", {""}},   {"", {""}},
      {"\n\n\n", {""}},         {"\nx", {"x"}}, {"one line", {"one line"}},
  };
  for (const Case& c : cases) {
    txtDoc d(path("r.out").c_str(), nullptr, 0, FT_OUT);
    EXPECT_EQ(d.add_txt(c.txt, STY_HEAD), 1);
    EXPECT_EQ(lines_of(d), c.lines) << c.txt;
    EXPECT_EQ(d.get_style(0), STY_HEAD);
    EXPECT_EQ(d.get_iCurLin(), d.get_nLin() - 1);
    EXPECT_EQ(d.get_iCurCol(), int(c.lines.back().size()));
    EXPECT_TRUE(d.is_modified());
    d.set_modified(0);
  }
  txtDoc d(path("r.out").c_str(), nullptr, 0, FT_OUT);
  EXPECT_EQ(d.add_txt(nullptr, STY_PLAIN), 1);
  EXPECT_EQ(d.get_nLin(), 0);
  EXPECT_FALSE(d.is_modified());
}

TEST_F(txtDocEdit, OverlongPieceIsCutWithWarningAndTheRestStillAdded) {
  txtDoc d(path("r.out").c_str(), nullptr, 0, FT_OUT);
  std::string t = "before\n" + rep('x', 200) + "\nafter";
  d.add_txt(t.c_str(), STY_PLAIN);
  EXPECT_EQ(lines_of(d), (std::vector<std::string>{"before", rep('x', 191), "after"}));
  EXPECT_EQ(d.get_maxLen(), 191);
  EXPECT_TRUE(log_has("Truncated line"));
  d.set_modified(0);
}

TEST_F(txtDocEdit, ArrayGrowsInStepsAndAppTxtFillsTheLastLine) {
  txtDoc d(path("r.out").c_str(), nullptr, 0, FT_OUT);
  d.app_txt("first");  // an empty document gets it as its first line
  for (int i = 1; i < 400; ++i) d.add_txt(std::to_string(i).c_str(), STY_PLAIN);
  EXPECT_EQ(d.get_nLin(), 400);
  EXPECT_EQ(d.get_nLinMax(), 642);
  EXPECT_EQ(L(d, 0), "first");
  EXPECT_EQ(L(d, 399), "399");

  d.add_txt(rep('a', 185).c_str(), STY_PLAIN);
  d.app_txt("0123456789");  // only 6 fit; the rest is dropped, no write past the line
  EXPECT_EQ(L(d, 400), rep('a', 185) + "012345");
  EXPECT_EQ(d.get_maxLen(), 191);
  d.set_modified(0);
}

TEST_F(txtDocEdit, GrowthBeyondTheCapIsRefusedAndReported) {
  txtDoc::set_maxLines(321);
  txtDoc d(path("r.out").c_str(), nullptr, 0, FT_OUT);
  EXPECT_EQ(d.grow_lines(0), 1);
  EXPECT_EQ(d.grow_lines(0), 0);
  EXPECT_EQ(d.get_nLinMax(), 321);
  EXPECT_TRUE(log_has("Allocation of [321] more lines failed for file {"));
  txtDoc::set_maxLines(0);
  // Sizes are taken in 64 bits: a count near the int limit fails instead of wrapping.
  EXPECT_EQ(d.grow_lines(2147483647), 0);
  EXPECT_EQ(d.get_nLinMax(), 321);
}

// Appending grows the line array by a share of itself: a fixed step would move the whole array
// every few hundred lines, quadratic in a long report. Near the cap growth goes on in the
// standard step.
TEST_F(txtDocEdit, AppendingGrowsTheArrayGeometrically) {
  txtDoc d(path("g.out").c_str(), nullptr, 0, FT_OUT);
  int grows = 0, last = d.get_nLinMax();
  for (int i = 0; i < 200000; ++i) {
    d.add_txt("x", STY_PLAIN);
    if (d.get_nLinMax() != last) ++grows, last = d.get_nLinMax();
  }
  EXPECT_EQ(d.get_nLin(), 200000);
  EXPECT_LE(grows, 40);  // a fixed step takes 624
  EXPECT_LT(d.get_nLinMax(), 200000 * 5 / 4 + 321);
  d.set_modified(0);

  txtDoc::set_maxLines(1000);
  txtDoc e(path("h.out").c_str(), nullptr, 0, FT_OUT);
  while (e.grow_lines(0)) {
  }
  EXPECT_EQ(e.get_nLinMax(), 963);  // three standard steps; a fourth passes the cap
  txtDoc::set_maxLines(3000);
  while (e.grow_lines(0)) {
  }
  EXPECT_EQ(e.get_nLinMax(), 2828);  // a quarter would pass the cap, the standard step not
}

// Every growth of the line array, refused ones too, is told before and after it: the run bench
// times the growth between the two apart from the report that happened to write.
std::vector<std::string> growEvents;
txtDoc* growDoc = nullptr;
void note_growing(int start) {
  growEvents.push_back((start ? "start " : "end ") + std::to_string(growDoc->get_nLinMax()));
}

TEST_F(txtDocEdit, GrowthOfTheLineArrayIsToldBeforeAndAfter) {
  txtDocHooks hooks = get_txtDocHooks();
  hooks.growing = note_growing;
  HookSwap<txtDocHooks, set_txtDocHooks, get_txtDocHooks> swap(&hooks);
  txtDoc::set_maxLines(700);
  txtDoc d(path("t.out").c_str(), nullptr, 0, FT_OUT);
  growDoc = &d;
  growEvents.clear();
  for (int i = 0; i < 330; ++i) d.add_txt("x", STY_PLAIN);
  EXPECT_EQ(growEvents, (std::vector<std::string>{"start 0", "end 321", "start 321", "end 642"}));
  growEvents.clear();
  EXPECT_EQ(d.grow_lines(0), 0);  // beyond the cap
  EXPECT_EQ(growEvents, (std::vector<std::string>{"start 642", "end 642"}));
  txtDoc::set_maxLines(0);
  growDoc = nullptr;
  d.set_modified(0);
}

// A full document spills its oldest lines to its own file; a save keeps them there, also
// across saves made between spills, so that the file ends up with every line exactly once.
TEST_F(txtDocEdit, SpilledLinesStayInTheFileThroughSaves) {
  std::string name = path("long.out");
  { std::ofstream(name, std::ios::binary) << "old contents"; }
  txtDoc::set_maxLines(321);
  std::string want;
  {
    txtDoc d(name.c_str(), nullptr, 0, FT_OUT);
    for (int i = 0; i < 1000; ++i) {
      d.add_txt(("line " + std::to_string(i)).c_str(), STY_PLAIN);
      if (i == 500) {
        EXPECT_EQ(d.save(nullptr), 1);  // a save between two spills
      }
      want += (i ? "\r\n" : "") + std::string("line ") + std::to_string(i);
    }
    EXPECT_TRUE(d.is_spilled());
    EXPECT_LE(d.get_nLin(), 319);
    EXPECT_EQ(L(d, d.get_nLin() - 1), "line 999");
  }  // the destructor saves the modified document
  EXPECT_EQ(read_file(name), want);
  // The first spill kept what the file held before.
  EXPECT_EQ(read_file(path("long.~out")), "old contents");
}

TEST_F(txtDocEdit, LongMessageLogLosesNoLine) {
  std::string name = path("msg.log");
  txtDoc::set_maxLines(642);
  std::string want;
  {
    txtDoc log(name.c_str(), nullptr, 0, FT_MSG);
    for (int i = 0; i < 5000; ++i) {
      std::string t = "report " + std::to_string(i);
      log.add_txt(t.c_str(), STY_ERROR);
      want += (i ? "\r\n" : "") + t;
    }
  }
  EXPECT_EQ(read_file(name), want);
}

TEST_F(txtDocEdit, SpillThatFailsAtTheFinalFlushIsReported) {
  std::string name = path("full.out");
  txtDoc::set_maxLines(321);
  txtDoc d(name.c_str(), nullptr, 0, FT_OUT);
  int i = 0;
  while (!d.is_spilled()) d.add_txt(std::to_string(i++).c_str(), STY_PLAIN);
  // Later spills append: the file is now a device that takes no byte.
  fs::remove(name);
  fs::create_symlink("/dev/full", name);
  sh.shown.clear();
  for (int k = 0; k < 100; ++k) d.add_txt("more", STY_PLAIN);
  bool reported = false;
  for (const auto& b : sh.shown) {
    std::string t = b.text;  // boxes wrap their text
    std::erase(t, '\n');
    if (t.find("failed to write {" + name + "}") != std::string::npos) reported = true;
  }
  EXPECT_TRUE(reported);
  d.set_modified(0);
}

// ---- character and line edits -------------------------------------------------------------

TEST_F(txtDocEdit, TypingIntoFullLinesPushesTheLastCharacterOn) {
  txtDoc d(path("e.out").c_str(), nullptr, 0, FT_OUT);
  std::string full = rep('a', 190) + "Z";
  d.add_txt((full + "\n" + full + "\nshort").c_str(), STY_PLAIN);
  d.go_lin(0, 5, 0);
  EXPECT_EQ(d.ins_chars('x', 1), 2);  // two lines received a pushed character
  EXPECT_EQ(L(d, 0), rep('a', 5) + "x" + rep('a', 185));
  EXPECT_EQ(L(d, 1), "Z" + rep('a', 190));
  EXPECT_EQ(L(d, 2), "Zshort");
  EXPECT_EQ(d.get_iCurCol(), 6);

  // On the document's last line a new line is made for the pushed character.
  txtDoc e(path("f.out").c_str(), nullptr, 0, FT_OUT);
  e.add_txt(full.c_str(), STY_PLAIN);
  e.go_lin(0, 0, 0);
  EXPECT_EQ(e.ins_chars('y', 1), 1);
  EXPECT_EQ(lines_of(e), (std::vector<std::string>{"y" + rep('a', 190), "Z"}));
  EXPECT_EQ(e.ins_chars(7, 1), 0);  // not printable
  d.set_modified(0);
  e.set_modified(0);
}

// The push runs as a loop: a document of many full lines takes it without deep recursion.
TEST_F(txtDocEdit, PushThroughManyFullLinesKeepsTheStackFlat) {
  const int n = 200000;
  txtDoc d(path("big.out").c_str(), nullptr, 0, FT_OUT);
  ASSERT_EQ(d.grow_lines(n + 2), 1);  // at once: stepwise growth would copy the array often
  std::string full = rep('b', 190) + "c";
  for (int i = 0; i < n; ++i) d.add_txt(full.c_str(), STY_PLAIN);
  d.go_lin(0, 0, 0);
  EXPECT_EQ(d.ins_chars('q', 1), n);
  EXPECT_EQ(d.get_nLin(), n + 1);
  EXPECT_EQ(L(d, 0), "q" + rep('b', 190));
  EXPECT_EQ(L(d, n / 2), "c" + rep('b', 190));
  EXPECT_EQ(L(d, n), "c");
  d.set_modified(0);
}

TEST_F(txtDocEdit, EnterSplitsTheLineAndKeepsItsIndentation) {
  txtDoc d(path("e.out").c_str(), nullptr, 0, FT_OUT);
  d.add_txt("  abcdef\nnext", STY_PLAIN);
  d.go_lin(0, 4, 0);
  EXPECT_EQ(d.insertLine(), 1);
  EXPECT_EQ(lines_of(d), (std::vector<std::string>{"  ab", "  cdef", "next"}));
  EXPECT_EQ(d.get_iCurLin(), 1);
  EXPECT_EQ(d.get_iCurCol(), 2);

  // At column 0 an empty line goes in front.
  d.go_lin(2, 0, 0);
  EXPECT_EQ(d.insertLine(), 1);
  EXPECT_EQ(lines_of(d), (std::vector<std::string>{"  ab", "  cdef", "", "next"}));
  EXPECT_EQ(d.get_iCurLin(), 3);
  d.set_modified(0);
}

TEST_F(txtDocEdit, EnterInsideTheIndentationPadsOnlyAsFarAsTheMovedPartFits) {
  txtDoc d(path("e.out").c_str(), nullptr, 0, FT_OUT);
  std::string tail = "T" + rep('t', 159) + "E";         // 161 characters
  d.add_txt((rep(' ', 30) + tail).c_str(), STY_PLAIN);  // 191 in all, indented by 30
  d.go_lin(0, 5, 0);
  EXPECT_EQ(d.insertLine(), 1);
  EXPECT_EQ(L(d, 0), rep(' ', 5));
  // The moved part (25 blanks and the tail) is kept whole: only 5 of the 30 blanks of
  // indentation fit in front of it.
  EXPECT_EQ(L(d, 1), rep(' ', 5) + rep(' ', 25) + tail);
  EXPECT_EQ(d.get_len(1), 191);
  EXPECT_EQ(d.get_iCurCol(), 5);
  d.set_modified(0);
}

TEST_F(txtDocEdit, TabGoesToTheNextWordAboveOrTheNextStop) {
  txtDoc d(path("e.out").c_str(), nullptr, 0, FT_OUT);
  d.add_txt("abc   def\nxyz", STY_PLAIN);
  d.go_lin(1, 3, 0);
  EXPECT_EQ(d.ins_tab(), 3);
  EXPECT_EQ(L(d, 1), "xyz   ");
  EXPECT_EQ(d.get_iCurCol(), 6);
  d.go_lin(1, 6, 0);  // the word above at column 6 ends the line: the next stop
  EXPECT_EQ(d.ins_tab(), 2);
  EXPECT_EQ(d.get_iCurCol(), 8);
  d.go_lin(0, 3, 0);  // first line: next multiple of 8
  EXPECT_EQ(d.ins_tab(), 5);
  EXPECT_EQ(L(d, 0), "abc        def");
  d.set_modified(0);
}

TEST_F(txtDocEdit, DeleteAndBackspaceJoinLinesWithinTheLimit) {
  txtDoc d(path("e.out").c_str(), nullptr, 0, FT_OUT);
  d.add_txt(("head  \n" + rep('n', 189) + "XY").c_str(), STY_PLAIN);
  d.go_lin(0, 4, 0);
  EXPECT_EQ(d.del_chars(1), 1);  // trailing blanks go, then the next line joins
  // 4 + 187 characters fit; "XY" stays behind as the next line.
  EXPECT_EQ(L(d, 0), "head" + rep('n', 187));
  EXPECT_EQ(L(d, 1), "nnXY");
  EXPECT_EQ(d.get_nLin(), 2);

  d.go_lin(0, 2, 0);
  EXPECT_EQ(d.del_chars(1), 0);
  EXPECT_EQ(L(d, 0).substr(0, 4), "hedn");

  txtDoc e(path("f.out").c_str(), nullptr, 0, FT_OUT);
  e.add_txt("ab  \ncd", STY_PLAIN);
  e.go_lin(0, 0, 0);
  int n = 1;
  EXPECT_EQ(e.backSpace(&n), 0);  // column 0 of line 0: nothing
  EXPECT_EQ(lines_of(e), (std::vector<std::string>{"ab  ", "cd"}));
  e.go_lin(1, 0, 0);
  n = 1;
  EXPECT_EQ(e.backSpace(&n), 1);
  EXPECT_EQ(lines_of(e), (std::vector<std::string>{"abcd"}));
  EXPECT_EQ(e.get_iCurCol(), 2);
  n = 5;
  e.backSpace(&n);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(L(e, 0), "cd");
  d.set_modified(0);
  e.set_modified(0);
}

TEST_F(txtDocEdit, DelLines) {
  struct Case {
    int first, count, ret;
    std::vector<int> kept;
  };
  const Case cases[] = {
      {10, 5, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {20, 1, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {0, 3, 1, {3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {4, 0, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
  };
  for (const Case& c : cases) {
    txtDoc d(path("e.out").c_str(), nullptr, 0, FT_OUT);
    for (int i = 0; i < 12; ++i) d.add_txt(std::to_string(i).c_str(), STY_PLAIN);
    EXPECT_EQ(d.del_lines(0, c.first, c.count), c.ret);
    std::vector<std::string> want;
    for (int k : c.kept) want.push_back(std::to_string(k));
    EXPECT_EQ(lines_of(d), want) << c.first << "," << c.count;
    // Freed records are empty again for the next use.
    d.add_txt("z", STY_PLAIN);
    EXPECT_EQ(L(d, d.get_nLin() - 1), "z");
    d.set_modified(0);
  }
}

TEST_F(txtDocEdit, DelBlockRemovesLinesOnlyWhenAllBecameEmpty) {
  txtDoc d(path("e.out").c_str(), nullptr, 0, FT_OUT);
  d.add_txt("0123\nab\nxyz\nlast", STY_PLAIN);
  d.set_blk(10, 3, 0, 1);  // dragged backwards; normalised to columns 0-10, lines 1-2
  EXPECT_EQ(d.del_block(), 2);
  EXPECT_EQ(lines_of(d), (std::vector<std::string>{"0123", "last"}));

  d.set_blk(1, 0, 3, 2);
  EXPECT_EQ(d.del_block(), 0);
  EXPECT_EQ(lines_of(d), (std::vector<std::string>{"03", "lt"}));
  d.set_blk(1, 0, 1, 2);  // width 0: no block
  EXPECT_EQ(d.del_block(), 0);
  d.set_modified(0);
}

TEST_F(txtDocEdit, InsStrAndOvrStrStayWithinTheLine) {
  txtDoc d(path("e.out").c_str(), nullptr, 0, FT_OUT);
  d.add_txt("abcdef", STY_PLAIN);
  d.set_style(0, STY_TITLE);
  EXPECT_EQ(d.ins_str(3, 0, 4, "X\tY"), 1);
  EXPECT_EQ(L(d, 0), "abcX Y def");
  EXPECT_EQ(d.get_style(0), STY_PLAIN);
  EXPECT_EQ(d.ins_str(2, 2, 2, "QQQ"), 1);  // line 2 is made first
  EXPECT_EQ(lines_of(d), (std::vector<std::string>{"abcX Y def", "", "  QQ"}));

  d.add_txt(rep('r', 185).c_str(), STY_PLAIN);
  EXPECT_EQ(d.ins_str(180, 3, 10, "0123456789"), 1);
  EXPECT_EQ(L(d, 3), rep('r', 180) + "0123456789" + "r");
  EXPECT_TRUE(log_has("big string, trunc from [195] to [191] chars"));

  d.ovr_str(2, 0, 3, "\tZZ");
  EXPECT_EQ(L(d, 0), "ab ZZY def");
  d.ovr_str(188, 1, 10, "0123456789");
  EXPECT_EQ(L(d, 1), rep(' ', 188) + "012");
  d.ovr_str(300, 1, 3, "abc");  // beyond the line: nothing written
  EXPECT_EQ(d.get_len(1), 191);
  d.set_modified(0);
}

TEST_F(txtDocEdit, ReplaceCharsPadsAndStopsAtTheLastColumn) {
  txtDoc d(path("e.out").c_str(), nullptr, 0, FT_OUT);
  EXPECT_EQ(d.replaceChars('a', 1), 1);  // an empty document gets a line
  EXPECT_EQ(L(d, 0), "a");
  d.go_col(187);
  EXPECT_EQ(d.replaceChars('x', 10), 4);
  EXPECT_EQ(L(d, 0), "a" + rep(' ', 186) + "xxxx");
  EXPECT_EQ(d.get_iCurCol(), 190);
  d.set_modified(0);
}

TEST_F(txtDocEdit, StatementWriteBackInsertsLinesForItsBlock) {
  txtDoc d(path("e.out").c_str(), nullptr, 0, FT_OUT);
  d.add_txt("old1\nold2\nnext block", STY_PLAIN);
  int i = 0, e = 2;
  for (const char* t : {"new1", "new2", "new3"}) d.add_linStm(7, &i, &e, t);
  EXPECT_EQ(lines_of(d), (std::vector<std::string>{"new1", "new2", "new3", "next block"}));
  EXPECT_EQ(i, 3);
  EXPECT_EQ(e, 3);
  EXPECT_EQ(d.get_strPtr(2)->get_iBlc(), 7);
  d.set_modified(0);
}

// ---- cursor and styles ----------------------------------------------------------------------

TEST_F(txtDocEdit, GoLinLimitsAndMovesTheHighlight) {
  sh.frame = true;
  txtDoc d(path("e.out").c_str(), nullptr, 0, FT_OUT);
  for (int i = 0; i < 10; ++i) d.add_txt("line", STY_PLAIN);
  sh.staMsg.clear();
  EXPECT_EQ(d.go_lin(50, 3, 0), 0);
  EXPECT_EQ(d.get_iCurLin(), 9);
  EXPECT_EQ(d.get_iCurCol(), 3);
  ASSERT_FALSE(sh.staMsg.empty());
  EXPECT_EQ(sh.staMsg.back(), "limited go_lin( jLin) from 50 to [0,9]");
  EXPECT_EQ(sh.staGad.back(), "10:4");

  EXPECT_EQ(d.go_lin(2, -1, 128), 1);
  EXPECT_EQ(d.get_iCurCol(), 3);
  EXPECT_EQ(d.get_style(2), STY_PLAIN | STY_HIGHLIGHT);
  d.go_lin(5, 0, 128);
  EXPECT_EQ(d.get_style(2), STY_PLAIN);
  EXPECT_EQ(d.get_style(5), STY_PLAIN | STY_HIGHLIGHT);
  EXPECT_EQ(d.get_iHighLin(), 5);
  d.clr_styleAll(STY_HIGHLIGHT);
  EXPECT_EQ(d.get_style(5), STY_PLAIN);
  EXPECT_EQ(d.get_iHighLin(), -1);
  EXPECT_EQ(d.set_style(10, STY_ERROR), 0);
  EXPECT_EQ(d.add_style(9, STY_WARNING), 1);
  EXPECT_EQ(d.get_style(9), 17);
  d.set_modified(0);
}

TEST_F(txtDocEdit, GoColPadsWithoutModifying) {
  txtDoc d(path("e.out").c_str(), nullptr, 0, FT_OUT);
  d.add_txt("ab", STY_PLAIN);
  d.set_modified(0);
  EXPECT_EQ(d.go_col(5), 1);
  EXPECT_EQ(L(d, 0), "ab   ");
  EXPECT_EQ(d.get_maxLen(), 5);
  EXPECT_FALSE(d.is_modified());
  EXPECT_EQ(d.go_col(400), 0);
  EXPECT_EQ(d.get_iCurCol(), 190);
  int col = 500, lin = 7;
  d.set_curPos(&col, &lin);
  EXPECT_EQ(col, 189);
  EXPECT_EQ(lin, 0);
}
