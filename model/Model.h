// The structural model of one open model file: its record lists, work records, unit factors,
// documents and analysis state, and every operation the readers, writers and views call on it.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/Global.h"
#include "foundation/desk/dlgSvc.h"
#include "foundation/dynList.h"
#include "foundation/genvec.h"
#include "foundation/point.h"
#include "model/notTaken.h"
#include "model/records.h"

class txtDoc;
class txtWin;
class pltWin;
class ulkFrm;
class paramStack;  // statement parameters; built with the statement layer
class Solver;      // analysis subsystem
class Wave;        // analysis subsystem
struct wavPar;     // model/wavPar.h
struct envPar;
struct keyLst;

// What the model needs of the analysis subsystem. The model library sits below it, so the
// analysis installs this table at its start-up; until then every member is null, and a solve
// reports that no solver is built instead of pretending to succeed.
struct AnaHooks {
  Solver* (*new_solver)(Model* m) = nullptr;  // null when it could not be made
  void (*del_solver)(Solver* s) = nullptr;
  void (*set_modified)(Solver* s, int flag) = nullptr;
  int (*get_modified)(const Solver* s) = nullptr;
  void (*reset)(Solver* s) = nullptr;
  int (*solve)(Solver* s) = nullptr;
  int (*has_loaRes)(const Solver* s, int k) = nullptr;
  // Six displacements of joint k in loading l: three translations, then three rotations.
  void (*get_joiDis)(const Solver* s, int l, int k, long double* dis) = nullptr;
  void (*cal_allMemStr)(Model* m) = nullptr;
  void (*cal_errEst)(Model* m) = nullptr;
  Wave* (*new_wave)(Model* m) = nullptr;
  void (*del_wave)(Wave* w) = nullptr;
  // Takes the parameters and the environment block of a wave card and computes the wave.
  void (*calc_wave)(Wave* w, const wavPar& par, const envPar& env) = nullptr;
};
// Installs hooks (not owned; must outlive their use); null puts back the empty table.
void set_anaHooks(const AnaHooks* hooks);
const AnaHooks& get_anaHooks();

// The readers and the native writer live in the formats library above the model, which
// installs them at start-up (install_formats); a format without a reader reports that plainly.
struct FmtHooks {
  int (Model::*scan_ulk)() = nullptr;    // one line of native input
  int (Model::*scan_staad)() = nullptr;  // one line of STAAD input
  int (Model::*export_ulk)(const char* name) = nullptr;
  int (Model::*export_model)(int type, const char* name) = nullptr;  // by the target's type
  // Card files: the processing order built at every reset, one card per scan step by file
  // type (null: no reader of that format), and the SACS/StruCAD3D OPTIONS reports at the end.
  void (Model::*order_cards)() = nullptr;
  int (Model::*scan_SCADcard)() = nullptr;
  int (Model::*do_SCADoptions)() = nullptr;
  // ROSAP and FEMAP/NASTRAN: one card per scan step, and the order's check when no card was
  // ordered (run by get_moreLines at the end).
  int (Model::*scan_ROSAPcard)() = nullptr;
  int (Model::*scan_FEMAPcard)() = nullptr;
  void (Model::*chk_cardsOnce)() = nullptr;
  // Once per scan, when its last line is read: the checks at a file's end and what the reader
  // did not take (Model::end_scan).
  void (Model::*end_scan)() = nullptr;
};
// Installs hooks (not owned); null puts back the empty table.
void set_fmtHooks(const FmtHooks* hooks);
const FmtHooks& get_fmtHooks();

// What the model needs of the frame: the scan that precedes an export to another format (the
// records are filled by a scan, not by opening the file). The desktop installs it; without it
// an export writes the records as they stand.
struct FrmHooks {
  int (*scan_errors)() = nullptr;  // scans the current model again; 1 when errors were reported
};
// Installs hooks (not owned); null puts back the empty table.
void set_frmHooks(const FrmHooks* hooks);
const FrmHooks& get_frmHooks();

// Start-up of the model library: hands the foundation the ways to the current model (its input
// name and document, block and scanned flags, bulk-data test). Called by install_all.
void install_model();

// Parameters of the dome generator, edited by the dome dialog.
struct domeBlk {
  int32_t _order;
  int32_t _nodes;      // the joints the generator makes, as the dialog shows them
  long double _angle;  // the chord's angle at the centre
  long double _chord;
  long double _radius;
  long double _base;
};
template <>
struct dlgRecOf<DLG_DOME> : dlgRecIs<domeBlk> {};

// Documents the model makes take their memory from myHeap; del_txtDoc releases such a
// document (saving it when modified) and returns null, so callers write the result back.
txtDoc* new_txtDoc(const char* name, ulkFrm* frm, int report, int fileType);
txtDoc* del_txtDoc(txtDoc* doc);

// The global list of standard sections read from the section library, and its release.
extern dynList<secProStruct> stdSec;
void fre_stdSec();

// section assembly (seclib): the writer of the standard-section listing "sec_val.txt". The
// reports install their List Sections here; until then the model writes a plain listing.
using stdSecLister = void (*)(Model* m, const char* path);
void set_stdSecLister(stdSecLister fn);  // null puts the model's own listing back

// One code check at a station: the six stresses (fa, fvy, fvz, fvx, fby, fbz, Pa), the unity
// check, the allowables Fa, Fb1, Fb2, Fv (Pa) and the unity check's six terms.
// What a window showing the results of a scan that dropped or replaced input says of them.
constexpr const char* INP_LOST_NOTE = "results of the model as read, not of the file";

