// Tests of the named-record list: name order, lookups, selection, delete with renumbering,
// growth and its failure, and what a delete tells the model and the plot window.
#include "foundation/dynList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/myHeap.h"
#include "foundation/desk/pltHooks.h"
#include "platform/ScriptedHost.h"
#include "tests/support/hookSwap.h"

namespace {

struct rec {
  int _iBlc;
  char _name[16];
  int _mod;
  long double val;
  int _selected;
  void set_mod(int f) { _mod = f; }
};

rec mk(const char* name, int blc = 0, long double val = 0) {
  rec r{};
  r._iBlc = blc;
  std::snprintf(r._name, sizeof r._name, "%s", name);
  r.val = val;
  return r;
}

// Adds at the place a failed lookup gives, as the callers do.
int put(dynList<rec>& l, const char* name, int blc = 0) {
  int pos = 0;
  l.find(name, &pos);
  rec r = mk(name, blc, l.get_n() + 1);
  return l.add(r, pos);
}

std::vector<std::string> inOrder(dynList<rec>& l) {
  std::vector<std::string> v;
  for (int k = 1; k <= l.get_n(); ++k) v.emplace_back(l.get_name(l.get_idx(k)));
  return v;
}

bool sortedIdx(dynList<rec>& l) {
  auto v = inOrder(l);
  return std::is_sorted(v.begin(), v.end());
}

// Fake model and plot window: the list only passes the pointers on to the hooks.
int fakeModel, fakeWin;
Model* const theModel = reinterpret_cast<Model*>(&fakeModel);
pltWin* const theWin = reinterpret_cast<pltWin*>(&fakeWin);

struct Calls {
  int joiIdxOld = 0, modAll = 0;
  std::vector<int> modBlc;
};
Calls calls;
const MdlHooks mdlSpy{[](Model* m, int f) { calls.joiIdxOld += m == theModel && f == 1; },
                      [](Model* m, int b, int f) {
                        if (m == theModel && f == 1) calls.modBlc.push_back(b);
                      }};
const PltHooks pltSpy{[](pltWin* w) { calls.modAll += w == theWin; }, nullptr};

class dynListF : public ::testing::Test {
 protected:
  NoModelLayer noModel;  // theModel is a stand-in
  ScriptedHost host;     // no real waits after bug reports
  ScopedHost scope{host};
  int war0 = 0, bug0 = 0;
  const MdlHooks* installed = nullptr;  // the table install_all put in place

  void SetUp() override {
    calls = Calls{};
    installed = &get_mdlHooks();
    set_mdlHooks(&mdlSpy);
    set_pltHooks(&pltSpy);
    set_curModel(nullptr);
    set_curPltWin(nullptr);
    clr_exitFlags();
    war0 = Msg.get_nWar();
    bug0 = Msg.get_nBug();
  }
  void TearDown() override {
    set_mdlHooks(installed);
    set_pltHooks(nullptr);
    set_curModel(nullptr);
    set_curPltWin(nullptr);
    clr_exitFlags();
  }
  int warnings() const { return Msg.get_nWar() - war0; }
  int bugs() const { return Msg.get_nBug() - bug0; }
};

}  // namespace

TEST_F(dynListF, AddKeepsNumbersAndIndexInNameOrder) {
  dynList<rec> l("joint");
  for (const char* n : {"B", "A", "C"}) ASSERT_EQ(put(l, n), 1);
  EXPECT_EQ(l.get_n(), 3);
  EXPECT_EQ(l.get_nMax(), 2560);
  EXPECT_EQ(l.get_idx(1), 2);
  EXPECT_EQ(l.get_idx(2), 1);
  EXPECT_EQ(l.get_idx(3), 3);
  EXPECT_EQ(l.find("C"), 3);
  EXPECT_EQ(l.get_rec(3)->val, 3);
  int pos = 0;
  EXPECT_EQ(l.find("BB", &pos), 0);
  EXPECT_EQ(pos, 3);
  EXPECT_EQ(l.find("0", &pos), 0);
  EXPECT_EQ(pos, 1);
  EXPECT_EQ(l.find("D", &pos), 0);
  EXPECT_EQ(pos, 4);
  EXPECT_EQ(bugs(), 0);
}

