// The text window's keys, block, clipboard and view rules over the core document.
#include "app/txtEdit.h"

#include <algorithm>
#include <cstring>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/lineStyle.h"
#include "foundation/strFun.h"
#include "foundation/txtDoc.h"
#include "foundation/desk/vkCodes.h"
#include "platform/Host.h"

namespace {

int* blk(txtDoc& d) { return const_cast<int*>(d.get_blk()); }

int col_limit(txtDoc& d) { return std::min(d.get_maxLen(), EDIT_LASTCOL); }

EditResult dirty(int kind, int line) { return {kind, line}; }

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The message log is a record of what happened: only a prompt line (">..."), behind its sign,
// takes the answer the user types. col is the first column the change touches.
bool log_locked(txtDoc& d, int col) {
  if (d.get_fileType() != FT_MSG) return false;
  const char* s = d.get_sLin(d.get_iCurLin());
  return !s || s[0] != '>' || col < 1 || d.has_block();
}

// Lines and blocks of the log are never cut, pasted over or deleted; Tab and Del only on a
// prompt line.
bool log_refuses(txtDoc& d, int vk, bool ctrl, bool shift) {
  if (ctrl && (vk == vk_letter('V') || vk == vk_letter('X') || vk == vk_letter('Y'))) return true;
  if (shift && vk == VK_INSERT) return true;
  return (vk == VK_TAB || vk == VK_DELETE) && log_locked(d, d.get_iCurCol());
}

// Keys that change a text; a read-only one moves, selects and copies only.
bool changes_text(int vk, bool ctrl, bool shift) {
  if (ctrl) return vk == vk_letter('V') || vk == vk_letter('X') || vk == vk_letter('Y');
  if (shift && vk == VK_INSERT) return true;
  return vk == VK_TAB || vk == VK_RETURN || vk == VK_DELETE;
}

// Keys that change the text at the caret; a block left from before would be stale after them.
bool is_caretEdit(int vk, bool ctrl) {
  return vk == VK_TAB || vk == VK_RETURN || (ctrl && vk == vk_letter('Y'));
}

// ---- the Shift+navigation rules, one per key (c, l the cursor)

void shift_left(txtDoc& d, int* b) {
  int c = d.get_iCurCol(), l = d.get_iCurLin();
  if (l < b[1] || l > b[3]) return;
  if (b[0] == c && b[0] > 0) {
    --b[0];
    d.set_iCur(c - 1, l);
  } else if (b[2] == c && b[2] - b[0] > 1) {
    --b[2];
    d.set_iCur(c - 1, l);
  }
}

void shift_right(txtDoc& d, int* b) {
  int c = d.get_iCurCol(), l = d.get_iCurLin();
  const int limit = col_limit(d);
  if (l < b[1] || l > b[3]) return;
  if (b[2] == c && b[2] < limit) {
    ++b[2];
    if (c < limit) d.set_iCur(++c, l);
  }
  if (b[0] == c && b[2] - b[0] > 1) {
    ++b[0];
    if (c < limit) d.set_iCur(c + 1, l);
  }
}

// A first Shift+Up or Down at column 0 takes the cursor line whole.
void widen_atCol0(txtDoc& d, int* b, int hadBlock, int back) {
  if (d.get_iCurCol() != 0 || b[2] >= d.get_maxLen()) return;
  b[2] = d.get_maxLen();
  if (hadBlock) return;
  int l = d.get_iCurLin();
  if (back > 0) {
    ++b[1];
    d.set_iCur(0, l + 1);
  } else {
    --b[3];
    d.set_iCur(0, l - 1);
  }
}

void shift_up(txtDoc& d, int* b, int hadBlock) {
  int c = d.get_iCurCol(), l = d.get_iCurLin();
  if (c >= b[0] && c <= b[2]) {
    if (b[1] == l && b[1] > 0) {
      --b[1];
      d.set_iCur(c, l - 1);
    } else if (b[3] - 1 == l && b[3] - b[1] > 1) {
      --b[3];
      d.set_iCur(c, l - 1);
    }
  }
  widen_atCol0(d, b, hadBlock, +1);
}

void shift_down(txtDoc& d, int* b, int hadBlock) {
  int c = d.get_iCurCol(), l = d.get_iCurLin();
  if (c >= b[0] && c <= b[2]) {
    if (b[3] - 1 == l && b[3] < d.get_nLin()) {
      ++b[3];
      d.set_iCur(c, l + 1);
    } else if (b[1] == l && b[3] - b[1] > 1) {
      ++b[1];
      d.set_iCur(c, l + 1);
    }
  }
  widen_atCol0(d, b, hadBlock, -1);
}

void shift_pgUp(txtDoc& d, int* b, int rows) {
  int c = d.get_iCurCol(), l = d.get_iCurLin();
  if (c == 0 && b[2] < d.get_maxLen()) b[2] = d.get_maxLen();
  if (c < b[0] || c > b[2]) return;
  if (b[1] == l && b[1] > 0) {
    int n = std::min(rows, b[1]);
    b[1] -= n;
    d.set_iCur(c, std::max(l - n, 0));
  } else if (b[3] - 1 == l) {
    int n = std::min(rows, b[3] - b[1]);
    b[3] -= n;
    d.set_iCur(c, std::max(l - n, 0));
  }
}

void shift_pgDn(txtDoc& d, int* b, int rows) {
  int c = d.get_iCurCol(), l = d.get_iCurLin();
  if (c == 0 && b[2] < d.get_maxLen()) b[2] = d.get_maxLen();
  if (c < b[0] || c > b[2]) return;
  if (b[3] - 1 == l) {
    int n = std::min(rows, d.get_nLin() - b[3]);
    b[3] += n;
    d.set_iCur(c, l + n);
  } else if (b[1] == l) {
    int n = std::min(rows, b[3] - b[1]);
    b[1] += n;
    d.set_iCur(c, l + n);
  }
}

void shift_home(txtDoc& d, int* b, int hadBlock) {
  int c = d.get_iCurCol(), l = d.get_iCurLin();
  if (!hadBlock) {
    d.set_blk(0, l, c, l + 1);
    d.set_iCur(0, l);
  } else if (b[0] == c && b[0] > 0) {
    b[0] = 0;
    d.set_iCur(0, l);
  }
}

void shift_end(txtDoc& d, int* b, int hadBlock) {
  int c = d.get_iCurCol(), l = d.get_iCurLin();
  if (!hadBlock) {
    int end = std::min(d.get_len(l), EDIT_LASTCOL);
    d.set_blk(c, l, end, l + 1);
    d.set_iCur(end, l);
  } else if (b[2] == c) {
    b[2] = col_limit(d);
    d.set_iCur(b[2], l);
  }
}

// Enter outside the message log: a split line in insert mode, the next line in overwrite.
EditResult key_enter(txtDoc& d, txtView& v) {
  int l = d.get_iCurLin();
  if (v.insert) {
    d.insertLine(-1);
    return dirty(DIRTY_DOWN, l);
  }
  if (l >= d.get_nLin() - 1) {
    int c = d.get_iCurCol();
    d.add_txt("", STY_PLAIN);
    d.set_iCur(c, l);
  }
  d.go_nxtLin();
  return dirty(DIRTY_DOWN, l);
}

EditResult key_esc(txtDoc& d, txtView& v, txtEnv& env) {
  blk_clr(d);
  d.clr_styleAll(STY_FOUND | STY_HIGHLIGHT);
  d.set_nFound(0);
  v.newBlock = 1;
  if (d.get_fileType() == FT_MSG && env.msg_esc) env.msg_esc();
  return dirty(DIRTY_ALL, 0);
}

EditResult key_del(txtDoc& d, txtView& v) {
  int l = d.get_iCurLin();
  // A block the user cannot see is no selection: Del acts at the caret.
  if (!blk_shown(d, v)) blk_clr(d);
  if (d.has_block()) {
    const int* b = d.get_blk();
    d.set_iCur(b[0], b[1]);
    blk_del(d, v);
    return dirty(DIRTY_ALL, 0);
  }
  int joined = d.del_chars(1);
  return dirty(joined ? DIRTY_DOWN : DIRTY_ROW, l);
}

EditResult key_ctrl(txtDoc& d, txtView& v, int vk, txtEnv& env) {
  const int l = d.get_iCurLin(), c = d.get_iCurCol();
  switch (vk) {
    case VK_PRIOR:
      d.go_lin(0, -1, 0);
      return dirty(DIRTY_NONE, l);
    case VK_NEXT:
      d.go_lastLin(0);
      return dirty(DIRTY_NONE, l);
    case VK_LEFT:
      if (v.left > 0) {
        --v.left;
        d.go_col(std::max(c - 1, 0));
        return dirty(DIRTY_ALL, 0);
      }
      return {};
    case VK_RIGHT: {
      const int limit = col_limit(d);
      if (v.left < limit) {
        ++v.left;
        if (c < limit) d.go_col(c + 1);
        return dirty(DIRTY_ALL, 0);
      }
      return {};
    }
    case VK_UP:
      if (v.top > 0) {
        --v.top;
        d.go_prvLin();
        return dirty(DIRTY_ALL, 0);
      }
      return {};
    case VK_DOWN:
      if (v.top + v.visRows < d.get_nLin() - 1) {
        ++v.top;
        d.go_nxtLin();
        return dirty(DIRTY_ALL, 0);
      }
      return {};
    case VK_INSERT:  // copy, the block stays
      edit_copy(d, v, env);
      return {};
    case VK_A:
      blk_all(d);
      return dirty(DIRTY_ALL, 0);
    default:
      break;
  }
  if (vk == vk_letter('C')) {
    if (edit_copy(d, v, env)) blk_clr(d);
    return dirty(DIRTY_ALL, 0);
  }
  if (vk == vk_letter('X')) {
    if (edit_copy(d, v, env)) {
      const int* b = d.get_blk();
      d.set_iCur(b[0], b[1]);
      blk_del(d, v);
    }
    return dirty(DIRTY_ALL, 0);
  }
  if (vk == vk_letter('V')) {
    edit_paste(d, v, env.clip_get ? env.clip_get() : std::string());
    return dirty(DIRTY_ALL, 0);
  }
  if (vk == vk_letter('Y')) {
    d.del_lines(1, -1, 1);
    return dirty(d.get_iCurLin() >= d.get_nLin() - 1 ? DIRTY_ALL : DIRTY_DOWN, l);
  }
  return {};
}

EditResult key_plain(txtDoc& d, txtView& v, int vk, txtEnv& env) {
  const int l = d.get_iCurLin();
  switch (vk) {
    case VK_PRIOR:
      d.go_lin(std::max(l - v.visRows, 0), -1, 0);
      return {};
    case VK_NEXT:
      d.go_lin(std::min(l + v.visRows, d.get_nLin() - 1), -1, 0);
      return {};
    case VK_HOME:
      d.go_col(0);
      return dirty(DIRTY_ROW, l);
    case VK_END:
      d.go_lastCol();
      return dirty(DIRTY_ROW, l);
    case VK_LEFT:
      d.go_prvCol();
      return dirty(DIRTY_ROW, l);
    case VK_RIGHT:
      d.go_nxtCol();
      return dirty(DIRTY_ROW, l);
    case VK_UP:
      d.go_prvLin();
      return {};
    case VK_DOWN:
      d.go_nxtLin();
      return {};
    case VK_INSERT:
      v.insert = !v.insert;
      return dirty(DIRTY_ROW, l);
    default:
      break;
  }
  (void)env;
  return {};
}

}  // namespace

