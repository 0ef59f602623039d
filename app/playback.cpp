// Playback: each line shown in the caption, parsed and dispatched by its id as the windows'
// own handlers would receive it; malformed lines give their message and are skipped.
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

bool play_line(playTarget& t, const PlayLine& l, int iLin, const char* text) {
  const char* title = l.title.c_str();
  std::istringstream args(l.args);
  // The notices here are about the playback file, not about an input line.
  Msg.set_fileNme(nullptr);
  switch (l.id) {
    case CM_FILEEXIT:
      // Every recorded session ends with its Exit: the replay stops there and shows what it
      // made, rather than closing it.
      return false;
    case CM_FILENEWTEXT:
      t.new_text();
      return true;
    case CM_FILENEWMODEL:
      t.new_model();
      return true;
    case CM_FILEOPEN:
    case CM_FILERECENT:
      // Straight to the file: a start mode left behind would open it again at a later Open.
      t.open_file(title);
      return true;
    case CM_RUNSCAN:
      t.scan();
      return true;
    case EV_STARTRUN:
      // The file is the argument; the title names the frame.
      if (l.args.empty())
        status("missing (sCmd , iCmd, cTyp, fnm)");
      else
        t.start_run(l.args.c_str());
      return true;
    case CM_SHOWMEMBER:
      if (t.has_pltWin(title)) t.plt_showMember(title);
      return true;
    case CM_WINTILE:
      t.tile();
      return true;
    case REC_CHAR: {
      int code = 0;
      if (!(args >> code)) {
        status("Missing (iChar)");
        return true;
      }
      if (l.kind == REC_DLG)
        Msg.info("EV_KEY ignored for dialog");
      else if (l.kind == REC_PLTWIN)
        return true;
      else if (l.kind == REC_TXTWIN) {
        if (t.has_txtWin(title)) t.txt_char(title, code);
      } else
        Msg.bug("cTyp invalid");
      return true;
    }
    case REC_KEY: {
      unsigned key = 0, state = 0;
      if (!(args >> key >> state)) {
        status("missing (key,kbdState)");
        return true;
      }
      if (l.kind == REC_DLG)
        Msg.info("EV_KEY ignored for dialog");
      else if (l.kind == REC_PLTWIN) {
        if (t.has_pltWin(title)) t.plt_key(title, key, state);
      } else if (l.kind == REC_TXTWIN) {
        if (t.has_txtWin(title)) t.txt_key(title, key, state);
      } else
        Msg.bug("cTyp invalid");
      return true;
    }
    case REC_LBUT_DOWN: {
      int x = 0, y = 0;
      if (t.has_txtWin(title) && (args >> x >> y))
        t.txt_lbutDown(title, x, y);
      else
        status("missing pltWin or (ix,iy)");
      return true;
    }
    case REC_PTR: {
      int x = 0, y = 0;
      if (l.kind == REC_PLTWIN && t.has_pltWin(title) && (args >> x >> y))
        t.plt_pointer(title, x, y);
      return true;
    }
    case REC_FOCUS:
      t.set_focus(l.kind, title);
      return true;
    case REC_SIZE: {
      int w = 0, h = 0;
      if (!(args >> w >> h)) {
        status("missing size(ix,iy)");
        return true;
      }
      if (l.kind == REC_FRAME)
        t.size_frame(w, h);
      else if (l.kind == REC_PLTWIN) {
        if (t.has_pltWin(title)) t.size_plt(title, w, h);
      } else if (l.kind == REC_TXTWIN) {
        if (t.has_txtWin(title)) t.size_txt(title, w, h);
      } else {
        fmt_msgBuf("CmToolPlay( iLin= %d): Invalid cTyp(%c)", iLin, l.kind);
        Msg.warn();
      }
      return true;
    }
    case REC_DIALOG:
      return true;
    default:
      fmt_msgBuf("line %d: not implemented {%s}", iLin, text);
      Msg.warn();
  }
  return true;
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
  bool more = true;
  for (size_t i = 0; i < lines.size() && more && t.alive() && !(get_exitFlags() & EXIT_ENDING);
       ++i) {
    const ReadLine& r = lines[i];
    iLin = static_cast<int>(i) + 1;
    t.set_caption(r.text.c_str());
    t.pause(PLAY_PAUSE_SEC);
    if (r.parse == PLAY_MISSING) status("missing (sCmd , iCmd, cTyp, fnm)");
    if (r.parse == PLAY_OK && !is_dlgLine(r)) {
      size_t next = i + 1;
      std::vector<PlayDlg> dlgs = take_dlgLines(lines, i + 1, &next);
      if (!dlgs.empty()) t.play_dialogs(dlgs);
      std::string text = r.text;
      if (size_t c = text.find("//"); c != std::string::npos) text.erase(c);
      more = play_line(t, r.l, iLin, text.c_str());
      if (!dlgs.empty()) t.play_dialogs({});
      i = next - 1;
      iLin = static_cast<int>(next);
    }
    t.pump();
  }
  set_playback(0);
  status("playback finished");
  if (t.alive()) t.set_caption(caption.c_str());
  return iLin;
}
