// The window of a text document: draws the document itself as a grid of fixed-pitch cells,
// coloured by line style, with rulers, the block, the position marker and the caret, and routes
// keys, mouse, wheel, focus and its commands to the editing rules of txtEdit.h.
#pragma once

#include <QWidget>

#include "app/txtEdit.h"
#include "foundation/desk/cmdTarget.h"

class QKeyEvent;
class txtDoc;
class ulkFrm;

// Ruler columns: a card of 80 columns and the longest line of the wide formats.
constexpr int RULER_COL1 = 80;
constexpr int RULER_COL2 = 191;
// The Windows font height is -3 - size: Qt's pixel size is size + 3.
constexpr int FONT_PX_OVER_SIZE = 3;

class txtWin : public QWidget, public cmdTarget {
 public:
  txtWin(txtDoc* doc, ulkFrm* frm);
  ~txtWin() override;

  txtDoc* get_doc() const { return _doc; }
  const char* get_fileName() const;
  int get_fileType() const;

  void cal_visLinCol();
  void reset_view();
  int col2x(int col) const;
  int get_visRows() const { return _v.visRows; }
  int get_visCols() const { return _v.visCols; }
  const txtView& get_view() const { return _v; }
  txtView& view() { return _v; }
  // The view follows the document's cursor.
  void upd_caret();
  // The view shows the document's last lines.
  void go_end();
  // The title the document's state gives, on the window and its frame; then a repaint. What a
  // run or a report rewrote shows at once, not at the next paint the user causes.
  void upd_doc();
  int get_top() const { return _v.top; }
  // The marker's place, (-1, -1) while there is none.
  QPoint marker() const;
  bool hit_marker(QPoint p) const;
  // The block's pixel rectangle in the view; empty without a block.
  QRect block_rect() const;

  // For a moment after a dialog handed the keyboard here, the keys that confirm a dialog do not
  // edit: a second Enter, the habit of confirming twice, would break the line in two.
  void hold_confirmKeys();

  // ---- the events as the record file and playback know them
  void set_keyState(int code);  // KEYSTATE_CTRL, KEYSTATE_SHIFT or none
  void key_down(int vk);
  void char_event(int ch, int repeatsLeft);
  void lbutton_down(QPoint p);
  void lbutton_up(QPoint p);
  void lbutton_dblclk(QPoint p);
  void mbutton_down(QPoint p);

  // ---- commands (ids of frmCmd.h); false for an id the window does not answer
  int cmd_state(int id) const override;
  void cmd_run(int id) override;
  bool command(int id);
  bool enabled(int id) const;
  void go_lin(int line, int col, int mode);
  int go_nextLin();
  void editNext(bool withDialog);
  // Change All: replaces every match; the number replaced.
  int rep_all();
  int grep_find();

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void repaint_after(const EditResult& r, int oldCaretLin);
  // Whether the key is one that hold_confirmKeys keeps from the editor now.
  bool held(const QKeyEvent* e);
  void rec_key(unsigned id, unsigned code, unsigned count);
  void rec_xy(unsigned id, QPoint p);
  void cmGoLine();
  void take_focusBack();
  void cmHelpKeyword();
  void cmShow(int id);
  QPoint cell_at(QPoint p) const;
  txtEnv env();

  txtDoc* _doc;
  ulkFrm* _frm;
  txtView _v;
  int _ctrl = 0;
  int _shift = 0;
  int _markerDrag = 0;
  int _wheelAcc = 0;  // wheel units not yet a notch
  bool _counted;
  long long _holdUntil = 0;  // clock_ms() until which Enter and Space are held
  bool _holdRepeat = false;  // the repeats of the key that closed the dialog are held too
};

// Enter on a message-log line: a report reference opens its file at its line, any other line
// goes to the command prompt.
void msg_enter(txtDoc& log);