struct memStrRes {
  long double str[6] = {0, 0, 0, 0, 0, 0};
  long double UC = 0, Fa = 0, Fb1 = 0, Fb2 = 0, Fv = 0;
  long double UCa = 0, UCby = 0, UCbz = 0, UCvx = 0, UCvy = 0, UCvz = 0;
};

class Model {
 public:
  // ---------------------------------------------------------------- object (Model.cpp)
  Model(char* inpNme, ulkFrm* frm, int report, int fileType);
  ~Model();
  Model(const Model&) = delete;
  Model& operator=(const Model&) = delete;

  void reset();
  int scan();
  int get_moreLines();
  int solve();
  void reset_solver();
  void set_edited(int flag);
  void set_solved(int flag) { _solved = flag; }
  void set_scanned(int flag);
  // The last scan dropped or replaced input: its results are of the model as read, not of
  // the file. Cleared by the next scan's reset.
  void set_inpLost(int flag) { _inpLost = flag; }
  int get_inpLost() const { return _inpLost; }
  void set_prjOK(int flag) { _prjOK = flag; }
  static void set_curModified();
  void set_modBlc(int i, int v);
  void set_nSegmnt(int n);
  void add_curLinStyle(int bits);
  // 1 when the input file was rewritten from the model.
  int upd_inpFile();
  // Writes the input's former text to its backup file, whose name goes to bak (PATH_LEN).
  int keep_formerText(char* bak);
  int get_edited() const { return _edited; }
  // Whether the model made its input document itself (and so deletes it).
  int owns_inpDoc() const { return _ownInpDoc; }

  // Fixity texts of the analysis' reports that the accessors share.
  char* str_fix(int mask, char* txt, int clear);  // clear: empty txt first
  char* str_fixUlk(int mask, char* txt);
  char* str_fixSCAD(int mask, char* txt);

  // ---------------------------------------------------------------- accessors (Model_acc.cpp)
  dynList<jointStruct>* get_joiLst() { return &_joiLst; }
  dynList<secProStruct>* get_secProLst() { return &_secProLst; }
  dynList<materialStruct>* get_matLst() { return &_matLst; }
  dynList<groupStruct>* get_grpLst() { return &_grpLst; }
  dynList<memberStruct>* get_memLst() { return &_memLst; }
  dynList<loadingStruct>* get_loaLst() { return &_loaLst; }
  loadingStruct* get_loaPtr(int i);
  memberStruct* get_memPtr(int i);
  secProStruct* get_secProPtr(int i);
  secProStruct* get_memSecPtr(int iMem);
  materialStruct* get_matPtr(int i);
  int get_iJoi(const char* name);
  int get_joiIdx(const char* name);
  int get_iMem(const char* name);
  int get_loaIdx(const char* name);
  char* get_joiNme(int i);
  char* get_memNme(int i);
  char* get_memGrp(int i, char* buf);  // buf holds at least 33 characters
  char* memJoi(int iMem, int k);
  char* get_sSecPro(int i);
  char* get_sMat(int i);
  const char* get_sMemMat(int iMem);
  char* get_loaNme(int i);
  char* get_loaTit(int i);
  int has_loa();

  int get_joiXYZ(int i, long double& x, long double& y, long double& z);
  int get_joiPnt(int i, point& p);
  int get_joiPntByNme(const char* name, point& p);
  long double* get_joiCoo(int i);
  int get_joiNMemCon(int i);
  int get_joiMark(int i);
  char* str_joiFix(int i, char* buf);
  int set_joiFix(const char* name, int bits);
  int get_joiFixCod(int i, int& code);
  int get_joiDis(int i, long double* dis);  // six values
  int get_joiDefPnt(int i, int iLoa, long double s, point& p);
  int get_joiRotPnt(int i, int iLoa, long double s, point& p);
  int get_joiTraPnt(int i, int iLoa, long double s, point& p);

  long double get_memLen(int i);
  long double get_memAng(int i);
  long double get_plaArea(int i);
  long double get_plaThk(int i);
  int is_plate(int i);
  int is_tetra(int i);
  int get_eleTypCode(int i);
  void get_memPnt1(int i, point& p);
  void get_memVec(int i, point& p);
  point* get_memRefPnt(int i);
  long double get_memMaxPos(int i);
  int get_memOfsFlg(int i);
  int get_memMark(int i);
  int get_memSecIdx(int i);
  int get_memMatIdx(int i);
  int get_iSecProMem(int i);
  long double* get_memSecPro_priParPtr(int i);
  materialStruct* get_memMatPtr(int i);
  long double get_memFy(int i);
  long double get_memE(int i);
  int get_memSecFlg(int i);
  int get_memSecEcc(int i, long double& ey, long double& ez);
  char* str_memRel(int i, char* buf);
  char* str_memSecDim(int i, char* buf);
  char* get_memAngStr(int i, char* buf);
  // The null-model forms take the model first, since a member call needs an object.
  static int chk_memIdx(const Model* m, int i);
  int chk_memIdx(int i) const { return chk_memIdx(this, i); }

