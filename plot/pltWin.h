// The plot window: an MDI child that renders its plot view into an image and shows it, fills
// the core's plot hooks, and asks the close questions of the model it draws.
#pragma once

#include <QCursor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "foundation/desk/cmdTarget.h"
#include "plot/pltDlgRecs.h"
#include "plot/pltPick.h"
#include "plot/pltView.h"

class QKeyEvent;
class QPainter;
class QTimer;

class txtDoc;
class ulkFrm;
class Model;

// A command target of the frame's routing table; its View commands join with navigation.
class pltWin : public QWidget, public cmdTarget {
 public:
  // frm is the owning frame; the window reads nothing of it (its font comes with setFont).
  pltWin(txtDoc* doc, ulkFrm* frm);
  ~pltWin() override;

  txtDoc* get_doc() const { return _doc; }
  // The model of the input document, looked up again on each use: it may come after the
  // window (the model opens its windows while it is being made).
  Model* get_model();
  pltView& view() { return *_view; }
  const QImage& image() const { return _image; }

  void set_modAll();
  // Marks the picture stale; now: renders and shows it before returning.
  void refresh(bool now);
  // Renders the view into the image (nothing while another plot paint runs: it follows).
  // False when the window was closed and deleted by a handler the render let through.
  bool render();
  // How many renders this window did: keys that come faster than the redraws must not add one
  // each.
  int renders() const { return _nRender; }
  // The close questions; false keeps the window.
  bool CanClose();

  // ---- commands of the View, Show, Edit and File menus (pltWin_cmds.cpp)
  int cmd_state(int id) const override;
  void cmd_run(int id) override;
  bool cmd_checked(int id) const override;
  void find_label(bool on);
  void find_dlg();
  void ren_selJoi();
  // The current view as "<input name>.dxf"; the number of member blocks written, -1 when the
  // drawing was refused or its file could not be opened (pltDxf.cpp).
  int to_dxf();
  // One page of the current picture, scaled to the page; false when nothing was printed.
  bool print();
  // Paints the window's picture, zoom and pan as they stand, on p for a page of that many
  // device pixels, at one scale for x and y from the page's top left. What Paint returned.
  int paint_page(QPainter& p, QSize page);

  // ---- mouse and keys (pltWin_nav.cpp); points in device pixels, y down, keys virtual-key
  // codes, so that the playback feeds the same calls.
  void EvLButtonDown(devPnt p);
  void EvLButtonUp(devPnt p);
  void EvRButtonDown(devPnt p);
  void EvRButtonUp(devPnt p);
  void EvMButtonDown(devPnt p);
  void EvMButtonUp(devPnt p);
  void EvMouseMove(devPnt p);
  void EvMouseWheel(int delta);
  void EvKeyDown(int key);
  void EvKeyUp(int key);
  void set_keyState(int key);
  void pan(int dx, int dy);
  void rotate(long double da, long double de);
  void zoom_win();
  void flash_box(devPnt a, devPnt b);
  void rubber_box(devPnt a, devPnt b);
  void set_modeCursor(int id);
  void restore_cursor();
  void end_mode();
  bool band_active() const { return _bandActive; }
  devPnt band_start() const { return _bandA; }
  devPnt band_end() const { return _bandB; }
  const QRect& flash_rect() const { return _flash; }
  int cursor_id() const { return _cursorId; }
  // What the last mouse event picked, as its record line says it (REC_PICKED): "nothing" also
  // for an event that tried no pick.
  const std::string& get_picked() const { return _picked; }

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  // The event's record line; with picked (from pick_begin on) it says what the event picked.
  void rec_xy(unsigned id, devPnt p, bool picked = false);
  void rec_cmd(unsigned id);
  // A pick starts: what it selects or deselects is counted from here, for its record line.
  void pick_begin();
  void key_action(int key);
  // Picks the joint, else the member, within the click box of p; true when one was.
  bool click_pick(devPnt p);
  // A navigation mode began or ended: the frame's tool buttons show it.
  void mode_changed();
  // The kept plane dialog takes picks and keys only while it is shown.
  bool plnDlg_shown() const { return _plnDlg && _plnDlg->has_window(); }
  void del_sel();
  pickHooks pick_hooks();
  // Mouse and key state.
  bool _shift = false, _ctrl = false, _lButDown = false;
  bool _bandActive = false, _bandFresh = true;
  devPnt _bandA, _bandB, _lastMouse;
  int _nPickJoi = 0, _nPickMem = 0;  // records the pick changed, and the last of each
  int _iPickJoi = 0, _iPickMem = 0;
  std::string _picked = "nothing";
  QRect _band, _flash;  // overlays over the picture, widget pixels
  QTimer* _flashTimer = nullptr;
  QCursor _savedCursor;
  int _cursorId = 0;

  txtDoc* _doc;
  // Shared with a running render, which outlives the window when a pumped handler closes it.
  std::shared_ptr<pltView> _view;
  // What the Show and View dialogs edit; the kept Show Plane dialog, made on first use.
  pltDlgRec _dlgRec;
  shoPlnDlgIf* _plnDlg = nullptr;
  QImage _image;
  bool _queued = false;
  bool _pagePainting = false;  // paint_page draws from the view: no render meanwhile
  int _closing = 0;
  int _nRender = 0;
};

// Cursors of the navigation modes, and the longest a flash box stays, milliseconds.
constexpr int CUR_ROTATE = 391;
constexpr int CUR_PAN = 392;
constexpr int CUR_ZOOMWIN = 393;
constexpr int FLASH_MS = 100;

// The command prompt as the plot's keys drive it (the desktop's CmdGUI; tests put a fake).
class pltPrompt {
 public:
  virtual ~pltPrompt() = default;
  virtual void set_id(int mode) = 0;
  virtual void repeat() = 0;
  virtual void prompt(const char* word) = 0;
};
// Returns the prompt it replaces.
pltPrompt* set_pltPrompt(pltPrompt* p);
// The desktop's Qt key to virtual-key map; without it a key means nothing to the window.
using pltKeyMapFn = int (*)(const QKeyEvent* e);
void set_pltKeyMap(pltKeyMapFn f);

// Called whenever a plot window's navigation mode begins or ends (the frame updates its tool
// buttons); returns the previous one.
using pltModeHook = std::function<void()>;
void set_pltModeHook(pltModeHook f);

// Fills the plot hooks of the core (mark stale, refresh) with the plot windows; keeps what
// others put in the table.
void install_pltWin();
// Every plot window of model m (all for null) projects and paints afresh: after a solve.
void upd_pltWins(Model* m);
