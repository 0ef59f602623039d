// Tests of the FEMAP/NASTRAN bulk-data reader: the real decks of other programs (each record
// kind read or named), the length unit, the elements, the supports and loads, and the records
// it refuses, each at its line.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "cardDeck.h"
#include "model/Model.h"

namespace fs = std::filesystem;

namespace {

// Root of the sample decks for the two tests that read real files. The other tests build their
// decks in memory and need nothing from this directory.
const fs::path SAMPLES = "/work/shared/data/samples/nastran";

// A small-field record: field k (1-based) starts in column 8 (k - 1) + 1.
std::string rec(std::initializer_list<const char*> fields) {
  // Each resize brings the text to exactly 8 k characters before field k + 1 is added, so a short
  // field is padded with blanks and an empty one still takes its eight columns. A field over 8
  // characters is cut by the next resize, but the last one is not. With "GRID", "4", "", "1." the
  // "1." starts in column 25.
  std::string s;
  int k = 0;
  for (const char* f : fields) {
    s.resize(static_cast<size_t>(8 * k), ' ');
    s += f;
    ++k;
  }
  return s;
}

// An expected joint. The coordinates are the model's, after any unit conversion, and fix is a bit
// mask in which component n sets bit n - 1: 123456 gives 63, component 3 alone gives 4, and 9
// means components 1 and 4 (1 + 8).
struct Joi {
  const char* name;
  double x, y, z;
  int fix;
};
// The expected total on one joint in one loading. A loading is named after its set number, so set
// 2 is looked up as "load_2". F holds the first three components only; expectLoad wants the other
// three to be zero.
struct Load {
  const char* loading;
  const char* joint;
  double F[3];
};
struct Report {
  const char* text;
  int line;
};
// What one deck must give. Three of the lists have to be complete, because the test also counts:
// joints must hold each supported joint (free ones are a selection), loads each loaded joint of
// each loading, and reports each line that draws a warning. Leaving one out fails the test even
// when the reader is right.
struct Sample {
  const char* file;
  const char* beside;  // a file the deck includes, copied beside it
  int nJoi, nMat, nLoa;
  std::vector<Joi> joints;
  std::vector<Load> loads;
  std::vector<Report> reports;
};

void expectJoi(DeckScan& d, const Joi& j) {
  jointStruct* r = d.joi(j.name);
  // A failed ASSERT in a helper leaves only the helper. The calling test goes on with its next
  // joint, so one missing joint does not hide the others.
  ASSERT_TRUE(r) << j.name;
  EXPECT_NEAR(static_cast<double>(r->_x), j.x, 1e-9) << j.name;
  EXPECT_NEAR(static_cast<double>(r->_y), j.y, 1e-9) << j.name;
  EXPECT_NEAR(static_cast<double>(r->_z), j.z, 1e-9) << j.name;
  EXPECT_EQ(r->_fix, j.fix) << j.name;
}

void expectLoad(DeckScan& d, const Load& l) {
  loadingStruct* L = d.loa(l.loading);
  ASSERT_TRUE(L) << l.loading;
  // Positions in the model's lists count from 1, so a result that is not above 0 is a miss and has
  // to stop the helper before get_rec uses it. The cast is there because find takes a non-const
  // char pointer.
  int k = L->_joiLoaLst.find(const_cast<char*>(l.joint));
  ASSERT_GT(k, 0) << l.loading << " " << l.joint;
  const joiLoaStruct* r = L->_joiLoaLst.get_rec(k);
  for (int c = 0; c < 3; ++c)
    EXPECT_NEAR(static_cast<double>(r->_F[c]), l.F[c], 1e-9) << l.loading << " " << l.joint;
  // Compared exactly, without a tolerance: nothing may be written to these components, even by
  // decks that hold MOMENT records, which are reported as not read.
  for (int c = 3; c < 6; ++c) EXPECT_EQ(r->_F[c], 0);
}

}  // namespace

