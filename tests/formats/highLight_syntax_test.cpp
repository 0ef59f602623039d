// Tests of the input syntax marking: the comment rule of each input format, the block numbers,
// native lines with trailing comments left whole, and a marking that never changes the text.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/tmpEnv.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/lineStyle.h"
#include "foundation/myString.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"
#include "platform/ScriptedHost.h"

namespace fs = std::filesystem;

namespace {

// Writes the text to model.i in its constructor and keeps the path in a buffer, so that as a
// member placed before the model it has the file ready when the model is built.
struct Name {
  char buf[PATH_LEN];
  Name(const fs::path& dir, const std::string& text) {
    fs::path p = dir / "model.i";
    // Binary mode keeps the line ends as the test gives them on every platform. The stream is a
    // temporary and closes at the end of the statement, so the text is on disk before anyone opens
    // the file.
    std::ofstream(p, std::ios::binary) << text;
    std::snprintf(buf, sizeof buf, "%s", p.string().c_str());
  }
};

// A model on an input file of the given text, its document taken as of file type `type`.
struct Input {
  // The order of the members matters, as they are built from top to bottom: the host before the
  // scope that installs it, the directory before the file in it, the file before the model that
  // reads it. They go in reverse, the model before its directory.
  ScriptedHost sh;
  ScopedHost scope{sh};
  TmpDir dir{"highLight_syntax_test"};
  Name file;
  Model m;
  txtDoc* doc;

  // The file is named model.i whatever the format under test, so the type is set on the document
  // too. Messages of the loading are cleared, which leaves the log to what the test itself causes.
  Input(int type, const std::string& text)
      : file(dir.path, text), m(file.buf, nullptr, 0, type), doc(m.get_inpDoc()) {
    doc->set_fileType(type);
    Msg.clear();
  }
  // The exit flags do not belong to the model and would otherwise still be set for the next test.
  ~Input() { clr_exitFlags(); }

