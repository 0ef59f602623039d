// Reading and writing of "ulk.ini": which key feeds which setting, in the order the frame
// has always read them, and the window rectangle's pull onto the screen.
#include "app/iniFil.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "foundation/Global.h"
#include "foundation/lineStyle.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"

namespace {

constexpr int RECENT_MAX = 10;
constexpr const char* RECENT_SECTION = "recent";

// The value of section/key without adding anything to the document; null when absent.
const char* peek_iniVal(txtDoc* d, const char* section, const char* key, char* val, int size) {
  val[0] = 0;
  const size_t nKey = std::strlen(key);
  bool in = false;
  for (int i = 0; i < d->get_nLin(); ++i) {
    const char* s = d->get_sLin(i);
    if (s[0] == '[') {
      const char* e = std::strchr(s, ']');
      in = e && static_cast<size_t>(e - s - 1) == std::strlen(section) &&
           !std::strncmp(s + 1, section, std::strlen(section));
      continue;
    }
    if (in && !std::strncmp(s, key, nKey) && s[nKey] == '=') {
      if (!s[nKey + 1]) return nullptr;
      mystrcpy(val, s + nKey + 1, size);
      return val;
    }
  }
  return nullptr;
}

const char* ini_val(txtDoc* d, int create, const char* section, const char* key, char* val,
                    int size) {
  return create ? d->get_iniVal(section, key, val, size) : peek_iniVal(d, section, key, val, size);
}

int ini_int(txtDoc* d, int create, const char* section, const char* key, int* out) {
  char txt[LINE_LEN];
  if (!ini_val(d, create, section, key, txt, LINE_LEN)) return 0;
  char* end = nullptr;
  long v = std::strtol(txt, &end, 10);
  if (end == txt || v < -2147483647L || v > 2147483647L) return 0;
  *out = static_cast<int>(v);
  return 1;
}

// The line after the header "[name]", or 0 when the document has no such section.
int find_sectionEnd(txtDoc* d, const char* name) {
  for (int i = 0; i < d->get_nLin(); ++i) {
    const char* s = d->get_sLin(i);
    const char* e = s[0] == '[' ? std::strchr(s, ']') : nullptr;
    if (e && static_cast<size_t>(e - s - 1) == std::strlen(name) &&
        !std::strncmp(s + 1, name, std::strlen(name)))
      return i + 1;
  }
  return 0;
}

}  // namespace

FrmRect scale_frmRect(FrmRect r, double f) {
  auto sc = [f](int v) { return static_cast<int>(std::lround(v * f)); };
  return {sc(r.l), sc(r.t), sc(r.r), sc(r.b)};
}

FrmRect clamp_frmRect(FrmRect r, int scrW, int scrH) {
  r.l = std::max(r.l, 0);
  r.l = std::min(r.l, scrW - FRM_MIN_SIZE);
  r.r = std::min(r.r, scrW);
  r.r = std::max(r.r, r.l + FRM_MIN_SIZE);
  r.t = std::max(r.t, 0);
  r.t = std::min(r.t, scrH - FRM_MIN_SIZE);
  r.b = std::min(r.b, scrH);
  r.b = std::max(r.b, r.t + FRM_MIN_SIZE);
  return r;
}

void rea_iniFil(txtDoc* d, IniSett* s, int create) {
  if (!d || !s) return;
  char txt[LINE_LEN];
  // Only an axis can point up: any other character (a stray carriage return) keeps the axis.
  if (ini_val(d, create, "viewSett", "vertUp", txt, LINE_LEN)) {
    const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(txt[0])));
    if (up == 'Y' || up == 'Z') set_vertUp(up);
  }
  int n = 0;
  if (ini_int(d, create, "viewSett", "arrSiz", &n)) set_arrSiz(n);
  if (ini_val(d, create, "dir", "inpDir", txt, PATH_LEN)) set_inpDir(txt);
  if (ini_val(d, create, "dir", "outDir", txt, PATH_LEN)) set_outDir(txt);
  if (ini_int(d, create, "dir", "inpTypIdx", &n)) set_inpTypIdx(n);
  if (ini_int(d, create, "dir", "outTypIdx", &n)) set_outTypIdx(n);
  set_record(ini_val(d, create, "tool", "record", txt, LINE_LEN) && txt[0] == '1');

  s->recent.clear();
  if (int i = find_sectionEnd(d, RECENT_SECTION))
    for (; i < d->get_nLin() && static_cast<int>(s->recent.size()) < RECENT_MAX; ++i) {
      const char* e = d->get_iniEntry(i);
      if (!e) break;
      // A carriage return left at the end (a file edited elsewhere) is no part of the name:
      // written back it would be taken for the line's end.
      std::string entry = e;
      while (!entry.empty() && entry.back() == '\r') entry.pop_back();
      if (entry.empty()) break;
      s->recent.push_back(entry);
    }

  s->hasRect = false;
  if (ini_val(d, create, "window", "main", txt, LINE_LEN)) {
    FrmRect r;
    if (std::sscanf(txt, "%d %d %d %d", &r.l, &r.t, &r.r, &r.b) == 4) {
      s->rect = r;
      s->hasRect = true;
    }
  }
}

void wri_iniFil(txtDoc* d, const FrmRect* rect, const IniSett& s) {
  if (!d) return;
  // The recent section and whatever follows it go first: it is written anew as the last one,
  // and a key of the frame that stood below it would otherwise be cut with it.
  if (int from = find_sectionEnd(d, RECENT_SECTION)) d->trunc_lines(from - 1);
  char txt[LINE_LEN];
  if (rect && rect->l >= 0 && rect->t >= 0) {
    std::snprintf(txt, sizeof txt, "%d %d %d %d", rect->l, rect->t, rect->r, rect->b);
    d->set_iniStr("window", "main", txt);
  }
  d->set_iniStr("tool", "record", get_record() ? "1" : "0");
  const char up[2] = {get_vertUp(), 0};
  d->set_iniStr("viewSett", "vertUp", up);
  d->set_iniInt("viewSett", "arrSiz", get_arrSiz());
  d->set_iniStr("dir", "inpDir", get_inpDir());
  d->set_iniStr("dir", "outDir", get_outDir());
  d->set_iniInt("dir", "inpTypIdx", get_inpTypIdx());
  d->set_iniInt("dir", "outTypIdx", get_outTypIdx());
  std::snprintf(txt, sizeof txt, "[%s]", RECENT_SECTION);
  d->add_txt(txt, STY_PLAIN);
  for (const std::string& e : s.recent) d->add_txt(e.c_str(), STY_PLAIN);
  d->set_modified(1);
}

int rea_iniBatch() {
  char path[PATH_LEN];
  std::snprintf(path, sizeof path, "%s%s", get_prgDir(), INI_NAME);
  if (!file_exists(path)) return 0;
  txtDoc* d = new_txtDoc(path, nullptr, 0, FT_INI);
  if (!d) return 0;
  IniSett s;
  rea_iniFil(d, &s, 0);
  // A batch run leaves the user's settings as they are.
  d->set_modified(0);
  del_txtDoc(d);
  return 1;
}