// Every deck reads without a crash; what it holds of a read kind is in the model as the deck
// gives it, and every kind that is not read is named at its first line with its count.
TEST(scan_nastran, sampleDecksGiveTheirModelsAndNameWhatIsNotRead) {
  const std::vector<Sample> samples = {
      {"mystran-validation_105_pinflag_portal_frame.bdf",
       nullptr,
       21,
       0,
       1,
       {{"1", 0, 0, 0, 63},
        {"2", 0, 0.25, 0, 0},
        {"9", 0, 2, 0, 4},
        {"10", 3, 0, 0, 63},
        {"18", 3, 2, 0, 4},
        {"21", 2.25, 2, 0, 0}},
       {{"load_2", "9", {0, -1000, 0}}, {"load_2", "18", {0, -1000, 0}}},
       {{"Executive and case control before BEGIN BULK not read", 12},
        {"Record {PARAM} not read: 2 in the file", 14},
        {"Large-field record {MAT1} not read", 39},
        {"Record {PBAR} not read: 1 in the file", 58},
        {"Record {CBAR} not read: 20 in the file", 60},
        {"Record {EIGRL} not read: 1 in the file", 89},
        {"Record {LOAD} not read: 1 in the file", 90}}},
      {"pynastran_bar1.dat",
       nullptr,
       4,
       1,
       1,
       {{"1", -433, 250, 0, 63},
        {"2", 433, 250, 0, 63},
        {"3", 0, -500, 0, 63},
        {"4", 0, 0, 1000, 0}},
       {{"load_1", "4", {0, -5000, 0}}},
       {{"Record {CBAR} not read: 3 in the file", 27},
        {"Record {PBAR} not read: 1 in the file", 33},
        // Moduli in units the deck does not say (MPa, psi) read as Pa.
        {"Modulus of elasticity 1.99e+05 Pa far outside any structural metal", 38}}},
      {"mystran_BAR-I12.DAT",
       nullptr,
       2,
       1,
       1,
       {{"101", 0, 0, 0, 63}, {"201", 10, 0, 0, 9}},
       {{"load_11", "201", {0, 3, -6}}},
       {{"Record {CBAR} not read: 1 in the file", 25},
        {"Record {PBAR} not read: 1 in the file", 27},
        {"Record {LOAD} not read: 1 in the file", 33},
        {"Record {MOMENT} not read: 1 in the file", 35},
        {"Record {PARAM} not read: 3 in the file", 37},
        {"Record {DEBUG} not read: 2 in the file", 41},
        {"Modulus of elasticity 1e+07 Pa far outside any structural metal", 31}}},
      {"mystran_bar_tube2.bdf",
       nullptr,
       2,
       1,
       1,
       {{"101", 0, 0, 0, 63}, {"201", 10, 0, 0, 9}},
       {{"load_11", "201", {0, 3, -6}}},
       {{"Record {CBAR} not read: 1 in the file", 21},
        {"Record {PBARL} not read: 1 in the file", 24},
        {"Record {LOAD} not read: 1 in the file", 29},
        {"Record {MOMENT} not read: 1 in the file", 31},
        {"Record {PARAM} not read: 3 in the file", 33},
        {"Record {DEBUG} not read: 2 in the file", 37},
        {"Modulus of elasticity 1e+07 Pa far outside any structural metal", 27}}},
      {"cofe_threeElementTypes_noReduction-static.dat",
       nullptr,
       14,
       1,
       3,
       {{"1", 720, 0, 0, 0},
        {"15", 2880, 0, 0, 63},
        {"16", 720, -360, 0, 0},
        {"27", 2880, -360, 0, 63}},
       {{"load_1", "1", {1, 0, 0}},
        {"load_1", "16", {1, 0, 0}},
        {"load_2", "1", {0, 1, 0}},
        {"load_2", "16", {0, 1, 0}},
        {"load_3", "1", {0, 0, 1}},
        {"load_3", "16", {0, 0, 1}}},
       {{"Record {MDLPRM} not read: 1 in the file", 25},
        {"Record {PARAM} not read: 7 in the file", 26},
        {"Record {EIGRL} not read: 1 in the file", 42},
        {"Record {CORD2C} not read: 1 in the file", 43},
        {"Record {CORD2S} not read: 1 in the file", 45},
        {"Record {PBEAM} not read: 1 in the file", 63},
        {"Record {PBAR} not read: 1 in the file", 71},
        {"Record {PROD} not read: 1 in the file", 75},
        {"Continuation of {MAT1} not read", 78},
        {"Modulus of elasticity 2.9e+07 Pa far outside any structural metal", 77},
        {"Record {MAT4} not read: 1 in the file", 79},
        {"Record {CROD} not read: 6 in the file", 94},
        {"Record {CBEAM} not read: 4 in the file", 95},
        {"Record {CBAR} not read: 8 in the file", 97}}},
      {"pynastran_bar_grid_point_forces.bdf",
       "cbar_cbeam.blk",
       0,
       0,
       0,
       {},
       {},
       {{"Record {PARAM} not read: 4 in the file", 39},
        {"Record {PLOAD1} not read: 10 in the file", 46},
        {"INCLUDE not read: {INCLUDE 'cbar_cbeam.blk'}", 57},
        {"Failed to set fixity (123456) for joint {1}", 61}}},
      {"cbar_cbeam.blk",
       nullptr,
       11,
       1,
       0,
       {{"1", 0, 0, 0, 0}, {"2", 1, 0, 0, 0}, {"11", 10, 0, 0, 0}},
       {},
       {{"Record {CBAR} not read: 9 in the file", 18},
        {"Record {CBEAM} not read: 1 in the file", 27},
        {"Record {CONM2} not read: 1 in the file", 30},
        {"Modulus of elasticity 3e+07 Pa far outside any structural metal", 37},
        {"Record {PBARL} not read: 1 in the file", 44},
        {"Record {PROD} not read: 1 in the file", 47},
        {"Record {PBEAML} not read: 1 in the file", 51},
        // A deck of bulk data alone, to be included: no ENDDATA of its own.
        {"the file ends without its END card: it may be cut short", 53}}},
  };
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.file);
    // Stays empty for a deck that includes nothing. The null test is needed since a path cannot be
    // built from a null pointer.
    std::vector<fs::path> beside;
    if (s.beside) beside.push_back(SAMPLES / s.beside);
    // The scan gets a name ending in .dat whatever the sample's own extension is (.bdf, .blk or
    // .DAT).
    DeckScan d(fs::path(s.file).stem().string() + ".dat", SAMPLES / s.file, beside);
    Model& m = d.m();
    EXPECT_EQ(m._joiLst.get_n(), s.nJoi);
    EXPECT_EQ(m._matLst.get_n(), s.nMat);
    EXPECT_EQ(m._loaLst.get_n(), s.nLoa);
    EXPECT_EQ(m._memLst.get_n(), 0) << "no element of a read kind in these decks";
    for (const Joi& j : s.joints) expectJoi(d, j);
    // The listed joints were checked one by one above. Comparing the totals also catches a support
    // on a joint the table does not list, without having to list all the free ones.
    int nFixed = 0;
    for (int i = 1; i <= m._joiLst.get_n(); ++i) nFixed += m._joiLst.get_rec(i)->_fix != 0;
    int nFixWant = 0;
    for (const Joi& j : s.joints) nFixWant += j.fix != 0;
    EXPECT_EQ(nFixed, nFixWant) << "supports only where the deck puts them";
    for (int i = 1; i <= m._loaLst.get_n(); ++i) {
      int n = 0;
      // Both names are looked up and the records compared, so an expected load counts for this
      // loading only if its name leads to the same record. A loading with no entry in the table
      // must hold no joint loads.
      for (const Load& l : s.loads) n += d.loa(m._loaLst.get_name(i)) == d.loa(l.loading);
      EXPECT_EQ(m._loaLst.get_rec(i)->_joiLoaLst.get_n(), n) << m._loaLst.get_name(i);
    }
    for (const Load& l : s.loads) expectLoad(d, l);
    for (const Report& r : s.reports) EXPECT_EQ(d.lineOf(r.text), r.line) << r.text;
    // No warning about any other line.
    for (int line : d.warnLines()) {
      // Only line numbers are compared here, so a second, different warning at a line already in
      // the table passes this check. The texts are checked by the loop above.
      int known = 0;
      for (const Report& r : s.reports) known |= r.line == line;
      EXPECT_TRUE(known) << "a warning at line " << line;
    }
  }
}

