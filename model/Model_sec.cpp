// Section assembly: every section of a model is completed here from its shape or its given
// values, cones and tapers are averaged from their ends, members' totals are kept per section,
// and names a model lacks are looked up in the standard section library "sec_pro.txt".
#include <cstdio>
#include <cstring>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/fields.h"
#include "foundation/fileReg.h"
#include "foundation/lineStyle.h"
#include "foundation/myMath.h"
#include "foundation/onceFlags.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"
#include "model/secCalc.h"

namespace {

stdSecLister lister = nullptr;

const char* const LIB_NAME = "sec_pro.txt";
const char* const LIS_NAME = "sec_val.txt";

void fill(long double* v, int n, long double x) {
  for (int k = 0; k < n; ++k) v[k] = x;
}

char* trim(char* s) { return skip_white(trim_white(s)); }

// Cones and tapers take the mean stiffness of their two end sections; the solver has no
// tapered element, so this is what the analysis sees of them.
void avg_ends(dynList<secProStruct>& lst, const secProStruct& s, long double* P) {
  if (!s._iSecA || !s._iSecB) return;
  if (s._iSecA < 1 || s._iSecA > lst.get_n() || s._iSecB < 1 || s._iSecB > lst.get_n()) {
    fmt_msgBuf("Model::add_secPro( %s): end section [%d], [%d] out of range", s._name, s._iSecA,
               s._iSecB);
    Msg.bug();
    return;
  }
  const long double* a = lst.get_rec(s._iSecA)->_priPar;
  const long double* b = lst.get_rec(s._iSecB)->_priPar;
  static const int avg[] = {PP_AX, PP_AY, PP_AZ, PP_SX, PP_SY, PP_SZ,
                            PP_IX, PP_IY, PP_IZ, PP_EY, PP_EZ};
  for (int k : avg) P[k] = 0.5L * (a[k] + b[k]);
  if (once(OnceFlag::SEC_AVERAGE)) Msg.warn("Average stiffness taken for cone/taper sections");
}

// Library names that the library may spell otherwise: UPN200 as UNP200, HEA200 as HE200A.
void norm_secNme(char* nme) {
  if (!std::strncmp(nme, "UPN", 3) || !std::strncmp(nme, "UPA", 3) ||
      !std::strncmp(nme, "IPN", 3)) {
    char c = nme[1];
    nme[1] = nme[2];
    nme[2] = c;
  }
  if ((!std::strncmp(nme, "HE", 2) || !std::strncmp(nme, "HL", 2)) && nme[2] &&
      !(nme[2] >= '0' && nme[2] <= '9')) {
    int k = 3;
    while (nme[k] && !(nme[k] >= '0' && nme[k] <= '9')) ++k;
    if (nme[k]) swap_str(nme, 2, k);
  }
}

// One line of at most LINE_LEN - 1 characters without its line end; the rest of a longer line
// is passed over so that line numbers stay those of the file. 0 at the end of the file.
int read_line(FILE* f, char* line) {
  if (!std::fgets(line, LINE_LEN, f)) return 0;
  size_t n = std::strlen(line);
  if (n && line[n - 1] == '\n') {
    line[--n] = 0;
  } else {
    int c;
    while ((c = std::fgetc(f)) != EOF && c != '\n') {
    }
  }
  if (n && line[n - 1] == '\r') line[--n] = 0;
  return 1;
}

// A setting "key = value" of the library; the value is read without regard to case.
void read_setting(char* line, secProStruct& rec, long double& fac) {
  char* eq = std::strchr(line, '=');
  *eq = 0;
  char* key = trim(line);
  char* val = trim(strLwr(eq + 1));
  if (!*key || !*val) return;
  if (!std::strcmp(key, "type")) {
    if (!std::strcmp(val, "wflange")) {
      rec._type = SEC_WFLANGE;
      mystrcpy(rec._sType, "wflange", NAME_LEN);
    } else if (!std::strcmp(val, "channel")) {
      rec._type = SEC_CHANNEL;
      mystrcpy(rec._sType, "channel", NAME_LEN);
    } else {
      fmt_msgBuf("Ignored unknown type {%s}", val);
      Msg.warn();
    }
  } else if (!std::strcmp(key, "unit")) {
    if (!std::strcmp(val, "mm")) {
      fac = 0.001L;
    } else if (!std::strcmp(val, "cm")) {
      fac = 0.01L;
    } else if (!std::strcmp(val, "inch")) {
      fac = INCH;
    } else {
      fmt_msgBuf("Unknown unit {%s}, mm assumed", val);
      Msg.warn();
      fac = 0.001L;
    }
  } else {
    fmt_msgBuf("Unknown keyword {%s}, ignored", key);
    Msg.warn();
  }
}

// Reads the library into stdSec; 0 when it could not be opened (fOpen reports it).
int read_stdSec(const char* path) {
  FILE* f = fOpen(path, FM_READ, 1);
  if (!f) return 0;
  fmt_msgBuf("Reading standard section properties from {%s}...", path);
  Msg.info();
  Msg.set_fileNme(path);

  secProStruct rec;
  std::memset(static_cast<void*>(&rec), 0, sizeof rec);
  long double fac = 1.0L;  // metres until a unit is set
  int typeErr = 0;
  char line[LINE_LEN];
  for (int iLin = 1; read_line(f, line); ++iLin) {
    Msg.set_iLin(iLin - 1);
    if (char* c = std::strstr(line, "//")) *c = 0;
    char* s = trim(line);
    if (!*s) continue;
    if (std::strchr(s, '=')) {
      read_setting(s, rec, fac);
      continue;
    }
    char copy[LINE_LEN];
    mystrcpy(copy, s, LINE_LEN);
    const char* sep = " \t\r\n=";
    char* save = nullptr;
    char* tok = strtok_r(s, sep, &save);
    if (!tok) continue;
    long double v[6];
    int nNum = 0;
    char name[LINE_LEN];
    mystrcpy(name, tok, LINE_LEN);
    while (nNum < 6 && (tok = strtok_r(nullptr, sep, &save))) {
      long double x;
      if (!cnv_real(tok, &x, 1.0L, 0, RULE_NOTNEG)) break;
      v[nNum++] = x * fac;
    }
    if (nNum < 5) {
      fmt_msgBuf("not enough params for {%s} in sec_pro.txt on reading line %d: {%s}", name, iLin,
                 copy);
      Msg.info();
      continue;
    }
    mystrcpy(rec._name, name, NAME_LEN);
    // The file lists d, b, tw, tf, r for both shapes; the blocks order them differently.
    if (rec._type == SEC_WFLANGE) {
      secWfl& w = rec._wflBlk;
      w._d = v[0], w._bf = v[1], w._tw = v[2], w._tf = v[3], w._r = v[4];
      w._bf2 = v[1], w._tf2 = v[3];
    } else if (rec._type == SEC_CHANNEL) {
      rec._chnBlk.set(v[0], v[1], v[2], v[3], v[4]);
    }
    if (fac == 1.0L && once(OnceFlag::SEC_UNITS)) Msg.warn("missing 'units= mm or inch'");
    if (!rec._type && !typeErr) {
      typeErr = 1;
      Msg.err("missing 'type= wflange or channel'");
    }
    int pos = 0;
    if (stdSec.find(rec._name, &pos)) {
      fmt_msgBuf("Duplicate section {%s}, ignored", rec._name);
      Msg.warn();
      continue;
    }
    if (!stdSec.add(rec, pos)) break;
    sho_lngVal("read", pos);
  }
  fClose(f);
  Msg.set_iLin(-1);
  fmt_msgBuf("...[%d] entries found.", stdSec.get_n());
  Msg.info();
  return 1;
}

char* cat_col(char* line, const char* fmt, long double v) {
  char cell[32];
  if (v == UNDEF_REAL)
    std::snprintf(cell, sizeof cell, "%11s", "-");
  else
    std::snprintf(cell, sizeof cell, fmt, static_cast<double>(v));
  return mystrcat(line, cell, LINE_LEN, 0);
}

// The model's own listing of the standard sections, used until the reports install theirs:
// each section is completed by the assembly and keeps its computed properties.
void lis_stdSecPlain(Model* m, const char* path) {
  txtDoc* doc = new_txtDoc(path, nullptr, 0, FT_OUT);
  if (!doc) return;
  secProStruct keep;
  std::memcpy(static_cast<void*>(&keep), &m->_secProRec, sizeof keep);
  doc->add_txt("List Sections: standard section library", STY_TITLE);
  doc->add_txt(
      "name            type          d[cm]     b[cm]    Ax[cm2]    Iy[cm4]    Iz[cm4]"
      "    Ix[cm4]    Sy[cm3]    Sz[cm3]     ry[cm]     rz[cm]",
      8);
  for (int k = 1; k <= stdSec.get_n(); ++k) {
    secProStruct* s = stdSec.get_rec(k);
    std::memcpy(static_cast<void*>(&m->_secProRec), s, sizeof *s);
    m->add_secPro(1, 0);
    std::memcpy(static_cast<void*>(s), &m->_secProRec, sizeof *s);
    const long double* p = s->_priPar;
    long double d = s->_type == SEC_CHANNEL ? s->_chnBlk._d : s->_wflBlk._d;
    long double b = s->_type == SEC_CHANNEL ? s->_chnBlk._b : s->_wflBlk._bf;
    char line[LINE_LEN];
    std::snprintf(line, sizeof line, "%-15s %-9s", s->_name, s->_sType);
    cat_col(line, "%10.2f", d * 100.0L);
    cat_col(line, "%10.2f", b * 100.0L);
    cat_col(line, "%11.2f", p[PP_AX] * 1e4L);
    cat_col(line, "%11.1f", p[PP_IY] * 1e8L);
    cat_col(line, "%11.1f", p[PP_IZ] * 1e8L);
    cat_col(line, "%11.2f", p[PP_IX] * 1e8L);
    cat_col(line, "%11.1f", p[PP_SY] * 1e6L);
    cat_col(line, "%11.1f", p[PP_SZ] * 1e6L);
    cat_col(line, "%11.2f", p[PP_RY] * 100.0L);
    cat_col(line, "%11.2f", p[PP_RZ] * 100.0L);
    doc->add_txt(line, STY_PLAIN);
  }
  std::memcpy(static_cast<void*>(&m->_secProRec), &keep, sizeof keep);
  del_txtDoc(doc);  // saves it
}

// Writes "sec_val.txt" beside the library when it is missing or older than the library.
void upd_stdSecLis(Model* m, const char* libPath) {
  char path[PATH_LEN];
  mystrcpy(path, get_prgDir(), PATH_LEN);
  mystrcat(path, LIS_NAME, PATH_LEN);
  long double tLib = get_fileTime(libPath);
  long double tLis = get_fileTime(path);
  if (tLis == 0.0L) {
    fmt_msgBuf("{%s} not found, writing", path);
  } else if (tLib > tLis) {
    fmt_msgBuf("{%s} out of date, rewriting", path);
  } else {
    return;
  }
  Msg.info();
  (lister ? lister : lis_stdSecPlain)(m, path);
}

}  // namespace

