// The model's twelve unit factors (input units per SI unit): the units statement that sets them
// from unit words, the setters writers use to switch units for a while, unit names and listing.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/fmtC.h"
#include "foundation/myMath.h"
#include "foundation/desk/pltHooks.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"
#include "model/ulkCmd.h"
#include "model/unitSys.h"

namespace {

constexpr int UNITNME_LEN = 33;  // a unit name holds at most 32 characters

// How a unit word is compared with a table word.
enum Cmp { EXACT, ANYCASE, FIRST2, FIRST3 };

// Which factor a table row sets.
enum Fac { F_FOR, F_MOM, F_STR, F_LEN, F_DEN, F_ANG };

constexpr int SYS_KEEP = -1;  // the row leaves _unitSys as it is
constexpr int SYS_SI = unitSys::SI;
constexpr int SYS_IMP = unitSys::IMPERIAL;

// Pounds mass per cubic foot in kg/m3 units: the native writer's imperial density.
constexpr long double LB_FT3 = FOOT * FOOT * FOOT / LBMASS;

struct UnitWord {
  const char* word;
  Cmp cmp;
  Fac fac;
  long double val;
  int sys;
};

// The first matching row wins, so the order is part of the meaning: "MT/m3" must not be taken
// for "mT", nor "kNm" for "kN".
const UnitWord unitWords[] = {
    {"N", EXACT, F_FOR, 1.0L, SYS_SI},
    {"NEWTON", FIRST3, F_FOR, 1.0L, SYS_SI},
    {"kN", ANYCASE, F_FOR, 0.001L, SYS_SI},
    {"KNS", ANYCASE, F_FOR, 0.001L, SYS_SI},
    {"MN", EXACT, F_FOR, 1e-6L, SYS_SI},
    {"MNS", ANYCASE, F_FOR, 1e-6L, SYS_SI},
    {"KIPS", ANYCASE, F_FOR, 0.001L / POUND, SYS_IMP},
    {"kip", ANYCASE, F_FOR, 0.001L / POUND, SYS_IMP},  // the native writer's imperial force word
    {"POUNDS", FIRST3, F_FOR, 1.0L / POUND, SYS_IMP},
    {"LBS", FIRST3, F_FOR, 1.0L / POUND, SYS_IMP},
    {"KG", ANYCASE, F_FOR, 1.0L / GRAVITY, SYS_SI},     // kilogram force
    {"MTON", FIRST3, F_FOR, 0.001L / GRAVITY, SYS_SI},  // tonne force
    {"mT", ANYCASE, F_FOR, 0.001L / GRAVITY, SYS_SI},
    {"DNS", ANYCASE, F_FOR, 0.1L, SYS_SI},
    {"Nm", EXACT, F_MOM, 1.0L, SYS_SI},
    {"kNm", EXACT, F_MOM, 0.001L, SYS_SI},
    {"MNm", EXACT, F_MOM, 1e-6L, SYS_SI},
    {"kip.foot", EXACT, F_MOM, 0.001L / (POUND * FOOT), SYS_IMP},
    {"MPa", EXACT, F_STR, 1e-6L, SYS_SI},
    {"N/mm2", EXACT, F_STR, 1e-6L, SYS_SI},
    {"kPa", EXACT, F_STR, 0.001L, SYS_SI},
    {"psi", EXACT, F_STR, INCH* INCH / POUND, SYS_IMP},
    {"ksi", EXACT, F_STR, 0.001L * INCH* INCH / POUND, SYS_IMP},
    {"km", ANYCASE, F_LEN, 0.001L, SYS_SI},
    {"m", EXACT, F_LEN, 1.0L, SYS_SI},
    {"METer", FIRST3, F_LEN, 1.0L, SYS_SI},
    {"DME", ANYCASE, F_LEN, 10.0L, SYS_SI},
    {"dm", ANYCASE, F_LEN, 10.0L, SYS_SI},
    {"cm", ANYCASE, F_LEN, 100.0L, SYS_SI},
    {"mm", EXACT, F_LEN, 1000.0L, SYS_SI},
    {"mms", ANYCASE, F_LEN, 1000.0L, SYS_SI},
    {"inch", EXACT, F_LEN, 1.0L / INCH, SYS_IMP},
    {"INches", FIRST2, F_LEN, 1.0L / INCH, SYS_IMP},
    {"foot", EXACT, F_LEN, 1.0L / FOOT, SYS_IMP},
    {"FEET", FIRST3, F_LEN, 1.0L / FOOT, SYS_IMP},
    {"FT", EXACT, F_LEN, 1.0L / FOOT, SYS_IMP},
    {"FO", EXACT, F_LEN, 1.0L / FOOT, SYS_IMP},
    {"ft", EXACT, F_LEN, 1.0L / FOOT, SYS_IMP},  // the native writer's imperial length word
    {"MT/m3", EXACT, F_DEN, 0.001L, SYS_SI},
    {"kg/m3", EXACT, F_DEN, 1.0L, SYS_SI},
    {"lb/ft3", EXACT, F_DEN, LB_FT3, SYS_IMP},
    {"deg", ANYCASE, F_ANG, RAD2DEG, SYS_KEEP},
    {"rad", ANYCASE, F_ANG, 1.0L, SYS_KEEP},
    {"mrad", ANYCASE, F_ANG, 1000.0L, SYS_SI},
};

bool word_matches(const char* w, const UnitWord& u) {
  switch (u.cmp) {
    case EXACT:
      return !std::strcmp(w, u.word);
    case ANYCASE:
      // The whole word: the table word's zero must meet the word's.
      return !mystrnicmp(w, u.word, strLen(u.word) + 1);
    case FIRST2:
      return !mystrnicmp(w, u.word, 2);
    case FIRST3:
      return !mystrnicmp(w, u.word, 3);
  }
  return false;
}

struct UnitName {
  long double ref;
  const char* name;
};

}  // namespace

