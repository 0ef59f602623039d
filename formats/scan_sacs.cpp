// The SACS and StruCAD3D reader: the dispatch of one ordered card per scan step, the model cards
// (units and options, joints, sections, groups, members with offsets, plates) and the reports
// the OPTIONS card asks for once the last card is read.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "formats/cardFields.h"
#include "formats/cardFile.h"
#include "formats/inpLine.h"
#include "formats/install_formats.h"
#include "formats/matRange.h"
#include "formats/sacsCards.h"
#include "formats/sacsCodes.h"
#include "formats/ulkLisHooks.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/desk/frmCmd.h"
#include "foundation/myMath.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"
#include "model/lisMode.h"

namespace {

int starts(const char* s, const char* p) { return !std::strncmp(s, p, std::strlen(p)); }

int file_type(const Model* m) {
  const txtDoc* d = m->get_inpDoc();
  return d ? d->get_fileType() : FT_NONE;
}

void set_name(char* dst, const char* src) {
  std::snprintf(dst, NAME_LEN, "%.*s", NAME_LEN - 1, src ? src : "");
}

// The section type words the SECT card stores.
void set_secType(secProStruct& s, const char* word, int type) {
  set_name(s._sType, word);
  s._type = type;
}

const char* const SCAD_SI_ASSUMED = "SI units assumed (m, N, Pa, kg/m3)";

// The load cards this reader makes no loads of, counted over a scan and said once per kind with
// their number, at the first of them, when the scan ends: the model lacks their loads.
struct Unread {
  const char* card;
  const char* head;  // the warning, before and after the count
  const char* tail;
};
const Unread unread[] = {
    {"SURFLD", "Card {SURFLD} not read (surface loads): ", " in the file"},
    {"CURR", "Card {CURR} not read (currents): ", " in the file"},
    {"WAVE", "Wave LOAD not implemented: the wave is computed, the loads of ",
     " WAVE card(s) are not made"},
    {"LCOMB", "Card {LCOMB} not read (load combinations, not computed): ", " in the file"},
    {"LDCOMB", "Card {LDCOMB} not read (load combinations, not computed): ", " in the file"},
};

// Counts the card of line iLin when it is of a kind the table holds.
void count_unread(Model* m, const char* line, int iLin) {
  for (const Unread& u : unread)
    if (starts(line, u.card)) {
      m->_notTaken.count(u.head, u.tail, iLin);
      return;
    }
}

}  // namespace

// ------------------------------------------------------------------------------ dispatch

namespace {

// The units every card's numbers are in: without the unit card they are taken as SI, which a
// deck in other units gives as a model scaled by powers of ten.
void chk_unitCard(Model* m) {
  txtDoc* d = m->get_inpDoc();
  const char* card = file_type(m) == FT_SACS ? "OPTIONS" : "UNITI";
  for (int k = 1; k <= m->idxOrdr.nelm(); ++k)
    if (starts(inp_line(d, *m->idxOrdr.at(k)), card)) return;
  Msg.set_iLin(0);
  Msg.set_iCol(-1);
  Msg.warnf("Missing unit card {%s}: %s", card, SCAD_SI_ASSUMED);
  set_exitFlag(EXIT_CARD);
}

// The order's check, once per scan, before the first card (or at the end, when no card was
// ordered at all), with the reports naming the input file.
void chk_orderOnce(Model* m) {
  if (m->_cardChk) return;
  m->_cardChk = 1;
  const char* inp = m->get_inpNme();
  if (inp && std::strcmp(Msg.get_fileNme(), inp)) Msg.set_fileNme(inp);
  m->chk_cardOrder();
  chk_unitCard(m);
}

}  // namespace

int Model::scan_SCADcard() {
  chk_orderOnce(this);
  char line[LINE_LEN];
  int n = 0;
  if (!next_card(line, &n)) return 0;
  rep_tabCard(_inpDocPtr, n);
  char kind[8];
  std::snprintf(kind, sizeof kind, "%.6s", line);
  // The card to its reader; 0 when it made nothing.
  auto read = [&]() -> int {
    if (is_card("UNITI", line, n) || is_card("OPTIONS", line, n)) return scan_SCADoptions(line, n);
    if (is_card("JOINT", line, n) && std::strcmp(line, "JOINT")) return scan_SCADjoi(line);
    if (is_card("SECT", line, n) && std::strcmp(line, "SECT")) return scan_SCADsec(line);
    if (is_card("GRUP", line, n) && std::strcmp(line, "GRUP")) return scan_SCADgrup(line);
    if (is_card("PGRUP", line, n) && std::strcmp(line, "PGRUP")) return scan_SCADpgrup(line);
    if (is_card("MEMBER", line, n)) {
      if (std::strstr(line, "OFFSET")) {
        Msg.warn("Offset line without a member offset type before it, ignored");
        return 0;
      }
      const int made = scan_SCADmem(line);
      if (!_memRec._ofsFlg) return made;
      if (_iLin >= idxOrdr.nelm()) {
        // The last card: nothing further to read as its offsets.
        Msg.warn("Missing offsets after member card");
        for (int i : {_iMemOfs, _iMemOfsEnd})
          if (i >= 1 && i <= _memLst.get_n()) _memLst.get_rec(i)->_ofsFlg = 0;
        return made;
      }
      ++_iLin;
      int n2 = *idxOrdr.at(_iLin);
      mystrcpy(line, _inpDocPtr->get_sLin(n2), LINE_LEN);
      Msg.set_iLin(n2);
      Msg.set_iCol(0);
      rep_tabCard(_inpDocPtr, n2);
      scan_SCADmemOfs(line);
      return made;
    }
    if (is_card("PLATE", line, n) && std::strcmp(line, "PLATE")) return scan_SCADplate(line);
    if (is_card("LOADCN", line, n)) return scan_SCADloadcn(line);
    if (is_card("DEAD", line, n)) return scan_SCADdead(line);
    if (is_card("LOAD", line, n)) return scan_SCADload(line);
    if (is_card("SURFLD", line, n) || is_card("CURR", line, n)) return 1;
    if (is_card("WAVE", line, n)) return scan_SCADwave(line);
    if (is_card("LCOMB", line, n) || is_card("LDCOMB", line, n)) return scan_SCADlcomb(line);
    return 0;
  };
  count_unread(this, line, n);
  const int got = read();
  // A joint, member, plate, loading or load not made leaves a model that is not the file's.
  if (!got)
    for (const char* c : {"JOINT", "MEMBER", "PLATE", "LOADCN", "LOAD", "DEAD"})
      if (starts(kind, c)) set_exitFlag(EXIT_CARD);
  return got;
}

// ------------------------------------------------------------------------------ units, options

long double Model::get_SCADunitFac(int q) {
  const long double g = GRAVITY;
  const long double ksi = KSI;
  const long double enDen = (POUND / g) / (FOOT * FOOT * FOOT);
  switch (_unitSys) {
    case SCAD_MN: {
      const long double f[] = {0.01L, 1e-8L, 1e10L, 1e7L, 1000.0L};
      return f[q];
    }
    case SCAD_ME: {
      const long double f[] = {0.01L, 1e-8L, g * 1e7L, g * 1e4L, 1000.0L};
      return f[q];
    }
    case SCAD_EN:
    case SCAD_UNI_U: {
      const long double f[] = {INCH, INCH * INCH * INCH * INCH, 1000.0L * ksi, ksi, enDen};
      return f[q];
    }
    case SCAD_UNI_M: {
      const long double f[] = {0.01L, 1e-8L, g * 1e10L, g * 1e4L, 1.0L};
      return f[q];
    }
    case SCAD_UNI_S: {
      const long double f[] = {0.001L, 1e-12L, 1e9L, 1e6L, 1000.0L / g};
      return f[q];
    }
    default:
      return 1.0L;
  }
}