// ------------------------------------------------------------------------------ keys

EditResult edit_key(txtDoc& d, txtView& v, int vk, int state, txtEnv& env) {
  const bool ctrl = state == KEYSTATE_CTRL, shift = state == KEYSTATE_SHIFT;
  int edited = DIRTY_NONE;
  if (d.get_fileType() == FT_MSG && log_refuses(d, vk, ctrl, shift)) return {};
  if (d.is_readOnly() && changes_text(vk, ctrl, shift)) return {};
  // A caret move or a change at the caret ends the block; only Shift moves it.
  if ((is_navKey(vk) && !shift) || is_caretEdit(vk, ctrl)) {
    if (d.has_block() && !(vk == VK_RETURN && d.get_fileType() == FT_MSG)) {
      blk_clr(d);
      edited = DIRTY_ALL;
    }
  }
  const int hadBlock = d.has_block();
  if (shift && !hadBlock) blk_start(d);
  EditResult r;
  const int l = d.get_iCurLin();
  switch (vk) {
    case VK_TAB:
      d.ins_tab();
      r = dirty(DIRTY_ROW, l);
      break;
    case VK_RETURN:
      if (d.get_fileType() == FT_MSG) {
        if (env.msg_enter) env.msg_enter(d);
        r = dirty(DIRTY_ALL, 0);
      } else {
        r = key_enter(d, v);
      }
      break;
    case VK_ESCAPE:
      r = key_esc(d, v, env);
      break;
    case VK_DELETE:
      r = key_del(d, v);
      break;
    default:
      if (ctrl) {
        r = key_ctrl(d, v, vk, env);
      } else if (shift) {
        if (vk == VK_INSERT) {
          edit_paste(d, v, env.clip_get ? env.clip_get() : std::string());
          r = dirty(DIRTY_ALL, 0);
        } else if (blk_shiftKey(d, v, vk, hadBlock)) {
          r = dirty(DIRTY_ALL, 0);
        }
      } else {
        r = key_plain(d, v, vk, env);
      }
      break;
  }
  if (view_follow(d, v) || edited == DIRTY_ALL) r = dirty(DIRTY_ALL, 0);
  d.sho_curPos();
  return r;
}