void set_stdSecLister(stdSecLister fn) { lister = fn; }

// ------------------------------------------------------------------------------ assembly

int Model::add_secPro(int report, int insert) {
  secProStruct& s = _secProRec;
  s._nMem = 0;
  s._totLen = s._totMass = 0.0L;
  long double P[N_PRIPAR];
  fill(P, N_PRIPAR, UNDEF_REAL);
  switch (s._type) {
    case SEC_ANGLE:
    case SEC_BOX:
    case SEC_CHANNEL:
    case SEC_PIPE:
    case SEC_TEE:
    case SEC_WFLANGE:
    case SEC_PGDWEB:
    case SEC_PRISMATIC:
      cal_secPro(s, P);
      break;
    case SEC_CONE:
    case SEC_CONE | SEC_BOX:
    case SEC_CONE | SEC_PIPE:
    case SEC_TAPER:
      avg_ends(_secProLst, s, P);
      break;
    case SEC_PLATE:
      Msg.warn("Plate section properties not calculated");
      break;
    default:
      fmt_msgBuf("Unknown section {%s} type {%s}", s._name, s._sType);
      Msg.err();
      return 0;
  }
  mrg_priPar(s._priPar, P, s._type);
  if (!insert) return 1;

  if (!s._name[0]) {
    // An unnamed section only reuses an equal one (which hands over its _iSame).
    for (int i = 1; i <= _secProLst.get_n(); ++i)
      if (_secProLst.get_rec(i)->overlaps(s)) return 1;
    return 0;
  }
  int pos = 0;
  if (_secProLst.find(s._name, &pos)) {
    if (report) {
      fmt_msgBuf("Duplicate section {%s}, ignored", s._name);
      Msg.warn();
    }
    return 0;
  }
  if (!_secProLst.add(s, pos)) return 0;
  int n = _secProLst.get_n();
  secProStruct* last = _secProLst.get_rec(n);
  if (!last->_iSame) last->_iSame = n;
  return 1;
}

