// The frame of the card formats: line tests, the processing order of the card lines (joints and
// sections before the members and loads that name them), its check, and the fixed-column writer.
#include "formats/cardFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "formats/inpLine.h"
#include "formats/rosapCodes.h"
#include "formats/sacsCodes.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/fields.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"

namespace {

int starts(const char* s, const char* p) { return !std::strncmp(s, p, std::strlen(p)); }

// Shows the line count in the status bar now and then, so that long files keep it alive.
void tick(const char* label, int i) {
  if (i % 100 == 0 && prg_tick(0)) sho_lngVal(label, i + 1);
}

// empty_card without its note on a bare "LOAD".
int is_bareCard(const char* line, const keyLst& tab) {
  return line && std::strlen(line) < 7 && find_key(line, tab, 1, 0) > 0;
}

int is_loadCard(const char* line) {
  return (starts(line, "LOAD") && !starts(line, "LOADCN")) || starts(line, "CURR") ||
         starts(line, "SURFLD") || starts(line, "WAVE") || starts(line, "DEAD");
}

// Appends line i to the order.
void add_ordr(genvec<int>& v, int* nOrd, int i) {
  if (*nOrd >= v.nelm() && !v.resize(*nOrd + 1)) return;
  *v.at(++*nOrd) = i;
}

// A block is opened once: a bare card name right after a card of its kind, or after the same
// bare name, is a card cut to its name, its data lost; a bare LOAD so anywhere in a loading (load
// cards back to its LOADCN) or after the LOAD header.
int is_cutToName(txtDoc* d, int i, const char* l) {
  const int load = !std::strcmp(l, "LOAD");
  for (int p = i - 1; p >= 0; --p) {
    const char* q = inp_line(d, p);
    if (is_comCard(q)) continue;
    if (!load) return starts(q, l);
    if (!std::strcmp(q, l) || starts(q, "LOADCN")) return 1;
    // Load cards outside a loading, before its header, are said on their own.
    if (!is_loadCard(q)) return 0;
  }
  return 0;
}

// The card name a line that begins with blanks holds as its first word, into nm; 0 when that
// word is no card of tab (a note, a continuation). Such a line is a comment by the column-1
// rule, so a card typed one column in would be lost without a word.
int indented_card(const char* line, const keyLst& tab, int bareIsCard, char* nm) {
  if (!line || (line[0] != ' ' && line[0] != '\t')) return 0;
  const char* p = line;
  while (*p == ' ' || *p == '\t') ++p;
  if (!*p || !get_cardNme(p, nm)) return 0;
  const int known = find_key(nm, tab, 1, 0) > 0 || (!bareIsCard && is_loadCard(nm));
  // A header alone loses nothing.
  return known && (bareIsCard || std::strlen(p) > std::strlen(nm));
}

const char* const SCAD_ORDER[] = {"UNITI",  "OPTIONS", "JOINT",  "SECT",  "GRUP",  "PGRUP",
                                  "MEMBER", "PLATE",   "LOADCN", "LCOMB", "LDCOMB"};

}  // namespace

// ------------------------------------------------------------------------------ line tests

int is_comCard(const char* line) {
  return !line || !line[0] || line[0] == '\t' || line[0] == ' ' || line[0] == '*' || line[0] == '$';
}

int empty_card(const char* line, const keyLst& tab) {
  if (line && !std::strcmp(line, "LOAD")) Msg.info("empty_card( LOAD)");
  return is_bareCard(line, tab);
}

int load_subCmd(const char* line) {
  if (!line) return 0;
  if (!std::strcmp(line, "LOAD")) Msg.info("load_subCmd( LOAD)");
  return is_loadCard(line);
}

int Model::is_card(const char* card, const char* line, int iLin) {
  if (!card || !line || !card[0] || !line[0] || !starts(line, card)) return 0;
  if (_inpDocPtr) _inpDocPtr->add_style(iLin, STYLE_CARD);
  return 1;
}

