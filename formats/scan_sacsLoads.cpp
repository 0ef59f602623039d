// The load cards of SACS and StruCAD3D input: LOADCN opens (or returns to) a loading, DEAD, LOAD
// (joint and member loads, placed once along a segmented member) and WAVE fill it; LCOMB is
// not computed (the dispatch counts it). Loads are read in the units of the deck's unit system
// (load_units).
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "formats/cardFields.h"
#include "formats/install_formats.h"
#include "formats/sacsCards.h"
#include "formats/sacsCodes.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/keyLst.h"
#include "foundation/myMath.h"
#include "foundation/onceFlags.h"
#include "foundation/paramStack.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"
#include "model/wavPar.h"

namespace {

constexpr long double KN = 1000.0L;
constexpr int STREAMF_ORDER = 12;  // default order of the stream function
// A load this far past a member's end is only the rounding of the card's numbers: not reported.
constexpr long double LOAD_END_TOL = 0.001L;

int starts(const char* s, const char* p) { return !std::strncmp(s, p, std::strlen(p)); }

int file_type(const Model* m) {
  const txtDoc* d = m->get_inpDoc();
  return d ? d->get_fileType() : FT_NONE;
}

// The loading the load cards fill; 0, with the error, when there is none.
int card_loa(Model* m) {
  int i = m->_iLoaCard;
  if (i >= 1 && i <= m->_loaLst.get_n()) return i;
  // At the card: the loading it would have filled was refused or never opened.
  Msg.err("missing LOADCN card");
  set_exitFlag(EXIT_CARD);
  return 0;
}

// What one unit of a load card's field is in SI. Metric decks: kN, kN m (SACS) or N m (StruCAD3D,
// whose moments are kN times its small length, mm), m; English decks: kip, kip ft (SACS) or kip
// in (StruCAD3D), ft. A distributed moment is a force unit (moment per length), as the writer
// writes it.
struct LoadUnits {
  long double F, M, L;
};

LoadUnits load_units(const Model* m, int ft) {
  const int sacs = ft == FT_SACS;
  if (m->_unitSys == SCAD_EN || m->_unitSys == SCAD_UNI_U) {
    const long double kip = KN * POUND;
    return {kip, kip * (sacs ? FOOT : INCH), FOOT};
  }
  return {KN, sacs ? KN : 1.0L, 1.0L};
}

// A segment of a member load's chain: the member, its start along the chain and its length.
struct Seg {
  int iMem;
  long double s0, L;
};

// The chain of segment members from joint a to joint b: the member records from a's first
// segment on, each starting where the one before ended. Empty when no chain reaches b.
std::vector<Seg> find_chain(Model* m, int a, int b) {
  std::vector<Seg> out;
  const int n = m->_memLst.get_n();
  const char* an = m->_joiLst.get_name(a);
  const size_t la = std::strlen(an);
  for (int i = 1; i <= n; ++i) {
    const memberStruct* r = m->_memLst.get_rec(i);
    if (r->_nJoi != 2 || r->_iJoi[0] != a) continue;
    const char* bn = m->_joiLst.get_name(r->_iJoi[1]);
    if (std::strncmp(bn, an, la) || bn[la] != '#') continue;
    out.clear();
    long double s = 0;
    for (int k = i; k <= n; ++k) {
      const memberStruct* q = m->_memLst.get_rec(k);
      if (q->_nJoi != 2 || (k > i && q->_iJoi[0] != m->_memLst.get_rec(k - 1)->_iJoi[1])) break;
      long double L = m->get_memLen(k);
      out.push_back({k, s, L});
      s += L;
      if (q->_iJoi[1] == b) return out;
      // Only the joints made along a's member continue its chain.
      const char* en = m->_joiLst.get_name(q->_iJoi[1]);
      if (std::strncmp(en, an, la) || en[la] != '#') break;
    }
  }
  out.clear();
  return out;
}

}  // namespace

// ------------------------------------------------------------------------------ LOADCN, DEAD

