// Report rows: bounded lines and cells, the "selection" remark and the row grouping of the
// List reports.
#include "analysis/repRow.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "foundation/fields.h"
#include "foundation/fmtC.h"
#include "foundation/lineStyle.h"
#include "foundation/txtDoc.h"

namespace {
// Appends txt within the row's bound, as cat_rep's "%s" would, without a pass of printf: a
// large report appends a few million numbers.
size_t app_rep(char* row, size_t n, const char* txt) {
  const size_t room = static_cast<size_t>(REPROW_LEN) - 1 - n;
  size_t k = std::strlen(txt);
  if (k > room) k = room;
  std::memcpy(row + n, txt, k);
  row[n + k] = 0;
  return n + k;
}
}  // namespace

int add_repLin(txtDoc* doc, int style, const char* fmt, ...) {
  if (!doc || !fmt) return 0;
  char line[REPROW_LEN];
  va_list ap;
  va_start(ap, fmt);
  if (!std::strcmp(fmt, "%s")) {
    const char* t = va_arg(ap, const char*);
    line[0] = 0;
    app_rep(line, 0, t ? t : "(null)");
  } else {
    vsnprintfC(line, sizeof line, fmt, ap);
  }
  va_end(ap);
  doc->add_txt(line, style);
  return 1;
}

void cat_rep(char* row, const char* fmt, ...) {
  if (!row || !fmt) return;
  size_t n = std::strlen(row);
  if (n + 1 >= static_cast<size_t>(REPROW_LEN)) return;
  if (!std::strchr(fmt, '%')) {
    app_rep(row, n, fmt);
    return;
  }
  va_list ap;
  va_start(ap, fmt);
  vsnprintfC(row + n, REPROW_LEN - n, fmt, ap);
  va_end(ap);
}

void cat_repCells(char* row, std::initializer_list<const char*> cells, int width) {
  if (!row) return;
  size_t n = std::strlen(row);
  bool first = true;
  for (const char* c : cells) {
    if (!c) c = "(null)";
    if (!first) n = app_rep(row, n, " ");
    first = false;
    // Blank by blank within the bound: an append each, with its strlen, was a good part of
    // the cells of a large report.
    for (int k = static_cast<int>(std::strlen(c)); k < width && n + 1 < REPROW_LEN; ++k)
      row[n++] = ' ';
    row[n] = 0;
    n = app_rep(row, n, c);
  }
}

void cat_repFix(char* row, double v, int width, int prec) {
  if (!row) return;
  char t[REPROW_LEN];
  if (!fixedC(t, sizeof t, v, width, prec)) snprintfC(t, sizeof t, "%*.*f", width, prec, v);
  app_rep(row, std::strlen(row), t);
}

void cat_repReal(char* row, long double x, long double scale, int width, int prec, int autoExp) {
  char t[REALSTR_LEN];
  real2str(t, x, scale, width, prec, autoExp, REALSTR_LEN);
  // A value that fills its cell would run into the column before it: the row widens instead.
  size_t n = std::strlen(row);
  if (n + 1 >= static_cast<size_t>(REPROW_LEN)) return;
  if (n && row[n - 1] != ' ' && t[0] != ' ') n = app_rep(row, n, " ");
  app_rep(row, n, t);
}

void add_repSel(txtDoc* doc, int nSel) {
  if (doc && nSel) doc->add_txt("selection", STY_COMMENT);
}

void add_repGrp(txtDoc* doc, int nRow) {
  if (doc && nRow > 0 && nRow % 5 == 0) doc->add_txt("", STY_PLAIN);
}
