// The interactive editing commands of the command prompt and the plot view's keys: joints by
// coordinates or name, copies and moves of the selection, section changes, welding, deletes,
// load clean-up and selection lists. Each keeps the derived data (member counts, section
// totals, member geometry) as a fresh scan of the edited model would make it.
#include <cerrno>
#include <cmath>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/desk/cmdMode.h"
#include "foundation/lineStyle.h"
#include "foundation/myMath.h"
#include "foundation/desk/pltHooks.h"
#include "foundation/strFun.h"
#include "model/Model.h"
#include "model/equJoiLoa.h"

namespace {

// The last number given to a new joint; lasts across models and scans.
int lastJoiNr = 0;

// Loops over a member's joints test this beside _nJoi, so that a count larger than the slots
// cannot carry the index past them.
constexpr int MAX_MEMJOI = 10;
constexpr int LIST_WIDTH = 64;  // a selection list starts a new line past this width

// dynList::del removes records only from the current model's lists: the editing commands work
// on this model whatever window is current.
struct AsCurrent {
  Model* old;
  explicit AsCurrent(Model* m) : old(get_curModel()) { set_curModel(m); }
  // Runs on each return path, so an early return of a command also puts the former model back;
  // nested guards, as del_selMem around del_selJoi, unwind in reverse order.
  ~AsCurrent() { set_curModel(old); }
};

// Reads up to n reals of the text in full precision; the number read.
int read_reals(const char* s, long double* v, int n, const char** rest = nullptr) {
  // strtold skips leading blanks by itself. Reading stops at the first word that is no number or
  // is out of range, and rest then points just behind the last value taken: of "1 0 0 4" with n =
  // 3 it is left at " 4", where set_ofsTxt reads its count.
  int k = 0;
  while (k < n) {
    char* end = nullptr;
    errno = 0;
    long double x = std::strtold(s, &end);
    if (end == s || errno == ERANGE) break;
    v[k++] = x;
    s = end;
  }
  if (rest) *rest = s;
  return k;
}

void set_name(char* dst, const char* src) {
  // The precision cuts a long source to NAME_LEN - 1 characters and leaves room for the closing
  // zero; a null source gives an empty name.
  std::snprintf(dst, NAME_LEN, "%.*s", NAME_LEN - 1, src ? src : "");
}

}  // namespace

int Model::get_lastJoiNr() { return lastJoiNr; }
void Model::set_lastJoiNr(int n) { lastJoiNr = n; }

// ------------------------------------------------------------------------------ units

void Model::to_SI(long double& x, long double& y, long double& z) {
  // Typed lengths are divided by _fLen and from_SI multiplies by it again: with _fLen = 1000 a
  // typed 2500 is stored as 2.5.
  long double f = chk_div(_fLen);
  x /= f;
  y /= f;
  z /= f;
}

void Model::from_SI(long double& x, long double& y, long double& z) {
  x *= _fLen;
  y *= _fLen;
  z *= _fLen;
}

void Model::from_SI_pnt(point& p) { p *= _fLen; }

// ------------------------------------------------------------------------------ joints by text

void Model::nxt_joiNme(char* name) {
  int n = _joiLst.get_n();
  // Raised to the joint count first, so the numbers tried start above it: with 12 joints and a
  // last number of 5 the first try is 13, and 14 if a joint {13} exists. The counter stays
  // advanced even if the caller does not add the joint.
  if (lastJoiNr < n) lastJoiNr = n;
  do {
    // Tested before the increment, because a signed overflow is undefined.
    if (lastJoiNr == INT_MAX) lastJoiNr = n;  // wrapped: start over above the joint count
    ++lastJoiNr;
    std::snprintf(name, NAME_LEN, "%d", lastJoiNr);
  } while (_joiLst.find(static_cast<const char*>(name)));
}

// Appends a joint name to the member under construction; 0 (reported) when it is full.
static int app_memJoi(memberStruct& m, const char* name) {
  if (m._nJoi >= MAX_MEMJOI) {
    fmt_msgBuf("too many joints (%d) for member", m._nJoi);
    Msg.bug();
    return 0;
  }
  // A negative count is taken as an empty member, so the slot index below stays within 0..9. The
  // name alone is stored here; _iJoi is not touched.
  if (m._nJoi < 0) m._nJoi = 0;
  set_name(m._sJoi[m._nJoi], name);
  ++m._nJoi;
  return 1;
}

// Looks up the joint named after the colon and loads its name and coordinates into _joiRec. On a
// miss the record's name is emptied, so that a name from an earlier call cannot pass for this one.
int Model::get_joiByNme(const char* line) {
  if (!line) return 0;
  char name[NAME_LEN];
  extrStr(aft_colon(line), name, NAME_LEN);
  int i = name[0] ? _joiLst.find(static_cast<const char*>(name)) : 0;
  if (!i) {
    _joiRec._name[0] = 0;
    return 0;
  }
  set_name(_joiRec._name, name);
  // While a member is being typed the joint found also becomes its next joint. If the member is
  // full the call fails before the coordinates are copied.
  if (get_cmdMode() == cmdMode::MEMBER && !app_memJoi(_memRec, name)) return 0;
  const jointStruct* j = _joiLst.get_rec(i);
  _joiRec._x = j->_x;
  _joiRec._y = j->_y;
  _joiRec._z = j->_z;
  return 1;
}

// The caller's buffer must hold NAME_LEN characters. It comes back empty when the member is
// unknown, so an unchecked result carries no false name.
int Model::get_memByNme(const char* line, char* name) {
  if (!line || !name) return 0;
  extrStr(aft_colon(line), name, NAME_LEN);
  if (name[0] && _memLst.find(static_cast<const char*>(name))) return 1;
  name[0] = 0;
  return 0;
}

