// The native statement layer: cuts one statement of a "*.i" file into command words, a name
// part and a value part with their parameters, and reads fixity and release letters. The
// executor and the STAAD reader build on it.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "formats/install_formats.h"
#include "formats/ulkLisStm.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/fields.h"
#include "foundation/fmtC.h"
#include "foundation/keyLst.h"
#include "foundation/myMath.h"
#include "foundation/paramStack.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"
#include "model/lisMode.h"
#include "model/ulkCmd.h"

namespace {

// Positions of the words in the keyword table "ULK".
enum UlkKey {
  K_AS = 1,
  K_DEAD,
  K_DETAIL,
  K_DISPLACEMENTS,
  K_FILE,
  K_FORCES,
  K_JOINTS,
  K_LIST,
  K_LOADINGS,
  K_LUNBRACED,
  K_MATERIALS,
  K_MAXUC,
  K_MEMBERS,
  K_REACTIONS,
  K_RELEASES,
  K_RENAME,
  K_ROTATE,
  K_SAVE,
  K_SECTIONS,
  K_SOLVE,
  K_STIFFNESS,
  K_STRESS,
  K_SUPPORT,
  K_UC,
  K_UNITS,
  K_VERIFY,
  K_WEIGHT
};

constexpr int MAX_CMDWORDS = 8;

// One keyword alone gives its position as the command id.
static_assert(ulkCmd::AS == +K_AS && ulkCmd::JOINTS == +K_JOINTS &&
              ulkCmd::LOADINGS == +K_LOADINGS && ulkCmd::MATERIALS == +K_MATERIALS &&
              ulkCmd::MEMBERS == +K_MEMBERS && ulkCmd::ROTATE == +K_ROTATE &&
              ulkCmd::SECTIONS == +K_SECTIONS && ulkCmd::SOLVE == +K_SOLVE &&
              ulkCmd::UNITS == +K_UNITS && ulkCmd::VERIFY == +K_VERIFY);

// The List statements' words (formats/ulkLisStm.h) are these positions by their command ids.
static_assert(ulkCmd::LIST == +K_LIST && ulkCmd::DETAIL == +K_DETAIL &&
              ulkCmd::DISPLACEMENTS == +K_DISPLACEMENTS && ulkCmd::FORCES == +K_FORCES &&
              ulkCmd::REACTIONS == +K_REACTIONS && ulkCmd::STIFFNESS == +K_STIFFNESS &&
              ulkCmd::STRESS == +K_STRESS && ulkCmd::SUPPORT == +K_SUPPORT && ulkCmd::UC == +K_UC);

// The commands of two and three words but the List statements.
struct CmdSeq {
  int id;
  int len;
  int key[3];
};
const CmdSeq cmdSeqs[] = {
    {ulkCmd::DEADWEIGHT, 2, {K_DEAD, K_WEIGHT, 0}},
    {ulkCmd::JOILOA, 2, {K_JOINTS, K_LOADINGS, 0}},
    {ulkCmd::MEMLOA, 2, {K_MEMBERS, K_LOADINGS, 0}},
    {ulkCmd::RENJOI, 2, {K_RENAME, K_JOINTS, 0}},
    {ulkCmd::FILESAVEAS, 3, {K_FILE, K_SAVE, K_AS}},
};

// The command id of the keyword sequence, 0 when it is none; 'list members ...' also sets
// the list mode from its fourth word.
int cmd_id(const int* key, int nKey, int* lisMode) {
  if (nKey >= 3 && key[0] == K_LIST && key[1] == K_MEMBERS) {
    int mode = LIS_DETAIL;
    if (nKey >= 4 && key[3] == K_MAXUC) mode = LIS_MAXUC;
    if (nKey >= 4 && key[3] == K_VERIFY) mode = LIS_VERIFY;
    *lisMode = mode;
  }
  if (nKey == 1) return key[0] == K_DEAD || key[0] == K_WEIGHT ? 0 : key[0];
  int len = nKey >= 3 ? 3 : 2;
  for (const CmdSeq& s : cmdSeqs) {
    if (s.len != len) continue;
    int k = 0;
    while (k < len && s.key[k] == key[k]) ++k;
    if (k == len) return s.id;
  }
  for (const UlkLisStm& s : ulk_lisStms()) {
    if ((s.word[2] ? 3 : 2) != len) continue;
    int k = 0;
    while (k < len && s.word[k] == key[k]) ++k;
    if (k == len) return s.id;
  }
  return 0;
}

int is_ws(char c) { return c && std::isspace(static_cast<unsigned char>(c)); }

// "F" and "M" alone or with one axis letter name concentrated loads; every other name is
// lower-cased, so that 'FX' and 'fx' both name the distributed load.
int keeps_case(const char* s) {
  if (s[0] != 'F' && s[0] != 'M') return 0;
  if (!s[1]) return 1;
  return (s[1] == 'x' || s[1] == 'y' || s[1] == 'z') && !s[2];
}

// Report columns. Reports of a statement point at the statement in its input line, and a
// report about one word at that word. The executor gives only the line, so the statement is
// found in it; statements of one line are searched for in order, so a repeated statement is
// not taken for its first copy.
struct StmSeen {
  const txtDoc* doc = nullptr;
  int iLin = -1;
  int end = 0;
};
StmSeen seen;
const char* partTxt = nullptr;  // the part whose parameters are being read
int partCol = -1;               // its column in the input line
int inNamePart = 0;             // reading a name part, whose words are names

int find_stmCol(txtDoc* doc, const char* stm) {
  int iLin = Msg.get_iLin();
  if (!doc || iLin < 0 || iLin >= doc->get_nLin() || !*stm) return -1;
  const char* line = doc->get_sLin(iLin);
  if (!line) return -1;
  int from = doc == seen.doc && iLin == seen.iLin ? seen.end : 0;
  if (from > strLen(line)) from = 0;
  const char* at = std::strstr(line + from, stm);
  if (!at && from) at = std::strstr(line, stm);
  if (!at) return -1;
  seen.doc = doc;
  seen.iLin = iLin;
  seen.end = static_cast<int>(at - line) + strLen(stm);
  return static_cast<int>(at - line);
}

int col_at(int base, int off) { return base >= 0 ? base + off : -1; }

// Puts the report column on one word for the life of a report.
struct ColAt {
  int old;
  explicit ColAt(int col) : old(Msg.get_iCol()) { Msg.set_iCol(col); }
  ~ColAt() { Msg.set_iCol(old); }
  ColAt(const ColAt&) = delete;
  ColAt& operator=(const ColAt&) = delete;
};

// Reads a part's parameters into lst, a fresh list for each part; 0 when the part holds more
// than the list takes: reading on would drop the rest, and a statement without its tail could
// act on a part of what was meant.
int read_params(const char* txt, int col, paramStack* lst, int names) {
  lst->clear(0);
  partTxt = txt;
  partCol = col;
  inNamePart = names;
  int pos = 0, ok = 1;
  for (;;) {
    if (lst->get_numPar() >= PARSTK_MAX) {
      ok = !*skip_white(txt + pos);
      break;
    }
    if (!Model::get_param(txt, &pos, lst) || !lst->push()) break;
  }
  partTxt = nullptr;
  partCol = -1;
  inNamePart = 0;
  if (!ok) {
    Msg.errf("too many parameters (at most %d)", PARSTK_MAX);
  }
  return ok;
}

}  // namespace

