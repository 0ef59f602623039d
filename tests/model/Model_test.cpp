// Tests of the Model object: construction on an input file and who owns its documents, the
// reset before a scan, the scan step without readers, the solve entry and its stale-result
// handling, the hooks through which the foundation reaches the current model, and a small
// model built through the model's own operations and read back.
#include "model/Model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "../support/hookSwap.h"
#include "../support/logWatch.h"
#include "../support/tmpEnv.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/docSlots.h"
#include "foundation/fields.h"
#include "foundation/lineStyle.h"
#include "foundation/myHeap.h"
#include "foundation/txtDoc.h"
#include "model/unitSys.h"
#include "platform/ScriptedHost.h"

namespace fs = std::filesystem;

namespace {

// The model on its own, without the readers, writers and analysis above it; no model stays
// current.
struct Env : TmpEnv {
  // Null tables cut the model off from the analysis and the formats, so a solve finds no solver
  // and a scan no reader. A test that needs a solver installs its own table after its Env.
  HookSwap<AnaHooks, set_anaHooks, get_anaHooks> noAnalysis{nullptr};
  HookSwap<FmtHooks, set_fmtHooks, get_fmtHooks> noFormats{nullptr};
  Env() : TmpEnv("Model_test") {}
  // Env is the first object of a test and so the last to be destroyed; its models are gone by now.
  // The current document, the echo and the exit flags live outside any model and would carry over
  // into the next test.
  ~Env() {
    set_curDoc(nullptr);
    set_echo(0);
    clr_exitFlags();
  }
};

// The model takes a name buffer it may extend.
struct Name {
  // Sized by PATH_LEN and not by the text, since the constructor may append in place: "jacket"
  // comes back as "jacket.".
  char buf[PATH_LEN];
  explicit Name(const std::string& s) { std::snprintf(buf, sizeof buf, "%s", s.c_str()); }
};

// Returns the joint's index, counted from 1, or 0 if the name is already taken or the add fails.
// The first find supplies the insert position through pos, the second reads back where the record
// landed.
int add_joi(Model& m, const char* name, long double x, long double y, long double z) {
  jointStruct j;
  j.set(name, x, y, z);
  int pos = 0;
  if (m._joiLst.find(j._name, &pos)) return 0;
  return m._joiLst.add(j, pos) ? m._joiLst.find(name) : 0;
}

// Both joints must be in the list already, because their indices are looked up here and stored
// beside the names. The angle is in radians: PI / 2 is a quarter turn. A duplicate name is not
// checked for, so callers give distinct ones.
int add_mem(Model& m, const char* name, const char* a, const char* b, long double ang = 0) {
  memberStruct r;
  std::snprintf(r._name, NAME_LEN, "%s", name);
  std::snprintf(r._sJoi[0], NAME_LEN, "%s", a);
  std::snprintf(r._sJoi[1], NAME_LEN, "%s", b);
  r._nJoi = 2;
  r._iJoi[0] = m.get_iJoi(a);
  r._iJoi[1] = m.get_iJoi(b);
  r._ang = ang;
  int pos = 0;
  m._memLst.find(r._name, &pos);
  if (!m._memLst.add(r, pos)) return 0;
  return m._memLst.find(name);
}

// For record types where a name is enough, here section properties and materials; the other fields
// keep their defaults. The result of find is ignored, as it is called only for the insert
// position.
template <class T>
int add_rec(dynList<T>& lst, const char* name) {
  T r;
  std::snprintf(r._name, NAME_LEN, "%s", name);
  int pos = 0;
  lst.find(r._name, &pos);
  return lst.add(r, pos);
}

// One loading with joint loads; the list copy takes over the load storage.
int add_loa(Model& m, const char* name, std::initializer_list<joiLoaStruct> loads) {
  loadingStruct l;
  std::snprintf(l._name, NAME_LEN, "%s", name);
  l.set_model(&m);
  // Position get_n() + 1 appends, so the loads keep the order in which the caller listed them.
  for (joiLoaStruct jl : loads) l._joiLoaLst.add(jl, l._joiLoaLst.get_n() + 1);
  int pos = 0;
  m._loaLst.find(l._name, &pos);
  int ok = m._loaLst.add(l, pos);
  // After a successful add both records refer to the same load storage, so l must let go of it
  // before it leaves its scope. After a failed add nothing was taken over and l keeps it.
  if (ok) l.zero_lists();
  return ok;
}

// The values fill _F from the front: {0, 0, -1000} is Fz = -1000 N, and places not given keep
// their default. The list must not be longer than _F, and the joint has to exist for its index to
// be found.
joiLoaStruct joi_load(Model& m, const char* joint, std::initializer_list<long double> f) {
  joiLoaStruct jl;
  std::snprintf(jl._name, NAME_LEN, "%s", joint);
  jl._iJoi = m.get_iJoi(joint);
  int k = 0;
  for (long double v : f) jl._F[k++] = v;
  return jl;
}

// One record in each of the five lists a solve needs.
void fill_solvable(Model& m) {
  // The joints come first because the member and the load below look up their indices.
  add_joi(m, "A", 0, 0, 0);
  add_joi(m, "B", 3, 0, 0);
  add_mem(m, "A_B", "A", "B");
  add_rec(m._secProLst, "P1");
  add_rec(m._matLst, "S235");
  add_loa(m, "L1", {joi_load(m, "B", {0, 0, -1000})});
}

// A stand-in for the analysis' solver with its modified word.
struct FakeSolver {
  // 1 means that the results are stale. It starts so because nothing has been solved yet; solve
  // brings it to 0, while reset raises it again and set_modified sets what it is given.
  int modified = 1;
  int solves = 0;
  int resets = 0;
  int deleted = 0;
};
// The pointer that the hooks pass round is really the address of theSolver, so the cast only
// restores its true type. The const_cast serves get_modified, which receives a const pointer.
FakeSolver* fake(const Solver* s) { return reinterpret_cast<FakeSolver*>(const_cast<Solver*>(s)); }
// At namespace scope because the hooks capture nothing. Its counters run on, so a test assigns a
// fresh FakeSolver before it relies on them.
FakeSolver theSolver;

// Returned by value, while set_anaHooks takes an address: the caller has to keep its copy alive as
// long as a model may call through it.
AnaHooks fakeHooks() {
  AnaHooks h;
  h.new_solver = [](Model*) { return reinterpret_cast<Solver*>(&theSolver); };
  // Frees nothing, since theSolver is a static object; the count shows that the model gave its
  // solver back.
  h.del_solver = [](Solver* s) { ++fake(s)->deleted; };
  h.set_modified = [](Solver* s, int f) { fake(s)->modified = f; };
  h.get_modified = [](const Solver* s) { return fake(s)->modified; };
  h.reset = [](Solver* s) {
    fake(s)->modified = 1;
    ++fake(s)->resets;
  };
  h.solve = [](Solver* s) {
    ++fake(s)->solves;
    fake(s)->modified = 0;
    return 1;
  };
  return h;
}

}  // namespace

