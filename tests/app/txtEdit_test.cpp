// The text window's editing rules on a small document without a widget: the block keys, the
// mouse block, copy and delete, paste (with the clipboard measured), the plain keys at their
// limits, the marker drag, the wheel's size table and the find text.
#include "app/txtEdit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Message.h"
#include "foundation/lineStyle.h"
#include "foundation/txtDoc.h"
#include "foundation/desk/vkCodes.h"
#include "platform/ScriptedHost.h"
#include "tests/app/appTest.h"

namespace {

struct Key {
  int vk;
  int state;
};
constexpr int S = KEYSTATE_SHIFT;
constexpr int C = KEYSTATE_CTRL;
constexpr int N = KEYSTATE_NONE;

struct Blk {
  int l, t, r, b;
  bool operator==(const Blk& o) const { return l == o.l && t == o.t && r == o.r && b == o.b; }
};
std::ostream& operator<<(std::ostream& os, const Blk& b) {
  return os << "(" << b.l << "," << b.t << "," << b.r << "," << b.b << ")";
}

struct StatusHost : ScriptedHost {
  std::vector<std::string> staMsg;
  void set_staMsg(const char* t) override { staMsg.emplace_back(t); }
};

std::string rep(char c, int n) { return std::string(size_t(n), c); }

struct Edit : ::testing::Test {
  StatusHost host;
  ScopedHost use{host};
  TmpDir dir{"ulk_edit"};
  std::unique_ptr<txtDoc> doc;
  txtView v;
  std::string clip;
  txtEnv env;

  void SetUp() override {
    Msg.clear();
    env.clip_get = [this] { return clip; };
    env.clip_put = [this](const std::string& t) { clip = t; };
    v.visCols = 80;
    v.visRows = 3;
  }
  void TearDown() override {
    if (doc) doc->set_modified(0);
  }
  txtDoc& make(const std::vector<std::string>& lines, int type = FT_TXT) {
    if (doc) doc->set_modified(0);  // never saved: the next document starts empty
    doc = std::make_unique<txtDoc>((dir.path / "e.txt").string().c_str(), nullptr, 0, type);
    for (const std::string& l : lines) doc->add_txt(l.c_str(), STY_PLAIN);
    if (lines.empty()) doc->clear();
    doc->set_iCur(0, 0);
    return *doc;
  }
  Blk block() {
    doc->has_block();  // corners in order, as drawing puts them
    const int* b = doc->get_blk();
    return {b[0], b[1], b[2], b[3]};
  }
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    for (int i = 0; i < doc->get_nLin(); ++i) out.emplace_back(doc->get_sLin(i));
    return out;
  }
  void keys(std::initializer_list<Key> ks) {
    for (Key k : ks) edit_key(*doc, v, k.vk, k.state, env);
  }
  std::vector<std::string> boxTexts() {
    std::vector<std::string> t;
    for (auto& s : host.shown) t.push_back(s.text);
    return t;
  }
};

// Lines 0..4 of lengths 10, 4, 12, 8, 6: the longest is 12.
const std::vector<std::string> five = {"0123456789", "abcd", "ABCDEFGHIJKL", "qwertyui", "zxcvbn"};

}  // namespace

