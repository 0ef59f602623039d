// The plot-view hooks of the core and the close decision of a plot window; the GUI fills
// the table, a headless run leaves it empty.
#include "foundation/desk/pltHooks.h"

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "platform/Host.h"

namespace {
const PltHooks noHooks{};
// Never null, since set_pltHooks swaps a null for noHooks; callers therefore test only the member
// they call, not the table.
const PltHooks* installed = &noHooks;
}  // namespace

const char* const PLT_ASK_UPDATE = "model modified, update input file?";

void set_pltHooks(const PltHooks* hooks) { installed = hooks ? hooks : &noHooks; }

const PltHooks& get_pltHooks() { return *installed; }

void plt_setModAll(pltWin* win) {
  if (win && installed->set_modAll) installed->set_modAll(win);
}

void plt_refresh(pltWin* win, int flag) {
  if (win && installed->refresh) installed->refresh(win, flag);
}

// Without a current window the null is passed on to plt_setModAll, which ignores it.
void plt_setModCur() { plt_setModAll(get_curPltWin()); }

void plt_updTxtWins(int reload, const char* name) {
  if (name && installed->upd_txtWins) installed->upd_txtWins(reload, name);
}

int plt_askUpdate(const char* inpNme) {
  return Msg.confirmf("{%s}: %s", inpNme ? inpNme : "", PLT_ASK_UPDATE);
}

// An empty updInp counts as a successful update, an empty querySave as consent to close. With ask
// 1, answer YES and updInp returning 1, goOn 0 gives 0 before querySave is reached, while goOn 1
// returns querySave's result.
int plt_canClose(int ask, int answer, const std::function<int()>& updInp,
                 const std::function<int()>& querySave, int goOn) {
  if (ask) {
    if (answer == boxAns::YES) {
      const int updated = updInp ? updInp() : 1;
      if (!updated || !goOn) return 0;
      return querySave ? querySave() : 1;
    }
    if (answer != boxAns::NO) return 0;
  }
  return querySave ? querySave() : 1;
}
