// The Find and Replace dialog over the search settings a text document keeps at its head.
#pragma once

#include <QDialog>

struct FRDDasn;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Control ids, also the controls' object names.
enum FinRepId : int {
  IDC_FIND = 670,
  IDC_NEW = 671,
  IDC_NEWLABEL = 672,
  IDC_INCLUDING = 675,
  IDC_EXCLUDING = 676,
  IDC_FORWARD = 677,
  IDC_BACKWARD = 678,
  IDC_GLOBAL = 679,
  IDC_CASE = 680,
  IDC_WORD = 681,
  IDC_PROMPT = 682,
  IDC_CHANGEALL = 683,
};
// The edits admit 31 characters, though their fields hold 127.
constexpr int DLG_EDIT_LEN = 31;

class FinRepDlg : public QDialog {
 public:
  // f: the settings edited, not owned; its mode picks the caption and the controls shown.
  FinRepDlg(QWidget* parent, FRDDasn* f);
  void accept() override;
  void done(int r) override;

 private:
  void cleanup();

  FRDDasn* _f;
  QLineEdit* _ed[4];  // find, new, including, excluding
  QRadioButton* _dir[3];
  QCheckBox* _opt[3];
  QLabel* _newLabel;
  QPushButton* _changeAll;
};
