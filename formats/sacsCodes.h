// Codes of the SACS and StruCAD3D cards: unit systems, unit-factor quantities and the widths of
// the written cards.
#pragma once

#include <cstring>


// Unit systems of card files (Model::_unitSys).
enum ScadUnits : int {
  SCAD_SI = 0,     // none given
  SCAD_MN = 1,     // OPTIONS "MN": metric, kN
  SCAD_ME = 2,     // OPTIONS "ME": metric, kgf
  SCAD_EN = 3,     // OPTIONS "EN": English
  SCAD_UNI_M = 4,  // UNITI 'M': metric, kgf
  SCAD_UNI_S = 5,  // UNITI 'S': SI with millimetres
  SCAD_UNI_U = 6,  // UNITI 'U': US units
};

// Quantities of Model::get_SCADunitFac.
enum ScadQuantity : int {
  SUF_LEN = 0,   // small length: section dimensions, offsets, fine joint coordinates
  SUF_LEN4 = 1,  // length to the fourth power
  SUF_MOD = 2,   // modulus of elasticity
  SUF_STR = 3,   // stress
  SUF_DEN = 4,   // density
};

// Widths of the written cards.
constexpr int CARD_LDOPT = 56;
constexpr int CARD_OPTIONS = 68;
constexpr int CARD_SECT = 81;
constexpr int CARD_GRUP = 117;
constexpr int CARD_MEMBER = 78;
constexpr int CARD_PGRUP = 117;
constexpr int CARD_PLATE = 78;
constexpr int CARD_JOINT = 72;
constexpr int CARD_LOAD = 81;

// Largest joint number and group count the name columns hold.
constexpr int SCAD_MAXJOI = 9999;
constexpr int SCAD_MAXGRP = 999;

// The load options card (water density, gravity, mudline) that the writer writes: it holds
// nothing the analysis reads, so passing it over loses no input.
inline int is_sacsOptCard(const char* card) { return !std::strcmp(card, "LDOPT"); }