int ulk_stmCmd(const char* stm) {
  if (!stm) return 0;
  char txt[LINE_LEN];
  mystrcpy(txt, stm, LINE_LEN);
  if (char* colon = std::strchr(txt, ':')) *colon = 0;
  int key[MAX_CMDWORDS];
  int nKey = 0;
  const char* cur = txt;
  while (nKey < MAX_CMDWORDS) {
    char word[NAME_LEN];
    const char* rest = nullptr;
    if (!extrStr(cur, word, NAME_LEN, &rest)) break;
    int k = find_key(word, keys_ULK, 0, 0);
    if (nKey == 1 && key[0] == K_LOADINGS) k = 0;
    if (!k) break;
    key[nKey++] = k;
    cur = rest;
  }
  int lisMode = 0;
  return nKey ? cmd_id(key, nKey, &lisMode) : 0;
}

void reset_scanCmdUlkNotes() {
  seen = StmSeen();
  partTxt = nullptr;
  partCol = -1;
  inNamePart = 0;
}

int Model::scan_cmdUlk() {
  skip_space(_sStm, 0);
  if (!_sStm[0]) return 0;
  if (!_parNme || !_parVal) {
    Msg.bug("Model::scan_cmdUlk: no parameter stacks");
    return 0;
  }
  int col0 = find_stmCol(_inpDocPtr, _sStm);
  Msg.set_iCol(col0);

  // A colon right before a backslash belongs to a path ('c:\x.i'): no value part then.
  char* colon = std::strchr(_sStm, ':');
  if (colon && colon[1] == '\\') colon = nullptr;
  int valOff = 0;
  if (colon) {
    *colon = 0;
    valOff = static_cast<int>(colon + 1 - _sStm);
    mystrcpy(_sValPrt, colon + 1, LINE_LEN);
  } else {
    _sValPrt[0] = 0;
  }
  _sNmePrt[0] = 0;

  int key[MAX_CMDWORDS];
  int nKey = 0;
  int nmeOff = 0;
  const char* cur = _sStm;
  while (nKey < MAX_CMDWORDS) {
    const char* start = skip_white(cur);
    const char* rest = nullptr;
    // Whole: a word too long for a keyword begins the name part, which judges it (the file
    // name of 'file save as' may be long).
    char word[LINE_LEN];
    int got;
    {
      ColAt at(col_at(col0, static_cast<int>(start - _sStm)));
      got = extrStr(cur, word, LINE_LEN, &rest);
    }
    if (!got) break;
    int k = find_key(word, keys_ULK, 0, 0);
    // No command goes on after 'loadings': the word is the loading's name, so that 'loading
    // DEAD: ...' names its loading DEAD rather than failing as an unknown command.
    if (nKey == 1 && key[0] == K_LOADINGS) k = 0;
    if (!k) {
      nmeOff = static_cast<int>(start - _sStm);
      mystrcpy(_sNmePrt, start, LINE_LEN);
      trim_white(_sNmePrt);
      break;
    }
    key[nKey++] = k;
    cur = rest;
  }

  int cmd = _iCmd;
  int lisMode = _lisMode;
  if (nKey) cmd = cmd_id(key, nKey, &lisMode);

  // The name part of 'file save as' is a path, where '/' separates folders.
  if (const char* slash = std::strchr(_sNmePrt, '/'); slash && cmd != ulkCmd::FILESAVEAS) {
    ColAt at(col_at(col0, nmeOff + static_cast<int>(slash - _sNmePrt)));
    Msg.errf("invalid character {%c} in name(s)", '/');
    return 0;
  }

  if (nKey) {
    _iCmd = cmd;
    _lisMode = lisMode;
    if (!cmd) Msg.warn("Unknown command");
  }
  if (!_iCmd) {
    // A statement no handler reads: whatever it held is not in the model.
    Msg.warn("Missing command");
    set_exitFlag(EXIT_CARD);
    return 0;
  }

  // An empty part leaves its list as an earlier statement of the same line filled it.
  // A statement with too many parameters is refused whole.
  // The name part of 'file save as' is one file name, up to the path limit: it is no list of
  // names of 15 characters.
  const int nmeWords = _sNmePrt[0] && _iCmd != ulkCmd::FILESAVEAS;
  if (_iCmd == ulkCmd::FILESAVEAS) _parNme->clear(0);
  if ((nmeWords && !read_params(_sNmePrt, col_at(col0, nmeOff), _parNme, 1)) ||
      (colon && _sValPrt[0] && !read_params(_sValPrt, col_at(col0, valOff), _parVal, 0))) {
    _parNme->clear(0);
    _parVal->clear(0);
    return 0;
  }

  if (colon) return _parNme->get_numPar() + _parVal->get_numPar();
  if (_sNmePrt[0] || _iCmd == ulkCmd::SOLVE) return 1;
  // List statements need no parameters.
  return find_lisStm(_iCmd) != nullptr;
}

