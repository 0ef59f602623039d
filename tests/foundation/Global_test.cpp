// The program environment: command line, file types, run id, time slice, progress and
// the bounded shared buffers.
#include "foundation/Global.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/Message.h"
#include "foundation/lineStyle.h"
#include "foundation/desk/proDlg.h"
#include "foundation/txtDoc.h"
#include "platform/ScriptedHost.h"
#include "tests/support/hookSwap.h"

namespace fs = std::filesystem;

namespace {
// Turns a null from get_line into an empty text, since building a std::string from a null pointer
// is undefined; a missing line then fails a comparison instead of crashing.
std::string log_text(int i) {
  const char* s = Msg.get_line(i);
  return s ? s : "";
}

// Msg and the exit flags are shared by the whole process, so both are reset before each test, and
// the flags and the current model again after it.
class GlobalTest : public ::testing::Test {
 protected:
  NoModelLayer noModel;
  ScriptedHost sh;
  // Must stay declared after sh: members are built in order and destroyed in reverse, so the scope
  // ends while the host it refers to still exists.
  ScopedHost use{sh};
  void SetUp() override {
    Msg.clear();
    Msg.set_fileNme("noname");
    clr_exitFlags();
  }
  void TearDown() override {
    clr_exitFlags();
    set_curModel(nullptr);
  }
};

// One command line with the results wanted from it. args starts with the program's own name, as
// argv does; mode is 2 in the rows that name a file and 1 in those without.
struct CmdCase {
  std::vector<const char*> args;
  const char* dir;
  const char* file;
  int mode;
};
}  // namespace

TEST_F(GlobalTest, ScanCmdLineSplitsProgramDirectoryAndFile) {
  const CmdCase cases[] = {
      {{"C:\\prog\\ulk32.exe", "model.i"}, "C:\\prog\\", "model.i", 2},
      {{"C:\\prog\\ulk32.exe"}, "C:\\prog\\", "", 1},
      // The program's name repeated in front of the file.
      {{"C:\\prog\\ulk32.exe", "ulk32.exe model.i"}, "C:\\prog\\", "model.i", 2},
      // A path split at a blank is joined until the ".exe" shows.
      {{"C:\\Program", " Files\\ULK.EXE", "a b.i"}, "C:\\Program Files\\", "a b.i", 2},
      {{"C:\\prog\\ulk.exe", "my", "model.i"}, "C:\\prog\\", "my model.i", 2},
      // No "ulk" in the program's name: no directory.
      {{"C:\\prog\\frame.exe", "x.i"}, "", "x.i", 2},
      // Without ".exe": the directory of argv[0], the rest joined by single blanks.
      {{"/usr/local/bin/ulk", "my", "model.i"}, "/usr/local/bin/", "my model.i", 2},
      {{"./build/app/ulk"}, "./build/app/", "", 1},
      {{"ulk", "  a.i"}, "", "a.i", 2},
      {{"ulk"}, "", "", 1},
  };
  for (const CmdCase& c : cases) {
    // The vector has no closing null pointer as a real argv has, so the count passed here is the
    // only bound on the arguments.
    scan_cmdLine(int(c.args.size()), c.args.data());
    EXPECT_STREQ(get_prgDir(), c.dir) << c.args[0];
    EXPECT_STREQ(get_cmdLineFile(), c.file) << c.args[0];
    EXPECT_EQ(get_startMode(), c.mode) << c.args[0];
  }
  EXPECT_EQ(Msg.get_nWar(), 0);
}

TEST_F(GlobalTest, ScanCmdLineCutsAnOverlongFileWithWarning) {
  std::string big(300, 'f');
  const char* args[] = {"/bin/ulk", big.c_str()};
  scan_cmdLine(2, args);
  // Of the 300 characters the first 259 are kept, and the cut costs exactly one warning.
  EXPECT_EQ(std::string(get_cmdLineFile()), std::string(259, 'f'));
  EXPECT_EQ(Msg.get_nWar(), 1);
}

