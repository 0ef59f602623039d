// The end-card check of the readers whose formats end with a card of their own.
#include "formats/endCard.h"

#include <cstring>

#include "formats/cardFile.h"
#include "formats/inpLine.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"

namespace {

int starts(const char* s, const char* p) { return !std::strncmp(s, p, std::strlen(p)); }

// The first word of line, blanks and tabs before it passed over, is word (any case).
int first_word(const char* line, const char* word) {
  if (!line) return 0;
  const char* p = skip_white(line);
  const int n = static_cast<int>(std::strlen(word));
  return !mystrnicmp(p, word, n) && (!p[n] || p[n] == ' ' || p[n] == '\t');
}

// line holds more than blanks.
int has_text(const char* line) { return line && *skip_white(line); }

// The last line of a card file that is no comment: its last card; -1 when none.
int last_card(txtDoc* d) {
  for (int i = d->get_nLin() - 1; i >= 0; --i)
    if (!is_comCard(inp_line(d, i))) return i;
  return -1;
}

}  // namespace

void chk_endCard(txtDoc* d) {
  if (!d) return;
  const int nLin = d->get_nLin();
  int last = nLin - 1;
  while (last >= 0 && !has_text(inp_line(d, last))) --last;
  if (last < 0) return;  // an empty file says so itself
  int ends = 0;
  switch (d->get_fileType()) {
    case FT_SACS:
    case FT_STRUCAD: {
      const int i = last_card(d);
      ends = i >= 0 && starts(inp_line(d, i), "END");
      break;
    }
    case FT_ROSAP: {
      const int i = last_card(d);
      ends = i >= 0 && starts(inp_line(d, i), "990");
      break;
    }
    case FT_FEMAP:
      for (int i = 0; i < nLin && !ends; ++i) ends = first_word(inp_line(d, i), "ENDDATA");
      break;
    case FT_STAAD:
      for (int i = 0; i < nLin && !ends; ++i) ends = first_word(inp_line(d, i), "FINISH");
      break;
    default:
      return;
  }
  if (ends) return;
  const int iLin = Msg.get_iLin(), iCol = Msg.get_iCol();
  Msg.set_iLin(last);
  Msg.set_iCol(-1);
  Msg.warn("the file ends without its END card: it may be cut short");
  set_exitFlag(EXIT_CARD);
  Msg.set_iLin(iLin);
  Msg.set_iCol(iCol);
}
