// The file registry: every stream the program opens goes through fOpen, which maps a mode
// number to a stream mode, backs a file up before rewriting it and reports failures uniformly.
#pragma once

#include <cstdio>
#include <string>

constexpr int N_FILEREG = 8;

// Modes: 0 "a", 2 "rb", 3 "r", 4 "r+", 5 backup to "~" extension then "w", 6 "wb".
enum FileMode : int {
  FM_APPEND = 0,
  FM_READBIN = 2,
  FM_READ = 3,
  FM_UPDATE = 4,
  FM_BACKUP = 5,  // the old file goes to its "~" backup, then "w"
  FM_WRITEBIN = 6,
};
// The name of the backup that mode 5 makes: 'model.i' gives 'model.~i'. 0 when the name has no
// extension (then out is left as it was).
int str_bakNme(const char* name, char* out, int size);
// report 1 reports a failed open and sets exit flag 4.
FILE* fOpen(const char* name, int mode, int report);
// Closes the stream in every case and frees its slot; always null. A failed close is an error.
FILE* fClose(FILE* f);
// Writers call this before fClose: flushes and tests the stream, so that a write failing at
// the final flush counts as failed. 1 when everything was written; else reports and 0.
int fFlushOk(FILE* f);

// The name f was registered under, or null for an unregistered stream.
const char* fReg_name(const FILE* f);
// Number of registered streams.
int fReg_count();

// A file name as the record file carries it: relative to the working folder when the file lies
// in it, else as given. Recording and playback both take names so, and a playback resolves
// them against the folder it runs in: a session replayed elsewhere reads and writes the files
// there, the start-up file and a Save As alike, never the recording's folder by its path.
std::string rec_fileNme(const char* name);
