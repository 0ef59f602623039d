// The message log: prefixes, counters and limits, boxes and their answers, sounds and waits,
// re-entry, the saved "msg.log", and the abort that ends the program.
#include "foundation/Message.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../support/commaLocale.h"
#include "foundation/Global.h"
#include "foundation/docSlots.h"
#include "foundation/fmtC.h"
#include "foundation/lineStyle.h"
#include "platform/ScriptedHost.h"

namespace fs = std::filesystem;

namespace {
std::string line(int i, int* style = nullptr) {
  const char* s = Msg.get_line(i, style);
  return s ? s : "<none>";
}

int count_lines(const std::string& prefix, int style) {
  int n = 0;
  for (int i = 0; i < Msg.get_numLin(); ++i) {
    int st = 0;
    if (line(i, &st).rfind(prefix, 0) == 0 && st == style) ++n;
  }
  return n;
}

class MessageTest : public ::testing::Test {
 protected:
  ScriptedHost sh;
  ScopedHost use{sh};
  void SetUp() override {
    Msg.clear();
    Msg.set_fileNme("noname");
    Msg.set_iLin(-1);
    clr_exitFlags();
    msgBuf[0] = 0;
  }
};
}  // namespace

TEST_F(MessageTest, PrefixNamesFileLineAndColumn) {
  struct Case {
    const char* file;
    int iLin, iCol;
    int kind;  // MSG_WARNING or MSG_ERROR
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a.i", 0, -1, MSG_WARNING, {"Warning (a.i 1):", "   text"}},
      {"a.i", -1, -1, MSG_WARNING, {"Warning (a.i):", "   text"}},
      {"frame.i", 11, 4, MSG_ERROR, {"Erruer (frame.i 12, 5):", "   text"}},
      {"frame.i", -1, 4, MSG_ERROR, {"Erruer (frame.i):", "   text"}},
      {"noname", 3, 2, MSG_WARNING, {"text"}},
      {"", 3, 2, MSG_ERROR, {"text"}},
      {"/home/u/msg.log", 3, 2, MSG_WARNING, {"text"}},
  };
  for (const Case& c : cases) {
    Msg.clear();
    Msg.set_fileNme(c.file);
    Msg.set_iLin(c.iLin);
    Msg.set_iCol(c.iCol);  // set_fileNme resets the column, so it comes after
    EXPECT_EQ(c.kind == MSG_WARNING ? Msg.warn("text") : Msg.err("text"), 1);
    ASSERT_EQ(Msg.get_numLin(), int(c.lines.size())) << c.file;
    for (size_t i = 0; i < c.lines.size(); ++i) {
      int style = 0;
      EXPECT_EQ(line(int(i), &style), c.lines[i]) << c.file;
      EXPECT_EQ(style, c.kind);
    }
  }
  // Only warnings and errors carry the prefix; info asks for it.
  Msg.clear();
  Msg.set_fileNme("a.i");
  Msg.set_iLin(0);
  Msg.bug("b");
  Msg.info("i");
  Msg.info("j", nullptr, 1);
  EXPECT_EQ(line(0), "b");
  EXPECT_EQ(line(1), "i");
  EXPECT_EQ(line(2), "Info (a.i 1):");
  EXPECT_EQ(line(3), "   j");
}

TEST_F(MessageTest, TextFromMsgBufIsTakenAndEmptied) {
  fmt_msgBuf("value %d too big", 7);
  EXPECT_EQ(Msg.warn(), 1);
  EXPECT_EQ(line(0), "value 7 too big");
  EXPECT_STREQ(msgBuf, "");
  // A caption of a log report leads the line.
  Msg.info("t", "Cap");
  EXPECT_EQ(line(1), "Cap: t");
  // Too long for the report buffer: cut, with the warning dropped while the report runs.
  std::string big(500, 'z');
  Msg.info(big.c_str());
  EXPECT_EQ(line(2) + line(3) + line(4), std::string(MSGBUF_LEN - 1, 'z'));  // cut into log lines
  EXPECT_EQ(Msg.get_nWar(), 2);
}

