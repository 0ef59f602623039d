// Tests of the statement parameter stack: conversion on push, the 63-parameter limit, lookup
// by name, reals in system units with their rules, and the used-flag bookkeeping.
#include "foundation/paramStack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/fields.h"
#include "foundation/myHeap.h"
#include "tests/support/logWatch.h"

namespace {

// Takes the two text buffers from the stack, fills them and lets push() commit them as one
// parameter, so both must be written before the push. A failed ASSERT here returns from add()
// only; the calling test goes on.
void add(paramStack& s, const char* nme, const char* val) {
  char* n = s.nxt_sNme();
  char* v = s.nxt_sVal();
  ASSERT_TRUE(n && v);
  snprintf(n, PARTXT_LEN, "%s", nme);
  snprintf(v, PARTXT_LEN, "%s", val);
  ASSERT_EQ(s.push(), 1);
}

// An empty log first, so that the watch counts from zero.
struct Cleared {
  Cleared() { Msg.clear(); }
};
// Members are built in declaration order, so c has to stay above w: the log is cleared before the
// watch takes its starting counts.
struct Fresh {
  Cleared c;
  Watch w;
};

}  // namespace

// All texts go on one stack and are read back by index, so row i of the table is parameter i. The
// magnitude limit shows in the last rows: 1e100 is still a number, while -1e101 is refused like
// plain text.
TEST(paramStack, pushConvertsTheValueText) {
  struct Case {
    const char* val;
    long double want;
  } cases[] = {
      {"5", 5.0L},           {"-2.5e3", -2500.0L},   {"0", 0.0L},         {"abc", UNDEF_REAL},
      {"", UNDEF_REAL},      {"1.5x", UNDEF_REAL},   {"nan", UNDEF_REAL}, {"inf", UNDEF_REAL},
      {"1e400", UNDEF_REAL}, {"-1e101", UNDEF_REAL}, {"1e100", 1e100L},
  };
  Fresh f;
  paramStack s;
  for (const Case& c : cases) add(s, "", c.val);
  ASSERT_EQ(s.get_numPar(), int(std::size(cases)));
  for (int i = 0; i < s.get_numPar(); ++i) {
    // 42 is in none of the rows, so finding it afterwards proves that a refused value did not
    // write to the output.
    long double v = 42.0L;
    int ok = s.get_rVal(i, 0, 0, 1.0L, &v);
    EXPECT_EQ(v, cases[i].want == UNDEF_REAL ? 42.0L : cases[i].want) << cases[i].val;
    EXPECT_EQ(ok, cases[i].want != UNDEF_REAL) << cases[i].val;
  }
  EXPECT_EQ(Msg.get_nErrWar(), 0) << "report 0 converts silently";
}

TEST(paramStack, holdsSixtyThreeParameters) {
  Fresh f;
  paramStack s;
  for (int i = 0; i < PARSTK_MAX; ++i) add(s, "", std::to_string(i).c_str());
  EXPECT_EQ(s.get_numPar(), 63);
  EXPECT_EQ(f.w.newBugs(), 0);

  // Both calls on the full stack are refused, and between them they log three bug lines. The log
  // position is taken first so that only these lines are counted.
  int from = Msg.get_numLin();
  EXPECT_EQ(s.nxt_sNme(), nullptr);
  EXPECT_EQ(s.push(), 0);
  EXPECT_EQ(s.get_numPar(), 63) << "the 64th parameter is dropped";
  std::vector<std::string> log = logSince(from);
  EXPECT_EQ(countIn(log, "increase paramStack( 64)"), 2);
  EXPECT_EQ(countIn(log, "increase paramStack( size)"), 1);
  EXPECT_EQ(f.w.newBugs(), 3);

  // The last accepted parameter has index 62 and text "62"; reading it back shows that the refused
  // push did not overwrite it.
  long double v = 0;
  EXPECT_TRUE(s.get_rVal(62, 1, 0, 1.0L, &v));
  EXPECT_EQ(v, 62.0L);
  s.clear();
  EXPECT_EQ(s.get_numPar(), 0);
  add(s, "", "7");
  EXPECT_EQ(s.get_numPar(), 1) << "room again after a clear";
}