TEST(scan_nastran, samplesMaterialsAreReadInTheDecksUnits) {
  // The values are the decks' own numbers, unscaled. Where G is written as a quotient it follows
  // from E / (2 (1 + nu)): 0.3 gives the divisor 2.6 and 0.32 gives 2.64. In the last deck G is
  // 1.1628e7 while that formula gives about 1.16279e7, so the tight tolerance shows that the
  // deck's own G is kept.
  struct {
    const char* file;
    const char* mat;
    double E, G, nu, rho;
  } cases[] = {
      {"pynastran_bar1.dat", "1", 19.9e4, 19.9e4 / 2.6, 0.3, 7850},
      {"mystran_BAR-I12.DAT", "20", 1e7, 4e6, 0.25, 0.1},
      {"cofe_threeElementTypes_noReduction-static.dat", "501", 2.9e7, 2.9e7 / 2.64, 0.32,
       7.3315e-4},
      {"cbar_cbeam.blk", "2", 3e7, 1.1628e7, 0.29, 7.4851e-4},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.file);
    DeckScan d("m.dat", SAMPLES / c.file);
    materialStruct* r = d.mat(c.mat);
    ASSERT_TRUE(r);
    // The tolerance scales with the expected value, as these run from about 1e-4 for a density to
    // 1e7 for a modulus.
    EXPECT_NEAR(static_cast<double>(r->_E), c.E, c.E * 1e-12);
    EXPECT_NEAR(static_cast<double>(r->_G), c.G, c.G * 1e-12);
    EXPECT_NEAR(static_cast<double>(r->_nu), c.nu, 1e-12);
    EXPECT_NEAR(static_cast<double>(r->_density), c.rho, c.rho * 1e-12);
  }
}

