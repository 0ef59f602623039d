// Message navigation: from the message log's error and warning lines to the input lines they
// name (View > Previous and Next, the first message after a run, Enter on a log line).
#pragma once

#include "foundation/Global.h"

class txtDoc;

// A report reference: the file, 0-based line and 1-based column of a log line's prefix.
struct MsgRef {
  char file[PATH_LEN] = "";
  int lin = 0;
  int col = 1;
};

// The first log line from start walking by dir (dir 0 walks down) whose prefix names a file
// as an error or warning; -1 when the walk leaves the log.
int find_msgRef(txtDoc* log, int start, int dir, MsgRef* ref);