EditResult edit_char(txtDoc& d, txtView& v, int ch) {
  const int l = d.get_iCurLin();
  if (d.is_readOnly() || (ch != VK_BACK && (ch < 32 || ch > 126))) return {};
  if (log_locked(d, ch == VK_BACK ? d.get_iCurCol() - 1 : d.get_iCurCol())) return {};
  // A typed character ends the block; Backspace takes a block only while it is shown.
  const int stale = (ch != VK_BACK || !blk_shown(d, v)) && blk_clr(d);
  if (ch == VK_BACK) {
    if (d.has_block()) {
      const int* b = d.get_blk();
      d.set_iCur(b[0], b[1]);
      const int top = b[1];
      d.del_block();
      blk_clr(d);
      view_follow(d, v);
      return dirty(DIRTY_DOWN, top);
    }
    int n = 1;
    int joined = d.backSpace(&n);
    if (view_follow(d, v) || stale) return dirty(DIRTY_ALL, 0);
    return joined ? dirty(DIRTY_DOWN, d.get_iCurLin()) : dirty(DIRTY_ROW, l);
  }
  EditResult r;
  if (!v.insert) {
    d.replaceChars(static_cast<char>(ch), 1);
    r = dirty(DIRTY_CELL, l);
  } else {
    int pushed = d.ins_chars(static_cast<char>(ch), 1);
    // A filled line hands the caret to the next one.
    r = dirty(pushed || d.get_iCurLin() != l ? DIRTY_DOWN : DIRTY_ROW, l);
  }
  if (view_follow(d, v) || stale) r = dirty(DIRTY_ALL, 0);
  return r;
}