// OPTIONS (SACS_OPTIONS) and UNITI (SACS_UNITI): the unit system and the report requests.
//   field            unit            default
//   UNITI system     S, M, U         SI
//   OPTIONS units    MN, ME, EN      SI
//   report requests  "PT"            not asked
int Model::scan_SCADoptions(const char* line, int) {
  const int ft = file_type(this);
  const int len = strLen(line);
  if (ft == FT_STRUCAD && starts(line, "UNITI")) {
    const int c7 = SACS_UNITI[UNI_SYS].c1;
    char c = len >= c7 ? line[c7 - 1] : ' ';
    if (c == ' ') {
      Msg.set_iCol(c7 - 1);
      Msg.warnf("missing unit system at column %d: %s", c7, SCAD_SI_ASSUMED);
    } else if (c == 'S') {
      _unitSys = SCAD_UNI_S;
    } else if (c == 'M') {
      _unitSys = SCAD_UNI_M;
    } else if (c == 'U') {
      _unitSys = SCAD_UNI_U;
    } else {
      Msg.set_iCol(c7 - 1);
      Msg.warnf("Unknown units {%c}: %s", c, SCAD_SI_ASSUMED);
    }
  }
  if (ft == FT_SACS && starts(line, "OPTIONS")) {
    char u[NAME_LEN] = "";
    rd_name(line, SACS_OPTIONS[OPT_UNITS], u, 0);
    Msg.set_iCol(SACS_OPTIONS[OPT_UNITS].c1 - 1);
    if (!u[0]) {
      Msg.warnf("... perhaps Strucad file? %s", SCAD_SI_ASSUMED);
    } else if (!std::strcmp(u, "MN"))
      _unitSys = SCAD_MN;
    else if (!std::strcmp(u, "ME"))
      _unitSys = SCAD_ME;
    else if (!std::strcmp(u, "EN"))
      _unitSys = SCAD_EN;
    else {
      Msg.warnf("Unknown units {%s}: %s", u, SCAD_SI_ASSUMED);
    }
  }
  // Units the card does not say: every number of the deck is read in units the file does not
  // hold (a modulus of 21 becomes 21 Pa), a run that replaced input.
  const int unitCard = ft == FT_STRUCAD ? starts(line, "UNITI") : starts(line, "OPTIONS");
  if (unitCard && _unitSys == SCAD_SI) set_exitFlag(EXIT_CARD);
  if (starts(line, "OPTIONS"))
    for (int k = 0; k < 8; ++k) {
      const cardCol& pt = SACS_OPTIONS[OPT_REP + k];
      if (len > pt.c1 && !std::strncmp(line + pt.c1 - 1, "PT", 2)) _repFlg[k] = 1;
    }
  return 1;
}

// ------------------------------------------------------------------------------ joints

int Model::scan_SCADfix(const char* txt, int* mask) {
  *mask = 0;
  if (!txt) return 1;
  if (!std::strcmp(txt, "PILEHD") || !std::strcmp(txt, "PINNED")) {
    Msg.info("PILEHD/PINNED: used fixed Fxyz");
    *mask = 7;
    return 1;
  }
  for (int i = 0; i < 6 && txt[i]; ++i) {
    char c = txt[i];
    if (c == '1') {
      *mask |= 1 << i;
    } else if (c != '0' && c != '2' && c != ' ' && c != '\t') {
      Msg.errf("invalid release/fixity DOF char {%c}", c);
      return 0;
    }
  }
  return 1;
}

// JOINT: a joint (SACS_JOINT). Coordinates in m (English: ft), the fine parts in cm or mm as
// the unit system says (English: in), blank 0; fixity 111111, PINNED, FIXED, ..., blank free.
int Model::scan_SCADjoi(const char* line) {
  char nm[NAME_LEN];
  if (!rd_recName(line, SACS_JOINT[JOI_NAME], nm, 1) || std::strstr(line, "PERSET") ||
      std::strstr(line, "ELAST")) {
    Msg.set_iCol(0);
    if (std::strstr(line, "PERSET"))
      Msg.warn("Permanent settlement NOT implemented");
    else if (std::strstr(line, "ELAST"))
      Msg.warn("Elastic springs NOT implemented");
    else
      Msg.warn("Unknown JOINT parameter");
    return 0;
  }
  const long double f = get_SCADunitFac(SUF_LEN);
  // English units: the main part in feet, the fine part in inches.
  const long double F = f == INCH ? FOOT : 1.0L;
  const cardFields flds;
  long double c[6];
  int given = 0;
  const cardCol* col = &SACS_JOINT[JOI_X];  // x, y, z, then the fine x, y, z
  for (int k = 0; k < 6; ++k) given += rd_real(line, col[k], &c[k], 0, RULE_NONE, 0, 1);
  if (flds.refused()) return 0;
  if (!given) {
    Msg.warnf("Missing coordinates for joint {%s}", nm);
  }
  // The columns of this card only: a short line has no fixity, whatever the card before had.
  char fx[8] = "";
  rd_name(line, SACS_JOINT[JOI_FIX], fx, 0, 0);
  char code[8];
  mystrcpy(code, fx, sizeof code);
  trim_white(code);
  Msg.set_iCol(SACS_JOINT[JOI_FIX].c1 - 1);
  if (!std::strcmp(code, "PINNED")) {
    mystrcpy(fx, "111", sizeof fx);
  } else if (!std::strcmp(code, "FIXED")) {
    mystrcpy(fx, "111111", sizeof fx);
  } else if (!std::strcmp(code, "222222") || !std::strcmp(code, "PILEHD")) {
    // The pile's own stiffness is not modelled: the support is not the deck's.
    Msg.warn("Pile head NOT implemented, assumed pinned");
    set_exitFlag(EXIT_CARD);
    mystrcpy(fx, "111", sizeof fx);
  } else if (!std::strcmp(code, "ELASTI")) {
    Msg.warn("Springs NOT implemented, assumed pinned");
    mystrcpy(fx, "111", sizeof fx);
  }
  int mask = 0;
  scan_SCADfix(fx, &mask);
  _joiRec.reset(0);
  _joiRec.set(nm, F * c[0] + f * c[3], F * c[1] + f * c[4], F * c[2] + f * c[5]);
  // A coordinate beyond any structure is refused by the insertion: said at its field.
  for (int k = 0; k < 3; ++k)
    if (std::fabs(F * c[k] + f * c[k + 3]) > COORD_MAX) {
      Msg.set_iCol(col[std::fabs(c[k]) >= std::fabs(c[k + 3]) ? k : k + 3].c1 - 1);
      break;
    }
  _joiRec._fix = mask;
  _joiRec._nMemCon = 0;
  _joiRec._flg[0] = 1;
  _joiRec._flg[1] = 0;  // intermediate joints made from this one
  _joiRec._mark = 0;
  _joiRec._iBlc = get_iCurBlc();
  return add_newJoi();
}

