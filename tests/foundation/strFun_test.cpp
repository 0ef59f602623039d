// Tests of the string and path helpers: cuts and their warnings, report lines that must never
// run past their array, tokens, case, tab stops, names and the parts of a path.
#include "foundation/strFun.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "platform/ScriptedHost.h"

namespace {

// Every test runs on a scripted host (boxes recorded, no real waits) with no file name in the
// report prefix, and reads what Msg counted and wrote since it began.
class strFun : public ::testing::Test {
 protected:
  // The host is declared before the scope that refers to it: members are destroyed in reverse
  // order, so the scope ends while the host still exists.
  ScriptedHost sh;
  ScopedHost scope{sh};
  // Msg is shared by the tests of the process, so its totals depend on what ran before. These hold
  // the totals at the last mark(), and only differences are checked.
  int war0 = 0, err0 = 0, bug0 = 0, lin0 = 0;

  void SetUp() override {
    Msg.set_fileNme(nullptr);
    mark();
  }
  // Table tests call this again for each case, so that counts and logged() cover that case alone.
  void mark() {
    war0 = Msg.get_nWar();
    err0 = Msg.get_nErr();
    bug0 = Msg.get_nBug();
    lin0 = Msg.get_numLin();
  }
  int dWar() const { return Msg.get_nWar() - war0; }
  int dErr() const { return Msg.get_nErr() - err0; }
  int dBug() const { return Msg.get_nBug() - bug0; }
  // The log lines written since mark(), joined by "|".
  std::string logged() const {
    // An empty result stands for a run that logged nothing, which is how the tables express "no
    // warning".
    std::string r;
    for (int i = lin0; i < Msg.get_numLin(); ++i) {
      const char* l = Msg.get_line(i);
      if (!r.empty()) r += "|";
      r += l ? l : "";
    }
    return r;
  }
};

// Drops the line breaks that wrapping puts into a box text, so that it can be compared with the
// message in one piece.
std::string unwrap(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c != '\n') r += c;
  return r;
}

}  // namespace

// ---- Bounded copies and appends ----------------------------------------------------------

TEST_F(strFun, boundedCopiesCutAndWarn) {
  // size includes the closing zero, so at most size - 1 characters stay. The warning gives the
  // length wanted and the length kept: "hello " and "world" need 11, and a size of 8 keeps 7. For
  // an append, the first number covers the old text as well as the new.
  struct Case {
    const char* what;
    std::string dst;  // destination before
    const char* src;
    int n;  // -1: whole source (mystrcpy / mystrcat)
    int size;
    int warnFlag;
    const char* expect;
    const char* warning;  // expected log line, or "" for none
  };
  const Case cases[] = {
      {"cpy", "", "ABCDEFGHIJKLMNOPQRST", -1, 16, 1, "ABCDEFGHIJKLMNO",
       "mystrncpy: big string, trunc from [20] to [15] chars"},
      {"cpy", "old", "JOINT", -1, 16, 1, "JOINT", ""},
      {"cpy", "", "ABCDEFGHIJKLMNO", -1, 16, 1, "ABCDEFGHIJKLMNO", ""},
      {"ncpy", "", "ABCDEFGH", 3, 16, 1, "ABC", ""},
      {"ncpy", "", "ABCDEFGH", 8, 5, 1, "ABCD",
       "mystrncpy: big string, trunc from [8] to [4] chars"},
      {"cat", "hello ", "world", -1, 8, 1, "hello w",
       "mystrcat: big string, trunc from [11] to [7] chars"},
      {"cat", "hello ", "world", -1, 8, 0, "hello w", ""},
      {"cat", "hello ", "wo", -1, 8, 1, "hello w",
       "mystrcat: big string, trunc from [8] to [7] chars"},
      {"cat", "hello ", "w", -1, 8, 1, "hello w", ""},
      {"cat", "1234567", "x", -1, 8, 0, "1234567", ""},
      {"ncat", "abc", "defgh", 3, 16, 1, "abcdef", ""},
      {"ncat", "abc", "de", 5, 16, 1, "abcde", ""},
      {"ncat", "abc", "defghij", 7, 8, 1, "abcdefg",
       "mystrncat: big string, trunc from [10] to [7] chars"},
      {"ncat", "abc", "defgh", 0, 8, 1, "abc", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " '" + c.dst + "' + '" + c.src + "'");
    char buf[64];
    // The filler makes a write past the given size visible; the old text put in next is short
    // enough not to reach the byte checked below.
    std::memset(buf, '#', sizeof buf);
    std::strcpy(buf, c.dst.c_str());
    mark();
    std::string w = c.what;
    // Only mystrcat is given the warnFlag; with 0 it cuts just the same but logs nothing.
    char* r = w == "cpy"    ? mystrcpy(buf, c.src, c.size)
              : w == "ncpy" ? mystrncpy(buf, c.src, c.n, c.size)
              : w == "cat"  ? mystrcat(buf, c.src, c.size, c.warnFlag)
                            : mystrncat(buf, c.src, c.n, c.size);
    EXPECT_EQ(r, buf);
    EXPECT_STREQ(buf, c.expect);
    EXPECT_EQ(buf[c.size], '#') << "wrote past the size";
    EXPECT_EQ(dWar(), *c.warning ? 1 : 0);
    EXPECT_EQ(logged(), c.warning);
  }
}