  static const char* get_inpNme(const Model* m);
  static const char* get_outNme(const Model* m);
  const char* get_inpNme() const { return get_inpNme(this); }
  const char* get_outNme() const { return get_outNme(this); }
  txtDoc* get_inpDoc() const { return _inpDocPtr; }
  txtDoc* get_outDoc() const { return _outDocPtr; }
  // The input takes the name its file was saved under; the report the name that goes with it.
  void set_inpNme(const char* name);
  int get_nInpTxtWin();
  int get_nOutTxtWin();
  int get_nInpPltWin();
  int get_nWin();
  int get_nInpLin();
  int get_iCurLin() const { return _iLin; }
  int get_iCurBlc();
  int get_inpModified();
  void clr_inpModified();
  void clr_outDoc();
  int add_inpLinStyle(int iLin, int bits);
  txtWin* open_inpTxtWin();
  txtWin* open_outTxtWin();
  pltWin* open_pltWin();
  static int get_scanned(const Model* m);
  static int get_solved(const Model* m);
  int get_scanned() const { return _scanned; }
  int get_solved() const { return _solved; }
  int get_prjOK() const { return _prjOK; }
  int get_modBlc(int i);
  int fnd_modBlc();
  int is_cardFile();
  int get_nCard();
  void importFrom();
  void check();

  int set_curLoa(char* name);
  // The current loading's index, 0 when there is none.
  int get_iCurLoa() const { return _iCurLoa; }
  void chk_curLoa();
  void cal_maxLoa();
  int cal_modSize();
  int export_to(const char* name, int* inPlace);
  void upd_memJoiNme(const char* oldNme, const char* newNme);
  void upd_loaJoiNme(const char* oldNme, const char* newNme);
  // accessors: declarations added by the accessor helper go here

  // ---------------------------------------------------------------- units (Model_units.cpp)
  int scan_units();
  long double set_lenUnit(long double f);
  long double set_strUnit(long double f);
  long double set_denUnit(long double f);
  long double set_forUnit(long double f);
  long double set_momUnit(long double f);
  long double set_forLenUnit(long double f);
  long double set_momLenUnit(long double f);
  int eq_unit(long double a, long double b);
  // Each copies at most 32 characters into buf (33 bytes) and returns it.
  char* str_angUnit(char* buf);
  char* str_denUnit(char* buf);
  char* str_forUnit(char* buf);
  char* str_forLenUnit(char* buf);
  char* str_momUnit(char* buf);
  char* str_momLenUnit(char* buf);
  char* str_lenUnit(char* buf);
  char* str_masUnit(char* buf);
  char* str_strUnit(char* buf);
  void lis_units();
  // units: declarations added by the units helper go here
  // The factor a unit word of the units statement sets (UNIT_KINDS kinds), -1 for no unit.
  static int unit_kind(const char* word);
  static constexpr int UNIT_KINDS = 6;
  // Steps of the units statement after its parameters are taken: vals are the value texts of
  // the statement's parameters in order (null or empty ones are passed over). scan_units, which
  // hands them over from _parVal, is defined with the parameter stack of the statement layer.
  int scan_unitWords(int nPar, const char* const* vals);
  // The List Units report into doc; null writes it into the message log, as lis_units does.
  void lis_units(txtDoc* doc);

  // ---------------------------------------------------------------- geometry (Model_geo.cpp)
  long double cal_memTrafo(memberStruct* m);
  void cal_memAxes(point& x, point& y, point& z);
  void rot_memAxes(long double a, point& y, point& z);
  void set_memMat(const point& x, const point& y, const point& z, long double mat[3][3]);
  long double cal_plaTrafo(memberStruct* m);
  void get_memDir(int i, point& p);
  long double get_memAngle(const char* a, const char* b);
  long double cal_memAngle(int i, int j);
  int get_memNoJoi(int i);
  int32_t* get_memJoiIdx(int i, int& n);
  int get_memJoiCoo(int i, point& p1, point& p2);
  void rot_memVec(int i, point& p);
  void rotT_memVec(int i, point& p);
  void get_memAxe(int i, point& p);
  char* get_curLoaTit();
  // The plot caption's loading line: get_curLoaTit with the totals in the load decimals
  // (_nDec), not whole numbers.
  char* get_curLoaCap();
  char* get_curLoaStr(int withName);
  int get_curJoiLoa(const char* joiNme, long double* f6);
  long double get_modSize();
  long double get_maxDis(long double f);
  void set_joiMaxLab(int i, long double v, const char* lab);
  int get_joiMaxLab(int i, long double thr, char* lab);  // lab holds 16 characters
  int get_joiMaxVal(int i, long double thr, long double& v);
  void set_memMaxLoa(int i, long double v, const char* loaNme);
  int get_memMaxLoaIdx(int i);
  char* get_memMaxLoaNme(int i, long double thr);
  long double get_memMaxVal(int i);
  // geometry: declarations added by the geometry helper go here

  // ---------------------------------------------------------------- dome (Model_dome.cpp)
  // Runs the dome dialog (DLG_DOME) on the dome block and, when it ends with OK, gen_domeBlk.
  // The dialog adds a pipe section when the model has none; headless it answers Cancel.
  // True when the dome was generated and written as the input's text.
  bool gen_dome();
  // Generates the dome of the dome block: joints on the sphere by splitting a tetrahedron's
  // edges order - 1 times, those below the base level dropped, members about one chord long.
  // 0, with an error and nothing generated, for a radius <= 0 or an order above DOME_MAX_ORDER.
  int gen_domeBlk();
  static constexpr int DOME_MAX_ORDER = 28;  // the dialog's limit
  int add_joiCoo(const char* name, long double x, long double y, long double z);
  void clr_joiMark();
  long double scale_joiRad(long double chord, long double radius);  // the new chord
  void gen_memChord(long double chord);
  int add_memJoiIdx(int i, int j);