// ------------------------------------------------------------------------------ sections

namespace {

void err_SCADsec(const char* word, const int* given) {
  std::snprintf(msgBuf, MSGBUF_LEN, "missing or invalid data for {%s} at postion(s): ", word);
  int first = 0;
  for (int k = 0; k < 6; ++k)
    if (!given[k]) {
      const cardCol& f = SACS_SECT[SCT_D1 + k];
      char pos[24];
      std::snprintf(pos, sizeof pos, "%d..%d; ", f.c1, f.c2);
      mystrcat(msgBuf, pos, MSGBUF_LEN, 0);
      if (!first) first = f.c1;
    }
  // At the first field at fault, not the last one read.
  if (first) Msg.set_iCol(first - 1);
  Msg.err();
  set_exitFlag(EXIT_CARD);
}

// 1 when every dimension of need (D1 first) is given, else the error report.
int need_dims(const char* word, const int* given, const char* need) {
  int shown[6];
  int ok = 1;
  for (int k = 0; k < 6; ++k) {
    int req = need[k] == '1';
    shown[k] = !req || given[k];
    ok &= shown[k];
  }
  if (!ok) err_SCADsec(word, shown);
  return ok;
}

}  // namespace

namespace {

// The corner or fillet radius of a box, channel or tee: D6 (SACS), D5 (StruCAD3D); 0 blank.
long double radius(const long double* D, const int* given, int sacs) {
  const int k = sacs ? 5 : 4;
  return given[k] ? D[k] : 0;
}

// The shape of section s by its type code from the dimensions D (given: the field held one);
// 0, reported, when a dimension its type needs is missing or the code is unknown.
int set_SECTshape(secProStruct& s, const char* code, const long double* D, const int* given,
                  long double f, int sacs) {
  if (!std::strcmp(code, "ANG")) {
    if (!need_dims("angle", given, "111000")) return 0;
    set_secType(s, "angle", SEC_ANGLE);
    s._angBlk._d = std::fabs(D[0]);
    s._angBlk._b = std::fabs(D[1]);
    s._angBlk._t = D[2];
    // The sign of a leg would turn the angle over; only a negative one is not read as given.
    if (D[0] < 0 || D[1] < 0) Msg.warn("b,d assumed positive in local y,z axes");
  } else if (!std::strcmp(code, "BOX")) {
    if (!need_dims("box", given, "111100")) return 0;
    set_secType(s, "box", SEC_BOX);
    s._boxBlk.set(D[0], D[2], D[1], D[3], radius(D, given, sacs));
  } else if (!std::strcmp(code, "CHN") || !std::strcmp(code, "CHL")) {
    if (!need_dims("channel", given, "111100")) return 0;
    set_secType(s, "channel", SEC_CHANNEL);
    if (sacs)
      s._chnBlk.set(D[0], D[1], D[2], D[3], radius(D, given, sacs));
    else
      s._chnBlk.set(D[2], D[0], D[3], D[1], radius(D, given, sacs));
  } else if (!std::strcmp(code, "TEE")) {
    if (!need_dims("tee", given, "111100")) return 0;
    set_secType(s, "tee", SEC_TEE);
    secTee& t = s._teeBlk;
    if (sacs)
      t._d = D[0], t._b = D[1], t._tw = D[2], t._tf = D[3];
    else
      t._b = D[0], t._tf = D[1], t._d = D[2], t._tw = D[3];
    t._r = radius(D, given, sacs);
  } else if (!std::strcmp(code, "TUB")) {
    if (!need_dims("tubular", given, "110000")) return 0;
    set_secType(s, "pipe", SEC_PIPE);
    s._pipBlk.set(D[0], D[1]);
  } else if (!std::strcmp(code, "PRI")) {
    // Depth and width both, or neither: a prism of properties only (its Ax, I columns).
    if ((given[0] || given[2]) && !need_dims("prismatic", given, "101000")) return 0;
    if (!given[0]) Msg.warnf("Prism {%s} without D1, D3: no section moduli", s._name);
    set_secType(s, "prismatic", SEC_PRISMATIC);
    s._priPar[PP_HZ] = D[0];
    s._priPar[PP_BY] = D[2];
    if (given[1]) s._priPar[PP_ZOFF] = D[1];
    // Shear areas: areas, so the length factor squared (as the writer writes them).
    if (given[3]) s._priPar[PP_AY] = D[3] * f;
    if (given[4]) s._priPar[PP_AZ] = D[4] * f;
  } else if (!std::strcmp(code, "WF") || !std::strcmp(code, "WFC") || !std::strcmp(code, "WFL") ||
             !std::strcmp(code, "PLG") || !std::strcmp(code, "PGD") || !std::strcmp(code, "PGU")) {
    const int pgd = !std::strcmp(code, "PGD"), pgu = !std::strcmp(code, "PGU");
    if (!need_dims(pgd ? "pgdweb" : "wflange", given, "111100")) return 0;
    if (pgd)
      set_secType(s, "pgdweb", SEC_PGDWEB);
    else
      set_secType(s, "wflange", SEC_WFLANGE);
    secWfl& w = s._wflBlk;
    w._bf = w._bf2 = D[0];
    w._tf = w._tf2 = D[1];
    w._d = D[2];
    w._tw = D[3];
    w._r = !pgu && given[4] ? D[4] : 0;
    if (pgd) w._s = D[5];
    if (pgu) {
      if (given[4] && given[5]) {
        w._bf2 = D[4];
        w._tf2 = D[5];
      } else {
        Msg.warn("Missing bottom flange thickness/width");
      }
    }
    // No web between the flanges: its height divides the section's properties.
    if (w._d <= w._tf + w._tf2) {
      const cardCol& c = SACS_SECT[SCT_D3];
      Msg.set_iCol(c.c1 - 1);
      Msg.warnf(
          "Depth %.3g m at column [%d..%d] is at or below the two flange thicknesses: the "
          "card is refused",
          static_cast<double>(w._d), c.c1, c.c2);
      set_exitFlag(EXIT_CARD);
      return 0;
    }
  } else if (!std::strcmp(code, "CON")) {
    if (!need_dims("cone", given, "111000")) return 0;
  } else {
    Msg.warnf("Unknown section type 7{%s}", code);
    return 0;
  }
  return 1;
}

// A cone: its two end pipes (OD D1 and D3, WT D2) first, then the cone between them from the
// card's record.
int add_SECTcone(Model& m, const char* nm, const long double* D, int ft) {
  secProStruct cone = m._secProRec;
  char end[2][NAME_LEN];
  int idx[2] = {0, 0};
  const long double od[2] = {D[0], D[2]};
  for (int e = 0; e < 2; ++e) {
    fmt_name(end[e], "%.*s_%c", NAME_LEN - 3, nm, e ? 'E' : 'B');
    m._secProRec.reset(ft);
    set_name(m._secProRec._name, end[e]);
    set_secType(m._secProRec, "pipe", SEC_PIPE);
    m._secProRec._pipBlk.set(od[e], D[1]);
    m.add_secPro(1, 1);
    idx[e] = m._secProLst.find(end[e]);
  }
  m._secProRec = cone;
  set_secType(m._secProRec, "cone", SEC_CONE | SEC_PIPE);
  set_name(m._secProRec._sSecA, end[0]);
  set_name(m._secProRec._sSecB, end[1]);
  m._secProRec._iSecA = idx[0];
  m._secProRec._iSecB = idx[1];
  if (!idx[0] || !idx[1]) {
    Msg.err("Unknown section(s)");
    return 0;
  }
  return m.add_secPro(1, 1);
}

}  // namespace