TEST_F(Edit, blockKeysFollowTheirRules) {
  struct Case {
    const char* what;
    int col, lin;
    Blk before;  // all zero: no block
    std::vector<Key> keys;
    Blk after;
    int curCol, curLin;
  } cases[] = {
      {"Shift+Left starts one column left", 3, 1, {}, {{VK_LEFT, S}}, {2, 1, 3, 2}, 2, 1},
      {"Shift+Left shrinks from the right", 5, 0, {2, 0, 5, 1}, {{VK_LEFT, S}}, {2, 0, 4, 1}, 4, 0},
      {"Shift+Left keeps one column", 3, 0, {2, 0, 3, 1}, {{VK_LEFT, S}}, {2, 0, 3, 1}, 3, 0},
      {"Shift+Right starts one column", 3, 0, {}, {{VK_RIGHT, S}}, {3, 0, 4, 1}, 4, 0},
      {"Shift+Right shrinks from the left",
       2,
       0,
       {2, 0, 5, 1},
       {{VK_RIGHT, S}},
       {3, 0, 5, 1},
       3,
       0},
      {"Shift+Right stops at the longest line", 12, 2, {}, {{VK_RIGHT, S}}, {12, 2, 12, 3}, 12, 2},
      {"Shift+Up at column 0 takes the line", 0, 2, {}, {{VK_UP, S}}, {0, 2, 12, 3}, 0, 2},
      {"Shift+Down at column 0 takes the line", 0, 1, {}, {{VK_DOWN, S}}, {0, 1, 12, 2}, 0, 1},
      {"Shift+Down twice at column 0", 0, 1, {}, {{VK_DOWN, S}, {VK_DOWN, S}}, {0, 1, 12, 3}, 0, 2},
      {"Shift+Up grows a block upwards", 2, 2, {1, 2, 4, 4}, {{VK_UP, S}}, {1, 1, 4, 4}, 2, 1},
      {"Shift+Down shrinks from the top", 2, 1, {1, 1, 4, 4}, {{VK_DOWN, S}}, {1, 2, 4, 4}, 2, 2},
      {"Shift+Down stops at the last line", 2, 4, {1, 3, 4, 5}, {{VK_DOWN, S}}, {1, 3, 4, 5}, 2, 4},
      {"Shift+PgDn by the visible rows", 0, 0, {}, {{VK_NEXT, S}}, {0, 0, 12, 4}, 0, 3},
      {"Shift+PgUp by the visible rows", 0, 4, {}, {{VK_PRIOR, S}}, {0, 1, 12, 5}, 0, 1},
      {"Shift+Home without a block", 4, 0, {}, {{VK_HOME, S}}, {0, 0, 4, 1}, 0, 0},
      {"Shift+End without a block", 2, 3, {}, {{VK_END, S}}, {2, 3, 8, 4}, 8, 3},
      {"Shift+Home with the left edge there",
       3,
       0,
       {3, 0, 6, 1},
       {{VK_HOME, S}},
       {0, 0, 6, 1},
       0,
       0},
      {"Shift+End with the right edge there",
       5,
       0,
       {2, 0, 5, 1},
       {{VK_END, S}},
       {2, 0, 12, 1},
       12,
       0},
      {"Ctrl+A takes everything", 3, 3, {}, {{VK_A, C}}, {0, 0, 12, 5}, 3, 3},
      {"Esc clears the block", 3, 3, {0, 0, 4, 2}, {{VK_ESCAPE, N}}, {0, 0, 0, 0}, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make(five);
    doc->set_blk(c.before.l, c.before.t, c.before.r, c.before.b);
    doc->set_iCur(c.col, c.lin);
    for (Key k : c.keys) edit_key(*doc, v, k.vk, k.state, env);
    EXPECT_EQ(block(), c.after);
    EXPECT_EQ(doc->get_iCurCol(), c.curCol);
    EXPECT_EQ(doc->get_iCurLin(), c.curLin);
    EXPECT_EQ(lines(), five) << "block keys never change the text";
  }
}

TEST_F(Edit, mouseMakesTheBlockFromTheAnchor) {
  make(five);
  struct Case {
    const char* what;
    int downCol, downRow, moveCol, moveRow;
    Blk after;
  } cases[] = {
      {"down and right", 2, 1, 5, 3, {2, 1, 6, 4}},
      // Upwards the anchor's cell stays outside: the block runs from the pointer's cell to it.
      {"upwards", 5, 3, 2, 1, {2, 1, 5, 3}},
      {"back onto the anchor keeps the last block", 2, 1, 2, 1, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mouse_down(*doc, v, c.downCol, c.downRow);
    EXPECT_EQ(v.newBlock, 1);
    mouse_drag(*doc, v, c.moveCol, c.moveRow);
    mouse_up(*doc, v, c.moveCol, c.moveRow);
    EXPECT_EQ(block(), c.after);
  }
  // A second drag after the first was drawn (corners put in order) starts again at its anchor.
  mouse_down(*doc, v, 4, 2);
  mouse_drag(*doc, v, 1, 0);
  block();
  mouse_drag(*doc, v, 6, 3);
  EXPECT_EQ(block(), (Blk{4, 2, 7, 4}));
  // A click clears the block.
  mouse_down(*doc, v, 0, 0);
  EXPECT_FALSE(doc->has_block());
}

TEST_F(Edit, doubleClickTakesTheWord) {
  make({"ab  cdef gh", "x"});
  struct Case {
    int col;
    Blk after;
    int found;
  } cases[] = {
      {5, {4, 0, 8, 1}, 1}, {0, {0, 0, 2, 1}, 1}, {2, {0, 0, 0, 0}, 0}, {10, {9, 0, 11, 1}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.col);
    blk_clr(*doc);
    doc->set_iCur(c.col, 0);
    EXPECT_EQ(blk_word(*doc), c.found);
    EXPECT_EQ(block(), c.after);
  }
}

TEST_F(Edit, copyPutsTheBlockLinesEachEndedByCrLf) {
  make({"0123456789", "a", "ABCDEFGHIJKL"});
  doc->set_blk(1, 0, 6, 3);
  EXPECT_EQ(blk_text(*doc), "12345\r\n\r\nBCDEF\r\n") << "a short line copies as empty";
  keys({{VK_INSERT, C}});
  EXPECT_EQ(clip, "12345\r\n\r\nBCDEF\r\n");
  EXPECT_TRUE(doc->has_block()) << "Ctrl+Ins keeps the block";
  EXPECT_EQ(v.clipW, 5);
  EXPECT_EQ(v.clipH, 3);
  clip.clear();
  keys({{vk_letter('C'), C}});
  EXPECT_EQ(clip, "12345\r\n\r\nBCDEF\r\n");
  EXPECT_FALSE(doc->has_block()) << "Ctrl+C clears it";
  EXPECT_EQ(lines(), (std::vector<std::string>{"0123456789", "a", "ABCDEFGHIJKL"}));
}

TEST_F(Edit, deletingABlockRemovesLinesLeftEmptyAndAsksWhenOutOfView) {
  make({"keep", "abc", "abc", "tail"});
  doc->set_blk(0, 1, 3, 3);
  doc->set_iCur(2, 2);
  keys({{VK_DELETE, N}});
  EXPECT_EQ(lines(), (std::vector<std::string>{"keep", "tail"}));
  EXPECT_TRUE(host.shown.empty()) << "in view: no question";

  // Its top-left corner scrolled out of view while its last line shows: asked, No keeps it.
  make({"0123456789", "0123456789", "0123456789", "0123456789", "0123456789"});
  v.top = 3;
  doc->set_blk(2, 0, 4, 4);
  doc->set_iCur(0, 3);
  host.answers = {boxAns::NO};
  keys({{VK_DELETE, N}});
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"delete block?"});
  EXPECT_EQ(lines()[0], "0123456789");
  v.top = 3;
  host.answers = {boxAns::YES};
  keys({{VK_DELETE, N}});
  EXPECT_EQ(lines()[0], "01456789");
  EXPECT_EQ(lines()[1], "01456789");
  EXPECT_FALSE(doc->has_block());

  // Ctrl+X copies, then deletes; Backspace deletes a shown block without asking.
  make({"abcdef", "ghijkl"});
  doc->set_blk(1, 0, 3, 2);
  keys({{vk_letter('X'), C}});
  EXPECT_EQ(clip, "bc\r\nhi\r\n");
  EXPECT_EQ(lines(), (std::vector<std::string>{"adef", "gjkl"}));
  v.top = 1;
  host.shown.clear();
  doc->set_blk(0, 0, 1, 2);
  edit_char(*doc, v, VK_BACK);
  EXPECT_EQ(lines(), (std::vector<std::string>{"def", "jkl"}));
  EXPECT_TRUE(host.shown.empty());
}

