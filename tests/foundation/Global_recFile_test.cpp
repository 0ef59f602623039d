// The user-action record file: its header, its life from start to exit (made only while
// recording, kept as ".rec" or removed, the counter never set back), the id each of several
// processes in one folder takes, the lines the writers append, and a file that could not be
// made.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../support/tmpEnv.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/desk/frmCmd.h"
#include "foundation/desk/recIds.h"

namespace fs = std::filesystem;

namespace {

// Sets (or, with null, unsets) an environment variable for a scope.
struct EnvVar {
  const char* name;
  std::optional<std::string> old;
  EnvVar(const char* n, const char* v) : name(n) {
    if (const char* o = std::getenv(n)) old = o;
    if (v)
      setenv(n, v, 1);
    else
      unsetenv(n);
  }
  ~EnvVar() {
    if (old)
      setenv(name, old->c_str(), 1);
    else
      unsetenv(name);
  }
};

}  // namespace

TEST(recFile, headerPrintsUnsetVariablesAsEmpty) {
  struct Case {
    const char* os;
    const char* user;
    const char* tail;
  } cases[] = {
      {nullptr, nullptr, "\r\n//OS= \r\n//USER= \r\n"},
      {"Linux", nullptr, "\r\n//OS= Linux\r\n//USER= \r\n"},
      {nullptr, "ann", "\r\n//OS= \r\n//USER= ann\r\n"},
      {"Linux", "ann", "\r\n//OS= Linux\r\n//USER= ann\r\n"},
  };
  for (const Case& c : cases) {
    EnvVar os("OS", c.os), user("USERNAME", c.user);
    char out[400];
    std::string h = str_recHeader(out, sizeof out);
    ASSERT_GE(h.size(), std::string(c.tail).size());
    EXPECT_EQ(h.substr(0, 2), "//");
    EXPECT_EQ(h.substr(h.size() - std::string(c.tail).size()), c.tail);
    EXPECT_EQ(h.find('\n'), h.find("\r\n//OS") + 1) << "the date is one line";
  }
}

namespace {

// A run whose program directory is dir (with its "/"), "RunId.txt" there holding stored.
struct RecRun {
  TmpEnv env{"ulk_rec"};
  fs::path dir;
  // make: 0 leaves the program directory missing, so that nothing can be created there.
  explicit RecRun(const char* stored, const char* sub = nullptr, int make = 1) {
    dir = sub ? env.dir / sub : env.dir;
    if (make) fs::create_directories(dir);
    std::string exe = (dir / "ulk").string();
    const char* args[] = {exe.c_str()};
    scan_cmdLine(1, args);
    if (stored && make) std::ofstream(dir / "RunId.txt") << stored;
    set_runId(0);
    set_record(1);
    set_playback(0);
    set_batchRun(0);
  }
  ~RecRun() {
    close_recFile();
    set_runId(0);
    set_record(1);
    set_batchRun(0);
    const char* args[] = {"ulk"};
    scan_cmdLine(1, args);
    clr_exitFlags();
  }
  std::string runIdTxt() const { return read_file(dir / "RunId.txt"); }
};

// The lines of the record file behind its three header lines.
std::string body(const fs::path& p) {
  std::string t = read_file(p);
  size_t at = 0;
  for (int k = 0; k < 3 && at != std::string::npos; ++k) {
    at = t.find("\r\n", at);
    if (at != std::string::npos) at += 2;
  }
  return at == std::string::npos ? "" : t.substr(at);
}

}  // namespace

TEST(recFile, keptAsRecWhenRecordingElseRemovedAndTheCounterNeverGoesBack) {
  for (int record : {1, 0}) {
    SCOPED_TRACE(record);
    RecRun r("6");
    // An earlier session's record: its id is not taken again.
    std::ofstream(r.dir / "7.rec") << "older run";
    open_recFile();
    EXPECT_EQ(get_runId(), 8);
    EXPECT_EQ(fs::path(get_recFileName()), r.dir / "8.dbg");
    ASSERT_TRUE(fs::exists(r.dir / "8.dbg"));
    EXPECT_EQ(read_file(r.dir / "8.dbg").substr(0, 2), "//");
    set_record(record);
    close_recFile();
    EXPECT_FALSE(fs::exists(r.dir / "8.dbg"));
    EXPECT_EQ(fs::exists(r.dir / "8.rec"), record == 1);
    EXPECT_EQ(read_file(r.dir / "7.rec"), "older run");
    EXPECT_EQ(r.runIdTxt(), "8");
    EXPECT_TRUE(r.env.host.shown.empty());
  }
}

// Recording off: no file at all, and the counter stays; switched on later, the file comes.
TEST(recFile, madeOnlyWhileRecording) {
  RecRun r("6");
  set_record(0);
  open_recFile();
  EXPECT_STREQ(get_recFileName(), "");
  EXPECT_EQ(r.runIdTxt(), "6");
  Msg.rec_event(CM_RUNCHECK, REC_FRAME, "ULK");
  close_recFile();
  for (const auto& e : fs::directory_iterator(r.dir))
    EXPECT_EQ(e.path().filename(), "RunId.txt") << "no record file";
  set_record(1);
  open_recFile();
  EXPECT_EQ(fs::path(get_recFileName()).filename(), "7.dbg");
}

