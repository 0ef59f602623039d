// The fixed line of a text document. Misuse is reported as a bug and the line is left
// consistent; no operation lets the text pass 191 characters.
#include "foundation/myString.h"

#include <cstdio>
#include <cstring>

#include "foundation/Message.h"
#include "foundation/lineStyle.h"
#include "foundation/strFun.h"

namespace {
bool is_white(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
}  // namespace

// Only the terminating zero: line arrays of a million records are built from these.
myString::myString() : _len(0), _style(STY_PLAIN), _iBlc(0) { _line[0] = 0; }

void myString::set(const char* txt, int style) {
  size_t n = txt ? strnlen(txt, LINE_LEN) : LINE_LEN;
  if (n >= static_cast<size_t>(LINE_LEN)) {
    _line[0] = 0;
    _len = 0;
    _style = 0;
    return;
  }
  std::memcpy(_line, txt, n + 1);
  _len = static_cast<int>(n);
  _style = style;
}

char* myString::ptr(int pos) {
  if (_len < 0 || _len > MAXLEN || _line[_len] != 0) trim(0);
  if (pos < 0 || pos > _len) return nullptr;
  return _line + pos;
}

void myString::set_len(int n) {
  if (n < 0) n = 0;
  if (n > MAXLEN) n = MAXLEN;
  _len = n;
  _line[n] = 0;
}

int myString::trim(int pos) {
  // The stored length may be stale (the loader fills _line directly), so measure the text.
  _line[MAXLEN] = 0;
  int n = static_cast<int>(std::strlen(_line));
  _len = n;
  if (pos < 0) pos = 0;
  if (pos >= n) return 0;
  int e = n;
  while (e > pos && is_white(_line[e - 1])) --e;
  _line[e] = 0;
  _len = e;
  return n - e;
}

int myString::truncate(int n) {
  if (n < 0) {
    Msg.bugf("myString::truncate: toLeng(=%d) < 0", n);
    _line[0] = 0;
    _len = 0;
    return 0;
  }
  if (n >= _len) {
    Msg.bugf("myString::truncate: toLeng(=%d)>= _len(=%d)", n, _len);
    return _len;
  }
  _line[n] = 0;
  _len = n;
  return n;
}

int myString::paddTo(int n) {
  if (n <= _len) {
    Msg.bugf("mystring::paddTo( %d): _len( %d) already exceeds", n, _len);
  }
  if (n >= LINE_LEN) {
    Msg.bugf("myString::paddTo( %d)> %d, truncated", n, LINE_LEN);
    n = MAXLEN;
  }
  if (n < 0) n = 0;
  for (int i = _len; i < n; ++i) _line[i] = ' ';
  _line[n] = 0;
  _len = n;
  return n;
}

int myString::insChr(char c, int count, int pos) {
  if (pos < 0) pos = 0;
  if (pos > _len) paddTo(pos);
  if (pos > _len) pos = _len;  // the padding stopped at the line's end
  if (count > MAXLEN - _len) {
    chk_bigStr("myString::insertChar", static_cast<unsigned>(_len + static_cast<long long>(count)),
               static_cast<unsigned>(MAXLEN));
    count = MAXLEN - _len;
  }
  if (count > 0) {
    int nMov = _len - pos + 1;  // the tail with its terminating zero
    if (nMov < 0) {
      Msg.bug("myString::insChr( nMov< 0)");
      return 0;
    }
    std::memmove(_line + pos + count, _line + pos, static_cast<size_t>(nMov));
    std::memset(_line + pos, c, static_cast<size_t>(count));
    _len += count;
  } else {
    count = 0;
  }
  unsigned sl = static_cast<unsigned>(std::strlen(_line));
  if (static_cast<unsigned>(_len) != sl) {
    Msg.bugf("_len(%d)!= strLen( _line)(=%u)", _len, sl);
  }
  return count;
}

char myString::del_chr(int pos, int count) {
  if (pos < 0 || pos > _len) {
    Msg.bug("myString::del_chr( nMov< 0)");
    return 0;
  }
  if (count > _len - pos) count = _len - pos;
  if (count <= 0) return 0;
  char first = _line[pos];
  std::memmove(_line + pos, _line + pos + count, static_cast<size_t>(_len - pos - count + 1));
  _len -= count;
  return first;
}

const char* myString::append(const char* txt) {
  if (!txt || !*txt) return nullptr;
  int n = strLen(txt);
  int room = MAXLEN - _len;
  mystrncat(_line, txt, n, LINE_LEN);
  _len = static_cast<int>(std::strlen(_line));
  return n > room ? txt + (room > 0 ? room : 0) : nullptr;
}

// The last usable column is 190: padding to 191 and writing there would pass the line.
int myString::replaceChar(int pos, char c) {
  if (pos < 0 || pos >= MAXLEN) {
    Msg.errf("replaceChar( %d, %c): ignored", pos, c);
    return 0;
  }
  if (pos >= _len) paddTo(pos + 1);
  _line[pos] = c;
  return 1;
}

// Built as head + new + tail in a scratch line, so that a new text reaching past column 190
// is cut (with a warning) instead of being written past the line.
int myString::replace(int pos, const char* oldTxt, const char* newTxt) {
  if (!oldTxt || !*oldTxt) return 0;
  if (pos < 0 || pos > MAXLEN) {
    Msg.bugf("myString::replace( %d): outside the line", pos);
    return 0;
  }
  if (!newTxt) newTxt = "";
  if (pos > _len) paddTo(pos);
  int lOld = static_cast<int>(std::strlen(oldTxt));
  int lNew = static_cast<int>(strnlen(newTxt, 1 << 20));
  int tailAt = pos + lOld < _len ? pos + lOld : _len;
  int lTail = _len - tailAt;
  long long want = static_cast<long long>(pos) + lNew + lTail;

  char tmp[LINE_LEN];
  std::memcpy(tmp, _line, static_cast<size_t>(pos));
  int n = pos;
  int k = lNew < MAXLEN - n ? lNew : MAXLEN - n;
  std::memcpy(tmp + n, newTxt, static_cast<size_t>(k));
  n += k;
  k = lTail < MAXLEN - n ? lTail : MAXLEN - n;
  std::memcpy(tmp + n, _line + tailAt, static_cast<size_t>(k));
  n += k;
  tmp[n] = 0;
  if (want > MAXLEN) chk_bigStr("myString::replace", static_cast<unsigned>(want), MAXLEN);
  std::memcpy(_line, tmp, static_cast<size_t>(n + 1));
  _len = n;
  return 1;
}

int myString::nxt_word(int pos) {
  if (pos < 0 || pos >= _len) return 0;
  int i = pos;
  if (pos > 0)
    while (i < _len && !is_white(_line[i])) ++i;
  while (i < _len && is_white(_line[i])) ++i;
  return i < _len ? i : 0;
}

void myString::add_style(int bits) {
  if (get_exitFlags() & EXIT_ENDING) return;
  _style |= bits;
}
