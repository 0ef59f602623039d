// What a plot window hands its Show and View dialogs, and the kept Show Plane dialog that the
// desktop makes for it. The plot library knows the dialogs only through these.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/desk/dlgSvc.h"

class pltView;
class QPrinter;
class QWidget;

// The record of DLG_VIEWSET, DLG_SHOLOADING, DLG_SHOJOINT, DLG_SHOMEMBER, DLG_SHOSECPRO and
// DLG_UCDETAIL: the plot view whose display records (and model) the dialog
// edits, and how to repaint its window.
struct pltDlgRec {
  pltView* view = nullptr;
  // Repaints the plot window; now: before returning. May be empty.
  std::function<void(bool now)> refresh;
  // DLG_UCDETAIL: the member shown (1-based); the caller sets it before each run.
  int32_t iMem = 0;
};

template <>
struct dlgRecOf<DLG_VIEWSET> : dlgRecIs<pltDlgRec> {};
template <>
struct dlgRecOf<DLG_SHOLOADING> : dlgRecIs<pltDlgRec> {};
template <>
struct dlgRecOf<DLG_SHOJOINT> : dlgRecIs<pltDlgRec> {};
template <>
struct dlgRecOf<DLG_SHOMEMBER> : dlgRecIs<pltDlgRec> {};
template <>
struct dlgRecOf<DLG_SHOSECPRO> : dlgRecIs<pltDlgRec> {};
template <>
struct dlgRecOf<DLG_UCDETAIL> : dlgRecIs<pltDlgRec> {};
// The printer dialog sets up the plot window's printer.
template <>
struct dlgRecOf<DLG_PRINT> : dlgRecIs<QPrinter> {};

// What the plot window does after a Show or View dialog whatever closed it: the chosen loading
// made current, the vertical axis applied and the view projected again, the repaint.
void after_pltDlg(int dlgId, pltDlgRec& rec);
// Runs a Show or View dialog (DLG_VIEWSET, DLG_SHOLOADING, DLG_SHOJOINT, DLG_SHOMEMBER,
// DLG_SHOSECPRO) on rec, then after_pltDlg. Returns what run_dlg returned.
template <DlgId Id>
int run_pltDlg(pltDlgRec& rec) {
  if (!rec.view) return DLG_IDCANCEL;
  const int r = run_dlg<Id>(rec);
  after_pltDlg(Id, rec);
  return r;
}

// The modeless Show Plane dialog of one plot window: made once, kept, set up on every show.
class shoPlnDlgIf {
 public:
  virtual ~shoPlnDlgIf() = default;
  // Sets the dialog up from the plane record and shows it (again); applies the plane.
  virtual void show_dlg() = 0;
  // Whether its window is shown: picks and keys go to it only then.
  virtual bool has_window() const = 0;
  // A joint or member newly selected by a pick (1-based).
  virtual void set_joi(int i) = 0;
  virtual void set_mem(int m) = 0;
  // Arrow, page and home/end keys: step in model units along the checked global axes; grow > 0
  // widens the slab by 5 percent, < 0 narrows it.
  virtual void mov_plane(long double step, int grow) = 0;
  // Enter in the plot window: applies, and closes when the plane is valid.
  virtual void evReturn() = 0;
};

// What a plot key passes to mov_plane while the plane dialog is shown, for a client area of
// w x h pixels at scale pixels per model unit: Left/Right step a twentieth of the width,
// Home/End half of it; Up/Down grow or shrink, Page Up/Down too. False for other keys.
bool pln_keyMove(int vk, int w, int h, long double scale, long double& step, int& grow);

// The desktop's maker: a dialog that is a child of parent (Qt deletes it with the plot window)
// and keeps rec, which must live as long as parent. Without a desktop the maker is empty and
// make_shoPlnDlg gives null.
using shoPlnMaker = std::function<shoPlnDlgIf*(QWidget* parent, pltDlgRec* rec)>;
void set_shoPlnMaker(shoPlnMaker f);
shoPlnDlgIf* make_shoPlnDlg(QWidget* parent, pltDlgRec* rec);