TEST_F(MessageTest, WarningLimit) {
  Msg.set_fileNme("a.i");
  for (int i = 0; i < 700; ++i) Msg.warn("w");
  EXPECT_EQ(Msg.get_nWar(), 700);
  EXPECT_EQ(count_lines("Warning (a.i):", MSG_WARNING), 639);
  int style = 0;
  EXPECT_EQ(line(Msg.get_numLin() - 1, &style), "Too many warnings");
  EXPECT_EQ(style, MSG_WARNING);
  EXPECT_EQ(Msg.get_numLin(), 2 * 639 + 1);
}

TEST_F(MessageTest, ErrorLimitCountsBoxesToo) {
  for (int withBox = 0; withBox < 2; ++withBox) {
    Msg.clear();
    Msg.set_fileNme("a.i");
    if (withBox) Msg.errBox("box");
    for (int i = 0; i < 70; ++i) Msg.err("e");
    EXPECT_EQ(Msg.get_nErr(), 70 + withBox);
    EXPECT_EQ(count_lines("Erruer (a.i):", MSG_ERROR), 63 - withBox);
    EXPECT_EQ(count_lines("Too many errors", MSG_ERROR), 1);
  }
}

TEST_F(MessageTest, WarnBoxLimitGoesToTheLogAsError) {
  sh.answers.assign(645, boxAns::OK);
  for (int i = 0; i < 645; ++i) Msg.warnBox("w");
  EXPECT_EQ(sh.shown.size(), 639u);
  EXPECT_EQ(Msg.get_nWar(), 645);
  ASSERT_EQ(Msg.get_numLin(), 1);
  int style = 0;
  EXPECT_EQ(line(0, &style), "Too many warnings");
  EXPECT_EQ(style, MSG_ERROR);
}

TEST_F(MessageTest, BoxesWrapAtTwentySixAndReturnTheAnswer) {
  sh.answers = {boxAns::YES, boxAns::NO, boxAns::CANCEL};
  const std::string t30 = "abcdefghijklmnopqrstuvwxyz0123";
  EXPECT_EQ(Msg.confirm(t30.c_str()), boxAns::YES);
  EXPECT_EQ(Msg.confirm("line one\nline two that is longer than 26"), boxAns::NO);
  EXPECT_EQ(Msg.infoBox("note", "Own caption"), boxAns::CANCEL);
  EXPECT_EQ(Msg.errBox("bad"), boxAns::NONE);  // not shown: refused
  ASSERT_EQ(sh.shown.size(), 4u);
  EXPECT_EQ(sh.shown[0].text, "abcdefghijklmnopqrstuvwxyz\n0123");
  EXPECT_EQ(sh.shown[0].caption, "Confirm");
  EXPECT_EQ(sh.shown[0].style, boxStyle::YESNOCANCEL | boxStyle::ICON_QUESTION);
  EXPECT_EQ(sh.shown[1].text, "line one\nline two that is longer than 26");
  EXPECT_EQ(sh.shown[2].caption, "Own caption");
  EXPECT_EQ(sh.shown[2].style, boxStyle::ICON_INFORMATION);
  EXPECT_EQ(sh.shown[3].caption, "Erruer");
  EXPECT_EQ(sh.shown[3].style, boxStyle::ICON_EXCLAMATION);
  EXPECT_FALSE(sh.shown[3].owned);
  sh.frame = true;
  Msg.warnBox("w");
  EXPECT_TRUE(sh.shown[4].owned);
  EXPECT_EQ(sh.shown[4].caption, "Warning");
  EXPECT_EQ(Msg.get_numLin(), 0);  // boxes are not logged
}

TEST_F(MessageTest, BoxThatCannotBeShownGoesToStderr) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(Msg.confirm("Save it?"), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Save it?\n");
}

namespace {
// Reports from inside a box, as a pumped message handler would.
struct ReenteringHost : ScriptedHost {
  int inner = -1;
  int box(const char* t, const char* c, int s, bool o) override {
    inner = Msg.bug("inner");
    return ScriptedHost::box(t, c, s, o);
  }
};
}  // namespace