TEST_F(dynListF, ManyRandomNamesStayFindable) {
  dynList<rec> l("member");
  std::mt19937 rng(7);
  std::vector<std::string> names;
  for (int k = 0; k < 3000; ++k) {
    std::string n = "M" + std::to_string(rng() % 100000);
    if (l.find(n.c_str())) continue;
    ASSERT_EQ(put(l, n.c_str()), 1);
    names.push_back(n);
  }
  EXPECT_EQ(l.get_nMax(), 5120);  // the 2561st record adds a step
  EXPECT_TRUE(sortedIdx(l));
  for (size_t k = 0; k < names.size(); ++k) ASSERT_EQ(l.find(names[k].c_str()), int(k + 1));
  EXPECT_EQ(l.get_rec(2561)->val, 2561);  // records kept across the growth

  // Rebuilding the index from scratch gives the same order.
  auto before = inOrder(l);
  l.sort();
  EXPECT_EQ(inOrder(l), before);
}

// Names added out of name order, with duplicates added where a hit stood, lookups of present
// and absent names, and deletes in between: every answer, position and cursor must be those
// of a list whose index is read in full after each add (and so holds every name in place).
TEST_F(dynListF, OutOfOrderAddsAnswerAsAPlainIndexDoes) {
  dynList<rec> a("member"), b("member");
  std::mt19937 rng(11);
  auto both = [&](const std::string& n) {
    int pa = 0, pb = 0;
    const int ha = a.find(n.c_str(), &pa), hb = b.find(n.c_str(), &pb);
    EXPECT_EQ(ha, hb) << n;
    EXPECT_EQ(pa, pb) << n;
    EXPECT_EQ(a.get_iCur(), b.get_iCur()) << n;
    return pa;
  };
  for (int k = 1; k <= 6000; ++k) {
    // Numbers in counting order sort out of name order; a few repeat on purpose.
    std::string n = std::to_string(k % 7 == 0 ? rng() % k + 1 : k);
    both(std::to_string(rng() % (2 * k)));
    const int pos = both(n);
    rec r = mk(n.c_str(), 0, k);
    ASSERT_EQ(a.add(r, pos), 1);
    ASSERT_EQ(b.add(r, pos), 1);
    b.get_idx(1);
    if (k % 1500 == 0) {
      a.find_first(n.c_str());
      b.find_first(n.c_str());
      EXPECT_EQ(a.next_sorted(), b.next_sorted());
      a.del(k / 2);
      b.del(k / 2);
    }
  }
  EXPECT_EQ(inOrder(a), inOrder(b));
  EXPECT_TRUE(sortedIdx(a));
  for (int k = 1; k <= a.get_n(); ++k) ASSERT_EQ(a.get_idx(k), b.get_idx(k));
  EXPECT_EQ(bugs(), 0);
}

// A generated name must go where that name belongs, not where the empty name would.
TEST_F(dynListF, GeneratedNameGoesToItsOwnPlace) {
  dynList<rec> l("joint");
  for (const char* n : {"A", "B", "Z", "a"}) put(l, n);
  rec r = mk("");
  int pos = 0;
  EXPECT_EQ(l.find("", &pos), 0);
  ASSERT_EQ(pos, 1);
  ASSERT_EQ(l.add(r, pos), 1);
  EXPECT_STREQ(r._name, "_5");
  EXPECT_STREQ(l.get_name(5), "_5");
  EXPECT_EQ(inOrder(l), (std::vector<std::string>{"A", "B", "Z", "_5", "a"}));
  EXPECT_EQ(l.find("_5"), 5);
  EXPECT_EQ(l.find("a"), 4);
}

