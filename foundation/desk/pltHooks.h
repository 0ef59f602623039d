// The plot-view services the core calls (mark stale, repaint, the close decision), reached
// through a table the GUI installs; headless the table is empty and every call does nothing.
#pragma once

#include <functional>

class pltWin;

// Null members do nothing, which is also what a run without plot windows needs.
struct PltHooks {
  void (*set_modAll)(pltWin* win) = nullptr;         // mark view, projection and depth order stale
  void (*refresh)(pltWin* win, int flag) = nullptr;  // invalidate; flag 1 repaints before returning
  // The frame's windows titled name (all for "*"): reload 1 moves a text window to its end.
  void (*upd_txtWins)(int reload, const char* name) = nullptr;
};

// Installs hooks (not owned; must outlive their use); null puts back the empty table.
void set_pltHooks(const PltHooks* hooks);
const PltHooks& get_pltHooks();

// Nothing for a null window.
void plt_setModAll(pltWin* win);
void plt_refresh(pltWin* win, int flag);
// After a change of a record list: marks the current plot window, when there is one.
void plt_setModCur();
// Repaints the windows titled name; nothing without a frame.
void plt_updTxtWins(int reload, const char* name);

// The question a plot window asks when it is the last one of an edited model, and a run of a
// model with edits not written back.
extern const char* const PLT_ASK_UPDATE;
// Asks it of the model read from inpNme, naming that file: with several models open the user
// must know which one is meant. The box's answer.
int plt_askUpdate(const char* inpNme);

// Close decision of a plot window. ask: the update question applied (last plot window of its
// document, the model exists and is edited); answer: what the question returned (ignored
// without ask). Yes rewrites the input through updInp (0 when it could not); a lone window then
// stays to show the rewritten text, a close of all (goOn) goes on to querySave. No, or no
// question, goes on to querySave (txtDoc::query_save), whose 1 lets the window close. Cancel
// or an unanswered box keeps it open, so an edit is never dropped by a box that wasn't seen.
int plt_canClose(int ask, int answer, const std::function<int()>& updInp,
                 const std::function<int()>& querySave, int goOn = 0);
