// Tests of the fixed-column field readers and number conversions: sign rules and defaults,
// 32-bit limits, the bulk-data exponent, and the width and value of real2str's text.
#include "foundation/fields.h"

#include <gtest/gtest.h>
#include <sys/time.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <regex>
#include <string>

#include "app/install_all.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/fileReg.h"

namespace {

// Reports go to the log as their text alone while no file name is set.
struct LogScope {
  LogScope() {
    Msg.set_fileNme(nullptr);
    Msg.clear();
  }
  static std::string last() {
    int n = Msg.get_numLin();
    const char* s = n > 0 ? Msg.get_line(n - 1) : nullptr;
    return s ? s : "";
  }
};

int bulkYes() { return 1; }

}  // namespace

// ---- real2str --------------------------------------------------------------------------------

TEST(fields, real2strTable) {
  struct Case {
    long double x, scale;
    int width, prec, autoExp;
    const char* want;
  } cases[] = {
      {0.00001234L, 1, 10, 3, 1, "  1.234e-5"},
      {0.0000005L, 1, 10, 3, 1, "         0"},
      {-0.0000005L, 1, 3, 3, 1, "  0"},
      {1234567.891L, 1, 12, 3, 0, " 1234567.875"},  // single precision in fixed form
      {2.5L, 1, 4, 5, 0, "2.50"},
      {1.5L, 2, 6, 2, 0, "  3.00"},
      {0.5L, 1, 3, 4, 0, "0.5"},  // zeros behind the point give way to the width
      {-2.5e-6L, 1, 9, 2, 1, " -2.50e-6"},
      // Too big for the width: every column the width leaves goes to the mantissa.
      {3.2e9L, 1, 8, 3, 1, "3.2000e9"},
      {3.2e9L, 1, 8, 0, 0, "3.2000e9"},
      {1.5e7L, 1, 7, 2, 0, "1.500e7"},
      {-1.5e7L, 1, 7, 2, 1, "-1.50e7"},
      {1.5e10L, 1, 8, 2, 1, "1.500e10"},
      {3.2e9L, 1, 3, 2, 1, "3e9"},
      // Rounding carries into a new digit: exponential, not a digit cut off.
      {9999999.9L, 1, 7, 0, 0, "1.000e7"},
      {99.7L, 1, 2, 1, 0, "1e2"},
      // An integer text keeps its zeros.
      {-1e8L, 1, 10, 0, 0, "-100000000"},
      {-1e8L, 1, 9, 0, 0, "-1.0000e8"},
      {-1e8L, 1, 9, 0, 1, "-1.0000e8"},
      {100.0L, 1, 3, 2, 0, "100"},
  };
  for (const Case& c : cases) {
    char out[REALSTR_LEN];
    real2str(out, c.x, c.scale, c.width, c.prec, c.autoExp);
    EXPECT_STREQ(out, c.want) << "x=" << static_cast<double>(c.x) << " width=" << c.width
                              << " prec=" << c.prec << " autoExp=" << c.autoExp;
  }
}

// Whatever the width asks, the text stays within it and keeps the value's magnitude: a value
// printed ten times too small or too large is the fault this sweep is after.
TEST(fields, real2strKeepsWidthAndValue) {
  const long double mant[] = {1.0L, 1.5L, 3.2L, 5.5L, 9.99996L, 9.9999999L};
  for (int e = 0; e <= 14; ++e)
    for (long double m : mant)
      for (int sign : {1, -1})
        for (int width = 6; width <= 14; ++width)
          for (int prec = 0; prec <= 4; ++prec)
            for (int autoExp : {0, 1}) {
              long double v = sign * m * std::pow(10.0L, e);
              char out[REALSTR_LEN];
              real2str(out, v, 1.0L, width, prec, autoExp);
              SCOPED_TRACE(std::string(out) + " of " + std::to_string(static_cast<double>(v)) +
                           " in " + std::to_string(width) + "." + std::to_string(prec));
              EXPECT_LE(static_cast<int>(strlen(out)), width);
              char* end = nullptr;
              long double back = strtold(out, &end);
              EXPECT_EQ(*end, 0);
              // Within what the decimals asked for, or else within what the exponential form
              // can hold in that width (two digits from 8 columns on, one below).
              long double err = std::fabs(back - v);
              bool asked = err <= 0.5L * std::pow(10.0L, -prec) * 1.000001L + 1e-7L * std::fabs(v);
              bool fitted = err / std::fabs(v) < (width >= 8 ? 0.034L : 0.34L);
              EXPECT_TRUE(asked || fitted) << "read back " << static_cast<double>(back);
            }
}

