// The desktop's main window: an MDI frame with the status bar, the shared fonts and pens, the
// command table of the menus, and the registry of the open models and documents.
#pragma once

#include <QFont>
#include <QMainWindow>
#include <QMargins>
#include <QPen>
#include <QPointer>
#include <string>
#include <vector>

#include "app/frmEnabler.h"
#include "app/iniFil.h"
#include "app/picWin.h"
#include "app/recentList.h"

class QAction;
class cmdTarget;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMoveEvent;
class QResizeEvent;
class QShowEvent;
class QShortcut;
class QToolBar;
struct ArrChild;
struct ArrPlace;
class Model;
class proDlgWin;
class txtDoc;
class txtWin;
class pltWin;

// The status bar's gadget is this many characters wide.
constexpr int STA_GAD_CHARS = 20;
// Height of the text fonts in pixels.
constexpr int FONT_PX = 13;
// Number of the frame's shared pens; 0 is the rulers', 6 the position marker's.
constexpr int N_PENS = 7;

class ulkFrm : public QMainWindow {
 public:
  explicit ulkFrm(const char* caption);
  ~ulkFrm() override;

  // ---- status bar
  void set_staMsg(const char* txt);
  void set_staGad(const char* txt);
  QString get_staMsg() const;
  QString get_staGad() const;

  // ---- fonts and pens
  void ini_fonts();
  void set_fonts(const QFont& f);
  const QFont& get_font(int i) const { return _font[i]; }
  int get_chrW() const { return _chrW; }
  int get_chrH() const { return _chrH; }
  const QPen& get_pen(int i) const { return _pen[i]; }

  // ---- command routing: every menu item is an action of the table, keyed by its command id
  QAction* action(int id) const;
  // Runs the command when its enabler allows, in the active child when it claims the command,
  // else in the frame; false when it did not run.
  bool command(int id);
  // A frame command as playback gives it: its handler, when the frame's enablers allow it now
  // (a playback itself greys the menus); false when it did not run.
  bool play_cmd(int id);
  // cmdState::ON, GREY or NOTMINE (no such command), as the routing decides it now.
  int cmd_state(int id) const;
  // The active MDI child's command side, or null.
  cmdTarget* active_target() const;
  // Greys what may not run now; runs on menu show, window activation and after commands.
  void upd_enablers();
  // What the table's enablers look at now.
  FrmState frm_state() const;
  QToolBar* get_toolBar() const { return _tools; }
  QMenu* top_menu(const char* name) const;
  std::string title() const;

  // ---- registry
  QMdiArea* get_mdiArea() const { return _mdi; }
  txtDoc* open_txtDoc(const char* name, int report, int type);
  int open_model(const char* name, int report, int type);
  int open_file(const char* name);
  // One file, one document: when the file is open already (under whatever spelling of its
  // path), its windows come to the front, its first text window active; false when it is not.
  bool raise_open(const char* name);
  txtDoc* find_txtDoc(const char* name) const;
  txtWin* find_txtWin(const char* name) const;
  pltWin* find_pltWin(const char* name) const;
  void close_unused();
  // Repaints the text windows titled name ("*": all); reload 1 also shows their ends.
  void upd_txtWins(int reload, const char* name);
  QMdiSubWindow* add_child(QWidget* w, bool isTxt);
  txtWin* active_txtWin() const;
  // The window of the file, opened when there is none, at the 0-based line and column with
  // that line highlighted.
  void go_txtWinLin(const char* name, int line, int col);
  // Repaints every text window of the document.
  void upd_txtWins(txtDoc* doc);
  // The plot window of the file takes the focus; false without one.
  bool focus_pltWin(const char* name);
  // Hands a command to the plot window titled name, which takes the focus; false without one.
  bool fwd_toPltWin(const char* name, int id);
  // The last wave diagram window opened; null once it is closed.
  picWin* get_picWin() const { return _picWin; }
  std::vector<QWidget*> children_inOrder() const;
  // The text windows, the plot windows, and the text and plot windows that show doc, in the
  // same order: the one place where the frame tells its children apart by kind.
  std::vector<txtWin*> txtWins() const;
  std::vector<txtWin*> txtWins(const txtDoc* doc) const;
  std::vector<pltWin*> pltWins() const;
  std::vector<QWidget*> docWins(const txtDoc* doc) const;
  // Saves the current model (or document) under the name; ok 0 when the model went to another
  // format and its windows keep their titles. The document saved, or null.
  txtDoc* FileSave(const char* name, int* ok);

