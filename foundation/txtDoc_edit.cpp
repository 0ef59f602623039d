// Everything that changes a text document: the report writer add_txt, growth of the line
// array and spilling of old lines when it cannot grow, the editor's character and line edits,
// cursor movement and line styles.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>

#include "foundation/Message.h"
#include "foundation/fileReg.h"
#include "foundation/lineStyle.h"
#include "foundation/myHeap.h"
#include "foundation/myMath.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"
#include "platform/Host.h"

namespace {

constexpr int MAXLEN = myString::MAXLEN;  // 191
constexpr int MAXCOL = MAXLEN - 1;        // the cursor's last column
constexpr int GROW_STEP = 321;
constexpr int SPILL_LINES = 64;
constexpr int TAB_STOP = 8;

long maxLines = 0;              // cap on one document's records; 0: memory alone limits
txtDoc* spillingDoc = nullptr;  // a spill reports through Msg, which may write this very log

// Blank lines added up to line jLin; 0 for a negative line or when the document stops growing.
int reach_line(txtDoc& d, int jLin) {
  if (jLin < 0) return 0;
  while (d.get_nLin() <= jLin) {
    int before = d.get_nLin();
    d.add_txt("", STY_PLAIN);
    if (d.get_nLin() <= before) return 0;
  }
  return 1;
}

bool is_logName(const char* name) { return !std::strcmp(find_fileNme(name), "msg.log"); }

void reset_line(myString& s) {
  s.set("", 1);
  s.set_iBlc(0);
}

// Copies n characters of txt into the line (which must hold at most 191), tabs as blanks.
void put_text(myString& s, const char* txt, int n, int style) {
  char* d = s.line();
  for (int i = 0; i < n; ++i) d[i] = txt[i] == TAB_CHAR ? ' ' : txt[i];
  s.set_len(n);
  s.set_style(style);
}

// A line typed over: the column its tab stood at no longer tells where its fields lie, and
// the reader that refused it for the tab takes it as it now stands.
void typed(myString& s) { s.clr_style(STY_TAB | STY_TABCOL); }

}  // namespace

// ---- the line array -----------------------------------------------------------------------

void txtDoc::set_maxLines(long n) { maxLines = n > 0 ? n : 0; }

int txtDoc::is_full(int n) const { return _nLin + 1 >= _nLinMax - n; }

int txtDoc::grow_lines(int n) {
  // 64-bit sizes: a count near the int limit must fail like exhausted memory, not wrap.
  auto fits = [](int64_t cap) {
    return cap <= INT32_MAX && (!maxLines || cap <= maxLines) &&
           cap * static_cast<int64_t>(sizeof(myString)) <= myHeap::MAX_REQUEST;
  };
  if (n <= 0) {
    // By a quarter of the array at a time, so that appending stays amortised: a fixed step
    // moves the whole array every few hundred lines. A quarter keeps the unused records of a
    // report of millions of lines small. Near a cap the standard step is tried alone.
    n = GROW_STEP;
    const int64_t share = _nLinMax / 4;
    if (share > n && fits(_nLinMax + share)) n = static_cast<int>(share);
  }
  int64_t cap = static_cast<int64_t>(_nLinMax) + n;
  int64_t bytes = cap * static_cast<int64_t>(sizeof(myString));
  void* blk = nullptr;
  const txtDocHooks& h = get_txtDocHooks();
  if (h.growing) h.growing(1);
  if (fits(cap)) blk = myHeap::realloc(_lines, static_cast<long>(bytes));
  if (!blk) {
    if (h.growing) h.growing(0);
    fmt_msgBuf("Allocation of [%ld] more lines failed for file {%s}", static_cast<long>(n),
               _fileNme);
    Msg.err();
    return 0;
  }
  _lines = static_cast<myString*>(blk);
  for (int64_t i = _nLinMax; i < cap; ++i) new (&_lines[i]) myString();
  _nLinMax = static_cast<int>(cap);
  _nBytLin = static_cast<long>(bytes);
  if (h.growing) h.growing(0);
  return 1;
}

