// The log's document side: reports cut into log lines without loss, the marked input line,
// the message window's refresh rule, creation and placement, the "msg.log" saved at exit with
// every line, and the abort that saves the edited documents.
#include "foundation/Message_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "../support/tmpEnv.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/docSlots.h"
#include "foundation/lineStyle.h"
#include "foundation/txtDoc.h"
#include "platform/ScriptedHost.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> log_lines() {
  std::vector<std::string> v;
  for (int i = 0; i < Msg.get_numLin(); ++i) v.emplace_back(Msg.get_line(i));
  return v;
}

fs::path make_tmp() {
  char tmpl[] = "/tmp/ulk_msglog_XXXXXX";
  if (!mkdtemp(tmpl)) return {};
  return tmpl;
}

// A frame whose clock the test moves, and a message window that only counts what is done to it.
struct FrameHost : ScriptedHost {
  long long now = 1000000;
  long long clock_ms() override { return now; }
};

struct FakeWin {
  int made = 0, refreshed = 0, carets = 0, focused = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  int linesAtMake = -1;
  bool nestUpdate = false;  // the refresh asks for another update, as a report during one would
  txtDoc* doc = nullptr;
};
FakeWin fw;
int winObj[4];  // stand-ins for window objects; each made window is a new address

txtWin* make_win(txtDoc* d, ulkFrm*) {
  fw.doc = d;
  fw.linesAtMake = d->get_nLin();
  d->inc_numTxtWin();
  return reinterpret_cast<txtWin*>(&winObj[fw.made++ % 4]);
}
int create_win(txtWin*) { return 1; }
void refresh_win(txtWin*) {
  ++fw.refreshed;
  if (fw.nestUpdate) Msg.upd_txtWin();
}
void caret_win(txtWin*) { ++fw.carets; }
void move_win(txtWin*, int x, int y, int cx, int cy) { fw.x = x, fw.y = y, fw.cx = cx, fw.cy = cy; }
void focus_win(txtWin*) { ++fw.focused; }
int hasFocus_win(txtWin*) { return 0; }
void geom(int r[4], int* captionH, int* borderW, int* ctrlBarH) {
  r[0] = 0, r[1] = 0, r[2] = 1000, r[3] = 800;
  *captionH = 20, *borderW = 4, *ctrlBarH = 30;
}

class MessageLog : public ::testing::Test {
 protected:
  FrameHost fh;
  ScopedHost use{fh};
  txtDocHooks dh;
  const txtDocHooks* installed = nullptr;  // the table install_all put in place
  MsgWinHooks wh;

  void SetUp() override {
    dh.make_txtWin = make_win;
    dh.create_txtWin = create_win;
    wh.refresh = refresh_win;
    wh.upd_caret = caret_win;
    wh.move = move_win;
    wh.set_focus = focus_win;
    wh.has_focus = hasFocus_win;
    wh.frame_geom = geom;
    installed = &get_txtDocHooks();
    set_txtDocHooks(&dh);
    set_msgWinHooks(&wh);
    fw = FakeWin();
    clr_exitFlags();
    Msg.clear();
    Msg.set_fileNme("noname");
  }
  void TearDown() override {
    msgWin_closed(get_msgWin());
    set_msgWinHooks(nullptr);
    set_txtDocHooks(installed);
    Msg.clear();
  }
};

}  // namespace

TEST_F(MessageLog, LongReportsAreCutIntoLinesWithoutLoss) {
  std::string blank200(200, 'b');
  blank200[180] = ' ';
  std::string white176(300, 'w');  // white space at 176 and 200: the break is at 176
  white176[176] = ' ';
  white176[200] = ' ';
  struct Case {
    std::string txt;
    std::vector<size_t> lens;
  };
  const Case cases[] = {
      {std::string(400, 'x'), {176, 176, 48}},
      {blank200, {180, 19}},
      {std::string(191, 'y'), {191}},
      {std::string(192, 'y'), {176, 16}},
      {white176, {176, 123}},
  };
  for (const Case& c : cases) {
    Msg.clear();
    Msg.add_txtWin(MSG_WARNING, c.txt.c_str());
    std::vector<std::string> got = log_lines();
    ASSERT_EQ(got.size(), c.lens.size()) << c.txt.size();
    std::string joined;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].size(), c.lens[i]);
      EXPECT_EQ(Msg.get_logDoc()->get_style(int(i)), MSG_WARNING);
      joined += got[i];
    }
    // Only the white space at a break is dropped.
    std::string want = c.txt;
    std::erase(want, ' ');
    std::string have = joined;
    std::erase(have, ' ');
    EXPECT_EQ(have, want);
  }
}