// SECT: a section (SACS_SECT). Type codes ANG BOX CHL CHN CON PGU PGD PLG PRI TEE TUB WF WFC
// WFL; Ax and Ix, Iy, Iz blank: from the shape; D1..D6 by type (angle's D1-D4 not 0, the rest not
// below 0; a 0 is blank; none below 1e-6 m).
int Model::scan_SCADsec(const char* line) {
  const int ft = file_type(this);
  // Each card from a reset record: nothing of the card before (a cone's ends) carries over.
  _secProRec.reset(ft);
  secProStruct& s = _secProRec;
  char nm[NAME_LEN] = "", code[NAME_LEN] = "";
  rd_recName(line, SACS_SECT[SCT_NAME], nm, 1);
  rd_name(line, SACS_SECT[SCT_CODE], code, 1);
  const long double f = get_SCADunitFac(SUF_LEN);
  const long double f4 = get_SCADunitFac(SUF_LEN4);
  const cardFields flds;
  long double A = 0, I[3] = {0, 0, 0};
  rd_real(line, SACS_SECT[SCT_AX], &A, 0, RULE_NOTNEG, 0, f * f);
  for (int k = 0; k < 3; ++k) rd_real(line, SACS_SECT[SCT_IX + k], &I[k], 0, RULE_NOTNEG, 0, f4);

  Msg.set_iCol(SACS_SECT[SCT_CODE].c1 - 1);
  if (!nm[0]) {
    Msg.warn("Missing section name ");
    set_exitFlag(EXIT_CARD);
    return 0;
  }
  if (!code[0] || !std::strstr("ANGBOXCHLCHNCONPGUPGDPLGPRITEETUBWFCWFL", code)) {
    Msg.warnf("Unknown section type 8{%s}", code);
    set_exitFlag(EXIT_CARD);
    return 0;
  }
  const int ang = !std::strcmp(code, "ANG");
  long double D[6];
  int given[6];
  for (int k = 0; k < 6; ++k) {
    int rule = ang && k < 4 ? RULE_NOTZERO : RULE_NOTNEG;
    const cardCol& col = SACS_SECT[SCT_D1 + k];
    given[k] = rd_real(line, col, &D[k], 0, rule, 0, f);
    // A zero (or -0) dimension is a blank one: the shape says whether the card can do without;
    // taken as given, a zero flange width ended the run in a division by it.
    if (!given[k] || D[k] == 0) given[k] = 0, D[k] = 0;
    chk_cardDim(D[k], col.c1, col.c2);
  }
  if (flds.refused()) return 0;
  set_name(s._name, nm);
  if (!set_SECTshape(s, code, D, given, f, ft == FT_SACS)) return 0;
  if (A > 0) s._priPar[PP_AX] = A;
  if (I[0] > 0) s._priPar[PP_IX] = I[0];
  if (I[1] > 0) s._priPar[PP_IY] = I[1];
  if (I[2] > 0) s._priPar[PP_IZ] = I[2];
  // The native reader refuses a prism short of one of these (by and hz only of one that has a
  // depth): kept here, the model written in the native language would lose it. Checked once
  // the dimensions have given theirs (a card of only D1 and D3 is the rectangle).
  if (s._type == SEC_PRISMATIC) {
    add_secPro(0, 0);
    const int need[] = {PP_AX, PP_IX, PP_IY, PP_IZ, PP_BY, PP_HZ};
    const int nNeed = given[0] || given[2] ? 6 : 4;
    for (int k = 0; k < nNeed; ++k)
      if (!(s._priPar[need[k]] > 0)) {
        Msg.warn("Missing one of Ax, Ix/y/z, by, hz");
        return 0;
      }
  }
  if (!std::strcmp(code, "CON")) return add_SECTcone(*this, nm, D, ft);
  if (int hit = _secProLst.find(s._name)) {
    add_secPro(0, 0);
    return rep_dupRec("section", s._name, _secProLst.get_rec(hit)->equals(s));
  }
  return add_secPro(1, 1);
}

// ------------------------------------------------------------------------------ materials

int Model::add_SCADmat(const char* line, int, int* iMat, int plate) {
  long double E, G, nu, Fy, rho;
  const long double fE = get_SCADunitFac(SUF_MOD), fS = get_SCADunitFac(SUF_STR),
                    fD = get_SCADunitFac(SUF_DEN);
  const cardFields flds;
  const cardCol *G_ = SACS_GRUP, *P_ = SACS_PGRUP;
  // A value below 0 replaced by its field's default leaves a material that is not the deck's
  // (Fy -35.5 run at 230 MPa): counted; a 0 is the field's own way of asking for the default.
  const cardCol& den = plate ? P_[PGR_DEN] : G_[GRP_DEN];
  if (!plate) {
    rd_realDef(line, G_[GRP_E], &E, 2.1e11L, fE);
    rd_realDef(line, G_[GRP_G], &G, 8.0e10L, fE);
    rd_realDef(line, G_[GRP_FY], &Fy, 2.3e8L, fS);
    nu = E / chk_div(2 * G) - 1;
  } else {
    rd_realDef(line, P_[PGR_E], &E, 2.1e11L, fE);
    rd_realDef(line, P_[PGR_NU], &nu, 0.25L, 1);
    rd_realDef(line, P_[PGR_FY], &Fy, 2.3e8L, fS);
    G = E / chk_div(2 * (1 + nu));
  }
  rd_real(line, den, &rho, 0, RULE_NOTNEG, 7849.0L, fD);
  if (flds.refused()) return 0;
  if (rho < 0) set_exitFlag(EXIT_CARD);
  // The group's ratio follows from E and G: a blank G beside an aluminium E gives one below 0.
  const matCols cols = plate ? matCols{P_[PGR_E].c1, P_[PGR_NU].c1, P_[PGR_FY].c1}
                             : matCols{G_[GRP_E].c1, G_[GRP_G].c1, G_[GRP_FY].c1};
  chk_matRange(E, nu, Fy, cols, !plate);
  if (rho < 0) rho = 7849.0L;
  for (int i = 1; i <= _matLst.get_n(); ++i) {
    const materialStruct* m = _matLst.get_rec(i);
    if (m->_Fy == Fy && m->_density == rho && m->_E == E && m->_G == G && m->_nu == nu) {
      *iMat = i;
      return 1;
    }
  }
  materialStruct& r = _matRec;
  r._matTyp = plate ? ELE_PLATE : 0;
  r._E = E, r._G = G, r._nu = nu, r._Fy = Fy, r._density = rho;
  r._more[0] = r._more[1] = 0;
  r._selected = 0;
  fmt_name(r._name, "S%02d", _matLst.get_n() + 1);
  int pos = 0;
  if (_matLst.find(r._name, &pos)) {
    Msg.warnf("Duplicate material {%s}, ignored", r._name);
    return 0;
  }
  if (!_matLst.add(r, pos)) return 0;
  *iMat = _matLst.get_n();
  return 1;
}

// ------------------------------------------------------------------------------ groups