// No file is written here, as the names alone decide. Inputs that share a base name but differ in
// format get separate outputs: frame.std would write frame.oStd and frame.sol frame.oSol.
TEST(Model, outputNameByInputType) {
  Env e;
  struct Case {
    const char* inp;
    const char* inpAfter;
    const char* out;
  } cases[] = {
      {"beam.i", "beam.i", "beam.o"},
      {"frame.std", "frame.std", "frame.oStd"},
      {"jacket.sac", "jacket.sac", "jacket.oSac"},
      {"deck.str", "deck.str", "deck.oStr"},
      {"plate.dat", "plate.dat", "plate.oDat"},
      {"truss.sol", "truss.sol", "truss.oSol"},
      {"tower.stk", "tower.stk", "tower.o19"},
      {"jacket", "jacket.", "jacket.oSac"},  // no dot at all: a SACS file by name
      {"../run/beam.i", "../run/beam.i", "../run/beam.o"},
  };
  for (const Case& c : cases) {
    Name n(c.inp);
    // The type is taken from the untouched literal, because the constructor may change the text in
    // the buffer.
    Model m(n.buf, nullptr, 0, get_fileType(c.inp));
    EXPECT_STREQ(n.buf, c.inpAfter);
    EXPECT_STREQ(m.get_outNme(), c.out) << c.inp;
    EXPECT_EQ(m.get_outDoc()->get_fileType(), FT_OUT);
  }
}