TEST(Message, ReportDuringAReportIsDroppedButCounted) {
  ReenteringHost h;
  h.frame = true;  // a window to wait in
  ScopedHost use(h);
  Msg.clear();
  int bugs = Msg.get_nBug();
  h.answers = {boxAns::OK};
  EXPECT_EQ(Msg.infoBox("outer"), boxAns::OK);
  EXPECT_EQ(h.inner, 0);
  EXPECT_EQ(Msg.get_nBug(), bugs + 1);
  EXPECT_EQ(Msg.get_nErr(), 1);
  EXPECT_EQ(h.slept, 1000);  // the bug still waits its second
  EXPECT_EQ(Msg.get_numLin(), 0);
}

TEST_F(MessageTest, SoundsAndWaits) {
  const char* args[] = {"/opt/ulk/ulk"};
  scan_cmdLine(1, args);
  sh.soundResult = 1;
  sh.frame = true;  // the waits are for a user at a window
  Msg.err("e1");    // first error: "err" and half a second
  Msg.err("e2");
  ASSERT_EQ(sh.sounds.size(), 1u);
  EXPECT_EQ(sh.sounds[0], "/opt/ulk/err.wav");
  EXPECT_EQ(sh.slept, 500);
  EXPECT_GE(sh.stopped, 1);

  Msg.confirm("q");
  EXPECT_EQ(sh.sounds.back(), "/opt/ulk/confirm.wav");
  Msg.confirm("q", "Own");  // an own caption: no sound
  EXPECT_EQ(sh.sounds.size(), 2u);

  // The error sound comes back after clear; the bug sound only for the run's first bug.
  Msg.clear();
  Msg.err("e");
  EXPECT_EQ(sh.sounds.back(), "/opt/ulk/err.wav");
  bool firstBug = Msg.get_nBug() == 0;
  size_t n = sh.sounds.size();
  sh.slept = 0;
  Msg.bug("b1");
  Msg.bug("b2");
  EXPECT_EQ(sh.sounds.size(), n + (firstBug ? 1 : 0));
  EXPECT_EQ(sh.slept, 2000 + (firstBug ? 500 : 0));

  // A sound that does not start costs no wait.
  sh.soundResult = 0;
  sh.slept = 0;
  EXPECT_EQ(Msg.play("err"), 0);
  EXPECT_EQ(sh.slept, 0);
  const char* none[] = {"ulk"};
  scan_cmdLine(1, none);
}

// Without a window nobody looks at what a wait would show: a batch run with one bug report per
// statement of a long model would idle a second for each.
TEST_F(MessageTest, NoWaitsWithoutAWindow) {
  const char* args[] = {"/opt/ulk/ulk"};
  scan_cmdLine(1, args);
  sh.soundResult = 1;
  for (int i = 0; i < 30; ++i) Msg.bug("b");
  Msg.err("e");
  EXPECT_EQ(Msg.play("confirm"), 1);
  EXPECT_FALSE(sh.sounds.empty()) << "the sounds still play";
  EXPECT_EQ(sh.slept, 0);
  const char* none[] = {"ulk"};
  scan_cmdLine(1, none);
}

TEST_F(MessageTest, ClearKeepsBugCountAndFileName) {
  Msg.set_fileNme("a.i");
  Msg.set_iLin(3);
  Msg.warn("w");
  Msg.bug("b");
  int bugs = Msg.get_nBug();
  Msg.clear();
  EXPECT_EQ(Msg.get_nErrWar(), 0);
  EXPECT_EQ(Msg.get_nBug(), bugs);
  EXPECT_EQ(Msg.get_iLin(), -1);
  EXPECT_STREQ(Msg.get_fileNme(), "a.i");
  EXPECT_EQ(Msg.get_numLin(), 0);
}

TEST_F(MessageTest, TxtAndAppLineWriteTheLog) {
  Msg.app_line("Title", STY_TITLE);
  Msg.txt(" more");
  fmt_msgBuf("%s", "!");
  Msg.txt();
  EXPECT_STREQ(msgBuf, "!");  // txt leaves msgBuf alone
  Msg.app_lineShow("two\nlines");
  int style = 0;
  EXPECT_EQ(line(0, &style), "Title more!");
  EXPECT_EQ(style, STY_TITLE);
  EXPECT_EQ(line(2, &style), "lines");
  EXPECT_EQ(style, STY_PLAIN);
  EXPECT_EQ(Msg.get_numLin(), 3);
}

