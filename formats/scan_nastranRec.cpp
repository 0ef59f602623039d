// The bulk-data records the FEMAP/NASTRAN reader takes, small fixed fields of 8 columns:
// GRID, SPC, SPC1, MAT1, PSHELL, PSOLID, CQUAD4, CTRIA3, CTETRA and FORCE. Lengths are read in
// the file's guessed unit, forces in N; the model keeps SI.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "formats/cardFields.h"
#include "formats/matRange.h"
#include "formats/nastranBulk.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/myMath.h"
#include "foundation/onceFlags.h"
#include "foundation/paramStack.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"

using namespace bulkFld;

namespace {

void set_name(char* dst, const char* src) {
  std::snprintf(dst, NAME_LEN, "%.*s", NAME_LEN - 1, src ? src : "");
}

// 1 when field k is blank or the integer 0 (the basic coordinate system); txt gets its text.
int is_zeroFld(const char* line, int k, char* txt) {
  txt[0] = 0;
  if (!rd_name(line, fc1(k), fc2(k), txt, 0)) return 1;
  char* end = nullptr;
  long v = std::strtol(txt, &end, 10);
  return end && !*end && v == 0;
}

// Fixity bits of the component digits of field k (1 Fx .. 6 Mz); -1 blank, 0 invalid (reported).
int rd_comp(const char* line, int k, int* mask, char* txt) {
  *mask = 0;
  if (!rd_name(line, fc1(k), fc2(k), txt, 0)) return -1;
  for (const char* p = txt; *p; ++p) {
    if (*p < '1' || *p > '6') {
      Msg.set_iCol(fc1(k) - 1);
      Msg.warnf("Invalid components {%s}", txt);
      *mask = 0;
      return 0;
    }
    *mask |= 1 << (*p - '1');
  }
  return 1;
}

// A record's id of columns c1..c2, as rd_recName; an id below 0 is no id of the file's (a sign
// would otherwise be a part of the name): refused at its field and counted.
int rd_id(const char* line, int c1, int c2, char* out, int report) {
  if (!rd_recName(line, c1, c2, out, report)) return 0;
  if (out[0] != '-') return 1;
  refuse_field("id", line, strLen(line), c1, c2);
  set_exitFlag(EXIT_CARD);
  out[0] = 0;
  return 0;
}

// 1 when txt is a whole integer, its value in v.
int to_long(const char* txt, long* v) {
  char* end = nullptr;
  *v = std::strtol(txt, &end, 10);
  return end && end != txt && !*end;
}

}  // namespace

// ------------------------------------------------------------------------------ GRID

// GRID, a grid point (joint).
//   field  name        columns  unit              default
//   1      GRID         1-8
//   2      ID           9-16
//   3      CP          17-24    coordinate system  0 (basic; another is warned, basic taken)
//   4-6    X1, X2, X3  25-48    file's length      required (blank: 0, warned)
//   7      CD          49-56    coordinate system  0 (as CP)
//   8      PS          57-64    components 1-6     free
int Model::scan_FEMAPgrid(const char* line) {
  char nm[NAME_LEN] = "", txt[NAME_LEN];
  if (!rd_id(line, fc1(GRID_ID), fc2(GRID_ID), nm, 1)) return 0;
  long double c[3];
  for (int k = 0; k < 3; ++k)
    if (!rd_coord(line, fc1(GRID_X1 + k), fc2(GRID_X1 + k), &c[k])) return 0;
  int fix = 0;
  if (!rd_comp(line, GRID_PS, &fix, txt)) return 0;
  for (int k : {GRID_CP, GRID_CD})
    if (!is_zeroFld(line, k, txt)) {
      Msg.set_iCol(fc1(k) - 1);
      Msg.warnf("Coordinate system %s {%s} of grid point {%s} not applied: basic taken",
                k == GRID_CP ? "CP" : "CD", txt, nm);
      // Coordinates or directions in another system than the file's.
      set_exitFlag(EXIT_CARD);
    }
  Msg.set_iCol(0);
  const long double f = chk_div(_fLen);
  _joiRec.reset(0);
  _joiRec.set(nm, c[0] / f, c[1] / f, c[2] / f);
  _joiRec._fix = fix;
  _joiRec._nMemCon = 0;
  _joiRec._mark = 0;
  _joiRec._flg[0] = 1;
  _joiRec._iBlc = get_iCurBlc();
  if (int hit = _joiLst.find(nm)) {
    const jointStruct* o = _joiLst.get_rec(hit);
    return rep_dupRec("grid point", nm, o->equals(_joiRec) && o->_fix == fix);
  }
  return add_newJoi();
}

