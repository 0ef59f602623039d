// printf formatting and strtold in the "C" locale: each floating conversion is formatted alone
// and its decimal point put back to '.', so a text argument holding the separator is kept.
#include "foundation/fmtC.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// The locale's decimal point when it is not '.', else null (the plain C library path).
const char* foreign_point() {
  const char* dp = std::localeconv()->decimal_point;
  if (!dp || !*dp || (dp[0] == '.' && !dp[1])) return nullptr;
  return dp;
}

// Appends the single conversion cvt ("%8.3f") formatted with v to res.
template <typename T>
void put(std::string& res, const char* cvt, T v) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  int n = std::snprintf(nullptr, 0, cvt, v);
  if (n <= 0) return;
  std::size_t at = res.size();
  res.resize(at + static_cast<std::size_t>(n) + 1);
  std::snprintf(&res[at], static_cast<std::size_t>(n) + 1, cvt, v);
#pragma GCC diagnostic pop
  res.resize(at + static_cast<std::size_t>(n));
}

// Puts '.' for every dp in res from position from on.
void fix_point(std::string& res, std::size_t from, const char* dp) {
  std::size_t len = std::strlen(dp);
  std::string tail;
  for (std::size_t k = from; k < res.size();) {
    if (res.compare(k, len, dp) == 0) {
      tail.push_back('.');
      k += len;
    } else {
      tail.push_back(res[k++]);
    }
  }
  res.resize(from);
  res.append(tail);
}

// Formats fmt into res conversion by conversion; '*' widths and precisions are read from ap
// and written into the conversion text, so each conversion takes exactly one argument.
void format_each(std::string& res, const char* fmt, std::va_list ap, const char* dp) {
  using ssize = std::make_signed_t<std::size_t>;
  for (const char* p = fmt; *p;) {
    if (*p != '%') {
      res += *p++;
      continue;
    }
    if (p[1] == '%') {
      res += '%';
      p += 2;
      continue;
    }
    std::string cvt = "%";
    ++p;
    while (*p && std::strchr("-+ #0", *p)) cvt += *p++;
    if (*p == '*') {
      int w = va_arg(ap, int);
      if (w < 0) cvt += '-';
      cvt += std::to_string(w < 0 ? -static_cast<long>(w) : w);
      ++p;
    } else {
      while (*p >= '0' && *p <= '9') cvt += *p++;
    }
    if (*p == '.') {
      ++p;
      if (*p == '*') {
        int pr = va_arg(ap, int);
        if (pr >= 0) {  // a negative precision is none
          cvt += '.';
          cvt += std::to_string(pr);
        }
        ++p;
      } else {
        cvt += '.';
        while (*p >= '0' && *p <= '9') cvt += *p++;
      }
    }
    std::string len;
    while (*p && std::strchr("hlLjzt", *p)) len += *p++;
    char conv = *p;
    if (!conv) break;  // a lone '%' at the end writes nothing, as the C library does
    ++p;
    cvt += len;
    cvt += conv;
    const char* s = cvt.c_str();
    std::size_t start = res.size();
    switch (conv) {
      case 'd':
      case 'i':
        if (len == "l")
          put(res, s, va_arg(ap, long));
        else if (len == "ll")
          put(res, s, va_arg(ap, long long));
        else if (len == "j")
          put(res, s, va_arg(ap, std::intmax_t));
        else if (len == "z")
          put(res, s, va_arg(ap, ssize));
        else if (len == "t")
          put(res, s, va_arg(ap, std::ptrdiff_t));
        else
          put(res, s, va_arg(ap, int));
        break;
      case 'o':
      case 'u':
      case 'x':
      case 'X':
        if (len == "l")
          put(res, s, va_arg(ap, unsigned long));
        else if (len == "ll")
          put(res, s, va_arg(ap, unsigned long long));
        else if (len == "j")
          put(res, s, va_arg(ap, std::uintmax_t));
        else if (len == "z")
          put(res, s, va_arg(ap, std::size_t));
        else if (len == "t")
          put(res, s, va_arg(ap, std::ptrdiff_t));
        else
          put(res, s, va_arg(ap, unsigned));
        break;
      case 'c':
        put(res, s, va_arg(ap, int));
        break;
      case 's':
        if (len == "l")
          put(res, s, va_arg(ap, const wchar_t*));
        else
          put(res, s, va_arg(ap, const char*));
        break;
      case 'p':
        put(res, s, va_arg(ap, void*));
        break;
      case 'f':
      case 'F':
      case 'e':
      case 'E':
      case 'g':
      case 'G':
      case 'a':
      case 'A':
        if (len == "L")
          put(res, s, va_arg(ap, long double));
        else
          put(res, s, va_arg(ap, double));
        fix_point(res, start, dp);
        break;
      case 'n':
        (void)va_arg(ap, int*);  // counts nothing: no caller asks for it
        break;
      default:
        res += cvt;  // an unknown conversion is shown, not guessed at
        break;
    }
  }
}

}  // namespace

