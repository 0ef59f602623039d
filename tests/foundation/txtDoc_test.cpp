// Tests of the text document's structure: construction by type, clamped line access, block
// and word at the cursor, log references, window counts and the question before a close.
#include "foundation/txtDoc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/docSlots.h"
#include "foundation/lineStyle.h"
#include "platform/ScriptedHost.h"
#include "tests/support/hookSwap.h"
#include "tests/support/tmpEnv.h"

namespace fs = std::filesystem;

namespace {

// Boxes wrap their text; compare without the breaks.
std::string unwrap(std::string s) {
  // The break goes without a blank in its place, so the expected texts match only if the box keeps
  // the blank at which it wraps.
  std::erase(s, '\n');
  return s;
}

// Members are initialised in order, so installed holds the hook table as it stands once noModel is
// built. A test can then install its own hooks or switch the batch flag without affecting the next
// one.
struct Env : TmpEnv {
  NoModelLayer noModel;  // models here are stand-ins
  const txtDocHooks* installed = &get_txtDocHooks();
  Env() : TmpEnv("txtDoc_test") {}
  ~Env() {
    // Locals die in reverse order: documents declared after Env run their destructors before this,
    // with the test's own hooks and batch flag still in force.
    set_txtDocHooks(installed);
    set_batchRun(0);
  }
};

}  // namespace

TEST(txtDoc, typeFromNameOnlyForModelFormats) {
  Env e;
  std::string beam = e.write("beam.i", "joint 1\n");
  std::string notes = e.write("notes.txt", "n\n");
  txtDoc a(beam.c_str(), nullptr, 1, FT_BYNAME);
  EXPECT_EQ(a.get_fileType(), FT_ULK);
  txtDoc b(notes.c_str(), nullptr, 1, FT_BYNAME);
  // A name that is no model format leaves the requested type as it was; it does not turn into
  // FT_TXT.
  EXPECT_EQ(b.get_fileType(), FT_BYNAME);
  char t[NAME_LEN];
  a.get_sFileType(t);
  EXPECT_STREQ(t, "ULK");
  txtDoc c(nullptr, nullptr, 1, 0);
  EXPECT_STREQ(c.get_fileName(), "noname");
  EXPECT_EQ(c.get_nLin(), 0);
}

TEST(txtDoc, logAndOutputDocumentsStartEmpty) {
  Env e;
  std::string out = e.write("run.o", "old output\nmore\n");
  // The file on disk has two lines, so an empty document shows that the type kept it from being
  // read. The FT_TXT document below reads the same file as the counter-check.
  for (int type : {FT_MSG, FT_OUT}) {
    txtDoc d(out.c_str(), nullptr, 1, type);
    EXPECT_EQ(d.get_nLin(), 0) << type;
    EXPECT_EQ(d.get_sLin(0), nullptr);
  }
  txtDoc t(out.c_str(), nullptr, 1, FT_TXT);
  EXPECT_EQ(t.get_nLin(), 2);
}

TEST(txtDoc, missingFileIsReportedByTheOpenOnly) {
  Env e;
  int w0 = Msg.get_nWar();
  txtDoc d((e.dir / "none.txt").c_str(), nullptr, 1, FT_TXT);
  EXPECT_EQ(d.get_nLin(), 0);
  EXPECT_EQ(Msg.get_nWar(), w0 + 1);  // fOpen's warning, no "Cannot read file"
  EXPECT_TRUE(get_exitFlags() & EXIT_OPEN);
  // The exit flags are global; left set, they would carry over into later tests.
  clr_exitFlags();
}

TEST(txtDoc, lineIndexesAreClamped) {
  Env e;
  std::string body;
  for (int i = 0; i < 10; ++i)
    body += "line" + std::to_string(i) + (i == 3 ? "  long one" : "") + "\n";
  std::string p = e.write("ten.txt", body);
  txtDoc d(p.c_str(), nullptr, 1, FT_TXT);
  ASSERT_EQ(d.get_nLin(), 10);
  EXPECT_STREQ(d.get_sLin(100), "line9");
  EXPECT_STREQ(d.get_sLin(-5), "line0");
  EXPECT_EQ(d.get_len(100), 5);
  EXPECT_EQ(d.get_style(4), STY_PLAIN);
  EXPECT_EQ(d.get_strPtr(9)->len(), 5);
  int len = -1, style = -1;
  EXPECT_STREQ(d.get_sLin(3, &len, &style), "line3  long one");
  EXPECT_EQ(len, 15);
  EXPECT_EQ(style, STY_PLAIN);
  EXPECT_EQ(d.get_maxLen(), 15);
  EXPECT_STREQ(d.get_curLin(), "line0");
  EXPECT_EQ(d.get_curBlc(), 0);
  EXPECT_FALSE(d.lastLin_empty());

  // Without lines there is nothing to clamp to: text and line pointers come back null and lengths
  // 0, so callers must test for null even though indexes are clamped.
  txtDoc empty(nullptr, nullptr, 1, 0);
  EXPECT_EQ(empty.get_sLin(100), nullptr);
  EXPECT_EQ(empty.get_len(0), 0);
  EXPECT_EQ(empty.get_curLin(), nullptr);
  EXPECT_EQ(empty.get_strPtr(0), nullptr);
  EXPECT_EQ(empty.get_maxLen(), 0);
}

