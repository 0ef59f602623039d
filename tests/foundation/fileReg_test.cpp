// The file registry: modes, the "~" backup of mode 5, the eight slots, and failures that
// are reported (opening, flushing and closing).
#include "foundation/fileReg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "../support/tmpEnv.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "platform/ScriptedHost.h"

namespace fs = std::filesystem;

namespace {
// A report longer than a log line is cut into several; the lines following line i are joined
// to it until the text is as long as the one looked for.
bool log_has(const std::string& text) {
  for (int i = 0; i < Msg.get_numLin(); ++i) {
    std::string l = Msg.get_line(i);
    for (int k = i + 1; l.size() < text.size() && k < Msg.get_numLin(); ++k) l += Msg.get_line(k);
    if (text == l) return true;
  }
  return false;
}

class fileRegTest : public ::testing::Test {
 protected:
  ScriptedHost sh;  // bug reports wait a second; here only on the host's clock
  ScopedHost use{sh};
  fs::path dir;
  void SetUp() override {
    Msg.clear();
    Msg.set_fileNme("noname");
    clr_exitFlags();
    char tmpl[] = "/tmp/ulk_fileReg_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override {
    clr_exitFlags();
    fs::remove_all(dir);
  }
  std::string path(const char* name) const { return (dir / name).string(); }
};
}  // namespace

TEST_F(fileRegTest, Mode5KeepsTheOldFileAsTildeBackup) {
  std::ofstream(path("model.i")) << "new old";
  std::ofstream(path("model.~i")) << "older";
  FILE* f = fOpen(path("model.i").c_str(), FM_BACKUP, 1);
  ASSERT_NE(f, nullptr);
  EXPECT_STREQ(fReg_name(f), path("model.i").c_str());
  fputs("written", f);
  EXPECT_EQ(fFlushOk(f), 1);
  EXPECT_EQ(fClose(f), nullptr);
  EXPECT_EQ(read_file(dir / "model.~i"), "new old");
  EXPECT_EQ(read_file(dir / "model.i"), "written");

  // No file yet: no backup, no message, the file is made.
  f = fOpen(path("a.out").c_str(), FM_BACKUP, 1);
  ASSERT_NE(f, nullptr);
  fClose(f);
  EXPECT_TRUE(fs::exists(dir / "a.out"));
  EXPECT_FALSE(fs::exists(dir / "a.~out"));
  EXPECT_EQ(Msg.get_numLin(), 0);
  EXPECT_EQ(fReg_count(), 0);
}

TEST_F(fileRegTest, Mode5WithoutExtensionOpensNothing) {
  // The dot of "sub.d" is in a folder, not in the file name.
  fs::create_directory(dir / "sub.d");
  for (const char* name : {"README", "sub.d/README"}) {
    std::string p = path(name);
    EXPECT_EQ(fOpen(p.c_str(), FM_BACKUP, 1), nullptr) << name;
    EXPECT_FALSE(fs::exists(p)) << name;
    EXPECT_TRUE(log_has("cannot backup {" + p + "}")) << name;
  }
  EXPECT_EQ(Msg.get_nWar(), 2);
  EXPECT_EQ(get_exitFlags(), 0);
}

TEST_F(fileRegTest, BackupFailuresOfLongPathsStayWithinTheBuffer) {
  // 250-character paths; the backup name is a non-empty folder, so neither the delete nor
  // the rename can work, and the rename warning is far longer than msgBuf.
  std::string base = dir.string() + "/";
  std::string name = base + std::string(250 - base.size() - 2, 'n') + ".i";
  ASSERT_EQ(name.size(), 250u);
  std::string bak = name.substr(0, name.size() - 1) + "~i";
  fs::create_directory(bak);
  std::ofstream(bak + "/keep") << "x";
  std::ofstream(name) << "old";

  FILE* f = fOpen(name.c_str(), FM_BACKUP, 1);
  ASSERT_NE(f, nullptr);  // rewritten all the same
  fClose(f);
  EXPECT_TRUE(log_has("Failed to delete backup {" + bak + "}: unknown error"));
  std::string renameMsg = "Failed to rename file {" + name + "} to backup file {" + bak + "}:";
  bool found = false;
  for (int i = 0; i < Msg.get_numLin(); ++i) {
    std::string l = Msg.get_line(i);
    if (l.rfind("Failed to rename file {", 0) == 0) {
      found = true;
      // The log cuts the report into lines; it is the last report written.
      for (int k = i + 1; k < Msg.get_numLin(); ++k) l += Msg.get_line(k);
      EXPECT_EQ(l.size(), size_t(MSGBUF_LEN - 1));
      EXPECT_EQ(l, renameMsg.substr(0, MSGBUF_LEN - 1));
    }
  }
  EXPECT_TRUE(found);
  EXPECT_TRUE(log_has("msgBuf: big string, trunc from [" +
                      std::to_string(renameMsg.size() + strlen("unknown error")) +
                      "] to [383] chars"));
}

