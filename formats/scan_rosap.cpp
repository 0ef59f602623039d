// The ROSAP reader: one ordered card per scan step; joints (310), beam materials (421), beam
// sections (422) and members (424) are read, the other cards of the order are named as not read.
#include <cmath>
#include <cstdio>
#include <cstring>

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

// The columns of the cards read, first and last of each field (1-based, as the tables above
// each reader give them).
constexpr int JOI_C_NAME = 5, JOI_C_NAME_END = 10;
constexpr int JOI_C_CODE = 21, JOI_C_CODE_END = 23;
constexpr int JOI_C_X = 25, JOI_C_X_END = 32;  // y and z follow, JOI_C_STEP columns on
constexpr int JOI_C_STEP = 8;
constexpr int JOI_C_REF = 25, JOI_C_REF_END = 30;
constexpr int JOI_C_DIST = 58, JOI_C_DIST_END = 64;

constexpr int MAT_C_NAME = 5, MAT_C_NAME_END = 7;
constexpr int MAT_C_E = 9, MAT_C_E_END = 16;
constexpr int MAT_C_NU = 17, MAT_C_NU_END = 24;
constexpr int MAT_C_RHO = 25, MAT_C_RHO_END = 32;
constexpr int MAT_C_FY = 33, MAT_C_FY_END = 40;
constexpr int MAT_C_CHK = 65, MAT_C_CHK_END = 72;

constexpr int SEC_C_NAME = 5, SEC_C_NAME_END = 10;
constexpr int SEC_C_SHAPE = 13;
constexpr int SEC_C_DIM = 15, SEC_C_DIM_END = 20;  // the others follow, SEC_C_STEP columns on
constexpr int SEC_C_STEP = 6;

constexpr int MEM_C_NAME = 5, MEM_C_NAME_END = 9;
constexpr int MEM_C_JOIA = 11, MEM_C_JOIA_END = 16;
constexpr int MEM_C_JOIB = 19, MEM_C_JOIB_END = 24;
constexpr int MEM_C_MAT = 48, MEM_C_MAT_END = 50;
constexpr int MEM_C_SEC = 53, MEM_C_SEC_END = 58;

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

// A section dimension in mm, required and > 0; m in out.
int rd_dim(const char* line, int c1, int c2, long double* out) {
  if (!rd_real(line, c1, c2, out, 1, RULE_NONE, 0, 0.001L)) return 0;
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

}  // namespace

int Model::scan_ROSAPcard() {
  chk_cardsOnce();
  char line[LINE_LEN];
  int n = 0;
  if (!next_card(line, &n)) return 0;
  if (rep_tabCard(_inpDocPtr, n)) return 0;

  // A joint, material, section or member not made leaves a model that is not the file's.
  auto made = [](int r) {
    if (!r) set_exitFlag(EXIT_CARD);
    return r;
  };
  if (is_card(ROSAP_JOINT, line, n)) return made(scan_ROSAPjoi(line));
  if (is_card(ROSAP_MAT, line, n)) return made(scan_ROSAPmat(line));
  if (is_card(ROSAP_SEC, line, n)) return made(scan_ROSAPsec(line));
  if (is_card(ROSAP_MEM, line, n)) return made(scan_ROSAPmem(line));
  if (is_card(ROSAP_SUP, line, n)) return scanROSAPsupMem();
  for (const char* c : {ROSAP_PLAMAT, ROSAP_PLASEC, ROSAP_PLAMEM})
    if (is_card(c, line, n)) {
      std::snprintf(msgBuf, MSGBUF_LEN, "ROSAP plate card {%s} not implemented", c);
      Msg.info(nullptr, nullptr, 1);
      return 1;
    }
  if (is_card(ROSAP_LOA, line, n) || is_card(ROSAP_LOAJOI, line, n)) return scanROSAPbasicLoa();
  if (is_card(ROSAP_COMB, line, n) || is_card(ROSAP_COMBFAC, line, n)) return scan_ROSAP_loaComb();
  return 0;
}

int Model::scanROSAPsupMem() {
  Msg.info("Model::scanROSAPsupMem not implemented", nullptr, 1);
  return 1;
}

