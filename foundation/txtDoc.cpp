// The text document's structure: construction and destruction, names, read access to the
// lines, the block and word at the cursor, and the links to its windows, frame and model.
#include "foundation/txtDoc.h"

#include <cctype>
#include <cstring>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/desk/dlgSvc.h"
#include "foundation/docSlots.h"
#include "foundation/fileReg.h"
#include "foundation/myHeap.h"
#include "foundation/myMath.h"
#include "foundation/strFun.h"
#include "platform/Host.h"

namespace {

txtDocHooks noHooks;
const txtDocHooks* curHooks = &noHooks;

// The saver that Message::abort uses for every modified document in the frame's slots:
// mode 5 keeps the file on disk as its "~" backup, then the document rewrites it.
int save_withBackup(txtDoc* d) {
  if (!d || !d->is_modified()) return 0;
  // A document that spilled lines keeps them in its file, and its first spill already made
  // the backup: a second one would move the spilled lines away.
  if (!d->is_spilled()) {
    FILE* f = fOpen(d->get_fileName(), 5, 1);
    if (f) fClose(f);
  }
  return d->save(nullptr);
}

bool is_white(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Cuts a number (at most 9 digits) from the end of s; 1 and its value when there was one.
int cut_trailNum(char* s, int* val) {
  int n = static_cast<int>(std::strlen(s));
  int e = n;
  while (e > 0 && std::isdigit(static_cast<unsigned char>(s[e - 1]))) --e;
  if (e == n || n - e > 9) return 0;
  int v = 0;
  for (int i = e; i < n; ++i) v = v * 10 + (s[i] - '0');
  s[e] = 0;
  *val = v;
  return 1;
}

void cut_trailBlanks(char* s) {
  int n = static_cast<int>(std::strlen(s));
  while (n > 0 && s[n - 1] == ' ') s[--n] = 0;
}

}  // namespace

void install_txtDoc() { set_docSaver(&save_withBackup); }

void set_txtDocHooks(const txtDocHooks* hooks) { curHooks = hooks ? hooks : &noHooks; }
const txtDocHooks& get_txtDocHooks() { return *curHooks; }

// ---- construction ----------------------------------------------------------------------

txtDoc::txtDoc(const char* name, ulkFrm* frm, int report, int fileType)
    : _goLin(1),
      _ownFrm(frm),
      _modPtr(nullptr),
      _spilled(0),
      _modified(0),
      _fileType(fileType),
      _numTxtWin(0),
      _numPltWin(0),
      _nBytLin(0),
      _lines(nullptr),
      _nLinMax(0),
      _nLin(0),
      _iCurCol(0),
      _iCurLin(0),
      _blk{0, 0, 0, 0},
      _maxLen(0),
      _maxLenStale(1),
      _iHighLin(-1),
      _nFound(0),
      _fndSkip(0),
      _fileSize(0),
      _bufSize(0),
      _buf(nullptr),
      _spillEnd(-1),
      _crlf(1),
      _finalEol(0) {
  std::memset(&_FRDDasn, 0, sizeof(_FRDDasn));
  _FRDDasn._forward = 1;
  _FRDDasn._prompt = 1;
  _FRDDasn._mode = 'F';
  _fileNme[0] = 0;
  open(name, report);
}

void txtDoc::open(const char* name, int report) {
  _spilled = 0;
  _numTxtWin = _numPltWin = 0;
  _nLin = 0;
  _iCurCol = _iCurLin = 0;
  std::memset(_blk, 0, sizeof(_blk));
  _maxLen = 0;
  _iHighLin = -1;
  mystrcpy(_fileNme, name ? name : "noname", PATH_LEN);

  if (_fileType == FT_BYNAME) {
    int t = ::get_fileType(_fileNme);
    if (is_modelType(t)) _fileType = t;
  }
  _untitled = report == DOC_NEW;
  if (_fileType == FT_MSG || _fileType == FT_OUT) return;
  // A file that happens to lie under a new document's name is not the new document.
  if (!name || _untitled) return;
  if (load(nullptr, report)) return;
  if (report && _fileSize > 0) {
    Msg.warnf("Cannot read file {%s}", _fileNme);
  }
}

txtDoc::~txtDoc() {
  // A batch run never rewrites the model it was given.
  if (_modified && is_batchRun() && is_modelType(_fileType)) _modified = 0;
  if (_modified) {
    if (!is_batchRun() && std::strcmp(_fileNme, "msg.log") && !std::strstr(_fileNme, "ulk.ini")) {
      Msg.infof("saving {%s}", _fileNme);
    }
    save(nullptr);
  }
  _lines = static_cast<myString*>(myHeap::free(_lines));
  _buf = static_cast<char*>(myHeap::free(_buf));
  _nLin = _nLinMax = 0;
  _nBytLin = 0;
  _bufSize = _fileSize = 0;
  _iCurCol = _iCurLin = 0;
  _fileNme[0] = 0;
  _linOfs.free();
  _linPlain.free();
}

void txtDoc::set_fileName(const char* name) {
  if (!name || !*name) return;
  mystrcpy(_fileNme, name, PATH_LEN);
  _fileType = ::get_fileType(_fileNme);
  _untitled = 0;
}

const char* txtDoc::saveAs_start() const { return _untitled ? get_outDir() : _fileNme; }

char* txtDoc::get_sFileType(char* dest) const { return str_fileType(_fileType, dest); }

void txtDoc::set_modified(int flag) {
  _modified = flag;
  if (flag && _modPtr && _fileType >= FT_FEMAP && _fileType <= FT_STRUCAD && curHooks->set_scanned)
    curHooks->set_scanned(_modPtr, 0);
}

// ---- line access -----------------------------------------------------------------------

myString* txtDoc::line_at(int jLin, const char* label) {
  if (_nLin <= 0 || !_lines) return nullptr;
  limit_range(jLin, 0, _nLin - 1, label);
  return _lines + jLin;
}

char* txtDoc::get_sLin(int jLin) {
  myString* s = line_at(jLin, "txtDoc::get_sLin");
  return s ? s->line() : nullptr;
}

char* txtDoc::get_sLin(int jLin, int* len, int* style) {
  myString* s = _fileNme[0] ? line_at(jLin, "txtDoc::get_sLin") : nullptr;
  if (len) *len = s ? s->len() : 0;
  if (style) *style = s ? s->get_style() : 0;
  return s ? s->line() : nullptr;
}

int txtDoc::get_len(int jLin) {
  myString* s = line_at(jLin, "txtDoc::get_len( jLin)");
  return s ? s->len() : 0;
}

int txtDoc::get_style(int jLin) {
  myString* s = line_at(jLin, "txtDoc::get_style");
  return s ? s->get_style() : 0;
}

myString* txtDoc::get_strPtr(int jLin) { return line_at(jLin, "txtDoc::get_strPtr"); }

char* txtDoc::get_curLin() {
  if (_nLin <= 0 || !_lines) return nullptr;
  limit_range(_iCurLin, 0, _nLin - 1, "txtDoc::get_curLin");
  return _lines[_iCurLin].line();
}

int txtDoc::get_curStyle() {
  if (_nLin <= 0 || !_lines) return 0;
  limit_range(_iCurLin, 0, _nLin - 1, "txtDoc::get_curStyle");
  return _lines[_iCurLin].get_style();
}

int txtDoc::get_curBlc() {
  if (_nLin <= 0 || !_lines) return 0;
  limit_range(_iCurLin, 0, _nLin - 1, "txtDoc::get_curBlc");
  return _lines[_iCurLin].get_iBlc();
}

int txtDoc::lastLin_empty() const { return _nLin > 0 && _lines && _lines[_nLin - 1].len() == 0; }

int txtDoc::get_maxLen() {
  if (_nLin <= 0 || _maxLenStale) {
    _maxLen = 0;
    for (int i = 0; i < _nLin; ++i)
      if (_lines[i].len() > _maxLen) _maxLen = _lines[i].len();
    _maxLenStale = 0;
  }
  return _maxLen;
}

int txtDoc::has_block() {
  int w = _blk[2] - _blk[0], h = _blk[3] - _blk[1];
  if (w == 0 || h == 0) return 0;
  if (w > 0 && h > 0) return 1;
  if (w < 0) iSwap(_blk[0], _blk[2]);
  if (h < 0) iSwap(_blk[1], _blk[3]);
  if (_blk[0] < 0) _blk[0] = 0;
  if (_blk[1] < 0) _blk[1] = 0;
  if (_blk[3] > _nLin) _blk[3] = _nLin;
  return 1;
}

char* txtDoc::get_sLinBlk(int jLin, int* len) {
  if (len) *len = 0;
  if (!has_block()) return nullptr;
  myString* s = line_at(jLin, "txtDoc::get_sLinBlk");
  if (!s || s->len() <= _blk[0]) return nullptr;
  int n = s->len() - _blk[0];
  if (n > _blk[2] - _blk[0]) n = _blk[2] - _blk[0];
  if (len) *len = n;
  return s->line() + _blk[0];
}

int txtDoc::get_blkStr(char* dest) {
  if (!dest || !has_block()) return 0;
  int n = 0;
  const char* p = get_sLinBlk(_blk[1], &n);
  if (n > 127) n = 127;
  if (p) std::memcpy(dest, p, static_cast<size_t>(n));
  dest[p ? n : 0] = 0;
  return 1;
}

char txtDoc::get_word(char* dest) {
  if (!dest) return 0;
  dest[0] = 0;
  if (_iCurLin < 0 || _iCurLin >= _nLin || _iCurCol < 0) return 0;
  const myString& s = _lines[_iCurLin];
  if (_iCurCol >= s.len()) return 0;
  const char* p = s.line() + _iCurCol;
  if (is_white(*p)) return 0;
  int n = 0;
  while (n < 127 && p[n] && p[n] != ',' && !is_white(p[n]) &&
         is_print(static_cast<unsigned char>(p[n])))
    ++n;
  std::memcpy(dest, p, static_cast<size_t>(n));
  dest[n] = 0;
  return dest[0];
}

// Reads a report prefix such as "Error (frame.i 12, 5):" back into file, 0-based line and
// 1-based column, so that a click on a log line can open the input at that place.
int txtDoc::get_msgRef(int iLin, char* fileOut, int* linOut, int* colOut, int mask) {
  if (!fileOut) return 0;
  fileOut[0] = 0;
  if (iLin < 0 || iLin >= _nLin || !(_lines[iLin].get_style() & mask)) return 0;
  const char* s = _lines[iLin].line();
  const char* open = std::strchr(s, '(');
  const char* close = std::strstr(s, "):");
  if (!open || !close || close - open < 2) return 0;

  char ref[PATH_LEN];
  mystrncpy(ref, open + 1, static_cast<int>(close - open - 1), PATH_LEN);
  int col = 1, lin = 0;
  if (std::strchr(ref, ',')) {
    int n = static_cast<int>(std::strlen(ref));
    char save[PATH_LEN];
    std::memcpy(save, ref, static_cast<size_t>(n + 1));
    cut_trailBlanks(ref);
    if (cut_trailNum(ref, &col)) {
      cut_trailBlanks(ref);
      n = static_cast<int>(std::strlen(ref));
      if (n > 0 && ref[n - 1] == ',') ref[n - 1] = 0;
    } else {
      std::memcpy(ref, save, static_cast<size_t>(n + 1));
      col = 1;
    }
  }
  cut_trailBlanks(ref);
  if (!cut_trailNum(ref, &lin)) return 0;
  cut_trailBlanks(ref);
  if (!ref[0] || lin < 1) return 0;
  mystrcpy(fileOut, ref, PATH_LEN);
  if (linOut) *linOut = lin - 1;
  if (colOut) *colOut = col;
  return 1;
}

// ---- window links ----------------------------------------------------------------------

txtWin* txtDoc::new_txtWin() {
  txtWin* w = curHooks->make_txtWin ? curHooks->make_txtWin(this, _ownFrm) : nullptr;
  if (w && !(curHooks->create_txtWin && curHooks->create_txtWin(w)))
    Msg.errBox("Could not create text window");
  return w;
}

pltWin* txtDoc::new_pltWin() {
  pltWin* w = curHooks->make_pltWin ? curHooks->make_pltWin(this, _ownFrm) : nullptr;
  if (!w) {
    Msg.errBox("Could not create plot window");
    return nullptr;
  }
  if (curHooks->create_pltWin) curHooks->create_pltWin(w);
  return w;
}

namespace {
// Windows count themselves out only while the frame stands; while a frame is being torn down
// its documents go with it. A host without any frame has window objects that only count.
bool counting_out() { return !host().has_frame() || get_frmPtr(); }
}  // namespace

void txtDoc::dec_numTxtWin() {
  if (!counting_out()) return;
  if (_numTxtWin <= 0) {
    Msg.bug("txtDoc::dec_numTxtWin: _numTxtWin== 0");
    _numTxtWin = 0;
    return;
  }
  --_numTxtWin;
  close_ifUnused();
}

void txtDoc::dec_numPltWin() {
  if (!counting_out()) return;
  if (_numPltWin <= 0) {
    Msg.bug("txtDoc::dec_numPltWin: _numPltWin== 0");
    _numPltWin = 0;
    return;
  }
  --_numPltWin;
  close_ifUnused();
}

void txtDoc::close_ifUnused() {
  if (_numTxtWin || _numPltWin || _fileType == FT_MSG) return;
  ulkFrm* frm = get_frmPtr();
  if (!_modified && curHooks->reg_recFil) curHooks->reg_recFil(frm, _fileNme);
  // The frame may delete this document here: nothing of it is touched afterwards.
  if (curHooks->close_unused) curHooks->close_unused(frm);
}

int txtDoc::query_save() {
  if (!_modified || (!_closingAll && _numTxtWin + _numPltWin != 1)) return 1;
  if (is_batchRun() && is_modelType(_fileType)) return 1;  // a batch run keeps its input as given
  // A new document has no file to be saved to: it is asked a name first.
  const int noname = _fileType != FT_MSG && !is_batchRun() && _untitled;
  if (!noname &&
      (is_batchRun() || _fileType == FT_MSG || _fileType == FT_INI || _fileType == FT_OUT)) {
    save(nullptr);
    return 1;
  }
  int ans = Msg.confirmf("%s has changed. Save file before closing?", _fileNme);
  if (ans == boxAns::YES && noname) {
    char to[PATH_LEN];
    const int named = curHooks->ask_saveAs ? curHooks->ask_saveAs(this, to, PATH_LEN)
                                           : ask_saveName(saveAs_start(), to, PATH_LEN);
    if (!named) return 0;
    set_fileName(to);
  }
  // A Yes whose save failed keeps the window: closing would drop the edits unsaved.
  if (ans == boxAns::YES) return save(nullptr);
  if (ans == boxAns::NO) {
    _modified = 0;
    return 1;
  }
  return 0;
}