// ------------------------------------------------------------------------------ block

void blk_start(txtDoc& d) {
  int c = d.get_iCurCol(), l = d.get_iCurLin();
  d.set_blk(c, l, c, l + 1);
}

int blk_clr(txtDoc& d) {
  int had = d.has_block();
  d.set_blk(0, 0, 0, 0);
  return had;
}

int blk_shown(txtDoc& d, const txtView& v) {
  if (!d.has_block()) return 0;
  const int* b = d.get_blk();
  return b[0] < v.left + v.visCols && b[2] > v.left && b[1] < v.top + v.visRows && b[3] > v.top;
}

int blk_shiftKey(txtDoc& d, const txtView& v, int vk, int hadBlock) {
  int* b = blk(d);
  switch (vk) {
    case VK_LEFT:
      shift_left(d, b);
      return 1;
    case VK_RIGHT:
      shift_right(d, b);
      return 1;
    case VK_UP:
      shift_up(d, b, hadBlock);
      return 1;
    case VK_DOWN:
      shift_down(d, b, hadBlock);
      return 1;
    case VK_PRIOR:
      shift_pgUp(d, b, v.visRows);
      return 1;
    case VK_NEXT:
      shift_pgDn(d, b, v.visRows);
      return 1;
    case VK_HOME:
      shift_home(d, b, hadBlock);
      return 1;
    case VK_END:
      shift_end(d, b, hadBlock);
      return 1;
    default:
      return 0;
  }
}

