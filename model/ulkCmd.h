// Command ids of the native statements (_iCmd, a loading's _iLoaCmd): one keyword alone gives
// its position in the keyword table "ULK" ("dead" 2 and "weight" 27 are no command alone),
// longer sequences the ids from 28 on.
#pragma once

#include <cstdint>

// Scoped: the command prompt's modes (foundation/desk/cmdMode.h) share words with this table
// ("rotate", "units") under other numbers.
namespace ulkCmd {

enum Cmd : int32_t {
  NONE = 0,
  AS = 1,
  DETAIL = 3,
  DISPLACEMENTS = 4,
  FILE = 5,
  FORCES = 6,
  JOINTS = 7,
  LIST = 8,
  LOADINGS = 9,
  LUNBRACED = 10,
  MATERIALS = 11,
  MAXUC = 12,
  MEMBERS = 13,
  REACTIONS = 14,
  RELEASES = 15,
  RENAME = 16,
  ROTATE = 17,
  SAVE = 18,
  SECTIONS = 19,
  SOLVE = 20,
  STIFFNESS = 21,
  STRESS = 22,
  SUPPORT = 23,
  UC = 24,
  UNITS = 25,
  VERIFY = 26,
  DEADWEIGHT = 28,  // dead weight
  FILESAVEAS = 29,  // file save as
  JOILOA = 30,      // joints loadings
  LISJOI = 32,      // list joints (the List statements: formats/ulkLisStm.h)
  LISJOIDIS = 33,   // list joints displacements
  LISMAT = 34,      // list materials
  LISMEMFOR = 35,   // list members forces
  LISMEMSTF = 36,   // list members stiffness
  LISMEMSTR = 37,   // list members stress
  LISMEMUC = 38,    // list members UC
  LISLOA = 39,      // list loadings detail
  LISSEC = 40,      // list sections
  LISSUPREA = 41,   // list support reactions
  MEMLOA = 43,      // members loadings
  RENJOI = 44,      // rename joints
};

}  // namespace ulkCmd