// Coordinates are read in full precision: a single-precision read would move a joint typed at
// 1000000.001 by more than the weld's tolerance.
int Model::add_joiTxt(char* line) {
  if (!line) return 0;
  char* s = aft_colon(line);
  char* at = std::strchr(s, '@');
  int relative = at != nullptr;
  // The '@' may stand anywhere after the colon; it is blanked in the caller's own text so that the
  // number reader passes over it.
  if (at) *at = ' ';
  long double v[3];
  if (read_reals(s, v, 3) < 3) return 0;
  to_SI(v[0], v[1], v[2]);
  _joiRec.reset(relative);
  _joiRec._iBlc = modBlc.nelm();
  // Added, not assigned: what reset leaves in _joiRec is the origin for the typed values, which is
  // how a relative entry differs from an absolute one.
  _joiRec._x += v[0];
  _joiRec._y += v[1];
  _joiRec._z += v[2];
  _joiRec._selected = 0;
  nxt_joiNme(_joiRec._name);
  fmt_msgBuf("added joint {%s}", _joiRec._name);
  Msg.info();
  pump_msgs();
  _joiRec.set_mod(1);
  if (!add_newJoi()) return 0;
  // By now the joint is in the list and stays there, even if the member under construction is full
  // and 0 is returned.
  if (get_cmdMode() == cmdMode::MEMBER && !app_memJoi(_memRec, _joiRec._name)) return 0;
  return 1;
}

// Reads three offsets and an optional repeat count. Nothing is stored until all of it is accepted,
// so a bad line leaves the former offset and count in force.
int Model::set_ofsTxt(const char* line) {
  if (!line) return 0;
  long double v[3];
  const char* rest = nullptr;
  if (read_reals(aft_colon(line), v, 3, &rest) < 3) return 0;
  long n = 1;
  char* end = nullptr;
  errno = 0;
  long got = std::strtol(rest, &end, 10);
  // No number after the offsets means one copy. A count out of range becomes 0 and is refused
  // below together with zero and negative ones, before the cast to int could cut it.
  if (end != rest) n = errno == ERANGE || got > INT_MAX ? 0 : got;
  if (n < 1) return 0;
  to_SI(v[0], v[1], v[2]);
  long double* ofs = get_cmdOfsVec();
  for (int k = 0; k < 3; ++k) ofs[k] = v[k];
  set_cmdRep(static_cast<int>(n));
  return 1;
}

// Shares the offset vector with set_ofsTxt but leaves the repeat count as it was, since a move
// happens once.
int Model::set_movTxt(const char* line) {
  if (!line) return 0;
  long double v[3];
  if (read_reals(aft_colon(line), v, 3) < 3) return 0;
  to_SI(v[0], v[1], v[2]);
  long double* ofs = get_cmdOfsVec();
  for (int k = 0; k < 3; ++k) ofs[k] = v[k];
  return 1;
}

// ------------------------------------------------------------------------------ selection helpers

void Model::clr_cpyNme() {
  // _cpyNme holds the name of a joint's copy within one round of ofs_sel_mem; empty means not
  // copied yet in that round.
  for (int i = 1; i <= _joiLst.get_n(); ++i) _joiLst.get_rec(i)->_cpyNme[0] = 0;
}

void Model::desel_memJoi() {
  int nJ = _joiLst.get_n();
  for (int i = 1; i <= _memLst.get_n(); ++i) {
    // Takes the joints of selected members out of the joint selection, so that copy and move
    // handle them once, by way of their members, and not a second time as single joints.
    const memberStruct* m = _memLst.get_rec(i);
    if (!m->_selected) continue;
    for (int k = 0; k < m->_nJoi && k < MAX_MEMJOI; ++k)
      if (m->_iJoi[k] >= 1 && m->_iJoi[k] <= nJ) _joiLst.set_selected(m->_iJoi[k], 0);
  }
}

void Model::sel_memJoi() {
  int nJ = _joiLst.get_n();
  for (int i = 1; i <= _memLst.get_n(); ++i) {
    memberStruct* m = _memLst.get_rec(i);
    if (!m->_selected) continue;
    // The counterpart of desel_memJoi. A joint shared by several selected members is merely
    // flagged again, so a following mov_selJoi still shifts it once.
    m->set_mod(1);
    for (int k = 0; k < m->_nJoi && k < MAX_MEMJOI; ++k)
      if (m->_iJoi[k] >= 1 && m->_iJoi[k] <= nJ) _joiLst.set_selected(m->_iJoi[k], 1);
  }
}

void Model::mod_selMem() {
  int nJ = _joiLst.get_n();
  for (int i = 1; i <= _memLst.get_n(); ++i) {
    memberStruct* m = _memLst.get_rec(i);
    // A member counts as changed if it is selected itself or if one of its joints is, since moving
    // that joint alters its length and axes. The mark is what upd_modMemTrafo later goes by.
    int hit = m->_selected;
    for (int k = 0; !hit && k < m->_nJoi && k < MAX_MEMJOI; ++k)
      hit = m->_iJoi[k] >= 1 && m->_iJoi[k] <= nJ && _joiLst.get_rec(m->_iJoi[k])->_selected;
    if (hit) m->set_mod(1);
  }
}

void Model::mov_selJoi() {
  const long double* ofs = get_cmdOfsVec();
  for (int i = 1; i <= _joiLst.get_n(); ++i) {
    jointStruct* j = _joiLst.get_rec(i);
    if (!j->_selected) continue;
    j->_x += ofs[0];
    j->_y += ofs[1];
    j->_z += ofs[2];
    j->set_mod(1);
    // Deselected as soon as it has moved: the second call in mov_sel must find just the joints
    // that sel_memJoi selected in between.
    _joiLst.set_selected(i, 0);
  }
}

