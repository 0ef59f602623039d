// What every report shares: the document it goes to (solving first for results, the message
// log while its window has the focus), bounded lines, the report-request flags, the number
// format of reports and the ROSAP support cards of a fixity.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "analysis/repRow.h"
#include "foundation/Message_log.h"
#include "foundation/fields.h"
#include "foundation/desk/frmCmd.h"
#include "foundation/lineStyle.h"
#include "rep_test.h"

namespace {

using rep::CANT;
using rep::Scanned;

// Stand-ins for the windows: a made window only counts on its document.
int winObj;
int focus = 0;
txtWin* makeWin(txtDoc* d, ulkFrm*) {
  d->inc_numTxtWin();
  return reinterpret_cast<txtWin*>(&winObj);
}
int createWin(txtWin*) { return 1; }
int hasFocus(txtWin*) { return focus; }

std::string file(FILE* fp) {
  std::rewind(fp);
  std::string s;
  for (int c; (c = std::fgetc(fp)) != EOF;) s += static_cast<char>(c);
  return s;
}

}  // namespace

// Results first need a solve: a model that cannot be solved gets no document, and a report
// of input data does not solve.
TEST(repFrame, lisDocSolvesForResultsOnly) {
  struct Case {
    const char* what;
    std::string text;
    int solvable;
  } cases[] = {
      {"cantilever", CANT, 1},
      {"no support",
       [] {
         std::string t = CANT;
         t.replace(t.find(" fxyzmxyz"), 9, "");
         return t;
       }(),
       0},
      {"no loading", std::string(CANT).substr(0, std::string(CANT).find("loadings")), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scanned s(c.text);
    EXPECT_EQ(s.m->get_lisDoc(0), s.out());
    EXPECT_EQ(s.m->get_solved(), 0);
    txtDoc* doc = s.m->get_lisDoc(1);
    EXPECT_EQ(doc, c.solvable ? s.out() : nullptr);
    EXPECT_EQ(s.m->get_solved(), c.solvable);
    int from = s.mark();
    EXPECT_EQ(s.m->lis_supRea(), c.solvable);
    EXPECT_EQ(s.since(from).empty(), !c.solvable);
  }
}

// With the message window focused a report goes to "msg.log" and opens no window; otherwise
// the output document gets a text window when it has none, and only then.
TEST(repFrame, lisDocFollowsTheFocus) {
  Scanned s(CANT);
  ASSERT_EQ(s.m->solve(), 1);  // with a frame the solver would want its progress dialog
  s.w.sh.frame = true;
  txtDocHooks dh;
  dh.make_txtWin = makeWin;
  dh.create_txtWin = createWin;
  MsgWinHooks wh;
  wh.has_focus = hasFocus;
  const txtDocHooks* installed = &get_txtDocHooks();
  set_txtDocHooks(&dh);
  set_msgWinHooks(&wh);
  Msg.upd_txtWin();
  ASSERT_NE(get_msgWin(), nullptr);

  focus = 1;
  EXPECT_EQ(s.m->get_lisDoc(0), Msg.get_logDoc());
  EXPECT_EQ(s.m->get_lisDoc(1), Msg.get_logDoc());
  EXPECT_EQ(s.out()->get_numTxtWin(), 0);
  int logLines = Msg.get_numLin();
  s.m->lis_joi(CM_LISTJOICOORD);
  EXPECT_EQ(std::string(Msg.get_line(logLines)), "List Joint Coordinates");
  EXPECT_EQ(s.out()->get_numTxtWin(), 0);

  focus = 0;
  EXPECT_EQ(s.m->get_lisDoc(0), s.out());
  EXPECT_EQ(s.out()->get_numTxtWin(), 1);
  EXPECT_EQ(s.m->get_lisDoc(1), s.out());
  EXPECT_EQ(s.out()->get_numTxtWin(), 1);

  s.w.sh.frame = false;
  s.out()->dec_numTxtWin();  // the stand-in window closes, so the model frees its document
  msgWin_closed(get_msgWin());
  set_msgWinHooks(nullptr);
  set_txtDocHooks(installed);
}

// A line is cut at 191 characters with the "Truncated line" warning; one that fits is not.
TEST(repFrame, lineBound) {
  Scanned s(CANT);
  txtDoc* doc = s.out();
  for (int len : {190, 191, 192, 250, 400}) {
    SCOPED_TRACE(len);
    Msg.clear();
    int from = s.mark();
    std::string t(len, 'q');
    EXPECT_EQ(add_repLin(doc, STY_PLAIN, "%s%d", t.substr(1).c_str(), 7), 1);
    auto v = s.since(from);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0], "1|" + (t.substr(1) + "7").substr(0, 191));
    EXPECT_EQ(logHas("Truncated line"), len > 191);
  }
  // Appends to a row stop at its end, whatever is appended.
  char row[REPROW_LEN + 8];
  std::memset(row, 'x', sizeof row);
  row[0] = 0;
  for (int k = 0; k < 30; ++k) cat_rep(row, "%s", "0123456789");
  for (int k = 0; k < 10; ++k) cat_repReal(row, 1e30L, 1.0L, 9, 3);
  EXPECT_EQ(std::strlen(row), static_cast<size_t>(REPROW_LEN - 1));
  EXPECT_EQ(row[REPROW_LEN], 'x');
}