// The form changes exactly at 10^width and at 0.1^prec (less the small tolerance), as the
// power function gives them.
TEST(fields, real2strSwitchesFormAtThePowers) {
  char out[REALSTR_LEN];
  for (int prec = 1; prec <= 5; ++prec) {
    const long double b = std::pow(0.1L, prec) - SMALL_TOL;
    real2str(out, b, 1.0L, 12, prec, 1);
    EXPECT_EQ(std::strchr(out, 'e'), nullptr) << out << " prec " << prec;
    real2str(out, std::nextafter(b, 0.0L), 1.0L, 12, prec, 1);
    EXPECT_NE(std::strchr(out, 'e'), nullptr) << out << " prec " << prec;
  }
  for (int width : {3, 5, 8, 12, 20, 40}) {
    char wide[128];
    real2str(wide, std::pow(10.0L, width), 1.0L, width, 0, 0, sizeof wide);
    EXPECT_NE(std::strchr(wide, 'e'), nullptr) << wide << " width " << width;
    if (width > 8) continue;  // the fixed form prints single precision
    real2str(out, 0.999L * std::pow(10.0L, width), 1.0L, width, 0, 0);
    EXPECT_EQ(std::strchr(out, 'e'), nullptr) << out << " width " << width;
  }
}

TEST(fields, real2strStaysInItsBuffer) {
  char out[8];
  memset(out, 'x', sizeof out);
  real2str(out, 123456.0L, 1.0L, 20, 6, 0, sizeof out);
  EXPECT_EQ(strlen(out), sizeof out - 1);
}

// ---- cnv_int, cnv_real -----------------------------------------------------------------------

TEST(fields, cnvIntTable) {
  struct Case {
    const char* txt;
    int rules, ok, out;
  } cases[] = {
      {"0", 4, 1, 0},
      {"000", 4, 1, 0},
      {"12a", 4, 0, 0},  // a number followed by text is none
      {"3 5", 4, 0, 0},
      {"0x10", 4, 0, 0},
      {"+7", 4, 1, 7},
      {"a", 4, 0, 0},
      {"", 4, 0, 0},
      {"-3", 8, 0, 0},
      {"0", 8, 1, 0},
      {"0", 16, 0, 0},
      {"5", 16, 1, 5},
      {"2147483647", 4, 1, 2147483647},
      {"-2147483648", 4, 1, INT32_MIN},
      {"2147483648", 4, 0, 0},
      {"-2147483649", 4, 0, 0},
      {"4294967296", 4, 0, 0},
      {"99999999999999999999", 4, 0, 0},
  };
  for (const Case& c : cases) {
    int out = -1;
    EXPECT_EQ(cnv_int(c.txt, &out, 0, c.rules), c.ok) << c.txt;
    EXPECT_EQ(out, c.out) << c.txt;
  }
}

TEST(fields, cnvIntReports) {
  LogScope log;
  int out = 0;
  EXPECT_EQ(cnv_int("-3", &out, 1, 8), 0);
  EXPECT_EQ(log.last(), "invalid int {-3} >= 0 required");
  EXPECT_EQ(cnv_int("4294967296", &out, 1, 4), 0);
  EXPECT_EQ(log.last(), "invalid integer {4294967296}");
}

TEST(fields, cnvRealTable) {
  struct Case {
    const char* txt;
    long double scale;
    int report, rules, ok;
    long double out;
  } cases[] = {
      {"1.5", 2, 0, 4, 1, 3.0L},       {"1e3", 1, 0, 4, 1, 1000.0L}, {" -.5", 1, 0, 4, 1, -0.5L},
      {"1.5x", 1, 0, 4, 0, 1.5L},  // the converted part stays
      {"-2", 1, 0, 8, 0, -2.0L},       {"0", 1, 0, 8, 1, 0.0L},      {"0", 1, 0, 16, 0, 0.0L},
      {"1.234-5", 1, 0, 4, 0, 1.234L},  // not bulk data: the '-' is left over
      {"0x10", 1, 0, 4, 0, 0.0L},      {"-0X1p3", 1, 0, 4, 0, 0.0L},  // no hexadecimal
  };
  for (const Case& c : cases) {
    long double out = -1;
    EXPECT_EQ(cnv_real(c.txt, &out, c.scale, c.report, c.rules), c.ok) << c.txt;
    EXPECT_DOUBLE_EQ(static_cast<double>(out), static_cast<double>(c.out)) << c.txt;
  }
}