// LOADCN: opens a loading, or returns to one of that name (SACS_LOADCN[LCN_NAME]).
int Model::scan_SCADloadcn(const char* line) {
  char nm[NAME_LEN] = "";
  if (!rd_recName(line, SACS_LOADCN[LCN_NAME], nm, 1)) {
    set_exitFlag(EXIT_CARD);
    _iLoaCard = -1;  // its load cards must not fill the loading before
    return 0;
  }
  if (int i = _loaLst.find(nm)) {
    Msg.warnf("Duplicate loading {%s}: the cards that follow add to it", nm);
    _iLoaCard = i;
    return 1;
  }
  _parNme->clear();
  mystrcpy(_parNme->nxt_sVal(), nm, PARTXT_LEN);
  _parNme->push();
  mystrcpy(_sNmePrt, nm, LINE_LEN);
  mystrcpy(_sValPrt, "noname", LINE_LEN);
  if (!add_newLoa()) {
    _iLoaCard = -1;
    return 0;
  }
  _iLoaCard = _loaLst.get_n();
  return 1;
}

// DEAD: the dead weight of the structure as loads of the card's loading; direction
// (SACS_DEAD[DEAD_DIR]) blank: -Z.
int Model::scan_SCADdead(const char* line) {
  int iLoa = card_loa(this);
  if (!iLoa) return 0;
  char dir[NAME_LEN] = "";
  rd_name(line, SACS_DEAD[DEAD_DIR], dir, 0);
  int ok = std::strlen(dir) == 2 && (dir[0] == '+' || dir[0] == '-') &&
           std::strchr("XYZ", std::toupper(static_cast<unsigned char>(dir[1])));
  if (!ok) {
    Msg.warn("Assumed gravity in -Z dir");
    mystrcpy(dir, "-Z", NAME_LEN);
  }
  return gen_deadWeight(dir, iLoa);
}

