// The Find and Replace dialog over the search settings a text document keeps at its head.
#pragma once

#include "app/ulkDlg.h"

struct FRDDasn;
class QPushButton;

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
// The edits' limit counts the terminator: 31 characters, though the fields hold 127.
constexpr int DLG_EDIT_LIMIT = 32;

class FinRepDlg : public ulkDlg {
 public:
  // f: the settings edited, not owned; its mode picks the caption and the controls shown.
  FinRepDlg(QWidget* parent, FRDDasn* f);

 protected:
  void setup() override;
  bool canClose() override;
  void cleanup() override;

 private:
  FRDDasn* _f;
  QLineEdit* _ed[4];  // find, new, including, excluding
  QRadioButton* _dir[3];
  QCheckBox* _opt[3];
  QLabel* _newLabel;
  QPushButton* _changeAll;
};

// The desktop's makers of the find/replace and go-to-line dialogs, under their template ids.
void add_editDlgs();
