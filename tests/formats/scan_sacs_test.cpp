// Tests of the SACS and StruCAD3D reader: the card order and its warnings, the model cards, the
// load cards and the faults a card may carry, each reported at its line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../support/logWatch.h"
#include "../support/tmpEnv.h"
#include "analysis/Solver.h"
#include "formats/cardFile.h"
#include "formats/sacsCards.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"

namespace fs = std::filesystem;

namespace {

// A card file scanned the way the scan driver does it; the log from before the scan on.
struct CardScan {
  std::unique_ptr<Model> mod;
  Model& m;
  int log0;
  explicit CardScan(const std::string& file)
      : mod(std::make_unique<Model>(const_cast<char*>(keep(file)), nullptr, 0,
                                    get_fileType(file.c_str()))),
        m(*mod) {
    set_curModel(&m);
    m.reset();
    log0 = Msg.get_numLin();
    Msg.set_fileNme(m.get_inpNme());
    m.highLight_syntax();
    while (m.get_moreLines() && get_exitFlags() < EXIT_MEMORY) m.scan();
  }
  ~CardScan() { set_curModel(nullptr); }
  static const char* keep(const std::string& s) {
    static char buf[PATH_LEN];
    mystrcpy(buf, s.c_str(), PATH_LEN);
    return buf;
  }
  std::vector<std::string> log() const { return logSince(log0); }
};

}  // namespace

namespace {

// A deck of the test data, copied into a fresh folder (the scan trims the document's lines).
struct Deck {
  TmpEnv env{"ulk_sacs"};
  std::string path;
  explicit Deck(const char* name, const char* as = nullptr) {
    path = (env.dir / (as ? as : name)).string();
    fs::copy_file(fs::path(ULK_TEST_DATA) / name, path);
  }
};

// The 1-based input line that the report holding text names, -1 when no report holds it, -2
// when more than one does.
int lineOf(const std::vector<std::string>& log, const std::string& text) {
  int found = -1;
  for (size_t i = 1; i < log.size(); ++i) {
    if (log[i].find(text) == std::string::npos) continue;
    if (found != -1) return -2;
    const std::string& pre = log[i - 1];
    size_t p = pre.find(".sac ");
    found = p == std::string::npos ? 0 : std::atoi(pre.c_str() + p + 5);
  }
  return found;
}

const memLoaStruct* memLoa(Model& m, int iLoa, const char* mem) {
  dynList<memLoaStruct>& L = m._loaLst.get_rec(iLoa)->_memLoaLst;
  int k = L.find(const_cast<char*>(mem));
  return k ? L.get_rec(k) : nullptr;
}

}  // namespace

TEST(scan_sacs, portalDeckGivesItsModel) {
  Deck d("portal.sac");
  CardScan s(d.path);
  Model& m = s.m;
  EXPECT_EQ(m._unitSys, 1);
  ASSERT_EQ(m._joiLst.get_n(), 8);  // six joints and two made by the segmented beam
  auto joi = [&](const char* n) { return m._joiLst.get_rec(m._joiLst.find(const_cast<char*>(n))); };
  EXPECT_EQ(joi("1")->_fix, 63);
  EXPECT_EQ(joi("2")->_fix, 0) << "no fixity carried over from the card before";
  EXPECT_EQ(joi("4")->_fix, 7);
  EXPECT_NEAR(static_cast<double>(joi("2")->_z), 5.2, 1e-12) << "main part m, fine part cm";
  // Segments 3, rest, 3 of the 12 m beam 2-3.
  EXPECT_NEAR(static_cast<double>(joi("2#2")->_x), 3.0, 1e-12);
  EXPECT_NEAR(static_cast<double>(joi("2#3")->_x), 9.0, 1e-12);
  auto mem = [&](const char* n) {
    int i = m._memLst.find(const_cast<char*>(n));
    EXPECT_GT(i, 0) << n;
    return m._memLst.get_rec(i ? i : 1);
  };
  EXPECT_STREQ(mem("2#2_2#3")->_sSecPro, "PR");
  EXPECT_STREQ(mem("2_2#2")->_sSecPro, "W1");
  EXPECT_STREQ(mem("4_3")->_sSecPro, "cone001");
  EXPECT_EQ(mem("4_3")->_relB, 48);
  EXPECT_EQ(mem("5_6")->_relA, 48);
  EXPECT_NEAR(static_cast<double>(mem("2_2#2")->_ang), PI / 2, 1e-12);
  EXPECT_NEAR(static_cast<double>(mem("3_5")->_ofsGlbA.z), -0.002, 1e-15);
  EXPECT_NEAR(static_cast<double>(mem("3_5")->_ofsGlbB.z), 0.001, 1e-15);
  EXPECT_EQ(mem("P1")->_nJoi, 4);
  EXPECT_NEAR(static_cast<double>(mem("P1")->_plaThk), 0.012, 1e-15);
  // Sections in SI: the pipe in cm, the prismatic areas in cm2 (also the shear areas).
  const secProStruct* pr = m._secProLst.get_rec(m._secProLst.find(const_cast<char*>("PR")));
  EXPECT_NEAR(static_cast<double>(pr->_priPar[PP_AX]), 0.012, 1e-15);
  EXPECT_NEAR(static_cast<double>(pr->_priPar[PP_IY]), 3e-4, 1e-15);
  EXPECT_NEAR(static_cast<double>(pr->_priPar[PP_AY]), 0.006, 1e-15);
  EXPECT_NEAR(static_cast<double>(pr->_priPar[PP_AZ]), 0.005, 1e-15);
  // Every dimension field of the deck's SECT cards, in cm: a field read off its columns takes
  // a neighbour's digits.
  auto sec = [&](const char* n) { return m._secProLst.get_rec(m._secProLst.find(n)); };
  EXPECT_NEAR(static_cast<double>(sec("P1")->_pipBlk._od), 0.40, 1e-15);
  EXPECT_NEAR(static_cast<double>(sec("P1")->_pipBlk._wt), 0.012, 1e-15);
  const secWfl& w1 = sec("W1")->_wflBlk;
  const long double w1Dims[] = {w1._bf, w1._tf, w1._d, w1._tw, w1._r};
  const double w1Want[] = {0.30, 0.019, 0.30, 0.011, 0.027};
  for (int k = 0; k < 5; ++k)
    EXPECT_NEAR(static_cast<double>(w1Dims[k]), w1Want[k], 1e-15) << "W1 D" << k + 1;
  const materialStruct* mt = m._matLst.get_rec(1);
  EXPECT_NEAR(static_cast<double>(mt->_E), 2.1e11, 1);
  EXPECT_NEAR(static_cast<double>(mt->_Fy), 3.55e8, 1);
  EXPECT_NEAR(static_cast<double>(mt->_density), 7850, 1e-9);
  // Loads in kN and m: the point load on the chain lands once, on the segment that holds 8 m.
  ASSERT_EQ(m._loaLst.get_n(), 2);
  ASSERT_EQ(m._loaLst.get_rec(1)->_joiLoaLst.get_n(), 1);
  const joiLoaStruct* jl = m._loaLst.get_rec(1)->_joiLoaLst.get_rec(1);
  EXPECT_NEAR(static_cast<double>(jl->_F[0]), 10000, 1e-9);
  EXPECT_NEAR(static_cast<double>(jl->_F[2]), -5000, 1e-9);
  EXPECT_NEAR(static_cast<double>(jl->_F[5]), 2000, 1e-9);
  const memLoaStruct* c = memLoa(m, 1, "2#2_2#3");
  ASSERT_TRUE(c);
  EXPECT_NEAR(static_cast<double>(c->_x0), 5.0, 1e-12);
  EXPECT_FALSE(memLoa(m, 1, "2_2#2"));
  EXPECT_FALSE(memLoa(m, 1, "2#3_3"));
  EXPECT_TRUE(memLoa(m, 1, "5_6")) << "6-5 found as the member 5_6";
  // Joint 2 has segments, but none runs to 6: the member 6_2, reversed.
  const memLoaStruct* r = memLoa(m, 1, "6_2");
  ASSERT_TRUE(r);
  EXPECT_NEAR(static_cast<double>(r->_x0), 3.0, 1e-12);
  // The cone group after the segmented one is a group of one segment.
  EXPECT_EQ(m._grpLst.get_rec(m._grpLst.find(const_cast<char*>("CN")))->_nSegm, 1);
  EXPECT_EQ(m._loaLst.get_rec(2)->_memLoaLst.get_n(), 8) << "dead weight on every beam";
}