TEST(paramStack, findTakesFirstUnusedNameOverNCharacters) {
  Fresh f;
  paramStack s;
  add(s, "a", "1");
  add(s, "Fx", "2");
  add(s, "a", "3");
  add(s, "thi", "4");
  add(s, "THICKNESS", "5");
  add(s, "", "6");

  // Each successful find marks its parameter as used, so the same call moves on from index 0 to
  // index 2 and then gives -1. The second argument makes a miss a reported one, the third is the
  // number of characters compared, and the last asks for matching case.
  EXPECT_EQ(s.find("a", 0, 3, 0), 0);
  EXPECT_EQ(s.find("a", 0, 3, 0), 2) << "the first is used now";
  EXPECT_EQ(s.find("a", 0, 3, 0), -1);
  EXPECT_EQ(Msg.get_nWar(), 0);
  EXPECT_EQ(s.find("a", 1, 3, 0), -1);
  EXPECT_TRUE(Watch::logged("Missing required parameter {a}"));

  // This miss must leave 'Fx' unused, or the next find could not return index 1.
  EXPECT_EQ(s.find("fx", 0, 3, 1), -1) << "with case 'fx' is not 'Fx'";
  EXPECT_EQ(s.find("fx", 0, 3, 0), 1) << "without case it is";

  // Three letters decide: 'thickness' finds 'thi' and then 'THICKNESS'.
  long double t = 0;
  EXPECT_TRUE(s.get_rValByNme("thickness", 1, 0, 1.0L, &t, 0));
  EXPECT_EQ(t, 4.0L);
  EXPECT_TRUE(s.get_rValByNme("thickness", 1, 0, 1.0L, &t, 0));
  EXPECT_EQ(t, 5.0L);
  EXPECT_FALSE(s.get_rValByNme("thickness", 1, 0, 1.0L, &t, 0));
  EXPECT_EQ(t, 5.0L) << "an absent name leaves the output";
  EXPECT_EQ(s.get_sValByNme("nu", 0, 3), nullptr);
  EXPECT_STREQ(s.get_sNme(1), "Fx");
  // Six parameters have indices 0 to 5, so 6 is the first one past the end.
  EXPECT_EQ(s.get_sNme(6), nullptr);
  EXPECT_EQ(s.get_sVal(-1), nullptr);
}

// The value read is divided by factor before the limits are tested: 210 with 1000 gives 0.21, and
// 1e99 with 0.01 becomes 1e101, which is too large. Likewise 1e-99 with 100 becomes 1e-101 and
// fails RULE_POS, though it passes unscaled. Without that rule even 1e-320 is accepted.
TEST(paramStack, getRealInSystemUnitsWithRules) {
  struct Case {
    const char* nme;
    const char* val;
    // Of the report values used here only 1 writes to the log; 0 and 2 refuse silently. The rules
    // are bits and can be combined, as in the last row.
    int report, rules;
    long double factor;
    int ok;
    long double out;      // what the output holds afterwards (it starts at 42)
    const char* message;  // the last log line, or "" for none
  } cases[] = {
      {"", "210", 1, 0, 1000.0L, 1, 0.21L, ""},
      // A refused value leaves the output alone: the caller's default stands.
      {"E", "abc", 1, 0, 1.0L, 0, 42.0L, "Invalid real for {E}"},
      {"", "abc", 1, 0, 1.0L, 0, 42.0L, "Invalid real {ABC}"},
      {"", "abc", 0, 0, 1000.0L, 0, 42.0L, ""},
      {"", "abc", 2, 0, 0.001L, 0, 42.0L, ""},
      {"dens", "nan", 1, RULE_POS, 1.0L, 0, 42.0L, "Invalid real for {dens}"},
      // Beyond what the arithmetic carries, as read or once scaled; a positive value the
      // division guard would take for zero.
      {"e", "1e400", 1, RULE_POS, 1.0L, 0, 42.0L, "Invalid real for {e}"},
      {"e", "-2e100", 1, 0, 1.0L, 0, 42.0L, "Invalid real for {e}"},
      {"e", "1e99", 1, RULE_POS, 1e-2L, 0, 42.0L, "Invalid real for {e}"},
      {"Fy", "1e-320", 1, RULE_POS, 1.0L, 0, 42.0L, "Invalid real for {Fy}"},
      {"g", "1e-99", 1, RULE_POS, 100.0L, 0, 42.0L, "Invalid real for {g}"},
      {"g", "1e-99", 1, RULE_POS, 1.0L, 1, 1e-99L, ""},
      {"x", "1e-320", 1, 0, 1.0L, 1, 1e-320L, ""},
      {"t", "-5", 1, RULE_POS, 1.0L, 0, 42.0L, "Value [-5.000000] for {t} must be > 0"},
      {"t", "0", 1, RULE_POS, 1.0L, 0, 42.0L, "Value [0.000000] for {t} must be > 0"},
      {"t", "0", 1, RULE_NOTNEG, 1.0L, 1, 0.0L, ""},
      {"r", "-1", 1, RULE_NOTNEG, 1.0L, 0, 42.0L, "Value [-1.000000] for {r} must be >= 0"},
      {"d", "300", 1, RULE_POS | RULE_NOTNEG, 1000.0L, 1, 0.3L, ""},
  };
  for (const Case& c : cases) {
    // A new stack and a cleared log for each row keep used flags and messages from carrying over.
    Fresh f;
    paramStack s;
    add(s, c.nme, c.val);
    int from = Msg.get_numLin();
    long double out = 42.0L;
    EXPECT_EQ(s.get_rVal(0, c.report, c.rules, c.factor, &out), c.ok) << c.nme << c.val;
    // The tolerance is needed because quotients such as 0.21 are not exact in binary. Tiny
    // accepted values compare as zero here, but are still told from a refusal, which leaves 42.
    EXPECT_NEAR(static_cast<double>(out), static_cast<double>(c.out), 1e-12) << c.nme << c.val;
    std::vector<std::string> log = logSince(from);
    if (*c.message) {
      EXPECT_EQ(countIn(log, c.message), 1) << c.nme << c.val;
    } else {
      // The streamed text is evaluated only when the expectation fails, so log.front() is not
      // called on an empty log.
      EXPECT_TRUE(log.empty()) << c.nme << c.val << ": " << log.front();
    }
    EXPECT_FALSE(s.has_unused()) << "a read parameter counts as used";
  }
  Fresh f;
  paramStack s;
  add(s, "", "abc");
  long double out = 0;
  s.get_rVal(0, 1, 0, 1.0L, &out);
  EXPECT_STREQ(s.get_sVal(0), "ABC") << "the stored text is upper-cased";
  // Indices count from 0 but the message counts from 1, so index 2 is reported as number 3.
  EXPECT_EQ(s.get_rVal(2, 1, 0, 1.0L, &out), 0);
  EXPECT_TRUE(Watch::logged("Missing param number 3"));
  EXPECT_EQ(f.w.newErrs(), 1);
}

