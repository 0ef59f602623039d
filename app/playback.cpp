// Playback: each line shown in the caption, parsed and dispatched by its id as the windows'
// own handlers would receive it. A line it cannot replay stops it: the lines after it were
// recorded against a state the replay no longer has.
#include "app/playback.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/desk/dlgSvc.h"
#include "foundation/fileReg.h"
#include "foundation/desk/frmCmd.h"
#include "foundation/desk/recIds.h"

namespace {

bool is_kindLetter(const std::string& w) {
  return w.size() == 1 && std::strchr("ftpd", w[0]) != nullptr;
}

std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

// The word starting at or after pos; pos moves behind it.
std::string next_word(const std::string& s, size_t& pos) {
  size_t b = s.find_first_not_of(" \t", pos);
  if (b == std::string::npos) {
    pos = s.size();
    return {};
  }
  size_t e = s.find_first_of(" \t", b);
  if (e == std::string::npos) e = s.size();
  pos = e;
  return s.substr(b, e - b);
}

bool read_id(const std::string& w, unsigned* id) {
  if (w.empty() || w.find_first_not_of("0123456789") != std::string::npos) return false;
  *id = static_cast<unsigned>(std::strtoul(w.c_str(), nullptr, 10));
  return true;
}

void status(const char* txt) { sho_staMsg(txt); }

}  // namespace

int parse_playLine(const char* line, PlayLine* out) {
  *out = PlayLine();
  std::string s = line ? line : "";
  if (size_t c = s.find("//"); c != std::string::npos) s.erase(c);
  if (size_t e = s.find_first_of("\r\n"); e != std::string::npos) s.erase(e);
  if (trim(s).empty()) return PLAY_EMPTY;

  size_t pos = 0;
  std::string w1 = next_word(s, pos);
  size_t afterW1 = pos;
  std::string w2 = next_word(s, pos);
  if (is_kindLetter(w2)) {
    // As the recorder writes it: id, kind, then the title up to three blanks.
    if (!read_id(w1, &out->id)) return PLAY_MISSING;
    out->kind = w2[0];
    std::string rest = pos < s.size() ? s.substr(pos + 1) : std::string();
    size_t sep = rest.find("   ");
    out->title = trim(sep == std::string::npos ? rest : rest.substr(0, sep));
    out->args = sep == std::string::npos ? std::string() : trim(rest.substr(sep + 3));
    return out->title.empty() ? PLAY_MISSING : PLAY_OK;
  }
  pos = afterW1;
  out->word = w1;
  std::string id = next_word(s, pos);
  std::string kind = next_word(s, pos);
  out->title = next_word(s, pos);
  if (out->title.empty() || kind.size() != 1 || !read_id(id, &out->id)) return PLAY_MISSING;
  out->kind = kind[0];
  out->args = trim(pos < s.size() ? s.substr(pos) : std::string());
  return PLAY_OK;
}

