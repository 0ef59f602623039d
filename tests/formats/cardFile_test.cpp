// Tests of the card frame on damaged decks: a byte-order mark, a misspelt or missing unit card,
// a NUL byte, a nameless LOADCN and member loads off their member; each said at its line, and
// nothing read as another model.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cardDeck.h"
#include "foundation/Global.h"
#include "model/Model.h"

namespace {

// A 4 m column fixed at its foot, in the units of the first line; its load cards after it.
std::vector<std::string> columnDeck(const std::string& first, std::vector<std::string> loads = {}) {
  std::vector<std::string> d = {
      first,
      "JOINT",
      card(SACS_JOINT, "JOINT",
           {{JOI_NAME, "1"}, {JOI_X, "0."}, {JOI_Y, "0."}, {JOI_Z, "0."}, {JOI_FIX, "111111"}}),
      card(SACS_JOINT, "JOINT", {{JOI_NAME, "2"}, {JOI_X, "0."}, {JOI_Y, "0."}, {JOI_Z, "4."}}),
      "SECT",
      card(SACS_SECT, "SECT",
           {{SCT_NAME, "P1"}, {SCT_CODE, "TUB"}, {SCT_D1, "32.4"}, {SCT_D2, "1."}}),
      "GRUP",
      card(SACS_GRUP, "GRUP",
           {{GRP_NAME, "COL"},
            {GRP_SEC, "P1"},
            {GRP_E, "21."},
            {GRP_G, "8.08"},
            {GRP_FY, "35.5"},
            {GRP_DEN, "7.85"}}),
      "MEMBER",
      card(SACS_MEMBER, "MEMBER", {{MEM_A, "1"}, {MEM_B, "2"}, {MEM_GRP, "COL"}}),
      "LOAD",
      card(SACS_LOADCN, "LOADCN", {{LCN_NAME, "W"}}),
  };
  d.insert(d.end(), loads.begin(), loads.end());
  d.push_back("END");
  return d;
}

const std::string OPTIONS_MN = card({{1, "OPTIONS"}, {14, "MN"}});
const std::string BOM = "\xEF\xBB\xBF";

// A distributed member load on 1_2 (4 m) from x over dx, -3 kN/m in Z.
std::string unif(const char* x, const char* dx) {
  return card(SACS_MEMLOAD, "LOAD",
              {{LM_DIR, "Z"},
               {LM_A, "1"},
               {LM_B, "2"},
               {LM_X, x},
               {LM_P1, "-3."},
               {LM_DX, dx},
               {LM_P2, "-3."},
               {LM_AXES, "GLOB"},
               {LM_KIND, "UNIF"}});
}

}  // namespace

