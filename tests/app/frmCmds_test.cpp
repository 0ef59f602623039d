// The frame commands' logic without a window: settings file, recent list, Tile and Cascade,
// the command table's enablers, playback lines, the SACS listing scan and the List dispatcher.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/BatchHost.h"
#include "app/cmdTable.h"
#include "app/frmEnabler.h"
#include "app/iniFil.h"
#include "app/listCmd.h"
#include "app/playback.h"
#include "app/recentList.h"
#include "app/runDriver.h"
#include "app/sacsScan.h"
#include "app/winArrange.h"
#include "appTest.h"
#include "batchRunTest.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/desk/frmCmd.h"
#include "foundation/lineStyle.h"
#include "foundation/desk/recIds.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"
#include "model/lisMode.h"
#include "platform/ScriptedHost.h"

namespace {

std::string docText(txtDoc* d) {
  std::string s;
  for (int i = 0; d && i < d->get_nLin(); ++i) s += std::string(d->get_sLin(i)) + "\n";
  return s;
}

std::string logText() {
  std::string s;
  for (int i = 0; i < Msg.get_numLin(); ++i) s += std::string(Msg.get_line(i)) + "\n";
  return s;
}

struct StaHost : ScriptedHost {
  std::vector<std::string> sta;
  void set_staMsg(const char* t) override { sta.emplace_back(t ? t : ""); }
};

}  // namespace

// ------------------------------------------------------------------------------ settings

TEST(iniFil, rectangleIsPulledOntoTheScreen) {
  struct Case {
    FrmRect in, want;
  } cases[] = {
      {{-50, 20, 300, 400}, {0, 20, 300, 400}},          // left 0, width 300, top 20, height 380
      {{10, 10, 20, 20}, {10, 10, 110, 110}},            // at least 100 square
      {{2000, 900, 2500, 1200}, {924, 668, 1024, 768}},  // off right and bottom
      {{0, 0, 1024, 768}, {0, 0, 1024, 768}},
  };
  for (const Case& c : cases) EXPECT_EQ(clamp_frmRect(c.in, 1024, 768), c.want);
}

// The program-wide settings back at their defaults.
void reset_settings() {
  set_record(0);
  set_vertUp('Z');
  set_arrSiz(10);
  set_inpDir("");
  set_outDir("");
  set_inpTypIdx(1);
  set_outTypIdx(1);
}

struct IniDoc : ::testing::Test {
  TmpDir dir{"ulk_ini"};
  std::string path = (dir.path / "ulk.ini").string();
  txtDoc* open() { return new_txtDoc(path.c_str(), nullptr, 0, FT_INI); }
  void TearDown() override { reset_settings(); }
};

TEST_F(IniDoc, recentListIsCutAtTenAndAtAnEmptyLine) {
  std::string text = "[recent]\n";
  for (int i = 0; i < 12; ++i)
    text += "&" + std::to_string(i % 10) + " f" + std::to_string(i) + ".i\n";
  writeFile(path, text);
  txtDoc* d = open();
  IniSett s;
  rea_iniFil(d, &s, 1);
  ASSERT_EQ(s.recent.size(), 10u);
  EXPECT_EQ(s.recent[9], "&9 f9.i");
  d->set_modified(0);
  del_txtDoc(d);

  writeFile(path, "[recent]\n&0 a.i\n\n&1 b.i\n");
  d = open();
  rea_iniFil(d, &s, 1);
  EXPECT_EQ(s.recent, std::vector<std::string>{"&0 a.i"});
  d->set_modified(0);
  del_txtDoc(d);
}

// Without a file: start, close, start. The first read must not put [recent] at the top, or
// the write would cut every section after it.
TEST_F(IniDoc, settingsSurviveARestartWithoutAFile) {
  txtDoc* d = open();
  IniSett s;
  rea_iniFil(d, &s, 1);
  EXPECT_FALSE(get_record());
  EXPECT_FALSE(s.hasRect);
  set_record(1);
  set_vertUp('Y');
  set_arrSiz(25);
  set_inpDir("/in dir");
  set_outDir("/out");
  set_inpTypIdx(4);
  set_outTypIdx(3);
  s.recent = {"&0 /m/b.i", "&1 /m/a.i"};
  FrmRect r{5, 6, 700, 500};
  wri_iniFil(d, &r, s);
  del_txtDoc(d);  // saved

  const std::string text = readFile(path);
  EXPECT_EQ(text.rfind("[recent]"), text.find("[recent]"));
  EXPECT_EQ(text.substr(text.find("[recent]")), "[recent]\r\n&0 /m/b.i\r\n&1 /m/a.i")
      << "recent stays last";

  reset_settings();
  d = open();
  IniSett back;
  rea_iniFil(d, &back, 1);
  EXPECT_TRUE(get_record());
  EXPECT_EQ(get_vertUp(), 'Y');
  EXPECT_EQ(get_arrSiz(), 25);
  EXPECT_STREQ(get_inpDir(), "/in dir");
  EXPECT_STREQ(get_outDir(), "/out");
  EXPECT_EQ(get_inpTypIdx(), 4);
  EXPECT_EQ(get_outTypIdx(), 3);
  EXPECT_EQ(back.recent, s.recent);
  ASSERT_TRUE(back.hasRect);
  EXPECT_EQ(back.rect, r);
  d->set_modified(0);
  del_txtDoc(d);
}

