// Key=value settings in a text document ("ulk.ini"): sections in square brackets, key lines
// and plain entries, found by prefix and created when asked for, so that the file afterwards
// lists every key the program read.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/Global.h"
#include "foundation/lineStyle.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"

namespace {

// The length of the section name of a header line "[name]"; 0 when the line is no header
// (also for "[]" and a "[" without "]").
int header_len(const char* s) {
  if (s[0] != '[') return 0;
  const char* e = std::strchr(s, ']');
  return e ? static_cast<int>(e - s - 1) : 0;
}

// The length of the key of a key line; 0 when the line has no "=" behind a first character.
int key_len(const char* s) {
  const char* e = std::strchr(s, '=');
  return e && e > s ? static_cast<int>(e - s) : 0;
}

}  // namespace

// A written line takes its length from its text, cut at the line's 191 characters.
int txtDoc::put_iniLine(int iLin, const char* txt) {
  if (iLin < 0 || iLin >= _nLin) return 0;
  myString& l = _lines[iLin];
  int old = l.len();
  char buf[LINE_LEN];
  mystrcpy(buf, txt, LINE_LEN);
  l.set(buf, l.get_style() ? l.get_style() : STY_PLAIN);
  upd_maxLen(old, l.len());
  set_modified(1);
  return 1;
}

int txtDoc::fnd_section(const char* name, int mode) {
  if (!name || !*name) return 0;
  for (int i = 0; i < _nLin; ++i) {
    const char* s = _lines[i].line();
    if (s[0] != '[') continue;
    int n = header_len(s);
    if (n == 0) break;
    if (!std::strncmp(name, s + 1, static_cast<size_t>(n))) return i + 1;
  }
  fmt_linBuf("[%s]", name);
  if (mode == 1) {
    if (!ins_emptyLine(0)) return 0;
    put_iniLine(0, linBuf);
    return 1;
  }
  add_txt(linBuf, STY_PLAIN);
  return _nLin;
}

int txtDoc::fnd_key(int iFirst, const char* key) {
  if (iFirst <= 0 || !key) return 0;
  char line[LINE_LEN];
  std::snprintf(line, sizeof line, "%s=", key);
  int i = iFirst;
  for (; i < _nLin; ++i) {
    const char* s = _lines[i].line();
    if (s[0] == '[') break;
    int n = key_len(s);
    if (n && !std::strncmp(key, s, static_cast<size_t>(n))) return i;
  }
  // At the next section's header, or at the section's first line when it ran to the end.
  int at = i < _nLin ? i : iFirst;
  if (at > _nLin || !ins_emptyLine(at)) return 0;
  put_iniLine(at, line);
  return at;
}

int txtDoc::fnd_iniKey(const char* section, const char* key, int mode) {
  int s = fnd_section(section, mode);
  return s ? fnd_key(s, key) : 0;
}

// A copy: the text of a line moves as soon as a later read inserts a missing key above it.
char* txtDoc::get_iniVal(const char* section, const char* key, char* val, int size) {
  if (!val || size < 1) return nullptr;
  val[0] = 0;
  int i = fnd_iniKey(section, key, 1);
  if (i <= 0 || i >= _nLin) return nullptr;
  const char* eq = std::strchr(_lines[i].line(), '=');
  if (!eq || !eq[1]) return nullptr;
  // A line found by a shorter key ("i=" for inpDir) is written back behind the whole key: take
  // no more than fits there, or the value would change between one start and the next.
  const int fits = LINE_LEN - static_cast<int>(std::strlen(key)) - 1;
  mystrcpy(val, eq + 1, std::min(size, std::max(fits, 1)));
  // A carriage return left at the end (a stray byte behind it hid the line's end) would be
  // taken for the line's end once written back.
  for (size_t n = std::strlen(val); n > 0 && val[n - 1] == '\r'; --n) val[n - 1] = 0;
  return val[0] ? val : nullptr;
}

// A value beyond the range of an int is unreadable, not wrapped.
int txtDoc::get_iniInt(const char* section, const char* key, int* val) {
  char txt[LINE_LEN];
  if (!get_iniVal(section, key, txt, LINE_LEN)) return 0;
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(txt, &end, 10);
  if (end == txt || errno == ERANGE || v < INT_MIN || v > INT_MAX) return 0;
  if (val) *val = static_cast<int>(v);
  return 1;
}

int txtDoc::set_iniInt(const char* section, const char* key, int val) {
  char txt[16];
  std::snprintf(txt, sizeof txt, "%d", val);
  return set_iniStr(section, key, txt);
}

int txtDoc::set_iniStr(const char* section, const char* key, const char* txt) {
  if (!section || !*section || !key) return 0;
  int i = fnd_iniKey(section, key, 1);
  if (i <= 0) return 0;
  char line[LINE_LEN];
  std::snprintf(line, sizeof line, "%s=%s", key, txt ? txt : "");
  return put_iniLine(i, line);
}

const char* txtDoc::get_iniEntry(int iLin) {
  if (iLin < 0 || iLin >= _nLin) return nullptr;
  const char* s = _lines[iLin].line();
  if (!s[0] || std::strpbrk(s, "=[]")) return nullptr;
  return s;
}