TEST(fields, cnvRealReports) {
  LogScope log;
  long double out = 1;
  EXPECT_EQ(cnv_real("-2", &out, 1.0L, 1, 8), 0);
  EXPECT_EQ(out, 0.0L);  // refused with a report: 0.0
  EXPECT_EQ(log.last(), "invalid real {-2} >= 0.0 required");
  EXPECT_EQ(cnv_real("1.234-5", &out, 1.0L, 1, 4), 0);
  EXPECT_EQ(log.last(), "Error converting {1.234-5} to real at {-5}");
}

TEST(fields, cnvRealBulkDataExponent) {
  LogScope log;
  EXPECT_EQ(is_bulkData(), 0);  // no current model: never bulk data
  set_bulkDataTest(bulkYes);
  // Exactly sized: an 'e' inserted into the caller's text would write past it.
  char* txt = static_cast<char*>(malloc(8));
  memcpy(txt, "1.234-5", 8);
  long double out = 0;
  int nWar = Msg.get_nWar();
  EXPECT_EQ(cnv_real(txt, &out, 2.0L, 1, 4), 1);
  EXPECT_NEAR(static_cast<double>(out), 2.468e-5, 1e-18);
  EXPECT_STREQ(txt, "1.234-5");
  EXPECT_LE(Msg.get_nWar() - nWar, 1);  // once per run, so none if an earlier test had it
  nWar = Msg.get_nWar();
  EXPECT_EQ(cnv_real("-2.5-3", &out, 1.0L, 1, 4), 1);
  EXPECT_NEAR(static_cast<double>(out), -2.5e-3, 1e-18);
  EXPECT_EQ(Msg.get_nWar(), nWar);
  // A plus after the mantissa is an exponent as well; a leading sign is a sign.
  struct Case {
    const char* txt;
    int ok;
    double v;
  } cases[] = {{"2.1+11", 1, 2.1e11}, {"0.0+0", 1, 0},  {"4.+6", 1, 4e6}, {"-1.+2", 1, -100},
               {"+3", 1, 3},          {"-", 0, 0},      {"+", 0, 0},      {"1.5+", 0, 0},
               {"2.5-1", 1, 0.25},    {"1.E+7", 1, 1e7}};
  for (const Case& c : cases) {
    out = 99;
    EXPECT_EQ(cnv_real(c.txt, &out, 1.0L, 0, 4), c.ok) << c.txt;
    if (c.ok) {
      EXPECT_NEAR(static_cast<double>(out), c.v, std::fabs(c.v) * 1e-15) << c.txt;
    }
  }
  free(txt);
  install_all();  // the model's test back
}

// ---- field readers ---------------------------------------------------------------------------

TEST(fields, intColTable) {
  //                  1234567890123456
  const char* line = "  12   0 12a  a X";
  int len = static_cast<int>(strlen(line));
  struct Case {
    int c1, c2, ok, out;
  } cases[] = {
      {1, 4, 1, 12},  {5, 8, 1, 0}, {9, 12, 0, 0},   // "12a" is no integer
      {13, 15, 0, 0}, {1, 1, 0, 0}, {17, 19, 0, 0},  // begins on the last character: missing
      {18, 20, 0, 0},                                // beyond the line
  };
  for (const Case& c : cases) {
    int out = -1;
    EXPECT_EQ(get_intCol(line, len, c.c1, c.c2, &out, 0), c.ok) << c.c1;
    EXPECT_EQ(out, c.out) << c.c1;
  }
}

TEST(fields, intColReportsBadText) {
  LogScope log;
  const char* line = "  a  X";
  int out = 0;
  EXPECT_EQ(get_intCol(line, 6, 1, 4, &out, 2), 0);
  EXPECT_EQ(log.last(), "Invalid int {A}");
  int n = Msg.get_numLin();
  EXPECT_EQ(get_intCol(line, 6, 4, 5, &out, 2), 0);  // empty: only report 1 tells
  EXPECT_EQ(Msg.get_numLin(), n);
  EXPECT_EQ(get_intCol(line, 6, 4, 5, &out, 1), 0);
  EXPECT_EQ(log.last(), "int");
}

