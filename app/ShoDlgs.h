// The modal dialogs of a plot window: Show Loading, Show Joint, Show Member, Sections, the
// member unity-check detail and View Settings. Each edits the plot view's display records (or
// its section flags) handed over in a pltDlgRec.
#pragma once

#include <vector>

#include "app/ulkDlg.h"
#include "plot/pltDlgRecs.h"
#include "plot/pltRecords.h"

class Model;
class QListWidget;
class QGroupBox;

// ---- Show Loading (DLG_SHOLOADING)
constexpr int IDC_LOA_LIST = 451;
constexpr int IDC_LOA_ORIGINAL = 452;
constexpr int IDC_LOA_DEFORMED = 453;
constexpr int IDC_LOA_SCALE = 454;
constexpr int IDC_LOA_VELX = 455;  // then vel y, z, acc x, y, z
constexpr int N_LOA_WAVECHK = 6;
constexpr int IDC_LOA_GRID = 461;
constexpr int LOA_EDIT_LIMIT = 32;
constexpr int LOA_LINE_NAME = 15;  // characters of the list line taken for the loading name

// ---- Show Joint (DLG_SHOJOINT)
constexpr int IDC_JOI_NAME = 471;  // then fixity, position, load, free
constexpr int IDC_JOI_FREE = 475;
constexpr int IDC_JOI_DX = 481;  // then dy, dz, rx, ry, rz
constexpr int IDC_JOI_UCON = 487;
constexpr int IDC_JOI_MAXUC = 491;
constexpr int IDC_JOI_CRITLC = 492;
constexpr int IDC_JOI_UCLIM = 493;
constexpr int IDC_JOI_MAXDIS = 494;  // maximum displacement and rotation options, bound nowhere
constexpr int IDC_JOI_DISON = 495;
constexpr int IDC_JOI_DISLIM = 496;
constexpr int IDC_JOI_ROTON = 497;
constexpr int IDC_JOI_ROTLIM = 498;
constexpr int N_JOI_CHK = 14;
constexpr int UC_EDIT_LIMIT = 16;

// ---- Show Member (DLG_SHOMEMBER): ids of the record's flags, in record order; 0 for the
// word no control sets.
constexpr int IDC_MEM_NAME = 511;  // to axes 519, in record order
constexpr int IDC_MEM_KY = 521;    // Ky, Ly, ry, Kz, Lz, rz, rt to 527
constexpr int IDC_MEM_LUN = 528;   // a box without a field
constexpr int IDC_MEM_SLEND = 529;
constexpr int IDC_MEM_UCON = 541;  // then maximum UC, critical loading
constexpr int IDC_MEM_UCLIM = 544;
constexpr int IDC_MEM_NSEGM = 545;
constexpr int IDC_MEM_SAG = 546;
constexpr int IDC_MEM_FX = 551;  // to 556
constexpr int IDC_MEM_FA = 561;  // to 566
constexpr int IDC_MEM_CM = 531;  // Cm, Cd, Ct to 533, bound nowhere
extern const int memFlagIds[MEM_NFLAGS];

// ---- Sections (DLG_SHOSECPRO)
constexpr int IDC_SEC_SHOW = 651;
constexpr int IDC_SEC_HIDE = 652;
constexpr int IDC_SEC_ALL = 653;
constexpr int IDC_SEC_INVERT = 654;

// ---- member unity-check detail (DLG_UCDETAIL)
constexpr int IDC_UC_PARAM = 711;  // group boxes 711 to 716
constexpr int IDC_UC_FORCE = 712;
constexpr int IDC_UC_STRESS = 713;
constexpr int IDC_UC_ALLOW = 714;
constexpr int IDC_UC_COMP = 715;
constexpr int IDC_UC_RESULT = 716;
constexpr int IDC_UC_LOA = 717;
constexpr int IDC_UC_SEC = 718;
constexpr int IDC_UC_MAT = 719;
constexpr int IDC_UC_KY = 720;
constexpr int IDC_UC_KZ = 721;
constexpr int IDC_UC_LY = 722;
constexpr int IDC_UC_LZ = 723;
constexpr int IDC_UC_LBY = 724;
constexpr int IDC_UC_LBZ = 725;
constexpr int IDC_UC_RZ = 726;
constexpr int IDC_UC_RY = 727;
constexpr int IDC_UC_RT = 728;
constexpr int IDC_UC_LUN = 729;
constexpr int IDC_UC_NSEGM = 730;
constexpr int IDC_UC_FY = 731;
constexpr int IDC_UC_FX = 733;   // to Mz 738
constexpr int IDC_UC_SFA = 741;  // fa, fby, fbz, fvx, fvy, fvz to 746
constexpr int IDC_UC_AFA = 751;  // Fa, Fby, Fbz, Fvx, Fvy, Fvz to 756
constexpr int IDC_UC_UAX = 761;  // Uax, Uby, Ubz, Uvx, Uvy, Uvz to 766
constexpr int IDC_UC_UAB = 771;
constexpr int IDC_UC_EMPTY1 = 772;
constexpr int IDC_UC_UV = 773;
constexpr int IDC_UC_EMPTY2 = 774;
constexpr int IDC_UC_DIST = 775;
constexpr int IDC_UC_MAX = 776;