namespace {

// A group without a section name: its pipe's OD and WT into the section record; 0 when either
// is blank, refused or not above 1e-100 m.
int read_GRUPpipe(Model& m, const char* line, long double f, const cardFields& flds) {
  long double od = 0, wt = 0;
  const cardCol &OD = SACS_GRUP[GRP_OD], &WT = SACS_GRUP[GRP_WT];
  // The card's own error names the blank field; the field readers stay silent.
  int ok = rd_real(line, OD, &od, 0, RULE_NOTNEG, 0, f);
  ok &= rd_real(line, WT, &wt, 0, RULE_NOTNEG, 0, f);
  if (flds.refused()) return 0;
  // Not above 1e-100 m: the pipe's properties would divide by it.
  if (!ok || od <= ZERO_TOL || wt <= ZERO_TOL) {
    Msg.set_iCol(OD.c1 - 1);
    Msg.err("GRUP: Missing OD,WT spec");
    return 0;
  }
  if (!chk_cardDim(od, OD.c1, OD.c2) || !chk_cardDim(wt, WT.c1, WT.c2)) return 0;
  m._secProRec._pipBlk.set(od, wt);
  return 1;
}

// The section a group names: one of the model, else a standard section added; 0, reported,
// when there is none.
int find_GRUPsec(Model& m, const char* sn) {
  int iSec = m._secProLst.find(sn);
  if (iSec) return iSec;
  if (m.get_stdSecPro(sn) && m.add_secPro(1, 1)) iSec = m._secProLst.find(sn);
  if (!iSec) {
    Msg.set_iCol(SACS_GRUP[GRP_SEC].c1 - 1);
    Msg.errf("GRUP: unknown section {%s}", sn);
  }
  return iSec;
}

// An E card: closes a cone or taper from the section of the group record before to this
// card's (iSec, or the pipe just read when the card names none), which the group then gets.
int close_GRUPcone(Model& m, const char* gn, int hasSec, int iSec) {
  int nG = m._grpLst.get_n();
  int iA = nG ? m._grpLst.get_rec(nG)->_iSecPro : 0;
  if (!hasSec) {
    char sn[NAME_LEN];
    fmt_name(sn, "%.*s_E", NAME_LEN - 3, gn);
    long double od = m._secProRec._pipBlk._od, wt = m._secProRec._pipBlk._wt;
    m._secProRec.reset(FT_SACS);
    set_name(m._secProRec._name, sn);
    set_secType(m._secProRec, "pipe", SEC_PIPE);
    m._secProRec._pipBlk.set(od, wt);
    m.add_secPro(1, 1);
    iSec = m._secProLst.find(sn);
  }
  if (iA < 1 || iA > m._secProLst.get_n() || !iSec) {
    Msg.err("Unknown section(s)");
    return 0;
  }
  const secProStruct* A = m._secProLst.get_rec(iA);
  const secProStruct* B = m._secProLst.get_rec(iSec);
  secProStruct& c = m._secProRec;
  c.reset(FT_SACS);
  set_name(c._sSecA, A->_name);
  set_name(c._sSecB, B->_name);
  c._iSecA = iA;
  c._iSecB = iSec;
  const int ta = A->_type, tb = B->_type;
  if ((ta == SEC_PIPE || ta == SEC_BOX) && (tb == SEC_PIPE || tb == SEC_BOX)) {
    fmt_name(c._name, "cone%03d", ++m._nCone);
    set_name(c._sType, "cone");
    if (ta == tb)
      c._type = SEC_CONE | ta;
    else
      Msg.warn("cone pipe-box not implemented");
  } else {
    fmt_name(c._name, "tapr%03d", ++m._nTapr);
    set_secType(c, "taper", SEC_TAPER);
  }
  if (!m.add_secPro(1, 1)) return 0;
  int iC = m._secProLst.find(c._name);
  groupStruct* last = m._grpLst.get_rec(nG);
  set_name(last->_sSecPro, c._name);
  last->_iSecPro = iC;
  last->_grpType = c._type;
  return 1;
}

// The group name of GRUP card line l (blanks dropped) into nm; 0 for no GRUP card.
int grup_name(const char* l, char* nm) {
  nm[0] = 0;
  if (!l || !starts(l, "GRUP") || !std::strcmp(l, "GRUP")) return 0;
  int k = 0;
  const cardCol& f = SACS_GRUP[GRP_NAME];
  for (int c = f.c1 - 1; c < f.c2 && l[c]; ++c)
    if (l[c] != ' ') nm[k++] = l[c];
  nm[k] = 0;
  return 1;
}

// The 0-based line of the GRUP card before line i (comments passed over), -1 when the block
// has none.
int prev_grup(txtDoc* d, int i) {
  for (int p = i - 1; p >= 0; --p) {
    const char* l = inp_line(d, p);
    if (is_comCard(l)) continue;
    char nm[NAME_LEN];
    return grup_name(l, nm) ? p : -1;
  }
  return -1;
}

// A group whose cards resume after one card of another group lost its segment there: said at
// that card's line, the line the segment was likely moved or renamed from.
void chk_grupRun(Model& m, const char* gn) {
  txtDoc* d = m._inpDocPtr;
  const int n = Msg.get_iLin();
  if (!d || n < 0) return;
  const int p1 = prev_grup(d, n);
  const int p2 = p1 < 0 ? -1 : prev_grup(d, p1);
  char nm[NAME_LEN];
  if (p2 < 0 || !grup_name(inp_line(d, p2), nm) || std::strcmp(nm, gn)) return;
  char other[NAME_LEN];
  grup_name(inp_line(d, p1), other);
  const int col = Msg.get_iCol();
  Msg.set_iLin(p1);
  Msg.set_iCol(SACS_GRUP[GRP_NAME].c1 - 1);
  Msg.warnf("GRUP {%s} between the segment cards of {%s}", other, gn);
  Msg.set_iLin(n);
  Msg.set_iCol(col);
  set_exitFlag(EXIT_CARD);
}

// The group record under name, with its material and section (the pipe read when the card
// names none), added to the list.
int add_GRUPrec(Model& m, const char* line, int len, const char* name, const char* sn, int hasSec,
                int iSec, const cardFields& flds) {
  groupStruct& g = m._grpRec;
  // The material first: a refused material field refuses the group before its section is made.
  int iMat = 0;
  if (!m.add_SCADmat(line, len, &iMat, 0)) {
    if (!flds.refused()) Msg.warn("GRUP missing material");
    return 0;
  }
  set_name(g._name, name);
  if (!hasSec) {
    set_name(m._secProRec._name, name);
    set_secType(m._secProRec, "pipe", SEC_PIPE);
    m.add_secPro(1, 1);
    iSec = m._secProLst.find(name);
    set_name(g._sSecPro, name);
  } else {
    set_name(g._sSecPro, sn);
  }
  set_name(g._sMat, m._matLst.get_name(iMat));
  g._iMat = iMat;
  g._iSecPro = iSec;
  g._grpType = iSec ? m._secProLst.get_rec(iSec)->_type : 0;
  g._grpThk = 0;
  g._iBlc = m.get_iCurBlc();
  int pos = 0;
  if (m._grpLst.find(g._name, &pos)) {
    Msg.warnf("GRUP: Duplicate {%s}, ignored", g._name);
    return 0;
  }
  return m._grpLst.add(g, pos);
}

}  // namespace

