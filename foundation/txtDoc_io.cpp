// Loading and saving of text documents: the whole file is read into the load buffer in one
// call, cut into lines in one pass and copied into the line array; saving writes the lines
// with their line ends block by block. Files with control characters can be shown as hex dumps.
#include <bit>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "foundation/Message.h"
#include "foundation/fileReg.h"
#include "foundation/fmtC.h"
#include "foundation/lineStyle.h"
#include "foundation/myHeap.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"
#include "platform/Host.h"

namespace {

constexpr long MAX_FILE = 2147483647L;
constexpr int HEX_BYTES = 32;  // bytes per hex dump line

// What the line scan learns of a line for the copy into its record.
constexpr unsigned char LINE_PLAIN = 1;  // printable bytes only: copied without a measure
constexpr unsigned char LINE_CONT = 2;   // begins where a longer file line was cut

// The frame's status-bar value display; nothing without a frame.
int hex_val(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// True when only carriage returns stand between offset j and the line's end.
bool ends_line(const unsigned char* b, long j, long size) {
  while (j < size && b[j] == '\r') ++j;
  return j == size || b[j] == '\n';
}

// True for a carriage return at j that ends a line by itself (old Mac line ends, or one
// left inside a line): one that leads to a line feed is part of a CR LF end.
bool lone_cr(const unsigned char* b, long j, long size) {
  return b[j] == '\r' && !ends_line(b, j, size);
}

// The first byte in [i, stop) below 32 or equal to 127, or stop. Eight bytes a step: a byte
// by byte walk over every line was the dearest part of a load.
long first_ctrl(const unsigned char* b, long i, long stop) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t ONES = 0x0101010101010101ULL, HIGHS = 0x8080808080808080ULL;
    // A borrow can mark bytes above a marked one, never below it: the lowest mark is exact.
    auto marks = [](const unsigned char* p) {
      uint64_t x;
      std::memcpy(&x, p, 8);
      uint64_t y = x ^ (ONES * 127);
      return ((x - ONES * 32) & ~x & HIGHS) | ((y - ONES) & ~y & HIGHS);
    };
    for (; i + 16 <= stop; i += 16) {
      uint64_t lo = marks(b + i), hi = marks(b + i + 8);
      if (lo | hi) return i + (lo ? std::countr_zero(lo) >> 3 : 8 + (std::countr_zero(hi) >> 3));
    }
    for (; i + 8 <= stop; i += 8)
      if (uint64_t m = marks(b + i)) return i + (std::countr_zero(m) >> 3);
  }
  for (; i < stop; ++i)
    if (b[i] < 32 || b[i] == 127) return i;
  return stop;
}

long file_size(const char* name) {
  std::error_code ec;
  auto n = std::filesystem::file_size(name, ec);
  return ec ? -1 : static_cast<long>(n);
}

}  // namespace

// ---- loading ---------------------------------------------------------------------------

int txtDoc::load(const char* name, int report) {
  bool given = name && *name;
  if (!given && !_fileNme[0]) return 0;
  if (!read_file(given ? name : nullptr, report)) return 0;
  if (scan_lines() <= 0) return 0;
  if (_fileType != FT_BIN && bin_2txt()) {
    _modified = 0;
    return 1;
  }
  return bin_2hex() > 0;
}

int txtDoc::read_file(const char* name, int report) {
  if (name && *name && name != _fileNme) mystrcpy(_fileNme, name, PATH_LEN);
  Msg.set_fileNme(_fileNme);
  FILE* fp = fOpen(_fileNme, 2, report);
  if (!fp) return 0;

  if (fseek(fp, 0, SEEK_END)) {
    Msg.err("fseek (END) failed");
    return close_file(fp);
  }
  long size = ftell(fp);
  _fileSize = size > 0 ? size : 0;
  if (fseek(fp, 0, SEEK_SET)) {
    Msg.errf("fseek (SET) failed on {%s}", _fileNme);
    return close_file(fp);
  }
  if (_fileSize == 0) return close_file(fp);
  if (_fileSize >= MAX_FILE) {
    Msg.errf("File (%s) too big to load in memory: %ld > %u bytes", _fileNme, _fileSize,
             2147483647u);
    _fileSize = 0;
    return close_file(fp);
  }
  char* b = static_cast<char*>(myHeap::realloc(_buf, _fileSize));
  if (!b) return close_file(fp);
  _buf = b;
  _bufSize = _fileSize;
  host().advise_bigBlock(_buf, _fileSize);
  if (fread(_buf, 1, static_cast<size_t>(_fileSize), fp) != static_cast<size_t>(_fileSize)) {
    Msg.errf("fread failed on {%s}", _fileNme);
    return close_file(fp);
  }
  close_file(fp);
  return 1;
}

