// The batch host: a box is answered at once (a question refused), and its text lands on one
// line in the message log and on standard error, not wrapped for a window that is not there.
#include "app/BatchHost.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/Global.h"
#include "foundation/Message.h"

namespace {

struct Quiet : BatchHost {
  void sleep_ms(long long) override {}
};

}  // namespace

TEST(BatchHost, boxesAreAnsweredAndKeptOnOneLine) {
  Quiet h;
  set_host(&h);
  const std::string longTxt = "zero (0.000000) division attempted in a text longer than a box line";
  struct Case {
    int kind;  // 0 confirm, 1 errBox, 2 infoBox
    const char* cap;
    int answer;
    std::string line;
  } cases[] = {
      {0, "Continue with value 1.0?", boxAns::NO, "Continue with value 1.0?: " + longTxt},
      {1, nullptr, boxAns::OK, "Erruer: " + longTxt},
      {2, "Note", boxAns::OK, "Note: " + longTxt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ::testing::internal::CaptureStderr();
    int got = c.kind == 0   ? Msg.confirm(longTxt.c_str(), c.cap)
              : c.kind == 1 ? Msg.errBox(longTxt.c_str(), c.cap)
                            : Msg.infoBox(longTxt.c_str(), c.cap);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(got, c.answer);
    ASSERT_GT(Msg.get_numLin(), 0);
    EXPECT_EQ(Msg.get_line(Msg.get_numLin() - 1), c.line);
    EXPECT_EQ(err, "ulk: " + c.line + "\n");
  }
  set_host(nullptr);
}

TEST(BatchHost, boxLineIsBoundedToALogLine) {
  char out[LINE_LEN];
  std::string txt(400, 'x');
  str_boxLine(out, LINE_LEN, txt.c_str(), "cap");
  EXPECT_EQ(std::string(out), "cap: " + std::string(LINE_LEN - 1 - 5, 'x'));
  str_boxLine(out, LINE_LEN, nullptr, nullptr);
  EXPECT_STREQ(out, "ULK: ");
}

TEST(BatchHost, oneProgressDialogAtATime) {
  BatchHost h;
  proDlg* d = h.new_proDlg();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(h.new_proDlg(), nullptr);
  EXPECT_EQ(h.dialog(), d);
  h.del_proDlg(d);
  EXPECT_EQ(h.dialog(), nullptr);
  EXPECT_NE(h.new_proDlg(), nullptr);
}
