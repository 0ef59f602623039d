// The plot-view hooks of the core and the close decision of a plot window; the GUI fills
// the table, a headless run leaves it empty.
#include "foundation/pltHooks.h"

#include "foundation/Global.h"
#include "platform/Host.h"

namespace {
// Both pointers start at an empty default table and the setters put it back for null, so installed
// and drawing are never null and the calls below need to test just the member they use.
const PltHooks noHooks{};
const PltHooks* installed = &noHooks;
const DrawHooks noDraw{};
const DrawHooks* drawing = &noDraw;
}  // namespace

const char* const PLT_ASK_UPDATE = "model modified, update input file?";

// Keeps the pointer, not a copy, so a later change to the caller's table takes effect at once.
void set_pltHooks(const PltHooks* hooks) { installed = hooks ? hooks : &noHooks; }

const PltHooks& get_pltHooks() { return *installed; }

void plt_setModAll(pltWin* win) {
  if (win && installed->set_modAll) installed->set_modAll(win);
}

void plt_refresh(pltWin* win, int flag) {
  if (win && installed->refresh) installed->refresh(win, flag);
}

void plt_setModCur() { plt_setModAll(get_curPltWin()); }

void plt_updTxtWins(int reload, const char* name) {
  if (name && installed->upd_txtWins) installed->upd_txtWins(reload, name);
}

void set_drawHooks(const DrawHooks* hooks) { drawing = hooks ? hooks : &noDraw; }

const DrawHooks& get_drawHooks() { return *drawing; }

void drw_pen(void* dc, int r, int g, int b, int width) {
  if (drawing->pen) drawing->pen(dc, r, g, b, width);
}

void drw_move(void* dc, int x, int y) {
  if (drawing->move) drawing->move(dc, x, y);
}

void drw_line(void* dc, int x, int y) {
  if (drawing->line) drawing->line(dc, x, y);
}

void drw_text(void* dc, int x, int y, const char* txt) {
  if (txt && drawing->text) drawing->text(dc, x, y, txt);
}

int drw_charHeight(void* dc) { return drawing->char_height ? drawing->char_height(dc) : 0; }

int plt_canClose(int ask, int answer, const std::function<void()>& updInp,
                 const std::function<int()>& querySave) {
  if (ask) {
    if (answer == boxAns::YES) {
      // Yes returns 0 even after updInp has run: querySave is not reached, and the window takes
      // another close request to go.
      if (updInp) updInp();
      return 0;
    }
    // Whatever is not an exact No, Cancel included, stops before querySave.
    if (answer != boxAns::NO) return 0;
  }
  // An empty querySave counts as consent; calling an empty std::function would throw.
  return querySave ? querySave() : 1;
}