// GRUP (SACS_GRUP): the cards of one name in a row are its segments, B and E open and close a
// cone or taper. Blank: no section, a pipe of OD and WT; E, G 2.1e11, 8.0e10 Pa; Fy 2.3e8 Pa;
// density 7849 kg/m3; segment length: the segments are even.
int Model::scan_SCADgrup(const char* line) {
  _secProRec.reset(FT_SACS);
  groupStruct& g = _grpRec;
  mystrcpy(_sGrpSecA, g._name, NAME_LEN);
  if (char* h = std::strchr(_sGrpSecA, '#')) *h = 0;
  char gn[NAME_LEN] = "";
  if (!rd_recName(line, SACS_GRUP[GRP_NAME], gn, 1)) {
    Msg.warn("Missing grup name");
    set_exitFlag(EXIT_CARD);
    return 0;
  }
  const int len = strLen(line);
  const int cMark = SACS_GRUP[GRP_MARK].c1;
  const char mark = len >= cMark ? line[cMark - 1] : ' ';
  char sn[NAME_LEN] = "";
  const int hasSec = rd_recName(line, SACS_GRUP[GRP_SEC], sn, 0);
  const long double f = get_SCADunitFac(SUF_LEN);
  const cardFields flds;
  int iSec = 0;
  if (!hasSec) {
    if (!read_GRUPpipe(*this, line, f, flds)) return 0;
  } else {
    mystrcpy(_sGrpSecB, g._sSecPro, NAME_LEN);
    iSec = find_GRUPsec(*this, sn);
    if (!iSec) return 0;
  }
  long double v = 0;
  if (rd_real(line, SACS_GRUP[GRP_SEG], &v, 0, RULE_NOTNEG, 0, 1)) {
    g._sgmLen = v;
  } else {
    g._sgmLen = 0;
    g._sgmFlg = 1;
  }
  if (flds.refused()) return 0;

  const int same = !std::strcmp(gn, _sGrpSecA);
  char name[NAME_LEN];
  mystrcpy(name, gn, NAME_LEN);
  if (mark == 'B' || !same) {
    if (_grpLst.find(gn)) chk_grupRun(*this, gn);
    // A group of its own, its segments counted from one.
    g._nSegm = 1;
    g._sgmFlg = 0;
  } else if (mark == 'E') {
    return close_GRUPcone(*this, gn, hasSec, iSec);
  } else {
    // A further segment of the group: G01, G01#2, G01#3, ...
    ++g._nSegm;
    fmt_name(name, "%.*s#%d", NAME_LEN - 5, gn, g._nSegm);
    int nG = _grpLst.get_n();
    for (int k = 0; k < g._nSegm - 1 && nG - k >= 1; ++k)
      _grpLst.get_rec(nG - k)->_nSegm = g._nSegm;
  }
  return add_GRUPrec(*this, line, len, name, sn, hasSec, iSec, flds);
}

// PGRUP: a plate group and its material.
// (SACS_PGRUP) Blank: thickness 1 mm, E 2.1e11 Pa, nu 0.25, Fy 2.3e8 Pa, density 7849 kg/m3.
int Model::scan_SCADpgrup(const char* line) {
  const int ft = file_type(this);
  char nm[NAME_LEN] = "";
  long double t = 0;
  const cardFields flds;
  int okN = rd_recName(line, SACS_PGRUP[PGR_NAME], nm, 0);
  // A thickness at or below 0 is no plate's: the 1 mm put in its place is counted.
  int okT = rd_realDef(line, SACS_PGRUP[PGR_THK], &t, 0.001L, ft == FT_SACS ? 0.01L : 0.001L,
                       zeroIs::REFUSED);
  if (flds.refused()) return 0;
  if (!okN || !okT) {
    Msg.set_iCol(SACS_PGRUP[PGR_NAME].c1 - 1);
    Msg.warn("Missing PGRUP name or thickness");
    return 0;
  }
  int iMat = 0;
  if (!add_SCADmat(line, strLen(line), &iMat, 1)) return 0;
  _secProRec.reset(FT_SACS);
  secProStruct& s = _secProRec;
  set_name(s._name, nm);
  set_secType(s, "plate", SEC_PLATE);
  s._plaThk = t;
  s._iSecMat = iMat;
  s._iBlc = get_iCurBlc();
  int pos = 0;
  if (int hit = _grpLst.find(nm)) {
    const groupStruct& o = *_grpLst.get_rec(hit);
    return rep_dupRec("PGRUP", nm, o._grpType == SEC_PLATE && o._grpThk == t && o._iMat == iMat);
  }
  if (_secProLst.find(s._name, &pos)) {
    Msg.warnf("Duplicate section {%s}, ignored", s._name);
  } else if (!_secProLst.add(s, pos)) {
    return 0;  // plate properties need no calculation
  }
  groupStruct& g = _grpRec;
  set_name(g._name, nm);
  set_name(g._sSecPro, nm);
  g._iSecPro = _secProLst.find(nm);
  g._iMat = iMat;
  set_name(g._sMat, _matLst.get_name(iMat));
  g._grpType = SEC_PLATE;
  g._grpThk = t;
  g._nSegm = 1;
  g._sgmFlg = 0;
  g._sgmLen = 0;
  g._iBlc = get_iCurBlc();
  if (_grpLst.find(g._name, &pos)) {
    Msg.warnf("Duplicate GRUP {%s}, ignored", g._name);
    return 0;
  }
  return _grpLst.add(g, pos);
}

// ------------------------------------------------------------------------------ members

namespace {

// The warning txt at the first GRUP card of group record iGrp (the member's line when the deck
// has none): the segment values at fault stand there, not at the member.
void warn_atGrup(Model& m, int iGrp, const char* txt) {
  txtDoc* d = m._inpDocPtr;
  const int n = Msg.get_iLin(), col = Msg.get_iCol();
  const char* gn = m._grpLst.get_rec(iGrp)->_name;
  for (int i = 0; d && i < d->get_nLin(); ++i) {
    char nm[NAME_LEN];
    if (!grup_name(inp_line(d, i), nm) || std::strcmp(nm, gn)) continue;
    Msg.set_iLin(i);
    Msg.set_iCol(SACS_GRUP[GRP_SEG].c1 - 1);  // the segment value
    break;
  }
  Msg.warn(txt);
  Msg.set_iLin(n);
  Msg.set_iCol(col);
}

}  // namespace

