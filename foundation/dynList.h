// dynList: the named records of one kind of a model, stored by value and numbered from 1 in
// insertion order, with an index in name order so that names are found by binary search.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/genvec.h"
#include "foundation/myHeap.h"
#include "foundation/desk/pltHooks.h"
#include "foundation/strFun.h"

class Model;

// What a delete tells the current model. The model layer installs these; the foundation
// cannot see Model. Null members do nothing.
struct MdlHooks {
  void (*set_joiIdxOld)(Model* m, int flag) = nullptr;         // member joint indices outdated
  void (*set_modBlc)(Model* m, int iBlc, int flag) = nullptr;  // input block modified
};
// Installs hooks (not owned); null puts back the empty table.
void set_mdlHooks(const MdlHooks* hooks);
const MdlHooks& get_mdlHooks();

// T is plain data whose first word is its input block, with a name field _name[16],
// a selected word _selected and set_mod(int) (used by rename).
template <class T>
class dynList {
 public:
  static constexpr int STEP = 2560;

  explicit dynList(const char* name = nullptr) { ini(name); }
  ~dynList() {
    if (_nMax) fre();
  }
  // Two owners of one store would free it twice; records holding lists are byte-copied and
  // the source then zero()-ed instead.
  dynList(const dynList&) = delete;
  dynList& operator=(const dynList&) = delete;

  void ini(const char* name) {
    set_name(name ? name : "noname");
    nSelected = 0;
  }
  void set_name(const char* name) {
    size_t n = name ? strnlen(name, NAME_LEN - 1) : 0;
    std::memcpy(_lstNme, name ? name : "", n);
    _lstNme[n] = 0;
  }
  const char* get_lstNme() const { return _lstNme; }

  // Sets the number of records, growing the store by whole steps; 0 when memory failed
  // (reported by myHeap, exit flag 2), the count then unchanged.
  int get(int n) {
    // Records added or dropped outside add() see, and leave, one plain index.
    flush();
    return grow(n);
  }

  void fre() {
    if (_recPtr) myHeap::free(_recPtr + 1);
    _recPtr = nullptr;
    _idx.free();
    _pend.free();
    _nMax = _n = 0;
    _iCur = 0;
    nSelected = 0;
    sel_empty();
  }

 private:
  int grow(int n) {
    if (n < 0) {
      Msg.bugf("%s::get( %d): domain", _lstNme, n);
      return 0;
    }
    if (n == 0) {
      fre();
      Msg.info("dynlist::get( 0): called fre()");
      return 0;
    }
    if (n > _nMax) {
      // 64-bit, so that a large record times the step cannot wrap into a small request;
      // beyond myHeap's largest request the allocator reports it as exhausted memory.
      int64_t cap = _nMax;
      while (cap < n) cap += STEP;
      int64_t bytes = cap * static_cast<int64_t>(sizeof(T));
      void* old = _nMax ? static_cast<void*>(_recPtr + 1) : nullptr;
      void* blk = myHeap::realloc(old, static_cast<long>(bytes));
      if (!blk) return 0;
      _recPtr = static_cast<T*>(blk) - 1;
      _nMax = static_cast<int>(cap);
    }
    // resize also grows an index left short by an earlier failure.
    if (!_idx.resize(n)) return 0;
    // New records are filled by their callers, a selection word among the rest.
    if (n > _n) sel_widen(_n + 1, n);
    _n = n;
    return 1;
  }

 public:

  // Forgets the storage without releasing it, after the list's bytes went into another
  // record. The index is detached too: its block now belongs to the copy as well.
  void zero() {
    _recPtr = nullptr;
    _nMax = _n = 0;
    nSelected = 0;
    sel_empty();
    _idx._objPtr = nullptr;
    _idx._nelm = _idx._nelmAlloc = 0;
    _pend._objPtr = nullptr;
    _pend._nelm = _pend._nelmAlloc = 0;
  }

  int clear() {
    _n = 0;
    _iCur = 0;
    nSelected = 0;
    sel_empty();
    _pend.set_nelmUsed(0);
    return _idx.set_nelmUsed(0);
  }