  // "style/block" of every line, blank-separated; the loader's marks (a tab expanded) are the
  // file's, not the marking's.
  std::string marks() const {
    // Style 32 is a comment line and 0 a line with code, so "32/2" reads as a comment line in
    // block 2.
    std::string out;
    for (int i = 0; i < doc->get_nLin(); ++i) {
      if (i) out += ' ';
      myString* s = doc->get_strPtr(i);
      out += std::to_string(s->get_style() & ~STY_LOADMARKS) + "/" + std::to_string(s->get_iBlc());
    }
    return out;
  }
  // "style/block|text" of every line.
  std::vector<std::string> lines() const {
    // Here the style is given with all its bits, so a line that begins inside an open comment can
    // be told by STY_INCOMMENT.
    std::vector<std::string> out;
    for (int i = 0; i < doc->get_nLin(); ++i) {
      myString* s = doc->get_strPtr(i);
      out.push_back(std::to_string(s->get_style()) + "/" + std::to_string(s->get_iBlc()) + "|" +
                    s->line());
    }
    return out;
  }
};

// A new block starts where a comment line follows a line that is none; a comment run at the top
// belongs to block 1. In the batch case the REM line opens block 2, and "echo PREMIUM" counts as a
// comment because REM is found inside the word, so it opens block 3.
TEST(highLight_syntax, commentRuleAndBlocksOfEachFormat) {
  struct Case {
    const char* what;
    int type;
    const char* text;
    const char* want;  // style/block of each line
  } cases[] = {
      {"batch: REM anywhere, in its case", FT_BAT,
       "@echo off\nREM copy the model\ncopy a.i b.i\necho PREMIUM\n\nrem lower case\n",
       "0/1 32/2 0/2 32/3 0/3 0/3"},
      {"FEMAP: '$' in column 1 only", FT_FEMAP,
       "$ header\nGRID,1,,0.,0.,0.\n $ not first\n\n$ loads\nFORCE,1\n",
       "32/1 0/1 0/1 0/1 32/2 0/2"},
      {"ROSAP: leading blank or tab", FT_ROSAP, "JOINT\n  1 0 0 0\n\tnote\nMEMBER\n",
       "0/1 32/2 32/2 0/2"},
      {"SACS: blank or '*' in column 1", FT_SACS, "JOINT    1\n* members\n MEMBER\n\nMEMBER 1 2\n",
       "0/1 32/2 32/2 0/2 0/2"},
      {"STAAD: indented data lines count as comments", FT_STAAD,
       "STAAD SPACE\nJOINT COORDINATES\n 1 0 0 0\n 2 5 0 0\nMEMBER INCIDENCES\n* members\n"
       "1 1 2\n\nFINISH",
       "0/1 0/1 32/2 32/2 0/2 32/3 0/3 0/3 0/3"},
      {"StruCAD3D: a leading comment run is block 1", FT_STRUCAD, "*\n* title\nJOINT\n",
       "32/1 32/1 0/1"},
      {"native: line and block comments", FT_ULK,
       "// model\n  // indented\nJOINTS\n1: 0 0 0\n\n/*\nblock\n*/\nMEMBERS\nx = a * b / c\n*/\n",
       "32/1 32/1 0/1 0/1 0/1 32/2 32/2 32/2 0/2 0/2 0/2"},
      {"native: statement, two comments, two statements", FT_ULK,
       "JOINTS\n// a\n// b\n1: 0 0 0\n2: 5 0 0", "0/1 32/2 32/2 0/2 0/2"},
      // An empty line is never a comment, even inside "/* */", so it ends the comment run.
      {"native: empty line inside a block comment", FT_ULK, "/*\n\nx\n*/\nJOINTS",
       "32/1 0/1 32/2 32/2 0/2"},
      {"other types have no comments", FT_TXT, "// a\n* b\n c\nREM d", "0/1 0/1 0/1 0/1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Input in(c.type, c.text);
    // Styles of an earlier scan (executed, highlighted) must not survive the marking.
    for (int i = 0; i < in.doc->get_nLin(); ++i) in.doc->set_style(i, STY_TITLE | STY_HIGHLIGHT);
    int nBlc = in.m.highLight_syntax();
    EXPECT_EQ(in.marks(), c.want);
    // The count returned and the number of block marks held by the model must agree, as the marks
    // are reached by block number.
    EXPECT_EQ(nBlc, in.m.modBlc.nelm());
    EXPECT_EQ(in.doc->is_modified(), 0) << "nothing was split";
  }
}

// A line that holds any code stays a statement line whatever comments surround it, and no line is
// split or joined. A line that begins in an open block comment and has code behind its end gets
// the third style, neither 0 nor 32.
TEST(highLight_syntax, nativeTrailingCommentsStayOnTheirStatementsLine) {
  const std::string IN = std::to_string(STY_INCOMMENT);
  struct Case {
    const char* what;
    const char* text;
    std::vector<std::string> want;
  } cases[] = {
      {"statement and comment",
       "JOINTS\n1: 0 0 0 // base\n2: 5 0 0",
       {"0/1|JOINTS", "0/1|1: 0 0 0 // base", "0/1|2: 5 0 0"}},
      {"an indented statement and comment", "   1: 0 0 0 // base", {"0/1|   1: 0 0 0 // base"}},
      // Statement text behind a comment's end keeps its line: a split could cut a statement.
      {"text behind */ stays on its line, which begins in a comment",
       "/* a\nb\n*/ JOINTS",
       {"32/1|/* a", "32/1|b", IN + "/1|*/ JOINTS"}},
      {"// before /* opens no block comment",
       "x // y /* z\nJOINTS",
       {"0/1|x // y /* z", "0/1|JOINTS"}},
      {"//* is a line comment", "//* note\nJOINTS", {"32/1|//* note", "0/1|JOINTS"}},
      {"block comment inside a statement",
       "JOINTS /* a */ 1: 0 0 0",
       {"0/1|JOINTS /* a */ 1: 0 0 0"}},
      {"block comment inside a member statement",
       "members M: A /* a note */ B sec= P",
       {"0/1|members M: A /* a note */ B sec= P"}},
      {"blanks behind */ stay", "/* a */   \nJOINTS", {"32/1|/* a */   ", "0/1|JOINTS"}},
      {"/*/ does not close", "/*/ open\n*/\nJOINTS", {"32/1|/*/ open", "32/1|*/", "0/1|JOINTS"}},
      {"statement behind */ with a trailing comment stays whole",
       "/* open\n  text */ 1: 0 0 0 // c\nnext",
       {"32/1|/* open", IN + "/1|  text */ 1: 0 0 0 // c", "0/1|next"}},
      {"two block comments and a statement", "/* a */ /* b */ J", {"0/1|/* a */ /* b */ J"}},
      {"two block comments, no statement", "/* a */ /* b */\nJ", {"32/1|/* a */ /* b */", "0/1|J"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Input in(FT_ULK, c.text);
    // The line count is taken before the marking, so that a line added or removed would show even
    // if the texts happened to agree.
    const int nLin = in.doc->get_nLin();
    in.m.highLight_syntax();
    EXPECT_EQ(in.lines(), c.want);
    EXPECT_EQ(in.doc->get_nLin(), nLin);
    EXPECT_FALSE(in.doc->is_modified()) << "the marking changes no text";
    // A second marking (the next scan) finds nothing more to move.
    in.m.highLight_syntax();
    EXPECT_EQ(in.lines(), c.want);
  }
}

TEST(highLight_syntax, fullLengthLinesStayWhole) {
  const std::string code = std::string(10, ' ') + std::string(170, 'A') + " ";
  const std::string com = "// " + std::string(7, 'c');
  const std::string blc = "/*" + std::string(185, 'c') + "*/";
  ASSERT_EQ((code + com).size(), 191u);
  ASSERT_EQ((blc + " X").size(), 191u);
  Input in(FT_ULK, code + com + "\n" + blc + " X\n");
  int nWar = Msg.get_nWar();
  in.m.highLight_syntax();
  EXPECT_EQ(in.lines(), (std::vector<std::string>{"0/1|" + code + com, "0/1|" + blc + " X"}));
  // The length the document stores must match the text itself, which it would not if a line had
  // been cut without an update.
  for (int i = 0; i < in.doc->get_nLin(); ++i)
    EXPECT_EQ(in.doc->get_len(i), static_cast<int>(std::string(in.doc->get_sLin(i)).size()));
  EXPECT_EQ(Msg.get_nWar(), nWar) << "nothing was cut";
}

TEST(highLight_syntax, blockMarksAreRenewedAndEmptyInputIsLeftAlone) {
  {
    // JOINTS is block 1, and each of the two comments opens another, which makes 3. The five marks
    // set beforehand must shrink to that number and lose their modified state; fnd_modBlc gives 0
    // when no block is modified.
    Input in(FT_ULK, "JOINTS\n// a\n1: 0 0 0\n// b\n2: 5 0 0\n");
    ASSERT_TRUE(in.m.modBlc.resize(5));
    for (int i = 1; i <= 5; ++i) in.m.set_modBlc(i, 1);
    EXPECT_EQ(in.m.highLight_syntax(), 3);
    ASSERT_EQ(in.m.modBlc.nelm(), 3);
    EXPECT_EQ(in.m.fnd_modBlc(), 0) << "every block starts unmodified";
  }
  {
    // Without lines the marking returns before it touches the marks: all three remain, and the
    // second is still found as modified.
    Input in(FT_ULK, "");
    ASSERT_EQ(in.doc->get_nLin(), 0);
    ASSERT_TRUE(in.m.modBlc.resize(3));
    in.m.set_modBlc(2, 1);
    EXPECT_EQ(in.m.highLight_syntax(), 0);
    EXPECT_EQ(in.m.modBlc.nelm(), 3);
    EXPECT_EQ(in.m.fnd_modBlc(), 2);
  }
  {
    Input in(FT_ULK, "// a\nJOINTS");
    // The model must also cope with having no document. The pointer is put back before the input
    // is destroyed, so the model ends with the document it was built with.
    txtDoc* doc = in.m._inpDocPtr;
    in.m._inpDocPtr = nullptr;
    EXPECT_EQ(in.m.highLight_syntax(), 0);
    in.m._inpDocPtr = doc;
  }
}

TEST(highLight_syntax, oneLineAndCodeTest) {
  Input in(FT_ULK, "A // c\nB");
  // Both are passed by address: the index would move on if a line were inserted, and the flag
  // carries an open block comment from one line to the next. Here neither a new line nor a comment
  // line results.
  int i = 0, open = 0;
  EXPECT_EQ(in.m.mark_comLine(FT_ULK, &i, &open), 0) << "a statement line, comment and all";
  EXPECT_EQ(i, 0);
  EXPECT_EQ(in.doc->get_nLin(), 2);
  i = 2;
  EXPECT_EQ(in.m.mark_comLine(FT_ULK, &i, &open), 0) << "past the last line";

  // The end pointer is exclusive. The first three characters are blank, tab and blank, so a range
  // of 3 has no code and a range of 4 takes in the x. An empty or reversed range has none.
  const char* t = " \t x";
  EXPECT_EQ(Model::has_code(t, t + 3), 0);
  EXPECT_EQ(Model::has_code(t, t + 4), 1);
  EXPECT_EQ(Model::has_code(t + 4, t + 3), 0) << "end before start";
  EXPECT_EQ(Model::has_code(t, t), 0);
}

}  // namespace