// Counting columns: a tab adds one more than the blanks it can expand to (the loader expands
// up to the next multiple of 8 of the expanded column), other bytes one each, CR none; so the
// count never falls below the width the line will take. The byte whose count reaches the
// limit begins a continuation line, which restarts its count from that byte: first pieces
// thus hold at most 190 columns and continuations 191, however many tabs the line has.
// A line whose last byte reaches 191 fits as it is and is not cut.
int txtDoc::scan_lines() {
  if (_fileSize <= 0) return 0;
  long est = _fileSize / 64 + 80;
  if (est > 2000000000L) est = 2000000000L;
  if (!_linOfs.resize(static_cast<int>(est)) || !_linPlain.resize(static_cast<int>(est))) return 0;
  _bufSize = _fileSize;

  // The first line end tells the file's kind; a save writes every line end alike.
  if (const char* nl =
          static_cast<const char*>(std::memchr(_buf, '\n', static_cast<size_t>(_fileSize))))
    _crlf = nl > _buf && nl[-1] == '\r';
  // A file of CR line ends ends with one too.
  _finalEol = _buf[_fileSize - 1] == '\n' || _buf[_fileSize - 1] == '\r';
  if (_buf[_fileSize - 1] == '\n') --_fileSize;
  if (_fileSize > 0 && _buf[_fileSize - 1] == '\r') --_fileSize;
  if (_fileSize == 0) {
    _buf = static_cast<char*>(myHeap::free(_buf));
    _bufSize = 0;
    _linOfs.free();
    _linPlain.free();
    return 0;
  }

  _maxLen = 0;
  _maxLenStale = 0;
  int nLines = 1;
  *_linOfs.at(1) = 0;
  *_linPlain.at(1) = 0;
  int nExtra = 0;
  int asked = 0;
  int w = 0;  // columns counted in the current line
  int lim = 191;
  const int ask = _fileType == FT_NONE || _fileType == FT_BYNAME || _fileType == FT_UNKNOWN;
  const unsigned char* b = reinterpret_cast<const unsigned char*>(_buf);
  const long size = _fileSize;
  // Enters the start of the next line; the offsets grow by half the estimate when full.
  auto add_line = [&](long ofs) {
    if (nLines + 1 >= _linOfs.nelm()) {
      int grown = _linOfs.nelm() + static_cast<int>(est / 2);
      if (!_linOfs.resize(grown) || !_linPlain.resize(grown)) return false;
    }
    *_linOfs.at(++nLines) = ofs;
    *_linPlain.at(nLines) = 0;
    if ((nLines & 4095) == 0 && prg_tick(0)) sho_lngVal("nLines", nLines);
    return true;
  };

  for (long i = 0; i < size; ++i) {
    if (w == 0 && lim == 191) {
      // A line that fits, of printable bytes, tabs and CRs, needs no walk byte by byte: its
      // columns are counted run by run as the walk would count them, and as they only grow,
      // a count within 191 at the line feed means no byte of it wrapped. Only the first
      // 191 + 17 bytes are looked at; a longer line is left to the walk.
      const long stop = size - i > 191 + 16 ? i + 191 + 17 : size;
      long k = i, e, cols = 0;
      int nTab = 0;
      for (;;) {
        e = first_ctrl(b, k, stop);
        cols += e - k;
        if (e == stop || cols > 191 || (b[e] != '\t' && b[e] != '\r') || lone_cr(b, e, size))
          break;
        if (b[e] == '\t') {
          cols += 9 - (cols & 7);
          ++nTab;
        }
        k = e + 1;
      }
      bool nl = e < stop && (b[e] == '\n' || lone_cr(b, e, size));
      if ((nl || (e == size && e - i <= 191 + 16)) && cols <= 191) {
        if (cols > _maxLen) _maxLen = static_cast<int>(cols);
        *_linPlain.at(nLines) = nTab == 0 ? LINE_PLAIN : 0;
        if (!nl) break;
        i = e;  // the line feed: the next line starts behind it
        if (!add_line(e + 1)) return 0;
        continue;
      }
    }
    unsigned char c = b[i];
    long next;
    if (c == '\n' || lone_cr(b, i, size)) {
      if (w > _maxLen) _maxLen = w;
      w = 0;
      lim = 191;
      next = i + 1;
    } else if (c == '\r') {
      continue;
    } else {
      w += c == '\t' ? 9 - (w & 7) : 1;
      // A CR behind the byte ends the line either way (CR LF, or a CR alone).
      const bool lastByte = i + 1 == size || b[i + 1] == '\n' || b[i + 1] == '\r';
      if (w >= lim && !(w <= 191 && lastByte)) {
        w = c == '\t' ? 9 : 1;
        lim = 192;
        _maxLen = 191;
        ++nExtra;
        next = i;
      } else {
        next = -1;
      }
    }
    if (next >= 0 && !add_line(next)) return 0;
    if (next == i) *_linPlain.at(nLines) = LINE_CONT;
    if (((c < 32 && (c < '\t' || c > '\r')) || c == 127) && ask && !asked) {
      asked = 1;  // asked once per load, whatever the answer
      Msg.set_iLin(nLines - 1);
      Msg.set_iCol(static_cast<int>(i - *_linOfs.at(nLines)));
      if (Msg.confirmf("line %d: non-printable char (decimal %d) found, convert to hexadecimal ?",
                       nLines, c) == boxAns::YES) {
        _fileType = FT_BIN;
        break;
      }
    }
  }
  *_linOfs.at(nLines + 1) = _fileSize;
  _linOfs.resize(nLines + 1);
  _linPlain.resize(nLines + 1);
  Msg.set_iLin(nLines - 1);

  if (_fileType != FT_BIN && nExtra > 0) {
    snprintf(msgBuf, MSGBUF_LEN, "%d extra lines for wrap to max %d chars per line", nExtra, 191);
    Msg.txt();
  }
  return nLines;
}

