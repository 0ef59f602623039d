// The user-action record file's life: made at start with a header naming the date, the system
// and the user, appended to one line per action, kept as ".rec" at the end when recording is
// on, else removed. A batch run records no actions, so its file holds the header only.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/fields.h"
#include "foundation/fileReg.h"
#include "foundation/strFun.h"
#include "platform/Host.h"

namespace {

// Set only once the file was created: a file that could not be made is neither written,
// renamed nor removed later.
char recName[PATH_LEN] = "";
// An append failed (reported once): the rest of the run writes no more lines.
int recLost = 0;

// Linux leaves "OS" and "USERNAME" unset as a rule; a missing value must not reach "%s".
const char* env_txt(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

}  // namespace

char* str_recHeader(char* out, int size) {
  char date[64];
  date[0] = 0;
  get_dateStr(date);
  std::snprintf(out, size_t(size), "//%s\r\n//OS= %s\r\n//USER= %s\r\n", date, env_txt("OS"),
                env_txt("USERNAME"));
  return out;
}

const char* get_recFileName() { return recName; }

void open_recFile() {
  char header[3 * LINE_LEN];
  str_recHeader(header, sizeof header);
  read_runId();
  char name[PATH_LEN];
  std::snprintf(name, sizeof name, "%s%d.dbg", get_prgDir(), get_runId());
  recName[0] = 0;
  recLost = 0;
  // Reported here once, without the open failure's exit flag, which would stop a later scan.
  FILE* fp = fOpen(name, FM_BACKUP, 0);
  if (!fp) {
    fmt_msgBuf("Failed to open record file {%s}", name);
    Msg.err();
    return;
  }
  mystrcpy(recName, name, PATH_LEN);
  std::fputs(header, fp);
  fFlushOk(fp);
  fClose(fp);
}

int rec_append(const char* line) {
  if (!recName[0] || recLost || !line) return 0;
  FILE* fp = fOpen(recName, FM_APPEND, 0);
  if (!fp) {
    recLost = 1;
    fmt_msgBuf("Failed to open record file {%s}", recName);
    Msg.err();
    return 0;
  }
  std::fputs(line, fp);
  std::fputs("\r\n", fp);
  fClose(fp);
  return 1;
}

void close_recFile() {
  if (!recName[0]) return;
  if (get_record()) {
    char kept[PATH_LEN];
    mystrcpy(kept, recName, PATH_LEN);
    // The name's own extension: a ".dbg" in a folder name stays.
    size_t n = std::strlen(kept);
    if (n >= 4 && !std::strcmp(kept + n - 4, ".dbg")) std::memcpy(kept + n - 4, ".rec", 4);
    std::remove(kept);
    if (std::rename(recName, kept)) host().box(recName, "failed to rename", boxStyle::OK, false);
  } else {
    set_runId(get_runId() - 1);
    write_runId();
    if (std::remove(recName)) host().box(recName, "failed to remove", boxStyle::OK, false);
  }
  recName[0] = 0;
}
