// The batch host: boxes are answered without being shown, and their text is kept where a
// batch run's user finds it afterwards, on standard error and in "msg.log".
#include "app/BatchHost.h"

#include <cstdio>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/lineStyle.h"

int batchProDlg::set_status(const char* txt) {
  _status = txt ? txt : "";
  return 1;
}

char* str_boxLine(char* out, int size, const char* text, const char* caption) {
  if (!out || size < 1) return out;
  int n = std::snprintf(out, size_t(size), "%s: ", caption && *caption ? caption : "ULK");
  if (n < 0) n = 0;
  if (n > size - 1) n = size - 1;
  // The log wraps a box's text for its narrow window; on one line the breaks only cut words.
  for (const char* p = text ? text : ""; *p && n < size - 1; ++p)
    if (*p != '\n' && *p != '\r') out[n++] = *p;
  out[n] = 0;
  return out;
}

int BatchHost::box(const char* text, const char* caption, int style, bool) {
  char line[LINE_LEN];
  str_boxLine(line, LINE_LEN, text, caption);
  std::fprintf(stderr, "ulk: %s\n", line);
  std::fflush(stderr);
  Msg.app_line(line, STY_PLAIN);
  return (style & boxStyle::BUTTONS) == boxStyle::YESNOCANCEL ? boxAns::NO : boxAns::OK;
}

proDlg* BatchHost::new_proDlg() {
  if (_inUse) return nullptr;
  _dlg = batchProDlg();
  _inUse = 1;
  return &_dlg;
}

void BatchHost::del_proDlg(proDlg* p) {
  if (p == &_dlg) _inUse = 0;
}
