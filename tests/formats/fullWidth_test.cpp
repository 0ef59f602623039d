// Decks whose numbers fill their fields to the last column, signs included, with neighbours
// touching: a field read one column early or late takes a digit of its neighbour or loses its
// own, and these tests fail. One deck per fixed-column reader: SACS, StruCAD3D, ROSAP, NASTRAN.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cardDeck.h"
#include "foundation/myMath.h"
#include "model/Model.h"
#include "tests/support/textLines.h"

namespace {

::testing::AssertionResult is(const char* what, long double got, long double want) {
  // The absolute term lets a wanted 0 pass, where the relative term is nothing; elsewhere the
  // relative term rules. For a wanted 0.4064 the margin is about 4e-13, so a digit lost or gained
  // in a field falls far outside it. A NaN compares false and fails.
  if (std::fabs(got - want) <= 1e-15L + 1e-12L * std::fabs(want))
    return ::testing::AssertionSuccess();
  // The comparison is made in long double and only the message in double, so two values that
  // differ beyond double precision can print alike.
  return ::testing::AssertionFailure() << what << ": read " << static_cast<double>(got)
                                       << ", the deck says " << static_cast<double>(want);
}

// The SACS and StruCAD3D deck: every card the readers read, every number as wide as its field.
std::vector<std::string> cardDeck(const char* units) {
  // Only the first line varies with the caller, so both formats are tested on the same digits and
  // differ in the units applied to them. The offset card stands right behind member 1001-1002,
  // whose MEM_OFS is 1, and the test looks for the offsets on that member. G01 and G03 carry equal
  // material values; each value of G02 differs from them in its last digit.
  return {
      units,
      "JOINT",
      card(SACS_JOINT, "JOINT",
           {{JOI_NAME, "1001"},
            {JOI_X, "-12.345"},
            {JOI_Y, "-23.456"},
            {JOI_Z, "-34.567"},
            {JOI_FX, "-1.2345"},
            {JOI_FY, "-2.3456"},
            {JOI_FZ, "-3.4567"},
            {JOI_FIX, "110101"}}),
      card(SACS_JOINT, "JOINT",
           {{JOI_NAME, "1002"},
            {JOI_X, "123.456"},
            {JOI_Y, "234.567"},
            {JOI_Z, "345.678"},
            {JOI_FIX, "001011"}}),
      card(SACS_JOINT, "JOINT",
           {{JOI_NAME, "1003"}, {JOI_X, "-45.678"}, {JOI_Y, "56.7890"}, {JOI_Z, "-67.891"}}),
      card(SACS_JOINT, "JOINT",
           {{JOI_NAME, "1004"}, {JOI_X, "78.9012"}, {JOI_Y, "-89.012"}, {JOI_Z, "90.1234"}}),
      "SECT",
      card(SACS_SECT, "SECT",
           {{SCT_NAME, "TUBE001"}, {SCT_CODE, "TUB"}, {SCT_D1, "40.640"}, {SCT_D2, "1.270"}}),
      card(SACS_SECT, "SECT",
           {{SCT_NAME, "PRISM01"},
            {SCT_CODE, "PRI"},
            {SCT_AX, "123.45"},
            {SCT_IX, "12345.67"},
            {SCT_IY, "23456.78"},
            {SCT_IZ, "34567.89"},
            {SCT_D1, "45.678"},
            {SCT_D2, "1.234"},
            {SCT_D3, "23.456"},
            {SCT_D4, "12.34"},
            {SCT_D5, "23.45"}}),
      card(SACS_SECT, "SECT",
           {{SCT_NAME, "GIRD001"},
            {SCT_CODE, "PGU"},
            {SCT_D1, "30.480"},
            {SCT_D2, "1.905"},
            {SCT_D3, "60.960"},
            {SCT_D4, "1.270"},
            {SCT_D5, "35.56"},
            {SCT_D6, "2.223"}}),
      card(SACS_SECT, "SECT",
           {{SCT_NAME, "CONE001"},
            {SCT_CODE, "CON"},
            {SCT_D1, "50.800"},
            {SCT_D2, "1.588"},
            {SCT_D3, "35.560"}}),
      "GRUP",
      card(SACS_GRUP, "GRUP",
           {{GRP_NAME, "G01"},
            {GRP_OD, "60.960"},
            {GRP_WT, "1.2700"},
            {GRP_E, "2.071"},
            {GRP_G, "0.798"},
            {GRP_FY, "35.55"},
            {GRP_DEN, "7.855"}}),
      card(SACS_GRUP, "GRUP",
           {{GRP_NAME, "G02"},
            {GRP_SEC, "PRISM01"},
            {GRP_E, "2.072"},
            {GRP_G, "0.799"},
            {GRP_FY, "35.56"},
            {GRP_DEN, "7.856"}}),
      card(SACS_GRUP, "GRUP",
           {{GRP_NAME, "G03"},
            {GRP_SEC, "GIRD001"},
            {GRP_E, "2.071"},
            {GRP_G, "0.798"},
            {GRP_FY, "35.55"},
            {GRP_DEN, "7.855"}}),
      "PGRUP",
      card(SACS_PGRUP, "PGRUP",
           {{PGR_NAME, "PL1"},
            {PGR_THK, "1.2345"},
            {PGR_E, "20.712"},
            {PGR_NU, "0.2875"},
            {PGR_FY, "35.512"},
            {PGR_DEN, "7.854321"}}),
      "MEMBER",
      card(SACS_MEMBER, "MEMBER",
           {{MEM_OFS, "1"},
            {MEM_A, "1001"},
            {MEM_B, "1002"},
            {MEM_GRP, "G01"},
            {MEM_RELA, "000111"},
            {MEM_RELB, "111000"},
            {MEM_BETA, "-12.345"}}),
      card(SACS_MEMOFS, "MEMBER OFFSET",
           {{OFS_AX, "-1.234"},
            {OFS_AY, "-2.345"},
            {OFS_AZ, "-3.456"},
            {OFS_BX, "-4.567"},
            {OFS_BY, "-5.678"},
            {OFS_BZ, "-6.789"}}),
      card(SACS_MEMBER, "MEMBER",
           {{MEM_A, "1002"}, {MEM_B, "1003"}, {MEM_GRP, "G02"}, {MEM_BETA, "45.6789"}}),
      card(SACS_MEMBER, "MEMBER", {{MEM_A, "1003"}, {MEM_B, "1004"}, {MEM_GRP, "G03"}}),
      "PLATE",
      card(SACS_PLATE, "PLATE",
           {{PLA_NAME, "P001"},
            {PLA_J1, "1001"},
            {PLA_J2, "1002"},
            {PLA_J3, "1003"},
            {PLA_J4, "1004"},
            {PLA_GRP, "PL1"},
            {PLA_THK, "1.2345"}}),
      "LOAD",
      card(SACS_LOADCN, "LOADCN", {{LCN_NAME, "1234"}}),
      card(SACS_JOILOAD, "LOAD",
           {{LJ_JOINT, "1002"},
            {LJ_FX, "-12.345"},
            {LJ_FY, "-23.456"},
            {LJ_FZ, "-34.567"},
            {LJ_MX, "-45.678"},
            {LJ_MY, "-56.789"},
            {LJ_MZ, "-67.891"},
            {LJ_TAG, "GLOB JOIN"}}),
      card(SACS_MEMLOAD, "LOAD",
           {{LM_DIR, "Y"},
            {LM_A, "1001"},
            {LM_B, "1002"},
            {LM_X, "1.23456"},
            {LM_P1, "-12.345"},
            {LM_DX, "2.34567"},
            {LM_P2, "-23.456"},
            {LM_AXES, "MEMB"},
            {LM_KIND, "UNIF"}}),
      card(SACS_MEMLOAD, "LOAD",
           {{LM_DIR, "Z"},
            {LM_A, "1002"},
            {LM_B, "1003"},
            {LM_X, "3.45678"},
            {LM_P1, "-34.567"},
            {LM_AXES, "MEMB"},
            {LM_KIND, "CONC"}}),
      "END",
  };
}

}  // namespace

