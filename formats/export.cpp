// Export dispatch: picks the writer by the target's file type, the header lines every writer
// starts with, and the checks of integer names that the formats with numbered names need.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/fields.h"
#include "foundation/lineStyle.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"

namespace {

// Width of the field that right-justifies "file" so that the name after it ends in column 79.
int file_width(const char* prefix, const char* name) {
  int w = 77 - strLen(prefix) - strLen(name);
  return w < 4 ? 4 : w;
}

int has_fileName(const char* name) { return name && *name && std::strcmp(name, "noname"); }

}  // namespace

int Model::is_exportType(int type) { return type >= FT_ROSAP && type <= FT_STRUCAD; }

int Model::export_model(int type, const char* name) {
  if (!name || !*name) {
    Msg.err("Missing file name to export to");
    return 0;
  }
  int ok = 0;
  switch (type) {
    case FT_ULK:
      ok = export_ulk(name);
      break;
    case FT_STAAD:
      ok = export_STAAD(name);
      break;
    case FT_SACS:
    case FT_STRUCAD:
      ok = export_SCAD(name, type);
      break;
    case FT_ROSAP:
      ok = export_ROSAP(name);
      break;
    case FT_STARDYNE:
      ok = export_STK(name);
      break;
    default:
      Msg.errBoxf("Unknown export file type %d for file {%s}", type, name);
      return 0;
  }
  Msg.infof("Model %s to file {%s}.", ok ? "exported" : "failed to export", name);
  return ok;
}

void Model::exp_hdrDoc(txtDoc* doc, int type, int own, const char* prefix) {
  if (!doc) return;
  if (!prefix) prefix = "";
  char first[LINE_LEN];
  if (own) {
    std::snprintf(first, sizeof first, "%s last update", prefix);
  } else {
    char sType[NAME_LEN];
    std::snprintf(first, sizeof first, "%sULK export to %s", prefix, str_fileType(type, sType));
  }
  char date[DATESTR_LEN];
  // Room for a whole path; the comment line is then cut to a line's length without a report.
  char line[LINE_LEN + PATH_LEN + 96];
  std::snprintf(line, sizeof line, "%-54s %s", first, get_dateStr(date));
  line[LINE_LEN - 1] = 0;
  doc->add_txt(line, STY_PLAIN);
  const char* name = doc->get_fileName();
  if (own || !has_fileName(name)) return;
  std::snprintf(line, sizeof line, "%s %*s %s", prefix, file_width(prefix, name), "file", name);
  line[LINE_LEN - 1] = 0;
  doc->add_txt(line, STY_PLAIN);
}

void Model::exp_hdrFile(FILE* fp, int type, const char* name, const char* prefix1,
                        const char* prefix2) {
  if (!prefix1) prefix1 = "";
  if (!prefix2) prefix2 = "";
  if (!name) name = "";
  char sType[NAME_LEN];
  char first[LINE_LEN];
  std::snprintf(first, sizeof first, "%sULK export to %s", prefix1, str_fileType(type, sType));
  justify(first, 55, LINE_LEN);
  char date[DATESTR_LEN];
  mystrcat(first, get_dateStr(date), LINE_LEN, 0);
  set_linBuf(first);
  if (!fp) return;
  std::fprintf(fp, "%s\n", first);
  std::fprintf(fp, "%s %*s %s\n", prefix2, file_width(prefix2, name), "file", name);
}

int Model::chk_nme(const char* name) {
  if (!name) {
    Msg.warn("Missing name");
    return 0;
  }
  long long v = 0;
  for (const char* p = name; *p; ++p) {
    if (*p < '0' || *p > '9') {
      Msg.warnf("Invalid character {%c} in name {%s}", *p, name);
      return 0;
    }
    if (v <= INT32_MAX) v = v * 10 + (*p - '0');
  }
  // A value past the 32-bit range is no name a numbering format can hold either.
  if (v == 0 || v > INT32_MAX) {
    Msg.warnf("Invalid name {%s}: not a positive integer", name);
    return 0;
  }
  return static_cast<int>(v);
}

int Model::chk_joiNmeInt() {
  for (int i = 1; i <= _joiLst.get_n(); ++i) {
    const char* name = _joiLst.get_name(i);
    // The leading integer as atoi reads it, without atoi's undefined overflow.
    long v = std::strtol(name, nullptr, 10);
    if (v >= 1) continue;
    Msg.infof("Non positive integer joint name {%s} found", name);
    return 1;
  }
  return 0;
}
