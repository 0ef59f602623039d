// Start-up of the formats library: puts its readers and writers into the model's hooks.
#pragma once

// Also puts back the once-per-run notes (a warning given once, a count of ignored cards), so
// that a process running many inputs (the fuzz harness) starts each one as a new run.
void install_formats();

// The once-per-run notes of the card reader, its load cards and the card writer.
// The command id of one native statement's text (comments blanked), 0 when it begins with no
// command words: the write-back finds the List and units statements it keeps by it.
int ulk_stmCmd(const char* stm);
// Where the native executor last found a statement in its line (a document may be freed).
void reset_scanCmdUlkNotes();
