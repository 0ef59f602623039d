// Find and replace in a text document: grep marks the lines that match the Find/Replace
// settings, fnd_next walks the marked lines from the cursor and rep_next replaces in place.
// A hex dump is searched for byte sequences, also across line ends.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/lineStyle.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"
#include "platform/Host.h"

namespace {

constexpr int FND_LEN = 128;  // find, replace, including and excluding texts

int is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A lower-case copy of at most size - 1 characters when case does not count.
const char* rule_copy(const char* s, char* out, int size, int withCase) {
  int n = 0;
  for (; s[n] && n < size - 1; ++n)
    out[n] = withCase ? s[n] : static_cast<char>(std::tolower(static_cast<unsigned char>(s[n])));
  out[n] = 0;
  return out;
}

// Whether the occurrence of n characters at p in line is bounded by blanks or the line's ends.
int whole_word(const char* line, const char* p, int n) {
  if (p > line && !is_blank(p[-1])) return 0;
  return !p[n] || is_blank(p[n]);
}

// The first occurrence of txt in line from from on, under the word rule when word is set.
const char* find_occ(const char* line, const char* from, const char* txt, int word) {
  int n = strLen(txt);
  if (n == 0) return nullptr;
  for (const char* p = std::strstr(from, txt); p; p = std::strstr(p + 1, txt))
    if (!word || whole_word(line, p, n)) return p;
  return nullptr;
}

void upd_frmTxtWins(txtDoc* doc) {
  const txtDocHooks& h = get_txtDocHooks();
  if (h.upd_txtWins) h.upd_txtWins(doc->get_ownFrm(), doc);
}

}  // namespace

// ---- helpers of the hex search ------------------------------------------------------------

int get_hexChr(const char* txt, char* c) {
  if (!txt || strLen(txt) != 4 || txt[0] != '0' || txt[1] != 'x') return 0;
  unsigned v = 0;
  char tail[3] = {txt[2], txt[3], 0};
  if (!std::isxdigit(static_cast<unsigned char>(tail[0])) ||
      !std::isxdigit(static_cast<unsigned char>(tail[1])) || std::sscanf(tail, "%x", &v) != 1)
    return 0;
  if (c) *c = static_cast<char>(v);
  return 1;
}

int is_hexTxt(const char* txt) {
  if (!txt) return 1;
  for (const char* p = txt; *p; ++p) {
    char c = *p;
    if (c != ' ' && !(c >= '0' && c <= '9') && !(c >= 'A' && c <= 'F')) return 0;
  }
  return 1;
}

char* to_hexTxt(const char* txt, char* dest, int size) {
  if (!dest || size < 1) return dest;
  dest[0] = 0;
  if (!txt) return dest;
  int n = 0;
  int len = strLen(txt);
  for (int i = 0; i < len; ++i) {
    int need = (i % 2 == 1 && i + 1 < len) ? 3 : 2;
    if (n + need > size - 1) break;
    n += std::snprintf(dest + n, static_cast<size_t>(size - n), "%02X",
                       static_cast<unsigned char>(txt[i]));
    if (i % 2 == 1 && i + 1 < len) dest[n++] = ' ';
    dest[n] = 0;
  }
  if (n > 0 && dest[n - 1] == ' ') dest[n - 1] = 0;  // cut behind a pair
  return dest;
}

char* squeeze_blanks(char* txt) {
  if (!txt) return txt;
  char* w = txt;
  for (const char* r = txt; *r; ++r) {
    if (*r == ' ' && w > txt && w[-1] == ' ') continue;
    *w++ = *r;
  }
  *w = 0;
  return txt;
}

char* get_hexPart(const char* txt, char* dest) {
  dest[0] = 0;
  if (!txt) return dest;
  const char* colon = std::strchr(txt, ':');
  const char* s = colon ? colon + 1 : txt;
  while (is_blank(*s)) ++s;
  int n = 0;
  while (s[n] && s[n] != ';' && n < LINE_LEN - 1) ++n;
  std::memcpy(dest, s, static_cast<size_t>(n));
  dest[n] = 0;
  return squeeze_blanks(dest);
}

// ---- the search --------------------------------------------------------------------------

int txtDoc::find_word(const char* line, const char* txt) {
  if (!line || !txt || !*txt) return 0;
  char l[LINE_LEN], t[FND_LEN];
  rule_copy(line, l, LINE_LEN, _FRDDasn._case);
  rule_copy(txt, t, FND_LEN, _FRDDasn._case);
  return find_occ(l, l, t, _FRDDasn._word) != nullptr;
}

int txtDoc::grep() {
  FRDDasn& f = _FRDDasn;
  _nFound = 0;
  if (!f._sFnd[0]) return 0;
  const int mark = !(get_exitFlags() & EXIT_ENDING);
  if (_fileType != FT_HEX) {
    char c = 0;
    if (get_hexChr(f._sFnd, &c)) {
      f._sFnd[0] = c;
      f._sFnd[1] = 0;
    }
    for (int i = 0; i < _nLin; ++i) {
      const char* s = _lines[i].line();
      int hit = find_word(s, f._sFnd) && (!f._sInc[0] || find_word(s, f._sInc)) &&
                (!f._sExc[0] || !find_word(s, f._sExc));
      if (!hit) {
        _lines[i].clr_style(STY_FOUND);
        continue;
      }
      if (mark) _lines[i].add_style(STY_FOUND);
      ++_nFound;
    }
  } else {
    grep_hex();
  }
  fmt_msgBuf("{%d} lines found with {%s}", _nFound, f._sFnd);
  Msg.info();
  return _nFound >= 1;
}

