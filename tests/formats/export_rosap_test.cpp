// Tests of the ROSAP and Stardyne writers: a frame written as ROSAP reads back the same, every
// value stays in its columns whatever its length, and a Stardyne file matches one written by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/textLines.h"
#include "cardDeck.h"
#include "model/Model.h"

namespace fs = std::filesystem;

namespace {

// The sections are given in mm between two switches of units, so the round trip covers the
// conversion too: a wall of 6.35 must come back as 0.00635. C1 and C2 share S1 and P1, and N4 has
// no support; the card counts checked below depend on that.
const char* FRAME =
    "units: m\n"
    "joints\n  N1: 0 0 0 fxyzmxyz\n  N2: 0 0 4.5\n  N3: 6.25 0 4.5 fxyz\n  N4: 6.25 0 0\n"
    "materials S1: Fy= 355e6 e= 2.1e11 nu= 0.3 dens= 7850\n"
    "materials S2: Fy= 235e6 e= 2.0e11 nu= 0.28 dens= 7800\n"
    "units: mm\n"
    "sections P1: pipe od= 273 wt= 6.35\n"
    "sections W1: wflange d= 300 bf= 150 tf= 10.7 tw= 7.1\n"
    "units: m\n"
    "members\n  C1: N1 N2 sec= P1 mat= S1\n  B1: N2 N3 sec= W1 mat= S2\n  C2: N4 N3 sec= P1 mat= "
    "S1\n";

// Matches num only at the start of a line and keeps the file order, so v[0] is the first such
// card. Callers that index the result check its size with ASSERT_EQ first.
std::vector<std::string> cardsOf(const std::vector<std::string>& l, const char* num) {
  std::vector<std::string> v;
  for (const std::string& s : l)
    if (s.rfind(num, 0) == 0) v.push_back(s);
  return v;
}

// Columns count from 1 and c2 is included: 65 to 72 takes 8 characters from offset 64. Blanks at
// both ends are dropped but inner ones stay. A blank field or a line shorter than c1 gives "", and
// a line ending within the range gives what it has.
std::string cols(const std::string& s, int c1, int c2) {
  if (static_cast<int>(s.size()) < c1) return "";
  std::string t = s.substr(static_cast<size_t>(c1 - 1), static_cast<size_t>(c2 - c1 + 1));
  size_t a = t.find_first_not_of(' '), b = t.find_last_not_of(' ');
  return a == std::string::npos ? "" : t.substr(a, b - a + 1);
}

}  // namespace

