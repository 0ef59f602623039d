// Card numbers of ROSAP input and the widths of the cards the ROSAP writer fills column by
// column, shared by the reader and the writer so that what one writes the other reads.
#pragma once

#include <cstring>

#include "formats/rosapCards.h"

constexpr const char* ROSAP_JOINT = "310";
constexpr const char* ROSAP_MAT = "421";
constexpr const char* ROSAP_SEC = "422";
constexpr const char* ROSAP_MEM = "424";
constexpr const char* ROSAP_SUP = "431";
constexpr const char* ROSAP_PLAMAT = "451";
constexpr const char* ROSAP_PLASEC = "452";
constexpr const char* ROSAP_PLAMEM = "453";
constexpr const char* ROSAP_LOA = "700";
constexpr const char* ROSAP_LOAJOI = "701";
constexpr const char* ROSAP_COMB = "800";
constexpr const char* ROSAP_COMBFAC = "810";

// Widths of the written cards: the last column of their last field.
constexpr int ROSAP_W_JOINT = ROSAP_310[R310_Z].c2;
constexpr int ROSAP_W_MAT = ROSAP_421[R421_CHK].c2;
constexpr int ROSAP_W_SEC = ROSAP_422[R422_D4].c2;
constexpr int ROSAP_W_MEM = ROSAP_424[R424_SEC].c2;
constexpr int ROSAP_W_SUP = ROSAP_431[R431_AXIS].c2;
constexpr int ROSAP_W_PLAMAT = ROSAP_451[R451_NU].c2;
constexpr int ROSAP_W_PLASEC = ROSAP_452[R452_THK].c2;
constexpr int ROSAP_W_PLAMEM = ROSAP_453[R453_SEC].c2;

// The value the 421 card carries in its check field, which the reader checks only.
constexpr long double ROSAP_MATCHK = 100.0L;

// The control cards of a ROSAP file (title, options, header and end cards), which hold no model
// data: 1 for one of them.
inline int is_rosapCtrl(const char* card) {
  for (const char* c : {"010", "030", "300", "910", "920", "930", "980", "990"})
    if (!std::strcmp(card, c)) return 1;
  return 0;
}
