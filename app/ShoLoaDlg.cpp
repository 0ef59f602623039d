// Show Loading: the loading drawn (made current at once), original and deformed shape, the
// deformation scale and the wave display settings, which only a wave loading enables.
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cstdio>
#include <cstring>

#include "app/ShoDlgs.h"
#include "foundation/fields.h"
#include "model/Model.h"
#include "plot/pltView.h"

namespace {
const char* const waveText[N_LOA_WAVECHK] = {"x", "y", "z", "x", "y", "z"};
constexpr long double SCALE_FEW_DEC = 10.0L;  // larger scales are shown without decimals
constexpr int GRID_WIDTH = 3;

bool cur_hasWave(Model* m) {
  loadingStruct* l = m ? m->get_loaPtr(m->get_iCurLoa()) : nullptr;
  return l && l->_loaWave;
}
}  // namespace

ShoLoaDlg::ShoLoaDlg(QWidget* parent, pltDlgRec* rec)
    : pltRecDlg(parent, DLG_SHOLOADING, "Show Loading", rec) {
  _list = crt_combo(IDC_LOA_LIST, LOA_NAME_LEN);
  _list->setEditable(false);
  auto* shapes = new QHBoxLayout;
  shapes->addWidget(_original = crt_check(IDC_LOA_ORIGINAL, "Original"));
  shapes->addWidget(_deformed = crt_check(IDC_LOA_DEFORMED, "Deformed"));
  shapes->addWidget(new QLabel("Scale", this));
  shapes->addWidget(_scale = crt_edit(IDC_LOA_SCALE, LOA_EDIT_LIMIT, FLT_UREAL));
  auto* wave = new QGridLayout;
  wave->addWidget(new QLabel("Velocity", this), 0, 0);
  wave->addWidget(new QLabel("Acceleration", this), 1, 0);
  for (int k = 0; k < N_LOA_WAVECHK; ++k)
    wave->addWidget(_velAcc[k] = crt_check(IDC_LOA_VELX + k, waveText[k]), k / 3, 1 + k % 3);
  wave->addWidget(new QLabel("Grid [m]", this), 2, 0);
  wave->addWidget(_grid = crt_edit(IDC_LOA_GRID, LOA_EDIT_LIMIT), 2, 1, 1, 3);
  auto* top = new QVBoxLayout(this);
  top->addWidget(_list);
  top->addLayout(shapes);
  top->addLayout(wave);
  top->addWidget(crt_buttons(true));
  connect(_list, &QComboBox::currentIndexChanged, this, [this] {
    if (setup_done()) sel_loading();
  });
}

void ShoLoaDlg::setup() {
  Model* m = model();
  if (!m) return;
  const loaSetDD& r = _rec->view->_SLDD;
  _list->clear();
  const int n = m->get_loaLst()->get_n();
  for (int i = 1; i <= n; ++i) {
    char line[LOA_NAME_LEN];
    std::snprintf(line, sizeof line, "%s: %s", m->get_loaNme(i), m->get_loaTit(i));
    _list->addItem(QString::fromLatin1(line));
  }
  const int cur = m->get_iCurLoa();
  _list->setCurrentIndex(cur >= 1 && cur <= n ? cur - 1 : 0);
  const bool solved = m->get_solved() != 0;
  set_chkEna(_original, r._undeformed != 0, true);
  set_chkEna(_deformed, r._wDeform != 0, solved);
  // The wave settings follow the loading shown, from the start as after a change of it.
  const bool wave = cur_hasWave(m);
  for (int k = 0; k < N_LOA_WAVECHK; ++k) set_chkEna(_velAcc[k], r._velAcc[k] != 0, wave);
  _grid->setEnabled(wave);
  show_rED(_scale, r._rDefScale, 1, r._rDefScale <= SCALE_FEW_DEC ? 1 : 0);
  show_rED(_grid, r._grid, GRID_WIDTH, 1);
  _scale->setEnabled(solved);
}

void ShoLoaDlg::sel_loading() {
  Model* m = model();
  if (!m) return;
  char name[LOA_LINE_NAME + 1];
  std::snprintf(name, sizeof name, "%s", _list->currentText().toLatin1().constData());
  if (*name) m->set_curLoa(name);
  const bool wave = cur_hasWave(m);
  for (QCheckBox* c : _velAcc) c->setEnabled(wave);
  _grid->setEnabled(wave);
}

bool ShoLoaDlg::canClose() {
  loaSetDD& r = _rec->view->_SLDD;
  long double scale, grid;
  const int okScale = read_rED(_scale, &scale, 1, RULE_NOTNEG);
  const int okGrid = read_rED(_grid, &grid, 1, RULE_NOTNEG);
  if (okScale) r._rDefScale = scale;
  if (okGrid) r._grid = grid;
  return okScale && okGrid;
}

void ShoLoaDlg::cleanup() {
  loaSetDD& r = _rec->view->_SLDD;
  char line[LOA_LINE_NAME + 1];
  std::snprintf(line, sizeof line, "%s", _list->currentText().toLatin1().constData());
  if (char* colon = std::strchr(line, ':')) *colon = 0;
  // Trimmed: the name is what comes before the colon, without the blanks around it.
  char* s = line;
  while (*s == ' ') ++s;
  size_t n = std::strlen(s);
  while (n && s[n - 1] == ' ') s[--n] = 0;
  std::snprintf(r._name, sizeof r._name, "%s", s);
  r._undeformed = _original->isChecked();
  r._wDeform = _deformed->isChecked();
  for (int k = 0; k < N_LOA_WAVECHK; ++k) r._velAcc[k] = _velAcc[k]->isChecked();
}
