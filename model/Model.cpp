// The Model object: construction on an input file, destruction, the reset before a scan, the
// scan step and solve entries, the edited/scanned/solved flags, and the model's start-up install.
#include "model/Model.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>

#include "foundation/Message.h"
#include "foundation/desk/cmdMode.h"
#include "foundation/docSlots.h"
#include "foundation/fields.h"
#include "foundation/fileReg.h"
#include "foundation/lineStyle.h"
#include "foundation/myHeap.h"
#include "foundation/myMath.h"
#include "foundation/onceFlags.h"
#include "foundation/paramStack.h"
#include "foundation/desk/pltHooks.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"
#include "model/ulkCmd.h"
#include "model/unitSys.h"

namespace {

AnaHooks noAnaHooks;
const AnaHooks* anaHooks = &noAnaHooks;
FmtHooks noFmtHooks;
const FmtHooks* fmtHooks = &noFmtHooks;
FrmHooks noFrmHooks;
const FrmHooks* frmHooks = &noFrmHooks;

// Whether a document is held by the frame's registry, which then owns it.
int in_docSlots(const txtDoc* d) {
  for (int i = 0; i < N_SLOTS; ++i)
    if (get_docSlot(i) == d) return 1;
  return 0;
}

// The open document of that file name in the frame's registry, or null.
txtDoc* find_slotDoc(const char* name) {
  for (int i = 0; i < N_SLOTS; ++i) {
    txtDoc* d = get_docSlot(i);
    if (d && !d->is_untitled() && !std::strcmp(d->get_fileName(), name)) return d;
  }
  return nullptr;
}

// The report's name for an input name: without its extension, then ".o" and the format's mark;
// out holds PATH_LEN characters.
void out_name(const char* inpNme, char* out) {
  char name[PATH_LEN];
  mystrcpy(name, inpNme, PATH_LEN);
  const int inpType = get_fileType(inpNme);
  if (char* ext = find_ext(name)) *ext = 0;
  char num[16] = "";
  const char* sfx = num;
  switch (inpType) {
    case FT_FEMAP:
      sfx = "Dat";
      break;
    case FT_ROSAP:
      sfx = "Sol";
      break;
    case FT_SACS:
      sfx = "Sac";
      break;
    case FT_ULK:
      break;
    case FT_STAAD:
      sfx = "Std";
      break;
    case FT_STRUCAD:
      sfx = "Str";
      break;
    default:
      std::snprintf(num, sizeof num, "%d", inpType);
  }
  mystrcpy(out, name, PATH_LEN);
  mystrcat(out, ".o", PATH_LEN);
  mystrcat(out, sfx, PATH_LEN);
}

int is_cardType(int type) {
  return type == FT_FEMAP || type == FT_ROSAP || type == FT_SACS || type == FT_STRUCAD;
}

template <class T>
void zero_bytes(T& r) {
  std::memset(static_cast<void*>(&r), 0, sizeof(T));
}

// ---- start-up: the hooks through which the foundation reaches the current model ----------

int femap_input() {
  Model* m = get_curModel();
  return m && m->_inpDocPtr && m->_inpDocPtr->get_fileType() == FT_FEMAP;
}

const char* hook_inpNme(const Model* m) { return Model::get_inpNme(m); }
txtDoc* hook_inpDoc(const Model* m) { return m ? m->_inpDocPtr : nullptr; }
void hook_joiIdxOld(Model* m, int flag) { m->_joiIdxOld = flag; }
void hook_modBlc(Model* m, int iBlc, int flag) { m->set_modBlc(iBlc, flag); }
void hook_scanned(Model* m, int flag) { m->set_scanned(flag); }

MdlHooks mdlHooks;
txtDocHooks docHooks;

}  // namespace

void install_model() {
  Model::set_lastJoiNr(0);
  set_bulkDataTest(&femap_input);
  modelHooks.inpNme = &hook_inpNme;
  modelHooks.inpDoc = &hook_inpDoc;
  mdlHooks.set_joiIdxOld = &hook_joiIdxOld;
  mdlHooks.set_modBlc = &hook_modBlc;
  set_mdlHooks(&mdlHooks);
  // Keeps whatever window hooks are already in place; only the model's own entry is added.
  docHooks = get_txtDocHooks();
  docHooks.set_scanned = &hook_scanned;
  set_txtDocHooks(&docHooks);
}

