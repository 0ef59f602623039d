// Tests of the card field readers through every card reader: a field that holds no number (or
// one beyond what the arithmetic carries) is named at its line and column and refuses its card;
// a blank required coordinate is warned; nothing is made of the card a field refused.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "cardDeck.h"
#include "formats/cardFields.h"
#include "foundation/Global.h"
#include "model/Model.h"

namespace {

// A small SACS frame: two columns and a beam, a joint load and a member load.
std::vector<std::string> sacsDeck() {
  return {
      card({{1, "OPTIONS"}, {14, "MN"}}),  // 1
      "JOINT",                             // 2
      card(SACS_JOINT, "JOINT",
           {{JOI_NAME, "1"},
            {JOI_X, "0."},
            {JOI_Y, "0."},
            {JOI_Z, "0."},
            {JOI_FIX, "111111"}}),  // 3
      card(SACS_JOINT, "JOINT",
           {{JOI_NAME, "2"}, {JOI_X, "0."}, {JOI_Y, "0."}, {JOI_Z, "4."}}),  // 4
      card(SACS_JOINT, "JOINT",
           {{JOI_NAME, "3"}, {JOI_X, "6."}, {JOI_Y, "0."}, {JOI_Z, "4."}}),  // 5
      card(SACS_JOINT, "JOINT",
           {{JOI_NAME, "4"},
            {JOI_X, "6."},
            {JOI_Y, "0."},
            {JOI_Z, "0."},
            {JOI_FIX, "111111"}}),  // 6
      "SECT",                       // 7
      card(SACS_SECT, "SECT",
           {{SCT_NAME, "P1"}, {SCT_CODE, "TUB"}, {SCT_D1, "32.4"}, {SCT_D2, "1."}}),  // 8
      "GRUP",                                                                         // 9
      card(SACS_GRUP, "GRUP",
           {{GRP_NAME, "COL"},
            {GRP_SEC, "P1"},
            {GRP_E, "21."},
            {GRP_G, "8.08"},
            {GRP_FY, "35.5"},
            {GRP_DEN, "7.85"}}),                                                    // 10
      "MEMBER",                                                                     // 11
      card(SACS_MEMBER, "MEMBER", {{MEM_A, "1"}, {MEM_B, "2"}, {MEM_GRP, "COL"}}),  // 12
      card(SACS_MEMBER, "MEMBER",
           {{MEM_A, "2"}, {MEM_B, "3"}, {MEM_GRP, "COL"}, {MEM_BETA, "90."}}),              // 13
      card(SACS_MEMBER, "MEMBER", {{MEM_A, "4"}, {MEM_B, "3"}, {MEM_GRP, "COL"}}),          // 14
      "LOAD",                                                                               // 15
      card(SACS_LOADCN, "LOADCN", {{LCN_NAME, "W"}}),                                       // 16
      card(SACS_JOILOAD, "LOAD", {{LJ_JOINT, "2"}, {LJ_FX, "5."}, {LJ_TAG, "GLOB JOIN"}}),  // 17
      card(SACS_MEMLOAD, "LOAD",
           {{LM_DIR, "Z"},
            {LM_A, "2"},
            {LM_B, "3"},
            {LM_X, "1."},
            {LM_P1, "-3."},
            {LM_DX, "2."},
            {LM_P2, "-3."},
            {LM_AXES, "GLOB"},
            {LM_KIND, "UNIF"}}),  // 18
      "END",
  };
}

// Line n (1-based) of the deck with text put at column col, over what stood there.
std::vector<std::string> with(std::vector<std::string> deck, int n, int col, const char* text) {
  std::string& l = deck[static_cast<size_t>(n - 1)];
  const size_t c = static_cast<size_t>(col - 1), w = std::string(text).size();
  if (l.size() < c + w) l.resize(c + w, ' ');
  l.replace(c, w, text);
  return deck;
}

int nLoads(DeckScan& d) {
  const loadingStruct* w = d.loa("W");
  return w ? w->_joiLoaLst.get_n() + w->_memLoaLst.get_n() : 0;
}

}  // namespace

