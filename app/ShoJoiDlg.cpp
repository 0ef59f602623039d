// Show Joint: which joint texts and results the plot writes; Free selects the free joints at
// once, so the plot marks them.
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/ShoDlgs.h"
#include "foundation/fields.h"
#include "model/Model.h"
#include "plot/pltView.h"

namespace {
struct joiChk {
  int id;
  const char* text;
  int32_t joiSetDD::*flag;
  int disIdx;  // for the displacement flags, else -1
};
const joiChk joiChks[N_JOI_CHK] = {
    {IDC_JOI_NAME, "&Name", &joiSetDD::_name, -1},
    {IDC_JOI_NAME + 1, "&Fixity", &joiSetDD::_fix, -1},
    {IDC_JOI_NAME + 2, "&Position", &joiSetDD::_pos, -1},
    {IDC_JOI_NAME + 3, "&Load", &joiSetDD::_load, -1},
    {IDC_JOI_FREE, "Fr&ee", &joiSetDD::_free, -1},
    {IDC_JOI_DX, "&1 dx", nullptr, 0},
    {IDC_JOI_DX + 1, "&2 dy", nullptr, 1},
    {IDC_JOI_DX + 2, "&3 dz", nullptr, 2},
    {IDC_JOI_DX + 3, "&4 rx", nullptr, 3},
    {IDC_JOI_DX + 4, "&5 ry", nullptr, 4},
    {IDC_JOI_DX + 5, "&6 rz", nullptr, 5},
    {IDC_JOI_UCON, "&UC>=", &joiSetDD::_UClimOn, -1},
    {IDC_JOI_MAXUC, "M&aximum UC", &joiSetDD::_maxUC, -1},
    {IDC_JOI_CRITLC, "&Critical LC", &joiSetDD::_critLC, -1},
};
constexpr int UC_WIDTH = 3;

int32_t& flag_of(joiSetDD& r, const joiChk& c) { return c.flag ? r.*c.flag : r._dis[c.disIdx]; }

QWidget* place(QGridLayout* grid, QWidget* w, int row, int col) {
  grid->addWidget(w, row, col);
  return w;
}
}  // namespace

ShoJoiDlg::ShoJoiDlg(QWidget* parent, pltDlgRec* rec)
    : pltRecDlg(parent, DLG_SHOJOINT, "Show Joint", rec) {
  auto* grid = new QGridLayout;
  for (int k = 0; k < N_JOI_CHK; ++k) {
    const joiChk& c = joiChks[k];
    // Input texts left, results middle, unity checks right.
    const int col = k < 5 ? 0 : (k < 11 ? 1 : 2);
    const int row = k < 5 ? k : (k < 11 ? k - 5 : k - 11);
    grid->addWidget(_chk[k] = crt_check(c.id, c.text), row, col);
    if (c.id == IDC_JOI_FREE) _free = _chk[k];
  }
  grid->addWidget(_ucLim = crt_edit(IDC_JOI_UCLIM, UC_EDIT_LIMIT, FLT_UREAL), 0, 3);
  // The layout's maximum displacement and rotation options: nothing reads them, so they are
  // greyed rather than left to look as if they did something.
  QWidget* const unread[] = {
      place(grid, crt_check(IDC_JOI_MAXDIS, "Max d&isp/rot"), 3, 2),
      place(grid, crt_check(IDC_JOI_DISON, "Disp >="), 4, 2),
      place(grid, crt_edit(IDC_JOI_DISLIM, UC_EDIT_LIMIT, FLT_UREAL), 4, 3),
      place(grid, crt_check(IDC_JOI_ROTON, "Rot >="), 5, 2),
      place(grid, crt_edit(IDC_JOI_ROTLIM, UC_EDIT_LIMIT, FLT_UREAL), 5, 3),
  };
  for (QWidget* w : unread) w->setEnabled(false);
  auto* top = new QVBoxLayout(this);
  top->addLayout(grid);
  top->addWidget(crt_buttons(true));
  connect(_free, &QCheckBox::clicked, this, [this] { sel_free(); });
}

void ShoJoiDlg::setup() {
  joiSetDD& r = _rec->view->_SJDD;
  for (int k = 0; k < N_JOI_CHK; ++k) _chk[k]->setChecked(flag_of(r, joiChks[k]) != 0);
  show_rED(_ucLim, r._UClim, UC_WIDTH, 1);
}

void ShoJoiDlg::sel_free() {
  Model* m = model();
  if (!m) return;
  dynList<jointStruct>* l = m->get_joiLst();
  l->clr_selected();
  joiSetDD& r = _rec->view->_SJDD;
  r._free = _free->isChecked();
  if (r._free)
    for (int i = 1; i <= l->get_n(); ++i)
      if (l->get_rec(i)->_nMemCon == 0) l->set_selected(i, 1);
}

bool ShoJoiDlg::canClose() {
  long double v;
  if (!read_rED(_ucLim, &v, 1, RULE_NOTNEG)) return false;
  _rec->view->_SJDD._UClim = v;
  return true;
}

void ShoJoiDlg::cleanup() {
  joiSetDD& r = _rec->view->_SJDD;
  for (int k = 0; k < N_JOI_CHK; ++k) flag_of(r, joiChks[k]) = _chk[k]->isChecked();
}