namespace {

// The window a t or p line names is there.
bool has_win(playTarget& t, char kind, const char* title) {
  return (kind == REC_TXTWIN && t.has_txtWin(title)) || (kind == REC_PLTWIN && t.has_pltWin(title));
}

int stop(std::string* why, const char* reason) {
  if (why) *why = reason;
  return PLAY_STOP;
}

// The status message that names the line's fault, and the stop it means.
int stop_sta(std::string* why, const char* reason) {
  status(reason);
  return stop(why, reason);
}

// Characters, keys and the pointer a zoom key acts about.
int play_keyLine(playTarget& t, const PlayLine& l, std::string* why) {
  const char* title = l.title.c_str();
  std::istringstream args(l.args);
  if (l.id == REC_PTR) {
    int x = 0, y = 0;
    if (l.kind != REC_PLTWIN || !t.has_pltWin(title)) return stop(why, "no plot window");
    if (!(args >> x >> y)) return stop(why, "missing (ix,iy)");
    t.plt_pointer(title, x, y);
    return PLAY_NEXT;
  }
  const bool chr = l.id == REC_CHAR;
  unsigned code = 0, state = 0;
  if (chr ? !(args >> code) : !(args >> code >> state))
    return stop_sta(why, chr ? "Missing (iChar)" : "missing (key,kbdState)");
  if (l.kind == REC_DLG) {
    Msg.info("EV_KEY ignored for dialog");
    return stop(why, "a key of a dialog");
  }
  if (l.kind != REC_TXTWIN && l.kind != REC_PLTWIN) {
    Msg.bug("cTyp invalid");
    return stop(why, "cTyp invalid");
  }
  if (chr) {
    // A plot window takes keys, never characters.
    if (l.kind != REC_TXTWIN || !t.has_txtWin(title)) return stop(why, "no text window");
    t.txt_char(title, static_cast<int>(code));
    return PLAY_NEXT;
  }
  if (!has_win(t, l.kind, title)) return stop(why, "no such window");
  if (l.kind == REC_PLTWIN)
    t.plt_key(title, code, state);
  else
    t.txt_key(title, code, state);
  return PLAY_NEXT;
}

// A mouse button; a plot window's pick is checked against what the recorded one picked.
int play_mouseLine(playTarget& t, const PlayLine& l, std::string* why) {
  const char* title = l.title.c_str();
  std::istringstream args(l.args);
  int x = 0, y = 0;
  if (!has_win(t, l.kind, title) || !(args >> x >> y))
    return stop_sta(why, "missing pltWin or (ix,iy)");
  // A line written before the plot's lines carried it has no key state: none.
  unsigned state = 0;
  if (!(args >> state)) state = 0;
  const bool done = l.kind == REC_PLTWIN ? t.plt_mouse(title, l.id, x, y, state)
                                         : t.txt_mouse(title, l.id, x, y);
  if (!done) return stop(why, "not implemented");
  // What the recorded click picked, when the line says it (older lines do not: unchecked).
  std::string rest;
  std::getline(args >> std::ws, rest);
  if (l.kind != REC_PLTWIN || rest.rfind(REC_PICKED, 0) != 0) return PLAY_NEXT;
  const std::string want = trim(rest.substr(std::strlen(REC_PICKED)));
  const std::string got = t.plt_picked(title);
  if (got == want) return PLAY_NEXT;
  return stop(why, ("the click picked " + got + ", the recorded one " + want).c_str());
}

// Window sizes and the focus.
int play_winLine(playTarget& t, const PlayLine& l, int iLin, std::string* why) {
  const char* title = l.title.c_str();
  if (l.id == REC_FOCUS) {
    if (!has_win(t, l.kind, title)) return stop(why, "no such window");
    t.set_focus(l.kind, title);
    return PLAY_NEXT;
  }
  std::istringstream args(l.args);
  int w = 0, h = 0;
  if (!(args >> w >> h)) return stop_sta(why, "missing size(ix,iy)");
  if (l.kind == REC_FRAME) {
    t.size_frame(w, h);
    return PLAY_NEXT;
  }
  if (l.kind != REC_PLTWIN && l.kind != REC_TXTWIN) {
    fmt_msgBuf("CmToolPlay( iLin= %d): Invalid cTyp(%c)", iLin, l.kind);
    Msg.warn();
    return stop(why, "invalid window kind");
  }
  if (!has_win(t, l.kind, title)) return stop(why, "no such window");
  if (l.kind == REC_PLTWIN)
    t.size_plt(title, w, h);
  else
    t.size_txt(title, w, h);
  return PLAY_NEXT;
}

// A command of the frame or of the window that recorded it; the file commands, the start-up
// run and the progress dialog's OK.
int play_cmdLine(playTarget& t, const PlayLine& l, std::string* why) {
  const char* title = l.title.c_str();
  switch (l.id) {
    case CM_FILEEXIT:
      // Every recorded session ends with its Exit: the replay stops there and shows what it
      // made, rather than closing it.
      return PLAY_END;
    case CM_FILENEWTEXT:
      t.new_text();
      return PLAY_NEXT;
    case CM_FILENEWMODEL:
      t.new_model();
      return PLAY_NEXT;
    case CM_FILEOPEN:
    case CM_FILERECENT:
      // Straight to the file: a start mode left behind would open it again at a later Open.
      t.open_file(title);
      return PLAY_NEXT;
    case CM_RUNSCAN:
      t.scan();
      return PLAY_NEXT;
    case EV_STARTRUN:
      // The file is the argument; the title names the frame.
      if (l.args.empty()) return stop_sta(why, "missing (sCmd , iCmd, cTyp, fnm)");
      t.start_run(l.args.c_str());
      return PLAY_NEXT;
    case CM_WINTILE:
      t.tile();
      return PLAY_NEXT;
    case CM_TOOLPLAY:
      // The lines it played were not recorded, and playback.rec may hold others by now.
      return stop(why, "a playback within the session");
    case REC_DIALOG:
      // The progress dialog's OK: a run in a playback does not wait for it.
      return PLAY_NEXT;
    case CM_FILESAVEAS:
      // The menu's line comes first and the name, once chosen, on a line of its own.
      if (l.kind == REC_FRAME && l.args.empty()) return PLAY_NEXT;
      break;
    default:
      break;
  }
  const int id = static_cast<int>(l.id);
  bool done = false;
  if (l.kind == REC_FRAME) {
    done = t.frm_cmd(id, l.args.c_str());
  } else if (l.kind == REC_PLTWIN || l.kind == REC_TXTWIN) {
    if (!has_win(t, l.kind, title)) return stop(why, "no such window");
    done = l.kind == REC_PLTWIN ? t.plt_cmd(title, id) : t.txt_cmd(title, id);
  }
  return done ? PLAY_NEXT : stop(why, "not implemented");
}

}  // namespace