int Model::is_contCard(const char* line) {
  if (!line) return 0;
  return starts(line, "END") || starts(line, "MEMB2 ") || starts(line, "PLATE OFFSET") ||
         (starts(line, "JOINT") && std::strstr(line, "ELASTIC"));
}

// ------------------------------------------------------------------------------ order

int Model::list_cards(const keyLst& tab, int* first, int* count) {
  txtDoc* d = _inpDocPtr;
  if (!d) return 0;
  int prvKind = 0;
  char prv[8] = "";
  // A ROSAP card has no header line: one bare code is a card whose fields are all missing.
  const int bareIsCard = d->get_fileType() == FT_ROSAP;
  for (int i = 0; i < d->get_nLin(); ++i) {
    tick("FirstCard", i);
    const char* l = inp_line(d, i);
    if (is_comCard(l) || is_contCard(l) || (!bareIsCard && empty_card(l, tab)) || load_subCmd(l))
      continue;
    char nm[8];
    get_cardNme(l, nm);
    if (prvKind && !std::strcmp(nm, prv)) {
      ++count[prvKind];
      continue;
    }
    int k = find_key(nm, tab, 1, 0);
    if (k < 1 || k >= N_CARDKINDS) continue;
    ++count[k];
    if (first[k] < 0) first[k] = i;
    prvKind = k;
    mystrcpy(prv, nm, sizeof prv);
  }
  Msg.infof("card list {%s}, known= %d", tab.name, tab.count);
  for (int k = 1; k <= tab.count && k < N_CARDKINDS; ++k) {
    if (first[k] < 0) continue;
    Msg.infof("%-6s: line %3d, total %2d", tab.key[k], first[k], count[k]);
  }
  return 1;
}

void Model::add_cardLines(const char* card, int first, int* nOrd, int block) {
  txtDoc* d = _inpDocPtr;
  if (!d || first < 0) return;
  const int n = d->get_nLin();
  const int loadcn = !std::strcmp(card, "LOADCN");
  const int bareIsCard = d->get_fileType() == FT_ROSAP;
  for (int i = first; i < n; ++i) {
    tick(card, i);
    const char* l = inp_line(d, i);
    // Card columns start in column 1: a line with leading white space is a comment.
    if (is_comCard(l) || (!bareIsCard && !std::strcmp(l, card)) || is_contCard(l)) continue;
    if (!is_card(card, l, i)) {
      if (block) return;
      continue;
    }
    add_ordr(idxOrdr, nOrd, i);
    if (loadcn) {
      // Each LOADCN card carries its load cards, in file order.
      int j = i + 1;
      for (; j < n; ++j) {
        const char* t = inp_line(d, j);
        if (!t || !t[0] || t[0] == '*' || !std::strcmp(t, "DEAD") || !std::strcmp(t, "WAVE") ||
            !std::strcmp(t, "CURR")) {
          d->set_style(j, STYLE_CARD);
          continue;
        }
        // Other comment lines do not end the run either, or its later load cards were lost.
        if (is_comCard(t)) continue;
        if (starts(t, "LOADCN") || starts(t, "LOADLB") || starts(t, "LOAD ") ||
            starts(t, "DEAD ") || starts(t, "SURFLD") || starts(t, "WAVE") || starts(t, "CURR")) {
          if (starts(t, "LOADCN")) d->add_style(j, STYLE_CARD);
          add_ordr(idxOrdr, nOrd, j);
          continue;
        }
        break;
      }
      i = j;  // the line that ended the run is passed over
    } else if (!std::strcmp(card, "CTETRA") && i + 1 < n) {
      add_ordr(idxOrdr, nOrd, i + 1);  // the second line of a ten-node element
      ++i;
    }
  }
}