TEST(Model, constructionLinksDocumentsAndReleasesThem) {
  Env e;
  Name n(e.write("beam.i", "joint A 0 0 0\njoint B 3 0 0\nmember A B\n"));
  // Taken before the model exists, so the comparison at the end covers what the constructor and
  // fill_solvable allocate between them.
  int64_t heap0 = myHeap::get_curAlloc();
  {
    Model m(n.buf, nullptr, 1, FT_ULK);
    txtDoc* inp = m.get_inpDoc();
    ASSERT_NE(inp, nullptr);
    // Nothing was put into a document slot, so the model opened this document itself and has to
    // delete it.
    EXPECT_TRUE(m.owns_inpDoc());
    EXPECT_EQ(inp->get_nLin(), 3);
    EXPECT_EQ(inp->get_model(), &m);
    EXPECT_EQ(m.get_outDoc()->get_model(), &m);
    EXPECT_EQ(get_curDoc(), inp);
    EXPECT_EQ(get_curModel(), &m);
    EXPECT_STREQ(Msg.get_fileNme(), n.buf);
    EXPECT_TRUE(logHas("Type {"));
    EXPECT_EQ(m._maxLoa, 1.0L);
    EXPECT_EQ(m._nDec, 3);
    EXPECT_EQ(m.nSegmnt, 4);
    // This is 180 / pi: a new model counts angles in degrees, while the length factor of 1 below
    // stands for metres.
    EXPECT_EQ(m._fAng, 57.29577951308232L);
    EXPECT_EQ(m._fLen, 1.0L);
    EXPECT_EQ(m._selfWei, -1.0L);
    EXPECT_EQ(m.modBlc.nelm(), 1);
    EXPECT_STREQ(m._joiLst.get_lstNme(), "joint");
    EXPECT_STREQ(m._grpLst.get_lstNme(), "grup");
    EXPECT_EQ(m._wavePtr, nullptr);
    // Gives the heap check after the scope something to find: records in five lists and a loading
    // with a load list of its own.
    fill_solvable(m);
  }
  EXPECT_EQ(get_curModel(), nullptr);
  EXPECT_EQ(get_curDoc(), nullptr);
  EXPECT_EQ(myHeap::get_curAlloc(), heap0) << "documents, lists and load lists released";
}

// A document that the frame's registry holds is shared: the model must not delete it. Under
// ASan a second delete or a use after the model's delete shows here.
TEST(Model, sharedInputDocumentStaysWithItsOwner) {
  Env e;
  Name n(e.write("beam.i", "joint A 0 0 0\njoint B 3 0 0\nmember A B\n"));
  txtDoc* doc = new_txtDoc(n.buf, nullptr, 1, FT_ULK);
  ASSERT_NE(doc, nullptr);
  // With the document in a slot, a model built on the same path takes this very object instead of
  // opening a second one.
  set_docSlot(0, doc);
  {
    Model m(n.buf, nullptr, 1, FT_ULK);
    EXPECT_EQ(m.get_inpDoc(), doc);
    EXPECT_FALSE(m.owns_inpDoc());
    EXPECT_EQ(doc->get_model(), &m);
  }
  EXPECT_EQ(doc->get_model(), nullptr) << "no dangling model";
  EXPECT_EQ(doc->get_nLin(), 3);
  EXPECT_STREQ(doc->get_sLin(2), "member A B");
  // The slot is emptied before the delete, so the registry is not left with a pointer to a
  // released document.
  set_docSlot(0, nullptr);
  doc = del_txtDoc(doc);
}

// solve() calls the solver only while its modified word is set. The count of solves therefore goes
// 1, 1, 2, 3: the first solve, a repeat that does no work, one after set_edited, and one after a
// joint's set_mod.
TEST(Model, editMakesSolverWorkAnew) {
  Env e;
  theSolver = FakeSolver();
  AnaHooks h = fakeHooks();
  // h is declared outside the inner scope, so the model's destructor can still reach del_solver
  // and the count at the end can become 1.
  set_anaHooks(&h);
  Name n(e.write("beam.i", "\n"));
  {
    Model m(n.buf, nullptr, 0, FT_ULK);
    fill_solvable(m);
    // Stands in for a finished scan. Without it, the 0 expected after set_edited would prove
    // nothing.
    m.set_scanned(1);
    EXPECT_EQ(m.solve(), 1);
    EXPECT_EQ(theSolver.solves, 1);
    EXPECT_EQ(m.solve(), 1) << "unchanged model";
    EXPECT_EQ(theSolver.solves, 1);

    m.set_edited(1);
    EXPECT_EQ(m.get_scanned(), 0);
    EXPECT_EQ(m.get_solved(), 0);
    EXPECT_EQ(theSolver.modified, 1) << "the solver learns its results are stale";
    EXPECT_EQ(m.solve(), 1);
    EXPECT_EQ(theSolver.solves, 2);

    // A record's modified word reaches the current model the same way.
    m.set_scanned(1);
    m._joiLst.get_rec(1)->set_mod(1);
    EXPECT_EQ(m.get_edited(), 1);
    EXPECT_EQ(m.get_scanned(), 0);
    EXPECT_EQ(theSolver.modified, 1);
    EXPECT_EQ(m.solve(), 1);
    EXPECT_EQ(theSolver.solves, 3);
    EXPECT_EQ(m._iCurLoa, 1) << "the current loading brought into range";
    EXPECT_EQ(m._joiLst.get_rec(2)->_maxVal, -1.0L);

    // The last solve left the modified word at 0, so the 1 expected below comes from this call.
    m.reset_solver();
    EXPECT_EQ(m.get_solved(), 0);
    EXPECT_EQ(theSolver.modified, 1);
  }
  EXPECT_EQ(theSolver.deleted, 1);
}