void Model::upd_modMemTrafo() {
  // One entry more than members, because records count from 1. Members still marked from earlier
  // edits are recomputed too.
  std::vector<char> moved(static_cast<size_t>(_memLst.get_n()) + 1, 0);
  for (int i = 1; i <= _memLst.get_n(); ++i) moved[i] = _memLst.get_rec(i)->_modified != 0;
  upd_movMem(moved);
}

// Each member by its own number of joints, as the assembly computes it: a plate's area and
// axes, not a beam's between its first two corners. What the input said of a member stays
// said of the moved one, as a scan of the edited text would read it: a given buckling length
// and global or to-the-end loads.
void Model::upd_movMem(const std::vector<char>& moved) {
  // Members beyond the end of the vector count as not moved, so a shorter vector is allowed.
  auto isMoved = [&](int i) { return static_cast<size_t>(i) < moved.size() && moved[i]; };
  for (int i = 1; i <= _memLst.get_n(); ++i) {
    memberStruct* m = _memLst.get_rec(i);
    if (!isMoved(i)) continue;
    // A full copy, because upd_memTrafo overwrites length and axes in place and mov_memLoa needs
    // the old ones to turn the loads back.
    const memberStruct old = *m;
    upd_memTrafo(m);
    m->set_stfDirty(1);
    if (m->_nJoi != 2) continue;
    m->_slend = 0.0L;
    // The factor is the given buckling length over the new member length: for a given 3 and a
    // member stretched from 4 to 6, _Ky goes from 0.75 to 0.5.
    if (m->_LyInp != 0.0L) m->_Ky = m->_LyInp / chk_div(m->_len);
    if (m->_LzInp != 0.0L) m->_Kz = m->_LzInp / chk_div(m->_len);
    mov_memLoa(i, old);
  }
  // The equivalent joint loads once per loading that loads a moved member.
  for (int i = 1; i <= _loaLst.get_n(); ++i) {
    // A loop of its own after all members are done, because upd_eqjLoa sums the loads that
    // mov_memLoa has just changed, and one loading may hold loads of several moved members.
    loadingStruct* l = _loaLst.get_rec(i);
    for (int k = 1; k <= l->_memLoaLst.get_n(); ++k) {
      int j = l->_memLoaLst.get_rec(k)->_iMem;
      if (_memLst.chk_idx(j) && isMoved(j)) {
        upd_eqjLoa(l);
        break;
      }
    }
  }
}

// The loads of member iMem after it moved from old: given in global axes they keep their
// global direction, and a load to the member's end still ends there.
void Model::mov_memLoa(int iMem, const memberStruct& old) {
  const memberStruct* m = get_memPtr(iMem);
  const long double L0 = old._len;
  for (int i = 1; i <= _loaLst.get_n(); ++i) {
    loadingStruct* l = _loaLst.get_rec(i);
    for (int k = 1; k <= l->_memLoaLst.get_n(); ++k) {
      memLoaStruct* q = l->_memLoaLst.get_rec(k);
      if (q->_iMem != iMem) continue;
      // The components are kept in member axes. Turning them to global with the old axes and back
      // with the new ones keeps their direction in space; loads given in member axes are left
      // alone and so turn with the member.
      if (q->_axeInp == MLA_GLOBAL) {
        for (long double* v : {q->_conF, q->_conM, q->_disFA, q->_disMA, q->_disFB, q->_disMB}) {
          long double g[3];
          old.loc2glb(v, g);
          for (int c = 0; c < 3; ++c) v[c] = g[c];
          m->glb2loc(v);
        }
      }
      // The tolerance grows with the length but not below 1e-9: a member of length 10 allows 1e-8,
      // one of length 0.5 still 1e-9.
      int toEnd = std::fabs(q->_x0 + q->_dx - L0) <= 1e-9L * std::fmax(L0, 1.0L);
      // With an old length of 10, a load from 2 over 8 reaches the end; if the member grows to 12
      // the loaded length becomes 10.
      if (q->_typ == memLoaTyp::DIST && q->_whole && toEnd) q->_dx = m->_len - q->_x0;
      // A shortened member keeps no load beyond its end: limited as the load statement limits
      // it, so that the run solves what its saved file reads.
      if (lim_memLoa(*q, m->_len)) set_exitFlag(EXIT_CARD);
      // Must follow the changes to direction and extent above, since these end forces are computed
      // from the load as it now stands.
      equJoiLoa eq(get_memPtr(iMem));
      eq.calc(*q);
      for (int c = 0; c < 3; ++c) q->_eqFA[c] = eq._forA[c], q->_eqMA[c] = eq._momA[c];
    }
  }
}

// Finds the next member after record k that names the joint, 0 when there is none; k = 0 starts at
// the first. It compares names and not indexes, so it also works while _iJoi is out of date during
// deletes.
int Model::fnd_memJoi(const char* joiNme, int k) {
  if (!joiNme) return 0;
  for (int i = (k < 0 ? 0 : k) + 1; i <= _memLst.get_n(); ++i) {
    const memberStruct* m = _memLst.get_rec(i);
    for (int a = 0; a < m->_nJoi && a < MAX_MEMJOI; ++a)
      if (!std::strcmp(m->_sJoi[a], joiNme)) return i;
  }
  return 0;
}