void Model::order_cards() {
  txtDoc* d = _inpDocPtr;
  if (!d) return;
  d->trim_lines();
  int first[N_CARDKINDS], count[N_CARDKINDS];
  for (int k = 0; k < N_CARDKINDS; ++k) first[k] = -1, count[k] = 0;
  int nOrd = 0;
  const int nLin = d->get_nLin();
  if (nLin > 0 && idxOrdr.resize(nLin)) idxOrdr.set_values(0);
  auto first_of = [&](const keyLst& tab, const char* key) {
    int k = find_key(key, tab, 1, 0);
    return k > 0 && k < N_CARDKINDS ? first[k] : -1;
  };
  const int type = d->get_fileType();
  switch (type) {
    case FT_FEMAP:
      // Bulk data has no order and no blocks: its own indexing (scan_nastran.cpp).
      nOrd = order_FEMAP();
      break;
    case FT_ROSAP:
      list_cards(keys_ROSAP, first, count);
      for (int k = 1; k <= keys_ROSAP.count; ++k)
        add_cardLines(keys_ROSAP.key[k], first[k], &nOrd, 1);
      break;
    case FT_SACS:
    case FT_STRUCAD:
      list_cards(keys_SACS, first, count);
      for (const char* key : SCAD_ORDER) {
        // The table spells OPTION, the longest name the indexing reads.
        const char* kind = std::strcmp(key, "OPTIONS") ? key : "OPTION";
        add_cardLines(key, first_of(keys_SACS, kind), &nOrd, 1);
      }
      break;
    default:
      Msg.warnf("Unknown file type [%d]: no cards to order", type);
      break;
  }
  if (nOrd > 0)
    idxOrdr.set_nelmUsed(nOrd);
  else
    idxOrdr.free();
}

void Model::chk_cardOrder() {
  txtDoc* d = _inpDocPtr;
  if (!d) return;
  const int type = d->get_fileType();
  // Bulk data has no order: every record is taken wherever it stands.
  if (type == FT_FEMAP) return;
  const keyLst& tab = type == FT_ROSAP ? keys_ROSAP : keys_SACS;
  const int nLin = d->get_nLin();
  std::vector<unsigned char> taken(static_cast<size_t>(nLin > 0 ? nLin : 0), 0);
  for (int k = 1; k <= idxOrdr.nelm(); ++k) {
    int i = *idxOrdr.at(k);
    if (i >= 0 && i < nLin) taken[static_cast<size_t>(i)] = 1;
  }
  std::unordered_set<std::string> named;
  for (int i = 0; i < nLin; ++i) {
    if (taken[static_cast<size_t>(i)]) continue;
    const char* l = inp_line(d, i);
    // A NUL byte first: a card whose text it cut to nothing reads as a blank comment line.
    if (rep_nulByte(d, i)) {
      set_exitFlag(EXIT_CARD);
      continue;
    }
    char nm[8];
    if (indented_card(l, tab, type == FT_ROSAP, nm)) {
      Msg.set_iLin(i);
      Msg.set_iCol(static_cast<int>(std::strspn(l, " \t")));
      Msg.warnf("Indented card {%s} not read: a card begins in column 1", nm);
      set_exitFlag(EXIT_CARD);
      continue;
    }
    if (is_comCard(l) || starts(l, "END")) continue;
    Msg.set_iLin(i);
    Msg.set_iCol(0);
    if (type != FT_ROSAP && !std::strcmp(l, "LOADCN")) {
      // Its load cards, read into the loading before, would change that loading.
      Msg.warn("LOADCN without its name: its load cards are not read");
      set_exitFlag(EXIT_CARD);
      continue;
    }
    if (type != FT_ROSAP && is_bareCard(l, tab) && is_cutToName(d, i, l)) {
      Msg.warnf("Card {%s} without its data inside its block, not read", l);
      set_exitFlag(EXIT_CARD);
      continue;
    }
    if (is_bareCard(l, tab)) continue;
    get_cardNme(l, nm);
    if (is_contCard(l)) {
      if (starts(l, "JOINT"))
        Msg.warn("Elastic springs NOT implemented");
      else {
        Msg.warnf("Card {%s} not implemented, not read", nm);
      }
    } else if (type != FT_ROSAP && is_loadCard(l)) {
      // A load lost, as a load card refused.
      Msg.warn("Load card outside a LOADCN run, not read");
      set_exitFlag(EXIT_CARD);
    } else if (find_key(nm, tab, 1, 0) > 0 || (type != FT_ROSAP && !std::strcmp(nm, "OPTION"))) {
      Msg.warnf("Card {%s} outside its block, not read", nm);
      // A card of the model's data lost, as a refused one; an options card (OPTIONS, or OPTION
      // misspelt) loses its units or report requests, unless it holds nothing but its name.
      if (std::strcmp(nm, "OPTION") || *skip_white(l + std::strcspn(l, " \t")))
        set_exitFlag(EXIT_CARD);
    } else {
      // A card no reader knows may hold data that is lost (a misspelt OPTIONS card loses the
      // units of the whole deck); the ROSAP control cards hold none.
      const int ctrl = type == FT_ROSAP && is_rosapCtrl(nm);
      // The load options our writers write hold nothing of the model: passed over quietly.
      if (type != FT_ROSAP && is_sacsOptCard(nm)) continue;
      if (!ctrl) set_exitFlag(EXIT_CARD);
      // Said once per name; a set, as a deck of noise holds as many names as lines.
      if (!named.insert(nm).second) continue;
      std::snprintf(msgBuf, MSGBUF_LEN, "Card {%s} not read", nm);
      if (ctrl)
        Msg.info(nullptr, nullptr, 1);
      else
        Msg.warn();
    }
  }
  Msg.set_iCol(-1);
}