TEST_F(MessageLog, LogIsTheMsgLogDocumentAndMarksTheInputLine) {
  txtDoc* log = Msg.get_logDoc();
  ASSERT_NE(log, nullptr);
  EXPECT_STREQ(log->get_fileName(), "msg.log");
  EXPECT_EQ(log->get_fileType(), FT_MSG);

  // A reader's error marks its line in the current model's input document.
  static txtDoc* inp = nullptr;
  fs::path dir = make_tmp();
  ASSERT_FALSE(dir.empty());
  txtDoc doc((dir / "in.out").string().c_str(), nullptr, 0, FT_OUT);
  doc.add_txt("l0\nl1\nl2", STY_PLAIN);
  doc.set_modified(0);
  inp = &doc;
  ModelHooks saved = modelHooks;
  modelHooks = ModelHooks{};  // a stand-in model: only its input document is reached
  modelHooks.inpDoc = [](const Model*) { return inp; };
  static int model;
  set_curModel(reinterpret_cast<Model*>(&model));
  Msg.set_fileNme("in.i");
  Msg.set_iLin(1);
  Msg.err("bad card");
  set_curModel(nullptr);
  modelHooks = saved;
  EXPECT_EQ(doc.get_style(1), MSG_ERROR);
  EXPECT_EQ(doc.get_style(0), STY_PLAIN);
  EXPECT_EQ(log_lines(), (std::vector<std::string>{"Erruer (in.i 2):", "   bad card"}));
  EXPECT_EQ(log->get_style(0), MSG_ERROR);

  // txt appends to the last line; clear empties the document.
  Msg.txt(" (more)");
  EXPECT_EQ(log_lines().back(), "   bad card (more)");
  Msg.clear();
  EXPECT_EQ(Msg.get_numLin(), 0);
  fs::remove_all(dir);
}

TEST_F(MessageLog, HeadlessTheLogHasNoWindow) {
  fh.frame = false;
  Msg.warn("one");
  Msg.show();
  EXPECT_EQ(fw.made, 0);
  EXPECT_EQ(get_msgWin(), nullptr);
  EXPECT_EQ(Msg.has_focus(), 0);
  EXPECT_EQ(log_lines(), (std::vector<std::string>{"one"}));
}

// Below 10 errors and warnings every report repaints; later only every 25th, and only when
// a second has passed.
TEST_F(MessageLog, RefreshRule) {
  fh.frame = true;
  prg_tick(1);  // the next tick is a second away
  for (int i = 1; i <= 9; ++i) Msg.warn("w");
  EXPECT_EQ(fw.made, 1);
  EXPECT_EQ(fw.refreshed, 9);

  for (int i = 10; i <= 49; ++i) Msg.warn("w");  // 25 among them, but no second has passed
  EXPECT_EQ(fw.refreshed, 9);
  fh.now += 1500;
  Msg.warn("w");  // the 50th
  EXPECT_EQ(fw.refreshed, 10);
  EXPECT_EQ(Msg.get_logDoc()->get_iCurLin(), Msg.get_numLin() - 1);
  for (int i = 51; i <= 74; ++i) Msg.warn("w");
  EXPECT_EQ(fw.refreshed, 10);
  Msg.info("infos are not counted");
  EXPECT_EQ(fw.refreshed, 10);
}

TEST_F(MessageLog, WindowIsMadeOnDemandPlacedAndMadeAgainAfterClosing) {
  Msg.warn("before the frame");
  EXPECT_EQ(fw.made, 0);
  fh.frame = true;
  Msg.warn("first with the frame");
  EXPECT_EQ(fw.made, 1);
  EXPECT_EQ(fw.linesAtMake, 2);  // the earlier report is in the document the window shows
  EXPECT_EQ(fw.doc, Msg.get_logDoc());
  // Bottom quarter of the client area less caption, control bar and borders, 4 pixels in.
  EXPECT_EQ(fw.x, -1);
  EXPECT_EQ(fw.y, 566);
  EXPECT_EQ(fw.cx, 997);
  EXPECT_EQ(fw.cy, 179);

  Msg.warn("again");
  EXPECT_EQ(fw.made, 1);
  msgWin_closed(get_msgWin());  // the user closed it
  Msg.warn("after closing");
  EXPECT_EQ(fw.made, 2);
  EXPECT_NE(get_msgWin(), nullptr);

  Msg.show();
  EXPECT_EQ(fw.focused, 1);
  int before = fw.refreshed;
  Msg.clear();  // repaints the window and says so in the emptied log
  EXPECT_GT(fw.refreshed, before);
  EXPECT_EQ(log_lines(), (std::vector<std::string>{"msg.clear"}));
}