void Model::upd_secTot() {
  for (int s = 1; s <= _secProLst.get_n(); ++s) {
    secProStruct* r = _secProLst.get_rec(s);
    // All sums are set to zero before the members are added, so repeated calls give the same
    // totals.
    r->_nMem = 0;
    r->_totLen = r->_totArea = r->_totMass = 0.0L;
  }
  int nSec = _secProLst.get_n();
  for (int i = 1; i <= _memLst.get_n(); ++i) {
    const memberStruct* m = _memLst.get_rec(i);
    // A member whose joint count reaches the slot limit, or whose section index is outside the
    // list, enters no total.
    if (m->_nJoi >= MAX_MEMJOI || m->_iSecPro < 1 || m->_iSecPro > nSec) continue;
    upd_secProLenMas(i);
  }
}

// ------------------------------------------------------------------------------ copy and move

int Model::ofs_sel() {
  // Must come first: the joints of selected members are copied along with them in ofs_sel_mem, and
  // left selected they would be copied here as well.
  desel_memJoi();
  if (!ofs_selJoi()) return 0;
  return ofs_sel_mem();
}

int Model::ofs_selJoi() {
  const long double* ofs = get_cmdOfsVec();
  // Taken before the loop, so that the copies added to the list are not themselves visited.
  int n = _joiLst.get_n();
  for (int j = 1; j <= n; ++j) {
    if (!_joiLst.get_rec(j)->_selected) continue;
    _joiLst.set_selected(j, 0);
    const jointStruct* src = _joiLst.get_rec(j);
    _joiRec.reset(0);
    // The coordinates go into _joiRec before anything is added, because a growing list may move
    // its records and leave src dangling.
    _joiRec._x = src->_x;
    _joiRec._y = src->_y;
    _joiRec._z = src->_z;
    for (int k = 1; k <= get_cmdRep(); ++k) {
      nxt_joiNme(_joiRec._name);
      // The offset accumulates in _joiRec: a joint at x = 2 with offset 1 and three repeats gives
      // copies at 3, 4 and 5.
      _joiRec._x += ofs[0];
      _joiRec._y += ofs[1];
      _joiRec._z += ofs[2];
      _joiRec.set_mod(1);
      if (!add_newJoi()) return 0;
    }
  }
  return 1;
}

int Model::ofs_sel_mem() {
  const long double* ofs = get_cmdOfsVec();
  int nRep = get_cmdRep();
  // The count before copying, so the new members are not copied again in a later round.
  int n = _memLst.get_n();
  if (nRep < 1) return 1;
  for (int k = 1; k <= nRep; ++k) {
    // Each round needs its own set of joints. Within a round the names remembered let members that
    // meet at a joint meet at its copy too.
    clr_cpyNme();
    for (int i = 1; i <= n; ++i) {
      if (!_memLst.get_rec(i)->_selected) continue;
      // Cleared before the record is copied, so the new member does not inherit the selection; the
      // original is selected again below as long as another round follows.
      _memLst.set_selected(i, 0);
      std::memcpy(static_cast<void*>(&_memRec), _memLst.get_rec(i), sizeof _memRec);
      _memRec._iBlc = modBlc.nelm();
      int m = _memRec._nJoi > MAX_MEMJOI ? MAX_MEMJOI : _memRec._nJoi;
      int32_t src[MAX_MEMJOI];
      // The original indexes are saved because the joint slots of _memRec are emptied and refilled
      // from here on.
      std::memcpy(src, _memRec._iJoi, sizeof src);
      _memRec._nJoi = 0;
      for (int a = 0; a < MAX_MEMJOI; ++a) _memRec._sJoi[a][0] = 0;
      for (int a = 0; a < m; ++a) {
        int J = src[a];
        if (J < 1 || J > _joiLst.get_n()) {
          fmt_msgBuf("Model::ofs_sel_mem(): member {%s} invalid iJoi [%d]", _memRec._name, J);
          Msg.bug();
          continue;
        }
        char name[NAME_LEN];
        int rec;
        jointStruct* joi = _joiLst.get_rec(J);
        // Another member of this round has already copied this joint, so its copy is looked up by
        // name and no second joint is made at the same place.
        if (joi->_cpyNme[0]) {
          set_name(name, joi->_cpyNme);
          rec = _joiLst.find(static_cast<const char*>(name));
        } else {
          _joiRec.reset(0);
          nxt_joiNme(_joiRec._name);
          // Reckoned from the original joint with k times the offset, so rounding does not build
          // up over the rounds.
          _joiRec._x = joi->_x + k * ofs[0];
          _joiRec._y = joi->_y + k * ofs[1];
          _joiRec._z = joi->_z + k * ofs[2];
          _joiRec.set_mod(1);
          // Written before add_newJoi, since the joint list may move its records when it grows and
          // joi would then point nowhere.
          set_name(joi->_cpyNme, _joiRec._name);
          set_name(name, _joiRec._name);
          if (!add_newJoi()) return 0;
          // The new joint is expected at the end of the list; the name test below ends the copy if
          // the record there is another one.
          rec = _joiLst.get_n();
        }
        // The slot follows the joints accepted so far and not the loop index, so a skipped invalid
        // joint leaves no gap.
        int slot = _memRec._nJoi;
        set_name(_memRec._sJoi[slot], name);
        _memRec._iJoi[slot] = rec;
        ++_memRec._nJoi;
        if (rec < 1 || std::strcmp(name, _joiLst.get_name(rec))) return 0;
      }
      gen_memNme(&_memRec);
      if (!add_newMem()) return 0;
      if (k < nRep) _memLst.set_selected(i, 1);
    }
  }
  upd_secTot();
  return 1;
}