// One set of expectations serves both formats: each wanted value is the number on the card times a
// factor of the case. A check that fails for one file only points at that format's units, one that
// fails for both at the columns.
TEST(fullWidth, sacsAndStruCadCardsReadEveryColumn) {
  // The StruCAD3D density is a weight per volume, so it is divided by g to become a mass: 7.855
  // gives 7.855 * 1000 / 9.807, about 800.96 kg/m3. The SACS density needs the factor 1000 only
  // and gives 7855.
  const long double g = 9.807L;
  // Forces have no factor here because both decks give them in kN; the load checks below write the
  // newtons out. Moments do need one, as the SACS deck has kN m and the StruCAD3D deck N m.
  struct {
    const char* file;
    const char* units;
    // The factors lead to SI: 35.55 in a yield field is 3.555e8 Pa in the SACS case and 3.555e7 Pa
    // in the StruCAD3D case. The values in the table must stand in this order, since the cases are
    // filled by position.
    long double len, E, Fy, rho, mom;  // factors: dimensions and fine coordinates, moduli, ...
  } cases[] = {
      {"full.sac", "OPTIONS      MN", 0.01L, 1e10L, 1e7L, 1000, 1000},
      {"full.str", "UNITI S", 0.001L, 1e9L, 1e6L, 1000 / g, 1},
  };
  // Each pass scans a deck of its own, so nothing carries over from the first format to the
  // second. A failed ASSERT leaves the whole test, and with it the format still to come.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    DeckScan d(c.file, cardDeck(c.units));
    Model& m = d.m();
    // Areas scale with the square of the length factor and inertias with its fourth power: in
    // centimetres an Ax of 123.45 becomes 0.012345 m2 and an Ix of 12345.67 becomes 1.234567e-4
    // m4.
    const long double f = c.len, f2 = f * f, f4 = f2 * f2;
    // The one warning: the cone's stiffness, an average.
    EXPECT_EQ(d.count("Warning"), d.count("Average stiffness taken for cone/taper sections"));

    const jointStruct* j = d.joi("1001");
    ASSERT_TRUE(j);
    // A coordinate is the sum of two fields, the main one in metres and the fine one in the unit
    // of the dimensions. In the SACS case x is -12.345 - 0.012345 = -12.357345, in the StruCAD3D
    // case -12.3462345. Both parts are negative, so a sign lost from either shows.
    EXPECT_TRUE(is("x", j->_x, -12.345L - 1.2345L * f));
    EXPECT_TRUE(is("y", j->_y, -23.456L - 2.3456L * f));
    EXPECT_TRUE(is("z", j->_z, -34.567L - 3.4567L * f));
    // Character k of the fixity field, counted from 0, sets bit k. In 110101 the characters 0, 1,
    // 3 and 5 are set, which makes 43.
    EXPECT_EQ(j->_fix, 1 + 2 + 8 + 32);
    j = d.joi("1002");
    ASSERT_TRUE(j);
    EXPECT_TRUE(is("x", j->_x, 123.456L));
    EXPECT_TRUE(is("y", j->_y, 234.567L));
    EXPECT_TRUE(is("z", j->_z, 345.678L));
    // The field holds 001011, so bits 2, 4 and 5 are set, 52 in all. The pattern is not symmetric,
    // and reading it from the wrong end would give another number.
    EXPECT_EQ(j->_fix, 4 + 16 + 32);
    // Both joints are asserted before the next lines follow their pointers. The fields checked
    // there end in a digit behind four decimals or a padding zero, with no sign to fill the
    // column.
    ASSERT_TRUE(d.joi("1003") && d.joi("1004"));
    EXPECT_TRUE(is("y", d.joi("1003")->_y, 56.789L));
    EXPECT_TRUE(is("x", d.joi("1004")->_x, 78.9012L));

    // For a tube D1 is the outer diameter and D2 the wall thickness, both in the unit of the
    // dimensions: 40.640 is 0.4064 m in the SACS case and 0.04064 m in the StruCAD3D case.
    const secProStruct* s = d.sec("TUBE001");
    ASSERT_TRUE(s);
    EXPECT_TRUE(is("od", s->_pipBlk._od, 40.64L * f));
    EXPECT_TRUE(is("wt", s->_pipBlk._wt, 1.27L * f));
    s = d.sec("PRISM01");
    ASSERT_TRUE(s);
    // For a prism the D fields are not all lengths. D1, D2 and D3 go to PP_HZ, PP_ZOFF and PP_BY
    // and take the plain factor; D4 and D5 go to PP_AY and PP_AZ, which are areas and take its
    // square.
    const long double* P = s->_priPar;
    EXPECT_TRUE(is("Ax", P[PP_AX], 123.45L * f2));
    EXPECT_TRUE(is("Ix", P[PP_IX], 12345.67L * f4));
    EXPECT_TRUE(is("Iy", P[PP_IY], 23456.78L * f4));
    EXPECT_TRUE(is("Iz", P[PP_IZ], 34567.89L * f4));
    EXPECT_TRUE(is("hz", P[PP_HZ], 45.678L * f));
    EXPECT_TRUE(is("zoff", P[PP_ZOFF], 1.234L * f));
    EXPECT_TRUE(is("by", P[PP_BY], 23.456L * f));
    EXPECT_TRUE(is("Ay", P[PP_AY], 12.34L * f2));
    EXPECT_TRUE(is("Az", P[PP_AZ], 23.45L * f2));
    // The girder's fields run flange first: D1 and D2 are the width and thickness of one flange,
    // D3 the depth, D4 the web, D5 and D6 the other flange. All six numbers differ, so two swapped
    // fields cannot pass.
    s = d.sec("GIRD001");
    ASSERT_TRUE(s);
    const secWfl& w = s->_wflBlk;
    EXPECT_TRUE(is("bf", w._bf, 30.48L * f));
    EXPECT_TRUE(is("tf", w._tf, 1.905L * f));
    EXPECT_TRUE(is("d", w._d, 60.96L * f));
    EXPECT_TRUE(is("tw", w._tw, 1.27L * f));
    EXPECT_TRUE(is("bf2", w._bf2, 35.56L * f));
    EXPECT_TRUE(is("tf2", w._tf2, 2.223L * f));

    s = d.sec("CONE001");
    ASSERT_TRUE(s);
    // The cone keeps both type bits, and the equality also rules out any further bit. Besides the
    // section itself the scan makes two pipe sections, named with _B and _E, for its two ends.
    EXPECT_EQ(s->_type, SEC_CONE | SEC_PIPE);
    // The ends take their diameters from D1 and D3 and share the one wall thickness in D2. With
    // the SACS factor that is 0.508 m and 0.3556 m, each with a wall of 0.01588 m.
    const secProStruct *cA = d.sec("CONE001_B"), *cB = d.sec("CONE001_E");
    ASSERT_TRUE(cA && cB);
    EXPECT_TRUE(is("cone od A", cA->_pipBlk._od, 50.8L * f));
    EXPECT_TRUE(is("cone wt A", cA->_pipBlk._wt, 1.588L * f));
    EXPECT_TRUE(is("cone od B", cB->_pipBlk._od, 35.56L * f));
    EXPECT_TRUE(is("cone wt B", cB->_pipBlk._wt, 1.588L * f));

    // The pipe of group G01, its material shared with G03; G02's of its own; the plate's.
    const memberStruct* m1 = d.mem("1001_1002");
    // Members are found by the names of their end joints joined with an underscore, as these cards
    // give them no name of their own.
    const memberStruct* m2 = d.mem("1002_1003");
    const memberStruct* m3 = d.mem("1003_1004");
    ASSERT_TRUE(m1 && m2 && m3);
    // Group G01 names no section but gives a diameter and a wall, so there is no section name from
    // the deck to look up. The section is reached through the index the member holds.
    s = m.get_secProLst()->get_rec(m1->_iSecPro);
    EXPECT_TRUE(is("GRUP od", s->_pipBlk._od, 60.96L * f));
    EXPECT_TRUE(is("GRUP wt", s->_pipBlk._wt, 1.27L * f));
    // Equal indices mean one material record for both groups. A digit misread on one of the two
    // GRUP cards would give them different materials and separate the indices.
    EXPECT_EQ(m1->_iMat, m3->_iMat);
    struct {
      const memberStruct* mem;
      long double E, G, Fy, rho;
    } mats[] = {{m1, 2.071L, 0.798L, 35.55L, 7.855L}, {m2, 2.072L, 0.799L, 35.56L, 7.856L}};
    // The second entry differs from the first by one in the last digit of each value. A reader
    // that stopped a column short would find the same digits on both cards, and these checks would
    // catch it.
    for (const auto& k : mats) {
      const materialStruct* r = m._matLst.get_rec(k.mem->_iMat);
      ASSERT_TRUE(r);
      EXPECT_TRUE(is("E", r->_E, k.E * c.E));
      EXPECT_TRUE(is("G", r->_G, k.G * c.E));
      // Poisson's ratio is not on the GRUP card; it follows from E = 2G(1 + nu). The units cancel,
      // so no factor appears: 2.071 / 1.596 - 1 is about 0.2976.
      EXPECT_TRUE(is("nu", r->_nu, k.E / (2 * k.G) - 1));
      EXPECT_TRUE(is("Fy", r->_Fy, k.Fy * c.Fy));
      EXPECT_TRUE(is("density", r->_density, k.rho * c.rho));
    }

    // Releases are coded like the joint fixity, character k setting bit k: 000111 at end A makes
    // 56 and 111000 at end B makes 7. The two are mirror images, so exchanged ends or a reversed
    // bit order fail.
    EXPECT_EQ(m1->_relA, 8 + 16 + 32);
    EXPECT_EQ(m1->_relB, 1 + 2 + 4);
    // The card gives degrees and the model holds radians: -12.345 degrees is about -0.2155. No
    // case factor applies, the angle being in degrees in both formats.
    EXPECT_TRUE(is("angle", m1->_ang, -12.345L * DEG2RAD));
    EXPECT_TRUE(is("angle", m2->_ang, 45.6789L * DEG2RAD));
    EXPECT_EQ(m1->_ofsFlg, 1);
    // The six offsets count through the digits 1 to 9, each starting one further on, so a value
    // that lands on the wrong axis or at the wrong end is recognised by its digits.
    const long double oA[3] = {-1.234L, -2.345L, -3.456L}, oB[3] = {-4.567L, -5.678L, -6.789L};
    for (int k = 0; k < 3; ++k) {
      // Offsets are in the unit of the dimensions, not in metres like the joint coordinates:
      // -1.234 is -0.01234 m in the SACS case and -0.001234 m in the StruCAD3D case. The index
      // printed behind a failure tells the axis.
      EXPECT_TRUE(is("offset A", (&m1->_ofsGlbA.x)[k], oA[k] * f)) << k;
      EXPECT_TRUE(is("offset B", (&m1->_ofsGlbB.x)[k], oB[k] * f)) << k;
    }

    const memberStruct* pl = d.mem("P001");
    ASSERT_TRUE(pl);
    ASSERT_EQ(pl->_nJoi, 4);
    // The plate's joints must come in the order of the card, PLA_J1 to PLA_J4; the expected name
    // is built from the index, 1001 for k = 0 up to 1004 for k = 3.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(std::string(pl->_sJoi[k]), std::to_string(1001 + k));
    EXPECT_TRUE(is("plate thickness", pl->_plaThk, 1.2345L * f));
    const materialStruct* pm = m._matLst.get_rec(pl->_iMat);
    // The plate's material comes from its PGRUP card. That card has fields of other widths than
    // GRUP, but its moduli, yield stress and density take the same factors.
    ASSERT_TRUE(pm);
    EXPECT_TRUE(is("plate E", pm->_E, 20.712L * c.E));
    EXPECT_TRUE(is("plate nu", pm->_nu, 0.2875L));
    // PGRUP gives E and nu but no G, the reverse of GRUP. G is E / (2(1 + nu)), and with nu 0.2875
    // the divisor is 2 * 1.2875 = 2.575; the SACS case gives about 8.0435e10 Pa.
    EXPECT_TRUE(is("plate G", pm->_G, 20.712L * c.E / 2.575L));
    EXPECT_TRUE(is("plate Fy", pm->_Fy, 35.512L * c.Fy));
    EXPECT_TRUE(is("plate density", pm->_density, 7.854321L * c.rho));

    loadingStruct* L = d.loa("1234");
    ASSERT_TRUE(L);
    // An index of 0 means that the joint has no load in this loading, so it must be ruled out
    // before the record is fetched.
    const int iJ = L->_joiLoaLst.find("1002");
    ASSERT_TRUE(iJ);
    const long double* F = L->_joiLoaLst.get_rec(iJ)->_F;
    // The three forces come first, then the three moments. Forces are -12.345 kN = -12345 N in
    // both cases, while the moment -45.678 becomes -45678 N m for SACS and stays -45.678 N m for
    // StruCAD3D.
    const long double want[6] = {-12345,           -23456,           -34567,
                                 -45.678L * c.mom, -56.789L * c.mom, -67.891L * c.mom};
    for (int k = 0; k < 6; ++k) EXPECT_TRUE(is("joint load", F[k], want[k])) << k;
    // The two loads lie on different members, so each can be fetched by its member's name,
    // whatever their order in the list.
    ASSERT_EQ(L->_memLoaLst.get_n(), 2);
    const memLoaStruct* u = L->_memLoaLst.get_rec(L->_memLoaLst.find("1001_1002"));
    const memLoaStruct* p = L->_memLoaLst.get_rec(L->_memLoaLst.find("1002_1003"));
    ASSERT_TRUE(u && p);
    // Type 2 is the distributed load of the UNIF card and type 1, further down, the point load of
    // the CONC card. The type decides which fields of the record hold the values: _disFA and
    // _disFB, or _conF.
    EXPECT_EQ(u->_typ, 2);
    // Distances along a member are in metres in both formats, so 1.23456 is expected as it stands,
    // without the length factor.
    EXPECT_TRUE(is("x0", u->_x0, 1.23456L));
    EXPECT_TRUE(is("dx", u->_dx, 2.34567L));
    // The direction letter on the card picks the component: Y is index 1 here, Z is index 2 for
    // the point load below. LM_P1 is the value at the start and LM_P2 the value at the end, both
    // turned from kN to N.
    EXPECT_TRUE(is("start", u->_disFA[1], -12345));
    EXPECT_TRUE(is("end", u->_disFB[1], -23456));
    EXPECT_EQ(p->_typ, 1);
    EXPECT_TRUE(is("x0", p->_x0, 3.45678L));
    EXPECT_TRUE(is("force", p->_conF[2], -34567));
  }
}

