// The Goto Line dialog over a text document's go-to line.
#pragma once

#include <QDialog>

class QLineEdit;
class txtDoc;

constexpr int IDC_GOLINE = 660;

class GoLineDlg : public QDialog {
 public:
  GoLineDlg(QWidget* parent, txtDoc* doc);
  void accept() override;
  void done(int r) override;
  QLineEdit* edit() const { return _ed; }

 private:
  txtDoc* _doc;
  QLineEdit* _ed;
};
