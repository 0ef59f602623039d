// Report rows: the bounded lines, cells, "selection" remark and row grouping that every List
// report builds its tables with. Free of the model: they only format into a row or a document.
#pragma once

#include <initializer_list>

#include "foundation/Global.h"
#include "foundation/dynList.h"

class txtDoc;

// A row under construction: one character more than a report line, so that add_txt sees an
// overlong row, warns and cuts it. cat_rep appends within that bound; every report builds its
// rows with these two.
constexpr int REPROW_LEN = LINE_LEN + 1;
// The mark a table cell shows for the value of the row above.
constexpr const char* REP_DITTO = "\"";

// Appends one report line built from fmt, bounded to a report line; 1 when it was appended.
int add_repLin(txtDoc* doc, int style, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
// Appends the remark "selection" (style 32) when nSel is not 0.
void add_repSel(txtDoc* doc, int nSel);
// Appends an empty line after every fifth row: call with the row count of the table.
void add_repGrp(txtDoc* doc, int nRow);
// A report's fixed formats print reals in single precision; adding 0 drops the sign of a
// negated zero ("-0.00" of a component that is exactly 0).
inline double rep_real(long double v) { return static_cast<double>(static_cast<float>(v)) + 0.0; }
void cat_rep(char* row, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// Appends the cells right-justified in width ("%*s" each, one blank between), as cat_rep with
// that format would; the member result reports write millions of such rows.
void cat_repCells(char* row, std::initializer_list<const char*> cells, int width);
// Appends v as "%*.*f" does.
void cat_repFix(char* row, double v, int width, int prec);
// Appends real2str of x; the code-check reports turn the automatic exponent off.
void cat_repReal(char* row, long double x, long double scale, int width, int prec,
                 int autoExp = 1);
// Whether record i is listed: every record without a selection, else the selected ones.
template <class T>
int in_repSel(const dynList<T>& lst, int i) {
  return lst.nSelected == 0 || lst.get_rec(i)->_selected;
}