// ------------------------------------------------------------------------------ SPC, SPC1

namespace {

// Adds the fixity bits to the named joint: supports of several records add up.
int add_fix(Model* m, const char* joint, int bits, const char* comp) {
  int j = m->_joiLst.find(joint);
  if (!j) {
    Msg.warnf("Failed to set fixity (%s) for joint {%s}", comp, joint);
    // A support of the file lost, whatever the record's other joints.
    set_exitFlag(EXIT_CARD);
    return 0;
  }
  m->_joiLst.get_rec(j)->_fix |= bits;
  return 1;
}

// SPC: pairs of grid point and components, each with an enforced displacement.
//   field  name        columns  unit            default
//   1      SPC          1-8
//   2      SID          9-16                    not read
//   3, 6   G1, G2      17-24, 41-48             G1 required
//   4, 7   C1, C2      25-32, 49-56  digits 1-6  required with its G
//   5, 8   D1, D2      33-40, 57-64  length      0 (another value is warned, not applied)
int read_SPC(Model* m, const char* line) {
  char comp[NAME_LEN] = "", nm[NAME_LEN] = "", txt[NAME_LEN] = "";
  int bits = 0, n = 0;
  for (int p = 0; p < 2; ++p) {
    const int kG = SPC_G1 + SPC_STEP * p, kC = SPC_C1 + SPC_STEP * p, kD = SPC_D1 + SPC_STEP * p;
    if (!rd_id(line, fc1(kG), fc2(kG), nm, p == 0)) continue;
    const int got = rd_comp(line, kC, &bits, comp);
    if (got < 0) {
      Msg.set_iCol(fc1(kC) - 1);
      Msg.warn("Missing components");
    }
    if (got <= 0) continue;
    if (!is_zeroFld(line, kD, txt)) {
      long double d = 0;
      if (!rd_real(line, fc1(kD), fc2(kD), &d, 0, RULE_NONE, 0, 1) || d != 0) {
        Msg.set_iCol(fc1(kD) - 1);
        Msg.warnf("Enforced displacement {%s} not applied", txt);
        set_exitFlag(EXIT_CARD);
      }
    }
    Msg.set_iCol(fc1(kG) - 1);
    n += add_fix(m, nm, bits, comp);
  }
  return n > 0;
}

// SPC1 in its THRU form: the grid points of a range of numbers that exist.
//   field  name  columns  default
//   4      G1    25-32    required, an integer <= G2
//   5      THRU  33-40
//   6      G2    41-48    required, an integer
int read_SPC1thru(Model* m, const char* line, int bits) {
  char a[NAME_LEN] = "", b[NAME_LEN] = "";
  long g1 = 0, g2 = 0;
  rd_name(line, fc1(SPC1_G1), fc2(SPC1_G1), a, 0);
  rd_name(line, fc1(SPC1_G2), fc2(SPC1_G2), b, 0);
  if (!to_long(a, &g1) || !to_long(b, &g2) || g1 > g2) {
    Msg.set_iCol(fc1(SPC1_G1) - 1);
    Msg.warnf("Invalid grid point range {%s THRU %s}", a, b);
    return 0;
  }
  // Points of the range need not exist; one pass over the joints finds those that do.
  int n = 0;
  for (int i = 1; i <= m->_joiLst.get_n(); ++i) {
    long v = 0;
    if (!to_long(m->_joiLst.get_name(i), &v) || v < g1 || v > g2) continue;
    m->_joiLst.get_rec(i)->_fix |= bits;
    ++n;
  }
  if (!n) {
    Msg.set_iCol(fc1(SPC1_G1) - 1);
    Msg.warnf("No grid point in {%s THRU %s}", a, b);
  }
  return n > 0;
}

// SPC1: one set of components for the grid points of the line, or for G1 THRU G2.
//   field  name      columns  unit        default
//   1      SPC1       1-8
//   2      SID        9-16                not read
//   3      C         17-24    digits 1-6  required
//   4-9    G1 ... G6 25-72                at least one
int read_SPC1(Model* m, const char* line) {
  char comp[NAME_LEN] = "", nm[NAME_LEN] = "";
  int bits = 0;
  const int got = rd_comp(line, SPC1_C, &bits, comp);
  if (got < 0) {
    Msg.set_iCol(fc1(SPC1_C) - 1);
    Msg.warn("Missing components");
  }
  if (got <= 0) return 0;
  char thru[NAME_LEN] = "";
  rd_name(line, fc1(SPC1_THRU), fc2(SPC1_THRU), thru, 0);
  if (!std::strcmp(strUpr(thru), "THRU")) return read_SPC1thru(m, line, bits);
  int n = 0, named = 0;
  for (int k = SPC1_G1; k <= SPC1_GLAST; ++k) {
    if (!rd_id(line, fc1(k), fc2(k), nm, 0)) continue;
    ++named;
    Msg.set_iCol(fc1(k) - 1);
    n += add_fix(m, nm, bits, comp);
  }
  if (!named) {
    Msg.set_iCol(fc1(SPC1_G1) - 1);
    Msg.warn("Missing grid point");
  }
  return n > 0;
}

}  // namespace