namespace {

// The ROSAP deck: every card the reader reads, every number as wide as its field.
std::vector<std::string> rosapDeck() {
  // The first two joints have coordinates of their own. The third is given by a reference joint, a
  // direction code and a distance, and so is read by another card layout under the same 310
  // keyword.
  return {
      card(ROSAP_310, "310",
           {{R310_NAME, "J12345"},
            {R310_X, "-12.3456"},
            {R310_Y, "-23.4567"},
            {R310_Z, "-34.5678"}}),
      card(ROSAP_310, "310",
           {{R310_NAME, "J23456"},
            {R310_X, "123.4567"},
            {R310_Y, "234.5678"},
            {R310_Z, "345.6789"}}),
      card(ROSAP_310OFS, "310",
           {{R310O_NAME, "J34567"},
            {R310O_CODE, "YDI"},
            {R310_REF, "J12345"},
            {R310_DIST, "-1.2345"}}),
      card(ROSAP_421, "421",
           {{R421_NAME, "MA1"},
            {R421_E, "210000.5"},
            {R421_NU, "0.287500"},
            {R421_RHO, "7855.125"},
            {R421_FY, "355.1250"},
            {R421_CHK, "100.0000"}}),
      card(ROSAP_422, "422",
           {{R422_NAME, "SEC001"}, {R422_SHAPE, "P"}, {R422_D1, "406.40"}, {R422_D2, "12.700"}}),
      card(ROSAP_422, "422",
           {{R422_NAME, "SEC002"},
            {R422_SHAPE, "I"},
            {R422_D1, "457.20"},
            {R422_D2, "11.430"},
            {R422_D3, "190.50"},
            {R422_D4, "19.558"}}),
      card(ROSAP_424, "424",
           {{R424_NAME, "00010"},
            {R424_A, "J12345"},
            {R424_B, "J23456"},
            {R424_MAT, "MA1"},
            {R424_SEC, "SEC001"}}),
      card(ROSAP_424, "424",
           {{R424_NAME, "00020"},
            {R424_A, "J23456"},
            {R424_B, "J34567"},
            {R424_MAT, "MA1"},
            {R424_SEC, "SEC002"}}),
      "990 END OF DATASET",
  };
}

}  // namespace