TEST_F(IniDoc, handWrittenSectionsAfterRecentAreLostAndOffScreenRectKept) {
  writeFile(path, "[window]\nmain=1 2 300 400\n[recent]\n&0 a.i\n[mine]\nk=1\n");
  txtDoc* d = open();
  IniSett s;
  rea_iniFil(d, &s, 1);
  FrmRect off{-20, 5, 400, 400};
  wri_iniFil(d, &off, s);
  del_txtDoc(d);
  const std::string text = readFile(path);
  EXPECT_FALSE(has(text, "[mine]"));
  EXPECT_TRUE(has(text, "main=1 2 300 400"));
  EXPECT_TRUE(has(text, "[recent]\n&0 a.i")) << "line ends as read";
}

TEST_F(IniDoc, recordingNeedsAOne) {
  for (const char* v : {"0", "", "yes", "1"}) {
    writeFile(path, std::string("[tool]\nrecord=") + v + "\n");
    txtDoc* d = open();
    IniSett s;
    set_record(1);
    rea_iniFil(d, &s, 0);
    EXPECT_EQ(get_record(), !std::strcmp(v, "1")) << v;
    EXPECT_FALSE(d->is_modified()) << "a read without create leaves the document";
    del_txtDoc(d);
  }
}

// ------------------------------------------------------------------------------ recent list

TEST(recentList, newestFirstWithoutDuplicatesOrOutputs) {
  recentList l;
  EXPECT_EQ(l.reg("a.i"), 1);
  l.reg("b.i");
  EXPECT_EQ(l.texts(), (std::vector<std::string>{"&0 b.i", "&1 a.i"}));
  l.reg("a.i");
  EXPECT_EQ(l.texts(), (std::vector<std::string>{"&0 a.i", "&1 b.i"}));
  for (const char* n : {"x.out", "help_gen.txt", "", " lead.i"}) EXPECT_EQ(l.reg(n), 0) << n;
  EXPECT_EQ(l.size(), 2);
  l.del("a.i");
  EXPECT_EQ(l.texts(), std::vector<std::string>{"&0 b.i"});
}

TEST(recentList, fullListKeepsTenWhenMovingAndDropsTheOldestWhenAdding) {
  recentList l;
  for (int i = 0; i < RECENT_MAX_ENTRIES; ++i) l.add(("f" + std::to_string(i)).c_str());
  ASSERT_EQ(l.size(), 10);
  l.add("f4");  // listed: moves to the top
  EXPECT_EQ(l.size(), 10);
  EXPECT_EQ(l.name(0), "f4");
  EXPECT_EQ(l.name(9), "f0");
  l.add("new");
  EXPECT_EQ(l.size(), 10);
  EXPECT_EQ(l.find("f0"), -1);
  EXPECT_EQ(l.text(9), "&9 f1");
  EXPECT_EQ(recentList::id(0), CM_FILERECENT);
  EXPECT_EQ(recentList::id(9), CM_FILERECENT_LAST);

  recentList back;
  back.load(l.texts());
  EXPECT_EQ(back.texts(), l.texts());
}

// ------------------------------------------------------------------------------ arrangement

