// Tests of the unit factors: the words of the units statement, the derived factors, the
// names of the active units and the List Units report.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../support/logWatch.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/lineStyle.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"
#include "model/ulkCmd.h"
#include "platform/ScriptedHost.h"

namespace fs = std::filesystem;

namespace {

// Splits "kN m" into words for scan_unitWords.
std::vector<std::string> words_of(const char* txt) {
  std::istringstream in(txt);
  std::vector<std::string> w;
  for (std::string s; in >> s;) w.push_back(s);
  return w;
}

// Each test gets a model of its own on a path in a fresh directory. The host is declared ahead of
// the model, so it is in place before the model is built and outlives it. The optional lets a test
// replace the model and lets TearDown destroy it before the directory is removed.
class Model_units : public ::testing::Test {
 protected:
  ScriptedHost hst;
  ScopedHost scope{hst};
  fs::path dir;
  std::optional<Model> mod;

  void SetUp() override {
    // The process id keeps test programs that run at the same time apart, the counter keeps the
    // tests of one program apart.
    static int run = 0;
    dir = fs::temp_directory_path() /
          ("ulk_units_" + std::to_string(getpid()) + "_" + std::to_string(++run));
    fs::create_directories(dir);
    open("frame.i", FT_ULK);
  }
  void TearDown() override {
    mod.reset();
    Msg.clear();
    // The form with an error code does not throw, so a directory that cannot be removed does not
    // fail the test.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void open(const char* name, int type) {
    mod.reset();
    char inp[PATH_LEN];
    std::snprintf(inp, PATH_LEN, "%s/%s", dir.c_str(), name);
    mod.emplace(inp, nullptr, 0, type);
    // Drops what the construction logged, so that a test sees only the messages it causes itself.
    Msg.clear();
  }
  Model& m() { return *mod; }