// The needle is a hex text as typed, else the hex text of the typed characters. A line whose
// tail holds only the needle's beginning takes the hex parts of the lines below.
void txtDoc::grep_hex() {
  const FRDDasn& f = _FRDDasn;
  char needle[FND_LEN];
  if (is_hexTxt(f._sFnd))
    mystrcpy(needle, f._sFnd, FND_LEN);
  else
    to_hexTxt(f._sFnd, needle, FND_LEN);
  squeeze_blanks(needle);
  int nNeedle = strLen(needle);
  if (nNeedle == 0) return;
  char head[5];
  mystrncpy(head, needle, nNeedle < 4 ? nNeedle : 4, sizeof head);
  const int mark = !(get_exitFlags() & EXIT_ENDING);
  for (int i = 0; i < _nLin; ++i) {
    char hex[LINE_LEN];
    get_hexPart(_lines[i].line(), hex);
    const char* at = std::strstr(hex, head);
    if (!at) continue;
    char got[LINE_LEN];
    mystrcpy(got, at, LINE_LEN);
    int hit = 0;
    if (strLen(got) >= nNeedle) {
      hit = std::strstr(got, needle) != nullptr;
    } else if (std::strstr(needle, trim_white(got)) == needle) {
      for (int k = i + 1; k < _nLin && !hit && strLen(got) < nNeedle; ++k) {
        char next[LINE_LEN];
        get_hexPart(_lines[k].line(), next);
        trim_white(got);
        if (strLen(got) + 1 + strLen(next) > LINE_LEN - 1) break;
        mystrcat(got, " ", LINE_LEN);
        mystrcat(got, next, LINE_LEN);
        hit = std::strstr(got, needle) != nullptr;
      }
    }
    if (!hit) continue;
    if (mark) _lines[i].add_style(STY_FOUND);
    ++_nFound;
  }
}

// With the word rule the search passes over occurrences inside words, so that it stops only
// where grep found a match; a cursor at or past the line's end reads nothing.
int txtDoc::fnd_inLine(int* found) {
  FRDDasn& f = _FRDDasn;
  if (found) *found = 0;
  if (_iCurLin < 0 || _iCurLin >= _nLin) {
    _fndSkip = 0;
    return 0;
  }
  const myString& l = _lines[_iCurLin];
  int from = _iCurCol + _fndSkip;
  const char* at = nullptr;
  char line[LINE_LEN], fnd[FND_LEN];
  if (from >= 0 && from < l.len() && f._sFnd[0]) {
    rule_copy(l.line(), line, LINE_LEN, f._case);
    rule_copy(f._sFnd, fnd, FND_LEN, f._case);
    at = find_occ(line, line + from, fnd, f._word);
  }
  if (at) {
    char part[FND_LEN];
    if (f._sInc[0] && !std::strstr(at, rule_copy(f._sInc, part, FND_LEN, f._case))) at = nullptr;
    if (at && f._sExc[0] && std::strstr(at, rule_copy(f._sExc, part, FND_LEN, f._case)))
      at = nullptr;
  }
  if (!at) {
    _iCurCol = 0;
    _fndSkip = 0;
    return 0;
  }
  _iCurCol = static_cast<int>(at - line);
  _fndSkip = 1;
  if (found) *found = 1;
  return 1;
}

// Searching wraps to the start at most once per call, so that a question answered Yes again
// and again cannot keep a walk through lines without occurrences going for ever.
int txtDoc::fnd_next() {
  if (!_FRDDasn._sFnd[0]) return 0;
  for (int wrapped = 0;; wrapped = 1) {
    while (_iCurLin >= 0 && _iCurLin < _nLin) {
      int found = 0;
      if ((_lines[_iCurLin].get_style() & STY_FOUND) && fnd_inLine(&found) && found) {
        if (_FRDDasn._mode == 'R') rep_next();
        return 1;
      }
      ++_iCurLin;
      _iCurCol = 0;
      _fndSkip = 0;
    }
    if (_iCurLin >= _nLin && _nLin > 0) _iCurLin = _nLin - 1;
    if (wrapped || _nFound == 0 || Msg.confirm("Continue search from start?") != boxAns::YES) break;
    _iCurLin = 0;
    _iCurCol = 0;
    _fndSkip = 0;
    upd_frmTxtWins(this);
  }
  _iCurCol = 0;
  _fndSkip = 0;
  return 0;
}

// The next search starts behind the inserted text, so a replacement that holds the find text
// is not found again; the mark goes only when no occurrence under the search's own rules is
// left.
int txtDoc::rep_next() {
  FRDDasn& f = _FRDDasn;
  if (f._mode != 'R' || !f._sFnd[0] || _iCurLin < 0 || _iCurLin >= _nLin) return 0;
  myString& l = _lines[_iCurLin];
  if (!(l.get_style() & STY_FOUND)) return 0;
  int old = l.len();
  if (!l.replace(_iCurCol, f._sFnd, f._sRep)) return 0;
  set_modified(1);
  upd_maxLen(old, l.len());
  _fndSkip = strLen(f._sRep);
  if (!find_word(l.line(), f._sFnd)) {
    l.clr_style(STY_FOUND);
    dec_nFound();
  }
  upd_frmTxtWins(this);
  return 1;
}

void txtDoc::dec_nFound() {
  if (_nFound <= 0) return;
  --_nFound;
  char txt[32];
  std::snprintf(txt, sizeof txt, "nFound= %d", _nFound);
  sho_staMsg(txt);
}