TEST(winArrange, tileGridsOfTheOtherWindows) {
  struct Case {
    int n, w, h;
    std::vector<ArrRect> want;
  } cases[] = {
      {3, 1000, 500, {{0, 0, 333, 500}, {333, 0, 333, 500}, {666, 0, 333, 500}}},
      {4,
       1000,
       500,
       {{0, 0, 500, 250}, {500, 0, 500, 250}, {0, 250, 500, 250}, {500, 250, 500, 250}}},
      {5,
       1000,
       500,
       {{0, 0, 333, 250},
        {333, 0, 333, 250},
        {666, 0, 333, 250},
        {0, 250, 500, 250},
        {500, 250, 500, 250}}},
      // A tall area: the grid comes out 2 x 4 for six windows, a row too many.
      {6,
       400,
       1300,
       {{0, 0, 200, 325},
        {200, 0, 200, 325},
        {0, 325, 200, 325},
        {200, 325, 200, 325},
        {0, 650, 200, 325},
        {200, 650, 200, 325}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    std::vector<ArrChild> kids(static_cast<size_t>(c.n));
    auto out = tile_rects({0, 0, c.w, c.h}, kids);
    ASSERT_EQ(out.size(), c.want.size());
    for (size_t i = 0; i < out.size(); ++i) {
      EXPECT_TRUE(out[i].moved);
      EXPECT_EQ(out[i].rect, c.want[i]) << i;
    }
  }
}

TEST(winArrange, tileGivesTheLogTheBottomFifthAndOutputsTheFifthAbove) {
  std::vector<ArrChild> kids = {
      {ARR_OTHER, false}, {ARR_MSG, false}, {ARR_OUT, false}, {ARR_OTHER, true}};
  auto out = tile_rects({0, 0, 1000, 500}, kids);
  EXPECT_EQ(out[1].rect, (ArrRect{0, 400, 1000, 100}));
  EXPECT_EQ(out[2].rect, (ArrRect{0, 299, 1000, 100}));
  EXPECT_EQ(out[0].rect, (ArrRect{0, 0, 1000, 298}));
  EXPECT_FALSE(out[3].moved) << "hidden windows stay";
}

TEST(winArrange, cascadeStacksOverTheLogStrip) {
  std::vector<ArrChild> kids = {{ARR_MSG, false}, {ARR_OTHER, false}, {ARR_OUT, false}};
  auto out = cascade_rects({0, 0, 1000, 500}, 20, kids);
  EXPECT_EQ(out[0].rect, (ArrRect{4, 404, 992, 92}));
  EXPECT_EQ(out[1].rect, (ArrRect{0, 0, 960, 363}));
  EXPECT_EQ(out[2].rect, (ArrRect{23, 17, 960, 363}));
}

TEST(winArrange, aChildBeyondAShrunkAreaComesBackInside) {
  struct Case {
    ArrRect in, out;
  } cases[] = {
      {{10, 20, 100, 80}, {10, 20, 100, 80}},     // inside: untouched
      {{350, 20, 100, 80}, {300, 20, 100, 80}},   // beyond the right edge: moved in
      {{10, 250, 100, 80}, {10, 220, 100, 80}},   // beyond the bottom: moved up
      {{50, 40, 600, 500}, {0, 0, 400, 300}},     // larger than the area: cut to it
      {{-30, -10, 100, 80}, {0, 0, 100, 80}},     // above and left of it
  };
  for (const Case& c : cases) EXPECT_EQ(fit_inside(c.in, 400, 300), c.out) << c.in.x << " " << c.in.y;
}

TEST(winArrange, nextGoesRoundTheRing) {
  EXPECT_EQ(next_inRing({true}, 0), 0) << "a single child keeps the focus";
  EXPECT_EQ(next_inRing({true, false, true}, 0), 2);
  EXPECT_EQ(next_inRing({true, false, true}, 2), 0);
  EXPECT_EQ(next_inRing({}, 0), -1);
}

// ------------------------------------------------------------------------------ command table

TEST(cmdTable, enablersFollowTheState) {
  FrmState none;
  for (int ce : {CE_MODEL, CE_FILESAVE, CE_FILESAVEAS, CE_EDITFIND, CE_MSGNAV, CE_GRUPS, CE_MEMSTF,
                 CE_RESULTS, CE_WINDOW, CE_HASLINES})
    EXPECT_FALSE(frm_enabled(ce, none)) << ce;
  EXPECT_TRUE(frm_enabled(CE_NONE, none));

  FrmState m;
  m.model = true;
  EXPECT_TRUE(frm_enabled(CE_MODEL, m));
  EXPECT_TRUE(frm_enabled(CE_FILESAVEAS, m));
  EXPECT_FALSE(frm_enabled(CE_FILESAVE, m)) << "nothing modified";
  EXPECT_FALSE(frm_enabled(CE_RESULTS, m)) << "results need a solve";
  EXPECT_FALSE(frm_enabled(CE_MEMSTF, m)) << "stiffness needs a scan";
  EXPECT_FALSE(frm_enabled(CE_GRUPS, m));
  m.inpType = FT_STRUCAD;
  m.scanned = m.solved = m.inpModified = true;
  for (int ce : {CE_GRUPS, CE_MEMSTF, CE_RESULTS, CE_FILESAVE}) EXPECT_TRUE(frm_enabled(ce, m));

  FrmState logOnly;  // only the message log is current and modified
  logOnly.doc = true;
  EXPECT_FALSE(frm_enabled(CE_FILESAVE, logOnly));
  logOnly.docModified = true;
  EXPECT_TRUE(frm_enabled(CE_FILESAVE, logOnly));
}

TEST(cmdTable, keysItemsAndHintsAsTheTableGivesThem) {
  EXPECT_STREQ(find_frmAction(CM_FILEPRINT)->text, "&Print...\tCtrl+P");
  EXPECT_STREQ(find_frmAction(CM_RUNTOPOS)->text, "&To current position\tF4");
  for (const FrmKey& k : frm_keys()) {
    EXPECT_STRNE(k.key, "Ctrl+P");
    EXPECT_STRNE(k.key, "F4");
    EXPECT_NE(find_frmAction(k.id), nullptr) << k.key;
  }
  EXPECT_EQ(frm_keys().size(), 21u);
  EXPECT_STREQ(cmd_hint(CM_VIEWROTATE), "Rotate  view");
  EXPECT_STREQ(cmd_hint(CM_FILERECENT), "Select recent file");
  EXPECT_STREQ(cmd_hint(CM_WINTILE), "");
  EXPECT_NE(CM_EDITCUT, CM_FILERECENT_LAST) << "Cut would open the tenth recent file";
  // Nobody answers these: they stay greyed.
  for (int id : {CM_EDITCUT, CM_EDITCOPY, CM_EDITPASTE, CM_ADDJOINT, CM_DELMEMBER, CM_LISTMEMANGLE,
                 CM_LISTMEMDIS, CM_LISTTOOUTPUT, CM_TOOLANGLE})
    EXPECT_EQ(find_frmAction(id)->owner, cmdOwner::NONE) << id;
  std::vector<int> seen;
  for (const FrmAction& a : frm_actions()) {
    if (!a.id) continue;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), a.id), 0) << a.id;
    seen.push_back(a.id);
    // Every List item the frame answers reaches the dispatcher's table, but Constants and
    // Sys Info, which have handlers of their own.
    if (a.id >= CM_LISTMEMINC && a.id <= CM_LISTCONST && a.owner == cmdOwner::FRAME &&
        a.id != CM_LISTCONST && a.id != CM_LISTSYSINFO) {
      EXPECT_NE(find_listRep(a.id), nullptr) << a.id;
    }
  }
  // File 8, Edit 7, Add 5, Delete 5, Run 6, List 31, View 12, Show 5, Tool 5, Window 10, Help 4.
  EXPECT_EQ(seen.size(), 98u);
}