// The cells and numbers appended without printf read as the printf format would write them,
// cut at the row's end like it, from an empty row up to a full one.
TEST(repFrame, cellsAsThePrintfFormat) {
  const char* names[][4] = {{"M1", "SEC", "LC1", "J1"},
                            {"LONGMEMBER1", "\"", "", "J123456789"},
                            {"\"", "\"", "\"", "-"}};
  for (int pre : {0, 150, 160, 185, 189, 190}) {
    for (const auto& c : names) {
      for (double x : {1.5, -0.0, 0.0005, static_cast<double>(12345.678f), 1e20}) {
        SCOPED_TRACE(std::to_string(pre) + " " + c[0] + " " + std::to_string(x));
        char want[1024];
        std::string head(pre, 'h');
        std::snprintf(want, sizeof want, "%s%7s %7s %7s %7s %7.3f:", head.c_str(), c[0], c[1],
                      c[2], c[3], x);
        want[REPROW_LEN - 1] = 0;
        char row[REPROW_LEN];
        std::snprintf(row, sizeof row, "%s", head.c_str());
        cat_repCells(row, {c[0], c[1], c[2], c[3]}, 7);
        cat_rep(row, " ");
        cat_repFix(row, x, 7, 3);
        cat_rep(row, ":");
        EXPECT_STREQ(row, want);
      }
    }
  }
}

TEST(repFrame, reportRequestFlags) {
  Scanned s(CANT);
  const int cols[8] = {41, 45, 49, 51, 53, 55, 57, 59};  // the OPTIONS card's "PT" columns
  for (int k = 0; k < 8; ++k) {
    s.m->set_repFlg(cols[k]);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(s.m->_repFlg[i], i <= k ? 1 : 0) << cols[k];
  }
  int bugs = s.w.newBugs();
  s.m->set_repFlg(43);
  EXPECT_EQ(s.w.newBugs(), bugs + 1);
}

// Reals of fixed formats go through single precision; real2str's report form as the reports
// call it: exponent for a value below the decimals, 0 below 1e-6, no point for a number that
// fills its width.
TEST(repFrame, numberFormat) {
  struct Case {
    long double x;
    int width, prec;
    const char* want;
    int autoExp = 1;
  } cases[] = {
      {0.5L, 6, 0, "  5e-1"},
      {0.0000004L, 10, 3, "         0"},
      {123456789.0L, 9, 3, "123456792"},
      {-12.5L, 9, 3, "  -12.500"},
      {-4.0L, 9, 1, "     -4.0"},
      {0.04L, 9, 1, "      0.0", 0},  // the code-check reports' form: no exponent
  };
  for (const Case& c : cases) {
    char row[REPROW_LEN] = "";
    cat_repReal(row, c.x, 1.0L, c.width, c.prec, c.autoExp);
    EXPECT_STREQ(row, c.want) << static_cast<double>(c.x);
  }
  char t[32];
  std::snprintf(t, sizeof t, "%10.3f", rep_real(123456789.0L));
  EXPECT_STREQ(t, "123456792.000");
  std::snprintf(t, sizeof t, "%9.2f", rep_real(-0.0L));
  EXPECT_STREQ(t, "     0.00");
  std::snprintf(t, sizeof t, "%9.2f", rep_real(-0.004L));
  EXPECT_STREQ(t, "    -0.00");  // a real negative value keeps its sign
}

TEST(repFrame, rosapSupportCards) {
  Scanned s(CANT);
  struct Case {
    int mask, cnt0;
    const char* cards;
    int cnt1;
  } cases[] = {
      {7, 120, "431 00130      1   D   A\n\n", 130},
      {5, 0, "431 00010      1   D   X\n431 00020      1   D   Z\n\n", 20},
      {0, 50, "\n", 50},
      {63, 0, "431 00010      1   D   A\n431 00020      1   R   A\n\n", 20},
      {42, 0, "431 00010      1   D   Y\n431 00020      1   R   X\n431 00030      1   R   Z\n\n",
       30},
  };
  for (const Case& c : cases) {
    FILE* fp = std::tmpfile();
    ASSERT_NE(fp, nullptr);
    int cnt = c.cnt0;
    EXPECT_GT(s.m->export_ROSAPfix(fp, cnt, "1", c.mask), 0) << c.mask;
    EXPECT_EQ(file(fp), c.cards) << c.mask;
    EXPECT_EQ(cnt, c.cnt1) << c.mask;
    std::fclose(fp);
  }
}
