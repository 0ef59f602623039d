// The byte-order mark, NUL-byte and tab rules shared by the native reader and the card readers.
#include "formats/inpLine.h"

#include <cstdio>
#include <cstring>

#include "formats/ulk_comment.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/lineStyle.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"

namespace {

// The DOS end-of-file byte some editors and copies still put behind a file's last line.
constexpr char EOF_MARK = '\x1a';

// 1 when no line of doc behind line i holds more than blanks.
int is_lastText(txtDoc* doc, int i) {
  for (int k = i + 1; k < doc->get_nLin(); ++k) {
    const char* t = doc->get_sLin(k);
    if (t && *skip_white(t)) return 0;
  }
  return 1;
}

}  // namespace

const char* inp_line(txtDoc* doc, int i) {
  const char* l = doc ? doc->get_sLin(i) : nullptr;
  if (l && i == 0) l += bom_len(l);
  const char* mark = l ? std::strchr(l, EOF_MARK) : nullptr;
  if (!mark) return l;
  for (const char* p = mark; *p; ++p)
    if (*p != EOF_MARK && *p != ' ' && *p != '\t') return l;
  if (!is_lastText(doc, i)) return l;
  // The file's end mark, on a line of its own or behind the last text: not the file's text.
  static thread_local char text[LINE_LEN];
  mystrncpy(text, l, static_cast<int>(mark - l), LINE_LEN);
  return text;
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
