// The materials of every reader that reads them (native, STAAD DEFINE MATERIAL, SACS and
// StruCAD3D GRUP and PGRUP, NASTRAN MAT1, ROSAP 421) against values worked out by hand: E, G, nu and
// density as given, the one of E, G and nu that follows from the other two, and each reader's
// defaults for blank fields.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cardDeck.h"
#include "model/Model.h"

namespace {

// SACS "MN" units: moduli in 1e10 Pa (columns 31-35, 36-40), stresses in 1e7 Pa, density in
// t/m3. StruCAD3D "S" units: moduli in GPa, stresses in MPa, weight density in kN/m3.
const char* SACS_HEAD = "OPTIONS      MN";
const char* STRU_HEAD = "UNITI S M  MM M";

std::string grup(const char* e, const char* g, const char* fy, const char* rho) {
  return card(SACS_GRUP, "GRUP",
              {{GRP_NAME, "G1"},
               {GRP_OD, "40.64"},
               {GRP_WT, "1.27"},
               {GRP_E, e},
               {GRP_G, g},
               {GRP_FY, fy},
               {GRP_DEN, rho}});
}
std::string pgrup(const char* e, const char* nu, const char* fy, const char* rho) {
  return card(SACS_PGRUP, "PGRUP",
              {{PGR_NAME, "PL1"},
               {PGR_THK, "1.2"},
               {PGR_E, e},
               {PGR_NU, nu},
               {PGR_FY, fy},
               {PGR_DEN, rho}});
}
// A NASTRAN small-field record: 8 columns a field.
std::string rec(std::initializer_list<const char*> fields) {
  std::string s;
  int k = 0;
  for (const char* f : fields) {
    s.resize(static_cast<size_t>(8 * k++), ' ');
    s += f;
  }
  return s;
}

const char* STAAD_HEAD =
    "STAAD SPACE\nUNIT METER KN\nJOINT COORDINATES\n1 0 0 0; 2 4 0 0;\n"
    "MEMBER INCIDENCES\n1 1 2;\n";

}  // namespace

