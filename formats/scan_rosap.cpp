// The ROSAP reader: one ordered card per scan step; joints (310), beam materials (421), beam
// sections (422) and members (424) are read, the other cards of the order are named as not read.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "formats/cardFields.h"
#include "formats/cardFile.h"
#include "formats/inpLine.h"
#include "formats/matRange.h"
#include "formats/rosapCodes.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/myMath.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"

namespace {

void set_name(char* dst, const char* src) {
  std::snprintf(dst, NAME_LEN, "%.*s", NAME_LEN - 1, src ? src : "");
}

void bad_joint(const char* line) {
  Msg.set_iCol(0);
  Msg.warnf("Unrecognized ROSAP joint data {%s}", line);
}

// The least section dimension, m: the product of two (an area) is still above ZERO_TOL, which
// the section's properties divide by.
constexpr long double DIM_MIN = 1e-50L;

// A section dimension in mm, required, > 0 and at most 1000 m; m in out.
int rd_dim(const char* line, int c1, int c2, long double* out) {
  if (!rd_real(line, c1, c2, out, 1, RULE_NONE, 0, 0.001L)) return 0;
  if (*out > SEC_DIM_MAX) return chk_cardDim(*out, c1, c2);
  if (*out > DIM_MIN) return 1;
  Msg.set_iCol(c1 - 1);
  if (*out > ZERO_TOL)
    std::snprintf(msgBuf, MSGBUF_LEN, "Section dimension at column [%d..%d] must be > %.0e mm", c1,
                  c2, static_cast<double>(DIM_MIN * 1000));
  else
    std::snprintf(msgBuf, MSGBUF_LEN, "Section dimension at column [%d..%d] must be > 0", c1, c2);
  Msg.warn();
  return 0;
}

// A pipe's wall that leaves the bore its outer diameter in the arithmetic: the ring would have
// no area. 1 when the wall (columns c1..c2) is thick enough.
int chk_pipeWall(long double od, long double wt, int c1, int c2) {
  if (od - 2 * wt < od) return 1;
  Msg.set_iCol(c1 - 1);
  Msg.warnf("Pipe wall at column [%d..%d] too thin for its diameter", c1, c2);
  return 0;
}

// The cards of the order this reader does not read, counted over a scan and said once per
// card with their number when the scan ends: supports, plates and loads lost from the model.
struct Unread {
  const char* card;
  const char* what;
};
const Unread unread[] = {{ROSAP_SUP, "supports"},           {ROSAP_PLAMAT, "plate materials"},
                         {ROSAP_PLASEC, "plate sections"},  {ROSAP_PLAMEM, "plates"},
                         {ROSAP_LOA, "loads"},              {ROSAP_LOAJOI, "joint loads"},
                         {ROSAP_COMB, "load combinations"}, {ROSAP_COMBFAC, "combination factors"}};

}  // namespace

int Model::scan_ROSAPcard() {
  if (!_cardChk) {
    const int nWar = Msg.get_nWar();
    chk_cardsOnce();
    // Each card the order leaves out with a warning is data lost (control cards are notes).
    if (Msg.get_nWar() > nWar) set_exitFlag(EXIT_CARD);
  }
  if (!_inpDocPtr || _iLin >= idxOrdr.nelm()) return 0;
  char line[LINE_LEN];
  int n = 0;
  return next_card(line, &n) ? scan_ROSAPone(line, n) : 0;
}

int Model::scan_ROSAPone(const char* line, int n) {
  rep_tabCard(_inpDocPtr, n);

  // A joint, material, section or member not made leaves a model that is not the file's.
  auto made = [](int r) {
    if (!r) set_exitFlag(EXIT_CARD);
    return r;
  };
  if (is_card(ROSAP_JOINT, line, n)) return made(scan_ROSAPjoi(line));
  if (is_card(ROSAP_MAT, line, n)) return made(scan_ROSAPmat(line));
  if (is_card(ROSAP_SEC, line, n)) return made(scan_ROSAPsec(line));
  if (is_card(ROSAP_MEM, line, n)) return made(scan_ROSAPmem(line));
  for (const Unread& u : unread)
    if (is_card(u.card, line, n)) {
      _notTaken.count(std::string("Card {") + u.card + "} not read (" + u.what + "): ",
                      " in the file", n);
      return 1;
    }
  return 0;
}

