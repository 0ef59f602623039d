// The native statement executor: runs the statements of one input line of a "*.i" file per
// scan step, and the handlers of joints, materials, sections, members, rotate, joint rename,
// file save as and the List statements.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <vector>

#include "formats/inpLine.h"
#include "formats/matRange.h"
#include "formats/ulkLisHooks.h"
#include "formats/ulkLisStm.h"
#include "formats/ulk_comment.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/fields.h"
#include "foundation/keyLst.h"
#include "foundation/lineStyle.h"
#include "foundation/myMath.h"
#include "foundation/paramStack.h"
#include "foundation/desk/pltHooks.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"
#include "model/ulkCmd.h"

namespace {

UlkLisHooks noLisHooks;
const UlkLisHooks* lisHooks = &noLisHooks;

// Statements after which the records differ from what a solve computed.
int changes_records(int id) {
  switch (id) {
    case ulkCmd::JOINTS:
    case ulkCmd::LOADINGS:
    case ulkCmd::MATERIALS:
    case ulkCmd::MEMBERS:
    case ulkCmd::ROTATE:
    case ulkCmd::SECTIONS:
    case ulkCmd::DEADWEIGHT:
    case ulkCmd::JOILOA:
    case ulkCmd::MEMLOA:
    case ulkCmd::RENJOI:
      return 1;
    default:
      return 0;
  }
}

// Statements whose joint or member list may go on over the end of the line.
int reads_list(int id) {
  switch (id) {
    case ulkCmd::ROTATE:
    case ulkCmd::JOILOA:
    case ulkCmd::MEMLOA:
      return 1;
    default: {
      const UlkLisStm* s = find_lisStm(id);
      return s && s->sel != lisSel::NONE;
    }
  }
}

int no_report(const char* what) {
  Msg.errf("%s not run: the report is not built yet", what);
  return 0;
}

// A dimension the file gave replaced by its limit: the section is not the file's.
void limited(const char* what) {
  Msg.warn(what);
  set_exitFlag(EXIT_CARD);
}

// A real of the value part by name (three characters, case ignored); 1 when given and valid.
int val_byNme(Model* m, const char* name, int rules, long double factor, long double* out) {
  return m->_parVal->get_rValByNme(name, 1, rules, factor, out, 0);
}

// As val_byNme, and a parameter not given at all is reported as missing (a given one with a
// bad value has been reported by its reader).
int req_byNme(Model* m, const char* name, int rules, long double factor, long double* out) {
  paramStack* s = m->_parVal;
  int given = 0;
  for (int i = 0; i < s->get_numPar() && !given; ++i) given = !mystrnicmp(s->get_sNme(i), name, 3);
  if (val_byNme(m, name, rules, factor, out)) return 1;
  if (!given) {
    Msg.warnf("Missing required parameter {%s}", name);
  }
  return 0;
}

// The file a name stands for, so that "./a.i" and "a.i" compare equal.
std::filesystem::path resolved(const char* name) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::absolute(name, ec), ec);
  return ec ? fs::path(name).lexically_normal() : p;
}

void refresh_plot() {
  if (pltWin* w = get_curPltWin()) {
    plt_setModAll(w);
    plt_refresh(w, 0);
  }
}

}  // namespace

void set_ulkLisHooks(const UlkLisHooks* hooks) { lisHooks = hooks ? hooks : &noLisHooks; }
const UlkLisHooks& get_ulkLisHooks() { return *lisHooks; }

// ------------------------------------------------------------------------------ executor