// A block the user no longer sees is never what a key deletes: caret moves, typed characters
// and line deletes end it, and Del and Backspace act at the caret while it is out of view.
TEST_F(Edit, aStaleBlockIsNeverDeleted) {
  const std::vector<std::string> text = {"l0", "l1", "l2", "l3", "l4", "l5", "l6", "l7"};
  const std::vector<std::string> l1Cut = {"l0", "l", "l2", "l3", "l4", "l5", "l6", "l7"};
  // The block (0,6,2,8) lies below the three rows in view; the caret is on line 1.
  struct Case {
    const char* what;
    int col;
    std::vector<Key> keys;
    int ch;  // then this character, 0 for none
    std::vector<std::string> want;
    bool blockAfter;
  } cases[] = {
      {"Backspace acts at the caret", 2, {}, VK_BACK, l1Cut, false},
      {"Del acts at the caret", 1, {{VK_DELETE, N}}, 0, l1Cut, false},
      {"a typed character ends it", 2, {}, 'X',
       {"l0", "l1X", "l2", "l3", "l4", "l5", "l6", "l7"}, false},
      {"a line delete ends it", 2, {{vk_letter('Y'), C}}, 0,
       {"l0", "l2", "l3", "l4", "l5", "l6", "l7"}, false},
      {"a caret move ends it", 2, {{VK_END, N}}, 0, text, false},
      {"Ctrl+Down ends it", 2, {{VK_DOWN, C}}, 0, text, false},
      {"Shift keeps it", 2, {{VK_LEFT, S}}, 0, text, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make(text);
    v.top = 0;
    doc->set_blk(0, 6, 2, 8);
    doc->set_iCur(c.col, 1);
    for (Key k : c.keys) edit_key(*doc, v, k.vk, k.state, env);
    if (c.ch) edit_char(*doc, v, c.ch);
    EXPECT_EQ(lines(), c.want);
    EXPECT_EQ(doc->has_block() != 0, c.blockAfter);
    EXPECT_TRUE(host.shown.empty()) << "nothing to ask about";
  }
}

// The message log keeps what it reported: only a prompt line, behind its sign, takes keys.
TEST_F(Edit, theLogTakesEditsOnlyOnAPromptLine) {
  const std::vector<std::string> log = {"Grep not implemented", ">move: 1"};
  struct Case {
    const char* what;
    int col, lin;
    std::vector<Key> keys;
    int ch;
    std::vector<std::string> want;
  } cases[] = {
      {"Del on a report line", 0, 0, {{VK_DELETE, N}}, 0, log},
      {"a character on a report line", 0, 0, {}, '+', log},
      {"Backspace on a report line", 4, 0, {}, VK_BACK, log},
      {"Tab on a report line", 0, 0, {{VK_TAB, N}}, 0, log},
      {"Ctrl+Y", 0, 0, {{vk_letter('Y'), C}}, 0, log},
      {"Ctrl+X of a block", 0, 0, {{VK_END, S}, {vk_letter('X'), C}}, 0, log},
      {"Ctrl+V", 0, 0, {{vk_letter('V'), C}}, 0, log},
      {"Shift+Ins", 2, 1, {{VK_INSERT, S}}, 0, log},
      {"the prompt sign stays", 1, 1, {}, VK_BACK, log},
      {"Del before the sign", 0, 1, {{VK_DELETE, N}}, 0, log},
      {"a character behind the sign", 8, 1, {}, '2', {"Grep not implemented", ">move: 12"}},
      {"Backspace behind the sign", 8, 1, {}, VK_BACK, {"Grep not implemented", ">move: "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make(log, FT_MSG);
    clip = "pasted";
    doc->set_iCur(c.col, c.lin);
    for (Key k : c.keys) edit_key(*doc, v, k.vk, k.state, env);
    if (c.ch) edit_char(*doc, v, c.ch);
    EXPECT_EQ(lines(), c.want);
  }
}

TEST_F(Edit, clipboardTextIsMeasuredLineByLine) {
  struct Case {
    std::string txt;
    int w, h;
  } cases[] = {
      {"abc\r\nde\r\n", 3, 2},  {"abc\nde", 3, 2}, {"a\rbcd\r", 3, 2},
      {"x\r\n\r\ny\r\n", 1, 3}, {"", 0, 0},        {rep('x', 60), 60, 1},
      {rep('y', 400), 191, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.txt.substr(0, 20));
    int w = -1, h = -1;
    clip_measure(c.txt, &w, &h);
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
  }
}

TEST_F(Edit, pasteInsertsOrOverwritesByMode) {
  struct Case {
    const char* what;
    int insert, col;
    std::vector<int> answers;
    std::vector<std::string> after;
    std::vector<std::string> asked;
  } cases[] = {
      {"column 0, No: into the lines",
       1,
       0,
       {boxAns::NO},
       {"XYline0", "Zline1", "line2"},
       {"Shift down?"}},
      {"column 0, Yes: lines of their own",
       1,
       0,
       {boxAns::YES},
       {"XY", "Z", "line0", "line1", "line2"},
       {"Shift down?"}},
      {"column 0, Cancel: nothing",
       1,
       0,
       {boxAns::CANCEL},
       {"line0", "line1", "line2"},
       {"Shift down?"}},
      {"column 2: no question", 1, 2, {}, {"liXYne0", "liZne1", "line2"}, {}},
      {"overwrite, Yes",
       0,
       2,
       {boxAns::YES},
       {"liXY0", "liZe1", "line2"},
       {"overwrite data with block"}},
      {"overwrite, No: nothing",
       0,
       2,
       {boxAns::NO},
       {"line0", "line1", "line2"},
       {"overwrite data with block"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make({"line0", "line1", "line2"});
    host.shown.clear();
    host.answers.assign(c.answers.begin(), c.answers.end());
    v.insert = c.insert;
    doc->set_iCur(c.col, 0);
    clip = "XY\r\nZ\r\n";
    keys({{vk_letter('V'), C}});
    EXPECT_EQ(lines(), c.after);
    EXPECT_EQ(boxTexts(), c.asked);
  }
  v.insert = 1;
  // Shift+Ins pastes too, and the pasted rectangle becomes the block.
  make({"line0", "line1"});
  doc->set_iCur(1, 1);
  clip = "ab\ncde";
  keys({{VK_INSERT, S}});
  EXPECT_EQ(lines(), (std::vector<std::string>{"line0", "labine1", " cde"}));
  EXPECT_EQ(block(), (Blk{1, 1, 4, 3}));
}

// The clipboard's text is what is measured, not the last block this window copied: text from
// elsewhere on a long line shifts down instead of cutting the line at its end.
TEST_F(Edit, pasteFromElsewhereOnALongLineShiftsDownAndLosesNothing) {
  const std::string longLine = "0123456789" + rep('a', 130) + "TAIL567890";
  ASSERT_EQ(longLine.size(), 150u);
  make({"first", longLine, "last"});
  v.insert = 1;
  ASSERT_EQ(v.clipW, 0);
  doc->set_iCur(10, 1);
  clip = rep('x', 60);
  keys({{vk_letter('V'), C}});
  EXPECT_EQ(host.staMsg, std::vector<std::string>{"too wide, shifting down"});
  std::string all;
  for (const std::string& l : lines()) all += l;
  EXPECT_EQ(lines()[1], "0123456789" + rep('x', 60));
  EXPECT_NE(all.find(rep('a', 130) + "TAIL567890"), std::string::npos) << "the tail moved down";
  EXPECT_EQ(all, "first0123456789" + rep('x', 60) + rep('a', 130) + "TAIL567890last");
  for (int i = 0; i < doc->get_nLin(); ++i) EXPECT_LE(doc->get_len(i), 191);

  // Several lines too wide: each gets a line of its own above the tail.
  make({longLine});
  doc->set_iCur(10, 0);
  clip = rep('x', 60) + "\r\n" + rep('y', 60) + "\r\n";
  keys({{vk_letter('V'), C}});
  EXPECT_EQ(lines(),
            (std::vector<std::string>{"0123456789" + rep('x', 60), rep(' ', 10) + rep('y', 60),
                                      rep('a', 130) + "TAIL567890"}));
}

TEST_F(Edit, plainKeysAtTheirLimits) {
  // Right stops at column 190.
  make({rep('r', 191)});
  doc->set_iCur(189, 0);
  keys({{VK_RIGHT, N}, {VK_RIGHT, N}, {VK_RIGHT, N}});
  EXPECT_EQ(doc->get_iCurCol(), EDIT_LASTCOL);

  // Ctrl+Up on the first line and Ctrl+Left at column 0 do nothing.
  make(five);
  keys({{VK_UP, C}, {VK_LEFT, C}});
  EXPECT_EQ(v.top, 0);
  EXPECT_EQ(v.left, 0);
  EXPECT_EQ(doc->get_iCurCol(), 0);
  EXPECT_EQ(doc->get_iCurLin(), 0);
  // Ctrl+Down moves view and cursor while lines remain below.
  keys({{VK_DOWN, C}});
  EXPECT_EQ(v.top, 1);
  EXPECT_EQ(doc->get_iCurLin(), 1);
  keys({{VK_DOWN, C}, {VK_DOWN, C}});
  EXPECT_EQ(v.top, 1) << "top + rows reached the last line";

  // Enter on the last line in overwrite mode appends an empty line and moves onto it.
  make({"a", "b"});
  v = txtView{};
  v.visRows = 10;
  v.visCols = 80;
  v.insert = 0;
  doc->set_iCur(1, 1);
  keys({{VK_RETURN, N}});
  EXPECT_EQ(lines(), (std::vector<std::string>{"a", "b", ""}));
  EXPECT_EQ(doc->get_iCurLin(), 2);
  // In insert mode Enter splits the line keeping its indentation.
  v.insert = 1;
  make({"  abcd"});
  doc->set_iCur(4, 0);
  keys({{VK_RETURN, N}});
  EXPECT_EQ(lines(), (std::vector<std::string>{"  ab", "  cd"}));

  // Backspace is one deletion; at column 0 it joins the line with the one above.
  make({"abc", "def"});
  doc->set_iCur(2, 0);
  EditResult r = edit_char(*doc, v, VK_BACK);
  EXPECT_EQ(lines()[0], "ac");
  EXPECT_EQ(r.dirty, DIRTY_ROW);
  doc->set_iCur(0, 1);
  r = edit_char(*doc, v, VK_BACK);
  EXPECT_EQ(lines(), std::vector<std::string>{"acdef"});
  EXPECT_EQ(r.dirty, DIRTY_DOWN);
  EXPECT_EQ(r.line, 0) << "repainted from the row above down";

  // Tab inserts blanks to the next word start of the line above; Ctrl+Y deletes the line.
  make({"ab  cd", "x"});
  doc->set_iCur(1, 1);
  keys({{VK_TAB, N}});
  EXPECT_EQ(lines()[1], "x   ");
  keys({{vk_letter('Y'), C}});
  EXPECT_EQ(lines(), std::vector<std::string>{"ab  cd"});

  // Overwrite replaces, insert inserts; other codes do nothing.
  make({"abc"});
  v.insert = 0;
  doc->set_iCur(1, 0);
  edit_char(*doc, v, 'X');
  v.insert = 1;
  edit_char(*doc, v, 'Y');
  edit_char(*doc, v, 1);
  edit_char(*doc, v, 200);
  EXPECT_EQ(lines(), std::vector<std::string>{"aXYc"});
  // Ins toggles the mode.
  keys({{VK_INSERT, N}});
  EXPECT_EQ(v.insert, 0);
}

TEST_F(Edit, escClearsTheFoundMarksAndTheLogsEscReachesThePrompt) {
  make({"a x", "b", "c x"});
  std::snprintf(doc->get_FRDDasn()._sFnd, FIND_LEN, "x");
  doc->get_FRDDasn()._mode = 'F';
  ASSERT_EQ(doc->grep(), 1);
  ASSERT_EQ(doc->get_nFound(), 2);
  doc->go_lin(1, 0, STY_HIGHLIGHT);
  int escs = 0;
  env.msg_esc = [&] { ++escs; };
  keys({{VK_ESCAPE, N}});
  EXPECT_EQ(doc->get_nFound(), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(doc->get_style(i) & (STY_FOUND | STY_HIGHLIGHT), 0);
  EXPECT_EQ(need_findDlg(*doc), 1) << "the next Next opens the dialog again";
  EXPECT_EQ(escs, 0) << "only the message log's Esc resets the prompt";
  make({">joint: "}, FT_MSG);
  keys({{VK_ESCAPE, N}});
  EXPECT_EQ(escs, 1);
  int enters = 0;
  env.msg_enter = [&](txtDoc&) { ++enters; };
  keys({{VK_RETURN, N}});
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(lines(), std::vector<std::string>{">joint: "}) << "the log's Enter splits nothing";
}

TEST_F(Edit, viewFollowsTheCursor) {
  make({"a", "b", "c", "d", "e"});
  v.visRows = 2;
  keys({{VK_DOWN, N}, {VK_DOWN, N}, {VK_DOWN, N}});
  EXPECT_EQ(v.top, 2);
  keys({{VK_PRIOR, C}});
  EXPECT_EQ(v.top, 0);
  keys({{VK_NEXT, C}});
  EXPECT_EQ(doc->get_iCurLin(), 4);
  EXPECT_EQ(v.top, 3);
}

TEST(EditMarker, stepScalesByTheVisibleRowsAndNeedsOne) {
  struct Case {
    int dy, rows, nLin, step;
  } cases[] = {
      {10, 0, 100, 0},                      // no visible row: no drag
      {10, 20, 100, 40},                    // 10 / 20 x 80
      {-10, 20, 100, -40}, {1, 20, 30, 1},  // 0.5: one line its way
      {-1, 20, 30, -1},    {5, 20, 10, 0},  // all lines in view
      {0, 20, 100, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(marker_step(c.dy, c.rows, c.nLin), c.step) << c.dy << " " << c.rows << " " << c.nLin;
}

TEST(EditWheel, ctrlStepsTheSizeTable) {
  struct Case {
    int size, up, next;
  } cases[] = {{10, 1, 11}, {10, 0, 9},  {12, 1, 14}, {72, 1, 72},
               {8, 0, 8},   {13, 1, 13}, {13, 0, 72}};
  for (const Case& c : cases) EXPECT_EQ(step_fontSize(c.size, c.up), c.next) << c.size << c.up;
}

TEST_F(Edit, findTextFromTheBlockOrTheWord) {
  // A block 150 columns wide gives 127 characters: the field keeps its terminator.
  make({rep('f', 160)});
  doc->set_blk(0, 0, 150, 1);
  FRDDasn& f = doc->get_FRDDasn();
  std::memset(f._sFnd, 'Z', sizeof f._sFnd);
  EXPECT_EQ(get_findStr(*doc, f._sFnd), 1);
  EXPECT_EQ(std::string(f._sFnd), rep('f', FIND_LEN - 1));
  // Without a block the word at the cursor.
  make({"JOINT 12,3 x"});
  doc->set_iCur(6, 0);
  char w[FIND_LEN];
  EXPECT_EQ(get_findStr(*doc, w), 1);
  EXPECT_STREQ(w, "12");
  doc->set_iCur(5, 0);
  EXPECT_EQ(get_findStr(*doc, w), 0);

  FRDDasn& g0 = doc->get_FRDDasn();
  struct Case {
    char mode;
    int nFound;
    const char* fnd;
    const char* rep;
    int dlg;
  } cases[] = {{'F', 2, "x", "", 0}, {'F', 0, "x", "", 1},  {'F', 2, "", "", 1},
               {'R', 2, "x", "", 1}, {'R', 2, "x", "y", 0}, {0, 2, "x", "y", 1}};
  for (const Case& c : cases) {
    g0._mode = c.mode;
    doc->set_nFound(c.nFound);
    std::snprintf(g0._sFnd, FIND_LEN, "%s", c.fnd);
    std::snprintf(g0._sRep, FIND_LEN, "%s", c.rep);
    EXPECT_EQ(need_findDlg(*doc), c.dlg) << c.mode << c.nFound << c.fnd << c.rep;
  }
  FRDDasn g{};
  std::snprintf(g._sFnd, FIND_LEN, "abc");
  EXPECT_EQ(nofind_text(g), "No lines with {abc} found");
  std::snprintf(g._sInc, FIND_LEN, "in");
  std::snprintf(g._sExc, FIND_LEN, "out");
  EXPECT_EQ(nofind_text(g), "No lines with {abc} and {in} and not {out} found");
}