namespace {

// The next word of a parameter into val (PARTXT_LEN bytes), start its first character; 0
// after reporting a word too long, whose part is then read no further.
int param_word(const char* txt, int* pos, char* val, int start, int afterEq) {
  // A number is read whole as far as a value text holds it, so that a value written at full
  // precision ('1.2500000000000002e+01') keeps its digits; any other word is a name, which
  // has at most 15 characters.
  const int got = Model::get_word(txt, pos, val, PARTXT_LEN);
  long double num = 0.0L;
  if (got && (got < NAME_LEN || (!inNamePart && cnv_real(val, &num, 1.0L, 0, RULE_NONE)))) return 1;
  if (!got && !val[0]) return 1;  // no word: the caller decides
  // The whole word, as a line holds it: its first 31 characters may be no number where it is
  // one ("1.000...0e" cut before its exponent's digits).
  char word[LINE_LEN];
  int end = start;
  Model::get_word(txt, &end, word, LINE_LEN);
  const int isNum = !inNamePart && cnv_real(word, &num, 1.0L, 0, RULE_NONE);
  if (afterEq && !isNum) {
    // A name behind '=' is cut; its rest is read on as a parameter, which none takes.
    val[NAME_LEN - 1] = 0;
    *pos = start + NAME_LEN - 1;
    return 1;
  }
  ColAt at(txt == partTxt ? col_at(partCol, start) : Msg.get_iCol());
  if (isNum || (!got && cnv_real(word, &num, 1.0L, 0, RULE_NONE)))
    Msg.warnf("Number {%.64s} longer than %d characters: it and the parameters behind it ignored",
              word, PARTXT_LEN - 1);
  else
    Msg.warnf("Word {%.64s} longer than 15 characters: it and the parameters behind it ignored",
              word);
  set_exitFlag(EXIT_CARD);
  val[0] = 0;
  return 0;
}

}  // namespace

