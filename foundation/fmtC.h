// The one place that turns numbers into text and back: printf formatting that always writes
// '.' as the decimal point, and strtold that reads it, whatever locale the user runs.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdio>

// As snprintf and vsnprintf: at most size - 1 characters and a terminating zero go to out;
// the result is the length of the whole text. Only the decimal point of the floating
// conversions (f F e E g G a A) differs from the C library under a non-"C" LC_NUMERIC.
int snprintfC(char* out, std::size_t size, const char* fmt, ...)
    __attribute__((format(printf, 3, 4)));
int vsnprintfC(char* out, std::size_t size, const char* fmt, std::va_list ap)
    __attribute__((format(printf, 3, 0)));
// As snprintfC(out, size, "%*.*f", width, prec, v) for a value of single precision (a float
// widened to double), the exact value rounded half to even as the C library does, without its
// pass over a format: reports print millions of such numbers. 0, with nothing written, for
// any other value or a precision beyond 9 (the caller then asks snprintfC).
int fixedC(char* out, std::size_t size, double v, int width, int prec);
// As fprintf; the number of characters written, or a negative value on a write error.
int fprintfC(std::FILE* fp, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// As strtold, reading '.' (and never the locale's separator) as the decimal point.
long double strtoldC(const char* s, char** end);