void Model::chk_posPar(long double* val, long double def, const char* name, int check) {
  if (val) ::chk_posPar(*val, def, name, check);
}

// ------------------------------------------------------------------------------ totals

void Model::upd_secProLenMas(int i) {
  if (i < 0 || i > _memLst.get_n()) {
    fmt_msgBuf("Model::upd_secProLenMas(): invalid member index [%d]", i);
    Msg.bug();
    return;
  }
  memberStruct* m = i >= 1 ? _memLst.get_rec(i) : &_memRec;
  if (m->_iSecPro < 1 || m->_iSecPro > _secProLst.get_n()) {
    Msg.bug("Model::upd_secProLenMas(): invalid section index");
    return;
  }
  if (m->_len == 0.0L && m->_plaArea == 0.0L && m->_volume == 0.0L) upd_memTrafo(m);
  secProStruct* s = _secProLst.get_rec(m->_iSecPro);
  long double V = s->_type == SEC_PLATE ? m->_plaArea * s->_plaThk : m->_len * s->_priPar[PP_AX];
  if (V < 0.0L) {
    fmt_msgBuf("Volume< 0: mem {%s}, L= %f, Ax= %f", m->_name, sgl_prec(m->_len),
               sgl_prec(s->_priPar[PP_AX]));
    Msg.bug();
    return;
  }
  long double mass = 0.0L;
  if (m->_iMat >= 1 && m->_iMat <= _matLst.get_n()) mass = V * _matLst.get_rec(m->_iMat)->_density;
  ++s->_nMem;
  s->_totLen += m->_len;
  s->_totMass += mass;
  s->_totArea += m->_plaArea;
}