TEST(txtDoc, blockIsNormalisedAndCut) {
  Env e;
  std::string p = e.write("blk.txt", "0123456789abcdef\nshort\nABCDEFGHIJKLMN\nx\ny\nz\n");
  txtDoc d(p.c_str(), nullptr, 1, FT_TXT);
  // The arguments are column, line, column, line. The corners may come in either order and are
  // stored with the smaller values first: 10,5 to 2,3 becomes 2,3,10,5.
  d.set_blk(10, 5, 2, 3);
  EXPECT_EQ(d.has_block(), 1);
  const int* b = d.get_blk();
  EXPECT_EQ(b[0], 2);
  EXPECT_EQ(b[1], 3);
  EXPECT_EQ(b[2], 10);
  EXPECT_EQ(b[3], 5);
  // Both corners stand in column 4, so the block has no width and counts as none, although it
  // spans lines.
  d.set_blk(4, 0, 4, 3);
  EXPECT_EQ(d.has_block(), 0);
  d.set_blk(-3, 2, 5, 40);  // bottom beyond the document is lowered
  EXPECT_EQ(d.has_block(), 1);
  d.set_blk(12, 50, -2, -1);
  EXPECT_EQ(d.has_block(), 1);
  EXPECT_EQ(d.get_blk()[0], 0);
  EXPECT_EQ(d.get_blk()[1], 0);
  // The bottom, given as 50, is cut to 6: the line count, one past the last index 5.
  EXPECT_EQ(d.get_blk()[3], 6);

  // The right column is exclusive: 3 to 8 yields five characters, "34567". In "short" the text
  // ends at column 5, so only "rt" is left.
  d.set_blk(3, 0, 8, 2);
  int n = 0;
  const char* s = d.get_sLinBlk(0, &n);
  EXPECT_EQ(std::string(s, n), "34567");
  s = d.get_sLinBlk(1, &n);
  EXPECT_EQ(std::string(s, n), "rt");
  d.set_blk(6, 0, 9, 2);
  EXPECT_EQ(d.get_sLinBlk(1, &n), nullptr);  // the line ends before the block
  EXPECT_EQ(n, 0);
  char dest[128];
  d.set_blk(10, 0, 300, 1);
  EXPECT_EQ(d.get_blkStr(dest), 1);
  EXPECT_STREQ(dest, "abcdef");
  d.set_blk(0, 0, 0, 0);
  EXPECT_EQ(d.get_blkStr(dest), 0);
}

TEST(txtDoc, wordAtTheCursor) {
  Env e;
  // The hex escape ends at z because z is no hex digit; a letter from a to f there would become
  // part of the escape and change the byte.
  std::string p = e.write("w.txt", "joint J12,3 4\x01z\n");
  txtDoc d(p.c_str(), nullptr, 0, FT_TXT);
  char w[128];
  struct {
    int col;
    const char* want;
  } cases[] = {{0, "joint"}, {2, "int"}, {6, "J12"}, {5, ""}, {10, "3"},
               {12, "4"},    {13, ""},   {14, "z"},  {40, ""}};
  for (auto& c : cases) {
    d.go_lin(0, c.col, 0);
    ASSERT_EQ(d.get_iCurCol(), c.col);
    // The return value is the word's first character, and 0 for an empty word, which is what
    // want[0] gives for "".
    EXPECT_EQ(d.get_word(w), c.want[0]) << c.col;
    EXPECT_STREQ(w, c.want) << c.col;
  }
  d.go_lin(0, 0, 0);
  std::string longWord(150, 'q');
  std::string q = e.write("long.txt", longWord + "\n");
  txtDoc l(q.c_str(), nullptr, 0, FT_TXT);
  EXPECT_EQ(l.get_word(w), 'q');
  // The result is cut to 127 characters, which with the terminator fill the 128 bytes of w.
  EXPECT_EQ(std::string(w), std::string(127, 'q'));
}

