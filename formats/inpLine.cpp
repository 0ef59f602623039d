// The byte-order mark, NUL-byte and tab rules shared by the native reader and the card readers.
#include "formats/inpLine.h"

#include <cstdio>

#include "formats/ulk_comment.h"
#include "foundation/Message.h"
#include "foundation/lineStyle.h"
#include "foundation/txtDoc.h"

const char* inp_line(txtDoc* doc, int i) {
  const char* l = doc ? doc->get_sLin(i) : nullptr;
  return l && i == 0 ? l + bom_len(l) : l;
}

int is_cutLine(txtDoc* doc, int i) {
  return i + 1 < doc->get_nLin() && (doc->get_style(i + 1) & STY_WRAPPED);
}

void rep_cutLine(int i) {
  Msg.set_iLin(i);
  Msg.set_iCol(-1);
  Msg.errf("line over %d characters: continue on the next line", myString::MAXLEN);
}

int rep_nulByte(txtDoc* doc, int i) {
  if (!doc || !(doc->get_style(i) & STY_NULBYTE)) return 0;
  int len = 0;
  doc->get_sLin(i, &len, nullptr);
  Msg.set_iLin(i);
  Msg.set_iCol(len);
  Msg.err("NUL byte in the line: the text behind it is lost, the line is not read");
  Msg.set_iCol(-1);
  return 1;
}

int rep_tabCard(txtDoc* doc, int i) {
  const int col = doc ? tab_col(doc->get_style(i)) : -1;
  if (col < 0) return 0;
  int len = 0;
  const char* l = doc->get_sLin(i, &len, nullptr);
  // The first tab's column is kept; behind it only blanks: no field follows it.
  int c = col;
  while (c < len && l[c] == ' ') ++c;
  if (c >= len) return 0;
  const int col0 = Msg.get_iCol();
  Msg.set_iLin(i);
  Msg.set_iCol(col);
  Msg.warnf("Tab at column %d expanded to column %d: the card is read as expanded", col + 1,
            (col / 8 + 1) * 8);
  Msg.set_iCol(col0);
  return 1;
}