TEST(export_rosap, frameReadsBackTheSame) {
  DeckScan a("frame.i", std::vector<std::string>{FRAME});
  Model& A = a.m();
  ASSERT_EQ(A._memLst.get_n(), 3);
  const fs::path out = a.env.dir / "frame.sol";
  ASSERT_EQ(A.export_model(FT_ROSAP, out.c_str()), 1);
  auto l = readLines(out);
  // Two cards for three members, because C1 and C2 share S1.
  EXPECT_EQ(cardsOf(l, "421").size(), 2u) << "each material card once, whole";
  for (const std::string& c : cardsOf(l, "421")) EXPECT_EQ(cols(c, 65, 72), "100") << c;
  // Supports: not read back by the reader, so checked in the file (numbers from 10 x 3 members).
  auto sup = cardsOf(l, "431");
  // N1 (fxyzmxyz) takes a D and an R card, N3 (fxyz) a D card alone and the free joints none: 2 +
  // 1 = 3.
  ASSERT_EQ(sup.size(), 3u);
  EXPECT_EQ(sup[0], "431 00040     N1   D   A");
  EXPECT_EQ(sup[1], "431 00050     N1   R   A");
  EXPECT_EQ(sup[2], "431 00060     N3   D   A");

  DeckScan b("frame.sol", out);
  Model& B = b.m();
  ASSERT_EQ(B._joiLst.get_n(), A._joiLst.get_n());
  for (int i = 1; i <= A._joiLst.get_n(); ++i) {
    const jointStruct* p = A._joiLst.get_rec(i);
    // Looked up by name, so the joints may come back in another order.
    const jointStruct* q = b.joi(p->_name);
    ASSERT_TRUE(q) << p->_name;
    EXPECT_NEAR(static_cast<double>(q->_x), static_cast<double>(p->_x), 1e-12) << p->_name;
    EXPECT_NEAR(static_cast<double>(q->_z), static_cast<double>(p->_z), 1e-12) << p->_name;
  }
  for (const char* n : {"S1", "S2"}) {
    const materialStruct* p = a.mat(n);
    const materialStruct* q = b.mat(n);
    ASSERT_TRUE(p && q) << n;
    // The tolerances are absolute and follow the size of the value: doubles near 2.1e11 lie about
    // 3e-5 apart, so 1e-3 is still a tight bound here.
    EXPECT_NEAR(static_cast<double>(q->_E), static_cast<double>(p->_E), 1e-3) << n;
    EXPECT_NEAR(static_cast<double>(q->_nu), static_cast<double>(p->_nu), 1e-12) << n;
    EXPECT_NEAR(static_cast<double>(q->_density), static_cast<double>(p->_density), 1e-9) << n;
    EXPECT_NEAR(static_cast<double>(q->_Fy), static_cast<double>(p->_Fy), 1e-3) << n;
  }
  const secProStruct *p1 = b.sec("P1"), *w1 = b.sec("W1");
  ASSERT_TRUE(p1 && w1);
  EXPECT_EQ(p1->_type, SEC_PIPE);
  EXPECT_NEAR(static_cast<double>(p1->_pipBlk._wt), 0.00635, 1e-15);
  EXPECT_EQ(w1->_type, SEC_WFLANGE);
  EXPECT_NEAR(static_cast<double>(w1->_wflBlk._tf), 0.0107, 1e-15);
  // Iy is not in the input but derived from the dimensions, so the first model's value serves as
  // the reference.
  EXPECT_NEAR(static_cast<double>(w1->_priPar[PP_IY]),
              static_cast<double>(a.sec("W1")->_priPar[PP_IY]), 1e-12);
  ASSERT_EQ(B._memLst.get_n(), 3);
  for (int i = 1; i <= 3; ++i) {
    const memberStruct* p = A._memLst.get_rec(i);
    char nm[16];
    // Members come back under their card numbers, not their names: i = 1 gives "00010", which
    // stands for C1.
    std::snprintf(nm, sizeof nm, "%04d0", i);
    const memberStruct* q = b.mem(nm);
    ASSERT_TRUE(q) << nm;
    EXPECT_STREQ(q->_sJoi[0], p->_sJoi[0]) << nm;
    EXPECT_STREQ(q->_sJoi[1], p->_sJoi[1]) << nm;
    // Section and material indexes belong to their own model's lists, so the names behind them are
    // compared.
    EXPECT_STREQ(B._secProLst.get_name(q->_iSecPro), A._secProLst.get_name(p->_iSecPro)) << nm;
    EXPECT_STREQ(B._matLst.get_name(q->_iMat), A._matLst.get_name(p->_iMat)) << nm;
  }
}