// ------------------------------------------------------------------------------ joints

// 310, a joint: by its coordinates (ROSAP_310; blank: 0, warned), or with an offset code at a
// distance from another joint (ROSAP_310OFS, both required).
int Model::scan_ROSAPjoi(const char* line) {
  const cardCol *J = ROSAP_310, *O = ROSAP_310OFS;
  char nm[NAME_LEN] = "";
  if (!rd_recName(line, J[R310_NAME], nm, 1)) return 0;
  char code[NAME_LEN] = "";
  rd_name(line, J[R310_CODE], code, 0);
  const int ofs = std::strlen(code) == 3 && std::strstr("XDIYDIZDI", code);
  _joiRec.reset(0);
  if (!ofs) {
    long double c[3];
    for (int k = 0; k < 3; ++k)
      if (!rd_coord(line, J[R310_X + k].c1, J[R310_X + k].c2, &c[k])) return 0;
    _joiRec.set(nm, c[0], c[1], c[2]);
  } else {
    // A joint at a distance along one axis from another joint; without both, no place.
    char ref[NAME_LEN] = "";
    long double d = 0;
    if (!rd_recName(line, O[R310_REF], ref, 0) ||
        is_blankCol(line, O[R310_DIST].c1, O[R310_DIST].c2) ||
        !rd_real(line, O[R310_DIST], &d, 2, RULE_NONE, 0, 1)) {
      bad_joint(line);
      return 0;
    }
    int i = _joiLst.find(ref);
    if (!i) {
      Msg.set_iCol(O[R310_REF].c1 - 1);
      Msg.warnf("Referring to unknown joint {%s}, data ignored", ref);
      return 0;
    }
    const jointStruct* r = _joiLst.get_rec(i);
    _joiRec.set(nm, r->_x, r->_y, r->_z);
    if (!std::strcmp(code, "XDI")) {
      _joiRec._x += d;
    } else if (!std::strcmp(code, "YDI")) {
      _joiRec._y += d;
    } else if (!std::strcmp(code, "ZDI")) {
      _joiRec._z += d;
    } else {
      Msg.set_iCol(J[R310_CODE].c1 - 1);
      Msg.warn("unknown code");
    }
  }
  _joiRec._iBlc = get_iCurBlc();
  return add_newJoi();
}

// ------------------------------------------------------------------------------ materials

// 421, a beam material (ROSAP_421). Blank:
// E 2.1e5, nu 0.3, density 7849, Fy 235, check 0 (the writer's ROSAP_MATCHK; checked as a
// number only).
int Model::scan_ROSAPmat(const char* line) {
  const cardCol* M = ROSAP_421;
  long double chk = 0, E = 0, nu = 0, rho = 0, Fy = 0;
  char nm[NAME_LEN] = "";
  // Every field must be a number when given; a blank one takes its default.
  auto opt = [line](const cardCol& f, long double* out, int rule, long double def,
                    long double scale) {
    return rd_realOpt(line, f.c1, f.c2, out, rule, def, scale);
  };
  const cardFields flds;
  int ok = opt(M[R421_CHK], &chk, RULE_NOTNEG, 0, 1);
  ok &= rd_recName(line, M[R421_NAME], nm, 1);
  // A value below 0 replaced by the default is counted; a 0 is warned as replaced.
  rd_realDef(line, M[R421_E], &E, 2.1e11L, 1e6L, zeroIs::WARNED);
  rd_realDef(line, M[R421_NU], &nu, 0.3L, 1, zeroIs::WARNED);
  ok &= opt(M[R421_RHO], &rho, RULE_NOTNEG, 7849.0L, 1);
  rd_realDef(line, M[R421_FY], &Fy, 2.35e8L, 1e6L, zeroIs::WARNED);
  if (!ok || flds.refused()) {
    Msg.set_iCol(0);
    Msg.warn("ROSAP material card refused");
    return 0;
  }
  chk_matRange(E, nu, Fy, {M[R421_E].c1, M[R421_NU].c1, M[R421_FY].c1}, 0);
  materialStruct& r = _matRec;
  set_name(r._name, nm);
  r._matTyp = 0;
  r._E = E, r._nu = nu, r._density = rho, r._Fy = Fy;
  r._G = 0.5L * E / chk_div(1 + nu);
  r._more[0] = r._more[1] = 0;
  r._selected = 0;
  int pos = 0;
  if (int hit = _matLst.find(r._name, &pos)) {
    Msg.set_iCol(M[R421_NAME].c1 - 1);
    return rep_dupRec("material", r._name, _matLst.get_rec(hit)->equals(r));
  }
  return _matLst.add(r, pos);
}