// Grows the array until it holds more than nNeed records; 0 when it cannot.
int txtDoc::ensure_lines(int nNeed) {
  while (_nLinMax <= nNeed)
    if (!grow_lines(0)) return 0;
  return 1;
}

// The oldest lines go to the document's own file: the first time with a backup of what the file
// held, later appended. A save afterwards keeps them and writes the remaining lines behind
// them; a save in between had written the document behind them too, so the file is first cut
// back to the spilled part before more is appended.
int txtDoc::spill_lines(int n) {
  if (spillingDoc == this) return 0;  // a report of this spill wrote into this very log
  if (n > _nLin) n = _nLin;
  if (n <= 0) return 0;
  spillingDoc = this;
  FILE* f = nullptr;
  if (!_spilled) {
    f = fOpen(_fileNme, 5, 1);
  } else {
    if (_spillEnd >= 0) {
      std::error_code ec;
      std::filesystem::resize_file(_fileNme, static_cast<uintmax_t>(_spillEnd), ec);
    }
    f = fOpen(_fileNme, 0, 1);
  }
  if (f) {
    _spilled = 1;
    const char* eol = get_eol();
    for (int i = 0; i < n; ++i) {
      fwrite(_lines[i].line(), 1, static_cast<size_t>(_lines[i].len()), f);
      fwrite(eol, 1, std::strlen(eol), f);
    }
    fFlushOk(f);
    fClose(f);
    // The file now holds exactly the spilled lines; the next save measures them again.
    _spillEnd = -1;
  }
  spillingDoc = nullptr;
  // Removed also when the file could not be written: the writer must go on.
  del_lines(0, 0, n);
  return f ? n : 0;
}

void txtDoc::upd_maxLen(int oldLen, int newLen) {
  if (newLen > _maxLen)
    _maxLen = newLen;
  else if (oldLen == _maxLen && newLen < oldLen)
    _maxLenStale = 1;
}

// ---- the report writer ------------------------------------------------------------------

int txtDoc::add_txt(const char* txt, int style) {
  if (!txt) return 1;
  set_modified(1);

  const char* s = txt;
  bool any = false;  // a piece with characters was seen
  for (;;) {
    const char* nl = std::strchr(s, '\n');
    size_t n = nl ? static_cast<size_t>(nl - s) : std::strlen(s);
    bool last = !nl;
    // Empty pieces make no line, except that a text of nothing but line feeds makes one.
    if (n > 0 || (last && !any)) {
      any = true;
      // Warn before touching the array: the warning may itself be written into this document.
      if (n >= static_cast<size_t>(LINE_LEN)) {
        Msg.warn("Truncated line");
        n = MAXLEN;
      }
      if (is_full(1) && !grow_lines(0)) spill_lines(SPILL_LINES);
      if (_nLin < _nLinMax) {
        myString& l = _lines[_nLin];
        std::memcpy(l.line(), s, n);
        l.set_len(static_cast<int>(n));
        l.set_style(style);
        ++_nLin;
        upd_maxLen(0, static_cast<int>(n));
      }
    }
    if (last) break;
    s = nl + 1;
  }

  _iCurLin = _nLin > 0 ? _nLin - 1 : 0;
  _iCurCol = _nLin > 0 ? _lines[_iCurLin].len() : 0;

  // Long report writers keep the log and the screen alive.
  if (prg_tick(0) || get_cmdMode()) Msg.upd_txtWin();
  return 1;
}

int txtDoc::app_txt(const char* txt) {
  if (!txt) return 0;
  if (_nLin <= 0) return add_txt(txt, STY_PLAIN);
  myString& l = _lines[_nLin - 1];
  int old = l.len();
  // Cut by hand: a warning here could be written into this very document and move its lines.
  int room = MAXLEN - old;
  int n = strLen(txt);
  if (n > room) n = room;
  if (n > 0) {
    std::memcpy(l.line() + old, txt, static_cast<size_t>(n));
    l.set_len(old + n);
  }
  upd_maxLen(old, old + (n > 0 ? n : 0));
  set_modified(1);
  if (is_logName(_fileNme)) Msg.upd_txtWin();
  return 1;
}