TEST(fullWidth, rosapCardsReadEveryColumn) {
  DeckScan d("full.sol", rosapDeck());
  // Unlike the SACS and StruCAD3D deck, this one holds no cone, so not a single warning is
  // expected.
  EXPECT_EQ(d.count("Warning"), 0);
  const jointStruct *a = d.joi("J12345"), *b = d.joi("J23456"), *c = d.joi("J34567");
  ASSERT_TRUE(a && b && c);
  EXPECT_TRUE(is("x", a->_x, -12.3456L));
  EXPECT_TRUE(is("y", a->_y, -23.4567L));
  EXPECT_TRUE(is("z", a->_z, -34.5678L));
  EXPECT_TRUE(is("x", b->_x, 123.4567L));
  EXPECT_TRUE(is("y", b->_y, 234.5678L));
  EXPECT_TRUE(is("z", b->_z, 345.6789L));
  EXPECT_TRUE(is("x", c->_x, -12.3456L));
  // Joint J34567 takes x and z from its reference J12345, and the code YDI puts the distance on y:
  // -23.4567 - 1.2345 = -24.6912. A lost minus sign would give -22.2222.
  EXPECT_TRUE(is("y", c->_y, -23.4567L - 1.2345L));
  EXPECT_TRUE(is("z", c->_z, -34.5678L));
  const materialStruct* m = d.mat("MA1");
  ASSERT_TRUE(m);
  // ROSAP moduli and yield stress are in MPa, hence the 1e6: 210000.5 becomes 2.100005e11 Pa. The
  // density on the same card is in kg/m3 already and is expected unchanged.
  EXPECT_TRUE(is("E", m->_E, 210000.5e6L));
  EXPECT_TRUE(is("nu", m->_nu, 0.2875L));
  // The 421 card gives no G, so it is derived from E and nu, the divisor being 2 * (1 + 0.2875) =
  // 2.575.
  EXPECT_TRUE(is("G", m->_G, 210000.5e6L / 2.575L));
  EXPECT_TRUE(is("density", m->_density, 7855.125L));
  EXPECT_TRUE(is("Fy", m->_Fy, 355.125e6L));
  const secProStruct *p = d.sec("SEC001"), *w = d.sec("SEC002");
  ASSERT_TRUE(p && w);
  // ROSAP section dimensions are in millimetres, so 406.40 is 0.4064 m.
  EXPECT_TRUE(is("od", p->_pipBlk._od, 0.4064L));
  EXPECT_TRUE(is("wt", p->_pipBlk._wt, 0.0127L));
  EXPECT_TRUE(is("d", w->_wflBlk._d, 0.4572L));
  EXPECT_TRUE(is("tw", w->_wflBlk._tw, 0.01143L));
  EXPECT_TRUE(is("bf", w->_wflBlk._bf, 0.1905L));
  EXPECT_TRUE(is("tf", w->_wflBlk._tf, 0.019558L));
  for (const char* n : {"00010", "00020"}) {
    const memberStruct* r = d.mem(n);
    ASSERT_TRUE(r) << n;
    // The members are checked by the names they hold for material, joints and section. Both share
    // one material but differ in section, so a section field read from the other card would show.
    EXPECT_STREQ(r->_sMat, "MA1");
  }
  EXPECT_STREQ(d.mem("00010")->_sJoi[0], "J12345");
  EXPECT_STREQ(d.mem("00010")->_sJoi[1], "J23456");
  EXPECT_STREQ(d.mem("00010")->_sSecPro, "SEC001");
  EXPECT_STREQ(d.mem("00020")->_sJoi[1], "J34567");
  EXPECT_STREQ(d.mem("00020")->_sSecPro, "SEC002");
}

