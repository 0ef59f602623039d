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
// As fprintf; the number of characters written, or a negative value on a write error.
int fprintfC(std::FILE* fp, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// As strtold, reading '.' (and never the locale's separator) as the decimal point.
long double strtoldC(const char* s, char** end);
