// The command prompt's modes, prompt lines and the rules of a completed prompt line.
#include "app/CmdGUI.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "app/ulkFrm.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/lineStyle.h"
#include "foundation/myMath.h"
#include "foundation/desk/pltHooks.h"
#include "model/Model.h"
#include "plot/pltWin.h"

CmdGUI cmdGUI;

namespace {

const char* const modeWord[] = {
    "",       "angle",   "distance", "help",   "joint",  "joi loa",
    "member", "mem loa", "move",     "offset", "rotate", "section property",
    "sling",  "units",   "weld",
};
// One word per mode, in the modes' order: a mode added without its word would prompt nothing.
static_assert(std::size(modeWord) == cmdMode::NMODES);

void info(const char* txt) { Msg.info(txt); }

}  // namespace

int CmdGUI::get_id() const { return get_cmdMode(); }

void CmdGUI::set_id(int mode) {
  if (mode < 0 || mode >= cmdMode::NMODES) {
    Msg.bug("CmdGUI::set_id( invalid");
    return;
  }
  set_cmdMode(mode);
  Model* m = get_curModel();
  if (!m) return;
  char def[40] = "";
  const char* d = nullptr;
  switch (mode) {
    case cmdMode::MEMBER: {
      memberStruct* r = &m->_memRec;
      r->reset(0);
      d = r->_sSecPro;
      break;
    }
    case cmdMode::ANGLE:
      _names[0][0] = _names[1][0] = 0;
      d = m->str_angUnit(def);
      break;
    case cmdMode::OFFSET:
      d = m->str_lenUnit(def);
      break;
    case cmdMode::SECPRO:
      d = m->_memRec._sSecPro;
      break;
    default:
      break;
  }
  prompt(modeWord[mode], d);
}

void CmdGUI::prompt(const char* word, const char* def) {
  if (!word) {
    reset();
    return;
  }
  if (!*word) {
    Msg.app_line(">", STY_PLAIN);
    return;
  }
  char line[PROMPT_LEN + 1];
  int n = std::snprintf(line, sizeof line, ">%s ", word);
  if (def && *def && n < PROMPT_LEN)
    n += std::snprintf(line + n, sizeof line - static_cast<size_t>(n), "[%s]", def);
  if (n < PROMPT_LEN) std::snprintf(line + n, sizeof line - static_cast<size_t>(n), ": ");
  Msg.app_line(line, STY_TITLE);
  Msg.show();
}

void CmdGUI::reset() {
  if (get_cmdMode() != cmdMode::IDLE) _prvMode = get_cmdMode();
  set_id(cmdMode::IDLE);
  Msg.app_line("", STY_PLAIN);
  // The command is done: the keyboard goes back to the model's plot.
  ulkFrm* f = get_frmPtr();
  if (Model* m = get_curModel(); f && m) f->focus_pltWin(m->get_inpNme());
}

void CmdGUI::repeat() { set_id(_prvMode); }

bool CmdGUI::contains(const char* line, const char* word) {
  return line && word && std::strstr(line, word);
}

// After an edit: the plot windows of the model are stale, the model is edited, the prompt idle.
void CmdGUI::changed() {
  plt_setModCur();
  Model* m = get_curModel();
  if (m) {
    m->set_edited(1);
    // Every plot of the model shows the edit now, not at its next chance repaint.
    upd_pltWins(m);
  }
  reset();
}

// The start or end joint of the member: new from coordinates, or an existing one by name.
void CmdGUI::member_end(const char* line, const char* word) {
  Model* m = get_curModel();
  char buf[LINE_LEN];
  std::snprintf(buf, sizeof buf, "%s", line);
  if (!m->add_joiTxt(buf) && !m->get_joiByNme(line)) {
    info("please specify name or coordinates");
    prompt(word);
    return;
  }
  if (!std::strcmp(word, "from")) {
    prompt("to");
    return;
  }
  memberStruct* r = &m->_memRec;
  if (!m->gen_memNme(r) || !m->add_newMem()) {
    info("invalid member");
    return;
  }
  Msg.infof("added member {%s}", r->_name);
  changed();
  m->get_joiLst()->clr_selected();
  plt_refresh(get_curPltWin(), 0);
}

void CmdGUI::angle_member(const char* line, int k) {
  Model* m = get_curModel();
  if (!m->get_memByNme(line, _names[k])) {
    info(k == 0 ? "please specify valid member name" : "please specify name or coordinates");
    prompt(k == 0 ? "between" : "and");
    return;
  }
  if (k == 0) {
    prompt("and");
    return;
  }
  const long double rad = m->get_memAngle(_names[0], _names[1]);
  // The degree sign is the Latin-1 byte, as the log holds bytes.
  std::snprintf(msgBuf, MSGBUF_LEN, "angle= %5.3Lf\xB0 (%5.3Lf rad)", rad * DEG_PER_RAD, rad);
  Msg.info();
  reset();
}

void CmdGUI::enter(const char* line) {
  Model* m = get_curModel();
  if (!m || !line || !*line || line[0] != '>') {
    prompt("");
    return;
  }
  const int mode = get_cmdMode();
  auto has = [line](const char* w) { return contains(line, w); };
  if (has("joi")) {
    set_cmdMode(cmdMode::JOINT);
    char buf[LINE_LEN];
    std::snprintf(buf, sizeof buf, "%s", line);
    if (!m->add_joiTxt(buf))
      Msg.warn("invalid joint coo");
    else
      changed();
  } else if (has("mem")) {
    set_cmdMode(cmdMode::MEMBER);
    m->_memRec.reset(0);
    prompt("from");
  } else if (mode == cmdMode::MEMBER && has("from")) {
    member_end(line, "from");
  } else if (mode == cmdMode::MEMBER && has("to")) {
    member_end(line, "to");
  } else if (mode == cmdMode::MOVE || has("move")) {
    set_cmdMode(cmdMode::MOVE);
    if (!m->get_memLst()->find_selected(0) && !m->get_joiLst()->find_selected(0)) {
      info("select joint(s)/member(s) first");
    } else if (m->set_movTxt(line)) {
      m->mov_sel();
      changed();
    }
  } else if (has("angle")) {
    set_cmdMode(cmdMode::ANGLE);
    _names[0][0] = _names[1][0] = 0;
    prompt("between");
  } else if (mode == cmdMode::ANGLE && has("between")) {
    angle_member(line, 0);
  } else if (mode == cmdMode::ANGLE && has("and")) {
    angle_member(line, 1);
  } else if (has("off")) {
    if (!m->get_memLst()->find_selected(0)) {
      info("select member(s) first");
    } else if (m->set_ofsTxt(line)) {
      m->ofs_sel();
      changed();
    }
  } else if (has("section property")) {
    if (!m->get_secProByNme(line)) {
      prompt("section property");
    } else {
      m->set_selMemSec();
      changed();
    }
  } else if (has("weld")) {
    set_cmdMode(cmdMode::WELD);
    m->weld_mem();
    changed();
  }
}
