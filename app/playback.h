// Playback of user actions: the lines of "playback.rec" (or of a record file as written)
// parsed and fed to the frame, text and plot windows through a target the frame implements.
#pragma once

#include <string>
#include <utility>
#include <vector>

constexpr const char* PLAYBACK_NAME = "playback.rec";
// A line is read up to this many characters; the rest of a longer one is dropped.
constexpr int PLAY_LINE_LEN = 192;
// The pause after showing each line in the caption, in seconds.
constexpr long double PLAY_PAUSE_SEC = 0.1L;

// One line's fields: the command word (not used), id, kind letter, window title, arguments.
struct PlayLine {
  std::string word;
  unsigned id = 0;
  char kind = 0;
  std::string title;
  std::string args;
};

enum PlayParse : int {
  PLAY_EMPTY = 0,    // nothing left after cutting the comment: skipped
  PLAY_OK = 1,       // all four fields read
  PLAY_MISSING = 2,  // fewer than four fields
};

// Cuts the line at "//" and its end and reads its fields. A line whose second word is one
// kind letter is a record line as written ("%4u %c %s   %s"): it has no command word, and its
// title runs to the three-blank separator, so a path with blanks stays whole.
int parse_playLine(const char* line, PlayLine* out);

// A dialog as recorded: its id, each control's state by control id, and whether it ended
// with OK. Its lines follow the line of the command that opened it.
struct PlayDlg {
  int dlgId = 0;
  std::vector<std::pair<int, std::string>> ctrls;
  bool ok = false;
};

// What playback drives; the frame implements it over its windows, a test over a script. The
// calls that return bool say whether they did what the line recorded: false (no such window,
// a command the window does not take now) stops the playback there.
class playTarget {
 public:
  virtual ~playTarget() = default;
  // The frame still exists.
  virtual bool alive() = 0;
  virtual std::string get_caption() = 0;
  virtual void set_caption(const char* txt) = 0;
  virtual void pause(long double sec) = 0;
  virtual void pump() = 0;
  virtual void new_text() = 0;
  virtual void new_model() = 0;
  // Opens the file as File > Open would with this name chosen.
  virtual void open_file(const char* name) = 0;
  virtual void scan() = 0;
  // The start-up run of a file named on the command line: opened, scanned and solved.
  virtual void start_run(const char* name) = 0;
  virtual void tile() = 0;
  virtual bool has_txtWin(const char* title) = 0;
  virtual bool has_pltWin(const char* title) = 0;
  // A frame command by its id, as its menu item runs it; a Save As takes the recorded name.
  virtual bool frm_cmd(int id, const char* name) = 0;
  // A command of the plot or text window of that title.
  virtual bool plt_cmd(const char* title, int id) = 0;
  virtual bool txt_cmd(const char* title, int id) = 0;
  virtual void txt_char(const char* title, int code) = 0;
  virtual void txt_key(const char* title, unsigned key, unsigned state) = 0;
  virtual void plt_key(const char* title, unsigned key, unsigned state) = 0;
  // A mouse button event (REC_LBUT_DOWN .. REC_RBUT_UP) at (x, y); false for one the window
  // never records. The plot window's carry the key state (KEYSTATE_*) they were given with.
  virtual bool txt_mouse(const char* title, unsigned id, int x, int y) = 0;
  virtual bool plt_mouse(const char* title, unsigned id, int x, int y, unsigned state) = 0;
  virtual void set_focus(char kind, const char* title) = 0;
  virtual void size_frame(int w, int h) = 0;
  virtual void size_txt(const char* title, int w, int h) = 0;
  virtual void size_plt(const char* title, int w, int h) = 0;
  // The pointer's place in the plot window before a key that acts about it.
  virtual void plt_pointer(const char*, int, int) {}
  // What the plot window's last mouse event picked, as its record line says it (REC_PICKED).
  virtual std::string plt_picked(const char*) { return "nothing"; }
  // The dialogs the next line's command opens take these answers; given none, the answers
  // still left are dropped and their number returned (a dialog the command did not open).
  virtual int play_dialogs(const std::vector<PlayDlg>&) { return 0; }
};

// What a line did to the playback.
enum PlayStep : int {
  PLAY_NEXT = 0,  // replayed: on to the next line
  PLAY_END = 1,   // the recorded Exit: the playback ends
  PLAY_STOP = 2,  // not replayed: what follows would act on another state, so it stops
};

// Acts on one parsed line (number iLin, from 1, for the messages). On PLAY_STOP, *why says
// what could not be replayed.
int play_line(playTarget& t, const PlayLine& l, int iLin, std::string* why);
// The whole playback of the file at path: the playback flag is set from start to end (and
// only that flag is cleared at the end); a program closing stops it after the current line.
// The dialog lines after a line are handed to the target (play_dialogs) before it acts. A line
// that is not replayed ends it with a warning naming the file, the line and its text. The
// number of the last line acted on, -1 when the file could not be opened.
int play_file(playTarget& t, const char* path);
