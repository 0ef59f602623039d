// The List reports about property records: sections with their shapes, properties and a mass
// take-off of the members using them, materials and groups; and the listing of the standard
// section library that the library reader keeps beside "sec_pro.txt".
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/fields.h"
#include "foundation/lineStyle.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"

namespace {

// "name[unit]" right-justified in width.
void cat_unit(char* row, int width, const char* name, const char* u) {
  char t[LINE_LEN];
  std::snprintf(t, sizeof t, "%s[%s]", name, u);
  Model::cat_rep(row, "%*s", width, t);
}

// UTF-8 degree sign of the angle column: two bytes for one column, so its cell is one wider.
const char* const DEG = "\xC2\xBA";

struct parDef {
  const char* name;
  int width;
  int prec;
};

// Shape parameters by type, and the blanks that follow them before the properties.
struct typeDef {
  int code;
  const char* word;
  int nPar;
  parDef par[7];
  int filler;
};

const typeDef TYPES[] = {
    {SEC_ANGLE,
     "angle",
     6,
     {{"d", 6, 1}, {"b", 6, 1}, {"t", 6, 1}, {"ey", 6, 1}, {"ez", 6, 1}, {"ang", 6, 2}},
     6},
    {SEC_BOX, "box", 5, {{"d", 6, 1}, {"b", 6, 1}, {"tw", 6, 1}, {"tf", 6, 1}, {"R", 6, 1}}, 12},
    {SEC_CHANNEL,
     "channel",
     7,
     {{"b", 6, 1},
      {"tf", 6, 1},
      {"d", 6, 1},
      {"tw", 6, 1},
      {"R", 6, 1},
      {"ey", 6, 1},
      {"ez", 6, 1}},
     0},
    {SEC_PGDWEB,
     "pgdweb",
     7,
     {{"bf", 6, 1},
      {"tf", 6, 1},
      {"d", 6, 1},
      {"tw", 6, 1},
      {"cc", 6, 1},
      {"ey", 6, 1},
      {"ez", 6, 1}},
     0},
    {SEC_PIPE, "pipe", 2, {{"OD", 7, 1}, {"WT", 6, 1}}, 29},
    {SEC_PLATE, "plate", 1, {{"th", 6, 1}}, 36},
    {SEC_PRISMATIC, "prismatic", 2, {{"ey", 6, 1}, {"ez", 6, 1}}, 18},
    {SEC_TEE,
     "tee",
     7,
     {{"b", 6, 1},
      {"tf", 6, 1},
      {"d", 6, 1},
      {"tw", 6, 1},
      {"r", 6, 1},
      {"ey", 6, 1},
      {"ez", 6, 1}},
     0},
    {SEC_WFLANGE,
     "wflange",
     7,
     {{"bf", 6, 0},
      {"tf", 6, 1},
      {"d", 6, 0},
      {"tw", 6, 1},
      {"R", 6, 0},
      {"ey", 6, 1},
      {"ez", 6, 1}},
     0},
};

const typeDef* find_type(int code) {
  for (const typeDef& t : TYPES)
    if (t.code == code) return &t;
  return nullptr;
}

// The shape parameters of s in the order of its type's table (m; the angle in radians).
void get_pars(const secProStruct& s, long double* v) {
  const long double ey = s._priPar[PP_EY], ez = s._priPar[PP_EZ];
  const secWfl& w = s._wflBlk;
  auto put = [v](std::initializer_list<long double> a) { std::copy(a.begin(), a.end(), v); };
  switch (s._type) {
    case SEC_ANGLE:
      put({s._angBlk._d, s._angBlk._b, s._angBlk._t, ey, ez, s._angBlk._angP});
      break;
    case SEC_BOX:
      put({s._boxBlk._d, s._boxBlk._b, s._boxBlk._tw, s._boxBlk._tf, s._boxBlk._r});
      break;
    case SEC_CHANNEL:
      put({s._chnBlk._b, s._chnBlk._tf, s._chnBlk._d, s._chnBlk._tw, s._chnBlk._r, ey, ez});
      break;
    case SEC_PGDWEB:
      put({w._bf, w._tf, w._d, w._tw, w._s, ey, ez});
      break;
    case SEC_PIPE:
      put({s._pipBlk._od, s._pipBlk._wt});
      break;
    case SEC_PLATE:
      put({s._plaThk});
      break;
    case SEC_PRISMATIC:
      put({ey, ez});
      break;
    case SEC_TEE:
      put({s._teeBlk._b, s._teeBlk._tf, s._teeBlk._d, s._teeBlk._tw, s._teeBlk._r, ey, ez});
      break;
    case SEC_WFLANGE:
      put({w._bf, w._tf, w._d, w._tw, w._r, ey, ez});
      break;
    default:
      break;
  }
}

long double max3(const long double* p) {
  long double m = std::fabs(p[0]);
  for (int k = 1; k < 3; ++k)
    if (std::fabs(p[k]) > m) m = std::fabs(p[k]);
  return m;
}

// Shows a mass in its larger unit from 1000 of the smaller on.
struct massTxt {
  long double m;
  const char* unit;  // null: the unit of the column heading
};

massTxt mass_in(int unitSys, long double kg) {
  if (unitSys == 8) {
    long double lb = kg / LBMASS;
    return lb >= 1000.0L ? massTxt{lb * 0.001L, "kip"} : massTxt{lb, nullptr};
  }
  if (unitSys == 0) return kg >= 1000.0L ? massTxt{kg * 0.001L, "mT"} : massTxt{kg, nullptr};
  return {kg, nullptr};
}

}  // namespace

