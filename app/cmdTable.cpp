// The command table of the menus, the accelerator table and the tool bar. Rows go in menu
// order; a new menu appears where its first row stands.
#include "app/cmdTable.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include "app/frmEnabler.h"
#include "app/listReps.h"
#include "app/ulkFrm.h"
#include "foundation/desk/frmCmd.h"

namespace {

// The menus before the List reports.
constexpr FrmAction head[] = {
    {CM_FILENEWTEXT, "&File/&New", "&Text", "", "", cmdOwner::FRAME, &ulkFrm::cmFileNewText,
     nullptr, CE_NONE, false},
    {CM_FILENEWMODEL, "&File/&New", "&Model", "", "", cmdOwner::FRAME, &ulkFrm::cmFileNewModel,
     nullptr, CE_NONE, false},
    {CM_FILENEWDOME, "&File/&New", "D&ome", "", "", cmdOwner::FRAME, &ulkFrm::cmFileNewDome,
     nullptr, CE_NONE, false},
    {CM_FILEOPEN, "&File", "&Open...\tCtrl+O", "", "Open existing file", cmdOwner::FRAME,
     &ulkFrm::cmFileOpen, nullptr, CE_NONE, false},
    {CM_FILESAVE, "&File", "&Save...\tCtrl+S", "", "Save current file", cmdOwner::BOTH,
     &ulkFrm::cmFileSave, nullptr, CE_FILESAVE, false},
    {CM_FILESAVEAS, "&File", "Save &As...", "", "Save file with new name (opt. export)",
     cmdOwner::BOTH, &ulkFrm::cmFileSaveAs, nullptr, CE_FILESAVEAS, false},
    {CM_FILEPRINT, "&File", "&Print...\tCtrl+P", "Ctrl+P", "Print current view", cmdOwner::CHILD,
     nullptr, nullptr, CE_NONE, false},
    {0, "&File", "", "", "", cmdOwner::NONE, nullptr, nullptr, CE_NONE, false},
    {CM_FILEEXIT, "&File", "E&xit", "", "Exit program", cmdOwner::FRAME, &ulkFrm::cmFileExit,
     &ulkFrm::en_exit, CE_NONE, false},
    {CM_EDITCUT, "&Edit", "Cu&t", "", "Cut selection to clipboard", cmdOwner::NONE, nullptr,
     nullptr, CE_NONE, false},
    {CM_EDITCOPY, "&Edit", "&Copy", "", "Copy selection to clipboard", cmdOwner::NONE, nullptr,
     nullptr, CE_NONE, false},
    {CM_EDITPASTE, "&Edit", "&Paste", "", "Paste selection from clipboard", cmdOwner::NONE, nullptr,
     nullptr, CE_NONE, false},
    {CM_EDITFIND, "&Edit", "&Find\tCtrl+F", "", "Find string", cmdOwner::CHILD, nullptr, nullptr,
     CE_EDITFIND, false},
    {CM_EDITREPLACE, "&Edit", "&Replace\tCtrl+R", "", "Find and replace string(s)", cmdOwner::CHILD,
     nullptr, nullptr, CE_EDITFIND, false},
    {CM_EDITNEXT, "&Edit", "&Next\tF3", "", "Goto next found string", cmdOwner::CHILD, nullptr,
     nullptr, CE_EDITFIND, false},
    {CM_EDITRENAME, "&Edit", "R&ename\tF2", "", "", cmdOwner::CHILD, nullptr, nullptr, CE_NONE,
     false},
    {CM_ADDLOADING, "&Add", "&Loading", "", "Add a loadcase", cmdOwner::NONE, nullptr, nullptr,
     CE_NONE, false},
    {CM_ADDMATERIAL, "&Add", "M&aterial", "", "Add a material", cmdOwner::NONE, nullptr, nullptr,
     CE_NONE, false},
    {CM_ADDSECPRO, "&Add", " &Section prop", "", "Add section properties", cmdOwner::NONE, nullptr,
     nullptr, CE_NONE, false},
    {CM_ADDMEMBER, "&Add", "&Member", "", "Add member", cmdOwner::NONE, nullptr, nullptr, CE_NONE,
     false},
    {CM_ADDJOINT, "&Add", "&Joint", "", "Add joints", cmdOwner::NONE, nullptr, nullptr, CE_NONE,
     false},
    {CM_DELLOADING, "&Delete", "&Loading", "", "Delete loading", cmdOwner::NONE, nullptr, nullptr,
     CE_NONE, false},
    {CM_DELMATERIAL, "&Delete", "M&aterial", "", "Delete material", cmdOwner::NONE, nullptr,
     nullptr, CE_NONE, false},
    {CM_DELSECPRO, "&Delete", "&Section prop", "", "Delete section property", cmdOwner::NONE,
     nullptr, nullptr, CE_NONE, false},
    {CM_DELMEMBER, "&Delete", "&Member", "", "Delete member", cmdOwner::NONE, nullptr, nullptr,
     CE_NONE, false},
    {CM_DELJOINT, "&Delete", "&Joint", "", "Delete joint", cmdOwner::NONE, nullptr, nullptr,
     CE_NONE, false},
    {CM_RUNTOPOS, "&Run", "&To current position\tF4", "F4", "Run to current position or step",
     cmdOwner::FRAME, &ulkFrm::cmRunToPos, nullptr, CE_MODEL, false},
    {CM_RUNSCAN, "&Run", "&Scan\tF9", "", "Do a syntax check", cmdOwner::FRAME, &ulkFrm::cmRunScan,
     &ulkFrm::en_run, CE_MODEL, false},
    {CM_RUNSOLVE, "&Run", "S&olve\tCtrl+F9", "", "Solve model, scan if required", cmdOwner::FRAME,
     &ulkFrm::cmRunSolve, &ulkFrm::en_run, CE_MODEL, false},
    {CM_RUNSCANSACS, "&Run", "Scan SACS output\tF10", "", "", cmdOwner::FRAME,
     &ulkFrm::cmRunScanSacs, nullptr, CE_MODEL, false},
    {CM_RUNGREP, "&Run", "&Grep\tF12", "", "", cmdOwner::FRAME, &ulkFrm::cmRunGrep, nullptr,
     CE_NONE, false},
    {CM_RUNCHECK, "&Run", "&Check", "", "", cmdOwner::FRAME, &ulkFrm::cmRunCheck, nullptr, CE_MODEL,
     false},
};

// The List menu's reports, from their table.
template <size_t I>
constexpr FrmAction lis_action() {
  // The index is a template parameter because r must be a constant expression: r.id serves below
  // as the template argument of cmListId, which a function parameter could not do. The reference
  // can be constexpr only while listReps has static storage, so the rows can't be moved into a
  // local array.
  constexpr const ListRep& r = listReps[I];
  // A report counts as answered only when it has a run function and is not greyed. The owner and
  // the handler are both chosen by this one flag, so a row marked FRAME has a handler and a row
  // marked NONE has a null one. A row with run set but greyed set too still ends as NONE with
  // null.
  constexpr bool answered = r.run && !r.greyed;
  // The values are matched to FrmAction by position, so a field added or moved there must be added
  // or moved here as well as in head and tail. The reports bind no key of their own, have no
  // enabler method of the frame and carry no check mark; what greys an answered one is its ce. The
  // expression names cmListId<r.id> for unanswered rows too, so it has to be valid for every id in
  // listReps.
  return {r.id,
          r.menu,
          r.text,
          "",
          r.hint,
          answered ? cmdOwner::FRAME : cmdOwner::NONE,
          answered ? &ulkFrm::cmListId<r.id> : nullptr,
          nullptr,
          r.ce,
          false};
}

// The rest of the List menu and the menus after it.
constexpr FrmAction tail[] = {
    {CM_LISTCONST, "&List", "&Constants", "", "List global constants", cmdOwner::FRAME,
     &ulkFrm::cmListConst, nullptr, CE_NONE, false},
    {CM_LISTTOOUTPUT, "&List", "&To output", "", "Output to file", cmdOwner::NONE, nullptr, nullptr,
     CE_NONE, false},
    {CM_LISTSYSINFO, "&List", "Sys &Info", "", "General info", cmdOwner::FRAME,
     &ulkFrm::cmListSysInfo, nullptr, CE_NONE, false},
    {CM_VIEWALL, "&View", "&All", "", "View all", cmdOwner::CHILD, nullptr, nullptr, CE_NONE,
     false},
    {CM_VIEWZOOM, "&View", "&Zoom", "", "Zoom in on view", cmdOwner::CHILD, nullptr, nullptr,
     CE_NONE, false},
    {CM_VIEWISOMETRIC, "&View", "&Isometric", "", "View isometric", cmdOwner::CHILD, nullptr,
     nullptr, CE_NONE, false},
    {CM_VIEWPAN, "&View", "&Pan", "", "Shift view", cmdOwner::CHILD, nullptr, nullptr, CE_NONE,
     false},
    {CM_VIEWROTATE, "&View", "&Rotate", "", "Rotate  view", cmdOwner::CHILD, nullptr, nullptr,
     CE_NONE, false},
    {CM_VIEWTODXF, "&View", "to &DXF", "", "", cmdOwner::CHILD, nullptr, nullptr, CE_NONE, false},
    {0, "&View", "", "", "", cmdOwner::NONE, nullptr, nullptr, CE_NONE, false},
    {CM_VIEWMSG, "&View", "&Messages", "", "View messages", cmdOwner::FRAME, &ulkFrm::cmViewMsg,
     nullptr, CE_MODEL, false},
    {CM_VIEWMSGPREV, "&View", "Previous\tF7", "", "View previous message", cmdOwner::FRAME,
     &ulkFrm::cmViewMsgPrev, nullptr, CE_MSGNAV, false},
    {CM_VIEWMSGNEXT, "&View", "Next\tF8", "", "View next message", cmdOwner::FRAME,
     &ulkFrm::cmViewMsgNext, nullptr, CE_MSGNAV, false},
    {CM_GOLINE, "&View", "&Go Line", "", "", cmdOwner::CHILD, nullptr, nullptr, CE_HASLINES, false},
    {0, "&View", "", "", "", cmdOwner::NONE, nullptr, nullptr, CE_NONE, false},
    {CM_VIEWSETTINGS, "&View", "&Settings", "", "Show view settings", cmdOwner::CHILD, nullptr,
     nullptr, CE_NONE, false},
    {CM_VIEWREFRESH, "&View", "Refresh\tF5", "", "", cmdOwner::CHILD, nullptr, nullptr, CE_HASLINES,
     false},
    {CM_SHOWPLANE, "&Show", "&Plane", "", "Specify plane to view", cmdOwner::CHILD, nullptr,
     nullptr, CE_NONE, false},
    {CM_SHOWJOINT, "&Show", "&Joint", "", "Specify joint details to show", cmdOwner::CHILD, nullptr,
     nullptr, CE_NONE, false},
    {CM_SHOWMEMBER, "&Show", "&Member", "", "Specify member details to show", cmdOwner::CHILD,
     nullptr, nullptr, CE_NONE, false},
    {CM_SHOWLOADING, "&Show", "&Loading", "", "Spec. load details to show", cmdOwner::CHILD,
     nullptr, nullptr, CE_NONE, false},
    {CM_SHOWSECTION, "&Show", "&Section", "", "Select members to show/ hide by section type",
     cmdOwner::CHILD, nullptr, nullptr, CE_NONE, false},
    {CM_TOOLANGLE, "&Tool", "&Angle", "", "", cmdOwner::NONE, nullptr, nullptr, CE_NONE, false},
    {CM_TOOLECHO, "&Tool", "&Echo", "", "", cmdOwner::FRAME, &ulkFrm::cmToolEcho, nullptr, CE_NONE,
     true},
    {CM_TOOLKEYS, "&Tool", "&Keys", "", "", cmdOwner::FRAME, &ulkFrm::cmToolKeys, nullptr, CE_NONE,
     true},
    {CM_TOOLRECORD, "&Tool", "&Record", "", "", cmdOwner::FRAME, &ulkFrm::cmToolRecord, nullptr,
     CE_NONE, true},
    {CM_TOOLPLAY, "&Tool", "&Play", "", "", cmdOwner::FRAME, &ulkFrm::cmToolPlay, nullptr, CE_NONE,
     false},
    {CM_WININPUT, "&Window", "&Input file", "", "Add a input view on current model",
     cmdOwner::FRAME, &ulkFrm::cmWinInput, nullptr, CE_MODEL, false},
    {CM_WINPLOT, "&Window", "&Plot view", "", "Add a plot view on current model", cmdOwner::FRAME,
     &ulkFrm::cmWinPlot, nullptr, CE_MODEL, false},
    {CM_WINOUTPUT, "&Window", "&Output file", "", "Add a output view on current model",
     cmdOwner::FRAME, &ulkFrm::cmWinOutput, nullptr, CE_MODEL, false},
    {CM_WINWAVE, "&Window", "&Wave theory", "", "Show wave theory limits", cmdOwner::FRAME,
     &ulkFrm::cmWinWave, nullptr, CE_NONE, false},
    {CM_WINFONT, "&Window", "&Font", "", "", cmdOwner::FRAME, &ulkFrm::cmWinFont, nullptr, CE_NONE,
     false},
    {0, "&Window", "", "", "", cmdOwner::NONE, nullptr, nullptr, CE_NONE, false},
    {CM_WINCASCADE, "&Window", "&Cascade", "", "", cmdOwner::FRAME, &ulkFrm::cmWinCascade, nullptr,
     CE_WINDOW, false},
    {CM_WINTILE, "&Window", "&Tile", "", "", cmdOwner::FRAME, &ulkFrm::cmWinTile, nullptr,
     CE_WINDOW, false},
    {CM_WINCLOSEALL, "&Window", "C&lose All", "", "", cmdOwner::FRAME, &ulkFrm::cmWinCloseAll,
     &ulkFrm::en_exit, CE_WINDOW, false},
    {CM_WINUPDATE, "&Window", "&Update All", "", "Update views", cmdOwner::FRAME,
     &ulkFrm::cmWinUpdate, nullptr, CE_WINDOW, false},
    {CM_WINNEXT, "&Window", "&Next\tF6", "", "Focus Next window", cmdOwner::FRAME,
     &ulkFrm::cmWinNext, nullptr, CE_WINDOW, false},
    {CM_HELPINDEX, "&Help", "Index\tF1", "", "", cmdOwner::FRAME, &ulkFrm::cmHelpIndex, nullptr,
     CE_NONE, false},
    {CM_HELPKEYWORD, "&Help", "Keyword\tCtrl+F1", "", "", cmdOwner::CHILD, nullptr, nullptr,
     CE_NONE, false},
    {CM_HELPALTER, "&Help", "Alter\tAlt+F1", "", "", cmdOwner::FRAME, &ulkFrm::cmHelpAlter, nullptr,
     CE_NONE, false},
    {CM_HELPABOUT, "&Help", "&About", "", "ULK version info", cmdOwner::FRAME, &ulkFrm::cmHelpAbout,
     nullptr, CE_NONE, false},
};

template <size_t... I>
constexpr auto join_actions(std::index_sequence<I...>) {
  // The size is the exact sum of the three parts, so rows can be added to any of them without a
  // count to maintain. Head has 32 rows and tail 42: with 10 reports the array would hold 84. The
  // braces give every slot a value before the copies; a slot left unfilled would keep id 0 and
  // pass for a separator with a null menu.
  std::array<FrmAction, std::size(head) + sizeof...(I) + std::size(tail)> t{};
  // The copy returns the position after the last row written, here t[32], where the first report
  // goes. The fold over the comma below runs from left to right and moves the position on by one
  // each time, so the reports keep the order of listReps; with 10 of them it ends at t[42].
  auto at = std::copy(std::begin(head), std::end(head), t.begin());
  ((*at++ = lis_action<I>()), ...);
  // Tail has to be copied last, from where the reports ended. Its first rows belong to "&List" as
  // well, so they continue the menu that the reports stand in, and the later menus follow in their
  // own order.
  std::copy(std::begin(tail), std::end(tail), at);
  return t;
}
// Built by the compiler, so it is complete before any start-up code runs and does not depend on
// the order in which files are initialised. It lives as long as the program, which is why the
// functions below can hand out views and pointers into it. A row added to listReps lengthens it
// with no change here.
constexpr auto table = join_actions(std::make_index_sequence<std::size(listReps)>{});

// Table 113. Ctrl+P and F4 are not in it: the menu items that show them bind them, so that
// every key a menu names works.
const FrmKey keys[] = {
    {"Ctrl+O", CM_FILEOPEN},     {"Ctrl+S", CM_FILESAVE},    {"Ctrl+F", CM_EDITFIND},
    {"Num+Ctrl+6", CM_EDITFIND}, {"Ctrl+R", CM_EDITREPLACE}, {"Ctrl+F3", CM_EDITREPLACE},
    {"Alt+F4", CM_FILEEXIT},     {"F1", CM_HELPINDEX},       {"Ctrl+F1", CM_HELPKEYWORD},
    {"Alt+F1", CM_HELPALTER},    {"Shift+F1", CM_HELPABOUT}, {"F2", CM_EDITRENAME},
    {"F3", CM_EDITNEXT},         {"F5", CM_VIEWREFRESH},     {"F6", CM_WINNEXT},
    {"F7", CM_VIEWMSGPREV},      {"F8", CM_VIEWMSGNEXT},     {"F9", CM_RUNSCAN},
    {"Ctrl+F9", CM_RUNSOLVE},    {"F10", CM_RUNSCANSACS},    {"F12", CM_RUNGREP},
};

// The order is the tool bar's own, not the menu's: "&View" has Zoom before Pan and Rotate. Every
// id other than 0 also has a row in the table, so its owner and hint can be found with
// find_frmAction.
const int tools[] = {CM_FILESAVE, 0, CM_VIEWPAN, CM_VIEWROTATE, CM_VIEWZOOM};

// A fallback entry for cmd_hint, which looks here only after the table. An id that gained a row in
// the table would take its hint from there, and its entry here would no longer be reached.
struct Hint {
  int id;
  const char* text;
};
// Hints of ids without a menu item of their own.
const Hint extraHints[] = {
    {CM_FILENEW, "Create new file"},
    {CM_FILECLOSE, "Close file"},
    {CM_FILERECENT, "Select recent file"},
    {CM_LISTLOADING, "List loading incl. summary"},
    {CM_VIEWCLIPBOARD, "View clipboard contents"},
    {CM_VIEWPRINT, "Print plot view"},
};

}  // namespace