void blk_all(txtDoc& d) { d.set_blk(0, 0, d.get_maxLen(), d.get_nLin()); }

std::string blk_text(txtDoc& d) {
  std::string out;
  if (!d.has_block()) return out;
  const int* b = d.get_blk();
  for (int i = b[1]; i < b[3]; ++i) {
    int n = 0;
    const char* p = d.get_sLinBlk(i, &n);
    if (p && n > 0) out.append(p, static_cast<size_t>(n));
    out += "\r\n";
  }
  return out;
}

int blk_del(txtDoc& d, txtView& v) {
  if (!d.has_block()) return 0;
  const int* b = d.get_blk();
  const bool inView =
      b[0] >= v.left && b[0] < v.left + v.visCols && b[1] >= v.top && b[1] < v.top + v.visRows;
  if (!inView && Msg.confirm("delete block?") != boxAns::YES) return 0;
  d.del_block();
  v.lButton = 0;
  blk_clr(d);
  view_follow(d, v);
  return 1;
}

int blk_word(txtDoc& d) {
  const int l = d.get_iCurLin(), c = d.get_iCurCol();
  int len = 0, style = 0;
  const char* s = d.get_sLin(l, &len, &style);
  if (!s || c >= len || is_blank(s[c])) return 0;
  int a = c, e = c;
  while (a > 0 && !is_blank(s[a - 1])) --a;
  while (e < len && !is_blank(s[e])) ++e;
  d.set_blk(a, l, e, l + 1);
  return 1;
}

// ------------------------------------------------------------------------------ clipboard

namespace {

// Splits a clipboard text into its lines: each ends at CR, LF or CR LF; a line longer than a
// document line goes on in the next. A tab is expanded as the loader expands it, to the next
// multiple of 8 of the pasted line's own columns, so that a card pasted reads as the same card
// opened from a file. Other control bytes become blanks, so nothing can end a line early or
// reach the file as a stray code. Measuring and pasting both take their lines from here.
template <class F>
void each_clipLine(const std::string& t, F f) {
  std::string line;
  auto put = [&](char c) {
    if (static_cast<int>(line.size()) >= EDIT_LASTCOL + 1) {
      f(line);
      line.clear();
    }
    line += c;
  };
  size_t i = 0;
  const size_t n = t.size();
  while (i < n) {
    char ch = t[i++];
    if (ch == '\r' || ch == '\n') {
      f(line);
      line.clear();
      if (ch == '\r' && i < n && t[i] == '\n') ++i;
      continue;
    }
    if (ch == '\t') {
      for (int k = tab_spaces(static_cast<int>(line.size())); k > 0; --k) put(' ');
      continue;
    }
    put(static_cast<unsigned char>(ch) < 32 ? ' ' : ch);
  }
  if (!line.empty()) f(line);
}

}  // namespace