TEST(readerMaterials, everyReaderGivesTheHandValues) {
  const long double g = 9.807L;  // the readers' gravity: weight density to mass density
  struct Case {
    const char* what;
    const char* file;
    std::vector<std::string> deck;
    const char* mat;  // nullptr: the first material
    struct {
      long double E, G, nu, rho, Fy;
    } want;
  } cases[] = {
      // Native: of E, G and nu two give the third; blank nu 0.3125, the rest steel's.
      {"native E and G give nu",
       "m.i",
       {"units: MPa kg/m3\nmaterials AL: e= 66300 g= 26000 Fy= 287 dens= 2710"},
       "AL",
       {6.63e10L, 2.6e10L, 0.275L, 2710, 2.87e8L}},
      {"native E and nu give G",
       "m.i",
       {"units: MPa kg/m3\nmaterials CO: e= 31500 nu= 0.125 Fy= 43 dens= 2500"},
       "CO",
       {3.15e10L, 1.4e10L, 0.125L, 2500, 4.3e7L}},
      {"native G and nu give E",
       "m.i",
       {"units: MPa kg/m3\nmaterials CO: g= 14000 nu= 0.125"},
       "CO",
       {3.15e10L, 1.4e10L, 0.125L, 7850, 2.35e8L}},
      {"native E alone takes nu 0.3125",
       "m.i",
       {"units: MPa\nmaterials X: e= 70000"},
       "X",
       {7e10L, 7e10L / 2.625L, 0.3125L, 7850, 2.35e8L}},
      {"native defaults", "m.i", {"materials X:"}, "X", {2.1e11L, 8e10L, 0.3125L, 7850, 2.35e8L}},
      // STAAD: G from E and POISSON, a weight density in the block's units; blank is 0.
      {"STAAD E, POISSON, DENSITY",
       "m.std",
       {std::string(STAAD_HEAD) + "DEFINE MATERIAL START\nISOTROPIC CONC\nE 3.15e7\nPOISSON "
                                  "0.125\nDENSITY 24.5175\nEND DEFINE MATERIAL\n"},
       "CONC",
       {3.15e10L, 1.4e10L, 0.125L, 24517.5L / g, 0}},
      {"STAAD blank POISSON and DENSITY",
       "m.std",
       {std::string(STAAD_HEAD) + "DEFINE MATERIAL START\nISOTROPIC AL\nUNIT MMS NEWTON\n"
                                  "E 66300\nEND DEFINE MATERIAL\n"},
       "AL",
       {6.63e10L, 3.315e10L, 0, 0, 0}},
      // SACS GRUP: E and G give nu; a blank G is steel's, whatever E.
      {"SACS GRUP E and G give nu",
       "m.sac",
       {SACS_HEAD, "GRUP", grup("6.63", "2.6", "28.7", "2.71"), "END"},
       nullptr,
       {6.63e10L, 2.6e10L, 0.275L, 2710, 2.87e8L}},
      {"SACS GRUP blank G",
       "m.sac",
       {SACS_HEAD, "GRUP", grup("3.15", "", "4.3", "2.5"), "END"},
       nullptr,
       {3.15e10L, 8e10L, 3.15e10L / 1.6e11L - 1, 2500, 4.3e7L}},
      {"SACS GRUP defaults",
       "m.sac",
       {SACS_HEAD, "GRUP", grup("", "", "", ""), "END"},
       nullptr,
       {2.1e11L, 8e10L, 0.3125L, 7849, 2.3e8L}},
      // PGRUP: E and nu give G; blank nu 0.25.
      {"SACS PGRUP E and nu give G",
       "m.sac",
       {SACS_HEAD, "PGRUP", pgrup("3.15", "0.125", "4.3", "2.5"), "END"},
       nullptr,
       {3.15e10L, 1.4e10L, 0.125L, 2500, 4.3e7L}},
      {"SACS PGRUP defaults",
       "m.sac",
       {SACS_HEAD, "PGRUP", pgrup("", "", "", ""), "END"},
       nullptr,
       {2.1e11L, 8.4e10L, 0.25L, 7849, 2.3e8L}},
      {"StruCAD3D GRUP in its units",
       "m.str",
       {STRU_HEAD, "GRUP", grup("66.3", "26", "287", "26.58"), "END"},
       nullptr,
       {6.63e10L, 2.6e10L, 0.275L, 26580 / g, 2.87e8L}},
      {"StruCAD3D PGRUP in its units",
       "m.str",
       {STRU_HEAD, "PGRUP", pgrup("31.5", "0.125", "43", "24.52"), "END"},
       nullptr,
       {3.15e10L, 1.4e10L, 0.125L, 24520 / g, 4.3e7L}},
      // MAT1: two of E, G and nu give the third; blank E, nu and density are steel's.
      {"MAT1 E and G give nu",
       "m.dat",
       {"BEGIN BULK", rec({"MAT1", "7", "6.63+10", "2.6+10", "", "2710."}), "ENDDATA"},
       "7",
       {6.63e10L, 2.6e10L, 0.275L, 2710, 2.35e8L}},
      {"MAT1 E and nu give G",
       "m.dat",
       {"BEGIN BULK", rec({"MAT1", "8", "3.15+10", "", ".125", "2500."}), "ENDDATA"},
       "8",
       {3.15e10L, 1.4e10L, 0.125L, 2500, 2.35e8L}},
      {"MAT1 all three kept as given",
       "m.dat",
       {"BEGIN BULK", rec({"MAT1", "9", "7.+10", "2.5+10", ".33", "2650."}), "ENDDATA"},
       "9",
       {7e10L, 2.5e10L, 0.33L, 2650, 2.35e8L}},
      {"MAT1 defaults",
       "m.dat",
       {"BEGIN BULK", rec({"MAT1", "5"}), "ENDDATA"},
       "5",
       {2.1e11L, 2.1e11L / 2.6L, 0.3L, 7850, 2.35e8L}},
      // ROSAP 421: E and nu give G; blank fields are steel's, the density 7849.
      {"ROSAP E and nu give G",
       "m.sol",
       {card(ROSAP_421, "421",
             {{R421_NAME, "AL"},
              {R421_E, "66300"},
              {R421_NU, "0.275"},
              {R421_RHO, "2710"},
              {R421_FY, "287"}})},
       "AL",
       {6.63e10L, 2.6e10L, 0.275L, 2710, 2.87e8L}},
      {"ROSAP defaults",
       "m.sol",
       {card(ROSAP_421, "421", {{R421_NAME, "ST"}})},
       "ST",
       {2.1e11L, 2.1e11L / 2.6L, 0.3L, 7849, 2.35e8L}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DeckScan d(c.file, c.deck);
    const materialStruct* m = c.mat ? d.mat(c.mat) : nullptr;
    if (!c.mat) {
      // The card's material is the one the deck makes.
      ASSERT_EQ(d.m()._matLst.get_n(), 1);
      m = d.m()._matLst.get_rec(1);
    }
    ASSERT_TRUE(m);
    auto near = [](long double a, long double b) {
      return std::fabs(a - b) <= 1e-12L + 1e-12L * std::fabs(b);
    };
    EXPECT_TRUE(near(m->_E, c.want.E)) << static_cast<double>(m->_E);
    EXPECT_TRUE(near(m->_G, c.want.G)) << static_cast<double>(m->_G);
    EXPECT_TRUE(near(m->_nu, c.want.nu)) << static_cast<double>(m->_nu);
    EXPECT_TRUE(near(m->_density, c.want.rho)) << static_cast<double>(m->_density);
    EXPECT_TRUE(near(m->_Fy, c.want.Fy)) << static_cast<double>(m->_Fy);
  }
}

// Values no structural metal has are said where they stand, in every reader, given or derived
// (a blank G beside an aluminium E gives a negative ratio); the material is kept as the file
// gives it, a warning and not a refusal.
TEST(readerMaterials, valuesNoStructuralMetalHasAreSaidAtTheirField) {
  struct Case {
    const char* what;
    const char* file;
    std::vector<std::string> deck;
    const char* says;
    int line, col;  // col 0: the statement's line only
  } cases[] = {
      {"native nu 3",
       "m.i",
       {"materials X: e= 2.1e11 nu= 3"},
       "Poisson's ratio 3 outside 0..0.5",
       1,
       0},
      {"native nu 99999999",
       "m.i",
       {"materials X: nu= 99999999"},
       "Poisson's ratio 1e+08 outside 0..0.5",
       1,
       0},
      {"native G of E/200",
       "m.i",
       {"materials X: e= 2.1e11 g= 1.05e9"},
       "Poisson's ratio 99 (from E and G) outside 0..0.5",
       1,
       0},
      {"native Fy 1e30",
       "m.i",
       {"materials X: Fy= 1e30"},
       "Yield stress 1e+30 Pa far outside any structural metal",
       1,
       0},
      {"native E in the wrong unit",
       "m.i",
       {"materials X: e= 210000"},
       "Modulus of elasticity 2.1e+05 Pa far outside any structural metal",
       1,
       0},
      {"SACS aluminium E, G blank",
       "m.sac",
       {SACS_HEAD, "GRUP", grup("7.", "", "", ""), "END"},
       "Poisson's ratio -0.562 (from E and G) outside 0..0.5",
       3,
       36},
      {"SACS Fy 1e30",
       "m.sac",
       {SACS_HEAD, "GRUP", grup("", "", "1.E30", ""), "END"},
       "Yield stress 1e+37 Pa far outside any structural metal",
       3,
       41},
      {"SACS PGRUP nu 3",
       "m.sac",
       {SACS_HEAD, "PGRUP", pgrup("", "3.", "", ""), "END"},
       "Poisson's ratio 3 outside 0..0.5",
       3,
       24},
      {"MAT1 nu 3",
       "m.dat",
       {"BEGIN BULK", rec({"MAT1", "7", "2.1+11", "", "3.", "7850."}), "ENDDATA"},
       "Poisson's ratio 3 outside 0..0.5",
       2,
       33},
      {"ROSAP nu 3",
       "m.sol",
       {card(ROSAP_421, "421", {{R421_NAME, "ST"}, {R421_E, "210000"}, {R421_NU, "3"}})},
       "Poisson's ratio 3 outside 0..0.5",
       1,
       17},
      {"STAAD POISSON 3",
       "m.std",
       {std::string(STAAD_HEAD) + "DEFINE MATERIAL START\nISOTROPIC ST\nE 2.1e8\nPOISSON 3\n"
                                  "END DEFINE MATERIAL\n"},
       "Poisson's ratio 3 outside 0..0.5",
       10,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DeckScan d(c.file, c.deck);
    EXPECT_EQ(d.lineOf(c.says), c.line) << ::testing::PrintToString(d.log());
    EXPECT_EQ(d.colOf(c.says), c.col);
    EXPECT_GE(d.m()._matLst.get_n(), 1) << "kept";
  }
  // Steel, aluminium and their defaults say nothing.
  for (const char* m : {"materials S: e= 2.1e11 nu= 0.3 Fy= 355e6",
                        "units: MPa\nmaterials AL: e= 70000 g= 26300 Fy= 35", "materials X:"}) {
    DeckScan d("m.i", std::vector<std::string>{m});
    EXPECT_EQ(d.count("structural metal"), 0) << m;
    EXPECT_EQ(d.count("outside 0..0.5"), 0) << m;
  }
}