int Model::scan_FEMAPspc(const char* line) {
  if (std::strcmp(get_bulkLine(line).name, "SPC1")) return read_SPC(this, line);
  return read_SPC1(this, line);
}

// ------------------------------------------------------------------------------ MAT1

// MAT1, an isotropic material; of E, G and nu two give the third.
//   field  name  columns  unit                    default
//   1      MAT1   1-8
//   2      MID    9-16                            required
//   3      E     17-24    force / file's length^2  2.1e11 Pa
//   4      G     25-32    force / file's length^2  from E and nu (8.0e10 Pa)
//   5      NU    33-40                            from E and G (0.3)
//   6      RHO   41-48    file's mass / length^3   7850 kg/m3
int Model::scan_FEMAPmat(const char* line) {
  char nm[NAME_LEN] = "";
  if (!rd_id(line, fc1(MAT1_MID), fc2(MAT1_MID), nm, 0)) {
    Msg.set_iCol(fc1(MAT1_MID) - 1);
    Msg.warn("missing mterial name");
    return 0;
  }
  // Moduli in N per square of the file's length unit, density in its mass per cube (N, mm and
  // t, or N, m and kg): both to SI through the length factor.
  long double E = 0, G = 0, nu = 0, rho = 0;
  const int hasG = !is_blankCol(line, fc1(MAT1_G), fc2(MAT1_G));
  const int hasNu = !is_blankCol(line, fc1(MAT1_NU), fc2(MAT1_NU));
  int ok = rd_realOpt(line, fc1(MAT1_E), fc2(MAT1_E), &E, RULE_POS, 2.1e11L, _fLen2);
  ok &= rd_realOpt(line, fc1(MAT1_G), fc2(MAT1_G), &G, RULE_POS, 8.0e10L, _fLen2);
  ok &= rd_realOpt(line, fc1(MAT1_NU), fc2(MAT1_NU), &nu, RULE_POS, 0.3L, 1);
  ok &= rd_realOpt(line, fc1(MAT1_RHO), fc2(MAT1_RHO), &rho, RULE_POS, 7850.0L, _fLen4);
  if (!ok) {
    Msg.set_iCol(0);
    Msg.warnf("MAT1 {%s} refused", nm);
    return 0;
  }
  // Of E, G and nu two give the third.
  if (!hasG)
    G = 0.5L * E / chk_div(1 + nu);
  else if (!hasNu)
    nu = 0.5L * E / chk_div(G) - 1;
  chk_matRange(E, nu, UNDEF_REAL, {fc1(MAT1_E), fc1(hasNu ? MAT1_NU : MAT1_G), 0}, !hasNu);
  Msg.set_iCol(0);
  materialStruct& r = _matRec;
  set_name(r._name, nm);
  r._matTyp = ELE_PLATE;
  r._E = E, r._G = G, r._nu = nu, r._density = rho, r._Fy = 2.35e8L;
  r._more[0] = r._more[1] = 0;
  r._selected = 0;
  int pos = 0;
  if (int hit = _matLst.find(nm, &pos))
    return rep_dupRec("material", nm, _matLst.get_rec(hit)->equals(r));
  return _matLst.add(r, pos);
}