void set_anaHooks(const AnaHooks* hooks) { anaHooks = hooks ? hooks : &noAnaHooks; }
const AnaHooks& get_anaHooks() { return *anaHooks; }
void set_fmtHooks(const FmtHooks* hooks) { fmtHooks = hooks ? hooks : &noFmtHooks; }
const FmtHooks& get_fmtHooks() { return *fmtHooks; }
void set_frmHooks(const FrmHooks* hooks) { frmHooks = hooks ? hooks : &noFrmHooks; }
const FrmHooks& get_frmHooks() { return *frmHooks; }

dynList<secProStruct> stdSec("stdSec");
void fre_stdSec() { stdSec.fre(); }

txtDoc* new_txtDoc(const char* name, ulkFrm* frm, int report, int fileType) {
  void* blk = myHeap::malloc(static_cast<long>(sizeof(txtDoc)));
  if (!blk) return nullptr;
  return ::new (blk) txtDoc(name, frm, report, fileType);
}

txtDoc* del_txtDoc(txtDoc* doc) {
  if (!doc) return nullptr;
  if (get_curDoc() == doc) set_curDoc(nullptr);
  doc->~txtDoc();
  myHeap::free(doc);
  return nullptr;
}

// ------------------------------------------------------------------------------ construction

Model::Model(char* inpNme, ulkFrm* frm, int report, int fileType)
    : _frmPtr(frm),
      _parNme(new_paramStack()),
      _parVal(new_paramStack()),
      _joiLst("joint"),
      _secProLst("secPro"),
      _matLst("material"),
      _grpLst("grup"),
      _memLst("member"),
      _loaLst("loading") {
  zero_bytes(_dome);
  std::memset(_repFlg, 0, sizeof _repFlg);
  _res1 = _res2 = _res3 = _res4 = 0;
  _scanned = _solved = _solveFail = _prjOK = _inpLost = 0;
  nSegmnt = 4;
  _nCone = _nTapr = 0;
  _unitSys = unitSys::SI;
  _iLin = 0;
  _iCmd = _lisMode = _loaOpen = 0;
  _sStm[0] = _sNmePrt[0] = _sRes[0] = _sValPrt[0] = 0;
  _sGrpSecA[0] = _sGrpSecB[0] = 0;
  _iSubCmdSTAAS = _tabState = _contLin = 0;
  _staadVal = 1.0L;
  _selfWei = -1.0L;
  _edited = 0;
  _bakKept[0] = 0;
  _joiIdxOld = 0;
  if (modBlc.resize(1)) *modBlc.at(1) = 0;
  _inpDocPtr = _outDocPtr = nullptr;
  _maxLoa = 1.0L;
  _nDec = 3;
  set_unitDefaults();
  _wavePtr = nullptr;
  _solverPtr = nullptr;
  _sCurLoa[0] = _sLoaLin[0] = _sCofLin[0] = 0;
  _iCurLoa = 0;
  _modSizeOld = 1;
  _modSize = 0.0L;
  _ownInpDoc = 0;
  _iLoaCard = _cardChk = _cardOpt = _scanEnd = _iMemOfs = _iMemOfsEnd = 0;
  _notTaken.clear();

  // A name without any dot gets one, which makes it a SACS file by name.
  if (inpNme && !std::strchr(inpNme, '.')) mystrcat(inpNme, ".", PATH_LEN);
  char outNme[PATH_LEN];
  out_name(inpNme ? inpNme : "noname", outNme);

  // A document already open in the frame's registry stays its owner's; only a document the
  // model loads itself is the model's to delete.
  const char* inp = inpNme ? inpNme : "noname";
  _inpDocPtr = report == DOC_NEW ? nullptr : find_slotDoc(inp);
  if (!_inpDocPtr) {
    _inpDocPtr = new_txtDoc(inp, frm, report, fileType);
    _ownInpDoc = _inpDocPtr != nullptr;
  }
  _outDocPtr = new_txtDoc(outNme, frm, 0, FT_OUT);
  if (_inpDocPtr) _inpDocPtr->set_model(this);
  if (_outDocPtr) _outDocPtr->set_model(this);

  if (_inpDocPtr) {
    char type[64];
    Msg.infof("Type {%s}", _inpDocPtr->get_sFileType(type));
  }
  if (anaHooks->new_wave) _wavePtr = anaHooks->new_wave(this);

  set_curDoc(_inpDocPtr);
  // Windows live in a frame; a model made without one (a batch run, a test) opens none.
  if (frm) {
    open_inpTxtWin();
    open_pltWin();
  }
}