// The SACS and ROSAP decks above, built from the card tables, are the decks typed at their
// columns in the test data: a field moved in a table moves the decks built from it, and its
// reader and writer, but not the typed deck.
TEST(fullWidth, builtDecksAreTheDecksTypedAtTheirColumns) {
  // The lists are compared whole, in number and order of lines as well as text. One units line is
  // enough here, since the StruCAD3D deck differs from the SACS deck in that line only.
  const std::filesystem::path data = ULK_TEST_DATA;
  EXPECT_EQ(cardDeck("OPTIONS      MN"), readLines(data / "fullWidth.sac"));
  EXPECT_EQ(rosapDeck(), readLines(data / "fullWidth.sol"));
}

namespace {

// A NASTRAN small-field record: 8 columns a field.
std::string rec(std::initializer_list<const char*> fields) {
  std::string s;
  int k = 0;
  for (const char* f : fields) {
    // The line is brought to the start of field k before the field is added, which pads a short
    // field and leaves an empty one blank. In the first GRID record the id fills columns 9 to 16,
    // the empty field leaves 17 to 24 blank and -12345.6 fills 25 to 32. A field of more than 8
    // characters would be cut by the next resize, except the last.
    s.resize(static_cast<size_t>(8 * k++), ' ');
    s += f;
  }
  return s;
}

}  // namespace