void clip_measure(const std::string& txt, int* width, int* height) {
  int w = 0, h = 0;
  each_clipLine(txt, [&](const std::string& l) {
    w = std::max(w, static_cast<int>(l.size()));
    ++h;
  });
  if (width) *width = w;
  if (height) *height = h;
}

int fits_clip(txtDoc& d, const txtView& v, int width, int height) {
  const int c = d.get_iCurCol(), l = d.get_iCurLin();
  if (!v.insert) return c + width <= EDIT_LASTCOL;
  // A line shorter than the cursor column is padded to it first.
  for (int i = l; i < l + height; ++i) {
    int len = i < d.get_nLin() ? d.get_len(i) : 0;
    if (std::max(len, c) + width > EDIT_LASTCOL) return 0;
  }
  return 1;
}

int edit_copy(txtDoc& d, txtView& v, txtEnv& env) {
  if (!d.has_block()) return 0;
  const int* b = d.get_blk();
  v.clipW = b[2] - b[0];
  v.clipH = b[3] - b[1];
  if (env.clip_put) env.clip_put(blk_text(d));
  return 1;
}

int edit_paste(txtDoc& d, txtView& v, const std::string& txt) {
  if (txt.empty()) return 0;
  // The clipboard's own text is measured: it may come from another window or program.
  int w = 0, h = 0;
  clip_measure(txt, &w, &h);
  if (h == 0) return 0;
  int shiftDown = 0;
  if (!fits_clip(d, v, w, h)) {
    shiftDown = 1;
    host().set_staMsg("too wide, shifting down");
  } else if (d.get_iCurCol() == 0 && v.insert) {
    const int ans = Msg.confirm("Shift down?");
    // Cancel is no answer to the question: it takes the paste back.
    if (ans == boxAns::CANCEL) return 0;
    shiftDown = ans != boxAns::NO;
  }
  const int c = d.get_iCurCol(), l0 = d.get_iCurLin();
  if (!v.insert && Msg.confirm("overwrite data with block") != boxAns::YES) return 0;
  int l = l0, widest = 0, first = 1;
  each_clipLine(txt, [&](const std::string& line) {
    const int n = static_cast<int>(line.size());
    widest = std::max(widest, n);
    if (!v.insert) {
      d.ovr_str(c, l, n, line.c_str());
    } else {
      // Shifting down: the first line splits at the cursor, so that its tail moves down
      // whole; every further pasted line gets a line of its own above that tail.
      if (shiftDown && l < d.get_nLin()) {
        if (first && c > 0) {
          d.set_iCur(c, l);
          d.insertLine(-1);
        } else {
          d.ins_emptyLine(l);
        }
      }
      d.ins_str(c, l, n, line.c_str());
    }
    first = 0;
    ++l;
  });
  d.set_blk(c, l0, c + widest, l);
  d.set_iCur(c, l0);
  view_follow(d, v);
  return 1;
}

// ------------------------------------------------------------------------------ mouse and view

void cell_toCursor(txtDoc& d, const txtView& v, int col, int row) {
  int c = col + v.left, l = row + v.top;
  d.set_curPos(&c, &l);
}

void mouse_down(txtDoc& d, txtView& v, int col, int row) {
  v.lButton = 1;
  blk_clr(d);
  cell_toCursor(d, v, col, row);
  d.sho_curPos();
  v.newBlock = 1;
  v.ancCol = d.get_iCurCol();
  v.ancLin = d.get_iCurLin();
}

int mouse_drag(txtDoc& d, txtView& v, int col, int row) {
  cell_toCursor(d, v, col, row);
  const int c = d.get_iCurCol(), l = d.get_iCurLin();
  if (c == v.ancCol && l == v.ancLin) return 0;
  v.newBlock = 0;
  // From the anchor every time: drawing puts the corners in order in the document.
  if (l < v.ancLin)
    d.set_blk(v.ancCol, v.ancLin, c, l);
  else
    d.set_blk(v.ancCol, v.ancLin, c + 1, l + 1);
  d.sho_curPos();
  return 1;
}