  // ---------------------------------------------------------------- checks (Model_chk.cpp)
  // check() runs the eight checks in this order; each writes its title, its findings and "OK"
  // when it found nothing. Only chk_plaOrd changes the model (the order of a plate's joints).
  void chk_unuJoi();
  void chk_dupJoi();
  void chk_unuSec();
  void chk_memOvl();
  void chk_plaOrd();
  void chk_memInt();
  void chk_loaSpec();
  void chk_memDupJoi();
  // Axes within WELD_TOL at a point inside both members, away from their ends; x on the first.
  int axes_cross(int i, int j, const point& p1, const point& p2, const point& q1, const point& q2,
                 point& x);
  static constexpr long double WELD_TOL = 0.0005L;  // metres

  // ---------------------------------------------------------------- editing (Model_edit.cpp)
  // Typed values are read behind the line's first colon, in the model's length unit, and
  // stored in SI. Every command leaves the joints' member counts, the sections' totals and
  // the changed members' geometry as a fresh scan of the model would make them.
  void to_SI(long double& x, long double& y, long double& z);
  void from_SI(long double& x, long double& y, long double& z);
  void from_SI_pnt(point& p);
  int get_joiByNme(const char* line);
  int get_memByNme(const char* line, char* name);  // name holds NAME_LEN characters
  void nxt_joiNme(char* name);                     // NAME_LEN characters
  static int get_lastJoiNr();
  static void set_lastJoiNr(int n);
  int add_joiTxt(char* line);
  int set_ofsTxt(const char* line);
  int set_movTxt(const char* line);
  int ofs_sel();
  int ofs_selJoi();
  int ofs_sel_mem();
  void mov_sel();
  int get_secProByNme(const char* line);
  int set_selMemSec();
  void weld_mem();
  int rep_memJoi(memberStruct* m, const char* oldNme, const char* newNme);
  int ins_memJoi(memberStruct* m, const char* joiNme);
  void del_selJoi();
  void del_selMem();
  void cln_loa();
  void lis_selJoi();
  void lis_selMem();
  void set_joiIdxOld(int flag) { _joiIdxOld = flag; }
  int get_joiIdxOld() const { return _joiIdxOld; }
  void upd_mem_iJoi();
  void clr_cpyNme();
  void desel_memJoi();
  void sel_memJoi();
  void mod_selMem();
  void mov_selJoi();
  void upd_modMemTrafo();
  // Brings the members flagged in moved (by member index) up to their joints' new places:
  // geometry, buckling factors of given lengths, member loads and their joint equivalents.
  void upd_movMem(const std::vector<char>& moved);
  void mov_memLoa(int iMem, const memberStruct& old);
  int fnd_memJoi(const char* joiNme, int k);
  // Counts every section's members, lengths, areas and masses afresh.
  void upd_secTot();
  // Rebuilds loading l's equivalent joint loads from its member loads.
  void upd_eqjLoa(loadingStruct* l);

  // --------------------------------------------------- statement layer (formats/scan_cmdUlk.cpp)
  // The native statement layer (formats/scan_cmdUlk.cpp): cuts _sStm into command words, name
  // part and value part and fills _parNme and _parVal, which must have been made
  // (new_paramStack, foundation/paramStack.h). Positions are 0-based character indexes.
  int scan_cmdUlk();
  static int get_param(const char* txt, int* pos, paramStack* lst);
  // out holds size characters; 0 for a word that does not fit, cut there.
  static int get_word(const char* txt, int* pos, char* out, int size = NAME_LEN);
  static int get_char(const char* txt, int* pos, char c);
  static int scan_fixRel(const char* txt, int* bits);
  int get_valReal(int* pos, long double* out);
  // buf holds size characters (64 unless given).
  static char* str_real(long double v, char* buf, int width, int dec, long double factor,
                        int size = 64);
  static char has_txt(char* txt);
  static int set_nme(const char* txt, char* name, int keep);
  int find_linStart(const char* txt);

  // ------------------------------------------------------------ section assembly (Model_sec.cpp)
  // (Model_sec.cpp) Completes _secProRec from its shape or given values; with insert also
  // stores it. 1 on success.
  int add_secPro(int report, int insert);
  // Adds member i's length, plate area and mass to its section's totals (0: _memRec).
  void upd_secProLenMas(int i);
  // The mass take-off of List Sections: every section's total length and mass of its members
  // (with memSel only the selected members), and the sections in use marked selected.
  void cal_secMTO(int memSel);
  // 1 when name is a standard section: _secProRec then holds it under that name.
  int get_stdSecPro(const char* name);
  // The merge rule of the assembly on one value (the free chk_posPar of secCalc.h).
  void chk_posPar(long double* val, long double def, const char* name, int check);