int Model::get_param(const char* txt, int* pos, paramStack* lst) {
  if (!txt || !pos || !lst || *pos < 0 || !txt[*pos]) return 0;
  char* nme = lst->nxt_sNme();
  if (!nme) return 0;
  char* val = lst->nxt_sVal();
  if (!val) return 0;
  nme[0] = 0;
  val[0] = 0;

  int start = *pos;
  while (is_ws(txt[start])) ++start;
  if (!param_word(txt, pos, val, start, 0)) return 0;
  if (!val[0]) {
    // A stray '=': what it stood for is unknown, and a value read on as positional could
    // be taken for a joint of the statement.
    if (txt[*pos] == '=') {
      int end = *pos + 1;
      while (is_ws(txt[end])) ++end;
      while (txt[end] && !is_ws(txt[end]) && txt[end] != '=') ++end;
      ColAt at(txt == partTxt ? col_at(partCol, start) : Msg.get_iCol());
      Msg.warnf("Param {%.*s} without a name: it and the parameters behind it ignored",
                end - start < 40 ? end - start : 40, txt + start);
      set_exitFlag(EXIT_CARD);
    }
    return 0;
  }
  if (get_char(txt, pos, '=')) {
    mystrcpy(nme, val, PARTXT_LEN);
    if (!keeps_case(nme)) strLwr(nme);
    val[0] = 0;
    int at = *pos;
    while (is_ws(txt[at])) ++at;
    if (!param_word(txt, pos, val, at, 1)) return 0;
    if (!val[0]) {
      // 'sec= ' would leave the member with the section of the one before it.
      ColAt col(txt == partTxt ? col_at(partCol, start) : Msg.get_iCol());
      Msg.warnf("Param {%s=} without a value: it and the parameters behind it ignored", nme);
      set_exitFlag(EXIT_CARD);
      return 0;
    }
  }
  return static_cast<unsigned char>(val[0]);
}