void txtDoc::clear() {
  if (_nLin <= 0) return;
  for (int i = 0; i < _nLin; ++i) reset_line(_lines[i]);
  _nLin = 0;
  _iCurCol = _iCurLin = 0;
  _maxLen = 0;
  _maxLenStale = 0;
  set_modified(1);
}

void txtDoc::trunc_lines(int iLin) {
  if (iLin < 0 || iLin >= _nLin) return;
  for (int i = iLin; i < _nLin; ++i) reset_line(_lines[i]);
  _nLin = iLin;
  _maxLenStale = 1;
  set_modified(1);
}

void txtDoc::trim_lines() {
  for (int i = 0; i < _nLin; ++i)
    if (_lines[i].trim(0)) _maxLenStale = 1;
}

void txtDoc::add_linStm(int iBlc, int* iLin, int* iEnd, const char* txt) {
  if (!iLin || !iEnd) return;
  if (*iLin >= *iEnd) {
    if (!ins_emptyLine(*iLin)) return;  // no room: the next block's lines stay untouched
    ++*iEnd;
    _lines[*iLin].set_iBlc(iBlc);
  }
  if (*iLin < 0 || *iLin >= _nLin) return;
  int n = strLen(txt);
  if (n > MAXLEN) {
    Msg.warn("Truncated line");
    n = MAXLEN;
  }
  myString& l = _lines[*iLin];
  std::memcpy(l.line(), txt ? txt : "", static_cast<size_t>(n));
  l.set_len(n);
  l.set_style(STY_PLAIN);
  _maxLenStale = 1;
  set_modified(1);
  ++*iLin;
}

// An empty line (style 1, block 0) at i; the lines from i on move one down. 0 when the array
// is full and cannot grow, or i lies beyond the end.
int txtDoc::ins_emptyLine(int iLin) {
  if (is_full(0) && !grow_lines(0)) return 0;
  if (_nLin >= _nLinMax) return 0;
  int nMove = _nLin - iLin;
  if (nMove < 0 || iLin < 0) {
    Msg.bug("insertLine( nLines2Move< 0)");
    return 0;
  }
  if (nMove > 0)
    std::memmove(static_cast<void*>(_lines + iLin + 1), static_cast<const void*>(_lines + iLin),
                 static_cast<size_t>(nMove) * sizeof(myString));
  new (&_lines[iLin]) myString();
  ++_nLin;
  if (_iHighLin >= iLin) ++_iHighLin;
  set_modified(1);
  return 1;
}

// ---- character and line edits -----------------------------------------------------------

int txtDoc::replaceChars(char c, int n) {
  // A control character would end or break the line.
  if (!is_print(static_cast<unsigned char>(c)) || n <= 0) return 0;
  if (_nLin <= 0) {
    if (!ensure_lines(1)) return 0;
    _nLin = 1;
  }
  limit_range(_iCurLin, 0, _nLin - 1, "txtDoc::replaceChars");
  limit_range(_iCurCol, 0, MAXCOL, "txtDoc::replaceChars");
  myString& l = _lines[_iCurLin];
  int old = l.len();
  int end = _iCurCol + n;
  if (end > MAXLEN) end = MAXLEN;
  if (l.len() < _iCurCol) l.paddTo(_iCurCol);
  if (end > l.len()) l.paddTo(end);
  std::memset(l.line() + _iCurCol, c, static_cast<size_t>(end - _iCurCol));
  typed(l);
  int done = end - _iCurCol;
  _iCurCol = end > MAXCOL ? MAXCOL : end;
  upd_maxLen(old, l.len());
  set_modified(1);
  return done;
}