// ------------------------------------------------------------------------------ List Grups

void Model::lis_grp() {
  txtDoc* doc = get_lisDoc(0);
  if (!doc) return;
  doc->add_txt("List Grups", STY_TITLE);
  add_repLin(doc, STY_HEAD, "%-*s: %10s %10s %8s %8s %8s", 16, "name", "sect", "mat'l", "nSegm",
             "type", "sgmLen");
  for (int i = 1; i <= _grpLst.get_n(); ++i) {
    const groupStruct* g = _grpLst.get_rec(i);
    add_repLin(doc, STY_PLAIN, " %-*s %10s %10s %8d %8d %8.3f", 16, g->_name, g->_sSecPro, g->_sMat,
               g->_nSegm, g->_grpType, rep_real(g->_sgmLen));
    add_repGrp(doc, i);
  }
  doc->add_txt("", STY_PLAIN);
}

// ------------------------------------------------------------------------------ List Materials

void Model::lis_mat() {
  txtDoc* doc = get_lisDoc(0);
  if (!doc) return;
  doc->add_txt("List Materials", STY_TITLE);
  add_repLin(doc, STY_HEAD, "%*s: %11s %11s %11s %11s %11s", 16, "material", "E [MPa]", "G [MPa]",
             "Fy [MPa]", "dens[Mt/m3]", "nu [-]");
  for (int i = 1; i <= _matLst.get_n(); ++i) {
    const materialStruct* m = _matLst.get_rec(i);
    add_repLin(doc, STY_PLAIN, "%*s: %11.0f %11.0f %11.2f %11.3f %11.3f", 16, m->_name,
               rep_real(m->_E * 1e-6L), rep_real(m->_G * 1e-6L), rep_real(m->_Fy * 1e-6L),
               rep_real(m->_density * 0.001L), rep_real(m->_nu));
    add_repGrp(doc, i);
  }
  doc->add_txt("", STY_PLAIN);
}

// ------------------------------------------------------------------------------ List Sections

