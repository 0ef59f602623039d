// The progress dialog of scan and solve on Qt: counts, three gauges, the elapsed time, and one
// place that offers Cancel during a run and OK after it.
#pragma once

#include <QDialog>
#include <functional>

#include "foundation/desk/proDlg.h"

class QLabel;
class QProgressBar;
class QPushButton;

// The elapsed-time text: " 0.5", " 1:15", "1:02:05".
void str_proTime(long long ms, char* out, int outLen);

class proDlgWin : public QDialog, public proDlg {
 public:
  explicit proDlgWin(QWidget* mdiArea);

  int cancelled() override;
  int set_status(const char* txt) override;
  void update(const char* txt) override;
  void restart() override;
  void finish() override;
  // What the frame does when a run is over, before the wait for OK (it arranges the windows,
  // so that the log and the output are seen while it waits).
  void set_onFinish(std::function<void()> f) { _onFinish = std::move(f); }
  void sho_solStep(int step, int total) override;
  void sho_loaDone(long double loadings) override;

  void set_pct(int line);
  void set_total(int n) { _nSolTot = n; }
  void set_solPct(int value);
  void nLoadsDone(int count);
  void sho_time();

  // The keyboard goes to the dialog and its one button, so that Enter answers it.
  void take_focus();
  // Enter and the close box: OK when offered, else Cancel.
  void evReturn();
  void cmOk();
  void cmCancel();

  // Top-right corner on the MDI area's, kept on the screen.
  void place();

  int is_done() const { return _done; }
  int is_finished() const { return _finished; }
  QPushButton* button() const { return _btn; }
  QProgressBar* gauge(int i) const { return _gauge[i]; }
  QString timeText() const;
  QString statusText() const;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void reject() override;

 private:
  // Hides the dialog with the frame active again.
  void hand_back();

  QWidget* _area;
  QLabel* _status;
  QLabel* _nInp;
  QLabel* _count[6];  // line, joints, materials, sections, members, loadings
  QLabel* _time;
  QLabel* _nWar;
  QLabel* _nErr;
  QProgressBar* _gauge[3];  // scan, solve, load
  QPushButton* _btn;
  int _nInpLin = 0;
  int _nSolTot = 0;
  long long _clkStart = 0;
  long long _clkLast = 0;
  int _done = 1;
  int _finished = 0;
  int _cancelled = 0;
  int _closed = 1;
  // The key whose press or release is answering the dialog now (0: none): held down, its
  // repeats must not reach the window that gets the keyboard back.
  int _ansKey = 0;
  bool _ansDown = false;
  unsigned long long _ansTs = 0;
  std::function<void()> _onFinish;
};