int txtDoc::ins_chars(char c, int n, int jLin, int iCol) {
  if (!is_print(static_cast<unsigned char>(c))) return 0;
  if (n <= 0) return 0;
  if (_iCurLin < 0) _iCurLin = 0;
  int j = jLin < 0 ? _iCurLin : jLin;
  int k = iCol < 0 ? _iCurCol : iCol;
  if (k > MAXCOL) k = MAXCOL;
  // The array must hold more records than lines: the push below may append one.
  if (!ensure_lines(j + 1)) return 0;
  if (j >= _nLin) _nLin = j + 1;
  set_modified(1);

  if (_lines[j].len() < k) {
    int old = _lines[j].len();
    _lines[j].paddTo(k);
    upd_maxLen(old, k);
  }

  // A full line pushes its last character to the start of the next, which may push its own
  // on: carried in a loop, so the depth stays flat however many full lines follow.
  int nPushed = 0;
  if (_lines[j].len() >= MAXLEN) {
    char carry = _lines[j].line()[MAXCOL];
    _lines[j].set_len(MAXCOL);
    _maxLenStale = 1;
    for (int i = j + 1; carry; ++i) {
      if (i >= _nLin) {
        if (!ensure_lines(i + 1)) break;  // the array cannot grow: the character is lost
        _nLin = i + 1;
      }
      myString& nx = _lines[i];
      char next = 0;
      if (nx.len() >= MAXLEN) {
        next = nx.line()[MAXCOL];
        nx.set_len(MAXCOL);
      }
      int old = nx.len();
      nx.insChr(carry, 1, 0);
      upd_maxLen(old, nx.len());
      ++nPushed;
      carry = next;
    }
  }

  myString& l = _lines[j];
  int old = l.len();
  int fit = MAXLEN - old;
  if (n > fit) chk_bigStr("myString::insertChar", static_cast<unsigned>(old + n), MAXLEN);
  // Taken again: the warning may have grown the array that holds this line (the log).
  myString& m = _lines[j];
  m.insChr(c, n < fit ? n : fit, k);
  typed(m);
  _iCurCol = k + n > MAXLEN ? MAXLEN : k + n;
  upd_maxLen(old, m.len());
  if (k + n > MAXCOL) {
    // The last column is filled: the caret goes on at the start of the next line, ahead of
    // what the line pushed there, so that the next character follows this one rather than
    // taking its place and pushing it on (which reversed the overflowing text).
    if (j + 1 >= _nLin && ensure_lines(j + 2)) {
      _lines[j + 1] = myString();
      _nLin = j + 2;
    }
    if (j + 1 < _nLin) {
      _iCurLin = j + 1;
      _iCurCol = 0;
      char sta[96];
      std::snprintf(sta, sizeof sta,
                    "Line %d full at %d characters: the text goes on at the next line", j + 1,
                    MAXLEN);
      sho_staMsg(sta);
    }
  }
  return nPushed;
}

int txtDoc::prv_wordCol() {
  if (_iCurLin <= 0 || _iCurLin > _nLin) return 0;
  return _lines[_iCurLin - 1].nxt_word(_iCurCol);
}

int txtDoc::ins_tab() {
  int col = _iCurCol < 0 ? 0 : _iCurCol;
  int target = prv_wordCol();
  if (target <= col) target = (col / TAB_STOP + 1) * TAB_STOP;
  if (target > MAXLEN) target = MAXLEN;
  if (target <= col) return 0;
  ins_chars(' ', target - col, -1, -1);
  return target - col;
}

int txtDoc::join_nxtLin() {
  if (_iCurLin < 0 || _iCurLin + 1 >= _nLin) return 0;
  myString& l = _lines[_iCurLin];
  myString& nx = _lines[_iCurLin + 1];
  _iCurCol = l.len();
  int old = l.len();
  int take = MAXLEN - old;
  if (take > nx.len()) take = nx.len();
  if (take < 0) take = 0;
  std::memcpy(l.line() + old, nx.line(), static_cast<size_t>(take));
  l.set_len(old + take);
  upd_maxLen(old, l.len());
  set_modified(1);
  if (take >= nx.len()) {
    del_lines(0, _iCurLin + 1, 1);
  } else {
    int oldNx = nx.len();
    nx.del_chr(0, take);
    upd_maxLen(oldNx, nx.len());
  }
  return 1;
}

