// The List dispatcher over the table of List reports (app/listReps.h) and the small frame
// commands beside it. A report of results solves the model first (the report writers do
// that); the dispatcher only picks and frames.
#include "app/listCmd.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/fields.h"
#include "foundation/desk/frmCmd.h"
#include "foundation/lineStyle.h"
#include "foundation/myHeap.h"
#include "foundation/desk/pltHooks.h"
#include "foundation/desk/recIds.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"

namespace {

// The About text as stored, and the key that rebuilds it (about_text).
const signed char aboutStored[ABOUT_LEN] = {76, 84,  126, 34,  77,  73,  99,  74, 49,
                                            63, 84,  106, 124, 56,  103, 67,  56, 59,
                                            44, 114, 38,  57,  106, 40,  102, 70, 101};
const char aboutKey[] = "Wh3b7x5zqy4";

}  // namespace

// A linear scan in which a row without a writer counts as not found, so a caller may call run on
// the result without testing it.
const ListRep* find_listRep(int id) {
  for (const ListRep& r : listReps)
    if (r.id == id && r.run) return &r;
  return nullptr;
}

void CmList(int id, const char* frmTit) {
  Msg.upd_txtWin();
  // Without a log there is nowhere to report to, so the command ends here, before it is recorded.
  if (!Msg.get_logDoc()) return;
  Msg.app_line("", STY_PLAIN);
  Model* m = get_curModel();
  if (!m) {
    Msg.app_line("no model, nothing to list", STY_WARNING);
    return;
  }
  if (m->get_nOutTxtWin() == 0) m->open_outTxtWin();
  // Recorded before the lookup: an unknown id is recorded too, a call without a model is not.
  Msg.rec_event(static_cast<unsigned>(id), REC_FRAME, frmTit);
  const ListRep* r = find_listRep(id);
  if (!r) {
    fmt_msgBuf("unknown list command [%d]", id);
    Msg.errBox();
    return;
  }
  // Must precede the run: detail and max UC rows share one writer, which gets no argument that
  // tells them apart. Mode 0 leaves _lisMode as it was.
  if (r->mode) m->_lisMode = r->mode;
  r->run(m, r->arg);
  if (txtDoc* out = m->get_outDoc()) plt_updTxtWins(1, out->get_fileName());
}

void CmListSysInfo(const char* frmTit) {
  Msg.rec_event(CM_LISTSYSINFO, REC_FRAME, frmTit);
  char date[64] = "";
  get_dateStr(date);
  const char* os = get_envVar("OS");
  const char* user = get_envVar("USERNAME");
  // Either variable may be unset, and a null must not reach %s.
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
    // The key repeats over the text: with its 11 characters, i = 11 uses the first one again. The
    // difference may be negative, so it is kept in an int and raised by 96 until it is at least
    // 31; -90 goes to 6, then 102. A newline, 10, is left alone.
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