Model::~Model() {
  _segFrac.free();
  if (_wavePtr && anaHooks->del_wave) anaHooks->del_wave(_wavePtr);
  _wavePtr = nullptr;
  fre_loaLists(1);

  if (_inpDocPtr) {
    if (_ownInpDoc && !in_docSlots(_inpDocPtr)) {
      _inpDocPtr = del_txtDoc(_inpDocPtr);
    } else if (_inpDocPtr->get_model() == this) {
      _inpDocPtr->set_model(nullptr);
    }
  }
  if (_solverPtr && anaHooks->del_solver) anaHooks->del_solver(_solverPtr);
  _solverPtr = nullptr;
  _parNme = del_paramStack(_parNme);
  _parVal = del_paramStack(_parVal);

  // The frame deletes the output document when its last window closes; one that no window
  // shows and no slot holds has no other owner left.
  if (_outDocPtr) {
    if (!_outDocPtr->get_numTxtWin() && !_outDocPtr->get_numPltWin() && !in_docSlots(_outDocPtr))
      _outDocPtr = del_txtDoc(_outDocPtr);
    else if (_outDocPtr->get_model() == this)
      _outDocPtr->set_model(nullptr);
  }
  if (get_curModel() == this) set_curModel(nullptr);

  _loaLst.fre();
  _memLst.fre();
  _grpLst.fre();
  _matLst.fre();
  _secProLst.fre();
  _joiLst.fre();
  modBlc.free();
  idxOrdr.free();
  _segFrac.free();
}

void Model::set_unitDefaults() {
  _fAng = DEG_PER_RAD;
  _fLen = _fLen2 = _fLen3 = _fLen4 = 1.0L;
  _fMas = _fDen = _fFor = _fMom = _fStr = _fForLen = _fMomLen = 1.0L;
}

// Releases the three load lists of every loading, and their waves when asked.
void Model::fre_loaLists(int delWave) {
  for (int k = 1; k <= _loaLst.get_n(); ++k) {
    loadingStruct* l = _loaLst.get_rec(k);
    if (l->_memLoaLst.get_nMax()) l->_memLoaLst.fre();
    if (l->_joiLoaLst.get_nMax()) l->_joiLoaLst.fre();
    if (l->_eqjLoaLst.get_nMax()) l->_eqjLoaLst.fre();
    if (delWave && l->_loaWave && anaHooks->del_wave) anaHooks->del_wave(l->_loaWave);
    if (delWave) l->_loaWave = nullptr;
  }
}

// ------------------------------------------------------------------------------ reset

void Model::reset() {
  Msg.info("model reset");
  clr_exitFlags();
  set_cmdMode(cmdMode::IDLE);  // the command prompt back to no interactive command
  clr_exitFlags();
  _inpLost = 0;
  Msg.clear();
  clr_onceFlags();  // a run gives each once-a-run note again

  if (modBlc.resize(1)) *modBlc.at(1) = 0;
  std::memset(_repFlg, 0, sizeof _repFlg);
  set_unitDefaults();

  _sLoaLin[0] = _sCofLin[0] = _sCurLoa[0] = 0;
  _iCurLoa = 0;
  _nCone = _nTapr = _iLin = _res3 = 0;
  _sStm[0] = _sNmePrt[0] = _sRes[0] = _sValPrt[0] = 0;
  _loaOpen = _lisMode = _iCmd = 0;
  _selfWei = -1.0L;
  _sGrpSecA[0] = 0;
  _iSubCmdSTAAS = _tabState = _contLin = 0;

  // The card order of card files is rebuilt below by the card layer.
  if (_inpDocPtr && is_cardType(_inpDocPtr->get_fileType()))
    idxOrdr.set_nelmUsed(0);
  else if (idxOrdr.nelm())
    idxOrdr.free();
  _iLoaCard = _cardChk = _cardOpt = _scanEnd = _iMemOfs = _iMemOfsEnd = 0;
  _notTaken.clear();

  _maxLoa = 0.0L;
  _nDec = 3;

  zero_bytes(_joiRec);
  zero_bytes(_grpRec);
  zero_bytes(_memRec);
  zero_bytes(_secProRec);
  zero_bytes(_matRec);
  zero_bytes(_joiLoaRec);
  zero_bytes(_memLoaRec);
  _memRec.reset(1);

  _segFrac.free();
  _modMin = point();
  _modMax = point();
  _modSizeOld = 1;

  _joiLst.fre();
  _memLst.fre();
  fre_loaLists(1);
  _loaLst.fre();
  _secProLst.fre();
  _matLst.fre();
  _grpLst.fre();

  reset_solver();

  if (modBlc.resize(1)) *modBlc.at(1) = 0;
  if (_inpDocPtr) _inpDocPtr->set_styleAll(STY_NONE);
  // After the styles are cleared: the ordering marks the card lines it takes.
  if (_inpDocPtr && is_cardType(_inpDocPtr->get_fileType()) && fmtHooks->order_cards)
    (this->*fmtHooks->order_cards)();
}