// The unit card decides every number of the deck: a byte-order mark before it changes nothing;
// a misspelt, missing or unknown one is said at line 1 with the units assumed, and the run
// counts as one that replaced input (a batch run's exit 4).
TEST(cardFile, unitCardIsReadOrItsLossSaidAtLineOne) {
  const long double E_MN = 2.1e11L;  // 21 in 1000 kN/cm2
  struct Case {
    const char* name;
    std::string first;
    long double E;
    const char* says;  // at line 1, or empty
  } cases[] = {
      {"plain.sac", OPTIONS_MN, E_MN, ""},
      {"bom.sac", BOM + OPTIONS_MN, E_MN, ""},
      {"misspelt.sac", card({{1, "OPTINS"}, {14, "MN"}}), 21,
       "Missing unit card {OPTIONS}: SI units assumed"},
      {"transposed.sac", card({{1, "OPTOINS"}, {14, "MN"}}), 21,
       "Missing unit card {OPTIONS}: SI units assumed"},
      {"missing.sac", "* no options", 21, "Missing unit card {OPTIONS}: SI units assumed"},
      {"lower.sac", card({{1, "OPTIONS"}, {14, "mn"}}), 21, "Unknown units {mn}: SI units assumed"},
      {"blank.sac", card({{1, "OPTIONS"}, {41, "PT"}}), 21, "perhaps Strucad file? SI units assumed"},
      {"bom.str", BOM + "UNITI M", 21 * GRAVITY * 1e10L, ""},
      {"lower.str", "UNITI s", 21, "Unknown units {s}: SI units assumed"},
      {"misspelt.str", "UNTII M", 21, "Missing unit card {UNITI}: SI units assumed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DeckScan d(c.name, columnDeck(c.first));
    materialStruct* m = d.mod->_matLst.get_n() ? d.mod->_matLst.get_rec(1) : nullptr;
    ASSERT_TRUE(m);
    EXPECT_NEAR(static_cast<double>(m->_E), static_cast<double>(c.E), 1e-3 * c.E);
    if (c.says[0])
      EXPECT_EQ(d.lineOf(c.says), 1);
    else
      EXPECT_EQ(d.warnLines().size(), 0u) << d.log().back();
    EXPECT_EQ((get_exitFlags() & EXIT_CARD) != 0, c.says[0] != 0);
  }
  // The misspelt card is a warning of its own, at its line; the modulus and yield stress read
  // in the wrong units are said at their group card.
  DeckScan d("misspelt.sac", columnDeck(card({{1, "OPTINS"}, {14, "MN"}})));
  EXPECT_EQ(d.lineOf("Card {OPTINS} not read"), 1);
  EXPECT_EQ(d.warnLines(), (std::vector<int>{1, 1, 8, 8}));
}

// A NUL byte cuts a card line short: the card is not read and the error names where the text
// was lost; a LOADCN without its name is warned at its own line, not at its load cards.
TEST(cardFile, cutCardsAreNamedAtTheirLine) {
  {
    std::vector<std::string> deck = columnDeck(OPTIONS_MN);
    deck[9] = std::string("MEMBER 1   2", 12) + '\0' + "    COL";
    DeckScan d("nul.sac", deck);
    EXPECT_EQ(d.lineOf("NUL byte in the line"), 10);
    EXPECT_FALSE(d.mem("1_2"));
    EXPECT_TRUE(get_exitFlags() & EXIT_CARD);
  }
  {
    std::vector<std::string> deck = columnDeck(OPTIONS_MN, {unif("0.", "4.")});
    deck[11] = "LOADCN";
    DeckScan d("noname.sac", deck);
    EXPECT_EQ(d.lineOf("LOADCN without its name"), 12);
    EXPECT_FALSE(d.loa("W"));
    EXPECT_TRUE(get_exitFlags() & EXIT_CARD);
  }
}

// A NUL byte in a card's first column leaves a line that reads as blank: the error still names
// it, and the card it held counts as refused, in every card format.
TEST(cardFile, cardsEmptiedByANulByteAreNamedAtTheirLine) {
  struct Case {
    const char* file;
    std::vector<std::string> deck;
    int line;
    const char* joint;
  } cases[] = {
      {"nul.sac", columnDeck(OPTIONS_MN), 4, "2"},
      {"nul.sol",
       {card(ROSAP_310, "310", {{R310_NAME, "A"}, {R310_X, "0"}, {R310_Y, "0"}, {R310_Z, "0"}}),
        card(ROSAP_310, "310", {{R310_NAME, "B"}, {R310_X, "0"}, {R310_Y, "0"}, {R310_Z, "4"}})},
       2,
       "B"},
      {"nul.dat",
       {"BEGIN BULK", "GRID    1               0.      0.      0.",
        "GRID    2               0.      0.      4.", "ENDDATA"},
       3,
       "2"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string& l = c.deck[static_cast<size_t>(c.line - 1)];
    l.insert(l.begin(), '\0');
    DeckScan d(c.file, c.deck);
    EXPECT_EQ(d.lineOf("NUL byte in the line"), c.line);
    EXPECT_FALSE(d.joi(c.joint));
    EXPECT_TRUE(get_exitFlags() & EXIT_CARD);
  }
}

// A card out of its block is not read: a load or joint lost so counts as a refused card (the
// batch run's exit 4), and so does an options card that asks for reports; a bare OPTIONS line,
// which holds nothing, does not.
TEST(cardFile, cardsOutOfTheirBlockCountAsRefused) {
  struct Case {
    const char* file;
    std::string first;  // the deck's first card
    int at;             // the 1-based line the card is put at (none when empty)
    std::string card;
    const char* says;
    bool refused;
  } cases[] = {
      {"load.sac", OPTIONS_MN, 11, unif("0.", "4."), "Load card outside a LOADCN run, not read",
       true},
      {"joint.sac", OPTIONS_MN, 11, card(SACS_JOINT, "JOINT", {{JOI_NAME, "3"}, {JOI_X, "1."}}),
       "Card {JOINT} outside its block, not read", true},
      {"options.str", "UNITI M", 1, "OPTIONS", "Card {OPTION} outside its block, not read", false},
      {"option.str", "UNITI M", 1, card(SACS_OPTIONS, "OPTION", {{OPT_REP + 1, "PT"}}),
       "Card {OPTION} outside its block, not read", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::vector<std::string> deck = columnDeck(c.first);
    if (!c.card.empty()) deck.insert(deck.begin() + c.at - 1, c.card);
    DeckScan d(c.file, deck);
    EXPECT_EQ(d.lineOf(c.says), c.at);
    EXPECT_EQ((get_exitFlags() & EXIT_CARD) != 0, c.refused);
    EXPECT_TRUE(d.mem("1_2")) << "the deck around it is read";
  }
}

// A card cut to its bare name reads like its block's header: inside its block, where no header
// can stand, it is a lost card said at its line (exit 4); a header where it belongs says nothing.
TEST(cardFile, cardsCutToTheirNameAreNamedAtTheirLine) {
  struct Case {
    const char* file;
    int at;            // the 1-based line cut to its name, or put in when insert (0: none)
    const char* name;  // what is left of it
    bool insert;
    const char* lost;  // the joint or member lost, or empty
    int loads;         // member loads left in W
    std::vector<int> warns;
  } cases[] = {
      {"plain.sac", 0, "", false, "", 2, {}},
      // The member on the joint lost, and the loads on that member, are said at their lines.
      {"joint.sac", 4, "JOINT", false, "2", 0, {4, 10, 13, 14}},
      {"firstJoint.sac", 3, "JOINT", false, "1", 0, {3, 10}},
      {"member.sac", 10, "MEMBER", false, "1_2", 0, {10, 13, 14}},
      {"load.sac", 14, "LOAD", false, "", 1, {14}},
      // It ends the loading's run of cards: the card after it is said as well.
      {"firstLoad.sac", 13, "LOAD", false, "", 0, {13, 14}},
      // A load header repeated before the first loading, or inside one.
      {"header.sac", 12, "LOAD", true, "", 2, {12}},
      {"inLoading.sac", 14, "LOAD", true, "", 1, {14, 15}},
      // Comment lines between a header and its cards change nothing.
      {"comment.sac", 3, "* joints", true, "", 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::vector<std::string> deck = columnDeck(OPTIONS_MN, {unif("0.", "4."), unif("1.", "2.")});
    if (c.insert) {
      deck.insert(deck.begin() + c.at - 1, c.name);
    } else if (c.at) {
      deck[static_cast<size_t>(c.at - 1)] = c.name;
    }
    DeckScan d(c.file, deck);
    EXPECT_EQ(d.warnLines(), c.warns) << d.log().back();
    EXPECT_EQ((get_exitFlags() & EXIT_CARD) != 0, !c.warns.empty());
    if (!c.warns.empty()) {
      EXPECT_EQ(d.lineOf("Card {" + std::string(c.name) + "} without its data inside its block"),
                c.at);
    }
    if (c.lost[0]) {
      EXPECT_FALSE(d.joi(c.lost) || d.mem(c.lost));
    }
    const loadingStruct* w = d.loa("W");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->_memLoaLst.get_n(), c.loads);
  }
}

// A distributed load that starts past the member's end is refused at its line; one that runs
// past the end is cut there, its sign and place kept.
TEST(cardFile, memberLoadsOffTheirMemberAreRefusedOrCut) {
  struct Case {
    const char* x;
    const char* dx;
    bool made;
    double x0, len;
  } cases[] = {
      {"1.", "2.", true, 1, 2},
      {"3.", "5.", true, 3, 1},  // cut at the end
      {"100.", "2.", false, 0, 0},
      {"4.", "", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.x) + " " + c.dx);
    DeckScan d("load.sac", columnDeck(OPTIONS_MN, {unif(c.x, c.dx)}));
    const loadingStruct* w = d.loa("W");
    ASSERT_TRUE(w);
    ASSERT_EQ(w->_memLoaLst.get_n(), c.made ? 1 : 0);
    if (!c.made) {
      EXPECT_EQ(d.lineOf("Load outside member {1_2}"), 13);
      EXPECT_TRUE(get_exitFlags() & EXIT_CARD);
      continue;
    }
    const memLoaStruct* r = w->_memLoaLst.get_rec(1);
    EXPECT_NEAR(static_cast<double>(r->_x0), c.x0, 1e-12);
    EXPECT_NEAR(static_cast<double>(r->_dx), c.len, 1e-12);
    // Stored in the member's axes: global Z runs along the column's x.
    EXPECT_NEAR(static_cast<double>(r->_disFA[0]), -3000, 1e-9) << "never reversed";
    EXPECT_NEAR(static_cast<double>(r->_disFB[0]), -3000, 1e-9);
  }
}

// Card lines that a plain reading turns into another model: a card typed one column in (a
// comment by the column-1 rule), a dimension or coordinate the arithmetic cannot carry. Each
// is said at its line and column, its card not read, and the run counts as one that dropped
// input.
TEST(cardFile, damagedCardLinesAreSaidAtTheirColumnAndCountAsDropped) {
  using Deck = std::vector<std::string>;
  auto at = [](Deck d, int line, std::string l) {
    d[static_cast<size_t>(line - 1)] = std::move(l);
    return d;
  };
  const Deck plain = columnDeck(OPTIONS_MN);
  const std::string wf = card(
      SACS_SECT, "SECT",
      {{SCT_NAME, "P1"}, {SCT_CODE, "WF"}, {SCT_D2, "1.5"}, {SCT_D3, "30.0"}, {SCT_D4, "1.0"}});
  auto wfWidth = [&](const char* w) {
    std::string l = wf;
    l.replace(49, std::strlen(w), w);
    return at(plain, 6, l);
  };
  struct Case {
    const char* name;
    Deck deck;
    const char* says;
    int line, col;
    const char* lost;  // the member that is not made, or empty
    int loads;         // joint and member loads left in W (-1: a model with errors has no W)
  } cases[] = {
      {"member.sac", at(plain, 10, " " + plain[9]), "Indented card {MEMBER} not read", 10, 2, "1_2",
       0},
      {"tabMember.sac", at(plain, 10, "\t" + plain[9]), "Indented card {MEMBER} not read", 10, 9,
       "1_2", 0},
      {"load.sac", columnDeck(OPTIONS_MN, {"  " + unif("0.", "4.")}),
       "Indented card {LOAD} not read", 13, 3, "", 0},
      {"joint.str", at(columnDeck("UNITI M"), 4, " " + plain[3]), "Indented card {JOINT} not read",
       4, 2, "1_2", 0},
      {"width0.sac", wfWidth(" 0.0"), "missing or invalid data for {wflange}", 6, 50, "1_2", -1},
      {"widthMinus0.sac", wfWidth("  -0"), "missing or invalid data for {wflange}", 6, 50, "1_2",
       -1},
      {"wall.sac",
       at(plain, 6,
          card(SACS_SECT, "SECT",
               {{SCT_NAME, "P1"}, {SCT_CODE, "TUB"}, {SCT_D1, "32.4"}, {SCT_D2, "1e-30"}})),
       "is below 1e-06 m: the card is refused", 6, 56, "1_2", -1},
      {"grupWall.sac",
       at(plain, 8,
          card(SACS_GRUP, "GRUP",
               {{GRP_NAME, "COL"},
                {GRP_OD, "32.4"},
                {GRP_WT, "1.E-30"},
                {GRP_E, "21."},
                {GRP_G, "8.08"},
                {GRP_FY, "35.5"},
                {GRP_DEN, "7.85"}})),
       "is below 1e-06 m: the card is refused", 8, 24, "1_2", 0},
      {"far.sac",
       at(plain, 4,
          card(SACS_JOINT, "JOINT",
               {{JOI_NAME, "2"}, {JOI_X, "0."}, {JOI_Y, "0."}, {JOI_Z, "1.E99"}})),
       "coordinate 1e+99 m lies beyond 1e+08 m, the joint is refused", 4, 26, "1_2", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DeckScan d(c.name, c.deck);
    EXPECT_EQ(d.lineOf(c.says), c.line) << ::testing::PrintToString(d.log());
    EXPECT_EQ(d.colOf(c.says), c.col);
    EXPECT_TRUE(get_exitFlags() & EXIT_CARD);
    EXPECT_FALSE(get_exitFlags() & EXIT_ZERODIV);
    if (c.lost[0]) {
      EXPECT_FALSE(d.mem(c.lost));
    }
    if (c.loads < 0) continue;
    const loadingStruct* w = d.loa("W");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->_joiLoaLst.get_n() + w->_memLoaLst.get_n(), c.loads);
  }
  // The same cards typed as the columns want are read as they stand.
  {
    DeckScan d("fz.sac", columnDeck(OPTIONS_MN, {card({{1, "LOAD"}, {8, "2"}, {32, "-10.25"},
                                                       {61, "GLOB JOIN"}})}));
    EXPECT_EQ(d.warnLines().size(), 0u) << ::testing::PrintToString(d.log());
    const loadingStruct* w = d.loa("W");
    ASSERT_TRUE(w && w->_joiLoaLst.get_n() == 1);
    EXPECT_NEAR(static_cast<double>(w->_joiLoaLst.get_rec(1)->_F[2]), -10250, 1e-9);
    EXPECT_NEAR(static_cast<double>(w->_joiLoaLst.get_rec(1)->_F[3]), 0, 1e-9);
  }
  DeckScan d("wf.sac", wfWidth("20.0"));
  EXPECT_EQ(d.warnLines().size(), 0u) << ::testing::PrintToString(d.log());
  EXPECT_FALSE(get_exitFlags() & EXIT_CARD);
  EXPECT_TRUE(d.mem("1_2"));
}

// A card typed one column in is a comment by the column-1 rule of every card format: a ROSAP
// member, a bulk-data grid after a record that is read or one that is not. Said at its line
// and column as not read, and counted as dropped input; notes that begin with a blank stay
// comments.
TEST(cardFile, indentedCardsOfEveryFormatAreNamedAtTheirLine) {
  const std::string j1 =
      card(ROSAP_310, "310", {{R310_NAME, "A"}, {R310_X, "0"}, {R310_Y, "0"}, {R310_Z, "0"}});
  const std::string j2 =
      card(ROSAP_310, "310", {{R310_NAME, "B"}, {R310_X, "0"}, {R310_Y, "0"}, {R310_Z, "4"}});
  const std::string mat = card(ROSAP_421, "421", {{R421_NAME, "ST"}});
  const std::string sec = card(
      ROSAP_422, "422", {{R422_NAME, "P1"}, {R422_SHAPE, "P"}, {R422_D1, "273"}, {R422_D2, "8"}});
  const std::string mem = card(
      ROSAP_424, "424",
      {{R424_NAME, "00010"}, {R424_A, "A"}, {R424_B, "B"}, {R424_MAT, "ST"}, {R424_SEC, "P1"}});
  const std::string g2 = "GRID    2               0.      0.      4.";
  struct Case {
    const char* file;
    std::vector<std::string> deck;
    const char* says;  // empty: nothing said
    int line, col;
    const char* lostJoi;
    const char* lostMem;
  } cases[] = {
      {"plain.sol", {j1, j2, mat, sec, mem, "990 END OF DATASET"}, "", 0, 0, "", ""},
      {"note.sol", {j1, j2, mat, sec, "  members follow", mem, "990 END OF DATASET"}, "", 0, 0,
       "", ""},
      {"member.sol", {j1, j2, mat, sec, " " + mem}, "Indented card {424} not read", 5, 2, "",
       "00010"},
      {"afterRead.dat", {"BEGIN BULK", "GRID    1               0.      0.      0.", "  " + g2,
                         "ENDDATA"},
       "Indented record {GRID} not read", 3, 3, "2", ""},
      {"afterUnread.dat", {"BEGIN BULK", "GRID    1               0.      0.      0.",
                           "CBAR    1       1       1       2", " " + g2, "ENDDATA"},
       "Indented record {GRID} not read", 4, 2, "2", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    DeckScan d(c.file, c.deck);
    if (c.lostJoi[0]) {
      EXPECT_FALSE(d.joi(c.lostJoi));
    }
    if (c.lostMem[0]) {
      EXPECT_FALSE(d.mem(c.lostMem));
    }
    if (!c.says[0]) {
      EXPECT_EQ(d.count("ndented"), 0);
      EXPECT_FALSE(get_exitFlags() & EXIT_CARD);
      EXPECT_TRUE(d.mem("00010"));
      continue;
    }
    EXPECT_EQ(d.lineOf(c.says), c.line) << ::testing::PrintToString(d.log());
    EXPECT_EQ(d.colOf(c.says), c.col);
    EXPECT_TRUE(get_exitFlags() & EXIT_CARD);
  }
}

// Every name no reader knows is said once, at its first line, however many there are; each
// such line counts as dropped input. The names are kept in a set: a list searched per line
// made a deck of noise take time with the square of its names.
TEST(cardFile, unknownCardNamesAreSaidOncePerName) {
  std::vector<std::string> deck = columnDeck(OPTIONS_MN);
  const size_t end = deck.size() - 1;  // before END
  std::vector<std::string> noise;
  // Fewer names than the log's limit of warnings, each on many lines.
  for (int i = 0; i < 3000; ++i) noise.push_back("X" + std::to_string(i % 400) + " 1 2 3");
  noise.push_back("LAOD   2             5.");
  noise.push_back("load   2             5.");
  noise.push_back("GRU COL");
  deck.insert(deck.begin() + static_cast<long>(end), noise.begin(), noise.end());
  DeckScan d("noise.sac", deck);
  EXPECT_EQ(d.count("} not read"), 403);
  EXPECT_EQ(d.lineOf("Card {X399} not read"), 13 + 399);
  for (const char* nm : {"LAOD", "load", "GRU"})
    EXPECT_EQ(d.count(std::string("Card {") + nm + "} not read"), 1) << nm;
  EXPECT_TRUE(get_exitFlags() & EXIT_CARD);
  EXPECT_TRUE(d.mem("1_2")) << "the deck around the noise is read";
}
