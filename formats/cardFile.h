// The line tests and codes that every card format (SACS, StruCAD3D, ROSAP, FEMAP/NASTRAN)
// shares; the Model operations of the card frame are declared with the Model.
#pragma once

#include <string>

#include "foundation/keyLst.h"
#include "foundation/lineStyle.h"

// The card-line style: the style bit given to every line taken as a card.
constexpr int STYLE_CARD = STY_TITLE;

// Room for the card kinds of one keyword table, indexed by keyword number.
constexpr int N_CARDKINDS = 37;

// 1 for an absent or empty line and one that begins with a tab, a blank, '*' or '$'.
int is_comCard(const char* line);
// 1 for a bare card name of tab on its own line (a block header) shorter than 7 characters.
int empty_card(const char* line, const keyLst& tab);
// 1 for a load card that belongs to the LOADCN run before it (LOAD.., CURR, SURFLD, WAVE, DEAD).
int load_subCmd(const char* line);
// The text of x in at most w characters, with as many digits as fit and the least error
// (fixed-point or the exponent form without '+'); empty when no form fits.
std::string fit_real(long double x, int w);