void Model::chk_cardsOnce() {
  if (_cardChk) return;
  _cardChk = 1;
  // The reports name the input file, whatever the log named before.
  const char* inp = get_inpNme();
  if (inp && std::strcmp(Msg.get_fileNme(), inp)) Msg.set_fileNme(inp);
  if (_inpDocPtr && _inpDocPtr->get_fileType() == FT_FEMAP)
    chk_FEMAPrecs();
  else
    chk_cardOrder();
}

int Model::next_card(char* line, int* iLin) {
  if (!_inpDocPtr || _iLin >= idxOrdr.nelm()) return 0;
  ++_iLin;
  const int n = *idxOrdr.at(_iLin);
  if (n < 0 || n >= _inpDocPtr->get_nLin()) return 0;
  *iLin = n;
  mystrcpy(line, inp_line(_inpDocPtr, n), LINE_LEN);
  Msg.set_iLin(n);
  Msg.set_iCol(0);
  if (rep_nulByte(_inpDocPtr, n)) {
    set_exitFlag(EXIT_CARD);
    return 0;
  }
  return 1;
}

// ------------------------------------------------------------------------------ writer

void Model::ini_card(char* card, const char* name, int width) {
  if (!card) return;
  if (width < 0) width = 0;
  if (width > LINE_LEN - 1) width = LINE_LEN - 1;
  std::memset(card, ' ', static_cast<size_t>(width));
  card[width] = 0;
  size_t n = name ? std::strlen(name) : 0;
  if (n > static_cast<size_t>(width)) n = static_cast<size_t>(width);
  if (n) std::memcpy(card, name, n);
}

int Model::set_card(char* card, const char* txt, int c1, int c2) {
  if (!card) return 0;
  if (c2 >= LINE_LEN - 1 || c1 >= LINE_LEN - 1) {
    Msg.bug("Write beyond line attempted");
    return 0;
  }
  if (c1 > c2) {
    Msg.bug("Model::set_card(): iPos0> iPos1");
    int t = c1;
    c1 = c2;
    c2 = t;
  }
  if (c1 < 1) c1 = 1;
  int len = static_cast<int>(std::strlen(card));
  if (len < c2) {
    std::memset(card + len, ' ', static_cast<size_t>(c2 - len));
    card[c2] = 0;
  }
  if (!txt) txt = "";
  int w = c2 - c1 + 1;
  int n = static_cast<int>(std::strlen(txt));
  if (n > w) {
    std::snprintf(msgBuf, MSGBUF_LEN, "Truncating %d char%s from {%s}", n - w, n - w > 1 ? "s" : "",
                  txt);
    if (is_batchRun())
      Msg.warn();
    else
      Msg.err();
    n = w;
  }
  std::memcpy(card + c2 - n, txt, static_cast<size_t>(n));
  return 1;
}

