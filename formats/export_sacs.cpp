// The SACS and StruCAD3D writer: the model as fixed-column cards that the card readers read
// back. Members are regrouped into export groups (one per section, material and plate
// thickness) named "001", "002", ..., which replace the model's groups.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "formats/cardFields.h"
#include "formats/cardFile.h"
#include "formats/cardLoss.h"
#include "formats/install_formats.h"
#include "formats/loadNoise.h"
#include "formats/sacsCards.h"
#include "formats/sacsCodes.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/fileReg.h"
#include "foundation/onceFlags.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"

namespace {

// Output factors: SI value times factor gives the file value (SACS "MN" units, StruCAD3D
// "UNITI S" units, as the OPTIONS and UNITI cards written say).
struct OutFac {
  long double dim, area, inertia, modulus, stress, density, plate;
};
const OutFac SACS_FAC = {100.0L, 1e4L, 1e8L, 1e-10L, 1e-7L, 0.001L, 100.0L};
const OutFac STRU_FAC = {1000.0L, 1e6L, 1e12L, 1e-9L, 1e-6L, GRAVITY * 0.001L, 1000.0L};

// One export group: a section, a material and a plate thickness.
struct ExpGrp {
  int iSec, iMat;
  long double thk;
};

int ndigits(int n) {
  int d = 1;
  while (n >= 10) n /= 10, ++d;
  return d;
}

void put_line(FILE* fp, const char* card) { std::fprintf(fp, "%s\r\n", card); }

// Whether every name of the list fits 4 columns; else the writer numbers them.
template <class T>
int names_fit(dynList<T>& lst, int (*keep)(Model*, int), Model* m) {
  for (int i = 1; i <= lst.get_n(); ++i) {
    if (keep && !keep(m, i)) continue;
    if (std::strlen(lst.get_name(i)) > 4) return 0;
  }
  return 1;
}

int is_plaMem(Model* m, int i) { return m->is_plate(i); }

}  // namespace

char* Model::get_shortNme(int width, int number, const char* name, char* out) {
  char buf[LINE_LEN];
  if (width < 1 || width > 6) width = 1;
  std::snprintf(buf, sizeof buf, "%0*d_%.15s", width, number, name ? name : "");
  buf[7] = 0;
  mystrcpy(out, buf, NAME_LEN);
  return out;
}

int Model::get_SCADsecCode(int type, const secProStruct* s, char* code) {
  const char* c = "???";
  switch (s->_type) {
    case SEC_ANGLE:
      c = "ANG";
      break;
    case SEC_BOX:
      c = "BOX";
      break;
    case SEC_CHANNEL:
      c = type == FT_STRUCAD ? "CHN" : "CHL";
      break;
    case SEC_PIPE:
      c = "TUB";
      break;
    case SEC_PLATE:
      c = "PLT";
      break;
    case SEC_PRISMATIC:
      c = "PRI";
      break;
    case SEC_TEE:
      c = "TEE";
      break;
    case SEC_PGDWEB:
      c = "PGD";
      break;
    case SEC_CONE | SEC_PIPE:
      c = "CON";
      break;
    case SEC_WFLANGE: {
      const secWfl& w = s->_wflBlk;
      if (w._bf2 == w._bf && w._tf2 == w._tf) {
        c = "WF ";
      } else if (type == FT_SACS) {
        c = "PGU";
      } else {
        // The plate girder card carries the bottom flange in D5, D6, but StruCAD3D's card
        // readers take it as equal flanges with D5 the radius, hence the warning.
        if (once(OnceFlag::SACS_EXPORT_PLG))
          Msg.warn("StruCAD3D does not support asymmetric plategirders");
        c = "PLG";
      }
      break;
    }
    default:
      break;
  }
  mystrcpy(code, c, 8);
  return std::strcmp(c, "???") != 0;
}

namespace {

// One export under way: the model, the file, the format's factors, the card being filled and
// the names the cards share (section short names, joint names or numbers).
struct ScadOut {
  Model& m;
  FILE* fp;
  const int type, sacs;
  const OutFac& F;
  char card[LINE_LEN];
  std::vector<std::string> shortNme;  // by section index
  int joiNum = 0;                     // 1: joints go out by their numbers

  void put(const char* line) { put_line(fp, line); }
  void txt(const char* t, int c1, int c2) { m.set_card(card, t, c1, c2); }
  void txt(const char* t, const cardCol& f) { txt(t, f.c1, f.c2); }
  CardLoss loss;  // digits the columns could not keep

