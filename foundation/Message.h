// The message log: every diagnostic of the system goes through Msg, the one Message.
// Reports are counted, limited, prefixed with file, line and column, and written to the
// "msg.log" document or shown in a modal box.
#pragma once

#include "foundation/lineStyle.h"
#include "platform/boxCodes.h"

// The process exit status of Message::abort; a batch run reports it as its own.
namespace exitStatus {
constexpr int ABORT = 1;
}  // namespace exitStatus

class txtDoc;
class txtWin;

// Report kinds; the kind is also the line style of the report in the log.
enum MsgKind : int {
  MSG_ERROR = STY_ERROR,
  MSG_WARNING = STY_WARNING,
  MSG_INFO = STY_INFO,
  MSG_CONFIRM = STY_CONFIRM,
  MSG_BUG = STY_BUG,
  MSG_ABORT = STY_ABORT,
};

class Message {
 public:
  Message();
  ~Message();
  Message(const Message&) = delete;
  Message& operator=(const Message&) = delete;

  // Reporters: a null text takes msgBuf (and empties it). Results: 1 written to the log,
  // the pressed button for a box, 0 when dropped.
  int info(const char* txt = nullptr, const char* cap = nullptr, int loc = 0);
  int warn(const char* txt = nullptr, const char* cap = nullptr);
  int err(const char* txt = nullptr, const char* cap = nullptr);
  int bug(const char* txt = nullptr, const char* cap = nullptr);
  int infoBox(const char* txt = nullptr, const char* cap = nullptr);
  int warnBox(const char* txt = nullptr, const char* cap = nullptr);
  int errBox(const char* txt = nullptr, const char* cap = nullptr);
  int confirm(const char* txt = nullptr, const char* cap = nullptr);
  [[noreturn]] void abort(const char* txt = nullptr, const char* cap = nullptr);

  // Formatting reporters: fmt and its arguments go to msgBuf (cut at MSGBUF_LEN as snprintf
  // cuts, '.' as the decimal point whatever the locale, as snprintfC), which the reporter of
  // the same name then takes; the result is that reporter's.
  int infof(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  int warnf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  int errf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  int bugf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  int infoBoxf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  int warnBoxf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  int errBoxf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  int confirmf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  [[noreturn]] void abortf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

  void clear();
  void set_fileNme(const char* name);
  void set_iLin(int iLin);
  void set_iCol(int iCol);
  int get_nErr() const;
  int get_nWar() const;
  int get_nErrWar() const;
  int get_nBug() const;
  int get_numLin() const;
  // Line i (0-based) of the log and its style; null outside the log.
  const char* get_line(int i, int* style = nullptr) const;
  const char* get_fileNme() const;
  int get_iLin() const;
  int get_iCol() const;
  // Notes of a drawing: between begin_notes and end_notes reports name no file, line or
  // column (what the plot raises while it draws belongs to no input line, whatever line the
  // last scan stopped on), and a text given before in the same series (owner and view
  // generation) is dropped uncounted, so that drawing the same view again says nothing new.
  void begin_notes(const void* owner, unsigned long series);
  void end_notes();

  void app_line(const char* txt, int style);
  void app_lineShow(const char* txt);
  void show();
  int has_focus();
  // Appends to the last log line; without a log document the text goes to the record file
  // as a comment line.
  void txt(const char* txt = nullptr);
  int play(const char* name);

  // The user-action record file (Message_rec.cpp): one line per action, none in a batch run,
  // during a playback or while recording is off. Ids and kind letters are in recIds.h.
  void rec_write(unsigned id, char kind, const char* title, const char* arg);
  void rec_event(unsigned id, char kind, const char* title);
  void rec_eventTxt(unsigned id, char kind, const char* txt, const char* title);
  void rec_eventXY(unsigned id, char kind, int x, int y, const char* title);   // size events
  void rec_eventXY2(unsigned id, char kind, int x, int y, const char* title);  // mouse events
  // "%3u %u" of code and count; for typed characters and keys also the code in hex and the
  // character (a blank when not printable).
  void rec_key(unsigned id, char kind, unsigned code, unsigned count, const char* title);

  // The log document and its window.
  txtDoc* get_logDoc();
  void add_txtWin(int style, const char* txt);
  void upd_txtWin();
  void pos_txtWin();

 private:
  // The log store: made by the constructor, saved to "msg.log" by the destructor when
  // anything was written, emptied by clear.
  int open_log();
  void close_log();
  void clear_log();
  // Gives line iLin of the current model's input document the style of a report.
  void mark_inpLine(int iLin, int style);

  int report(const char* cap, int kind, const char* txt, int boxStyle, int toLog, int loc);
};

extern Message Msg;