int play_line(playTarget& t, const PlayLine& l, int iLin, std::string* why) {
  // The notices here are about the playback file, not about an input line.
  Msg.set_fileNme(nullptr);
  switch (l.id) {
    case REC_CHAR:
    case REC_KEY:
    case REC_PTR:
      return play_keyLine(t, l, why);
    case REC_LBUT_DOWN:
    case REC_LBUT_UP:
    case REC_LBUT_DBLCLK:
    case REC_MBUT_DOWN:
    case REC_MBUT_UP:
    case REC_RBUT_DOWN:
    case REC_RBUT_UP:
      return play_mouseLine(t, l, why);
    case REC_SIZE:
    case REC_FOCUS:
      return play_winLine(t, l, iLin, why);
    default:
      return play_cmdLine(t, l, why);
  }
}

namespace {

struct ReadLine {
  std::string text;  // cut at its end
  PlayLine l;
  int parse = PLAY_EMPTY;
};

// A control's or a button's state of a recorded dialog; the window events of kind d (the
// progress dialog's OK) are lines of their own.
bool is_dlgLine(const ReadLine& r) {
  return r.parse == PLAY_OK && r.l.kind == REC_DLG && r.l.id < REC_CHAR;
}

// The dialog lines from `from` on, gathered into the dialogs they answer; *next is the first
// line after them.
std::vector<PlayDlg> take_dlgLines(const std::vector<ReadLine>& lines, size_t from,
                                   size_t* next) {
  std::vector<PlayDlg> out;
  PlayDlg cur;
  size_t i = from;
  for (; i < lines.size() && is_dlgLine(lines[i]); ++i) {
    const PlayLine& l = lines[i].l;
    cur.dlgId = std::atoi(l.title.c_str());
    if (l.id == DLG_IDOK || l.id == DLG_IDCANCEL) {
      cur.ok = l.id == DLG_IDOK;
      out.push_back(std::move(cur));
      cur = PlayDlg();
    } else {
      cur.ctrls.emplace_back(static_cast<int>(l.id), l.args);
    }
  }
  // Controls without their button still answer a dialog (with Cancel).
  if (!cur.ctrls.empty()) out.push_back(std::move(cur));
  *next = i;
  return out;
}

}  // namespace

int play_file(playTarget& t, const char* path) {
  set_playback(1);
  status(path);
  t.pump();
  FILE* fp = fOpen(path, FM_READ, 1);
  if (!fp) {
    Msg.warn("Cannot open playback.rec");
    set_playback(0);
    return -1;
  }
  // Read whole first: a command's dialog answers follow its line and must be known before it.
  std::vector<ReadLine> lines;
  char buf[PLAY_LINE_LEN];
  while (std::fgets(buf, sizeof buf, fp)) {
    // The rest of an overlong line is not a line of its own.
    if (!std::strchr(buf, '\n') && !std::feof(fp)) {
      int c;
      while ((c = std::fgetc(fp)) != EOF && c != '\n') {
      }
    }
    if (char* e = std::strpbrk(buf, "\r\n")) *e = 0;
    ReadLine r;
    r.text = buf;
    r.parse = parse_playLine(buf, &r.l);
    lines.push_back(std::move(r));
  }
  fClose(fp);
  const std::string caption = t.get_caption();
  int iLin = 0;
  int step = PLAY_NEXT;
  std::string why;
  for (size_t i = 0;
       i < lines.size() && step == PLAY_NEXT && t.alive() && !(get_exitFlags() & EXIT_ENDING);
       ++i) {
    const ReadLine* r = &lines[i];
    iLin = static_cast<int>(i) + 1;
    t.set_caption(r->text.c_str());
    t.pause(PLAY_PAUSE_SEC);
    if (r->parse == PLAY_MISSING) {
      step = stop_sta(&why, "missing (sCmd , iCmd, cTyp, fnm)");
    } else if (r->parse == PLAY_OK && is_dlgLine(*r)) {
      // Its command took the lines that follow it: these follow none.
      step = stop(&why, "a dialog no command opened");
    } else if (r->parse == PLAY_OK) {
      size_t next = i + 1;
      std::vector<PlayDlg> dlgs = take_dlgLines(lines, i + 1, &next);
      if (!dlgs.empty()) t.play_dialogs(dlgs);
      step = play_line(t, r->l, iLin, &why);
      // A recorded dialog the replay did not open: the session went another way there.
      if (!dlgs.empty() && t.play_dialogs({}) > 0 && step == PLAY_NEXT) {
        step = stop(&why, "its dialog did not open");
        r = &lines[++i];
        iLin = static_cast<int>(i) + 1;
      }
      if (step == PLAY_NEXT) {
        i = next - 1;
        iLin = static_cast<int>(next);
      }
    }
    if (step == PLAY_STOP) {
      std::string text = r->text;
      if (size_t c = text.find("//"); c != std::string::npos) text.erase(c);
      fmt_msgBuf("%s line %d: %s {%s}; playback stopped", path, iLin, why.c_str(),
                 trim(text).c_str());
      Msg.warn();
    }
    t.pump();
  }
  set_playback(0);
  status(step == PLAY_STOP ? "playback stopped" : "playback finished");
  if (t.alive()) t.set_caption(caption.c_str());
  return iLin;
}
