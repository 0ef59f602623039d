// Sections: the sections of the visible members in "Show" and "Hide"; selecting entries moves
// them across at once and flips their sections, All and Invert act on every section.
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>

#include "app/ShoDlgs.h"
#include "plot/pltSecLists.h"
#include "plot/pltView.h"

// Two sorted lists hold the section names, and a change of selection in one calls move_sel(),
// which carries the chosen names to the other and toggles each in the view. All and Invert work
// the other way round: they change the view first and fill() then rebuilds both lists from it.
// Both routes end in upd_secVis(). The _moving flag keeps list changes made by the code from being
// taken for a user's selection.
ShoSecProDlg::ShoSecProDlg(QWidget* parent, pltDlgRec* rec)
    : pltRecDlg(parent, DLG_SHOSECPRO, "Show Sec Pro", rec) {
  auto* grid = new QGridLayout;
  const int ids[2] = {IDC_SEC_SHOW, IDC_SEC_HIDE};
  const char* heads[2] = {"Show", "Hide"};
  for (int k = 0; k < 2; ++k) {
    auto* l = _lists[k] = new QListWidget(this);
    l->setObjectName(QString::number(ids[k]));
    l->setSortingEnabled(true);
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->addWidget(new QLabel(heads[k], this), 0, k);
    grid->addWidget(l, 1, k);
    connect(l, &QListWidget::itemSelectionChanged, this, [this, k] { move_sel(k); });
  }
  auto* all = new QPushButton("All", this);
  all->setObjectName(QString::number(IDC_SEC_ALL));
  auto* inv = new QPushButton("Invert", this);
  inv->setObjectName(QString::number(IDC_SEC_INVERT));
  for (QPushButton* b : {all, inv}) b->setAutoDefault(false);
  grid->addWidget(all, 2, 0);
  grid->addWidget(inv, 2, 1);
  connect(all, &QPushButton::clicked, this, [this] {
    _rec->view->sho_allSec();
    fill();
    _rec->view->upd_secVis();
  });
  connect(inv, &QPushButton::clicked, this, [this] {
    _rec->view->inv_secSho();
    fill();
    _rec->view->upd_secVis();
  });
  auto* top = new QVBoxLayout(this);
  top->addLayout(grid);
  top->addWidget(crt_buttons(false));
}

// The count from fill_secLists() also sizes _indices, the row buffer of move_sel(), so the lists
// must be filled before entries can move.
void ShoSecProDlg::fill() {
  std::vector<std::string> shown, hidden;
  const int nVis = fill_secLists(*_rec->view, shown, hidden);
  _indices.assign(static_cast<size_t>(nVis), 0);
  _moving = true;  // filling is no user's selection
  const std::vector<std::string>* names[2] = {&shown, &hidden};
  for (int k = 0; k < 2; ++k) {
    _lists[k]->clear();
    for (const std::string& n : *names[k]) _lists[k]->addItem(QString::fromLatin1(n.c_str()));
  }
  _moving = false;
}

void ShoSecProDlg::setup() { fill(); }

void ShoSecProDlg::move_sel(int from) {
  if (_moving || !setup_done()) return;
  QListWidget* a = _lists[from];
  QListWidget* b = _lists[1 - from];
  // Rows of the selected entries, at most as many as the buffer holds, last first.
  int n = 0;
  for (int r = 0; r < a->count() && n < static_cast<int>(_indices.size()); ++r)
    if (a->item(r)->isSelected()) _indices[static_cast<size_t>(n++)] = r;
  if (!n) return;
  // Taking an item out can change the selection and call this method again, which the flag stops.
  _moving = true;
  // Going from the last row up keeps the remaining row numbers right: with rows 1 and 3 selected,
  // taking row 1 first would turn row 3 into row 2.
  for (int k = n - 1; k >= 0; --k) {
    QListWidgetItem* it = a->takeItem(_indices[static_cast<size_t>(k)]);
    // takeItem() hands over ownership, so the name is copied out before the item is deleted.
    const std::string name = it->text().toLatin1().toStdString();
    delete it;
    b->addItem(QString::fromLatin1(name.c_str()));
    _rec->view->tog_secSho(name.c_str());
  }
  _moving = false;
  _rec->view->upd_secVis();
  if (_rec->refresh) _rec->refresh(false);
}
