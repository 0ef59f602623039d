// The Goto Line dialog over a text document's go-to line.
#pragma once

#include "app/ulkDlg.h"

class txtDoc;

constexpr int IDC_GOLINE = 660;

class GoLineDlg : public ulkDlg {
 public:
  GoLineDlg(QWidget* parent, txtDoc* doc);

 protected:
  void setup() override;
  bool canClose() override;
  void cleanup() override;

 private:
  txtDoc* _doc;
  QLineEdit* _ed;
};
