// The List reports of the member code check: stresses and unity checks along every member,
// grouped by loading (List Member Stress) or by station (List Member UC).
#include <cstdio>

#include "analysis/repRow.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/fields.h"
#include "foundation/lineStyle.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"
#include "model/lisMode.h"
#include "model/repCol.h"

namespace {

// Station i of nSeg along length L; the last one is L itself, free of rounding.
long double station(int i, int nSeg, long double L) { return i == nSeg ? L : i * L / nSeg; }

const char* const HEAD_STR =
    " member section loading   joint    xLoc:  fa[MPa] fby[MPa] fbz[MPa]    fvx[MPa] fvy[MPa]"
    " fvz[MPa]   UC";
const char* const HEAD_UC =
    " member section    xLoc   joint loading:  fa[MPa] fby[MPa] fbz[MPa]    fvx[MPa] fvy[MPa]"
    " fvz[MPa]   UC";

// One evaluation of the code check appended to row: fa, fby, fbz, fvx, fvy, fvz in MPa and the
// unity check, marked "*" from 1.0 on. The style of the row: an error for such a mark, else plain.
int cat_memStr(Model* m, char* row, int iMem, int iLoa, long double x) {
  // Zeroed for every call: a station the evaluation leaves untouched must not repeat the
  // row before.
  memStrRes r;
  m->cal_memStr(iMem, iLoa, x, r);
  const long double* str = r.str;
  const long double UC = r.UC;
  // cal_memStr gives fa, fvy, fvz, fvx, fby, fbz; the columns read axial and bending first.
  static const int col[6] = {0, 4, 5, 3, 1, 2};
  for (int c = 0; c < 6; ++c) {
    // Report reals of the code check never switch to exponent form for small values.
    cat_repReal(row, str[col[c]], 1e-6L, 9, 1, 0);
    if (c == 2) cat_rep(row, "   ");
  }
  cat_repReal(row, UC, 1.0L, 5, 2, 0);
  if (UC < 1.0L) return STY_PLAIN;
  cat_rep(row, "*");
  return STY_ERROR;
}

// Either report's document under its title and the selection remark; in maximum mode every
// member not yet evaluated since the solve gets its kept maximum now, the others keep theirs.
txtDoc* open_memStr(Model* m, const char* title) {
  txtDoc* doc = m->get_memResDoc(title);
  if (!doc) return nullptr;
  add_repSel(doc, m->_memLst.nSelected);
  if (m->_lisMode == LIS_MAXUC) m->cal_allMemStr();
  return doc;
}

}  // namespace

int Model::lis_memStr() {
  if (!set_memResFlg(repCol::MEM_STR)) {
    fmt_msgBuf("Model::lis_memStr( %d): invalid)", _lisMode);
    Msg.bug();
    return 0;
  }
  txtDoc* doc = open_memStr(this, "List Member Stress (AISC-ASD 9th/ API-RP2A 20th)");
  if (!doc) return 0;
  const int maxMode = _lisMode == LIS_MAXUC;
  const int nSeg = nSegmnt < 1 ? 1 : nSegmnt;
  const int nLoa = _loaLst.get_n();
  char row[REPROW_LEN];
  for (int iMem = 1; iMem <= _memLst.get_n(); ++iMem) {
    // Plates and solids carry no section forces along a length.
    if (!in_repSel(_memLst, iMem) || get_memNoJoi(iMem) > 2) continue;
    memberStruct* m = _memLst.get_rec(iMem);
    char H[LINE_LEN];
    mystrcpy(H, HEAD_STR, LINE_LEN);
    const int iSec = m->_iSecPro;
    if (iSec >= 1 && iSec <= _secProLst.get_n() && _secProLst.get_rec(iSec)->_type == SEC_ANGLE) {
      ovw_subStr(H, "fby", "fbu");
      ovw_subStr(H, "fbz", "fbv");
    }
    doc->add_txt("", STY_PLAIN);
    add_repLin(doc, STY_HEAD, "%s", H);

    const long double L = m->_len;
    const long double xMax = get_memMaxPos(iMem);
    for (int j = 1; j <= nLoa; ++j) {
      const char* loaNme = _loaLst.get_rec(j)->_name;
      for (int i = 0; i <= nSeg; ++i) {
        if (i % 5 == 0) doc->add_txt("", STY_PLAIN);
        const long double x = maxMode ? xMax : station(i, nSeg, L);
        row[0] = 0;
        if (i == 0)
          cat_repCells(row, {m->_name, m->_sSecPro, loaNme, m->_sJoi[0]}, 7);
        else
          cat_repCells(row, {REP_DITTO, REP_DITTO, REP_DITTO, i == nSeg ? m->_sJoi[1] : "-"}, 7);
        cat_rep(row, " ");
        cat_repFix(row, rep_real(x), 7, 3);
        cat_rep(row, ":");
        const int style = cat_memStr(this, row, iMem, j, x);
        add_repLin(doc, style, "%s", row);
        if (maxMode) break;
      }
    }
  }
  doc->add_txt("", STY_PLAIN);
  return 1;
}

int Model::lis_mem_UC() {
  const int mode = _lisMode;
  if (mode != LIS_DETAIL && mode != LIS_MAXUC && mode != LIS_VERIFY) {
    fmt_msgBuf("Model::lis_mem_UC( %d): invalid)", mode);
    Msg.bug();
    return 0;
  }
  set_repFlg(repCol::MEM_UC3);
  txtDoc* doc = open_memStr(this, "List Member UC (AISC-ASD 9th/ API-RP2A 20th)");
  if (!doc) return 0;
  const int maxMode = mode == LIS_MAXUC;
  const int nSeg = nSegmnt < 1 ? 1 : nSegmnt;
  const int nLoa = _loaLst.get_n();
  char row[REPROW_LEN];
  for (int iMem = 1; iMem <= _memLst.get_n(); ++iMem) {
    if (!in_repSel(_memLst, iMem) || get_memNoJoi(iMem) > 2) continue;
    memberStruct* m = _memLst.get_rec(iMem);
    doc->add_txt("", STY_PLAIN);
    add_repLin(doc, STY_HEAD, "%s", HEAD_UC);

    const long double L = m->_len;
    const long double xMax = get_memMaxPos(iMem);
    for (int i = 0; i <= nSeg; ++i) {
      doc->add_txt("", STY_PLAIN);
      const long double x = maxMode ? xMax : station(i, nSeg, L);
      char xLoc[REPROW_LEN] = "";
      cat_repFix(xLoc, rep_real(x), 7, 3);
      const char* end = i == 0 ? m->_sJoi[0] : i == nSeg ? m->_sJoi[1] : nullptr;
      for (int j = 1; j <= nLoa; ++j) {
        const char* joi = !end ? "-" : j == 1 ? end : REP_DITTO;
        row[0] = 0;
        if (j == 1)
          cat_repCells(row, {m->_name, m->_sSecPro, xLoc, joi, _loaLst.get_rec(j)->_name}, 7);
        else
          cat_repCells(row, {REP_DITTO, REP_DITTO, REP_DITTO, joi, _loaLst.get_rec(j)->_name}, 7);
        cat_rep(row, ":");
        const int style = cat_memStr(this, row, iMem, j, x);
        add_repLin(doc, style, "%s", row);
        add_repGrp(doc, j);
      }
      if (maxMode) break;
    }
  }
  doc->add_txt("", STY_PLAIN);
  return 1;
}
