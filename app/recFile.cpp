// The record file's life at start and exit. A batch run records no actions, so its file
// holds the header only.
#include "app/recFile.h"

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

char recName[PATH_LEN] = "";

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
  std::snprintf(recName, sizeof recName, "%s%d.dbg", get_prgDir(), get_runId());
  FILE* fp = fOpen(recName, 5, 1);
  if (!fp) {
    std::snprintf(msgBuf, MSGBUF_LEN, "Failed to open record file {%s}", recName);
    Msg.err();
    return;
  }
  std::fputs(header, fp);
  fFlushOk(fp);
  fClose(fp);
}

void close_recFile() {
  if (!recName[0]) return;
  if (get_record()) {
    char kept[PATH_LEN];
    mystrcpy(kept, recName, PATH_LEN);
    if (char* dbg = std::strstr(kept, ".dbg")) std::memcpy(dbg, ".rec", 4);
    std::remove(kept);
    if (std::rename(recName, kept)) host().box(recName, "failed to rename", BOX_OK, false);
  } else {
    set_runId(get_runId() - 1);
    write_runId();
    if (std::remove(recName)) host().box(recName, "failed to remove", BOX_OK, false);
  }
  recName[0] = 0;
}
