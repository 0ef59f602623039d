// The dialog services: the one way from the core to the desktop's dialogs.
#include "foundation/desk/dlgSvc.h"

#include "platform/Host.h"

int run_dlg(dlgReq& req) {
  // Anything but OK counts as Cancel: a caller acts only on OK.
  return host().run_dialog(req) == DLG_IDOK ? DLG_IDOK : DLG_IDCANCEL;
}

int ask_openName(const char* start, char* out, int outLen) {
  if (!out || outLen < 1) return 0;
  *out = 0;
  return host().ask_fileName(false, start ? start : "", out, outLen) && *out ? 1 : 0;
}

int ask_saveName(const char* start, char* out, int outLen) {
  if (!out || outLen < 1) return 0;
  *out = 0;
  return host().ask_fileName(true, start ? start : "", out, outLen) && *out ? 1 : 0;
}

int ask_font(FontDesc* f) { return f && host().ask_font(f) ? 1 : 0; }