  T* get_rec(int i) const { return _recPtr + i; }
  char* get_name(int i) const { return get_rec(i)->_name; }
  int get_n() const { return _recPtr ? _n : 0; }
  int get_nMax() const { return _nMax; }
  // Record number at position k of the name order (1 to get_n()), and the cursor.
  int get_idx(int k) const {
    flush();
    return *_idx.at(k);
  }
  int get_iCur() const { return _iCur; }

  int chk_idx(int i) const {
    if (i >= 1 && i <= _n) return 1;
    Msg.bugf("Range error: %s index [%d] out if range [1..%d]", _lstNme, i, _n);
    return 0;
  }

  // Appends a copy of r and puts its number at position pos of the name order (from a
  // failed find; get_n() + 1 for the end). An empty name becomes "_%d" with the new number.
  int add(T& r, int pos) {
    if (!r._name[0]) {
      // "_%d" of an int has at most 11 characters, so it always fits the name.
      std::snprintf(r._name, sizeof r._name, "_%d", _n + 1);
      // The generated name belongs at its own place, not where the empty name would go.
      int at = 0;
      pos = find(r._name, &at) ? _iCur : at;
    }
    if (pos < 1 || pos > _n + 1) {
      Msg.bugf("%s::add( pos= %d): domain", _lstNme, pos);
      return 0;
    }
    // Where the name belongs among the sorted and the pending record numbers; a name new to
    // both at the place a find gave goes to the pending ones, anything else the plain way.
    const int nP = _pend.nelm(), nM = _n - nP;
    const int ltM = lower(r._name, nM), ltP = lower_pend(r._name);
    const bool fresh = (ltM == nM || std::strcmp(r._name, name_at(ltM + 1)) != 0) &&
                       (ltP == nP || std::strcmp(r._name, get_name(*_pend.at(ltP + 1))) != 0);
    const bool toPend = fresh && pos == ltM + ltP + 1 && !(nP == 0 && pos == _n + 1);
    if (!toPend || nP >= pend_cap()) flush();
    if (!grow(_n + 1)) return 0;
    std::memcpy(static_cast<void*>(get_rec(_n)), static_cast<const void*>(&r), sizeof(T));
    if (toPend) {
      const int at = lower_pend(r._name) + 1;
      if (!_pend.resize(_pend.nelm() + 1)) {
        // Without room for the pending number the record goes straight into the index.
        flush_into(_n - 1);
        pos = lower(r._name, _n - 1) + 1;
      } else {
        const int np = _pend.nelm();
        if (at < np)
          myHeap::memmove(_pend.at(at + 1), _pend.at(at),
                          static_cast<long>(np - at) * static_cast<long>(sizeof(int)));
        *_pend.at(at) = _n;
        if (r._selected && nSelected < _n) ++nSelected;
        plt_setModCur();
        return 1;
      }
    }
    if (pos < _n)
      myHeap::memmove(_idx.at(pos + 1), _idx.at(pos),
                      static_cast<long>(_n - pos) * static_cast<long>(sizeof(int)));
    *_idx.at(pos) = _n;
    // Keeps nSelected the number of selected records when a selected record is copied in.
    if (r._selected && nSelected < _n) ++nSelected;
    plt_setModCur();
    return 1;
  }

  // Record number of name, 0 when absent; pos (optional) then gets the position where the
  // name belongs, after a hit the position of the hit. The name is checked and cut to 15
  // characters in place; a "*" makes the text before it a prefix and the first match in
  // name order is returned.
  int find(char* name, int* pos = nullptr) {
    if (_n <= 0 || !_recPtr || !name) {
      if (pos) *pos = 1;
      return 0;
    }
    chk_name(name);
    const char* star = std::strchr(name, '*');
    if (star) flush();
    if (_pend.nelm()) return find_pend(name, pos);
    size_t len = star ? static_cast<size_t>(star - name) : 0;
    auto cmp = [&](int k) {
      const char* rn = get_name(get_idx(k));
      return star ? std::strncmp(name, rn, len) : std::strcmp(name, rn);
    };
    int lo = 1, hi = _n, c = 1;
    while (lo <= hi) {
      _iCur = lo + (hi - lo) / 2;
      c = cmp(_iCur);
      if (!c) break;
      if (c > 0)
        lo = _iCur + 1;
      else
        hi = _iCur - 1;
    }
    if (c) {
      if (pos) *pos = lo;
      return 0;
    }
    if (star)
      while (_iCur > 1 && !cmp(_iCur - 1)) --_iCur;
    if (pos) *pos = _iCur;
    return get_idx(_iCur);
  }
  // Lookup of a name the caller keeps: a long name is cut in a copy only.
  int find(const char* name, int* pos = nullptr) {
    char buf[LINE_LEN];
    return find(cpy_name(buf, name), pos);
  }