  // ------------------------------------------------------------- record assembly (Model_asm.cpp)
  // Model_asm.cpp. Each checks and completes one work record and copies it into its list;
  // 1 on success, 0 on failure (reported).
  int add_newJoi();
  // A record under a name already used (kind "joint", "member", ...): the same record again is
  // said and read once (1); another one is said as ignored and counted as lost input (0).
  int rep_dupRec(const char* kind, const char* name, int same);
  int gen_memNme(memberStruct* m);
  // The name a member gets from its joints ("101_102"); 0, with a report, for a repeated joint
  // or a name too long.
  static int str_memNme(const memberStruct& m, char* name);
  int add_newMem();
  int chk_newMemJoi();
  int chk_newMemSecPro();
  int upd_memTrafo(memberStruct* m);
  int chk_newMemBucLen();
  int add_defMat();
  int add_pipSec(const char* name, long double od, long double wt);
  int add_newLoa();
  int chk_loaEmpty(int i);
  // The loads go to loading iLoa, 0: the last one.
  int add_newJoiLoa(int type, int iLoa = 0);  // 1 joint load, 2 equivalent joint load
  int add_newMemLoa(int iLoa = 0);
  // Limits a member load to a member of length len, as the load statement and an edit of the
  // member's geometry both do; 1 when a limit was met (said as an error with the member).
  int lim_memLoa(memLoaStruct& L, long double len);
  void newMemLoa_2loc(int iMem, memLoaStruct& r);
  // dir: null or "" for gravity along -Z, else "+X", "-Z", ...
  int gen_deadWeight(const char* dir = nullptr, int iLoa = 0);
  // What member iMem's own weight makes, as a magnitude w: a beam's load per length over its
  // whole length (OWN_BEAM), or a plate's share on each of its joints (OWN_PLATE); else why it
  // makes none. The generator and the native writer, which finds the weight in the loads it
  // writes, both take it from here.
  enum ownWgt { OWN_BEAM, OWN_PLATE, OWN_NOMAT, OWN_NOSEC, OWN_SOLID };
  int get_ownWeight(int iMem, long double& w);
  int find_segEnd(int i0, const char* a, const char* b);
  int find_segBeg(int i1, const char* a);

  // ------------------------ native executor (formats/scan_ulk.cpp, ulk_loads.cpp, ulk_lists.cpp)
  // formats/scan_ulk.cpp, ulk_loads.cpp, ulk_lists.cpp: one input line of a "*.i" file per
  // scan_ulk call, its statements run by the handlers below; 1 when the statement was done.
  int scan_ulk();
  int scan_joi();
  int scan_mat();
  int scan_mem();
  int scan_rotJoi();
  int scan_secPro();
  int scan_fileSaveAs();
  int scan_joiLoa();
  int scan_joiLoaPar();
  int scan_memLoa();
  int scan_memLoaPar();
  int chk_boxThk(long double* d, long double* b, long double* tf, long double* tw, long double* r);
  // Member and joint lists of a parameter list: names, ranges with TO, "-" continues the
  // list on the next line (the selection then stays). pos: first parameter, and where the
  // list ended. 0 only when required and nothing was selected.
  int scan_memList(paramStack* lst, int* pos, int required);
  int scan_joiList(paramStack* lst, int* pos, int required);
  // Whether the list's last parameter is the continuation sign; sets _contLin.
  int chk_contLin(paramStack* lst);

  // ------------------------------------------------------ STAAD reader (formats/scan_staad*.cpp)
  // formats/scan_staad.cpp, scan_staadSec.cpp, scan_staadMat.cpp: one input line of a "*.std"
  // file per scan_STAAD call. The handlers read _parVal (the statement's words, command words
  // included) and _iSubCmdSTAAS; 1 when the statement was done.
  int scan_STAAD();
  void chk_memSecSTAAD();
  int scan_cmdSTAAD();
  int run_stmSTAAD();
  int scan_joiSTAAD();
  int scan_memSTAAD();
  int scan_memProSTAAD();
  int scan_eleProSTAAD();
  int scan_userTabSTAAD();
  int scan_matSTAAD();
  void new_blcSTAAD();
  int scan_matMemSTAAD();
  int scan_fyldSTAAD();
  int scan_supSTAAD();
  int scan_relSTAAD();
  int scan_betaSTAAD();
  int scan_selfWeiSTAAD();
  int scan_loaSTAAD();
  // Shapes of a member property; each returns the section's index, 0 when none resulted.
  // p: the parameter that names the shape's form (TABLE, TAPERED, PRISMATIC, after TUBE).
  int scan_tabSecSTAAD(int p);
  int scan_pipeSTAAD(const char* name, int p);
  int scan_angSTAAD(const char* name, int more);
  int scan_tubeSTAAD(int p);
  int scan_taperSTAAD(int p);
  int scan_prisSTAAD(int p);
  // The STAAD writer (formats/export_staad.cpp): 1 when written, 0 when the file could not be
  // opened or written.
  int export_STAAD(const char* name);
  // The support text of a fixity code ("FIXED", "PINNED", "FIXED BUT Fx ..."); txt holds
  // LINE_LEN characters.
  static char* str_fixSTAAD(int mask, char* txt);

  // ----------------------------------------------- syntax marking (formats/highLight_syntax.cpp)
  // (formats/highLight_syntax.cpp) Run once before a scan: gives comment lines of the input
  // document style 32, moves native trailing comments onto lines of their own (the document
  // changes) and numbers the statement blocks into the lines and modBlc. The number of blocks;
  // 0 without an input document or lines.
  int highLight_syntax();
  // Marks line *iLin by the comment rule of fileType; a native split advances *iLin to the
  // comment part. inBlcCom carries an open "/*" comment from line to line. 1: a comment line.
  int mark_comLine(int fileType, int* iLin, int* inBlcCom);
  // 1 when a character that is not white space lies in [start, end).
  static int has_code(const char* start, const char* end);

  // ------------------------------------------------- export (formats/export.cpp, export_ulk.cpp)
  // formats/export.cpp and formats/export_ulk.cpp. The dispatcher is export_model, since
  // "export" is a keyword of the language.
  static int is_exportType(int type);
  // Writes the model to name in the format of type (15 to 20); 1 when the writer succeeded.
  int export_model(int type, const char* name);
  // The native writer: into the input document of the open model whose input file is name,
  // else into a new file that replaces any old one; 1 when written (saved, for a file).
  int export_ulk(const char* name);
  void exp_hdrDoc(txtDoc* doc, int type, int own, const char* prefix);
  // The first line goes to linBuf as well; a null fp writes nothing.
  void exp_hdrFile(FILE* fp, int type, const char* name, const char* prefix1, const char* prefix2);
  // Appends "  t= .." or "  tf= ..  tw= .." to line (LINE_LEN characters).
  char* str_thk(char* line, long double tf, long double tw);
  static int chk_nme(const char* name);
  int chk_joiNmeInt();