namespace {

// The joint rename statement: first name parameter old, first value parameter new.
int ren_joi(Model* m) {
  if (m->_parNme->get_numPar() < 1 || m->_parVal->get_numPar() < 1) return 0;
  char oldNme[NAME_LEN], newNme[NAME_LEN];
  mystrcpy(oldNme, m->_parNme->get_sVal(0), NAME_LEN);
  mystrcpy(newNme, m->_parVal->get_sVal(0), NAME_LEN);
  // A refused rename leaves incidences and loads alone, or they would name another joint.
  if (!m->_joiLst.rename(oldNme, newNme)) return 0;
  m->upd_memJoiNme(oldNme, newNme);
  m->upd_loaJoiNme(oldNme, newNme);
  refresh_plot();
  return 1;
}

// A List statement: the selection its name part gives (a list going on over the end of the
// line waits for the next), then its report.
int run_list(Model* m, const UlkLisStm& s) {
  int p = 0;
  if (s.sel != lisSel::NONE && m->_parNme->get_numPar()) {
    if (s.sel == lisSel::JOINTS)
      m->scan_joiList(m->_parNme, &p, 0);
    else
      m->scan_memList(m->_parNme, &p, 0);
    m->chk_contLin(m->_parNme);
    if (m->_contLin) return 1;
  }
  const int done = s.run(*lisHooks, m);
  return done < 0 ? no_report(s.what) : done;
}

// The statements that make a joint, member, loading, load, material or section (or units).
int drops_record(int id) {
  return id == ulkCmd::JOINTS || id == ulkCmd::MEMBERS || id == ulkCmd::LOADINGS ||
         id == ulkCmd::JOILOA || id == ulkCmd::MEMLOA || id == ulkCmd::MATERIALS ||
         id == ulkCmd::SECTIONS || id == ulkCmd::UNITS || id == ulkCmd::DEADWEIGHT;
}

int run_stm(Model* m, int id) {
  switch (id) {
    case ulkCmd::JOINTS:
      m->_loaOpen = 0;
      return m->scan_joi();
    case ulkCmd::MATERIALS:
      m->_loaOpen = 0;
      return m->scan_mat();
    case ulkCmd::MEMBERS:
      m->_loaOpen = 0;
      return m->scan_mem();
    case ulkCmd::SECTIONS:
      m->_loaOpen = 0;
      return m->scan_secPro();
    case ulkCmd::LOADINGS: {
      // The title without the blank behind the colon, so that a rewritten file reads back
      // the same title.
      trim_white(m->_sValPrt);
      const char* t = skip_white(m->_sValPrt);
      std::memmove(m->_sValPrt, t, std::strlen(t) + 1);
      // Loads of a refused loading must not land in the loading before it.
      m->_loaOpen = m->add_newLoa();
      return m->_loaOpen;
    }
    case ulkCmd::ROTATE:
      return m->scan_rotJoi();
    case ulkCmd::SOLVE: {
      const AnaHooks& h = get_anaHooks();
      if (!h.new_solver || !h.solve) {
        Msg.err("solve not run: the solver is not built yet");
        return 0;
      }
      // A scan without the progress dialog (a test, a batch step) leaves solving to its driver.
      if (!get_proDlg()) return 0;
      return m->solve();
    }
    case ulkCmd::UNITS:
      return m->scan_units();
    case ulkCmd::DEADWEIGHT:
      if (!m->_loaOpen) {
        Msg.err("Missing Loading command before Dead Weight");
        return 0;
      } else {
        int r = m->gen_deadWeight();
        Msg.info("generating deadweight");
        m->_iCmd = ulkCmd::NONE;
        return r;
      }
    case ulkCmd::FILESAVEAS:
      return m->scan_fileSaveAs();
    case ulkCmd::JOILOA:
      if (!m->_loaOpen) {
        Msg.err("Missing Loading command before Joint Load");
        return 0;
      }
      return m->scan_joiLoa();
    case ulkCmd::MEMLOA:
      if (!m->_loaOpen) {
        Msg.err("Missing Loading command before Member Load");
        return 0;
      }
      return m->scan_memLoa();
    case ulkCmd::RENJOI:
      return ren_joi(m);
    default:
      if (const UlkLisStm* s = find_lisStm(id)) return run_list(m, *s);
      Msg.warn("Data ignored");
      return 0;
  }
}

// The statement text of line i, its comments read as blanks; 0 when nothing else is left.
int stm_text(txtDoc* doc, int i, char* out) {
  const char* line = inp_line(doc, i);
  if (!line) return 0;
  mystrcpy(out, line, LINE_LEN);
  blank_ulkComments(out, doc->get_style(i) & STY_INCOMMENT ? ULKCOM_BLOCK : 0);
  return *skip_white(out) != 0;
}

// Read piece by piece, the line would give statements that begin or end in mid-word; it is
// refused whole when any piece holds statement text (a long comment is no fault).
void refuse_cutLine(txtDoc* doc, int i) {
  char text[LINE_LEN];
  int code = !(doc->get_style(i) & STY_COMMENT) && stm_text(doc, i, text);
  for (int k = i + 1; !code && k < doc->get_nLin() && (doc->get_style(k) & STY_WRAPPED); ++k)
    code = !(doc->get_style(k) & STY_COMMENT) && stm_text(doc, k, text);
  if (code) rep_cutLine(i);
}

}  // namespace