TEST_F(dynListF, AddRefusesPositionOutsideTheIndex) {
  dynList<rec> l;
  put(l, "A");
  for (int pos : {0, 3, -1}) {
    rec r = mk("B");
    EXPECT_EQ(l.add(r, pos), 0) << pos;
  }
  EXPECT_EQ(l.get_n(), 1);
  EXPECT_EQ(bugs(), 3);
}

TEST_F(dynListF, PrefixFindGivesFirstMatchInNameOrder) {
  struct Case {
    std::vector<const char*> names;
    const char* pat;
    const char* want;  // null: no match
  } cases[] = {
      {{"AB", "AC", "B"}, "A*", "AB"},
      {{"B", "AC", "AB"}, "A*", "AB"},
      {{"A1", "A2", "A3", "A4", "A5", "A6", "A7", "B"}, "A*", "A1"},
      {{"X", "A1", "A2", "A3", "A4", "A5", "A6", "A7"}, "A*", "A1"},
      {{"AB", "AC", "B"}, "*", "AB"},
      {{"AB", "AC", "B"}, "AC*x", "AC"},
      {{"AB", "AC", "B"}, "C*", nullptr},
  };
  for (auto& c : cases) {
    dynList<rec> l;
    for (const char* n : c.names) put(l, n);
    int got = l.find(c.pat);
    if (!c.want) {
      EXPECT_EQ(got, 0) << c.pat;
      continue;
    }
    ASSERT_NE(got, 0) << c.pat;
    EXPECT_STREQ(l.get_name(got), c.want) << c.pat;
    EXPECT_EQ(l.get_idx(l.get_iCur()), got);
  }
}

TEST_F(dynListF, LongNameIsCutTo15AndWarned) {
  dynList<rec> l;
  put(l, "ABCDEFGHIJKLMNO");
  put(l, "Q");
  EXPECT_EQ(l.find("ABCDEFGHIJKLMNOPQRST"), 1);
  EXPECT_EQ(warnings(), 1);
  char name[] = "ABCDEFGHIJKLMNOPQRST";
  EXPECT_EQ(l.find(name), 1);
  EXPECT_STREQ(name, "ABCDEFGHIJKLMNO");  // cut in place
  EXPECT_EQ(l.find("A\tB"), 0);           // a control character is warned, not cut
  EXPECT_EQ(warnings(), 3);
}

TEST_F(dynListF, FindFirstAndNextWalkARunOfEqualNames) {
  dynList<rec> l("memLoa");
  int pos;
  for (const char* n : {"M2", "M1", "M0", "M1", "M3", "M1", "M1x"}) {
    l.find(n, &pos);
    rec r = mk(n);
    ASSERT_EQ(l.add(r, pos), 1);  // a duplicate goes in before the one found
  }
  std::vector<int> got;
  for (int r = l.find_first("M1"); r; r = l.find_next("M1")) got.push_back(r);
  std::vector<int> want;
  for (int k = 1; k <= l.get_n(); ++k)
    if (!std::strcmp(l.get_name(l.get_idx(k)), "M1")) want.push_back(l.get_idx(k));
  EXPECT_EQ(got.size(), 3u);
  EXPECT_EQ(got, want);
  EXPECT_EQ(l.find_first("M9"), 0);
  // The walk then goes on in name order.
  EXPECT_EQ(l.find_first("M0"), 3);
  EXPECT_STREQ(l.get_name(l.next_sorted()), "M1");
  EXPECT_STREQ(l.get_name(l.prev_sorted()), "M0");
  EXPECT_EQ(l.prev_sorted(), 0);
}