namespace {
// Everything a report leaves behind: its result, the log, the counters, the boxes shown.
struct Trace {
  int result;
  std::vector<std::pair<std::string, int>> log;
  int nWar, nErr, nBug;
  std::vector<std::string> boxes;
  std::string left;  // msgBuf afterwards
  bool operator==(const Trace&) const = default;
};

Trace trace_report(ScriptedHost& sh, const std::function<int()>& report) {
  Msg.clear();
  Msg.set_fileNme("frame.i");
  Msg.set_iLin(11);
  Msg.set_iCol(4);
  sh.shown.clear();
  sh.answers = {boxAns::NO};
  int bugs = Msg.get_nBug();
  Trace t{report(), {}, Msg.get_nWar(), Msg.get_nErr(), Msg.get_nBug() - bugs, {}, msgBuf};
  for (int i = 0; i < Msg.get_numLin(); ++i) {
    int style = 0;
    std::string l = line(i, &style);
    t.log.emplace_back(l, style);
  }
  for (const ScriptedHost::Shown& b : sh.shown)
    t.boxes.push_back(b.caption + "|" + b.text + "|" + std::to_string(b.style));
  return t;
}
}  // namespace

// A formatting reporter reports as its reporter does after an snprintfC into msgBuf: the
// text cut at the buffer's end without a warning, prefix, counters, box, answer, emptied buffer.
TEST_F(MessageTest, FormattingReportersMatchTheirPlainReporters) {
  struct Kind {
    const char* name;
    int (Message::*plain)(const char*, const char*);
    int (*formatting)(const char* s, int n);
  };
  const Kind kinds[] = {
      {"warn", &Message::warn, [](const char* s, int n) { return Msg.warnf("{%s} %d", s, n); }},
      {"err", &Message::err, [](const char* s, int n) { return Msg.errf("{%s} %d", s, n); }},
      {"bug", &Message::bug, [](const char* s, int n) { return Msg.bugf("{%s} %d", s, n); }},
      {"infoBox", &Message::infoBox,
       [](const char* s, int n) { return Msg.infoBoxf("{%s} %d", s, n); }},
      {"warnBox", &Message::warnBox,
       [](const char* s, int n) { return Msg.warnBoxf("{%s} %d", s, n); }},
      {"errBox", &Message::errBox,
       [](const char* s, int n) { return Msg.errBoxf("{%s} %d", s, n); }},
      {"confirm", &Message::confirm,
       [](const char* s, int n) { return Msg.confirmf("{%s} %d", s, n); }},
  };
  const std::string big(2 * MSGBUF_LEN, 'x');
  for (const Kind& k : kinds) {
    for (const char* s : {"B12", big.c_str()}) {
      Trace plain = trace_report(sh, [&] {
        snprintfC(msgBuf, MSGBUF_LEN, "{%s} %d", s, 7);
        return (Msg.*k.plain)(nullptr, nullptr);
      });
      Trace formatted = trace_report(sh, [&] { return k.formatting(s, 7); });
      EXPECT_TRUE(plain == formatted) << k.name << " " << std::strlen(s);
      EXPECT_FALSE(plain.log.empty() && plain.boxes.empty()) << k.name;  // it reported
      EXPECT_EQ(formatted.left, "") << k.name;
    }
  }
  // info has a location flag the formatting one leaves off, as info() does.
  Trace plain = trace_report(sh, [] {
    snprintfC(msgBuf, MSGBUF_LEN, "%d joints", 3);
    return Msg.info();
  });
  EXPECT_TRUE(plain == trace_report(sh, [] { return Msg.infof("%d joints", 3); }));
  ASSERT_EQ(plain.log.size(), 1u);
  EXPECT_EQ(plain.log[0].first, "3 joints");
  // The cut text fills the buffer and no big-string warning joins it.
  Msg.clear();
  Msg.set_fileNme("noname");
  EXPECT_EQ(Msg.warnf("%s", big.c_str()), 1);
  EXPECT_EQ(Msg.get_nWar(), 1);
  std::string all;
  for (int i = 0; i < Msg.get_numLin(); ++i) all += line(i);
  EXPECT_EQ(all, big.substr(0, MSGBUF_LEN - 1));
}

