// The columns of the SACS and StruCAD3D cards, one table per card, indexed by its field enum:
// the reader, the writer and the tests' card builder all take the columns from here, so that a
// field moved moves all three and a test of a fixed deck says so.
#pragma once

#include "formats/cardCol.h"

// JOINT: a joint; the fine part adds to the main one (English units: ft and in).
//            1         2         3         4         5         6
//   123456789012345678901234567890123456789012345678901234567890
//   JOINT nnnn xxxxxxxyyyyyyyzzzzzzzfffffffggggggghhhhhhh ffffff
enum joiField : int { JOI_NAME, JOI_X, JOI_Y, JOI_Z, JOI_FX, JOI_FY, JOI_FZ, JOI_FIX, JOI_N };
inline constexpr cardCol SACS_JOINT[JOI_N] = {
    {"joint name", 7, 10, ""},   {"x", 12, 18, "m"},          {"y", 19, 25, "m"},
    {"z", 26, 32, "m"},          {"fine x", 33, 39, "scale"}, {"fine y", 40, 46, "scale"},
    {"fine z", 47, 53, "scale"}, {"fixity", 55, 60, ""},
};
static_assert(cols_inOrder(SACS_JOINT));
