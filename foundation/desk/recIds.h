// Event ids and window kind letters of the user-action record file: the ids a window writes
// for its keys, mouse buttons, focus and size changes, beside the menu command ids and the
// start-run message of frmCmd.h.
#pragma once

// Event id 0 writes a comment line ("// text").
constexpr unsigned REC_COMMENT = 0;
constexpr unsigned REC_CHAR = 1065;  // character typed
constexpr unsigned REC_KEY = 1066;   // key pressed
constexpr unsigned REC_LBUT_DOWN = 1067;
constexpr unsigned REC_LBUT_UP = 1068;
constexpr unsigned REC_LBUT_DBLCLK = 1069;
constexpr unsigned REC_MBUT_DOWN = 1070;
constexpr unsigned REC_MBUT_UP = 1071;
// The pointer's place in a plot window, written before a key that zooms about it.
constexpr unsigned REC_PTR = 1072;
constexpr unsigned REC_RBUT_DOWN = 1073;
constexpr unsigned REC_RBUT_UP = 1074;
constexpr unsigned REC_FOCUS = 1075;   // the window got the focus
constexpr unsigned REC_SIZE = 1076;    // the window was resized: new width and height
constexpr unsigned REC_DIALOG = 1077;  // an event of the progress dialog

// A plot window's click that picks writes after its point and key state this word and what it
// picked: "joint NAME", "member NAME", "nothing", or "%d joints %d members" for more than one.
// Playback stops where the replayed click picks otherwise; lines without it are not checked.
constexpr const char* REC_PICKED = "picked";

// Kind letters of the window that recorded the action.
constexpr char REC_FRAME = 'f';
constexpr char REC_TXTWIN = 't';
constexpr char REC_PLTWIN = 'p';
constexpr char REC_DLG = 'd';
