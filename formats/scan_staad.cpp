// The STAAD reader: one input line of a "*.std" file per scan step, cut into statements at ';',
// their command words recognised and the handlers of joints, members, supports, releases,
// self weight and loadings run. Sections and materials are read in scan_staadSec.cpp and
// scan_staadMat.cpp.
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <initializer_list>

#include "formats/inpLine.h"
#include "formats/staadIds.h"
#include "formats/staadState.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/fields.h"
#include "foundation/keyLst.h"
#include "foundation/lineStyle.h"
#include "foundation/paramStack.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"

using namespace staad;

namespace {

constexpr int MAX_CMDWORDS = 8;
constexpr int FIX_PINNED = 7;  // Fx, Fy, Fz
constexpr int FIX_FIXED = 63;  // all six
// Most joints or members one statement may generate: a larger count is a typing error, and
// would fill the memory before any insertion failed.
constexpr long long MAX_GEN = 1000000;

// Positions of the values in a statement's value parameters (0 the first word), as the tables
// above the statements' readers give them.
constexpr int JOI_P_NAME = 0, JOI_P_X = 1, JOI_P_NAME2 = 4, JOI_P_X2 = 5, JOI_N_ROW = 8;
constexpr int MEM_P_NAME = 0, MEM_P_JOI = 1, MEM_P_LAST = 3, MEM_P_MINC = 4, MEM_P_JINC = 5;
constexpr int BETA_P_ANGLE = 1, BETA_P_KEY = 2, BETA_P_LIST = 3;
constexpr int SW_P_AXIS = 1, SW_P_FAC = 2;
constexpr int LOA_P_NAME = 1;

StaadState state;

int is_ws(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

int begins(const char* s, const char* head) { return !std::strncmp(s, head, std::strlen(head)); }

// 1 when t begins with the words, each the start of a word of t, whatever their case and the
// blanks and tabs between them ("START<tab>JOB INFORMATION"); "" stands for any word.
int has_words(const char* t, std::initializer_list<const char*> words) {
  for (const char* w : words) {
    t = skip_white(t);
    if (*w && mystrnicmp(t, w, static_cast<int>(std::strlen(w)))) return 0;
    t += std::strlen(w);
    while (std::isalpha(static_cast<unsigned char>(*t))) ++t;
  }
  return 1;
}

// Lines without model data: comments, the title line and the job information.
int no_data(const char* t) {
  char up[LINE_LEN];
  mystrcpy(up, t, LINE_LEN);
  strUpr(up);
  return t[0] == '*' || std::strstr(up, "STAAD") || has_words(t, {"INPUT", "WIDTH"}) ||
         has_words(t, {"ENGINEERING"});
}

// 1 when t holds the words of the job information's end, whatever their case and spacing.
int is_jobInfoEnd(const char* t) { return has_words(t, {"END", "JOB", "INFO"}); }

// Statements of the analysis and of the output's load selection, which carry no model data
// and pass in silence.
int is_runCmd(const char* t) {
  return has_words(t, {"PERFORM"}) || has_words(t, {"LOAD", "LIST"});
}

// 1 for a line whose last word is the continuation sign behind a word that is no list
// number ('... PIPE -'): its statement goes on on the next line. A list ending in '-' goes
// on through its handler, which keeps its selection.
int cont_afterWord(const char* t) {
  int n = strLen(t);
  while (n > 0 && is_ws(t[n - 1])) --n;
  if (n < 3 || t[n - 1] != '-' || !is_ws(t[n - 2])) return 0;
  int e = n - 1;
  while (e > 0 && is_ws(t[e - 1])) --e;
  int b = e;
  while (b > 0 && !is_ws(t[b - 1])) --b;
  if (b == e || std::memchr(t + b, ';', static_cast<size_t>(e - b))) return 0;
  char word[LINE_LEN];
  std::memcpy(word, t + b, static_cast<size_t>(e - b));
  word[e - b] = 0;
  long double v = 0.0L;
  return !cnv_real(word, &v, 1.0L, 0, RULE_NONE) && mystrnicmp(word, "TO", 3);
}

// Passes over the job information that starts at line *iLin, to its end line. Without one the
// rest of the file would be passed over in silence: the error at the start names what is lost.
void skip_jobInfo(txtDoc* doc, int* iLin) {
  const int start = *iLin, nLin = doc->get_nLin();
  for (int i = start + 1; i < nLin; ++i) {
    const char* l = doc->get_sLin(i);
    if (l && is_jobInfoEnd(l)) {
      *iLin = i;
      return;
    }
  }
  Msg.set_iLin(start);
  Msg.set_iCol(-1);
  Msg.errf("Job information without END JOB INFORMATION: lines %d to %d not read", start + 1, nLin);
  *iLin = nLin - 1;
}

// The next word of s from *pos (a word ends at white space or ':'); 0 when none. A word too
// long for a name is cut, with a warning.
int next_word(const char* s, int* pos, char* out, int* start) {
  int p = *pos;
  while (is_ws(s[p]) || s[p] == ':') ++p;
  *start = p;
  int n = 0;
  int cut = 0;
  while (s[p] && !is_ws(s[p]) && s[p] != ':') {
    if (n < NAME_LEN - 1)
      out[n++] = s[p];
    else
      cut = 1;
    ++p;
  }
  out[n] = 0;
  *pos = p;
  if (cut) {
    Msg.warnf("Word {%s...} cut to %d characters", out, NAME_LEN - 1);
  }
  return n;
}

// The position of word in "STAAD"; PROPERTY (as STAAD itself and the writer spell it) names
// the properties too.
int staad_key(const char* w) {
  int k = find_key(w, keys_STAAD, 0, 0);
  if (!k && !mystrnicmp(w, "PROPERTY", 9)) k = K_PROPERTIES;
  return k;
}

int cmd_of(const int* key, int n) {
  if (n == 1) {
    switch (key[0]) {
      case K_BETA:
      case K_CONSTANTS:
      case K_FYLD:
      case K_LOADING:
      case K_MATERIAL:
      case K_SELFWEIGHT:
      case K_SUPPORTS:
      case K_UNITS:
        return key[0];
      default:
        return C_NONE;
    }
  }
  if (n == 2) {
    if (key[0] == K_JOINT && key[1] == K_COORDINATES) return C_JOINTS;
    if (key[0] == K_MEMBER && key[1] == K_INCIDENCES) return C_MEMBERS;
    if (key[0] == K_MEMBER && key[1] == K_RELEASES) return C_RELEASES;
    if (key[0] == K_ELEMENT && key[1] == K_PROPERTIES) return C_ELEPROPS;
    if (key[0] == K_MEMBER && key[1] == K_PROPERTIES) return C_MEMPROPS;
    return C_NONE;
  }
  if (n == 3) {
    if (key[0] == K_DEFINE && key[1] == K_MATERIAL && key[2] == K_START) return C_DEFMATERIAL;
    if (key[0] == K_ELEMENT && key[1] == K_INCIDENCES && key[2] == K_SHELL) return C_SHELLS;
    if (key[0] == K_MEMBER && key[1] == K_PROPERTIES) return C_MEMPROPS;
    if (key[0] == K_START && key[1] == K_USER && key[2] == K_TABLE) return C_USERTABLE;
    return C_NONE;
  }
  Msg.warn("Unknown command");
  return C_NONE;
}

// Commands whose header may end in a word of its own (MEMBER PROPERTY AMERICAN, ELEMENT
// PROPERTIES ...): a single such word is no data.
int takes_qualifier(int cmd) {
  switch (cmd) {
    case C_JOINTS:
    case C_MEMBERS:
    case C_SHELLS:
    case C_ELEPROPS:
    case C_MEMPROPS:
    case C_RELEASES:
    case C_SUPPORTS:
      return 1;
    default:
      return 0;
  }
}

// Reads the statement's words into the value parameters.
void read_params(Model* m, const char* txt) {
  paramStack* lst = m->_parVal;
  lst->clear(0);
  int pos = 0;
  while (Model::get_param(txt, &pos, lst))
    if (!lst->push()) break;
}

// Statements whose refusal leaves a joint, member or loading of the file out of the model, or
// what the file gives them: a material, property, support, release or beta angle.
int drops_record(int cmd) {
  switch (cmd) {
    case C_JOINTS:
    case C_MEMBERS:
    case C_SHELLS:
    case C_LOADING:
    case C_MATERIAL:
    case C_MEMPROPS:
    case C_ELEPROPS:
    case C_SUPPORTS:
    case C_RELEASES:
    case C_BETA:
    case C_FYLD:
      return 1;
    default:
      return 0;
  }
}

// Statements whose every line begins with their word (a "-" aside): a line after them without
// a command word is none of theirs.
int takes_noData(int cmd) { return cmd == C_BETA || cmd == C_MATERIAL || cmd == C_FYLD; }

// Handlers that read a member or joint list, whose selection a "-" carries to the next line.
int reads_list(int cmd) {
  switch (cmd) {
    case C_SUPPORTS:
    case C_RELEASES:
    case C_MEMPROPS:
    case C_ELEPROPS:
    case C_MATERIAL:
    case C_FYLD:
    case C_BETA:
      return 1;
    default:
      return 0;
  }
}

// Commands whose data lines are numbers alone: such a line broken with "-" goes on.
int numbers_only(int cmd) { return cmd == C_JOINTS || cmd == C_MEMBERS || cmd == C_SHELLS; }

// 1 for a line whose last word is the continuation sign behind a number that is no member or
// joint list's ('... PRIS AX 142.820 -', a joint line broken after a coordinate): its
// statement goes on on the next line. A list's "-" ('1 TO 20 -', 'FYLD 355000 MEMB 1 -')
// goes on through its handler, which keeps its selection over lines too long to join.
//   iCmd  the command whose data lines come: joints and members are lines of numbers alone
int cont_afterNum(const char* t, int iCmd) {
  int n = strLen(t);
  while (n > 0 && is_ws(t[n - 1])) --n;
  if (n < 3 || t[n - 1] != '-' || !is_ws(t[n - 2])) return 0;
  // The words before the sign back to the statement's start, the last first.
  int e = n - 1, nNum = 0;
  for (;;) {
    while (e > 0 && is_ws(t[e - 1])) --e;
    int b = e;
    while (b > 0 && !is_ws(t[b - 1]) && t[b - 1] != ';') --b;
    if (b == e) return nNum && numbers_only(iCmd);
    char word[LINE_LEN];
    std::memcpy(word, t + b, static_cast<size_t>(e - b));
    word[e - b] = 0;
    long double v = 0.0L;
    const int num = cnv_real(word, &v, 1.0L, 0, RULE_NONE);
    if (!num && mystrnicmp(word, "TO", 3)) {
      // A word before them: a value behind its name goes on, a list behind MEMB, JOINT or
      // LIST goes on through its handler.
      if (nNum != 1) return 0;
      for (const char* l : {"MEM", "JOI", "ELE", "LIS", "ALL"})
        if (!mystrnicmp(word, l, 3)) return 0;
      return 1;
    }
    ++nNum;
    if (b == 0 || t[b - 1] == ';') return numbers_only(iCmd);
    e = b;
  }
}

// A name made of digits only, as a generated joint or member name takes it; 0 when it does
// not fit into 32 bits (reported).
int name_num(long long v, const char* what) {
  if (v >= 1 && v <= INT_MAX) return static_cast<int>(v);
  Msg.warnf("Invalid %s number [%lld]", what, v);
  return 0;
}

// A user-table line continued with "-" waits for the next, which it then opens; 0 while the
// line waits. A joined line too long for a statement is reported and dropped.
int join_tabLine(char* stm) {
  char* cont = state.tabCont;
  if (cont[0]) {
    char buf[LINE_LEN * 2];
    std::snprintf(buf, sizeof buf, "%s %s", cont, stm);
    cont[0] = 0;
    if (strLen(buf) >= LINE_LEN) {
      Msg.warn("Continued user table line too long, dropped");
      stm[0] = 0;
      return 0;
    }
    mystrcpy(stm, buf, LINE_LEN);
  }
  int n = strLen(stm);
  if (n < 1 || stm[n - 1] != '-') return 1;
  if (n < 2 || !is_ws(stm[n - 2])) Msg.warn("continuation sign not preceded by space");
  stm[n - 1] = 0;
  trim_white(stm);
  mystrcpy(cont, stm, LINE_LEN);
  return 0;
}

// Words that end the load lines of a loading: the analysis and what follows it.
int ends_loading(const char* w) {
  for (const char* e : {"PERFORM", "FINISH", "PRINT", "START", "PARAMETER", "CHECK", "SELECT",
                        "DEFINE", "END", "STEEL", "CHANGE", "CALCULATE"})
    if (!mystrnicmp(w, e, static_cast<int>(std::strlen(e)))) return 1;
  return 0;
}

// A statement inside a loading: a load header ("JOINT LOAD") or a load line under it, counted
// with its header's kind as not read; 0 for any other statement (the loading ended).
int count_loaLine(Model* m, const char* stm, int iLin) {
  if (!state.inLoading) return 0;
  char word[NAME_LEN];
  int pos = 0, start = 0;
  char up[LINE_LEN];
  mystrcpy(up, stm, LINE_LEN);
  strUpr(up);
  if (!next_word(stm, &pos, word, &start) || ends_loading(word)) {
    state.inLoading = 0;
    return 0;
  }
  // A header names its kind of load: it holds the word LOAD and no number.
  if (std::strstr(up, "LOAD") && !std::strpbrk(up, "0123456789")) {
    // Its words one blank apart, however they were typed: one kind, one warning.
    int n = 0;
    for (const char* c = skip_white(up); *c && n < NAME_LEN - 1; ++c) {
      if (is_ws(*c) && (is_ws(c[1]) || !c[1])) continue;
      state.loaKind[n++] = is_ws(*c) ? ' ' : *c;
    }
    state.loaKind[n] = 0;
    state.loaKindLin = iLin;
  }
  staad_countUnread(m, state.loaKind[0] ? state.loaKind : "LOAD",
                    state.loaKind[0] ? state.loaKindLin : iLin, 1);
  return 1;
}

// Keeps where the input stands: in a group definition (member and joint groups for loads and
// design, no model data), or past the analysis (what follows it designs, it adds no data);
// 1 for a statement that asks for the analysis (PERFORM ANALYSIS, PDELTA ANALYSIS, ...).
int note_section(const char* stm) {
  char up[LINE_LEN];
  mystrcpy(up, stm, LINE_LEN);
  strUpr(up);
  if (has_words(up, {"START", "GROUP"})) state.inGroup = 1;
  if (has_words(up, {"END", "GROUP"})) state.inGroup = 0;
  const char* second = skip_white(up + std::strcspn(up, " \t"));
  if (!begins(up, "ANALYSIS") && !begins(second, "ANALYSIS")) return 0;
  state.analysed = 1;
  return 1;
}

// Commands of the output: what they hold is not the model's.
int is_outputCmd(const char* stm) {
  for (const char* c : {"PRINT", "PAGE", "SET", "OUTPUT", "SEPARATOR"})
    if (!mystrnicmp(stm, c, static_cast<int>(std::strlen(c)))) return 1;
  return 0;
}

// Words that open a design or a check of members: the lines after them up to a command of the
// model design, they add nothing to it.
int is_designCmd(const char* t) {
  for (const char* w : {"PARAMETER", "CODE", "CHECK", "DESIGN", "SELECT"})
    if (has_words(t, {w})) return 1;
  // START CONCRETE DESIGN, START STEEL DESIGN
  return has_words(t, {"START"}) && (has_words(t, {"START", "", "DESIGN"}) ||
                                     has_words(t, {"START", "", "", "DESIGN"}));
}

// Design parameters whose buckling factors and unbraced lengths the member check would use.
int is_bucklingWord(const char* w) {
  for (const char* b : {"KY", "KZ", "LY", "LZ", "UNL", "UNT", "UNB"})
    if (!mystrnicmp(w, b, static_cast<int>(std::strlen(b)) + 1)) return 1;
  return 0;
}

// The kind of a design line: its first two words that are no number nor list word, in capitals
// ("CHECK CODE", "CONCRETE DESIGN" of START CONCRETE DESIGN, "KY"); the first word when it has
// none.
void design_kind(const char* stm, char* kind) {
  char up[LINE_LEN];
  mystrcpy(up, stm, LINE_LEN);
  strUpr(up);
  char word[NAME_LEN];
  int pos = 0, start = 0, n = 0;
  kind[0] = 0;
  while (n < 2 && next_word(up, &pos, word, &start)) {
    if (!n && !kind[0] && !std::strcmp(word, "START")) continue;
    long double v = 0.0L;
    int list = cnv_real(word, &v, 1.0L, 0, RULE_NONE) || !std::strcmp(word, "TO") ||
               !std::strcmp(word, "ALL") || begins(word, "MEM") || begins(word, "JOI") ||
               begins(word, "LIS");
    if (list) {
      if (!n) mystrcpy(kind, word, NAME_LEN);
      break;
    }
    if (n++) std::strcat(kind, " ");
    std::strcat(kind, word);
  }
}

// A design line: counted with its kind, said once at the end of the file. Buckling data are
// lost to the member check; the rest designs and adds nothing. A line after one ending in "-"
// goes on with that line's kind.
//   cont  the kind the line before goes on with; empty: none
void count_designLine(Model* m, const char* stm, int iLin, const char* cont) {
  char kind[LINE_LEN];
  if (*cont) {
    mystrcpy(kind, cont, LINE_LEN);
  } else {
    char word[LINE_LEN];
    design_kind(stm, word);
    std::snprintf(kind, sizeof kind, "%s {%.160s}",
                  is_bucklingWord(word) ? "Buckling data" : "Design command", word);
  }
  staad_countUnread(m, kind, iLin, !std::strncmp(kind, "Buckling", 8));
  const int n = strLen(stm);
  mystrcpy(state.designCont, n > 1 && stm[n - 1] == '-' && is_ws(stm[n - 2]) ? kind : "",
           LINE_LEN);
}

// A statement no command takes. A group definition names groups for loads and design only: its
// lines pass in silence. After the analysis, or inside a design, it designs. Otherwise it held
// model data, which is lost.
//   cont  the design kind the line before goes on with; empty: none
void no_command(Model* m, const char* stm, int iLin, const char* cont) {
  if (state.inGroup) return;
  if (state.inDesign || state.analysed) {
    count_designLine(m, stm, iLin, cont);
    return;
  }
  Msg.warn("Missing command");
  set_exitFlag(EXIT_CARD);
}

// The lines after FINISH, from line from on: the input ends there and they are not read. Said
// once, at the first, with their number, as the scan ends.
void rep_afterFinish(Model* m, txtDoc* doc, int from) {
  for (int i = from; i < doc->get_nLin(); ++i) {
    const char* l = inp_line(doc, i);
    if (!l || (doc->get_style(i) & STY_WRAPPED)) continue;
    const char* t = skip_white(l);
    if (!*t || *t == '*') continue;
    m->_notTaken.count("Lines after FINISH not read: ", " in the file", i, -1);
  }
}

// A line of a DEFINE MATERIAL block that no material line begins with, holding a command
// word: the block's END line is missing or misspelt, and the block is taking the commands
// after it (CONSTANTS, the loadings) for material lines. Said once; the model is not the
// file's.
void chk_lostEnd(const char* stm, int sub) {
  if (sub != S_NONE || state.blockLost) return;
  char word[NAME_LEN];
  int pos = 0, start = 0;
  while (next_word(stm, &pos, word, &start)) {
    if (!staad_key(word)) continue;
    state.blockLost = 1;
    Msg.warnf("Command word {%s} inside DEFINE MATERIAL: its END line missing or misspelt",
              word);
    set_exitFlag(EXIT_CARD);
    return;
  }
}

}  // namespace

StaadState& staad_state() { return state; }

void staad_countUnread(Model* m, const char* kind, int at, int lost) {
  m->_notTaken.count(std::string(kind) + " not read: ", " line(s) in the file", at, -1, lost);
}

int staad_memList(Model* m, paramStack* P, int* p) {
  const int nWar = Msg.get_nErrWar();
  const int n = m->scan_memList(P, p, 0);
  if (Msg.get_nErrWar() > nWar) set_exitFlag(EXIT_CARD);
  return n;
}

void staad_newScan() {
  int noted = state.defMatNoted;
  state = StaadState();
  state.defMatNoted = noted;
}

// ------------------------------------------------------------------------------ one step

int Model::scan_STAAD() {
  if (!_inpDocPtr || !_parNme || !_parVal) return 0;
  if (_iLin == 0) staad_newScan();
  const char* inp = get_inpNme();
  if (inp && std::strcmp(Msg.get_fileNme(), inp)) Msg.set_fileNme(inp);
  _sStm[0] = 0;
  const int nLin = _inpDocPtr->get_nLin();
  const char* line = nullptr;
  int col0 = 0;
  for (; _iLin < nLin; ++_iLin) {
    line = inp_line(_inpDocPtr, _iLin);
    if (!line) continue;
    if (rep_nulByte(_inpDocPtr, _iLin)) continue;
    const int style = _inpDocPtr->get_style(_iLin);
    if (style & STY_WRAPPED) continue;  // a piece of a line refused at its first piece
    const char* t = skip_white(line);
    if (has_words(t, {"START", "JOB", "INFO"})) {
      skip_jobInfo(_inpDocPtr, &_iLin);
      continue;
    }
    if (is_cutLine(_inpDocPtr, _iLin)) {
      if (*t && *t != '*') rep_cutLine(_iLin);
      continue;
    }
    if (!*t || no_data(t)) continue;
    col0 = static_cast<int>(t - line);
    break;
  }
  if (_iLin >= nLin || !line) {
    if (_iLin >= nLin) chk_memSecSTAAD();
    return 0;
  }

  char text[LINE_LEN];
  mystrcpy(text, line, LINE_LEN);
  const int iFirst = _iLin;
  // A statement continued behind a word takes the next line into it.
  while (_iCmd != C_USERTABLE && (cont_afterWord(text) || cont_afterNum(text, _iCmd)) &&
         _iLin + 1 < nLin) {
    const char* next = inp_line(_inpDocPtr, _iLin + 1);
    if (!next || (_inpDocPtr->get_style(_iLin + 1) & (STY_WRAPPED | STY_NULBYTE))) break;
    char* dash = std::strrchr(text, '-');
    *dash = 0;
    if (strLen(text) + 1 + strLen(next) >= LINE_LEN) {
      Msg.set_iLin(_iLin + 1);
      Msg.set_iCol(-1);
      Msg.warn("Continued line too long: read without its continuation");
      set_exitFlag(EXIT_CARD);
      break;
    }
    std::strcat(text, " ");
    std::strcat(text, next);
    ++_iLin;
  }
  int res = 0;
  int off = col0;
  for (;;) {
    char* stm = text + off;
    char* semi = std::strchr(stm, ';');
    if (semi) *semi = 0;
    const char* t = skip_white(stm);
    Msg.set_iLin(iFirst);
    Msg.set_iCol(static_cast<int>(t - text));
    mystrcpy(_sStm, t, LINE_LEN);
    trim_white(_sStm);
    if (_sStm[0]) {
      add_curLinStyle(STY_TITLE);
      res = run_stmSTAAD();
    }
    if (state.finished) {
      // Statements behind FINISH on its line are after the input's end too.
      rep_afterFinish(this, _inpDocPtr, semi && *skip_white(semi + 1) ? iFirst : _iLin + 1);
      _iLin = nLin - 1;
      break;
    }
    if (!semi || get_exitFlags() >= EXIT_MEMORY) break;
    off = static_cast<int>(semi + 1 - text);
  }
  Msg.set_iCol(-1);
  ++_iLin;
  if (_iLin >= nLin) chk_memSecSTAAD();
  return res;
}

// At the end of the file. STAAD analyses no member without a property, and any other format
// would read such a member back with the default section, so a member left without one is an
// error, named once for all.
void Model::chk_memSecSTAAD() {
  // Said where the input ended, not at the last line the reports before it named.
  const int iEnd = Msg.get_iLin();
  int n = 0;
  const char* first = "";
  for (int i = 1; i <= _memLst.get_n(); ++i) {
    const memberStruct* m = _memLst.get_rec(i);
    if (m->_nJoi != 2 || m->_iSecPro) continue;
    if (!n++) first = m->_name;
  }
  if (!n) return;
  Msg.set_iLin(iEnd);
  Msg.set_iCol(-1);
  Msg.errf("%d member(s) without section property, the first {%s}", n, first);
}

// Runs the statement in _sStm; 0 when it had nothing to run or met "Data ignored".
int Model::run_stmSTAAD() {
  int got = scan_cmdSTAAD();
  const int cmd = _iCmd;
  // MATERIAL alone runs to say that its values are missing.
  if (!got && cmd != C_MATERIAL) return 0;
  const int nErrWar = Msg.get_nErrWar();
  int res = 1;
  switch (cmd) {
    case C_BETA:
      res = scan_betaSTAAD();
      break;
    case C_CONSTANTS:
    case C_DEFMATERIAL:
      res = scan_matSTAAD();
      break;
    case C_FYLD:
      res = scan_fyldSTAAD();
      break;
    case C_LOADING:
      res = scan_loaSTAAD();
      break;
    case C_MATERIAL:
      res = scan_matMemSTAAD();
      break;
    case C_SELFWEIGHT:
      res = scan_selfWeiSTAAD();
      break;
    case C_SUPPORTS:
      res = scan_supSTAAD();
      break;
    case C_UNITS:
      res = scan_units();
      break;
    case C_JOINTS:
      res = scan_joiSTAAD();
      _loaOpen = 0;
      break;
    case C_MEMBERS:
    case C_SHELLS:
      res = scan_memSTAAD();
      break;
    case C_ELEPROPS:
      res = scan_eleProSTAAD();
      break;
    case C_MEMPROPS:
      res = scan_memProSTAAD();
      break;
    case C_RELEASES:
      res = scan_relSTAAD();
      break;
    case C_USERTABLE:
      res = scan_userTabSTAAD();
      break;
    case C_NONE:
      return 0;
    default:
      Msg.warn("Data ignored");
      return 0;
  }
  // A record, or what the file gives it, refused with its message: the model is not the file's.
  if (!res && drops_record(cmd) && Msg.get_nErrWar() > nErrWar) set_exitFlag(EXIT_CARD);
  if (!reads_list(cmd)) _contLin = 0;
  // Each of their lines names its statement: the next line is no data of theirs.
  if (takes_noData(cmd) && !_contLin) _iCmd = state.inConstants ? C_CONSTANTS : C_NONE;
  // A value no statement reads is lost.
  if (!_contLin && _parVal->chk_unused()) set_exitFlag(EXIT_CARD);
  return res;
}

// ------------------------------------------------------------------------------ command words

int Model::scan_cmdSTAAD() {
  _sValPrt[0] = _sNmePrt[0] = 0;
  trim_white(_sStm);
  if (!_sStm[0]) return 0;
  // A design line ending in "-" goes on into this one only.
  char designCont[LINE_LEN];
  mystrcpy(designCont, state.designCont, LINE_LEN);
  state.designCont[0] = 0;
  // The end of the input: no data line of the command before it, and no line after it.
  if (!mystrnicmp(_sStm, "FINISH", 7)) {
    _iCmd = C_NONE;
    state.inLoading = 0;
    state.blockLost = 0;
    state.finished = 1;
    return 0;
  }
  // The analysis and the output commands end the data lines of the command before it, which
  // would take their words for joint or member names; they are no commands of the model.
  if (note_section(_sStm) || is_outputCmd(_sStm) || is_runCmd(_sStm)) {
    _iCmd = C_NONE;
    state.inLoading = 0;
    return 0;
  }
  // A design ends the command before it; its lines are counted by kind.
  if (_iCmd != C_DEFMATERIAL && _iCmd != C_USERTABLE && !state.inGroup && is_designCmd(_sStm)) {
    _iCmd = C_NONE;
    state.inLoading = 0;
    state.inDesign = 1;
    count_designLine(this, _sStm, _iLin, "");
    return 0;
  }
  char word[NAME_LEN];
  int pos = 0, start = 0;

  if (_iCmd == C_USERTABLE && !join_tabLine(_sStm)) return 0;
  if (is_block(_iCmd)) {
    next_word(_sStm, &pos, word, &start);
    // CONSTANTS has no END line of its own: a command word closes it and is read as such.
    int k = _iCmd == C_CONSTANTS ? staad_key(word) : 0;
    if (!k || k == K_END) {
      _iSubCmdSTAAS = find_key(word, keys_STAADsub, 0, 0);
      if (_iCmd == C_DEFMATERIAL) chk_lostEnd(_sStm, _iSubCmdSTAAS);
      mystrcpy(_sNmePrt, word, LINE_LEN);
      mystrcpy(_sValPrt, _sStm, LINE_LEN);
      read_params(this, _sStm);
      return 1;
    }
    _iCmd = C_NONE;
    pos = 0;
  }
  _iSubCmdSTAAS = S_NONE;

  int key[MAX_CMDWORDS];
  int nKey = 0;
  int dataAt = -1;  // start of the first word that is no command word
  int dataEnd = 0;
  while (nKey < MAX_CMDWORDS) {
    if (!next_word(_sStm, &pos, word, &start)) break;
    int k = staad_key(word);
    if (!k) {
      dataAt = start;
      dataEnd = pos;
      break;
    }
    key[nKey++] = k;
  }

  if (!nKey) {
    // A data line of the command before it.
    pos = 0;
    next_word(_sStm, &pos, word, &start);
    mystrcpy(_sNmePrt, word, LINE_LEN);
    if (_iCmd == C_NONE) {
      if (!count_loaLine(this, _sStm, _iLin)) no_command(this, _sStm, _iLin, designCont);
      return 0;
    }
    mystrcpy(_sValPrt, _sStm, LINE_LEN);
    read_params(this, _sStm);
    return 1;
  }

  // A new command: no list of an earlier line goes on into it.
  _contLin = 0;
  staad_state().matPending = staad_state().fyPending = staad_state().betaPending = 0;
  _iCmd = cmd_of(key, nKey);
  if (is_block(_iCmd)) {
    new_blcSTAAD();
    state.blockLost = 0;
  }
  if (_iCmd == C_NONE) {
    if (!count_loaLine(this, _sStm, _iLin) && key[0] != K_END)
      no_command(this, _sStm, _iLin, designCont);
    return 0;
  }
  // A command of the model ends a design; FYLD belongs to it, and a unit change may stand in
  // it. BETA, MATERIAL and FYLD are lines of CONSTANTS, which goes on after them.
  if (_iCmd != C_FYLD && _iCmd != C_UNITS) state.inDesign = 0;
  if (_iCmd == C_CONSTANTS) state.inConstants = 1;
  if (_iCmd != C_CONSTANTS && !takes_noData(_iCmd) && _iCmd != C_UNITS) state.inConstants = 0;
  // A command of the model's data ends the load lines of a loading; a unit change may stand
  // between them.
  if (_iCmd != C_LOADING && _iCmd != C_SELFWEIGHT && _iCmd != C_UNITS) state.inLoading = 0;
  if (dataAt >= 0) {
    int p = 0, s = 0;
    next_word(_sStm, &p, word, &s);
    mystrcpy(_sNmePrt, word, LINE_LEN);
  }
  // A word after the command words that ends the statement qualifies the command ("MEMBER
  // PROPERTY AMERICAN"); a loading's name and the unit words are parameters all the same.
  const char* after = dataAt >= 0 ? skip_white(_sStm + dataEnd) : "";
  int has = *after != 0 || _iCmd == C_UNITS;
  if (dataAt >= 0 && !takes_qualifier(_iCmd)) has = 1;
  if (is_block(_iCmd)) has = 0;
  if (!has) return 0;
  mystrcpy(_sValPrt, _sStm, LINE_LEN);
  read_params(this, _sStm);
  return 1;
}

// ------------------------------------------------------------------------------ joints

// A JOINT COORDINATES line: one joint, or a row of joints from it to a second one.
//   position  value              unit    default
//   0         joint number i
//   1-3       x, y, z            length  required
//   4         joint number j     (with 5-7: joints i+1 .. j evenly from i to j)
//   5-7       x, y, z of j       length  required with j
int Model::scan_joiSTAAD() {
  paramStack* P = _parVal;
  const int n = P->get_numPar();
  _joiRec.reset(0);
  const char* name = P->get_sVal(JOI_P_NAME);
  int n1 = chk_nme(name);
  if (!P->need_min(3, "coordinates")) return 0;
  long double c1[3] = {0, 0, 0};
  int ok = n1 > 0;
  for (int k = 0; k < 3 && JOI_P_X + k < n; ++k)
    ok &= P->get_rVal(JOI_P_X + k, 1, RULE_NONE, _fLen, &c1[k]);
  if (!ok) {
    Msg.warn(" joint ignored");
    return 0;
  }
  mystrcpy(_joiRec._name, name, NAME_LEN);
  _joiRec._x = c1[0], _joiRec._y = c1[1], _joiRec._z = c1[2];
  _joiRec._iBlc = get_iCurBlc();
  if (!add_newJoi()) return 0;
  if (n != JOI_N_ROW) return 1;

  int n2 = chk_nme(P->get_sVal(JOI_P_NAME2));
  long double c2[3];
  ok = n2 > 0;
  for (int k = 0; k < 3; ++k) ok &= P->get_rVal(JOI_P_X2 + k, 1, RULE_NONE, _fLen, &c2[k]);
  if (!ok) {
    Msg.warn("Error reading joint");
    return 0;
  }
  if (n2 <= n1) return 1;
  if (static_cast<long long>(n2) - n1 > MAX_GEN) {
    Msg.warnf("Generation of %lld joints refused: more than %lld", static_cast<long long>(n2) - n1,
              MAX_GEN);
    return 0;
  }
  const long double span = static_cast<long double>(n2) - n1;
  for (long long k = n1 + 1LL; k <= n2; ++k) {
    long double f = (k - n1) / span;
    _joiRec.reset(0);
    std::snprintf(_joiRec._name, NAME_LEN, "%lld", k);
    _joiRec._x = c1[0] + f * (c2[0] - c1[0]);
    _joiRec._y = c1[1] + f * (c2[1] - c1[1]);
    _joiRec._z = c1[2] + f * (c2[2] - c1[2]);
    _joiRec._iBlc = get_iCurBlc();
    // A joint that cannot be stored stops the generation: the rest would fail alike.
    if (!add_newJoi()) return 0;
  }
  return 1;
}

// ------------------------------------------------------------------------------ members

namespace {

// The member's material when none is named: the model's only material, else none.
void set_defMat(Model* m) {
  memberStruct& r = m->_memRec;
  int nMat = m->_matLst.get_n();
  if (nMat == 1) {
    mystrcpy(r._sMat, m->_matLst.get_name(1), NAME_LEN);
    r._iMat = 1;
    if (!staad_state().defMatNoted) {
      staad_state().defMatNoted = 1;
      Msg.info("Default material assigned to member(s)");
    }
  } else if (nMat > 1) {
    Msg.warn("Could not find default material for member");
  }
}

}  // namespace

// A MEMBER INCIDENCES line (a member, or a row of members) or an ELEMENT INCIDENCES SHELL line.
//   position  value                 default
//   0         member (element) m
//   1, 2      joints A, B           required
//   3         last member           (member): m alone
//   4         member increment      1
//   5         joint increment       1
//   1-4       joints (shell)        three or four
int Model::scan_memSTAAD() {
  paramStack* P = _parVal;
  if (!P->need_min(2, "joints")) return 0;
  const int n = P->get_numPar();
  const int shell = _iCmd == C_SHELLS;
  const int maxJoi = shell ? 4 : 2;
  _memRec.reset(1);
  const char* name = P->get_sVal(MEM_P_NAME);
  char joi[4][NAME_LEN];
  int nJoi = 0;
  for (int k = MEM_P_JOI; k < n && nJoi < maxJoi; ++k) {
    if (*P->get_sNme(k)) break;
    mystrcpy(joi[nJoi++], P->get_sVal(k), NAME_LEN);
  }
  if (nJoi < 2) {
    Msg.warn("Missing joint(s)");
    return 0;
  }
  int m1 = chk_nme(name), j1 = chk_nme(joi[0]), j2 = chk_nme(joi[1]);
  for (int k = 2; k < nJoi; ++k) chk_nme(joi[k]);
  if (!m1 || !j1 || !j2) {
    Msg.warn("Invalid member or joint names");
    return 0;
  }
  mystrcpy(_memRec._name, name, NAME_LEN);
  _memRec._autoNme = 0;
  for (int k = 0; k < nJoi; ++k) mystrcpy(_memRec._sJoi[k], joi[k], NAME_LEN);
  _memRec._nJoi = nJoi;
  set_defMat(this);
  int ok = add_newMem();
  if (!ok || shell || n <= MEM_P_LAST) {
    _memRec.reset(1);
    return ok;
  }

  // Generation: last member, member increment, joint increment.
  int last = 0, mInc = 1, jInc = 1;
  if (!cnv_int(P->get_sVal(MEM_P_LAST), &last, 1, RULE_NONE) || last == 0) {
    Msg.warn("Invalid member");
    return 0;
  }
  if (n > MEM_P_MINC && (!cnv_int(P->get_sVal(MEM_P_MINC), &mInc, 1, RULE_NONE) || mInc < 1)) {
    Msg.warn("Invalid member increment");
    return 0;
  }
  if (n > MEM_P_JINC && (!cnv_int(P->get_sVal(MEM_P_JINC), &jInc, 1, RULE_NONE) || jInc == 0)) {
    Msg.warn("Invalid joint increment");
    return 0;
  }
  if ((static_cast<long long>(last) - m1) / mInc > MAX_GEN) {
    Msg.warnf("Generation of %lld members refused: more than %lld",
              (static_cast<long long>(last) - m1) / mInc, MAX_GEN);
    return 0;
  }
  long long a = j1, b = j2;
  for (long long k = static_cast<long long>(m1) + mInc; k <= last; k += mInc) {
    a += jInc;
    b += jInc;
    int ia = name_num(a, "joint"), ib = name_num(b, "joint");
    if (!ia || !ib) break;
    _memRec.reset(1);
    std::snprintf(_memRec._name, NAME_LEN, "%d", static_cast<int>(k));
    _memRec._autoNme = 0;
    std::snprintf(_memRec._sJoi[0], NAME_LEN, "%d", ia);
    std::snprintf(_memRec._sJoi[1], NAME_LEN, "%d", ib);
    _memRec._nJoi = 2;
    set_defMat(this);
    // A member that cannot be stored stops the generation: the next would fail alike.
    if (!add_newMem()) {
      ok = 0;
      break;
    }
  }
  _memRec.reset(1);
  return ok;
}

// ------------------------------------------------------------------------------ supports

// A SUPPORTS line: its joints and their fixity; a list ending in "-" goes on on the next line.
//   position      value                       default
//   0 ...         joint list (i, i TO j)
//   after it      PINNED or FIXED             required
//   after FIXED   BUT and the released words  (FX FY FZ MX MY MZ)
int Model::scan_supSTAAD() {
  paramStack* P = _parVal;
  int p = 0;
  const int nWar = Msg.get_nErrWar();
  scan_joiList(P, &p, 0);
  // A joint of the list unknown: its support is lost.
  if (Msg.get_nErrWar() > nWar) set_exitFlag(EXIT_CARD);
  chk_contLin(P);
  if (_contLin) return 1;
  const int n = P->get_numPar();
  int fix = 0;
  if (p < n && !*P->get_sNme(p)) {
    const char* w = P->get_sVal(p);
    int k = find_key(w, keys_STAADsup, 0, 0);
    if (k == SUP_PINNED) {
      fix = FIX_PINNED;
    } else if (k == SUP_FIXED) {
      fix = FIX_FIXED;
      if (p + 1 < n && find_key(P->get_sVal(p + 1), keys_STAADsup, 0, 0) == SUP_BUT) {
        // Each released direction clears its bit once, however often it is named.
        for (int i = p + 2; i < n; ++i) {
          int bits = 0;
          if (scan_fixRel(P->get_sVal(i), &bits)) fix &= ~bits;
        }
      }
    } else {
      Msg.warn("Ignored data");
      set_exitFlag(EXIT_CARD);
    }
  } else {
    // The joints would lose their fixity without a word.
    Msg.warn("Missing FIXED or PINNED");
    set_exitFlag(EXIT_CARD);
  }
  for (int i = 1; i <= _joiLst.get_n() && _joiLst.nSelected > 0; ++i) {
    if (!_joiLst.selected(i)) continue;
    _joiLst.set_selected(i, 0);
    jointStruct* j = _joiLst.get_rec(i);
    if (j->_fix) {
      Msg.warnf("Redefining joint fixity");
    }
    j->_fix = fix;
  }
  _joiLst.clr_selected();
  return 1;
}

// ------------------------------------------------------------------------------ releases

// A MEMBER RELEASES line; a list ending in "-" goes on on the next line.
//   position    value                      default
//   0 ...       member list (m, m TO n)
//   after it    START or END, each followed by its released words (FX ... MZ)  required
int Model::scan_relSTAAD() {
  paramStack* P = _parVal;
  int p = 0;
  staad_memList(this, P, &p);
  chk_contLin(P);
  if (_contLin) return 1;
  const int n = P->get_numPar();
  enum { NONE, START, END };
  int cur = NONE;
  int named[3] = {0, 0, 0};
  int sum[3] = {0, 0, 0};
  for (int i = p; i < n; ++i) {
    const char* w = P->get_sVal(i);
    if (!mystrnicmp(w, "STA", 3)) {
      cur = START;
      named[START] = 1;
      continue;
    }
    if (!mystrnicmp(w, "END", 3)) {
      cur = END;
      named[END] = 1;
      continue;
    }
    if (cur == NONE) {
      Msg.warn("Missing STArt or END");
      continue;
    }
    int bits = 0;
    if (scan_fixRel(w, &bits)) sum[cur] |= bits;
  }
  if (named[START] && !sum[START]) Msg.err("Missing member STArt release");
  if (named[END] && !sum[END]) Msg.err("Missing member END release");
  for (int i = 1; i <= _memLst.get_n() && _memLst.nSelected > 0; ++i) {
    if (!_memLst.selected(i)) continue;
    _memLst.set_selected(i, 0);
    memberStruct* m = _memLst.get_rec(i);
    if (sum[START]) {
      if (m->_relA) Msg.warn("Redefining start member release");
      m->_relA = sum[START];
    }
    if (sum[END]) {
      if (m->_relB) Msg.warn("Redefining end member release");
      m->_relB = sum[END];
    }
    m->set_stfDirty(1);
  }
  return 1;
}

// BETA angle MEMBER list, or BETA angle ALL: the members' angle of roll.
//   position  value                      unit  default
//   0         BETA
//   1         angle                      deg   required
//   2         MEMBER or ALL                    required
//   3 ...     member list (with MEMBER)
int Model::scan_betaSTAAD() {
  paramStack* P = _parVal;
  StaadState& st = staad_state();
  const int n = P->get_numPar();
  int p = 0;
  long double beta = st.beta;
  if (!st.betaPending) {
    P->get_sVal(0);
    if (!P->get_rVal(BETA_P_ANGLE, 1, RULE_NONE, 1.0L, &beta)) return 0;
    const char* w = n > BETA_P_KEY ? P->get_sVal(BETA_P_KEY) : "";
    if (!mystrnicmp(w, "ALL", 3)) {
      for (int i = 1; i <= _memLst.get_n(); ++i) _memLst.set_selected(i, 1);
      p = n;
    } else {
      if (mystrnicmp(w, "MEM", 3)) {
        Msg.warn("Missing keyword 'ALL' or 'MEMBer'");
        return 0;
      }
      p = BETA_P_LIST;
    }
  }
  if (p < n) staad_memList(this, P, &p);
  chk_contLin(P);
  st.betaPending = _contLin;
  st.beta = beta;
  if (_contLin) return 1;
  for (int i = 1; i <= _memLst.get_n() && _memLst.nSelected > 0; ++i) {
    if (!_memLst.selected(i)) continue;
    _memLst.set_selected(i, 0);
    memberStruct* m = _memLst.get_rec(i);
    m->_ang = beta * DEG2RAD;
    // The member's axes were made with its incidences: turn them now.
    upd_memTrafo(m);
    m->set_stfDirty(1);
  }
  _memLst.clr_selected();
  return 1;
}

// ------------------------------------------------------------------------------ loadings

// SELFWEIGHT: read and warned as not applied.
//   position  value       default
//   0         SELFWEIGHT
//   1         axis        Y or Z
//   2         factor      required
int Model::scan_selfWeiSTAAD() {
  paramStack* P = _parVal;
  _iCmd = C_NONE;
  P->get_sVal(0);
  if (P->get_numPar() <= SW_P_FAC) {
    Msg.err("Missing parameter(s)");
    return 0;
  }
  const char* axis = P->get_sVal(SW_P_AXIS);
  if (std::toupper(static_cast<unsigned char>(axis[0])) != 'Y' &&
      std::toupper(static_cast<unsigned char>(axis[0])) != 'Z')
    Msg.warn("Invalid vertical axis");
  long double f = 0.0L;
  P->get_rVal(SW_P_FAC, 1, RULE_NONE, 1.0L, &f);
  // The dead weight of a STAAD model comes from its unit weights, which this reader does not
  // turn into loads: a solve would otherwise miss the weight without a word.
  Msg.warn("SELFWEIGHT not applied: the loading gets no dead weight");
  set_exitFlag(EXIT_CARD);
  return 1;
}

// LOADING: opens a loading; its load lines are not read.
//   position  value     default
//   0         LOADING
//   1         name      required
//   2 ...     title     none
int Model::scan_loaSTAAD() {
  paramStack* P = _parVal;
  // Data lines of a loading (FLOOR LOAD, REPEAT LOAD) are not read: they must not make
  // loadings of their own.
  _iCmd = C_NONE;
  // The lines after it are loads not read, whether its loading is made or refused.
  state.inLoading = 1;
  state.loaKind[0] = 0;
  const int n = P->get_numPar();
  if (n > 0) P->set_used(0, n - 1);
  if (n <= LOA_P_NAME) {
    Msg.warn("Missing loading name");
    return 0;
  }
  if (!chk_nme(P->get_sVal(LOA_P_NAME))) return 0;
  _loaOpen = add_newLoa();
  return _loaOpen;
}
