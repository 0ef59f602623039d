// What a dialog request and the font dialog carry between the core and the host: the core's
// dialog services name these without seeing the host itself.
#pragma once

// A modal dialog's request: its template id and, in the typed requests foundation/desk/dlgSvc.h
// derives, the record of that dialog alone. The host picks the dialog by the id.
class dlgReq {
 public:
  int dlg_id() const { return _dlgId; }
  dlgReq(const dlgReq&) = delete;
  dlgReq& operator=(const dlgReq&) = delete;

 protected:
  explicit dlgReq(int dlgId) : _dlgId(dlgId) {}
  // Virtual for the checked cast back to the typed request.
  virtual ~dlgReq() = default;

 private:
  int _dlgId;
};

// A font as the font dialog edits it: face, height in pixels, weight (400 normal, 700 bold).
struct FontDesc {
  static constexpr int FACE_LEN = 64;
  char face[FACE_LEN] = {};
  int pixelSize = 0;
  int weight = 400;
  bool italic = false;
};
