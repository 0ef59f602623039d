// The frame's work that needs no window: the registry of open models, the scan and solve
// driver, the close sequence and the batch run that strings them together.
#pragma once

#include <string>

#include "foundation/Message.h"
#include "foundation/strFun.h"

class Model;
class txtDoc;

// ---- model registry
// Opens a model input file into the first free model slot and makes it current; null when
// all slots are taken or the model could not be made (reported). type 0: the name's type.
// report 0: a file that is not there yet (a new model) is no fault.
Model* open_model(const char* name, int type = 0, int report = 1);
// Deletes every model in its slot, then every document (a modified document is saved by its
// deletion); the frame's destruction.
void del_slots();

// ---- scan and solve driver
// solve 0: scan only; 1: scan when needed, then solve. 1 when a model is current and no
// error was reported.
int run_scanSolve(int solve);
// The status line of the progress dialog; null or empty: the run's verdict.
void sho_proSta(const char* txt);
// Scans the current model; 1 when errors were reported.
int scan_errors();
// Why a scan stopped, from the exit flags word, or null when the flags did not stop it.
const char* str_exitCause(int flags);
// Why the last run_scanSolve stopped short (the cause named in the log), or empty.
const char* get_stopCause();

// ---- close sequence
// Saves what a run must not lose (models' modified inputs, documents in the slots, output
// documents) asking only outside a batch run; 0 when the user refused to close.
int can_close();
// A name for a new document (one without a file yet), asked of the user; empty for Cancel.
using NonameRenamer = std::string (*)(const txtDoc* d);
// The questions of can_close alone (models' inputs, the slots' documents, output documents
// saved); 0 when the user refused. With a renamer, a Yes for a new document asks its name
// first (it has no file of its own), and its Cancel refuses.
int ask_saves(NonameRenamer rename = nullptr);
// The end of a close that nothing refused: no current model, no progress dialog, the ending
// flag that stops long loops.
void end_close();
// Number of documents that could not be written during the last can_close.
int get_nSaveFailed();

// ---- batch run
enum BatchStatus : int {
  BATCH_OK = 0,       // the run completed without errors (warnings allowed)
  BATCH_ABORT = exitStatus::ABORT,  // the program ended on an abort (Message::abort exits with it)
  BATCH_USAGE = 2,    // no model file named
  BATCH_STOPPED = 3,  // the scan was stopped, or the output or "msg.log" could not be written
  BATCH_ERRORS = 4,   // completed with errors: the scan reported some, or the solve failed
};
// The usage text of a batch run.
const char* str_batchUsage();
// The whole batch run of one model file: opens, marks, scans and solves it (its List
// statements write the reports), writes the output document, closes as the frame would,
// finishes the record file (open_recFile ran at start) and saves "msg.log". Prints where
// the report and the log are; a cause of failure goes to standard error. The exit status.
int run_batch(const char* name);
// At exit after an abort inside run_batch: the "ulk: model" line of what was read so far.
void end_batchAbort();
// Saves "msg.log" when modified; 0, with the cause on standard error, when it could not be.
int save_msgLog();
