// The window of a text document: draws the document itself as a grid of fixed-pitch cells,
// coloured by line style, with rulers, the position marker and the caret.
#pragma once

#include <QWidget>

#include "app/cmdTable.h"

class txtDoc;
class ulkFrm;

// Ruler columns: a card of 80 columns and the longest line of the wide formats.
constexpr int RULER_COL1 = 80;
constexpr int RULER_COL2 = 191;

class txtWin : public QWidget, public cmdTarget {
 public:
  txtWin(txtDoc* doc, ulkFrm* frm);
  ~txtWin() override;

  txtDoc* get_doc() const { return _doc; }
  const char* get_fileName() const;
  int get_fileType() const;

  void cal_visLinCol();
  void reset_view();
  int col2x(int col) const;
  int get_visRows() const { return _visRows; }
  int get_visCols() const { return _visCols; }
  // The view follows the document's cursor.
  void upd_caret();
  // The marker's place, (-1, -1) while there is none.
  QPoint marker() const;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  txtDoc* _doc;
  ulkFrm* _frm;
  int _left = 0;
  int _top = 0;
  int _visRows = 0;
  int _visCols = 0;
  bool _counted;
};