// ------------------------------------------------------------------------------ PSHELL, PSOLID

namespace {

// The section work record of a plate or solid property with its material; 0 when refused.
int add_prop(Model* m, const char* nm, const char* mat, const char* word, int type) {
  static_assert(PSHELL_MID == PSOLID_MID, "one material field for both properties");
  int iMat = m->_matLst.find(mat);
  if (!iMat) {
    Msg.set_iCol(fc1(PSHELL_MID) - 1);
    Msg.warnf("Unknown material {%s}", mat);
    // The property is made without the material the file names.
    set_exitFlag(EXIT_CARD);
  }
  secProStruct& s = m->_secProRec;
  set_name(s._name, nm);
  set_name(s._sType, word);
  s.set_type(type);
  s._iSecMat = iMat;
  s.set_prismatic(0);
  s._iBlc = m->get_iCurBlc();
  Msg.set_iCol(0);
  int pos = 0;
  if (int hit = m->_secProLst.find(s._name, &pos))
    return m->rep_dupRec("section", s._name, m->_secProLst.get_rec(hit)->equals(s));
  return m->_secProLst.add(s, pos);  // plate and solid properties need no calculation
}

}  // namespace

// PSHELL, a plate property: its material and thickness (which also tells the length unit).
//   field  name    columns  unit           default
//   1      PSHELL   1-8
//   2      PID      9-16                   required
//   3      MID1    17-24                   unknown: warned, no material
//   4      T       25-32    file's length  required, > 0
int Model::scan_FEMAPpshell(const char* line) {
  _secProRec.reset(FT_FEMAP);
  char nm[NAME_LEN] = "", mat[NAME_LEN] = "";
  long double t = 0;
  int ok = rd_id(line, fc1(PSHELL_PID), fc2(PSHELL_PID), nm, 0);
  rd_id(line, fc1(PSHELL_MID), fc2(PSHELL_MID), mat, 0);
  ok &= rd_real(line, fc1(PSHELL_T), fc2(PSHELL_T), &t, 2, RULE_NONE, 0, 1) && t > 0;
  if (!ok) {
    Msg.set_iCol(fc1(PSHELL_PID) - 1);
    Msg.warn("Missing PSHELL name or thickness");
    return 0;
  }
  _secProRec._plaThk = t / chk_div(_fLen);
  return add_prop(this, nm, mat, "plate", SEC_PLATE);
}