void Model::mov_sel() {
  // Marks the members at selected joints first, while the selection still exists. Joints outside
  // selected members then move, after that the joints of selected members; in between mod_selMem
  // runs again to catch unselected neighbours. With member 1-2 and joint 5 selected, joint 5 moves
  // first, then 1 and 2, and a member 2-3 is recomputed as well. Lengths and totals come last,
  // from the final positions.
  mod_selMem();
  desel_memJoi();
  mov_selJoi();
  sel_memJoi();
  mod_selMem();
  mov_selJoi();
  upd_modMemTrafo();
  upd_secTot();
}

// ------------------------------------------------------------------------------ sections

// The name is read into a field of its own size: a long typed word cannot run past it.
int Model::get_secProByNme(const char* line) {
  if (!line) return 0;
  char word[NAME_LEN] = "";
  const char* s = skip_white(aft_colon(line));
  // Nothing typed after the colon: the default offered in the prompt text is used.
  if (!*s) s = skip_white(default_str(line));
  int n = 0;
  while (s[n] && s[n] != ' ' && s[n] != '\t' && s[n] != ')' && n < NAME_LEN - 1) ++n;
  if (n == 0) return 0;
  std::memcpy(word, s, static_cast<size_t>(n));
  word[n] = 0;
  int k = _secProLst.find(static_cast<const char*>(word));
  if (k) {
    std::memcpy(static_cast<void*>(&_secProRec), _secProLst.get_rec(k), sizeof _secProRec);
  } else if (get_stdSecPro(word)) {
    k = stdSec.find(static_cast<const char*>(word));
    // For a standard section the index belongs to stdSec, not to the model's list, so callers can
    // rely on it just as a sign of success. At least 1 is returned, because 0 means failure.
    if (!k) k = 1;
  } else {
    fmt_linBuf("unknown section {%s}", word);
    Msg.err(linBuf);
    return 0;
  }
  set_name(_memRec._sSecPro, _secProRec._name);
  return k;
}

int Model::set_selMemSec() {
  const char* name = _secProRec._name;
  if (!name[0]) return 0;
  // The section is looked up again by the name in _secProRec, since an index from get_secProByNme
  // may belong to another list.
  int iSec = _secProLst.find(name);
  if (!iSec) {
    fmt_msgBuf("Unknown secPro {%s}", name);
    Msg.warn();
    return 0;
  }
  if (_memLst.nSelected > 0) {
    int n = 0;
    for (int i = 1; i <= _memLst.get_n(); ++i) {
      memberStruct* m = _memLst.get_rec(i);
      // Members that already have the section are passed over, so n counts real changes and their
      // stiffness is not marked for renewal.
      if (!m->_selected || !std::strcmp(m->_sSecPro, name)) continue;
      set_name(m->_sSecPro, name);
      m->_iSecPro = iSec;
      const secProStruct* s = _secProLst.get_rec(iSec);
      // Shapes other than angles get 0, so that no angle from the former section stays behind.
      m->_angSec = s->_type == SEC_ANGLE ? s->_angBlk._angP : 0.0L;
      upd_memTrafo(m);
      m->set_stfDirty(1);
      m->set_mod(1);
      ++n;
    }
    set_edited(1);
    upd_secTot();
    fmt_msgBuf("changed (%d) member%c to {%s}", n, _memLst.nSelected > 1 ? 's' : ' ', name);
    Msg.info();
  } else {
    // With no member selected the section becomes the preset in _memRec for members made later.
    set_name(_memRec._sSecPro, name);
    _memRec._iSecPro = iSec;
    fmt_msgBuf("default sec pro: {%s}", name);
    Msg.info();
  }
  return 1;
}

// ------------------------------------------------------------------------------ weld

int Model::rep_memJoi(memberStruct* m, const char* oldNme, const char* newNme) {
  AsCurrent cur(this);
  int iOld = oldNme ? _joiLst.find(oldNme) : 0;
  int iNew = newNme ? _joiLst.find(newNme) : 0;
  if (!m || !iOld || !iNew) {
    fmt_msgBuf("%s: missing or unknown joints {%s,%s}", "Model::rep_memJoi", oldNme ? oldNme : "",
               newNme ? newNme : "");
    Msg.warn();
    return 0;
  }
  int k = 0;
  while (k < m->_nJoi && k < MAX_MEMJOI && m->_iJoi[k] != iOld) ++k;
  if (k >= m->_nJoi || k >= MAX_MEMJOI) {
    fmt_msgBuf("%s( %s): cannot find joint {%s}", "Model::rep_memJoi", m->_name, oldNme);
    Msg.bug();
    return 0;
  }
  // Copies, because the names passed in may lie in the very records that are overwritten or
  // shifted below.
  char oldCpy[NAME_LEN], newCpy[NAME_LEN], memNme[NAME_LEN];
  set_name(oldCpy, oldNme);
  set_name(newCpy, newNme);
  fmt_msgBuf("%s( %s): replaced joint {%s} by joint {%s}", "Model::rep_memJoi", m->_name, oldCpy,
             newCpy);
  Msg.info();
  set_name(m->_sJoi[k], newCpy);
  m->_iJoi[k] = iNew;
  if (m->_autoNme) {
    gen_memNme(m);
    _memLst.sort();
  }
  upd_memTrafo(m);
  m->set_stfDirty(1);
  m->set_mod(1);
  set_name(memNme, m->_name);
  // The new joint is raised before the old one is lowered, so replacing a joint by itself leaves
  // its count unchanged and does not delete it.
  ++_joiLst.get_rec(iNew)->_nMemCon;
  jointStruct* o = _joiLst.get_rec(iOld);
  if (o->_nMemCon == 0) {
    fmt_msgBuf("%s: joint %s._nMemCon== 0", "Model::rep_memJoi", oldCpy);
    Msg.bug();
  } else {
    --o->_nMemCon;
  }
  if (o->_nMemCon == 0) {
    // No member holds the old joint any more. Deleting it shifts the records behind it, so every
    // member's indexes are found again by name; the flag must be set first, as upd_mem_iJoi
    // reports a call without it.
    _joiLst.del(iOld);
    set_joiIdxOld(1);
    upd_mem_iJoi();
    fmt_msgBuf("%s( %s): removed obsolete joint {%s}", "Model::rep_memJoi", memNme, oldCpy);
    Msg.info();
  }
  upd_secTot();
  return 1;
}