// ------------------------------------------------------------------------------ scan

int Model::scan() {
  if (get_echo() && _inpDocPtr) {
    int iLin = _iLin + 1;
    if (idxOrdr.nelm() && _iLin + 1 >= 1 && _iLin + 1 <= idxOrdr.nelm())
      iLin = *idxOrdr.at(_iLin + 1);
    // A null text would make the reporter take msgBuf instead.
    const char* txt = _inpDocPtr->get_sLin(iLin);
    Msg.info(txt ? txt : "");
    Msg.upd_txtWin();
    pump_msgs();
  }
  // A continued list statement keeps its parameters for the next line.
  if (_parNme && _parVal) {
    int n = static_cast<int>(std::strlen(_sStm));
    if (!(_iCmd == ulkCmd::LISSUPREA && n > 0 && _sStm[n - 1] == '-')) {
      _parNme->clear();
      _parVal->clear();
    }
  }

  int type = _inpDocPtr ? _inpDocPtr->get_fileType() : FT_NONE;
  if (type == FT_ULK && fmtHooks->scan_ulk) return (this->*fmtHooks->scan_ulk)();
  if (type == FT_STAAD && fmtHooks->scan_staad) return (this->*fmtHooks->scan_staad)();
  if ((type == FT_SACS || type == FT_STRUCAD) && fmtHooks->scan_SCADcard)
    return (this->*fmtHooks->scan_SCADcard)();
  if (type == FT_ROSAP && fmtHooks->scan_ROSAPcard) return (this->*fmtHooks->scan_ROSAPcard)();
  if (type == FT_FEMAP && fmtHooks->scan_FEMAPcard) return (this->*fmtHooks->scan_FEMAPcard)();
  switch (type) {
    case FT_ULK:
    case FT_FEMAP:
    case FT_ROSAP:
    case FT_SACS:
    case FT_STRUCAD:
    case FT_STAAD: {
      // No reader of this format is built yet: say so once and end the input, so that the
      // scan driver stops instead of stepping through lines that nothing reads.
      char sType[64];
      Msg.errf("Cannot scan {%s}: no reader for %s input is built yet",
               get_inpNme() ? get_inpNme() : "", str_fileType(type, sType));
      int n = _inpDocPtr->get_nLin();
      _iLin = n > idxOrdr.nelm() ? n : idxOrdr.nelm();
      return 0;
    }
    default:
      Msg.warn("only ULK/StruCAD3D/SACS/ROSAP implemented");
      return 0;
  }
}

int Model::get_moreLines() {
  if (!_inpDocPtr) return 0;
  int nLin = _inpDocPtr->get_nLin();
  int nOrd = idxOrdr.nelm();
  int more = 0;
  switch (_inpDocPtr->get_fileType()) {
    case FT_FEMAP:
      more = (nOrd < nLin ? nOrd : nLin) > _iLin;
      break;
    case FT_ROSAP:
    case FT_SACS:
    case FT_STRUCAD:
      more = nOrd > _iLin;
      break;
    case FT_ULK:
    case FT_STAAD:
      more = _iLin < nLin;
      break;
    default:
      Msg.warn("Unknown format");
      break;
  }
  if (!more && _parNme && _parVal) {
    _parNme->clear(1);
    _parVal->clear(1);
  }
  if (more || _scanEnd) return more;
  // Once per scan, when the last line is read, whatever the format.
  _scanEnd = 1;
  int type = _inpDocPtr->get_fileType();
  // A ROSAP or bulk-data file with no card ordered still has its left-out cards reported.
  if (!_cardChk && (type == FT_ROSAP || type == FT_FEMAP) && fmtHooks->chk_cardsOnce) {
    const int nWar = Msg.get_nWar();
    (this->*fmtHooks->chk_cardsOnce)();
    // A ROSAP card left out with a warning is data lost, as in the reader's own check.
    if (type == FT_ROSAP && Msg.get_nWar() > nWar) set_exitFlag(EXIT_CARD);
  }
  if (fmtHooks->end_scan) (this->*fmtHooks->end_scan)();
  // Then the reports the OPTIONS card asks for.
  if (!_cardOpt && (type == FT_SACS || type == FT_STRUCAD) && fmtHooks->do_SCADoptions) {
    _cardOpt = 1;
    (this->*fmtHooks->do_SCADoptions)();
  }
  return more;
}