int txtDoc::del_chars(int n) {
  int joined = 0;
  for (int r = 0; r < n; ++r) {
    if (_iCurLin < 0 || _iCurLin >= _nLin) break;
    if (_iCurCol < 0) _iCurCol = 0;
    if (_iCurCol > MAXCOL) _iCurCol = MAXCOL;
    set_modified(1);
    myString& l = _lines[_iCurLin];
    int old = l.len();
    if (l.len() < _iCurCol) l.paddTo(_iCurCol);
    l.trim(_iCurCol);
    if (l.len() > _iCurCol) {
      l.del_chr(_iCurCol, 1);
      typed(l);
      upd_maxLen(old, l.len());
    } else {
      upd_maxLen(old, l.len());
      if (_iCurLin + 1 >= _nLin) break;
      join_nxtLin();
      joined = 1;
    }
  }
  return joined;
}

int txtDoc::backSpace(int* n) {
  int want = n ? *n : 1;
  int deleted = 0, joined = 0;
  for (int r = 0; r < want; ++r) {
    if (_iCurCol > 0) {
      if (_iCurCol > MAXLEN) _iCurCol = MAXLEN;
      --_iCurCol;
      if (_iCurLin >= 0 && _iCurLin < _nLin && _iCurCol < _lines[_iCurLin].len()) {
        myString& l = _lines[_iCurLin];
        int old = l.len();
        l.del_chr(_iCurCol, 1);
        typed(l);
        upd_maxLen(old, l.len());
        ++deleted;
        set_modified(1);
      }
      continue;
    }
    if (_iCurLin <= 0 || _iCurLin > _nLin) break;
    --_iCurLin;
    _lines[_iCurLin].trim(0);
    _maxLenStale = 1;
    set_modified(1);
    _iCurCol = _lines[_iCurLin].len();
    if (_iCurLin + 1 < _nLin) {
      join_nxtLin();
      joined = 1;
    }
  }
  if (n) *n = deleted;
  return joined;
}

int txtDoc::insertLine(int iLin) {
  if (is_full(0) && !grow_lines(0)) return 0;
  int i = iLin < 0 ? _iCurLin : iLin;
  int col = _iCurCol < 0 ? 0 : _iCurCol;
  if (col == 0 || i >= _nLin) {
    if (!ins_emptyLine(i)) return 0;
    _iCurLin = i + 1;
    _iCurCol = 0;
    return 1;
  }
  if (!ins_emptyLine(i + 1)) return 0;
  myString& l = _lines[i];
  myString& nw = _lines[i + 1];
  const char* t = l.line();
  int ind = 0;
  while (ind < l.len() && t[ind] == ' ') ++ind;
  if (ind >= l.len()) ind = 0;  // a blank line has no indentation to follow
  int nMove = col < l.len() ? l.len() - col : 0;
  // Only as much indentation as leaves room for the whole moved part.
  int pad = ind < MAXLEN - nMove ? ind : MAXLEN - nMove;
  std::memset(nw.line(), ' ', static_cast<size_t>(pad));
  std::memcpy(nw.line() + pad, t + col, static_cast<size_t>(nMove));
  nw.set_len(pad + nMove);
  int old = l.len();
  if (nMove > 0) l.truncate(col);
  upd_maxLen(old, l.len());
  upd_maxLen(0, nw.len());
  _iCurLin = i + 1;
  _iCurCol = pad;
  return 1;
}

int txtDoc::ins_str(int iCol, int jLin, int n, const char* txt) {
  if (!reach_line(*this, jLin)) return 0;
  if (iCol < 0) iCol = 0;
  if (n < 0) n = 0;
  if (!txt) txt = "";
  // Head, padding, text, padding and tail, each put only while the line has room, so huge
  // columns or counts cost nothing and nothing passes 191 characters.
  char buf[LINE_LEN];
  int pos = 0;
  auto room = [&] { return pos < MAXLEN; };
  const myString& l = _lines[jLin];
  int len = l.len();
  for (int i = 0; i < iCol && i < len && room(); ++i) buf[pos++] = l.line()[i];
  while (pos < iCol && room()) buf[pos++] = ' ';
  for (int i = 0; i < n && txt[i] && room(); ++i) buf[pos++] = txt[i];
  while (pos < static_cast<long long>(iCol) + n && room()) buf[pos++] = ' ';
  for (int i = iCol; i < len && room(); ++i) buf[pos++] = l.line()[i];
  long long full = static_cast<long long>(iCol > len ? iCol : len) + n;
  if (full > MAXLEN) chk_bigStr("mystrcat", static_cast<unsigned>(full), MAXLEN);
  myString& m = _lines[jLin];  // taken after the warning, which may grow this very log
  int old = m.len();
  put_text(m, buf, pos, 1);
  upd_maxLen(old, m.len());
  set_modified(1);
  return 1;
}