// Processes that start from one folder at once (desktops, batch runs) each create their own
// file: none writes, renames or removes another's, and a crashed session's file stays.
TEST(recFile, runsOfOneFolderTakeIdsOfTheirOwn) {
  RecRun r("6");
  const std::string crashed(2811, 'r');
  std::ofstream(r.dir / "7.dbg") << crashed;
  constexpr int N = 12;
  std::vector<pid_t> kids;
  for (int k = 0; k < N; ++k) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      set_runId(0);
      open_recFile();
      Msg.rec_write(REC_COMMENT, REC_FRAME, "ULK", std::to_string(k).c_str());
      set_record(k % 2);
      close_recFile();
      std::_Exit(get_recFileName()[0] ? 1 : 0);
    }
    kids.push_back(pid);
  }
  for (pid_t pid : kids) {
    int st = 0;
    waitpid(pid, &st, 0);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
  }
  EXPECT_EQ(read_file(r.dir / "7.dbg"), crashed);
  // The recording half kept one file each, each with its own line only.
  std::vector<std::string> kept;
  for (const auto& e : fs::directory_iterator(r.dir)) {
    if (e.path().extension() == ".rec") kept.push_back(body(e.path()));
    EXPECT_NE(e.path().extension(), ".~dbg");
  }
  std::sort(kept.begin(), kept.end());
  std::vector<std::string> want;
  for (int k = 1; k < N; k += 2) want.push_back("// " + std::to_string(k) + "\r\n");
  std::sort(want.begin(), want.end());
  EXPECT_EQ(kept, want);
  EXPECT_GE(std::stoi(r.runIdTxt()), 8);
  EXPECT_TRUE(r.env.host.shown.empty());
}

TEST(recFile, writersAppendOneLinePerAction) {
  RecRun r("6");
  open_recFile();
  Msg.rec_key(REC_CHAR, REC_TXTWIN, 'a', 1, "frame.i");
  Msg.rec_key(REC_KEY, REC_TXTWIN, 13, 2, "frame.i");
  Msg.rec_key(REC_LBUT_DOWN, REC_PLTWIN, 7, 1, "plot");
  Msg.rec_event(CM_RUNCHECK, REC_FRAME, "ULK");
  Msg.rec_eventXY(REC_SIZE, REC_PLTWIN, 640, 480, "plot");
  Msg.rec_eventXY2(REC_LBUT_UP, REC_PLTWIN, -3, 12, "plot");
  Msg.rec_eventTxt(EV_STARTRUN, REC_FRAME, "a.i", "ULK");
  Msg.rec_event(REC_DIALOG, REC_DLG, "scan");
  Msg.rec_write(REC_COMMENT, REC_FRAME, "ULK", "note");
  EXPECT_EQ(body(r.dir / "7.dbg"),
            "1065 t frame.i    97 1 // 0x61 {a}\r\n"
            "1066 t frame.i    13 2 // 0x D { }\r\n"
            "1067 p plot     7 1\r\n"
            " 216 f ULK   \r\n"
            "1076 p plot   640 480\r\n"
            "1068 p plot   -3 12\r\n"
            "2036 f ULK   a.i\r\n"
            "1077 d scan   \r\n"
            "// note\r\n");
}

TEST(recFile, nothingIsWrittenInABatchRunDuringPlaybackOrWhileRecordingIsOff) {
  struct Case {
    int batch, playback, record;
  } cases[] = {{1, 0, 1}, {0, 1, 1}, {0, 0, 0}};
  for (const Case& c : cases) {
    RecRun r("6");
    open_recFile();
    set_batchRun(c.batch);
    set_playback(c.playback);
    set_record(c.record);
    Msg.rec_event(CM_RUNCHECK, REC_FRAME, "ULK");
    Msg.rec_key(REC_CHAR, REC_TXTWIN, 'a', 1, "t");
    EXPECT_EQ(body(r.dir / "7.dbg"), "") << c.batch << c.playback << c.record;
    set_playback(0);
  }
}

// A file that could not be made is reported once; the actions after it neither report nor
// set the open failure's exit flag (which would stop a scan), and the exit touches nothing.
TEST(recFile, aFailedCreateIsReportedOnceAndLeftAlone) {
  RecRun r(nullptr, "gone", 0);
  int n0 = Msg.get_numLin(), e0 = Msg.get_nErr();
  open_recFile();
  EXPECT_EQ(Msg.get_nErr() - e0, 1);
  EXPECT_STREQ(get_recFileName(), "");
  int n1 = Msg.get_numLin();
  EXPECT_GT(n1, n0);
  for (int k = 0; k < 100; ++k) Msg.rec_event(CM_RUNCHECK, REC_FRAME, "ULK");
  EXPECT_EQ(Msg.get_numLin(), n1);
  EXPECT_EQ(get_exitFlags(), 0);
  set_record(0);
  close_recFile();
  EXPECT_EQ(get_runId(), 1) << "no run counter is set back";
  EXPECT_TRUE(r.env.host.shown.empty()) << "no rename or removal is tried";
}

// Only the name's own ".dbg" turns into ".rec", not one in the program directory's name.
TEST(recFile, onlyTheFinalDbgBecomesRec) {
  RecRun r("6", "x.dbg");
  open_recFile();
  close_recFile();
  EXPECT_TRUE(fs::exists(r.dir / "7.rec"));
  EXPECT_TRUE(fs::is_directory(r.env.dir / "x.dbg"));
  EXPECT_FALSE(fs::exists(r.env.dir / "x.rec"));
}
