// The dome dialog on Qt: the edits of template 401 named by their ids, over the widget-free
// handlers of DomeDlg; run modally by the model's dome generator.
#pragma once

#include <QDialog>
#include <string>

#include "app/DomeDlg.h"

class QLineEdit;

class DomeDlgWin : public QDialog, private dlgEdits {
 public:
  DomeDlgWin(QWidget* parent, domeBlk* rec);

  QLineEdit* edit(int id) const;

 protected:
  void accept() override;

 private:
  std::string get_text(int id) const override;
  void set_text(int id, const std::string& txt) override;

  DomeDlg _dlg;
};

// Puts the dialog into the model's dome hooks.
void install_domeDlg();