TEST_F(MessageLog, NestedUpdateIsRefusedWithASystemBox) {
  fh.frame = true;
  fw.nestUpdate = true;
  Msg.warn("w");
  ASSERT_EQ(fh.shown.size(), 1u);
  EXPECT_EQ(fh.shown[0].text, "Msg.upd_txtWin() reentry blocked");
  EXPECT_EQ(fh.shown[0].caption, "bug");
  EXPECT_FALSE(fh.shown[0].owned);
  EXPECT_EQ(fw.refreshed, 1);  // the outer update completed
  fw.nestUpdate = false;
  Msg.warn("w");
  EXPECT_EQ(fh.shown.size(), 1u);
}

// ---- at exit ----------------------------------------------------------------------------

TEST(MessageLogDeath, LongLogKeepsEveryLineWhenSavedAtExit) {
  fs::path dir = make_tmp();
  ASSERT_FALSE(dir.empty());
  EXPECT_EXIT(
      {
        if (chdir(dir.c_str()) != 0) std::_Exit(3);
        txtDoc::set_maxLines(321);  // the log fills and spills many times
        Msg.clear();
        for (int i = 0; i < 3000; ++i) Msg.info(("report " + std::to_string(i)).c_str());
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
  std::string want;
  for (int i = 0; i < 3000; ++i)
    want += (i ? "\r\n" : "") + std::string("report ") + std::to_string(i);
  EXPECT_EQ(read_file(dir / "msg.log"), want);
  fs::remove_all(dir);
}

namespace {
// A document that is never destroyed: its destructor would save it at exit whatever the abort
// decided.
txtDoc* lasting_doc(const char* name) {
  alignas(txtDoc) static unsigned char store[2][sizeof(txtDoc)];
  static int n = 0;
  return ::new (store[n++ % 2]) txtDoc(name, nullptr, 0, FT_TXT);
}

// Two documents in the frame's slots, one edited, then an abort whose question gets answer.
[[noreturn]] void abort_with(const fs::path& dir, int answer, bool frame) {
  if (chdir(dir.c_str()) != 0) std::_Exit(3);
  static ScriptedHost h;
  h.frame = frame;
  h.answers = {boxAns::OK, answer};
  set_host(&h);
  txtDoc* edited = lasting_doc((dir / "a.i").string().c_str());
  txtDoc* untouched = lasting_doc((dir / "b.i").string().c_str());
  edited->add_txt("edited", STY_PLAIN);
  set_docSlot(1, edited);
  set_docSlot(4, untouched);
  Msg.abort("fatal");
}

void write(const fs::path& p, const char* s) { std::ofstream(p, std::ios::binary) << s; }
}  // namespace

TEST(MessageLogDeath, AbortSavesEditedDocumentsOnlyOnYes) {
  struct Case {
    int answer;
    bool saved;
  };
  for (Case c : {Case{boxAns::YES, true}, Case{boxAns::NO, false}, Case{boxAns::CANCEL, false}}) {
    fs::path dir = make_tmp();
    ASSERT_FALSE(dir.empty());
    write(dir / "a.i", "orig a");
    write(dir / "b.i", "orig b");
    EXPECT_EXIT(abort_with(dir, c.answer, true), testing::ExitedWithCode(1), "");
    if (c.saved) {
      EXPECT_EQ(read_file(dir / "a.i"), "orig a\r\nedited");
      EXPECT_EQ(read_file(dir / "a.~i"), "orig a");
    } else {
      EXPECT_EQ(read_file(dir / "a.i"), "orig a");
      EXPECT_FALSE(fs::exists(dir / "a.~i"));
    }
    EXPECT_EQ(read_file(dir / "b.i"), "orig b");  // unmodified: never rewritten
    EXPECT_FALSE(fs::exists(dir / "b.~i"));
    fs::remove_all(dir);
  }
}

TEST(MessageLogDeath, HeadlessAbortSavesNothing) {
  fs::path dir = make_tmp();
  ASSERT_FALSE(dir.empty());
  write(dir / "a.i", "orig a");
  write(dir / "b.i", "orig b");
  EXPECT_EXIT(
      {
        if (chdir(dir.c_str()) != 0) std::_Exit(3);
        set_host(nullptr);
        txtDoc* edited = lasting_doc((dir / "a.i").string().c_str());
        edited->add_txt("edited", STY_PLAIN);
        set_docSlot(1, edited);
        Msg.abort("fatal");
      },
      testing::ExitedWithCode(1), "");
  EXPECT_EQ(read_file(dir / "a.i"), "orig a");
  EXPECT_FALSE(fs::exists(dir / "a.~i"));
  fs::remove_all(dir);
}