// Two different failures: an empty model has nothing to solve, while a filled one gets past that
// check and then finds no solver, because Env keeps the analysis hooks null.
TEST(Model, solveWithoutSolverFailsPlainly) {
  Env e;
  Name n(e.write("beam.i", "\n"));
  Model m(n.buf, nullptr, 0, FT_ULK);
  EXPECT_EQ(m.solve(), 0);
  EXPECT_TRUE(logHas("Nothing to solve"));
  fill_solvable(m);
  // Drops the message of the first attempt, so that the error count below belongs to the second
  // alone.
  Msg.clear();
  EXPECT_EQ(m.solve(), 0);
  EXPECT_EQ(Msg.get_nErr(), 1);
  EXPECT_TRUE(logHas("solver is not built"));
  EXPECT_EQ(m.get_solved(), 0);
}

// Values are first moved away from their defaults, since an untouched one would pass even if the
// reset skipped it. The checks then separate what is cleared from what survives: the unit system,
// the segment count and _sGrpSecB.
TEST(Model, resetClearsModelBeforeScan) {
  Env e;
  Name n(e.write("beam.i", "joint A 0 0 0\n"));
  Model m(n.buf, nullptr, 0, FT_ULK);
  // Taken after construction, unlike in the ownership test: the model's own storage stays, and
  // only what is added from here on has to go.
  int64_t heap0 = myHeap::get_curAlloc();
  fill_solvable(m);
  m.get_inpDoc()->set_style(0, STY_COMMENT);
  m._fLen = 1000;
  m._fFor = 0.001L;
  m._unitSys = unitSys::IMPERIAL;
  m.nSegmnt = 7;
  m._iLin = 5;
  m._iCurLoa = 1;
  m._selfWei = 2;
  std::strcpy(m._sStm, "joint A");
  std::strcpy(m._sGrpSecB, "keep");
  m._joiRec.set("X", 1, 2, 3);
  m._memRec._Ky = 3;
  // A new model has a single block flag. Growing the array to four and setting the third makes the
  // reset both shrink it and leave a zero in the flag that remains; at() counts from 1.
  m.modBlc.resize(4);
  *m.modBlc.at(3) = 1;
  m._repFlg[2] = 1;
  // The exit flags are not part of the model, yet its reset clears them, so a flag raised by an
  // earlier run cannot end the next scan.
  set_exitFlag(EXIT_CARD);

  m.reset();
  EXPECT_EQ(get_exitFlags(), 0);
  EXPECT_EQ(m._joiLst.get_n(), 0);
  EXPECT_EQ(m._memLst.get_n(), 0);
  EXPECT_EQ(m._loaLst.get_n(), 0);
  EXPECT_EQ(m._secProLst.get_n(), 0);
  EXPECT_EQ(m._matLst.get_n(), 0);
  EXPECT_EQ(m._fLen, 1.0L);
  EXPECT_EQ(m._fFor, 1.0L);
  EXPECT_EQ(m._fAng, 57.29577951308232L);
  // 8 is unitSys::IMPERIAL as set above; the factors go back to 1 while the system word stays.
  EXPECT_EQ(m._unitSys, 8) << "not touched by the reset";
  EXPECT_EQ(m.nSegmnt, 7);
  EXPECT_STREQ(m._sGrpSecB, "keep");
  EXPECT_EQ(m._iLin, 0);
  EXPECT_EQ(m._iCurLoa, 0);
  EXPECT_EQ(m._selfWei, -1.0L);
  EXPECT_STREQ(m._sStm, "");
  EXPECT_EQ(m._maxLoa, 0.0L) << "a reset model starts at 0, a new one at 1";
  EXPECT_EQ(m._nDec, 3);
  EXPECT_STREQ(m._joiRec._name, "") << "work records zeroed";
  EXPECT_EQ(m._joiRec._x, 0);
  EXPECT_EQ(m._memRec._Ky, 1.0L) << "the member work record fully reset";
  EXPECT_EQ(m._memRec._rot[0][0], UNDEF_REAL);
  EXPECT_EQ(m.modBlc.nelm(), 1);
  EXPECT_EQ(*m.modBlc.at(1), 0);
  EXPECT_EQ(m._repFlg[2], 0);
  EXPECT_EQ(m.get_inpDoc()->get_style(0), STY_NONE);
  EXPECT_EQ(m._modSizeOld, 1);
  EXPECT_EQ(myHeap::get_curAlloc(), heap0) << "list and load storage released";
}