int Model::scan_ulk() {
  if (!_inpDocPtr || !_parNme || !_parVal) return 0;
  int nLin = _inpDocPtr->get_nLin();
  if (_iLin < 0 || _iLin >= nLin) return 0;
  // Reports of the scan name the input file.
  const char* inp = get_inpNme();
  if (inp && std::strcmp(Msg.get_fileNme(), inp)) Msg.set_fileNme(inp);

  _sStm[0] = 0;
  char text[LINE_LEN];
  for (; _iLin < nLin; ++_iLin) {
    const int style = _inpDocPtr->get_style(_iLin);
    if (style & STY_NULBYTE) {
      rep_nulByte(_inpDocPtr, _iLin);
      continue;
    }
    if (style & STY_WRAPPED) continue;  // a piece of a line refused at its first piece
    if (is_cutLine(_inpDocPtr, _iLin)) {
      refuse_cutLine(_inpDocPtr, _iLin);
      continue;
    }
    if (style & STY_COMMENT) continue;
    if (stm_text(_inpDocPtr, _iLin, text)) break;
  }
  if (_iLin >= nLin) return 0;
  mystrcpy(_sStm, skip_white(text), LINE_LEN);
  trim_white(_sStm);
  if (!_sStm[0]) {
    ++_iLin;
    return 0;
  }

  int res = 0;
  char rest[LINE_LEN];
  for (;;) {
    if (get_exitFlags() >= EXIT_MEMORY) {
      ++_iLin;
      break;
    }
    Msg.set_iLin(_iLin);
    int hasRest = 0;
    if (char* semi = std::strchr(_sStm, ';')) {
      *semi = 0;
      mystrcpy(rest, skip_white(semi + 1), LINE_LEN);
      trim_white(rest);
      hasRest = rest[0] != 0;
    }
    add_curLinStyle(STY_TITLE);
    int got = scan_cmdUlk();
    if (got || _iCmd == ulkCmd::DEADWEIGHT) {
      int id = _iCmd;
      const int nErrWar = Msg.get_nErrWar();
      res = run_stm(this, id);
      // A record or unit refused with its message: the model is not the file's. A load
      // statement that warned (a joint or member of its list unknown) lost a load of it.
      const int warned = Msg.get_nErrWar() > nErrWar;
      const int load = id == ulkCmd::JOILOA || id == ulkCmd::MEMLOA;
      if (warned && (load || (!res && drops_record(id)))) set_exitFlag(EXIT_CARD);
      // Only a list statement carries its selection over the end of its line.
      if (!reads_list(id)) _contLin = 0;
      if (changes_records(id) && (_solverPtr || _solved)) {
        const AnaHooks& h = get_anaHooks();
        if (_solverPtr && h.set_modified) h.set_modified(_solverPtr, 1);
        _solved = 0;
      }
    }
    // A value no handler took changes nothing in the model though the file gave it.
    if (_parNme->chk_unused() + _parVal->chk_unused()) set_exitFlag(EXIT_CARD);
    if (!hasRest) {
      ++_iLin;
      break;
    }
    mystrcpy(_sStm, rest, LINE_LEN);
  }
  if (!_contLin) _joiLst.clr_selected();
  return res;
}

// ------------------------------------------------------------------------------ joints

int Model::scan_joi() {
  if (_parVal->get_numPar() < 1) return 0;  // a header line
  _joiRec.reset(0);
  if (_parNme->get_numPar() < 1) {
    Msg.warn("Missing joint name");
    return 0;
  }
  mystrcpy(_joiRec._name, _parNme->get_sVal(0), NAME_LEN);
  if (!_parVal->need_min(3, "coordinates")) return 0;
  int ok = 1;
  ok &= _parVal->get_rVal(0, 1, RULE_NONE, _fLen, &_joiRec._x);
  ok &= _parVal->get_rVal(1, 1, RULE_NONE, _fLen, &_joiRec._y);
  ok &= _parVal->get_rVal(2, 1, RULE_NONE, _fLen, &_joiRec._z);
  if (_parVal->get_numPar() >= 4 && !*_parVal->get_sNme(3)) {
    int fix = 0;
    ok &= scan_fixRel(_parVal->get_sVal(3), &fix);
    _joiRec._fix = fix;
  }
  _joiRec._iBlc = get_iCurBlc();
  if (!ok) {
    Msg.warn(" joint ignored");
    return 0;
  }
  return add_newJoi();
}

