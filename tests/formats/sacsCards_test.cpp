// The card tables against the pictures that document them: a picture one column off its table
// misleads whoever types a test deck from it, so every picture is held against its table, and
// the comparison itself is shown to see each kind of disagreement.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "formats/cardCol.h"
#include "formats/sacsCards.h"

namespace {

struct Pic {
  const char* card;
  int misfit;
};

template <std::size_t N>
Pic pic(const char* card, const cardCol (&tab)[N], const char* p) {
  return {card, pic_misfit(tab, p)};
}

}  // namespace

TEST(sacsCards, everyPictureDrawsItsTable) {
  const Pic pics[] = {
      pic("OPTIONS", SACS_OPTIONS, SACS_OPTIONS_PIC),
      pic("UNITI", SACS_UNITI, SACS_UNITI_PIC),
      pic("LDOPT", SACS_LDOPT, SACS_LDOPT_PIC),
      pic("JOINT", SACS_JOINT, SACS_JOINT_PIC),
      pic("SECT", SACS_SECT, SACS_SECT_PIC),
      pic("GRUP", SACS_GRUP, SACS_GRUP_PIC),
      pic("PGRUP", SACS_PGRUP, SACS_PGRUP_PIC),
      pic("MEMBER", SACS_MEMBER, SACS_MEMBER_PIC),
      pic("MEMBER OFFSETS", SACS_MEMOFS, SACS_MEMOFS_PIC),
      pic("PLATE", SACS_PLATE, SACS_PLATE_PIC),
      pic("LOADCN", SACS_LOADCN, SACS_LOADCN_PIC),
      pic("DEAD", SACS_DEAD, SACS_DEAD_PIC),
      pic("LOADLB", SACS_LOADLB, SACS_LOADLB_PIC),
      pic("LOAD (joint)", SACS_JOILOAD, SACS_JOILOAD_PIC),
      pic("LOAD (member)", SACS_MEMLOAD, SACS_MEMLOAD_PIC),
      pic("WAVE", SACS_WAVE, SACS_WAVE_PIC),
  };
  for (const Pic& p : pics) EXPECT_EQ(p.misfit, 0) << p.card << ": picture off at that column";
}

// Each way a picture can be off, on a card of three fields: "CARD" then a at 6-8, b at 9-10 and
// the literal "NF" at 13-14.
TEST(sacsCards, pictureComparisonSeesEachDisagreement) {
  constexpr cardCol tab[] = {{"a", 6, 8, ""}, {"b", 9, 10, ""}, {"tag", 13, 14, ""}};
  const struct {
    const char* what;
    const char* pic;
    int misfit;
  } cases[] = {
      {"as the table", "CARD aaabb  NF", 0},
      {"a field one column late", "CARD  aaabb NF", 11},
      {"a field one column short", "CARD aa bb  NF", 8},
      {"a run into its neighbour", "CARD aaaa   NF", 9},
      {"a field past its last column", "CARD aaabbb NF", 11},
      {"a literal one column early", "CARD aaabb NF", 12},
      {"a mark past the last field", "CARD aaabb  NF x", 16},
      {"a field left blank", "CARD aaa    NF", 9},
  };
  for (const auto& c : cases) EXPECT_EQ(pic_misfit(tab, c.pic), c.misfit) << c.what;
}