// Env leaves the format hooks null, so the first three types find no reader. A return of 0 is not
// enough: a driver looping on get_moreLines() would come back to the same line for ever if the
// scan did not also end the input.
TEST(Model, scanReportsMissingReaderAndEndsInput) {
  Env e;
  for (const char* file : {"beam.i", "frame.std", "jacket.sac"}) {
    Name n(e.write(file, "joint A 0 0 0\njoint B 3 0 0\n"));
    Model m(n.buf, nullptr, 0, get_fileType(file));
    m.reset();
    // For card files get_moreLines() goes by the card order and not by the document, so without
    // these two entries the check before the scan would already give 0. The entries count lines
    // from 0, at() counts from 1.
    if (m.is_cardFile()) {
      m.idxOrdr.resize(2);
      *m.idxOrdr.at(1) = 0;
      *m.idxOrdr.at(2) = 1;
    }
    ASSERT_EQ(m.get_moreLines(), 1) << file;
    Msg.clear();
    EXPECT_EQ(m.scan(), 0);
    EXPECT_EQ(Msg.get_nErr(), 1) << file;
    EXPECT_TRUE(logHas("no reader")) << file;
    EXPECT_EQ(m.get_moreLines(), 0) << "the scan driver stops: " << file;
  }

  // STARDYNE gets an output name of its own but has no scan branch, so it ends in the message that
  // lists the formats scan() knows.
  Name n(e.write("tower.stk", "x\n"));
  Model m(n.buf, nullptr, 0, FT_STARDYNE);
  Msg.clear();
  EXPECT_EQ(m.scan(), 0);
  EXPECT_TRUE(logHas("only ULK/StruCAD3D/SACS/ROSAP implemented"));
  EXPECT_EQ(m.get_moreLines(), 0);
  EXPECT_TRUE(logHas("Unknown format"));
}

TEST(Model, scanEchoesItsLine) {
  Env e;
  Name n(e.write("beam.i", "joint A 0 0 0\njoint B 3 0 0\n"));
  Model m(n.buf, nullptr, 0, FT_ULK);
  set_echo(1);
  // A frame is up, so the scan is also expected to let the host pump its events, which the last
  // check counts.
  e.host.frame = true;
  m._iLin = 0;
  // The result is ignored: without a reader this scan fails, but the echo has to appear all the
  // same.
  m.scan();
  EXPECT_TRUE(logHas("joint B 3 0 0"));  // input line _iLin + 1, counted from 0
  EXPECT_GT(e.host.pumped, 0);
}

// The document has three lines in each case, so the card order explains any result other than iLin
// < 3. FEMAP needs both limits: at iLin 3 the ten cards are not used up, but the lines are. For
// truss.sol, iLin 4 of 5 cards still counts as more, although the document has ended.
TEST(Model, moreLinesByFileType) {
  Env e;
  struct Case {
    const char* file;
    int nOrd, iLin, more;
  } cases[] = {
      {"plate.dat", 10, 2, 1},  // FEMAP: the card order may list more lines than there are
      {"plate.dat", 10, 3, 0}, {"plate.dat", 2, 2, 0},
      {"jacket.sac", 2, 1, 1},  // card files: the card order alone counts
      {"jacket.sac", 2, 2, 0}, {"truss.sol", 5, 4, 1},
      {"deck.str", 0, 0, 0},   {"beam.i", 0, 2, 1},  // native and STAAD: the document's lines
      {"beam.i", 0, 3, 0},     {"frame.std", 9, 3, 0},
  };
  for (const Case& c : cases) {
    Name n(e.write(c.file, "a\nb\nc\n"));
    Model m(n.buf, nullptr, 0, get_fileType(c.file));
    // With 0 the order stays as constructed; for deck.str that means no cards, and so no more
    // lines even at iLin 0.
    if (c.nOrd) m.idxOrdr.resize(c.nOrd);
    m._iLin = c.iLin;
    EXPECT_EQ(m.get_moreLines(), c.more) << c.file << " iLin " << c.iLin;
  }
}

