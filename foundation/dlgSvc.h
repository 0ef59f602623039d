// The dialogs the core may ask for: modal dialogs by template id, the file and font dialogs.
// They go through the host, so a run without a desktop gets Cancel and tests can answer.
#pragma once

#include "platform/Host.h"

// Template ids of the modal and modeless dialogs; the desktop builds each under its id.
enum DlgId : int {
  DLG_DOME = 401,
  DLG_PROGRESS = 402,
  DLG_VIEWSET = 403,
  DLG_SHOPLANE = 404,
  DLG_SHOLOADING = 405,
  DLG_SHOJOINT = 406,
  DLG_SHOMEMBER = 407,
  DLG_SHOSECPRO = 408,
  DLG_FINDREPLACE = 409,
  DLG_GOLINE = 410,
  DLG_UCDETAIL = 411,
  DLG_PRINT = 412,  // the printer dialog; its record is the desktop's printer
};

// Ids of the standard buttons, also what a modal run returns.
enum DlgButton : int { DLG_IDOK = boxAns::OK, DLG_IDCANCEL = boxAns::CANCEL, DLG_IDHELP = 9 };

// Runs dialog id modally on the caller's record; DLG_IDOK or DLG_IDCANCEL.
int run_dlg(int id, void* rec);
// The Open and Save As dialogs: 1 with the chosen path in out (outLen bytes), 0 for Cancel.
int ask_openName(const char* start, char* out, int outLen);
int ask_saveName(const char* start, char* out, int outLen);
// The font dialog of fixed-pitch fonts on f: 1 when the user chose one.
int ask_font(FontDesc* f);