// Reads back the prefix the log writes before a report about an input line.
TEST(txtDoc, msgRefReadsTheReportPrefix) {
  Env e;
  std::string p = e.write("log.txt",
                          "Erruer (frame.i 12, 5):\n"
                          "Warning (a b.i 3):\n"
                          "Error (frame.i 0):\n"
                          "Error ( 12):\n"
                          "Error (x.i 7, ):\n"
                          "no reference here\n"
                          "Error (frame.i 4):\n");
  txtDoc d(p.c_str(), nullptr, 0, FT_TXT);
  for (int i = 0; i < d.get_nLin(); ++i)
    d.get_strPtr(i)->set_style(i == 6 ? STY_WARNING : STY_ERROR);
  struct {
    int line;
    int ok;
    const char* file;
    int lin, col;
  } cases[] = {{0, 1, "frame.i", 11, 5}, {1, 1, "a b.i", 2, 1}, {2, 0, "", 0, 0},
               {3, 0, "", 0, 0},         {4, 0, "", 0, 0},      {5, 0, "", 0, 0}};
  for (auto& c : cases) {
    char file[PATH_LEN] = "junk";
    int lin = -9, col = -9;
    EXPECT_EQ(d.get_msgRef(c.line, file, &lin, &col, 2), c.ok) << c.line;
    if (c.ok) {
      EXPECT_STREQ(file, c.file) << c.line;
      EXPECT_EQ(lin, c.lin) << c.line;
      EXPECT_EQ(col, c.col) << c.line;
    }
  }
  char file[PATH_LEN];
  int lin, col;
  // The last argument is a mask for the line's style: 2 alone refuses this warning line, and
  // adding 16 admits it.
  EXPECT_EQ(d.get_msgRef(6, file, &lin, &col, 2), 0);  // style outside the mask
  EXPECT_EQ(d.get_msgRef(6, file, &lin, &col, 16 | 2), 1);
}

// ---- window links ---------------------------------------------------------------------

namespace {
// One record shared by the tests that install recordingHooks. scanned counts only the calls that
// pass 0 as the flag.
struct Calls {
  std::vector<std::string> recFil;
  int closeUnused = 0;
  int scanned = 0;
  int created = 0;
} calls;
// Only the address is used, cast to a window or model pointer to have something non-null; nothing
// may read through it.
char fakeWin;
txtDocHooks recordingHooks() {
  // Building the table also clears the record, so counts from an earlier test do not leak in.
  calls = Calls();
  txtDocHooks h;
  h.reg_recFil = [](ulkFrm*, const char* n) { calls.recFil.push_back(n); };
  h.close_unused = [](ulkFrm*) { ++calls.closeUnused; };
  h.set_scanned = [](Model*, int f) { calls.scanned += f == 0; };
  return h;
}
}  // namespace

TEST(txtDoc, windowCountsAskTheFrameToCleanUp) {
  Env e;
  // The table is static because its address is installed: a plain local would be gone before Env's
  // destructor puts the former hooks back.
  static txtDocHooks h = recordingHooks();
  set_txtDocHooks(&h);
  std::string p = e.write("a.txt", "a\n");
  txtDoc d(p.c_str(), nullptr, 0, FT_TXT);
  d.inc_numTxtWin();
  d.inc_numPltWin();
  // A plot window closes while the text window is still counted, so no clean-up is asked for; that
  // comes when the last window goes.
  d.dec_numPltWin();
  EXPECT_EQ(calls.closeUnused, 0);
  d.dec_numTxtWin();
  EXPECT_EQ(calls.closeUnused, 1);
  ASSERT_EQ(calls.recFil.size(), 1u);
  EXPECT_EQ(calls.recFil[0], p);

  // Counting below zero is reported as a bug, one for each call, and the counts stay at 0.
  int b0 = Msg.get_nBug();
  d.dec_numTxtWin();
  d.dec_numPltWin();
  EXPECT_EQ(Msg.get_nBug(), b0 + 2);
  EXPECT_EQ(d.get_numTxtWin(), 0);
  EXPECT_EQ(d.get_numPltWin(), 0);

  // A modified document is not offered as a recent file; the log never asks.
  d.set_modified(1);
  d.inc_numTxtWin();
  d.dec_numTxtWin();
  EXPECT_EQ(calls.recFil.size(), 1u);
  EXPECT_EQ(calls.closeUnused, 2);
  d.set_modified(0);
  txtDoc log("msg.log", nullptr, 0, FT_MSG);
  log.inc_numTxtWin();
  log.dec_numTxtWin();
  EXPECT_EQ(calls.closeUnused, 2);

  // While a frame is being torn down windows count themselves out no more.
  ScriptedHost sh;
  sh.frame = true;
  ScopedHost scope(sh);
  d.inc_numTxtWin();
  d.dec_numTxtWin();
  // The increment took the count from 0 to 1; the decrement left it there and called no hook.
  EXPECT_EQ(d.get_numTxtWin(), 1);
  EXPECT_EQ(calls.closeUnused, 2);
}