TEST_F(strFun, copiesWithinOneTextAndBadArguments) {
  // Source and destination overlap, so the copy must behave like memmove.
  char buf[16] = "0123456789";
  EXPECT_EQ(mystrncpy(buf, buf + 3, 5, 16), buf);
  EXPECT_STREQ(buf, "34567");

  char d[16] = "keep";
  // A null source empties the destination and returns null, so an old name does not live on after
  // a failed copy.
  EXPECT_EQ(mystrcpy(d, nullptr, 16), nullptr);
  EXPECT_STREQ(d, "");
  EXPECT_EQ(mystrcpy(nullptr, "x", 16), nullptr);

  std::strcpy(d, "keep");
  mark();
  // A negative count, unlike a null source, leaves the destination as it was.
  EXPECT_EQ(mystrncpy(d, "abc", -1, 16), nullptr);
  EXPECT_STREQ(d, "keep");
  // Appending nothing is no failure for the destination: a null source returns d unchanged, and
  // only a null destination returns null. Both are reported as bugs.
  EXPECT_EQ(mystrcat(d, nullptr, 16), d);
  EXPECT_EQ(mystrcat(nullptr, "x", 16), nullptr);
  EXPECT_STREQ(d, "keep");
  EXPECT_EQ(strLen(nullptr), 0);
  EXPECT_EQ(dBug(), 4);
  EXPECT_EQ(logged(), "mystrncpy( nChars< 0)|mystrcat( NULL)|mystrcat( NULL)|strlen( 0) attempted");

  // A caller's message pending in msgBuf survives a cut and its warning.
  snprintf(msgBuf, MSGBUF_LEN, "pending");
  char nm[NAME_LEN];
  mystrcpy(nm, "ABCDEFGHIJKLMNOPQRST", NAME_LEN);
  EXPECT_STREQ(msgBuf, "pending");
  // msgBuf is global; clearing it keeps the pending text out of later tests.
  msgBuf[0] = 0;

  // The limit itself still fits. 4000000000 is beyond a signed int, so the length must be held and
  // printed as unsigned.
  EXPECT_EQ(chk_bigStr("lbl", 15, 15), 0);
  EXPECT_EQ(chk_bigStr("lbl", 4000000000u, 15), 1);
  // Takes the last logged line. With no "|" in the text, rfind gives npos, and npos + 1 wraps to
  // 0, so the whole text is used.
  EXPECT_EQ(logged().substr(logged().rfind('|') + 1),
            "lbl: big string, trunc from [4000000000] to [15] chars");
}

// EXPECT_EXIT runs each call in a child process and wants a regular exit with status 1, not a
// signal; the empty pattern accepts any output. googletest runs suites whose name ends in
// DeathTest before the others. This one does not use the fixture, so it sets up its own host.
TEST(strFunDeathTest, corruptDestinationAndNullEndAbort) {
  ScriptedHost sh;
  ScopedHost scope(sh);
  char d[8] = "1234567";  // as long as the size given below: no room for its own zero
  EXPECT_EXIT(mystrncat(d, "a", 1, 7), ::testing::ExitedWithCode(1), "");
  EXPECT_EXIT(endStr(nullptr), ::testing::ExitedWithCode(1), "");
  char s[] = "abc";
  EXPECT_EQ(endStr(s), s + 3);
}

// ---- Report lines ------------------------------------------------------------------------