  // First record in name order with this name; the cursor stands on it for find_next.
  int find_first(const char* name) {
    char buf[LINE_LEN];
    int rec = find(cpy_name(buf, name));
    if (!rec) return 0;
    const char* nm = get_name(rec);
    while (int prev = prev_sorted()) {
      if (std::strcmp(get_name(prev), nm)) {
        ++_iCur;
        break;
      }
    }
    return get_idx(_iCur);
  }

  // The record after the cursor in name order when it has this name (cursor moves on).
  int find_next(const char* name) {
    if (!name || _iCur < 1 || _iCur >= _n) return 0;
    int rec = get_idx(_iCur + 1);
    // Over 15 characters, as find_first compared the name after cutting it.
    if (std::strncmp(get_name(rec), name, NAME_LEN - 1)) return 0;
    ++_iCur;
    return rec;
  }

  int next_sorted() {
    if (_iCur < 1 || _iCur >= _n) return 0;
    return get_idx(++_iCur);
  }
  int prev_sorted() {
    if (_iCur < 2 || _iCur > _n) return 0;
    return get_idx(--_iCur);
  }

  // Rebuilds the name index by a heap sort of the record numbers; records stay in place.
  void sort() {
    _pend.set_nelmUsed(0);
    if (_idx.nelm() != _nMax && !_idx.resize(_nMax)) return;
    for (int k = 1; k <= _nMax; ++k) *_idx.at(k) = k;
    if (_n < 2) return;
    auto ix = [&](int64_t k) -> int& { return *_idx.at(static_cast<int>(k)); };
    auto less = [&](int a, int b) { return std::strcmp(get_name(a), get_name(b)) < 0; };
    // Counters in 64 bits: doubling j can never wrap.
    int64_t l = _n / 2 + 1, r = _n;
    for (;;) {
      int key;
      if (l > 1) {
        key = ix(--l);
      } else {
        key = ix(r);
        ix(r) = ix(1);
        if (--r == 1) {
          ix(1) = key;
          return;
        }
      }
      int64_t i = l, j = 2 * l;
      while (j <= r) {
        if (j < r && less(ix(j), ix(j + 1))) ++j;
        if (!less(key, ix(j))) break;
        ix(i) = ix(j);
        i = j;
        j *= 2;
      }
      ix(i) = key;
    }
  }

  int rename(const char* oldNme, const char* newNme) {
    if (!oldNme || !newNme || !std::strcmp(oldNme, newNme)) return 0;
    int rec = find(oldNme);
    if (!rec) {
      Msg.warnf("rename: cannot find old %s {%s}", _lstNme, oldNme);
      return 0;
    }
    if (find(newNme)) {
      Msg.warnf("rename: new %s {%s} already exists", _lstNme, newNme);
      return 0;
    }
    mystrcpy(get_name(rec), newNme, NAME_LEN);
    get_rec(rec)->set_mod(1);
    sort();
    return 1;
  }

  // Removes record i and renumbers those above it, when a model is current; without one
  // the record only gets its name marked with "~".
  void del(int i) {
    if (i < 1 || i > _n) {
      domain("selected", i);
      return;
    }
    flush();
    T* rec = get_rec(i);
    if (rec->_selected) toggle_selected(i);
    rec->_name[0] = '~';
    Model* m = get_curModel();
    if (!m) {
      // The marked name sorts elsewhere; without a new order other names would be missed.
      sort();
      return;
    }
    const MdlHooks& h = get_mdlHooks();
    if (!std::strcmp(_lstNme, "joint") && h.set_joiIdxOld) h.set_joiIdxOld(m, 1);
    int32_t iBlc;
    std::memcpy(&iBlc, static_cast<const void*>(rec), sizeof iBlc);
    if (iBlc && h.set_modBlc) h.set_modBlc(m, iBlc, 1);
    if (i < _n)
      myHeap::memmove(static_cast<void*>(rec), static_cast<const void*>(rec + 1),
                      static_cast<long>(_n - i) * static_cast<long>(sizeof(T)));
    // The records above moved down by one.
    if (_selLo > 1) --_selLo;
    int old = _n--;
    for (int k = 1; k <= old; ++k) {
      if (get_idx(k) == i) {
        _idx.del(k);
        break;
      }
    }
    _idx.set_nelmUsed(_n);
    for (int k = 1; k <= _n; ++k)
      if (get_idx(k) > i) --*_idx.at(k);
    plt_setModCur();
  }