TEST(txtDoc, windowsAreMadeThroughTheInstalledFactories) {
  Env e;
  ScriptedHost sh;
  ScopedHost scope(sh);
  txtDoc d(nullptr, nullptr, 0, 0);
  EXPECT_EQ(d.new_txtWin(), nullptr);  // headless: no window can be made
  EXPECT_EQ(d.new_pltWin(), nullptr);
  // Two windows failed but only one box appeared: a missing text window factory returns null
  // silently, a missing plot window is announced.
  ASSERT_EQ(sh.shown.size(), 1u);
  EXPECT_EQ(unwrap(sh.shown[0].text), "Could not create plot window");

  static txtDocHooks h;
  h.make_txtWin = [](txtDoc* doc, ulkFrm*) {
    // The factory does the counting itself, so the count of 1 below comes from here and not from
    // new_txtWin.
    doc->inc_numTxtWin();
    return reinterpret_cast<txtWin*>(&fakeWin);
  };
  // Returning 0 reports a failed creation: the box is shown, yet new_txtWin still returns the
  // pointer and the count stays at 1.
  h.create_txtWin = [](txtWin*) { return 0; };
  set_txtDocHooks(&h);
  EXPECT_EQ(d.new_txtWin(), reinterpret_cast<txtWin*>(&fakeWin));
  EXPECT_EQ(d.get_numTxtWin(), 1);
  ASSERT_EQ(sh.shown.size(), 2u);
  EXPECT_EQ(unwrap(sh.shown[1].text), "Could not create text window");
}

TEST(txtDoc, modifyingAModelInputAsksForANewScan) {
  Env e;
  static txtDocHooks h = recordingHooks();
  set_txtDocHooks(&h);
  Model* m = reinterpret_cast<Model*>(&fakeWin);
  txtDoc in(nullptr, nullptr, 0, FT_ULK);
  in.set_model(m);
  in.set_modified(1);
  EXPECT_EQ(calls.scanned, 1);
  txtDoc txt(nullptr, nullptr, 0, FT_TXT);
  txt.set_model(m);
  txt.set_modified(1);
  txtDoc noModel(nullptr, nullptr, 0, FT_SACS);
  noModel.set_modified(1);
  // Both conditions are needed: the text document has a model but is no model input, and the other
  // is an input type without a model.
  EXPECT_EQ(calls.scanned, 1);
  // A document still modified at destruction is saved, and these have no file of their own, so the
  // mark is cleared first.
  for (txtDoc* d : {&in, &txt, &noModel}) d->set_modified(0);
}

// ---- closing ---------------------------------------------------------------------------

TEST(txtDoc, querySaveAsksOnlyForTheLastWindowOfAModifiedInput) {
  Env e;
  std::string p = e.write("in.i", "a\n");
  ScriptedHost sh;
  ScopedHost scope(sh);
  txtDoc d(p.c_str(), nullptr, 0, FT_ULK);
  d.inc_numTxtWin();
  EXPECT_EQ(d.query_save(), 1);  // unmodified
  d.add_txt("b", STY_PLAIN);
  d.inc_numPltWin();
  EXPECT_EQ(d.query_save(), 1);  // one of two windows
  EXPECT_TRUE(sh.shown.empty());
  d.dec_numPltWin();

  // Answers are used up in order, one per question: the first two calls keep the window, the third
  // saves and lets it close.
  sh.answers = {boxAns::CANCEL, boxAns::NONE, boxAns::YES};
  EXPECT_EQ(d.query_save(), 0);
  EXPECT_EQ(d.query_save(), 0);  // a question not answered keeps the window too
  EXPECT_TRUE(d.is_modified());
  ASSERT_EQ(sh.shown.size(), 2u);
  EXPECT_EQ(unwrap(sh.shown[0].text), p + " has changed. Save file before closing?");
  EXPECT_EQ(d.query_save(), 1);
  EXPECT_FALSE(d.is_modified());
  EXPECT_EQ(read_file(p), "a\nb\n");

  d.add_txt("c", STY_PLAIN);
  sh.answers = {boxAns::NO};
  EXPECT_EQ(d.query_save(), 1);
  // No clears the mark without writing; otherwise the destructor would save the very edits the
  // user gave up.
  EXPECT_FALSE(d.is_modified());
  EXPECT_EQ(read_file(p), "a\nb\n");

  // A Yes whose save fails keeps the window, so the edits are not dropped.
  txtDoc full("/dev/full", nullptr, 0, FT_TXT);
  // On Linux each write to /dev/full fails for lack of space, so the save fails although the file
  // opens.
  full.add_txt("x", STY_PLAIN);
  full.inc_numTxtWin();
  sh.answers = {boxAns::YES};
  EXPECT_EQ(full.query_save(), 0);
  EXPECT_TRUE(full.is_modified());
  full.set_modified(0);
}

