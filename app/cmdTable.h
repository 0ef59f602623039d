// The menu commands in one table: id, menu, text, keys, hint, who answers and when it may run;
// beside it the accelerator table and the tool bar. The frame builds its menus from it and
// routes every command: the active child first, then the frame.
#pragma once

#include <span>

class ulkFrm;

// Who may answer a command. A child answers through cmdTarget (foundation/desk/cmdTarget.h); the
// frame through the table's handler. NONE: nobody, the item stays greyed.
namespace cmdOwner {
enum Owner : int {
  NONE = 0,
  FRAME = 1,
  CHILD = 2,
  BOTH = FRAME | CHILD,
};
}  // namespace cmdOwner

struct FrmAction {
  int id;            // 0: a separator in menu
  const char* menu;  // "&File"; a submenu as "&List/&Member"
  // As shown: a "\t" separates the key named at the right, which binds nothing; the keys
  // are the accelerator table's (frm_keys).
  const char* text;
  const char* keys;                 // QKeySequence text bound to the item, "" for none
  const char* hint;                 // the status bar's text while the item is selected
  int owner;                        // cmdOwner::Owner, a mask
  void (ulkFrm::*run)();            // the frame's handler, null when only children answer
  bool (ulkFrm::*enabled)() const;  // the frame's enabler, null: always
  int ce;                           // the table's enabler (CmdEnabler, frmEnabler.h)
  bool checkable;                   // a switch with a check mark
};

// The table, in menu order: menus appear in the order of their first row.
std::span<const FrmAction> frm_actions();
const FrmAction* find_frmAction(int id);

// An accelerator: the key as QKeySequence reads it, "Num+" in front for the numeric pad.
struct FrmKey {
  const char* key;
  int id;
};
std::span<const FrmKey> frm_keys();

// The tool bar: ids left to right, 0 a gap of TOOL_GAP_PX.
constexpr int TOOL_GAP_PX = 6;
std::span<const int> tool_ids();

// The status-bar hint of an id, also of those without a menu item (131, 140, 142, ...); ""
// when it has none.
const char* cmd_hint(int id);
