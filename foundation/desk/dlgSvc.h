// The dialogs the core may ask for: modal dialogs by template id, the file and font dialogs.
// They go through the host, so a run without a desktop gets Cancel and tests can answer.
#pragma once

#include "platform/boxCodes.h"
#include "platform/dlgReq.h"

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

// The record type of each modal dialog id: dlgRecOf<Id>::type, declared beside the record
// (below for the foundation's, in model/Model.h, plot/pltDlgRecs.h). An id without one (the
// modeless progress dialog) cannot be run modally.
template <DlgId Id>
struct dlgRecOf;
// What a binding derives from: template <> struct dlgRecOf<DLG_X> : dlgRecIs<Rec> {};
template <class Rec>
struct dlgRecIs {
  using type = Rec;
};
template <DlgId Id>
using dlgRec_t = typename dlgRecOf<Id>::type;

struct FRDDasn;
class txtDoc;
template <>
struct dlgRecOf<DLG_FINDREPLACE> : dlgRecIs<FRDDasn> {};
// Go Line edits the document's go-to line, kept within the document's lines.
template <>
struct dlgRecOf<DLG_GOLINE> : dlgRecIs<txtDoc> {};

// The request of dialog Id on the caller's record of that dialog's type.
template <DlgId Id>
class dlgRecReq final : public dlgReq {
 public:
  explicit dlgRecReq(dlgRec_t<Id>& rec) : dlgReq(Id), _rec(rec) {}
  dlgRec_t<Id>& rec() const { return _rec; }

 private:
  dlgRec_t<Id>& _rec;
};

// The one checked way from a request back to its record: the record when req is dialog Id's
// request, else null.
template <DlgId Id>
dlgRec_t<Id>* dlg_rec(dlgReq& req) {
  auto* r = dynamic_cast<dlgRecReq<Id>*>(&req);
  return r ? &r->rec() : nullptr;
}

// Runs the request's dialog modally on its record; DLG_IDOK or DLG_IDCANCEL.
int run_dlg(dlgReq& req);
// Runs dialog Id modally on the caller's record, which must be of that dialog's type:
// run_dlg<DLG_DOME>(dome).
template <DlgId Id>
int run_dlg(dlgRec_t<Id>& rec) {
  dlgRecReq<Id> req(rec);
  return run_dlg(req);
}

// The Open and Save As dialogs: 1 with the chosen path in out (outLen bytes), 0 for Cancel.
int ask_openName(const char* start, char* out, int outLen);
int ask_saveName(const char* start, char* out, int outLen);
// The font dialog of fixed-pitch fonts on f: 1 when the user chose one.
int ask_font(FontDesc* f);
