// The dialog services without a desktop: Cancel everywhere; with a scripted host, its answers.
#include "foundation/dlgSvc.h"

#include <gtest/gtest.h>

#include "foundation/Global.h"
#include "platform/ScriptedHost.h"

TEST(dlgSvc, headlessEveryDialogIsCancelled) {
  int rec = 7;
  char name[PATH_LEN] = "old";
  FontDesc f;
  EXPECT_EQ(run_dlg(DLG_DOME, &rec), DLG_IDCANCEL);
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
  h.fillDialog = [](int id, void* r) {
    *static_cast<int*>(r) = id;
    return id == DLG_DOME ? static_cast<int>(DLG_IDOK) : boxAns::NONE;
  };
  EXPECT_EQ(run_dlg(DLG_DOME, &rec), DLG_IDOK);
  EXPECT_EQ(rec, DLG_DOME);
  // An answer that is neither OK nor Cancel counts as Cancel: callers act only on OK.
  EXPECT_EQ(run_dlg(DLG_GOLINE, &rec), DLG_IDCANCEL);
  EXPECT_EQ(h.dialogs, (std::vector<int>{DLG_DOME, DLG_GOLINE}));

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