// PSOLID, a solid property: its material only.
//   field  name    columns  default
//   1      PSOLID   1-8
//   2      PID      9-16    required
//   3      MID     17-24    required
int Model::scan_FEMAPpsolid(const char* line) {
  _secProRec.reset(FT_FEMAP);
  char nm[NAME_LEN] = "", mat[NAME_LEN] = "";
  if (!rd_id(line, fc1(PSOLID_PID), fc2(PSOLID_PID), nm, 0) ||
      !rd_id(line, fc1(PSOLID_MID), fc2(PSOLID_MID), mat, 0)) {
    Msg.set_iCol(fc1(PSOLID_PID) - 1);
    Msg.warn("Missing PSOLID name or material");
    return 0;
  }
  return add_prop(this, nm, mat, "solid", SEC_TETRA);
}

// ------------------------------------------------------------------------------ elements

// CQUAD4, CTRIA3 and CTETRA, a plate of four or three grid points or a solid of ten.
//   field  name        columns  default
//   1      CQUAD4       1-8
//   2      EID          9-16    required
//   3      PID         17-24    required, a PSHELL's or PSOLID's
//   4-7    G1 ... G4   25-56    CQUAD4: four (or three); CTRIA3: G1-G3 (field 7 an angle)
//   4-9    G1 ... G6   25-72    CTETRA, with G7-G10 in fields 2-5 of its continuation
int Model::scan_FEMAPelem(const char* line, int iLin) {
  const bulkLine b = get_bulkLine(line);
  const int tet = !std::strcmp(b.name, "CTETRA"), tri = !std::strcmp(b.name, "CTRIA3");
  _memRec.reset(1);
  memberStruct& m = _memRec;
  char nm[NAME_LEN] = "", pid[NAME_LEN] = "", g[NAME_LEN];
  if (!rd_id(line, fc1(ELEM_EID), fc2(ELEM_EID), nm, 0) ||
      !rd_id(line, fc1(ELEM_PID), fc2(ELEM_PID), pid, 0)) {
    Msg.set_iCol(fc1(ELEM_EID) - 1);
    Msg.warn("Missing name or section");
    return 0;
  }
  // CTRIA3 has three grid points (field 6 is an angle), CQUAD4 four, CTETRA six and four more
  // on its continuation; blank fields are passed over.
  int n = 0;
  const int nF = tri ? 3 : tet ? 6 : 4;
  for (int k = ELEM_G1; k < ELEM_G1 + nF; ++k)
    if (rd_id(line, fc1(k), fc2(k), g, 0)) set_name(m._sJoi[n++], g);
  if (tet) {
    txtDoc* d = _inpDocPtr;
    int j = iLin + 1;
    while (j < d->get_nLin() && get_bulkLine(d->get_sLin(j)).kind == BULK_NONE) ++j;
    const char* c = j < d->get_nLin() ? d->get_sLin(j) : nullptr;
    if (c && get_bulkLine(c).kind == BULK_CONT && (c[0] == '+' || c[0] == ' ')) {
      Msg.set_iLin(j);
      for (int k = TETRA_CONT_G7; k <= TETRA_CONT_G10; ++k)
        if (rd_id(c, fc1(k), fc2(k), g, 0)) set_name(m._sJoi[n++], g);
      Msg.set_iLin(iLin);
    }
  }
  const int need = tet ? 10 : tri ? 3 : 4;
  if (n != need && !(n == 3 && !tet)) {
    Msg.set_iCol(fc1(ELEM_G1) - 1);
    Msg.warnf("%s {%s} with %d grid points refused", b.name, nm, n);
    return 0;
  }
  int iSec = _secProLst.find(pid);
  if (!iSec) {
    Msg.set_iCol(fc1(ELEM_PID) - 1);
    Msg.warnf("Unknown section property {%s}", pid);
    return 0;
  }
  Msg.set_iCol(0);
  const secProStruct* s = _secProLst.get_rec(iSec);
  set_name(m._name, nm);
  set_name(m._sSecPro, s->_name);
  m._iSecPro = iSec;
  if (s->_iSecMat >= 1 && s->_iSecMat <= _matLst.get_n()) {
    m._iMat = s->_iSecMat;
    set_name(m._sMat, _matLst.get_name(s->_iSecMat));
  }
  if (n <= 4) m._plaThk = s->_plaThk;
  if (tet && once(OnceFlag::NASTRAN_TETRA))
    Msg.info("CTETRA section props not implemented", nullptr, 1);
  m._nJoi = n;
  if (!add_newMem()) {
    set_exitFlag(EXIT_CARD);
    return 0;
  }
  return 1;
}

