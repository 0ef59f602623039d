// The text window's editing rules without a widget: what a key, a character, the mouse, the
// wheel and the clipboard do to a document, its cursor, its block and the view onto it.
// The window draws what these report as changed and routes the events here.
#pragma once

#include <functional>
#include <string>

class txtDoc;
struct FRDDasn;

// The cursor's and the block's last column: 191 columns per line.
constexpr int EDIT_LASTCOL = 190;
// Wheel units of one notch; each notch moves one line.
constexpr int WHEEL_NOTCH = 120;
// Text sizes the Ctrl+wheel steps through, in points.
constexpr int FONT_SIZES[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
// The longest find text: its field holds 128 bytes with the terminator.
constexpr int FIND_LEN = 128;

// What the window keeps of its view and editing state.
struct txtView {
  int left = 0;  // first visible column
  int top = 0;   // top visible line
  int visCols = 0;
  int visRows = 0;
  int insert = 1;    // 1 insert, 0 overwrite
  int newBlock = 1;  // the next drag starts a new block
  int ancCol = 0;    // where the left button went down (document column and line)
  int ancLin = 0;
  int lButton = 0;  // the left button went down in this window
  int clipW = 0;    // columns and lines of the last block this window copied
  int clipH = 0;
};

// What a change needs repainted, from document line `line` on.
enum EditDirty : int {
  DIRTY_NONE = 0,
  DIRTY_CELL,  // the cell before the cursor
  DIRTY_ROW,   // the rest of the row
  DIRTY_DOWN,  // from the row down to the bottom
  DIRTY_ALL,
};
struct EditResult {
  int dirty = DIRTY_NONE;
  int line = 0;
};

// What the rules need beyond the document; null members do nothing.
struct txtEnv {
  std::function<std::string()> clip_get;             // Latin-1 text, empty when none
  std::function<void(const std::string&)> clip_put;  // Latin-1 text
  std::function<void(txtDoc&)> msg_enter;            // Enter in the message log
  std::function<void()> msg_esc;                     // Esc in the message log
};

// ---- keys and characters
// vk a VkCode, state a KeyState; the view follows the cursor afterwards (view_follow).
EditResult edit_key(txtDoc& d, txtView& v, int vk, int state, txtEnv& env);
// Backspace or a printable character; any other code does nothing. In the message log only
// a prompt line behind its sign takes them.
EditResult edit_char(txtDoc& d, txtView& v, int ch);

// ---- block (the document's rectangle: left, top, right, bottom; right and bottom exclusive)
void blk_start(txtDoc& d);  // a started block of zero width at the cursor
// The navigation keys: without Shift they move the caret away from the block.
bool is_navKey(int vk);
int blk_clr(txtDoc& d);     // 1 when there was a block
// 1 when some cell of the block lies in the view: only such a block is what Del and
// Backspace delete.
int blk_shown(txtDoc& d, const txtView& v);
// The Shift+navigation rules; hadBlock: a block existed before the key. 1 when handled.
int blk_shiftKey(txtDoc& d, const txtView& v, int vk, int hadBlock);
void blk_all(txtDoc& d);
// The block's text, each line ended by CR LF; empty without a block.
std::string blk_text(txtDoc& d);
// Deletes the block's cells; asks "delete block?" when its top-left cell is out of view.
// 1 when deleted.
int blk_del(txtDoc& d, txtView& v);
// The word under the cursor as a one-line block (double click); 1 when there was one.
int blk_word(txtDoc& d);

// ---- clipboard
// Widest line and line count of a clipboard text; lines end at CR, LF or CR LF.
void clip_measure(const std::string& txt, int* width, int* height);
// Whether width x height cells fit at the cursor without passing the last column.
int fits_clip(txtDoc& d, const txtView& v, int width, int height);
int edit_copy(txtDoc& d, txtView& v, txtEnv& env);  // 1 when a block was copied
int edit_paste(txtDoc& d, txtView& v, const std::string& txt);

// ---- mouse, caret and view
// The cursor to the cell (col, row) of the view, clamped into the document.
void cell_toCursor(txtDoc& d, const txtView& v, int col, int row);
void mouse_down(txtDoc& d, txtView& v, int col, int row);
int mouse_drag(txtDoc& d, txtView& v, int col, int row);  // 1 when the block changed
void mouse_up(txtDoc& d, txtView& v, int col, int row);
// Scrolls until the cursor's cell is in view; 1 when the view moved.
int view_follow(txtDoc& d, txtView& v);
// Lines the marker drag of dy pixels moves; 0 while no row is visible.
int marker_step(int dy, int visRows, int nLin);
int marker_drag(txtDoc& d, txtView& v, int dy);  // 1 when the view moved
// The next size of FONT_SIZES up or down; the same size when there is none.
int step_fontSize(int size, int up);

// ---- find
// The find text from the block's first line inside the block, else the word at the cursor,
// at most FIND_LEN - 1 characters; 1 when there was one.
int get_findStr(txtDoc& d, char* dest);
// Whether Next must show the find dialog all the same.
int need_findDlg(txtDoc& d);
// The box text when no line matched.
std::string nofind_text(const FRDDasn& f);
