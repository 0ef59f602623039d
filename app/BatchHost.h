// The host of a run without a window: the headless host plus a progress dialog that nobody
// sees, since the scan and solve driver runs only while a dialog exists, and boxes that are
// answered at once, their text kept in the log and on standard error.
#pragma once

#include <string>

#include "foundation/desk/proDlg.h"
#include "platform/HeadlessHost.h"

// The dialog keeps what a window would show, for tests and the end of a run.
class batchProDlg : public proDlg {
 public:
  int cancelled() override { return _cancelled; }
  int set_status(const char* txt) override;
  void update(const char*) override { ++_nUpdate; }
  void cancel() { _cancelled = 1; }

  std::string _status;
  int _cancelled = 0;
  int _nUpdate = 0;
  int _done = 0;
};

class BatchHost : public HeadlessHost {
 public:
  // Not shown: the text goes, as one line "caption: text", to standard error and to the
  // message log. A question counts as refused (No), any other box as acknowledged (OK).
  int box(const char* text, const char* caption, int style, bool owned) override;
  proDlg* new_proDlg() override;
  void del_proDlg(proDlg* p) override;
  // The dialog while one exists, else null.
  batchProDlg* dialog() { return _inUse ? &_dlg : nullptr; }

 private:
  batchProDlg _dlg;
  int _inUse = 0;
};

// The one box line: caption and text joined, the breaks a box would wrap at taken out, cut to
// a log line (LINE_LEN - 1 characters). Returns out.
char* str_boxLine(char* out, int size, const char* text, const char* caption);
