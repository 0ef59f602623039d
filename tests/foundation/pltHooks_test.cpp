// Tests of the plot-view hooks of the core: routing to the installed table, the headless
// no-op, and the close decision of a plot window.
#include "foundation/desk/pltHooks.h"

#include <gtest/gtest.h>

#include "foundation/Global.h"
#include "platform/Host.h"

namespace {
int fakeWin;
pltWin* const theWin = reinterpret_cast<pltWin*>(&fakeWin);
int modAll = 0, refreshFlag = -1;
const PltHooks spy{[](pltWin* w) { modAll += w == theWin; },
                   [](pltWin* w, int f) { refreshFlag = w == theWin ? f : -2; }};
}  // namespace

TEST(pltHooks, CallsGoToTheInstalledTableOnlyForAWindow) {
  modAll = 0;
  refreshFlag = -1;
  plt_setModAll(theWin);  // headless: nothing installed
  plt_refresh(theWin, 1);
  EXPECT_EQ(modAll, 0);
  EXPECT_EQ(refreshFlag, -1);

  set_pltHooks(&spy);
  plt_setModAll(nullptr);
  plt_refresh(nullptr, 1);
  EXPECT_EQ(modAll, 0);
  EXPECT_EQ(refreshFlag, -1);
  plt_setModAll(theWin);
  plt_refresh(theWin, 1);
  EXPECT_EQ(modAll, 1);
  EXPECT_EQ(refreshFlag, 1);

  set_curPltWin(nullptr);
  plt_setModCur();
  EXPECT_EQ(modAll, 1);
  set_curPltWin(theWin);
  plt_setModCur();
  EXPECT_EQ(modAll, 2);
  set_curPltWin(nullptr);
  set_pltHooks(nullptr);
  plt_setModAll(theWin);
  EXPECT_EQ(modAll, 2);
}

// Only No (or no question at all) may go on to the save question at once; Yes writes back and
// keeps a lone window, and goes on only in a close of all and when the write-back worked;
// Cancel and an unanswered box keep the window, so that the edited model is not dropped.
TEST(pltHooks, CanCloseAsksSaveOnlyAfterNo) {
  struct Case {
    int ask, answer, goOn, updOk, saveSays;
    int result, updated, saveAsked;
  } cases[] = {
      {0, 0, 0, 1, 1, 1, 0, 1},
      {0, 0, 0, 1, 0, 0, 0, 1},
      {1, boxAns::YES, 0, 1, 1, 0, 1, 0},
      {1, boxAns::YES, 1, 1, 1, 1, 1, 1},
      {1, boxAns::YES, 1, 1, 0, 0, 1, 1},
      {1, boxAns::YES, 1, 0, 1, 0, 1, 0},
      {1, boxAns::NO, 0, 1, 1, 1, 0, 1},
      {1, boxAns::NO, 0, 1, 0, 0, 0, 1},
      {1, boxAns::CANCEL, 1, 1, 1, 0, 0, 0},
      {1, boxAns::NONE, 1, 1, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    int updated = 0, saveAsked = 0;
    int r = plt_canClose(
        c.ask, c.answer,
        [&] {
          ++updated;
          return c.updOk;
        },
        [&] {
          ++saveAsked;
          return c.saveSays;
        },
        c.goOn);
    SCOPED_TRACE(testing::Message() << "ask " << c.ask << " answer " << c.answer << " goOn "
                                    << c.goOn << " updOk " << c.updOk);
    EXPECT_EQ(r, c.result);
    EXPECT_EQ(updated, c.updated);
    EXPECT_EQ(saveAsked, c.saveAsked);
  }
}
