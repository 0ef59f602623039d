// Tests of the ROSAP reader: joints in both forms, materials with their defaults and a used
// name, beam sections, members, and every card it refuses or does not read, at its line.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "cardDeck.h"
#include "model/Model.h"

namespace {

std::vector<std::string> frameDeck() {
  return {
      card(ROSAP_310, "310", {{R310_NAME, "N1"}, {R310_X, "1.5"}, {R310_Y, "2"}, {R310_Z, "3"}}),
      card(ROSAP_310, "310", {{R310_NAME, "N2"}, {R310_X, "4"}}),  // empty y and z: 0
      card(ROSAP_310OFS, "310",
           {{R310O_NAME, "N3"}, {R310O_CODE, "YDI"}, {R310_REF, "N1"}, {R310_DIST, "2.5"}}),
      card(ROSAP_310OFS, "310",
           {{R310O_NAME, "N4"}, {R310O_CODE, "DIY"}, {R310_REF, "N1"}, {R310_DIST, "9"}}),
      "",
      card(ROSAP_421, "421",
           {{R421_NAME, "ST"}, {R421_NU, "0.25"}, {R421_FY, "355"}}),  // empty E and density
      card(ROSAP_421, "421", {{R421_NAME, "ST"}, {R421_E, "200000"}, {R421_RHO, "7800"}}),
      card(ROSAP_421, "421", {{R421_NAME, "ST"}, {R421_E, "190000"}, {R421_CHK, "100.0"}}),
      card(ROSAP_422, "422",
           {{R422_NAME, "P1"}, {R422_SHAPE, "P"}, {R422_D1, "273"}, {R422_D2, "8"}}),
      card(ROSAP_422, "422",
           {{R422_NAME, "W1"},
            {R422_SHAPE, "I"},
            {R422_D1, "300"},
            {R422_D2, "7.1"},
            {R422_D3, "150"},
            {R422_D4, "10.7"}}),
      card(ROSAP_424, "424",
           {{R424_NAME, "00010"},
            {R424_A, "N1"},
            {R424_B, "N2"},
            {R424_MAT, "ST"},
            {R424_SEC, "P1"}}),
      card(ROSAP_424, "424",
           {{R424_NAME, "00020"},
            {R424_A, "N2"},
            {R424_B, "N3"},
            {R424_MAT, "ST"},
            {R424_SEC, "W1"}}),
  };
}

// The model of frameDeck, scanned into d.
void expect_frameModel(DeckScan& d) {
  Model& m = d.m();
  ASSERT_EQ(m._joiLst.get_n(), 4);
  struct {
    const char* name;
    double x, y, z;
  } joints[] = {{"N1", 1.5, 2, 3}, {"N2", 4, 0, 0}, {"N3", 1.5, 4.5, 3}, {"N4", 1.5, 2, 3}};
  for (auto& j : joints) {
    jointStruct* r = d.joi(j.name);
    ASSERT_TRUE(r) << j.name;
    EXPECT_NEAR(static_cast<double>(r->_x), j.x, 1e-12) << j.name;
    EXPECT_NEAR(static_cast<double>(r->_y), j.y, 1e-12) << j.name;
    EXPECT_NEAR(static_cast<double>(r->_z), j.z, 1e-12) << j.name;
  }
  EXPECT_EQ(d.lineOf("unknown code"), 4);
  // A name used again with other values keeps the first card's material, said at each card
  // that is lost; empty fields take their defaults.
  EXPECT_EQ(d.count("Duplicate material {ST}, ignored"), 2);
  EXPECT_TRUE(get_exitFlags() & EXIT_CARD);
  struct {
    const char* name;
    double E, nu, rho, Fy;
  } mats[] = {{"ST", 2.1e11, 0.25, 7849, 355e6}};
  ASSERT_EQ(m._matLst.get_n(), 1);
  for (auto& t : mats) {
    materialStruct* r = d.mat(t.name);
    ASSERT_TRUE(r) << t.name;
    EXPECT_NEAR(static_cast<double>(r->_E), t.E, 1) << t.name;
    EXPECT_NEAR(static_cast<double>(r->_nu), t.nu, 1e-12) << t.name;
    EXPECT_NEAR(static_cast<double>(r->_density), t.rho, 1e-9) << t.name;
    EXPECT_NEAR(static_cast<double>(r->_Fy), t.Fy, 1e-3) << t.name;
    EXPECT_NEAR(static_cast<double>(r->_G), t.E / 2 / (1 + t.nu), 1) << t.name;
  }
  secProStruct* p = d.sec("P1");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->_type, SEC_PIPE);
  EXPECT_NEAR(static_cast<double>(p->_pipBlk._od), 0.273, 1e-15);
  EXPECT_NEAR(static_cast<double>(p->_pipBlk._wt), 0.008, 1e-15);
  secProStruct* w = d.sec("W1");
  ASSERT_TRUE(w);
  EXPECT_EQ(w->_type, SEC_WFLANGE);
  EXPECT_NEAR(static_cast<double>(w->_wflBlk._d), 0.3, 1e-15);
  EXPECT_NEAR(static_cast<double>(w->_wflBlk._tw), 0.0071, 1e-15);
  EXPECT_NEAR(static_cast<double>(w->_wflBlk._bf2), 0.15, 1e-15);
  EXPECT_NEAR(static_cast<double>(w->_wflBlk._tf2), 0.0107, 1e-15);
  EXPECT_GT(w->_priPar[PP_IY] + w->_priPar[PP_IZ], 0) << "properties computed";
  ASSERT_EQ(m._memLst.get_n(), 2);
  memberStruct* b = d.mem("00020");
  ASSERT_TRUE(b);
  EXPECT_STREQ(b->_sJoi[0], "N2");
  EXPECT_STREQ(b->_sJoi[1], "N3");
  EXPECT_STREQ(m._matLst.get_name(b->_iMat), "ST");
  EXPECT_STREQ(m._secProLst.get_name(b->_iSecPro), "W1");
}

}  // namespace

