// The text document: one open file held as an array of fixed lines, with its name, type,
// cursor, block, window counts and the load buffer the lines were cut from. Every input file,
// output listing, the message log and settings file lives in one.
#pragma once

#include <cstdio>

#include "foundation/Global.h"
#include "foundation/genvec.h"
#include "foundation/myString.h"

class Model;
class txtDoc;
class ulkFrm;
class txtWin;
class pltWin;

// Settings of the Find/Replace dialog, kept at the head of each document.
struct FRDDasn {
  char _sFnd[128];
  char _sRep[128];
  char _sInc[128];  // a matching line must also hold this
  char _sExc[128];  // ... and must not hold this
  int _forward, _backward, _global;
  int _case;
  int _word;
  int _prompt;
  char _mode;  // 'F' find, 'R' replace
  int _all;    // the dialog closed by Change All: replace every match
};

// What a document needs of the windows, the frame and the model, installed by those layers
// (the GUI, the model module). Headless nothing is installed: no window can be made, the
// frame's recent-file list and clean-up are skipped and a model is never told.
struct txtDocHooks {
  txtWin* (*make_txtWin)(txtDoc* doc, ulkFrm* parent) = nullptr;  // the object, null when not made
  int (*create_txtWin)(txtWin* win) = nullptr;                    // its window; 0 on failure
  pltWin* (*make_pltWin)(txtDoc* doc, ulkFrm* parent) = nullptr;
  int (*create_pltWin)(pltWin* win) = nullptr;
  void (*reg_recFil)(ulkFrm* frm, const char* name) = nullptr;  // the frame's recent files
  void (*close_unused)(ulkFrm* frm) = nullptr;  // may delete the document that asked
  void (*set_scanned)(Model* m, int flag) = nullptr;
  void (*upd_txtWins)(ulkFrm* frm, txtDoc* doc) = nullptr;  // repaint the document's windows
  // Told before (1) and after (0) a line array grows: the step is shared by every writer of
  // the document, and the run bench times it apart from the report that happens to write.
  void (*growing)(int start) = nullptr;
  // The name a new document is saved under, asked of the user; 0 for none (the frame's checks
  // the name against the files open in it). Without it the Save As dialog is asked alone.
  int (*ask_saveAs)(const txtDoc* d, char* out, int outLen) = nullptr;
};
// The report flag that makes a new document: it reads no file, whatever lies under its name,
// and is saved only under a name of its own.
constexpr int DOC_NEW = -1;
// Installs hooks (not owned; must outlive their use); null puts back the empty table.
void set_txtDocHooks(const txtDocHooks* hooks);
const txtDocHooks& get_txtDocHooks();
// Start-up of the text documents: gives the registry (docSlots) the saver it uses on an abort.
// Called by install_all.
void install_txtDoc();

// Helpers of the search (txtDoc_find.cpp). A character code is "0x" and two hex digits.
int get_hexChr(const char* txt, char* c);
int is_hexTxt(const char* txt);  // empty, or only blanks, digits and A to F
// Two upper-case hex digits per byte, a blank after every second byte but the last.
char* to_hexTxt(const char* txt, char* dest, int size);
// The hex digits behind the first ":" of a hex dump line, cut at ";", blanks squeezed;
// dest holds LINE_LEN characters.
char* get_hexPart(const char* txt, char* dest);
char* squeeze_blanks(char* txt);

class txtDoc {
 public:
  // ---- construction, names, links (txtDoc.cpp) ----
  txtDoc(const char* name, ulkFrm* frm, int report, int fileType);
  ~txtDoc();
  txtDoc(const txtDoc&) = delete;
  txtDoc& operator=(const txtDoc&) = delete;

  // The document takes the name, and its file: a new document is one no more.
  void set_fileName(const char* name);
  // A new document (DOC_NEW): no file of its own yet.
  int is_untitled() const { return _untitled; }
  // Where Save As starts: the document's name, for a new one the last folder saved to with
  // the name field empty.
  const char* saveAs_start() const;
  void set_fileType(int type) { _fileType = type; }
  const char* get_fileName() const { return _fileNme; }
  int get_fileType() const { return _fileType; }
  char* get_sFileType(char* dest) const;
  void set_model(Model* m) { _modPtr = m; }
  Model* get_model() const { return _modPtr; }
  ulkFrm* get_ownFrm() const { return _ownFrm; }
  void set_modified(int flag);
  int is_modified() const { return _modified; }
  int is_spilled() const { return _spilled; }
  // The program's help: read, searched and copied from, never changed.
  int is_readOnly() const { return _fileType == FT_HELP; }