// ------------------------------------------------------------------------------ LOAD
namespace {

// LOADLB: the label of the loading, its title (SACS_LOADLB); blank: the title stays.
int read_LOADLB(Model& m, const char* line, int iLoa) {
  char t[LINE_LEN] = "";
  const int c1 = SACS_LOADLB[LLB_TITLE].c1;
  if (strLen(line) >= c1) mystrcpy(t, skip_white(line + c1 - 1), LINE_LEN);
  trim_white(t);
  if (t[0]) mystrcpy(m._loaLst.get_rec(iLoa)->_title, t, LINE_LEN);
  return 1;
}

// LOAD, a joint load (SACS_JOILOAD), units by load_units; blank values 0.
int read_joiLOAD(Model& m, const char* line, int iLoa, const LoadUnits& u) {
  const cardCol* J = SACS_JOILOAD;
  char jn[NAME_LEN] = "";
  if (!rd_recName(line, J[LJ_JOINT], jn, 1)) return 0;
  int iJoi = m._joiLst.find(jn);
  if (!iJoi) {
    Msg.warn("Unknown joint for load");
    return 0;
  }
  joiLoaStruct& r = m._joiLoaRec;
  r.reset();
  const cardFields flds;
  int given = 0;
  for (int k = 0; k < 6; ++k)
    given += rd_real(line, J[LJ_FX + k], &r._F[k], 0, RULE_NONE, 0, k < 3 ? u.F : u.M);
  if (flds.refused()) return 0;
  Msg.set_iCol(J[LJ_FX].c1 - 1);
  if (!given) {
    Msg.warn("Missing joint load spec");
    return 0;
  }
  mystrcpy(r._name, m._joiLst.get_name(iJoi), NAME_LEN);
  r._iJoi = iJoi;
  return m.add_newJoiLoa(1, iLoa);
}

// A member load card as read so far: its kind, the chain of members it lies on and where.
struct MemLoadCard {
  int iLoa = 0;
  int conc = 0, momt = 0, unif = 0, dmom = 0;
  int axe = MLA_GLOBAL, typ = 0, dir = 2;
  std::vector<Seg> chain;
  int reversed = 0;  // the card names the member from its end joint
  long double Ltot = 0;
};

// The axes and kind of a member load; 0 for an unknown kind.
int read_memLoadKind(Model& m, const char* line, MemLoadCard& c) {
  const cardCol* L = SACS_MEMLOAD;
  char ax[NAME_LEN] = "", kind[NAME_LEN] = "";
  rd_name(line, L[LM_AXES], ax, 0);
  Msg.set_iCol(L[LM_AXES].c1 - 1);
  if (starts(ax, "MEMB")) {
    m._memLoaRec._axe = MLA_LOCAL;
  } else if (!starts(ax, "GLOB")) {
    Msg.warn("Unknown member load axes, GLOBAL assumed");
    // A word the card gives, read as another: the load acts in other directions.
    if (ax[0]) set_exitFlag(EXIT_CARD);
  }
  rd_name(line, L[LM_KIND], kind, 0);
  Msg.set_iCol(L[LM_KIND].c1 - 1);
  c.conc = !std::strcmp(kind, "CONC"), c.momt = !std::strcmp(kind, "MOMT");
  c.unif = !std::strcmp(kind, "UNIF"), c.dmom = !std::strcmp(kind, "DMOM");
  if (!c.conc && !c.momt && !c.unif && !c.dmom) {
    Msg.warn("Uknown member load type");
    return 0;
  }
  m._memLoaRec._typ = c.conc || c.momt ? memLoaTyp::CONC : memLoaTyp::DIST;
  return 1;
}

// The member of joints A and B: the member A_B, the chain of segments from A to B, or the
// member B_A (reversed); 0 when there is none.
int find_loadChain(Model& m, const char* line, MemLoadCard& c) {
  const cardCol &A = SACS_MEMLOAD[LM_A], &B = SACS_MEMLOAD[LM_B];
  char a[NAME_LEN] = "", b[NAME_LEN] = "";
  int okA = rd_recName(line, A, a, 1), okB = rd_recName(line, B, b, 1);
  if (!okA || !okB) return 0;
  int jA = m._joiLst.find(a);
  if (!jA) {
    Msg.set_iCol(A.c1 - 1);
    Msg.errf("Unknown joint {%s}", a);
    return 0;
  }
  char nm[NAME_LEN], rv[NAME_LEN];
  fmt_name(nm, "%s_%s", a, b);
  fmt_name(rv, "%s_%s", b, a);
  if (int i = m._memLst.find(nm)) {
    c.chain.push_back({i, 0, m.get_memLen(i)});
  } else {
    int jB = m._joiLst.find(b);
    if (m._joiLst.get_rec(jA)->_flg[1] > 0 && jB) c.chain = find_chain(&m, jA, jB);
    if (c.chain.empty()) {
      if (int i = m._memLst.find(rv)) {
        c.chain.push_back({i, 0, m.get_memLen(i)});
        c.reversed = 1;
      }
    }
  }
  Msg.set_iCol(A.c1 - 1);
  if (c.chain.empty()) {
    Msg.warnf("Cannot find member {%s_%s} nor {%s}", a, b, rv);
    return 0;
  }
  return 1;
}

// The direction letter (blank: Z); 0 for another letter.
int read_loadDir(const char* line, MemLoadCard& c) {
  const int col = SACS_MEMLOAD[LM_DIR].c1;
  char dc = strLen(line) >= col ? line[col - 1] : ' ';
  Msg.set_iCol(col - 1);
  c.dir = 2;
  if (dc == ' ') {
    Msg.info("Default Z direction assumed");
    return 1;
  }
  dc = static_cast<char>(std::toupper(static_cast<unsigned char>(dc)));
  if (dc < 'X' || dc > 'Z') {
    Msg.errf("Invalid direction {%c}", line[col - 1]);
    return 0;
  }
  c.dir = dc - 'X';
  return 1;
}

// The length of the chain; 0 when a segment has none.
int chain_length(Model& m, int ft, MemLoadCard& c) {
  c.Ltot = 0;
  for (const Seg& s : c.chain) {
    if (s.L <= 0) {
      std::snprintf(msgBuf, MSGBUF_LEN, "Invalid member length [%f] for member {%s}",
                    static_cast<double>(s.L), m._memLst.get_name(s.iMem));
      Msg.err();
      return 0;
    }
    if (ft == FT_SACS && m.get_eleTypCode(s.iMem) == SEC_ANGLE && once(OnceFlag::SACS_LOCAL_AXES))
      Msg.warn("check member local axes/ principle axes");
    c.Ltot += s.L;
  }
  return 1;
}

// The member load work record, filled for its place, added to segment iMem and emptied.
int add_segLoad(Model& m, const MemLoadCard& c, int iMem) {
  m._memLoaRec._axe = c.axe;
  m._memLoaRec._typ = c.typ;
  mystrcpy(m._memLoaRec._name, m._memLst.get_name(iMem), NAME_LEN);
  m._memLoaRec._iMem = iMem;
  int r = m.add_newMemLoa(c.iLoa);
  m._memLoaRec.reset();
  return r;
}

// A concentrated load at x along the chain: placed once, on the segment that holds x.
int place_concLoad(Model& m, const MemLoadCard& c, long double x, long double P1) {
  if (x > c.Ltot) x = c.Ltot;  // the rounding of the card's numbers
  if (c.reversed) x = c.Ltot - x;
  const Seg* on = &c.chain.back();
  for (const Seg& s : c.chain)
    if (x < s.s0 + s.L) {
      on = &s;
      break;
    }
  m._memLoaRec._x0 = x - on->s0;
  (c.conc ? m._memLoaRec._conF : m._memLoaRec._conM)[c.dir] = P1;
  return add_segLoad(m, c, on->iMem);
}

// The correction of a distributed load that lies partly off the chain, said in one warning.
void warn_loadBeyond(Model& m, const MemLoadCard& c, long double x, long double dx) {
  const char* nmMem = m._memLst.get_name(c.chain.front().iMem);
  std::snprintf(msgBuf, MSGBUF_LEN, "Load beyond member {%s} corrected: ", nmMem);
  char part[96];
  if (x < 0) {
    std::snprintf(part, sizeof part, "x= %f< 0.0", static_cast<double>(x));
    mystrcat(msgBuf, part, MSGBUF_LEN, 0);
  }
  if (dx < 0) {
    std::snprintf(part, sizeof part, "dx= %f< 0.0", static_cast<double>(dx));
    mystrcat(msgBuf, part, MSGBUF_LEN, 0);
  }
  if (x + dx > c.Ltot + LOAD_END_TOL) {
    std::snprintf(part, sizeof part, "x+ dx (%f)> L (%f), by: %f", static_cast<double>(x + dx),
                  static_cast<double>(c.Ltot), static_cast<double>(x + dx - c.Ltot));
    mystrcat(msgBuf, part, MSGBUF_LEN, 0);
  }
  Msg.warn();
}

// A distributed load from x: its length and end value read, cut at
// the chain's end, and split over the segments it covers with the values interpolated. fP: the
// SI value of one unit of the load's values.
int place_distLoad(Model& m, const char* line, const MemLoadCard& c, const cardFields& flds,
                   long double x, long double P1, long double fL, long double fP) {
  const long double Ltot = c.Ltot;
  long double dx = 0, P2 = 0;
  // Blank, or not above 0 (warned): the rest of the member from x.
  const long double rest = Ltot - x > 0 ? Ltot - x : 0;
  const cardCol* L = SACS_MEMLOAD;
  if (!rd_real(line, L[LM_DX], &dx, 0, RULE_POS, rest, fL)) dx = rest;
  rd_real(line, L[LM_P2], &P2, 0, RULE_NONE, 0, fP);
  if (flds.refused()) return 0;
  Msg.set_iCol(L[LM_DX].c1 - 1);
  if (x < 0 || dx < 0 || x + dx > Ltot + LOAD_END_TOL) {
    warn_loadBeyond(m, c, x, dx);
    if (x < 0) x = 0;
  }
  // Past the end: cut there, the value at the cut taken from the load's own slope.
  if (x + dx > Ltot) {
    const long double cut = Ltot - x;
    if (dx > 0) P2 = P1 + (P2 - P1) * cut / dx;
    dx = cut;
  }
  if (c.reversed) {
    long double t = P1;
    P1 = P2;
    P2 = t;
    x = Ltot - x - dx;
  }
  const long double x1 = x + dx;
  int res = 1;
  for (const Seg& s : c.chain) {
    long double a0 = std::fmax(x, s.s0), a1 = std::fmin(x1, s.s0 + s.L);
    if (a1 - a0 <= 0 && c.chain.size() > 1) continue;
    auto val = [&](long double p) { return dx > 0 ? P1 + (P2 - P1) * (p - x) / dx : P1; };
    m._memLoaRec._x0 = a0 - s.s0;
    m._memLoaRec._dx = a1 - a0;
    (c.unif ? m._memLoaRec._disFA : m._memLoaRec._disMA)[c.dir] = val(a0);
    (c.unif ? m._memLoaRec._disFB : m._memLoaRec._disMB)[c.dir] = val(a1);
    res &= add_segLoad(m, c, s.iMem);
  }
  return res;
}

// LOAD, a member load (SACS_MEMLOAD); units by load_units (force F, moment M, length L): the
// load F, F/L (UNIF), F (DMOM); blank: x 0, dx the rest of the member, loads 0, axes GLOB.
int read_memLOAD(Model& m, const char* line, int iLoa, int ft, const LoadUnits& u) {
  MemLoadCard c;
  c.iLoa = iLoa;
  if (!read_memLoadKind(m, line, c)) return 0;
  if (!find_loadChain(m, line, c)) return 0;
  if (!read_loadDir(line, c)) return 0;
  if (!chain_length(m, ft, c)) return 0;
  long double x = 0, P1 = 0;
  const long double fP = c.conc || c.dmom ? u.F : c.unif ? u.F / u.L : u.M;
  const cardFields flds;
  const cardCol& X = SACS_MEMLOAD[c.momt ? LM_XM : LM_X];
  const cardCol& P = SACS_MEMLOAD[c.momt ? LM_M : LM_P1];
  rd_real(line, X, &x, 0, RULE_NOTNEG, 0, u.L);
  rd_real(line, P, &P1, 0, RULE_NONE, 0, fP);
  if (flds.refused()) return 0;
  Msg.set_iCol(P.c1 - 1);
  if ((c.conc || c.momt) && P1 == 0) {
    Msg.warn("Missing member load spec");
    set_exitFlag(EXIT_CARD);
    return 0;
  }
  c.axe = m._memLoaRec._axe, c.typ = m._memLoaRec._typ;

  // A load that starts past the end lies on no part of the member: placed anywhere, it would
  // be another load.
  if (x > c.Ltot + LOAD_END_TOL || (c.typ == memLoaTyp::DIST && x >= c.Ltot)) {
    Msg.set_iCol(X.c1 - 1);
    std::snprintf(msgBuf, MSGBUF_LEN, "Load outside member {%s}: x (%f)> L (%f), not read",
                  m._memLst.get_name(c.chain.front().iMem), static_cast<double>(x),
                  static_cast<double>(c.Ltot));
    Msg.warn();
    return 0;
  }
  if (c.typ == memLoaTyp::CONC) return place_concLoad(m, c, x, P1);
  return place_distLoad(m, line, c, flds, x, P1, u.L, fP);
}

}  // namespace

