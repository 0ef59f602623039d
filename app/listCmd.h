// The List menu's one dispatcher (report id to the model's report writer and its list mode),
// System Information, Run > Grep, the help files and the About text: the frame commands that
// need no window of their own.
#pragma once

#include "app/listReps.h"

// The row of a List id that runs a report; null for an id the dispatcher does not know.
const ListRep* find_listRep(int id);
// The List command: an empty line in the log, then without a model "no model, nothing to
// list" as a warning; else the model's output window (opened when none shows it), the report
// and the output windows moved to their end. frmTit: the title the command is recorded under.
void CmList(int id, const char* frmTit);
// The two lines of System Information into the log; recorded as 276.
void CmListSysInfo(const char* frmTit);
// Run > Grep: not there, and says so.
void CmRunGrep();
// The About text, rebuilt from its scrambled form into out (size at least ABOUT_LEN + 1).
constexpr int ABOUT_LEN = 27;
char* about_text(char* out);
// The About box: the text with its first "&" shown as "+"; recorded as 374.
void CmHelpAbout(const char* frmTit);
// The help files, opened as text documents from the program directory.
constexpr const char* HELP_GEN = "help_gen.txt";
constexpr const char* HELP_IDX = "help_idx.txt";
