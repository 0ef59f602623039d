// The message log's document side: the "msg.log" txtDoc that every logged report is appended
// to, in pieces that fit a line, and the message window that shows its end.
#include "foundation/Message_log.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/lineStyle.h"
#include "foundation/myHeap.h"
#include "foundation/desk/recIds.h"
#include "foundation/txtDoc.h"
#include "platform/Host.h"

namespace {

constexpr int LOG_LINE = LINE_LEN - 1;  // 191 characters
constexpr int BREAK_SPAN = 16;          // a break is looked for among the last 16 positions
constexpr int REFRESH_ALL = 10;         // below this many errors and warnings every report shows
constexpr int REFRESH_EVERY = 25;

// Constant-initialised: a report before Msg's constructor, or after its destructor, finds no
// document and is not logged.
txtDoc* logDoc = nullptr;
txtWin* msgWin = nullptr;
int updGuard = 0;

MsgWinHooks noHooks;
const MsgWinHooks* winHooks = &noHooks;

bool is_white(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The window brought along with the log's cursor after lines were added.
void follow_log() {
  if (!msgWin) return;
  if (winHooks->upd_caret) winHooks->upd_caret(msgWin);
  if (winHooks->refresh) winHooks->refresh(msgWin);
}

void go_logEnd() {
  if (logDoc && logDoc->get_nLin() > 0) logDoc->go_lin(logDoc->get_nLin() - 1, -1, 0);
}

}  // namespace

void set_msgWinHooks(const MsgWinHooks* hooks) { winHooks = hooks ? hooks : &noHooks; }

txtWin* get_msgWin() { return msgWin; }

void msgWin_closed(txtWin* w) {
  if (w && w == msgWin) msgWin = nullptr;
}

// ---- the log document ----------------------------------------------------------------------

// The document lives in myHeap's memory like every other store of the system. Its first lines
// are allocated at once, so that reporting (an exhausted memory above all) needs no memory
// until the log has filled them.
int Message::open_log() {
  if (logDoc) return 1;
  void* mem = myHeap::malloc(static_cast<long>(sizeof(txtDoc)));
  if (!mem) return 0;
  logDoc = new (mem) txtDoc("msg.log", nullptr, 0, FT_MSG);
  logDoc->grow_lines(0);
  return 1;
}

// Deleting the document saves it when modified. Reports raised by that save find no log any
// more and are not written into the document being torn down.
void Message::close_log() {
  txtDoc* d = logDoc;
  if (!d) return;
  logDoc = nullptr;
  msgWin = nullptr;
  d->~txtDoc();
  myHeap::free(d);
}

void Message::clear_log() {
  if (!logDoc) return;
  logDoc->clear();
  if (!msgWin) return;
  if (winHooks->refresh) winHooks->refresh(msgWin);
  info("msg.clear");
}

// The reported input line gets the report's kind as its style, so the text window colours it.
void Message::mark_inpLine(int iLin, int style) {
  Model* m = get_curModel();
  if (!m || !modelHooks.inpDoc) return;
  txtDoc* d = modelHooks.inpDoc(m);
  if (d) d->set_style(iLin, style);
}

txtDoc* Message::get_logDoc() { return logDoc; }

int Message::get_numLin() const { return logDoc ? logDoc->get_nLin() : 0; }

const char* Message::get_line(int i, int* style) const {
  if (!logDoc || i < 0 || i >= logDoc->get_nLin()) return nullptr;
  return logDoc->get_sLin(i, nullptr, style);
}

// ---- appending reports -----------------------------------------------------------------------

// Long reports are cut at white space near the end of a line, else after 176 characters, so
// that no character is lost to the line limit.
void Message::add_txtWin(int style, const char* txt) {
  if (!txt || !*txt || !logDoc) return;
  size_t len = strlen(txt);
  if (len <= static_cast<size_t>(LOG_LINE)) {
    logDoc->add_txt(txt, style);
  } else {
    char piece[LINE_LEN];
    const char* rest = txt;
    size_t nRest = len;
    while (nRest > static_cast<size_t>(LOG_LINE)) {
      int cut = -1;
      for (int p = LOG_LINE; p > LOG_LINE - BREAK_SPAN; --p)
        if (is_white(rest[p])) {
          cut = p;
          break;
        }
      int n = cut >= 0 ? cut : LOG_LINE - BREAK_SPAN + 1;
      memcpy(piece, rest, static_cast<size_t>(n));
      piece[n] = 0;
      logDoc->add_txt(piece, style);
      int skip = cut >= 0 ? n + 1 : n;  // the white space at a break is dropped
      rest += skip;
      nRest -= static_cast<size_t>(skip);
    }
    logDoc->add_txt(rest, style);
  }

  // Repainting for every report would slow a run with many; past the first ten errors and
  // warnings only every 25th, at most once a second.
  int c = get_nErrWar();
  if (c >= REFRESH_ALL && !(c % REFRESH_EVERY == 0 && prg_tick(0))) return;
  upd_txtWin();
  go_logEnd();
}

void Message::app_line(const char* txt, int style) {
  if (!txt || !logDoc) return;
  logDoc->add_txt(txt, style);
  follow_log();
}

void Message::app_lineShow(const char* txt) {
  app_line(txt, STY_PLAIN);
  if (!has_focus()) show();
}

// Appends to the last line of the log; msgBuf is not emptied here.
void Message::txt(const char* txt) {
  const char* s = txt ? txt : msgBuf;
  if (!*s) return;
  if (!logDoc) {
    rec_write(REC_COMMENT, ' ', "", s);
    return;
  }
  logDoc->app_txt(s);
}

// ---- the message window ----------------------------------------------------------------------

void Message::show() {
  if (!msgWin) return;
  go_logEnd();
  if (winHooks->set_focus) winHooks->set_focus(msgWin);
}

int Message::has_focus() {
  return msgWin && winHooks->has_focus && winHooks->has_focus(msgWin) ? 1 : 0;
}

void Message::upd_txtWin() {
  if (updGuard) {
    host().box("Msg.upd_txtWin() reentry blocked", "bug", boxStyle::ICON_EXCLAMATION, false);
    return;
  }
  updGuard = 1;
  struct Release {
    ~Release() { updGuard = 0; }
  } release;
  if (!logDoc || !host().has_frame()) return;

  if (!msgWin || logDoc->get_numTxtWin() == 0) {
    const txtDocHooks& h = get_txtDocHooks();
    msgWin = h.make_txtWin ? h.make_txtWin(logDoc, get_frmPtr()) : nullptr;
    if (!msgWin) return;
    if (h.create_txtWin) h.create_txtWin(msgWin);
    pos_txtWin();
  }
  go_logEnd();
  follow_log();
}

// Over the bottom quarter of the frame's client area, clear of its caption and control bar.
void Message::pos_txtWin() {
  if (!msgWin || !host().has_frame() || !winHooks->frame_geom || !winHooks->move) return;
  int r[4] = {0, 0, 0, 0};
  int captionH = 0, borderW = 0, ctrlBarH = 0;
  winHooks->frame_geom(r, &captionH, &borderW, &ctrlBarH);
  int left = r[0], top = r[1], right = r[2], bottom = r[3];
  bottom -= captionH + ctrlBarH + 1;
  left -= borderW + 1;
  top = bottom - (bottom - top) / 4;
  left += 4;
  top += 4;
  right -= 4;
  bottom -= 4;
  winHooks->move(msgWin, left, top, right - left, bottom - top);
}
