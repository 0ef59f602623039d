// The command table of the menus. Rows go in menu order; a new menu appears where its first
// row stands.
#include "app/cmdTable.h"

#include "app/ulkFrm.h"
#include "foundation/frmCmd.h"

namespace {

const FrmAction table[] = {
    {CM_FILENEWTEXT, "&File", "New &Text", "", "Open a new empty text window", OWN_FRAME,
     &ulkFrm::cmFileNewText, nullptr},
    {CM_FILENEWMODEL, "&File", "New &Model", "Ctrl+N", "Open a new model", OWN_FRAME,
     &ulkFrm::cmFileNewModel, nullptr},
    {CM_FILENEWDOME, "&File", "New &Dome", "", "Open a new model and generate a dome", OWN_FRAME,
     &ulkFrm::cmFileNewDome, nullptr},
    {CM_FILEOPEN, "&File", "&Open...", "Ctrl+O", "Open a model or text file", OWN_FRAME,
     &ulkFrm::cmFileOpen, nullptr},
    {CM_FILESAVE, "&File", "&Save", "Ctrl+S", "Save the current file", OWN_BOTH,
     &ulkFrm::cmFileSave, &ulkFrm::en_save},
    {CM_FILESAVEAS, "&File", "Save &As...", "", "Save the current file under a new name", OWN_BOTH,
     &ulkFrm::cmFileSaveAs, &ulkFrm::en_save},
    {0, "&File", nullptr, "", "", OWN_FRAME, nullptr, nullptr},
    {CM_FILEEXIT, "&File", "E&xit", "Alt+X", "Quit the program", OWN_FRAME, &ulkFrm::cmFileExit,
     &ulkFrm::en_exit},
    {CM_RUNSCAN, "&Run", "&Scan", "F7", "Read the current model's input", OWN_FRAME,
     &ulkFrm::cmRunScan, &ulkFrm::en_run},
    {CM_RUNSOLVE, "&Run", "S&olve", "F9", "Scan when needed, then solve", OWN_FRAME,
     &ulkFrm::cmRunSolve, &ulkFrm::en_run},
    {CM_WINWAVE, "&Window", "&Wave theory", "", "Show wave theory limits", OWN_FRAME,
     &ulkFrm::cmWinWave, nullptr},
    {CM_WINCASCADE, "&Window", "&Cascade", "", "Cascade the windows", OWN_FRAME,
     &ulkFrm::cmWinCascade, nullptr},
    {CM_WINTILE, "&Window", "&Tile", "", "Tile the windows", OWN_FRAME, &ulkFrm::cmWinTile,
     nullptr},
    {CM_WINCLOSEALL, "&Window", "Close &All", "", "Close every window", OWN_FRAME,
     &ulkFrm::cmWinCloseAll, &ulkFrm::en_exit},
    {CM_WINFONT, "&Window", "&Font...", "", "Choose the text windows' font", OWN_FRAME,
     &ulkFrm::cmWinFont, nullptr},
};

}  // namespace

std::span<const FrmAction> frm_actions() { return table; }

const FrmAction* find_frmAction(int id) {
  if (!id) return nullptr;
  for (const FrmAction& a : table)
    if (a.id == id) return &a;
  return nullptr;
}