int txtDoc::ovr_str(int iCol, int jLin, int n, const char* txt) {
  if (!reach_line(*this, jLin)) return 0;
  if (iCol < 0) iCol = 0;
  if (!txt) txt = "";
  myString& l = _lines[jLin];
  int old = l.len();
  if (iCol <= MAXCOL) {
    if (l.len() < iCol) l.paddTo(iCol);
    int k = iCol;
    for (int i = 0; i < n && txt[i] && k <= MAXCOL; ++i, ++k)
      l.line()[k] = txt[i] == TAB_CHAR ? ' ' : txt[i];
    if (k > l.len()) l.set_len(k);
    typed(l);
  }
  upd_maxLen(old, l.len());
  set_modified(1);
  return 1;
}

int txtDoc::del_lines(int setCol0, int iFirst, int count) {
  if (_nLin <= 0 || count <= 0) return 0;
  set_modified(1);
  int f = iFirst == -1 ? _iCurLin : iFirst;
  if (f < 0) f = 0;
  if (f >= _nLin) {
    if (_lines[_nLin - 1].len() == _maxLen) _maxLenStale = 1;
    reset_line(_lines[--_nLin]);
    if (_iHighLin >= _nLin) _iHighLin = -1;
    dec_iLin();
    return 0;
  }
  int e = count > _nLin - f ? _nLin : f + count;
  int longest = 0;
  for (int i = f; i < e; ++i)
    if (_lines[i].len() > longest) longest = _lines[i].len();
  if (longest == _maxLen) _maxLenStale = 1;
  int nDel = e - f;
  if (e < _nLin)
    std::memmove(static_cast<void*>(_lines + f), static_cast<const void*>(_lines + e),
                 static_cast<size_t>(_nLin - e) * sizeof(myString));
  for (int i = _nLin - nDel; i < _nLin; ++i) new (&_lines[i]) myString();
  _nLin -= nDel;
  if (_iHighLin >= e)
    _iHighLin -= nDel;
  else if (_iHighLin >= f)
    _iHighLin = -1;
  if (setCol0) _iCurCol = 0;
  return 1;
}

int txtDoc::del_block() {
  if (!has_block()) return 0;
  set_modified(1);
  int left = _blk[0], top = _blk[1], right = _blk[2];
  int bottom = _blk[3] < _nLin ? _blk[3] : _nLin;
  bool allEmpty = true;
  for (int i = top; i < bottom; ++i) {
    myString& l = _lines[i];
    if (left < l.len()) l.del_chr(left, right - left);
    if (l.len() > 0) allEmpty = false;
  }
  _maxLenStale = 1;
  int n = bottom - top;
  if (n <= 0 || !allEmpty) return 0;
  del_lines(1, top, n);
  _iCurLin = top < _nLin ? top : (top > 0 ? top - 1 : 0);
  return n;
}

// ---- cursor -----------------------------------------------------------------------------

void txtDoc::sho_curPos() {
  if (!host().has_frame()) return;
  char s[32];
  snprintf(s, sizeof s, "%d:%d", _iCurLin + 1, _iCurCol + 1);
  host().set_staGad(s);
}

int txtDoc::go_lin(int jLin, int iCol, int mode) {
  if (_nLin <= 0) return 0;
  int ok = limit_range(jLin, 0, _nLin - 1, "go_lin( jLin)");
  ok &= limit_range(iCol, -1, MAXCOL, "go_lin( iCol)");
  if (_iCurLin == jLin && (_lines[jLin].get_style() & STY_HIGHLIGHT)) {
    sho_curPos();
    return ok;
  }
  _iCurLin = jLin;
  if (iCol >= 0) _iCurCol = iCol;
  if (mode == 128) {
    if (_iHighLin >= 0 && _iHighLin < _nLin) _lines[_iHighLin].clr_style(STY_HIGHLIGHT);
    _lines[jLin].add_style(STY_HIGHLIGHT);
    _iHighLin = jLin;
  }
  sho_curPos();
  return ok;
}