TEST_F(dynListF, RenameResortsAndMarksModified) {
  dynList<rec> l("grup");
  for (const char* n : {"A", "B", "C"}) put(l, n);
  ASSERT_EQ(l.rename("A", "D"), 1);
  EXPECT_EQ(l.get_rec(1)->_mod, 1);
  EXPECT_EQ(inOrder(l), (std::vector<std::string>{"B", "C", "D"}));
  EXPECT_EQ(l.find("D"), 1);
  EXPECT_EQ(l.find("A"), 0);

  EXPECT_EQ(l.rename("X", "Y"), 0);  // old missing
  EXPECT_EQ(l.rename("B", "C"), 0);  // new exists
  EXPECT_EQ(warnings(), 2);
  EXPECT_EQ(l.rename("B", "B"), 0);
  EXPECT_EQ(l.rename(nullptr, "B"), 0);
  EXPECT_EQ(warnings(), 2);
  EXPECT_EQ(inOrder(l), (std::vector<std::string>{"B", "C", "D"}));
}

TEST_F(dynListF, DeleteWithModelRenumbersAndTellsModelAndPlot) {
  dynList<rec> l("joint");
  for (const char* n : {"D", "B", "C", "A"}) put(l, n, 10);
  l.get_rec(2)->_iBlc = 7;
  l.set_selected(2, 1);
  set_curModel(theModel);
  set_curPltWin(theWin);
  l.del(2);  // "B"
  EXPECT_EQ(l.get_n(), 3);
  EXPECT_STREQ(l.get_name(1), "D");
  EXPECT_STREQ(l.get_name(2), "C");
  EXPECT_STREQ(l.get_name(3), "A");
  EXPECT_EQ(inOrder(l), (std::vector<std::string>{"A", "C", "D"}));
  EXPECT_EQ(l.get_idx(1), 3);
  EXPECT_EQ(l.find("C"), 2);
  EXPECT_EQ(l.find("B"), 0);
  EXPECT_EQ(l.nSelected, 0);
  EXPECT_EQ(calls.joiIdxOld, 1);
  EXPECT_EQ(calls.modBlc, std::vector<int>{7});
  EXPECT_EQ(calls.modAll, 1);

  l.del(3);  // the last one moves nothing
  EXPECT_EQ(inOrder(l), (std::vector<std::string>{"C", "D"}));
  l.del(0);
  l.del(3);
  EXPECT_EQ(l.get_n(), 2);
  EXPECT_EQ(bugs(), 2);
  EXPECT_EQ(calls.modBlc, (std::vector<int>{7, 10}));

  // Only a joint list outdates the member joint indices.
  dynList<rec> m("member");
  put(m, "M");
  m.del(1);
  EXPECT_EQ(calls.joiIdxOld, 2);  // from l's second delete only
  EXPECT_EQ(m.get_n(), 0);
}

TEST_F(dynListF, DeleteWithoutModelOnlyMarksAndKeepsLookups) {
  dynList<rec> l("joint");
  for (const char* n : {"A", "B", "C", "D", "E"}) put(l, n);
  l.del(3);
  EXPECT_EQ(l.get_n(), 5);
  EXPECT_EQ(l.get_name(3)[0], '~');
  EXPECT_EQ(calls.joiIdxOld, 0);
  EXPECT_EQ(calls.modAll, 0);
  for (const char* n : {"A", "B", "D", "E"}) EXPECT_NE(l.find(n), 0) << n;
  EXPECT_TRUE(sortedIdx(l));
}