  // ----------------------------------------------------------- card files (formats/cardFile.cpp)
  // formats/cardFile.cpp: the line tests that every card format shares, the processing order
  // idxOrdr built at each reset, and the fixed-column card writer. Lines are input lines
  // (0-based); columns 1-based and inclusive.
  // 1 when line begins with card (a prefix test); the line then gets the card-line style.
  int is_card(const char* card, const char* line, int iLin);
  static int is_contCard(const char* line);
  // Counts the cards of each kind of tab (first line, -1 when none; count), by keyword number.
  int list_cards(const keyLst& tab, int* first, int* count);
  // Appends the lines of one card kind from first on; block: the kind ends at another card.
  void add_cardLines(const char* card, int first, int* nOrd, int block);
  void order_cards();
  // Warns at every card line that the order left out (outside its kind's first block, a load
  // card outside a LOADCN run) and names unknown card kinds once; the first scan step runs it.
  void chk_cardOrder();
  // The next ordered card line into line (LINE_LEN), the report line and column set to it; 0
  // when none is left or its line holds a NUL byte (reported, the run flagged).
  int next_card(char* line, int* iLin);
  // The card writer: a card of width blanks that begins with its name; values right-aligned so
  // that they end in their last column. A real carries as many digits as its columns hold and
  // is never cut: one that cannot fit is an error, and the field is left blank.
  static void ini_card(char* card, const char* name, int width);
  int set_card(char* card, const char* txt, int c1, int c2);
  int set_cardInt(char* card, int v, int c1, int c2);
  int set_cardReal(char* card, long double v, long double scale, int c1, int c2);

  // -------------------------- SACS and StruCAD3D cards (formats/scan_sacs*.cpp, export_sacs.cpp)
  // formats/scan_sacs.cpp (model cards, OPTIONS reports), scan_sacsLoads.cpp (load cards),
  // export_sacs.cpp (writer). One card line per reader call, the report line set to it.
  int scan_SCADcard();
  int scan_SCADoptions(const char* line, int iLin);
  int scan_SCADjoi(const char* line);
  int scan_SCADfix(const char* txt, int* mask);
  long double get_SCADunitFac(int quantity);
  int scan_SCADsec(const char* line);
  int add_SCADmat(const char* line, int len, int* iMat, int plate);
  int scan_SCADgrup(const char* line);
  int scan_SCADpgrup(const char* line);
  int scan_SCADmem(const char* line);
  int split_memSeg(int iGrp, int nSeg, point& start, point& axis);
  int scan_SCADmemOfs(const char* line);
  int scan_SCADplate(const char* line);
  int do_SCADoptions();
  int scan_SCADloadcn(const char* line);
  int scan_SCADdead(const char* line);
  int scan_SCADload(const char* line);
  int scan_SCADwave(const char* line);
  int scan_SCADlcomb(const char* line);
  int export_SCAD(const char* name, int type);
  int get_SCADsecCode(int type, const secProStruct* s, char* code);
  static char* get_shortNme(int width, int number, const char* name, char* out);

  // -------------- ROSAP, FEMAP/NASTRAN (formats/scan_rosap.cpp, scan_nastran*.cpp, export_*.cpp)
  // formats/scan_rosap.cpp (ROSAP reader), scan_nastran.cpp (bulk-data section, record kinds,
  // order, dispatch), scan_nastranRec.cpp (record readers), export_rosap.cpp and
  // export_stardyne.cpp (writers). One ordered card line per scan step, the report line set to it.
  int scan_ROSAPcard();
  int scan_ROSAPjoi(const char* line);
  int scan_ROSAPmat(const char* line);
  int scan_ROSAPsec(const char* line);
  int scan_ROSAPmem(const char* line);
  // The ordered card at input line n: read, or counted as a kind the reader does not read.
  int scan_ROSAPone(const char* line, int n);
  // The card-order check of ROSAP and FEMAP/NASTRAN input, once per scan, before the first card
  // or, when nothing was ordered, at the end.
  void chk_cardsOnce();
  // The end of every scan, whatever the format (formats/endScan.cpp): a file without its end
  // card, then what the reader did not take, once per kind with its count.
  void end_scan();
  // The order of the bulk-data records that are read, by kind; the number of ordered lines.
  int order_FEMAP();
  // Warns at every bulk-data record that is not read: one warning per unread kind, each
  // INCLUDE, free- and large-field records of read kinds, continuations of read records.
  void chk_FEMAPrecs();
  // The length unit from the first PSHELL thickness among lines [first, end): mm from 1 on.
  void guess_FEMAPunit(int first, int end);
  int scan_FEMAPcard();
  int scan_FEMAPgrid(const char* line);
  int scan_FEMAPspc(const char* line);
  int scan_FEMAPmat(const char* line);
  int scan_FEMAPpshell(const char* line);
  int scan_FEMAPpsolid(const char* line);
  int scan_FEMAPelem(const char* line, int iLin);
  int scan_FEMAPforce(const char* line);
  int export_ROSAP(const char* name);
  int export_STK(const char* name);
  // The 431 support cards of one joint, each field in its columns; cnt grows by 10 per card.
  int write_ROSAPfix(FILE* fp, int& cnt, const char* name, int mask);