// A plate of 10 makes the file millimetres: coordinates, thickness, modulus and density go to
// SI; the elements take their property's material and as many grid points as they have.
TEST(scan_nastran, millimetreFileGivesPlatesAndSolidsInSI) {
  std::vector<std::string> deck = {"BEGIN BULK"};
  const char* xyz[10][3] = {{"0.", "0.", "0."},       {"5000.", "0.", "0."},
                            {"5000.", "4000.", "0."}, {"0.", "4000.", "0."},
                            {"0.", "0.", "3000."},    {"2500.", "0.", "0."},
                            {"2500.", "2000.", "0."}, {"0.", "2000.", "0."},
                            {"0.", "0.", "1500."},    {"2500.", "0.", "1500."}};
  // The strings made by to_string live until the end of the whole push_back statement, so the
  // pointers are still valid while rec copies them. Grid point i + 1 lands on deck line i + 2.
  for (int i = 0; i < 10; ++i)
    deck.push_back(
        rec({"GRID", std::to_string(i + 1).c_str(), "", xyz[i][0], xyz[i][1], xyz[i][2]}));
  deck.push_back(rec({"CQUAD4", "100", "3", "1", "2", "3", "4"}));
  // The field after the third corner holds a real, not a grid point, and must not be counted as a
  // fourth joint.
  deck.push_back(rec({"CTRIA3", "101", "3", "1", "2", "3", "0."}));
  // Six grid points here and four on the continuation make ten. The comment line between them must
  // not break the record in two.
  deck.push_back(rec({"CTETRA", "200", "4", "1", "2", "3", "5", "6", "7"}));
  deck.push_back("$ a comment between a record and its continuation");
  deck.push_back(rec({"+", "8", "9", "10", "4"}));
  // The same six grid points with no continuation: the element is refused and reported at this
  // line rather than stored with part of its joints.
  deck.push_back(rec({"CTETRA", "201", "4", "1", "2", "3", "5", "6", "7"}));  // 17
  // "7.85-9" is a real with its exponent sign but no E, 7.85e-9. In a millimetre deck with moduli
  // in MPa the density is in t/mm3, so the factor to SI is 1e12 and gives 7850 kg/m3; the modulus
  // goes up by 1e6 to 2.1e11 Pa.
  deck.push_back(rec({"MAT1", "7", "210000.", "", ".3", "7.85-9"}));
  deck.push_back(rec({"PSHELL", "3", "7", "10."}));
  deck.push_back(rec({"PSOLID", "4", "7"}));
  // The third corner is left blank, so this quadrilateral is kept with three joints, and grid
  // point 4 moves up behind 2.
  deck.push_back(rec({"CQUAD4", "102", "3", "1", "2", "", "4"}));
  deck.push_back("ENDDATA");
  DeckScan d("plates.dat", deck);
  EXPECT_EQ(d.lineOf("PSHELL - guessed units for thickness and coordinates: mm"), 19);
  EXPECT_NEAR(static_cast<double>(d.joi("2")->_x), 5.0, 1e-12);
  EXPECT_NEAR(static_cast<double>(d.joi("5")->_z), 3.0, 1e-12);
  materialStruct* mt = d.mat("7");
  ASSERT_TRUE(mt);
  EXPECT_NEAR(static_cast<double>(mt->_E), 2.1e11, 1);
  EXPECT_NEAR(static_cast<double>(mt->_density), 7850, 1e-6);
  struct {
    const char* name;
    int nJoi;
  } elems[] = {{"100", 4}, {"101", 3}, {"200", 10}, {"102", 3}};
  for (auto& e : elems) {
    memberStruct* r = d.mem(e.name);
    ASSERT_TRUE(r) << e.name;
    EXPECT_EQ(r->_nJoi, e.nJoi) << e.name;
    // The member holds an index into the material list, so its name is compared. For a plate this
    // proves the chain from element to property 3 to material 7, for a solid the one through
    // property 4.
    EXPECT_STREQ(d.m()._matLst.get_name(r->_iMat), "7") << e.name;
  }
  EXPECT_NEAR(static_cast<double>(d.mem("100")->_plaThk), 0.01, 1e-15);
  EXPECT_STREQ(d.mem("200")->_sJoi[9], "4") << "the tenth grid point from the continuation";
  EXPECT_FALSE(d.mem("201"));
  EXPECT_EQ(d.lineOf("CTETRA {201} with 6 grid points refused"), 17);
  EXPECT_EQ(d.m()._memLst.get_n(), 4);
}