TEST(fields, nameCol) {
  LogScope log;
  const char* line = "123456789A";
  char name[NAME_LEN] = "old";
  EXPECT_EQ(get_nameCol(line, 10, 10, 12, name, 1, 1), 1);  // unlike numbers, read
  EXPECT_STREQ(name, "A");
  EXPECT_EQ(get_nameCol(line, 10, 11, 12, name, 0, 1), 0);
  EXPECT_STREQ(name, "A");  // beyond the line: left as it was

  const char* card = "GRUP   AB  CD       X";
  EXPECT_EQ(get_nameCol(card, 21, 5, 13, name, 1, 1), 1);
  EXPECT_STREQ(name, "AB  CD");
  EXPECT_EQ(get_nameCol(card, 21, 14, 20, name, 1, 1), 0);
  EXPECT_EQ(log.last(), "missing a name on postion [14..20] on line {GRUP   AB  CD       X}");
  EXPECT_EQ(get_nameCol(card, 21, 5, 5, name, 0, 1), 0);  // one blank column

  char longLine[40];
  memset(longLine, 'N', 39);
  longLine[39] = 0;
  EXPECT_EQ(get_nameCol(longLine, 39, 1, 30, name, 0, 1), 1);
  EXPECT_EQ(strlen(name), 15u);
}

// The sign rules on a field at columns 1..8 of a line that goes on behind it.
TEST(fields, realColRules) {
  LogScope log;
  struct Case {
    const char* field;
    int rules;
    long double def;
    int ok;
    long double out;
    const char* msg;   // the report expected, or "" for none
    const char* text;  // the text out afterwards
  } cases[] = {
      {"2.5", 4, UNDEF_REAL, 1, 5.0L, "", "2.5"},
      {"", 4, 7.0L, 0, 7.0L, "", ""},  // default, not scaled
      {"0.0", 16, 3.0L, 1, 3.0L, "Value {0.0}<= 0 at column [1..8], default {3.000e+00} used",
       "0.0"},
      {"", 16, UNDEF_REAL, 0, UNDEF_REAL,
       "Invalid default {-999999.000000} <= 0.0 for line {        |tail}", ""},
      {"", 16, 4.0L, 0, 4.0L, "", ""},
      {"-1.5", 8, 0.0L, 0, -3.0L, "Value {-1.5}< 0 at column [1..8]", ""},
      {"", 8, -1.0L, 0, -1.0L, "Invalid default < 0", ""},
      {"1.5", 32, UNDEF_REAL, 0, 3.0L, "Value {1.5}> 0 at column [1..8]", ""},
      {"0", 64, 1.0L, 0, 0.0L, "Value {0}~ 0 at column [1..8]", "0"},
      {"", 64, 0.0L, 0, 0.0L, "", ""},  // report 0: silent
      {"2", 8 | 16 | 64, 1.0L, 1, 4.0L, "", "2"},
  };
  for (const Case& c : cases) {
    char line[40];
    snprintf(line, sizeof line, "%-8s|tail", c.field);
    long double out = -1;
    char text[NAME_LEN] = "junk";
    int nLin = Msg.get_numLin();
    int ok = get_realCol(line, static_cast<int>(strlen(line)), 1, 8, &out, 0, c.rules, c.def, 2.0L,
                         text, NAME_LEN);
    SCOPED_TRACE(std::string("field {") + c.field + "} rules " + std::to_string(c.rules));
    EXPECT_EQ(ok, c.ok);
    EXPECT_DOUBLE_EQ(static_cast<double>(out), static_cast<double>(c.out));
    EXPECT_STREQ(text, c.text);
    if (*c.msg) {
      EXPECT_EQ(log.last(), c.msg);
    } else {
      EXPECT_EQ(Msg.get_numLin(), nLin);
    }
  }
}

TEST(fields, realColWithoutTextOut) {
  LogScope log;
  // The rules still name the field when the caller keeps no copy of its text.
  const char* line = "    -1.5 X";
  long double out = 0;
  EXPECT_EQ(get_realCol(line, 10, 1, 8, &out, 0, 8, 0.0L, 1.0L), 0);
  EXPECT_EQ(log.last(), "Value {-1.5}< 0 at column [1..8]");
  EXPECT_EQ(get_realCol("   1.5e X", 9, 1, 8, &out, 2, 4, 9.0L, 1.0L), 0);
  EXPECT_EQ(log.last(), "Invalid real {1.5E}");
  EXPECT_EQ(out, 9.0L);
}

// ---- small helpers ---------------------------------------------------------------------------