// Makes room for exactly n records (a large block advised to the host as filled whole), leaving the new records for bin_2txt to
// fill whole: a million records take 200 MB, and building them twice (empty, then with their
// text) doubles the dearest part of a load. Small arrays grow the ordinary way.
int txtDoc::take_lines(int n) {
  long long bytes = static_cast<long long>(n) * static_cast<long long>(sizeof(myString));
  if (bytes < (8LL << 20)) return grow_lines(n - _nLinMax);
  void* p =
      bytes <= myHeap::MAX_REQUEST ? myHeap::realloc(_lines, static_cast<long>(bytes)) : nullptr;
  if (!p) {
    Msg.errf("Allocation of [%ld] more lines failed for file {%s}", static_cast<long>(n - _nLinMax),
             _fileNme);
    return 0;
  }
  long long old = static_cast<long long>(sizeof(myString)) * _nLinMax;
  _lines = static_cast<myString*>(p);
  host().advise_bigBlock(_lines + _nLinMax, bytes - old);
  _nLinMax = n;
  _nBytLin = static_cast<long>(bytes);
  return 1;
}

int txtDoc::bin_2txt() {
  int n = _linOfs.nelm() - 1;
  if (n <= 0) return 0;
  if (_nLinMax < n && !take_lines(n)) {
    Msg.err("File too big");
    return 0;
  }
  _maxLen = 0;
  const long* ofs = _linOfs.at(1);  // ofs[k] is the offset of line k + 1
  const unsigned char* plain = _linPlain.nelm() > n ? _linPlain.at(1) : nullptr;
  for (int i = 0; i < n; ++i) {  // writes every field: the records may be raw storage
    const char* p = _buf + ofs[i];
    long len = ofs[i + 1] - ofs[i];
    const unsigned char mark = plain ? plain[i] : 0;
    int style = STY_PLAIN;
    if (mark & LINE_CONT) style |= STY_WRAPPED;
    // The text ends at a zero byte: the line is marked, so that a scanner can say so.
    if (!(mark & LINE_PLAIN) && std::memchr(p, 0, static_cast<size_t>(len))) style |= STY_NULBYTE;
    while (len > 0 && (p[len - 1] == '\r' || p[len - 1] == '\n' || p[len - 1] == 0)) --len;
    myString& s = _lines[i];
    char* d = s.line();
    int l;
    if ((mark & LINE_PLAIN) && len <= myString::MAXLEN) {
      // No zero byte, no tab: nothing to measure. Whole 16-byte pieces (the record has room
      // for them) while the buffer has them; a copy sized per line was a string move each.
      if (ofs[i] + LINE_LEN <= _bufSize)
        for (long k = 0; k < len; k += 16) std::memcpy(d + k, p + k, 16);
      else
        std::memcpy(d, p, static_cast<size_t>(len));
      l = static_cast<int>(len);
    } else {
      if (len > myString::MAXLEN)
        mystrncpy(d, p, static_cast<int>(len), LINE_LEN);
      else {
        std::memcpy(d, p, static_cast<size_t>(len));
        d[len] = 0;
      }
      l = static_cast<int>(strnlen(d, LINE_LEN));  // a zero byte inside ends the text
      // The column a tab stood at, for the readers of fixed columns, which it shifts.
      if (const char* t = static_cast<const char*>(std::memchr(d, '\t', static_cast<size_t>(l)))) {
        const int col = static_cast<int>(t - d) < 255 ? static_cast<int>(t - d) : 255;
        style |= STY_TAB | (col << 20);
        expand_tabs(d, &l, LINE_LEN);
      }
    }
    s.set_len(l);
    s.set_style(style);
    s.set_iBlc(0);
    if (l > _maxLen) _maxLen = l;
    if (i % 500 == 0 && get_frmPtr() && prg_tick(0)) sho_lngVal("2 txt", i);
  }
  for (int i = n; i < _nLin; ++i) _lines[i] = myString();  // the rest of a longer old text
  _nLin = n;
  _maxLenStale = 0;
  sho_lngVal("Read", n);
  return 1;
}