TEST(txtDoc, outputLogAndBatchRunSaveWithoutAsking) {
  Env e;
  ScriptedHost sh;
  ScopedHost scope(sh);
  std::string out = (e.dir / "run.o").string();
  txtDoc o(out.c_str(), nullptr, 0, FT_OUT);
  o.inc_numTxtWin();
  o.add_txt("result", STY_PLAIN);
  EXPECT_EQ(o.query_save(), 1);
  // A document built from nothing gets no line end after its last line, whereas one loaded from a
  // file that had it keeps it.
  EXPECT_EQ(read_file(out), "result");

  std::string notes = e.write("notes.txt", "x\n");
  txtDoc d(notes.c_str(), nullptr, 0, FT_TXT);
  d.inc_numTxtWin();
  d.add_txt("y", STY_PLAIN);
  set_batchRun(1);
  EXPECT_EQ(d.query_save(), 1);
  EXPECT_EQ(read_file(notes), "x\ny\n");
  EXPECT_TRUE(sh.shown.empty());
  set_batchRun(0);
}

// The model a batch run was given stays as the user wrote it: neither closing its window nor
// deleting its document writes it, whatever the run changed in memory.
TEST(txtDoc, batchRunNeverWritesItsModel) {
  Env e;
  ScriptedHost sh;
  ScopedHost scope(sh);
  const std::string text = "units: m  // metres\n";
  std::string in = e.write("m.i", text);
  set_batchRun(1);
  {
    // The inner scope makes the destructor run while the batch flag is still set; the second scope
    // repeats the edit with the flag off, to show that the flag alone held back the write.
    txtDoc d(in.c_str(), nullptr, 0, FT_ULK);
    d.inc_numTxtWin();
    d.add_txt("y", 1);
    EXPECT_EQ(d.query_save(), 1) << "the window may close";
    EXPECT_EQ(read_file(in), text);
  }
  EXPECT_EQ(read_file(in), text) << "nor at deletion";
  set_batchRun(0);
  {
    txtDoc d(in.c_str(), nullptr, 0, FT_ULK);
    d.add_txt("y", 1);
  }
  EXPECT_EQ(read_file(in), "units: m  // metres\ny\n") << "outside a batch run the deletion saves";
  EXPECT_TRUE(sh.shown.empty());
}

TEST(txtDoc, destructionSavesAModifiedDocument) {
  Env e;
  std::string p = e.write("keep.txt", "one\ntwo\n");
  {
    txtDoc d(p.c_str(), nullptr, 0, FT_TXT);
    d.add_txt("three", STY_PLAIN);
  }
  EXPECT_EQ(read_file(p), "one\ntwo\nthree\n");
}

// The abort's "save edited files?" saves each modified document in the frame's slots, the
// file on disk kept as its "~" backup.
TEST(txtDoc, abortSaverKeepsABackup) {
  Env e;
  std::string p = e.write("frame.i", "old\n");
  txtDoc d(p.c_str(), nullptr, 0, FT_ULK);
  txtDoc clean(e.write("c.i", "c\n").c_str(), nullptr, 0, FT_ULK);
  d.add_txt("new", STY_PLAIN);
  set_docSlot(0, &d);
  set_docSlot(1, &clean);
  EXPECT_EQ(save_modifiedDocs(), 1);
  // The slots are global and hold pointers to these locals, so they must be emptied before the
  // documents go out of scope.
  set_docSlot(0, nullptr);
  set_docSlot(1, nullptr);
  EXPECT_EQ(read_file(p), "old\nnew\n");
  // The backup mark goes in front of the extension: frame.i is kept as frame.~i. The unmodified
  // document is not saved and so gets no backup.
  EXPECT_EQ(read_file(e.dir / "frame.~i"), "old\n");
  EXPECT_FALSE(fs::exists(e.dir / "c.~i"));
}
