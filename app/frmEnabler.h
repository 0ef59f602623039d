// The frame's enablers of the command table as one function of the program's state, so that
// which items are greyed is decided, and checked, without a window.
#pragma once

// The frame's enablers; an item without one is enabled whenever the frame handles it.
enum CmdEnabler : int {
  CE_NONE = 0,
  CE_MODEL,       // a model is current
  CE_FILESAVE,    // the model's input is modified or edited in the plot, or a current document
                  // other than the log is modified
  CE_FILESAVEAS,  // a model or a document is current
  CE_EDITFIND,    // a document is current
  CE_MSGNAV,      // errors and warnings so far above 0
  CE_GRUPS,       // the current model's input is SACS or StruCAD3D
  CE_MEMSTF,      // the current model is scanned
  CE_RESULTS,     // the current model is solved
  CE_WINDOW,      // the MDI client has an active child
  CE_HASLINES,    // the text window's: its document holds a line
};

// What the enablers look at; the frame fills it when the menus are updated.
struct FrmState {
  bool model = false;        // a model is current
  bool inpModified = false;  // its input document is modified
  bool edited = false;       // its native input lacks edits made in the plot
  bool docModified = false;  // a current document other than "msg.log" is modified
  bool doc = false;          // a document is current
  int nErrWar = 0;
  int inpType = 0;  // FT_* of the current model's input
  bool scanned = false;
  bool solved = false;
  bool activeChild = false;  // the MDI client has an active child
  bool activeHasLines = false;
};

bool frm_enabled(int ce, const FrmState& s);
