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

// SECT: a section; Ax in length^2, Ix, Iy, Iz in length^4, D1..D6 in length (the prism's shear
// areas D4, D5 in length^2), the length of the unit system.
//            1         2         3         4         5         6         7         8
//   123456789012345678901234567890123456789012345678901234567890123456789012345678901
//   SECT nnnnnnn   tttaaaaaaxxxxxxxxyyyyyyyyzzzzzzzz 111111222223333334444455555666666
enum sectField : int {
  SCT_NAME,
  SCT_CODE,
  SCT_AX,
  SCT_IX,
  SCT_IY,
  SCT_IZ,
  SCT_D1,
  SCT_D2,
  SCT_D3,
  SCT_D4,
  SCT_D5,
  SCT_D6,
  SCT_N
};
inline constexpr cardCol SACS_SECT[SCT_N] = {
    {"section name", 6, 12, ""}, {"type code", 16, 18, ""}, {"Ax", 19, 24, "scale"},
    {"Ix", 25, 32, "scale"},     {"Iy", 33, 40, "scale"},   {"Iz", 41, 48, "scale"},
    {"D1", 50, 55, "scale"},     {"D2", 56, 60, "scale"},   {"D3", 61, 66, "scale"},
    {"D4", 67, 71, "scale"},     {"D5", 72, 76, "scale"},   {"D6", 77, 81, "scale"},
};
static_assert(cols_inOrder(SACS_SECT));

// GRUP: a group; the cards of one name in a row are its segments, mark B and E open and close a
// cone or taper. OD, WT in length when no section is named; E, G modulus; Fy stress; the flood
// factor that the writer gives a pipe; density; segment length (m, or a fraction).
//            1         2         3         4         5         6         7         8
//   12345678901234567890123456789012345678901234567890123456789012345678901234567890
//   GRUP gggbsssssss oooooowwwwww eeeeegggggfffff                   ppppp  dddddllll
enum grupField : int {
  GRP_NAME,
  GRP_MARK,
  GRP_SEC,
  GRP_OD,
  GRP_WT,
  GRP_E,
  GRP_G,
  GRP_FY,
  GRP_FLOOD,
  GRP_DEN,
  GRP_SEG,
  GRP_N
};
inline constexpr cardCol SACS_GRUP[GRP_N] = {
    {"group name", 6, 8, ""},     {"segment mark", 9, 9, ""}, {"section name", 10, 16, ""},
    {"OD", 18, 23, "scale"},      {"WT", 24, 29, "scale"},    {"E", 31, 35, "scale"},
    {"G", 36, 40, "scale"},       {"Fy", 41, 45, "scale"},    {"flood", 65, 69, ""},
    {"density", 72, 76, "scale"}, {"segment", 77, 80, "m"},
};
static_assert(cols_inOrder(SACS_GRUP));

// PGRUP: a plate group and its material; thickness in cm (SACS) or mm (StruCAD3D).
//            1         2         3         4         5         6         7         8
//   12345678901234567890123456789012345678901234567890123456789012345678901234567890
//   PGRUP ggg tttttt eeeeeennnnnnffffff                                     dddddddd
enum pgrupField : int { PGR_NAME, PGR_THK, PGR_E, PGR_NU, PGR_FY, PGR_DEN, PGR_N };
inline constexpr cardCol SACS_PGRUP[PGR_N] = {
    {"group name", 7, 9, ""}, {"thickness", 11, 16, "scale"}, {"E", 18, 23, "scale"},
    {"nu", 24, 29, ""},       {"Fy", 30, 35, "scale"},        {"density", 73, 80, "scale"},
};
static_assert(cols_inOrder(SACS_PGRUP));

// MEMBER: a member between two joints; offset type 0, 1, 2 (the MEMBER OFFSETS line follows);
// releases as the fixity; beta angle in degrees; "K" and the effective length factors Ky, Kz;
// the unbraced length.
//            1         2         3         4         5         6
//   1234567890123456789012345678901234567890123456789012345678901234
//   MEMBERoaaaabbbb ggg   rrrrrrssssss bbbbbbb    K    yyyyzzzzlllll
enum memField : int {
  MEM_OFS,
  MEM_A,
  MEM_B,
  MEM_GRP,
  MEM_RELA,
  MEM_RELB,
  MEM_BETA,
  MEM_K,
  MEM_KY,
  MEM_KZ,
  MEM_LUN,
  MEM_N
};
inline constexpr cardCol SACS_MEMBER[MEM_N] = {
    {"offset type", 7, 7, ""}, {"joint A", 8, 11, ""},      {"joint B", 12, 15, ""},
    {"group", 17, 19, ""},     {"release A", 23, 28, ""},   {"release B", 29, 34, ""},
    {"beta", 36, 42, "deg"},   {"K", 47, 47, ""},           {"Ky", 52, 55, ""},
    {"Kz", 56, 59, ""},        {"unbraced L", 60, 64, "m"},
};
static_assert(cols_inOrder(SACS_MEMBER));

// MEMBER OFFSETS: the offsets of ends A and B, x, y, z in the length of the unit system;
// "OFFSET" anywhere before them.
//            1         2         3         4         5         6         7
//   12345678901234567890123456789012345678901234567890123456789012345678901
//   MEMBER OFFSETS                     aaaaaabbbbbbccccccddddddeeeeeeffffff
enum memOfsField : int { OFS_AX, OFS_AY, OFS_AZ, OFS_BX, OFS_BY, OFS_BZ, OFS_N };
inline constexpr cardCol SACS_MEMOFS[OFS_N] = {
    {"A x", 36, 41, "scale"}, {"A y", 42, 47, "scale"}, {"A z", 48, 53, "scale"},
    {"B x", 54, 59, "scale"}, {"B y", 60, 65, "scale"}, {"B z", 66, 71, "scale"},
};
static_assert(cols_inOrder(SACS_MEMOFS));

// PLATE: a plate of three or four joints; thickness in cm (SACS) or mm (StruCAD3D), blank the
// group's.
//            1         2         3
//   12345678901234567890123456789012345678
//   PLATE pppp 1111222233334444ggg  tttttt
enum plaField : int { PLA_NAME, PLA_J1, PLA_J2, PLA_J3, PLA_J4, PLA_GRP, PLA_THK, PLA_N };
inline constexpr cardCol SACS_PLATE[PLA_N] = {
    {"plate name", 7, 10, ""},      {"joint 1", 12, 15, ""}, {"joint 2", 16, 19, ""},
    {"joint 3", 20, 23, ""},        {"joint 4", 24, 27, ""}, {"group", 28, 30, ""},
    {"thickness", 33, 38, "scale"},
};
static_assert(cols_inOrder(SACS_PLATE));