  int selected(int i) const {
    if (i < 1 || i > _n) return domain("selected", i);
    return get_rec(i)->_selected;
  }

  // Stores v itself; nSelected follows whether the word is set, not its value.
  int set_selected(int i, int v) {
    if (i < 1 || i > _n) return domain("set_selected", i);
    auto& w = get_rec(i)->_selected;
    if (w == v) return 0;
    int was = w != 0;
    w = v;
    if (v) sel_widen(i, i);
    nSelected += (v != 0) - was;
    clamp_selected();
    return 1;
  }

  void toggle_selected(int i) {
    if (i < 1 || i > _n) {
      domain("toggle_selected", i);
      return;
    }
    auto& w = get_rec(i)->_selected;
    if (w) {
      w = 0;
      if (nSelected > 0) --nSelected;
    } else {
      w = 1;
      sel_widen(i, i);
      if (nSelected < _n) ++nSelected;
    }
  }

  // Both walk only the span that can hold selected records: a statement selects a few
  // records of a large model, and clearing or finding them must not cost the whole list.
  void clr_selected() {
    const int hi = _selHi < _n ? _selHi : _n;
    for (int k = _selLo; k <= hi; ++k) get_rec(k)->_selected = 0;
    nSelected = 0;
    sel_empty();
  }

  // Next selected record after i in record order (i = 0 starts at 1); 0 when none.
  int find_selected(int i) const {
    if (i < 0 || i > _n) return domain("find_selected", i);
    const int hi = _selHi < _n ? _selHi : _n;
    for (int k = i + 1 > _selLo ? i + 1 : _selLo; k <= hi; ++k)
      if (get_rec(k)->_selected) return k;
    return 0;
  }

  // Selects by name: "ALL" (any case) selects every record; a "*" the first prefix match.
  int sel_name(const char* name, int v, int report) {
    if (!name) return 0;
    if (!mystrnicmp(name, "ALL", 3)) {
      for (int k = 1; k <= _n; ++k) get_rec(k)->_selected = 1;
      nSelected = _n;
      sel_widen(1, _n);
      return 1;
    }
    int rec = find(name);
    if (!rec) {
      if (report) {
        Msg.warnf("Unknown %s {%s}", _lstNme, name);
      }
      return 0;
    }
    return set_selected(rec, v);
  }