TEST_F(fileRegTest, NinthStreamIsUnregisteredButUsable) {
  FILE* f[9];
  for (int i = 0; i < 9; ++i) {
    std::string p = path(("f" + std::to_string(i) + ".txt").c_str());
    f[i] = fOpen(p.c_str(), FM_WRITEBIN, 1);
    ASSERT_NE(f[i], nullptr);
  }
  EXPECT_EQ(fReg_count(), 8);
  EXPECT_EQ(fReg_name(f[8]), nullptr);
  EXPECT_EQ(Msg.get_nWar(), 1);
  EXPECT_TRUE(log_has("too many files open to register " + path("f8.txt")));
  fputs("nine", f[8]);
  EXPECT_EQ(fFlushOk(f[8]), 1);
  fClose(f[8]);
  EXPECT_EQ(read_file(dir / "f8.txt"), "nine");
  EXPECT_EQ(fReg_count(), 8);

  // While the program ends, a full registry is no warning.
  set_exitFlag(EXIT_ENDING);
  FILE* g = fOpen(path("g.txt").c_str(), FM_WRITEBIN, 1);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(Msg.get_nWar(), 1);
  fClose(g);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(fClose(f[i]), nullptr);
  EXPECT_EQ(fReg_count(), 0);
  EXPECT_EQ(Msg.get_nErr(), 0);
}

TEST_F(fileRegTest, FailedOpens) {
  // Without reporting: null, silent, no flag.
  EXPECT_EQ(fOpen(path("missing.i").c_str(), FM_READ, 0), nullptr);
  EXPECT_EQ(Msg.get_numLin(), 0);
  EXPECT_EQ(get_exitFlags(), 0);

  std::string q = path("mod?l.i");
  EXPECT_EQ(fOpen(q.c_str(), FM_READ, 1), nullptr);
  EXPECT_TRUE(
      log_has("failed to open {" + q + "} with mode r (read-only?), cannot read Chinese (yet)"));
  EXPECT_EQ(get_exitFlags(), EXIT_OPEN);

  std::string m = path("missing.i");
  EXPECT_EQ(fOpen(m.c_str(), FM_READBIN, 1), nullptr);
  EXPECT_TRUE(log_has("failed to open {" + m + "} with mode rb (read-only?)"));
  EXPECT_EQ(Msg.get_nWar(), 2);

  // Bugs of the caller.
  EXPECT_EQ(fOpen(path("x.i").c_str(), 1, 1), nullptr);
  EXPECT_EQ(fOpen("", FM_READ, 1), nullptr);
  EXPECT_EQ(fOpen(nullptr, FM_READ, 1), nullptr);
  EXPECT_EQ(fClose(nullptr), nullptr);
  EXPECT_TRUE(log_has("Unknown fileMode {1}"));
  EXPECT_TRUE(log_has("Missing filname to open"));
  EXPECT_TRUE(log_has("fClose( 0)"));
  EXPECT_FALSE(fs::exists(dir / "x.i"));
  EXPECT_EQ(Msg.get_nErr(), 4);  // bugs count as errors
  EXPECT_EQ(fReg_count(), 0);
}

TEST_F(fileRegTest, WriteFailingAtTheFinalFlushIsReported) {
  FILE* f = fOpen("/dev/full", FM_WRITEBIN, 1);
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(fwrite("0123456789", 1, 10, f), 10u);  // still buffered
  EXPECT_EQ(fFlushOk(f), 0);
  ASSERT_EQ(sh.shown.size(), 1u);
  std::string shown = sh.shown[0].text;
  shown.erase(std::remove(shown.begin(), shown.end(), '\n'), shown.end());
  EXPECT_EQ(shown, "failed to write {/dev/full}");
  EXPECT_EQ(Msg.get_nErr(), 1);
  // The failed bytes are gone; the close itself succeeds and says nothing more.
  EXPECT_EQ(fClose(f), nullptr);
  EXPECT_EQ(sh.shown.size(), 1u);
  EXPECT_EQ(fReg_count(), 0);
}

TEST_F(fileRegTest, FailedCloseIsAnErrorRegisteredOrNot) {
  struct Case {
    bool registered;
    const char* expect;
  };
  for (Case c : {Case{true, "failed to close {/dev/full}"},
                 Case{false, "failed to close {unregistered stream}"}}) {
    sh.shown.clear();
    FILE* f = c.registered ? fOpen("/dev/full", FM_WRITEBIN, 1) : fopen("/dev/full", "wb");
    ASSERT_NE(f, nullptr);
    fwrite("0123456789", 1, 10, f);
    int e0 = Msg.get_nErr();
    EXPECT_EQ(fClose(f), nullptr);
    ASSERT_EQ(sh.shown.size(), 1u);
    std::string shown = sh.shown[0].text;
    shown.erase(std::remove(shown.begin(), shown.end(), '\n'), shown.end());
    EXPECT_EQ(shown, c.expect);
    EXPECT_EQ(Msg.get_nErr(), e0 + 1);
  }
  EXPECT_EQ(fReg_count(), 0);
}

// A name as the record file carries it: from the working folder when the file lies in it, so
// that a playback elsewhere acts on the files there; a name outside stays as given.
TEST_F(fileRegTest, RecordedNamesAreTakenFromTheWorkingFolder) {
  const fs::path home = fs::current_path();
  fs::create_directories(dir / "work" / "sub");
  fs::current_path(dir / "work");
  const std::string work = (dir / "work").string();
  const std::string other = (dir / "other.i").string();
  struct Case {
    std::string name, recorded;
  } cases[] = {
      {work + "/tower.i", "tower.i"},
      {work + "/sub/../sub/a b.i", "sub/a b.i"},
      {"tower.i", "tower.i"},
      {"./sub/t.i", "sub/t.i"},
      {other, other},
      {"../other.i", "../other.i"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(rec_fileNme(c.name.c_str()), c.recorded) << c.name;
  fs::current_path(home);
}
