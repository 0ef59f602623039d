// Tests of the section assembly: merging given and computed properties, shapes without a
// calculator, cones, reuse and duplicates, the per-section member totals, the reading of the
// standard section library and its listing, and every row of the library the build ships.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/logWatch.h"
#include "app/install_all.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/strFun.h"
#include "model/Model.h"
#include "model/secCalc.h"
#include "platform/ScriptedHost.h"
#include "../support/tmpEnv.h"

namespace fs = std::filesystem;

namespace {

// Points the program directory at path's folder (scan_cmdLine takes it from argv[0]).
void set_prgDir(const std::string& dir) {
  std::string exe = dir + "model_tests";
  const char* argv[] = {exe.c_str()};
  scan_cmdLine(1, argv);
}

// A model on a file in a fresh folder, which is also the program directory, so that the
// library and its listing are read and written there; the standard list starts empty.
class Model_sec : public ::testing::Test {
 protected:
  ScriptedHost hst;
  ScopedHost scope{hst};
  fs::path dir;
  std::string prgDir0;
  char inpNme[PATH_LEN] = "";
  Model* mod = nullptr;

  void SetUp() override {
    static int run = 0;
    dir = fs::temp_directory_path() /
          ("ulk_sec_" + std::to_string(getpid()) + "_" + std::to_string(++run));
    fs::create_directories(dir);
    prgDir0 = get_prgDir();
    set_prgDir(dir.string() + "/");
    std::snprintf(inpNme, PATH_LEN, "%s/frame.i", dir.c_str());
    mod = new Model(inpNme, nullptr, 0, FT_ULK);
    fre_stdSec();
    set_stdSecLister(nullptr);  // the model's own listing, not the reports'
    Msg.clear();
  }
  void TearDown() override {
    delete mod;
    fre_stdSec();
    install_all();  // the reports' listing back
    set_prgDir(prgDir0);
    clr_exitFlags();
    Msg.clear();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  Model& m() { return *mod; }
  secProStruct& rec() { return mod->_secProRec; }
  const long double* pp() { return mod->_secProRec._priPar; }

  // The work record as a reader leaves it: reset, named and typed.
  secProStruct& sec(const char* name, int type, const char* sType = "") {
    rec().reset(FT_ULK);
    mystrcpy(rec()._name, name, NAME_LEN);
    mystrcpy(rec()._sType, sType, NAME_LEN);
    rec()._type = type;
    return rec();
  }
  int pipe(const char* name, long double od, long double wt) {
    sec(name, SEC_PIPE, "pipe")._pipBlk.set(od, wt);
    return m().add_secPro(1, 1);
  }
  std::string lib(const std::string& text) {
    fs::path p = dir / "sec_pro.txt";
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }
  const secProStruct* std_rec(const char* name) {
    int k = stdSec.find(name);
    return k ? stdSec.get_rec(k) : nullptr;
  }
};

// ------------------------------------------------------------------------------ assembly

TEST_F(Model_sec, keepsGivenValuesAndComputesTheRest) {
  secProStruct& s = sec("BOX1", SEC_BOX, "box");
  s._boxBlk.set(0.3L, 0.2L, 0.01L, 0.01L, 0.0L);
  s._priPar[PP_AX] = 0.01L;

  ASSERT_EQ(m().add_secPro(1, 0), 1);
  EXPECT_EQ(m()._secProLst.get_n(), 0) << "without insert nothing is stored";
  EXPECT_NEAR(pp()[PP_AX], 0.01L, 1e-15);
  EXPECT_NEAR(pp()[PP_AY], 0.004L, 1e-12);
  EXPECT_NEAR(pp()[PP_AZ], 0.006L, 1e-12);
  EXPECT_NEAR(pp()[PP_IY], 0.00012072L, 1e-12);
  EXPECT_NEAR(pp()[PP_IZ], 0.00006392L, 1e-12);
  EXPECT_NEAR(pp()[PP_SY], 0.0008048L, 1e-10);
  EXPECT_EQ(pp()[PP_HZ], 0.0L) << "hz, by and zOff are the input's alone";

  ASSERT_EQ(m().add_secPro(1, 1), 1);
  ASSERT_EQ(m()._secProLst.get_n(), 1);
  const secProStruct* st = m()._secProLst.get_rec(1);
  EXPECT_STREQ(st->_name, "BOX1");
  EXPECT_EQ(st->_iSame, 1) << "a new section is the same as itself";
  EXPECT_NEAR(st->_priPar[PP_AX], 0.01L, 1e-15);
}

// Shapes the assembly does not compute: a plate keeps only what was given, unknown codes are
// refused before anything is stored.
TEST_F(Model_sec, shapesWithoutCalculator) {
  struct Case {
    int type;
    const char* sType;
    int result;
    const char* report;
  } cases[] = {
      {SEC_PLATE, "plate", 1, "Plate section properties not calculated"},
      {SEC_BAR, "bar", 0, "Unknown section {S1} type {bar}"},
      {SEC_PLGIRDER, "plgirder", 0, "Unknown section {S1} type {plgirder}"},
      {SEC_TETRA, "tetra", 0, "Unknown section {S1} type {tetra}"},
      {0, "", 0, "Unknown section {S1} type {}"},
      {SEC_TAPER | SEC_PIPE, "taper", 0, "Unknown section {S1} type {taper}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sType);
    m()._secProLst.fre();
    secProStruct& s = sec("S1", c.type, c.sType);
    s._plaThk = 0.01L;
    s._priPar[PP_IX] = 2e-6L;
    EXPECT_EQ(m().add_secPro(1, 1), c.result);
    EXPECT_TRUE(logHas(c.report));
    EXPECT_EQ(m()._secProLst.get_n(), c.result);
    if (c.result) {
      EXPECT_EQ(pp()[PP_IX], 2e-6L) << "given values stay";
      for (int k : {PP_AX, PP_AY, PP_IY, PP_SX, PP_SZ, PP_EY, PP_EZ, PP_RT, PP_RY, PP_RZ})
        EXPECT_EQ(pp()[k], UNDEF_REAL) << "parameter " << k;
    }
  }
}

// Sections whose calculator leaves the radii of gyration out still get them from their merged
// values, so the slenderness of the code check never divides by the undefined marker.
TEST_F(Model_sec, radiiOfGyrationFromMergedValues) {
  secProStruct& g = sec("PG", SEC_PGDWEB, "pgdweb");
  g._wflBlk._d = 1.0L, g._wflBlk._bf = 0.5L, g._wflBlk._tf = 0.03L, g._wflBlk._tw = 0.012L;
  g._wflBlk._s = 0.3L;
  ASSERT_EQ(m().add_secPro(1, 0), 1);
  ASSERT_GT(pp()[PP_AX], 0.0L);
  EXPECT_NEAR(pp()[PP_RY], std::sqrt(pp()[PP_IY] / pp()[PP_AX]), 1e-12);
  EXPECT_NEAR(pp()[PP_RZ], std::sqrt(pp()[PP_IZ] / pp()[PP_AX]), 1e-12);

  secProStruct& p = sec("PRI", SEC_PRISMATIC, "prismatic");
  p._priPar[PP_HZ] = 0.2L, p._priPar[PP_BY] = 0.1L;
  p._priPar[PP_AX] = 0.05L;  // a given area wins, and the radii follow it
  ASSERT_EQ(m().add_secPro(1, 0), 1);
  EXPECT_NEAR(pp()[PP_RY], std::sqrt(6.66667e-5L / 0.05L), 1e-6);
  EXPECT_NEAR(pp()[PP_RZ], std::sqrt(1.66667e-5L / 0.05L), 1e-6);
}

// The only test that makes cones with both ends set: the warning is once per run.
TEST_F(Model_sec, conesAverageTheirEnds) {
  ASSERT_EQ(pipe("P1", 0.5L, 0.02L), 1);
  ASSERT_EQ(pipe("P2", 0.3L, 0.01L), 1);
  const long double* a = m()._secProLst.get_rec(1)->_priPar;
  const long double* b = m()._secProLst.get_rec(2)->_priPar;

  sec("C0", SEC_CONE, "cone");  // ends not set: nothing to average, nothing said
  ASSERT_EQ(m().add_secPro(1, 1), 1);
  for (int k : {PP_AX, PP_AY, PP_AZ, PP_SX, PP_SY, PP_SZ, PP_IX, PP_IY, PP_IZ, PP_EY, PP_EZ})
    EXPECT_EQ(pp()[k], UNDEF_REAL);
  EXPECT_FALSE(logHas("Average stiffness"));

  for (int type : {SEC_CONE | SEC_PIPE, int(SEC_TAPER)}) {
    SCOPED_TRACE(type);
    secProStruct& c = sec(type == SEC_TAPER ? "T1" : "C1", type, "cone");
    c._iSecA = 1, c._iSecB = 2;
    ASSERT_EQ(m().add_secPro(1, 1), 1);
    for (int k : {PP_AX, PP_AY, PP_AZ, PP_SX, PP_SY, PP_SZ, PP_IX, PP_IY, PP_IZ, PP_EY, PP_EZ})
      EXPECT_NEAR(pp()[k], (a[k] + b[k]) / 2, 1e-15) << "parameter " << k;
    EXPECT_NEAR(pp()[PP_RY], std::sqrt(pp()[PP_IY] / pp()[PP_AX]), 1e-12);
  }
  static int runs = 0;  // the warning belongs to the first run in this process only
  EXPECT_EQ(logCount("Average stiffness taken for cone/taper sections"), ++runs == 1 ? 1 : 0);
}

TEST_F(Model_sec, duplicatesAndUnnamedSections) {
  ASSERT_EQ(pipe("P1", 0.5L, 0.02L), 1);
  ASSERT_EQ(pipe("P2", 0.3L, 0.01L), 1);

  EXPECT_EQ(pipe("P1", 0.4L, 0.02L), 0);
  EXPECT_TRUE(logHas("Duplicate section {P1}, ignored"));
  int nLin = Msg.get_numLin();
  sec("P1", SEC_PIPE, "pipe")._pipBlk.set(0.4L, 0.02L);
  EXPECT_EQ(m().add_secPro(0, 1), 0);
  EXPECT_EQ(Msg.get_numLin(), nLin) << "no report asked, none given";
  EXPECT_EQ(m()._secProLst.get_n(), 2);
  EXPECT_NEAR(m()._secProLst.get_rec(1)->_pipBlk._od, 0.5L, 0) << "the first one stays";

  // An unnamed section only finds an equal one, and takes over its number.
  EXPECT_EQ(pipe("", 0.3L, 0.01L), 1);
  EXPECT_EQ(rec()._iSame, 2);
  EXPECT_EQ(pipe("", 0.3L, 0.012L), 0);
  EXPECT_EQ(m()._secProLst.get_n(), 2);
}

// ------------------------------------------------------------------------------ totals

TEST_F(Model_sec, memberTotals) {
  Model& md = m();
  md._matRec = materialStruct();
  mystrcpy(md._matRec._name, "S235", NAME_LEN);
  md._matRec._density = 7850.0L;
  ASSERT_TRUE(md._matLst.add(md._matRec, 1));
  sec("PRI", SEC_PRISMATIC, "prismatic")._priPar[PP_AX] = 0.0054L;
  rec()._priPar[PP_HZ] = 0.1L, rec()._priPar[PP_BY] = 0.054L;
  ASSERT_EQ(md.add_secPro(1, 1), 1);
  sec("PL", SEC_PLATE, "plate")._plaThk = 0.01L;
  ASSERT_EQ(md.add_secPro(1, 1), 1);
  secProStruct* beamSec = md._secProLst.get_rec(1);
  secProStruct* plaSec = md._secProLst.get_rec(2);
  ASSERT_EQ(beamSec->_nMem, 0);
  ASSERT_EQ(beamSec->_totMass, 0.0L);

  md._memRec.reset(1);
  mystrcpy(md._memRec._name, "M1", NAME_LEN);
  md._memRec._nJoi = 2, md._memRec._len = 3.0L, md._memRec._iSecPro = 1, md._memRec._iMat = 1;
  md.upd_secProLenMas(0);
  EXPECT_EQ(beamSec->_nMem, 1);
  EXPECT_NEAR(beamSec->_totLen, 3.0L, 1e-15);
  EXPECT_NEAR(beamSec->_totMass, 127.17L, 1e-9);
  md.upd_secProLenMas(0);
  EXPECT_EQ(beamSec->_nMem, 2);
  EXPECT_NEAR(beamSec->_totMass, 2 * 127.17L, 1e-9);

  // A plate counts its area times the plate thickness.
  md._memRec._nJoi = 4, md._memRec._len = 0.0L, md._memRec._plaArea = 2.0L;
  md._memRec._iSecPro = 2;
  md.upd_secProLenMas(0);
  EXPECT_EQ(plaSec->_nMem, 1);
  EXPECT_NEAR(plaSec->_totArea, 2.0L, 1e-15);
  EXPECT_NEAR(plaSec->_totMass, 157.0L, 1e-9);

  // Without material the member counts, but weighs nothing; a bad section index counts not.
  md._memRec._iMat = 0;
  md.upd_secProLenMas(0);
  EXPECT_EQ(plaSec->_nMem, 2);
  EXPECT_NEAR(plaSec->_totMass, 157.0L, 1e-9);
  int nBug = Msg.get_nBug();
  md._memRec._iSecPro = 3;
  md.upd_secProLenMas(0);
  EXPECT_EQ(Msg.get_nBug(), nBug + 1);
  EXPECT_TRUE(logHas("Model::upd_secProLenMas(): invalid section index"));
  EXPECT_EQ(beamSec->_nMem + plaSec->_nMem, 4);
}

TEST_F(Model_sec, totalsComputeAMissingGeometry) {
  Model& md = m();
  for (auto [name, x] : {std::pair{"A", 0.0L}, std::pair{"B", 4.0L}}) {
    md._joiRec.set(name, x, 0.0L, 0.0L);
    int pos = 0;
    md._joiLst.find(name, &pos);
    ASSERT_TRUE(md._joiLst.add(md._joiRec, pos));
  }
  ASSERT_EQ(pipe("P1", 0.5L, 0.02L), 1);
  md._memRec.reset(1);
  mystrcpy(md._memRec._name, "A_B", NAME_LEN);
  mystrcpy(md._memRec._sJoi[0], "A", NAME_LEN);
  mystrcpy(md._memRec._sJoi[1], "B", NAME_LEN);
  md._memRec._iJoi[0] = md._joiLst.find("A");
  md._memRec._iJoi[1] = md._joiLst.find("B");
  md._memRec._nJoi = 2;
  md._memRec._iSecPro = 1;
  md._memRec._len = md._memRec._plaArea = md._memRec._volume = 0.0L;
  md.upd_secProLenMas(0);
  EXPECT_NEAR(md._secProLst.get_rec(1)->_totLen, 4.0L, 1e-12);
  EXPECT_NEAR(md._memRec._len, 4.0L, 1e-12);
}

// ------------------------------------------------------------------------------ library

TEST_F(Model_sec, libraryLinesAndSettings) {
  std::string path =
      lib("// rolled sections\n"
          "type = WFLANGE   // a value in capitals is accepted\n"
          "unit = mm\n"
          "IPE300 300 150 7.1 10.7 15\n"
          "Type = channel\n"
          "HE200A\t190 200 6.5 10 18 99 77\n"
          "type = channel\n"
          "unit = cm\n"
          "UNP200 20 7.5 0.85 1.15 1.15 0.6\n"
          "\n"
          "   // nothing here\n");
  ASSERT_EQ(m().get_stdSecPro("IPE300"), 1);
  EXPECT_EQ(stdSec.get_n(), 3);
  EXPECT_STREQ(rec()._name, "IPE300");
  EXPECT_EQ(rec()._type, SEC_WFLANGE);
  EXPECT_STREQ(rec()._sType, "wflange");
  const secWfl& w = rec()._wflBlk;
  EXPECT_NEAR(w._d, 0.3L, 1e-15);
  EXPECT_NEAR(w._bf, 0.15L, 1e-15);
  EXPECT_NEAR(w._tw, 0.0071L, 1e-15);
  EXPECT_NEAR(w._tf, 0.0107L, 1e-15);
  EXPECT_NEAR(w._r, 0.015L, 1e-15);
  EXPECT_NEAR(w._bf2, 0.15L, 1e-15);
  EXPECT_NEAR(w._tf2, 0.0107L, 1e-15);

  // A key is compared exactly: "Type" is no setting, and the type stays wide flange.
  std::string unk = "Unknown keyword {Type}, ignored";
  ASSERT_TRUE(logHas(unk.c_str()));
  EXPECT_TRUE(logHas((path + " 5").c_str())) << "reports name the library and its line";
  EXPECT_TRUE(logHas(("Reading standard section properties from {" + path + "}...").c_str()));
  EXPECT_TRUE(logHas("...[3] entries found."));

  // The model stores a library section under the name asked for.
  ASSERT_EQ(m().get_stdSecPro("HEA200"), 1);
  EXPECT_STREQ(rec()._name, "HEA200");
  EXPECT_EQ(rec()._type, SEC_WFLANGE);
  EXPECT_NEAR(rec()._wflBlk._d, 0.19L, 1e-15);
  ASSERT_EQ(m().get_stdSecPro("UPN200"), 1);
  EXPECT_STREQ(rec()._name, "UPN200");
  EXPECT_EQ(rec()._type, SEC_CHANNEL);
  const secChn& c = rec()._chnBlk;
  EXPECT_NEAR(c._d, 0.2L, 1e-15);
  EXPECT_NEAR(c._b, 0.075L, 1e-15);
  EXPECT_NEAR(c._tw, 0.0085L, 1e-15);
  EXPECT_NEAR(c._tf, 0.0115L, 1e-15);
  EXPECT_NEAR(c._r, 0.0115L, 1e-15);

  // An unknown name leaves the work record alone.
  EXPECT_EQ(m().get_stdSecPro("HEB200"), 0);
  EXPECT_STREQ(rec()._name, "UPN200");
  EXPECT_EQ(logCount("Reading standard section properties"), 1) << "read once per run";

  // What the library gives, the assembly completes and stores under the model's name.
  ASSERT_EQ(m().get_stdSecPro("HEA200"), 1);
  ASSERT_EQ(m().add_secPro(1, 1), 1);
  EXPECT_EQ(m()._secProLst.find("HEA200"), 1);
  EXPECT_NEAR(m()._secProLst.get_rec(1)->_priPar[PP_AX],
              2 * 0.2L * 0.01L + (0.19L - 0.02L) * 0.0065L, 1e-12);
}

TEST_F(Model_sec, faultyLibraryLines) {
  struct Case {
    const char* text;
    const char* report;
    int nStored;
    int noType;  // sections before any accepted type
  } cases[] = {
      {"type = tee\nunit = mm\nA 1 2 3 4 5\n", "Ignored unknown type {tee}", 1, 1},
      {"type = channel\nunit = ft\nA 1 2 3 4 5\n", "Unknown unit {ft}, mm assumed", 1, 0},
      {"type = channel\nunit = mm\nA 1 2 3 4\nB 1 2 3 4 5\n",
       "not enough params for {A} in sec_pro.txt on reading line 3: {A 1 2 3 4}", 1, 0},
      {"type = channel\nunit = mm\nA 1 2 3 4 -5\n",
       "not enough params for {A} in sec_pro.txt on reading line 3: {A 1 2 3 4 -5}", 0, 0},
      {"type = channel\nunit = mm\nA 1 2 3 4 5\nA 5 4 3 2 1\n", "Duplicate section {A}, ignored", 1,
       0},
      {"unit = mm\nA 1 2 3 4 5\nB 1 2 3 4 5\n", "missing 'type= wflange or channel'", 2, 1},
      {"type = channel\nunit = mm\n= mm\nunit =\nA 1 2 3 4 5\n", "...[1] entries found.", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    fre_stdSec();
    Msg.clear();
    lib(c.text);
    m().get_stdSecPro("A");
    EXPECT_TRUE(logHas(c.report));
    EXPECT_EQ(stdSec.get_n(), c.nStored);
    EXPECT_EQ(logCount("Unknown keyword"), 0) << "empty keys and values are passed over";
    EXPECT_EQ(logCount("missing 'type= wflange or channel'"), c.noType) << "once per reading";
  }
  // The unknown type kept the type of none, the unknown unit gave millimetres.
  fre_stdSec();
  lib("type = channel\nunit = ft\nA 1 2 3 4 5\n");
  ASSERT_EQ(m().get_stdSecPro("A"), 1);
  EXPECT_NEAR(rec()._chnBlk._d, 0.001L, 1e-18);
  fre_stdSec();
  lib("type = tee\nunit = mm\nA 1 2 3 4 5\n");
  ASSERT_EQ(m().get_stdSecPro("A"), 1);
  EXPECT_EQ(rec()._type, 0);
  EXPECT_EQ(m().add_secPro(1, 1), 0) << "a section without type is refused by the assembly";
}

// Numbers without a unit are metres, and the warning about it comes once per run (the only
// test without a unit, so the first run in this process gives it).
TEST_F(Model_sec, libraryWithoutUnit) {
  static int runs = 0;
  int nWarn = ++runs == 1 ? 1 : 0;
  lib("type = wflange\nA 0.3 0.15 0.0071 0.0107 0.015\nB 0.2 0.1 0.0056 0.0085 0.012\n");
  ASSERT_EQ(m().get_stdSecPro("B"), 1);
  EXPECT_NEAR(rec()._wflBlk._d, 0.2L, 1e-15);
  EXPECT_EQ(logCount("missing 'units= mm or inch'"), nWarn);
  fre_stdSec();
  ASSERT_EQ(m().get_stdSecPro("A"), 1);
  EXPECT_EQ(logCount("missing 'units= mm or inch'"), nWarn);
}

TEST_F(Model_sec, lookupRestoresTheReportPrefix) {
  lib("type = wflange\nunit = mm\nX 1 2 3 4\n");
  Msg.set_fileNme(inpNme);
  Msg.set_iLin(7);
  EXPECT_EQ(m().get_stdSecPro("X"), 0);
  EXPECT_TRUE(logHas("on reading line 3"));
  EXPECT_STREQ(Msg.get_fileNme(), inpNme);
  EXPECT_EQ(Msg.get_iLin(), 7);
  // A library without sections is read again at the next lookup.
  EXPECT_EQ(m().get_stdSecPro("X"), 0);
  EXPECT_EQ(logCount("Reading standard section properties"), 2);
}

// Without its library the program cannot go on scanning a model that needs it.
TEST_F(Model_sec, missingLibraryStopsTheScan) {
  clr_exitFlags();
  rec().reset(FT_ULK);
  mystrcpy(rec()._name, "keep", NAME_LEN);
  EXPECT_EQ(m().get_stdSecPro("IPE300"), 0);
  EXPECT_TRUE(get_exitFlags() & EXIT_OPEN);
  EXPECT_GE(get_exitFlags(), 2) << "the scan stops while the flags are 2 or more";
  EXPECT_TRUE(logHas("sec_pro.txt"));
  EXPECT_STREQ(rec()._name, "keep");
  EXPECT_FALSE(fs::exists(dir / "sec_val.txt"));
}

std::vector<std::string> listed;
void note_listing(Model*, const char* path) { listed.emplace_back(path); }

TEST_F(Model_sec, listingWrittenWhenMissingOrOld) {
  fs::path pro = lib("type = wflange\nunit = mm\nIPE300 300 150 7.1 10.7 15\n");
  fs::path val = dir / "sec_val.txt";

  // The model's own listing: every standard section, completed by the assembly.
  ASSERT_EQ(m().get_stdSecPro("IPE300"), 1);
  EXPECT_TRUE(logHas(("{" + val.string() + "} not found, writing").c_str()));
  ASSERT_TRUE(fs::exists(val));
  std::string txt = read_file(val);
  EXPECT_NE(txt.find("IPE300"), std::string::npos);
  EXPECT_NEAR(std_rec("IPE300")->_priPar[PP_IY], 7.99899e-5L, 1e-9)
      << "the library keeps the computed properties";
  EXPECT_NEAR(rec()._priPar[PP_AX], 0.00518806L, 1e-8);

  // Then through the reports' writer: left alone while newer, rewritten once older.
  listed.clear();
  set_stdSecLister(&note_listing);
  auto now = fs::file_time_type::clock::now();
  fs::last_write_time(pro, now - std::chrono::hours(1));
  fs::last_write_time(val, now);
  fre_stdSec();
  ASSERT_EQ(m().get_stdSecPro("IPE300"), 1);
  EXPECT_TRUE(listed.empty());

  fs::last_write_time(pro, now + std::chrono::hours(1));
  fre_stdSec();
  Msg.clear();
  ASSERT_EQ(m().get_stdSecPro("IPE300"), 1);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0], val.string());
  EXPECT_TRUE(logHas(("{" + val.string() + "} out of date, rewriting").c_str()));
  ASSERT_EQ(m().get_stdSecPro("IPE300"), 1);
  EXPECT_EQ(listed.size(), 1u) << "at most once per reading";
}

// A native member naming a section the model lacks gets it from the library, under its own
// spelling, and the section counts the member once it is stored.
TEST_F(Model_sec, memberTakesLibrarySection) {
  lib("type = wflange\nunit = mm\nHE200A 190 200 6.5 10 18\n");
  Model& md = m();
  for (auto [name, x] : {std::pair{"A", 0.0L}, std::pair{"B", 4.0L}}) {
    md._joiRec.set(name, x, 0.0L, 0.0L);
    ASSERT_EQ(md.add_newJoi(), 1);
  }
  for (int k = 0; k < 2; ++k) {
    md._memRec.reset(1);
    mystrcpy(md._memRec._name, "M1", NAME_LEN);
    mystrcpy(md._memRec._sJoi[0], "A", NAME_LEN);
    mystrcpy(md._memRec._sJoi[1], "B", NAME_LEN);
    mystrcpy(md._memRec._sSecPro, "HEA200", NAME_LEN);
    ASSERT_EQ(md.add_newMem(), 1);  // the second time a reported duplicate
  }
  ASSERT_EQ(md._secProLst.get_n(), 1);
  const secProStruct* s = md._secProLst.get_rec(1);
  EXPECT_STREQ(s->_name, "HEA200");
  EXPECT_EQ(s->_type, SEC_WFLANGE);
  EXPECT_NEAR(s->_priPar[PP_AX], 2 * 0.2L * 0.01L + 0.17L * 0.0065L, 1e-12);
  EXPECT_EQ(s->_nMem, 1);
  EXPECT_NEAR(s->_totLen, 4.0L, 1e-12);
  EXPECT_NEAR(s->_totMass, 4.0L * s->_priPar[PP_AX] * 7850.0L, 1e-9);
}

// ------------------------------------------------------------------------------ shipped library

struct Row {
  std::string name;
  int type;
  int line;
  long double pubA, pubIy;  // SI; 0 when the tables publish none
};

// The library as the build installed it beside the test program, with the published values
// its lines carry in their comments.
std::vector<Row> read_rows(const fs::path& p) {
  std::vector<Row> rows;
  std::ifstream f(p);
  std::string line;
  int type = 0, n = 0;
  while (std::getline(f, line)) {
    ++n;
    std::string body = line.substr(0, line.find("//"));
    std::string cmt = line.find("//") == std::string::npos ? "" : line.substr(line.find("//") + 2);
    std::istringstream in(body);
    std::string name;
    if (!(in >> name)) continue;
    if (body.find('=') != std::string::npos) {
      if (body.find("wflange") != std::string::npos) type = SEC_WFLANGE;
      if (body.find("channel") != std::string::npos) type = SEC_CHANNEL;
      continue;
    }
    Row r{name, type, n, 0.0L, 0.0L};
    std::string a, u1, iy, u2;
    long double va, vi;
    std::istringstream c(cmt);
    if (c >> a >> va >> u1 >> iy >> vi >> u2 && a == "A" && iy == "Iy") {
      long double len = u1 == "cm2," ? 0.01L : u1 == "in2," ? INCH : 0.0L;
      r.pubA = va * len * len;
      r.pubIy = vi * std::pow(len, 4.0L);
    }
    rows.push_back(r);
  }
  return rows;
}

TEST_F(Model_sec, shippedLibraryMatchesPublishedTables) {
  fs::path exeDir = fs::read_symlink("/proc/self/exe").parent_path();
  fs::path shipped = exeDir / "sec_pro.txt";
  ASSERT_TRUE(fs::exists(shipped)) << "the build installs the library beside the tests";
  fs::copy_file(shipped, dir / "sec_pro.txt", fs::copy_options::overwrite_existing);
  std::vector<Row> rows = read_rows(dir / "sec_pro.txt");
  ASSERT_GT(rows.size(), 400u);

  int nChecked = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name + " (line " + std::to_string(r.line) + ")");
    ASSERT_EQ(m().get_stdSecPro(r.name.c_str()), 1);
    ASSERT_EQ(rec()._type, r.type);
    ASSERT_EQ(m().add_secPro(1, 0), 1);
    long double A = pp()[PP_AX], Iy = pp()[PP_IY];
    ASSERT_GT(A, 0.0L);
    ASSERT_GT(pp()[PP_IZ], 0.0L);
    ASSERT_GT(pp()[PP_RZ], 0.0L);
    if (r.pubA == 0.0L) continue;  // UPN: no published values kept