// Supports from GRID PS, SPC pairs and SPC1 (a list or a THRU range) add up per joint.
TEST(scan_nastran, supportsOfEveryRecordAddUp) {
  std::vector<std::string> deck;
  for (int i = 1; i <= 10; ++i)
    deck.push_back(rec({"GRID", std::to_string(i).c_str(), "", std::to_string(i).c_str(), "0.",
                        "0.", "", i == 10 ? "5" : ""}));
  deck.push_back(rec({"SPC1", "1", "123456", "4"}));
  // One SPC record holds two pairs: joint 5 gets 123 and joint 6 gets 456. The next record adds
  // 456 to joint 5, so 7 and 56 make 63.
  deck.push_back(rec({"SPC", "1", "5", "123", "0.0", "6", "456"}));
  deck.push_back(rec({"SPC", "1", "5", "456"}));
  deck.push_back(rec({"SPC1", "1", "3", "7", "THRU", "9"}));
  // Set 2 counts along with set 1: joint 10 has 16 from its GRID and gets 1 here, 17 together.
  deck.push_back(rec({"SPC1", "2", "1", "10", "1", "2"}));
  deck.push_back(rec({"SPC1", "2", "7A", "3"}));       // 16
  deck.push_back(rec({"SPC", "2", "99", "1"}));        // 17
  // The component is fixed although its displacement is not applied. Joint 3 ends with 1 from this
  // record alone, since the one with "7A" adds nothing.
  deck.push_back(rec({"SPC", "2", "3", "1", "0.5"}));  // 18
  DeckScan d("spc.dat", deck);
  struct {
    const char* name;
    int fix;
  } want[] = {{"1", 1},  {"2", 1}, {"3", 1}, {"4", 63}, {"5", 63},
              {"6", 56}, {"7", 4}, {"8", 4}, {"9", 4},  {"10", 17}};
  for (auto& w : want) EXPECT_EQ(d.joi(w.name)->_fix, w.fix) << w.name;
  // Adding to a joint that already has a support, as with joints 5 and 10, must not be reported as
  // a redefinition.
  EXPECT_EQ(d.count("Redefined"), 0);
  EXPECT_EQ(d.lineOf("Invalid components {7A}"), 16);
  EXPECT_EQ(d.lineOf("Failed to set fixity (1) for joint {99}"), 17);
  EXPECT_EQ(d.lineOf("Enforced displacement {0.5} not applied"), 18);
}

