// The columns of the SACS and StruCAD3D cards, one table per card, indexed by its field enum:
// the reader, the writer and the tests' card builder all take the columns from here, so that a
// field moved moves all three and a test of a fixed deck says so. Each card's picture (_PIC,
// the card as typed under its ruler) is held against its table by pic_misfit in a test.
#pragma once

#include "formats/cardCol.h"
#include "model/repCol.h"

// Each picture stands under its ruler.
// clang-format off

// OPTIONS (SACS): the unit system, the code check and segment counts that the writer writes,
// and the eight report requests ("PT"), in the flag order of repCol::COLS.
//            1         2         3         4         5         6
//   12345678901234567890123456789012345678901234567890123456789012345678
inline constexpr char SACS_OPTIONS_PIC[] =
    "OPTIONS      uu         ccccssSS        PP  PP  PPppPPppPPpp";
enum optField : int { OPT_UNITS, OPT_CHECK, OPT_SEG, OPT_SEG2, OPT_REP, OPT_N = OPT_REP + 8 };
inline constexpr cardCol SACS_OPTIONS[OPT_N] = {
    {"units", 14, 15, ""},        {"code check", 25, 28, ""},   {"segments", 29, 30, ""},
    {"segments 2", 31, 32, ""},   {"joints report", 41, 42, ""}, {"displacements", 45, 46, ""},
    {"stresses", 49, 50, ""},     {"UC 1", 51, 52, ""},          {"UC 2", 53, 54, ""},
    {"UC 3", 55, 56, ""},         {"forces", 57, 58, ""},        {"reactions", 59, 60, ""},
};
static_assert(cols_inOrder(SACS_OPTIONS));
// The report columns are the flags' own: a report sets its flag by the column.
static_assert([] {
  for (int k = 0; k < 8; ++k)
    if (SACS_OPTIONS[OPT_REP + k].c1 != repCol::COLS[k]) return false;
  return true;
}());

// UNITI (StruCAD3D): the unit system S (SI, mm), M (metric) or U (US); the writer adds the
// codes it always writes ("UNITI S M  MM M").
//            1
//   123456789012345
inline constexpr char SACS_UNITI_PIC[] =
    "UNITI s m  ll n";
enum unitiField : int { UNI_SYS, UNI_2, UNI_LEN, UNI_4, UNI_N };
inline constexpr cardCol SACS_UNITI[UNI_N] = {
    {"unit system", 7, 7, ""}, {"second code", 9, 9, ""}, {"length", 12, 13, ""},
    {"fourth code", 15, 15, ""},
};
static_assert(cols_inOrder(SACS_UNITI));

// LDOPT: the load options the writer writes and the readers pass over (nothing of the model):
// "NF", the vertical axis (SACS), the water and steel densities, mudline and water depth, the
// units (SACS).
//            1         2         3         4         5
//   12345678901234567890123456789012345678901234567890123456
inline constexpr char SACS_LDOPT_PIC[] =
    "LDOPT       NF+Zwwwwwwwwssssssssmmmmmmmmdddddddd    MN";
enum ldoptField : int { LDO_NF, LDO_AXIS, LDO_WATER, LDO_STEEL, LDO_MUD, LDO_DEPTH, LDO_UNITS, LDO_N };
inline constexpr cardCol SACS_LDOPT[LDO_N] = {
    {"NF", 13, 14, ""},          {"vertical axis", 15, 16, ""}, {"water density", 17, 24, "scale"},
    {"steel density", 25, 32, "scale"}, {"mudline", 33, 40, "m"}, {"water depth", 41, 48, "m"},
    {"units", 53, 54, ""},
};
static_assert(cols_inOrder(SACS_LDOPT));

// JOINT: a joint; the fine part adds to the main one (English units: ft and in).
//            1         2         3         4         5         6
//   123456789012345678901234567890123456789012345678901234567890
inline constexpr char SACS_JOINT_PIC[] =
    "JOINT nnnn xxxxxxxyyyyyyyzzzzzzzfffffffggggggghhhhhhh ffffff";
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
inline constexpr char SACS_SECT_PIC[] =
    "SECT nnnnnnn   tttaaaaaaxxxxxxxxyyyyyyyyzzzzzzzz 11111122222333333444445555566666";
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
inline constexpr char SACS_GRUP_PIC[] =
    "GRUP gggbsssssss oooooowwwwww eeeeegggggfffff                   ppppp  dddddllll";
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
inline constexpr char SACS_PGRUP_PIC[] =
    "PGRUP ggg tttttt eeeeeennnnnnffffff                                     dddddddd";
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
inline constexpr char SACS_MEMBER_PIC[] =
    "MEMBERoaaaabbbb ggg   rrrrrrssssss bbbbbbb    K    yyyyzzzzlllll";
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
inline constexpr char SACS_MEMOFS_PIC[] =
    "MEMBER OFFSETS                     aaaaaabbbbbbccccccddddddeeeeeeffffff";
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
inline constexpr char SACS_PLATE_PIC[] =
    "PLATE pppp 1111222233334444ggg  tttttt";
enum plaField : int { PLA_NAME, PLA_J1, PLA_J2, PLA_J3, PLA_J4, PLA_GRP, PLA_THK, PLA_N };
inline constexpr cardCol SACS_PLATE[PLA_N] = {
    {"plate name", 7, 10, ""},      {"joint 1", 12, 15, ""}, {"joint 2", 16, 19, ""},
    {"joint 3", 20, 23, ""},        {"joint 4", 24, 27, ""}, {"group", 28, 30, ""},
    {"thickness", 33, 38, "scale"},
};
static_assert(cols_inOrder(SACS_PLATE));

