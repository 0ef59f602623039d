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

// What a diagram needs of its canvas (pen, line, text), on the device context dc that the
// painter passes through. The GUI's wave window installs it and the plot window's canvas
// implements the same table; headless it is empty and nothing is drawn.
struct DrawHooks {
  void (*pen)(void* dc, int r, int g, int b, int width) = nullptr;  // a solid pen
  void (*move)(void* dc, int x, int y) = nullptr;                   // without drawing
  void (*line)(void* dc, int x, int y) = nullptr;                   // from the pen's place
  void (*text)(void* dc, int x, int y, const char* txt) = nullptr;  // top-left corner at x, y
  int (*char_height)(void* dc) = nullptr;                           // of the selected font
  // What the plot view needs besides. Coordinates are y-up pixels, as above.
  // A pen of width pixels, solid or dotted (DRW_SOLID, DRW_DOT).
  void (*pen_style)(void* dc, int r, int g, int b, int width, int style) = nullptr;
  // The raster operation of what follows (DRW_COPY, DRW_XOR); returns the one it replaces.
  int (*rop)(void* dc, int mode) = nullptr;
  void (*rect)(void* dc, int x1, int y1, int x2, int y2) = nullptr;  // outline, current pen
  // The ellipse inside the box, outlined with the current pen; fill an rgb 0xRRGGBB or
  // DRW_NOFILL.
  void (*ellipse)(void* dc, int x1, int y1, int x2, int y2, int fill) = nullptr;
  void (*pixel)(void* dc, int x, int y, int r, int g, int b) = nullptr;
  void (*text_color)(void* dc, int r, int g, int b) = nullptr;
  // Width and height of txt in the selected font.
  void (*text_extent)(void* dc, const char* txt, int* w, int* h) = nullptr;
};
// Pen styles and raster operations of DrawHooks.
constexpr int DRW_SOLID = 0;
constexpr int DRW_DOT = 1;
constexpr int DRW_COPY = 0;
constexpr int DRW_XOR = 1;
constexpr int DRW_NOFILL = -1;
// Installs hooks (not owned; must outlive their use); null puts back the empty table.
void set_drawHooks(const DrawHooks* hooks);
const DrawHooks& get_drawHooks();

void drw_pen(void* dc, int r, int g, int b, int width);
void drw_move(void* dc, int x, int y);
void drw_line(void* dc, int x, int y);
void drw_text(void* dc, int x, int y, const char* txt);
int drw_charHeight(void* dc);  // 0 without a table

// The question a plot window asks when it is the last one of an edited model.
extern const char* const PLT_ASK_UPDATE;

// Close decision of a plot window. ask: the update question applied (last plot window of its
// document, the model exists and is edited); answer: what the question returned (ignored
// without ask). Yes rewrites the input through updInp and keeps the window; only No, or no
// question, goes on to querySave (txtDoc::query_save), whose 1 lets the window close. Cancel
// or an unanswered box keeps it open, so an edit is never dropped by a box that wasn't seen.
int plt_canClose(int ask, int answer, const std::function<void()>& updInp,
                 const std::function<int()>& querySave);
