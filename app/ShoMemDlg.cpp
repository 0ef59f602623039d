// Show Member: which member texts, section solids and results the plot draws, the UC limit of
// its labels, and the model's number of member segments.
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/ShoDlgs.h"
#include "foundation/fields.h"
#include "model/Model.h"
#include "plot/pltView.h"

namespace {
struct memChk {
  const char* text;
  bool result;  // enabled only for a solved model
};
// In record order; the flag after rt is the word no control sets.
const memChk memChks[MEM_NFLAGS] = {
    {"&Name", false},      {"&Section", false},   {"&Release", false},
    {"&Material", false},  {"&Thickness", false}, {"L&ength", false},
    {"&Load", false},      {"&Angle rx", false},  {"A&xes", false},
    {"Ky", false},         {"Ly", false},         {"ry", false},
    {"Kz", false},         {"Lz", false},         {"rz", false},
    {"rt", false},         {nullptr, false},      {"Slen&derness", false},
    {"&UC>=", true},       {"M&aximum UC", true}, {"&Critical LC", true},
    {"S&ag/length", true}, {"Fx", true},          {"Fy", true},
    {"Fz", true},          {"Mx", true},          {"My", true},
    {"Mz", true},          {"fa", true},          {"fvy", true},
    {"fvz", true},         {"fvx", true},         {"fby", true},
    {"fbz", true},
};
constexpr int MEM_GRID_ROWS = 9;
}  // namespace

const int memFlagIds[MEM_NFLAGS] = {
    IDC_MEM_NAME,
    IDC_MEM_NAME + 1,
    IDC_MEM_NAME + 2,
    IDC_MEM_NAME + 3,
    IDC_MEM_NAME + 4,
    IDC_MEM_NAME + 5,
    IDC_MEM_NAME + 6,
    IDC_MEM_NAME + 7,
    IDC_MEM_NAME + 8,
    IDC_MEM_KY,
    IDC_MEM_KY + 1,
    IDC_MEM_KY + 2,
    IDC_MEM_KY + 3,
    IDC_MEM_KY + 4,
    IDC_MEM_KY + 5,
    IDC_MEM_KY + 6,
    0,
    IDC_MEM_SLEND,
    IDC_MEM_UCON,
    IDC_MEM_UCON + 1,
    IDC_MEM_UCON + 2,
    IDC_MEM_SAG,
    IDC_MEM_FX,
    IDC_MEM_FX + 1,
    IDC_MEM_FX + 2,
    IDC_MEM_FX + 3,
    IDC_MEM_FX + 4,
    IDC_MEM_FX + 5,
    IDC_MEM_FA,
    IDC_MEM_FA + 1,
    IDC_MEM_FA + 2,
    IDC_MEM_FA + 3,
    IDC_MEM_FA + 4,
    IDC_MEM_FA + 5,
};

ShoMemDlg::ShoMemDlg(QWidget* parent, pltDlgRec* rec)
    : pltRecDlg(parent, DLG_SHOMEMBER, "Show Member", rec) {
  auto* grid = new QGridLayout;
  int slot = 0;
  for (int k = 0; k < MEM_NFLAGS; ++k) {
    const int id = memFlagIds[k];
    QCheckBox* b = id ? crt_check(id, memChks[k].text) : crt_check(IDC_MEM_LUN, "Lun");
    // The box of the word no control sets is shown, but binds nothing.
    _flg[k] = id ? b : nullptr;
    grid->addWidget(b, slot % MEM_GRID_ROWS, slot / MEM_GRID_ROWS);
    // The sag ratio is drawn nowhere: its box stays out of sight.
    if (id == IDC_MEM_SAG) b->setVisible(false);
    ++slot;
  }
  // The layout's Cm, Cd and Ct boxes: nothing reads them, so they are greyed.
  const char* factors[] = {"Cm", "Cd", "Ct"};
  for (int k = 0; k < 3; ++k) {
    QCheckBox* b = crt_check(IDC_MEM_CM + k, factors[k]);
    b->setEnabled(false);
    grid->addWidget(b, MEM_GRID_ROWS + 1, k);
  }
  auto* segLabel = new QLabel("nS&egm", this);
  _nSegm = crt_edit(IDC_MEM_NSEGM, UC_EDIT_LIMIT, FLT_UINT);
  segLabel->setBuddy(_nSegm);
  grid->addWidget(segLabel, MEM_GRID_ROWS, 0);
  grid->addWidget(_nSegm, MEM_GRID_ROWS, 1);
  grid->addWidget(new QLabel("UC limit", this), MEM_GRID_ROWS, 2);
  grid->addWidget(_ucLim = crt_edit(IDC_MEM_UCLIM, UC_EDIT_LIMIT, FLT_UREAL), MEM_GRID_ROWS, 3);
  auto* top = new QVBoxLayout(this);
  top->addLayout(grid);
  top->addWidget(crt_buttons(true));
}

void ShoMemDlg::setup() {
  memSetDD& r = _rec->view->_SMDD;
  Model* m = model();
  const bool solved = m && m->get_solved();
  for (int k = 0; k < MEM_NFLAGS; ++k)
    if (_flg[k]) set_chkEna(_flg[k], r._flg[k] != 0, !memChks[k].result || solved);
  if (m) set_iED(_nSegm, m->nSegmnt, 1);
  show_rED(_ucLim, r._UClim, 1, 2);
}

bool ShoMemDlg::canClose() {
  memSetDD& r = _rec->view->_SMDD;
  int nSeg = 0;
  long double lim;
  const int okSeg = get_iED(_nSegm, &nSeg, 1, RULE_POS);
  const int okLim = read_rED(_ucLim, &lim, 1, RULE_NOTNEG);
  if (okLim) r._UClim = lim;
  Model* m = model();
  if (!okSeg || !okLim || !m) return false;
  m->set_nSegmnt(nSeg);
  return true;
}

void ShoMemDlg::cleanup() {
  memSetDD& r = _rec->view->_SMDD;
  for (int k = 0; k < MEM_NFLAGS; ++k)
    if (_flg[k]) r._flg[k] = _flg[k]->isChecked();
  int nSeg = 0;
  Model* m = model();
  if (get_iED(_nSegm, &nSeg, 1, RULE_POS) && m) m->set_nSegmnt(nSeg);
  // Read again under the stricter rule: a limit of 0 taken on OK is reported here, and stays 0.
  long double lim = 0;
  read_rED(_ucLim, &lim, 1, RULE_POS);
  r._UClim = lim;
}