TEST(paramStack, usedFlagsAndUnusedReport) {
  Fresh f;
  paramStack s;
  add(s, "a", "1");
  add(s, "", "2");
  add(s, "b", "3");
  add(s, "w", "4");
  EXPECT_TRUE(s.need_min(4, "values"));
  EXPECT_FALSE(s.need_min(5, "coordinates"));
  EXPECT_TRUE(Watch::logged("Need minimal 5 coordinates"));

  // With 0 as the second argument only the one parameter is marked; otherwise the pair is a range
  // that includes both ends, as set_used(0, 2) shows further down.
  s.set_used(1, 0);
  EXPECT_TRUE(s.has_unused());
  s.set_used(3, 2);  // j below i marks nothing
  s.find("a", 0, 3, 0);
  s.get_sVal(2);
  int from = Msg.get_numLin();
  s.chk_unused();
  // By now index 0 was used through find, 1 through set_used and 2 through get_sVal, which leaves
  // only 'w' to report. The first count shows that there is one line, the second that it names the
  // right parameter.
  std::vector<std::string> log = logSince(from);
  EXPECT_EQ(countIn(log, "not used"), 1);
  EXPECT_EQ(countIn(log, "Param {w= 4} not used"), 1);

  s.set_used(3, 0);
  EXPECT_FALSE(s.has_unused());
  from = Msg.get_numLin();
  s.chk_unused();
  EXPECT_EQ(countIn(logSince(from), "not used"), 0);

  // The same slots were marked as used before the clear, so this part also shows that newly pushed
  // parameters start unused.
  s.clear();
  add(s, "", "1");
  add(s, "", "2");
  add(s, "", "3");
  s.set_used(0, 5);
  EXPECT_TRUE(Watch::logged("paramStack::set_used( 0,5): _numPar= 3"));
  EXPECT_TRUE(s.has_unused()) << "a bad range marks nothing";
  s.set_used(0, 2);
  EXPECT_FALSE(s.has_unused());
}

// The tracked allocation must rise while the stack exists and return exactly to its starting
// level. del_paramStack hands back null, so assigning its result leaves no dangling pointer.
TEST(paramStack, madeAndReleasedInTrackedMemory) {
  int64_t heap0 = myHeap::get_curAlloc();
  paramStack* p = new_paramStack();
  ASSERT_NE(p, nullptr);
  EXPECT_GT(myHeap::get_curAlloc(), heap0);
  EXPECT_EQ(p->get_numPar(), 0);
  p = del_paramStack(p);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(myHeap::get_curAlloc(), heap0);
}
