// The desktop's main window: an MDI frame with the status bar, the shared fonts and pens, the
// command table of the menus, and the registry of the open models and documents.
#pragma once

#include <QFont>
#include <QMainWindow>
#include <QPen>
#include <QPointer>
#include <vector>

#include "app/picWin.h"

class QAction;
class cmdTarget;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class Model;
class proDlgWin;
class txtDoc;
class txtWin;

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
  // CMD_ON, CMD_GREY or CMD_NOTMINE (no such command), as the routing decides it now.
  int cmd_state(int id) const;
  // The active MDI child's command side, or null.
  cmdTarget* active_target() const;
  // Greys what may not run now; runs on menu show, window activation and after commands.
  void upd_enablers();

  // ---- registry
  QMdiArea* get_mdiArea() const { return _mdi; }
  txtDoc* open_txtDoc(const char* name, int report, int type);
  int open_model(const char* name, int report, int type);
  int open_file(const char* name);
  txtDoc* find_txtDoc(const char* name) const;
  txtWin* find_txtWin(const char* name) const;
  void close_unused();
  QMdiSubWindow* add_child(QWidget* w, bool isTxt);
  txtWin* active_txtWin() const;
  // Repaints the children titled name (every child for a name beginning with "*"); reload 1
  // moves a text window to its document's last line; nothing while no child is active.
  void upd_txtWins(int reload, const char* name);
  // The last wave diagram window opened; null once it is closed.
  picWin* get_picWin() const { return _picWin; }
  std::vector<QWidget*> children_inOrder() const;
  // Saves the current model (or document) under the name; ok 0 when the model went to another
  // format and its windows keep their titles. The document saved, or null.
  txtDoc* FileSave(const char* name, int* ok);

  // ---- scan and solve
  int run(int solve);
  bool is_running() const { return _running > 0; }
  proDlgWin* get_proDlgWin() const;
  // The close sequence: questions, then every child closes; 0 when anything refused.
  int can_close();

  // ---- commands
  void cmFileNewText();
  void cmFileNewModel();
  void cmFileNewDome();
  void cmFileOpen();
  void cmFileSave();
  void cmFileSaveAs();
  void cmFileExit();
  void cmRunScan();
  void cmRunSolve();
  void cmWinTile();
  void cmWinCascade();
  void cmWinCloseAll();
  void cmWinWave();
  void cmWinFont();
  // The start-up run of the file named on the command line.
  void evStartRun();

  // ---- enablers
  bool en_idle() const { return !is_running(); }
  bool en_exit() const;
  bool en_run() const;
  bool en_save() const;

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // A run's wait for OK ends as OK; true when there was one.
  bool end_waitOk();

  QMdiArea* _mdi;
  QLabel* _staMsg;
  QLabel* _staGad;
  QFont _font[3];
  int _chrW = 0;
  int _chrH = 0;
  QPen _pen[N_PENS];
  std::vector<std::pair<int, QAction*>> _actions;
  int _running = 0;
  bool _closePending = false;
  bool _endingSet = false;
  QPointer<picWin> _picWin;
};

// The frame's entries in the text documents' and the message window's tables.
void install_frameHooks();
// The position of a file type in the Open dialog's order (from 1); a type outside it keeps
// the "All files" place.
int typIdx(int type);