TEST_F(strFun, reportLinesFitOrAreCut) {
  char line[LINE_LEN] = "x";
  // A positive width pads on the left and a negative one on the right. Text wider than its width
  // goes in whole, as "cd" does with width 1. The five blanks before 12 are three behind "e" from
  // width -4 and two in front of the number from width 4. The unit counts as part of the field:
  // "Fx[kN]" gets two blanks to fill 8.
  sCat(line, 6, "ab", LINE_LEN);
  sCat(line, 1, "cd", LINE_LEN);
  sCat(line, -4, "e", LINE_LEN);
  iCat(line, 4, 12);
  iCat(line, 1, -7);
  sCat_unit(line, 8, "Fx", "kN");
  EXPECT_STREQ(line, "x    abcde     12-7  Fx[kN]");
  EXPECT_EQ(dWar() + dErr(), 0);
  EXPECT_TRUE(sh.shown.empty());

  line[0] = 0;
  // The small value takes the exponent form with a short exponent, e-5, and fills its 10 columns.
  // In the second call the width wins over the digits asked for: 2.5 becomes "2.50", exactly 4
  // wide.
  rCat(line, 10, 3, 0.00001234L, 1.0L);
  rCat(line, 4, 5, 2.5L, 1.0L);
  EXPECT_STREQ(line, "  1.234e-52.50");
}

// Each case starts from a line of len characters; the array is exactly LINE_LEN long, so a
// write past it is caught under AddressSanitizer.
TEST_F(strFun, reportLinesNeverPassTheArray) {
  struct Case {
    const char* what;
    int len, width;
    const char* txt;
    int val;
    const char* tail;  // what the line must end with after the call ("" = unchanged)
    int boxes, bugs;
  };
  // A line may hold 191 characters. Text that would pass this is cut to end at 190: 185 + 10 is
  // too long, so only "ABCDE" is added. Numbers are left out entirely, since a cut number would
  // read as another value: INT_MIN takes 11 characters, so it fits from 180 (191) but not from 185
  // (196).
  const Case cases[] = {
      {"s", 185, 10, "ABCDEFGHIJ", 0, "ABCDE", 1, 0},
      {"s", 180, 8, "ABCDEFGHIJKLMNO", 0, "ABCDEFGHIJ", 1, 0},  // wider than its width
      {"s", 180, 5, "ABCDEFGHIJK", 0, "ABCDEFGHIJK", 0, 0},     // ends at 191: fits
      {"s", 190, 3, "AB", 0, "", 1, 0},                         // no room: nothing
      {"i", 185, 5, nullptr, INT_MIN, "", 0, 1},
      {"i", 180, 5, nullptr, INT_MIN, "-2147483648", 0, 0},
      {"i", 188, 4, nullptr, 7, "", 0, 1},
      {"r", 185, 10, nullptr, 1, "", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " len " + std::to_string(c.len) + " width " +
                 std::to_string(c.width));
    char line[LINE_LEN];
    std::memset(line, '.', c.len);
    line[c.len] = 0;
    sh.shown.clear();
    // Gives the host one answer for the box that may come up, and drops an answer that the
    // previous case did not use.
    sh.answers.assign(1, boxAns::OK);
    mark();
    if (*c.what == 's')
      sCat(line, c.width, c.txt, LINE_LEN);
    else if (*c.what == 'i')
      iCat(line, c.width, c.val);
    else
      rCat(line, c.width, 3, 12.5L, 1.0L);
    std::string l = line;
    if (!*c.tail) {
      EXPECT_EQ(l.size(), static_cast<size_t>(c.len));
    } else {
      // Must be fatal: with a line shorter than the tail, the unsigned subtraction below would
      // wrap and substr would throw.
      ASSERT_GE(l.size(), std::strlen(c.tail));
      EXPECT_EQ(l.substr(l.size() - std::strlen(c.tail)), c.tail);
    }
    EXPECT_LE(l.size(), static_cast<size_t>(LINE_LEN - 1));
    // Fatal as well, because shown[0] is read below when a box is expected.
    ASSERT_EQ(sh.shown.size(), static_cast<size_t>(c.boxes));
    EXPECT_EQ(dBug(), c.bugs);
    if (c.boxes) {
      // The box quotes the line as it was before the call, with the width and the whole text, so
      // the expected message is built from the case and not from the cut line.
      std::string expect = "sCat( " + std::string(c.len, '.') + ", " + std::to_string(c.width) +
                           ", " + c.txt + ") length>= 192, ignored";
      EXPECT_EQ(unwrap(sh.shown[0].text), expect);
      EXPECT_EQ(dWar(), 1);
    }
    if (c.bugs) {
      EXPECT_EQ(logged(), *c.what == 'i' ? "line too long" : "rCat( data too long)");
    }
  }
  // The cut case lands exactly on size - 2.
  char line[LINE_LEN];
  std::memset(line, '.', 180);
  line[180] = 0;
  sh.answers.assign(1, boxAns::OK);
  sCat(line, 8, "ABCDEFGHIJKLMNO", LINE_LEN);
  EXPECT_EQ(std::strlen(line), static_cast<size_t>(LINE_LEN - 2));
}

// ---- Tokens ------------------------------------------------------------------------------

