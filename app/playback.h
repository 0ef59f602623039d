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

// What playback drives; the frame implements it over its windows, a test over a script. A
// window that is not there (no text or plot window of that title) makes its event do nothing.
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
  virtual void plt_showMember(const char* title) = 0;
  virtual void txt_char(const char* title, int code) = 0;
  virtual void txt_key(const char* title, unsigned key, unsigned state) = 0;
  virtual void plt_key(const char* title, unsigned key, unsigned state) = 0;
  virtual void txt_lbutDown(const char* title, int x, int y) = 0;
  virtual void set_focus(char kind, const char* title) = 0;
  virtual void size_frame(int w, int h) = 0;
  virtual void size_txt(const char* title, int w, int h) = 0;
  virtual void size_plt(const char* title, int w, int h) = 0;
  // The pointer's place in the plot window before a key that acts about it.
  virtual void plt_pointer(const char*, int, int) {}
  // The dialogs the next line's command opens take these answers.
  virtual void play_dialogs(const std::vector<PlayDlg>&) {}
};

// Acts on one parsed line (number iLin, from 1, and the line's text for the messages); false
// when the line ends the playback (the recorded Exit).
bool play_line(playTarget& t, const PlayLine& l, int iLin, const char* text);
// The whole playback of the file at path: the playback flag is set from start to end (and
// only that flag is cleared at the end); a program closing stops it after the current line.
// The dialog lines after a line are handed to the target (play_dialogs) before it acts.
// The number of lines read, -1 when the file could not be opened.
int play_file(playTarget& t, const char* path);