int vsnprintfC(char* out, std::size_t size, const char* fmt, std::va_list ap) {
  const char* dp = foreign_point();
  if (!dp) return std::vsnprintf(out, size, fmt, ap);
  std::string res;
  format_each(res, fmt, ap, dp);
  if (out && size > 0) {
    std::size_t n = res.size() < size - 1 ? res.size() : size - 1;
    std::memcpy(out, res.data(), n);
    out[n] = 0;
  }
  return static_cast<int>(res.size());
}

int fixedC(char* out, std::size_t size, double v, int width, int prec) {
  static constexpr uint64_t P10[10] = {1,      10,      100,      1000,      10000,
                                       100000, 1000000, 10000000, 100000000, 1000000000};
  // Below 2^50 the integer part and the scaled value fit 64 and 128 bits.
  if (!out || size == 0 || prec < 0 || prec > 9 || width < 0 || width > 64 ||
      !(std::fabs(v) < 0x1p50) || static_cast<double>(static_cast<float>(v)) != v)
    return 0;
  int e = 0;
  const double m = std::frexp(std::fabs(v), &e);
  // |v| = M 2^sh exactly, M of at most 24 bits.
  const uint64_t M = static_cast<uint64_t>(std::ldexp(m, 24));
  const int sh = e - 24;
  __extension__ using u128 = unsigned __int128;
  u128 q = 0;  // round(|v| 10^prec)
  if (sh >= 0) {
    q = (static_cast<u128>(M) << sh) * P10[prec];
  } else if (-sh < 100) {
    const u128 N = static_cast<u128>(M) * P10[prec];
    const int k = -sh;
    q = N >> k;
    const u128 r = N - (q << k), half = static_cast<u128>(1) << (k - 1);
    if (r > half || (r == half && (q & 1))) ++q;
  }  // else below 2^-76: 0 at every precision here
  char digits[48];
  int nd = 0;
  // The integer part is below 2^50; 128-bit division only where the scaled value needs it.
  uint64_t ip = 0, fp = 0;
  if (!static_cast<uint64_t>(q >> 64)) {
    const uint64_t q64 = static_cast<uint64_t>(q);
    ip = q64 / P10[prec];
    fp = q64 % P10[prec];
  } else {
    ip = static_cast<uint64_t>(q / P10[prec]);
    fp = static_cast<uint64_t>(q % P10[prec]);
  }
  do {
    digits[nd++] = static_cast<char>('0' + static_cast<int>(ip % 10));
    ip /= 10;
  } while (ip);
  char buf[96];
  int n = 0;
  const int len = (std::signbit(v) ? 1 : 0) + nd + (prec ? prec + 1 : 0);
  for (int k = len; k < width; ++k) buf[n++] = ' ';
  if (std::signbit(v)) buf[n++] = '-';
  while (nd) buf[n++] = digits[--nd];
  if (prec) {
    buf[n++] = '.';
    for (int k = prec - 1; k >= 0; --k) {
      buf[n + k] = static_cast<char>('0' + fp % 10);
      fp /= 10;
    }
    n += prec;
  }
  const std::size_t c =
      static_cast<std::size_t>(n) < size - 1 ? static_cast<std::size_t>(n) : size - 1;
  std::memcpy(out, buf, c);
  out[c] = 0;
  return n;
}

int snprintfC(char* out, std::size_t size, const char* fmt, ...) {
  std::va_list ap;
  va_start(ap, fmt);
  int n = vsnprintfC(out, size, fmt, ap);
  va_end(ap);
  return n;
}

int fprintfC(std::FILE* fp, const char* fmt, ...) {
  std::va_list ap;
  va_start(ap, fmt);
  int n = 0;
  if (!foreign_point()) {
    n = std::vfprintf(fp, fmt, ap);
  } else {
    std::string res;
    format_each(res, fmt, ap, foreign_point());
    n = std::fwrite(res.data(), 1, res.size(), fp) == res.size() ? static_cast<int>(res.size())
                                                                 : -1;
  }
  va_end(ap);
  return n;
}

long double strtoldC(const char* s, char** end) {
  const char* dp = foreign_point();
  if (!dp || !s) return std::strtold(s, end);
  // The text as the locale reads it: '.' becomes its separator and its separator a character
  // no number holds; pos maps every character back to its place in s.
  std::string t;
  std::vector<std::size_t> pos;
  std::size_t dpLen = std::strlen(dp);
  for (std::size_t i = 0; s[i]; ++i) {
    if (s[i] == '.') {
      t.append(dp);
      pos.insert(pos.end(), dpLen, i);
    } else {
      t.push_back(std::strncmp(s + i, dp, 1) == 0 ? '\x01' : s[i]);
      pos.push_back(i);
    }
  }
  pos.push_back(std::strlen(s));
  char* tEnd = nullptr;
  long double v = std::strtold(t.c_str(), &tEnd);
  if (end) *end = const_cast<char*>(s) + pos[static_cast<std::size_t>(tEnd - t.c_str())];
  return v;
}