// ------------------------------------------------------------------------------ materials

int Model::scan_mat() {
  char name[NAME_LEN];
  mystrcpy(name, _sNmePrt, NAME_LEN);
  trim_white(name);
  if (_parNme->get_numPar() > 0) _parNme->set_used(0, 0);
  if (!name[0]) {
    Msg.warn("Missing material name");
    return 0;
  }
  long double fy = 235e6L, dens = 7850.0L, e = 2.1e11L, g = 8.0e10L, nu = 0.3125L;
  val_byNme(this, "Fy", RULE_POS, _fStr, &fy);
  val_byNme(this, "dens", RULE_POS, _fDen, &dens);
  int hasE = val_byNme(this, "e", RULE_POS, _fStr, &e);
  int hasG = val_byNme(this, "g", RULE_POS, _fStr, &g);
  val_byNme(this, "nu", RULE_POS, 1.0L, &nu);
  if (hasE && hasG)
    nu = e / chk_div(2.0L * g) - 1.0L;
  else if (hasE)
    g = e / chk_div(2.0L * (1.0L + nu));
  else if (hasG)
    e = 2.0L * g * (1.0L + nu);

  chk_matRange(e, nu, fy, {}, hasE && hasG);
  materialStruct& r = _matRec;
  mystrcpy(r._name, name, NAME_LEN);
  r._matTyp = 0;
  r._density = dens;
  r._E = e;
  r._G = g;
  r._nu = nu;
  r._Fy = fy;
  r._more[0] = r._more[1] = 0.0L;
  r._modified = 0;
  r._selected = 0;
  int pos = 0;
  if (int hit = _matLst.find(r._name, &pos))
    return rep_dupRec("material", r._name, _matLst.get_rec(hit)->equals(r));
  return _matLst.add(r, pos) ? 1 : 0;
}

// ------------------------------------------------------------------------------ sections

int Model::chk_boxThk(long double* d, long double* b, long double* tf, long double* tw,
                      long double* r) {
  if (!req_byNme(this, "d", RULE_POS, _fLen, d)) return 0;
  if (!val_byNme(this, "b", RULE_POS, _fLen, b)) *b = *d;
  _secProRec._dimMax = *d > *b ? *d : *b;
  long double t = 0.0L;
  if (val_byNme(this, "t", RULE_POS, _fLen, &t)) {
    long double lim = (*b < *d ? *b : *d) / 2.0L;
    if (t > lim) {
      limited("t limited to min(b, d)/2");
      t = lim;
    }
    *tf = *tw = t;
  } else {
    int hasF = val_byNme(this, "tf", RULE_POS, _fLen, tf);
    int hasW = val_byNme(this, "tw", RULE_POS, _fLen, tw);
    if (!hasF || !hasW) {
      Msg.warn("Neither t nor tw+tf are specified");
      return 0;
    }
    if (*tf > *d / 2.0L) {
      limited("tf limited to d/2");
      *tf = *d / 2.0L;
    }
    if (*tw > *b / 2.0L) {
      limited("tw limited to b/2");
      *tw = *b / 2.0L;
    }
  }
  long double inner = (*b - 2.0L * *tw) * (*d - 2.0L * *tf);
  *r = std::fabs(inner) < 1e-6L ? 0.0L : (*tf + *tw) / 2.0L;
  long double rr = 0.0L;
  if (val_byNme(this, "r", RULE_NOTNEG, _fLen, &rr)) *r = rr;
  return 1;
}