// The member pointer is not used after the new member went into the list, whose store may
// move; the shortened member gets its new length and axes at once.
int Model::ins_memJoi(memberStruct* m, const char* joiNme) {
  int iNode = joiNme && joiNme[0] ? _joiLst.find(joiNme) : 0;
  if (!iNode) {
    fmt_msgBuf("%s: missing or unknown joint {%s}", "Model::ins_memJoi", joiNme ? joiNme : "");
    Msg.warn();
    return 0;
  }
  if (!m || m->_nJoi != 2) {
    fmt_msgBuf("%s: cannot insert node in non-truss member {%s}", "Model::ins_memJoi",
               m ? m->_name : "");
    Msg.bug();
    return 0;
  }
  fmt_msgBuf("split member {%s}", m->_name);
  Msg.info();
  // Taken before the end of m is changed: _memRec keeps the old far joint and the other properties
  // and becomes the second part. A member 1-2 split at 7 turns into 1-7 and 7-2.
  std::memcpy(static_cast<void*>(&_memRec), m, sizeof _memRec);
  char node[NAME_LEN];
  set_name(node, _joiLst.get_name(iNode));
  set_name(m->_sJoi[1], node);
  m->_iJoi[1] = iNode;
  m->set_stfDirty(1);
  m->set_mod(1);
  gen_memNme(m);
  upd_memTrafo(m);
  _memLst.sort();
  ++_joiLst.get_rec(iNode)->_nMemCon;
  char mNme[NAME_LEN];
  set_name(mNme, m->_name);

  set_name(_memRec._sJoi[0], node);
  _memRec._iJoi[0] = iNode;
  _memRec.set_stfDirty(1);
  gen_memNme(&_memRec);
  int iEnd = _memRec._iJoi[1];
  // The shortened member no longer reaches this joint; the second part, which does end there, is
  // added below.
  if (iEnd >= 1 && iEnd <= _joiLst.get_n()) --_joiLst.get_rec(iEnd)->_nMemCon;
  _memRec.set_mod(1);
  _memRec._iBlc = modBlc.nelm();
  add_newMem();
  if (!_memRec._name[0]) {
    Msg.bug("Model::ins_memJoi(): newMem._name= 0");
  } else {
    fmt_linBuf(" in {%s}, {%s}", mNme, _memRec._name);
    Msg.txt(linBuf);
  }
  upd_secTot();
  return 1;
}

// A pair whose axes overlap or run parallel gets no parameters from dist_memAxes and is left
// alone; the others are joined where an end lies on the other member or the axes cross.
void Model::weld_mem() {
  AsCurrent cur(this);
  const long double e = WELD_TOL;
  // The count is read again in each pass, because splits lengthen the list while both loops run.
  for (int i = 1; i <= _memLst.get_n(); ++i) {
    if (!_memLst.get_rec(i)->_selected) continue;
    sho_staMsg(_memLst.get_name(i));
    int reread = 1;
    point P1, P2;
    int iP1 = 0, iP2 = 0;
    for (int j = i + 1; j <= _memLst.get_n(); ++j) {
      // Both member pointers are fetched anew in each pass, since a split for an earlier pair may
      // have moved the records.
      memberStruct* mi = _memLst.get_rec(i);
      if (reread) {
        iP1 = mi->_iJoi[0];
        iP2 = mi->_iJoi[1];
        get_joiPnt(iP1, P1);
        get_joiPnt(iP2, P2);
        mi->set_mod(1);
        reread = 0;
      }
      memberStruct* mj = _memLst.get_rec(j);
      if (mi->_nJoi != 2 || !mj->_selected || mj->_nJoi != 2) continue;
      point Q1, Q2, pa, pb;
      get_joiPnt(mj->_iJoi[0], Q1);
      get_joiPnt(mj->_iJoi[1], Q2);
      long double s = UNDEF_REAL, t = UNDEF_REAL;
      long double d = dist_memAxes(mi->_name, mj->_name, P1, P2, Q1, Q2, s, t, pa, pb);
      // Written as a negated comparison so that a distance that is not a number is rejected as
      // well.
      if (s == UNDEF_REAL || t == UNDEF_REAL || !(rAbs(d) < e)) continue;
      long double Li = mi->_len, Lj = mj->_len;
      // s and t are fractions of the member length; multiplied by it they become distances, so the
      // tolerance means the same on long and short members. For t = 0.001 and a length of 5 the
      // distance is 0.005.
      int nearQ1 = rAbs(t) * Lj < e, nearQ2 = rAbs(t - 1) * Lj < e;
      int inJ = rBetween(0, t, 1);
      // Names are copied out, because replacing an end can delete a joint and shift the records
      // they are read from.
      char n1[NAME_LEN], n2[NAME_LEN], q1[NAME_LEN], q2[NAME_LEN];
      set_name(n1, get_joiNme(iP1));
      set_name(n2, get_joiNme(iP2));
      set_name(q1, get_joiNme(mj->_iJoi[0]));
      set_name(q2, get_joiNme(mj->_iJoi[1]));
      auto endOn = [&](int iP, const char* p) {
        // The ends are tested before the inside: a hit close to an end merges the two joints,
        // where a split would leave a piece of almost no length. Members that already share the
        // joint are left alone, and a hit beyond both ends does nothing.
        if (nearQ1) {
          if (iP != mj->_iJoi[0]) rep_memJoi(mj, q1, p);
        } else if (nearQ2) {
          if (iP != mj->_iJoi[1]) rep_memJoi(mj, q2, p);
        } else if (inJ) {
          ins_memJoi(mj, p);
        }
      };
      // A replaced end may delete a joint and so renumber the joints: member i is read again.
      if (rAbs(s) * Li < e) {
        endOn(iP1, n1);
        reread = 1;
      } else if (rAbs(s - 1) * Li < e) {
        endOn(iP2, n2);
        reread = 1;
      } else if (rBetween(0, s, 1)) {
        // The reverse case: an end of member j lies inside member i, so i is split at that joint.
        if (nearQ1) {
          ins_memJoi(mi, q1);
        } else if (nearQ2) {
          ins_memJoi(mi, q2);
        } else if (inJ) {
          // The axes cross inside both members, so one new joint is made at the crossing point and
          // both members are split there.
          _joiRec.reset(0);
          nxt_joiNme(_joiRec._name);
          _joiRec._x = pa.x;
          _joiRec._y = pa.y;
          _joiRec._z = pa.z;
          _joiRec.set_mod(1);
          if (add_newJoi()) {
            char x[NAME_LEN];
            set_name(x, _joiRec._name);
            // Fetched by index again, as the joint and the first split have both added records
            // since mi and mj were read.
            ins_memJoi(_memLst.get_rec(i), x);
            ins_memJoi(_memLst.get_rec(j), x);
          }
        }
        reread = 1;
      }
    }
  }
  for (int i = 1; i <= _memLst.get_n(); ++i) _memLst.set_selected(i, 0);
  upd_secTot();
}

