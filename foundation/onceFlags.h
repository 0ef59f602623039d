// The once-per-run notes: a warning or note that a run gives at most once, however often its
// cause occurs. One store, so that the reset before each scan starts every note afresh.
#pragma once

// One flag per note, named after the note; the file that gives it follows each.
enum class OnceFlag : int {
  SEC_AVERAGE,            // model/Model_sec.cpp: average of the cone's or taper's end sections
  SEC_UNITS,              // model/Model_sec.cpp: "missing 'units= mm or inch'"
  SEC_CHANNEL,            // model/secCalc.cpp: channel radius and flange slope ignored
  SEC_WIDE_FLANGE,        // model/secCalc.cpp: wide flange radius ignored
  ALLOW_NONCOMPACT_CHN,   // analysis/allowable.cpp
  ALLOW_NONCOMPACT_WFL,   // analysis/allowable.cpp
  ALLOW_PARTCOMPACT_CHN,  // analysis/allowable.cpp: flange between compact and non-compact
  ALLOW_PARTCOMPACT_WFL,  // analysis/allowable.cpp
  ALLOW_UNKNOWN_TYPE,     // analysis/allowable.cpp
  MEMSTR_TAPER,           // analysis/memStr.cpp: cone and taper stresses
  SACS_LOCAL_AXES,        // formats/scan_sacsLoads.cpp: "check member local axes"
  SACS_EXPORT_PLG,        // formats/export_sacs.cpp: asymmetric plate girders
  SACS_EXPORT_PGU,        // formats/export_sacs.cpp: PGU written as prismatic
  NASTRAN_TETRA,          // formats/scan_nastranRec.cpp: "CTETRA section props not implemented"
  SOLID_TYPE,             // plot/pltSolid.cpp: unknown section type in the solid view
  COUNT
};

// True the first time flag is asked in a run, false from then on until clr_onceFlags.
bool once(OnceFlag flag);
// Starts a run: every note may be given again. Model::reset calls it before each scan.
void clr_onceFlags();
