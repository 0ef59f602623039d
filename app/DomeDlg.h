// The dome dialog's work without its widgets: the record's defaults, the chord and node count
// shown as the user types, and the checks of OK. The Qt dialog (DomeDlgWin) gives it the edits.
#pragma once

#include <string>

struct domeBlk;

// Control ids of the dome dialog (template DLG_DOME).
constexpr int IDC_DOME_RADIUS = 421;
constexpr int IDC_DOME_CHORD = 422;
constexpr int IDC_DOME_ORDER = 423;
constexpr int IDC_DOME_NODES = 424;
constexpr int IDC_DOME_BASE = 425;
// Text limit of the dome's edits, the terminating zero counted: 15 characters.
constexpr int DOME_TEXT_LIMIT = 16;

// A dialog's edits by control id. A write fires the edit's change handler, as the program's
// own writes do in the shown dialog.
struct dlgEdits {
  virtual ~dlgEdits() = default;
  virtual std::string get_text(int id) const = 0;
  virtual void set_text(int id, const std::string& txt) = 0;
};

class DomeDlg {
 public:
  DomeDlg(domeBlk* rec, dlgEdits* edits) : _rec(rec), _ed(edits) {}

  // Resets the record to its defaults and writes it into the edits.
  void SetupWindow();
  void EvRadiusChange();
  void EvOrderChange();
  // The base level decides which joints the generator keeps: the count follows it.
  void EvBaseChange();
  // The joints the generator will make for the record's radius and order and the base shown;
  // "-" where the order is too high to count them while the user types.
  void upd_nodes();
  // Angle and chord from the record's radius and order, the chord shown with 3 decimals.
  void upd_chord();
  // OK: 1 when the record is complete and the current model has a section for the members.
  int CanClose();

 private:
  int rd_real(int id, long double* v, int rule, int report = 1) const;
  int rd_int(int id, int* v, int rule) const;
  void wr_real(int id, long double v, int width, int decimals);
  void wr_int(int id, int v, int width);

  domeBlk* _rec;
  dlgEdits* _ed;
};
