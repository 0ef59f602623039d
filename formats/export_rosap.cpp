// The ROSAP writer: joints, beam materials and sections, members, supports and the plate cards,
// every value set into its columns by the card writer, so that what does not fit is cut and
// reported instead of shifting the fields after it.
#include <cstdio>
#include <cstring>
#include <vector>

#include "formats/cardLoss.h"
#include "formats/rosapCodes.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/fileReg.h"
#include "foundation/strFun.h"
#include "model/Model.h"

namespace {

constexpr long double MPA = 1e-6L;   // Pa to MPa
constexpr long double MM = 1000.0L;  // m to mm

void put_card(FILE* fp, const char* card) { std::fprintf(fp, "%s\n", card); }

// An empty line after every n-th record and, with last, after the last.
void put_gap(FILE* fp, int i, int n, int last) {
  if (i % n == 0) std::fprintf(fp, "\n");
  if (last) std::fprintf(fp, "\n");
}

// What the model holds for the plate (453) and the beam (424) cards: which materials and
// sections each kind of card names, so that every name a member card uses is written.
struct RosapSets {
  std::vector<char> beamMat, plaMat, plaSec;
  std::vector<long double> plaThk;  // of each plate section
};

int n_joi(Model* m, int i) { return m->_memLst.get_rec(i)->_nJoi; }

RosapSets find_sets(Model* m) {
  const int nMat = m->_matLst.get_n(), nSec = m->_secProLst.get_n();
  RosapSets s;
  s.beamMat.assign(static_cast<size_t>(nMat) + 1, 0);
  s.plaMat.assign(static_cast<size_t>(nMat) + 1, 0);
  s.plaSec.assign(static_cast<size_t>(nSec) + 1, 0);
  s.plaThk.assign(static_cast<size_t>(nSec) + 1, 0);
  for (int i = 1; i <= nMat; ++i) {
    const int plate = m->_matLst.get_rec(i)->_matTyp == ELE_PLATE;
    s.beamMat[static_cast<size_t>(i)] = !plate;
    s.plaMat[static_cast<size_t>(i)] = static_cast<char>(plate);
  }
  for (int i = 1; i <= nSec; ++i) {
    const secProStruct* p = m->_secProLst.get_rec(i);
    if (p->_type != SEC_PLATE) continue;
    s.plaSec[static_cast<size_t>(i)] = 1;
    s.plaThk[static_cast<size_t>(i)] = p->_plaThk;
  }
  for (int i = 1; i <= m->_memLst.get_n(); ++i) {
    const memberStruct* r = m->_memLst.get_rec(i);
    const int n = n_joi(m, i);
    const size_t iMat = r->_iMat >= 1 && r->_iMat <= nMat ? static_cast<size_t>(r->_iMat) : 0;
    const size_t iSec =
        r->_iSecPro >= 1 && r->_iSecPro <= nSec ? static_cast<size_t>(r->_iSecPro) : 0;
    if (n == 2 && iMat) s.beamMat[iMat] = 1;
    if (n != 3 && n != 4) continue;
    if (iMat) s.plaMat[iMat] = 1;
    if (!iSec) continue;
    if (!s.plaSec[iSec]) s.plaThk[iSec] = r->_plaThk;
    s.plaSec[iSec] = 1;
  }
  return s;
}

}  // namespace

