// The settings file "ulk.ini": the frame's settings read from and written to a text document
// through its key access, and the pull of a stored window rectangle back onto the screen.
#pragma once

#include <string>
#include <vector>

class txtDoc;

constexpr const char* INI_NAME = "ulk.ini";
// A frame pulled onto the screen keeps at least this much of it, in pixels.
constexpr int FRM_MIN_SIZE = 100;

// A window rectangle in screen pixels: left, top, right, bottom.
struct FrmRect {
  int l = 0, t = 0, r = 0, b = 0;
  bool operator==(const FrmRect&) const = default;
};

// The rectangle moved onto a screen of w by h and made at least FRM_MIN_SIZE square.
FrmRect clamp_frmRect(FrmRect r, int scrW, int scrH);
// The rectangle times f, each edge rounded: from the window system's logical pixels to the
// screen's (f the device pixel ratio) and back (1 / f).
FrmRect scale_frmRect(FrmRect r, double f);

// What the frame keeps of the settings besides the program-wide ones of Global.h.
struct IniSett {
  bool hasRect = false;  // window/main held four numbers
  FrmRect rect;
  std::vector<std::string> recent;  // the recent entries' texts as stored, newest first
};

// Reads the settings: the vertical axis, arrow size, dialog folders and filters and recording
// go to the program's settings, the rest into s. create 1 adds every absent key to the document, so the
// file written at close lists them all; 0 leaves the document as it is. The recent section is
// never created by a read: a section made at the top would lose every later one at the write.
void rea_iniFil(txtDoc* d, IniSett* s, int create);
// Writes the program's settings and the recent entries of s; a rectangle
// that is null or starts left of or above the screen keeps the stored one. The recent section
// and what followed it are written anew at the end, so it stays the last.
void wri_iniFil(txtDoc* d, const FrmRect* rect, const IniSett& s);
// A batch run's read of ulk.ini in the program directory: recording and the view settings.
// The file is neither created nor changed. 1 when there was a file to read.
int rea_iniBatch();