// ---- View Settings (DLG_VIEWSET)
constexpr int IDC_VIE_AUTOZOOM = 641;
constexpr int IDC_VIE_PERSP = 642;
constexpr int IDC_VIE_YUP = 643;
constexpr int IDC_VIE_ZUP = 644;
constexpr int IDC_VIE_ARRSIZ = 645;
constexpr int ARRSIZ_MAX = 50;  // refused from here on

// A dialog on a plot window's records.
class pltRecDlg : public ulkDlg {
 public:
  pltRecDlg(QWidget* parent, int dlgId, const char* caption, pltDlgRec* rec)
      : ulkDlg(parent, dlgId, caption), _rec(rec) {}

 protected:
  Model* model() const;
  pltDlgRec* _rec;
};

class ShoLoaDlg : public pltRecDlg {
 public:
  ShoLoaDlg(QWidget* parent, pltDlgRec* rec);
  void sel_loading();

 protected:
  void setup() override;
  bool canClose() override;
  void cleanup() override;

 private:
  QComboBox* _list;
  QCheckBox *_original, *_deformed;
  QLineEdit *_scale, *_grid;
  QCheckBox* _velAcc[N_LOA_WAVECHK];  // velocity x, y, z, acceleration x, y, z
};

class ShoJoiDlg : public pltRecDlg {
 public:
  ShoJoiDlg(QWidget* parent, pltDlgRec* rec);
  void sel_free();

 protected:
  void setup() override;
  bool canClose() override;
  void cleanup() override;

 private:
  QCheckBox* _chk[N_JOI_CHK];  // in the order of the record's flags
  QCheckBox* _free;            // one of them
  QLineEdit* _ucLim;
};

class ShoMemDlg : public pltRecDlg {
 public:
  ShoMemDlg(QWidget* parent, pltDlgRec* rec);

 protected:
  void setup() override;
  bool canClose() override;
  void cleanup() override;

 private:
  QCheckBox* _flg[MEM_NFLAGS];  // by the record's flags; null for the word no control sets
  QLineEdit *_nSegm, *_ucLim;
};

class ShoSecProDlg : public pltRecDlg {
 public:
  ShoSecProDlg(QWidget* parent, pltDlgRec* rec);
  // The selected entries of list from (0 Show, 1 Hide) move to the other list, their
  // sections' flags flipped.
  void move_sel(int from);

 protected:
  void setup() override;

 private:
  void fill();
  QListWidget* _lists[2];     // Show, Hide
  std::vector<int> _indices;  // sized to the visible members: how many a move takes
  bool _moving = false;
};

class ShoUCmDlg : public pltRecDlg {
 public:
  ShoUCmDlg(QWidget* parent, pltDlgRec* rec);
  void refresh();
  void EvKzChange();

 protected:
  void setup() override;
  void cleanup() override;

 private:
  void put(int id, long double v, int width, int decimals);
  // The edit of id, from IDC_UC_KY to IDC_UC_MAX.
  QLineEdit* ed(int id) const { return _eds[static_cast<size_t>(id - IDC_UC_KY)]; }
  QComboBox *_loa, *_sec, *_mat;
  QGroupBox *_force, *_stress;
  QLineEdit* _eds[IDC_UC_MAX - IDC_UC_KY + 1] = {};
};

class VieSetDlg : public pltRecDlg {
 public:
  VieSetDlg(QWidget* parent, pltDlgRec* rec);

 protected:
  void setup() override;
  bool canClose() override;

 private:
  QCheckBox *_persp, *_autoZoom;
  QRadioButton *_yUp, *_zUp;
  QLineEdit* _arrSiz;
};

// Makes the host build these dialogs by their ids, and the kept Show Plane dialog.
class QtHost;
void install_shoDlgs(QtHost* h);