void Model::lis_secPro(const char* fileNme) {
  const int fileMode = fileNme && *fileNme;
  // The library listing knows no members, so a member selection means nothing to it.
  const int memSel = !fileMode && _memLst.nSelected > 0;

  txtDoc* doc = nullptr;
  if (fileMode) {
    doc = new_txtDoc(fileNme, _frmPtr, 0, FT_OUT);
    if (doc) Msg.set_fileNme(fileNme);
  } else {
    doc = get_lisDoc(0);
  }
  if (!doc) return;
  add_repSel(doc, memSel);

  if (!fileMode) {
    // The take-off marks the sections in use, which lets a member selection list only its own.
    dynList<secProStruct>& secs = _secProLst;
    for (int k = 1; k <= secs.get_n(); ++k) {
      secProStruct* s = secs.get_rec(k);
      s->_totLen = s->_totMass = 0.0L;
    }
    secs.clr_selected();
    for (int i = 1; i <= _memLst.get_n(); ++i) {
      memberStruct* m = _memLst.get_rec(i);
      if (memSel && !m->_selected) continue;
      if (m->_iSecPro < 1 || m->_iSecPro > secs.get_n()) continue;
      if (!secs.selected(m->_iSecPro)) secs.toggle_selected(m->_iSecPro);
      // Plates and solids have no length to take off.
      if (m->_nJoi > 2) continue;
      if (m->_iMat < 1 || m->_iMat > _matLst.get_n()) {
        fmt_msgBuf("invalid material for member {%s}", m->_name);
        Msg.bug();
        continue;
      }
      secProStruct* s = secs.get_rec(m->_iSecPro);
      const long double L = get_memLen(i);
      s->_totLen += L;
      s->_totMass += L * _matLst.get_rec(m->_iMat)->_density * s->_priPar[PP_AX];
    }
  }

  const int imperial = _unitSys == 8;
  const char* U = imperial ? "in" : "cm";
  // Section sizes read best in inches or centimetres whatever the model's length unit.
  const long double oldLen = set_lenUnit(imperial ? INCH_INV : 100.0L);
  const long double lam = _fLen, lam2 = _fLen2, lam3 = _fLen3, lam4 = _fLen4;

  doc->add_txt("List Sections", STY_TITLE);
  add_repLin(doc, STY_HEAD, "secPro: type, parameters [%s]", U);

  char P[LINE_LEN];
  P[0] = 0;
  // Areas, inertias and moduli with the powers of their units.
  static const struct {
    const char* sep;
    char prop;
    char power;
  } props[] = {{",", 'A', '2'}, {", ", 'I', '4'}, {",", 'S', '3'}};
  for (const auto& p : props) {
    mystrcat(P, p.sep, LINE_LEN);
    for (char c : {'x', 'y', 'z'}) {
      char cell[32];
      std::snprintf(cell, sizeof cell, "%c%c %s%c", p.prop, c, U, p.power);
      sCat(P, 8, cell, LINE_LEN);
    }
  }
  if (!fileMode) {
    mystrcat(P, ",", LINE_LEN);
    sCat(P, 6, "nMem", LINE_LEN);
    sCat_unit(P, 7, "L", imperial ? "ft" : "m");
    sCat_unit(P, 6, "M", imperial ? "lb" : "kg");
  }
  if (!imperial) doc->add_txt("units: cm", STY_PLAIN);

  dynList<secProStruct>& lst = fileMode ? stdSec : _secProLst;
  secProStruct keep;
  if (fileMode) std::memcpy(static_cast<void*>(&keep), &_secProRec, sizeof keep);
  long double T = 0.0L;
  int n = 0, lastType = 0;
  char row[REPROW_LEN];
  for (int i = 1; i <= lst.get_n(); ++i) {
    if (memSel && !lst.selected(i)) continue;
    ++n;
    if (fileMode) {
      Msg.set_iLin(i);
      std::memcpy(static_cast<void*>(&_secProRec), lst.get_rec(i), sizeof _secProRec);
      add_secPro(1, 0);
      std::memcpy(static_cast<void*>(lst.get_rec(i)), &_secProRec, sizeof _secProRec);
    }
    const secProStruct& s = *lst.get_rec(i);
    const int type = s._type;
    // Cones and tapers run between two sections; the reader adds their end types to the code.
    const int between = (type & SEC_TAPER) || ((type & SEC_CONE) && type != SEC_CONE);
    if (between) {
      add_repLin(doc, STY_PLAIN, "%*s: from \"%s\" to \"%s\"", 16, s._name, s._sSecA, s._sSecB);
      // Members of a cone or taper weigh as much as any other.
      if (!fileMode) T += s._totMass;
      continue;
    }
    const typeDef* td = find_type(type);
    row[0] = 0;
    cat_rep(row, "%*s:", 16, s._name);
    if (type == SEC_TETRA) {
      Msg.info("list for TETRA not implemented");
      cat_rep(row, "*** tetra solid properties NOT calc'd ***");
    } else if (!td) {
      fmt_msgBuf("Unknown secProAsn type: {%s}", s._sType[0] ? s._sType : "?");
      Msg.err();
      continue;
    } else {
      if (type != lastType) {
        char head[REPROW_LEN] = "";
        cat_rep(head, "%-*s:", 16, td->word);
        for (int k = 0; k < td->nPar; ++k) {
          const parDef& p = td->par[k];
          const int deg = type == SEC_ANGLE && k == 5;
          cat_unit(head, p.width + deg, p.name, deg ? DEG : U);
        }
        cat_rep(head, "%*s%s", td->filler, "", P);
        if (type == SEC_ANGLE) {
          ovw_subStr(head, "Iy", "Iu");
          ovw_subStr(head, "Iz", "Iv");
          ovw_subStr(head, "Sy", "Su");
          ovw_subStr(head, "Sz", "Sv");
        }
        doc->add_txt("", STY_PLAIN);
        doc->add_txt(head, STY_PLAIN);
        doc->add_txt("", STY_PLAIN);
      }
      long double v[7];
      get_pars(s, v);
      for (int k = 0; k < td->nPar; ++k) {
        const parDef& p = td->par[k];
        const int deg = type == SEC_ANGLE && k == 5;
        cat_repReal(row, v[k], deg ? RAD2DEG : lam, p.width, p.prec);
      }
      cat_rep(row, "%*s", td->filler, "");
      if (type == SEC_PLATE) {
        cat_rep(row, "*** plate properties NOT calc'd ***");
      } else {
        const long double* pp = s._priPar;
        const int dA = max3(pp + PP_AX) < 0.01L ? 2 : 1;
        const int dI = max3(pp + PP_IX) < 0.0001L ? 2 : 0;
        const int dS = max3(pp + PP_SX) < 0.0001L ? 2 : 1;
        cat_rep(row, ",");
        for (int k = 0; k < 3; ++k) cat_repReal(row, pp[PP_AX + k], lam2, 8, dA);
        cat_rep(row, ",");
        for (int k = 0; k < 3; ++k) cat_repReal(row, pp[PP_IX + k], lam4, k ? 8 : 9, dI);
        cat_rep(row, ",");
        for (int k = 0; k < 3; ++k) cat_repReal(row, pp[PP_SX + k], lam3, 8, dS);
      }
    }
    if (!fileMode) {
      cat_rep(row, ",%6d", s._nMem);
      const massTxt mt = mass_in(_unitSys, s._totMass);
      if (imperial) {
        cat_repReal(row, s._totLen, FOOT_INV, 7, 2);
        cat_repReal(row, mt.m, 1.0L, 6, 1);
      } else if (_unitSys == 0) {
        cat_repReal(row, s._totLen, 1.0L, 7, 2);
        cat_repReal(row, mt.m, 1.0L, 6, 2);
      } else {
        cat_repReal(row, mt.m, 1.0L, 6, 2);
      }
      if (mt.unit) {
        cat_rep(row, " ");
        cat_unit(row, 5, "", mt.unit);
      }
      T += s._totMass;
    }
    doc->add_txt(row, STY_PLAIN);
    // A bottom flange never given (0) is the top one.
    const secWfl& w = s._wflBlk;
    const int bfDiff = w._bf2 > 0.0L && w._bf2 != w._bf;
    const int tfDiff = w._tf2 > 0.0L && w._tf2 != w._tf;
    if (type == SEC_WFLANGE && (bfDiff || tfDiff)) {
      row[0] = 0;
      cat_rep(row, "%*c:", 16, '"');
      if (bfDiff)
        cat_repReal(row, w._bf2, lam, 6, 0);
      else
        cat_rep(row, "%6s", "");
      if (tfDiff)
        cat_repReal(row, w._tf2, lam, 6, 1);
      else
        cat_rep(row, "%6s", "");
      doc->add_txt(row, STY_PLAIN);
    }
    lastType = type;
    add_repGrp(doc, n);
  }
  if (fileMode) std::memcpy(static_cast<void*>(&_secProRec), &keep, sizeof keep);

  doc->add_txt("", STY_PLAIN);
  set_lenUnit(oldLen);
  if (fileMode) {
    del_txtDoc(doc);  // saves it
    return;
  }

  if (memSel) _secProLst.clr_selected();
  const massTxt mt = mass_in(_unitSys, T);
  const char* unit = mt.unit ? mt.unit : _unitSys == 8 ? "lb" : _unitSys == 0 ? "kg" : "";
  const long double r = std::round(std::log10(mt.m > 10.0L ? mt.m : 10.0L));
  int d = 6 - static_cast<int>(r);
  if (d < 0) d = 0;
  if (mt.m < 1000.0L) d = d > 3 ? d - 3 : 0;
  add_repLin(doc, STY_PLAIN, "%s mass: %.*f [%s]", memSel ? "Selected" : "Total", d, rep_real(mt.m),
             unit);
  doc->add_txt("", STY_PLAIN);
}

void Model::lis_stdSec(Model* m, const char* path) {
  if (m && path && *path) m->lis_secPro(path);
}