    // The calculators leave out the root fillets; add their spandrels, a pair at each flange
    // of an I or H, a pair for a channel's two, placed against the flange's inner face.
    bool chn = r.type == SEC_CHANNEL;
    bool sloped = chn && r.name[0] != 'U';  // AISC C and MC: compared as they stand
    long double d = chn ? rec()._chnBlk._d : rec()._wflBlk._d;
    long double tf = chn ? rec()._chnBlk._tf : rec()._wflBlk._tf;
    long double rad = chn ? rec()._chnBlk._r : rec()._wflBlk._r;
    int nPair = sloped ? 0 : chn ? 1 : 2;
    long double fA, fI, fe;
    cal_filletPro(rad, fA, fI, fe);
    long double z = d / 2 - tf - fe;
    A += nPair * fA;
    Iy += nPair * (fI + fA * z * z);
    long double tol = sloped ? 0.02L : 0.01L;
    EXPECT_NEAR(A / r.pubA, 1.0L, tol) << "A " << static_cast<double>(A);
    EXPECT_NEAR(Iy / r.pubIy, 1.0L, tol) << "Iy " << static_cast<double>(Iy);
    ++nChecked;
  }
  EXPECT_EQ(stdSec.get_n(), static_cast<int>(rows.size())) << "every line is a section";
  EXPECT_EQ(nChecked, static_cast<int>(rows.size()) - 18) << "all but the 18 UPN";
  EXPECT_EQ(Msg.get_nErrWar(), 0) << "the shipped library reads cleanly";
  EXPECT_TRUE(fs::exists(dir / "sec_val.txt"));
}

}  // namespace