TEST(Model, smallSetters) {
  Env e;
  Name n(e.write("beam.i", "a\nb\n"));
  Model m(n.buf, nullptr, 0, FT_ULK);
  m.modBlc.resize(3);
  m.set_modBlc(3, 1);
  // Indices 4 and 0 lie outside 1 to 3. They must be ignored and must not grow the array, hence
  // the check of nelm() below.
  m.set_modBlc(4, 1);
  m.set_modBlc(0, 1);
  EXPECT_EQ(*m.modBlc.at(3), 1);
  EXPECT_EQ(*m.modBlc.at(1), 0);
  EXPECT_EQ(m.modBlc.nelm(), 3);

  m._iLin = 1;
  m.get_inpDoc()->set_style(1, STY_NONE);
  // Styles are bits that add up on line _iLin, counted from 0; the second call must not wipe out
  // the first.
  m.add_curLinStyle(STY_TITLE);
  m.add_curLinStyle(STY_COMMENT);
  EXPECT_EQ(m.get_inpDoc()->get_style(1), STY_TITLE | STY_COMMENT);

  // A member needs at least one segment, so 0 is raised to 1 and the change is logged.
  m.set_nSegmnt(0);
  EXPECT_EQ(m.nSegmnt, 1);
  EXPECT_TRUE(logHas("nSegmnt set to 1"));
  m.set_nSegmnt(6);
  EXPECT_EQ(m.nSegmnt, 6);

  // Env leaves no writer, so the update fails with one error. The edited flag must survive that,
  // since a cleared one would claim that the file already holds the edit.
  m.set_edited(1);
  Msg.clear();
  EXPECT_EQ(m.upd_inpFile(), 0);
  EXPECT_EQ(Msg.get_nErr(), 1);
  EXPECT_EQ(m.get_edited(), 1) << "not written, so still edited";
}

// Two models live side by side here, and the one built last is current. The hooks act on that one
// alone, so is_bulkData() turns from 1 to 0 as soon as the native model exists.
TEST(Model, foundationHooksReachCurrentModel) {
  Env e;
  EXPECT_EQ(is_bulkData(), 0) << "no model";
  Name dat(e.write("plate.dat", "GRID,1\n"));
  Model femap(dat.buf, nullptr, 0, FT_FEMAP);
  EXPECT_EQ(is_bulkData(), 1);
  long double v = 0;
  // Bulk data may leave out the letter of the exponent, so with a FEMAP model current "1.5-3" is
  // 1.5 times ten to the power -3 and not a malformed number.
  EXPECT_EQ(cnv_real("1.5-3", &v, 1.0L, 0, RULE_NONE), 1);
  EXPECT_NEAR(v, 1.5e-3L, 1e-18L);

  Name ulk(e.write("beam.i", "a\nb\nc\n"));
  Model m(ulk.buf, nullptr, 0, FT_ULK);
  EXPECT_EQ(get_curModel(), &m);
  EXPECT_EQ(is_bulkData(), 0);

  // A delete in the current model marks its block and outdates member joint indices.
  m.modBlc.resize(3);
  add_joi(m, "A", 0, 0, 0);
  add_joi(m, "B", 1, 0, 0);
  // Ties joint B to the second block flag. The delete has to pick up this number before the record
  // is gone, and then sets flag 2.
  m._joiLst.get_rec(2)->_iBlc = 2;
  m._joiLst.del(2);
  EXPECT_EQ(m._joiIdxOld, 1);
  EXPECT_EQ(*m.modBlc.at(2), 1);

  // An edit of the input text makes the model unscanned.
  m.set_scanned(1);
  m.get_inpDoc()->set_modified(1);
  EXPECT_EQ(m.get_scanned(), 0);
  m.get_inpDoc()->set_modified(0);

  // Only the current model is marked by a record edit.
  femap.set_scanned(1);
  // This joint is in no list and knows no model, so its set_mod can reach one only through the
  // current-model hook.
  jointStruct j;
  j.set_mod(1);
  EXPECT_EQ(m.get_edited(), 1);
  EXPECT_EQ(femap.get_scanned(), 1);
  EXPECT_EQ(femap.get_edited(), 0);
}

// Bits 1, 2 and 4 are the displacements along x, y and z, bits 8, 16 and 32 the rotations. So 40 =
// 8 + 32 gives "Mxz", and "000101" in the form with one digit per direction. The letters F and M
// are written once, ahead of their axes.
TEST(Model, fixityTexts) {
  Env e;
  Name n(e.write("beam.i", "\n"));
  Model m(n.buf, nullptr, 0, FT_ULK);
  struct Case {
    int mask;
    const char *fix, *ulk, *scad;
  } cases[] = {
      {0, "", "", "000000"},          {63, "FxyzMxyz", " fxyzmxyz", "111111"},
      {7, "Fxyz", " fxyz", "111000"}, {4 | 8, "FzMx", " fzmx", "001100"},
      {40, "Mxz", " mxz", "000101"},
  };
  for (const Case& c : cases) {
    // The prefix tells the two modes apart: with 0 it stays in front, and + 2 steps over it; with
    // 1 it has to disappear.
    char txt[33] = "1:";
    EXPECT_STREQ(m.str_fix(c.mask, txt, 0) + 2, c.fix) << c.mask;  // appends
    EXPECT_STREQ(m.str_fix(c.mask, txt, 1), c.fix) << c.mask;      // clears first
    EXPECT_STREQ(m.str_fixUlk(c.mask, txt), c.ulk) << c.mask;
    EXPECT_STREQ(m.str_fixSCAD(c.mask, txt), c.scad) << c.mask;
  }
}

