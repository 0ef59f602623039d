// The message log Msg: reporters, counters and limits, the location prefix, boxes through
// the host, sounds, and the abort that ends the program. The log store is in Message_log.cpp.
#include "foundation/Message.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/Global.h"
#include "foundation/docSlots.h"
#include "foundation/fileLin.h"
#include "foundation/fmtC.h"
#include "foundation/strFun.h"
#include "platform/Host.h"

namespace {
// Module state shared by every use of Msg; constant-initialised, so a report made before the
// constructor (or after the destructor) finds no buffer and takes the system-box path.
char repArr[MSGBUF_LEN];
char* repBuf = nullptr;
char fileNme[PATH_LEN] = "noname";
int iLin = -1;

// The file line of input line i: the reports name the line an editor of the file shows, also
// after a line the loader cut into pieces.
int inp_fileLine(int i) {
  Model* m = get_curModel();
  txtDoc* d = m && modelHooks.inpDoc ? modelHooks.inpDoc(m) : nullptr;
  return file_line(d, i);
}
int iCol = -1;
// The drawing notes' series and the texts given in it (begin_notes).
bool inNotes = false;
const void* notesOwner = nullptr;
unsigned long notesSeries = 0;
std::vector<std::string> notesGiven;
int nErr = 0;
int nWar = 0;
int nBug = 0;
int aborting = 0;
int guard = 0;

constexpr int MAX_WAR = 640;  // the 640th warning becomes "Too many warnings"
constexpr int MAX_ERR = 64;   // the 64th error becomes "Too many errors"
constexpr int WRAP_WIDTH = 26;

// The pauses after a bug, an abort or a sound give a user the time to look; without a window
// nobody looks, and a batch run with many bug reports would idle for their sum.
void wait_forUser(long double sec) {
  if (host().has_frame()) wait_sec(sec);
}

const char* kind_title(int kind) {
  switch (kind) {
    case 0:
      return nullptr;
    case MSG_INFO:
      return "Info";
    case MSG_WARNING:
      return "Warning";
    case MSG_ERROR:
      return "Erruer";
    case MSG_BUG:
      return "Bug";
    case MSG_CONFIRM:
      return "Confirm";
    case MSG_ABORT:
      return "Abort";
    default:
      return "Unknown";
  }
}

const char* kind_sound(int kind) {
  switch (kind) {
    case MSG_ERROR:
      return nErr == 1 ? "err" : nullptr;
    case MSG_BUG:
      return nBug == 1 ? "bug" : nullptr;
    case MSG_CONFIRM:
      return "confirm";
    case MSG_ABORT:
      return "bug";
    default:
      return nullptr;
  }
}

bool has_file() { return fileNme[0] && strcmp(fileNme, "noname") != 0; }

// Takes msgBuf's text and empties it; a copy, since a warning raised while the report is
// assembled formats into msgBuf again.
void take_msgBuf(char* out) {
  memcpy(out, msgBuf, MSGBUF_LEN);
  out[MSGBUF_LEN - 1] = 0;
  msgBuf[0] = 0;
}

struct Guard {
  Guard() { guard = 1; }
  ~Guard() { guard = 0; }
};
}  // namespace

Message::Message() {
  repBuf = repArr;
  set_fileNme("noname");
  clear();
  if (!open_log()) abort("Msg.log allocation failed");
}

Message::~Message() {
  close_log();
  repBuf = nullptr;
}

