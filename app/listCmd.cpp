// The List dispatcher's table and the small frame commands beside it. A report of results
// solves the model first (the report writers do that); the dispatcher only picks and frames.
#include "app/listCmd.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/fields.h"
#include "foundation/frmCmd.h"
#include "foundation/lineStyle.h"
#include "foundation/myHeap.h"
#include "foundation/pltHooks.h"
#include "foundation/recIds.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"
#include "model/lisMode.h"

namespace {

void rep_mem(Model* m, int id) { m->lis_mem(id); }
void rep_memLoa(Model* m, int) { m->lis_memLoa(); }
void rep_memStf(Model* m, int) { m->lis_memStf(); }
void rep_memDis(Model* m, int) { m->lis_memDis(); }
void rep_memFor(Model* m, int) { m->lis_memFor(); }
void rep_memStr(Model* m, int) { m->lis_memStr(); }
void rep_memUC(Model* m, int) { m->lis_mem_UC(); }
void rep_grp(Model* m, int) { m->lis_grp(); }
void rep_joi(Model* m, int id) { m->lis_joi(id); }
void rep_joiLoa(Model* m, int) { m->lis_joiLoa(); }
void rep_joiDis(Model* m, int) { m->lis_joiDis(); }
void rep_joiFor(Model* m, int) { m->lis_joiFor(); }
void rep_supRea(Model* m, int) { m->lis_supRea(); }
void rep_mat(Model* m, int) { m->lis_mat(); }
void rep_secPro(Model* m, int) { m->lis_secPro(nullptr); }
void rep_units(Model* m, int) { m->lis_units(); }
void rep_loaDetail(Model* m, int) { m->lis_loa(1); }
void rep_loaSummary(Model* m, int) { m->lis_loa(0); }

constexpr int NO_MODE = 0;

const ListRep listReps[] = {
    {CM_LISTMEMINC, NO_MODE, rep_mem, "lis_mem"},
    {CM_LISTMEMOFS, NO_MODE, rep_mem, "lis_mem"},
    {CM_LISTMEMREL, NO_MODE, rep_mem, "lis_mem"},
    {CM_LISTMEMLOA, NO_MODE, rep_memLoa, "lis_memLoa"},
    {CM_LISTMEMSTF, NO_MODE, rep_memStf, "lis_memStf"},
    {CM_LISTMEMDIS, NO_MODE, rep_memDis, "lis_memDis"},
    {CM_LISTMEMFORDET, LIS_DETAIL, rep_memFor, "lis_memFor"},
    {CM_LISTMEMFORMAX, LIS_MAXUC, rep_memFor, "lis_memFor"},
    {CM_LISTMEMSTRDET, LIS_DETAIL, rep_memStr, "lis_memStr"},
    {CM_LISTMEMSTRMAX, LIS_MAXUC, rep_memStr, "lis_memStr"},
    {CM_LISTMEMUCDET, LIS_DETAIL, rep_memUC, "lis_mem_UC"},
    {CM_LISTMEMUCMAX, LIS_MAXUC, rep_memUC, "lis_mem_UC"},
    {CM_LISTMEMUCVERIFY, LIS_VERIFY, rep_memUC, "lis_mem_UC"},
    {CM_LISTGRUPS, NO_MODE, rep_grp, "lis_grp"},
    {CM_LISTJOICOORD, NO_MODE, rep_joi, "lis_joi"},
    {CM_LISTJOIFIX, NO_MODE, rep_joi, "lis_joi"},
    {CM_LISTJOIFREE, NO_MODE, rep_joi, "lis_joi"},
    {CM_LISTJOILOA, NO_MODE, rep_joiLoa, "lis_joiLoa"},
    {CM_LISTJOIDIS, NO_MODE, rep_joiDis, "lis_joiDis"},
    {CM_LISTJOIFOR, NO_MODE, rep_joiFor, "lis_joiFor"},
    {CM_LISTSUPREA, NO_MODE, rep_supRea, "lis_supRea"},
    {CM_LISTMAT, NO_MODE, rep_mat, "lis_mat"},
    {CM_LISTSECTIONS, NO_MODE, rep_secPro, "lis_secPro"},
    {CM_LISTUNITS, NO_MODE, rep_units, "lis_units"},
    {CM_LISTLOADETAIL, NO_MODE, rep_loaDetail, "lis_loa"},
    {CM_LISTLOASUMMARY, NO_MODE, rep_loaSummary, "lis_loa"},
};

// The About text as stored, and the key that rebuilds it (about_text).
const signed char aboutStored[ABOUT_LEN] = {76, 84,  126, 34,  77,  73,  99,  74, 49,
                                            63, 84,  106, 124, 56,  103, 67,  56, 59,
                                            44, 114, 38,  57,  106, 40,  102, 70, 101};
const char aboutKey[] = "Wh3b7x5zqy4";

}  // namespace

const ListRep* find_listRep(int id) {
  for (const ListRep& r : listReps)
    if (r.id == id) return &r;
  return nullptr;
}

void CmList(int id, const char* frmTit) {
  Msg.upd_txtWin();
  if (!Msg.get_logDoc()) return;
  Msg.app_line("", STY_PLAIN);
  Model* m = get_curModel();
  if (!m) {
    Msg.app_line("no model, nothing to list", STY_WARNING);
    return;
  }
  if (m->get_nOutTxtWin() == 0) m->open_outTxtWin();
  Msg.rec_event(static_cast<unsigned>(id), REC_FRAME, frmTit);
  const ListRep* r = find_listRep(id);
  if (!r) {
    fmt_msgBuf("unknown list command [%d]", id);
    Msg.errBox();
    return;
  }
  if (r->mode != NO_MODE) m->_lisMode = r->mode;
  r->run(m, id);
  if (txtDoc* out = m->get_outDoc()) plt_updTxtWins(1, out->get_fileName());
}

void CmListSysInfo(const char* frmTit) {
  Msg.rec_event(CM_LISTSYSINFO, REC_FRAME, frmTit);
  char date[64] = "";
  get_dateStr(date);
  const char* os = get_envVar("OS");
  const char* user = get_envVar("USERNAME");
  fmt_msgBuf("System Information:\n %s, OS= %s, USER= %s", date, os ? os : "", user ? user : "");
  Msg.info();
  fmt_msgBuf(" heap: %ld/ %ld kb, %.0f kflops", static_cast<long>(myHeap::get_curAlloc() / 1024),
             static_cast<long>(myHeap::get_maxAlloc() / 1024), static_cast<double>(nFlops / 1024));
  Msg.info();
}

void CmRunGrep() { Msg.info("Grep not implemented"); }

char* about_text(char* out) {
  const int nKey = static_cast<int>(std::strlen(aboutKey));
  for (int i = 0; i < ABOUT_LEN; ++i) {
    int v = aboutStored[i] - static_cast<signed char>(aboutKey[i % nKey]);
    while (v < 31 && v != '\n') v += 96;
    out[i] = static_cast<char>(v);
  }
  out[ABOUT_LEN] = 0;
  return out;
}

void CmHelpAbout(const char* frmTit) {
  Msg.rec_event(CM_HELPABOUT, REC_FRAME, frmTit);
  char txt[ABOUT_LEN + 1];
  about_text(txt);
  if (char* amp = std::strchr(txt, '&')) *amp = '+';
  Msg.infoBox(txt, "About ULK");
}