// The totals of a loading: forces, moments about the origin and centres of force.
TEST(Model, loadingTotalsAndCentres) {
  Env e;
  Name n(e.write("frame.std", "\n"));
  Model m(n.buf, nullptr, 0, FT_STAAD);
  add_joi(m, "A", 0, 0, 0);
  add_joi(m, "B", 2, 0, 0);
  add_joi(m, "C", 0, 1, 3);
  joiLoaStruct lost = joi_load(m, "Q", {1e6});
  // Index 0 marks a joint that was not found. Its 1e6 N must be reported and left out, or Fx would
  // not be 0 below.
  lost._iJoi = 0;
  add_loa(m, "L1", {joi_load(m, "B", {0, 0, -10000}), lost});
  loadingStruct* l = m.get_loaPtr(1);
  // nFlops is a running count for the whole program, so only the difference across get_tot() has a
  // meaning.
  long double f0 = nFlops;
  long double t[6];
  l->get_tot(t);
  EXPECT_EQ(nFlops - f0, 12);
  EXPECT_TRUE(logHas("Missing joiLoa( Q) index: iJoi= 0"));
  EXPECT_EQ(t[0], 0);
  EXPECT_EQ(t[2], -10000);
  // Joint B lies at x = 2 and z = 0, so My = 0 - 2 x (-10000) = 20000 Nm.
  EXPECT_EQ(t[4], 20000) << "My = z Fx - x Fz";
  EXPECT_EQ(l->_totDirty, 0);
  EXPECT_STREQ(l->str_tot(), "Fz= -10[kN] My= 20[kNm]");
  // The centre follows from moment over force: x = -My / Fz = -20000 / -10000 = 2, which is the x
  // of joint B.
  EXPECT_STREQ(l->str_cof(), "CoFz: 2.000     0     0 ");

  // Equivalent joint loads count too; 1 N is 0.001 kN, which is not above 0.001.
  joiLoaStruct eq = joi_load(m, "C", {1, 500, 0});
  l->_eqjLoaLst.add(eq, 1);
  l->set_totDirty(1);
  // Marking the totals dirty zeroes the stored numbers at once; str_tot() then computes them
  // again, now with the equivalent load.
  EXPECT_EQ(l->_tot[2], 0);
  // Joint C at y = 1, z = 3 with Fy = 500 adds Mx = -3 x 500 = -1500 Nm. Halves print as the even
  // neighbour, so -1.5 becomes -2 and 0.5 kN becomes 0. Mz = -1 x 1 = -1 Nm is left out like Fx.
  EXPECT_STREQ(l->str_tot(), "Fy= 0,Fz= -10[kN] Mx= -2,My= 20[kNm]");
  EXPECT_EQ(l->_tot[1], 500);
  EXPECT_EQ(l->_fstMom[1], 500) << "y Fy";
  // Across the force the centre matches the moments: x = Mz / Fy = -1 / 500 and z = -Mx / Fy =
  // 1500 / 500 = 3. Along the force it comes from the first moment, y = 500 / 500 = 1.
  EXPECT_NEAR(l->_cof[1].x, -1.0L / 500, 1e-15L);
  EXPECT_NEAR(l->_cof[1].y, 1, 1e-15L);
  EXPECT_NEAR(l->_cof[1].z, 3, 1e-15L);
}

TEST(Model, loadingTotalsOfNativeInputUseItsUnits) {
  Env e;
  Name n(e.write("beam.i", "\n"));
  Model m(n.buf, nullptr, 0, FT_ULK);
  add_joi(m, "B", 2, 0, 0);
  add_loa(m, "L1", {joi_load(m, "B", {0, 0, -10000})});
  // Only the moment factor changes, so the same text shows the force in N and the moment in kNm:
  // 20000 x 0.001 = 20. A STAAD model gives both in kN and kNm.
  m._fMom = 0.001L;
  EXPECT_STREQ(m.get_loaPtr(1)->str_tot(), "Fz= -10000[N] My= 20[kNm]");
  m._fLen = 1000;
  m.get_loaPtr(1)->set_totDirty(1);
  // The 2 m of joint B times the length factor 1000 is 2000 mm.
  EXPECT_STREQ(m.get_loaPtr(1)->str_cof(), "CoFz:  2000     0     0 ");
}