  void real(long double v, long double fac, int c1, int c2) {
    if (m.set_cardReal(card, v, fac, c1, c2)) loss.note(card, v * fac, c1, c2);
  }
  void real(long double v, long double fac, const cardCol& f) { real(v, fac, f.c1, f.c2); }
  const char* joiNme(int i, char* out) const {
    if (joiNum)
      std::snprintf(out, NAME_LEN, "%d", i);
    else
      mystrcpy(out, m._joiLst.get_name(i), NAME_LEN);
    return out;
  }
};

// The export groups, one per section, material and plate thickness, in the order of the first
// member of each; memGrp gets each member's group number (0: no section or material).
std::vector<ExpGrp> find_expGrp(Model& m, std::vector<int>& memGrp) {
  std::vector<ExpGrp> grp;
  const int nMem = m._memLst.get_n();
  memGrp.assign(static_cast<size_t>(nMem) + 1, 0);
  for (int i = 1; i <= nMem; ++i) {
    const memberStruct* r = m._memLst.get_rec(i);
    if (!r->_iSecPro || !r->_iMat) {
      const char* what = !r->_iSecPro && !r->_iMat ? "section & material"
                         : !r->_iSecPro            ? "section"
                                                   : "material";
      Msg.errf("Unknown %s for member {%s}", what, r->_name);
      continue;
    }
    long double thk = m.is_plate(i) ? m.get_plaThk(i) : 0;
    int g = 0;
    for (size_t k = 0; k < grp.size() && !g; ++k)
      if (grp[k].iSec == r->_iSecPro && grp[k].iMat == r->_iMat && grp[k].thk == thk)
        g = static_cast<int>(k) + 1;
    if (!g) {
      grp.push_back({r->_iSecPro, r->_iMat, thk});
      g = static_cast<int>(grp.size());
    }
    memGrp[static_cast<size_t>(i)] = g;
  }
  return grp;
}

// Step 1: the export header lines, passed over by the readers.
void put_header(ScadOut& o, const char* name) {
  char hdr[LINE_LEN + PATH_LEN];
  o.m.exp_hdrFile(nullptr, o.type, name, " ", " ");
  std::fprintf(o.fp, "%s\r\n", linBuf);
  int w = 77 - 1 - strLen(name);
  std::snprintf(hdr, sizeof hdr, " %*s %s", w < 4 ? 4 : w, "file", name);
  o.put(hdr);
}

// Step 2: the LDOPT card (SACS_LDOPT): "NF"; the vertical axis, +Z (+Y for a STAAD model), and
// the units "MN", SACS only; water and steel densities 1025 and 7850 kg/m3; mudline and water
// depth "0".
void make_LDOPT(ScadOut& o, char* ldopt) {
  Model::ini_card(ldopt, "LDOPT", CARD_LDOPT);
  const cardCol* L = SACS_LDOPT;
  o.m.set_card(ldopt, "NF", L[LDO_NF].c1, L[LDO_NF].c2);
  if (o.sacs) {
    txtDoc* doc = o.m.get_inpDoc();
    int staad = doc && doc->get_fileType() == FT_STAAD;
    o.m.set_card(ldopt, staad ? "+Y" : "+Z", L[LDO_AXIS].c1, L[LDO_AXIS].c2);
    o.m.set_card(ldopt, "MN", L[LDO_UNITS].c1, L[LDO_UNITS].c2);
  }
  o.m.set_cardReal(ldopt, 1025.0L, o.F.density, L[LDO_WATER].c1, L[LDO_WATER].c2);
  o.m.set_cardReal(ldopt, 7850.0L, o.F.density, L[LDO_STEEL].c1, L[LDO_STEEL].c2);
  o.m.set_card(ldopt, "0", L[LDO_MUD].c1, L[LDO_MUD].c2);
  o.m.set_card(ldopt, "0", L[LDO_DEPTH].c1, L[LDO_DEPTH].c2);
}

// Step 3: the OPTIONS card (SACS_OPTIONS): the units "MN" and the code check "UC" (SACS), or
// the code check "PA20" (StruCAD3D); nSegmnt in both segment fields; "PT" for each report flag
// that is set.
void make_OPTIONS(ScadOut& o, char* opt) {
  Model::ini_card(opt, "OPTIONS", CARD_OPTIONS);
  const cardCol* P = SACS_OPTIONS;
  if (o.sacs) {
    o.m.set_card(opt, "MN", P[OPT_UNITS].c1, P[OPT_UNITS].c2);
    o.m.set_card(opt, "UC  ", P[OPT_CHECK].c1, P[OPT_CHECK].c2);
  } else {
    o.m.set_card(opt, "PA20", P[OPT_CHECK].c1, P[OPT_CHECK].c2);
  }
  o.m.set_cardInt(opt, o.m.nSegmnt, P[OPT_SEG].c1, P[OPT_SEG].c2);
  o.m.set_cardInt(opt, o.m.nSegmnt, P[OPT_SEG2].c1, P[OPT_SEG2].c2);
  for (int k = 0; k < 8; ++k)
    if (o.m._repFlg[k]) o.m.set_card(opt, "PT", P[OPT_REP + k].c1, P[OPT_REP + k].c2);
}

// The UNITI card (SACS_UNITI) of the StruCAD3D deck: SI with millimetres, as the cards are
// written.
void make_UNITI(ScadOut& o, char* uniti) {
  const cardCol* U = SACS_UNITI;
  Model::ini_card(uniti, "UNITI", U[UNI_4].c2);
  for (auto [f, t] : {std::pair{UNI_SYS, "S"}, {UNI_2, "M"}, {UNI_LEN, "MM"}, {UNI_4, "M"}})
    o.m.set_card(uniti, t, U[f].c1, U[f].c2);
}

// Step 4: the first cards, in the order each program expects them.
void put_firstCards(ScadOut& o) {
  char ldopt[LINE_LEN], opt[LINE_LEN], uniti[LINE_LEN];
  make_LDOPT(o, ldopt);
  make_OPTIONS(o, opt);
  if (o.sacs) {
    o.put(ldopt);
    o.put(opt);
  } else {
    make_UNITI(o, uniti);
    o.put(opt);
    o.put(ldopt);
    o.put(uniti);
  }
}

// Dimension Dk (1..6) of the SECT card.
void set_SECTdim(ScadOut& o, int k, long double v, long double fac) {
  o.real(v, fac, SACS_SECT[SCT_D1 + k - 1]);
}

// The stiffness columns of a SECT card: area and the three second moments.
void set_SECTstiff(ScadOut& o, const long double* P) {
  o.real(P[PP_AX], o.F.area, SACS_SECT[SCT_AX]);
  o.real(P[PP_IX], o.F.inertia, SACS_SECT[SCT_IX]);
  o.real(P[PP_IY], o.F.inertia, SACS_SECT[SCT_IY]);
  o.real(P[PP_IZ], o.F.inertia, SACS_SECT[SCT_IZ]);
}

// A prismatic section by its properties, and its depth and width where it has them: a prism of
// properties only goes without (never a depth that would make up its section moduli).
void set_SECTpri(ScadOut& o, const secProStruct* s, const long double* P) {
  const long double d = o.F.dim;
  set_SECTstiff(o, P);
  if (P[PP_HZ] > 0 && P[PP_BY] > 0) {
    set_SECTdim(o, 1, P[PP_HZ], d);
    if (P[PP_ZOFF] != 0) set_SECTdim(o, 2, P[PP_ZOFF], d);
    set_SECTdim(o, 3, P[PP_BY], d);
    // The card has no centroid columns: read back, it is at mid-depth (moved by D2) and mid-width.
    const long double ey = P[PP_BY] / 2, ez = P[PP_HZ] / 2 + P[PP_ZOFF];
    if (std::fabs(P[PP_EY] - ey) > 1e-9L * ey || std::fabs(P[PP_EZ] - ez) > 1e-9L * P[PP_HZ])
      Msg.warnf("export_SCAD(): prism {%s}: centroid ey, ez not written, moduli not kept",
                s->_name);
  } else {
    Msg.warnf("export_SCAD(): prism {%s} without depth and width: no section moduli written",
              s->_name);
  }
  if (P[PP_AY] > 0) set_SECTdim(o, 4, P[PP_AY], o.F.area);
  if (P[PP_AZ] > 0) set_SECTdim(o, 5, P[PP_AZ], o.F.area);
}

// The radius of a box, channel or tee in the column its reader takes it from (D6 SACS, D5
// StruCAD3D): without it a box or tee reads back with sharp corners and no fillets, another
// section than the one solved.
void set_SECTradius(ScadOut& o, long double r) {
  if (r > 0) set_SECTdim(o, o.sacs ? 6 : 5, r, o.F.dim);
}

// Channel and tee: depth, flange width, web and flange thickness, radius; StruCAD3D orders them
// flange first.
template <class Blk>
void set_SECTflange(ScadOut& o, const Blk& f) {
  const long double d = o.F.dim;
  if (o.sacs) {
    set_SECTdim(o, 1, f._d, d), set_SECTdim(o, 2, f._b, d);
    set_SECTdim(o, 3, f._tw, d), set_SECTdim(o, 4, f._tf, d);
  } else {
    set_SECTdim(o, 1, f._b, d), set_SECTdim(o, 2, f._tf, d);
    set_SECTdim(o, 3, f._d, d), set_SECTdim(o, 4, f._tw, d);
  }
  set_SECTradius(o, f._r);
}

// The fields of a SECT card by section type; 0 when the section gets no card.
int set_SECTfields(ScadOut& o, const secProStruct* s, const char* code) {
  const long double d = o.F.dim;
  auto D = [&](int k, long double v) { set_SECTdim(o, k, v, d); };
  switch (s->_type) {
    case SEC_ANGLE:
      D(1, s->_angBlk._d);
      // Positive: the reader takes a negative leg as positive, with a warning.
      D(2, s->_angBlk._b);
      D(3, s->_angBlk._t);
      break;
    case SEC_BOX:
      D(1, s->_boxBlk._d);
      D(2, s->_boxBlk._tw);
      D(3, s->_boxBlk._b);
      D(4, s->_boxBlk._tf);
      set_SECTradius(o, s->_boxBlk._r);
      break;
    case SEC_CHANNEL:
      set_SECTflange(o, s->_chnBlk);
      break;
    case SEC_TEE:
      set_SECTflange(o, s->_teeBlk);
      break;
    case SEC_PIPE:
      D(1, s->_pipBlk._od);
      D(2, s->_pipBlk._wt);
      break;
    case SEC_CONE | SEC_PIPE: {
      const secProStruct* A = s->_iSecA ? o.m._secProLst.get_rec(s->_iSecA) : nullptr;
      const secProStruct* B = s->_iSecB ? o.m._secProLst.get_rec(s->_iSecB) : nullptr;
      if (!A || !B) break;
      D(1, A->_pipBlk._od);
      D(2, A->_pipBlk._wt);
      D(3, B->_pipBlk._od);
      if (A->_pipBlk._wt != B->_pipBlk._wt) Msg.warn("cone WT of start section used");
      break;
    }
    case SEC_CONE | SEC_BOX:
      Msg.warn("To do: implement export cone-box");
      break;
    case SEC_PRISMATIC:
      set_SECTpri(o, s, s->_priPar);
      break;
    case SEC_WFLANGE:
    case SEC_PGDWEB: {
      const secWfl& f = s->_wflBlk;
      D(1, f._bf), D(2, f._tf), D(3, f._d), D(4, f._tw);
      if (s->_type == SEC_PGDWEB) {
        D(6, f._s);
      } else if (std::strcmp(code, "WF ")) {
        // Unequal flanges (PGU, PLG): the bottom flange in place of the radius.
        D(5, f._bf2), D(6, f._tf2);
        if (!o.sacs) {
          if (once(OnceFlag::SACS_EXPORT_PGU)) Msg.warn("translate PGU to prismatic");
          // Read back as equal flanges, the section keeps the stiffness given on its card.
          set_SECTstiff(o, s->_priPar);
        }
      } else if (f._r > 0) {
        D(5, f._r);
      }
      break;
    }
    case SEC_PLATE:
      Msg.warn("plate sections not converted");
      return 0;
    default:
      Msg.warnf("Unknown section type 6[%d] for section %s ", s->_type, s->_name);
      return 0;
  }
  return 1;
}

// Step 5: "SECT" and a SECT card per section (SACS_SECT): its short name "%0*d_name" of 7
// characters, the code of Model::get_SCADsecCode, Ax and Ix, Iy, Iz of a prismatic only, D1..D6.
void put_SECT(ScadOut& o) {
  const int nSec = o.m._secProLst.get_n();
  const int wSec = ndigits(nSec);
  o.shortNme.assign(static_cast<size_t>(nSec) + 1, std::string());
  for (int i = 1; i <= nSec; ++i) {
    char s[NAME_LEN];
    o.shortNme[static_cast<size_t>(i)] = o.m.get_shortNme(wSec, i, o.m._secProLst.get_name(i), s);
  }
  o.put("SECT");
  for (int i = 1; i <= nSec; ++i) {
    const secProStruct* s = o.m._secProLst.get_rec(i);
    char code[8];
    o.m.get_SCADsecCode(o.type, s, code);
    Model::ini_card(o.card, "SECT", CARD_SECT);
    o.txt(o.shortNme[static_cast<size_t>(i)].c_str(), SACS_SECT[SCT_NAME]);
    if (!set_SECTfields(o, s, code)) continue;
    o.txt(code, SACS_SECT[SCT_CODE]);
    o.put(o.card);
  }
}

// Step 6: the export groups replace the model's groups and name each member's group; 0 when a
// group cannot be added.
int regroup(Model& m, const std::vector<ExpGrp>& grp, const std::vector<int>& memGrp) {
  m._grpLst.fre();
  for (size_t k = 0; k < grp.size(); ++k) {
    groupStruct& g = m._grpRec;
    fmt_name(g._name, "%03d", static_cast<int>(k) + 1);
    const secProStruct* s = m._secProLst.get_rec(grp[k].iSec);
    mystrcpy(g._sSecPro, s->_name, NAME_LEN);
    mystrcpy(g._sMat, m._matLst.get_name(grp[k].iMat), NAME_LEN);
    g._iSecPro = grp[k].iSec;
    g._iMat = grp[k].iMat;
    g._grpType = s->_type;
    g._grpThk = grp[k].thk;
    g._nSegm = 1;
    g._sgmFlg = 0;
    g._sgmLen = 0;
    int pos = 0;
    if (m._grpLst.find(g._name, &pos)) {
      Msg.warnf("Duplicate GRUP {%s}, ignored", g._name);
      continue;
    }
    if (!m._grpLst.add(g, pos)) {
      Msg.err("Failed to add grup");
      return 0;
    }
  }
  for (int i = 1; i <= m._memLst.get_n(); ++i) {
    int g = memGrp[static_cast<size_t>(i)];
    memberStruct* r = m._memLst.get_rec(i);
    if (!g) {
      r->_iGrp = 0;  // its group went with the old list; the name stays
      continue;
    }
    fmt_name(r->_sGrp, "%03d", g);
    r->_iGrp = m._grpLst.find(r->_sGrp);
  }
  return 1;
}

// Step 7: "GRUP" and a GRUP card per group that is not a plate group (two, B and E, for a
// cone); the number of plate groups, left for step 10. SACS_GRUP: the cone end "B", "E" of
// cones only; the short name of the section (of the cone's start or end); Fy blank when 0; the
// flood factor "0.5" of SACS pipes only.
int put_GRUP(ScadOut& o) {
  o.put("GRUP");
  int nPlaGrp = 0;
  for (int k = 1; k <= o.m._grpLst.get_n(); ++k) {
    const groupStruct* g = o.m._grpLst.get_rec(k);
    if (g->_grpType == SEC_PLATE) {
      ++nPlaGrp;
      continue;
    }
    const materialStruct* mt = g->_iMat ? o.m._matLst.get_rec(g->_iMat) : nullptr;
    if (!mt) {
      Msg.warnf("unknown material for group number [%d]\n", k);
      continue;
    }
    const secProStruct* s = o.m._secProLst.get_rec(g->_iSecPro);
    const int cone = s->_iSecA != 0;
    Model::ini_card(o.card, "GRUP", CARD_GRUP);
    const cardCol* G = SACS_GRUP;
    o.txt(g->_name, G[GRP_NAME]);
    int iS = cone ? s->_iSecA : g->_iSecPro;
    o.txt(o.shortNme[static_cast<size_t>(iS)].c_str(), G[GRP_SEC]);
    if (cone) o.txt("B", G[GRP_MARK]);
    o.real(mt->_E, o.F.modulus, G[GRP_E]);
    o.real(mt->_G, o.F.modulus, G[GRP_G]);
    if (mt->_Fy > ZERO_TOL) o.real(mt->_Fy, o.F.stress, G[GRP_FY]);
    if (o.sacs && g->_grpType == SEC_PIPE) o.txt("0.5", G[GRP_FLOOD]);
    o.real(mt->_density, o.F.density, G[GRP_DEN]);
    o.put(o.card);
    if (cone) {
      o.txt("E", G[GRP_MARK]);
      o.txt(o.shortNme[static_cast<size_t>(s->_iSecB)].c_str(), G[GRP_SEC]);
      o.put(o.card);
    }
  }
  return nPlaGrp;
}

// Step 8: joint names, or their numbers when a name does not fit its 4 columns (cut, two names
// could become one) or, for StruCAD3D, does not begin with a positive integer.
void choose_joiNames(ScadOut& o) {
  o.joiNum = !names_fit(o.m._joiLst, nullptr, &o.m);
  if (!o.joiNum && !o.sacs && o.m.chk_joiNmeInt()) o.joiNum = 1;
  if (o.joiNum) Msg.info("Converting to name indices");
}

// Step 9: "MEMBER" and a MEMBER card per member of two joints that is not a plate; the number
// of plates, left for step 11. SACS_MEMBER: joint names or numbers; releases, beta and the
// unbraced length blank when 0; "K", Ky and Kz when Ky or Kz is not 1.
int put_MEMBER(ScadOut& o) {
  o.put("MEMBER");
  int nPla = 0;
  for (int i = 1; i <= o.m._memLst.get_n(); ++i) {
    const memberStruct* m = o.m._memLst.get_rec(i);
    if (!m->_iSecPro) {
      std::fprintf(o.fp, "* unknown section for {%s}\r\n", m->_name);
      continue;
    }
    if (o.m.is_plate(i)) {
      ++nPla;
      continue;
    }
    if (m->_nJoi != 2) continue;
    char a[NAME_LEN], b[NAME_LEN];
    Model::ini_card(o.card, "MEMBER", CARD_MEMBER);
    const cardCol* M = SACS_MEMBER;
    o.txt(o.joiNme(m->_iJoi[0], a), M[MEM_A]);
    o.txt(o.joiNme(m->_iJoi[1], b), M[MEM_B]);
    o.txt(m->_sGrp, M[MEM_GRP]);
    char rel[8];
    if (m->_relA) o.txt(o.m.str_fixSCAD(m->_relA, rel), M[MEM_RELA]);
    if (m->_relB) o.txt(o.m.str_fixSCAD(m->_relB, rel), M[MEM_RELB]);
    if (std::fabs(m->_ang) > 1e-12L) o.real(m->_ang, RAD2DEG, M[MEM_BETA]);
    if (m->_Ky != 1.0L || m->_Kz != 1.0L) {
      o.txt("K", M[MEM_K]);
      o.real(m->_Ky, 1, M[MEM_KY]);
      o.real(m->_Kz, 1, M[MEM_KZ]);
    }
    if (m->_Lun != 0) o.real(m->_Lun, 1, M[MEM_LUN]);
    o.put(o.card);
  }
  return nPla;
}

// Step 10: "PGRUP" and a PGRUP card per plate group (SACS_PGRUP), Fy blank when 0.
void put_PGRUP(ScadOut& o) {
  o.put("PGRUP");
  for (int k = 1; k <= o.m._grpLst.get_n(); ++k) {
    const groupStruct* g = o.m._grpLst.get_rec(k);
    if (g->_grpType != SEC_PLATE) continue;
    const materialStruct* mt = g->_iMat ? o.m._matLst.get_rec(g->_iMat) : nullptr;
    if (!mt) {
      Msg.warnf("unknown material for group number [%d]\n", k);
      continue;
    }
    Model::ini_card(o.card, "PGRUP", CARD_PGRUP);
    const cardCol* P = SACS_PGRUP;
    o.txt(g->_name, P[PGR_NAME]);
    o.real(g->_grpThk, o.F.plate, P[PGR_THK]);
    o.real(mt->_E, o.F.modulus, P[PGR_E]);
    o.real(mt->_nu, 1, P[PGR_NU]);
    if (mt->_Fy > ZERO_TOL) o.real(mt->_Fy, o.F.stress, P[PGR_FY]);
    o.real(mt->_density, o.F.density, P[PGR_DEN]);
    o.put(o.card);
  }
}

// Step 11: "PLATE" and a PLATE card per plate member (SACS_PLATE): its name, or its number when
// a name does not fit.
void put_PLATE(ScadOut& o) {
  o.put("PLATE");
  const int plaNum = !names_fit(o.m._memLst, &is_plaMem, &o.m);
  int k = 0;
  for (int i = 1; i <= o.m._memLst.get_n(); ++i) {
    const memberStruct* m = o.m._memLst.get_rec(i);
    if (!m->_iSecPro || !o.m.is_plate(i)) continue;
    ++k;
    Model::ini_card(o.card, "PLATE", CARD_PLATE);
    char pn[NAME_LEN];
    if (plaNum)
      fmt_name(pn, "%d", k);
    else
      mystrcpy(pn, m->_name, NAME_LEN);
    o.txt(pn, SACS_PLATE[PLA_NAME]);
    // The corners in the order of the plate, by the names the JOINT cards give them.
    for (int j = 0; j < m->_nJoi && j < 4; ++j) {
      char jn[NAME_LEN];
      o.txt(o.joiNme(m->_iJoi[j], jn), SACS_PLATE[PLA_J1 + j]);
    }
    o.txt(m->_sGrp, SACS_PLATE[PLA_GRP]);
    o.real(o.m.get_plaThk(i), o.F.plate, SACS_PLATE[PLA_THK]);
    o.put(o.card);
  }
}

// Step 12: "JOINT" and a JOINT card per joint (SACS_JOINT): its name or number, x, y, z in m,
// the fine parts in cm (SACS) or mm (StruCAD3D) and the fixity, each blank when 0.
void put_JOINT(ScadOut& o) {
  o.put("JOINT");
  const long double fine = o.F.dim;  // the fine part in cm (SACS) or mm (StruCAD3D)
  for (int i = 1; i <= o.m._joiLst.get_n(); ++i) {
    const jointStruct* j = o.m._joiLst.get_rec(i);
    Model::ini_card(o.card, "JOINT", CARD_JOINT);
    char jn[NAME_LEN];
    o.txt(o.joiNme(i, jn), SACS_JOINT[JOI_NAME]);
    const long double c[3] = {j->_x, j->_y, j->_z};
    for (int k = 0; k < 3; ++k) {
      const cardCol& main = SACS_JOINT[JOI_X + k];
      const cardCol& part = SACS_JOINT[JOI_FX + k];
      std::string t = fit_real(c[k], main.width());
      if (t.empty()) {
        o.real(c[k], 1, main);  // reports what does not fit
        continue;
      }
      o.txt(t.c_str(), main);
      // What the main part could not hold goes into the fine part, whose own rounding is a
      // fraction of the coordinate's last digit: not a loss.
      long double rest = c[k] - std::strtold(t.c_str(), nullptr);
      if (std::fabs(rest) > 1e-12L) o.m.set_cardReal(o.card, rest, fine, part.c1, part.c2);
    }
    if (j->_fix) {
      char fx[8];
      o.txt(o.m.str_fixSCAD(j->_fix, fx), SACS_JOINT[JOI_FIX]);
    }
    o.put(o.card);
  }
}

// The moment factor of the LOAD cards: SACS moments in kN m, StruCAD3D's in N m.
long double load_fMom(const ScadOut& o) { return o.sacs ? 0.001L : 1.0L; }

// Step 13, a joint load: a LOAD card (SACS_JOILOAD), forces in kN, moments in kN m (SACS) or
// N m (StruCAD3D), each blank when 0.
void put_joiLOAD(ScadOut& o, const joiLoaStruct& load) {
  joiLoaStruct clean = load;
  clean_load(clean);
  const joiLoaStruct* r = &clean;
  Model::ini_card(o.card, "LOAD", CARD_LOAD);
  char jn[NAME_LEN];
  const int nJoi = o.m._joiLst.get_n();
  int iJ = r->_iJoi >= 1 && r->_iJoi <= nJoi ? r->_iJoi : o.m._joiLst.find(r->_name);
  if (!iJ) return;
  const cardCol* J = SACS_JOILOAD;
  o.txt(o.joiNme(iJ, jn), J[LJ_JOINT]);
  o.txt("GLOB JOIN", J[LJ_TAG]);
  const long double fMom = load_fMom(o);
  for (int c = 0; c < 6; ++c)
    if (r->_F[c] != 0) o.real(r->_F[c], c < 3 ? 0.001L : fMom, J[LJ_FX + c]);
  o.put(o.card);
}

// Step 13, a member load: a LOAD card per direction and kind. warnedAng: the angle warning
// was given in this export. SACS_MEMLOAD: lengths in m, forces in kN, moments in kN m (SACS)
// or N m (StruCAD3D).
void put_memLOAD(ScadOut& o, const memLoaStruct& load, int& warnedAng) {
  memLoaStruct clean = load;
  clean_load(clean);
  const memLoaStruct* r = &clean;
  if (!o.m._memLst.chk_idx(r->_iMem)) {
    Msg.bug("Model::export_SCAD(): unknown member");
    return;
  }
  const memberStruct* m = o.m._memLst.get_rec(r->_iMem);
  if (o.sacs && !warnedAng && o.m.get_eleTypCode(r->_iMem) == SEC_ANGLE) {
    warnedAng = 1;
    Msg.warn("SACS local member load in principle axes");
  }
  if (m->_nJoi != 2) {
    Msg.warnf("member %s not exported", m->_name);
    return;
  }
  char base[LINE_LEN], a[NAME_LEN], b[NAME_LEN];
  const cardCol* L = SACS_MEMLOAD;
  Model::ini_card(base, "LOAD", CARD_LOAD);
  o.m.set_card(base, o.joiNme(m->_iJoi[0], a), L[LM_A].c1, L[LM_A].c2);
  o.m.set_card(base, o.joiNme(m->_iJoi[1], b), L[LM_B].c1, L[LM_B].c2);
  if (r->_axe == MLA_GLOBAL)
    o.m.set_card(base, "GLOB", L[LM_AXES].c1, L[LM_AXES].c2);
  else if (r->_axe == MLA_LOCAL)
    o.m.set_card(base, "MEMB", L[LM_AXES].c1, L[LM_AXES].c2);
  else {
    Msg.bug("export_SCAD: unknown memLoa._axe");
    return;
  }
  const long double fMom = load_fMom(o);
  for (int dir = 0; dir < 3; ++dir) {
    const char xyz[2] = {static_cast<char>('X' + dir), 0};
    auto start = [&]() {
      std::memcpy(o.card, base, sizeof base);
      o.txt(xyz, L[LM_DIR]);
    };
    if (r->_typ == memLoaTyp::CONC) {
      if (r->_conF[dir] != 0) {
        start();
        o.txt("CONC", L[LM_KIND]);
        o.real(r->_x0, 1, L[LM_X]);
        o.real(r->_conF[dir], 0.001L, L[LM_P1]);
        o.put(o.card);
      }
      if (r->_conM[dir] != 0) {
        start();
        o.txt("MOMT", L[LM_KIND]);
        o.real(r->_x0, 1, L[LM_XM]);
        o.real(r->_conM[dir], fMom, L[LM_M]);
        o.put(o.card);
      }
    } else if (r->_typ == memLoaTyp::DIST) {
      auto dist = [&](const char* kind, long double A, long double B) {
        start();
        o.txt(kind, L[LM_KIND]);
        o.real(r->_x0, 1, L[LM_X]);
        o.real(r->_dx, 1, L[LM_DX]);
        o.real(A, 0.001L, L[LM_P1]);
        o.real(B, 0.001L, L[LM_P2]);
        o.put(o.card);
      };
      if (r->_disFA[dir] != 0 || r->_disFB[dir] != 0) dist("UNIF", r->_disFA[dir], r->_disFB[dir]);
      if (r->_disMA[dir] != 0 || r->_disMB[dir] != 0) dist("DMOM", r->_disMA[dir], r->_disMB[dir]);
    } else {
      Msg.warn("export_SCAD: unknown memLoa._typ");
      break;
    }
  }
}

// Step 13: "LOAD" and, per loading by its number, "LOADCN" and its joint and member loads.
void put_LOAD(ScadOut& o) {
  o.put("*");
  if (o.m._loaLst.get_n()) o.put("LOAD");
  int warnedAng = 0;
  for (int k = 1; k <= o.m._loaLst.get_n(); ++k) {
    const loadingStruct* L = o.m._loaLst.get_rec(k);
    o.put("*");
    const cardCol& nm = SACS_LOADCN[LCN_NAME];
    std::snprintf(o.card, LINE_LEN, "%-*s%*d", nm.c1 - 1, "LOADCN", nm.width(), k);
    o.put(o.card);
    if (L->_title[0]) {
      std::snprintf(o.card, LINE_LEN, "* %s: %.*s", L->_name, LINE_LEN - NAME_LEN - 8, L->_title);
      o.put(o.card);
    }
    for (int n = 1; n <= L->_joiLoaLst.get_n(); ++n) put_joiLOAD(o, *L->_joiLoaLst.get_rec(n));
    for (int n = 1; n <= L->_memLoaLst.get_n(); ++n)
      put_memLOAD(o, *L->_memLoaLst.get_rec(n), warnedAng);
  }
}

}  // namespace