// The deck built from the card tables, and the same cards typed at their columns in a file: a
// field moved in a table moves the built deck, the reader and the writer with it, not the file.
TEST(scan_rosap, frameDeckGivesItsModel) {
  {
    SCOPED_TRACE("deck of the card tables");
    DeckScan d("frame.sol", frameDeck());
    expect_frameModel(d);
  }
  SCOPED_TRACE("frame.sol of the test data");
  DeckScan d("frame.sol", std::filesystem::path(ULK_TEST_DATA) / "frame.sol");
  expect_frameModel(d);
}

// Each faulty card is refused with its report at its line; the cards that are not read say so
// once per line; nothing else is reported about any line.
TEST(scan_rosap, refusedAndUnreadCardsAreNamedAtTheirLines) {
  std::vector<std::string> deck = {
      card(ROSAP_310, "310", {{R310_NAME, "A"}}),                   // 1
      card(ROSAP_310, "310", {{R310_NAME, "B"}, {R310_X, "1.x"}}),  // 2
      card(ROSAP_310OFS, "310",
           {{R310O_NAME, "C"}, {R310O_CODE, "XDI"}, {R310_REF, "A"}, {R310_DIST, "d"}}),  // 3
      card(ROSAP_310, "310", {{R310_NAME, "D"}, {R310_CODE, "ZDI"}, {R310_X, "A"}}),      // 4
      card(ROSAP_310OFS, "310",
           {{R310O_NAME, "E"}, {R310O_CODE, "XDI"}, {R310_REF, "Q"}, {R310_DIST, "1"}}),  // 5
      card(ROSAP_310, "310", {{R310_NAME, "A"}, {R310_X, "9"}}),                          // 6
      card(ROSAP_421, "421", {{R421_NAME, "S1"}, {R421_E, "2.1e5x"}}),                    // 7
      card(ROSAP_421, "421", {{R421_NAME, "S2"}, {R421_CHK, "chk"}}),                     // 8
      card(ROSAP_421, "421", {{R421_NAME, "S3"}, {R421_RHO, "-1"}}),                      // 9
      card(ROSAP_422, "422", {{R422_NAME, "C1"}, {R422_SHAPE, "C"}, {R422_D1, "100"}}),   // 10
      card(ROSAP_422, "422", {{R422_NAME, "P0"}, {R422_SHAPE, "P"}, {R422_D1, "100"}}),   // 11
      card(ROSAP_424, "424",
           {{R424_NAME, "00010"},
            {R424_A, "A"},
            {R424_B, "A"},
            {R424_MAT, "S9"},
            {R424_SEC, "P0"}}),  // 12
      card(ROSAP_431, "431",
           {{R431_NUM, "00010"}, {R431_JOINT, "A"}, {R431_KIND, "D"}, {R431_AXIS, "A"}}),  // 13
      card(ROSAP_431, "431",
           {{R431_NUM, "00020"}, {R431_JOINT, "A"}, {R431_KIND, "R"}, {R431_AXIS, "A"}}),  // 14
      card(ROSAP_451, "451", {{R451_NAME, "PL"}}),                                         // 15
      card(ROSAP_452, "452", {{R452_NAME, "T1"}}),                                         // 16
      card(ROSAP_453, "453", {{R453_NUM, "000A"}}),                                        // 17
      card({{1, "700"}, {5, "1000 DEAD LOAD"}}),                                           // 18
      card({{1, "800"}, {5, "1 COMBINED"}}),                                               // 19
  };
  DeckScan d("faults.sol", deck);
  struct {
    const char* text;
    int line;
  } want[] = {
      {"Invalid real {1.X}: the card is refused", 2},
      {"Unrecognized ROSAP joint data {310 C", 3},
      {"Unrecognized ROSAP joint data {310 D", 4},
      {"Referring to unknown joint {Q}, data ignored", 5},
      {"Duplicate joint {A}, ignored", 6},
      {"Invalid real {2.1E5X}", 7},
      {"Invalid real {CHK}", 8},
      {"Value {-1}< 0 at column [25..32]", 9},
      {"ROSAP beam section type {C} not implemented", 10},
      {"Unknown material {S9}", 12},
      // The cards the reader does not read, once per card with their number, at the first.
      {"Card {431} not read (supports): 2 in the file", 13},
      {"Card {451} not read (plate materials): 1 in the file", 15},
      {"Card {452} not read (plate sections): 1 in the file", 16},
      {"Card {453} not read (plates): 1 in the file", 17},
      {"Card {700} not read (loads): 1 in the file", 18},
      {"Card {800} not read (load combinations): 1 in the file", 19},
  };
  for (auto& w : want) EXPECT_EQ(d.lineOf(w.text), w.line) << w.text;
  EXPECT_EQ(d.count("Card {431} not read"), 1) << "once for both cards";
  EXPECT_TRUE(get_exitFlags() & EXIT_CARD);
  EXPECT_EQ(d.count("ROSAP material card refused"), 3);
  // The pipe without its wall thickness: a missing real at its column.
  EXPECT_EQ(d.lineOf("missing real"), 11);
  Model& m = d.m();
  EXPECT_EQ(m._joiLst.get_n(), 1) << "only A; no joint placed at 0,0,0 for want of data";
  EXPECT_EQ(m._matLst.get_n(), 0);
  EXPECT_EQ(m._secProLst.get_n(), 0);
  EXPECT_EQ(m._memLst.get_n(), 0);
}