// Loads: F times its direction, one loading per set; bulk data has no order, so a FORCE before
// its GRID is read all the same. Records that cannot be read from their columns are refused.
TEST(scan_nastran, loadsAndRefusedRecordsAtTheirLines) {
  // The number behind each record is its line in the deck and is what the table below refers to,
  // so inserting a record means renumbering both. GRID 4 stands after the forces that use it, and
  // the second RBE2 draws no report of its own because it is counted in the first one's.
  std::vector<std::string> deck = {
      "SOL 101",                                                                   // 1
      "CEND",                                                                      // 2
      "SPC = 1",                                                                   // 3
      "BEGIN BULK",                                                                // 4
      rec({"FORCE", "1", "4", "", "5000.", "0.", "-1.", "0."}),                    // 5
      rec({"FORCE", "2", "4", "0", "2.", "1.", "1.", "0."}),                       // 6
      rec({"FORCE", "1", "4", "3", "1.", "1."}),                                   // 7
      rec({"GRID", "4", "", "1.", "2.", "3."}),                                    // 8
      "GRID,5,,1.,2.,3.",                                                          // 9
      "GRID*                  6               0              1.              2.",  // 10
      "*                     3.",                                                  // 11
      rec({"GRID", "7", "1", "1.", "2.", "3."}),                                   // 12
      rec({"GRID", "8", "", "1.x", "2.", "3."}),                                   // 13
      rec({"RBE2", "1", "4", "123456", "7"}),                                      // 14
      rec({"GRID", "9", "", "0.", "0.", "0."}),                                    // 15
      rec({"+", "1"}),                                                             // 16
      "INCLUDE 'more.bdf'",                                                        // 17
      rec({"RBE2", "2", "4", "123456", "9"}),                                      // 18
      rec({"FORCE", "3", "77", "", "1.", "1."}),                                   // 19
      rec({"spc1", "1", "1", "4"}),                                                // 20
      rec({"FORCE1", "1", "4", "1.", "4", "7"}),                                   // 21
      "ENDDATA",                                                                   // 22
      rec({"GRID", "10", "", "0.", "0.", "0."}),                                   // 23
  };
  DeckScan d("loads.dat", deck);
  struct {
    const char* text;
    int line;
  } want[] = {
      {"Executive and case control before BEGIN BULK not read", 4},
      {"Coordinate system CID {3} of FORCE not applied: basic taken", 7},
      {"Free-field record {GRID} not read", 9},
      {"Large-field record {GRID} not read", 10},
      {"Coordinate system CP {1} of grid point {7} not applied: basic taken", 12},
      {"Invalid real {1.X}: the card is refused", 13},
      {"Record {RBE2} not read: 2 in the file", 14},
      {"Continuation of {GRID} not read", 16},
      {"INCLUDE not read: {INCLUDE 'more.bdf'}", 17},
      {"Unknown joint {77}", 19},
      {"Record {FORCE1} not read: 1 in the file", 21},
      {"Lines after ENDDATA not read", 23},
  };
  for (auto& w : want) EXPECT_EQ(d.lineOf(w.text), w.line) << w.text;
  // The table above has twelve lines but eleven are expected here, so at least one of its reports
  // is not counted as a warning. A new faulty record changes this number only if its report is
  // one.
  EXPECT_EQ(d.warnLines().size(), 11u) << "nothing else warned";
  Model& m = d.m();
  // A coordinate system that is not applied and a continuation that is not read leave their grid
  // points, 7 and 9, in the model. 5, 6 and 8 are refused, and 10 comes after ENDDATA.
  EXPECT_EQ(m._joiLst.get_n(), 3);  // 4, 7 and 9
  // Just component 1 from the spc1 record. The RBE2 records also name joint 4 with 123456, and a
  // mask of 63 here would mean they had been taken as supports.
  EXPECT_EQ(d.joi("4")->_fix, 1) << "a lower-case record name is still SPC1";
  // Set 3 has a single FORCE, on the unknown joint 77, and must not leave an empty loading behind.
  ASSERT_EQ(m._loaLst.get_n(), 2);
  // Two records add up: 5000 times (0, -1, 0) and 1 times (1, 0, 0), whose missing direction
  // fields count as 0. In the next check 2 times (1, 1, 0) gives (2, 2, 0): the direction is not
  // scaled to unit length.
  expectLoad(d, {"load_1", "4", {1, -5000, 0}});
  expectLoad(d, {"load_2", "4", {2, 2, 0}});
  EXPECT_STREQ(d.loa("load_1")->_title, "untitled so far");
}