int Model::get_word(const char* txt, int* pos, char* out, int size) {
  if (!out || size < 2) return 0;
  out[0] = 0;
  if (!txt || !pos || *pos < 0) return 0;
  int p = *pos;
  while (is_ws(txt[p])) ++p;
  int n = 0;
  int passed = 0;  // a blank already passed over behind the sign
  while (txt[p] && txt[p] != '=') {
    if (is_ws(txt[p])) {
      // '- 5' is the number -5; a second blank ends the word.
      if (n && !passed && (out[n - 1] == '+' || out[n - 1] == '-')) {
        passed = 1;
        ++p;
        continue;
      }
      break;
    }
    if (n == size - 1) {
      out[n] = 0;
      *pos = p;
      return 0;
    }
    out[n++] = txt[p++];
    passed = 0;
  }
  out[n] = 0;
  *pos = p;
  return n;
}

int Model::get_char(const char* txt, int* pos, char c) {
  if (!txt || !pos || *pos < 0) return 0;
  int p = *pos;
  while (is_ws(txt[p])) ++p;
  *pos = p;
  if (!c || txt[p] != c) return 0;
  *pos = p + 1;
  return 1;
}

int Model::scan_fixRel(const char* txt, int* bits) {
  int code = 0;
  if (bits) *bits = 0;
  if (!txt) return 1;
  static const char* const names[6] = {"Fx", "Fy", "Fz", "Mx", "My", "Mz"};
  int group = -1;  // 0 forces, 3 moments
  for (const char* p = txt; *p; ++p) {
    int c = std::tolower(static_cast<unsigned char>(*p));
    if (c == 'f' || c == 'm') {
      group = c == 'f' ? 0 : 3;
      continue;
    }
    if (group < 0 || (c != 'x' && c != 'y' && c != 'z')) {
      Msg.errf("Invalid joint fixity/ member release: {%s}", txt);
      return 0;
    }
    int b = group + (c - 'x');
    if (code & (1 << b)) {
      Msg.warnf("Duplicate {%s}", names[b]);
    }
    code |= 1 << b;
    if (bits) *bits = code;
  }
  return 1;
}

int Model::get_valReal(int* pos, long double* out) {
  if (!pos || !out) return 0;
  char word[PARTXT_LEN];
  int start = *pos;
  if (!get_word(_sValPrt, pos, word, PARTXT_LEN) && word[0]) {
    while (is_ws(_sValPrt[start])) ++start;
    Msg.warnf("Number {%.40s} longer than %d characters", _sValPrt + start, PARTXT_LEN - 1);
    set_exitFlag(EXIT_CARD);
    return 0;
  }
  return cnv_real(word, out, 1.0L, 1, RULE_NONE);
}

char* Model::str_real(long double v, char* buf, int width, int dec, long double factor, int size) {
  if (!buf || size < 1) return buf;
  if (v == 0.0L)
    snprintf(buf, static_cast<size_t>(size), "%*s", width, "0");
  else
    snprintfC(buf, static_cast<size_t>(size), "%*.*f", width, dec, sgl_prec(v * factor));
  return buf;
}

char Model::has_txt(char* txt) {
  if (!txt) return 0;
  skip_space(txt, 0);
  return txt[0];
}

int Model::set_nme(const char* txt, char* name, int keep) {
  if (!name) return 0;
  int n = txt ? strLen(txt) : 0;
  if (n >= 1 && n < NAME_LEN) {
    mystrcpy(name, txt, NAME_LEN);
    return 1;
  }
  if (keep && name[0]) return 1;
  name[0] = 0;
  return 0;
}

int Model::find_linStart(const char* txt) {
  if (!txt || !_inpDocPtr) return 0;
  size_t n = std::strlen(txt);
  for (int i = 0; i < _inpDocPtr->get_nLin(); ++i) {
    const char* line = _inpDocPtr->get_sLin(i);
    if (line && !std::strncmp(line, txt, n)) return i + 1;
  }
  return 0;
}