TEST_F(dynListF, SelectionCountFollowsTheWords) {
  dynList<rec> l("joint");
  for (const char* n : {"A", "B", "C", "D"}) put(l, n);
  EXPECT_EQ(l.set_selected(2, 1), 1);
  EXPECT_EQ(l.set_selected(2, 1), 0);
  EXPECT_EQ(l.nSelected, 1);
  EXPECT_EQ(l.set_selected(2, 5), 1);  // still one selected record
  EXPECT_EQ(l.selected(2), 5);
  EXPECT_EQ(l.nSelected, 1);
  l.toggle_selected(4);
  EXPECT_EQ(l.nSelected, 2);
  EXPECT_EQ(l.find_selected(0), 2);
  EXPECT_EQ(l.find_selected(2), 4);
  EXPECT_EQ(l.find_selected(4), 0);
  l.toggle_selected(2);
  EXPECT_EQ(l.selected(2), 0);
  EXPECT_EQ(l.nSelected, 1);
  EXPECT_EQ(l.set_selected(4, 0), 1);
  EXPECT_EQ(l.nSelected, 0);

  EXPECT_EQ(l.sel_name("all", 0, 1), 1);
  EXPECT_EQ(l.nSelected, 4);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(l.selected(k), 1);
  l.clr_selected();
  EXPECT_EQ(l.nSelected, 0);
  EXPECT_EQ(l.find_selected(0), 0);
  EXPECT_EQ(l.sel_name("C", 1, 1), 1);
  EXPECT_EQ(l.selected(3), 1);
  EXPECT_EQ(l.sel_name("Q", 1, 1), 0);
  EXPECT_EQ(l.sel_name("Q", 1, 0), 0);
  EXPECT_EQ(warnings(), 1);

  // A selected record copied in is counted.
  rec r = mk("E");
  r._selected = 1;
  l.add(r, 5);
  EXPECT_EQ(l.nSelected, 2);
  EXPECT_EQ(bugs(), 0);

  // Out of range: a bug report and nothing changes.
  EXPECT_EQ(l.selected(0), 0);
  EXPECT_EQ(l.set_selected(6, 1), 0);
  l.toggle_selected(-1);
  EXPECT_EQ(l.find_selected(6), 0);
  EXPECT_EQ(l.chk_idx(6), 0);
  EXPECT_EQ(l.chk_idx(5), 1);
  EXPECT_EQ(bugs(), 5);
  EXPECT_EQ(l.nSelected, 2);
}