// The plot's caption gives the totals in the model's load decimals: an applied 4.765 kN is no
// 5, nor 2.5 kN a 2. The totals line of the reports keeps its whole numbers.
TEST(Model, captionTotalsKeepTheLoadDecimals) {
  Env e;
  Name n(e.write("frame.std", "\n"));
  Model m(n.buf, nullptr, 0, FT_STAAD);
  add_joi(m, "A", 0, 0, 0);
  add_joi(m, "B", 2, 0, 0);
  add_loa(m, "L1", {joi_load(m, "B", {2500, 0, -4765})});
  // Caption and title describe the current loading, so one has to be chosen first.
  m._iCurLoa = 1;
  struct Case {
    int dec;
    const char* caption;
  } cases[] = {
      {3, "load L1: Fx= 2.500,Fz= -4.765[kN] My= 9.530[kNm]"},
      {1, "load L1: Fx= 2.5,Fz= -4.8[kN] My= 9.5[kNm]"},
      {0, "load L1: Fx= 2,Fz= -5[kN] My= 10[kNm]"},
  };
  // My = 2 x 4765 = 9530 Nm, shown as 9.530, 9.5 and 10 as the decimals fall. With none left, 2.5
  // kN prints as 2, because a half goes to the even digit.
  for (const Case& c : cases) {
    m._nDec = c.dec;
    EXPECT_STREQ(m.get_curLoaCap(), c.caption) << c.dec;
  }
  EXPECT_STREQ(m.get_loaPtr(1)->str_tot(), "Fx= 2,Fz= -5[kN] My= 10[kNm]");
  EXPECT_STREQ(m.get_curLoaTit(), "load L1: Fx= 2,Fz= -5[kN] My= 10[kNm]");
}

// A model built through its own operations, read back by index and name, in SI and in the
// units of its input, with member axes against hand-computed ones.
TEST(Model, builtModelReadsBack) {
  Env e;
  Name n(e.write("frame.i", "\n"));
  Model m(n.buf, nullptr, 0, FT_ULK);
  ASSERT_EQ(add_joi(m, "N1", 0, 0, 0), 1);
  ASSERT_EQ(add_joi(m, "N2", 4, 0, 3), 2);
  ASSERT_EQ(add_joi(m, "N3", 4, 0, 0), 3);
  // Only a non-zero index is asked for: a member added later may shift an earlier one, so the loop
  // below looks each up by name again.
  ASSERT_NE(add_mem(m, "inclined", "N1", "N2"), 0);
  ASSERT_NE(add_mem(m, "down", "N2", "N3"), 0);
  ASSERT_NE(add_mem(m, "turned", "N1", "N3", PI / 2), 0);
  EXPECT_EQ(m.set_joiFix("N1", 63), 1);

  long double x, y, z;
  ASSERT_EQ(m.get_joiXYZ(m.get_iJoi("N2"), x, y, z), 1);
  EXPECT_EQ(x, 4);
  EXPECT_EQ(z, 3);
  EXPECT_STREQ(m.get_joiNme(3), "N3");
  m.set_lenUnit(1000);  // input in millimetres
  // The unit changes the factor and not the stored coordinates: x was read in metres, and 4 x 1000
  // is the value in the input's millimetres.
  EXPECT_EQ(x * m._fLen, 4000);
  EXPECT_EQ(m._fLen2, 1e6L);
  char u[33];
  EXPECT_STREQ(m.str_lenUnit(u), "mm");
  int code = 0;
  m.get_joiFixCod(m.get_iJoi("N1"), code);
  // Each fixed direction adds its digit from 1 to 6, so the full mask 63 reads 123456.
  EXPECT_EQ(code, 123456);

  // A column holds one member axis in global components. The inclined member runs from (0,0,0) to
  // (4,0,3) with length 5, so its x column is (0.8, 0, 0.6).
  struct Axes {
    const char* mem;
    long double len, rot[3][3];  // rows; columns x, y, z
  } cases[] = {
      {"inclined", 5, {{0.8L, 0, -0.6L}, {0, 1, 0}, {0.6L, 0, 0.8L}}},
      {"down", 3, {{0, -1, 0}, {0, 0, 1}, {-1, 0, 0}}},   // x (0,0,-1), y (-1,0,0), z (0,1,0)
      {"turned", 4, {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}},  // y turned to (0,0,1), z to (0,-1,0)
  };
  for (const Axes& c : cases) {
    int i = m.get_iMem(c.mem);
    ASSERT_NE(i, 0) << c.mem;
    memberStruct* r = m.get_memPtr(i);
    // Has to run before the rotation is compared, because it fills r->_rot as well as returning
    // the length. The length stays in metres although the input unit is millimetres.
    EXPECT_NEAR(m.cal_memTrafo(r), c.len, 1e-15L) << c.mem;
    EXPECT_NEAR(m.get_memLen(i), c.len, 1e-15L) << c.mem;
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col)
        EXPECT_NEAR(r->_rot[row][col], c.rot[row][col], 1e-15L) << c.mem << " " << row << col;
  }
}
