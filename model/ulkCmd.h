// Command ids of the native statements (_iCmd, a loading's _iLoaCmd): one keyword alone gives
// its position in the keyword table "ULK" ("dead" 2 and "weight" 27 are no command alone),
// longer sequences the ids from 28 on.
#pragma once

#include <cstdint>

enum UlkCmd : int32_t {
  CMD_NONE = 0,
  CMD_AS = 1,
  CMD_DETAIL = 3,
  CMD_DISPLACEMENTS = 4,
  CMD_FILE = 5,
  CMD_FORCES = 6,
  CMD_JOINTS = 7,
  CMD_LIST = 8,
  CMD_LOADINGS = 9,
  CMD_LUNBRACED = 10,
  CMD_MATERIALS = 11,
  CMD_MAXUC = 12,
  CMD_MEMBERS = 13,
  CMD_REACTIONS = 14,
  CMD_RELEASES = 15,
  CMD_RENAME = 16,
  CMD_ROTATE = 17,
  CMD_SAVE = 18,
  CMD_SECTIONS = 19,
  CMD_SOLVE = 20,
  CMD_STIFFNESS = 21,
  CMD_STRESS = 22,
  CMD_SUPPORT = 23,
  CMD_UC = 24,
  CMD_UNITS = 25,
  CMD_VERIFY = 26,
  CMD_DEADWEIGHT = 28,  // dead weight
  CMD_FILESAVEAS = 29,  // file save as
  CMD_JOILOA = 30,      // joints loadings
  CMD_LISJOI = 32,      // list joints
  CMD_LISJOIDIS = 33,   // list joints displacements
  CMD_LISMAT = 34,      // list materials
  CMD_LISMEMFOR = 35,   // list members forces
  CMD_LISMEMSTF = 36,   // list members stiffness
  CMD_LISMEMSTR = 37,   // list members stress
  CMD_LISMEMUC = 38,    // list members UC
  CMD_LISLOA = 39,      // list loadings detail
  CMD_LISSEC = 40,      // list sections
  CMD_LISSUPREA = 41,   // list support reactions
  CMD_MEMLOA = 43,      // members loadings
  CMD_RENJOI = 44,      // rename joints
};
// The List statements lie from CMD_LISJOI to CMD_LISSUPREA and need no parameters.
constexpr int32_t CMD_LIS_FIRST = CMD_LISJOI;
constexpr int32_t CMD_LIS_LAST = CMD_LISSUPREA;
