// The wave diagram window: the validity diagram of the wave theories with the current wave,
// an MDI child titled "WaveTheory" that every wave calculation repaints.
#pragma once

#include <QWidget>

class ulkFrm;

class picWin : public QWidget {
 public:
  explicit picWin(ulkFrm* frm);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  ulkFrm* _frm;  // gives the normal font
};
