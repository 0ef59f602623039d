// Fixed-column fields and word-to-number conversions with their defaults and sign rules,
// the fixed-width real formatter of the reports, and small text and date helpers.
#include "foundation/fields.h"

#include <cerrno>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/fileReg.h"
#include "foundation/fmtC.h"
#include "foundation/myMath.h"
#include "foundation/strFun.h"

namespace {

bulkDataTest bulkTest = nullptr;
int nBadField = 0;  // card fields whose text was no number, over the run

// Copies columns c1..c2 (1-based, inclusive, never past the line) into buf, trimmed.
void copy_field(const char* line, int len, int c1, int c2, char* buf, int size) {
  int last = c2 < len ? c2 : len;
  int n = last - c1 + 1;
  if (n < 0) n = 0;
  mystrncpy(buf, line + c1 - 1, n, size);
  skip_space(buf, 0);
}

// Parses a decimal integer from the start of s into a 32-bit value. 0 when none was there
// or it lies outside the 32-bit range (no wrapping).
int parse_int32(const char* s, int* out, const char** end) {
  errno = 0;
  char* e = nullptr;
  long long v = std::strtoll(s, &e, 10);
  *end = e;
  if (e == s) return 0;
  if (errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return -1;
  *out = static_cast<int>(v);
  return 1;
}

int is_zeros(const char* s) {
  if (!*s) return 0;
  for (; *s; ++s)
    if (*s != '0') return 0;
  return 1;
}

// "e+09" -> "e9", "e-05" -> "e-5": exponents carry neither "+" nor a leading zero.
void shorten_exp(char* s) {
  char* e = std::strchr(s, 'e');
  if (!e) return;
  char* p = e + 1;
  if (*p == '+')
    std::memmove(p, p + 1, std::strlen(p + 1) + 1);
  else if (*p == '-')
    ++p;
  if (p[0] == '0' && p[1]) std::memmove(p, p + 1, std::strlen(p + 1) + 1);
}

// Exponential text of v in at most width characters, starting from precision prec and
// giving up decimals only while the text is too long.
void exp_str(char* out, int size, long double v, int width, int prec) {
  char tmp[REALSTR_LEN];
  if (prec < 0) prec = 0;
  for (;;) {
    snprintfC(tmp, sizeof tmp, "%.*e", prec, static_cast<double>(v));
    shorten_exp(tmp);
    if (static_cast<int>(std::strlen(tmp)) <= width || prec == 0) break;
    --prec;
  }
  mystrcpy(out, tmp, size);
  justify(out, -width, size);
}

// Widest precision the exponential form can have in width columns: the sign, the first
// digit, the point and an exponent of at least two characters take their share.
int exp_room(long double v, int width) {
  int room = width - (v < 0 ? 1 : 0) - 2 - 2;
  return room < 0 ? 0 : room;
}

// 10^k and 0.1^k for the widths and precisions of report columns, each as std::pow gives it
// (0.1 is not exact, so its powers are not the reciprocals): every report number needs both,
// and the power function was a fifth of a large run.
constexpr int N_POW = 64;
struct powTables {
  long double ten[N_POW], tenth[N_POW];
  powTables() {
    for (int k = 0; k < N_POW; ++k) {
      ten[k] = std::pow(10.0L, k);
      tenth[k] = std::pow(0.1L, k);
    }
  }
};
const powTables& pow_tables() {
  static const powTables t;
  return t;
}
long double pow10_int(int k) {
  return k >= 0 && k < N_POW ? pow_tables().ten[k] : std::pow(10.0L, k);
}
long double pow_tenth(int k) {
  return k >= 0 && k < N_POW ? pow_tables().tenth[k] : std::pow(0.1L, k);
}

// int(log10(a) + 1) for a > 1: the digits before the point. From the table where a lies clear
// of a power of ten; next to one the logarithm's own rounding decides, as it always did.
int int_digits(long double a) {
  const powTables& t = pow_tables();
  if (a < t.ten[N_POW - 1]) {
    int k = 0;
    while (a >= t.ten[k + 1]) ++k;
    if (a > t.ten[k] * (1 + 1e-12L) && a < t.ten[k + 1] * (1 - 1e-12L)) return k + 1;
  }
  return static_cast<int>(std::log10(a) + 1.0L);
}

}  // namespace

void set_bulkDataTest(bulkDataTest test) { bulkTest = test; }

void note_badField() {
  ++nBadField;
  set_exitFlag(EXIT_CARD);
}

int get_nBadField() { return nBadField; }

int is_bulkData() { return bulkTest ? bulkTest() : 0; }

int get_nameCol(const char* line, int len, int c1, int c2, char* out, int report, int trim) {
  if (line && out && c1 >= 1 && c1 <= len) {
    int last = c2 < len ? c2 : len;
    int n = last - c1 + 1;
    if (n < 0) n = 0;
    mystrncpy(out, line + c1 - 1, n, NAME_LEN);
    // Also a one-column field is trimmed: a blank there is no name.
    if (trim) skip_space(out, 0);
    if (*out) return 1;
  }
  if (report == 1) {
    Msg.warnf("missing a name on postion [%d..%d] on line {%s}", c1, c2, line ? line : "");
  }
  return 0;
}

int get_intCol(const char* line, int len, int c1, int c2, int* out, int report) {
  char buf[FIELD_LEN] = "";
  if (line && c1 >= 1 && c1 < len) {
    copy_field(line, len, c1, c2, buf, FIELD_LEN);
    if (*buf) {
      if (cnv_int(buf, out, 0, RULE_NONE)) return 1;
      if (report) {
        Msg.warnf("Invalid int {%s}", strUpr(buf));
      }
    }
  }
  if (report == 1) Msg.warn("int");
  *out = 0;
  return 0;
}

int get_realCol(const char* line, int len, int c1, int c2, long double* out, int report, int rules,
                long double def, long double scale, char* txt, int size) {
  char buf[FIELD_LEN] = "";
  int ok = 0;
  if (line && c1 >= 1 && c1 < len) {
    copy_field(line, len, c1, c2, buf, FIELD_LEN);
    if (*buf) {
      if (cnv_real(buf, out, 1.0L, 0, RULE_NONE)) {
        *out *= scale;
        if (txt && size > 0) mystrcpy(txt, buf, size);
        ok = 1;
      } else if (report) {
        char up[FIELD_LEN];
        mystrcpy(up, buf, FIELD_LEN);
        Msg.warnf("Invalid real {%s}", strUpr(up));
      }
    }
  }
  // The rules name the field when it gave a value, also when the caller wants no copy of it.
  const char* fld = ok ? buf : nullptr;
  if (!ok) {
    if (report == 1) Msg.warn("missing real");
    *out = def;
  }

  if ((rules & RULE_NOTNEG) && *out < 0) {
    if (fld) {
      Msg.warnf("Value {%s}< 0 at column [%d..%d]", fld, c1, c2);
    } else if (def < 0) {
      Msg.err("Invalid default < 0");
    }
    ok = 0;
  }
  if ((rules & RULE_POS) && *out <= ZERO_TOL) {
    *out = def;
    if (fld) {
      Msg.warnf("Value {%s}<= 0 at column [%d..%d], default {%5.3e} used", fld, c1, c2,
                sgl_prec(def));
      ok = 1;
    } else if (def <= 0) {
      Msg.warnf("Invalid default {%f} <= 0.0 for line {%s}", sgl_prec(def), line ? line : "");
      ok = 0;
    }
  }
  if ((rules & RULE_NOTPOS) && *out > 0) {
    if (fld) {
      Msg.warnf("Value {%s}> 0 at column [%d..%d]", fld, c1, c2);
    } else if (def != UNDEF_REAL) {
      Msg.warn("Invalid default > 0.0");
    }
    ok = 0;
  }
  if ((rules & RULE_NOTZERO) && std::fabs(*out) <= ZERO_TOL) {
    if (fld) {
      Msg.warnf("Value {%s}~ 0 at column [%d..%d]", fld, c1, c2);
      return 0;
    }
    if (report && def != UNDEF_REAL) {
      Msg.warn("Invalid default 0.0");
      ok = 0;
    }
  }
  if (!ok && txt && size > 0) *txt = 0;
  return ok;
}

int cnv_int(const char* txt, int* out, int report, int rules) {
  *out = 0;
  if (!txt || !*txt) {
    if (report == 1) Msg.info("Missing int");
    return 0;
  }
  const char* end = nullptr;
  int val = 0;
  int got = parse_int32(txt, &val, &end);
  while (*end == ' ' || *end == '\t') ++end;
  // A text that gives 0 is an integer only when it is nothing but zeros; "3 5" or "12a" none.
  if (got <= 0 || *end || (val == 0 && !is_zeros(txt))) {
    if (report == 1) {
      Msg.warnf("invalid integer {%s}", txt);
    }
    return 0;
  }
  const char* rel = nullptr;
  if ((rules & RULE_NOTNEG) && val < 0)
    rel = ">=";
  else if ((rules & RULE_POS) && val <= 0)
    rel = ">";
  if (rel) {
    if (report == 1) {
      Msg.warnf("invalid int {%s} %s 0 required", txt, rel);
    }
    return 0;
  }
  *out = val;
  return 1;
}

int cnv_real(const char* txt, long double* out, long double scale, int report, int rules) {
  *out = 0.0L;
  if (!txt || !*txt) {
    if (report == 1) {
      Msg.errf("Error converting {%s} to real at {%s}", "", "");
    }
    return 0;
  }
  // strtold reads "0x10" as 16; no input format writes a number so.
  const char* hex = txt;
  while (*hex == ' ' || *hex == '\t') ++hex;
  if (*hex == '+' || *hex == '-') ++hex;
  if (hex[0] == '0' && (hex[1] == 'x' || hex[1] == 'X')) {
    if (report == 1) {
      Msg.errf("Error converting {%s} to real at {%s}", txt, hex + 1);
    }
    return 0;
  }
  std::string work;  // a copy that may take the NASTRAN 'e'; the caller's text never grows
  const char* s = txt;
  char* end = nullptr;
  long double v = strtoldC(s, &end);
  // Bulk data writes 2.1+11 and 2.5-1 for 2.1e11 and 2.5e-1: the sign after a mantissa, the
  // format's own form, read without a word.
  if ((*end == '-' || *end == '+') && end > s && is_bulkData()) {
    work.assign(txt);
    work.insert(static_cast<size_t>(end - s), 1, 'e');
    s = work.c_str();
    v = strtoldC(s, &end);
  }
  *out = v * scale;
  if (*end) {
    if (report == 1) {
      Msg.errf("Error converting {%s} to real at {%s}", s, end);
    }
    return 0;
  }
  const char* rel = nullptr;
  if ((rules & RULE_NOTNEG) && *out < 0.0L)
    rel = ">=";
  else if ((rules & RULE_POS) && *out <= 0.0L)
    rel = ">";
  if (rel) {
    if (report == 1) {
      *out = 0.0L;
      Msg.errf("invalid real {%s} %s 0.0 required", txt, rel);
    }
    return 0;
  }
  return 1;
}

char* real2str(char* out, long double x, long double scale, int width, int prec, int autoExp,
               int size) {
  if (!out || size <= 0) return out;
  long double v = x * scale;
  long double a = std::fabs(v);

  if (a < SMALL_TOL) {
    snprintf(out, static_cast<size_t>(size), "%*d", width, 0);
    return out;
  }
  if (a > 1.0L) {
    int n = int_digits(a) + 1 + (v < 0 ? 1 : 0);
    if (prec + n > width) prec = width - n;
  }
  // Too big for the width: the exponential form takes every column the width leaves.
  if (a >= pow10_int(width) || (autoExp && prec < -1)) {
    exp_str(out, size, v, width, exp_room(v, width));
    return out;
  }
  if (prec < 0) prec = 0;
  if (autoExp && a < pow_tenth(prec) - SMALL_TOL) {
    int room = exp_room(v, width);
    exp_str(out, size, v, width, prec < room ? prec : room);
    return out;
  }

  double f = sgl_prec(v);
  if (!fixedC(out, static_cast<size_t>(size), f, width, prec))
    snprintfC(out, static_cast<size_t>(size), "%*.*f", width, prec, f);
  int len = strLen(out);
  // Only zeros behind the decimal point may go; an integer text keeps all its digits.
  if (len > width && std::strchr(out, '.')) {
    while (len > width && out[len - 1] == '0') out[--len] = 0;
    if (len > width && out[len - 1] == '.') out[--len] = 0;
  }
  // Rounding carried into a new integer digit ("9999999.9" -> "10000000"): fall back to
  // the exponential form rather than overflow the column.
  if (len > width && a >= 1.0L) exp_str(out, size, v, width, exp_room(v, width));
  return out;
}

int split_trailNum(char* name, int* num, int* nDigits) {
  if (!name || !*name) return 0;
  trim_white(name);
  int len = strLen(name);
  int i = len;
  while (i > 0 && name[i - 1] >= '0' && name[i - 1] <= '9') --i;
  if (i == len) return 0;
  long long v = 0;
  for (int k = i; k < len; ++k) {
    v = v * 10 + (name[k] - '0');
    if (v > INT32_MAX) return 0;  // refused, not wrapped; the name keeps its digits
  }
  *num = static_cast<int>(v);
  *nDigits = len - i;
  name[i] = 0;
  return 1;
}

int del_strChars(char* txt, int pos, int n) {
  if (!txt || pos < 0 || n < 0) return 0;
  int len = strLen(txt);
  if (pos >= len) return 0;
  if (n > len - pos) n = len - pos;
  std::memmove(txt + pos, txt + pos + n, static_cast<size_t>(len - pos - n + 1));
  return n;
}

int scan_2int(const char* txt, int* a, int* b) {
  if (!txt) return 0;
  const char* end = nullptr;
  if (parse_int32(txt, a, &end) != 1) return 0;
  const char* p = end;
  return parse_int32(p, b, &end) == 1 ? 1 : 0;
}

int scan_2uint(const char* txt, unsigned* a, unsigned* b) {
  if (!txt) return 0;
  const char* p = txt;
  unsigned* outs[2] = {a, b};
  for (unsigned* o : outs) {
    p = skip_white(p);
    if (*p == '-') return 0;  // no silent wrap of a negative count
    errno = 0;
    char* e = nullptr;
    unsigned long long v = std::strtoull(p, &e, 10);
    if (e == p || errno == ERANGE || v > UINT_MAX) return 0;
    *o = static_cast<unsigned>(v);
    p = e;
  }
  return 1;
}

char* get_dateStr(char* out) {
  std::time_t t = std::time(nullptr);
  const std::tm* tm = std::localtime(&t);
  if (!tm || !std::strftime(out, DATESTR_LEN, "%a %b %e %H:%M:%S %Y", tm)) *out = 0;
  return out;
}

long double get_fileTime(const char* path) {
  if (!path || !*path) return 0.0L;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return 0.0L;
  auto ft = std::filesystem::last_write_time(path, ec);
  if (ec) return 0.0L;
  std::time_t mt = std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(
          std::chrono::file_clock::to_sys(ft)));
  const std::tm* lt = std::localtime(&mt);
  if (!lt) return 0.0L;
  std::tm tm = *lt;
  // The DOS date fields: two-second units, months 1-12, years from 1980.
  long double sec2 = tm.tm_sec / 2;
  long double years = tm.tm_year + 1900 - 1980;
  return sec2 + 60.0L * tm.tm_min + 3600.0L * tm.tm_hour + 86400.0L * tm.tm_mday +
         2635200.0L * (tm.tm_mon + 1) + 31622400.0L * years;
}