namespace {

// A sections statement without values: the member record takes the named section.
void use_namedSec(Model& m) {
  if (!m._sValPrt[0]) {
    Msg.err("Missing section parameters");
    return;
  }
  char name[NAME_LEN];
  mystrcpy(name, m._sNmePrt, NAME_LEN);
  trim_white(name);
  int k = m._secProLst.find(name);
  if (!k) {
    Msg.errf("Unknown section {%s}", name);
    return;
  }
  mystrcpy(m._memRec._sSecPro, m._secProLst.get_name(k), NAME_LEN);
  m._memRec._iSecPro = k;
}

// The section record emptied for a new section; the type of the last sections statement
// carries over (type, sType), read from the statement's first word when it names one. 0 when
// the type or the name is missing or unknown.
int start_secRec(Model& m, int& type, char* sType) {
  secProStruct& s = m._secProRec;
  type = s._type;
  mystrcpy(sType, s._sType, NAME_LEN);
  s.reset(FT_ULK);
  std::memset(s._priPar, 0, sizeof s._priPar);
  s._nMem = 0;
  s._totLen = s._totArea = s._totMass = 0.0L;
  s._iSame = 0;
  s._dimMax = 0.0L;

  if (!*m._parVal->get_sNme(0)) {
    const char* w = m._parVal->get_sVal(0);
    int k = find_key(w, keys_Section, 0, 1);
    if (!k) {
      Msg.warnf("Unknown section type 1{%s}", w);
      return 0;
    }
    type = 1 << (k - 1);
    mystrcpy(sType, w, NAME_LEN);
  } else if (!type) {
    Msg.warn("Missing section type");
    return 0;
  }
  s._type = type;
  mystrcpy(s._sType, sType, NAME_LEN);
  if (m._parNme->get_numPar() > 0) {
    mystrcpy(s._name, m._parNme->get_sVal(0), NAME_LEN);
    return 1;
  }
  Msg.warn("Missing section name");
  return 0;
}

// pipe: od, wt (at most od/2).
int read_secPipe(Model& m, secProStruct& s) {
  long double od = 0.0L, wt = 0.0L;
  int ok = req_byNme(&m, "od", RULE_POS, m._fLen, &od);
  ok &= req_byNme(&m, "wt", RULE_POS, m._fLen, &wt);
  if (!ok) return 0;
  if (wt > od / 2.0L) {
    limited("WT limited to OD/2");
    wt = od / 2.0L;
  }
  s._pipBlk.set(od, wt);
  s._dimMax = od;
  return 1;
}

// angle, box, channel, tee: d, b, tf, tw, r as Model::chk_boxThk reads them.
int read_secThin(Model& m, secProStruct& s, int type) {
  long double d = 0, b = 0, tf = 0, tw = 0, r = 0;
  if (!m.chk_boxThk(&d, &b, &tf, &tw, &r)) return 0;
  if (type == SEC_ANGLE) {
    s._angBlk._d = d;
    s._angBlk._b = b;
    s._angBlk._t = tf;
  } else if (type == SEC_BOX) {
    s._boxBlk.set(d, b, tw, tf, r);
  } else if (type == SEC_CHANNEL) {
    s._chnBlk.set(d, b, tw, tf, r);
  } else {
    s._teeBlk = {d, b, tf, tw, r};
  }
  return 1;
}

// wflange: d, bf, tf, tw; r, bf2 (bf), tf2 (tf) optional; the web limited to the flanges.
int read_secWfl(Model& m, secProStruct& s) {
  const long double fL = m._fLen;
  long double d = 0, bf = 0, tf = 0, tw = 0, r = 0, bf2 = 0, tf2 = 0;
  int ok = val_byNme(&m, "d", RULE_POS, fL, &d);
  ok &= val_byNme(&m, "bf", RULE_POS, fL, &bf);
  ok &= val_byNme(&m, "tf", RULE_POS, fL, &tf);
  ok &= val_byNme(&m, "tw", RULE_POS, fL, &tw);
  if (!ok) {
    Msg.warn("Missing one of d, bf, tf, tw");
    return 0;
  }
  val_byNme(&m, "r", RULE_NOTNEG, fL, &r);
  if (!val_byNme(&m, "bf2", RULE_POS, fL, &bf2)) bf2 = bf;
  if (!val_byNme(&m, "tf2", RULE_POS, fL, &tf2)) tf2 = tf;
  // No web between the flanges: its height divides the section's properties.
  if (d <= tf + tf2) {
    Msg.warnf(
        "Section {%s}: depth d at or below its two flange thicknesses: the section is "
        "refused",
        s._name);
    set_exitFlag(EXIT_CARD);
    return 0;
  }
  if (bf < tw) {
    limited("tw limited to bf");
    tw = bf;
  }
  if (bf2 < tw) {
    limited("tw limited to bf2");
    tw = bf2;
  }
  if (tf < tw) Msg.warn("web thickness > flange thickness");
  secWfl& w = s._wflBlk;
  w._d = d, w._bf = bf, w._tf = tf, w._tw = tw, w._r = r, w._bf2 = bf2, w._tf2 = tf2;
  s._dimMax = d;
  if (bf > s._dimMax) s._dimMax = bf;
  if (bf2 > s._dimMax) s._dimMax = bf2;
  return 1;
}

// Whether the statement names parameter name (given, whatever its value).
int has_par(Model& m, const char* name) {
  paramStack* s = m._parVal;
  for (int i = 0; i < s->get_numPar(); ++i)
    if (!mystrnicmp(s->get_sNme(i), name, 3)) return 1;
  return 0;
}

// prismatic: ax, ix, iy, iz, by, hz; ay, az (hz by), ey (by/2), ez (hz/2), dyy optional. A prism
// of properties only (by and hz both left out, as a STAAD PRISMATIC without YD, ZD) has no
// section moduli: read, and said.
int read_secPrism(Model& m, secProStruct& s) {
  long double* P = s._priPar;
  int ok = val_byNme(&m, "ax", RULE_POS, m._fLen2, &P[PP_AX]);
  ok &= val_byNme(&m, "ix", RULE_POS, m._fLen4, &P[PP_IX]);
  ok &= val_byNme(&m, "iy", RULE_POS, m._fLen4, &P[PP_IY]);
  ok &= val_byNme(&m, "iz", RULE_POS, m._fLen4, &P[PP_IZ]);
  const int dims = has_par(m, "by") || has_par(m, "hz");
  if (dims) {
    ok &= val_byNme(&m, "by", RULE_POS, m._fLen, &P[PP_BY]);
    ok &= val_byNme(&m, "hz", RULE_POS, m._fLen, &P[PP_HZ]);
  }
  if (!ok) {
    Msg.warn("Missing one of Ax, Ix/y/z, by, hz");
    return 0;
  }
  s._dimMax = P[PP_BY] > P[PP_HZ] ? P[PP_BY] : P[PP_HZ];
  if (!dims) {
    Msg.warnf("Prism {%s} without by, hz: no section moduli", s._name);
    val_byNme(&m, "ay", RULE_POS, m._fLen2, &P[PP_AY]);
    val_byNme(&m, "az", RULE_POS, m._fLen2, &P[PP_AZ]);
    return 1;
  }
  if (!val_byNme(&m, "ay", RULE_POS, m._fLen2, &P[PP_AY])) P[PP_AY] = P[PP_HZ] * P[PP_BY];
  if (!val_byNme(&m, "az", RULE_POS, m._fLen2, &P[PP_AZ])) P[PP_AZ] = P[PP_HZ] * P[PP_BY];
  if (!val_byNme(&m, "ey", RULE_POS, m._fLen, &P[PP_EY])) {
    P[PP_EY] = P[PP_BY] / 2.0L;
    Msg.info("using ey= by/ 2");
  }
  if (!val_byNme(&m, "ez", RULE_POS, m._fLen, &P[PP_EZ])) {
    P[PP_EZ] = P[PP_HZ] / 2.0L;
    Msg.info("using ez= hz/ 2");
  }
  // The writer's centroid offset; a length like the others.
  val_byNme(&m, "dyy", RULE_NONE, m._fLen, &P[PP_ZOFF]);
  return 1;
}

// cone, taper: the start and end sections, both of the model.
int read_secCone(Model& m, secProStruct& s, int type) {
  const char* a = m._parVal->get_sValByNme("start", 1, 3);
  const char* b = m._parVal->get_sValByNme("end", 1, 3);
  if (!a || !b) return 0;
  int iA = m._secProLst.find(a), iB = m._secProLst.find(b);
  for (const char* n : {iA ? nullptr : a, iB ? nullptr : b}) {
    if (!n) continue;
    Msg.errf("Unknown section {%s}", n);
  }
  if (!iA || !iB) return 0;
  mystrcpy(s._sSecA, a, NAME_LEN);
  mystrcpy(s._sSecB, b, NAME_LEN);
  s._iSecA = iA;
  s._iSecB = iB;
  s._type = type | m._secProLst.get_rec(iA)->_type | m._secProLst.get_rec(iB)->_type;
  return 1;
}

// The given properties that override those of the shape.
void read_secOptProps(Model& m, secProStruct& s) {
  struct Opt {
    const char* name;
    int idx;
    long double f;
  } opts[] = {{"ax", PP_AX, m._fLen2}, {"ay", PP_AY, m._fLen2}, {"az", PP_AZ, m._fLen2},
              {"sx", PP_SX, m._fLen3}, {"sy", PP_SY, m._fLen3}, {"sz", PP_SZ, m._fLen3},
              {"ix", PP_IX, m._fLen4}, {"iy", PP_IY, m._fLen4}, {"iz", PP_IZ, m._fLen4},
              {"ey", PP_EY, m._fLen},  {"ez", PP_EZ, m._fLen}};
  for (const Opt& o : opts) val_byNme(&m, o.name, RULE_POS, o.f, &s._priPar[o.idx]);
}

}  // namespace