// Finding and clearing the selection walk only where selected records can be: however a
// record came to be selected, both must still see it (against a look at every record).
TEST_F(dynListF, SelectionWalkFindsEveryWayARecordIsSelected) {
  struct Case {
    const char* what;
    void (*act)(dynList<rec>& l);
  } cases[] = {
      {"set", [](dynList<rec>& l) { l.set_selected(7, 1), l.set_selected(3, 1); }},
      {"toggle", [](dynList<rec>& l) { l.toggle_selected(10); }},
      {"all", [](dynList<rec>& l) { l.sel_name("ALL", 1, 0); }},
      {"added selected",
       [](dynList<rec>& l) {
         rec r = mk("Z9");
         r._selected = 1;
         l.add(r, l.get_n() + 1);
       }},
      {"filled after get",
       [](dynList<rec>& l) {
         l.get(12);
         *l.get_rec(11) = mk("Y1");
         *l.get_rec(12) = mk("Y2");
         l.get_rec(12)->_selected = 1;
       }},
      {"deleted below",
       [](dynList<rec>& l) {
         l.set_selected(2, 1), l.set_selected(6, 1);
         set_curModel(theModel);
         l.del(1);
         set_curModel(nullptr);
       }},
      {"cleared, then set",
       [](dynList<rec>& l) { l.set_selected(9, 1), l.clr_selected(), l.set_selected(4, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dynList<rec> l("member");
    for (int k = 1; k <= 10; ++k) put(l, ("M" + std::to_string(k)).c_str());
    c.act(l);
    std::vector<int> want, got;
    for (int k = 1; k <= l.get_n(); ++k)
      if (l.selected(k)) want.push_back(k);
    for (int k = l.find_selected(0); k; k = l.find_selected(k)) got.push_back(k);
    EXPECT_EQ(got, want);
    EXPECT_FALSE(want.empty());
    l.clr_selected();
    for (int k = 1; k <= l.get_n(); ++k) EXPECT_EQ(l.selected(k), 0) << k;
  }
}

TEST_F(dynListF, GetZeroReleasesAndClearKeepsStorage) {
  int64_t base = myHeap::get_curAlloc();
  {
    dynList<rec> l;
    put(l, "A");
    put(l, "B");
    EXPECT_GT(myHeap::get_curAlloc(), base);
    int64_t held = myHeap::get_curAlloc();
    EXPECT_EQ(l.clear(), 1);
    EXPECT_EQ(l.get_n(), 0);
    EXPECT_EQ(l.get_nMax(), 2560);
    EXPECT_EQ(myHeap::get_curAlloc(), held);
    put(l, "C");
    EXPECT_EQ(l.find("C"), 1);
    EXPECT_EQ(l.get(0), 0);
    EXPECT_EQ(l.get_n(), 0);
    EXPECT_EQ(l.get_nMax(), 0);
    EXPECT_EQ(myHeap::get_curAlloc(), base);
    put(l, "D");  // usable again
    EXPECT_EQ(l.find("D"), 1);
  }
  EXPECT_EQ(myHeap::get_curAlloc(), base);
}

// A record holding a list is byte-copied into another list; zero() must leave the copy as
// the only owner of both the store and the index (ASan shows a double free otherwise).
TEST_F(dynListF, ZeroHandsStoreAndIndexToTheCopy) {
  int64_t base = myHeap::get_curAlloc();
  {
    // Raw bytes, as lists live inside byte-copied records.
    alignas(dynList<rec>) unsigned char workBytes[sizeof(dynList<rec>)];
    alignas(dynList<rec>) unsigned char copyBytes[sizeof(dynList<rec>)];
    auto* w = new (workBytes) dynList<rec>("memLoa");
    for (const char* n : {"M2", "M1"}) put(*w, n);
    std::memcpy(copyBytes, static_cast<void*>(w), sizeof copyBytes);
    auto* copy = reinterpret_cast<dynList<rec>*>(copyBytes);
    w->zero();
    put(*w, "X");  // the work list starts a store of its own
    EXPECT_EQ(w->get_n(), 1);
    EXPECT_EQ(copy->get_n(), 2);
    EXPECT_EQ(copy->find("M1"), 2);
    EXPECT_EQ(copy->find("M2"), 1);
    w->~dynList();
    copy->~dynList();
  }
  EXPECT_EQ(myHeap::get_curAlloc(), base);
}

// 2560 records of this size pass the allocator's largest request (a 32-bit product would also
// wrap them to a small block). The record is never touched beyond its name, so it costs only
// address space.
TEST_F(dynListF, GrowthBeyondTheLargestRequestFailsLikeExhaustedMemory) {
  struct big {
    int _iBlc;
    char _name[16];
    char pad[429496800 - 24];
    int _selected;
  };
  static_assert(sizeof(big) == 429496800);
  static_assert(2560.0 * sizeof(big) > static_cast<double>(myHeap::MAX_REQUEST));
  std::unique_ptr<big> r(new big);
  std::snprintf(r->_name, sizeof r->_name, "B1");
  r->_selected = 0;
  int64_t base = myHeap::get_curAlloc();
  dynList<big> l("big");
  EXPECT_EQ(l.add(*r, 1), 0);
  EXPECT_TRUE(get_exitFlags() & EXIT_MEMORY);
  EXPECT_EQ(l.get_n(), 0);
  EXPECT_EQ(l.get_nMax(), 0);
  EXPECT_EQ(l.find("B1"), 0);
  EXPECT_EQ(myHeap::get_curAlloc(), base);
}

TEST_F(dynListF, AddTellsThePlotWindowWhenThereIsOne) {
  dynList<rec> l;
  put(l, "A");
  EXPECT_EQ(calls.modAll, 0);
  set_curPltWin(theWin);
  put(l, "B");
  EXPECT_EQ(calls.modAll, 1);
  set_pltHooks(nullptr);  // headless: nothing to call
  put(l, "C");
  EXPECT_EQ(calls.modAll, 1);
}

TEST_F(dynListF, NameOfTheListIsBounded) {
  dynList<rec> a;
  EXPECT_STREQ(a.get_lstNme(), "noname");
  dynList<rec> b("a_very_long_list_name");
  EXPECT_STREQ(b.get_lstNme(), "a_very_long_lis");
}