// Whatever a line holds, the scan ends and reports; the process goes on.
TEST(scan_nastran, garbageNeverStopsTheScan) {
  // The fixed seed, and plain remainders instead of a library distribution, give the same junk
  // deck on each run and platform, so a failure can be repeated.
  std::mt19937 rng(16);
  const char* names[] = {"GRID",   "SPC",    "SPC1",   "MAT1",       "PSHELL",
                         "PSOLID", "CQUAD4", "CTRIA3", "CTETRA",     "FORCE",
                         "+",      "*",      "$",      "BEGIN BULK", "ENDDATA"};
  const std::string chars = " .,+-*eE0123456789THRUabc\t$";
  std::vector<std::string> deck;
  for (int i = 0; i < 400; ++i) {
    // The divisor is the length of names and must change with it.
    std::string l = names[rng() % 15];
    // The length goes up to 89 characters, past the 80 columns of a card. A name longer than n is
    // kept whole.
    size_t n = rng() % 90;
    while (l.size() < n) l += chars[rng() % chars.size()];
    // Eight lines, the first among them, become 300 digits, far longer than a card. The random
    // draws for the line were already made, so the other lines do not depend on this step.
    if (i % 50 == 0) l = std::string(300, '9');
    deck.push_back(l);
  }
  DeckScan d("junk.dat", deck);
  // No lines left means the reader got to the end of the deck instead of giving up midway.
  EXPECT_FALSE(d.m().get_moreLines());
  EXPECT_GT(d.count("Warning ("), 0);
}