// ------------------------------------------------------------------------------ solve

int Model::solve() {
  // Plates and solids have no stiffness: a model of them alone has nothing to solve either.
  int nBeam = 0;
  for (int k = 1; k <= _memLst.get_n() && !nBeam; ++k) nBeam = _memLst.get_rec(k)->_nJoi == 2;
  const char* why = _joiLst.get_n() < 1   ? "no joint"
                    : _memLst.get_n() < 1 ? "no member"
                    : !nBeam ? "no member but plates and solids, which have no stiffness"
                    : _secProLst.get_n() < 1 ? "no section"
                    : _matLst.get_n() < 1    ? "no material"
                    : _loaLst.get_n() < 1    ? "no loading"
                                             : nullptr;
  if (why) {
    Msg.warnf("Nothing to solve: %s", why);
    return 0;
  }
  const AnaHooks& h = *anaHooks;
  if (!h.new_solver || !h.solve) {
    Msg.err("Cannot solve: the solver is not built yet");
    return 0;
  }
  if (!_solverPtr) {
    _solverPtr = h.new_solver(this);
    if (!_solverPtr) return 0;
  } else if (h.get_modified && !h.get_modified(_solverPtr)) {
    return _solveFail ? 0 : 1;
  }
  // A report asked for by the input solves first; the driver's solve after it would give the
  // same faults again.
  if (_solveFail) return 0;
  // The solve's messages name their joint or member; no input line is theirs.
  const int iLin = Msg.get_iLin(), iCol = Msg.get_iCol();
  Msg.set_iLin(-1);
  Msg.set_iCol(-1);
  if (h.reset) h.reset(_solverPtr);
  // End offsets are read, listed and drawn, but the stiffness has no rigid-offset terms.
  int nOfs = 0;
  for (int k = 1; k <= _memLst.get_n(); ++k) nOfs += _memLst.get_rec(k)->_ofsFlg != 0;
  if (nOfs) {
    Msg.warnf("%d member%s end offsets: not in the analysis", nOfs, nOfs > 1 ? "s have" : " has");
  }

  for (int k = 1; k <= _memLst.get_n(); ++k) {
    memberStruct* m = _memLst.get_rec(k);
    m->_maxPos = 0.0L;
    m->_maxVal = -1.0L;
    m->_iMaxLoa = 0;
  }
  for (int k = 1; k <= _joiLst.get_n(); ++k) {
    jointStruct* j = _joiLst.get_rec(k);
    j->_maxVal = -1.0L;
    j->_maxLab[0] = 0;
  }

  const int nErr0 = Msg.get_nErr();
  _solved = h.solve(_solverPtr);
  // A cancelled solve reported no fault: it may run again.
  _solveFail = !_solved && Msg.get_nErr() > nErr0;
  Msg.set_iLin(iLin);
  Msg.set_iCol(iCol);
  if (_solved) {
    chk_curLoa();
    if (h.cal_allMemStr) h.cal_allMemStr(this);
    if (h.cal_errEst) h.cal_errEst(this);
    // The frame's plot windows are brought up to date here once the frame exists.
  }
  return _solved;
}

void Model::reset_solver() {
  if (_solverPtr && anaHooks->reset) anaHooks->reset(_solverPtr);
  _solved = _solveFail = 0;
}

void Model::set_inpNme(const char* name) {
  if (!_inpDocPtr || !name || !*name) return;
  _inpDocPtr->set_fileName(name);
  if (_outDocPtr) {
    char out[PATH_LEN];
    out_name(name, out);
    // An output document by its making, whatever its name's ending reads as.
    const int type = _outDocPtr->get_fileType();
    _outDocPtr->set_fileName(out);
    _outDocPtr->set_fileType(type);
  }
  // The log's references name the file by its new name.
  if (get_curModel() == this) set_curModel(this);
}

// ------------------------------------------------------------------------------ flags

// An edit clears the scanned flag through set_scanned, so that a solver learns its results
// are stale and the next solve works anew.
void Model::set_edited(int flag) {
  _edited = flag;
  if (!flag) return;
  _solved = 0;
  set_scanned(0);
}

