// Input syntax marking: before a scan, comment lines of every input format get the comment style
// and the lines their statement block numbers; native trailing comments move onto lines of their own.
#include <cstdio>
#include <cstring>

#include "foundation/Message.h"
#include "foundation/lineStyle.h"
#include "foundation/myString.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"

namespace {

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// The first "//" or "/*" of a native line, whichever comes first; null when there is none.
const char* find_comStart(const char* t) {
  for (const char* p = t; p[0]; ++p)
    if (p[0] == '/' && (p[1] == '/' || p[1] == '*')) return p;
  return nullptr;
}

// Moves the text of line i from column col on to a new line below it (which keeps the line's
// indentation); 0 when the document has no room, reported.
int split_line(txtDoc* doc, int i, int col) {
  doc->go_lin(i, col, 0);
  if (doc->insertLine(i)) {
    doc->set_style(i + 1, STY_NONE);
    return 1;
  }
  std::snprintf(msgBuf, MSGBUF_LEN, "Cannot move the comment of line %d onto a line of its own",
                i + 1);
  Msg.err();
  return 0;
}

// Closes an open block comment when line i holds "*/" at or after column from: trailing white
// space goes, and what stands behind the "*/" becomes the next line, scanned as ordinary text.
void close_blcCom(txtDoc* doc, int i, int from, int* inBlcCom) {
  myString* s = doc->get_strPtr(i);
  char* t = s->line();
  char* e = std::strstr(t + from, "*/");
  if (!e) return;
  *inBlcCom = 0;
  int after = static_cast<int>(e - t) + 2;
  int old = s->len();
  trim_white(t);
  int n = static_cast<int>(std::strlen(t));
  s->set_len(n);
  doc->upd_maxLen(old, n);
  if (n > after) split_line(doc, i, after);
}

// The native rule: inside a block comment everything is comment; outside, the comment runs from
// its "//" or "/*" on, and a statement before it keeps its own line.
int mark_ulkLine(txtDoc* doc, int* iLin, int* inBlcCom) {
  int i = *iLin;
  if (*inBlcCom) {
    doc->set_style(i, STY_COMMENT);
    close_blcCom(doc, i, 0, inBlcCom);
    return 1;
  }
  const char* t = doc->get_sLin(i);
  const char* c = find_comStart(t);
  if (!c) return 0;
  const int block = c[1] == '*';
  if (Model::has_code(t, c)) {
    if (!split_line(doc, i, static_cast<int>(c - t))) {
      // The statement keeps its comment and the scanner will report it; an unclosed "/*"
      // still hides the lines after it.
      if (block && !std::strstr(c + 2, "*/")) *inBlcCom = 1;
      return 0;
    }
    *iLin = ++i;
    t = doc->get_sLin(i);
    c = find_comStart(t);
  }
  doc->set_style(i, STY_COMMENT);
  if (block) {
    *inBlcCom = 1;
    if (c) close_blcCom(doc, i, static_cast<int>(c - t) + 2, inBlcCom);
  }
  return 1;
}

}  // namespace

int Model::has_code(const char* start, const char* end) {
  if (!start || !end) return 0;
  for (const char* p = start; p < end; ++p)
    if (!is_space(*p)) return 1;
  return 0;
}

int Model::mark_comLine(int fileType, int* iLin, int* inBlcCom) {
  txtDoc* doc = _inpDocPtr;
  if (!doc || !iLin || !inBlcCom || *iLin < 0 || *iLin >= doc->get_nLin()) return 0;
  const int i = *iLin;
  doc->set_style(i, STY_NONE);
  const char* t = doc->get_sLin(i);
  if (!t || !t[0]) return 0;
  int com = 0;
  switch (fileType) {
    case FT_BAT:
      com = std::strstr(t, "REM") != nullptr;
      break;
    case FT_FEMAP:
      com = t[0] == '$';
      break;
    case FT_ROSAP:
      com = t[0] == ' ' || t[0] == '\t';
      break;
    case FT_SACS:
    case FT_STAAD:
    case FT_STRUCAD:
      com = t[0] == ' ' || t[0] == '*';
      break;
    case FT_ULK:
      return mark_ulkLine(doc, iLin, inBlcCom);
    default:
      break;
  }
  if (com) doc->set_style(i, STY_COMMENT);
  return com;
}

int Model::highLight_syntax() {
  txtDoc* doc = _inpDocPtr;
  if (!doc || doc->get_nLin() <= 0) return 0;
  const int type = doc->get_fileType();
  int inBlcCom = 0;
  // The count is read anew each time: splitting adds lines behind the current one.
  for (int i = 0; i < doc->get_nLin(); ++i) mark_comLine(type, &i, &inBlcCom);

  if (!modBlc.resize(1)) return 0;
  set_modBlc(1, 0);
  // A run of comment lines opens a block that the statements after it join, so an edit of a
  // statement can be traced back to its commented block; leading lines form block 1.
  int prvCom = 1;
  for (int i = 0; i < doc->get_nLin(); ++i) {
    myString* s = doc->get_strPtr(i);
    if (!s) {
      Msg.bug("Model::highLight_syntax(): !strPtr");
      return modBlc.nelm();
    }
    const int com = s->get_style() == STY_COMMENT;
    if (com && !prvCom) {
      const int n = modBlc.nelm() + 1;
      if (!modBlc.resize(n)) return modBlc.nelm();
      set_modBlc(n, 0);
    }
    prvCom = com;
    s->set_iBlc(modBlc.nelm());
  }
  return modBlc.nelm();
}
