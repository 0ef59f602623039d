// Member and joint lists of a statement (names, ranges with TO, the continuation sign "-")
// and the continuation test; the native load, rotate and List statements select with them.
#include <cctype>
#include <cerrno>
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
// -1 when the name ends in no digit.
int trailing_num(const char* w, int* nDig, int* preLen) {
  int n = strLen(w);
  int k = n;
  while (k > 0 && std::isdigit(static_cast<unsigned char>(w[k - 1]))) --k;
  *nDig = n - k;
  *preLen = k;
  // Long digit runs are no counters a range could step through.
  if (!*nDig || *nDig > 9) return -1;
  return std::atoi(w + k);
}

// A range of more numbers than the list has records goes through the records instead, so
// that "1 TO 2000000000" takes as long as the model, not the span.
int by_records(long long span, int nRec) { return span > static_cast<long long>(nRec) + 64; }

// The integer at the start of a name (0 when none); 0, with a report, when it does not fit
// into 32 bits.
int lead_num(const char* w, int* out) {
  errno = 0;
  long long v = std::strtoll(w, nullptr, 10);
  if (errno == ERANGE || v > INT_MAX || v < INT_MIN) {
    Msg.warnf("Number of {%s} out of range", w);
    return 0;
  }
  *out = static_cast<int>(v);
  return 1;
}

// Selects the members named "%d" of the numbers strictly between a and b; each missing one
// is reported (in a long range, the count of the missing ones). The number newly selected.
int sel_memRange(dynList<memberStruct>& L, int a, int b) {
  long long span = static_cast<long long>(b) - a - 1;
  if (a > b) {
    // The members between would silently stay without what the statement gives them.
    Msg.warnf("Range {%d TO %d} runs backwards: no member between taken", a, b);
  }
  if (span <= 0) return 0;
  int count = 0;
  if (!by_records(span, L.get_n())) {
    for (int k = a + 1; k < b; ++k) {
      char buf[NAME_LEN];
      std::snprintf(buf, sizeof buf, "%d", k);
      int r = L.find(buf);
      if (!r) {
        Msg.warnf("Unknown member {%s}", buf);
      } else {
        count += select_new(L, r);
      }
    }
    return count;
  }
  long long found = 0;
  for (int r = 1; r <= L.get_n(); ++r) {
    const char* nme = L.get_name(r);
    int k = 0;
    if (!std::isdigit(static_cast<unsigned char>(nme[0])) || !lead_num(nme, &k)) continue;
    if (k <= a || k >= b) continue;
    char buf[NAME_LEN];
    std::snprintf(buf, sizeof buf, "%d", k);
    if (std::strcmp(buf, nme)) continue;
    ++found;
    count += select_new(L, r);
  }
  if (found < span) {
    Msg.warnf("Unknown members: %lld of range [%d, %d]", span - found, a, b);
  }
  return count;
}

// Selects the joints named "%s%0*d" of prefix, digits and the numbers strictly between a and
// b; names that no joint has are passed over. The number newly selected.
int sel_joiRange(dynList<jointStruct>& L, const char* pre, int nDig, int a, int b) {
  long long span = static_cast<long long>(b) - a - 1;
  int count = 0;
  if (!by_records(span, L.get_n())) {
    for (int k = a + 1; k < b; ++k) {
      char buf[LINE_LEN];
      std::snprintf(buf, sizeof buf, "%s%0*d", pre, nDig, k);
      int r = L.find(buf);
      if (r) count += select_new(L, r);
    }
    return count;
  }
  const size_t preLen = std::strlen(pre);
  for (int r = 1; r <= L.get_n(); ++r) {
    const char* nme = L.get_name(r);
    if (std::strncmp(nme, pre, preLen)) continue;
    int d = 0, p = 0;
    int k = trailing_num(nme, &d, &p);
    if (k < 0 || static_cast<size_t>(p) != preLen || k <= a || k >= b) continue;
    char buf[LINE_LEN];
    std::snprintf(buf, sizeof buf, "%s%0*d", pre, nDig, k);
    if (!std::strcmp(buf, nme)) count += select_new(L, r);
  }
  return count;
}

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
  int range = 0;
  int prevNum = 0;
  for (; p < n; ++p) {
    const char* w = list_word(lst, p);
    if (!w) break;
    int rec = _memLst.find(w);
    if (ends_list(this, w, keys_STAAD, rec > 0)) break;
    if (rec) {
      int num = 0;
      if (!lead_num(w, &num)) continue;
      if (range) {
        count += sel_memRange(_memLst, prevNum, num);
        range = 0;
      }
      count += select_new(_memLst, rec);
      prevNum = num;
      continue;
    }
    if (is_to(w)) {
      range = 1;
      continue;
    }
    Msg.warnf("Unknown member {%s}", w);
  }
  return end_list(_memLst, pos, p, required, count, cont, "No member found in list");
}

int Model::scan_joiList(paramStack* lst, int* pos, int required) {
  int cont = _contLin;
  if (!cont) _joiLst.clr_selected();
  int p = pos ? *pos : 0;
  int n = lst ? lst->get_numPar() : 0;
  int count = 0;
  int range = 0;
  int prevNum = -1, prevDig = 0;
  char prevPre[NAME_LEN] = "";
  const keyLst& stop = staad_input(this) ? keys_STAADsup : keys_STAAD;
  for (; p < n; ++p) {
    const char* w = list_word(lst, p);
    if (!w) break;
    int rec = _joiLst.find(w);
    if (ends_list(this, w, stop, rec > 0)) break;
    if (rec) {
      select_new(_joiLst, rec);
      ++count;
    }
    int nDig = 0, preLen = 0;
    int num = trailing_num(w, &nDig, &preLen);
    if (num >= 0) {
      if (range && prevNum >= 0 && (num - prevNum > 1 || prevNum - num > 1)) {
        int a = prevNum, b = num;
        if (a > b) {
          Msg.warnf("Swapped joint range [%d, %d]", a, b);
          int t = a;
          a = b;
          b = t;
        }
        count += sel_joiRange(_joiLst, prevPre, prevDig, a, b);
      }
      prevNum = num;
      prevDig = nDig;
      std::snprintf(prevPre, sizeof prevPre, "%.*s", preLen, w);
      range = 0;
    }
    if (rec) continue;
    if (is_to(w)) {
      range = 1;
      continue;
    }
    Msg.warnf("Unknown joint {%s}", w);
  }
  return end_list(_joiLst, pos, p, required, count, cont, "No joint found list");
}