// A plate thicker than 1 makes the deck millimetres: lengths, moduli, densities and forces
// come to SI through that unit.
TEST(fullWidth, nastranFieldsReadEveryColumn) {
  // The PSHELL thickness of 12.34567 is what makes this deck millimetres; with a value of 1 or
  // less the expectations below would no longer hold. Grid ids, element id and property id all use
  // their eight columns, so the integer fields touch their neighbours too.
  DeckScan d(
      "full.dat",
      std::vector<std::string>{
          "BEGIN BULK",
          rec({"GRID", "12345678", "", "-12345.6", "-23456.7", "-34567.8", "", "2456"}),
          rec({"GRID", "23456789", "", "123456.7", "234567.8", "345678.9"}),
          rec({"GRID", "34567890", "", "-45678.9", "56789.01", "-67890.1"}),
          rec({"MAT1", "7", "2.0712+5", "79812.34", "", "7.8551-9"}),
          rec({"PSHELL", "12345678", "7", "12.34567"}),
          rec({"CTRIA3", "87654321", "12345678", "12345678", "23456789", "34567890"}),
          rec({"SPC1", "1", "135", "34567890"}),
          rec({"FORCE", "11", "23456789", "0", "-12345.6", "-1.23456", "2.345678", "-3.45678"}),
          "ENDDATA",
      });
  EXPECT_TRUE(d.warnLines().empty());
  const jointStruct *a = d.joi("12345678"), *b = d.joi("23456789"), *c = d.joi("34567890");
  ASSERT_TRUE(a && b && c);
  EXPECT_TRUE(is("x", a->_x, -12.3456L));
  EXPECT_TRUE(is("y", a->_y, -23.4567L));
  EXPECT_TRUE(is("z", a->_z, -34.5678L));
  // The constraint field on the GRID record lists the fixed directions by number, and direction n
  // sets bit n - 1: 2456 gives 2 + 8 + 16 + 32 = 58.
  EXPECT_EQ(a->_fix, 2 + 8 + 16 + 32);
  EXPECT_TRUE(is("x", b->_x, 123.4567L));
  EXPECT_TRUE(is("z", b->_z, 345.6789L));
  EXPECT_TRUE(is("y", c->_y, 56.78901L));
  // This joint's constraints come from the SPC1 record instead of its own GRID record; 135 gives 1
  // + 4 + 16 = 21.
  EXPECT_EQ(c->_fix, 1 + 4 + 16);
  const materialStruct* m = d.mat("7");
  ASSERT_TRUE(m);
  // NASTRAN allows an exponent without its letter: 2.0712+5 is 2.0712e5, in N/mm2, thus 2.0712e11
  // Pa. A reader that stopped at the sign would find 2.0712.
  EXPECT_TRUE(is("E", m->_E, 2.0712e11L));
  EXPECT_TRUE(is("G", m->_G, 7.981234e10L));
  // The nu field of the MAT1 record is blank, so nu follows from E and G: 2.0712e11 / 1.5962468e11
  // - 1, about 0.2975.
  EXPECT_TRUE(is("nu", m->_nu, 2.0712e11L / (2 * 7.981234e10L) - 1));
  // In the millimetre deck the density is in tonnes per cubic millimetre, and 7.8551e-9 of these
  // is 7855.1 kg/m3.
  EXPECT_TRUE(is("density", m->_density, 7855.1L));
  const memberStruct* t = d.mem("87654321");
  ASSERT_TRUE(t);
  ASSERT_EQ(t->_nJoi, 3);
  EXPECT_STREQ(t->_sJoi[0], "12345678");
  EXPECT_STREQ(t->_sJoi[2], "34567890");
  EXPECT_TRUE(is("thickness", t->_plaThk, 0.01234567L));
  // Loads are grouped by the set number of the FORCE record, and set 11 becomes the loading
  // load_11.
  loadingStruct* L = d.loa("load_11");
  ASSERT_TRUE(L);
  const int iJ = L->_joiLoaLst.find("23456789");
  ASSERT_TRUE(iJ);
  const long double* F = L->_joiLoaLst.get_rec(iJ)->_F;
  // A FORCE record gives a scale and a direction vector, and each component is their product:
  // -12345.6 * -1.23456 is about 15241.38 N. The direction is not brought to unit length. The
  // negative scale turns every sign, so a minus lost in either field shows.
  EXPECT_TRUE(is("Fx", F[0], -12345.6L * -1.23456L));
  EXPECT_TRUE(is("Fy", F[1], -12345.6L * 2.345678L));
  EXPECT_TRUE(is("Fz", F[2], -12345.6L * -3.45678L));
}

namespace {

// The SACS deck the literal cases change a line of: its columns typed out, not built from the
// card tables, so that a field moved in a table fails here.
const std::vector<std::string> SACS_LIT = {
    "OPTIONS      MN",
    "JOINT",
    "JOINT 1         0.     0.     0.                      111111",
    "JOINT 2         0.     0.     4.",
    "SECT",
    "SECT P1        TUB                                 32.4   1.",
    "GRUP",
    "GRUP COL P1                     21. 8.08 35.5                           7.85",
    "MEMBER",
    "MEMBER 1   2    COL",
    "LOAD",
    "LOADCNW",
    "LOAD   2             5.                                     GLOB JOIN",
    "END",
};

const std::vector<std::string> ROSAP_LIT = {
    "310 A                          0       0       0",
    "310 B                          0       0       4",
    "421 ST",
    "422 P1      P    273     8",
    "424 00010 A       B                            ST   P1",
    "990 END OF DATASET",
};

const std::vector<std::string> BULK_LIT = {
    "BEGIN BULK",
    "MAT1    1       210000.         0.3     7.85-9",
    "PSHELL  1       1       10.",
    "GRID    1               0.      0.      0.",
    "GRID    2               1000.   0.      0.",
    "GRID    3               1000.   1000.   0.",
    "CTRIA3  1       1       1       2       3",
    "ENDDATA",
};

// Our StruCAD3D writer's deck of a prism and a joint load of large moments (N m), as written.
const std::vector<std::string> STR_LIT = {
    "UNITI S M  MM M",
    "SECT",
    "SECT    1_PR   PRI 18500  2.45e8   6.1e8   1.9e8    550     191.687921679216     ",
    "GRUP",
    "GRUP 001    1_PR                210   81  355                          76.98",
    "MEMBER",
    "MEMBER    1   2 001",
    "JOINT",
    "JOINT    1       0      0      0                      111111",
    "JOINT    2       0      0      4",
    "LOAD",
    "LOADCN   1",
    "LOAD      2           51101.631567.633663028 1000000 -2.5e6 GLOB JOIN",
    "END",
};

// Lines count from 1, as in an editor: 13 in the SACS deck is the joint load. The deck is taken by
// value, so the shared constant keeps its text for the next case. A line number of 0 or past the
// end makes at() throw.
std::vector<std::string> with(std::vector<std::string> d, size_t line, const char* text) {
  d.at(line - 1) = text;
  return d;
}

// Gives the six components in the order Fx to Mz, or null when the loading or the joint's load is
// absent, so that a caller can assert once for both. The result points into the model's record and
// must not outlive the scan.
const long double* joiLoad(DeckScan& d, const char* loading, const char* joint) {
  loadingStruct* L = d.loa(loading);
  const int i = L ? L->_joiLoaLst.find(joint) : 0;
  return i ? L->_joiLoaLst.get_rec(i)->_F : nullptr;
}

}  // namespace

