// The base of the program's dialogs: a QDialog that edits one record of its caller, with its
// controls named by their ids, the numeric filters, and the set-up, check and clean-up steps.
#pragma once

#include <QDialog>
#include <string>

#include "foundation/desk/dlgSvc.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// Characters a numeric edit admits.
extern const char* const FLT_UINT;   // "0-9": whole numbers
extern const char* const FLT_UREAL;  // "0-9.": reals not below 0
extern const char* const FLT_REAL;   // "0-9.-": reals with sign

class ulkDlg : public QDialog {
 public:
  ulkDlg(QWidget* parent, int dlgId, const char* caption);

  int get_dlgId() const { return _dlgId; }
  // Runs modally: DLG_IDOK or DLG_IDCANCEL.
  int execute();
  // Whether the set-up of this showing has finished.
  bool is_setUp() const { return _setupDone; }
  // The control of the given id, or null, found by its object name (the ids stay the names for
  // the record file, playback and tests). The dialogs themselves keep their controls as members.
  QWidget* control(int id) const;

  // OK runs canClose first: a false keeps the dialog open.
  void accept() override;
  // Every way out (OK, Cancel, Escape, the close box) runs the clean-up; while recording, the
  // controls' last states and the button go to the record file first (rec_controls).
  void done(int r) override;
  // The recorded state of the control id, as rec_controls wrote it, put back.
  void play_control(int id, const std::string& value);

 protected:
  // Record into the controls; runs each time the window is shown.
  virtual void setup() {}
  // On OK only: reads and checks the fields (with reports); false keeps the dialog open.
  virtual bool canClose() { return true; }
  // Whenever the window goes, after OK and after Cancel: what the record keeps either way.
  virtual void cleanup() {}
  // Whether setup has run for this showing (edit-change handlers skip the program's writes).
  bool setup_done() const { return _setupDone; }

  // Controls named by their ids. limit counts the terminating zero, as the record's buffers do:
  // 32 admits 31 characters. filter: FLT_UINT, FLT_UREAL, FLT_REAL or null.
  QLineEdit* crt_edit(int id, int limit, const char* filter = nullptr);
  QCheckBox* crt_check(int id, const char* text);
  QComboBox* crt_combo(int id, int limit);
  QRadioButton* crt_radio(int id, const char* text);
  QLabel* crt_static(int id, const char* text);
  // OK (1), Cancel (2) and, when help is set, a Help (9) that does nothing.
  QDialogButtonBox* crt_buttons(bool help);

  void showEvent(QShowEvent* e) override;

 private:
  // One line per control named by its id ("%4u d <dialog id>   <state>": a check or radio
  // button 1 or 0, an edit or combo its text), then the button: DLG_IDOK or DLG_IDCANCEL.
  void rec_controls(int r);

  int _dlgId;
  bool _setupDone = false;
};

// Writers and readers between the controls and the record; a null control gives the report
// named after the writer and changes nothing.
void set_iTS(QLabel* s, int v, int width);
void set_iED(QLineEdit* e, int v, int width);
// The value rounded to single precision first, as "%*.*f".
void set_rED(QLineEdit* e, long double v, int width, int decimals);
void set_chkEna(QCheckBox* c, bool checked, bool enabled);
// At most size - 1 characters, trimmed when trim is set; null for an empty result.
char* get_sED(QLineEdit* e, char* buf, int size, int trim);
// The trimmed text converted with the foundation's converters (rules: RULE_*); 1 when valid.
int get_rED(QLineEdit* e, long double* out, int report, int rules);
int get_iED(QLineEdit* e, int* out, int report, int rules);
// A real shown with few decimals and read back: the shown text rounds, so a text the user
// left alone reads as the exact value that was shown (its rules still apply), not the rounding.
void show_rED(QLineEdit* e, long double v, int width, int decimals);
int read_rED(QLineEdit* e, long double* out, int report, int rules);