  // ---- line access (txtDoc.cpp); line indexes are clamped into the document ----
  int get_nLin() const { return _nLin; }
  int get_nLinMax() const { return _nLinMax; }
  char* get_sLin(int jLin);
  char* get_sLin(int jLin, int* len, int* style);
  int get_len(int jLin);
  int get_style(int jLin);
  myString* get_strPtr(int jLin);
  char* get_curLin();
  int get_curStyle();
  int get_curBlc();
  int lastLin_empty() const;
  int get_maxLen();
  int has_block();
  char* get_sLinBlk(int jLin, int* len);
  int get_blkStr(char* dest);
  char get_word(char* dest);
  int get_msgRef(int iLin, char* fileOut, int* linOut, int* colOut, int mask);

  int get_iCurLin() const { return _iCurLin; }
  int get_iCurCol() const { return _iCurCol; }
  void set_blk(int left, int top, int right, int bottom) {
    _blk[0] = left;
    _blk[1] = top;
    _blk[2] = right;
    _blk[3] = bottom;
  }
  const int* get_blk() const { return _blk; }
  int get_iHighLin() const { return _iHighLin; }
  int get_nFound() const { return _nFound; }
  void set_nFound(int n) { _nFound = n; }
  FRDDasn& get_FRDDasn() { return _FRDDasn; }
  int get_goLin() const { return _goLin; }
  void set_goLin(int n) { _goLin = n; }

  // ---- window links (txtDoc.cpp) ----
  txtWin* new_txtWin();
  pltWin* new_pltWin();
  void inc_numTxtWin() { ++_numTxtWin; }
  void inc_numPltWin() { ++_numPltWin; }
  void dec_numTxtWin();
  void dec_numPltWin();
  int get_numTxtWin() const { return _numTxtWin; }
  int get_numPltWin() const { return _numPltWin; }
  void close_ifUnused();
  // The save question of the document's last window: 1 when the window may close. A new
  // document gets a name of its own before it is saved.
  int query_save();
  // While the frame closes all windows, each of them asks as the document's last one: the
  // question comes before any of its windows has gone.
  void set_closingAll(int on) { _closingAll = on; }
  int is_closingAll() const { return _closingAll; }

  // ---- loading and saving, hex view (txtDoc_io.cpp) ----
  int load(const char* name, int report);
  int read_file(const char* name, int report);
  int scan_lines();
  int bin_2txt();
  int bin_2hex();
  int save(const char* name);
  // Bytes a save gathers before each write.
  static constexpr long PUT_BLOCK = 64 * 1024;
  int save_text(FILE* fp, const char* nm);
  int save_bytes(FILE* fp, const char* nm);
  int hex_2bin();
  int write_file(const char* name);
  int close_file(FILE*& fp);
  long get_fileSize() const { return _fileSize; }
  long get_bufSize() const { return _bufSize; }
  // The line end a save writes: the one of the file as read ("\r\n" or "\n"), behind every
  // line when the file ended with one. A document not read from a file writes "\r\n"
  // between its lines and none behind the last.
  const char* get_eol() const { return _crlf ? "\r\n" : "\n"; }
  int get_finalEol() const { return _finalEol; }
  const char* get_buf() const { return _buf; }

  // ---- editing and report writer (txtDoc_edit.cpp) ----
  int add_txt(const char* txt, int style);
  int app_txt(const char* txt);
  void clear();
  void trunc_lines(int iLin);
  void trim_lines();
  int is_full(int n) const;
  int grow_lines(int n);
  void upd_maxLen(int oldLen, int newLen);
  void set_maxLen(int n) { _maxLen = n; }
  void set_maxLenStale(int flag) { _maxLenStale = flag; }
  void add_linStm(int iBlc, int* iLin, int* iEnd, const char* txt);

  int replaceChars(char c, int n);
  int ins_chars(char c, int n, int jLin = -1, int iCol = -1);
  int ins_tab();
  int del_chars(int n);
  int backSpace(int* n);
  int join_nxtLin();
  int insertLine(int iLin = -1);
  int ins_str(int iCol, int jLin, int n, const char* txt);
  int ovr_str(int iCol, int jLin, int n, const char* txt);
  int del_lines(int setCol0, int iFirst, int count);
  int del_block();

