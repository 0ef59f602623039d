// What the STAAD reader keeps from one input line to the next beyond the model's own fields:
// a MATERIAL, FYLD or BETA statement continued with "-", the counters of generated section
// names, a continued user-table line and the once-per-run notices.
#pragma once

#include "foundation/Global.h"

struct StaadState {
  int matPending = 0;  // a MATERIAL list goes on on the next line
  char mat[NAME_LEN] = "";
  int fyPending = 0;  // a FYLD list goes on on the next line
  long double fy = 0.0L;
  int betaPending = 0;  // a BETA list goes on on the next line
  long double beta = 0.0L;
  int nTaper = 0;               // "TapB%03d" / "TapE%03d"
  int nPris = 0;                // "Pri%03d"
  char tabCont[LINE_LEN] = "";  // a user-table line continued with "-"
  int defMatNoted = 0;          // "Default material assigned to member(s)" given this run
  int inLoading = 0;            // load lines follow a LOADING statement
  int inGroup = 0;              // inside START GROUP DEFINITION
  int analysed = 0;             // past the first ANALYSIS statement
  int blockLost = 0;            // a DEFINE MATERIAL block took commands for its lines
  char loaKind[NAME_LEN] = "";  // the load header those lines are under ("JOINT LOAD")
  int loaKindLin = 0;           // its line
};

// The one state of the reader.
StaadState& staad_state();
// A scan starts afresh: nothing pending, generated names numbered from 1 again, so that a
// rescan of a model names its sections as the first scan did.
void staad_newScan();