// ------------------------------------------------------------------------------ FORCE

// FORCE, a force at a grid point, in the loading "load_<SID>".
//   field  name        columns  unit  default
//   1      FORCE        1-8
//   2      SID          9-16          required
//   3      G           17-24          required, a grid point
//   4      CID         25-32          0 (basic; another is warned, basic taken)
//   5      F           33-40    N     required
//   6-8    N1, N2, N3  41-64          0
int Model::scan_FEMAPforce(const char* line) {
  char sid[NAME_LEN] = "", nm[NAME_LEN] = "", txt[NAME_LEN] = "";
  if (!rd_name(line, fc1(FORCE_SID), fc2(FORCE_SID), sid, 0)) {
    Msg.set_iCol(fc1(FORCE_SID) - 1);
    Msg.warn("Missing load set");
    return 0;
  }
  if (!rd_id(line, fc1(FORCE_G), fc2(FORCE_G), nm, 0)) {
    Msg.set_iCol(fc1(FORCE_G) - 1);
    Msg.warn("Missing name");
    return 0;
  }
  const int iJoi = get_iJoi(nm);
  if (iJoi < 1) {
    Msg.set_iCol(fc1(FORCE_G) - 1);
    Msg.warnf("Unknown joint {%s}", nm);
    return 0;
  }
  // The force is F times the direction (N1, N2, N3).
  long double F = 0, N[3];
  int ok = rd_real(line, fc1(FORCE_F), fc2(FORCE_F), &F, 1, RULE_NONE, 0, 1);
  for (int k = 0; k < 3; ++k)
    ok &= rd_realOpt(line, fc1(FORCE_N1 + k), fc2(FORCE_N1 + k), &N[k], RULE_NONE, 0, 1);
  if (!ok) {
    Msg.set_iCol(0);
    Msg.warnf("FORCE on joint {%s} refused", nm);
    return 0;
  }
  if (!is_zeroFld(line, FORCE_CID, txt)) {
    Msg.set_iCol(fc1(FORCE_CID) - 1);
    Msg.warnf("Coordinate system CID {%s} of FORCE not applied: basic taken", txt);
    set_exitFlag(EXIT_CARD);
  }
  Msg.set_iCol(0);
  // One loading per load set.
  char loa[NAME_LEN];
  std::snprintf(loa, NAME_LEN, "load_%.*s", NAME_LEN - 6, sid);
  int iLoa = _loaLst.find(loa);
  if (!iLoa) {
    if (!_parNme) {
      Msg.err("alloc for loaLst failed");
      return 0;
    }
    _parNme->clear();
    mystrcpy(_parNme->nxt_sVal(), loa, PARTXT_LEN);
    _parNme->push();
    mystrcpy(_sNmePrt, loa, LINE_LEN);
    mystrcpy(_sValPrt, "untitled so far", LINE_LEN);
    if (!add_newLoa()) return 0;
    iLoa = _loaLst.find(loa);
  }
  _joiLoaRec.reset();
  set_name(_joiLoaRec._name, _joiLst.get_name(iJoi));
  _joiLoaRec._iJoi = iJoi;
  for (int k = 0; k < 3; ++k) _joiLoaRec._F[k] = F * N[k];
  return add_newJoiLoa(1, iLoa);
}