void mouse_up(txtDoc& d, txtView& v, int col, int row) {
  cell_toCursor(d, v, col, row);
  const int down = v.lButton;
  v.lButton = 0;
  if (!down || v.newBlock || !d.has_block()) return;
  const int c = d.get_iCurCol(), l = d.get_iCurLin();
  const int* b = d.get_blk();
  d.set_blk(std::min(b[0], c), std::min(b[1], l), std::max(b[2], c), std::max(b[3], l + 1));
}

int view_follow(txtDoc& d, txtView& v) {
  const int oldLeft = v.left, oldTop = v.top;
  int cc = d.get_iCurCol() - v.left, cl = d.get_iCurLin() - v.top;
  if (cc < 0 && v.left > 0) v.left = std::max(0, v.left + cc);
  if (cc >= v.visCols && cc > 0) v.left += cc - std::max(v.visCols - 1, 0);
  if (cl < 0 && v.top > 0) v.top = std::max(0, v.top + cl);
  if (cl >= v.visRows && cl > 0) v.top += cl - std::max(v.visRows - 1, 0);
  return v.left != oldLeft || v.top != oldTop;
}

int marker_step(int dy, int visRows, int nLin) {
  // Without a visible row there is nothing to scale the drag by.
  if (dy == 0 || visRows <= 0) return 0;
  const double step = static_cast<double>(dy) / visRows * std::max(0, nLin - visRows);
  if (step > 1.0 || step < -1.0) return static_cast<int>(step);
  if (step == 0.0) return 0;
  return step > 0 ? 1 : -1;
}

int marker_drag(txtDoc& d, txtView& v, int dy) {
  const int step = marker_step(dy, v.visRows, d.get_nLin());
  if (step == 0) return 0;
  const int last = d.get_nLin() - 1;
  int l = std::clamp(d.get_iCurLin() + step, 0, std::max(last, 0));
  v.top = std::clamp(v.top + step, 0, std::max(last, 0));
  if (l == 0) v.top = 0;
  d.set_iCur(d.get_iCurCol(), l);
  view_follow(d, v);
  return 1;
}

int step_fontSize(int size, int up) {
  const int n = static_cast<int>(std::size(FONT_SIZES));
  int i = 0;
  while (i < n && FONT_SIZES[i] != size) ++i;
  if (i == n) return up ? size : FONT_SIZES[n - 1];
  i += up ? 1 : -1;
  return i >= 0 && i < n ? FONT_SIZES[i] : size;
}

// ------------------------------------------------------------------------------ find

int get_findStr(txtDoc& d, char* dest) {
  if (!dest) return 0;
  dest[0] = 0;
  if (d.has_block()) {
    int n = 0;
    const char* p = d.get_sLinBlk(d.get_blk()[1], &n);
    // One byte stays for the terminator.
    n = std::min(n, FIND_LEN - 1);
    if (p && n > 0) std::memcpy(dest, p, static_cast<size_t>(n));
    dest[p && n > 0 ? n : 0] = 0;
    return dest[0] != 0;
  }
  return d.get_word(dest) != 0;
}

int need_findDlg(txtDoc& d) {
  FRDDasn& f = d.get_FRDDasn();
  if (f._mode != 'F' && f._mode != 'R') return 1;
  if (d.get_nFound() == 0 || !f._sFnd[0]) return 1;
  return f._mode == 'R' && !f._sRep[0];
}

std::string nofind_text(const FRDDasn& f) {
  std::string s = "No lines with {" + std::string(f._sFnd) + "} ";
  if (f._sInc[0]) s += "and {" + std::string(f._sInc) + "} ";
  if (f._sExc[0]) s += "and not {" + std::string(f._sExc) + "} ";
  return s + "found";
}

bool is_navKey(int vk) {
  switch (vk) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      return true;
    default:
      return false;
  }
}
