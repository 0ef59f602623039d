// Sorted keyword tables with a name, and the lookup that every reader uses to recognise its
// command words, card names, section types, units and options.
#pragma once

#include <cstdint>

constexpr int KEYLST_MAX = 35;

// key[0] is the empty text; key[1..count] ascend by their lower-cased spelling.
struct keyLst {
  int32_t count;
  const char* name;
  const char* key[KEYLST_MAX + 1];
};

// The keyword number (1..count) of word, or 0. exact: case-sensitive whole word; otherwise
// case-blind over the word's length but at least three characters, so three letters or
// more may abbreviate a keyword. report: the error "keyLst( %s): unknown key {%s}".
int find_key(const char* word, const keyLst& table, int exact, int report);

// The tables of the system.
extern const keyLst keys_ULK;        // command words of the native input language
extern const keyLst keys_STAAD;      // STAAD command words
extern const keyLst keys_STAADsub;   // STAAD block sub-commands (constants, properties)
extern const keyLst keys_STAADsup;   // words that end a STAAD support joint list
extern const keyLst keys_Section;    // section types: code = 1 << (number - 1)
extern const keyLst keys_rotLab;     // rotation labels of a statement
extern const keyLst keys_flabel;     // force and moment labels of a load statement
extern const keyLst keys_SACS;       // SACS and StruCAD3D card names
extern const keyLst keys_ROSAP;      // ROSAP card numbers, in processing order
extern const keyLst keys_FEMAP;      // FEMAP/NASTRAN bulk-data card names
extern const keyLst keys_wavTheory;  // wave theories of a wave card
extern const keyLst keys_DXF;        // DXF line types
extern const keyLst keys_DXFfont;    // DXF font names
extern const keyLst keys_DXFlayer;   // DXF table names