int Model::scan_SCADload(const char* line) {
  const int ft = file_type(this);
  int iLoa = card_loa(this);
  if (!iLoa) return 0;
  if (starts(line, "LOADLB")) return read_LOADLB(*this, line, iLoa);
  _memLoaRec.reset();
  _memLoaRec._axe = MLA_GLOBAL;
  const int len = strLen(line);
  const LoadUnits u = load_units(this, ft);
  const cardCol& tag = SACS_JOILOAD[LJ_TAG];
  if (len >= tag.c1 && std::strstr(line + tag.c1 - 1, "GLOB JOIN"))
    return read_joiLOAD(*this, line, iLoa, u);
  return read_memLOAD(*this, line, iLoa, ft, u);
}

// ------------------------------------------------------------------------------ WAVE, LCOMB

// WAVE: a regular wave for the card's loading, computed and reported; it makes no loads. The
// fields are read in this order, the first blank or refused one ending the card without a wave;
// none is converted by the file's unit system (SACS_WAVE). The theory airy, stokes5, streamf
// (three letters or more); height, depth, period and value 1 not negative; value 5 above 0 (0
// and below: the default 0, read by nothing); the order above 0, default 12 (streamf only).
namespace {

// Refuses 0 and below and ends the card, where RULE_POS would go on with a default.
constexpr int RULE_ABOVE0 = RULE_NOTNEG | RULE_NOTZERO;

// The ten fields of a WAVE card into par and env; 0 at the first blank or refused one.
int rd_waveFields(const char* line, char* theory, wavPar& par, envPar& env) {
  struct Real {
    int field, rule;
    long double* out;
  };
  long double seaFloor = 0;
  const Real wave[3] = {{WV_HEIGHT, RULE_NOTNEG, &par._height},
                        {WV_DEPTH, RULE_NOTNEG, &par._depth},
                        {WV_PERIOD, RULE_NOTNEG, &par._period}};
  const Real envA[2] = {{WV_VAL1, RULE_NOTNEG, &env._val[ENV_VAL1]},
                        {WV_FLOOR, RULE_NONE, &seaFloor}};
  const Real envB[3] = {{WV_VAL3, RULE_NONE, &env._val[ENV_VAL3]},
                        {WV_VAL4, RULE_NONE, &env._val[ENV_VAL4]},
                        {WV_VAL5, RULE_POS, &env._val[ENV_VAL5]}};
  auto rd = [line](const Real& f) {
    return rd_real(line, SACS_WAVE[f.field], f.out, 1, f.rule, 0, 1);
  };
  if (!rd_name(line, SACS_WAVE[WV_THEORY], theory, 1)) return 0;
  for (const Real& f : wave)
    if (!rd(f)) return 0;
  for (const Real& f : envA)
    if (!rd(f)) return 0;
  char kind[NAME_LEN] = "";
  if (!rd_name(line, SACS_WAVE[WV_KIND], kind, 1)) return 0;
  for (const Real& f : envB)
    if (!rd(f)) return 0;
  env._kind = kind[0];
  env._val[ENV_FLOOR] = seaFloor;
  env._val[ENV_WATER] = par._depth + seaFloor;
  return 1;
}

// The stream function's order, 12 when blank or refused.
int rd_waveOrder(const char* line) {
  long double ord = 0;
  // Two columns hold no order beyond the int range.
  if (rd_real(line, SACS_WAVE[WV_ORDER], &ord, 0, RULE_ABOVE0, 0, 1)) return static_cast<int>(ord);
  Msg.warnf("using default wave order= %d", STREAMF_ORDER);
  return STREAMF_ORDER;
}

}  // namespace