TEST_F(strFun, tokensAndPrompts) {
  const char* rest = nullptr;
  char out[16];
  // A token ends at white space or a colon. White space behind it is skipped, but the colon stays
  // at the front of rest, so a caller can see it and must step over it before reading on.
  EXPECT_EQ(extrStr("  ABC:DEF", out, 16, &rest), 1);
  EXPECT_STREQ(out, "ABC");
  EXPECT_STREQ(rest, ":DEF");
  EXPECT_EQ(extrStr("A\tB", out, 16, &rest), 1);
  EXPECT_STREQ(rest, "B");
  // Text with only white space gives 0 and an empty token, so out never keeps the token of an
  // earlier call.
  EXPECT_EQ(extrStr(" \t\n", out, 16, &rest), 0);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(extrStr("x", nullptr, 16, &rest), 0);
  mark();
  // Even when the token is cut to 15 characters, rest points behind all 20 of them; otherwise the
  // lost tail would come back as the next token.
  EXPECT_EQ(extrStr(" ABCDEFGHIJKLMNOPQRST  next", out, 16, &rest), 1);
  EXPECT_STREQ(out, "ABCDEFGHIJKLMNO");
  EXPECT_STREQ(rest, "next");
  EXPECT_EQ(logged(), "extrStr: big string, trunc from [20] to [15] chars");

  const char* ab = "a b  c";
  // Lands on the start of the word that follows the two skipped, past both blanks. Asking for more
  // words than there are stops at the closing zero, offset 6.
  EXPECT_EQ(skip_words(ab, 2), ab + 5);
  EXPECT_EQ(skip_words(ab, 0), ab);
  EXPECT_EQ(skip_words(ab, 9), ab + 6);
  EXPECT_EQ(skip_words(nullptr, 1), nullptr);
  EXPECT_EQ(skip_white(nullptr), nullptr);
  EXPECT_STREQ(skip_white(" \t\r\v\fx "), "x ");

  // An array and not a literal, because cutting the blanks at the end writes into the text.
  char s[32] = " \t ab c \r\n";
  EXPECT_STREQ(skip_space(s, 0), "ab c");
  char t[] = "abcd";
  trim_white(t);
  EXPECT_STREQ(t, "abcd");
  mark();
  // The length is checked before trimming: the message quotes the text with its blanks, 7
  // characters against a limit of 2. The text is trimmed all the same.
  char u[] = "  abcd ";
  EXPECT_STREQ(skip_space(u, 2), "abcd");  // reported, not cut
  EXPECT_EQ(skip_space(nullptr, 0), nullptr);
  EXPECT_EQ(logged(), "Skip_space: strLen(   abcd )> maxLen= [2]|skip_space( NULL)");
  EXPECT_EQ(dErr(), 2);

  const char* st = "joint: 1 2";
  // Points directly behind the colon, so the blank that follows it is still there.
  EXPECT_EQ(aft_colon(st), st + 6);
  EXPECT_EQ(aft_colon("none"), std::string("none"));
  const char* d1 = "size: (12) cm";
  // Points behind the "(", and the text runs on to the end of the line, here "12) cm"; reading
  // must stop at the ")". Without a colon, or without a "(" and a later ")", the input pointer
  // comes back unchanged.
  EXPECT_EQ(default_str(d1), d1 + 7);
  const char* d2 = "size (12)";   // no colon
  const char* d3 = "size: )12(";  // "(" after ")"
  const char* d4 = "size: (12";   // no ")"
  EXPECT_EQ(default_str(d2), d2);
  EXPECT_EQ(default_str(d3), d3);
  EXPECT_EQ(default_str(d4), d4);
  mark();
  EXPECT_EQ(aft_colon(nullptr), nullptr);
  EXPECT_EQ(default_str(nullptr), nullptr);
  EXPECT_EQ(logged(), "aft_colon( 0)|default_str( 0)");

  // The name is the leading run of letters; a digit, comma, blank or tab ends it, so "MEMBER1,x"
  // gives MEMBER. With no letter in front, the result is 0 and the old content of nm is replaced
  // by "".
  struct Card {
    const char* line;
    const char* name;
    int res;
  } cards[] = {{"JOINT  1 2", "JOINT", 1},
               {"MEMBER1,x", "MEMBER", 1},
               {"AB,CD", "AB", 1},
               {"LOAD\tx", "LOAD", 1},
               {",x", "", 0},
               {"", "", 0}};
  for (const Card& c : cards) {
    char nm[8] = "zzzzzzz";
    EXPECT_EQ(get_cardNme(c.line, nm), c.res) << c.line;
    EXPECT_STREQ(nm, c.name) << c.line;
  }
}

