// The file registry: eight slots of open streams with the names they were opened under,
// the mode table, the "~" backup before a rewrite and the uniform failure reports.
#include "foundation/fileReg.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/strFun.h"

namespace {
struct Slot {
  FILE* f;
  char name[PATH_LEN];
};
// Constant-initialised: empty before any constructor runs.
Slot slots[N_FILEREG];

Slot* find_slot(const FILE* f) {
  if (!f) return nullptr;
  for (Slot& s : slots)
    if (s.f == f) return &s;
  return nullptr;
}

const char* reason(int e) {
  if (e == EACCES || e == EPERM || e == EROFS) return "no permission";
  if (e == ENOENT) return "not found";
  return "unknown error";
}

// The "~" backup of mode 5: 'model.i' goes to 'model.~i'. 0 when the name has no extension.
int make_backup(const char* name) {
  char bak[PATH_LEN];
  if (!str_bakNme(name, bak, PATH_LEN)) {
    fmt_msgBuf("cannot backup {%s}", name);
    Msg.warn();
    return 0;
  }

  if (file_exists(bak) && remove(bak) != 0) {
    int e = errno;
    fmt_msgBuf("Failed to delete backup {%s}: %s", bak, reason(e));
    Msg.warn();
  }
  if (file_exists(name) && rename(name, bak) != 0) {
    int e = errno;
    fmt_msgBuf("Failed to rename file {%s} to backup file {%s}:%s", name, bak, reason(e));
    Msg.warn();
  }
  return 1;
}
}  // namespace

int str_bakNme(const char* name, char* out, int size) {
  char bak[PATH_LEN];
  mystrcpy(bak, name, PATH_LEN);
  char* dot = find_ext(bak);
  if (!dot) return 0;
  // Insert the "~" behind the dot; a name at the full length loses its last character.
  size_t tail = strlen(dot + 1);
  size_t room = size_t(PATH_LEN - 1) - size_t(dot + 2 - bak);
  if (tail > room) tail = room;
  memmove(dot + 2, dot + 1, tail);
  dot[1] = '~';
  dot[2 + tail] = 0;
  mystrcpy(out, bak, size);
  return 1;
}

FILE* fOpen(const char* name, int mode, int report) {
  if (!name || !*name) {
    Msg.bug("Missing filname to open");
    return nullptr;
  }
  const char* sMode;
  switch (mode) {
    case 0:
      sMode = "a";
      break;
    case 2:
      sMode = "rb";
      break;
    case 3:
      sMode = "r";
      break;
    case 4:
      sMode = "r+";
      break;
    case 5:
      sMode = "w";
      break;
    case 6:
      sMode = "wb";
      break;
    default:
      fmt_msgBuf("Unknown fileMode {%d}", mode);
      Msg.bug();
      return nullptr;
  }
  // A file whose backup failed is rewritten all the same.
  if (mode == 5 && !make_backup(name)) return nullptr;

  FILE* f = fopen(name, sMode);
  if (f) {
    Slot* s = nullptr;
    for (Slot& t : slots)
      if (!t.f) {
        s = &t;
        break;
      }
    if (s) {
      s->f = f;
      mystrcpy(s->name, name, PATH_LEN);
    } else if (!(get_exitFlags() & EXIT_ENDING)) {
      fmt_msgBuf("too many files open to register %s", name);
      Msg.warn();
    }
    return f;
  }
  if (report == 1) {
    // A "?" stands for a character the system could not represent.
    fmt_msgBuf("failed to open {%s} with mode %s (read-only?)%s", name, sMode,
               strchr(name, '?') ? ", cannot read Chinese (yet)" : "");
    Msg.warn();
    set_exitFlag(EXIT_OPEN);
  }
  return nullptr;
}

FILE* fClose(FILE* f) {
  if (!f) {
    Msg.bug("fClose( 0)");
    return nullptr;
  }
  Slot* s = find_slot(f);
  int rc = fclose(f);
  // A failed close can lose the last buffered bytes: an error, registered stream or not.
  if (rc != 0) {
    fmt_linBuf("failed to close {%s}", s ? s->name : "unregistered stream");
    Msg.errBox(linBuf);
  }
  if (s) {
    s->f = nullptr;
    s->name[0] = 0;
  }
  return nullptr;
}

int fFlushOk(FILE* f) {
  if (!f) {
    Msg.bug("fFlushOk( 0)");
    return 0;
  }
  if (fflush(f) == 0 && !ferror(f)) return 1;
  const Slot* s = find_slot(f);
  fmt_linBuf("failed to write {%s}", s ? s->name : "unregistered stream");
  Msg.errBox(linBuf);
  return 0;
}

const char* fReg_name(const FILE* f) {
  const Slot* s = find_slot(f);
  return s ? s->name : nullptr;
}

int fReg_count() {
  int n = 0;
  for (const Slot& s : slots)
    if (s.f) ++n;
  return n;
}

std::string rec_fileNme(const char* name) {
  namespace fs = std::filesystem;
  if (!name || !*name) return name ? name : "";
  std::error_code ec;
  const fs::path cwd = fs::current_path(ec);
  if (ec) return name;
  const fs::path abs = fs::absolute(name, ec).lexically_normal();
  if (ec) return name;
  const fs::path rel = abs.lexically_relative(cwd);
  // Inside the folder only: a name that climbs out of it stays as it was given.
  if (rel.empty() || *rel.begin() == "..") return name;
  return rel.string();
}