// ------------------------------------------------------------------------------ library

int Model::get_stdSecPro(const char* name) {
  int iLin0 = Msg.get_iLin();
  int found = 0;
  if (stdSec.get_n() < 1) {
    char path[PATH_LEN];
    mystrcpy(path, get_prgDir(), PATH_LEN);
    mystrcat(path, LIB_NAME, PATH_LEN);
    if (read_stdSec(path)) upd_stdSecLis(this, path);
  }
  if (name && stdSec.get_n() >= 1) {
    char nme[NAME_LEN];
    mystrcpy(nme, name, NAME_LEN);
    int k = stdSec.find(nme);
    if (!k) {
      norm_secNme(nme);
      k = stdSec.find(nme);
    }
    if (k) {
      std::memcpy(static_cast<void*>(&_secProRec), stdSec.get_rec(k), sizeof _secProRec);
      mystrcpy(_secProRec._name, name, NAME_LEN);
      found = 1;
    }
  }
  Model* cur = get_curModel();
  Msg.set_fileNme(get_inpNme(cur ? cur : this));
  Msg.set_iLin(iLin0);
  return found;
}

// ------------------------------------------------------------------------------ take-off

void Model::cal_secMTO(int memSel) {
  dynList<secProStruct>& secs = _secProLst;
  for (int k = 1; k <= secs.get_n(); ++k) {
    secProStruct* s = secs.get_rec(k);
    s->_totLen = s->_totMass = 0.0L;
  }
  // The marks let a member selection list only the sections of its own members.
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