// Reals in a message keep '.' whatever the locale, as in the files and reports.
TEST_F(MessageTest, FormattingReportersWritePointUnderCommaLocale) {
  CommaLocale loc;
  ASSERT_NE(loc.name(), nullptr) << "no locale with ',' as decimal point";
  Msg.infof("length= %.2f, %s", 1.5, "1,5");
  EXPECT_EQ(line(0), "length= 1.50, 1,5");
}

TEST(MessageDeath, LogIsSavedAtExitWithCrLf) {
  char tmpl[] = "/tmp/ulk_msglog_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  fs::path dir = tmpl;
  EXPECT_EXIT(
      {
        if (chdir(tmpl) != 0) std::_Exit(3);
        Msg.clear();
        Msg.info("first");
        Msg.info("second");
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
  std::ifstream in(dir / "msg.log", std::ios::binary);
  std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(s, "first\r\nsecond");
  fs::remove_all(dir);
}

namespace {
int fake_saver(txtDoc*) {
  fprintf(stderr, "saved doc\n");
  return 1;
}

// The bodies of the abort tests, run in the death-test child.
void abort_headless() {
  static int doc = 0;
  set_docSlot(0, reinterpret_cast<txtDoc*>(&doc));
  set_docSaver(fake_saver);
  Msg.abort("fatal thing");
}

void abort_batch() {
  set_batchRun(1);
  abort_headless();
}

void abort_answeredYes() {
  static ScriptedHost h;
  h.answers = {boxAns::OK, boxAns::YES};
  set_host(&h);
  static int doc[2];
  set_docSlot(2, reinterpret_cast<txtDoc*>(&doc[0]));
  set_docSlot(5, reinterpret_cast<txtDoc*>(&doc[1]));
  set_docSaver(fake_saver);
  Msg.abort("fatal");
}

struct AbortingHost : ScriptedHost {
  int box(const char* t, const char* c, int s, bool o) override {
    if (c && std::string(c) == "Confirm") Msg.abort("again");
    return ScriptedHost::box(t, c, s, o);
  }
};
struct AbortAtExit {
  ~AbortAtExit() { Msg.abort("from destructor"); }
};
void abort_inDestructor() {
  static AbortAtExit a;
  const char* args[] = {"ulk"};
  scan_cmdLine(1, args);
  std::exit(0);
}

void abort_twice() {
  static AbortingHost h;
  set_host(&h);
  Msg.abort("first");
}
}  // namespace

TEST(MessageDeath, AbortEndsTheProgramWithStatusOne) {
  // Headless: the box goes to stderr, the question counts as refused, nothing is saved.
  EXPECT_EXIT(abort_headless(), testing::ExitedWithCode(1),
              "fatal thing\ntry to save edited files b\nefore exit\\?\n$");
}

TEST(MessageDeath, BatchAbortAsksNothing) {
  EXPECT_EXIT(abort_batch(), testing::ExitedWithCode(1), "^fatal thing\n$");
}

TEST(MessageDeath, AbortAnsweredYesSavesTheDocumentsInTheSlots) {
  EXPECT_EXIT(abort_answeredYes(), testing::ExitedWithCode(1), "saved doc\nsaved doc\n");
}

TEST(MessageDeath, AbortDuringAnAbortLeavesAtOnce) {
  EXPECT_EXIT(abort_twice(), testing::ExitedWithCode(1), "again");
}

TEST(MessageDeath, AbortFromADestructorAtExitLeavesAtOnce) {
  // No box and no question: the quick path only writes the text.
  EXPECT_EXIT(abort_inDestructor(), testing::ExitedWithCode(1), "^from destructor\n$");
}