// ------------------------------------------------------------------------------ deletes

// A deleted member lowers the count of every joint it named, so that a far joint left without
// members goes in the second step as well.
void Model::del_selJoi() {
  AsCurrent cur(this);
  for (int j = 1; j <= _joiLst.get_n();) {
    if (!_joiLst.get_rec(j)->_selected) {
      // The index advances only if nothing was removed; after a delete the next record already
      // stands at j.
      ++j;
      continue;
    }
    char name[NAME_LEN];
    set_name(name, _joiLst.get_name(j));
    // Deleting record k moves the next member into its place, so the search resumes after k - 1:
    // once member 5 is gone, place 5 is looked at again.
    for (int k = fnd_memJoi(name, 0); k; k = fnd_memJoi(name, k - 1)) {
      const memberStruct* m = _memLst.get_rec(k);
      for (int a = 0; a < m->_nJoi && a < MAX_MEMJOI; ++a) {
        // Looked up by name, because the indexes in the members are out of date once a joint has
        // been deleted and are not repaired until the end.
        int i = _joiLst.find(m->_sJoi[a]);
        if (!i) continue;
        jointStruct* J = _joiLst.get_rec(i);
        if (J->_nMemCon == 0) {
          fmt_linBuf("model::del_selJoi(): joiAsn( %s)._nMemCon< 0", J->_name);
          Msg.bug(linBuf);
        } else {
          --J->_nMemCon;
        }
      }
      _memLst.del(k);
    }
    _joiLst.del(j);
    set_joiIdxOld(1);
  }
  for (int j = 1; j <= _joiLst.get_n();) {
    // Takes out all joints without members, including any that had none before the command.
    if (_joiLst.get_rec(j)->_nMemCon != 0) {
      ++j;
      continue;
    }
    _joiLst.del(j);
    set_joiIdxOld(1);
  }
  // Asked first, since upd_mem_iJoi reports a bug when no joint was removed.
  if (get_joiIdxOld()) upd_mem_iJoi();
  upd_secTot();
}

void Model::del_selMem() {
  AsCurrent cur(this);
  for (int i = 1; i <= _memLst.get_n();) {
    const memberStruct* m = _memLst.get_rec(i);
    if (!m->_selected) {
      ++i;
      continue;
    }
    for (int a = 0; a < m->_nJoi && a < MAX_MEMJOI; ++a) {
      int k = _joiLst.find(m->_sJoi[a]);
      if (!k) continue;
      jointStruct* J = _joiLst.get_rec(k);
      if (J->_nMemCon == 0) {
        fmt_linBuf("model::del_selMem(): joiAsn( %s)._nMemCon< 0", J->_name);
        Msg.bug(linBuf);
        continue;
      }
      if (--J->_nMemCon == 0) {
        fmt_linBuf(" del joi {%s}", J->_name);
        Msg.txt(linBuf);
        // The joint has lost its last member; it is just selected here and removed by del_selJoi
        // below. Joints the user had selected beforehand go in that call too, together with their
        // members.
        _joiLst.set_selected(k, 1);
      }
    }
    _memLst.del(i);
  }
  del_selJoi();
}