int txtDoc::bin_2hex() {
  if (!_buf || _bufSize <= 0) return 0;
  time_t t0 = time(nullptr);
  char* ext = find_ext(_fileNme);
  if (ext) {
    *ext = 0;
    mystrcat(_fileNme, ".bin", PATH_LEN);
  }
  _fileType = FT_HEX;
  long nHex = (_bufSize + HEX_BYTES - 1) / HEX_BYTES;
  if (nHex > _nLinMax && !grow_lines(static_cast<int>(nHex - _nLinMax))) return 0;

  int wOfs = 1;
  for (long v = _bufSize; v >= 16; v /= 16) ++wOfs;
  const unsigned char* b = reinterpret_cast<const unsigned char*>(_buf);
  int nOld = _nLin;
  _nLin = 0;
  _maxLen = 0;
  for (long ofs = 0; ofs < _bufSize; ofs += HEX_BYTES) {
    long end = ofs + HEX_BYTES < _bufSize ? ofs + HEX_BYTES : _bufSize;
    char hex[96], txt[HEX_BYTES + 1];
    int h = 0, k = 0;
    for (long j = ofs; j < end; j += 2) {
      if (j + 1 < end)
        h += snprintf(hex + h, sizeof(hex) - h, " %02X%02X", b[j], b[j + 1]);
      else
        h += snprintf(hex + h, sizeof(hex) - h, " %02X", b[j]);
      if (((j - ofs) / 2) % 4 == 3) hex[h++] = ' ';
    }
    hex[h] = 0;
    for (long j = ofs; j < end; ++j) txt[k++] = is_print(b[j]) ? static_cast<char>(b[j]) : '.';
    txt[k] = 0;
    myString& s = _lines[_nLin++];
    int l = snprintf(s.line(), LINE_LEN, "%*lX:%-84s; %s", wOfs, static_cast<unsigned long>(ofs),
                     hex, txt);
    s.set_len(l < LINE_LEN ? l : myString::MAXLEN);
    s.set_style(STY_PLAIN);
    s.set_iBlc(0);
    if (s.len() > _maxLen) _maxLen = s.len();
    if (prg_tick(0)) sho_lngVal("offset", ofs);
  }
  for (int i = _nLin; i < nOld; ++i) _lines[i] = myString();
  _maxLenStale = 0;
  Msg.infof("conversion in: %3.2f seconds", difftime(time(nullptr), t0));
  set_modified(1);
  return _nLin;
}

// ---- saving ----------------------------------------------------------------------------

// A document that spilled its oldest lines to its own file keeps them there: the save writes
// the remaining lines behind the spilled part instead of over it.
int txtDoc::save(const char* name) {
  int ok = _fileType == FT_HEX ? hex_2bin() : 1;
  if (!ok) return 0;
  bool own = !name || !*name || !std::strcmp(name, _fileNme);
  if (_spilled && own && _fileType != FT_HEX) {
    if (_spillEnd < 0) {
      long n = file_size(_fileNme);
      _spillEnd = n > 0 ? n : 0;
    }
    if (_spillEnd > 0) {
      std::error_code ec;
      std::filesystem::resize_file(_fileNme, static_cast<uintmax_t>(_spillEnd), ec);
      if (ec) {
        Msg.errf("file %s: failed to keep its spilled lines", _fileNme);
        return 0;
      }
      FILE* fp = fOpen(_fileNme, 0, 1);
      if (!fp) return 0;
      ok = save_bytes(fp, _fileNme);
      close_file(fp);
      if (!ok) return 0;
      set_modified(0);
      return 1;
    }
  }
  if (!write_file(name)) return 0;
  set_modified(0);
  return 1;
}