// LOADCN and LCOMB: the loading's name. DEAD: the direction of the weight, +X ... -Z.
//            1
//   123456789012
inline constexpr char SACS_LOADCN_PIC[] =
    "LOADCNnnnn";
inline constexpr char SACS_DEAD_PIC[] =
    "DEAD      dd";
enum loadcnField : int { LCN_NAME, LCN_N };
inline constexpr cardCol SACS_LOADCN[LCN_N] = {{"loading name", 7, 10, ""}};
enum deadField : int { DEAD_DIR, DEAD_N };
inline constexpr cardCol SACS_DEAD[DEAD_N] = {{"direction", 11, 12, ""}};

// LOADLB: the loading's title, the text from column 11 to the line's end (blanks trimmed).
//            1         2         3         4         5         6         7         8
//   123456789012345678901234567890123456789012345678901234567890123456789012345678901
inline constexpr char SACS_LOADLB_PIC[] =
    "LOADLB    ttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttt";
enum loadlbField : int { LLB_TITLE, LLB_N };
inline constexpr cardCol SACS_LOADLB[LLB_N] = {{"title", 11, 81, ""}};

// LOAD, a joint load: forces and moments in the load units of the deck; "GLOB JOIN" marks it.
//            1         2         3         4         5         6
//   123456789012345678901234567890123456789012345678901234567890123456789
inline constexpr char SACS_JOILOAD_PIC[] =
    "LOAD   jjjj     xxxxxxxyyyyyyyzzzzzzzmmmmmmm nnnnnnnooooooo GLOB JOIN";
enum joiLoadField : int { LJ_JOINT, LJ_FX, LJ_FY, LJ_FZ, LJ_MX, LJ_MY, LJ_MZ, LJ_TAG, LJ_N };
inline constexpr cardCol SACS_JOILOAD[LJ_N] = {
    {"joint", 8, 11, ""},     {"Fx", 17, 23, "force"},   {"Fy", 24, 30, "force"},
    {"Fz", 31, 37, "force"},  {"Mx", 38, 44, "moment"},  {"My", 46, 52, "moment"},
    {"Mz", 53, 59, "moment"}, {"GLOB JOIN", 61, 69, ""},
};
static_assert(cols_inOrder(SACS_JOILOAD));

// LOAD, a member load: direction X, Y, Z (blank Z); the joints of the member or of the ends of
// its segment chain; x and the load (CONC, or the A end of UNIF, DMOM); dx and the B end (UNIF,
// DMOM); x and the moment (MOMT); the axes GLOB or MEMB; the kind.
//            1         2         3         4         5         6
//   123456789012345678901234567890123456789012345678901234567890123456789
inline constexpr char SACS_MEMLOAD_PIC[] =
    "LOAD d aaaabbbb xxxxxxxppppppplllllllqqqqqqq yyyyyyymmmmmmm aaaa kkkk";
enum memLoadField : int {
  LM_DIR,
  LM_A,
  LM_B,
  LM_X,
  LM_P1,
  LM_DX,
  LM_P2,
  LM_XM,
  LM_M,
  LM_AXES,
  LM_KIND,
  LM_N
};
inline constexpr cardCol SACS_MEMLOAD[LM_N] = {
    {"direction", 6, 6, ""},     {"joint A", 8, 11, ""},         {"joint B", 12, 15, ""},
    {"x", 17, 23, "length"},     {"load A", 24, 30, "force"},    {"dx", 31, 37, "length"},
    {"load B", 38, 44, "force"}, {"x moment", 46, 52, "length"}, {"moment", 53, 59, "moment"},
    {"axes", 61, 64, ""},        {"kind", 66, 69, ""},
};
static_assert(cols_inOrder(SACS_MEMLOAD));

// WAVE: a regular wave, no field converted by the unit system: the theory name; height, water
// depth (m) and period (s); environment value 1, sea floor elevation (m), the environment
// character and values 3 to 5; the stream function's order.
//            1         2         3         4         5         6         7
//   12345678901234567890123456789012345678901234567890123456789012345678901234567890
inline constexpr char SACS_WAVE_PIC[] =
    "WAVE    tttthhhhhhddddddpppppp        111111ffffffk33333334444445555        oo";
enum waveField : int {
  WV_THEORY,
  WV_HEIGHT,
  WV_DEPTH,
  WV_PERIOD,
  WV_VAL1,
  WV_FLOOR,
  WV_KIND,
  WV_VAL3,
  WV_VAL4,
  WV_VAL5,
  WV_ORDER,
  WV_N
};
inline constexpr cardCol SACS_WAVE[WV_N] = {
    {"theory", 9, 12, ""},     {"height", 13, 18, "m"}, {"depth", 19, 24, "m"},
    {"period", 25, 30, "s"},   {"value 1", 39, 44, ""}, {"sea floor", 45, 50, "m"},
    {"character", 51, 51, ""}, {"value 3", 52, 58, ""}, {"value 4", 59, 64, ""},
    {"value 5", 65, 68, ""},   {"order", 77, 78, ""},
};
static_assert(cols_inOrder(SACS_WAVE));
// clang-format on