void Model::upd_eqjLoa(loadingStruct* l) {
  // Built anew from all member loads, as the sums per joint do not show which load contributed
  // what.
  l->_eqjLoaLst.clear();
  for (int k = 1; k <= l->_memLoaLst.get_n(); ++k) {
    memLoaStruct C = *l->_memLoaLst.get_rec(k);
    int iMem = _memLst.find(C._name);
    if (!iMem) continue;
    C._iMem = iMem;
    l->_memLoaLst.get_rec(k)->_iMem = iMem;
    memberStruct* mem = get_memPtr(iMem);
    // Members with other than two joints add nothing here.
    if (mem->_nJoi != 2) continue;
    equJoiLoa eq(mem);
    eq.calc(C);
    const long double* F[2] = {eq._forAglb, eq._forBglb};
    const long double* Mo[2] = {eq._momAglb, eq._momBglb};
    for (int e = 0; e < 2; ++e) {
      joiLoaStruct r;
      r.reset();
      set_name(r._name, get_joiNme(mem->_iJoi[e]));
      r._iJoi = mem->_iJoi[e];
      for (int c = 0; c < 3; ++c) {
        r._F[c] = F[e][c];
        // Slots 0 to 2 hold the force and 3 to 5 the moment, both in global axes.
        r._F[3 + c] = Mo[e][c];
      }
      int pos = 0;
      // One record per joint: a load on a joint already listed is added to it, otherwise it goes
      // in at the place the search found. Forces of 3 and 4 from two members meeting at a joint
      // give one record with 7.
      if (int hit = l->_eqjLoaLst.find(r._name, &pos))
        l->_eqjLoaLst.get_rec(hit)->add(r);
      else
        l->_eqjLoaLst.add(r, pos);
    }
  }
  l->set_totDirty(1);
}

// The equivalent joint loads of the member loads that go are rebuilt from those that stay;
// the indexes of the remaining loads are found again, since records moved.
void Model::cln_loa() {
  AsCurrent cur(this);
  int nJ = 0, nM = 0;
  for (int i = 1; i <= _loaLst.get_n(); ++i) {
    loadingStruct* l = _loaLst.get_rec(i);
    Msg.info("cleaning loads");
    int gone = 0;
    for (int k = 1; k <= l->_joiLoaLst.get_n();) {
      joiLoaStruct* r = l->_joiLoaLst.get_rec(k);
      int j = _joiLst.find(r->_name);
      if (j) {
        // The joint still exists but may have moved in the list, so its index is set again.
        r->_iJoi = j;
        ++k;
        continue;
      }
      l->_joiLoaLst.del(k);
      ++nJ;
      gone = 1;
    }
    int memGone = 0;
    for (int k = 1; k <= l->_memLoaLst.get_n();) {
      if (_memLst.find(l->_memLoaLst.get_rec(k)->_name)) {
        ++k;
        continue;
      }
      l->_memLoaLst.del(k);
      ++nM;
      memGone = 1;
    }
    if (memGone) {
      upd_eqjLoa(l);
    } else {
      // With no member load removed the sums still hold, and renewing the joint indexes is enough.
      for (int k = 1; k <= l->_eqjLoaLst.get_n(); ++k) {
        joiLoaStruct* r = l->_eqjLoaLst.get_rec(k);
        if (int j = _joiLst.find(r->_name)) r->_iJoi = j;
      }
    }
    if (gone || memGone) l->set_totDirty(1);
  }
  if (nJ) {
    fmt_msgBuf("removed %d joint load%s", nJ, nJ > 1 ? "s" : "");
    Msg.info();
  }
  if (nM) {
    fmt_msgBuf("removed %d member load%s", nM, nM > 1 ? "s" : "");
    Msg.info();
  }
}

// ------------------------------------------------------------------------------ lists

template <class T>
static void lis_sel(dynList<T>& lst, const char* title) {
  // The scan backs up the counter: the title appears if either of them reports a selected record.
  if (lst.nSelected <= 0 && !lst.find_selected(0)) return;
  Msg.info(title);
  Msg.app_line("  ", STY_PLAIN);
  int width = 2;
  for (int i = 1; i <= lst.get_n(); ++i) {
    if (!lst.get_rec(i)->_selected) continue;
    // Tested before a name is added, so a line may run past the limit by one name but no name is
    // broken; the width starts at 2 for the indent.
    if (width > LIST_WIDTH) {
      Msg.app_line("  ", STY_PLAIN);
      width = 2;
    }
    char item[NAME_LEN + 2];
    std::snprintf(item, sizeof item, " %s", lst.get_name(i));
    Msg.txt(item);
    width += strLen(item);
  }
}

void Model::lis_selJoi() { lis_sel(_joiLst, "selected joints:"); }
void Model::lis_selMem() { lis_sel(_memLst, "selected members:"); }

void Model::upd_mem_iJoi() {
  if (!_joiIdxOld) Msg.bug("Model::upd_mem_iJoi(): unnecessary");
  int nJ = _joiLst.get_n();
  for (int i = 1; i <= _memLst.get_n(); ++i) {
    memberStruct* m = _memLst.get_rec(i);
    for (int a = 0; a < m->_nJoi && a < MAX_MEMJOI; ++a) {
      int k = m->_iJoi[a];
      // The names are the reference and the indexes follow them. An index whose record still has
      // the right name is kept without a search; after joint 3 is deleted, a joint at 7 is found
      // again at 6.
      if (k >= 1 && k <= nJ && !std::strcmp(_joiLst.get_name(k), m->_sJoi[a])) continue;
      int f = _joiLst.find(m->_sJoi[a]);
      if (f) {
        m->_iJoi[a] = f;
        continue;
      }
      // The stale index stays as it is and the loop goes on, so that all missing joints are
      // reported in one run.
      fmt_msgBuf("Model::upd_mem_iJoi(): cannot find joint {%s} of member {%s}", m->_sJoi[a],
                 m->_name);
      Msg.bug();
    }
  }
  set_joiIdxOld(0);
}