int Message::report(const char* cap, int kind, const char* txt, int boxStyle, int toLog, int loc) {
  char text[MSGBUF_LEN];
  bool fromBuf = !txt || txt == msgBuf;
  if (guard) {
    // Dropped: the reporter has counted it already.
    if (fromBuf) msgBuf[0] = 0;
    return 0;
  }
  Guard g;
  if (fromBuf) {
    take_msgBuf(text);
    txt = text;
  }
  if (inNotes && toLog) {
    if (std::find(notesGiven.begin(), notesGiven.end(), txt) != notesGiven.end()) {
      // Said already for this view: the reporter's count is taken back.
      if (kind == MSG_WARNING) --nWar;
      if (kind == MSG_ERROR || kind == MSG_BUG) --nErr;
      if (kind == MSG_BUG) --nBug;
      return 0;
    }
    notesGiven.emplace_back(txt);
  }
  if (!repBuf) {
    if (!host().box(txt, cap, boxStyle::OK, false)) fprintf(stderr, "%s\n", txt);
    return 0;
  }
  repBuf[0] = 0;
  int res = 1;

  const char* title = cap;
  const char* sound = nullptr;
  if (cap) {
    if (toLog) {
      mystrcat(repBuf, cap, MSGBUF_LEN);
      mystrcat(repBuf, ": ", MSGBUF_LEN);
    }
  } else {
    title = kind_title(kind);
    sound = kind_sound(kind);
  }

  if (loc && !inNotes && has_file()) {
    char pre[MSGBUF_LEN];
    int n = snprintf(pre, sizeof pre, "%s (%s", title ? title : "", fileNme);
    if (iLin >= 0 && n < int(sizeof pre)) {
      n += snprintf(pre + n, sizeof pre - size_t(n), " %d", inp_fileLine(iLin));
      if (iCol >= 0 && n < int(sizeof pre))
        n += snprintf(pre + n, sizeof pre - size_t(n), ", %d", iCol + 1);
    }
    mystrcat(repBuf, pre, MSGBUF_LEN);
    mystrcat(repBuf, "):\n   ", MSGBUF_LEN);
    if (iLin >= 0) mark_inpLine(iLin, kind);
  }
  mystrcat(repBuf, txt, MSGBUF_LEN);

  if (sound) play(sound);
  // Every abort waits its second before the box, whatever its caption.
  if (kind == MSG_ABORT) wait_forUser(1.0L);

  if (toLog) {
    add_txtWin(kind, repBuf);
    return res;
  }
  if (!strchr(repBuf, '\n')) wrap_txt(repBuf, WRAP_WIDTH, MSGBUF_LEN);
  res = host().box(repBuf, title ? title : "ULK", boxStyle, host().has_frame());
  if (res == boxAns::NONE) fprintf(stderr, "%s\n", repBuf);
  return res;
}

int Message::info(const char* txt, const char* cap, int loc) {
  return report(cap, MSG_INFO, txt, boxStyle::OK, 1, loc);
}

int Message::warn(const char* txt, const char* cap) {
  ++nWar;
  if (nWar < MAX_WAR) return report(cap, MSG_WARNING, txt, boxStyle::OK, 1, 1);
  if (txt == nullptr || txt == msgBuf) msgBuf[0] = 0;
  if (nWar == MAX_WAR) return report(nullptr, MSG_WARNING, "Too many warnings", boxStyle::OK, 1, 0);
  return 0;
}

int Message::err(const char* txt, const char* cap) {
  ++nErr;
  if (nErr < MAX_ERR) return report(cap, MSG_ERROR, txt, boxStyle::OK, 1, 1);
  if (txt == nullptr || txt == msgBuf) msgBuf[0] = 0;
  if (nErr == MAX_ERR) return report(nullptr, MSG_ERROR, "Too many errors", boxStyle::OK, 1, 0);
  return 0;
}

int Message::bug(const char* txt, const char* cap) {
  ++nBug;
  ++nErr;
  int r = report(cap, MSG_BUG, txt, boxStyle::OK, 1, 0);
  wait_forUser(1.0L);
  return r;
}

int Message::infoBox(const char* txt, const char* cap) {
  return report(cap, MSG_INFO, txt, boxStyle::ICON_INFORMATION, 0, 0);
}

int Message::warnBox(const char* txt, const char* cap) {
  ++nWar;
  if (nWar < MAX_WAR) return report(cap, MSG_WARNING, txt, boxStyle::OK, 0, 0);
  if (txt == nullptr || txt == msgBuf) msgBuf[0] = 0;
  if (nWar == MAX_WAR) return report(nullptr, MSG_ERROR, "Too many warnings", boxStyle::OK, 1, 0);
  return 0;
}

