// The Show Plane dialog: a kept, modeless dialog that limits a plot window to the joints and
// members in global slabs or in the plane of picked joints and members, applied as it changes.
#pragma once

#include "app/ulkDlg.h"
#include "foundation/point.h"
#include "plot/pltDlgRecs.h"

class QtHost;

// Control ids of template DLG_SHOPLANE.
constexpr int IDC_PLN_LIST = 591;  // never filled
constexpr int IDC_PLN_XON = 593;   // then Y and Z on
constexpr int IDC_PLN_X = 596;     // then the Y and Z coordinates
constexpr int IDC_PLN_MEMON = 611;
constexpr int IDC_PLN_MEM1 = 612;  // then member name 2
constexpr int IDC_PLN_JOION = 614;
constexpr int IDC_PLN_JOI1 = 615;  // then joint names 2 and 3
constexpr int IDC_PLN_THICK = 623;
constexpr int IDC_PLN_COMPLIN = 624;
constexpr int IDC_PLN_PARTIN = 625;
constexpr int IDC_PLN_ALL = 626;
constexpr int PLN_TEXT_LIMIT = 32;
constexpr int N_AXES = 3;
constexpr int N_PLN_MEM = 2;
constexpr int N_PLN_JOI = 3;

class QCheckBox;
class QPushButton;
class QRadioButton;

class ShoPlnDlg : public ulkDlg, public shoPlnDlgIf {
 public:
  ShoPlnDlg(QWidget* parent, pltDlgRec* rec);

  // shoPlnDlgIf
  void show_dlg() override;
  bool has_window() const override { return isVisible(); }
  void set_joi(int i) override;
  void set_mem(int m) override;
  void mov_plane(long double step, int grow) override;
  void evReturn() override;

  // Defines the plane filter from the controls and, when valid, repaints the plot; OK is
  // shown only for a valid plane.
  bool apply(bool now);
  bool def_plane();

 protected:
  void setup() override;
  bool canClose() override;
  void cleanup() override;

 private:
  void axis_clicked(int k);
  void coo_changed(int k);
  // names: the box's name edits; counter: the one the next pick fills.
  void names_clicked(const QCheckBox* box, QLineEdit* const* names, int counter);
  void in_clicked(bool complete);
  // A picked point into the checked coordinate edits; false when no global box is checked.
  bool pick_coords(const point& p);

  pltDlgRec* _rec;
  int _joiCnt = 0, _memCnt = 0;
  QCheckBox* _axisOn[N_AXES];  // global X, Y, Z
  QLineEdit* _coo[N_AXES];
  QCheckBox *_memOn, *_joiOn;
  QLineEdit* _mem[N_PLN_MEM];
  QLineEdit* _joi[N_PLN_JOI];
  QLineEdit* _thick;
  QRadioButton *_complIn, *_partIn;
  QPushButton* _ok;  // shown only for a valid plane
};

// Makes the host build the Show Plane dialog for plot windows.
void install_shoPlnDlg();