int txtDoc::go_lastLin(int toEnd) {
  int r = go_lin(_nLin - 1, -1, 0);
  if (toEnd) go_lastCol();
  return r;
}

int txtDoc::go_prvLin() { return go_lin(_iCurLin > 0 ? _iCurLin - 1 : 0, -1, 0); }

int txtDoc::go_nxtLin() {
  if (_iCurLin >= _nLin - 1) return 0;
  return go_lin(_iCurLin + 1, -1, 0);
}

int txtDoc::go_col(int iCol) {
  if (_nLin <= 0) return 0;
  int ok = limit_range(iCol, 0, MAXCOL, "go_col( iCol)");
  if (_iCurLin >= 0 && _iCurLin < _nLin) {
    myString& l = _lines[_iCurLin];
    if (l.len() < iCol) {
      l.paddTo(iCol);
      upd_maxLen(0, iCol);
    }
  }
  _iCurCol = iCol;
  get_maxLen();
  sho_curPos();
  return ok;
}

int txtDoc::go_lastCol() {
  if (_iCurLin < 0 || _iCurLin >= _nLin) return 0;
  return go_col(_lines[_iCurLin].len());
}

int txtDoc::go_prvCol() { return go_col(_iCurCol > 0 ? _iCurCol - 1 : 0); }

int txtDoc::go_nxtCol() { return go_col(_iCurCol < MAXCOL ? _iCurCol + 1 : MAXCOL); }

void txtDoc::set_curPos(int* iCol, int* iLin) {
  if (!iCol || !iLin) return;
  if (*iCol >= _maxLen) *iCol = _maxLen - 1;
  if (*iCol < 0) *iCol = 0;
  if (*iLin >= _nLin) *iLin = _nLin - 1;
  if (*iLin < 0) *iLin = 0;
  _iCurCol = *iCol;
  _iCurLin = *iLin;
}

void txtDoc::set_iCur(int iCol, int iLin) {
  _iCurCol = iCol < 0 ? 0 : iCol > MAXCOL ? MAXCOL : iCol;
  _iCurLin = iLin >= _nLin ? _nLin - 1 : iLin;
  if (_iCurLin < 0) _iCurLin = 0;
}

void txtDoc::dec_iCol() {
  if (_iCurCol > 0) --_iCurCol;
}

void txtDoc::dec_iLin() {
  if (_iCurLin > 0) --_iCurLin;
}

void txtDoc::set_msgPos() {
  if (_nLin > 0 && _iCurLin == _nLin) _iCurLin = _nLin - 1;
  if (_fileType == FT_MSG || is_logName(_fileNme)) return;
  Msg.set_fileNme(_fileNme);
  Msg.set_iLin(_iCurLin);
  Msg.set_iCol(_iCurCol);
}

// ---- styles -----------------------------------------------------------------------------

int txtDoc::set_style(int jLin, int style) {
  if (jLin < 0 || jLin >= _nLin) return 0;
  myString& l = _lines[jLin];
  l.set_style(style | (l.get_style() & STY_LOADMARKS));
  return 1;
}

int txtDoc::add_style(int jLin, int bits) {
  if (jLin < 0 || jLin >= _nLin) return 0;
  _lines[jLin].add_style(bits);
  return 1;
}

void txtDoc::set_styleAll(int style) {
  for (int i = 0; i < _nLin; ++i) set_style(i, style);
  for (int i = _nLin; i < _nLinMax; ++i) _lines[i].set_style(style);
}

void txtDoc::clr_styleAll(int bits) {
  for (int i = 0; i < _nLinMax; ++i) _lines[i].clr_style(bits);
  if (bits & 128) _iHighLin = -1;
}
