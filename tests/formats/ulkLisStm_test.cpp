// The table of the native List statements: each is read from its words, makes the selection
// its row names from its name part, and reaches a hook of its own.
#include "formats/ulkLisStm.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "../support/hookSwap.h"
#include "../support/tmpEnv.h"
#include "formats/ulkLisHooks.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/keyLst.h"
#include "model/Model.h"
#include "platform/ScriptedHost.h"

namespace fs = std::filesystem;

namespace {

// What the last hook saw: its name and the joints and members selected when it ran.
struct Seen {
  std::string hook;
  int nJoi = 0, nMem = 0;
};
Seen seen;

int nSelected(Model* m, bool joints) {
  int n = 0;
  const int all = joints ? m->_joiLst.get_n() : m->_memLst.get_n();
  for (int i = 1; i <= all; ++i) n += joints ? m->_joiLst.selected(i) : m->_memLst.selected(i);
  return n;
}

void saw(const char* hook, Model* m) { seen = {hook, nSelected(m, true), nSelected(m, false)}; }

const UlkLisHooks recording = [] {
  UlkLisHooks h;
  h.lis_joi = [](Model* m, int) { saw("lis_joi", m); };
  h.lis_joiDis = [](Model* m) { return saw("lis_joiDis", m), 1; };
  h.lis_mat = [](Model* m) { saw("lis_mat", m); };
  h.lis_memFor = [](Model* m) { return saw("lis_memFor", m), 1; };
  h.lis_memStf = [](Model* m) { return saw("lis_memStf", m), 1; };
  h.lis_memStr = [](Model* m) { return saw("lis_memStr", m), 1; };
  h.lis_mem_UC = [](Model* m) { return saw("lis_mem_UC", m), 1; };
  h.lis_loa = [](Model* m, int) { return saw("lis_loa", m), 1; };
  h.lis_secPro = [](Model* m, const char*) { saw("lis_secPro", m); };
  h.lis_supRea = [](Model* m) { return saw("lis_supRea", m), 1; };
  h.lis_mem = [](Model* m, int) { saw("lis_mem", m); };
  return h;
}();

// Two joints and a member, then the statement; scanned as the scan driver does.
void scan(const std::string& stm) {
  ScriptedHost sh;
  ScopedHost scope{sh};
  TmpDir dir{"ulkLisStm_test"};
  const fs::path p = dir.path / "model.i";
  std::ofstream(p, std::ios::binary) << "joints\nA: 0 0 0\nB: 4 0 0\nmembers M: A B\n"
                                     << stm << "\n";
  char name[PATH_LEN];
  std::snprintf(name, sizeof name, "%s", p.string().c_str());
  Model m(name, nullptr, 0, FT_ULK);
  set_curModel(&m);
  m.reset();
  while (m.get_moreLines() && get_exitFlags() < EXIT_MEMORY) m.scan();
  set_curModel(nullptr);
  clr_exitFlags();
}

}  // namespace

TEST(ulkLisStm, eachStatementIsReadFromItsWordsSelectsAndReachesAHookOfItsOwn) {
  HookSwap<UlkLisHooks, set_ulkLisHooks, get_ulkLisHooks> hooks{&recording};
  std::set<int> ids;
  std::set<std::string> reached;
  for (const UlkLisStm& s : ulk_lisStms()) {
    EXPECT_TRUE(ids.insert(s.id).second) << s.id << " is in two rows";
    std::string stm;
    for (int32_t w : s.word)
      if (w) stm += std::string(keys_ULK.key[w]) + " ";
    // The name part names one joint or member; a statement that selects nothing has none.
    if (s.sel == lisSel::JOINTS) stm += "B";
    if (s.sel == lisSel::MEMBERS) stm += "M";
    SCOPED_TRACE(stm);
    seen = {};
    scan(stm);
    EXPECT_FALSE(seen.hook.empty()) << "no report ran";
    EXPECT_TRUE(reached.insert(seen.hook).second) << seen.hook << " reached twice";
    EXPECT_EQ(seen.nJoi, s.sel == lisSel::JOINTS ? 1 : 0);
    EXPECT_EQ(seen.nMem, s.sel == lisSel::MEMBERS ? 1 : 0);
  }
}

// The language's own list of which statements select what, read as a user writes them; a
// name part of the others is no selection.
TEST(ulkLisStm, theNamePartSelectsJointsOrMembersAsTheLanguageSays) {
  HookSwap<UlkLisHooks, set_ulkLisHooks, get_ulkLisHooks> hooks{&recording};
  struct Case {
    const char* stm;
    int nJoi, nMem;
  } cases[] = {
      {"list joints B", 0, 0},
      {"list joints displacements B", 1, 0},
      {"list materials M", 0, 0},
      {"list members forces M", 0, 1},
      {"list members stiffness M", 0, 1},
      {"list members stress M", 0, 1},
      {"list members UC M", 0, 1},
      {"list loadings detail M", 0, 0},
      {"list sections M", 0, 0},
      {"list support reactions B", 1, 0},
  };
  EXPECT_EQ(std::size(cases), ulk_lisStms().size()) << "a List statement without its case";
  for (const Case& c : cases) {
    seen = {};
    scan(c.stm);
    EXPECT_FALSE(seen.hook.empty()) << c.stm;
    EXPECT_EQ(seen.nJoi, c.nJoi) << c.stm;
    EXPECT_EQ(seen.nMem, c.nMem) << c.stm;
  }
}