int Model::set_cardInt(char* card, int v, int c1, int c2) {
  char t[FIELD_LEN];
  std::snprintf(t, sizeof t, "%d", v);
  return set_card(card, t, c1, c2);
}

namespace {

// Drops the zeros behind the last significant decimal, and the point when nothing follows it.
void trim_zeros(std::string& s) {
  char m[96], x[32] = "";
  mystrcpy(m, s.c_str(), sizeof m);
  if (char* e = std::strpbrk(m, "eE")) {
    mystrcpy(x, e, sizeof x);
    *e = 0;
  }
  if (std::strchr(m, '.')) {
    size_t n = std::strlen(m);
    while (n && m[n - 1] == '0') m[--n] = 0;
    if (n && m[n - 1] == '.') m[--n] = 0;
  }
  if (!m[0] || !std::strcmp(m, "-0")) mystrcpy(m, "0", sizeof m);
  mystrcat(m, x, sizeof m, 0);
  s = m;
}

// The exponent without '+' and leading zeros: 1.5e-05 becomes 1.5e-5.
void short_exp(std::string& s) {
  char m[96];
  mystrcpy(m, s.c_str(), sizeof m);
  char* e = std::strchr(m, 'e');
  if (!e) return;
  int v = std::atoi(e + 1);
  std::snprintf(e, sizeof m - static_cast<size_t>(e - m), "e%d", v);
  s = m;
}

}  // namespace

// The text of x in at most w characters with the least error: fixed-point with as many
// decimals as fit, or the exponent form when that is closer. Empty when nothing fits.
std::string fit_real(long double x, int w) {
  if (!std::isfinite(x) || w < 1) return "";
  // 15 significant digits: beyond them the rounding of the unit factors shows.
  constexpr int SIG = 15;
  std::string best;
  long double bestErr = 0;
  auto consider = [&](std::string s) {
    trim_zeros(s);
    if (static_cast<int>(s.size()) > w) return;
    long double err = std::fabs(std::strtold(s.c_str(), nullptr) - x);
    if (best.empty() || err < bestErr) best = s, bestErr = err;
  };
  char buf[96];
  long double ax = std::fabs(x);
  int intDig = ax < 1 ? 1 : static_cast<int>(std::floor(std::log10(ax))) + 1;
  for (int dec = std::min(w, SIG - (ax < 1 ? 0 : intDig)); dec >= 0; --dec) {
    std::snprintf(buf, sizeof buf, "%.*Lf", dec, x);
    std::string s = buf;
    std::string t = s;
    trim_zeros(t);
    if (static_cast<int>(t.size()) <= w) {
      consider(s);
      break;
    }
  }
  if (ax > 0) {
    for (int dec = SIG - 1; dec >= 0; --dec) {
      std::snprintf(buf, sizeof buf, "%.*Le", dec, x);
      std::string s = buf;
      short_exp(s);
      std::string t = s;
      trim_zeros(t);
      if (static_cast<int>(t.size()) <= w) {
        consider(s);
        break;
      }
    }
  }
  return best;
}

int Model::set_cardReal(char* card, long double v, long double scale, int c1, int c2) {
  if (c1 > c2) return set_card(card, "", c1, c2);
  std::string t = fit_real(v * scale, c2 - c1 + 1);
  if (t.empty()) {
    // Cut, the value would read back as another number.
    std::snprintf(msgBuf, MSGBUF_LEN, "Value {%g} does not fit columns [%d..%d], not written",
                  static_cast<double>(v * scale), c1, c2);
    Msg.err();
    return 0;
  }
  return set_card(card, t.c_str(), c1, c2);
}
