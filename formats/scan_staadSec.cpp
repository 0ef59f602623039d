// Sections of the STAAD reader: MEMBER PROPERTIES (library, pipe, angle, tube, tapered and
// prismatic sections), ELEMENT PROPERTIES (plate thicknesses) and the user table blocks.
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "formats/staadIds.h"
#include "formats/staadState.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/fields.h"
#include "foundation/fmtC.h"
#include "foundation/keyLst.h"
#include "foundation/paramStack.h"
#include "foundation/strFun.h"
#include "model/Model.h"

using namespace staad;

namespace {

constexpr long double PI_L = 3.14159265358979323846L;

// Table types of a user table (_tabState): the sub-command that named the section type the
// following lines build.
enum TabType {
  T_NONE = S_NONE,
  T_ANGLE = S_ANGLE,
  T_GENERAL = S_GENERAL,
  T_ISECTION = S_ISECTION,
  T_PIPE = S_PIPE
};

// A name formed from read numbers; 0, with a report, when it would not fit a name.
int form_name(char* out, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
int form_name(char* out, const char* fmt, ...) {
  char buf[LINE_LEN];
  va_list ap;
  va_start(ap, fmt);
  int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  if (n < 1 || n >= NAME_LEN) {
    Msg.warnf("Section name {%.40s} longer than %d characters, skipped", buf, NAME_LEN - 1);
    return 0;
  }
  mystrcpy(out, buf, NAME_LEN);
  return 1;
}

// The section work record emptied for a new shape.
void new_sec(Model* m, int type, const char* sType) {
  secProStruct& s = m->_secProRec;
  s.reset(FT_STAAD);
  s._type = type;
  mystrcpy(s._sType, sType, NAME_LEN);
  std::memset(s._priPar, 0, sizeof s._priPar);
  s._iBlc = m->get_iCurBlc();
}

// Adds the work record (an existing section of its name is kept) and returns its index.
int put_sec(Model* m) {
  m->add_secPro(0, 1);
  return m->_secProLst.find(m->_secProRec._name);
}

// Positions of MEMBER PROPERTIES values after the shape word (TABLE, UPTABLE, TAPERED,
// PRISMATIC), as the tables above the shapes' readers give them.
constexpr int TAB_P_ST = 1, TAB_P_NAME = 2, TAB_P_MORE = 3;
// After a pipe's name: OD d ID i, each value behind its word.
constexpr int PIPE_P_OD = 0, PIPE_P_ID = 2, PIPE_N = 4;
constexpr int TAPER_P_F1 = 1, TAPER_N_MIN = 5, TAPER_N = 7;
constexpr int PRIS_P_TAG1 = 1;
// After THICKNESS in ELEMENT PROPERTIES.
constexpr int ELEPRO_P_T = 1;

// The real of text t times scale (a name's dimension in mm); 0 when it is no number.
int num_of(const char* t, long double scale, long double* out) {
  return cnv_real(t, out, 1.0L / scale, 0, RULE_POS);
}

}  // namespace

// ------------------------------------------------------------------------------ TABLE ST

// The section of "TABLE ST name [...]" or "UPTABLE n name" at parameter p (the shape word);
// its index, or 0.
//   position  value                    default
//   p         TABLE or UPTABLE
//   p+1       ST (TABLE), n (UPTABLE)  required
//   p+2       section name             required: TUBE, PIPE..., UAdxbxt or a library name
//   p+3 ...   the shape's values (TUBE, PIPE)
int Model::scan_tabSecSTAAD(int p) {
  paramStack* P = _parVal;
  const int n = P->get_numPar();
  const int up = find_key(P->get_sVal(p), keys_STAAD, 0, 0) == K_UPTABLE;
  if (p + TAB_P_NAME >= n) {
    Msg.warn("Section syntax error");
    return 0;
  }
  if (!up && mystrnicmp(P->get_sVal(p + TAB_P_ST), "ST", 3)) Msg.warn("'ST' expected");
  P->get_sVal(p + TAB_P_ST);
  char name[NAME_LEN];
  mystrcpy(name, P->get_sVal(p + TAB_P_NAME), NAME_LEN);
  if (int k = _secProLst.find(name)) return k;
  if (up) {
    Msg.errf("Unknown secPro {%s}", name);
    return 0;
  }
  const int more = p + TAB_P_MORE < n;
  if (!mystrnicmp(name, "TUBE", 5) && more) return scan_tubeSTAAD(p + TAB_P_MORE);
  if (!mystrnicmp(name, "PIP", 3)) return scan_pipeSTAAD(name, p + TAB_P_MORE);
  if (!mystrnicmp(name, "UA", 2)) return scan_angSTAAD(name, more);
  // STAAD's names have no case ("w12x26"); the library's are in capitals.
  strUpr(name);
  if (int k = _secProLst.find(name)) return k;
  // The library lookup may read the library file and name it in reports; the statement's
  // column is put back for the reports that follow.
  const int col = Msg.get_iCol();
  const int found = get_stdSecPro(name);
  Msg.set_iCol(col);
  if (!found) {
    Msg.errf("Unknown secPro {%s}", name);
    return 0;
  }
  _secProRec._iBlc = get_iCurBlc();
  return put_sec(this);
}

// "PIPE OD d ID i", or a name carrying outer diameter (three digits) and wall in mm.
//   position  value              unit    default
//   p, p+1    OD d               length  required, > 0
//   p+2, p+3  ID i               length  required, >= 0 and < d
//   none      name "PIPdddwww":  OD in its three digits after PIP, the wall after them, mm
int Model::scan_pipeSTAAD(const char* name, int p) {
  paramStack* P = _parVal;
  const int n = P->get_numPar();
  long double od = 0.0L, wt = 0.0L;
  char sOd[LINE_LEN] = "no-", sWt[LINE_LEN] = "name";
  if (p < n) {
    const int pOd = p + PIPE_P_OD, pId = p + PIPE_P_ID;
    if (p + PIPE_N - 1 < n && !mystrnicmp(P->get_sVal(pOd), "OD", 3) &&
        !mystrnicmp(P->get_sVal(pId), "ID", 3)) {
      long double id = 0.0L;
      if (!P->get_rVal(pOd + 1, 0, RULE_POS, _fLen, &od)) {
        Msg.warnf("Invalid OD {%s}", P->get_sVal(pOd + 1));
        return 0;
      }
      if (!P->get_rVal(pId + 1, 0, RULE_NOTNEG, _fLen, &id) || id >= od) {
        Msg.warnf("Invalid ID {%s}", P->get_sVal(pId + 1));
        return 0;
      }
      // Beyond any structure: said, and lost as a refused value.
      if (od > SEC_DIM_MAX) {
        Msg.warnf("OD {%s} beyond %g m: the section is refused", P->get_sVal(pOd + 1),
                  static_cast<double>(SEC_DIM_MAX));
        set_exitFlag(EXIT_CARD);
        return 0;
      }
      wt = (od - id) / 2.0L;
      snprintfC(sOd, sizeof sOd, "%1.0f", static_cast<double>(od * 1000.0L));
      snprintfC(sWt, sizeof sWt, "%1.1f", static_cast<double>(wt * 1000.0L));
    } else {
      Msg.warn("Section syntax error");
      return 0;
    }
  } else {
    std::snprintf(sOd, sizeof sOd, "%.3s", name + 3);
    std::snprintf(sWt, sizeof sWt, "%s", strLen(name) > 6 ? name + 6 : "");
    if (!num_of(sOd, 1000.0L, &od)) {
      Msg.warn("Invalid OD");
      return 0;
    }
    if (!num_of(sWt, 1000.0L, &wt)) {
      Msg.warnf("Invalid WT {%s}", sWt);
      return 0;
    }
  }
  char nme[NAME_LEN];
  if (!form_name(nme, "%s%s", sOd, sWt)) return 0;
  if (int k = _secProLst.find(nme)) return k;
  new_sec(this, SEC_PIPE, "pipe");
  mystrcpy(_secProRec._name, nme, NAME_LEN);
  _secProRec._pipBlk.set(od, wt);
  return put_sec(this);
}

// "UAdxbxt": an unequal angle, its legs and thickness in mm.
int Model::scan_angSTAAD(const char* name, int more) {
  char sD[NAME_LEN] = "no-", sB[NAME_LEN] = "na-", sT[NAME_LEN] = "me";
  long double d = 0.0L, b = 0.0L, t = 0.0L;
  const char* x1 = std::strpbrk(name + 2, "xX");
  const char* x2 = x1 ? std::strpbrk(x1 + 1, "xX") : nullptr;
  if (!x1) {
    Msg.warn("Missing angle depth/width seperator X");
    return 0;
  }
  if (!x2) {
    Msg.warn("Missing angle width/thickness seperator X");
    return 0;
  }
  if (!more) {
    std::snprintf(sD, sizeof sD, "%.*s", static_cast<int>(x1 - name - 2), name + 2);
    std::snprintf(sB, sizeof sB, "%.*s", static_cast<int>(x2 - x1 - 1), x1 + 1);
    std::snprintf(sT, sizeof sT, "%s", x2 + 1);
    const char* bad = !num_of(sD, 1000.0L, &d)   ? "Invalid d {%s}"
                      : !num_of(sB, 1000.0L, &b) ? "Invalid b {%s}"
                      : !num_of(sT, 1000.0L, &t) ? "Invalid t {%s}"
                                                 : nullptr;
    if (bad) {
      Msg.warnf(bad, !d ? sD : !b ? sB : sT);
      return 0;
    }
  }
  char nme[NAME_LEN];
  if (!form_name(nme, "%s%s%s", sD, sB, sT)) return 0;
  if (int k = _secProLst.find(nme)) return k;
  new_sec(this, SEC_ANGLE, "angle");
  mystrcpy(_secProRec._name, nme, NAME_LEN);
  _secProRec._angBlk._d = d;
  _secProRec._angBlk._b = b;
  _secProRec._angBlk._t = t;
  return put_sec(this);
}

// "TUBE DT d WT b TH t": a box of depth d, width b and wall t, as the writer writes it.
//   position    value               unit    default
//   p ...       pairs of word and value in any order:
//               DT d, WT b, TH t    length  all three required, > 0, 2t < d and b
int Model::scan_tubeSTAAD(int p) {
  paramStack* P = _parVal;
  const int n = P->get_numPar();
  long double v[3] = {0, 0, 0};
  static const char* const tag[3] = {"DT", "WT", "TH"};
  int got = 0;
  for (int i = p; i + 1 < n; i += 2) {
    const char* w = P->get_sVal(i);
    int k = 0;
    while (k < 3 && mystrnicmp(w, tag[k], 3)) ++k;
    if (k == 3) break;
    if (!P->get_rVal(i + 1, 1, RULE_POS, _fLen, &v[k])) return 0;
    got |= 1 << k;
  }
  if (got != 7) {
    Msg.warn("Section syntax error");
    return 0;
  }
  if (2.0L * v[2] >= (v[0] < v[1] ? v[0] : v[1])) {
    Msg.warn("Section syntax error");
    return 0;
  }
  char nme[NAME_LEN];
  if (!form_name(nme, "TUB%.0fx%.0fx%.1f", static_cast<double>(v[0] * 1000.0L),
                 static_cast<double>(v[1] * 1000.0L), static_cast<double>(v[2] * 1000.0L)))
    return 0;
  if (int k = _secProLst.find(nme)) return k;
  new_sec(this, SEC_BOX, "box");
  mystrcpy(_secProRec._name, nme, NAME_LEN);
  // Rolled hollow sections have corners; the radius is the wall, as a native box without one.
  _secProRec._boxBlk.set(v[0], v[1], v[2], v[2], v[2]);
  return put_sec(this);
}

// ------------------------------------------------------------------------------ TAPERED, PRIS

// TAPERED: a wide flange whose depth runs from start to end, as two sections "TapBnnn" (start)
// and "TapEnnn" (end).
//   position  value                                 unit    default
//   p         TAPERED
//   p+1..p+5  depth at start, web, depth at end,   length  required, > 0
//             top flange width, thickness
//   p+6, p+7  bottom flange width, thickness        length  the top flange's
int Model::scan_taperSTAAD(int p) {
  paramStack* P = _parVal;
  const int n = P->get_numPar();
  if (n - p - TAPER_P_F1 < TAPER_N_MIN) {
    Msg.warn("Not enough parameters");
    return 0;
  }
  long double f[TAPER_N] = {0, 0, 0, 0, 0, 0, 0};
  int ok = 1;
  for (int k = 0; k < TAPER_N && p + TAPER_P_F1 + k < n; ++k)
    ok &= P->get_rVal(p + TAPER_P_F1 + k, 1, RULE_POS, _fLen, &f[k]);
  if (!ok) return 0;
  StaadState& st = staad_state();
  char nme[NAME_LEN];
  if (!form_name(nme, "TapB%03d", st.nTaper + 1)) return 0;
  ++st.nTaper;
  new_sec(this, SEC_WFLANGE, "wfl tap");
  mystrcpy(_secProRec._name, nme, NAME_LEN);
  secWfl& w = _secProRec._wflBlk;
  w._d = f[0];
  w._tw = f[1];
  w._bf = f[3];
  w._tf = f[4];
  w._bf2 = f[5] > 0.0L ? f[5] : f[3];
  w._tf2 = f[6] > 0.0L ? f[6] : f[4];
  w._r = 0.0L;
  int iB = put_sec(this);
  nme[3] = 'E';
  mystrcpy(_secProRec._name, nme, NAME_LEN);
  w._d = f[2];
  // Properties already in the record count as given: the end's depth needs its own.
  std::memset(_secProRec._priPar, 0, sizeof _secProRec._priPar);
  put_sec(this);
  return iB;
}

// PRISMATIC with its values by name in any order: YD, ZD (depths), AX, AY, AZ (areas), IX, IY,
// IZ (second moments). YD alone is a round bar of that diameter.
//   position  value                 unit                 default
//   p         PRISMATIC
//   p+1 ...   pairs of word and value: YD ZD (length), AX AY AZ (length^2), IX IY IZ
//             (length^4), each > 0; YD or AX required
int Model::scan_prisSTAAD(int p) {
  paramStack* P = _parVal;
  const int n = P->get_numPar();
  struct Tag {
    const char* name;
    int idx;
    long double f;
  } const tags[] = {{"YD", PP_BY, _fLen},  {"ZD", PP_HZ, _fLen},  {"AX", PP_AX, _fLen2},
                    {"AY", PP_AY, _fLen2}, {"AZ", PP_AZ, _fLen2}, {"IX", PP_IX, _fLen4},
                    {"IY", PP_IY, _fLen4}, {"IZ", PP_IZ, _fLen4}};
  long double v[N_PRIPAR] = {};
  int ok = 1;
  int i = p + PRIS_P_TAG1;
  for (; i + 1 < n; i += 2) {
    const char* w = P->get_sVal(i);
    const Tag* t = nullptr;
    for (const Tag& c : tags)
      if (!mystrnicmp(w, c.name, 3)) t = &c;
    if (!t) break;
    if (!P->get_rVal(i + 1, 1, RULE_POS, t->f, &v[t->idx])) ok = 0;
  }
  if (i < n) {
    Msg.warn("Unknown member property spec");
    return 0;
  }
  if (!ok) {
    Msg.warn("Invalid YD or ZD");
    return 0;
  }
  if (v[PP_BY] > SEC_DIM_MAX || v[PP_HZ] > SEC_DIM_MAX) {
    Msg.warnf("YD or ZD beyond %g m: the section is refused", static_cast<double>(SEC_DIM_MAX));
    set_exitFlag(EXIT_CARD);
    return 0;
  }
  if (v[PP_BY] <= 0.0L && v[PP_AX] <= 0.0L) {
    Msg.warn("Unknown member property spec");
    return 0;
  }
  if (v[PP_BY] > 0.0L && v[PP_HZ] <= 0.0L) {
    // Round bar: Roark's Formulas for Stress and Strain, table A.1 case 15, table 10.1 case 1.
    const long double d = v[PP_BY], d2 = d * d;
    v[PP_HZ] = d;
    if (v[PP_AX] <= 0.0L) v[PP_AX] = PI_L * d2 / 4.0L;
    if (v[PP_IY] <= 0.0L) v[PP_IY] = PI_L * d2 * d2 / 64.0L;
    if (v[PP_IZ] <= 0.0L) v[PP_IZ] = PI_L * d2 * d2 / 64.0L;
    if (v[PP_IX] <= 0.0L) v[PP_IX] = PI_L * d2 * d2 / 32.0L;
    v[PP_SX] = v[PP_IX] / (d / 2.0L);
  }
  StaadState& st = staad_state();
  char nme[NAME_LEN];
  if (!form_name(nme, "Pri%03d", st.nPris + 1)) return 0;
  ++st.nPris;
  new_sec(this, SEC_PRISMATIC, "prismat");
  mystrcpy(_secProRec._name, nme, NAME_LEN);
  std::memcpy(_secProRec._priPar, v, sizeof v);
  return put_sec(this);
}

// ------------------------------------------------------------------------------ handlers

namespace {

// Gives every selected member the section k (deselecting it) and counts it into the section.
void assign_sec(Model* m, int k) {
  dynList<memberStruct>& L = m->_memLst;
  const secProStruct* s = m->_secProLst.get_rec(k);
  for (int i = 1; i <= L.get_n() && L.nSelected > 0; ++i) {
    if (!L.selected(i)) continue;
    L.set_selected(i, 0);
    memberStruct* r = L.get_rec(i);
    mystrcpy(r->_sSecPro, s->_name, NAME_LEN);
    r->_iSecPro = k;
    r->_angSec = s->_type == SEC_ANGLE ? s->_angBlk._angP : 0.0L;
    if (s->_type == SEC_PLATE) r->_plaThk = s->_plaThk;
    r->set_stfDirty(1);
    m->upd_secProLenMas(i);
  }
  L.clr_selected();
}

}  // namespace

// A MEMBER PROPERTIES line; a list ending in "-" goes on on the next line.
//   position  value                                  default
//   0 ...     member list (m, m TO n)
//   after it  TABLE, UPTABLE, TAPERED or PRISMATIC   required, with the shape's values
int Model::scan_memProSTAAD() {
  paramStack* P = _parVal;
  int p = 0;
  staad_memList(this, P, &p);
  chk_contLin(P);
  if (_contLin) return 1;
  if (p >= P->get_numPar()) {
    Msg.err("Missing UPTABLE, TABLE or PRISMATIC");
    return 0;
  }
  const char* shape = P->get_sVal(p);
  int k = 0;
  switch (find_key(shape, keys_STAAD, 0, 0)) {
    case K_TABLE:
    case K_UPTABLE:
      k = scan_tabSecSTAAD(p);
      break;
    case K_TAPERED:
      k = scan_taperSTAAD(p);
      break;
    case K_PRISMATIC:
      k = scan_prisSTAAD(p);
      break;
    default:
      Msg.warn("Unknown member property spec");
      P->set_used(p, P->get_numPar() - 1);
      _memLst.clr_selected();
      return 0;
  }
  // Whatever the shape left unread was reported there; its values are not "not used" too.
  P->set_used(p, P->get_numPar() - 1);
  if (!k) {
    Msg.warnf("Unrecognized secPro {%s}", shape);
    _memLst.clr_selected();
    return 0;
  }
  assign_sec(this, k);
  return 1;
}

// An ELEMENT PROPERTIES line: the plates' thickness, as the section "Pnn" of it in mm.
//   position  value                 unit    default
//   0 ...     element list
//   after it  THICKNESS             required
//   next      t                     length  required, > 0
int Model::scan_eleProSTAAD() {
  paramStack* P = _parVal;
  int p = 0;
  staad_memList(this, P, &p);
  chk_contLin(P);
  if (_contLin) return 1;
  const int n = P->get_numPar();
  if (p >= n || find_key(P->get_sVal(p), keys_STAAD, 0, 0) != K_THICKNESS) {
    Msg.err("Missing THICKNESS");
    _memLst.clr_selected();
    return 0;
  }
  long double t = 0.0L;
  if (p + ELEPRO_P_T >= n) {
    Msg.err("Missing thickness value");
    _memLst.clr_selected();
    return 0;
  }
  if (!P->get_rVal(p + ELEPRO_P_T, 1, RULE_POS, _fLen, &t)) {
    _memLst.clr_selected();
    return 0;
  }
  char nme[NAME_LEN];
  long double mm = std::round(t * 1000.0L);
  if (!form_name(nme, "P%02.0f", static_cast<double>(mm))) {
    _memLst.clr_selected();
    return 0;
  }
  int k = _secProLst.find(nme);
  if (!k) {
    new_sec(this, SEC_PLATE, "plate");
    mystrcpy(_secProRec._name, nme, NAME_LEN);
    _secProRec._plaThk = t;
    k = put_sec(this);
  }
  if (!k) {
    Msg.warnf("Unrecognized secPro {%s}", nme);
    _memLst.clr_selected();
    return 0;
  }
  assign_sec(this, k);
  return 1;
}

// ------------------------------------------------------------------------------ user table

namespace {

// Positions of the values of a user-table section line, by table type.
namespace tabAng {
constexpr int D = 0, B = 1, T = 2, R = 3, AY = 4, AZ = 5;
}
namespace tabGen {
constexpr int AX = 0, D = 1, TW = 2, BF = 3, TF = 4, IZ = 5, IY = 6, IX = 7, SZ = 8, SY = 9,
              AY = 10, AZ = 11;
}
namespace tabIsec {
constexpr int D = 0, TW = 1, D2 = 2, BF = 3, TF = 4, BF2 = 5, TF2 = 6, AY = 7, AZ = 8, IX = 9;
}
namespace tabPip {
constexpr int OD = 0, ID = 1, AY = 2, AZ = 3;
}

// The values of one user-table line: value i times f into out; a missing required value is
// reported (and fails), a missing optional one keeps out.
struct TabLine {
  paramStack* P;
  int n;
  int val(int i, long double f, long double* out, int req) const {
    if (i >= n) {
      if (req) {
        Msg.warnf("Missing param number %d", i + 1);
      }
      return !req;
    }
    return P->get_rVal(i, 1, RULE_NOTNEG, f, out);
  }
};

// The control lines of a user table (TABLE, the type words, UNIT, END): 1 when done, -1 when
// the line is no control line.
int tab_ctrl(Model* m, const TabLine& t) {
  switch (m->_iSubCmdSTAAS) {
    case S_TABLE:
      t.P->set_used(0, t.n > 1 ? 1 : 0);
      return 1;
    case S_ANGLE:
    case S_GENERAL:
    case S_ISECTION:
    case S_PIPE:
      t.P->set_used(0, 0);
      m->_tabState = m->_iSubCmdSTAAS;
      m->_secProRec._name[0] = 0;
      return 1;
    case S_UNITS: {
      long double fLen = m->_fLen;
      m->scan_units();
      // The table's values keep the model's length unit (their own unit is not tracked).
      m->set_lenUnit(fLen);
      return 1;
    }
    case S_END:
      m->_iCmd = C_NONE;
      m->_tabState = T_NONE;
      t.P->set_used(0, t.n - 1);
      return 1;
    default:
      return -1;
  }
}

// The name line that opens a section of the table's type.
void open_tabSec(Model* m, const TabLine& t) {
  const int st = m->_tabState;
  const int type = st == T_ANGLE ? SEC_ANGLE : st == T_PIPE ? SEC_PIPE : SEC_WFLANGE;
  char nme[NAME_LEN];
  mystrcpy(nme, t.P->get_sVal(0), NAME_LEN);
  new_sec(m, type, st == T_ANGLE ? "angle" : st == T_PIPE ? "pipe" : "wfl");
  mystrcpy(m->_secProRec._name, nme, NAME_LEN);
}

// ANGLE line: legs and thickness (an angle's radius is read and not kept), shear areas.
//   position  value                   unit      default
//   0-2       depth, width, thickness length    required
//   3         radius                  length    none
//   4, 5      AY AZ                   length^2  computed
int read_tabAngle(Model* m, const TabLine& t) {
  secProStruct& s = m->_secProRec;
  long double* Pp = s._priPar;
  long double dummy = 0.0L;
  int ok = t.val(tabAng::D, m->_fLen, &s._angBlk._d, 1);
  ok &= t.val(tabAng::B, m->_fLen, &s._angBlk._b, 1);
  ok &= t.val(tabAng::T, m->_fLen, &s._angBlk._t, 1);
  ok &= t.val(tabAng::R, m->_fLen, &dummy, 0);
  ok &= t.val(tabAng::AY, m->_fLen2, &Pp[PP_AY], 0);
  ok &= t.val(tabAng::AZ, m->_fLen2, &Pp[PP_AZ], 0);
  return ok;
}

// GENERAL line: a wide flange with the properties the table gives.
//   position  value                                unit      default
//   0         AX                                   length^2  required
//   1-4       depth, web, flange width, flange     length    required
//   5-7       IZ IY IX                             length^4  computed
//   8, 9      SZ SY                                length^3  computed
//   10, 11    AY AZ                                length^2  computed
int read_tabGeneral(Model* m, const TabLine& t) {
  secProStruct& s = m->_secProRec;
  long double* Pp = s._priPar;
  secWfl& w = s._wflBlk;
  int ok = t.val(tabGen::AX, m->_fLen2, &Pp[PP_AX], 1);
  ok &= t.val(tabGen::D, m->_fLen, &w._d, 1);
  ok &= t.val(tabGen::TW, m->_fLen, &w._tw, 1);
  ok &= t.val(tabGen::BF, m->_fLen, &w._bf, 1);
  ok &= t.val(tabGen::TF, m->_fLen, &w._tf, 1);
  ok &= t.val(tabGen::IZ, m->_fLen4, &Pp[PP_IZ], 0);
  ok &= t.val(tabGen::IY, m->_fLen4, &Pp[PP_IY], 0);
  ok &= t.val(tabGen::IX, m->_fLen4, &Pp[PP_IX], 0);
  ok &= t.val(tabGen::SZ, m->_fLen3, &Pp[PP_SZ], 0);
  ok &= t.val(tabGen::SY, m->_fLen3, &Pp[PP_SY], 0);
  ok &= t.val(tabGen::AY, m->_fLen2, &Pp[PP_AY], 0);
  ok &= t.val(tabGen::AZ, m->_fLen2, &Pp[PP_AZ], 0);
  w._bf2 = w._bf;
  w._tf2 = w._tf;
  return ok;
}

// ISECTION line: a wide flange of two flanges (a taper of the depth is warned, not kept).
//   position  value                          unit      default
//   0-2       depth, web, depth at the end   length    required
//   3, 4      top flange width, thickness    length    required
//   5, 6      bottom flange width, thickness length    required
//   7, 8      AY AZ                          length^2  required
//   9         IX                             length^4  required
int read_tabIsection(Model* m, const TabLine& t) {
  secProStruct& s = m->_secProRec;
  long double* Pp = s._priPar;
  secWfl& w = s._wflBlk;
  int ok = t.val(tabIsec::D, m->_fLen, &w._d, 1);
  ok &= t.val(tabIsec::TW, m->_fLen, &w._tw, 1);
  ok &= t.val(tabIsec::D2, m->_fLen, &w._v6, 1);
  ok &= t.val(tabIsec::BF, m->_fLen, &w._bf, 1);
  ok &= t.val(tabIsec::TF, m->_fLen, &w._tf, 1);
  ok &= t.val(tabIsec::BF2, m->_fLen, &w._bf2, 1);
  ok &= t.val(tabIsec::TF2, m->_fLen, &w._tf2, 1);
  ok &= t.val(tabIsec::AY, m->_fLen2, &Pp[PP_AY], 1);
  ok &= t.val(tabIsec::AZ, m->_fLen2, &Pp[PP_AZ], 1);
  ok &= t.val(tabIsec::IX, m->_fLen4, &Pp[PP_IX], 1);
  if (w._d != w._v6) Msg.warn("Ignored Taper of ISECTION");
  return ok;
}

// PIPE line: outer and inner diameter, shear areas.
//   position  value                  unit      default
//   0, 1      outer, inner diameter  length    required
//   2, 3      AY AZ                  length^2  computed
int read_tabPipe(Model* m, const TabLine& t) {
  secProStruct& s = m->_secProRec;
  long double* Pp = s._priPar;
  long double od = 0.0L, id = 0.0L;
  int ok = t.val(tabPip::OD, m->_fLen, &od, 1);
  ok &= t.val(tabPip::ID, m->_fLen, &id, 1);
  ok &= t.val(tabPip::AY, m->_fLen2, &Pp[PP_AY], 0);
  ok &= t.val(tabPip::AZ, m->_fLen2, &Pp[PP_AZ], 0);
  s._pipBlk.set(od, (od - id) / 2.0L);
  return ok;
}

}  // namespace

// A line of a START USER TABLE block: a control line, the name line of a section of the
// table's type, or that section's values (the tables above the type readers).
int Model::scan_userTabSTAAD() {
  const TabLine t{_parVal, _parVal->get_numPar()};
  secProStruct& s = _secProRec;
  if (int done = tab_ctrl(this, t); done >= 0) return done;
  if (!s._name[0]) {
    open_tabSec(this, t);
    return 1;
  }
  int ok = 1;
  switch (_tabState) {
    case T_ANGLE:
      ok = read_tabAngle(this, t);
      break;
    case T_GENERAL:
      ok = read_tabGeneral(this, t);
      break;
    case T_ISECTION:
      ok = read_tabIsection(this, t);
      break;
    case T_PIPE:
      ok = read_tabPipe(this, t);
      break;
    default:
      Msg.warn("Unknown table entry");
      t.P->set_used(0, t.n - 1);
      s._name[0] = 0;
      return 0;
  }
  if (ok) add_secPro(1, 1);
  s._name[0] = 0;
  return ok;
}