// The offsets line after a MEMBER card is read by its columns as every card is: a tab in it is
// expanded and said at its column, and the offsets come where the expanded line holds them.
TEST(scan_sacs, tabInTheOffsetsLineIsSaidAndReadExpanded) {
  std::string text;
  {
    std::ifstream in(fs::path(ULK_TEST_DATA) / "portal.sac", std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const std::string from = "MEMBER OFFSET   ";
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, from.size(), "MEMBER OFFSET\t");
  TmpEnv env("ulk_sacs_tab");
  CardScan s(env.write("portal.sac", text));
  const std::vector<std::string> log = s.log();
  EXPECT_EQ(lineOf(log, "Tab at column 14 expanded to column 16"), 28);
  const int i = s.m._memLst.find(const_cast<char*>("3_5"));
  ASSERT_GT(i, 0);
  EXPECT_NEAR(static_cast<double>(s.m._memLst.get_rec(i)->_ofsGlbA.z), -0.002, 1e-15);
  EXPECT_NEAR(static_cast<double>(s.m._memLst.get_rec(i)->_ofsGlbB.z), 0.001, 1e-15);
}

TEST(scan_sacs, oneFaultPerCardKindOneMessageAtItsLine) {
  Deck d("faults.sac");
  CardScan s(d.path);
  auto log = s.log();
  struct {
    const char* text;
    int line;
  } want[] = {
      {"Unknown units", 2},
      {"Permanent settlement NOT implemented", 5},
      {"Unknown section type 8{ZZZ}", 9},
      // The units lost at line 2 show in the material.
      {"Modulus of elasticity 21 Pa far outside", 11},
      {"Yield stress 35.5 Pa far outside", 11},
      {"GRUP: Missing OD,WT spec", 12},
      {"Card {JOINT} outside its block, not read", 13},
      {"Missing PGRUP name or thickness", 15},
      {"Unknown group {XX}", 18},
      {"Plate {P1} with 2 joints, not made", 20},
      {"Load card outside a LOADCN run, not read", 21},
      {"Unknown joint for load", 24},
      {"Uknown member load type", 25},
      {"Assumed gravity in -Z dir", 27},
      {"Wave LOAD not implemented", 28},
  };
  for (auto& w : want) EXPECT_EQ(lineOf(log, w.text), w.line) << w.text;
  // And no report about any other line.
  for (const std::string& l : log) {
    size_t p = l.find("faults.sac ");
    if (p == std::string::npos) continue;
    int n = std::atoi(l.c_str() + p + 11);
    int fault = 0;
    for (auto& w : want) fault |= w.line == n;
    EXPECT_TRUE(fault) << l;
  }
  // Nothing else is lost.
  Model& m = s.m;
  EXPECT_EQ(m._joiLst.get_n(), 2);
  EXPECT_EQ(m._secProLst.get_n(), 1);
  EXPECT_EQ(m._grpLst.get_n(), 1);
  EXPECT_EQ(m._memLst.get_n(), 1);
  ASSERT_EQ(m._loaLst.get_n(), 1);
  // The UNIF load and the dead weight, merged on the one member.
  EXPECT_GE(m._loaLst.get_rec(1)->_memLoaLst.get_n(), 1);
}

TEST(scan_sacs, loadCardsStayWithTheirLoading) {
  Deck d("loadcn.sac");
  CardScan s(d.path);
  Model& m = s.m;
  ASSERT_EQ(m._loaLst.get_n(), 2);
  const loadingStruct* A = m._loaLst.get_rec(m._loaLst.find(const_cast<char*>("A")));
  const loadingStruct* B = m._loaLst.get_rec(m._loaLst.find(const_cast<char*>("B")));
  // Both joint loads of A (the comment line between them ends nothing), the member load of the
  // repeated LOADCN A in A too, never in B.
  ASSERT_EQ(A->_joiLoaLst.get_n(), 1);
  EXPECT_NEAR(static_cast<double>(A->_joiLoaLst.get_rec(1)->_F[0]), 1000, 1e-9);
  EXPECT_NEAR(static_cast<double>(A->_joiLoaLst.get_rec(1)->_F[1]), 2000, 1e-9);
  EXPECT_EQ(A->_memLoaLst.get_n(), 1);
  ASSERT_EQ(B->_joiLoaLst.get_n(), 1);
  EXPECT_NEAR(static_cast<double>(B->_joiLoaLst.get_rec(1)->_F[2]), 3000, 1e-9);
  EXPECT_EQ(B->_memLoaLst.get_n(), 0);
  // B's LOADLB, its title from column 11 on.
  EXPECT_STREQ(B->_title, "Wind from north");
  EXPECT_STRNE(A->_title, "Wind from north");
}

// The loads of a segmented member are placed once along its chain: the end rotation is that of
// one simply supported 12 m beam, P a b (L + b) / (6 E I L) plus q's share.
TEST(scan_sacs, segmentedMemberCarriesItsLoadsOnce) {
  Deck d("segments.sac");
  CardScan s(d.path);
  Model& m = s.m;
  ASSERT_EQ(m._memLst.get_n(), 3);
  ASSERT_EQ(m.solve(), 1);
  long double dis[6];
  ASSERT_TRUE(m.get_joiDis(m._joiLst.find(const_cast<char*>("A")), dis));
  const long double E = m._matLst.get_rec(1)->_E;
  const long double I = m._secProLst.get_rec(1)->_priPar[PP_IY];
  const long double L = 12, P = 8000, a = 4, b = 8;
  long double th = P * a * b * (L + b) / (6 * E * I * L);
  // The uniform load of 1 kN/m from 2 m to 10 m: symmetric, so it adds q c (3 L^2 - c^2)/(48 EI)
  // with c = 8 m its length (Roark, simple beam, uniform load over the middle part).
  const long double q = 1000, c = 8;
  th += q * c * (3 * L * L - c * c) / (48 * E * I);
  EXPECT_NEAR(static_cast<double>(std::fabs(dis[4])), static_cast<double>(th),
              static_cast<double>(th) * 1e-6);
}

TEST(scan_sacs, englishUnitsConvertLengthsOnce) {
  Deck d("english.sac");
  CardScan s(d.path);
  Model& m = s.m;
  EXPECT_EQ(m._unitSys, 3);
  auto x = [&](const char* n) {
    int i = m._joiLst.find(const_cast<char*>(n));
    EXPECT_GT(i, 0) << n;
    return static_cast<double>(i ? m._joiLst.get_rec(i)->_x : -1);
  };
  auto y = [&](const char* n) {
    int i = m._joiLst.find(const_cast<char*>(n));
    return static_cast<double>(i ? m._joiLst.get_rec(i)->_y : -1);
  };
  EXPECT_NEAR(x("B"), 9.144, 1e-12);
  EXPECT_NEAR(y("C"), 10 * 0.3048 + 6 * 0.0254, 1e-12) << "main part feet, fine part inches";
  EXPECT_NEAR(x("A#2"), 1.524, 1e-12);
  EXPECT_NEAR(x("A#3"), 7.620, 1e-12);
  // Fractions have no unit: a quarter of the member B-C.
  EXPECT_NEAR(y("B#2"), 0.25 * y("C"), 1e-12);
  // The load cards in kips, as the model cards in feet and inches.
  ASSERT_EQ(m._loaLst.get_n(), 1);
  const dynList<joiLoaStruct>& J = m._loaLst.get_rec(1)->_joiLoaLst;
  ASSERT_EQ(J.get_n(), 2);
  EXPECT_NEAR(static_cast<double>(J.get_rec(1)->_F[0]), 4448.2224, 1e-9);
}

// A segment card of a segmented group renamed gives fewer segments: the messages name the
// GRUP card's line, where the fault stands, not the member's.
TEST(scan_sacs, segmentCardsLostAreSaidAtTheirGroup) {
  struct Case {
    int line;             // the 1-based GRUP card of english.sac renamed (0: none)
    const char* to;       // its new group name
    const char* says;     // the message, or empty
    int at;               // the line it names
    bool refused;         // a segment card dropped: exit 4
    const char* kept;     // a joint of the other, whole group's segments
  } cases[] = {
      {0, "", "", 0, false, "B#2"},
      {10, "GX", "GRUP {GX} between the segment cards of {G1}", 10, true, "B#2"},
      {13, "GX", "GRUP {GX} between the segment cards of {G2}", 13, true, "A#2"},
      // The last fraction lost: the rest no longer sum to one.
      {14, "GY", "Sum fractions not 1.0", 12, false, "B#2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Deck d("english.sac");
    std::vector<std::string> lines;
    {
      std::ifstream in(d.path);
      for (std::string l; std::getline(in, l);) lines.push_back(l);
    }
    if (c.line) lines[static_cast<size_t>(c.line - 1)].replace(5, 2, c.to);
    {
      std::ofstream out(d.path, std::ios::trunc);
      for (const std::string& l : lines) out << l << "\n";
    }
    CardScan s(d.path);
    for (const char* t : {"between the segment cards", "Sum fractions not 1.0"}) {
      if (!c.says[0] || !std::strstr(c.says, t)) {
        EXPECT_EQ(lineOf(s.log(), t), -1) << t;
      }
    }
    if (c.says[0]) {
      EXPECT_EQ(lineOf(s.log(), c.says), c.at);
    }
    EXPECT_EQ((get_exitFlags() & EXIT_CARD) != 0, c.refused);
    EXPECT_GT(s.m._joiLst.find(const_cast<char*>(c.kept)), 0);
  }
}

namespace {

struct Fld {
  int c1, c2;
  const char* txt;
};

// A card line: the name, then each text right-aligned to end in its last column.
std::string card(const char* name, std::initializer_list<Fld> f) {
  std::string s(90, ' ');
  s.replace(0, std::strlen(name), name);
  for (const Fld& x : f) {
    size_t n = std::strlen(x.txt);
    s.replace(static_cast<size_t>(x.c2) - n, n, x.txt);
  }
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// A name left-aligned from column c, or from the first column of field f.
Fld at(int c, const char* t) { return {c, c + static_cast<int>(std::strlen(t)) - 1, t}; }
Fld at(const cardCol& f, const char* t) { return at(f.c1, t); }
// A number right-aligned in field f.
Fld in(const cardCol& f, const char* t) { return {f.c1, f.c2, t}; }

std::string joint(const char* n, const char* x, const char* z, const char* fix = "") {
  const cardCol* J = SACS_JOINT;
  return card("JOINT", {at(J[JOI_NAME], n), in(J[JOI_X], x), in(J[JOI_Y], "0."), in(J[JOI_Z], z),
                        at(J[JOI_FIX], fix)});
}

std::string grup(const char* n, const char* sec, const char* mark = " ") {
  const cardCol* G = SACS_GRUP;
  return card("GRUP", {at(G[GRP_NAME], n), in(G[GRP_MARK], mark), at(G[GRP_SEC], sec),
                       in(G[GRP_E], "21."), in(G[GRP_G], "8.08"), in(G[GRP_DEN], "7.85")});
}

// Two joints, a tube and its group: the frame of the small decks below.
std::string frame2(const std::string& more) {
  return "JOINT\r\n" + joint("1", "0.", "0.", "111111") + "\r\n" + joint("2", "4.", "0.") +
         "\r\nSECT\r\n" +
         card("SECT", {at(SACS_SECT[SCT_NAME], "P1"), at(SACS_SECT[SCT_CODE], "TUB"),
                       in(SACS_SECT[SCT_D1], "0.4"), in(SACS_SECT[SCT_D2], "0.01")}) +
         "\r\nGRUP\r\n" + grup("G1", "P1") + "\r\n" + more;
}

}  // namespace

// Faults mended against what a plain reading of the cards would do, each on a small deck.
TEST(scan_sacs, cardFaultsAreReportedAndNothingLeaksIntoTheNextCard) {
  struct Case {
    const char* name;
    std::string text;
    void (*check)(Model& m, const std::vector<std::string>& log);
  } cases[] = {
      {"offsetsOfARefusedMember",
       frame2("MEMBER\r\n" +
              card("MEMBER", {in(SACS_MEMBER[MEM_OFS], "1"), at(SACS_MEMBER[MEM_A], "1"),
                              at(SACS_MEMBER[MEM_B], "2"), at(SACS_MEMBER[MEM_GRP], "XX")}) +
              "\r\n" + card("MEMBER OFFSET", {in(SACS_MEMOFS[OFS_AZ], "-20.")}) + "\r\nEND\r\n"),
       [](Model& m, const std::vector<std::string>& log) {
         EXPECT_EQ(m._memLst.get_n(), 0);
         EXPECT_EQ(countIn(log, "Unknown group"), 1) << "the offset line is no member card";
         EXPECT_EQ(countIn(log, "Offsets of a member that was not made, ignored"), 1);
       }},
      {"offsetsFlaggedOnTheLastCard",
       frame2("MEMBER\r\n" +
              card("MEMBER", {in(SACS_MEMBER[MEM_OFS], "2"), at(SACS_MEMBER[MEM_A], "1"),
                              at(SACS_MEMBER[MEM_B], "2"), at(SACS_MEMBER[MEM_GRP], "G1")}) +
              "\r\n"),
       [](Model& m, const std::vector<std::string>& log) {
         ASSERT_EQ(m._memLst.get_n(), 1);
         EXPECT_EQ(m._memLst.get_rec(1)->_ofsFlg, 0);
         EXPECT_EQ(countIn(log, "Missing offsets after member card"), 1);
       }},
      {"offsetsAreNotInTheAnalysis",
       frame2("MEMBER\r\n" +
              card("MEMBER", {in(SACS_MEMBER[MEM_OFS], "1"), at(SACS_MEMBER[MEM_A], "1"),
                              at(SACS_MEMBER[MEM_B], "2"), at(SACS_MEMBER[MEM_GRP], "G1")}) +
              "\r\n" + card("MEMBER OFFSET", {in(SACS_MEMOFS[OFS_AZ], "0.1")}) + "\r\nLOAD\r\n" +
              card("LOADCN", {at(SACS_LOADCN[LCN_NAME], "1")}) + "\r\n" +
              card("LOAD", {at(SACS_JOILOAD[LJ_JOINT], "2"), in(SACS_JOILOAD[LJ_FZ], "1."),
                            at(SACS_JOILOAD[LJ_TAG], "GLOB JOIN")}) +
              "\r\nEND\r\n"),
       [](Model& m, const std::vector<std::string>&) {
         ASSERT_EQ(m._memLst.get_n(), 1);
         EXPECT_NEAR(static_cast<double>(m._memLst.get_rec(1)->_ofsGlbA.z), 0.1, 1e-15);
         int n0 = logCount("1 member has end offsets: not in the analysis");
         ASSERT_EQ(m.solve(), 1);
         EXPECT_EQ(logCount("1 member has end offsets: not in the analysis"), n0 + 1);
       }},
      {"nothingInTheOrder",
       card("LDOPT", {at(SACS_LDOPT[LDO_NF], "NF")}) + "\r\n" +
           card("LOAD", {at(SACS_JOILOAD[LJ_JOINT], "2"), in(SACS_JOILOAD[LJ_FX], "1."),
                         at(SACS_JOILOAD[LJ_TAG], "GLOB JOIN")}) +
           "\r\nEND\r\n",
       [](Model& m, const std::vector<std::string>& log) {
         EXPECT_EQ(m.idxOrdr.nelm(), 0);
         EXPECT_EQ(countIn(log, "Load card outside a LOADCN run, not read"), 1);
         // The load options hold nothing of the model: passed over without a word.
         EXPECT_EQ(countIn(log, "LDOPT"), 0);
       }},
      {"offsetsOfASegmentedMember",
       "JOINT\r\n" + joint("1", "0.", "0.", "111111") + "\r\n" + joint("2", "4.", "0.") +
           "\r\nSECT\r\n" +
           card("SECT", {at(SACS_SECT[SCT_NAME], "P1"), at(SACS_SECT[SCT_CODE], "TUB"),
                         in(SACS_SECT[SCT_D1], "0.4"), in(SACS_SECT[SCT_D2], "0.01")}) +
           "\r\nGRUP\r\n" +
           card("GRUP", {at(SACS_GRUP[GRP_NAME], "G1"), at(SACS_GRUP[GRP_SEC], "P1"),
                         in(SACS_GRUP[GRP_SEG], ".5")}) +
           "\r\n" +
           card("GRUP", {at(SACS_GRUP[GRP_NAME], "G1"), at(SACS_GRUP[GRP_SEC], "P1"),
                         in(SACS_GRUP[GRP_SEG], ".5")}) +
           "\r\nMEMBER\r\n" +
           card("MEMBER", {in(SACS_MEMBER[MEM_OFS], "1"), at(SACS_MEMBER[MEM_A], "1"),
                           at(SACS_MEMBER[MEM_B], "2"), at(SACS_MEMBER[MEM_GRP], "G1")}) +
           "\r\n" +
           card("MEMBER OFFSET", {in(SACS_MEMOFS[OFS_AX], "0.1"), in(SACS_MEMOFS[OFS_BZ], "0.2")}) +
           "\r\nEND\r\n",
       [](Model& m, const std::vector<std::string>&) {
         ASSERT_EQ(m._memLst.get_n(), 2);
         const memberStruct *a = m._memLst.get_rec(1), *b = m._memLst.get_rec(2);
         EXPECT_STREQ(a->_name, "1_1#2");
         EXPECT_NEAR(static_cast<double>(a->_ofsGlbA.x), 0.1, 1e-15);
         EXPECT_NEAR(static_cast<double>(a->_ofsGlbB.z), 0.0, 1e-15);
         EXPECT_NEAR(static_cast<double>(b->_ofsGlbA.x), 0.0, 1e-15);
         EXPECT_NEAR(static_cast<double>(b->_ofsGlbB.z), 0.2, 1e-15);
       }},
      {"tubeAfterConeIsNoCone",
       "SECT\r\n" +
           card("SECT", {at(SACS_SECT[SCT_NAME], "C1"), at(SACS_SECT[SCT_CODE], "CON"),
                         in(SACS_SECT[SCT_D1], "40."), in(SACS_SECT[SCT_D2], "1."),
                         in(SACS_SECT[SCT_D3], "30.")}) +
           "\r\n" +
           card("SECT", {at(SACS_SECT[SCT_NAME], "T1"), at(SACS_SECT[SCT_CODE], "TUB"),
                         in(SACS_SECT[SCT_D1], "20."), in(SACS_SECT[SCT_D2], "1.")}) +
           "\r\nEND\r\n",
       [](Model& m, const std::vector<std::string>&) {
         ASSERT_EQ(m._secProLst.get_n(), 4);
         const secProStruct* t = m._secProLst.get_rec(m._secProLst.find(const_cast<char*>("T1")));
         EXPECT_EQ(t->_type, SEC_PIPE);
         EXPECT_EQ(t->_iSecA, 0);
         const secProStruct* c = m._secProLst.get_rec(m._secProLst.find(const_cast<char*>("C1")));
         EXPECT_EQ(c->_type, SEC_CONE | SEC_PIPE);
         EXPECT_STREQ(c->_sSecB, "C1_E");
       }},
      {"plateOfAnUnknownGroup",
       frame2(joint("3", "4.", "4.") + "\r\nPLATE\r\n" +
              card("PLATE", {at(SACS_PLATE[PLA_NAME], "P1"), at(SACS_PLATE[PLA_J1], "1"),
                             at(SACS_PLATE[PLA_J2], "2"), at(SACS_PLATE[PLA_J3], "3"),
                             at(SACS_PLATE[PLA_GRP], "ZZ")}) +
              "\r\nEND\r\n"),
       [](Model& m, const std::vector<std::string>& log) {
         EXPECT_EQ(m._memLst.get_n(), 0);
         EXPECT_EQ(countIn(log, "Unknown group {ZZ}"), 1);
       }},
      {"waveWithoutLoading",
       frame2("LOAD\r\n" + card("LOADCN", {at(12, "X")}) + "\r\n" +
              card("WAVE", {at(SACS_WAVE[WV_THEORY], "AIRY"), in(SACS_WAVE[WV_HEIGHT], "10.")}) +
              "\r\nEND\r\n"),
       [](Model& m, const std::vector<std::string>& log) {
         EXPECT_EQ(m._loaLst.get_n(), 0);
         EXPECT_EQ(countIn(log, "WAVE card without a loading: no wave"), 1);
       }},
      {"loadOnTheReversedMember",
       frame2("MEMBER\r\n" +
              card("MEMBER", {at(SACS_MEMBER[MEM_A], "1"), at(SACS_MEMBER[MEM_B], "2"),
                              at(SACS_MEMBER[MEM_GRP], "G1")}) +
              "\r\nLOAD\r\n" + card("LOADCN", {at(SACS_LOADCN[LCN_NAME], "1")}) + "\r\n" +
              card("LOAD", {in(SACS_MEMLOAD[LM_DIR], "Z"), at(SACS_MEMLOAD[LM_A], "2"),
                            at(SACS_MEMLOAD[LM_B], "1"), in(SACS_MEMLOAD[LM_X], "1."),
                            in(SACS_MEMLOAD[LM_P1], "-2."), in(SACS_MEMLOAD[LM_DX], "2."),
                            in(SACS_MEMLOAD[LM_P2], "-4."), at(SACS_MEMLOAD[LM_AXES], "GLOB"),
                            at(SACS_MEMLOAD[LM_KIND], "UNIF")}) +
              "\r\nEND\r\n"),
       [](Model& m, const std::vector<std::string>&) {
         ASSERT_EQ(m._loaLst.get_n(), 1);
         ASSERT_EQ(m._loaLst.get_rec(1)->_memLoaLst.get_n(), 1);
         const memLoaStruct* r = m._loaLst.get_rec(1)->_memLoaLst.get_rec(1);
         EXPECT_NEAR(static_cast<double>(r->_x0), 1.0, 1e-12) << "4 - 1 - 2";
         EXPECT_NEAR(static_cast<double>(r->_dx), 2.0, 1e-12);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TmpEnv env("ulk_sacs");
    std::string p = env.write("deck.sac", c.text);
    CardScan s(p);
    c.check(s.m, s.log());
  }
}

// The processing order: kind after kind, each LOADCN card with its load cards in file order;
// comment lines and a bare DEAD inside a run end nothing, LCOMB ends the run and comes later.
// A plate's thickness below 0 is said and the group's taken in its place: input replaced, so
// counted; a blank or 0 asks for the group's and is no loss.
TEST(scan_sacs, plateThicknessBelowZeroCounts) {
  const struct {
    const char* thk;
    long double taken;  // m
    bool counted;
  } cases[] = {
      {"", 0.012L, false}, {"0.", 0.012L, false}, {"0.8", 0.008L, false}, {"-0.8", 0.012L, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.thk);
    const std::string deck =
        card("OPTIONS", {at(SACS_OPTIONS[OPT_UNITS], "MN")}) + "\r\nJOINT\r\n" +
        joint("1", "0.", "0.", "111111") + "\r\n" + joint("2", "4.", "0.") + "\r\n" +
        joint("3", "4.", "4.") + "\r\nPGRUP\r\n" +
        card("PGRUP", {at(SACS_PGRUP[PGR_NAME], "PL1"), in(SACS_PGRUP[PGR_THK], "1.2")}) +
        "\r\nPLATE\r\n" +
        card("PLATE", {at(SACS_PLATE[PLA_NAME], "P1"), at(SACS_PLATE[PLA_J1], "1"),
                       at(SACS_PLATE[PLA_J2], "2"), at(SACS_PLATE[PLA_J3], "3"),
                       at(SACS_PLATE[PLA_GRP], "PL1"), in(SACS_PLATE[PLA_THK], c.thk)}) +
        "\r\nEND\r\n";
    clr_exitFlags();
    TmpEnv env("ulk_sacs");
    CardScan s(env.write("deck.sac", deck));
    ASSERT_EQ(s.m._memLst.get_n(), 1);
    EXPECT_NEAR(static_cast<double>(s.m._memLst.get_rec(1)->_plaThk), static_cast<double>(c.taken),
                1e-12);
    EXPECT_EQ((get_exitFlags() & EXIT_CARD) != 0, c.counted);
    EXPECT_EQ(countIn(s.log(), "Value {-0.8}< 0 at column [33..38]"), c.counted ? 1 : 0);
  }
  clr_exitFlags();
}

TEST(cardFile, orderPutsKindsInProcessingOrder) {
  TmpEnv env("ulk_card");
  std::string text = joint("1", "0.", "0.") + "\r\n* c\r\n" + joint("2", "4.", "0.") + "\r\n" +
                     card("MEMBER", {at(SACS_MEMBER[MEM_A], "1"), at(SACS_MEMBER[MEM_B], "2"),
                                     at(SACS_MEMBER[MEM_GRP], "G1")}) +
                     "\r\n" + grup("G1", "P1") + "\r\n" +
                     card("SECT", {at(SACS_SECT[SCT_NAME], "P1"), at(SACS_SECT[SCT_CODE], "TUB"),
                                   in(SACS_SECT[SCT_D1], "0.4"), in(SACS_SECT[SCT_D2], "0.01")}) +
                     "\r\n" + card("LOADCN", {at(SACS_LOADCN[LCN_NAME], "1")}) + "\r\n" +
                     card("LOAD", {at(SACS_JOILOAD[LJ_JOINT], "2"), in(SACS_JOILOAD[LJ_FX], "1."),
                                   at(SACS_JOILOAD[LJ_TAG], "GLOB JOIN")}) +
                     "\r\n*x\r\nDEAD\r\n" + card("LOADCN", {at(SACS_LOADCN[LCN_NAME], "2")}) +
                     "\r\n" +
                     card("LOAD", {at(SACS_JOILOAD[LJ_JOINT], "2"), in(SACS_JOILOAD[LJ_FX], "2."),
                                   at(SACS_JOILOAD[LJ_TAG], "GLOB JOIN")}) +
                     "\r\n" + card("LCOMB", {at(SACS_LOADCN[LCN_NAME], "3")}) + "\r\nEND\r\n";
  std::string p = env.write("o.sac", text);
  Model m(const_cast<char*>(p.c_str()), nullptr, 0, FT_SACS);
  m.reset();
  std::vector<int> got;
  for (int k = 1; k <= m.idxOrdr.nelm(); ++k) got.push_back(*m.idxOrdr.at(k));
  EXPECT_EQ(got, (std::vector<int>{0, 2, 5, 4, 3, 6, 7, 10, 11, 12}));
  EXPECT_EQ(m.get_inpDoc()->get_style(9), STYLE_CARD) << "the bare DEAD of the run";
  EXPECT_EQ(m.get_inpDoc()->get_style(8), STYLE_CARD) << "the comment of the run";
}

// The unit systems of the OPTIONS (SACS) and UNITI (StruCAD3D) cards, on one section dimension
// (40), one modulus (21), one yield stress (35.5) and one density (7.85) each.
TEST(scan_sacs, unitSystemsScaleTheModelCards) {
  const long double g = 9.807L, ksi = 4.4482224L * 1000 / (0.0254L * 0.0254L);
  const long double pcf = 4.4482224L / g / (0.3048L * 0.3048L * 0.3048L);  // lb/ft3 in kg/m3
  struct Case {
    const char* file;
    std::string unitCard;
    int code;
    long double dim, E, Fy, rho;
  } cases[] = {
      {"a.sac", "OPTIONS", 0, 40, 21, 35.5L, 7.85L},
      {"a.sac", card("OPTIONS", {at(SACS_OPTIONS[OPT_UNITS], "MN")}), 1, 0.4L, 2.1e11L, 3.55e8L, 7850},
      {"a.sac", card("OPTIONS", {at(SACS_OPTIONS[OPT_UNITS], "ME")}), 2, 0.4L, 21 * g * 1e7L, 35.5L * g * 1e4L, 7850},
      {"a.sac", card("OPTIONS", {at(SACS_OPTIONS[OPT_UNITS], "EN")}), 3, 40 * 0.0254L, 21 * 1000 * ksi, 35.5L * ksi,
       7.85L * pcf},
      {"a.str", "UNITI M", 4, 0.4L, 21 * g * 1e10L, 35.5L * g * 1e4L, 7.85L},
      {"a.str", "UNITI S", 5, 0.04L, 21e9L, 35.5e6L, 7.85L * 1000 / g},
      {"a.str", "UNITI U", 6, 40 * 0.0254L, 21 * 1000 * ksi, 35.5L * ksi, 7.85L * pcf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unitCard);
    TmpEnv env("ulk_sacs");
    std::string text =
        c.unitCard + "\r\nSECT\r\n" +
        card("SECT", {at(SACS_SECT[SCT_NAME], "P1"), at(SACS_SECT[SCT_CODE], "TUB"),
                      in(SACS_SECT[SCT_D1], "40."), in(SACS_SECT[SCT_D2], "1.")}) +
        "\r\nGRUP\r\n" +
        card("GRUP", {at(SACS_GRUP[GRP_NAME], "G1"), at(SACS_GRUP[GRP_SEC], "P1"),
                      in(SACS_GRUP[GRP_E], "21."), in(SACS_GRUP[GRP_G], "8.08"),
                      in(SACS_GRUP[GRP_FY], "35.5"), in(SACS_GRUP[GRP_DEN], "7.85")}) +
        "\r\nEND\r\n";
    CardScan s(env.write(c.file, text));
    Model& m = s.m;
    EXPECT_EQ(m._unitSys, c.code);
    ASSERT_EQ(m._secProLst.get_n(), 1);
    ASSERT_EQ(m._matLst.get_n(), 1);
    auto rel = [](long double a, long double b) {
      return static_cast<double>(std::fabs(a - b) / std::fabs(b));
    };
    EXPECT_LT(rel(m._secProLst.get_rec(1)->_pipBlk._od, c.dim), 1e-12);
    const materialStruct* mt = m._matLst.get_rec(1);
    EXPECT_LT(rel(mt->_E, c.E), 1e-12);
    EXPECT_LT(rel(mt->_Fy, c.Fy), 1e-12);
    EXPECT_LT(rel(mt->_density, c.rho), 1e-12);
  }
}

// SECT cards of every kind with dimensions only, in the column order of SACS (.sac) and of
// StruCAD3D (.str) (channels and tees differ): the shape and its properties against values by hand
// (no fillets), then the same through the writer of that format and back.
TEST(scan_sacs, sectionCardsOfEveryKindInBothFormats) {
  struct Case {
    const char* ext;
    const char* code;
    const char* dims[6];  // D1 to D6
    double ax, iy;        // m2, m4 by hand; iy 0: not checked (an angle's principal axes)
  };
  // A 200x100x10 angle: (d + b - t) t. A 300x200 box of walls 10 (sides) and 15 (flanges).
  // A 300x100 channel, web 8, flanges 12. A 200 deep tee, flange 150x15, web 10. A girder of
  // 300x20 and 400x25 flanges, 800 deep, web 12. A 400 by 200 rectangle.
  const Case cases[] = {
      {"sac", "ANG", {"0.2", "-0.1", "0.01"}, 0.0029, 0},
      {"str", "ANG", {"0.2", "-0.1", "0.01"}, 0.0029, 0},
      {"sac", "BOX", {"0.3", "0.01", "0.2", "0.015"}, 0.0114, 1.54755e-4},
      {"str", "BOX", {"0.3", "0.01", "0.2", "0.015"}, 0.0114, 1.54755e-4},
      {"sac", "CHL", {"0.3", "0.1", "0.008", "0.012"}, 0.004608, 6.3811584e-5},
      {"str", "CHN", {"0.1", "0.012", "0.3", "0.008"}, 0.004608, 6.3811584e-5},
      {"sac", "TEE", {"0.2", "0.15", "0.01", "0.015"}, 0.0041, 1.5470981e-5},
      {"str", "TEE", {"0.15", "0.015", "0.2", "0.01"}, 0.0041, 1.5470981e-5},
      {"sac", "PGU", {"0.3", "0.02", "0.8", "0.012", "0.4", "0.025"}, 0.02506, 2.7540398e-3},
      {"str", "PGU", {"0.3", "0.02", "0.8", "0.012", "0.4", "0.025"}, 0.02506, 2.7540398e-3},
      {"sac", "PRI", {"0.4", "", "0.2"}, 0.08, 1.0666667e-3},
      {"str", "PRI", {"0.4", "", "0.2"}, 0.08, 1.0666667e-3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + "." + c.ext);
    std::string sect =
        card("SECT", {at(SACS_SECT[SCT_NAME], "S1"), at(SACS_SECT[SCT_CODE], c.code)});
    for (int k = 0; k < 6; ++k) {
      if (!c.dims[k] || !*c.dims[k]) continue;
      const size_t n = std::strlen(c.dims[k]), c2 = static_cast<size_t>(SACS_SECT[SCT_D1 + k].c2);
      if (sect.size() < c2) sect.resize(c2, ' ');
      sect.replace(c2 - n, n, c.dims[k]);
    }
    const std::string deck =
        "JOINT\r\n" + joint("1", "0.", "0.", "111111") + "\r\n" + joint("2", "4.", "0.") +
        "\r\nSECT\r\n" + sect + "\r\nGRUP\r\n" + grup("G1", "S1") + "\r\nMEMBER\r\n" +
        card("MEMBER", {at(SACS_MEMBER[MEM_A], "1"), at(SACS_MEMBER[MEM_B], "2"),
                        at(SACS_MEMBER[MEM_GRP], "G1")}) +
        "\r\nEND\r\n";
    TmpEnv env("ulk_sect");
    const std::string in = env.write(std::string("in.") + c.ext, deck);
    // A section the writer carries by its properties (a prism; a girder in StruCAD3D) reads
    // back with the digits its columns hold.
    auto props = [&](Model& m, const char* what, double tol) {
      ASSERT_EQ(m._memLst.get_n(), 1) << what;
      const memberStruct* r = m._memLst.get_rec(1);
      ASSERT_GT(r->_iSecPro, 0) << what;
      const secProStruct* s = m._secProLst.get_rec(r->_iSecPro);
      EXPECT_NEAR(static_cast<double>(s->_priPar[PP_AX]), c.ax, tol * c.ax) << what;
      if (c.iy > 0) {
        EXPECT_NEAR(static_cast<double>(s->_priPar[PP_IY]), c.iy, tol * c.iy) << what;
      }
    };
    const int type = get_fileType(in.c_str());
    {
      CardScan a(in);
      EXPECT_EQ(countIn(a.log(), "unknown section"), 0);
      props(a.m, "read", 1e-6);
      const std::string out = (env.dir / (std::string("out.") + c.ext)).string();
      ASSERT_EQ(a.m.export_model(type, out.c_str()), 1);
      set_curModel(nullptr);
      CardScan b(out);
      props(b.m, "written and read back", 5e-5);
    }
  }
}

// One frame in four unit systems: an L of a 10 ft beam and an 8 ft column of a 12 in tube, with a
// joint load and moment, a trapezoid, a distributed moment, a concentrated force and moment,
// each card holding its values in the deck's units (distributed forces in force per length,
// distributed moments in force). Every deck gives the displacements of the metric SACS deck.
TEST(scan_sacs, loadCardsTakeTheDecksUnits) {
  const long double kip = 1000 * POUND;
  struct Sys {
    const char* file;
    std::string unitCard;
    long double L, D, F, M;  // SI per unit: length, section dimension, force, moment
  } const systems[] = {
      {"mn.sac", card("OPTIONS", {at(SACS_OPTIONS[OPT_UNITS], "MN")}), 1, 0.01L, 1000, 1000},
      {"en.sac", card("OPTIONS", {at(SACS_OPTIONS[OPT_UNITS], "EN")}), FOOT, INCH, kip, kip * FOOT},
      {"s.str", "UNITI S", 1, 0.001L, 1000, 1},
      {"u.str", "UNITI U", FOOT, INCH, kip, kip * INCH},
  };
  std::vector<std::vector<long double>> dis;
  for (const Sys& u : systems) {
    SCOPED_TRACE(u.file);
    // An SI value in the deck's units, in the 7 (or 6) columns of its field.
    auto v = [](long double si, long double unit, int w = 7) { return fit_real(si / unit, w); };
    std::vector<std::string> t;
    auto J = [&](const char* n, long double x, long double z, const char* fix) {
      t.push_back(
          card("JOINT", {at(SACS_JOINT[JOI_NAME], n), in(SACS_JOINT[JOI_X], v(x, u.L).c_str()),
                         in(SACS_JOINT[JOI_Y], "0."), in(SACS_JOINT[JOI_Z], v(z, u.L).c_str()),
                         at(SACS_JOINT[JOI_FIX], fix)}));
    };
    t.push_back(u.unitCard);
    t.push_back("JOINT");
    J("1", 0, 0, "111111");
    J("2", 10 * FOOT, 0, "");
    J("3", 10 * FOOT, 8 * FOOT, "");
    t.push_back("SECT");
    t.push_back(card("SECT", {at(SACS_SECT[SCT_NAME], "P1"), at(SACS_SECT[SCT_CODE], "TUB"),
                              in(SACS_SECT[SCT_D1], v(12 * INCH, u.D, 6).c_str()),
                              in(SACS_SECT[SCT_D2], v(0.5L * INCH, u.D, 5).c_str())}));
    t.push_back("GRUP");
    t.push_back(card("GRUP", {at(SACS_GRUP[GRP_NAME], "G1"), at(SACS_GRUP[GRP_SEC], "P1")}));
    t.push_back("MEMBER");
    t.push_back(card("MEMBER", {at(SACS_MEMBER[MEM_A], "1"), at(SACS_MEMBER[MEM_B], "2"),
                                at(SACS_MEMBER[MEM_GRP], "G1")}));
    t.push_back(card("MEMBER", {at(SACS_MEMBER[MEM_A], "2"), at(SACS_MEMBER[MEM_B], "3"),
                                at(SACS_MEMBER[MEM_GRP], "G1")}));
    t.push_back("LOAD");
    t.push_back(card("LOADCN", {at(SACS_LOADCN[LCN_NAME], "1")}));
    t.push_back(card(
        "LOAD", {at(SACS_JOILOAD[LJ_JOINT], "3"), in(SACS_JOILOAD[LJ_FX], v(5 * kip, u.F).c_str()),
                 in(SACS_JOILOAD[LJ_FY], v(2 * kip, u.F).c_str()),
                 in(SACS_JOILOAD[LJ_MZ], v(4 * kip * FOOT, u.M).c_str()),
                 at(SACS_JOILOAD[LJ_TAG], "GLOB JOIN")}));
    const long double q = u.F / u.L;
    t.push_back(
        card("LOAD Z", {at(SACS_MEMLOAD[LM_A], "1"), at(SACS_MEMLOAD[LM_B], "2"),
                        in(SACS_MEMLOAD[LM_X], v(2.5L * FOOT, u.L).c_str()),
                        in(SACS_MEMLOAD[LM_P1], v(-3 * kip / FOOT, q).c_str()),
                        in(SACS_MEMLOAD[LM_DX], v(5 * FOOT, u.L).c_str()),
                        in(SACS_MEMLOAD[LM_P2], v(-1.5L * kip / FOOT, q).c_str()),
                        at(SACS_MEMLOAD[LM_AXES], "GLOB"), at(SACS_MEMLOAD[LM_KIND], "UNIF")}));
    t.push_back(
        card("LOAD Y",
             {at(SACS_MEMLOAD[LM_A], "1"), at(SACS_MEMLOAD[LM_B], "2"),
              in(SACS_MEMLOAD[LM_X], "0."), in(SACS_MEMLOAD[LM_P1], v(1.5L * kip, u.F).c_str()),
              in(SACS_MEMLOAD[LM_P2], v(1.5L * kip, u.F).c_str()),
              at(SACS_MEMLOAD[LM_AXES], "GLOB"), at(SACS_MEMLOAD[LM_KIND], "DMOM")}));
    t.push_back(
        card("LOAD Y", {at(SACS_MEMLOAD[LM_A], "2"), at(SACS_MEMLOAD[LM_B], "3"),
                        in(SACS_MEMLOAD[LM_XM], v(4 * FOOT, u.L).c_str()),
                        in(SACS_MEMLOAD[LM_M], v(6 * kip * FOOT, u.M).c_str()),
                        at(SACS_MEMLOAD[LM_AXES], "GLOB"), at(SACS_MEMLOAD[LM_KIND], "MOMT")}));
    t.push_back(
        card("LOAD Y", {at(SACS_MEMLOAD[LM_A], "2"), at(SACS_MEMLOAD[LM_B], "3"),
                        in(SACS_MEMLOAD[LM_X], v(2 * FOOT, u.L).c_str()),
                        in(SACS_MEMLOAD[LM_P1], v(kip, u.F).c_str()),
                        at(SACS_MEMLOAD[LM_AXES], "GLOB"), at(SACS_MEMLOAD[LM_KIND], "CONC")}));
    t.push_back("END");
    std::string text;
    for (const std::string& l : t) text += l + "\r\n";
    TmpEnv env("ulk_sacs");
    clr_exitFlags();
    CardScan s(env.write(u.file, text));
    ASSERT_EQ(s.m._memLst.get_n(), 2) << text;
    ASSERT_EQ(s.m._loaLst.get_n(), 1);
    EXPECT_EQ(s.m._loaLst.get_rec(1)->_memLoaLst.get_n(), 4) << text;
    EXPECT_EQ(get_exitFlags() & EXIT_CARD, 0) << text;
    ASSERT_EQ(s.m.solve(), 1);
    std::vector<long double> d;
    for (const char* n : {"2", "3"}) {
      long double x[6];
      ASSERT_TRUE(s.m.get_joiDis(s.m._joiLst.find(const_cast<char*>(n)), x));
      d.insert(d.end(), x, x + 6);
    }
    dis.push_back(d);
  }
  ASSERT_EQ(dis.size(), 4u);
  long double big = 0;
  for (long double x : dis[0]) big = std::fmax(big, std::fabs(x));
  ASSERT_GT(big, 1e-3L);
  for (size_t k = 1; k < dis.size(); ++k)
    for (size_t i = 0; i < dis[0].size(); ++i)
      EXPECT_NEAR(static_cast<double>(dis[k][i]), static_cast<double>(dis[0][i]),
                  static_cast<double>(1e-5L * big))
          << systems[k].file << " value " << i;
}