namespace {

// One ROSAP export under way: the model, the file, the card being filled.
struct RosapOut {
  Model& m;
  FILE* fp;
  char card[LINE_LEN];
  void txt(const char* t, const cardCol& f) { m.set_card(card, t, f.c1, f.c2); }
  CardLoss loss;  // digits the columns could not keep
  void real(long double v, long double fac, const cardCol& f) {
    if (m.set_cardReal(card, v, fac, f.c1, f.c2)) loss.note(card, v * fac, f.c1, f.c2);
  }
};

// 310, a joint (ROSAP_310, by its coordinates), five to a block.
void put_310(RosapOut& o) {
  const int nJoi = o.m._joiLst.get_n();
  for (int i = 1; i <= nJoi; ++i) {
    const jointStruct* j = o.m._joiLst.get_rec(i);
    Model::ini_card(o.card, ROSAP_JOINT, ROSAP_W_JOINT);
    o.txt(j->_name, ROSAP_310[R310_NAME]);
    o.real(j->_x, 1, ROSAP_310[R310_X]);
    o.real(j->_y, 1, ROSAP_310[R310_Y]);
    o.real(j->_z, 1, ROSAP_310[R310_Z]);
    put_card(o.fp, o.card);
    put_gap(o.fp, i, 5, i == nJoi);
  }
}

// 421, a beam material (ROSAP_421), three to a block.
void put_421(RosapOut& o, const RosapSets& S) {
  for (int i = 1, k = 0; i <= o.m._matLst.get_n(); ++i) {
    if (!S.beamMat[static_cast<size_t>(i)]) continue;
    const materialStruct* r = o.m._matLst.get_rec(i);
    Model::ini_card(o.card, ROSAP_MAT, ROSAP_W_MAT);
    const cardCol* M = ROSAP_421;
    o.txt(r->_name, M[R421_NAME]);
    o.real(r->_E, MPA, M[R421_E]);
    o.real(r->_nu, 1, M[R421_NU]);
    o.real(r->_density, 1, M[R421_RHO]);
    o.real(r->_Fy, MPA, M[R421_FY]);
    o.real(ROSAP_MATCHK, 1, M[R421_CHK]);
    put_card(o.fp, o.card);
    put_gap(o.fp, ++k, 3, 0);
  }
  std::fprintf(o.fp, "\n");
}

// 422, a beam section (ROSAP_422: a pipe or a wide flange), five to a block.
void put_422(RosapOut& o) {
  for (int i = 1, k = 0; i <= o.m._secProLst.get_n(); ++i) {
    const secProStruct* s = o.m._secProLst.get_rec(i);
    if (s->_type == SEC_PLATE) continue;  // a plate card of its own
    Model::ini_card(o.card, ROSAP_SEC, ROSAP_W_SEC);
    const cardCol* S = ROSAP_422;
    o.txt(s->_name, S[R422_NAME]);
    if (s->_type == SEC_PIPE) {
      o.txt("P", S[R422_SHAPE]);
      o.real(s->_pipBlk._od, MM, S[R422_D1]);
      o.real(s->_pipBlk._wt, MM, S[R422_D2]);
    } else if (s->_type == SEC_WFLANGE) {
      const secWfl& w = s->_wflBlk;
      o.txt("I", S[R422_SHAPE]);
      o.real(w._d, MM, S[R422_D1]);
      o.real(w._tw, MM, S[R422_D2]);
      o.real(w._bf, MM, S[R422_D3]);
      o.real(w._tf, MM, S[R422_D4]);
    } else {
      Msg.warnf("Section {%s}, type {%d} not implemented: skipped", s->_name, s->_type);
      continue;
    }
    put_card(o.fp, o.card);
    put_gap(o.fp, ++k, 5, 0);
  }
  std::fprintf(o.fp, "\n");
}

// 424, a beam member (ROSAP_424), five to a block.
void put_424(RosapOut& o) {
  for (int i = 1, k = 0; i <= o.m._memLst.get_n(); ++i) {
    const memberStruct* r = o.m._memLst.get_rec(i);
    const int n = n_joi(&o.m, i);
    if (n == 3 || n == 4) continue;  // a plate card
    if (n != 2) {
      Msg.warnf("member {%s} with %d nodes not exported", r->_name, n);
      continue;
    }
    char num[16];
    std::snprintf(num, sizeof num, "%04d0", i);
    Model::ini_card(o.card, ROSAP_MEM, ROSAP_W_MEM);
    const cardCol* M = ROSAP_424;
    o.txt(num, M[R424_NAME]);
    o.txt(o.m.get_joiNme(r->_iJoi[0]), M[R424_A]);
    o.txt(o.m.get_joiNme(r->_iJoi[1]), M[R424_B]);
    o.txt(r->_iMat ? o.m._matLst.get_name(r->_iMat) : "", M[R424_MAT]);
    o.txt(r->_iSecPro ? o.m._secProLst.get_name(r->_iSecPro) : "", M[R424_SEC]);
    put_card(o.fp, o.card);
    put_gap(o.fp, ++k, 5, 0);
  }
  std::fprintf(o.fp, "\n");
}

// 451, a plate material (ROSAP_451), each followed by an empty line.
void put_451(RosapOut& o, const RosapSets& S) {
  for (int i = 1, k = 0; i <= o.m._matLst.get_n(); ++i) {
    if (!S.plaMat[static_cast<size_t>(i)]) continue;
    const materialStruct* r = o.m._matLst.get_rec(i);
    Model::ini_card(o.card, ROSAP_PLAMAT, ROSAP_W_PLAMAT);
    const cardCol* M = ROSAP_451;
    o.txt(r->_name, M[R451_NAME]);
    o.real(0, 1, M[R451_ZERO]);
    o.real(r->_Fy, MPA, M[R451_FY]);
    o.real(r->_E, MPA, M[R451_E]);
    o.real(r->_nu, 1, M[R451_NU]);
    put_card(o.fp, o.card);
    std::fprintf(o.fp, "\n");
    put_gap(o.fp, ++k, 5, 0);
  }
  std::fprintf(o.fp, "\n");
}

// 452, a plate section (ROSAP_452), each followed by an empty line.
void put_452(RosapOut& o, const RosapSets& S) {
  for (int i = 1, k = 0; i <= o.m._secProLst.get_n(); ++i) {
    if (!S.plaSec[static_cast<size_t>(i)]) continue;
    Model::ini_card(o.card, ROSAP_PLASEC, ROSAP_W_PLASEC);
    o.txt(o.m._secProLst.get_name(i), ROSAP_452[R452_NAME]);
    o.real(S.plaThk[static_cast<size_t>(i)], MM, ROSAP_452[R452_THK]);
    put_card(o.fp, o.card);
    std::fprintf(o.fp, "\n");
    put_gap(o.fp, ++k, 5, 0);
  }
  std::fprintf(o.fp, "\n");
}

// 453, a plate of three or four joints (ROSAP_453), each followed by an empty line.
void put_453(RosapOut& o) {
  for (int i = 1, k = 0; i <= o.m._memLst.get_n(); ++i) {
    const memberStruct* r = o.m._memLst.get_rec(i);
    const int n = n_joi(&o.m, i);
    if (n != 3 && n != 4) continue;
    char num[16];
    std::snprintf(num, sizeof num, "%04X", 10 * i);
    Model::ini_card(o.card, ROSAP_PLAMEM, ROSAP_W_PLAMEM);
    const cardCol* P = ROSAP_453;
    o.txt(num, P[R453_NUM]);
    for (int c = 0; c < n; ++c) o.txt(o.m.get_joiNme(r->_iJoi[c]), P[R453_J1 + c]);
    o.txt(r->_iMat ? o.m._matLst.get_name(r->_iMat) : "", P[R453_MAT]);
    o.txt(r->_iSecPro ? o.m._secProLst.get_name(r->_iSecPro) : "", P[R453_SEC]);
    put_card(o.fp, o.card);
    std::fprintf(o.fp, "\n");
    put_gap(o.fp, ++k, 5, 0);
  }
  std::fprintf(o.fp, "\n");
}

}  // namespace