  int go_lin(int jLin, int iCol, int mode);
  int go_lastLin(int toEnd);
  int go_prvLin();
  int go_nxtLin();
  int go_col(int iCol);
  int go_lastCol();
  int go_prvCol();
  int go_nxtCol();
  void set_curPos(int* iCol, int* iLin);
  // Puts the cursor without padding its line or touching the highlight: the column into 0 to
  // 190, the line into the document.
  void set_iCur(int iCol, int iLin);
  void dec_iCol();
  void dec_iLin();
  int prv_wordCol();
  void set_msgPos();
  void sho_curPos();

  int set_style(int jLin, int style);
  int add_style(int jLin, int bits);
  void set_styleAll(int style);
  void clr_styleAll(int bits);

  // A cap on the records of every document's line array (0: memory alone limits it); a full
  // document at the cap spills its oldest lines to its file as when memory runs out.
  static void set_maxLines(long n);
  // Grows the array until it holds more than nNeed records; 0 when it cannot.
  int ensure_lines(int nNeed);
  // Writes the oldest n lines to the document's file and removes them; the number written.
  int spill_lines(int n);
  // An empty line at iLin, the lines from there on one down; 0 when there is no room.
  int ins_emptyLine(int iLin);
  // ---- end of editing and report writer ----

  // ---- find and replace (txtDoc_find.cpp); forward from the cursor only ----
  // Marks the lines matching the find settings with STY_FOUND (clears it in the others of a
  // text document) and counts them in _nFound; 1 when any matched.
  int grep();
  // The next occurrence in a marked line from the cursor on; in mode 'R' also replaces it.
  int fnd_next();
  int fnd_inLine(int* found);
  int rep_next();
  void dec_nFound();
  // 1 when txt occurs in line under the case and whole-word rules of the settings.
  int find_word(const char* line, const char* txt);

  // ---- key=value settings (txtDoc_ini.cpp); a missing section or key line is created ----
  int fnd_section(const char* name, int mode);  // mode 1: a new section goes first
  int fnd_key(int iFirst, const char* key);
  int fnd_iniKey(const char* section, const char* key, int mode);
  // A copy of the value into val (size characters); null when the value is empty.
  char* get_iniVal(const char* section, const char* key, char* val, int size);
  int get_iniInt(const char* section, const char* key, int* val);
  int set_iniInt(const char* section, const char* key, int val);
  int set_iniStr(const char* section, const char* key, const char* txt);
  // The text of line iLin when it is a plain entry; null for any other line and past the end.
  const char* get_iniEntry(int iLin);

 private:
  void open(const char* name, int report);
  void grep_hex();
  int put_iniLine(int iLin, const char* txt);
  myString* line_at(int jLin, const char* label);
  int take_lines(int n);

  FRDDasn _FRDDasn;
  int _goLin;
  ulkFrm* _ownFrm;
  Model* _modPtr;
  int _spilled;
  int _modified;
  int _fileType;
  char _fileNme[PATH_LEN];
  int _numTxtWin, _numPltWin;
  int _closingAll = 0;
  int _untitled = 0;
  long _nBytLin;
  myString* _lines;
  int _nLinMax;
  int _nLin;
  int _iCurCol, _iCurLin;
  int _blk[4];  // left, top, right, bottom; right and bottom exclusive
  int _maxLen;
  int _maxLenStale;
  int _iHighLin;
  int _nFound;
  int _fndSkip;
  long _fileSize;
  long _bufSize;
  char* _buf;
  genvec<long> _linOfs;  // 1-based: entry k is the offset of line k, entry n + 1 the end
  // 1-based like _linOfs: 1 for a line that scan_lines found free of tabs and control bytes,
  // which bin_2txt can then copy without measuring or expanding it.
  genvec<unsigned char> _linPlain;
  // Bytes at the head of the file that hold lines spilled out of a full document; -1 until a
  // save of the spilled document has measured them. A save keeps them and writes the lines
  // behind; a spill after such a save must write at _spillEnd (not at the file's end) and
  // advance it, or the saved copy of those lines would stay in the file twice.
  long _spillEnd;
  // What the file's last read found: CR LF line ends, and a line end behind the last line. A
  // save writes them back, so that saving an unchanged text leaves its file byte for byte.
  int _crlf;
  int _finalEol;
};