int Model::scan_unitWords(int nPar, const char* const* vals) {
  if (nPar < 1 || !vals) {
    Msg.err("Missing colon after units command ignored");
    return 0;
  }
  int staad = _inpDocPtr && _inpDocPtr->get_fileType() == FT_STAAD;
  int ok = 1;
  // STAAD input names the unit statement itself in the first value parameter.
  for (int i = staad ? 1 : 0; i < nPar; ++i) {
    const char* w = vals[i];
    if (!w || !*w) continue;
    const UnitWord* hit = nullptr;
    for (const UnitWord& u : unitWords) {
      if (word_matches(w, u)) {
        hit = &u;
        break;
      }
    }
    if (!hit) {
      Msg.warnf("Unknown unit {%s}", w);
      // The values behind it would be read in another unit than the file meant.
      set_exitFlag(EXIT_CARD);
      ok = 0;
      continue;
    }
    switch (hit->fac) {
      case F_FOR:
        _fFor = hit->val;
        break;
      case F_MOM:
        _fMom = hit->val;
        break;
      case F_STR:
        _fStr = hit->val;
        break;
      case F_LEN:
        _fLen = hit->val;
        break;
      case F_DEN:
        _fDen = hit->val;
        break;
      case F_ANG:
        _fAng = hit->val;
        break;
    }
    if (hit->sys != SYS_KEEP) _unitSys = hit->sys;
  }

  set_lenUnit(_fLen);
  long double len = chk_div(_fLen);
  _fForLen = _fFor / len;
  _fMomLen = _fMom / len;
  // STAAD states no stress unit of its own: stresses follow force per length squared.
  if (staad) _fStr = _fFor / _fLen2;

  if (!_iSubCmdSTAAS) _iCmd = ulkCmd::NONE;
  if (_iCurLoa) {
    loadingStruct* loa = get_loaPtr(_iCurLoa);
    if (loa) loa->set_totDirty(1);
    plt_refresh(get_curPltWin(), 1);
  }
  return ok;
}

int Model::unit_kind(const char* word) {
  if (!word || !*word) return -1;
  for (const UnitWord& u : unitWords)
    if (word_matches(word, u)) return u.fac;
  return -1;
}

long double Model::set_lenUnit(long double f) {
  long double old = _fLen;
  _fLen = f;
  _fLen2 = f * f;
  _fLen3 = _fLen2 * f;
  _fLen4 = _fLen3 * f;
  return old;
}

namespace {
long double swap_factor(long double& fac, long double f) {
  long double old = fac;
  fac = f;
  return old;
}
}  // namespace

