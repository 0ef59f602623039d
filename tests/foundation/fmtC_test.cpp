// Tests of the C-locale number formatting and reading: under a locale whose decimal point is
// ',' the formatter, and the real fields built on it, still write and read '.', and only that.
#include "foundation/fmtC.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "../support/commaLocale.h"
#include "foundation/Global.h"
#include "foundation/fields.h"

namespace {

std::string fmt(const char* f, ...) __attribute__((format(printf, 1, 2)));
std::string fmt(const char* f, ...) {
  char buf[256];
  va_list ap;
  va_start(ap, f);
  vsnprintfC(buf, sizeof buf, f, ap);
  va_end(ap);
  return buf;
}

TEST(FmtC, WritesPointUnderCommaLocale) {
  CommaLocale loc;
  ASSERT_NE(loc.name(), nullptr) << "no locale with ',' as decimal point; the package 'locales' "
                                    "provides the sources localedef needs";
  char plain[32];
  std::snprintf(plain, sizeof plain, "%.2f", 1.5);
  ASSERT_STREQ(plain, "1,50") << "the locale does not reach printf";

  // A ',' in a text argument is the caller's and stays; every conversion keeps its width.
  EXPECT_EQ(fmt("%s|%.2f|%8.3Lf|%-8.1e|%*.*f|%g|%d|%5s|%%|%c", "1,5", 1.5, 2.125L, 1234.5, 7, 2,
                3.14159, 0.5, 42, "ab", 'x'),
            "1,5|1.50|   2.125|1.2e+03 |   3.14|0.5|42|   ab|%|x");
  // A negative width is a left flag, a negative precision none.
  EXPECT_EQ(
      fmt("%-*d|%.*f|%lld|%lu|%zu|%x|%+.1Le", -5, 7, -1, 2.5, -3LL, 4UL, sizeof(int), 255u, -1e-7L),
      "7    |2.500000|-3|4|4|ff|-1.0e-07");

  char cut[5];
  EXPECT_EQ(snprintfC(cut, sizeof cut, "%.3f", 12.5), 6);
  EXPECT_STREQ(cut, "12.5");

  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(fprintfC(f, "%s %.1f\n", "a,b", -0.25), 9);
  std::rewind(f);
  char back[32] = {0};
  ASSERT_NE(std::fgets(back, sizeof back, f), nullptr);
  std::fclose(f);
  EXPECT_STREQ(back, "a,b -0.2\n");

  // The report fields and the message and report-line buffers go through it.
  fmt_msgBuf("L= %.3f", 2.5);
  EXPECT_STREQ(msgBuf, "L= 2.500");
  msgBuf[0] = 0;
  char r[REALSTR_LEN];
  EXPECT_STREQ(real2str(r, 1.5L, 1.0L, 8, 3, 0), "   1.500");
  EXPECT_STREQ(real2str(r, 1.5e-3L, 1.0L, 8, 1, 1), "  1.5e-3");
}

TEST(FmtC, ReadsPointUnderCommaLocale) {
  CommaLocale loc;
  ASSERT_NE(loc.name(), nullptr) << "no locale with ',' as decimal point; the package 'locales' "
                                    "provides the sources localedef needs";
  ASSERT_EQ(std::strtold("1,5", nullptr), 1.5L) << "the locale does not reach strtold";
  struct Case {
    const char* text;
    long double v;
    int used;  // characters read
  } cases[] = {{"1.5", 1.5L, 3}, {" -2.25e-1x", -0.225L, 9}, {"1,5", 1.0L, 1}, {".5", 0.5L, 2},
               {"7", 7.0L, 1},   {"abc", 0.0L, 0},           {"3.", 3.0L, 2},  {"", 0.0L, 0}};
  for (const Case& c : cases) {
    char* end = nullptr;
    EXPECT_EQ(strtoldC(c.text, &end), c.v) << c.text;
    EXPECT_EQ(end - c.text, c.used) << c.text;
  }
  // The readers' conversion goes through it.
  long double v = 0;
  EXPECT_EQ(cnv_real("12.75", &v, 1.0L, 0, RULE_NONE), 1);
  EXPECT_EQ(v, 12.75L);
  EXPECT_EQ(cnv_real("12,75", &v, 1.0L, 0, RULE_NONE), 0);
}

}  // namespace

// The fixed form without printf must print what printf prints, character for character: exact
// values, ties to even, negative zeros, and values that round to zero or carry a digit.
TEST(FmtC, FixedFormEqualsTheLibrarysForSinglePrecision) {
  std::vector<float> vals = {0.0f,    -0.0f,    0.125f,   0.375f,   2.5f,    3.5f,   -2.5f,
                             0.0005f, -0.0004f, 9.9995f,  99.5f,    1e-30f,  -1e-40f, 123456.7f,
                             1e15f,   16777216.f, 0.1f,   -0.05f,   999999.94f};
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> mant(-1.0f, 1.0f);
  for (int e = -40; e <= 48; e += 2)
    for (int k = 0; k < 20; ++k) vals.push_back(std::ldexp(mant(rng), e));
  int compared = 0;
  for (float fv : vals)
    for (int prec = 0; prec <= 9; ++prec)
      for (int width : {0, 7, 12, 30}) {
        const double v = fv;
        char want[128], got[128];
        std::snprintf(want, sizeof want, "%*.*f", width, prec, v);
        ASSERT_EQ(fixedC(got, sizeof got, v, width, prec), static_cast<int>(std::strlen(want)))
            << want;
        EXPECT_STREQ(got, want) << "prec " << prec << " width " << width;
        ++compared;
      }
  EXPECT_GT(compared, 30000);
  // Cut like snprintf, the whole length returned.
  char small[5];
  EXPECT_EQ(fixedC(small, sizeof small, -12.5, 8, 2), 8);
  EXPECT_STREQ(small, "  -1");
  // Not single precision, too precise, not finite: left to the caller.
  char out[64] = "kept";
  for (double v : {0.1, 1e300, HUGE_VAL, static_cast<double>(NAN)}) EXPECT_EQ(fixedC(out, sizeof out, v, 8, 3), 0) << v;
  EXPECT_EQ(fixedC(out, sizeof out, 0.5, 8, 10), 0);
  EXPECT_STREQ(out, "kept");
}