int Model::export_ROSAP(const char* name) {
  FILE* fp = fOpen(name, FM_BACKUP, 1);
  if (!fp) return 0;
  exp_hdrFile(fp, FT_ROSAP, name, "910 ", "920");
  std::fprintf(
      fp,
      "930 SUBJECT: ... \n010    3   0               0   0\n030    2\n300            1  -1\n\n");
  const RosapSets S = find_sets(this);
  RosapOut o{*this, fp, {}, {}};
  put_310(o);
  put_421(o, S);
  put_422(o);
  put_424(o);
  // The supports, numbered on from the members' numbers.
  int cnt = 10 * _memLst.get_n();
  for (int i = 1; i <= _joiLst.get_n(); ++i) {
    const jointStruct* j = _joiLst.get_rec(i);
    if (j->_fix) write_ROSAPfix(fp, cnt, j->_name, j->_fix);
  }
  std::fprintf(fp, "\n");
  put_451(o, S);
  put_452(o, S);
  put_453(o);

  std::fprintf(fp, "700 1000 DEAD LOAD\n701        0\n\n");
  std::fprintf(fp,
               "800    1 COMBINED LOAD\n810    1  1000       1\n980 END OF STRUCTURE\n"
               "990 END OF DATASET\n");
  fp = fClose(fp);
  o.loss.report("export_ROSAP()");
  return 1;
}

int Model::write_ROSAPfix(FILE* fp, int& cnt, const char* name, int mask) {
  if (!fp) return 0;
  char card[LINE_LEN];
  // Translations (D) then rotations (R): all three set make one card "A".
  for (int g = 0; g < 2; ++g) {
    const int bits = (mask >> (3 * g)) & 7;
    for (int b = 0; b < 3; ++b) {
      if (!(bits & (1 << b))) continue;
      cnt += 10;
      char num[16], axis[2] = {bits == 7 ? 'A' : "XYZ"[b], 0};
      std::snprintf(num, sizeof num, "%05d", cnt);
      ini_card(card, ROSAP_SUP, ROSAP_W_SUP);
      const cardCol* S = ROSAP_431;
      set_card(card, num, S[R431_NUM].c1, S[R431_NUM].c2);
      set_card(card, name, S[R431_JOINT].c1, S[R431_JOINT].c2);
      set_card(card, g ? "R" : "D", S[R431_KIND].c1, S[R431_KIND].c2);
      set_card(card, axis, S[R431_AXIS].c1, S[R431_AXIS].c2);
      put_card(fp, card);
      if (bits == 7) break;
    }
  }
  return std::fprintf(fp, "\n") > 0;
}
