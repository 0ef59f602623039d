// The columns of the ROSAP cards, one table per card, indexed by its field enum: the reader,
// the writer and the tests' card builder all take the columns from here (the card number
// stands in columns 1-3).
#pragma once

#include "formats/cardCol.h"

// 310, a joint by its coordinates, or with an offset code XDI, YDI, ZDI at a distance from a
// reference joint (ROSAP_310OFS, over the coordinates' columns).
//            1         2         3         4         5         6
//   1234567890123456789012345678901234567890123456789012345678901234
//   310 nnnnnn          ccc xxxxxxxxyyyyyyyyzzzzzzzz
//   310 nnnnnn          ccc rrrrrr                           ddddddd
enum r310Field : int { R310_NAME, R310_CODE, R310_X, R310_Y, R310_Z, R310_N };
inline constexpr cardCol ROSAP_310[R310_N] = {
    {"name", 5, 10, ""}, {"offset code", 21, 23, ""}, {"x", 25, 32, "m"},
    {"y", 33, 40, "m"},  {"z", 41, 48, "m"},
};
static_assert(cols_inOrder(ROSAP_310));
// Its name and code are those of ROSAP_310, so that they move together.
enum r310OfsField : int { R310O_NAME, R310O_CODE, R310_REF, R310_DIST, R310OFS_N };
inline constexpr cardCol ROSAP_310OFS[R310OFS_N] = {
    ROSAP_310[R310_NAME],
    ROSAP_310[R310_CODE],
    {"reference joint", 25, 30, ""},
    {"distance", 58, 64, "m"},
};
static_assert(cols_inOrder(ROSAP_310OFS));

// 421, a beam material: E and Fy in MPa, density in kg/m3, and the check field the writer fills
// with ROSAP_MATCHK.
//            1         2         3         4         5         6         7
//   123456789012345678901234567890123456789012345678901234567890123456789012
//   421 nnn eeeeeeeennnnnnnnddddddddffffffff                        cccccccc
enum r421Field : int { R421_NAME, R421_E, R421_NU, R421_RHO, R421_FY, R421_CHK, R421_N };
inline constexpr cardCol ROSAP_421[R421_N] = {
    {"name", 5, 7, ""},           {"E", 9, 16, "MPa"},   {"nu", 17, 24, ""},
    {"density", 25, 32, "kg/m3"}, {"Fy", 33, 40, "MPa"}, {"check", 65, 72, ""},
};
static_assert(cols_inOrder(ROSAP_421));

// 422, a beam section: shape P (pipe: OD, WT) or I (d, tw, bf, tf), dimensions in mm.
//            1         2         3
//   12345678901234567890123456789012345678
//   422 nnnnnn  s 111111222222333333444444
enum r422Field : int { R422_NAME, R422_SHAPE, R422_D1, R422_D2, R422_D3, R422_D4, R422_N };
inline constexpr cardCol ROSAP_422[R422_N] = {
    {"name", 5, 10, ""},  {"shape", 13, 13, ""}, {"D1", 15, 20, "mm"},
    {"D2", 21, 26, "mm"}, {"D3", 27, 32, "mm"},  {"D4", 33, 38, "mm"},
};
static_assert(cols_inOrder(ROSAP_422));

// 424, a beam member: its name (the writer's "%04d0" of the member's position), its joints, the
// names of a 421 material and a 422 section.
//            1         2         3         4         5
//   1234567890123456789012345678901234567890123456789012345678
//   424 nnnnn aaaaaa  bbbbbb                       mmm  ssssss
enum r424Field : int { R424_NAME, R424_A, R424_B, R424_MAT, R424_SEC, R424_N };
inline constexpr cardCol ROSAP_424[R424_N] = {
    {"name", 5, 9, ""},       {"joint A", 11, 16, ""}, {"joint B", 19, 24, ""},
    {"material", 48, 50, ""}, {"section", 53, 58, ""},
};
static_assert(cols_inOrder(ROSAP_424));

// 431, a support, written only: its number, the joint, D (translation) or R (rotation) and the
// axis X, Y, Z, or A for all three.
//            1         2
//   123456789012345678901234
//   431 nnnnn jjjjjj   d   a
enum r431Field : int { R431_NUM, R431_JOINT, R431_KIND, R431_AXIS, R431_N };
inline constexpr cardCol ROSAP_431[R431_N] = {
    {"number", 5, 9, ""},
    {"joint", 11, 16, ""},
    {"kind", 20, 20, ""},
    {"axis", 24, 24, ""},
};
static_assert(cols_inOrder(ROSAP_431));

// 451, a plate material, written only: a 0, Fy and E in MPa, nu.
//            1         2         3         4
//   12345678901234567890123456789012345678901234
//   451 nnn 00000000ffffffffeeeeeeee        nnnn
enum r451Field : int { R451_NAME, R451_ZERO, R451_FY, R451_E, R451_NU, R451_N };
inline constexpr cardCol ROSAP_451[R451_N] = {
    {"name", 5, 7, ""},   {"(0)", 9, 16, ""}, {"Fy", 17, 24, "MPa"},
    {"E", 25, 32, "MPa"}, {"nu", 41, 44, ""},
};
static_assert(cols_inOrder(ROSAP_451));

// 452, a plate section, written only: the thickness in mm.
//            1
//   123456789012345678
//   452 nnnnnn  tttttt
enum r452Field : int { R452_NAME, R452_THK, R452_N };
inline constexpr cardCol ROSAP_452[R452_N] = {{"name", 5, 10, ""}, {"thickness", 13, 18, "mm"}};
static_assert(cols_inOrder(ROSAP_452));

// 453, a plate of three or four joints, written only: the number "%04X" of ten times the
// member's position, the joints, material and section.
//            1         2         3         4         5
//   12345678901234567890123456789012345678901234567890123456
//   453  nnnn 111111  222222  333333  444444     mmm  ssssss
enum r453Field : int { R453_NUM, R453_J1, R453_J2, R453_J3, R453_J4, R453_MAT, R453_SEC, R453_N };
inline constexpr cardCol ROSAP_453[R453_N] = {
    {"number", 6, 9, ""},    {"joint 1", 11, 16, ""}, {"joint 2", 19, 24, ""},
    {"joint 3", 27, 32, ""}, {"joint 4", 35, 40, ""}, {"material", 46, 48, ""},
    {"section", 51, 56, ""},
};
static_assert(cols_inOrder(ROSAP_453));
