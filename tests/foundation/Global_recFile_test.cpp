// The user-action record file: its header, its life from start to exit (kept as ".rec" or
// removed with the run id set back), the lines the writers append, and a file that could not
// be made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "../support/tmpEnv.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/frmCmd.h"
#include "foundation/recIds.h"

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

TEST(recFile, keptAsRecWhenRecordingElseRemovedWithTheRunIdSetBack) {
  for (int record : {1, 0}) {
    SCOPED_TRACE(record);
    RecRun r("6");
    std::ofstream(r.dir / "7.rec") << "older run";
    open_recFile();
    EXPECT_EQ(get_runId(), 7);
    EXPECT_EQ(fs::path(get_recFileName()), r.dir / "7.dbg");
    ASSERT_TRUE(fs::exists(r.dir / "7.dbg"));
    EXPECT_EQ(read_file(r.dir / "7.dbg").substr(0, 2), "//");
    set_record(record);
    close_recFile();
    EXPECT_FALSE(fs::exists(r.dir / "7.dbg"));
    EXPECT_EQ(fs::exists(r.dir / "7.rec"), true);
    if (record)
      EXPECT_EQ(read_file(r.dir / "7.rec").substr(0, 2), "//") << "the older file is replaced";
    else
      EXPECT_EQ(read_file(r.dir / "7.rec"), "older run");
    EXPECT_EQ(r.runIdTxt(), record ? "7" : "6");
    EXPECT_TRUE(r.env.host.shown.empty());
  }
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