// Each field kind of the SACS cards with text that is no number: one warning at its line and
// column, its card refused (nothing of it in the model), and the card-refused exit flag set.
TEST(cardFields, sacsFieldsWithoutANumberRefuseTheirCard) {
  {
    DeckScan d("plain.sac", sacsDeck());
    ASSERT_TRUE(d.joi("2") && d.mem("2_3") && d.loa("W"));
    ASSERT_EQ(nLoads(d), 2);
    ASSERT_FALSE(get_exitFlags() & EXIT_CARD);
  }
  struct Case {
    int line, col;
    const char* text;
    const char* says;
    std::function<bool(DeckScan&)> lost;
  } cases[] = {
      {4, 12, "2,5", "Invalid real {2,5}", [](DeckScan& d) { return !d.joi("2"); }},
      {4, 26, "-1O.", "Invalid real {-1O.}", [](DeckScan& d) { return !d.joi("2"); }},
      {4, 26, "1e400", "Invalid real {1E400}", [](DeckScan& d) { return !d.joi("2"); }},
      {8, 50, "0x10", "Invalid real {0X10}", [](DeckScan& d) { return !d.sec("P1"); }},
      {10, 41, "35 .5", "Invalid real {35 .5}",
       [](DeckScan& d) { return !d.mod->_grpLst.get_n(); }},
      {10, 31, "2,1", "Invalid real {2,1}", [](DeckScan& d) { return !d.mod->_grpLst.get_n(); }},
      {13, 36, "9O.", "Invalid real {9O.}", [](DeckScan& d) { return !d.mem("2_3"); }},
      {17, 17, "-1e400", "Invalid real {-1E400}", [](DeckScan& d) { return nLoads(d) == 1; }},
      {18, 24, "-3,5", "Invalid real {-3,5}", [](DeckScan& d) { return nLoads(d) == 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    DeckScan d("bad.sac", with(sacsDeck(), c.line, c.col, c.text));
    EXPECT_EQ(d.lineOf(c.says), c.line);
    EXPECT_EQ(d.colOf(c.says), c.col);
    EXPECT_EQ(d.count("the card is refused"), 1);
    EXPECT_TRUE(c.lost(d));
    EXPECT_TRUE(get_exitFlags() & EXIT_CARD);
  }
}

// The same field rules in the other card readers; a blank coordinate, which the formats require,
// is warned at its column and taken as 0.
TEST(cardFields, otherReadersNameBadAndBlankCoordinates) {
  struct Case {
    const char* file;
    std::vector<std::string> deck;
    const char* says;
    int line, col;
    const char* joint;
    bool made;
  } cases[] = {
      {"bad.str",
       {"UNITI M", "JOINT",
        card(SACS_JOINT, "JOINT",
             {{JOI_NAME, "1"}, {JOI_X, "1,5"}, {JOI_Y, "0."}, {JOI_Z, "0."}, {JOI_FIX, "111111"}})},
       "Invalid real {1,5}: the card is refused",
       3,
       12,
       "1",
       false},
      {"bad.sol",
       {card(ROSAP_310, "310", {{R310_NAME, "A"}, {R310_X, "0x10"}, {R310_Y, "0"}, {R310_Z, "0"}})},
       "Invalid real {0X10}: the card is refused",
       1,
       25,
       "A",
       false},
      {"blank.sol",
       {card(ROSAP_310, "310", {{R310_NAME, "A"}, {R310_X, "1"}, {R310_Z, "0"}}),
        "990 END OF DATASET"},
       "Blank joint coordinate: 0 assumed",
       1,
       33,
       "A",
       true},
      {"blank.dat",
       {"GRID           7              1.      2.", "ENDDATA"},
       "Blank joint coordinate: 0 assumed",
       1,
       41,
       "7",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    DeckScan d(c.file, c.deck);
    EXPECT_EQ(d.lineOf(c.says), c.line);
    EXPECT_EQ(d.colOf(c.says), c.col);
    EXPECT_EQ(d.joi(c.joint) != nullptr, c.made);
    EXPECT_EQ((get_exitFlags() & EXIT_CARD) != 0, !c.made);
  }
}

// A wall too thin for the arithmetic, and a segmented member between two joints at one place:
// each refused at its card, and the scan runs to its end without the zero-division guard.
TEST(cardFields, valuesTheArithmeticCannotCarryAreRefusedAtTheirCard) {
  {
    DeckScan d("thin.sol", std::vector<std::string>{card(
                               {{1, "422"}, {5, "P1"}, {13, "P"}, {15, "273"}, {21, "1e-320"}})});
    EXPECT_EQ(d.lineOf("Section dimension at column [21..26] must be > 0"), 1);
    EXPECT_FALSE(d.sec("P1"));
  }
  {
    // A group's own pipe, its wall 1e-320 cm.
    auto deck = with(with(with(sacsDeck(), 10, 10, "  "), 10, 18, "32.4"), 10, 24, "1e-320");
    DeckScan d("thin.sac", deck);
    EXPECT_EQ(d.lineOf("GRUP: Missing OD,WT spec"), 10);
    EXPECT_FALSE(d.mem("1_2"));
  }
  std::vector<std::string> deck = sacsDeck();
  deck.insert(
      deck.begin() + 6,
      card(SACS_JOINT, "JOINT", {{JOI_NAME, "5"}, {JOI_X, "0."}, {JOI_Y, "0."}, {JOI_Z, "4."}}));
  // Two segments by fractions of the length.
  deck.insert(deck.begin() + 11, card(SACS_GRUP, "GRUP",
                                      {{GRP_NAME, "SEG"},
                                       {GRP_SEC, "P1"},
                                       {GRP_E, "21."},
                                       {GRP_G, "8.08"},
                                       {GRP_FY, "35.5"},
                                       {GRP_DEN, "7.85"},
                                       {GRP_SEG, ".5"}}));
  deck.insert(deck.begin() + 12, card(SACS_GRUP, "GRUP",
                                      {{GRP_NAME, "SEG"},
                                       {GRP_SEC, "P1"},
                                       {GRP_E, "21."},
                                       {GRP_G, "8.08"},
                                       {GRP_FY, "35.5"},
                                       {GRP_DEN, "7.85"},
                                       {GRP_SEG, ".5"}}));
  deck.insert(deck.begin() + 17,
              card(SACS_MEMBER, "MEMBER", {{MEM_A, "2"}, {MEM_B, "5"}, {MEM_GRP, "SEG"}}));
  DeckScan d("same.sac", deck);
  EXPECT_EQ(d.lineOf("Zero-length member {2_5}"), 18);
  EXPECT_FALSE(d.mem("2_5#2") || d.mem("2_2#2"));
  EXPECT_FALSE(get_exitFlags() & EXIT_ZERODIV);
  EXPECT_TRUE(d.mem("2_3")) << "the scan went on";
}

// The card rules at their limits, each case one card of the small frame changed: a value just
// beyond 1e100, a concentrated load half a metre past its member's end, a segmented member to
// a joint that does not exist. Each is refused at its line and column and flags the run; a
// load within a millimetre of the end is the rounding of the card's numbers and is read.
TEST(cardFields, cardRulesHoldAtTheirLimits) {
  // A field refused flags the run itself, whatever its reader makes of the card.
  {
    clr_exitFlags();
    const int n0 = get_nBadField();
    long double v = 7;
    EXPECT_EQ(rd_real("JOINT 2    2,5", 12, 18, &v, 0, RULE_NONE, 0, 1), 0);
    EXPECT_EQ(get_nBadField(), n0 + 1);
    EXPECT_TRUE(get_exitFlags() & EXIT_CARD);
    clr_exitFlags();
  }
  auto conc = [](const char* x) {
    return card({{1, "LOAD"},
                 {6, "Z"},
                 {8, "2"},
                 {12, "3"},
                 {17, x},
                 {24, "-3."},
                 {61, "GLOB"},
                 {66, "CONC"}});
  };
  auto segmented = [](const char* to) {
    std::vector<std::string> deck = sacsDeck();
    for (int k = 0; k < 2; ++k)
      deck.insert(deck.begin() + 10, card({{1, "GRUP"},
                                           {6, "SEG"},
                                           {10, "P1"},
                                           {31, "21."},
                                           {36, "8.08"},
                                           {41, "35.5"},
                                           {72, "7.85"},
                                           {77, ".5"}}));
    deck.insert(deck.begin() + 16, card({{1, "MEMBER"}, {8, "1"}, {12, to}, {17, "SEG"}}));
    return deck;
  };
  auto withLine = [](std::vector<std::string> deck, int n, const std::string& l) {
    deck[static_cast<size_t>(n - 1)] = l;
    return deck;
  };
  struct Case {
    const char* name;
    std::vector<std::string> deck;
    const char* says;  // null: read without a refusal
    int line, col;
    std::function<bool(DeckScan&)> ok;  // what the model holds
  } cases[] = {
      {"big.sac", with(sacsDeck(), 17, 17, "1.E101"), "Invalid real {1.E101}", 17, 17,
       [](DeckScan& d) { return nLoads(d) == 1; }},
      {"huge.sac", with(sacsDeck(), 18, 24, "1.E150"), "Invalid real {1.E150}", 18, 24,
       [](DeckScan& d) { return nLoads(d) == 1; }},
      {"past.sac", withLine(sacsDeck(), 18, conc("6.5")), "Load outside member {2_3}", 18, 17,
       [](DeckScan& d) { return nLoads(d) == 1; }},
      {"end.sac", withLine(sacsDeck(), 18, conc("6.0005")), nullptr, 0, 0,
       [](DeckScan& d) {
         const loadingStruct* w = d.loa("W");
         return w && w->_memLoaLst.get_n() == 1 &&
                std::fabs(static_cast<double>(w->_memLoaLst.get_rec(1)->_x0) - 6.0) < 1e-12;
       }},
      {"seg.sac", segmented("4"), nullptr, 0, 0,
       [](DeckScan& d) { return d.mem("1_1#2") != nullptr; }},
      {"segjoint.sac", segmented("9"), "Unknown joint(s)", 17, 36,
       [](DeckScan& d) { return !d.mem("1_1#2") && !d.mem("1_9"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DeckScan d(c.name, c.deck);
    EXPECT_TRUE(c.ok(d));
    EXPECT_EQ((get_exitFlags() & EXIT_CARD) != 0, c.says != nullptr);
    if (!c.says) continue;
    EXPECT_EQ(d.lineOf(c.says), c.line);
    EXPECT_EQ(d.colOf(c.says), c.col);
  }
}

// A card table whose fields overlap, run backwards, are empty or pass column 81 is refused: a
// field typed over its neighbour would pass every round trip of the writer and the reader.
TEST(cardCol, tablesOfFieldsOutOfOrderAreRefused) {
  constexpr cardCol inOrder[] = {{"a", 1, 4, ""}, {"b", 5, 8, ""}, {"c", 10, 81, ""}};
  constexpr cardCol overlap[] = {{"a", 1, 5, ""}, {"b", 5, 8, ""}};
  constexpr cardCol backwards[] = {{"a", 10, 12, ""}, {"b", 5, 8, ""}};
  constexpr cardCol empty[] = {{"a", 7, 6, ""}};
  constexpr cardCol wide[] = {{"a", 75, 82, ""}};
  EXPECT_TRUE(cols_inOrder(inOrder));
  EXPECT_FALSE(cols_inOrder(overlap));
  EXPECT_FALSE(cols_inOrder(backwards));
  EXPECT_FALSE(cols_inOrder(empty));
  EXPECT_FALSE(cols_inOrder(wide));
}