  // ---- reports: frame, joints, loadings (analysis/rep_frame.cpp, rep_joint.cpp, rep_loading.cpp)
  // Every report writes into the document of get_lisDoc, its rows built with analysis/repRow.h;
  // a line longer than a report line (LINE_LEN - 1 characters) is cut with "Truncated line".
  // The document a report goes to; solveFirst: 1 for reports of results. Null: write nothing.
  txtDoc* get_lisDoc(int solveFirst);
  // Member result reports (forces, stresses) by _lisMode: 3 sets the report-request flag of
  // repCol::MEM_UC3, 12 that of col12. 0 for any other mode, which the report names.
  int set_memResFlg(int col12);
  // Their document, solved first, opened by an empty line and the title (style 4); null, with
  // nothing written, when there is none or the model stays unsolved.
  txtDoc* get_memResDoc(const char* title);
  // Sets the report-request flag of OPTIONS column col (repCol::COLS); any other is a bug.
  void set_repFlg(int col);
  // The ROSAP support cards of one joint; cnt grows by 10 per card. The last write's result.
  int export_ROSAPfix(FILE* fp, int& cnt, const char* name, int mask);
  // mode CM_LISTJOICOORD, CM_LISTJOIFIX or CM_LISTJOIFREE (foundation/desk/frmCmd.h).
  void lis_joi(int mode);
  void lis_joiLoa();
  int lis_joiDis();  // 1 when the maxima were written
  void lis_joiFor();
  int lis_supRea();         // 1 when written
  int lis_loa(int detail);  // 1 when written
  void lis_joiLoas(dynList<joiLoaStruct>* lst);
  void lis_memLoas(dynList<memLoaStruct>* lst);
  // One member-load row, after a heading when lastTyp differs; lastTyp and nRow are the table
  // state of the caller (0 before the first row).
  void str_memLoa(txtDoc* doc, int& lastTyp, const memLoaStruct* r, int& nRow);
  void lis_loaTot(loadingStruct* l);

  // ------------------------------------------------- allowable stresses (analysis/allowable.cpp)
  // analysis/allowable.cpp: allowables of the member code check by AISC-ASD 9th and API-RP2A
  // 20th (WSD). Stresses in Pa, lengths in m; the code's kip-inch formulas run on converted
  // values. Caches in the member record (0: not yet computed, cleared by a member reset):
  // _slend the slenderness, _res4[MEM_LC] the length Lc of F1.1 (m), _res4[MEM_FB1] and
  // _res4[MEM_FB2] the bending allowables.
  static constexpr int MEM_LC = 0;
  static constexpr int MEM_FB1 = 1;
  static constexpr int MEM_FB2 = 2;
  // Plate buckling coefficient kc of the flange ratio h/t (AISC-ASD 9th, appendix B5).
  static long double cal_kc(long double hOverT);
  // Allowable axial stress for the axial stress fa (Pa, negative: compression); 0 for a bad
  // member index.
  long double cal_Fa(int iMem, long double Fy, long double fa);
  // Allowable bending stresses about the member's local y (Fb1) and z (Fb2) axes; left as
  // they are for a bad index or a member without section or material. iLoa goes to cal_Cb.
  void cal_Fb(int iMem, int iLoa, long double& Fb1, long double& Fb2);
  // max(Ky L / ry, Kz L / rz); stores Ly = Ky L and Lz = Kz L in the member.
  long double get_memSlenderness(int iMem);
  // Bending coefficient Cb of AISC-ASD F1: 1.0 for every member and loading.
  long double cal_Cb(int iMem, int iLoa);

  // ------------------------------------------- member stresses (analysis/memStr.cpp, memFor.cpp)
  // analysis/memFor.cpp, memStr.cpp: section forces, stresses and unity checks along a member
  // from the last solve. Positions in m from the start joint; loading 0 is the current one.
  // Six values are N, Vy, Vz, Mx, My, Mz (forces, stiffness axes) or fa, fvy, fvz, fvx, fby,
  // fbz (stresses, Pa), each times fac.
  // 1 when the solver holds member end forces of loading iLoa (0: the current one).
  int has_memEndFor(int iLoa);
  // 0 (out untouched) before a solve; else the solver's section forces and 1.
  int get_memForSec(int iMem, int iLoa, long double x, long double* out, long double fac);
  // 0 without solver results; else the six stresses of cal_memStr times fac and 1.
  int get_memStr(int iMem, int iLoa, long double x, long double* out, long double fac);
  // Deflection curve in stiffness axes at n + 1 stations: vec points at six vectors (x + scale u,
  // then scale v, w, tx, ty, tz), each resized to n + 1.
  void cal_memDefl(int iMem, int iLoa, int n, genvec<long double>* vec, long double scale);
  // One code check at x into r: the stresses by the section's shape, the allowables, then the
  // interaction and shear terms. 1 when evaluated, 0 (r untouched) without results for it.
  int cal_memStr(int iMem, int iLoa, long double x, memStrRes& r);
  // Primary parameters (N_PRIPAR) of a cone or taper between sections iSecA and iSecB at x of
  // length L; 0 when they cannot be formed.
  int cal_taperPro(int iSecA, int iSecB, long double x, long double L, long double* P);
  // Largest UC over the member's stations for loading iLoa, and its position (a later station
  // wins a tie); both 0 when nothing is evaluated.
  void cal_memMaxUC(int iMem, int iLoa, long double& maxUC, long double& pos);
  // Keeps in every member not yet evaluated since the solve its largest UC, position and
  // loading over all loadings. 1.
  int cal_allMemStr();

