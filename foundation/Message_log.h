// The message window as the log sees it. The GUI installs its services; headless none are, the
// log has no window and its reports stay in the "msg.log" document.
#pragma once

class txtWin;

// Window services the log needs beyond making the window (txtDocHooks make and create it).
struct MsgWinHooks {
  void (*upd_caret)(txtWin* w) = nullptr;  // caret and view follow the document's cursor
  void (*refresh)(txtWin* w) = nullptr;    // invalidates the window, so that it repaints
  void (*move)(txtWin* w, int x, int y, int cx, int cy) = nullptr;  // repainting
  int (*has_focus)(txtWin* w) = nullptr;
  void (*set_focus)(txtWin* w) = nullptr;
  // The frame's client rectangle (left, top, right, bottom), the system's caption height and
  // border width, and the height of the frame's control bar (0 without one).
  void (*frame_geom)(int rect[4], int* captionH, int* borderW, int* ctrlBarH) = nullptr;
};

// Installs hooks (not owned; must outlive their use); null puts back the empty table.
void set_msgWinHooks(const MsgWinHooks* hooks);

// The message window, null while there is none.
txtWin* get_msgWin();
// Called by the message window's destructor: the log forgets it, and the next refreshed
// report makes a new one.
void msgWin_closed(txtWin* w);