int Model::split_memSeg(int iGrp, int nSeg, point& start, point& axis) {
  if (!_segFrac.resize(nSeg)) return 0;
  _segFrac.set_values(0.0L);
  memberStruct& m = _memRec;
  int a = _joiLst.find(m._sJoi[0]), b = _joiLst.find(m._sJoi[1]);
  if (!a || !b) {
    Msg.warn("Unknown joint(s)");
    return 0;
  }
  m._iJoi[0] = a;
  m._iJoi[1] = b;
  m._nJoi = 2;
  get_joiPnt(a, start);
  point pb;
  get_joiPnt(b, pb);
  axis = point(pb.x - start.x, pb.y - start.y, pb.z - start.z);
  const long double L = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
  m._len = L;
  // Its segments would divide by the length.
  if (L <= ZERO_TOL) {
    Msg.errf("Zero-length member {%s}: joints at the same place", m._name);
    return 0;
  }
  // Segment values: fractions of the length, or lengths when one of them is 0 (that segment
  // takes the rest). Lengths of English-unit files are in feet; fractions have no unit.
  int hasRest = 0;
  for (int k = 1; k <= nSeg; ++k) {
    int i = iGrp + k - 1;
    long double v = i <= _grpLst.get_n() ? _grpLst.get_rec(i)->_sgmLen : 0;
    *_segFrac.at(k) = v;
    hasRest |= v == 0;
  }
  if (!hasRest) {
    long double S = 0;
    for (int k = 1; k <= nSeg; ++k) S += *_segFrac.at(k);
    if (std::fabs(S - 1) > 0.001L) warn_atGrup(*this, iGrp, "Sum fractions not 1.0");
    for (int k = 1; k <= nSeg; ++k) *_segFrac.at(k) *= L;
    return 1;
  }
  const long double F = _unitSys == SCAD_EN || _unitSys == SCAD_UNI_U ? FOOT : 1.0L;
  long double R = L;
  int nRest = 0;
  for (int k = 1; k <= nSeg; ++k) {
    long double v = *_segFrac.at(k) * F;
    *_segFrac.at(k) = v;
    nRest += v == 0;
    R -= v;
  }
  if (R <= 0) {
    Msg.err("Member too short for segments");
    return 0;
  }
  // Several segments marked 0 share the rest: none of them is left without length.
  for (int k = 1; k <= nSeg; ++k)
    if (*_segFrac.at(k) == 0) *_segFrac.at(k) = R / nRest;
  return 1;
}

namespace {

// The joint to at fraction t along the member from A along D, made with the work record
// kept; a joint of that name already there is warned and kept. 0 when it cannot be added.
int add_segJoi(Model& m, const char* to, const point& A, const point& D, long double t) {
  jointStruct save = m._joiRec;
  m._joiRec.reset(0);
  m._joiRec.set(to, A.x + t * D.x, A.y + t * D.y, A.z + t * D.z);
  m._joiRec._flg[1] = 0;
  m._joiRec._iBlc = m.get_iCurBlc();
  if (!m._joiLst.find(to)) {
    if (!m.add_newJoi()) {
      m._joiRec = save;
      return 0;
    }
  } else {
    Msg.warnf("Duplicate joint {%s}, ignored", to);
  }
  m._joiRec = save;
  return 1;
}

// The member record (of joints a and b, group gn) as one member per segment of its group:
// new joints a#2, a#3, ... along it, each segment in group gn#k.
int add_segMems(Model& m, const char* a, const char* b, const char* gn, int iGrp, int ofs, int n) {
  memberStruct& r = m._memRec;
  point A, D;
  if (!m.split_memSeg(iGrp, n, A, D)) return 0;
  const int jA = r._iJoi[0];
  const long double L = r._len;
  const int relB = r._relB;
  char from[NAME_LEN];
  mystrcpy(from, a, NAME_LEN);
  long double s = 0;
  for (int k = 1; k <= n; ++k) {
    char to[NAME_LEN];
    if (k < n) {
      s += *m._segFrac.at(k);
      long double t = s / chk_div(L);
      jointStruct* ja = m._joiLst.get_rec(jA);
      int c = ++ja->_flg[1];
      fmt_name(to, "%.*s#%d", NAME_LEN - 5, a, c + 1);
      if (!add_segJoi(m, to, A, D, t)) return 0;
    } else {
      mystrcpy(to, b, NAME_LEN);
      r._relB = relB;
    }
    if (k < n) r._relB = 0;
    set_name(r._sJoi[0], from);
    set_name(r._sJoi[1], to);
    fmt_name(r._name, "%s_%s", from, to);
    r._nJoi = 2;
    // Start offsets on the first segment, end offsets on the last.
    r._ofsFlg = k == 1 || k == n ? ofs : 0;
    int n0 = m._memLst.get_n();
    if (!m.add_newMem()) set_exitFlag(EXIT_CARD);
    if (m._memLst.get_n() > n0) {
      if (k == 1) m._iMemOfs = m._memLst.get_n();
      if (k == n) m._iMemOfsEnd = m._memLst.get_n();
    }
    r._relA = 0;
    mystrcpy(from, to, NAME_LEN);
    if (k == n) break;
    char sg[NAME_LEN];
    fmt_name(sg, "%.*s#%d", NAME_LEN - 5, gn, k + 1);
    int iG = m._grpLst.find(sg);
    if (!iG) {
      Msg.warnf("Unknown group {%s}", sg);
      set_exitFlag(EXIT_CARD);
      return 0;
    }
    const groupStruct* gk = m._grpLst.get_rec(iG);
    if (gk->_iSecPro && m._secProLst.get_rec(gk->_iSecPro)->_iSecA)
      Msg.warn("Cone not implemented with segments");
    set_name(r._sGrp, sg);
    r._iGrp = iG;
    r._iSecPro = gk->_iSecPro;
    set_name(r._sSecPro, gk->_iSecPro ? m._secProLst.get_name(gk->_iSecPro) : "");
  }
  return 1;
}

}  // namespace

// MEMBER (SACS_MEMBER): a member between two joints; a member of a segmented group becomes one
// member per segment. Blank: offset type 0, no releases, beta 0.
int Model::scan_SCADmem(const char* line) {
  _memRec.reset(1);
  memberStruct& m = _memRec;
  _iMemOfs = _iMemOfsEnd = 0;
  const cardFields flds;
  int ofs = 0;
  rd_int(line, SACS_MEMBER[MEM_OFS], &ofs, 0);
  if (ofs < 0 || ofs > 2) {
    Msg.warn("invalid member offset type, set ignored");
    ofs = 0;
  }
  // Set first: the offset line belongs to this card even when it makes no member.
  m._ofsFlg = ofs;
  char a[NAME_LEN] = "", b[NAME_LEN] = "", gn[NAME_LEN] = "";
  const cardCol* M = SACS_MEMBER;
  int ok = rd_recName(line, M[MEM_A], a, 1);
  ok &= rd_recName(line, M[MEM_B], b, 1);
  ok &= rd_recName(line, M[MEM_GRP], gn, 1);
  if (!ok) {
    set_exitFlag(EXIT_CARD);
    return 0;
  }
  set_name(m._sJoi[0], a);
  set_name(m._sJoi[1], b);
  m._nJoi = 2;
  fmt_name(m._name, "%s_%s", a, b);
  set_name(m._sGrp, gn);
  int iGrp = _grpLst.find(gn);
  if (!iGrp) {
    Msg.set_iCol(M[MEM_GRP].c1 - 1);
    Msg.warnf("Unknown group {%s}", gn);
    set_exitFlag(EXIT_CARD);
    return 0;
  }
  m._iGrp = iGrp;
  char rel[8];
  if (rd_name(line, M[MEM_RELA], rel, 0)) {
    rd_name(line, M[MEM_RELA], rel, 0, 0);
    scan_SCADfix(rel, &m._relA);
  }
  if (rd_name(line, M[MEM_RELB], rel, 0)) {
    rd_name(line, M[MEM_RELB], rel, 0, 0);
    scan_SCADfix(rel, &m._relB);
  }
  long double ang = 0;
  if (rd_real(line, M[MEM_BETA], &ang, 0, RULE_NONE, 0, 1)) m._ang = ang * DEG2RAD;
  if (flds.refused()) return 0;
  const groupStruct* g = _grpLst.get_rec(iGrp);
  m._iSecPro = g->_iSecPro;
  set_name(m._sSecPro, g->_iSecPro ? _secProLst.get_name(g->_iSecPro) : "");
  if (g->_nSegm >= 2) return add_segMems(*this, a, b, gn, iGrp, ofs, g->_nSegm);
  int n0 = _memLst.get_n();
  if (!add_newMem()) {
    set_exitFlag(EXIT_CARD);
    return 0;
  }
  if (_memLst.get_n() > n0) _iMemOfs = _iMemOfsEnd = _memLst.get_n();
  return 1;
}