  // ----------- reports: members, sections (analysis/rep_member.cpp, rep_section.cpp, errEst.cpp)
  // analysis/rep_member.cpp, rep_section.cpp, errEst.cpp.
  // mode CM_LISTMEMINC, CM_LISTMEMOFS or CM_LISTMEMREL (foundation/desk/frmCmd.h).
  void lis_mem(int mode);
  void lis_memLoa();
  int lis_memStf();  // 1 when written
  void lis_memDis();
  // Section forces along the members; _lisMode LIS_DETAIL all stations, LIS_MAXUC the
  // governing one. 1 when written.
  int lis_memFor();
  // List Sections with the mass take-off; a non-empty fileNme writes the standard library's
  // listing there instead (lis_secLib).
  void lis_secPro(const char* fileNme);
  // The standard library's sections, completed by the assembly, with their properties, written
  // to the file path ("sec_val.txt"); the rows are those of List Sections without the take-off.
  void lis_secLib(const char* path);
  // The standard-section listing in the form of set_stdSecLister.
  static void lis_stdSec(Model* m, const char* path);
  void lis_mat();
  void lis_grp();
  // The equilibrium error of the last solve: an information line and a line of
  // "err_esti.txt" in the program directory.
  void cal_errEst();
  // Puts cal_errEst into the analysis hooks and lis_stdSec in place of the model's plain
  // listing of the standard sections.
  static void install_errEstSecLis(AnaHooks& h);

  // ------------------------------------------------- reports: stresses (analysis/rep_memStr.cpp)
  // analysis/rep_memStr.cpp: the code check along every member by _lisMode, 3 every station,
  // 12 the kept position of the largest unity check, 26 (UC report only) as 3. Both give 1
  // when written, 0 for an invalid mode, no document or a model that cannot be solved.
  int lis_memStr();  // grouped by loading
  int lis_mem_UC();  // grouped by station

  // -------------------------------------------------------------------------- fields (Model.cpp)
  domeBlk _dome;
  ulkFrm* _frmPtr;
  int32_t _repFlg[8];
  int32_t _res1;
  int32_t _scanned;
  int32_t _solved;
  int32_t _solveFail;  // the last solve failed on this input: its messages are not given again
  int32_t _inpLost;
  int32_t _prjOK;
  int32_t _res2;
  jointStruct _joiRec;
  groupStruct _grpRec;
  memberStruct _memRec;
  secProStruct _secProRec;
  materialStruct _matRec;
  joiLoaStruct _joiLoaRec;
  memLoaStruct _memLoaRec;
  genvec<long double> _segFrac;
  // Parameters of the name and value parts of the current statement; null until the
  // statement layer that owns the stacks is built.
  paramStack* _parNme;
  paramStack* _parVal;
  int32_t nSegmnt;
  int32_t _nCone;
  int32_t _nTapr;
  int32_t _res3;
  int32_t _unitSys;  // 0 SI, 8 imperial; card files 1-3 SACS, 4-6 StruCAD3D
  int32_t _iLin;
  int32_t _iCmd;
  int32_t _lisMode;
  int32_t _loaOpen;
  char _sStm[LINE_LEN];
  char _sNmePrt[LINE_LEN];
  char _sRes[LINE_LEN];
  char _sValPrt[LINE_LEN];
  char _sGrpSecA[NAME_LEN], _sGrpSecB[NAME_LEN];
  int32_t _iSubCmdSTAAS;
  int32_t _tabState;  // STAAD user-table reader
  int32_t _contLin;
  long double _staadVal;  // STAAD user-table reader
  long double _selfWei;
  genvec<int> idxOrdr;  // input line numbers in card-processing order
  int32_t _edited;
  char _bakKept[PATH_LEN];  // the backup that holds the input's text from the first write-back
  int32_t _joiIdxOld;
  genvec<int> modBlc;  // 1-based, one mark per input block
  txtDoc* _inpDocPtr;
  txtDoc* _outDocPtr;
  long double _maxLoa;
  int32_t _nDec;
  long double _fAng, _fLen, _fLen2, _fLen3, _fLen4, _fMas, _fDen, _fFor, _fMom, _fStr, _fForLen,
      _fMomLen;
  dynList<jointStruct> _joiLst;
  dynList<secProStruct> _secProLst;
  dynList<materialStruct> _matLst;
  dynList<groupStruct> _grpLst;
  dynList<memberStruct> _memLst;
  dynList<loadingStruct> _loaLst;
  Wave* _wavePtr;
  Solver* _solverPtr;
  char _sCurLoa[NAME_LEN];
  char _sLoaLin[LINE_LEN];
  char _sCofLin[LINE_LEN];
  int32_t _iCurLoa;
  point _modMin, _modMax;
  int32_t _modSizeOld;
  long double _modSize;
  int32_t _res4;
  int32_t _ownInpDoc;  // 1 when the constructor made the input document
  // Card files, per scan: the loading that load cards fill (a repeated LOADCN names an earlier
  // one), whether the order was checked and the OPTIONS reports ran, and the member whose
  // offset line follows (0: the MEMBER card made none).
  int32_t _iLoaCard;
  int32_t _cardChk;
  int32_t _cardOpt;
  int32_t _scanEnd;  // the end of scan's step ran
  // What the reader did not take, said when the scan ends.
  notTaken _notTaken;
  int32_t _iMemOfs;
  int32_t _iMemOfsEnd;  // the last segment of that member

 private:
  void set_unitDefaults();
  void fre_loaLists(int delWave);
};