int Model::scan_secPro() {
  int nVal = _parVal->get_numPar();
  if (nVal < 1) {
    use_namedSec(*this);
    return 0;
  }
  secProStruct& s = _secProRec;
  int type = 0;
  char sType[NAME_LEN];
  if (!start_secRec(*this, type, sType)) return 0;
  int ok = 0;
  switch (type) {
    case SEC_PIPE:
      ok = read_secPipe(*this, s);
      break;
    case SEC_ANGLE:
    case SEC_BOX:
    case SEC_CHANNEL:
    case SEC_TEE:
      ok = read_secThin(*this, s, type);
      break;
    case SEC_WFLANGE:
      ok = read_secWfl(*this, s);
      break;
    case SEC_PRISMATIC:
      ok = read_secPrism(*this, s);
      break;
    case SEC_CONE:
    case SEC_TAPER:
      ok = read_secCone(*this, s, type);
      break;
    case SEC_PGDWEB:
      Msg.info("PGDWEB ULK not impl.");
      return 0;
    default:
      Msg.errf("Unknown section type 2{%s}", sType);
      return 0;
  }
  if (!ok) return 0;
  if (s._dimMax > SEC_DIM_MAX) {
    Msg.warnf("Section {%s}: dimension %.3g m is beyond %g m: the section is refused", s._name,
              static_cast<double>(s._dimMax), static_cast<double>(SEC_DIM_MAX));
    set_exitFlag(EXIT_CARD);
    return 0;
  }
  if (type != SEC_PRISMATIC && _parVal->has_unused()) read_secOptProps(*this, s);
  s._iBlc = get_iCurBlc();
  int r = 0;
  if (int hit = _secProLst.find(s._name)) {
    add_secPro(0, 0);
    r = rep_dupRec("section", s._name, _secProLst.get_rec(hit)->equals(s));
  } else {
    r = add_secPro(1, 1);
  }
  if (r) {
    int k = _secProLst.find(s._name);
    mystrcpy(_memRec._sSecPro, s._name, NAME_LEN);
    _memRec._iSecPro = k;
  }
  return r;
}