long double Model::set_strUnit(long double f) { return swap_factor(_fStr, f); }
long double Model::set_denUnit(long double f) { return swap_factor(_fDen, f); }
long double Model::set_forUnit(long double f) { return swap_factor(_fFor, f); }
long double Model::set_momUnit(long double f) { return swap_factor(_fMom, f); }
long double Model::set_forLenUnit(long double f) { return swap_factor(_fForLen, f); }
long double Model::set_momLenUnit(long double f) { return swap_factor(_fMomLen, f); }

int Model::eq_unit(long double a, long double b) {
  return std::fabs(a / chk_div(b) - 1.0L) < 0.001L;
}

// The first name whose reference matches fac; "Unknown" when none does, and then, when
// what is given, the information that says which quantity had no name.
static char* name_unit(Model* m, long double fac, const UnitName* names, int n, char* buf,
                       const char* what) {
  for (int i = 0; i < n; ++i) {
    if (m->eq_unit(fac, names[i].ref)) {
      mystrcpy(buf, names[i].name, UNITNME_LEN);
      return buf;
    }
  }
  mystrcpy(buf, "Unknown", UNITNME_LEN);
  if (what) {
    Msg.infof("Uknown unit of %s [%6.3f]", what, static_cast<double>(static_cast<float>(fac)));
  }
  return buf;
}

template <int N>
static char* name_unit(Model* m, long double fac, const UnitName (&names)[N], char* buf,
                       const char* what = nullptr) {
  return name_unit(m, fac, names, N, buf, what);
}

char* Model::str_angUnit(char* buf) {
  static const UnitName names[] = {{1.0L, "Radians"}, {RAD2DEG, "Degrees"}};
  return name_unit(this, _fAng, names, buf);
}

char* Model::str_denUnit(char* buf) {
  static const UnitName names[] = {{1.0L, "kg/m3"}, {0.001L, "MT/m3"}, {LB_FT3, "lb/ft3"}};
  return name_unit(this, _fDen, names, buf);
}

// "mT" names ten kilonewtons here, not the tonne force of the units statement (that one is
// "Unknown"); writers that print the name rely on it as it stands.
char* Model::str_forUnit(char* buf) {
  static const UnitName names[] = {{1.0L, "N"},   {0.001L, "kN"},        {0.0001L, "mT"},
                                   {1e-6L, "MN"}, {1.0L / POUND, "lbs"}, {0.001L / POUND, "kips"}};
  return name_unit(this, _fFor, names, buf, "force");
}

// The force and length units a units statement may pair, for the names of moments and of
// quantities per length that no fixed row names (a kips and feet model: "kip-ft").
namespace {
struct PairUnit {
  long double ref;
  const char* name;
  int metric;  // joined without a hyphen: "kNmm", as "kNm"
};
const PairUnit pairFor[] = {{1.0L, "N", 1},
                            {0.001L, "kN", 1},
                            {1e-6L, "MN", 1},
                            {0.1L, "daN", 0},
                            {1.0L / GRAVITY, "kgf", 0},
                            {0.001L / GRAVITY, "tf", 0},
                            {0.001L / POUND, "kip", 0},
                            {1.0L / POUND, "lb", 0}};
// Kilometres last: a lb-km is a kip-m.
const PairUnit pairLen[] = {{1.0L, "m", 1},   {1000.0L, "mm", 1},  {100.0L, "cm", 1},
                            {10.0L, "dm", 1}, {INCH_INV, "in", 0}, {FOOT_INV, "ft", 0},
                            {0.001L, "km", 1}};

// The name of a moment factor of one force and one length unit, the model's own force unit
// first; 0 when no pair gives it.
int name_moment(Model* m, long double fac, char* buf) {
  for (int own = 1; own >= 0; --own)
    for (const PairUnit& f : pairFor)
      for (const PairUnit& l : pairLen)
        if ((!own || m->eq_unit(m->_fFor, f.ref)) && m->eq_unit(fac, f.ref * l.ref)) {
          std::snprintf(buf, UNITNME_LEN, "%s%s%s", f.name, f.metric && l.metric ? "" : "-",
                        l.name);
          return 1;
        }
  return 0;
}

// "q/len" into a unit name, cut to its size.
int over_len(char* buf, const char* q, const char* len) {
  char t[2 * UNITNME_LEN];
  std::snprintf(t, sizeof t, "%s/%s", q, len);
  mystrcpy(buf, t, UNITNME_LEN);
  return 1;
}

// The name of a factor per length: a named quantity over a length unit, the model's own
// length first (kip-ft/ft, not kip-m/m).
template <class Name>
int name_perLen(Model* m, long double fac, char* buf, Name name) {
  char q[UNITNME_LEN];
  for (const PairUnit& l : pairLen)
    if (m->eq_unit(m->_fLen, l.ref) && name(fac * l.ref, q)) {
      return over_len(buf, q, l.name);
    }
  for (const PairUnit& l : pairLen)
    if (name(fac * l.ref, q)) {
      return over_len(buf, q, l.name);
    }
  return 0;
}

int name_force(Model* m, long double fac, char* buf) {
  for (const PairUnit& f : pairFor)
    if (m->eq_unit(fac, f.ref)) {
      mystrcpy(buf, f.name, UNITNME_LEN);
      return 1;
    }
  return 0;
}
}  // namespace

