// The dome dialog on Qt: the edits of template 401 named by their ids, over the widget-free
// handlers of DomeDlg; the model's dome generator runs it through the dialog service.
#pragma once

#include <string>

#include "app/DomeDlg.h"
#include "app/ulkDlg.h"

class QLineEdit;
class QtHost;

class DomeDlgWin : public ulkDlg, private dlgEdits {
 public:
  DomeDlgWin(QWidget* parent, domeBlk* rec);

  // The edit of id, IDC_DOME_RADIUS to IDC_DOME_BASE; null for another id.
  QLineEdit* edit(int id) const;

 protected:
  void setup() override { _dlg.SetupWindow(); }
  bool canClose() override { return _dlg.CanClose() != 0; }

 private:
  std::string get_text(int id) const override;
  void set_text(int id, const std::string& txt) override;

  DomeDlg _dlg;
  QLineEdit* _eds[IDC_DOME_BASE - IDC_DOME_RADIUS + 1] = {};
};

// Makes the host build the dome dialog for DLG_DOME.
void install_domeDlg(QtHost* h);