TEST_F(GlobalTest, GetFileTypeByNameAndExtension) {
  struct Case {
    const char* name;
    int type;
    int warned;
  };
  const Case cases[] = {
      {"a.i", FT_ULK, 0},
      {"A.I", FT_ULK, 0},
      {"msg.log", FT_MSG, 0},
      {"c:\\x\\msg.log", FT_TXT, 0},
      {"sacinp.", FT_SACS, 0},
      {"help_gen.txt", FT_HELP, 0},
      {"help_idx.txt", FT_HELP, 0},
      {"d/help_gen.txt", FT_TXT, 0},
      {"f.OUT", FT_OUT, 0},
      {"f.ot", FT_OUT, 0},
      {"f.o", FT_OUT, 0},
      {"f.std", FT_STAAD, 0},
      {"f.stk", FT_STARDYNE, 0},
      {"f.sol", FT_ROSAP, 0},
      {"f.dat", FT_FEMAP, 0},
      {"f.dxf", FT_DXF, 0},
      {"f.sac", FT_SACS, 0},
      {"f.str", FT_STRUCAD, 0},
      {"f.bat", FT_BAT, 0},
      {"f.hex", FT_HEX, 0},
      {"f.html", FT_TXT, 0},
      {"ulk.ini", FT_TXT, 0},
      {"f.exe", FT_BIN, 0},
      {"f.ide", FT_BIN, 0},
      {".i", FT_UNKNOWN, 1},
      {"x", FT_UNKNOWN, 1},
      {" a.std ", FT_STAAD, 1},
      {"f.ii", FT_UNKNOWN, 1},
      {"", FT_UNKNOWN, 0},
      {nullptr, FT_UNKNOWN, 0},
      // A dot in a folder is no extension.
      {"~/.config/notes", FT_UNKNOWN, 1},
      {"./README", FT_UNKNOWN, 1},
      {"dir.i/model", FT_UNKNOWN, 1},
  };
  for (const Case& c : cases) {
    // The warning count runs on through the table, so each row is judged by the difference its own
    // call makes.
    int w0 = Msg.get_nWar();
    EXPECT_EQ(get_fileType(c.name), c.type) << (c.name ? c.name : "(null)");
    EXPECT_EQ(Msg.get_nWar() - w0, c.warned) << (c.name ? c.name : "(null)");
  }
  EXPECT_EQ(is_modelFile("a.std"), 1);
  EXPECT_EQ(is_modelFile("a.txt"), 0);
}

TEST_F(GlobalTest, GetFileTypeWarningsNameTheFile) {
  get_fileType(" a.std ");
  get_fileType("x");
  // One line for each call: the blanks around "a.std" are reported but its type is then known,
  // while "x" has nothing to trim and is reported as unknown.
  ASSERT_EQ(Msg.get_numLin(), 2);
  EXPECT_EQ(log_text(0), "lead/trail space(s) removed from file name { a.std }");
  EXPECT_EQ(log_text(1), "Unknown file type {x}");
}

TEST_F(GlobalTest, StrFileTypeNames) {
  char d[NAME_LEN];
  EXPECT_STREQ(str_fileType(FT_STRUCAD, d), "Strucad3D");
  EXPECT_STREQ(str_fileType(FT_MSG, d), "msg");
  EXPECT_STREQ(str_fileType(FT_UNKNOWN, d), "Unknown");
  // A number that is no file type gives "noname", which keeps it apart from FT_UNKNOWN with its
  // name "Unknown".
  EXPECT_STREQ(str_fileType(5, d), "noname");
}