char* Model::str_forLenUnit(char* buf) {
  static const UnitName names[] = {{1.0L, "N/m"}, {0.001L, "kN/m"}, {1e-6L, "MN/m"}};
  for (const UnitName& u : names)
    if (eq_unit(_fForLen, u.ref)) return mystrcpy(buf, u.name, UNITNME_LEN), buf;
  auto force = [this](long double f, char* q) { return name_force(this, f, q); };
  if (name_perLen(this, _fForLen, buf, force)) return buf;
  return name_unit(this, _fForLen, names, buf, "force/length");
}

char* Model::str_momUnit(char* buf) {
  static const UnitName names[] = {{1.0L, "Nm"}, {0.001L, "kNm"}, {1e-6L, "MNm"}};
  for (const UnitName& u : names)
    if (eq_unit(_fMom, u.ref)) return mystrcpy(buf, u.name, UNITNME_LEN), buf;
  if (name_moment(this, _fMom, buf)) return buf;
  return name_unit(this, _fMom, names, buf, "moment");
}

char* Model::str_momLenUnit(char* buf) {
  static const UnitName names[] = {{1.0L, "Nm/m"}, {0.001L, "kNm/m"}, {1e-6L, "MNm/m"}};
  for (const UnitName& u : names)
    if (eq_unit(_fMomLen, u.ref)) return mystrcpy(buf, u.name, UNITNME_LEN), buf;
  auto moment = [this](long double f, char* q) { return name_moment(this, f, q); };
  if (name_perLen(this, _fMomLen, buf, moment)) return buf;
  return name_unit(this, _fMomLen, names, buf, "moment/length");
}

char* Model::str_lenUnit(char* buf) {
  static const UnitName names[] = {
      {1000.0L, "mm"}, {100.0L, "cm"}, {1.0L, "m"}, {INCH_INV, "inch"}, {FOOT_INV, "feet"}};
  return name_unit(this, _fLen, names, buf);
}

char* Model::str_masUnit(char* buf) {
  static const UnitName names[] = {{1.0L, "kg"}, {0.001L, "MT"}};
  return name_unit(this, _fMas, names, buf);
}

char* Model::str_strUnit(char* buf) {
  static const UnitName names[] = {
      {1.0L, "N/m2"}, {0.001L, "kN/m2"}, {1e-6L, "N/mm2"}, {KSI_INV, "ksi"}};
  return name_unit(this, _fStr, names, buf);
}

void Model::lis_units(txtDoc* doc) {
  auto put = [doc](const char* txt, int style) {
    if (doc)
      doc->add_txt(txt, style);
    else
      Msg.app_line(txt, style);
  };
  put("List Units", 4);
  struct Row {
    const char* label;
    char* (Model::*name)(char*);
  };
  static const Row rows[] = {
      {"angle   ", &Model::str_angUnit}, {"density ", &Model::str_denUnit},
      {"force   ", &Model::str_forUnit}, {"force/m ", &Model::str_forLenUnit},
      {"length  ", &Model::str_lenUnit}, {"mass    ", &Model::str_masUnit},
      {"moment  ", &Model::str_momUnit}, {"moment/m", &Model::str_momLenUnit},
      {"stress  ", &Model::str_strUnit},
  };
  char unit[UNITNME_LEN];
  for (const Row& r : rows) {
    fmt_linBuf("   %s: %s", r.label, (this->*r.name)(unit));
    put(linBuf, 1);
  }
  put("", 1);
}

void Model::lis_units() { lis_units(nullptr); }
