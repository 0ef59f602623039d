// The dialog services without a desktop: Cancel everywhere; with a scripted host, its answers.
#include "foundation/desk/dlgSvc.h"

#include <gtest/gtest.h>

#include "foundation/Global.h"
#include "foundation/txtDoc.h"
#include "platform/ScriptedHost.h"

// Two dialog ids of the test's own, each with its own record type.
constexpr DlgId DLG_INT = static_cast<DlgId>(491);
constexpr DlgId DLG_REAL = static_cast<DlgId>(492);
template <>
struct dlgRecOf<DLG_INT> : dlgRecIs<int> {};
template <>
struct dlgRecOf<DLG_REAL> {
  using type = long double;
};

namespace {
// Whether a caller can run dialog Id on a record of type R at all.
template <DlgId Id, class R>
concept runsOn = requires(R& r) {
  run_dlg<Id>(r);
};
}  // namespace

// A dialog takes its own record type and nothing else; the modeless progress dialog none.
static_assert(runsOn<DLG_INT, int>);
static_assert(!runsOn<DLG_INT, long double>);
static_assert(!runsOn<DLG_REAL, int>);
static_assert(runsOn<DLG_FINDREPLACE, FRDDasn>);
static_assert(!runsOn<DLG_FINDREPLACE, txtDoc>);
static_assert(!runsOn<DLG_GOLINE, FRDDasn>);
static_assert(!runsOn<DLG_PROGRESS, int>);

TEST(dlgSvc, headlessEveryDialogIsCancelled) {
  int rec = 7;
  char name[PATH_LEN] = "old";
  FontDesc f;
  EXPECT_EQ(run_dlg<DLG_INT>(rec), DLG_IDCANCEL);
  EXPECT_EQ(ask_openName("", name, PATH_LEN), 0);
  EXPECT_STREQ(name, "");
  EXPECT_EQ(ask_saveName("a.i", name, PATH_LEN), 0);
  EXPECT_EQ(ask_font(&f), 0);
  EXPECT_EQ(rec, 7);
}

TEST(dlgSvc, aScriptedHostAnswersAndSeesWhatWasAsked) {
  ScriptedHost h;
  ScopedHost on(h);
  int rec = 0;
  long double real = 0;
  // The request gives its record back only to its own id: the other cast finds none.
  h.fillDialog = [](dlgReq& req) {
    int* i = dlg_rec<DLG_INT>(req);
    long double* r = dlg_rec<DLG_REAL>(req);
    if (i) *i = req.dlg_id();
    if (r) *r = req.dlg_id() + 0.5L;
    return i && !r ? static_cast<int>(DLG_IDOK) : boxAns::NONE;
  };
  EXPECT_EQ(run_dlg<DLG_INT>(rec), DLG_IDOK);
  EXPECT_EQ(rec, DLG_INT);
  // An answer that is neither OK nor Cancel counts as Cancel: callers act only on OK.
  EXPECT_EQ(run_dlg<DLG_REAL>(real), DLG_IDCANCEL);
  EXPECT_EQ(real, static_cast<int>(DLG_REAL) + 0.5L);
  EXPECT_EQ(rec, DLG_INT);
  EXPECT_EQ(h.dialogs, (std::vector<int>{DLG_INT, DLG_REAL}));

  char name[8];
  h.fileNames = {"b.i", "much/too/long/a/name.i", ""};
  EXPECT_EQ(ask_saveName("a.i", name, sizeof name), 1);
  EXPECT_STREQ(name, "b.i");
  // A name that does not fit is refused whole, never cut into another file's name.
  EXPECT_EQ(ask_openName("", name, sizeof name), 0);
  EXPECT_EQ(ask_openName("", name, sizeof name), 0);
  EXPECT_EQ(h.fileStarts, (std::vector<std::string>{"a.i", "", ""}));

  FontDesc f;
  FontDesc big;
  big.pixelSize = 20;
  h.fonts = {big};
  EXPECT_EQ(ask_font(&f), 1);
  EXPECT_EQ(f.pixelSize, 20);
  EXPECT_EQ(ask_font(&f), 0);
}
