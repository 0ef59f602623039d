// String and path helpers on the fixed-size text arrays every record, line and path lives in.
// None throws: misuse is reported through Msg and a harmless value comes back.
#include "foundation/strFun.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/fields.h"
#include "platform/Host.h"

namespace {

// The C library's character functions are defined only for unsigned char values and EOF, so a char
// that may be negative is cast first; the case functions further down do the same.
inline bool is_white(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
inline bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
inline bool is_sep(char c) { return c == '/' || c == '\\' || c == ':'; }
inline long long labs_ll(long long v) { return v < 0 ? -v : v; }

}  // namespace

// ---- Length and ends ---------------------------------------------------------------------

int strLen(const char* s) {
  if (!s) {
    Msg.bug("strlen( 0) attempted");
    return 0;
  }
  return static_cast<int>(std::strlen(s));
}

char* endStr(char* s) {
  if (!s) {
    Msg.bug("endStr( 0)");
    Msg.abort("endStr( 0)");
  }
  return s + std::strlen(s);
}

// ---- Bounded copy and append -------------------------------------------------------------

// Reports format into a buffer of their own: a caller may hold its message in msgBuf while it
// copies, and Msg's own appends copy from msgBuf.
int chk_bigStr(const char* label, unsigned len, unsigned max) {
  if (len <= max) return 0;
  char mb[MSGBUF_LEN];
  snprintf(mb, sizeof mb, "%s: big string, trunc from [%u] to [%u] chars", label ? label : "", len,
           max);
  Msg.warn(mb);
  return 1;
}

// Copies exactly n characters and does not stop at a zero in s, so s must have n readable ones;
// mystrncat, by contrast, does stop. size counts the whole array of d, terminating zero included.
char* mystrncpy(char* d, const char* s, int n, int size) {
  if (!d) return nullptr;
  if (size < 1) {
    Msg.bug("mystrncpy( size< 1)");
    return nullptr;
  }
  if (!s) {
    // A null source leaves an empty text rather than the old one, but the null result still tells
    // the caller that nothing was copied.
    d[0] = 0;
    return nullptr;
  }
  if (n < 0) {
    Msg.bug("mystrncpy( nChars< 0)");
    return nullptr;
  }
  if (n > size - 1) {
    chk_bigStr("mystrncpy", static_cast<unsigned>(n), static_cast<unsigned>(size - 1));
    n = size - 1;
  }
  // Front to back, so that a copy down within one text works.
  for (int i = 0; i < n; ++i) d[i] = s[i];
  d[n] = 0;
  return d;
}

char* mystrcpy(char* d, const char* s, int size) {
  if (!d) return nullptr;
  if (!s) {
    if (size > 0) d[0] = 0;
    return nullptr;
  }
  return mystrncpy(d, s, strLen(s), size);
}

// Appends what fits and drops the rest; warn only decides whether that is reported. With size 8,
// "abcde" plus "xyz" has room for 8 - 1 - 5 = 2 characters and becomes "abcdexy".
char* mystrcat(char* d, const char* s, int size, int warn) {
  if (!d || !s) {
    Msg.bug("mystrcat( NULL)");
    return d;
  }
  long long ld = std::strlen(d), ls = std::strlen(s);
  if (ld + ls >= size && warn)
    chk_bigStr("mystrcat", static_cast<unsigned>(ld + ls),
               static_cast<unsigned>(size > 0 ? size - 1 : 0));
  long long room = size - 1 - ld;
  if (room <= 0) return d;
  long long n = ls < room ? ls : room;
  std::memcpy(d + ld, s, static_cast<size_t>(n));
  d[ld + n] = 0;
  return d;
}

char* mystrncat(char* d, const char* s, int n, int size) {
  if (!d || !s || n <= 0) return d;
  int ld = strLen(d);
  // A text that already fills its array has lost its terminating zero or was given the wrong size,
  // so there is no sound place to append.
  if (ld >= size) Msg.abort("mystrncat: data corrupt");
  if (static_cast<long long>(ld) + n > size - 1) {
    chk_bigStr("mystrncat", static_cast<unsigned>(ld + static_cast<long long>(n)),
               static_cast<unsigned>(size - 1));
    n = size - 1 - ld;
  }
  int i = 0;
  // n is an upper limit: a shorter s ends the copy at its own zero.
  for (; i < n && s[i]; ++i) d[ld + i] = s[i];
  d[ld + i] = 0;
  return d;
}

// ---- Report-line builders ----------------------------------------------------------------

// The room check uses what really gets appended: "%*s" never cuts a text longer than its width.
char* sCat(char* line, int width, const char* txt, int size) {
  if (!line) return nullptr;
  if (!txt) txt = "";
  long long len = std::strlen(line), tl = std::strlen(txt);
  // The sign of width only selects the side of the padding, as in printf, so the room check takes
  // its magnitude.
  long long w = labs_ll(width);
  long long need = w > tl ? w : tl;
  if (len + need < size) {
    snprintf(line + len, static_cast<size_t>(size - len), "%*s", width, txt);
    return line;
  }
  char mb[MSGBUF_LEN];
  snprintf(mb, sizeof mb, "sCat( %s, %d, %s) length>= %d, ignored", line, width, txt, size);
  Msg.warnBox(mb);
  // Cuts the text to the space left, holding back one character besides the terminating zero. With
  // size 20 and 15 characters in line, k is 3, and "abcdef" is appended as "abc".
  long long k = size - len - 2;
  if (k <= 0) return line;
  int ik = static_cast<int>(k);
  snprintf(line + len, static_cast<size_t>(k + 1), width < 0 ? "%-*.*s" : "%*.*s", ik, ik, txt);
  return line;
}

// The limit passed on is LINE_LEN, so line must be an array of that size; the same holds for iCat
// and rCat.
char* sCat_unit(char* line, int width, const char* name, const char* unit) {
  char buf[LINE_LEN];
  snprintf(buf, sizeof buf, "%s[%s]", name ? name : "", unit ? unit : "");
  return sCat(line, width, buf, LINE_LEN);
}

char* iCat(char* line, int width, int val) {
  if (!line) return nullptr;
  char num[16];
  long long nl = snprintf(num, sizeof num, "%d", val);
  long long len = std::strlen(line), w = labs_ll(width);
  // Checked before writing, so a number without room leaves the line as it was instead of losing
  // digits.
  if (len + (w > nl ? w : nl) >= LINE_LEN) {
    Msg.bug("line too long");
    return line;
  }
  snprintf(line + len, static_cast<size_t>(LINE_LEN - len), "%*d", width, val);
  return line;
}

// A number that does not fit is left out whole: a cut number would be read as another value.
char* rCat(char* line, int width, int prec, long double x, long double scale) {
  if (!line) return nullptr;
  long long len = std::strlen(line);
  // Width and precision are bounded before formatting, since both decide how much text real2str
  // has to put into buf.
  if (width >= LINE_LEN || width <= -LINE_LEN || prec >= LINE_LEN || len >= LINE_LEN - 1) {
    Msg.bug("rCat( data too long)");
    return line;
  }
  char buf[4 * LINE_LEN];
  real2str(buf, x, scale, width, prec, 1, static_cast<int>(sizeof buf));
  long long bl = std::strlen(buf);
  if (len + bl >= LINE_LEN) {
    Msg.bug("rCat( data too long)");
    return line;
  }
  std::memcpy(line + len, buf, static_cast<size_t>(bl + 1));
  return line;
}

// ---- White space, tokens and prompts -----------------------------------------------------

char* skip_white(const char* s) {
  // The result points into s, here and in the other searching helpers, so it lives as long as s
  // and may be written through only if s itself is writable.
  if (!s) return nullptr;
  while (*s && is_white(*s)) ++s;
  return const_cast<char*>(s);
}

char* trim_white(char* s) {
  if (!s) return nullptr;
  char* e = s + std::strlen(s);
  while (e > s && is_white(e[-1])) --e;
  *e = 0;
  return s;
}

char* skip_space(char* s, int maxLen) {
  if (!s) {
    Msg.bug("skip_space( NULL)");
    return nullptr;
  }
  // The length is only reported; the text is still trimmed in full.
  if (maxLen > 0 && strLen(s) > maxLen) {
    char mb[MSGBUF_LEN];
    snprintf(mb, sizeof mb, "Skip_space: strLen( %s)> maxLen= [%d]", s, maxLen);
    Msg.err(mb);
  }
  char* p = skip_white(s);
  // Source and target overlap, hence memmove; the extra 1 brings the terminating zero along.
  if (p != s) std::memmove(s, p, std::strlen(p) + 1);
  return trim_white(s);
}

// Leading blanks are skipped before each word and after the last, so "a bb ccc" with n = 2 gives
// "ccc". With fewer words than n the result points at the terminating zero.
char* skip_words(const char* s, int n) {
  if (!s) return nullptr;
  for (int i = 0; i < n; ++i) {
    while (*s && is_white(*s)) ++s;
    while (*s && !is_white(*s)) ++s;
  }
  return skip_white(s);
}

int extrStr(const char* s, char* out, int size, const char** rest) {
  if (!out || size < 1) return 0;
  out[0] = 0;
  if (!s) {
    if (rest) *rest = nullptr;
    return 0;
  }
  const char* b = skip_white(s);
  if (!*b) {
    if (rest) *rest = b;
    return 0;
  }
  const char* e = b;
  while (*e && *e != ' ' && *e != '\t' && *e != '\n' && *e != ':') ++e;
  long long tl = e - b;
  if (tl > size - 1) {
    chk_bigStr("extrStr", static_cast<unsigned>(tl), static_cast<unsigned>(size - 1));
    tl = size - 1;
  }
  std::memcpy(out, b, static_cast<size_t>(tl));
  out[tl] = 0;
  // The rest starts behind the whole token even when out received a shortened one.
  if (rest) *rest = skip_white(e);
  return 1;
}

char* aft_colon(const char* s) {
  if (!s) {
    Msg.bug("aft_colon( 0)");
    return nullptr;
  }
  const char* c = std::strchr(s, ':');
  return const_cast<char*>(c ? c + 1 : s);
}

char* default_str(const char* s) {
  if (!s) {
    Msg.bug("default_str( 0)");
    return nullptr;
  }
  const char* o = std::strchr(s, '(');
  const char* c = std::strchr(s, ')');
  // The default is the text in parentheses of a prompt. "size (12):" yields "12):", so the closing
  // parenthesis is still there for the caller to deal with. Without a colon and an ordered pair of
  // parentheses the whole text comes back.
  if (std::strchr(s, ':') && o && c && o < c) return const_cast<char*>(o + 1);
  return const_cast<char*>(s);
}

// out needs room for 7 characters: at most 6 of the name and the zero. A line that starts with
// white space or a comma yields an empty name and 0.
int get_cardNme(const char* line, char* out) {
  if (!out) return 0;
  int n = 0;
  if (line)
    while (n < 6 && line[n] && line[n] != ',' && !is_white(line[n])) {
      out[n] = line[n];
      ++n;
    }
  out[n] = 0;
  return n > 0;
}

// For "beam12" followed by two blanks, val is 12 and nChr is 4, as it counts the blanks too. The
// text is cut behind the digits, which themselves stay. The result is 0 for a number 0 as well as
// for no digits; nChr tells the two apart.
int get_trailInt(char* s, char* end, int* nChr, int* val) {
  if (nChr) *nChr = 0;
  if (val) *val = 0;
  if (!s) return 0;
  if (!end) end = s + std::strlen(s);
  char* p = end;
  while (p > s && is_white(p[-1])) --p;
  char* q = p;
  while (q > s && is_digit(q[-1])) --q;
  if (q == p) return 0;
  long long v = 0;
  for (char* d = q; d < p; ++d) {
    v = v * 10 + (*d - '0');
    // Clamping at each digit also keeps v far below the long long limit, however long the run.
    if (v > INT_MAX) v = INT_MAX;  // a digit run beyond int range saturates
  }
  *p = 0;
  if (nChr) *nChr = static_cast<int>(end - q);
  if (val) *val = static_cast<int>(v);
  return v != 0;
}

// Looks at no more than n characters and never at end or beyond. With no match the result is that
// limit, not null, so the caller must compare before reading there.
const char* find_chrs(const char* pos, const char* set, const char* end, int n) {
  if (!pos) return nullptr;
  const char* lim = pos + (n > 0 ? n : 0);
  if (end && end < lim) lim = end < pos ? pos : end;
  for (const char* p = pos; p < lim; ++p)
    if (*p == 0 || (set && std::strchr(set, *p))) return p;
  return lim;
}

const char* skip_CRLF(const char* pos, const char* end) {
  // Zero bytes are skipped along with line ends, so only end stops the scan; it has to point into
  // or just behind the same buffer.
  if (!pos) return nullptr;
  while (pos < end && (*pos == '\r' || *pos == '\n' || *pos == 0)) ++pos;
  return pos;
}

// ---- Case and comparison -----------------------------------------------------------------

char* strLwr(char* s) {
  if (!s) return nullptr;
  for (char* p = s; *p; ++p) *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
  return s;
}

char* strUpr(char* s) {
  if (!s) return nullptr;
  for (char* p = s; *p; ++p) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  return s;
}

// With keep set the result is s itself and out stays unwritten, so callers must use the returned
// pointer. out has to hold all of s and its zero, as no size is passed.
const char* cpy_lwr(const char* s, char* out, int keep) {
  if (keep || !s || !out) return s;
  int i = 0;
  for (; s[i]; ++i) out[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
  out[i] = 0;
  return out;
}

int mystrnicmp(const char* s, const char* t, int n) {
  if (n <= 0) {
    Msg.bug("mystrnicmp( nCmp<= 0)");
    return 0;
  }
  if (!s || !t) {
    // Null counts as different, so a missing name never passes for a match.
    Msg.bug("mystrnicmp( !s || !t");
    return 1;
  }
  for (int i = 0; i < n; ++i) {
    int a = std::tolower(static_cast<unsigned char>(s[i]));
    int b = std::tolower(static_cast<unsigned char>(t[i]));
    if (a < b) return -1;
    if (a > b) return 1;
    // Equal characters that are zero mean both texts ended. If only one has ended, its zero sorts
    // lower and has already returned, so neither text is read past its end.
    if (!a) return 0;
  }
  return 0;
}

// ---- Tabs and wrapping -------------------------------------------------------------------

int tab_spaces(int col) { return col < 0 ? 8 : 8 - col % 8; }

// Expanded in place: every earlier tab is already blanks, so a tab's index is its column in the
// expanded line and the stops fall on multiples of 8 of the result (card fields stay put).
char* expand_tabs(char* line, int* newLen, int maxLen) {
  if (newLen) *newLen = 0;
  if (!line) return nullptr;
  long long lim = maxLen > 0 ? maxLen - 1 : 0;  // characters the result may hold
  long long full = 0;                           // the expanded length had nothing been cut
  int nTabs = 0;
  for (const char* p = line; *p; ++p) {
    if (*p == TAB_CHAR) ++nTabs;
    full += *p == TAB_CHAR ? tab_spaces(static_cast<int>(full)) : 1;
  }
  // Cut first, so that the moves below start from a text that already fits the array of maxLen
  // characters.
  if (static_cast<long long>(std::strlen(line)) > lim) line[lim] = 0;
  int tooMany = 0;
  for (long long i = 0; line[i];) {
    if (line[i] != TAB_CHAR) {
      ++i;
      continue;
    }
    long long nb = tab_spaces(static_cast<int>(i));
    if (i + nb > lim && !tooMany) {
      Msg.err("Too many tabs");
      tooMany = 1;
    }
    long long tail = std::strlen(line + i + 1);
    // Characters of the tail that still fit behind the blanks; the rest falls off the end. In
    // "ab", tab, "c" the tab at 2 becomes 6 blanks, and "c" moves to column 8.
    long long keep = lim - (i + nb);
    if (keep > tail) keep = tail;
    if (keep < 0) keep = 0;
    std::memmove(line + i + nb, line + i + 1, static_cast<size_t>(keep));
    long long blanks = i + nb > lim ? lim - i : nb;
    std::memset(line + i, ' ', static_cast<size_t>(blanks));
    // The move left out the old terminating zero, so a new one is set at the end of what was kept.
    line[i + blanks + keep] = 0;
    i += blanks;
  }
  int nl = static_cast<int>(std::strlen(line));
  if (full >= lim) {
    char mb[MSGBUF_LEN];
    snprintf(mb, sizeof mb, "expand_tabs: newLen( %lld)>= MAXLEN-1( %lld)", full, lim);
    Msg.err(mb);
    nl = static_cast<int>(lim);
  }
  if (newLen) *newLen = nl;
  if (host().has_frame()) {
    char mb[MSGBUF_LEN];
    snprintf(mb, sizeof mb, "expanded %d tabs", nTabs);
    Msg.info(mb);
  }
  return line;
}

// One blank for each tab, so the length and the index of each character stay the same, unlike with
// expand_tabs.
int repl_tabs(char* s) {
  if (!s) return 0;
  int n = 0;
  for (; *s; ++s)
    if (*s == TAB_CHAR) {
      *s = ' ';
      ++n;
    }
  return n;
}

int is_print(int c) { return c >= 32 && c <= 126; }

char* wrap_txt(char* s, int width, int size) {
  if (!s || width <= 0) return s;
  long long len = std::strlen(s);
  long long pos = 0;  // start of the text behind the last break
  // Breaks come after exactly width characters, regardless of words or newlines already present. A
  // full last piece gets one too: "abcdef" with width 3 becomes "abc", newline, "def", newline.
  while (len - pos >= width) {
    if (len + 1 >= size - 1) {
      Msg.bug("wrap overflow");
      break;
    }
    char* at = s + pos + width;
    std::memmove(at + 1, at, static_cast<size_t>(len - pos - width + 1));
    *at = '\n';
    ++len;
    pos += width + 1;
  }
  return s;
}

// ---- Names -------------------------------------------------------------------------------

int chk_name(char* name) {
  if (!name) return 0;
  for (int i = 0; name[i]; ++i) {
    if (i == NAME_LEN - 1) {
      char mb[MSGBUF_LEN];
      snprintf(mb, sizeof mb, "Name {%s} too long (max %d chars)", name, NAME_LEN - 1);
      Msg.warn(mb);
      // An overlong name is shortened in place yet still rejected; a name with an invalid
      // character is rejected unchanged.
      name[i] = 0;
      return 0;
    }
    // As a signed char a byte from 128 up is negative, so the one test rejects control characters
    // and non-ASCII bytes alike.
    signed char c = static_cast<signed char>(name[i]);
    if (c < 32) {
      char mb[MSGBUF_LEN];
      snprintf(mb, sizeof mb, "Invalid character [%d] in name {%s}", c, name);
      Msg.warn(mb);
      return 0;
    }
  }
  return 1;
}

void swap_names(char* a, char* b) {
  if (!a || !b) return;
  char t[NAME_LEN];
  // Whole arrays are exchanged, not just the texts, so both names must be full NAME_LEN arrays.
  std::memcpy(t, a, NAME_LEN);
  std::memcpy(a, b, NAME_LEN);
  std::memcpy(b, t, NAME_LEN);
}

// Moves the characters from index from up to but not including to to the end of the name. "abcdef"
// with 1 and 3 becomes "adefbc"; the length is unchanged, so the terminating zero stays in place.
void swap_str(char* name, int from, int to) {
  if (!name || from < 0 || to <= from || to - from >= NAME_LEN) return;
  int len = strLen(name);
  int nTail = len - to;
  if (nTail < 0) {
    Msg.bug("swap_str( n< 0)");
    return;
  }
  char part[NAME_LEN];
  int nPart = to - from;
  std::memcpy(part, name + from, static_cast<size_t>(nPart));
  std::memmove(name + from, name + to, static_cast<size_t>(nTail));
  std::memcpy(name + from + nTail, part, static_cast<size_t>(nPart));
}

// A positive width pads behind the text and a negative one in front, the reverse of the sign in
// sCat. A text already as long as the width is returned uncut.
char* justify(char* s, int width, int size) {
  if (!s) return nullptr;
  long long target = labs_ll(width);
  if (target > size - 1) target = size - 1;
  long long len = std::strlen(s);
  if (len >= target) return s;
  long long pad = target - len;
  if (width < 0) {
    std::memmove(s + pad, s, static_cast<size_t>(len + 1));
    std::memset(s, ' ', static_cast<size_t>(pad));
  } else {
    std::memset(s + len, ' ', static_cast<size_t>(pad));
    s[target] = 0;
  }
  return s;
}

// A replacement that runs past the line's end gets its terminating zero, else the line would
// run on into whatever follows in the array.
void ovw_subStr(char* line, const char* pat, const char* repl) {
  if (!line || !pat || !*pat || !repl || !*repl) return;
  char* at = std::strstr(line, pat);
  if (!at) return;
  long long off = at - line, rl = std::strlen(repl), len = std::strlen(line);
  if (off + rl > LINE_LEN - 1) return;
  // Writes over the line without shifting it, so later columns stay put. A shorter replacement
  // leaves the end of the pattern standing: "abc" overwritten with "12" reads "12c".
  std::memcpy(at, repl, static_cast<size_t>(rl));
  if (off + rl > len) line[off + rl] = 0;
}

// ---- Paths -------------------------------------------------------------------------------

// Only the file-name part is searched, so a dot in a folder name ("~/.config/notes",
// "./README") is never taken for the extension.
char* find_ext(const char* path) {
  if (!path) return nullptr;
  const char* name = path;
  for (const char* p = path; *p; ++p)
    if (is_sep(*p)) name = p + 1;
  const char* ext = nullptr;
  for (const char* p = name; *p; ++p)
    if (*p == '.' && (p == name || p[-1] != '.')) ext = p;
  return const_cast<char*>(ext);
}

char* find_fileNme(const char* path) {
  if (!path) return nullptr;
  const char* lim = path;
  // Nothing up to and including the last ".." can be part of the name, so the backward search
  // stops there.
  for (const char* p = std::strstr(path, ".."); p; p = std::strstr(p + 2, "..")) lim = p + 2;
  const char* e = path + std::strlen(path);
  const char* name = lim;
  for (const char* q = e; q > lim;) {
    --q;
    if (is_sep(*q)) {
      name = q + 1;
      break;
    }
  }
  // Null for a path that ends in a separator, so "/data/" has no file name while "/data/run.inp"
  // gives "run.inp".
  return *name ? const_cast<char*>(name) : nullptr;
}

// The root folder "/" keeps its separator: emptied it would read as "no folder".
char* get_folder(char* out, const char* path) {
  if (!out) return nullptr;
  out[0] = 0;
  if (!path) return out;
  mystrcpy(out, path, PATH_LEN);
  char* name = find_fileNme(out);
  // The name was looked up in the copy, so cutting here leaves path intact. "/data/run.inp"
  // becomes "/data/" and then "/data"; a bare "run.inp" becomes empty.
  if (name) *name = 0;
  long long len = std::strlen(out);
  if (len > 1 && (out[len - 1] == '\\' || out[len - 1] == '/'))
    out[len - 1] = 0;
  else if (len == 1 && out[0] == '\\')
    out[0] = 0;
  return out;
}
