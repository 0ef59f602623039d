// Input syntax marking: before a scan, comment lines of every input format get the comment style
// and the lines their statement block numbers. The marking never changes the text.
#include <cstdio>
#include <cstring>

#include "formats/ulk_comment.h"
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

// The native rule: inside a block comment everything is comment; outside, the comment runs from
// its "//" or "/*" on. A line that holds statement text besides its comments stays whole, in the
// statement's style, and the scanner reads its comments as blanks: the marking runs before
// every scan and must not change what the user wrote.
int mark_ulkLine(txtDoc* doc, int* iLin, int* state) {
  int i = *iLin;
  const int wrapped = doc->get_style(i) & STY_WRAPPED;
  if (!wrapped) *state &= ~ULKCOM_LINE;
  if (*state & ULKCOM_LINE) {  // the cut-off rest of a comment line
    doc->set_style(i, STY_COMMENT);
    return 1;
  }
  const char* line = doc->get_sLin(i);
  const int skip = i == 0 ? bom_len(line) : 0;
  const char* t = line + skip;
  char code[LINE_LEN];
  mystrcpy(code, t, LINE_LEN);
  const int startIn = *state & ULKCOM_BLOCK;
  const char* c = startIn ? t : find_comStart(t);
  *state = blank_ulkComments(code, startIn);
  if (!c) return 0;
  const int at = static_cast<int>(c - t);
  if (Model::has_code(code + at, code + std::strlen(code))) {
    if (startIn) doc->add_style(i, STY_INCOMMENT);
    return 0;
  }
  if (Model::has_code(t, c)) return 0;
  doc->set_style(i, STY_COMMENT);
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
  int state = 0, openLin = -1;
  for (int i = 0; i < doc->get_nLin(); ++i) {
    const int was = state & ULKCOM_BLOCK;
    mark_comLine(type, &i, &state);
    if (!was && (state & ULKCOM_BLOCK)) openLin = i;
  }
  // Without this an unclosed "/*" would hide the rest of the model without a word.
  if (type == FT_ULK && (state & ULKCOM_BLOCK)) {
    Msg.set_iLin(openLin);
    Msg.set_iCol(-1);
    Msg.errf("Unclosed comment from line %d", openLin + 1);
  }

  if (!modBlc.resize(1)) return 0;
  set_modBlc(1, 0);
  // A run of comment lines opens a block that the statements after it join, so an edit of a
  // statement can be traced back to its commented block; leading lines form block 1.
  int prvCom = 1, nWrap = 0;
  for (int i = 0; i < doc->get_nLin(); ++i) {
    myString* s = doc->get_strPtr(i);
    if (!s) {
      Msg.bug("Model::highLight_syntax(): !strPtr");
      return modBlc.nelm();
    }
    const int style = s->get_style();
    nWrap += (style & STY_WRAPPED) != 0;
    const int com = (style & ~STY_LOADMARKS) == STY_COMMENT;
    if (com && !prvCom) {
      const int n = modBlc.nelm() + 1;
      if (!modBlc.resize(n)) return modBlc.nelm();
      set_modBlc(n, 0);
    }
    prvCom = com;
    s->set_iBlc(modBlc.nelm());
  }
  // The loader's notice went to a log that the scan has cleared since.
  if (nWrap) {
    Msg.infof("%d extra lines for wrap to max %d chars per line", nWrap, myString::MAXLEN);
  }
  return modBlc.nelm();
}