TEST_F(GlobalTest, RunIdAdvancesAStoredCounterOnly) {
  // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
  // pointer to a literal.
  char tmpl[] = "/tmp/ulk_runid_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  fs::path dir = tmpl;
  std::string exe = (dir / "ulk").string();
  const char* args[] = {exe.c_str()};
  // The counter file is looked for in the program directory, which is taken from argv[0]; this
  // call therefore has to come before the first read_runId.
  scan_cmdLine(1, args);
  fs::path file = dir / "RunId.txt";
  auto read = [&] {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  // The temporary stream closes at the end of the statement, so the text is on disk before
  // read_runId opens the file.
  auto write = [&](const char* s) { std::ofstream(file) << s; };

  struct Case {
    const char* stored;  // null: no file
    int id;
    const char* after;  // null: no file
  };
  // A stored 41 gives id 42 and is written back as 42. A stored 0 or an empty file gives id 1 and
  // stays as it was, and a missing file gives 1 without being created.
  const Case cases[] = {{"41", 42, "42"}, {"0", 1, "0"}, {"", 1, ""}, {nullptr, 1, nullptr}};
  for (const Case& c : cases) {
    fs::remove(file);
    if (c.stored) write(c.stored);
    // Zero means that no id has been read yet. Without this, read_runId would return the id of the
    // row before and not look at the file.
    set_runId(0);
    EXPECT_EQ(read_runId(), c.id);
    EXPECT_EQ(get_runId(), c.id);
    EXPECT_EQ(fs::exists(file), c.after != nullptr);
    if (c.after) {
      EXPECT_EQ(read(), c.after);
    }
  }
  // Once set, the id is not read again.
  write("99");
  // The last row left the id at 1, so the 99 now in the file has no effect.
  EXPECT_EQ(read_runId(), 1);
  EXPECT_EQ(Msg.get_nWar() + Msg.get_nErr(), 0);
  set_runId(0);
  fs::remove_all(dir);
}

TEST_F(GlobalTest, FileExists) {
  char tmpl[] = "/tmp/ulk_exists_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  fs::path dir = tmpl;
  std::ofstream(dir / "f.i") << "x";
  // A link that points to itself cannot be resolved, which makes the system answer ELOOP rather
  // than report a missing file.
  fs::create_symlink(dir / "loop", dir / "loop");
  EXPECT_EQ(file_exists((dir / "f.i").c_str()), 1);
  EXPECT_EQ(file_exists((dir / "g.i").c_str()), 0);
  EXPECT_EQ(file_exists((dir / "f.i/g.i").c_str()), 0);  // not a folder: missing too
  EXPECT_EQ(Msg.get_nErrWar(), 0);
  // Anything else is an unknown problem, shown with the system's code.
  std::string loop = (dir / "loop").string();
  EXPECT_EQ(file_exists(loop.c_str()), 0);
  ASSERT_EQ(sh.shown.size(), 1u);
  std::string t = sh.shown[0].text;
  // Line breaks are dropped before comparing, so the test does not depend on where the message is
  // broken.
  t.erase(std::remove(t.begin(), t.end(), '\n'), t.end());
  EXPECT_EQ(t, "File {" + loop + "} access= [" + std::to_string(ELOOP) + "] unknown problem");
  EXPECT_EQ(Msg.get_nErr(), 1);
  fs::remove_all(dir);
}

TEST_F(GlobalTest, PrgTickLetsMessagesThroughAtMostOncePerSecond) {
  sh.frame = true;
  sh.fakeClock = 1000000;
  EXPECT_EQ(prg_tick(1), 1);  // forced: starts the slice
  EXPECT_EQ(sh.pumped, 1);
  int ticks = 0;
  for (int i = 0; i < 50; ++i) {  // 5 seconds in steps of 100 ms
    sh.fakeClock += 100;
    ticks += prg_tick(0);
  }
  // Four ticks, not five, fit a slice that must be exceeded: with steps of 100 ms the calls get
  // through at 1100, 2200, 3300 and 4400 ms, and the next would come at 5500. With the forced one,
  // that makes five pumps.
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(sh.pumped, 5);

  set_exitFlag(EXIT_ENDING);
  // The clock is moved well past the slice, so that a refusal can only come from the exit flag,
  // which holds back even a forced tick.
  sh.fakeClock += 5000;
  EXPECT_EQ(prg_tick(1), 0);
  EXPECT_EQ(prg_tick(0), 0);
  clr_exitFlags();

  sh.frame = false;
  sh.fakeClock += 5000;
  // The count is taken afresh because set_exitFlag above pumps as well. Without a frame even a
  // forced tick must leave it unchanged.
  int pumped = sh.pumped;
  EXPECT_EQ(prg_tick(1), 0);
  EXPECT_EQ(sh.pumped, pumped);
}

TEST_F(GlobalTest, SetExitFlagOrsBitsAndPumps) {
  sh.frame = true;
  set_exitFlag(EXIT_OPEN);
  set_exitFlag(EXIT_CARD);
  // The second flag is added to the first instead of replacing it, and each call pumps once.
  EXPECT_EQ(get_exitFlags(), EXIT_OPEN | EXIT_CARD);
  EXPECT_EQ(sh.pumped, 2);
  clr_exitFlags();
  EXPECT_EQ(get_exitFlags(), 0);
}

namespace {
// Records what the progress functions send to the dialog; a test sets cancel to play the user who
// stops the run.
struct FakeDlg : proDlg {
  int cancel = 0;
  std::vector<std::string> updates;  // "(null)" for an update without text
  std::string status;
  int cancelled() override { return cancel; }
  int set_status(const char* t) override {
    status = t ? t : "";
    return 1;
  }
  void update(const char* t) override { updates.emplace_back(t ? t : "(null)"); }
};
// Hands out its own member as the dialog, so del_proDlg must not delete it; it only counts the
// call, and only if it gets the same pointer back.
struct DlgHost : ScriptedHost {
  FakeDlg dlg;
  int made = 0, freed = 0;
  proDlg* new_proDlg() override {
    ++made;
    return &dlg;
  }
  void del_proDlg(proDlg* p) override { freed += p == &dlg; }
};
}  // namespace

// A plain TEST, because this case needs DlgHost in place of the fixture's host. The suite is named
// Global since GoogleTest does not allow TEST and TEST_F to share a suite name.
TEST(Global, ProgressDialogNeedsAModelAndUpdatesWithoutText) {
  NoModelLayer noModel;
  DlgHost h;
  ScopedHost use(h);
  set_curModel(nullptr);
  EXPECT_EQ(prg_create(), 0);
  EXPECT_EQ(h.made, 0);

  int dummy = 0;
  // Only a pointer that is not null is needed here. It is the address of an int, so nothing
  // reached from this test may read it as a Model.
  set_curModel(reinterpret_cast<Model*>(&dummy));
  EXPECT_EQ(prg_create(), 1);
  EXPECT_EQ(prg_isProgress(), 1);
  EXPECT_EQ(prg_setText("scanning"), 1);
  EXPECT_EQ(h.dlg.status, "scanning");
  prg_update(17);
  ASSERT_EQ(h.dlg.updates.size(), 1u);
  EXPECT_EQ(h.dlg.updates[0], "(null)");

  // The time slice goes through the dialog when one exists.
  h.frame = true;
  h.fakeClock = 5000000;
  EXPECT_EQ(prg_tick(1), 1);
  EXPECT_EQ(h.dlg.updates.size(), 2u);
  EXPECT_EQ(h.pumped, 0);

  h.dlg.cancel = 1;
  // After a cancel the dialog still exists but counts as no progress: texts are refused and the
  // updates stay at two. It still has to be released by prg_delete.
  EXPECT_EQ(prg_isProgress(), 0);
  EXPECT_EQ(prg_setText("x"), 0);
  prg_update(1);
  EXPECT_EQ(h.dlg.updates.size(), 2u);

  prg_delete();
  EXPECT_EQ(h.freed, 1);
  EXPECT_EQ(get_proDlg(), nullptr);
  set_curModel(nullptr);
}

TEST(Global, WaitSecSleepsInsteadOfSpinning) {
  long long t0 = host().clock_ms();
  std::clock_t c0 = std::clock();
  wait_sec(0.3L);
  long long wall = host().clock_ms() - t0;
  // std::clock counts processor time, not elapsed time. A busy wait of 0.3 s would use about 300
  // ms of it, a sleep next to none, so the limit of 100 tells them apart.
  double cpu = double(std::clock() - c0) * 1000.0 / CLOCKS_PER_SEC;
  EXPECT_GE(wall, 300);
  EXPECT_LT(cpu, 100.0);
}

TEST_F(GlobalTest, CurrentModelNamesTheReportPrefix) {
  static int m1 = 1;
  // The report prefix comes from this hook, so it has to be set before set_curModel is called.
  modelHooks.inpNme = [](const Model*) { return "frame.i"; };
  set_curModel(reinterpret_cast<Model*>(&m1));
  EXPECT_STREQ(Msg.get_fileNme(), "frame.i");
  set_curModel(nullptr);
  EXPECT_STREQ(Msg.get_fileNme(), "noname");

  // A document of a model makes that model current; a null document clears the model.
  txtDoc doc("/nonexistent/frame.i", nullptr, 0, FT_ULK);
  doc.set_model(reinterpret_cast<Model*>(&m1));
  set_curDoc(&doc);
  EXPECT_EQ(get_curModel(), reinterpret_cast<Model*>(&m1));
  EXPECT_STREQ(Msg.get_fileNme(), "frame.i");
  set_curDoc(nullptr);
  EXPECT_EQ(get_curModel(), nullptr);
  EXPECT_EQ(get_curDoc(), nullptr);
}

TEST_F(GlobalTest, ReportsMarkTheLineOfTheCurrentInput) {
  // Static so that the hook below, a lambda without captures, can return it.
  static txtDoc* input = nullptr;
  txtDoc doc("/nonexistent/frame.i", nullptr, 0, FT_ULK);
  for (int i = 0; i < 3; ++i) doc.add_txt("line", STY_PLAIN);
  input = &doc;
  static int m1 = 1;
  modelHooks.inpNme = [](const Model*) { return "frame.i"; };
  modelHooks.inpDoc = [](const Model*) { return input; };
  set_curModel(reinterpret_cast<Model*>(&m1));
  // Lines count from 0, so the error marks the second of the three; the -1 set afterwards stands
  // for no line, and the warning then marks none.
  Msg.set_iLin(1);
  Msg.err("bad");
  Msg.set_iLin(-1);
  Msg.warn("no line");
  EXPECT_EQ(doc.get_style(0), STY_PLAIN);
  EXPECT_EQ(doc.get_style(1), MSG_ERROR);
  EXPECT_EQ(doc.get_style(2), STY_PLAIN);
  set_curModel(nullptr);
  doc.set_modified(0);
}

TEST_F(GlobalTest, SharedBuffersAreFilledWithinTheirSize) {
  std::string big(500, 'x');
  // The return value is the length kept, not the length asked for: 500 characters are cut to 383,
  // one less than MSGBUF_LEN, which leaves room for the closing zero.
  EXPECT_EQ(fmt_msgBuf("%s", big.c_str()), MSGBUF_LEN - 1);
  EXPECT_EQ(std::string(msgBuf), std::string(MSGBUF_LEN - 1, 'x'));
  EXPECT_EQ(Msg.get_nWar(), 1);
  EXPECT_EQ(log_text(0), "msgBuf: big string, trunc from [500] to [383] chars");

  EXPECT_EQ(fmt_linBuf("%s", big.c_str()), LINBUF_LEN - 1);
  EXPECT_EQ(strlen(linBuf), size_t(LINBUF_LEN - 1));
  set_linBuf(big.c_str());
  EXPECT_EQ(strlen(linBuf), size_t(LINBUF_LEN - 1));
  set_linBuf(nullptr);
  EXPECT_STREQ(linBuf, "");
  // The buffer is shared with the tests that follow, so it is left empty.
  msgBuf[0] = 0;
}

TEST_F(GlobalTest, ListConstants) {
  lis_constants();
  ASSERT_EQ(Msg.get_numLin(), 6);
  int style = 0;
  EXPECT_STREQ(Msg.get_line(0, &style), "List Constants");
  EXPECT_EQ(style, STY_TITLE);
  EXPECT_STREQ(Msg.get_line(1, &style), "   inch   : 0.02540 [m]");
  EXPECT_EQ(style, STY_PLAIN);
  EXPECT_EQ(log_text(3), "   pound  : 4.44822 [N]");
  // This agrees with the inch and the pound: 4.44822 / 0.0254^2 is about 6894.76 N/m2 for one
  // pound per square inch, and a thousand times that is 6.89476 MPa.
  EXPECT_EQ(log_text(4), "   ksi    : 6.89476 [MPa]");
  EXPECT_EQ(log_text(5), "   gravity: 9.80700 [m/s2]");
}

namespace {
struct CoresHost : ScriptedHost {
  int cores = 6;
  int allowed_cores() override { return cores; }
};
}  // namespace

// OMP_NUM_THREADS caps the host's cores, never raises them; a value that names no count (or a
// count per nesting level, of which the outer one counts) is read as the field's solvers read it.
TEST(Global, CoresOfTheHostCappedByOmpNumThreads) {
  // A cap of 0 means no limit. "4,2" counts as 4, "16" is a valid cap but leaves the host's 6
  // cores, and a number too big for an int is held at INT_MAX.
  const struct {
    const char* omp;  // null: unset
    int cap, cores;
  } cases[] = {{nullptr, 0, 6}, {"4", 4, 4},    {"4,2", 4, 4},  {" 3 ", 3, 3},  {"16", 16, 6},
               {"0", 0, 6},     {"-2", 0, 6},   {"x", 0, 6},    {"", 0, 6},     {"2x", 0, 6},
               {"1", 1, 1},     {"99999999999", INT_MAX, 6}};
  CoresHost h;
  ScopedHost use(h);
  const char* was = std::getenv("OMP_NUM_THREADS");
  // Copied before the loop, because setenv may change or free the text getenv returned; afterwards
  // was only tells whether the variable had been set.
  const std::string old = was ? was : "";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.omp ? c.omp : "(unset)");
    EXPECT_EQ(omp_numThreads(c.omp), c.cap);
    if (c.omp)
      setenv("OMP_NUM_THREADS", c.omp, 1);
    else
      unsetenv("OMP_NUM_THREADS");
    // The variable has to be read anew at each call, or the rows after the first would still see
    // an earlier value.
    EXPECT_EQ(get_nCores(), c.cores);
  }
  if (was)
    setenv("OMP_NUM_THREADS", old.c_str(), 1);
  else
    unsetenv("OMP_NUM_THREADS");
}