  // ---- scan and solve
  int run(int solve);
  // Scans the current model again through the frame's run (its own frame's, or the driver
  // alone without one); 1 when the log then counts errors. Installed for the model's export.
  static int scan_errors();
  bool is_running() const { return _running > 0; }
  proDlgWin* get_proDlgWin() const;
  // The keyboard to the progress dialog while it is shown: Enter answers it.
  void focus_proDlg();
  // The close sequence: questions, then every child closes; 0 when anything refused.
  int can_close();

  // ---- commands
  void cmFileNewText();
  void cmFileNewModel();
  void cmFileOpen();
  // Where File > Open starts (a folder, with its separator); sets the filter to the type of
  // the file in front.
  std::string open_start() const;
  void cmFileSave();
  void cmFileSaveAs();
  void cmFileExit();
  void cmRunScan();
  void cmRunSolve();
  void cmWinTile();
  void cmWinCascade();
  void cmWinCloseAll();
  void cmWinFont();
  void cmFileNewDome();
  // Closes every text and plot window on doc.
  void close_docWins(txtDoc* doc);
  void cmFileRecent(int n);
  void cmRunToPos();
  void cmRunCheck();
  void cmRunScanSacs();
  void cmRunGrep();
  // The List dispatcher, reached from one small handler per List item.
  void cmList(int id);
  template <int ID>
  void cmListId() {
    cmList(ID);
  }
  void cmListConst();
  void cmListSysInfo();
  void cmViewMsg();
  void cmViewMsgPrev();
  void cmViewMsgNext();
  void cmToolEcho();
  void cmToolKeys();
  void cmToolRecord();
  void cmToolPlay();
  void cmWinInput();
  void cmWinPlot();
  void cmWinOutput();
  void cmWinWave();
  void cmWinNext();
  void cmWinUpdate();
  void cmHelpIndex();
  void cmHelpAlter();
  void cmHelpAbout();

  // ---- settings and recent files
  void rea_iniFil();
  // Writes the settings and closes their document; the close sequence's last step.
  void wri_iniFil();
  void reg_recFil(const char* name);
  const recentList& get_recent() const { return _recent; }
  const IniSett& get_ini() const { return _ini; }

  // ---- message navigation
  void go_msg(int dir);
  void go_firstMsg();
  // The start-up run of the file named on the command line.
  void evStartRun();

  // ---- enablers
  bool en_idle() const { return !is_running(); }
  bool en_exit() const;
  bool en_run() const;
  bool en_save() const;
  // Whether a command may run while a run or a playback pumps messages: nothing that would
  // delete the dialog, the model or the documents under the loop.
  bool frm_inRun(int id) const;

 protected:
  // A menu item's or button's hint goes to the message field; an item without one clears it.
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // A run's wait for OK ends as OK; true when there was one.
  bool end_waitOk();
  // Before a run: the plot edits of the current model written back, or dropped as the user
  // says; false when nothing may run.
  bool edits_settled();
  void build_bars();
  // The window system's border around the inner rectangle: title bar and frame.
  QMargins frame_margins() const;
  // Places the frame so that its outer rectangle is the wanted one.
  void fit_frame();
  void place_new(QMdiSubWindow* sw);
  // Brings every child that lies beyond the MDI area's visible part back into it.
  void keep_inside();
  void upd_recMenu();
  // The Window menu's list of the children, the active one checked.
  void upd_winMenu();
  void rec(int id);
  void rec_cmd(int id);
  std::string ini_path() const;
  std::vector<QMdiSubWindow*> arr_children(std::vector<ArrChild>* kids) const;
  void place(const std::vector<QMdiSubWindow*>& subs, const std::vector<ArrPlace>& at);

  QMdiArea* _mdi;
  QLabel* _staMsg;
  QLabel* _staGad;
  QFont _font[3];
  int _chrW = 0;
  int _chrH = 0;
  QPen _pen[N_PENS];
  std::vector<std::pair<int, QAction*>> _actions;
  std::vector<std::pair<int, QAction*>> _toolActs;
  std::vector<QShortcut*> _keys;
  std::vector<QAction*> _recActs;  // the separator and the entries of the File menu
  std::vector<QAction*> _winActs;  // the separator and the children in the Window menu
  QToolBar* _tools = nullptr;
  recentList _recent;
  IniSett _ini;
  txtDoc* _iniDoc = nullptr;  // the settings read at set-up, written at the close
  int _playing = 0;
  int _running = 0;
  bool _closePending = false;
  bool _endingSet = false;
  QPointer<picWin> _picWin;
  FrmRect _want;          // the frame's outer rectangle as read at start
  bool _fitting = false;  // until the window system's border is known
};

// The frame's entries in the text documents' and the message window's tables.
void install_frameHooks();
// The position of a file type in the Open dialog's order (from 1); a type outside it keeps
// the "All files" place.
int typIdx(int type);