// ------------------------------------------------------------------------------ members

int Model::scan_mem() {
  if (!_parVal->need_min(2, "joints")) return 0;
  // A member that failed leaves nothing of its own for the next; section and material stay.
  _memRec.reset(0);
  int nJoi = 0;
  for (int k = 0; k < 4 && k < _parVal->get_numPar(); ++k) {
    if (*_parVal->get_sNme(k)) break;
    mystrcpy(_memRec._sJoi[nJoi++], _parVal->get_sVal(k), NAME_LEN);
  }
  if (nJoi < 2) {
    Msg.warn("Missing joint(s)");
    return 0;
  }
  _memRec._nJoi = nJoi;
  if (_parNme->get_numPar() > 0) {
    mystrcpy(_memRec._name, _parNme->get_sVal(0), NAME_LEN);
    _memRec._autoNme = 0;
  } else {
    _memRec._autoNme = 1;
    if (!gen_memNme(&_memRec)) return 0;
  }
  int bits = 0;
  scan_fixRel(_parVal->get_sValByNme("sta", 0, 3), &bits);
  _memRec._relA = bits;
  bits = 0;
  scan_fixRel(_parVal->get_sValByNme("end", 0, 3), &bits);
  _memRec._relB = bits;
  if (const char* sec = _parVal->get_sValByNme("sec", 0, 3)) {
    mystrcpy(_memRec._sSecPro, sec, NAME_LEN);
    _memRec._iSecPro = _secProLst.find(sec);
  }
  if (const char* mat = _parVal->get_sValByNme("mat", 0, 3)) {
    mystrcpy(_memRec._sMat, mat, NAME_LEN);
    _memRec._iMat = _matLst.find(mat);
  }
  long double v = 0.0L;
  if (val_byNme(this, "ang", RULE_NONE, _fAng, &v)) _memRec._ang = v;
  if (val_byNme(this, "ky", RULE_POS, 1.0L, &v)) _memRec._Ky = v;
  if (val_byNme(this, "kz", RULE_POS, 1.0L, &v)) _memRec._Kz = v;
  if (val_byNme(this, "ly", RULE_POS, _fLen, &v)) _memRec._Ly = v;
  if (val_byNme(this, "lz", RULE_POS, _fLen, &v)) _memRec._Lz = v;
  if (val_byNme(this, "lun", RULE_POS, _fLen, &v)) _memRec._Lun = v;
  if (!add_newMem()) return 0;
  _memRec.reset(0);
  return 1;
}

