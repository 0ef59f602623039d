// The table of List reports: every row is a menu item that reaches its report, the statement
// a row names writes the same report as its menu item, and no two rows share an id or a hook.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

#include "app/BatchHost.h"
#include "app/cmdTable.h"
#include "app/listCmd.h"
#include "app/runDriver.h"
#include "appTest.h"
#include "batchRunTest.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/txtDoc.h"
#include "model/Model.h"

namespace {

std::string docText(txtDoc* d) {
  std::string s;
  for (int i = 0; d && i < d->get_nLin(); ++i) s += std::string(d->get_sLin(i)) + "\n";
  return s;
}

// The first line with text: a report's title.
std::string firstLine(const std::string& s) {
  size_t a = s.find_first_not_of('\n');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find('\n', a) - a);
}

// What each row that no statement reaches writes, which only its menu item can show: the
// report's title, or what it logs in place of a report, and a line of another row's report
// that it must not hold. A row handing its writer another row's argument (the summary the
// detail's, offsets the releases') shows here.
struct Wrote {
  const char* title;
  const char* logs = nullptr;
  const char* lacks = nullptr;
};
const std::map<int, Wrote> wroteBy = {
    {CM_LISTJOIFIX, {"List Joint Fixities"}},
    {CM_LISTJOIFREE, {"List Joint Free"}},
    {CM_LISTJOILOA, {"List Joint Loads"}},
    {CM_LISTJOIFOR, {"List Joint Forces (global & local member end forces)"}},
    // The detail's joint-load table.
    {CM_LISTLOASUMMARY, {.title = "List Loadings", .lacks = "    joint    Fx[kN]"}},
    {CM_LISTMEMINC, {"List Member Incidences"}},
    {CM_LISTMEMOFS, {"List Member Offsets [cm]"}},
    {CM_LISTMEMREL, {"List Member Releases"}},
    {CM_LISTMEMLOA, {"List Member Loads"}},
    {CM_LISTMEMDIS, {.title = nullptr, .logs = "lis_memDis(): not implemented"}},
    {CM_LISTGRUPS, {"List Grups"}},
    {CM_LISTUNITS, {"List Units"}},
};

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

struct ListRun : BatchRunTest {
  // What the List item id adds to the model's output, and to the log in *logged.
  std::string listed(Model* m, int id, std::string* logged) {
    const std::string before = docText(m->get_outDoc());
    const int nLog = Msg.get_numLin();
    CmList(id, "ulk");
    for (int i = nLog; i < Msg.get_numLin(); ++i) *logged += std::string(Msg.get_line(i)) + "\n";
    const std::string after = docText(m->get_outDoc());
    EXPECT_EQ(after.compare(0, before.size(), before), 0) << id << ": a report only appends";
    return after.substr(before.size());
  }
};

}  // namespace

TEST(listReps, rowsAreTheListMenusItemsAndTheirOwnIds) {
  std::set<int> ids;
  for (const ListRep& r : listReps) {
    EXPECT_TRUE(ids.insert(r.id).second) << r.id << " is in two rows";
    const FrmAction* a = find_frmAction(r.id);
    ASSERT_NE(a, nullptr) << r.id;
    EXPECT_STREQ(a->menu, r.menu) << r.id;
    EXPECT_STREQ(a->text, r.text) << r.id;
    EXPECT_STREQ(a->hint, r.hint) << r.id;
    EXPECT_EQ(a->ce, r.ce) << r.id;
    // Only a written report the menu offers is answered; the rest stay greyed.
    const bool answered = r.run && !r.greyed;
    EXPECT_EQ(a->owner, answered ? cmdOwner::FRAME : cmdOwner::NONE) << r.id;
    EXPECT_EQ(a->run != nullptr, answered) << r.id;
    EXPECT_EQ(find_listRep(r.id), r.run ? &r : nullptr) << r.id;
    if (!r.run) {
      EXPECT_FALSE(r.stm || r.hook) << r.id << ": a statement needs a report";
    }
  }
}

TEST(listReps, eachHookIsFilledByOneRowAndAllAreFilled) {
  auto same = [](const UlkLisHooks& a, const UlkLisHooks& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
  };
  const UlkLisHooks none;
  UlkLisHooks all;
  for (const ListRep& r : listReps) {
    if (!r.hook) continue;
    UlkLisHooks before = all;
    r.hook(all);
    EXPECT_FALSE(same(before, all)) << r.id << " fills a hook another row filled";
  }
  EXPECT_TRUE(same(all, get_ulkLisHooks())) << "install_all puts the table's hooks in";
  EXPECT_FALSE(same(all, none));
}

// Every row with a report is reached from its menu id, in its list mode, and a row that names
// a statement writes through that statement what its menu item writes.
TEST_F(ListRun, everyRowIsReachedFromItsMenuIdAndItsStatement) {
  int k = 0;
  for (const ListRep& r : listReps) {
    if (!r.run) continue;
    SCOPED_TRACE(r.id);
    std::string text = TIP_FRAME;
    if (r.stm) text += std::string(r.stm) + "\n";
    Model* m = scanned("m" + std::to_string(++k) + ".i", text, 1);
    ASSERT_NE(m, nullptr);
    const std::string byStm = docText(m->get_outDoc());
    if (r.mode) m->_lisMode = 0;
    std::string logged;
    const std::string byMenu = listed(m, r.id, &logged);
    // Units and the member displacements (not written yet, says so) answer in the log.
    EXPECT_NE((byMenu + logged).find_first_not_of('\n'), std::string::npos) << "nothing written";
    if (r.mode) {
      EXPECT_EQ(m->_lisMode, r.mode);
    }
    if (r.stm) {
      EXPECT_TRUE(endsWith(byStm, byMenu)) << r.stm << "\n" << byStm << "--\n" << byMenu;
    } else {
      auto w = wroteBy.find(r.id);
      ASSERT_NE(w, wroteBy.end()) << "what a row without a statement writes is not in wroteBy";
      if (w->second.title) {
        EXPECT_EQ(firstLine(byMenu + logged), w->second.title);
      }
      if (w->second.logs) {
        EXPECT_NE(logged.find(w->second.logs), std::string::npos) << logged;
      }
      if (w->second.lacks) {
        EXPECT_EQ(byMenu.find(w->second.lacks), std::string::npos) << byMenu;
      }
    }
    del_slots();  // the registry has room for a few models only
  }
  EXPECT_TRUE(host.shown.empty()) << host.shown.front().text;
}