int Model::scanROSAPbasicLoa() {
  Msg.info("Model::scanROSAPbasicLoa not implemented", nullptr, 1);
  return 1;
}

int Model::scan_ROSAP_loaComb() {
  Msg.info("Model::scan_ROSAP_loaComb not implemented", nullptr, 1);
  return 1;
}

// ------------------------------------------------------------------------------ joints

// 310, a joint: by its coordinates, or (with an offset code) at a distance from another joint.
//   field           columns              unit  default
//   code             1-3                 310
//   name             5-10
//   offset code     21-23                XDI, YDI, ZDI   coordinates
//   x, y, z         25-32, 33-40, 41-48  m     required (blank: 0, warned)
//   with a code:
//   reference joint 25-30
//   distance        58-64                m     required
int Model::scan_ROSAPjoi(const char* line) {
  char nm[NAME_LEN] = "";
  if (!rd_recName(line, JOI_C_NAME, JOI_C_NAME_END, nm, 1)) return 0;
  char code[NAME_LEN] = "";
  rd_name(line, JOI_C_CODE, JOI_C_CODE_END, code, 0);
  const int ofs = std::strlen(code) == 3 && std::strstr("XDIYDIZDI", code);
  _joiRec.reset(0);
  if (!ofs) {
    long double c[3];
    for (int k = 0; k < 3; ++k)
      if (!rd_coord(line, JOI_C_X + JOI_C_STEP * k, JOI_C_X_END + JOI_C_STEP * k, &c[k])) return 0;
    _joiRec.set(nm, c[0], c[1], c[2]);
  } else {
    // A joint at a distance along one axis from another joint; without both, no place.
    char ref[NAME_LEN] = "";
    long double d = 0;
    if (!rd_recName(line, JOI_C_REF, JOI_C_REF_END, ref, 0) ||
        is_blankCol(line, JOI_C_DIST, JOI_C_DIST_END) ||
        !rd_real(line, JOI_C_DIST, JOI_C_DIST_END, &d, 2, RULE_NONE, 0, 1)) {
      bad_joint(line);
      return 0;
    }
    int i = _joiLst.find(ref);
    if (!i) {
      Msg.set_iCol(JOI_C_REF - 1);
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
      Msg.set_iCol(JOI_C_CODE - 1);
      Msg.warn("unknown code");
    }
  }
  _joiRec._iBlc = get_iCurBlc();
  return add_newJoi();
}

// ------------------------------------------------------------------------------ materials

// 421, a beam material; a repeated name gets a letter (ST, ST_a, ST_b, ...).
//   field      columns  unit   default
//   code        1-3     421
//   name        5-7
//   E           9-16    MPa    2.1e5
//   nu         17-24           0.3
//   density    25-32    kg/m3  7849
//   Fy         33-40    MPa    235
//   check      65-72           0 (the writer's ROSAP_MATCHK; checked as a number only)
int Model::scan_ROSAPmat(const char* line) {
  long double chk = 0, E = 0, nu = 0, rho = 0, Fy = 0;
  char nm[NAME_LEN] = "";
  // Every field must be a number when given; a blank one takes its default.
  int ok = rd_realOpt(line, MAT_C_CHK, MAT_C_CHK_END, &chk, RULE_NOTNEG, 0, 1);
  ok &= rd_recName(line, MAT_C_NAME, MAT_C_NAME_END, nm, 1);
  ok &= rd_realOpt(line, MAT_C_E, MAT_C_E_END, &E, RULE_POS, 2.1e11L, 1e6L);
  ok &= rd_realOpt(line, MAT_C_NU, MAT_C_NU_END, &nu, RULE_POS, 0.3L, 1);
  ok &= rd_realOpt(line, MAT_C_RHO, MAT_C_RHO_END, &rho, RULE_NOTNEG, 7849.0L, 1);
  ok &= rd_realOpt(line, MAT_C_FY, MAT_C_FY_END, &Fy, RULE_POS, 2.35e8L, 1e6L);
  if (!ok) {
    Msg.set_iCol(0);
    Msg.warn("ROSAP material card refused");
    return 0;
  }
  // A repeated name gets a letter: ST, ST_a, ST_b, ...
  char name[NAME_LEN];
  set_name(name, nm);
  if (_matLst.find(name)) {
    char base[NAME_LEN];
    set_name(base, nm);
    char c = 'a';
    do {
      std::snprintf(name, NAME_LEN, "%.*s_%c", NAME_LEN - 3, base, c);
    } while (_matLst.find(name) && c++ < 'z');
  }
  chk_matRange(E, nu, Fy, {MAT_C_E, MAT_C_NU, MAT_C_FY}, 0);
  materialStruct& r = _matRec;
  set_name(r._name, name);
  r._matTyp = 0;
  r._E = E, r._nu = nu, r._density = rho, r._Fy = Fy;
  r._G = 0.5L * E / chk_div(1 + nu);
  r._more[0] = r._more[1] = 0;
  r._selected = 0;
  int pos = 0;
  if (_matLst.find(r._name, &pos)) {
    Msg.warnf("Duplicate material {%s}, ignored", r._name);
    return 0;
  }
  return _matLst.add(r, pos);
}