// ------------------------------------------------------------------------------ rotate

int Model::scan_rotJoi() {
  int listed = _parNme->get_numPar() > 0;
  if (listed) {
    int p = 0;
    scan_joiList(_parNme, &p, 0);
    chk_contLin(_parNme);
    if (_contLin) return 1;  // the next line completes the list
  } else {
    _contLin = 0;
  }
  int n = _joiLst.get_n();
  std::vector<char> turned(static_cast<size_t>(n) + 1, 0);
  int nTurned = 0;
  for (int i = 0; i < _parVal->get_numPar(); ++i) {
    const char* nme = _parVal->get_sNme(i);
    if (!*nme) continue;
    int axis = find_key(nme, keys_rotLab, 0, 1);
    if (!axis) continue;
    long double a = 0.0L;
    if (!_parVal->get_rVal(i, 1, RULE_NONE, _fAng, &a) || a == 0.0L) continue;
    for (int k = 1; k <= n; ++k) {
      // A list that selects nothing turns nothing; no list at all turns every joint.
      if (listed && !_joiLst.selected(k)) continue;
      jointStruct* j = _joiLst.get_rec(k);
      j->rot(axis, a);
      j->set_mod(1);
      set_modBlc(j->_iBlc, 1);
      turned[k] = 1;
      ++nTurned;
    }
  }
  if (nTurned) {
    _modSizeOld = 1;
    // The members on turned joints as the saved text reads them: the solve takes this model.
    std::vector<char> moved(static_cast<size_t>(_memLst.get_n()) + 1, 0);
    int nMoved = 0;
    for (int i = 1; i <= _memLst.get_n(); ++i) {
      const memberStruct* m = _memLst.get_rec(i);
      for (int k = 0; k < m->_nJoi && k < int(std::size(m->_iJoi)) && !moved[i]; ++k)
        moved[i] = m->_iJoi[k] >= 1 && m->_iJoi[k] <= n && turned[m->_iJoi[k]];
      nMoved += moved[i];
    }
    if (nMoved) {
      upd_movMem(moved);
      upd_secTot();
    }
  }
  refresh_plot();
  return 1;
}

// ------------------------------------------------------------------------------ file save as

int Model::scan_fileSaveAs() {
  char name[LINE_LEN];
  mystrcpy(name, _sNmePrt, LINE_LEN);
  trim_white(name);
  if (_parNme->get_numPar() > 0) _parNme->set_used(0, 0);
  if (!name[0]) return 0;
  // Writing the model's own input would clear the document this scan is reading.
  const char* inp = get_inpNme();
  if (inp && *inp && resolved(name) == resolved(inp)) {
    Msg.errf("file save as {%s} refused: it is the input file being scanned", name);
    return 0;
  }
  return export_model(get_fileType(name), name);
}
