// INTERIM log store: keeps the log lines in memory until Msg writes into its "msg.log" txtDoc.
// The message log's document side: appending reports, reading lines back, saving at exit.
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/fileReg.h"
#include "foundation/txtDoc.h"

namespace {
// (style, text) per line. Built on first use, never destroyed: reports can still come in
// while statics are torn down at exit.
std::vector<std::pair<int, std::string>>& lines() {
  alignas(std::vector<std::pair<int, std::string>>) static unsigned char store[sizeof(
      std::vector<std::pair<int, std::string>>)];
  static auto* v = ::new (store) std::vector<std::pair<int, std::string>>;
  return *v;
}
bool logOpen = false;
bool modified = false;

// Appends text as lines of one style, split at its line feeds.
void add_lines(const char* txt, int style) {
  const char* s = txt;
  for (;;) {
    const char* nl = strchr(s, '\n');
    size_t n = nl ? size_t(nl - s) : strlen(s);
    lines().emplace_back(style, std::string(s, n));
    if (!nl) break;
    s = nl + 1;
  }
  modified = true;
}
}  // namespace

int Message::open_log() {
  logOpen = true;
  return 1;
}

// Saves "msg.log" in the working directory when anything was written, CR LF between lines.
void Message::close_log() {
  if (!logOpen) return;
  logOpen = false;
  if (!modified) return;
  modified = false;
  FILE* f = fOpen("msg.log", 6, 0);
  if (!f) return;
  const auto& v = lines();
  for (size_t i = 0; i < v.size(); ++i) {
    if (i) fputs("\r\n", f);
    fputs(v[i].second.c_str(), f);
  }
  fFlushOk(f);
  fClose(f);
  lines().clear();
}

void Message::clear_log() {
  lines().clear();
  modified = false;
}

// The reported line of the current model's input gets the report's kind as its style.
void Message::mark_inpLine(int iLin, int style) {
  Model* m = get_curModel();
  txtDoc* doc = m && modelHooks.inpDoc ? modelHooks.inpDoc(m) : nullptr;
  if (doc) doc->set_style(iLin, style);
}

txtDoc* Message::get_logDoc() { return nullptr; }

void Message::add_txtWin(int style, const char* txt) {
  if (!txt || !*txt || !logOpen) return;
  add_lines(txt, style);
}

void Message::upd_txtWin() {}
void Message::pos_txtWin() {}

int Message::get_numLin() const { return logOpen ? int(lines().size()) : 0; }

const char* Message::get_line(int i, int* style) const {
  if (i < 0 || i >= int(lines().size())) return nullptr;
  if (style) *style = lines()[size_t(i)].first;
  return lines()[size_t(i)].second.c_str();
}

void Message::app_line(const char* txt, int style) {
  if (!txt || !logOpen) return;
  add_lines(txt, style);
}

void Message::app_lineShow(const char* txt) {
  app_line(txt, 1);
  if (!has_focus()) show();
}

void Message::show() {}
int Message::has_focus() { return 0; }

// Appends to the last line of the log; msgBuf is not emptied here.
void Message::txt(const char* txt) {
  const char* s = txt ? txt : msgBuf;
  if (!*s || !logOpen) return;
  if (lines().empty()) {
    add_lines(s, 1);
    return;
  }
  lines().back().second += s;
  modified = true;
}