TEST(fields, splitTrailNum) {
  struct Case {
    const char* in;
    int ok, num, digits;
    const char* rest;
  } cases[] = {
      {"JNT012 ", 1, 12, 3, "JNT"},
      {"ABC", 0, 0, 0, "ABC"},
      {"12", 1, 12, 2, ""},
      {"", 0, 0, 0, ""},
      {"N2147483647", 1, 2147483647, 10, "N"},
      {"N2147483648", 0, 0, 0, "N2147483648"},  // refused, not wrapped
      {"N00000000000000000007", 1, 7, 20, "N"},
  };
  for (const Case& c : cases) {
    char name[32];
    snprintf(name, sizeof name, "%s", c.in);
    int num = 0, digits = 0;
    EXPECT_EQ(split_trailNum(name, &num, &digits), c.ok) << c.in;
    EXPECT_EQ(num, c.num) << c.in;
    EXPECT_EQ(digits, c.digits) << c.in;
    EXPECT_STREQ(name, c.rest) << c.in;
  }
  EXPECT_EQ(split_trailNum(nullptr, nullptr, nullptr), 0);
}

TEST(fields, delStrChars) {
  struct Case {
    int pos, n, removed;
    const char* rest;
  } cases[] = {
      {1, 2, 2, "adef"},    {4, 9, 2, "abcd"},    {6, 1, 0, "abcdef"},
      {-1, 1, 0, "abcdef"}, {0, -1, 0, "abcdef"}, {0, 6, 6, ""},
  };
  for (const Case& c : cases) {
    char txt[8] = "abcdef";
    EXPECT_EQ(del_strChars(txt, c.pos, c.n), c.removed) << c.pos << "," << c.n;
    EXPECT_STREQ(txt, c.rest);
  }
  EXPECT_EQ(del_strChars(nullptr, 0, 1), 0);
}

TEST(fields, scanTwoNumbers) {
  struct Case {
    const char* txt;
    int okInt, okUint;
  } cases[] = {
      {"3 4", 1, 1},          {" 3\t4 rest", 1, 1},   {"3", 0, 0},
      {"3 x", 0, 0},          {"-1 2", 1, 0},         {"", 0, 0},
      {"2147483648 1", 0, 1}, {"4294967295 1", 0, 1}, {"4294967296 1", 0, 0},
  };
  for (const Case& c : cases) {
    int a = 0, b = 0;
    unsigned ua = 0, ub = 0;
    EXPECT_EQ(scan_2int(c.txt, &a, &b), c.okInt) << c.txt;
    EXPECT_EQ(scan_2uint(c.txt, &ua, &ub), c.okUint) << c.txt;
  }
  int a = 0, b = 0;
  ASSERT_EQ(scan_2int("-12 34", &a, &b), 1);
  EXPECT_EQ(a, -12);
  EXPECT_EQ(b, 34);
}

TEST(fields, dateStr) {
  char out[DATESTR_LEN];
  get_dateStr(out);
  EXPECT_TRUE(std::regex_match(
      out, std::regex("[A-Z][a-z]{2} [A-Z][a-z]{2} [ 123][0-9] [0-2][0-9]:[0-5][0-9]:[0-6][0-9] "
                      "[0-9]{4}")))
      << out;
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  EXPECT_NE(std::string(out).find(std::to_string(tm.tm_year + 1900)), std::string::npos);
}

TEST(fields, fileTimeOrdersFiles) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("fields_test_" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::string older = (dir / "older.txt").string(), newer = (dir / "newer.txt").string();
  for (const std::string& p : {older, newer}) {
    FILE* f = fopen(p.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("x\n", f);
    fclose(f);
  }
  // Two files a few seconds and some months apart, ordered by their modification times.
  timeval tOld[2] = {{1500000000, 0}, {1500000000, 0}};
  timeval tNew[2] = {{1510000004, 0}, {1510000004, 0}};
  ASSERT_EQ(utimes(older.c_str(), tOld), 0);
  ASSERT_EQ(utimes(newer.c_str(), tNew), 0);
  int nReg = fReg_count();
  long double tO = get_fileTime(older.c_str()), tN = get_fileTime(newer.c_str());
  EXPECT_EQ(fReg_count(), nReg);  // closed again
  EXPECT_GT(tO, 0.0L);
  EXPECT_GT(tN, tO);
  EXPECT_EQ(get_fileTime((dir / "missing.txt").string().c_str()), 0.0L);
  EXPECT_EQ(get_fileTime(dir.string().c_str()), 0.0L);
  fs::remove_all(dir);
}
