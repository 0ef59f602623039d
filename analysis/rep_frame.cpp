// What every List report shares besides its rows (analysis/repRow.h): the document it writes
// into, the member result reports' mode check, the report-request flags and the ROSAP support
// cards.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "analysis/repRow.h"
#include "foundation/Message.h"
#include "foundation/fields.h"
#include "foundation/fmtC.h"
#include "foundation/lineStyle.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"
#include "model/lisMode.h"
#include "model/repCol.h"

txtDoc* Model::get_lisDoc(int solveFirst) {
  if (solveFirst == 1 && !get_solved() && !solve()) return nullptr;
  if (Msg.has_focus()) return Msg.get_logDoc();
  if (!_outDocPtr) return nullptr;
  if (get_nOutTxtWin() == 0) open_outTxtWin();
  return _outDocPtr;
}

int Model::set_memResFlg(int col12) {
  const int col = _lisMode == LIS_DETAIL ? repCol::MEM_UC3 : _lisMode == LIS_MAXUC ? col12 : 0;
  if (col) set_repFlg(col);
  return col;
}

txtDoc* Model::get_memResDoc(const char* title) {
  txtDoc* doc = get_lisDoc(1);
  if (!doc || !get_solved() || !_solverPtr) return nullptr;
  doc->add_txt("", STY_PLAIN);
  doc->add_txt(title, STY_TITLE);
  return doc;
}

void Model::set_repFlg(int col) {
  for (int i = 0; i < 8; ++i)
    if (repCol::COLS[i] == col) {
      _repFlg[i] = 1;
      return;
    }
  Msg.bugf("Model::set_repFlg( %d): no such OPTIONS column", col);
}

int Model::export_ROSAPfix(FILE* fp, int& cnt, const char* name, int mask) {
  if (!fp) return 0;
  const char* nme = name ? name : "";
  int res = 0;
  // Translations (D) then rotations (R): all three set make one card "A".
  for (int g = 0; g < 2; ++g) {
    int bits = (mask >> (3 * g)) & 7;
    char kind = g ? 'R' : 'D';
    if (bits == 7) {
      cnt += 10;
      res = std::fprintf(fp, "431 %05d %6s   %c   A\n", cnt, nme, kind);
      continue;
    }
    for (int b = 0; b < 3; ++b)
      if (bits & (1 << b)) {
        cnt += 10;
        res = std::fprintf(fp, "431 %05d %6s   %c   %c\n", cnt, nme, kind, "XYZ"[b]);
      }
  }
  res = std::fprintf(fp, "\n");
  return res;
}
