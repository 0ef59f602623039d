// Member and joint lists of a statement (names, ranges with TO, the continuation sign "-")
// and the continuation test; the native load, rotate and List statements select with them.
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/dynList.h"
#include "foundation/keyLst.h"
#include "foundation/paramStack.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"

namespace {

int is_to(const char* w) { return w && !mystrnicmp(w, "TO", 3); }

int staad_input(const Model* m) {
  return m->_inpDocPtr && m->_inpDocPtr->get_fileType() == FT_STAAD;
}

// A STAAD list ends at any command word; native names stand alone in their part, so there a
// word ends the list as a keyword only when it names no record.
int ends_list(const Model* m, const char* w, const keyLst& table, int named) {
  if (staad_input(m)) return find_key(w, table, 0, 0) > 0;
  return !named && find_key(w, table, 0, 0) > 0;
}

// A trailing continuation sign ("-" or a word ending in it) is no name for the list. Reading
// the word marks it used, which is right: the list or the continuation test takes it.
int is_contWord(paramStack* lst, int i) {
  const char* nme = lst->get_sNme(i);
  if (!nme || *nme || i != lst->get_numPar() - 1) return 0;
  const char* w = lst->get_sVal(i);
  int n = strLen(w);
  return n > 0 && w[n - 1] == '-';
}

// The list word at p, or null where the list stops: a named parameter, the continuation sign.
const char* list_word(paramStack* lst, int p) {
  const char* nme = lst->get_sNme(p);
  if (nme && *nme) return nullptr;
  if (is_contWord(lst, p)) return nullptr;
  const char* w = lst->get_sVal(p);
  return std::strcmp(w, "-") ? w : nullptr;
}

// Selects record r; 1 when it was not selected before.
template <class T>
int select_new(dynList<T>& l, int r) {
  if (l.selected(r)) return 0;
  l.set_selected(r, 1);
  return 1;
}

// Hands back where the list stopped; a required list must have selected something, here or
// (continued) on the lines before.
template <class T>
int end_list(const dynList<T>& l, int* pos, int p, int required, int count, int cont,
             const char* none) {
  if (pos) *pos = p;
  if (required && !count && !(cont && l.nSelected)) {
    Msg.warn(none);
    return 0;
  }
  return 1;
}

// Number at the end of a name, its digit count and the length of the prefix before it;
// -1 when the name ends in no digit or in more than a 32-bit counter holds.
int trailing_num(const char* w, int* nDig, int* preLen) {
  int n = strLen(w);
  int k = n;
  while (k > 0 && std::isdigit(static_cast<unsigned char>(w[k - 1]))) --k;
  *nDig = n - k;
  *preLen = k;
  if (!*nDig || *nDig > 10) return -1;
  const long long v = std::strtoll(w + k, nullptr, 10);
  return v > INT_MAX ? -1 : static_cast<int>(v);
}

// A range of more numbers than the list has records goes through the records instead, so
// that "1 TO 2000000000" takes as long as the model, not the span.
int by_records(long long span, int nRec) { return span > static_cast<long long>(nRec) + 64; }

// One end of a range: the name's text before its last digits and their number (-1: none).
struct rangeEnd {
  char word[NAME_LEN] = "";
  char pre[NAME_LEN] = "";
  int num = -1, nDig = 0;
};

rangeEnd range_end(const char* w) {
  rangeEnd e;
  int preLen = 0;
  e.num = trailing_num(w, &e.nDig, &preLen);
  std::snprintf(e.word, sizeof e.word, "%s", w);
  std::snprintf(e.pre, sizeof e.pre, "%.*s", preLen, w);
  return e;
}

// The report column on the word w of the current input line (after the statement's column),
// for the life of a report.
struct WordCol {
  int old = Msg.get_iCol();
  WordCol(const Model* m, const char* w) {
    txtDoc* d = m->_inpDocPtr;
    const int iLin = Msg.get_iLin();
    if (!d || iLin < 0 || iLin >= d->get_nLin() || !*w) return;
    const char* l = d->get_sLin(iLin);
    const size_t n = std::strlen(w);
    auto edge = [](char c) {
      return !c || !(std::isalnum(static_cast<unsigned char>(c)) || c == '_');
    };
    for (int c = old > 0 ? old : 0; c < strLen(l); ++c)
      if (!mystrnicmp(l + c, w, static_cast<int>(n)) && (c == 0 || edge(l[c - 1])) &&
          edge(l[c + n])) {
        Msg.set_iCol(c);
        return;
      }
  }
  ~WordCol() { Msg.set_iCol(old); }
  WordCol(const WordCol&) = delete;
  WordCol& operator=(const WordCol&) = delete;
};

// Selects the records named by the prefix of a and the numbers strictly between a's and b's,
// zero-padded to a's digits: "M1 TO M4" takes M2 and M3, "J08 TO J11" J09 and J10. Ends of
// other prefixes or without numbers, and a range that runs backwards, take nothing between:
// said at the second end's word and counted, as the list is not the one the file gives. A name
// between that no record has is passed over, or said with report set (kind: "member"). The
// number newly selected.
template <class T>
int sel_range(const Model* m, dynList<T>& L, const rangeEnd& a, const rangeEnd& b, int report,
              const char* kind) {
  if (a.num < 0 || b.num < 0 || std::strcmp(a.pre, b.pre)) {
    WordCol at(m, b.word);
    Msg.warnf("Range {%s TO %s}: its ends give no numbers to run between, nothing between taken",
              a.word, b.word);
    set_exitFlag(EXIT_CARD);
    return 0;
  }
  if (a.num > b.num) {
    WordCol at(m, b.word);
    Msg.warnf("Range {%s TO %s} runs backwards: nothing between taken", a.word, b.word);
    set_exitFlag(EXIT_CARD);
    return 0;
  }
  const long long span = static_cast<long long>(b.num) - a.num - 1;
  if (span <= 0) return 0;
  int count = 0;
  char buf[LINE_LEN];
  if (!by_records(span, L.get_n())) {
    for (int k = a.num + 1; k < b.num; ++k) {
      std::snprintf(buf, sizeof buf, "%s%0*d", a.pre, a.nDig, k);
      if (int r = L.find(buf))
        count += select_new(L, r);
      else if (report)
        Msg.warnf("Unknown %s {%s}", kind, buf);
    }
    return count;
  }
  const size_t preLen = std::strlen(a.pre);
  long long found = 0;
  for (int r = 1; r <= L.get_n(); ++r) {
    const char* nme = L.get_name(r);
    if (std::strncmp(nme, a.pre, preLen)) continue;
    int d = 0, p = 0;
    int k = trailing_num(nme, &d, &p);
    if (k < 0 || static_cast<size_t>(p) != preLen || k <= a.num || k >= b.num) continue;
    std::snprintf(buf, sizeof buf, "%s%0*d", a.pre, a.nDig, k);
    if (std::strcmp(buf, nme)) continue;
    ++found;
    count += select_new(L, r);
  }
  if (report && found < span)
    Msg.warnf("Unknown %ss: %lld of range [%s, %s]", kind, span - found, a.word, b.word);
  return count;
}

// A TO with no name before it: said at the TO and counted, as a range without its start.
void rep_openRange(const char* w) {
  Msg.warnf("Range {%s} without a first name: nothing between taken", w);
  set_exitFlag(EXIT_CARD);
}

// A TO that ends its line's list: a range is not carried over to the next line.
void rep_openEnd(const char* first) {
  Msg.warnf("Range {%s TO} without a last name: nothing between taken", first);
  set_exitFlag(EXIT_CARD);
}

// The range a list reads word by word: a TO makes it pending, the next name ends it.
struct listRange {
  rangeEnd prev;
  int pending = 0;
  // 1 when w is a TO (no record rec of that name); else a pending range ends at w, its records
  // added to *count, and w is the start of the next.
  template <class T>
  int take(const Model* m, dynList<T>& L, const char* w, int rec, int report, const char* kind,
           int* count) {
    if (!rec && is_to(w)) {
      if (!prev.word[0]) rep_openRange(w);
      pending = 1;
      return 1;
    }
    const rangeEnd end = range_end(w);
    if (pending && prev.word[0]) *count += sel_range(m, L, prev, end, report, kind);
    pending = 0;
    prev = end;
    return 0;
  }
  void close() const {
    if (pending) rep_openEnd(prev.word);
  }
};

}  // namespace