// A pipe the section arithmetic cannot carry (its ring's area would be 0 or below what the
// properties may divide by) is refused at its card and column, before the zero-division guard;
// a thin pipe it can carry is read.
TEST(scan_rosap, pipesTooThinForTheArithmeticAreRefusedAtTheirField) {
  struct {
    const char *od, *wt, *says;
    int col;
  } cases[] = {
      {"273", "1e-50", "Section dimension at column [21..26] must be > 1e-47 mm", 21},
      {"1e-50", "1e-51", "Section dimension at column [15..20] must be > 1e-47 mm", 15},
      // A wall below the last digit of the diameter: the bore is the diameter.
      {"273", "1e-18", "Pipe wall at column [21..26] too thin for its diameter", 21},
      {"273", "1e-10", nullptr, 0},
      {"1e-44", "1e-45", nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.od) + " x " + c.wt);
    std::vector<std::string> deck = frameDeck();
    deck[8] = card(ROSAP_422, "422",
                   {{R422_NAME, "P1"}, {R422_SHAPE, "P"}, {R422_D1, c.od}, {R422_D2, c.wt}});
    DeckScan d("thin.sol", deck);
    EXPECT_FALSE(get_exitFlags() & EXIT_ZERODIV);
    if (!c.says) {
      EXPECT_TRUE(d.sec("P1"));
      EXPECT_TRUE(d.mem("00010"));
      continue;
    }
    EXPECT_EQ(d.lineOf(c.says), 9);
    EXPECT_EQ(d.colOf(c.says), c.col);
    EXPECT_FALSE(d.sec("P1"));
    EXPECT_TRUE(get_exitFlags() & EXIT_CARD);
  }
}

// A card cut to its bare code (its fields all missing) is a card, not a header line to pass
// over: a member line cut that way is reported at its line and flags the model as refused.
TEST(scan_rosap, bareCardCodeIsReportedAtItsLine) {
  const char* codes[] = {"310", "421", "422", "424"};
  for (const char* code : codes) {
    std::vector<std::string> deck = frameDeck();
    int at = 0;
    for (std::size_t i = 0; i < deck.size(); ++i)
      if (deck[i].compare(0, 3, code) == 0) at = static_cast<int>(i) + 1;
    deck.insert(deck.begin() + at - 1, code);  // before the code's last card
    DeckScan d("bare.sol", deck);
    EXPECT_EQ(d.lineOf("missing a name on postion [5.."), at) << code;
    EXPECT_TRUE(get_exitFlags() & EXIT_CARD) << code;
    EXPECT_EQ(d.m()._memLst.get_n(), 2) << code << ": the cards around it are read";
  }
}

// Whatever a card holds, the scan ends and the process goes on.
TEST(scan_rosap, garbageNeverStopsTheScan) {
  std::mt19937 rng(15);
  const char* nums[] = {"310", "421", "422", "424", "431", "451",
                        "452", "453", "700", "810", "999"};
  const std::string chars = " .+-eE0123456789XDIYZPIC_nainf";
  // First: the cards of a kind are read in their first block.
  std::vector<std::string> deck = {card(ROSAP_310, "310", {{R310_NAME, "I"}, {R310_X, "inf"}})};
  for (int i = 0; i < 400; ++i) {
    std::string l = nums[rng() % 11];
    size_t n = rng() % 90;
    while (l.size() < n) l += chars[rng() % chars.size()];
    deck.push_back(l);
  }
  DeckScan d("junk.sol", deck);
  EXPECT_FALSE(d.m().get_moreLines());
  EXPECT_GE(d.count("Invalid real {INF}: the card is refused"), 1);
  EXPECT_FALSE(d.joi("I")) << "no joint at infinity";
}