// ------------------------------------------------------------------------------ sections

// 422, a beam section (ROSAP_422): a pipe (P) of OD, WT, or a wide flange (I) of d, tw, bf,
// tf; each required and > 0.
int Model::scan_ROSAPsec(const char* line) {
  const cardCol* S = ROSAP_422;
  _secProRec.reset(FT_ROSAP);
  secProStruct& s = _secProRec;
  char nm[NAME_LEN] = "", typ[NAME_LEN] = "";
  if (!rd_recName(line, S[R422_NAME], nm, 1) || !rd_name(line, S[R422_SHAPE], typ, 1)) return 0;
  set_name(s._name, nm);
  long double v[4];
  // Dimension k of the card, in m.
  auto dim = [&](int k) { return rd_dim(line, S[R422_D1 + k].c1, S[R422_D1 + k].c2, &v[k]); };
  if (typ[0] == 'I') {
    for (int k = 0; k < 4; ++k)
      if (!dim(k)) return 0;
    set_name(s._sType, "wflange");
    s.set_type(SEC_WFLANGE);
    secWfl& w = s._wflBlk;
    w._d = v[0], w._tw = v[1], w._bf = w._bf2 = v[2], w._tf = w._tf2 = v[3], w._r = 0;
  } else if (typ[0] == 'P') {
    for (int k = 0; k < 2; ++k)
      if (!dim(k)) return 0;
    if (!chk_pipeWall(v[0], v[1], S[R422_D2].c1, S[R422_D2].c2)) return 0;
    set_name(s._sType, "pipe");
    s.set_type(SEC_PIPE);
    s._pipBlk.set(v[0], v[1]);
  } else {
    Msg.set_iCol(S[R422_SHAPE].c1 - 1);
    Msg.warnf("ROSAP beam section type {%c} not implemented", typ[0]);
    return 0;
  }
  s.set_prismatic(0);
  return add_secPro(1, 1);
}

// ------------------------------------------------------------------------------ members

// 424, a beam member between two joints (ROSAP_424); the material a 421 card's, both required.
int Model::scan_ROSAPmem(const char* line) {
  const cardCol* M = ROSAP_424;
  _memRec.reset(1);
  memberStruct& m = _memRec;
  char nm[NAME_LEN] = "", a[NAME_LEN] = "", b[NAME_LEN] = "", mat[NAME_LEN] = "",
       sec[NAME_LEN] = "";
  int ok = rd_recName(line, M[R424_NAME], nm, 1);
  ok &= rd_recName(line, M[R424_A], a, 1);
  ok &= rd_recName(line, M[R424_B], b, 1);
  ok &= rd_recName(line, M[R424_MAT], mat, 1);
  ok &= rd_recName(line, M[R424_SEC], sec, 1);
  if (!ok) return 0;
  // An unknown material would silently become the default one.
  if (!_matLst.find(mat)) {
    Msg.set_iCol(M[R424_MAT].c1 - 1);
    Msg.warnf("Unknown material {%s}", mat);
    return 0;
  }
  set_name(m._name, nm);
  set_name(m._sJoi[0], a);
  set_name(m._sJoi[1], b);
  set_name(m._sMat, mat);
  set_name(m._sSecPro, sec);
  m._nJoi = 2;
  Msg.set_iCol(0);
  return add_newMem();
}