// The lines go out through a bounded block: a copy of the whole text first would be as
// large as the file, all fresh memory for the kernel to clear.
int txtDoc::save_text(FILE* fp, const char* nm) {
  const char* eol = get_eol();
  const long nEol = static_cast<long>(std::strlen(eol));
  long len = 0;
  for (int i = 0; i < _nLin; ++i) len += _lines[i].len();
  if (_nLin == 0 || (_nLin == 1 && len == 0)) {
    _fileSize = 0;
    return fFlushOk(fp);
  }
  const int nEnds = _finalEol ? _nLin : _nLin - 1;
  len += nEol * nEnds;
  _fileSize = len;
  std::vector<char> buf(static_cast<size_t>(PUT_BLOCK));
  char* blk = buf.data();
  long used = 0, put = 0;
  bool failed = false;
  auto out = [&] {
    size_t n = fwrite(blk, 1, static_cast<size_t>(used), fp);
    put += static_cast<long>(n);
    failed = n != static_cast<size_t>(used);
    used = 0;
  };
  for (int i = 0; i < _nLin && !failed; ++i) {
    if (used + LINE_LEN + nEol > PUT_BLOCK) out();
    int l = _lines[i].len();
    std::memcpy(blk + used, _lines[i].line(), static_cast<size_t>(l));
    used += l;
    if (i < nEnds) {
      std::memcpy(blk + used, eol, static_cast<size_t>(nEol));
      used += nEol;
    }
  }
  if (!failed && used) out();
  if (put != len) Msg.errf("file %s: failed to write %ld chars", nm, len - put);
  return put == len && fFlushOk(fp);
}

// The text, or the bytes of a hex dump that hex_2bin rebuilt.
int txtDoc::save_bytes(FILE* fp, const char* nm) {
  if (_fileType != FT_HEX) return save_text(fp, nm);
  size_t n = _bufSize > 0 ? fwrite(_buf, 1, static_cast<size_t>(_bufSize), fp) : 0;
  if (n != static_cast<size_t>(_bufSize)) {
    Msg.errf("file %s: failed to write %ld chars", nm, _bufSize - static_cast<long>(n));
  }
  return n == static_cast<size_t>(_bufSize) && fFlushOk(fp);
}

// Each line's bytes go to the offset written at its start, so a line cut short leaves zeros
// in its own place and shifts nothing after it; a line without a readable offset follows the
// previous one.
int txtDoc::hex_2bin() {
  if (_fileType != FT_HEX) {
    Msg.bug("hex_2bin needs FT_HEX");
    return 0;
  }
  time_t t0 = time(nullptr);
  if (_bufSize > 0) std::memset(_buf, 0, static_cast<size_t>(_bufSize));
  long pos = 0;
  int nStored = 0;
  for (int i = 0; i < _nLin; ++i) {
    const char* s = _lines[i].line();
    const char* colon = std::strchr(s, ':');
    const char* p = colon ? colon + 1 : s;
    if (colon) {
      const char* q = s;
      while (*q == ' ') ++q;
      long ofs = 0;
      int nDig = 0;
      for (; q < colon && hex_val(*q) >= 0 && nDig < 9; ++q, ++nDig) ofs = ofs * 16 + hex_val(*q);
      if (q == colon && nDig > 0 && nDig < 9) pos = ofs;
    }
    for (int k = 0; k < HEX_BYTES && pos < _bufSize; ++k) {
      while (*p == ' ') ++p;
      int hi = hex_val(p[0]), lo = hi >= 0 ? hex_val(p[1]) : -1;
      if (lo < 0) break;
      _buf[pos++] = static_cast<char>(hi * 16 + lo);
      ++nStored;
      p += 2;
    }
  }
  Msg.infof("conversion in: %3.2f seconds", difftime(time(nullptr), t0));
  return nStored;
}

int txtDoc::write_file(const char* name) {
  const char* nm = name && *name ? name : _fileNme;
  FILE* fp = fOpen(nm, 6, 1);
  if (!fp) return 0;
  int ok = save_bytes(fp, nm);
  close_file(fp);
  return ok;
}

int txtDoc::close_file(FILE*& fp) {
  if (fp) fClose(fp);
  fp = nullptr;
  return 0;
}