// Its loads are not made: the dispatch counts the card for one warning with the others.
int Model::scan_SCADwave(const char* line) {
  if (_iLoaCard < 1 || _iLoaCard > _loaLst.get_n()) {
    Msg.err("WAVE card without a loading: no wave");
    return 0;
  }
  char theory[NAME_LEN] = "";
  wavPar par{UNDEF_REAL, UNDEF_REAL, UNDEF_REAL, UNDEF_INT, 0, UNDEF_REAL, UNDEF_REAL, ""};
  envPar env{};
  // A field the card needs left blank or refused: the wave the deck asks for is lost.
  if (!rd_waveFields(line, theory, par, env)) {
    set_exitFlag(EXIT_CARD);
    return 0;
  }
  const AnaHooks& h = get_anaHooks();
  if (!h.new_wave || !h.calc_wave) {
    Msg.err("WAVE card: no wave calculation is built into this program");
    return 0;
  }
  loadingStruct* loa = _loaLst.get_rec(_iLoaCard);
  if (!loa->_loaWave && !(loa->_loaWave = h.new_wave(this))) {
    Msg.err("WAVE card: no memory for its wave");
    return 0;
  }
  Msg.set_iCol(SACS_WAVE[WV_THEORY].c1 - 1);
  par._theory = find_key(theory, keys_wavTheory, 0, 1);
  mystrcpy(par._name, theory, sizeof par._name);
  if (par._theory == WAV_STREAMF) par._order = rd_waveOrder(line);
  // What the calculation reports stands at the card's theory, the name of the wave.
  Msg.set_iCol(SACS_WAVE[WV_THEORY].c1 - 1);
  h.calc_wave(loa->_loaWave, par, env);
  return 1;
}

int Model::scan_SCADlcomb(const char* line) {
  if (strLen(line) < 7) return 0;
  char nm[NAME_LEN] = "";
  if (!rd_recName(line, SACS_LOADCN[LCN_NAME], nm, 1)) {
    set_exitFlag(EXIT_CARD);
    return 0;
  }
  // Not computed: the dispatch counts the card for one warning with the others.
  return 1;
}