  // p only points into the strings of w, so w must live until the call returns. The result is 0 as
  // soon as one word is unknown, even if others were applied.
  int scan(const char* txt) {
    std::vector<std::string> w = words_of(txt);
    std::vector<const char*> p;
    for (const std::string& s : w) p.push_back(s.c_str());
    return m().scan_unitWords(int(p.size()), p.data());
  }
};

// Compares the ratio, because the factors reach from 1e-9 to 1000 and no absolute tolerance would
// suit both ends. The wanted value must not be 0.
void expect_rel(long double got, long double want) {
  EXPECT_NEAR(double(got / want), 1.0, 1e-15) << double(got) << " vs " << double(want);
}

// Every case starts from factors of 0.5 and unit system 3, so that a factor a word must not
// touch shows as 0.5 and a system the word keeps as 3.
TEST_F(Model_units, UnitWordsSetTheirFactors) {
  const long double H = 0.5L;
  // Pounds per cubic foot for one kg/m3: a cubic foot in cubic metres divided by a pound in
  // kilograms, about 0.062.
  const long double lbFt3 = FOOT * FOOT * FOOT / LBMASS;
  // A factor turns an SI value into the named unit, so kN is 0.001. Imperial words set system 8
  // and most metric ones 0, while DEG and rad leave it alone. Spelling counts: "MPa" is a stress
  // but "MPA" is unknown, "foot" and "FT" are lengths but "FOOT" is not, and "NEW" is the shortest
  // form of newton accepted here.
  struct Case {
    const char* words;
    int ok;
    long double fFor, fMom, fStr, fLen, fDen, fAng;
    int sys;
  } cases[] = {
      {"kN m", 1, 0.001L, H, H, 1, H, H, 0},
      {"newtons", 1, 1, H, H, H, H, H, 0},
      {"Newt", 1, 1, H, H, H, H, H, 0},
      {"NEW", 1, 1, H, H, H, H, H, 0},
      {"NE", 0, H, H, H, H, H, H, 3},
      {"KNS", 1, 0.001L, H, H, H, H, H, 0},
      {"MN", 1, 1e-6L, H, H, H, H, H, 0},
      {"mns", 1, 1e-6L, H, H, H, H, H, 0},
      {"kips", 1, 0.001L / POUND, H, H, H, H, H, 8},
      {"lbs", 1, 1 / POUND, H, H, H, H, H, 8},
      {"Pounds", 1, 1 / POUND, H, H, H, H, H, 8},
      {"kg", 1, 1 / GRAVITY, H, H, H, H, H, 0},
      {"MTONS", 1, 0.001L / GRAVITY, H, H, H, H, H, 0},
      {"mt", 1, 0.001L / GRAVITY, H, H, H, H, H, 0},
      {"DNS", 1, 0.1L, H, H, H, H, H, 0},
      {"kNm", 1, H, 0.001L, H, H, H, H, 0},
      {"MNm", 1, H, 1e-6L, H, H, H, H, 0},
      {"kip.foot", 1, H, 0.001L / (POUND * FOOT), H, H, H, H, 8},
      {"MPa", 1, H, H, 1e-6L, H, H, H, 0},
      {"N/mm2", 1, H, H, 1e-6L, H, H, H, 0},
      {"MPA", 0, H, H, H, H, H, H, 3},
      {"kPa", 1, H, H, 0.001L, H, H, H, 0},
      {"psi", 1, H, H, INCH * INCH / POUND, H, H, H, 8},
      {"ksi", 1, H, H, KSI_INV, H, H, H, 8},
      {"KM", 1, H, H, H, 0.001L, H, H, 0},
      {"metres", 1, H, H, H, 1, H, H, 0},
      {"METERS", 1, H, H, H, 1, H, H, 0},
      {"dm", 1, H, H, H, 10, H, H, 0},
      {"CM", 1, H, H, H, 100, H, H, 0},
      {"Cm", 1, H, H, H, 100, H, H, 0},
      {"mm", 1, H, H, H, 1000, H, H, 0},
      {"MMS", 1, H, H, H, 1000, H, H, 0},
      {"inch", 1, H, H, H, INCH_INV, H, H, 8},
      {"in", 1, H, H, H, INCH_INV, H, H, 8},
      {"foot", 1, H, H, H, FOOT_INV, H, H, 8},
      {"feet", 1, H, H, H, FOOT_INV, H, H, 8},
      {"FT", 1, H, H, H, FOOT_INV, H, H, 8},
      {"FOOT", 0, H, H, H, H, H, H, 3},
      {"MT/m3", 1, H, H, H, H, 0.001L, H, 0},
      {"kg/m3", 1, H, H, H, H, 1, H, 0},
      {"DEG", 1, H, H, H, H, H, RAD2DEG, 3},
      {"rad", 1, H, H, H, H, H, 1, 3},
      {"mrad", 1, H, H, H, H, H, 1000, 0},
      // The native writer's imperial words read back.
      {"kip ft", 1, 0.001L / POUND, H, H, FOOT_INV, H, H, 8},
      {"ksi lb/ft3", 1, H, H, KSI_INV, H, lbFt3, H, 8},
      // An unknown word is reported, the others still apply.
      {"kipx inch", 0, H, H, H, INCH_INV, H, H, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    Model& md = m();
    md._fFor = md._fMom = md._fStr = md._fDen = md._fAng = H;
    // Set through the setter, so that the powers of the length also start from 0.5 and not from
    // the previous case.
    md.set_lenUnit(H);
    md._unitSys = 3;
    Msg.clear();
    EXPECT_EQ(scan(c.words), c.ok);
    expect_rel(md._fFor, c.fFor);
    expect_rel(md._fMom, c.fMom);
    expect_rel(md._fStr, c.fStr);
    expect_rel(md._fLen, c.fLen);
    expect_rel(md._fDen, c.fDen);
    expect_rel(md._fAng, c.fAng);
    EXPECT_EQ(md._unitSys, c.sys);
    // The derived factors follow the length factor.
    expect_rel(md._fLen2, c.fLen * c.fLen);
    expect_rel(md._fLen4, c.fLen * c.fLen * c.fLen * c.fLen);
    // These change even when only the length word is given: "mm" with the force factor left at 0.5
    // makes 0.5 / 1000 = 0.0005.
    expect_rel(md._fForLen, c.fFor / c.fLen);
    expect_rel(md._fMomLen, c.fMom / c.fLen);
    // The message has to appear exactly in the cases that fail, so a known word must not be
    // reported either.
    EXPECT_EQ(logHas("Unknown unit {"), c.ok == 0);
  }
  Msg.clear();
  scan("kipx");
  EXPECT_TRUE(logHas("Unknown unit {kipx}"));
}

TEST_F(Model_units, MissingWordsLeaveTheFactors) {
  m().set_forUnit(0.001L);
  m()._iCmd = ulkCmd::FILE;
  // Without any word the call fails and changes nothing: the force factor stays at 0.001 and the
  // FILE command stays active. The successful call below ends the command by setting it to NONE.
  EXPECT_EQ(m().scan_unitWords(0, nullptr), 0);
  EXPECT_TRUE(logHas("Missing colon after units command ignored"));
  EXPECT_EQ(m()._fFor, 0.001L);
  EXPECT_EQ(m()._iCmd, ulkCmd::FILE);
  // Parameters without a value text are passed over.
  const char* vals[] = {nullptr, "", "kN"};
  EXPECT_EQ(m().scan_unitWords(3, vals), 1);
  EXPECT_EQ(m()._iCmd, ulkCmd::NONE);
}

// STAAD names the statement in its first parameter and has no stress unit of its own.
TEST_F(Model_units, StaadStressFollowsForcePerLengthSquared) {
  open("frame.std", FT_STAAD);
  // The first word is passed over as the statement's name. The stress becomes 0.001 / (1000 x
  // 1000) = 1e-9 and not the 1e-6 of MPa, although that word is accepted.
  EXPECT_EQ(scan("UNIT KNS MMS MPa"), 1);
  expect_rel(m()._fFor, 0.001L);
  expect_rel(m()._fLen, 1000);
  expect_rel(m()._fStr, 1e-9L);
  // "MN" in first place would be read as a unit elsewhere, not in STAAD input.
  EXPECT_EQ(scan("MN KIPS FEET"), 1);
  expect_rel(m()._fFor, 0.001L / POUND);
  // The length factor for feet is 1 / FOOT, so dividing the force factor by its square multiplies
  // it by FOOT twice.
  expect_rel(m()._fStr, 0.001L / POUND * FOOT * FOOT);
  m()._iSubCmdSTAAS = 2;
  // With this subcommand set, the command in progress must survive the units line, whereas in
  // native input the scan ends the command.
  m()._iCmd = ulkCmd::JOINTS;
  scan("UNIT MMS");
  EXPECT_EQ(m()._iCmd, ulkCmd::JOINTS);
}

TEST_F(Model_units, ScanMarksTheCurrentLoadingStale) {
  loadingStruct l;
  std::strcpy(l._name, "LC1");
  l.set_model(&m());
  ASSERT_TRUE(m()._loaLst.add(l, 1));
  // The list's copy now refers to the load lists of l, so l gives them up before it is destroyed.
  l.zero_lists();
  loadingStruct* loa = m().get_loaPtr(1);
  // Cleared by hand, so that a 1 seen later can only come from a scan.
  loa->_totDirty = 0;
  scan("kN");
  EXPECT_EQ(loa->_totDirty, 0);  // no current loading yet
  m()._iCurLoa = 1;
  scan("kN");
  // The totals are printed in the active units, so new factors make those of the current loading
  // stale.
  EXPECT_EQ(loa->_totDirty, 1);
}

TEST_F(Model_units, SettersSwapAndReturnTheOldFactor) {
  Model& md = m();
  // The old factor is returned so that a caller can switch the unit for a while and put it back,
  // as the last setter call on the length does with 1. The powers follow at once: 100 gives 1e4,
  // 1e6 and 1e8.
  EXPECT_EQ(md.set_lenUnit(100), 1.0L);
  EXPECT_EQ(md._fLen2, 1e4L);
  EXPECT_EQ(md._fLen3, 1e6L);
  EXPECT_EQ(md._fLen4, 1e8L);
  EXPECT_EQ(md.set_lenUnit(1), 100.0L);
  struct Case {
    // Pointers to members let one loop body check all six setters: fac is the factor and set the
    // function that must change it.
    long double (Model::*set)(long double);
    long double Model::*fac;
  } cases[] = {
      {&Model::set_strUnit, &Model::_fStr},       {&Model::set_denUnit, &Model::_fDen},
      {&Model::set_forUnit, &Model::_fFor},       {&Model::set_momUnit, &Model::_fMom},
      {&Model::set_forLenUnit, &Model::_fForLen}, {&Model::set_momLenUnit, &Model::_fMomLen}};
  for (const Case& c : cases) {
    md.*c.fac = 2;
    EXPECT_EQ((md.*c.set)(3), 2.0L);
    EXPECT_EQ(md.*c.fac, 3.0L);
    // None of these setters may move the length factor, on which the derived ones depend.
    EXPECT_EQ(md._fLen, 1.0L);
  }
}

// The tolerance is relative: 0.0010009 is 0.9 per mille off 0.001 and passes, 0.000998 is 2 per
// mille off and fails. The negative pair, 0.5 per mille apart, shows that the sign does not
// disturb the comparison.
TEST_F(Model_units, EqualWithinOnePerMille) {
  EXPECT_TRUE(m().eq_unit(0.0010009L, 0.001L));
  EXPECT_FALSE(m().eq_unit(0.0011L, 0.001L));
  EXPECT_FALSE(m().eq_unit(0.000998L, 0.001L));
  EXPECT_TRUE(m().eq_unit(-2.0L, -2.001L));
}

TEST_F(Model_units, NamesOfTheActiveUnits) {
  // A name is found by the value of the factor, within a small tolerance: 0.0010009 is still kN,
  // 0.0011 is not. The tonne force, 0.001 / GRAVITY or about 0.000102, is two per cent off the
  // 0.0001 named mT, so it stays unnamed, and its message shows 0.000 at three decimals.
  struct Case {
    long double Model::*fac;
    char* (Model::*name)(char*);
    long double value;
    const char* text;
    const char* info;  // the information an unnamed factor gives; null: none
  } cases[] = {
      {&Model::_fAng, &Model::str_angUnit, 1, "Radians", nullptr},
      {&Model::_fAng, &Model::str_angUnit, RAD2DEG, "Degrees", nullptr},
      {&Model::_fAng, &Model::str_angUnit, 1000, "Unknown", nullptr},
      {&Model::_fDen, &Model::str_denUnit, 0.001L, "MT/m3", nullptr},
      {&Model::_fFor, &Model::str_forUnit, 1, "N", nullptr},
      {&Model::_fFor, &Model::str_forUnit, 0.0010009L, "kN", nullptr},
      {&Model::_fFor, &Model::str_forUnit, 0.0001L, "mT", nullptr},
      {&Model::_fFor, &Model::str_forUnit, 1e-6L, "MN", nullptr},
      {&Model::_fFor, &Model::str_forUnit, 1 / POUND, "lbs", nullptr},
      {&Model::_fFor, &Model::str_forUnit, 0.001L / POUND, "kips", nullptr},
      // The tonne force of the units statement has no name.
      {&Model::_fFor, &Model::str_forUnit, 0.001L / GRAVITY, "Unknown",
       "Uknown unit of force [ 0.000]"},
      {&Model::_fFor, &Model::str_forUnit, 0.0011L, "Unknown", "Uknown unit of force [ 0.001]"},
      {&Model::_fForLen, &Model::str_forLenUnit, 0.001L, "kN/m", nullptr},
      {&Model::_fForLen, &Model::str_forLenUnit, 2.5, "Unknown",
       "Uknown unit of force/length [ 2.500]"},
      {&Model::_fMom, &Model::str_momUnit, 1e-6L, "MNm", nullptr},
      {&Model::_fMom, &Model::str_momUnit, 7, "Unknown", "Uknown unit of moment [ 7.000]"},
      // Every force and length pair of the units statement names its moment: 1 kip-ft is
      // 4448.2224 N x 0.3048 m = 1355.818 Nm, 1 lb-in 0.1129848 Nm.
      {&Model::_fMom, &Model::str_momUnit, 1 / 1355.8179L, "kip-ft", nullptr},
      {&Model::_fMom, &Model::str_momUnit, 1 / 4448.2224L, "kip-m", nullptr},
      {&Model::_fMom, &Model::str_momUnit, 1 / 0.11298484L, "lb-in", nullptr},
      {&Model::_fMom, &Model::str_momUnit, 1000, "Nmm", nullptr},
      {&Model::_fMom, &Model::str_momUnit, 1, "Nm", nullptr},
      {&Model::_fForLen, &Model::str_forLenUnit, 0.3048L / 4448.2224L, "kip/ft", nullptr},
      {&Model::_fMomLen, &Model::str_momLenUnit, 0.001L, "kNm/m", nullptr},
      {&Model::_fMomLen, &Model::str_momLenUnit, 3, "Unknown",
       "Uknown unit of moment/length [ 3.000]"},
      {&Model::_fLen, &Model::str_lenUnit, 100, "cm", nullptr},
      {&Model::_fLen, &Model::str_lenUnit, INCH_INV, "inch", nullptr},
      {&Model::_fLen, &Model::str_lenUnit, FOOT_INV, "feet", nullptr},
      // Per length in the model's own length: kip-ft/ft, though it is kip-m/m too.
      {&Model::_fMomLen, &Model::str_momLenUnit, 1 / 4448.2224L, "kip-ft/ft", nullptr},
      {&Model::_fLen, &Model::str_lenUnit, 10, "Unknown", nullptr},
      {&Model::_fMas, &Model::str_masUnit, 0.001L, "MT", nullptr},
      {&Model::_fStr, &Model::str_strUnit, 1, "N/m2", nullptr},
      {&Model::_fStr, &Model::str_strUnit, 0.001L, "kN/m2", nullptr},
      {&Model::_fStr, &Model::str_strUnit, KSI_INV, "ksi", nullptr},
      {&Model::_fStr, &Model::str_strUnit, INCH * INCH / POUND, "Unknown", nullptr},
  };
  char buf[33];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Factors carry over from case to case, so the order of the rows counts. The row that sets the
    // length to feet must stay ahead of the kip-ft/ft row, since that name is chosen by the
    // model's current length.
    m().*c.fac = c.value;
    Msg.clear();
    // The name functions return the buffer they were given, so a call can stand directly among the
    // arguments of a print.
    EXPECT_EQ((m().*c.name)(buf), buf);
    EXPECT_STREQ(buf, c.text);
    // No info means silence: a named unit logs nothing, and neither do the angle, length and
    // stress names when they end in "Unknown".
    if (c.info)
      EXPECT_TRUE(logHas(c.info));
    else
      EXPECT_EQ(Msg.get_numLin(), 0);
  }
}

// The listing of a model read in kN, kNm, mm and MPa: forces per millimetre are MN per metre.
TEST_F(Model_units, ListUnitsIntoTheLogAndIntoADocument) {
  ASSERT_EQ(scan("kN kNm mm MPa"), 1);
  std::ifstream in(ULK_TEST_DATA "lis_units.expected");
  ASSERT_TRUE(in);
  std::vector<std::string> want;
  for (std::string s; std::getline(in, s);) want.push_back(s);
  // The count is checked first, so that a cut or empty data file cannot pass by offering few lines
  // to compare.
  ASSERT_EQ(want.size(), 11u);

  // Removes what the scan may have logged, so that log line i is line i of the listing.
  Msg.clear();
  m().lis_units();
  ASSERT_EQ(Msg.get_numLin(), int(want.size()));
  for (int i = 0; i < Msg.get_numLin(); ++i) {
    int style = 0;
    EXPECT_EQ(Msg.get_line(i, &style), want[size_t(i)]) << "log line " << i;
    // The first line is the title and the lines after it are plain, in the log as in the document
    // below.
    EXPECT_EQ(style, i ? STY_PLAIN : STY_TITLE);
  }

  txtDoc* out = m().get_outDoc();
  out->clear();
  m().lis_units(out);
  ASSERT_EQ(out->get_nLin(), int(want.size()));
  for (int i = 0; i < out->get_nLin(); ++i) {
    EXPECT_EQ(out->get_sLin(i), want[size_t(i)]) << "document line " << i;
    EXPECT_EQ(out->get_style(i), i ? STY_PLAIN : STY_TITLE);
  }
  out->set_modified(0);
}

}  // namespace