void Model::set_scanned(int flag) {
  _scanned = flag;
  if (!flag) _solveFail = 0;
  if (!flag && _solverPtr && anaHooks->set_modified) anaHooks->set_modified(_solverPtr, 1);
}

void Model::set_curModified() {
  if (Model* m = get_curModel()) m->set_edited(1);
}

void Model::set_modBlc(int i, int v) {
  if (i >= 1 && i <= modBlc.nelm()) *modBlc.at(i) = v;
}

void Model::set_nSegmnt(int n) {
  if (n < 1) {
    Msg.warn("nSegmnt set to 1");
    n = 1;
  }
  nSegmnt = n;
}

void Model::add_curLinStyle(int bits) {
  if (_inpDocPtr) _inpDocPtr->add_style(_iLin, bits);
}

// The whole input is rewritten from the model; the native writer refuses an input file of
// another format, and the model then stays edited. What the user wrote is kept first, under
// the file's backup name, by the model's first write-back only: a later one would put the
// model's own text there and the user's comments would be on disk nowhere. The writer carries
// the List statements over, but no comment. The input document stays modified and is saved
// with the other documents.
int Model::upd_inpFile() {
  txtDoc* doc = _inpDocPtr;
  const char* name = doc ? doc->get_fileName() : nullptr;
  if (!fmtHooks->export_ulk) {
    Msg.err("Cannot update the input file: no native writer is installed");
    return 0;
  }
  if (!doc || !name || !*name) return 0;
  // A new model has no file and no former text yet.
  const int named = get_fileType(name) == FT_ULK && !doc->is_untitled();
  char bak[PATH_LEN] = "";
  if (named && !str_bakNme(name, bak, PATH_LEN)) return 0;
  const int again = named && !std::strcmp(bak, _bakKept);
  if (named && !again && !keep_formerText(bak)) return 0;
  if (!(this->*fmtHooks->export_ulk)(name)) return 0;
  if (named) mystrcpy(_bakKept, bak, PATH_LEN);
  set_edited(0);
  if (named) {
    Msg.warnf("{%s} rewritten from the model, its %s text kept as {%s}: comments are not "
              "carried over",
              name, again ? "first" : "former", bak);
  }
  plt_updTxtWins(0, name);
  return 1;
}

// The file as it is while the document holds its text unchanged (its bytes, whatever line ends
// it has); else the document's text as it stands.
int Model::keep_formerText(char* bak) {
  txtDoc* doc = _inpDocPtr;
  const char* name = doc->get_fileName();
  if (!str_bakNme(name, bak, PATH_LEN)) return 0;
  if (doc->is_modified() || !file_exists(name)) return doc->save(bak);
  std::error_code ec;
  std::filesystem::copy_file(name, bak, std::filesystem::copy_options::overwrite_existing, ec);
  if (!ec) return 1;
  Msg.errf("cannot keep {%s} as {%s}: %s", name, bak, ec.message().c_str());
  return 0;
}

// ------------------------------------------------------------------------------ fixity texts

char* Model::str_fix(int mask, char* txt, int clear) {
  if (!txt) return nullptr;
  if (clear) txt[0] = 0;
  char s[12];
  int n = 0;
  if (mask & 7) {
    s[n++] = 'F';
    for (int b = 0; b < 3; ++b)
      if (mask & (1 << b)) s[n++] = "xyz"[b];
  }
  if (mask & 56) {
    s[n++] = 'M';
    for (int b = 0; b < 3; ++b)
      if (mask & (8 << b)) s[n++] = "xyz"[b];
  }
  s[n] = 0;
  return mystrcat(txt, s, 32);
}

char* Model::str_fixUlk(int mask, char* txt) {
  if (!txt) return nullptr;
  int n = 0;
  if (mask & 63) {
    txt[n++] = ' ';
    if (mask & 7) {
      txt[n++] = 'f';
      for (int b = 0; b < 3; ++b)
        if (mask & (1 << b)) txt[n++] = "xyz"[b];
    }
    if (mask & 56) {
      txt[n++] = 'm';
      for (int b = 0; b < 3; ++b)
        if (mask & (8 << b)) txt[n++] = "xyz"[b];
    }
  }
  txt[n] = 0;
  return txt;
}

char* Model::str_fixSCAD(int mask, char* txt) {
  if (!txt) return nullptr;
  for (int b = 0; b < 6; ++b) txt[b] = mask & (1 << b) ? '1' : '0';
  txt[6] = 0;
  return txt;
}