 private:
  // New names usually arrive out of name order ("10" before "2"); moving the whole index
  // for each would cost the square of the records. They wait in a short sorted list of
  // their own, merged into the index when it is full: about 4 sqrt(n) of them, as a merge
  // compares names while a pending insert only moves numbers.
  int pend_cap() const {
    int c = 64;
    while (static_cast<int64_t>(c) * c < int64_t{16} * _n) c *= 2;
    return c;
  }
  const char* name_at(int k) const { return get_name(*_idx.at(k)); }
  // Number of the first nM sorted records, and of the pending ones, whose names sort before.
  int lower(const char* nm, int nM) const {
    int lo = 0, hi = nM;
    while (lo < hi) {
      int mid = lo + (hi - lo) / 2;
      if (std::strcmp(name_at(mid + 1), nm) < 0)
        lo = mid + 1;
      else
        hi = mid;
    }
    return lo;
  }
  int upper(const char* nm, int nM) const {
    int lo = 0, hi = nM;
    while (lo < hi) {
      int mid = lo + (hi - lo) / 2;
      if (std::strcmp(name_at(mid + 1), nm) <= 0)
        lo = mid + 1;
      else
        hi = mid;
    }
    return lo;
  }
  int lower_pend(const char* nm) const {
    int lo = 0, hi = _pend.nelm();
    while (lo < hi) {
      int mid = lo + (hi - lo) / 2;
      if (std::strcmp(get_name(*_pend.at(mid + 1)), nm) < 0)
        lo = mid + 1;
      else
        hi = mid;
    }
    return lo;
  }
  // Merges the pending numbers into the index from its end, in place.
  void flush() const {
    const int nP = _pend.nelm();
    if (!nP) return;
    flush_into(_n);
  }
  // The index then holds the first n records; n is _n, or _n - 1 while add places the last.
  void flush_into(int n) const {
    int p = _pend.nelm(), m = n - p, w = n;
    while (p > 0) {
      const int ip = *_pend.at(p);
      if (m > 0 && std::strcmp(name_at(m), get_name(ip)) > 0)
        *_idx.at(w--) = *_idx.at(m--);
      else
        *_idx.at(w--) = ip, --p;
    }
    _pend.set_nelmUsed(0);
  }
  // A plain find on the index and the pending numbers together, with the same answer, cursor
  // and position as a binary search over the merged index would give: its probes depend only
  // on where the run of equal names lies in the merged order.
  // Out of line: inlined into callers' loops it misleads GCC's null-pointer warnings.
  [[gnu::noinline]] int find_pend(const char* name, int* pos) {
    const int nP = _pend.nelm(), nM = _n - nP;
    const int ltM = lower(name, nM), ltP = lower_pend(name);
    const bool inP = ltP < nP && !std::strcmp(name, get_name(*_pend.at(ltP + 1)));
    const bool inM = !inP && ltM < nM && !std::strcmp(name, name_at(ltM + 1));
    const int a = ltM + ltP + 1;
    const int b = inP ? a : inM ? upper(name, nM) + ltP : a - 1;
    int lo = 1, hi = _n;
    bool hit = false;
    while (lo <= hi) {
      _iCur = lo + (hi - lo) / 2;
      if (_iCur >= a && _iCur <= b) {
        hit = true;
        break;
      }
      if (_iCur < a)
        lo = _iCur + 1;
      else
        hi = _iCur - 1;
    }
    if (!hit) {
      if (pos) *pos = lo;
      return 0;
    }
    if (pos) *pos = _iCur;
    return inP ? *_pend.at(ltP + 1) : *_idx.at(_iCur - ltP);
  }

  // As snprintf "%s" into LINE_LEN, without its pass: every lookup by name copies its name.
  static char* cpy_name(char* buf, const char* name) {
    if (!name) return nullptr;
    const size_t n = strnlen(name, LINE_LEN - 1);
    std::memcpy(buf, name, n);
    buf[n] = 0;
    return buf;
  }
  int domain(const char* op, int i) const {
    Msg.bugf("%s::%s( %d): domain", _lstNme, op, i);
    return 0;
  }
  // Every record whose selection word may be set lies in [_selLo, _selHi]; empty when lo > hi.
  void sel_widen(int lo, int hi) {
    if (_selLo > _selHi) {
      _selLo = lo;
      _selHi = hi;
      return;
    }
    if (lo < _selLo) _selLo = lo;
    if (hi > _selHi) _selHi = hi;
  }
  void sel_empty() {
    _selLo = 1;
    _selHi = 0;
  }
  void clamp_selected() {
    if (nSelected >= 0 && nSelected <= _n) return;
    Msg.infof("nSelected= %d not in [ 0, %d]", nSelected, _n);
    nSelected = nSelected < 0 ? 0 : _n;
  }

  T* _recPtr = nullptr;  // store minus one record, so record i lies at _recPtr + i
  char _lstNme[NAME_LEN] = {};
  // Record numbers in ascending order of their names: the index, with the last few added
  // kept apart in _pend until merged (mutable: a lookup by position merges them first).
  mutable genvec<int> _idx;
  mutable genvec<int> _pend;
  int _iCur = 0;     // position in _idx of the last hit or step
  int _nMax = 0;
  int _n = 0;
  int _selLo = 1, _selHi = 0;

 public:
  int nSelected = 0;
};