// ------------------------------------------------------------------------------ playback

TEST(playback, linesOfBothForms) {
  struct Case {
    const char* line;
    int result;
    unsigned id;
    char kind;
    const char* title;
    const char* args;
  } cases[] = {
      {"x 211 f model.i", PLAY_OK, CM_RUNSCAN, 'f', "model.i", ""},
      {"x 1066 t a.i 65 17 // 0x41 {A}", PLAY_OK, REC_KEY, 't', "a.i", "65 17"},
      {"x 211 f", PLAY_MISSING, 0, 0, "", ""},
      {"  // only a comment", PLAY_EMPTY, 0, 0, "", ""},
      {"", PLAY_EMPTY, 0, 0, "", ""},
      // As the recorder writes them: no command word, titles with blanks up to three blanks.
      {" 211 f /home/me/my models/a b.i   ", PLAY_OK, CM_RUNSCAN, 'f', "/home/me/my models/a b.i",
       ""},
      {"1066 t /d/x y.i   65 17 // 0x41 {A}", PLAY_OK, REC_KEY, 't', "/d/x y.i", "65 17"},
      {"1076 f ulk   640 480", PLAY_OK, REC_SIZE, 'f', "ulk", "640 480"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    PlayLine l;
    EXPECT_EQ(parse_playLine(c.line, &l), c.result);
    if (c.result != PLAY_OK) continue;
    EXPECT_EQ(l.id, c.id);
    EXPECT_EQ(l.kind, c.kind);
    EXPECT_EQ(l.title, c.title);
    EXPECT_EQ(l.args, c.args);
  }
}

namespace {

// A frame made of a script: every call is written down. It takes the frame commands of
// frmIds, has the text window a.i and the plot window a.p, and a command of a window opens
// one of the dialogs it was given.
struct ScriptTarget : playTarget {
  std::vector<std::string> calls;
  std::vector<std::string> txtWins{"a.i"};
  std::vector<int> frmIds{CM_RUNSOLVE, CM_FILESAVEAS, CM_FILENEWDOME};
  std::vector<PlayDlg> dlgs;
  bool playbackSeen = true;
  std::string caption = "ulk";
  void note(const std::string& s) {
    calls.push_back(s);
    playbackSeen = playbackSeen && get_playback();
  }
  void take_dlg() {
    if (dlgs.empty()) return;
    note("dlg " + std::to_string(dlgs.front().dlgId) + (dlgs.front().ok ? " ok" : " cancel"));
    dlgs.erase(dlgs.begin());
  }
  bool alive() override { return true; }
  std::string get_caption() override { return caption; }
  void set_caption(const char* t) override { caption = t; }
  void pause(long double) override {}
  void pump() override {}
  void new_text() override { note("new_text"); }
  void new_model() override { note("new_model"); }
  void open_file(const char* n) override { note(std::string("open ") + n); }
  void scan() override { note("scan"); }
  void start_run(const char* n) override { note(std::string("start ") + n); }
  void tile() override { note("tile"); }
  bool has_txtWin(const char* t) override {
    return std::find(txtWins.begin(), txtWins.end(), t) != txtWins.end();
  }
  bool has_pltWin(const char* t) override { return std::string(t) == "a.p"; }
  bool frm_cmd(int id, const char* n) override {
    if (std::find(frmIds.begin(), frmIds.end(), id) == frmIds.end()) return false;
    note("frm " + std::to_string(id) + (*n ? std::string(" ") + n : ""));
    take_dlg();
    return true;
  }
  bool plt_cmd(const char* t, int id) override {
    note(std::string("pltCmd ") + t + " " + std::to_string(id));
    take_dlg();
    return true;
  }
  bool txt_cmd(const char* t, int id) override {
    note(std::string("txtCmd ") + t + " " + std::to_string(id));
    return true;
  }
  void txt_char(const char* t, int c) override {
    note(std::string("char ") + t + " " + std::to_string(c));
  }
  void txt_key(const char* t, unsigned k, unsigned s) override {
    note(std::string("key ") + t + " " + std::to_string(k) + " " + std::to_string(s));
  }
  void plt_key(const char* t, unsigned, unsigned) override { note(std::string("pltKey ") + t); }
  bool txt_mouse(const char* t, unsigned id, int x, int y) override {
    note(std::string("txtMouse ") + t + " " + std::to_string(id) + " " + std::to_string(x) +
         " " + std::to_string(y));
    return id != REC_RBUT_DOWN;
  }
  bool plt_mouse(const char* t, unsigned id, int x, int y, unsigned s) override {
    note(std::string("pltMouse ") + t + " " + std::to_string(id) + " " + std::to_string(x) +
         " " + std::to_string(y) + " " + std::to_string(s));
    return true;
  }
  void set_focus(char k, const char* t) override { note(std::string("focus ") + k + " " + t); }
  void size_frame(int w, int h) override {
    note("size f " + std::to_string(w) + " " + std::to_string(h));
  }
  void size_txt(const char* t, int, int) override { note(std::string("size t ") + t); }
  void size_plt(const char* t, int, int) override { note(std::string("size p ") + t); }
  void plt_pointer(const char* t, int x, int y) override {
    note(std::string("ptr ") + t + " " + std::to_string(x) + " " + std::to_string(y));
  }
  int play_dialogs(const std::vector<PlayDlg>& d) override {
    const int left = static_cast<int>(dlgs.size());
    dlgs = d;
    return left;
  }
  std::string picked = "nothing";  // what every click of a.p picks
  std::string plt_picked(const char*) override { return picked; }
};

}  // namespace

// Every kind of line the desktop records reaches the window that recorded it, a command's
// dialog lines reach the dialog it opens, and the recorded Exit ends the playback.
TEST(playback, everyRecordedLineDrivesTheTarget) {
  TmpDir dir("ulk_play");
  StaHost h;
  ScopedHost scope(h);
  Msg.clear();
  set_startMode(1);
  const std::string path = (dir.path / PLAYBACK_NAME).string();
  writeFile(dir.path / PLAYBACK_NAME,
            "2036 f ulk   /m/my model.i\n"
            "x 211 f a.i\n"
            "x 136 f /m/my model.i\n"
            " 142 f /m/my model.i   \n"
            "1065 t a.i   65 0 // 0x41 {A}\n"
            "1066 t a.i   13 0 // 0x D { }\n"
            "1067 t a.i   7 8\n"
            "1068 t a.i   9 8\n"
            "1069 t a.i   9 8\n"
            "1070 t a.i   1 2\n"
            "1076 f ulk   640 480\n"
            "1075 t a.i   \n"
            "1075 p a.p   \n"
            "1076 p a.p   300 200\n"
            "1072 p a.p   30 40\n"
            "1066 p a.p   187 0 // 0xBB { }\n"
            " 334 p a.p   \n"
            " 451 d 405   SW: self weight\n"
            " 452 d 405   1\n"
            "   1 d 405   \n"
            "1067 p a.p   393 16\n"
            "1068 p a.p   393 16 16\n"
            "1067 p a.p   7 9 0 picked nothing\n"
            "1070 p a.p   5 6\n"
            "1071 p a.p   5 6\n"
            "1073 p a.p   5 6\n"
            "1074 p a.p   5 6\n"
            " 333 t a.i   \n"
            " 212 f a.i   \n"
            "1077 d ulk   \n"
            " 138 f ulk   \n"
            " 138 f ulk   /m/d.i\n"
            " 134 f noname   \n"
            "   2 d 450   \n"
            " 141 f ulk   \n"
            " 132 f ulk   \n");
  ScriptTarget t;
  EXPECT_EQ(play_file(t, path.c_str()), 35) << "the recorded Exit ends the playback";
  EXPECT_EQ(t.calls,
            (std::vector<std::string>{"start /m/my model.i",
                                      "scan",
                                      "open /m/my",
                                      "open /m/my model.i",
                                      "char a.i 65",
                                      "key a.i 13 0",
                                      "txtMouse a.i 1067 7 8",
                                      "txtMouse a.i 1068 9 8",
                                      "txtMouse a.i 1069 9 8",
                                      "txtMouse a.i 1070 1 2",
                                      "size f 640 480",
                                      "focus t a.i",
                                      "focus p a.p",
                                      "size p a.p",
                                      "ptr a.p 30 40",
                                      "pltKey a.p",
                                      "pltCmd a.p 334",
                                      "dlg 405 ok",
                                      "pltMouse a.p 1067 393 16 0",
                                      "pltMouse a.p 1068 393 16 16",
                                      "pltMouse a.p 1067 7 9 0",
                                      "pltMouse a.p 1070 5 6 0",
                                      "pltMouse a.p 1071 5 6 0",
                                      "pltMouse a.p 1073 5 6 0",
                                      "pltMouse a.p 1074 5 6 0",
                                      "txtCmd a.i 333",
                                      "frm 212",
                                      "frm 138 /m/d.i",
                                      "frm 134",
                                      "dlg 450 cancel"}));
  EXPECT_TRUE(t.playbackSeen);
  EXPECT_FALSE(get_playback()) << "the end clears the flag";
  EXPECT_EQ(get_exitFlags() & EXIT_ENDING, 0);
  EXPECT_EQ(get_startMode(), 1) << "Open from playback leaves the start mode";
  EXPECT_EQ(t.caption, "ulk");
  EXPECT_EQ(Msg.get_nErrWar(), 0) << logText();
  auto sta = [&](const char* s) { return std::count(h.sta.begin(), h.sta.end(), std::string(s)); };
  EXPECT_EQ(sta("playback finished"), 1);
}

// A line the playback cannot replay stops it there: its message names the file, the line and
// the record, and nothing after it is fed to the windows.
TEST(playback, aLineItCannotReplayStopsIt) {
  struct Case {
    const char* line;
    const char* why;     // in the stop's message
    const char* status = nullptr;  // a status message given as well
    const char* logged = nullptr;  // a message of the line's own in the log
    const char* first = "x 211 f a.i";
  } cases[] = {
      {"x 320 f ulk", "not implemented"},
      {" 705 f ulk   ", "a playback within the session"},
      {"x 211 f", "missing (sCmd , iCmd, cTyp, fnm)", "missing (sCmd , iCmd, cTyp, fnm)"},
      {"x 2036 f ulk", "missing (sCmd , iCmd, cTyp, fnm)", "missing (sCmd , iCmd, cTyp, fnm)"},
      {"x 1066 d dlg 65 0", "a key of a dialog", nullptr, "EV_KEY ignored for dialog"},
      {"1066 t a.i   65", "missing (key,kbdState)", "missing (key,kbdState)"},
      {"1066 t gone.i   65 0", "no such window"},
      {"1065 p a.p   65 0", "no text window"},
      {"1065 t a.i", "Missing (iChar)", "Missing (iChar)"},
      {"1067 t a.i   7", "missing pltWin or (ix,iy)", "missing pltWin or (ix,iy)"},
      {"1068 p gone.p   5 5", "missing pltWin or (ix,iy)", "missing pltWin or (ix,iy)"},
      {"1073 t a.i   5 5", "not implemented"},
      {"1072 p gone.p   5 5", "no plot window"},
      // A click that picks otherwise than the recorded one: the input changed since.
      {"1067 p a.p   5 5 0 picked joint M3", "the click picked nothing, the recorded one joint M3"},
      {"1073 p a.p   5 5 16 picked 2 joints 0 members",
       "the click picked nothing, the recorded one 2 joints 0 members"},
      {"1075 t gone.i   ", "no such window"},
      {"1076 t a.i   640", "missing size(ix,iy)", "missing size(ix,iy)"},
      {"w 1076 x ulk 640 480", "invalid window kind", nullptr,
       "CmToolPlay( iLin= 2): Invalid cTyp(x)"},
      {" 333 p gone.p   ", "no such window"},
      // A dialog its command did not open, and a dialog line that follows no command.
      {" 451 d 405   SW", "its dialog did not open"},
      {" 451 d 405   SW", "a dialog no command opened", nullptr, nullptr, "// only a comment"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TmpDir dir("ulk_play");
    StaHost h;
    ScopedHost scope(h);
    Msg.clear();
    const std::string path = (dir.path / PLAYBACK_NAME).string();
    writeFile(dir.path / PLAYBACK_NAME, std::string(c.first) + "\n" + c.line + "\n 132 f ulk   \n");
    ScriptTarget t;
    EXPECT_EQ(play_file(t, path.c_str()), 2);
    EXPECT_EQ(std::count(t.calls.begin(), t.calls.end(), "new_text"), 0) << "the line after it";
    std::string text = c.line;
    if (size_t k = text.find("//"); k != std::string::npos) text.erase(k);
    text.erase(text.find_last_not_of(' ') + 1);
    text.erase(0, text.find_first_not_of(' '));
    const std::string want =
        path + " line 2: " + c.why + " {" + text + "}; playback stopped";
    EXPECT_TRUE(has(logText(), want)) << want << "\n" << logText();
    auto sta = [&](const char* s) {
      return std::count(h.sta.begin(), h.sta.end(), std::string(s));
    };
    if (c.status) {
      EXPECT_EQ(sta(c.status), 1);
    }
    if (c.logged) {
      EXPECT_TRUE(has(logText(), c.logged));
    }
    EXPECT_EQ(sta("playback stopped"), 1);
    EXPECT_EQ(sta("playback finished"), 0);
    EXPECT_FALSE(get_playback());
    EXPECT_EQ(t.caption, "ulk");
  }
  clr_exitFlags();
}

TEST(playback, missingFileSaysSoAndClearsTheFlag) {
  TmpDir dir("ulk_play");
  Msg.clear();
  ScriptTarget t;
  EXPECT_EQ(play_file(t, (dir.path / PLAYBACK_NAME).string().c_str()), -1);
  EXPECT_FALSE(get_playback());
  EXPECT_TRUE(has(logText(), "Cannot open playback.rec"));
  EXPECT_TRUE(t.calls.empty());
  clr_exitFlags();
}

// ------------------------------------------------------------------------------ SACS listing

TEST(sacsScan, listingNameIsCutInTheFileNamePart) {
  EXPECT_EQ(sacs_lisNme("/d/v1.2/jacket.sac"), "/d/v1.2/jacket.out");
  EXPECT_EQ(sacs_lisNme("./jacket.sac"), "./jacket.out");
  EXPECT_EQ(sacs_lisNme("jacket.v2.sac"), "jacket.out");
  EXPECT_EQ(sacs_lisNme("jacket"), "jacket.out");
}

namespace {

std::string col(std::string line, int at, const std::string& txt) {
  if (static_cast<int>(line.size()) < at - 1 + static_cast<int>(txt.size()))
    line.resize(static_cast<size_t>(at - 1) + txt.size(), ' ');
  line.replace(static_cast<size_t>(at - 1), txt.size(), txt);
  return line;
}

std::string memLine(const char* a, const char* b, const char* uc, const char* grp) {
  std::string l;
  l = col(l, 1, a);
  l = col(l, 6, b);
  l = col(l, 15, uc);
  l = col(l, 32, grp);
  return l + "\n";
}

std::string joiLine(const char* j, const char* uc) {
  std::string l = col("", 1, j);
  if (uc) l = col(l, 124, uc);
  return l + "\n";
}

}  // namespace

namespace {

// A model scanned in this process, as a batch run has it.
using ModelRun = BatchRunTest;

}  // namespace

TEST_F(ModelRun, sacsListingGivesTheLargestChecks) {
  std::string lis = "SACS listing\n\f page 1\n";
  lis += "\n ELEMENT STRESS REPORT AT MAXIMUM UNITY CHECK\n\n";
  lis += memLine("A", "B", "0.512", "G1");
  lis += memLine("A", "B", "0.75", "G1");
  lis += memLine("B", "C", "-1.0", "G2");  // negative: not taken
  lis += memLine("B", "B", "0.9", "G2");   // equal joints
  lis += memLine("A", "X", "0.9", "G2");   // unknown joint
  lis += memLine("C", "B", "0.9", "G2");   // no member C_B
  lis += "\f page 2\n\n\n\n\n\n\n\n J O I N T   C A N   D E T A I L   R E P O R T\n";
  lis += joiLine("B", "0.333");  // the heading 8 lines down: the page is not read
  lis += "\f page 3\n J O I N T   C A N   D E T A I L   R E P O R T\n";
  lis += joiLine("C", "0.25");
  lis += joiLine("A", nullptr);  // a short line: no unity check
  lis += joiLine("Z", "0.5");    // unknown joint
  writeFile(dir.path / "t.out", lis);

  Model* m = scanned("t.v1.i", TIP_FRAME, 0);
  ASSERT_TRUE(m);
  ASSERT_EQ(Msg.get_nErr(), 0) << logText();
  SacsCount c;
  ASSERT_EQ(scan_sacsOutput(m, &c), 1);
  EXPECT_EQ(c.nMemUC, 2);
  EXPECT_EQ(c.nJoiUC, 1);
  EXPECT_NEAR(static_cast<double>(m->get_memMaxVal(m->get_iMem("A_B"))), 0.75, 1e-12);
  long double v = 0;
  EXPECT_TRUE(m->get_joiMaxVal(m->get_iJoi("C"), 0, v));
  EXPECT_NEAR(static_cast<double>(v), 0.25, 1e-12);
  EXPECT_FALSE(m->get_joiMaxVal(m->get_iJoi("B"), 0, v)) << "heading too far down";
  EXPECT_TRUE(has(logText(), "nLines= 26, nJoiUC= 1, nMemUC= 2")) << logText();
  EXPECT_TRUE(has(logText(), "Clearing previously calculated results"));
}

TEST_F(ModelRun, missingSacsListingEndsTheCommand) {
  Model* m = scanned("nolis.sac.i", TIP_FRAME, 0);
  ASSERT_TRUE(m);
  SacsCount c;
  EXPECT_EQ(scan_sacsOutput(m, &c), 0);
  EXPECT_TRUE(has(logText(), "nolis.out")) << logText();
  EXPECT_FALSE(has(logText(), "nLines="));
}

// ------------------------------------------------------------------------------ List

TEST(listCmd, idsReachTheirReportInTheirMode) {
  struct Case {
    int id, mode;
    const char* name;
  } cases[] = {
      {CM_LISTMEMUCVERIFY, LIS_VERIFY, "lis_mem_UC"},
      {CM_LISTMEMUCMAX, LIS_MAXUC, "lis_mem_UC"},
      {CM_LISTMEMFORDET, LIS_DETAIL, "lis_memFor"},
      {CM_LISTMEMSTRMAX, LIS_MAXUC, "lis_memStr"},
      {CM_LISTMEMDIS, 0, "lis_memDis"},
      {CM_LISTJOIFREE, 0, "lis_joi"},
      {CM_LISTLOASUMMARY, 0, "lis_loa"},
      {CM_LISTSUPREA, 0, "lis_supRea"},
  };
  for (const Case& c : cases) {
    const ListRep* r = find_listRep(c.id);
    ASSERT_NE(r, nullptr) << c.id;
    EXPECT_EQ(r->mode, c.mode) << c.id;
    EXPECT_STREQ(r->name, c.name) << c.id;
  }
  for (int id : {CM_LISTCONST, CM_LISTSYSINFO, CM_LISTTOOUTPUT, CM_LISTMEMANGLE})
    EXPECT_EQ(find_listRep(id), nullptr) << id;
}

TEST_F(ModelRun, listWritesIntoTheOutputInItsMode) {
  Model* m = scanned("lis.i", TIP_FRAME, 1);
  ASSERT_TRUE(m);
  CmList(CM_LISTMEMUCVERIFY, "ulk");
  EXPECT_EQ(m->_lisMode, LIS_VERIFY);
  EXPECT_TRUE(has(docText(m->get_outDoc()), "List Member UC")) << docText(m->get_outDoc());
  CmList(CM_LISTLOASUMMARY, "ulk");
  const std::string sum = docText(m->get_outDoc());
  CmList(CM_LISTLOADETAIL, "ulk");
  EXPECT_GT(docText(m->get_outDoc()).size(), sum.size());
  CmList(CM_LISTCONST, "ulk");
  ASSERT_FALSE(host.shown.empty());
  EXPECT_TRUE(has(host.shown.back().text, "unknown list command [279]"));
}

TEST_F(ModelRun, listWithoutAModelWarnsAndOpensNothing) {
  set_curModel(nullptr);
  CmList(CM_LISTJOICOORD, "ulk");
  int style = 0;
  const char* last = Msg.get_line(Msg.get_numLin() - 1, &style);
  ASSERT_NE(last, nullptr);
  EXPECT_STREQ(last, "no model, nothing to list");
  EXPECT_EQ(style, STY_WARNING);
}

TEST_F(ModelRun, sysInfoPrintsUnsetVariablesAsEmpty) {
  unsetenv("OS");
  unsetenv("USERNAME");
  const long double flops = nFlops;
  nFlops = 0;
  CmListSysInfo("ulk");
  nFlops = flops;
  const std::string log = logText();
  EXPECT_TRUE(has(log, ", OS= , USER= ")) << log;
  EXPECT_TRUE(has(log, " kb, 0 kflops")) << log;
}

TEST(listCmd, aboutTextIsRebuiltAndShownWithAPlus) {
  char txt[ABOUT_LEN + 1];
  EXPECT_STREQ(about_text(txt), "ULK v1.0 & steel frames 3D.");
  ScriptedHost h;
  ScopedHost scope(h);
  h.answers.push_back(boxAns::OK);
  CmHelpAbout("ulk");
  ASSERT_EQ(h.shown.size(), 1u);
  std::string shown = h.shown[0].text;
  shown.erase(std::remove(shown.begin(), shown.end(), '\n'), shown.end());  // the box wraps
  EXPECT_EQ(shown, "ULK v1.0 + steel frames 3D.");
  EXPECT_EQ(h.shown[0].caption, "About ULK");
}
