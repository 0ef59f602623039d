// The writers of the user-action record file that the windows call through Msg: one line per
// action, "%4u %c %s   %s" of id, kind letter, window title and argument.
#include <cctype>
#include <cstdio>
#include <string>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/desk/recIds.h"
#include "foundation/fileReg.h"

void Message::rec_write(unsigned id, char kind, const char* title, const char* arg) {
  if (is_batchRun() || get_playback() || !get_record()) return;
  if (!title) title = "";
  if (!arg) arg = "";
  // A window's title is its file's name: taken as the playback will look it up.
  const std::string name = rec_fileNme(title);
  char line[2 * MSGBUF_LEN];
  if (id == REC_COMMENT)
    std::snprintf(line, sizeof line, "// %s", arg);
  else
    std::snprintf(line, sizeof line, "%4u %c %s   %s", id, kind, name.c_str(), arg);
  rec_append(line);
}

void Message::rec_event(unsigned id, char kind, const char* title) {
  rec_write(id, kind, title, "");
}

void Message::rec_eventTxt(unsigned id, char kind, const char* txt, const char* title) {
  rec_write(id, kind, title, txt);
}

void Message::rec_eventXY(unsigned id, char kind, int x, int y, const char* title) {
  char arg[32];
  std::snprintf(arg, sizeof arg, "%d %d", x, y);
  rec_write(id, kind, title, arg);
}

void Message::rec_eventXY2(unsigned id, char kind, int x, int y, const char* title) {
  rec_eventXY(id, kind, x, y, title);
}

void Message::rec_key(unsigned id, char kind, unsigned code, unsigned count, const char* title) {
  char arg[64];
  if (id == REC_CHAR || id == REC_KEY) {
    int c = code < 256 && std::isprint(static_cast<int>(code)) ? static_cast<int>(code) : ' ';
    std::snprintf(arg, sizeof arg, "%3u %u // 0x%2X {%c}", code, count, code, c);
  } else {
    std::snprintf(arg, sizeof arg, "%3u %u", code, count);
  }
  rec_write(id, kind, title, arg);
}