// ------------------------------------------------------------------------------ sections

// 422, a beam section (pipe or wide flange).
//   field             columns                     unit  default
//   code               1-3                        422
//   name               5-10
//   shape             13                          P (pipe), I (wide flange)
//   pipe: OD, WT      15-20, 21-26                mm    required, > 0
//   I: d, tw, bf, tf  15-20, 21-26, 27-32, 33-38  mm    required, > 0
int Model::scan_ROSAPsec(const char* line) {
  _secProRec.reset(FT_ROSAP);
  secProStruct& s = _secProRec;
  char nm[NAME_LEN] = "", typ[NAME_LEN] = "";
  if (!rd_recName(line, SEC_C_NAME, SEC_C_NAME_END, nm, 1) ||
      !rd_name(line, SEC_C_SHAPE, SEC_C_SHAPE, typ, 1))
    return 0;
  set_name(s._name, nm);
  long double v[4];
  // Dimension k of the card, in m.
  auto dim = [&](int k) {
    return rd_dim(line, SEC_C_DIM + SEC_C_STEP * k, SEC_C_DIM_END + SEC_C_STEP * k, &v[k]);
  };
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
    if (!chk_pipeWall(v[0], v[1], SEC_C_DIM + SEC_C_STEP, SEC_C_DIM_END + SEC_C_STEP)) return 0;
    set_name(s._sType, "pipe");
    s.set_type(SEC_PIPE);
    s._pipBlk.set(v[0], v[1]);
  } else {
    Msg.set_iCol(SEC_C_SHAPE - 1);
    Msg.warnf("ROSAP beam section type {%c} not implemented", typ[0]);
    return 0;
  }
  s.set_prismatic(0);
  return add_secPro(1, 1);
}

// ------------------------------------------------------------------------------ members

// 424, a beam member between two joints.
//   field        columns         unit  default
//   code          1-3            424
//   name          5-9
//   joints A, B  11-16, 19-24
//   material     48-50                 required, a 421 card's
//   section      53-58                 required
int Model::scan_ROSAPmem(const char* line) {
  _memRec.reset(1);
  memberStruct& m = _memRec;
  char nm[NAME_LEN] = "", a[NAME_LEN] = "", b[NAME_LEN] = "", mat[NAME_LEN] = "",
       sec[NAME_LEN] = "";
  int ok = rd_recName(line, MEM_C_NAME, MEM_C_NAME_END, nm, 1);
  ok &= rd_recName(line, MEM_C_JOIA, MEM_C_JOIA_END, a, 1);
  ok &= rd_recName(line, MEM_C_JOIB, MEM_C_JOIB_END, b, 1);
  ok &= rd_recName(line, MEM_C_MAT, MEM_C_MAT_END, mat, 1);
  ok &= rd_recName(line, MEM_C_SEC, MEM_C_SEC_END, sec, 1);
  if (!ok) return 0;
  // An unknown material would silently become the default one.
  if (!_matLst.find(mat)) {
    Msg.set_iCol(MEM_C_MAT - 1);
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