// The OFFSETS line (SACS_MEMOFS) after a MEMBER card of offset type 1 or 2; blank offsets 0.
int Model::scan_SCADmemOfs(const char* line) {
  if (!std::strstr(line, "OFFSET")) {
    Msg.warn("Missing offsets after member card");
    --_iLin;  // the line is a card of its own
    for (int i : {_iMemOfs, _iMemOfsEnd})
      if (i >= 1 && i <= _memLst.get_n()) _memLst.get_rec(i)->_ofsFlg = 0;
    return 0;
  }
  if (!_iMemOfs && !_iMemOfsEnd) {
    Msg.info("Offsets of a member that was not made, ignored");
    return 0;
  }
  const long double f = get_SCADunitFac(SUF_LEN);
  const cardFields flds;
  long double v[6];
  int given = 0;
  for (int k = 0; k < 6; ++k)
    given += rd_real(line, SACS_MEMOFS[OFS_AX + k], &v[k], 0, RULE_NONE, 0, f);
  if (!given || flds.refused()) {
    if (!flds.refused()) Msg.warn("Missing member offset values");
    for (int i : {_iMemOfs, _iMemOfsEnd})
      if (i >= 1 && i <= _memLst.get_n()) _memLst.get_rec(i)->_ofsFlg = 0;
    return 0;
  }
  for (int e = 0; e < 2; ++e) {
    int i = e ? _iMemOfsEnd : _iMemOfs;
    if (i < 1 || i > _memLst.get_n()) continue;
    memberStruct* m = _memLst.get_rec(i);
    point p(v[3 * e], v[3 * e + 1], v[3 * e + 2]);
    point& glb = e ? m->_ofsGlbB : m->_ofsGlbA;
    point& loc = e ? m->_ofsLocB : m->_ofsLocA;
    glb = loc = p;
    if (m->_ofsFlg == 1) rotT_memVec(i, loc);
    if (m->_ofsFlg == 2) rot_memVec(i, glb);
    if (!m->_ofsFlg) m->_ofsFlg = 1;
  }
  return 1;
}

// ------------------------------------------------------------------------------ plates

// PLATE (SACS_PLATE): a plate of three or four joints; a blank name is "_<number>".
int Model::scan_SCADplate(const char* line) {
  const cardCol* P = SACS_PLATE;
  const int ft = file_type(this);
  _memRec.reset(1);
  memberStruct& m = _memRec;
  char nm[NAME_LEN] = "";
  if (!rd_recName(line, P[PLA_NAME], nm, 0)) fmt_name(nm, "_%d", _memLst.get_n() + 1);
  int n = 0;
  for (int k = PLA_J1; k <= PLA_J4; ++k) {
    char j[NAME_LEN] = "";
    if (rd_recName(line, P[k], j, 0)) set_name(m._sJoi[n++], j);
  }
  Msg.set_iCol(P[PLA_J1].c1 - 1);
  if (n < 3) {
    Msg.warnf("Plate {%s} with %d joint%s, not made", nm, n, n == 1 ? "" : "s");
    return 0;
  }
  char gn[NAME_LEN] = "";
  rd_recName(line, P[PLA_GRP], gn, 1);
  int iGrp = gn[0] ? _grpLst.find(gn) : 0;
  if (!iGrp) {
    // Group 0 has no section: the plate could take no thickness from it.
    Msg.set_iCol(P[PLA_GRP].c1 - 1);
    Msg.errf("Unknown group {%s}", gn);
    set_exitFlag(EXIT_CARD);
    return 0;
  }
  const groupStruct* g = _grpLst.get_rec(iGrp);
  m._iGrp = iGrp;
  set_name(m._sGrp, gn);
  set_name(m._name, nm);
  m._autoNme = 0;
  long double t = 0;
  const cardFields flds;
  // Blank or 0: the group's thickness; below 0, said, and the group's put in its place.
  rd_real(line, P[PLA_THK], &t, 0, RULE_NOTNEG, 0, ft == FT_SACS ? 0.01L : 0.001L);
  if (flds.refused()) return 0;
  if (t < 0) set_exitFlag(EXIT_CARD);
  if (t <= 0) t = g->_iSecPro ? _secProLst.get_rec(g->_iSecPro)->_plaThk : 0;
  m._plaThk = t;
  m._nJoi = n;
  if (!add_newMem()) {
    set_exitFlag(EXIT_CARD);
    return 0;
  }
  return 1;
}

// ------------------------------------------------------------------------------ reports

int Model::do_SCADoptions() {
  if (!_inpDocPtr) return 0;
  chk_orderOnce(this);
  const UlkLisHooks& h = get_ulkLisHooks();
  int any = 0;
  for (int k = 0; k < 8; ++k) any |= _repFlg[k];
  if (!any) return 1;
  chk_curLoa();
  cal_maxLoa();
  auto missing = [](const char* what) {
    Msg.errf("%s not run: the report is not built yet", what);
  };
  Msg.set_iLin(-1);
  if (_repFlg[0]) {
    if (h.lis_joi && h.lis_mem) {
      h.lis_joi(this, CM_LISTJOICOORD);
      h.lis_mem(this, CM_LISTMEMINC);
    } else {
      missing("List Joint Coordinates");
    }
  }
  if (_repFlg[1]) {
    const char* sel = get_envVar("LISJOIDIS");
    if (is_batchRun() && sel && *sel) {
      _joiLst.clr_selected();
      char buf[LINE_LEN];
      mystrcpy(buf, sel, LINE_LEN);
      for (char* w = std::strtok(buf, " ,;"); w; w = std::strtok(nullptr, " ,;")) {
        int all = !mystrnicmp(w, "ALL", 3);
        size_t n = std::strlen(w);
        int pat = n && w[n - 1] == '*';
        for (int i = 1; i <= _joiLst.get_n(); ++i) {
          const char* j = _joiLst.get_name(i);
          if (all || (pat ? !std::strncmp(j, w, n - 1) : !std::strcmp(j, w)))
            if (!_joiLst.selected(i)) _joiLst.set_selected(i, 1);
        }
      }
    }
    if (h.lis_joiDis)
      h.lis_joiDis(this);
    else
      missing("List Joint Displacements");
  }
  if (_repFlg[2]) {
    _lisMode = LIS_DETAIL;
    if (h.lis_memStr)
      h.lis_memStr(this);
    else
      missing("List Member Stress");
  }
  if (_repFlg[3] || _repFlg[4] || _repFlg[5]) {
    _lisMode = LIS_DETAIL;
    if (h.lis_mem_UC)
      h.lis_mem_UC(this);
    else
      missing("List Member UC");
  }
  if (_repFlg[6]) {
    _lisMode = LIS_DETAIL;
    if (h.lis_memFor)
      h.lis_memFor(this);
    else
      missing("List Member Forces");
  }
  if (_repFlg[7]) {
    if (h.lis_supRea)
      h.lis_supRea(this);
    else
      missing("List Support Reactions");
  }
  return 1;
}