// Fields that fill their columns, are left-justified or touch the next field with no blank
// between, in decks whose columns are typed out: each reads as its columns say, with no warning
// and nothing counted as lost. So does a digit typed one column over, which the columns cannot
// tell from a full field, and a digit in a column no field reads.
TEST(fullWidth, literalDecksReadByTheirColumns) {
  // The checks are plain function pointers, so their lambdas can capture nothing and get all they
  // need from the scan passed in.
  struct Case {
    const char* file;
    std::vector<std::string> deck;
    void (*check)(DeckScan&);
  } cases[] = {
      // StruCAD3D: the prism's by, Ay, Az as D3 D4 D5; Fy, Fz, Mx touching, moments in N m.
      {"prism.str", STR_LIT,
       [](DeckScan& d) {
         const secProStruct* s = d.sec("1_PR");
         ASSERT_TRUE(s);
         // The digits 191.687921679216 split by columns into 191.68, 79216 and 79216: a width in
         // mm, 0.19168 m, and two areas in mm2, 0.079216 m2 each.
         EXPECT_TRUE(is("by", s->_priPar[PP_BY], 0.19168L));
         EXPECT_TRUE(is("Ay", s->_priPar[PP_AY], 0.079216L));
         EXPECT_TRUE(is("Az", s->_priPar[PP_AZ], 0.079216L));
         EXPECT_TRUE(d.mem("1_2"));
         const long double* F = joiLoad(d, "1", "2");
         ASSERT_TRUE(F);
         // The run 51101.631567.633663028 splits into 5, 1101.63, 1567.63 and 3663028. The first
         // three are kN and are multiplied by 1000; the last is already N m.
         const long double want[6] = {5000, 1101630, 1567630, 3663028, 1e6L, -2.5e6L};
         for (int k = 0; k < 6; ++k) EXPECT_TRUE(is("joint load", F[k], want[k])) << k;
       }},
      // SACS SECT Ax 1234.5 then Ix 12345000, cm2 and cm4.
      {"sect.sac",
       with(SACS_LIT, 6,
            "SECT P1        PRI1234.512345000 300000.  90000.    40.        20.  60.  50."),
       [](DeckScan& d) {
         const secProStruct* s = d.sec("P1");
         ASSERT_TRUE(s);
         // 1234.5 cm2 and 12345000 cm4 both come to 0.12345 in SI, through 1e-4 and 1e-8.
         EXPECT_TRUE(is("Ax", s->_priPar[PP_AX], 0.12345L));
         EXPECT_TRUE(is("Ix", s->_priPar[PP_IX], 0.12345L));
         EXPECT_TRUE(is("Iy", s->_priPar[PP_IY], 3e-3L));
         EXPECT_TRUE(d.mem("1_2"));
       }},
      // JOINT x 8.00000 filling its field, then y 0 left-justified.
      {"joint.sac", with(SACS_LIT, 4, "JOINT 2    8.000000           4."),
       [](DeckScan& d) {
         const jointStruct* j = d.joi("2");
         ASSERT_TRUE(j);
         EXPECT_TRUE(is("x", j->_x, 8));
         EXPECT_TRUE(is("y", j->_y, 0));
         EXPECT_TRUE(is("z", j->_z, 4));
       }},
      // LOAD Fx 10.0000, then Fy 5 left-justified.
      {"load.sac",
       with(SACS_LIT, 13, "LOAD   2        10.00005                                    GLOB JOIN"),
       [](DeckScan& d) {
         const long double* F = joiLoad(d, "W", "2");
         ASSERT_TRUE(F);
         // Read up to the next blank, the text would be the single number 10.00005 and give no Fy.
         // By columns it is 10.0000 kN and 5 kN.
         EXPECT_TRUE(is("Fx", F[0], 10000));
         EXPECT_TRUE(is("Fy", F[1], 5000));
       }},
      // -10.25 typed one column right: the columns hold Fx -10.2 and Fy 5.
      {"oneRight.sac",
       with(SACS_LIT, 13, "LOAD   2          -10.25                                    GLOB JOIN"),
       [](DeckScan& d) {
         const long double* F = joiLoad(d, "W", "2");
         ASSERT_TRUE(F);
         EXPECT_TRUE(is("Fx", F[0], -10200));
         EXPECT_TRUE(is("Fy", F[1], 5000));
       }},
      // Fy 35 one column right: 3 in Fy's columns, the 5 in a column no field reads.
      {"fy.sac",
       with(SACS_LIT, 8,
            "GRUP COL P1                     21. 8.08    35                          7.85"),
       [](DeckScan& d) {
         const memberStruct* m = d.mem("1_2");
         ASSERT_TRUE(m);
         // The 3 left in the field is 3e7 Pa at 1e7 Pa a unit; the 35 as typed would have been
         // 3.5e8.
         EXPECT_TRUE(is("Fy", d.m()._matLst.get_rec(m->_iMat)->_Fy, 3e7L));
       }},
      // Member 1-2 in segments: 1.25 m filling the segment field, touching the density, then
      // the rest.
      {"seg.sac",
       [] {
         auto d = with(SACS_LIT, 8,
                       "GRUP COL P1                     21. 8.08 35.5"
                       "                           7.851.25");
         d.insert(d.begin() + 8,
                  "GRUP COL P1                     21. 8.08 35.5"
                  "                           7.85  0.");
         return d;
       }(),
       [](DeckScan& d) {
         // The split makes a joint 1#2 at 1.25 m from joint 1 on the way to joint 2 at z = 4. The
         // member 1#2_2 is the remaining 2.75 m.
         const jointStruct* j = d.joi("1#2");
         ASSERT_TRUE(j);
         EXPECT_TRUE(is("z", j->_z, 1.25L));
         const memberStruct* m = d.mem("1#2_2");
         ASSERT_TRUE(m);
         EXPECT_TRUE(is("density", d.m()._matLst.get_rec(m->_iMat)->_density, 7850));
       }},
      // A member moment: x 1.23456 filling its field, touching the moment -12.345.
      {"momt.sac",
       with(SACS_LIT, 13, "LOAD Y 1   2                                 1.23456-12.345 MEMB MOMT"),
       [](DeckScan& d) {
         loadingStruct* L = d.loa("W");
         ASSERT_TRUE(L);
         ASSERT_EQ(L->_memLoaLst.get_n(), 1);
         // Records count from 1, so this is the only load of the list. The Y on the card puts the
         // moment at index 1, and -12.345 kN m becomes -12345 N m.
         const memLoaStruct* r = L->_memLoaLst.get_rec(1);
         EXPECT_TRUE(is("x", r->_x0, 1.23456L));
         EXPECT_TRUE(is("My", r->_conM[1], -12345));
       }},
      // Mx 1000.00 with a digit behind it in column 45, which no field reads.
      {"gap.sac",
       with(SACS_LIT, 13, "LOAD   2                             1000.005               GLOB JOIN"),
       [](DeckScan& d) {
         const long double* F = joiLoad(d, "W", "2");
         ASSERT_TRUE(F);
         EXPECT_TRUE(is("Mx", F[3], 1e6L));
         // The stray 5 must not turn up as a My of 5000 either, nor raise Mx above 1000 kN m.
         EXPECT_TRUE(is("My", F[4], 0));
       }},
      // ROSAP 310: x 1.5 at its field's end, then y 2 left-justified.
      {"joint.sol", with(ROSAP_LIT, 2, "310 B                        1.52              4"),
       [](DeckScan& d) {
         const jointStruct* j = d.joi("B");
         ASSERT_TRUE(j);
         EXPECT_TRUE(is("x", j->_x, 1.5L));
         EXPECT_TRUE(is("y", j->_y, 2));
         EXPECT_TRUE(is("z", j->_z, 4));
         EXPECT_TRUE(d.mem("00010"));
       }},
      // NASTRAN GRID: x 2000.000 filling its field, then y 0 left-justified (mm).
      {"grid.dat", with(BULK_LIT, 5, "GRID    2               2000.0000       0."),
       [](DeckScan& d) {
         const jointStruct* j = d.joi("2");
         ASSERT_TRUE(j);
         EXPECT_TRUE(is("x", j->_x, 2));
         EXPECT_TRUE(is("y", j->_y, 0));
         EXPECT_TRUE(d.mem("1"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    DeckScan d(c.file, c.deck);
    EXPECT_TRUE(d.warnLines().empty()) << ::testing::PrintToString(d.log());
    // The flag is tested by its own bit, so other exit flags do not matter here. It is a second
    // check beside the warnings, which are looked for in the log.
    EXPECT_FALSE(get_exitFlags() & EXIT_CARD);
    // An ASSERT that fails in a check returns from that lambda only, and the loop goes on with the
    // next deck.
    c.check(d);
  }
}

// The buckling factors and the unbraced length, and a pipe's flood factor, are written, not
// read back, so no round trip sees their columns move: the writer's MEMBER and GRUP cards
// against those of a deck typed at its columns.
TEST(fullWidth, memberCardsKeepBucklingDataInItsColumns) {
  // C1 has both buckling factors and an unbraced length, B1 the factors only and C2 the length
  // only, so the cards differ in which of these fields are filled. B1 is also turned by 30
  // degrees, which fills the angle field beside them.
  DeckScan d("k.i", std::vector<std::string>{
                        "units: m",
                        "joints",
                        "  1: 0 0 0 fxyzmxyz",
                        "  2: 0 0 4",
                        "  3: 6 0 4",
                        "  4: 6 0 0 fxyzmxyz",
                        "units: MPa kg/m3",
                        "materials S: e= 210000 g= 81000 Fy= 355 dens= 7850",
                        "units: mm",
                        "sections",
                        "  P1: pipe od= 323.9 wt= 12.7",
                        "units: m deg",
                        "members",
                        "  C1: 1 2 sec= P1 mat= S ky= 0.85 kz= 1.15 lun= 2.75",
                        "  B1: 2 3 ang= 30 ky= 2.1 kz= 0.7",
                        "  C2: 4 3 lun= 4",
                    });
  const std::string out = (d.env.dir / "k.sac").string();
  ASSERT_EQ(d.m().export_model(FT_SACS, out.c_str()), 1);
  // Keeps the MEMBER and GRUP cards in file order. The blank in each prefix drops the heading
  // lines, which are the bare keyword, and the search at position 0 leaves out PGRUP. Trailing
  // blanks are cut, so only the padding at a line's end may differ.
  auto members = [](const std::vector<std::string>& lines) {
    std::vector<std::string> v;
    for (std::string l : lines) {
      if (l.rfind("MEMBER ", 0) != 0 && l.rfind("GRUP ", 0) != 0) continue;
      l.erase(l.find_last_not_of(' ') + 1);
      v.push_back(l);
    }
    return v;
  };
  const auto typed = members(readLines(std::filesystem::path(ULK_TEST_DATA) / "buckling.sac"));
  // Three members leave one GRUP card. The count also keeps two empty lists from passing as equal,
  // should the filter or the data file yield nothing.
  ASSERT_EQ(typed.size(), 4u);
  EXPECT_EQ(members(readLines(out)), typed);
}