TEST_F(strFun, trailingIntegersAndScans) {
  // nChr counts the digits together with the blanks behind them: "JNT012  " has 3 + 2 = 5. On
  // success the text is cut after the digits, which also removes a tail behind end. A value of 0
  // is no success: "X0" returns 0 although one digit was counted. A number too big for an int
  // becomes INT_MAX.
  struct Case {
    const char* text;
    int endOff;  // end = text end minus this
    int res, nChr, val;
    const char* after;
  } cases[] = {
      {"JNT012  ", 0, 1, 5, 12, "JNT012"},
      {"JNT012  tail", 4, 1, 5, 12, "JNT012"},
      {"X0", 0, 0, 1, 0, "X0"},
      {"ABC ", 0, 0, 0, 0, "ABC "},
      {"99999999999", 0, 1, 11, INT_MAX, "99999999999"},
  };
  for (const Case& c : cases) {
    char buf[32];
    std::strcpy(buf, c.text);
    // Preset to -1, so the zeros expected in the failing cases must have been written by the call.
    int n = -1, v = -1;
    EXPECT_EQ(get_trailInt(buf, buf + std::strlen(buf) - c.endOff, &n, &v), c.res) << c.text;
    EXPECT_EQ(n, c.nChr) << c.text;
    EXPECT_EQ(v, c.val) << c.text;
    EXPECT_STREQ(buf, c.after);
  }

  const char* t = "abc,def;g";
  const char* e = t + std::strlen(t);
  // The search stops at the first character of the set, at end or after n characters, whichever
  // comes first. A miss returns the place where it stopped and not null, so the caller has to look
  // at the position to tell it from a hit.
  EXPECT_EQ(find_chrs(t, ",;", e, 20), t + 3);
  EXPECT_EQ(find_chrs(t + 4, ",;", e, 20), t + 7);
  EXPECT_EQ(find_chrs(t, ",;", e, 2), t + 2);       // n limits
  EXPECT_EQ(find_chrs(t, ",;", t + 3, 20), t + 3);  // end limits
  EXPECT_EQ(find_chrs(t + 8, ",;", e + 1, 20), e);  // the zero byte is a member
  EXPECT_EQ(find_chrs(t, "", e, 20), e);

  const char* c = "\r\n\0\r\nX";
  // Zero bytes are skipped together with the line ends, so only the end pointer bounds the scan;
  // the closing zero of a text would not stop it.
  EXPECT_EQ(skip_CRLF(c, c + 6), c + 5);
  EXPECT_EQ(skip_CRLF(c, c + 2), c + 2);
  EXPECT_EQ(skip_CRLF(nullptr, c), nullptr);
}

// ---- Case --------------------------------------------------------------------------------

TEST_F(strFun, caseConversionAndComparison) {
  char s[] = "Joint-A1 b";
  EXPECT_STREQ(strUpr(s), "JOINT-A1 B");
  EXPECT_STREQ(strLwr(s), "joint-a1 b");
  char out[16];
  const char* k = "MiXed";
  // With the last argument 1 the original pointer comes back, with 0 the lowered copy in out.
  // Callers must use the returned pointer, as out is only checked to hold the text in the second
  // case.
  EXPECT_EQ(cpy_lwr(k, out, 1), k);
  EXPECT_EQ(cpy_lwr(k, out, 0), out);
  EXPECT_STREQ(out, "mixed");

  // The result is -1, 0 or 1, and n only limits the comparison: texts that end together before n
  // are equal. For the last row, 0xe9 must be compared as unsigned; as a signed char it would be
  // -23 and sort before the closing zero.
  struct Case {
    const char *s, *t;
    int n, res;
  } cases[] =
      {
          {"Joint", "JOINTS", 5, 0}, {"abc", "abd", 3, -1}, {"abd", "ABC", 3, 1},
          {"abc", "abd", 2, 0},      {"ab", "abc", 5, -1},  {"ABC", "abc", 9, 0},
          {"a\xe9", "a", 2, 1},  // bytes above 127 sort after the end
      };
  for (const Case& c : cases) EXPECT_EQ(mystrnicmp(c.s, c.t, c.n), c.res) << c.s << " " << c.t;
  mark();
  // A count of 0 calls the texts equal and a null text calls them different; both are reported.
  EXPECT_EQ(mystrnicmp("a", "a", 0), 0);
  EXPECT_EQ(mystrnicmp(nullptr, "a", 3), 1);
  EXPECT_EQ(logged(), "mystrnicmp( nCmp<= 0)|mystrnicmp( !s || !t");
}

// ---- Tabs and wrapping -------------------------------------------------------------------

