// Ids of the STAAD reader: word positions in the keyword tables "STAAD" and "STAAD sub", and
// the command ids it keeps in _iCmd while data lines follow their command.
#pragma once

namespace staad {

// Positions in the keyword table "STAAD".
enum Key : int {
  K_AMERICAN = 1,
  K_BETA,
  K_BRITISH,
  K_BUT,
  K_CHECK,
  K_CODE,
  K_CONSTANTS,
  K_COORDINATES,
  K_DEFINE,
  K_ELEMENT,
  K_END,
  K_EUROPEAN,
  K_FIXED,
  K_FYLD,
  K_INCIDENCES,
  K_JOINT,
  K_LOADING,
  K_MATERIAL,
  K_MEMBER,
  K_PINNED,
  K_PRISMATIC,
  K_PROPERTIES,
  K_RELEASES,
  K_SECTION,
  K_SELFWEIGHT,
  K_SHELL,
  K_START,
  K_SUPPORTS,
  K_TABLE,
  K_TAPERED,
  K_THICKNESS,
  K_UNITS,
  K_UPTABLE,
  K_USER
};

// Command ids (_iCmd); a command of one word keeps the position of its word.
enum Cmd : int {
  C_NONE = 0,
  C_BETA = K_BETA,
  C_CONSTANTS = K_CONSTANTS,
  C_FYLD = K_FYLD,
  C_LOADING = K_LOADING,
  C_MATERIAL = K_MATERIAL,
  C_SELFWEIGHT = K_SELFWEIGHT,
  C_SUPPORTS = K_SUPPORTS,
  C_UNITS = K_UNITS,
  C_JOINTS = 35,       // JOINT COORDINATES
  C_MEMBERS = 36,      // MEMBER INCIDENCES
  C_ELEPROPS = 37,     // ELEMENT PROPERTIES
  C_DEFMATERIAL = 38,  // DEFINE MATERIAL START
  C_MEMPROPS = 39,     // MEMBER PROPERTIES [AMERICAN ...]
  C_RELEASES = 40,     // MEMBER RELEASES
  C_USERTABLE = 41,    // START USER TABLE
  C_SHELLS = 42        // ELEMENT INCIDENCES SHELL
};

// Positions in the keyword table "STAAD sub": the first word of a line inside a block.
enum Sub : int {
  S_NONE = 0,
  S_ALPHA,
  S_ANGLE,
  S_DAMPING,
  S_DENSITY,
  S_E,
  S_END,
  S_G,
  S_GENERAL,
  S_ISECTION,
  S_ISOTROPIC,
  S_PIPE,
  S_POISSON,
  S_PRIS,
  S_STRENGTH,
  S_TABLE,
  S_TYPE,
  S_UNITS
};

// Positions in the keyword table "STAAD sup": the words that end a support's joint list.
enum Sup : int { SUP_NONE = 0, SUP_BUT, SUP_FIXED, SUP_PINNED };

// Commands whose lines up to their END line belong to them.
inline int is_block(int cmd) {
  return cmd == C_CONSTANTS || cmd == C_DEFMATERIAL || cmd == C_USERTABLE;
}

}  // namespace staad
