// The user-action record file's life: made when recording is switched on, with a header naming
// the date, the system and the user, appended to one line per action, kept as ".rec" at the end
// when recording is on, else removed. Each run owns the file it created: runs that share a
// program folder (desktops, batch runs) never write, rename or remove another's.
#include <cerrno>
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

namespace {

bool file_there(const char* name) {
  FILE* f = std::fopen(name, "rb");
  if (f) std::fclose(f);
  return f != nullptr;
}

// An id whose ".rec" is there belongs to an earlier run; the ".dbg" is taken by creating it
// exclusively, so two runs that read the same counter still get files of their own. The ".rec"
// is looked at again once the ".dbg" is ours: a run ending meanwhile renames its ".dbg" of the
// same id to that ".rec", which our own rename at exit would overwrite.
FILE* take_recFile(char* name, int size, int* id) {
  // Far more than the runs one folder sees at once: a folder that refuses every name ends it.
  constexpr int MAX_TRIES = 10000;
  for (int k = 0; k < MAX_TRIES; ++k, ++*id) {
    char kept[PATH_LEN];
    std::snprintf(kept, sizeof kept, "%s%d.rec", get_prgDir(), *id);
    std::snprintf(name, size_t(size), "%s%d.dbg", get_prgDir(), *id);
    if (file_there(kept)) continue;
    errno = 0;
    FILE* fp = std::fopen(name, "wbx");
    if (!fp) {
      if (errno != EEXIST) return nullptr;
      continue;
    }
    if (!file_there(kept)) return fp;
    std::fclose(fp);
    std::remove(name);
  }
  return nullptr;
}

}  // namespace

void open_recFile() {
  if (recName[0] || !get_record()) return;
  char header[3 * LINE_LEN];
  str_recHeader(header, sizeof header);
  int id = read_runId();
  char name[PATH_LEN];
  recLost = 0;
  // Reported here once, without the open failure's exit flag, which would stop a later scan.
  FILE* fp = take_recFile(name, sizeof name, &id);
  if (!fp) {
    fmt_msgBuf("Failed to open record file {%s}", name);
    Msg.err();
    return;
  }
  set_runId(id);
  keep_runId();
  mystrcpy(recName, name, PATH_LEN);
  std::fputs(header, fp);
  const bool ok = std::fflush(fp) == 0 && !std::ferror(fp);
  std::fclose(fp);
  if (!ok) {
    fmt_msgBuf("failed to write {%s}", name);
    Msg.err();
  }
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
  } else if (std::remove(recName)) {
    host().box(recName, "failed to remove", boxStyle::OK, false);
  }
  recName[0] = 0;
}