// The view includes the separators, so a caller walking it must expect several rows with id 0 and
// empty text.
std::span<const FrmAction> frm_actions() { return table; }

// Searches the table from the front. Id 0 is turned away first because the separators share it:
// without that test, 0 would return the one in "&File" as if it were a command.
const FrmAction* find_frmAction(int id) {
  if (!id) return nullptr;
  // The loop variable must stay a reference, since its address is returned: a copy would be gone
  // after the loop. Were an id to stand in two rows, the earlier one would win.
  for (const FrmAction& a : table)
    if (a.id == id) return &a;
  // Null means that no row has this id; cmd_hint relies on it to go on to the extra hints.
  return nullptr;
}

// An id can occur more than once, as CM_EDITFIND does under "Ctrl+F" and "Num+Ctrl+6", so a search
// by id must not stop at the first key if it wants them all.
std::span<const FrmKey> frm_keys() { return keys; }
// The view has five entries, the gap's 0 among them, which is not to be looked up as a command.
std::span<const int> tool_ids() { return tools; }

// A row in the table settles the answer even when its hint is empty: CM_FILENEWTEXT gives "" at
// once, without a look at the extra hints.
const char* cmd_hint(int id) {
  if (const FrmAction* a = find_frmAction(id)) return a->hint;
  // Reached only by ids that have no row. CM_FILECLOSE, for example, finds no action above and
  // gets "Close file" here.
  for (const Hint& h : extraHints)
    if (h.id == id) return h.text;
  // An unknown id gives an empty string and not null, so the result can be used as text without a
  // test.
  return "";
}
