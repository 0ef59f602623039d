// A large model through every List report at once: the generated lattice tower with the List
// statements of the tower example, its whole output document against a checksum taken before
// the reports and the document were made fast. Any changed character, style or line fails it.
#include <cstdint>
#include <string>

#include "../support/towerDeck.h"
#include "rep_test.h"

namespace {

// FNV-1a over "style|text" of every line, each ended by a new line.
uint64_t doc_sum(txtDoc* doc, int& nLin) {
  uint64_t h = 0xcbf29ce484222325ULL;
  auto mix = [&h](const std::string& s) {
    for (unsigned char c : s) h = (h ^ c) * 0x100000001b3ULL;
  };
  nLin = 0;
  for (const rep::Line& l : rep::styled(doc)) {
    mix(rep::tagged(l) + "\n");
    ++nLin;
  }
  return h;
}

TEST(repTower, WholeOutputOfATowerIsUnchanged) {
  const int levels = 8;
  rep::Scanned s(tower::deck(levels, true));
  ASSERT_EQ(s.w.newErrs(), 0) << Watch::lastLog();
  ASSERT_EQ(s.m->get_joiLst()->get_n(), tower::n_joints(levels));
  ASSERT_EQ(s.m->get_memLst()->get_n(), tower::n_members(levels));
  int nLin = 0;
  const uint64_t sum = doc_sum(s.out(), nLin);
  EXPECT_EQ(nLin, 68689);
  EXPECT_EQ(sum, 0x4d0450e10c1687f9ULL);
}

}  // namespace