// A value too long for its columns is cut and reported; the fields after it stay in place, and a
// plate member's material and section get their plate cards.
TEST(export_rosap, longValuesAreCutNotShifted) {
  DeckScan a("long.i",
             std::vector<std::string>{
                 "joints\n  JOINT12: -1234.5 0 0\n  B: 0 0 10000\n  C: 5 0 0\n  D: 5 5 0\n"
                 "materials S235: Fy= 235e6 e= 2.1e11 nu= 0.3 dens= 7850\n"
                 "sections P1: pipe od= 0.3 wt= 0.01\n"
                 "members\n  M1: JOINT12 B sec= P1 mat= S235\n  PL: B C D sec= P1 mat= S235\n"});
  ASSERT_EQ(a.m()._memLst.get_n(), 2);
  const fs::path out = a.env.dir / "long.sol";
  ASSERT_EQ(a.m().export_model(FT_ROSAP, out.c_str()), 1);
  auto l = readLines(out);
  EXPECT_GE(a.count("Truncating 1 char from {JOINT12}"), 2) << "the joint and its member";
  EXPECT_GE(a.count("Truncating 1 char from {S235}"), 2);
  auto j = cardsOf(l, "310");
  ASSERT_EQ(j.size(), 4u);
  EXPECT_EQ(cols(j[0], 5, 10), "JOINT1");
  EXPECT_EQ(cols(j[0], 25, 32), "-1234.5");
  // This range spans the y and z fields. The seven blanks between the zeros put them eight columns
  // apart, the width of one field.
  EXPECT_EQ(cols(j[0], 33, 48), "0       0");
  EXPECT_EQ(cols(j[1], 41, 48), "10000");
  auto m = cardsOf(l, "421");
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(cols(m[0], 5, 7), "S23");
  // Stresses are written in units of 1e6: 2.1e11 becomes 210000, and the yield stress 235e6
  // becomes 235.
  EXPECT_EQ(cols(m[0], 9, 16), "210000");
  EXPECT_EQ(cols(m[0], 33, 40), "235");
  // Only M1, with two joints, gets a 424 card; PL must not appear here as well.
  auto b = cardsOf(l, "424");
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(cols(b[0], 48, 50), "S23");
  EXPECT_EQ(cols(b[0], 53, 58), "P1");
  // The three-joint member is a plate card; its material and section get plate cards too.
  auto p = cardsOf(l, "453");
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(cols(p[0], 6, 9), "0014");
  EXPECT_EQ(cols(p[0], 27, 32), "D");
  EXPECT_EQ(cols(p[0], 51, 56), "P1");
  EXPECT_EQ(cardsOf(l, "451").size(), 1u);
  EXPECT_EQ(cardsOf(l, "452").size(), 1u);
}

// One pipe, one wide flange and a plate: the file written by hand from the card layouts.
TEST(export_stardyne, pipeFrameMatchesTheHandWrittenFile) {
  DeckScan a(
      "stk.i",
      std::vector<std::string>{
          "joints\n  1: 0 0 0 fxyzmxyz\n  2: 0 0 4.5\n  3: 6.25 0 4.5 fxyz\n  4: 6.25 3 4.5\n"
          "units: mm\nsections P1: pipe od= 273.05 wt= 6.35\n"
          "sections W1: wflange d= 300 bf= 150 tf= 10.7 tw= 7.1\nunits: m\n"
          "members\n  M1: 1 2 sec= P1\n  M2: 2 3 sec= W1\n  PL: 2 3 4 sec= P1\n"});
  ASSERT_EQ(a.m()._memLst.get_n(), 3);
  const fs::path out = a.env.dir / "stk.stk";
  ASSERT_EQ(a.m().export_model(FT_STARDYNE, out.c_str()), 1);
  auto l = readLines(out);
  // The erase below needs at least three lines, so a shorter file has to stop the test here.
  ASSERT_GT(l.size(), 3u);
  l.erase(l.begin() + 1, l.begin() + 3);  // the header: date and path
  auto want = readLines(fs::path(ULK_TEST_DATA) / "pipeFrame.stk");
  EXPECT_EQ(l, want);
  // W1 is skipped, which also drops M2 that uses it, and PL has three nodes. Of the members only
  // M1 is left for the file, and each omission must be reported exactly once.
  EXPECT_EQ(a.count("Section {W1}, type {8192} not implemented: skipped"), 1);
  EXPECT_EQ(a.count("member {M2}: section {W1} not exported"), 1);
  EXPECT_EQ(a.count("member {PL} with 3 nodes not exported"), 1);
}