TEST_F(strFun, tabsStopEveryEightColumnsOfTheResult) {
  // maxLen is the size of the array, so at most maxLen - 1 characters remain, and newLen is the
  // length after any cut.
  struct Case {
    const char* in;
    int maxLen;
    std::string out;
    int newLen;
    const char* errors;  // expected log lines
  };
  const std::string b8(8, ' ');
  // Stops are counted in the expanded text, not in the input: in "A\tB\tC" the first tab moves B
  // to column 8, and the second fills 7 blanks up to column 16. A tab already at a stop gives 8
  // blanks. The log names the length wanted, for example 3 * 8 + 1 = 25, while newLen returns the
  // 19 kept.
  const Case cases[] = {
      {"a\tb", 192, "a" + std::string(7, ' ') + "b", 9, ""},
      {"\t\tX", 192, std::string(16, ' ') + "X", 17, ""},
      {"A\tB\tC", 192, "A" + std::string(7, ' ') + "B" + std::string(7, ' ') + "C", 17, ""},
      {"abcdefgh\tX", 192, "abcdefgh" + b8 + "X", 17, ""},
      {"abc", 192, "abc", 3, ""},
      // limits: the third tab would run to column 24 of 19
      {"\t\t\tX", 20, std::string(19, ' '), 19,
       "Too many tabs|expand_tabs: newLen( 25)>= MAXLEN-1( 19)"},
      // exactly maxLen - 1 still counts as too long
      {"abcdefghijkl\tXYZ", 20, "abcdefghijkl    XYZ", 19,
       "expand_tabs: newLen( 19)>= MAXLEN-1( 19)"},
      // the tail behind a tab is cut
      {"ab\tcdefghijklmn", 20, "ab      cdefghijklm", 19,
       "expand_tabs: newLen( 20)>= MAXLEN-1( 19)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    // The 8 bytes beyond LINE_LEN keep the check of line[maxLen] inside the array when maxLen is
    // 192.
    char line[LINE_LEN + 8];
    std::memset(line, '#', sizeof line);
    std::strcpy(line, c.in);
    int nl = -1;
    mark();
    EXPECT_EQ(expand_tabs(line, &nl, c.maxLen), line);
    EXPECT_EQ(std::string(line), c.out);
    EXPECT_EQ(nl, c.newLen);
    EXPECT_EQ(line[c.maxLen], '#') << "wrote past maxLen";
    EXPECT_EQ(logged(), c.errors);
  }

  // A full-length line of tabs stays within 191 characters.
  char line[LINE_LEN];
  // Fully expanded, 100 tabs would need 800 columns.
  std::memset(line, '\t', 100);
  line[100] = 0;
  int nl = 0;
  expand_tabs(line, &nl, LINE_LEN);
  EXPECT_EQ(std::strlen(line), static_cast<size_t>(LINE_LEN - 1));
  EXPECT_EQ(nl, LINE_LEN - 1);

  // With a frame the count of expanded tabs follows.
  sh.frame = true;
  char f[32] = "\ta\tb";
  mark();
  expand_tabs(f, &nl, LINE_LEN);
  EXPECT_EQ(logged(), "expanded 2 tabs");
}

TEST_F(strFun, tabsReplacedAndTextWrapped) {
  // The number of blanks to the next stop, 1 to 8 and never 0: a column that is itself a stop goes
  // on to the following one.
  EXPECT_EQ(tab_spaces(0), 8);
  EXPECT_EQ(tab_spaces(7), 1);
  EXPECT_EQ(tab_spaces(8), 8);
  char r[] = "\ta\t\tb";
  // Each tab becomes one blank, so the length stays the same and nothing can overflow; the result
  // is the number of tabs replaced.
  EXPECT_EQ(repl_tabs(r), 3);
  EXPECT_STREQ(r, " a  b");
  // The printable range is 32 to 126; 127 is just outside.
  EXPECT_EQ(is_print(' '), 1);
  EXPECT_EQ(is_print('~'), 1);
  EXPECT_EQ(is_print(127), 0);
  EXPECT_EQ(is_print('\t'), 0);

  const std::string a30 = "abcdefghijklmnopqrstuvwxyz0123";
  // A break goes in after every full width, even at the very end: 52 characters at width 26 end
  // with a break, 25 get none. In the last row 30 characters grow to 31 with the first break; a
  // second would make 32, which is size - 1, so wrapping stops there and a bug is reported.
  struct Case {
    std::string in;
    int width, size;
    std::string out;
    int bugs;
  } cases[] = {
      {a30, 26, 384, a30.substr(0, 26) + "\n" + a30.substr(26), 0},
      {a30.substr(0, 26) + a30.substr(0, 26), 26, 384,
       a30.substr(0, 26) + "\n" + a30.substr(0, 26) + "\n", 0},
      {a30.substr(0, 25), 26, 384, a30.substr(0, 25), 0},
      {a30, 10, 33, a30.substr(0, 10) + "\n" + a30.substr(10), 1},  // stops before size - 1
  };
  for (const Case& c : cases) {
    char buf[400];
    std::strcpy(buf, c.in.c_str());
    mark();
    wrap_txt(buf, c.width, c.size);
    EXPECT_EQ(std::string(buf), c.out);
    EXPECT_EQ(dBug(), c.bugs);
    EXPECT_EQ(logged(), c.bugs ? "wrap overflow" : "");
  }
}

// ---- Names -------------------------------------------------------------------------------

TEST_F(strFun, namesCheckedSwappedAndJustified) {
  // A name that is too long is cut to 15 characters in place and still gives 0. An invalid
  // character is reported but left in the name. Its code is printed as a signed char, so byte 0xe9
  // shows as -23.
  struct Case {
    const char* in;
    int res;
    const char* after;
    const char* warning;
  } cases[] = {
      {"JOINT1", 1, "JOINT1", ""},
      {"ABCDEFGHIJKLMNO", 1, "ABCDEFGHIJKLMNO", ""},
      {"ABCDEFGHIJKLMNOP", 0, "ABCDEFGHIJKLMNO", "Name {ABCDEFGHIJKLMNOP} too long (max 15 chars)"},
      {"AB\tC", 0, "AB\tC", "Invalid character [9] in name {AB\tC}"},
      {"A\xe9", 0, "A\xe9", "Invalid character [-23] in name {A\xe9}"},
  };
  for (const Case& c : cases) {
    char nm[32];
    std::strcpy(nm, c.in);
    mark();
    EXPECT_EQ(chk_name(nm), c.res) << c.in;
    EXPECT_STREQ(nm, c.after);
    EXPECT_EQ(logged(), c.warning);
    EXPECT_EQ(dWar(), *c.warning ? 1 : 0);
  }

  char a[NAME_LEN] = "first", b[NAME_LEN] = "second";
  swap_names(a, b);
  EXPECT_STREQ(a, "second");
  EXPECT_STREQ(b, "first");

  // Exchanges the part [from, to) with all that follows it: in ABCDEF, 1 and 3 swap "BC" with
  // "DEF" to give ADEFBC. Nothing changes when from is not below to, or when to is the end of the
  // text.
  struct Swap {
    int from, to;
    const char* out;
  } swaps[] = {
      {1, 3, "ADEFBC"}, {0, 6, "ABCDEF"}, {3, 3, "ABCDEF"}, {4, 2, "ABCDEF"}, {0, 1, "BCDEFA"}};
  for (const Swap& s : swaps) {
    char nm[NAME_LEN] = "ABCDEF";
    swap_str(nm, s.from, s.to);
    EXPECT_STREQ(nm, s.out) << s.from << ".." << s.to;
  }
  char nm[NAME_LEN] = "ABC";
  mark();
  // The end 5 lies past the 3 characters, which leaves a negative count for the tail; this is
  // reported and the name stays as it was.
  swap_str(nm, 1, 5);
  EXPECT_STREQ(nm, "ABC");
  EXPECT_EQ(logged(), "swap_str( n< 0)");

  // The sign works the other way round than in sCat: a negative width puts the text on the right,
  // a positive one on the left. The width is limited to size - 1, so 10 with a size of 6 gives 5
  // columns, and longer text is not cut to the width.
  struct Just {
    const char* in;
    int width, size;
    const char* out;
  } justs[] = {{"ab", -5, 16, "   ab"}, {"ab", 5, 16, "ab   "}, {"abcdef", -3, 16, "abcdef"},
               {"ab", -10, 6, "   ab"}, {"ab", 10, 6, "ab   "}, {"", 2, 16, "  "}};
  for (const Just& j : justs) {
    char buf[32];
    std::memset(buf, '#', sizeof buf);
    std::strcpy(buf, j.in);
    EXPECT_STREQ(justify(buf, j.width, j.size), j.out) << j.in << " " << j.width;
    EXPECT_EQ(buf[j.size], '#');
  }
}

TEST_F(strFun, overwriteSubstring) {
  // Only as many characters as the replacement has are overwritten, whatever the length of the
  // pattern: "X" over "lo w" changes just the l. An empty replacement thus changes nothing. One
  // that would run past 191 characters is dropped as a whole, not cut: 189 + 3 = 192 leaves no
  // room for the closing zero.
  struct Case {
    std::string line;
    const char *pat, *repl;
    std::string out;
  } cases[] = {
      {"hello world", "world", "there", "hello there"},
      {"hello world", "o", "0", "hell0 world"},     // first occurrence only
      {"hello world", "lo w", "X", "helXo world"},  // nothing shifted
      {"abc", "c", "xyz", "abxyz"},                 // runs past the end: terminated
      {"hello", "zz", "X", "hello"},
      {"hello", "l", "", "hello"},
      {std::string(189, '.') + "X", "X", "YZ", std::string(189, '.') + "YZ"},  // ends at 191
      {std::string(189, '.') + "X", "X", "YZW", std::string(189, '.') + "X"},  // would not
  };
  for (const Case& c : cases) {
    char line[LINE_LEN];
    // The filler exposes a missing zero where the replacement runs past the old end, as in
    // "abxyz".
    std::memset(line, '#', sizeof line);
    std::strcpy(line, c.line.c_str());
    ovw_subStr(line, c.pat, c.repl);
    EXPECT_EQ(std::string(line), c.out) << c.pat << " -> " << c.repl;
  }
}

// ---- Paths -------------------------------------------------------------------------------

TEST_F(strFun, pathsSplitAtEverySeparator) {
  // Only dots behind the last slash, backslash or colon count, so a dot in a folder name gives no
  // extension. The last dot starts it, but a run of dots belongs together: "a..b" gives "..b". A
  // name that begins with its only dot is all extension.
  struct Ext {
    const char* path;
    const char* ext;  // null: none
  } exts[] = {
      {"a.b.c", ".c"},        {"name", nullptr},
      {"..\\x", nullptr},     {"~/.config/notes", nullptr},
      {"./README", nullptr},  {"dir.d/file.i", ".i"},
      {"C:file.txt", ".txt"}, {"d:\\a.b\\f", nullptr},
      {".bashrc", ".bashrc"}, {"/home/u/.bashrc", ".bashrc"},
      {"a..b", "..b"},        {"frame.i", ".i"},
  };
  for (const Ext& e : exts) {
    const char* r = find_ext(e.path);
    EXPECT_STREQ(r ? r : "(none)", e.ext ? e.ext : "(none)") << e.path;
  }
  EXPECT_EQ(find_ext(nullptr), nullptr);

  // The folder comes without its closing separator, except that the root keeps "/" and a bare
  // drive keeps its colon. A path that ends in a separator or in ".." has no name, which
  // find_fileNme shows with null.
  struct Name {
    const char* path;
    const char* name;
    const char* folder;
  } names[] = {
      {"C:\\dir\\file.i", "file.i", "C:\\dir"},
      {"C:\\a\\..\\b\\f.i", "f.i", "C:\\a\\..\\b"},
      {"/home/u/f.i", "f.i", "/home/u"},
      {"file.i", "file.i", ""},
      {"C:file.i", "file.i", "C:"},
      {"/f.i", "f.i", "/"},
      {"dir/", nullptr, "dir"},
      {"../x", "x", ".."},
      {"a/../../b/c.i", "c.i", "a/../../b"},
      {"..", nullptr, ".."},
      {"x..y/z", "z", "x..y"},
      {"ab..cd", "cd", "ab.."},  // the name never starts before the last ".."
  };
  for (const Name& n : names) {
    const char* r = find_fileNme(n.path);
    EXPECT_STREQ(r ? r : "(none)", n.name ? n.name : "(none)") << n.path;
    char out[PATH_LEN];
    // Old content proves that a path without a folder really writes "" to out.
    std::strcpy(out, "junk");
    EXPECT_EQ(get_folder(out, n.path), out);
    EXPECT_STREQ(out, n.folder) << n.path;
  }

  // Many ".." end in finite time, and a path too long for the array is cut with a warning.
  std::string many;
  for (int i = 0; i < 80; ++i) many += "../";
  many += "f.i";
  EXPECT_STREQ(find_fileNme(many.c_str()), "f.i");
  // The path is 250 + 1 + 60 = 311 characters and is cut to 259 when it is copied, before the name
  // is taken off. The separator at 250 survives the cut, so the folder is still complete.
  std::string lng(250, 'd');
  lng += "/" + std::string(60, 'f');
  char out[PATH_LEN + 8];
  std::memset(out, '#', sizeof out);
  mark();
  get_folder(out, lng.c_str());
  EXPECT_EQ(std::string(out), std::string(250, 'd'));
  EXPECT_EQ(out[PATH_LEN], '#');
  EXPECT_EQ(logged(), "mystrncpy: big string, trunc from [311] to [259] chars");
}