int Model::export_SCAD(const char* name, int type) {
  if (type != FT_SACS && type != FT_STRUCAD) {
    Msg.bug("Invalid filetype");
    return 0;
  }
  const int nJoi = _joiLst.get_n();
  if (nJoi > SCAD_MAXJOI) {
    Msg.errf("Cannot export {%s}: %d joints, at most %d fit", name, nJoi, SCAD_MAXJOI);
    return 0;
  }
  // The export groups, found before anything is written or changed.
  std::vector<int> memGrp;
  const std::vector<ExpGrp> grp = find_expGrp(*this, memGrp);
  if (static_cast<int>(grp.size()) > SCAD_MAXGRP) {
    Msg.errf("Cannot export {%s}: %d groups, at most %d fit", name, static_cast<int>(grp.size()),
             SCAD_MAXGRP);
    return 0;
  }

  FILE* fp = fOpen(name, FM_BACKUP, 1);
  if (!fp) return 0;
  const int sacs = type == FT_SACS;
  ScadOut o{*this, fp, type, sacs, sacs ? SACS_FAC : STRU_FAC, {}, {}, 0, {}};
  put_header(o, name);
  put_firstCards(o);
  put_SECT(o);
  if (!regroup(*this, grp, memGrp)) {
    fp = fClose(fp);
    std::remove(name);
    return 0;
  }
  const int nPlaGrp = put_GRUP(o);
  choose_joiNames(o);
  const int nPla = put_MEMBER(o);
  if (nPlaGrp) put_PGRUP(o);
  if (nPla) put_PLATE(o);
  put_JOINT(o);
  put_LOAD(o);
  o.put("END");
  o.loss.report("export_SCAD()");
  int ok = fFlushOk(fp);
  fp = fClose(fp);
  if (!ok) std::remove(name);  // a failed export leaves no half-written file
  return ok;
}