int Message::errBox(const char* txt, const char* cap) {
  ++nErr;
  return report(cap, MSG_ERROR, txt, boxStyle::ICON_EXCLAMATION, 0, 0);
}

int Message::confirm(const char* txt, const char* cap) {
  return report(cap, MSG_CONFIRM, txt, boxStyle::YESNOCANCEL | boxStyle::ICON_QUESTION, 0, 0);
}

void Message::abort(const char* txt, const char* cap) {
  // A second abort, or one while the program already ends (a static's destructor): running
  // the exit handlers again from here would re-enter them, so leave at once.
  if (aborting || !repBuf || is_exiting()) {
    fprintf(stderr, "%s\n", txt ? txt : msgBuf);
    fflush(nullptr);
    std::_Exit(exitStatus::ABORT);
  }
  aborting = 1;
  if (guard) fprintf(stderr, "%s\n", txt ? txt : msgBuf);  // the box is dropped
  report(cap, MSG_ABORT, txt, boxStyle::OK, 0, 0);
  // Another abort after a host that ends only the input must be reported again.
  aborting = 0;
  host().abort_run();
  aborting = 1;
  // A batch run edits no file and has no one to answer.
  if (!is_batchRun() && confirm("try to save edited files before exit?") == boxAns::YES)
    save_modifiedDocs();
  set_exitFlag(EXIT_ENDING);
  std::exit(exitStatus::ABORT);
}

// ------------------------------------------------------------------ formatting reporters

namespace {
void vfmt_msgBuf(const char* fmt, va_list ap) {
  if (vsnprintfC(msgBuf, MSGBUF_LEN, fmt, ap) < 0) msgBuf[0] = 0;
}
}  // namespace

// Each formats into msgBuf and calls its reporter without text, which takes msgBuf.
#define MSG_FORMATTING(name, call)          \
  int Message::name(const char* fmt, ...) { \
    va_list ap;                             \
    va_start(ap, fmt);                      \
    vfmt_msgBuf(fmt, ap);                   \
    va_end(ap);                             \
    return call;                            \
  }
MSG_FORMATTING(infof, info())
MSG_FORMATTING(warnf, warn())
MSG_FORMATTING(errf, err())
MSG_FORMATTING(bugf, bug())
MSG_FORMATTING(infoBoxf, infoBox())
MSG_FORMATTING(warnBoxf, warnBox())
MSG_FORMATTING(errBoxf, errBox())
MSG_FORMATTING(confirmf, confirm())
#undef MSG_FORMATTING

void Message::abortf(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  vfmt_msgBuf(fmt, ap);
  va_end(ap);
  abort();
}

void Message::clear() {
  if (repBuf) repBuf[0] = 0;
  nErr = 0;
  nWar = 0;
  iLin = -1;
  iCol = -1;
  clear_log();
}

void Message::set_fileNme(const char* name) {
  if (!name || strstr(name, "msg.log"))
    fileNme[0] = 0;
  else
    mystrcpy(fileNme, name, PATH_LEN);
  iCol = -1;
}

void Message::set_iLin(int i) { iLin = i; }
void Message::set_iCol(int i) { iCol = i; }
void Message::begin_notes(const void* owner, unsigned long series) {
  if (owner != notesOwner || series != notesSeries) notesGiven.clear();
  notesOwner = owner;
  notesSeries = series;
  inNotes = true;
}
void Message::end_notes() { inNotes = false; }
int Message::get_nErr() const { return nErr; }
int Message::get_nWar() const { return nWar; }
int Message::get_nErrWar() const { return nErr + nWar; }
int Message::get_nBug() const { return nBug; }
const char* Message::get_fileNme() const { return fileNme; }
int Message::get_iLin() const { return iLin; }
int Message::get_iCol() const { return iCol; }

int Message::play(const char* name) {
  if (!name) return 0;
  host().stop_sound();
  char path[PATH_LEN];
  snprintf(path, sizeof path, "%s%s.wav", get_prgDir(), name);
  if (!host().play_sound(path)) return 0;
  // The sound plays on; no messages are handled meanwhile.
  wait_forUser(0.5L);
  return 1;
}