int Model::chk_contLin(paramStack* lst) {
  _contLin = 0;
  if (!lst || lst->get_numPar() < 1) return 0;
  int i = lst->get_numPar() - 1;
  const char* nme = lst->get_sNme(i);
  if (nme && *nme) return 0;
  if (!is_contWord(lst, i)) return 0;
  if (strLen(lst->get_sVal(i)) > 1) Msg.warn("continuation sign not preceded by space");
  _contLin = 1;
  return 1;
}

// Both lists read up to the first named parameter, a "-", or (STAAD) a command word. A list
// whose previous line ended with "-" adds to the selection that line made.
int Model::scan_memList(paramStack* lst, int* pos, int required) {
  int cont = _contLin;
  if (!cont) _memLst.clr_selected();
  int p = pos ? *pos : 0;
  int n = lst ? lst->get_numPar() : 0;
  int count = 0;
  listRange range;
  for (; p < n; ++p) {
    const char* w = list_word(lst, p);
    if (!w) break;
    int rec = _memLst.find(w);
    if (ends_list(this, w, keys_STAAD, rec > 0)) break;
    if (range.take(this, _memLst, w, rec, 1, "member", &count)) continue;
    if (rec)
      count += select_new(_memLst, rec);
    else
      Msg.warnf("Unknown member {%s}", w);
  }
  range.close();
  return end_list(_memLst, pos, p, required, count, cont, "No member found in list");
}

int Model::scan_joiList(paramStack* lst, int* pos, int required) {
  int cont = _contLin;
  if (!cont) _joiLst.clr_selected();
  int p = pos ? *pos : 0;
  int n = lst ? lst->get_numPar() : 0;
  int count = 0;
  listRange range;
  const keyLst& stop = staad_input(this) ? keys_STAADsup : keys_STAAD;
  for (; p < n; ++p) {
    const char* w = list_word(lst, p);
    if (!w) break;
    int rec = _joiLst.find(w);
    if (ends_list(this, w, stop, rec > 0)) break;
    if (range.take(this, _joiLst, w, rec, 0, "joint", &count)) continue;
    if (rec) {
      select_new(_joiLst, rec);
      ++count;
    } else {
      Msg.warnf("Unknown joint {%s}", w);
    }
  }
  range.close();
  return end_list(_joiLst, pos, p, required, count, cont, "No joint found list");
}
