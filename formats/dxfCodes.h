// Names of the DXF group codes, colours, layers and flags the drawing writer uses, so that
// the writer and its tests say which group they mean.
#pragma once

// Group codes.
constexpr int DXF_G_TYPE = 0;     // section, table, entry or entity type
constexpr int DXF_G_TEXT = 1;     // text value of a TEXT
constexpr int DXF_G_NAME = 2;     // name of a section, table, entry or block
constexpr int DXF_G_DESCR = 3;    // line type description; font file of a style
constexpr int DXF_G_BIGFNT = 4;   // big font file of a style
constexpr int DXF_G_LTYPE = 6;    // line type name
constexpr int DXF_G_LAYER = 8;    // layer name
constexpr int DXF_G_X = 10;       // first point; + 10 its y, + 20 its z
constexpr int DXF_G_X2 = 11;      // second point; + 10 its y, + 20 its z
constexpr int DXF_G_ELEV = 38;    // elevation
constexpr int DXF_G_THICK = 39;   // thickness
constexpr int DXF_G_SIZE = 40;    // text height; total pattern length of a line type
constexpr int DXF_G_WIDTH = 41;   // width factor of a style
constexpr int DXF_G_LASTH = 42;   // last height used of a style
constexpr int DXF_G_ANGLE = 50;   // rotation or oblique angle, degrees
constexpr int DXF_G_COLOR = 62;   // colour number
constexpr int DXF_G_FLAGS = 70;   // standard flags; entry count of a table
constexpr int DXF_G_GEN = 71;     // text generation flags of a style
constexpr int DXF_G_ALIGN = 72;   // alignment of a line type
constexpr int DXF_G_DASHES = 73;  // number of dash elements of a line type

// Colour numbers: 0 BYBLOCK, 1 to 255 the palette; a layer needs one of 1 to 255.
constexpr int DXF_COL_BYBLOCK = 0;
constexpr int DXF_COL_RED = 1;
constexpr int DXF_COL_YELLOW = 2;
constexpr int DXF_COL_GREEN = 3;
constexpr int DXF_COL_CYAN = 4;
constexpr int DXF_COL_WHITE = 7;  // black on a light background
constexpr int DXF_COL_MAX = 255;
constexpr int DXF_COL_RGBNONE = 256;  // what dxf_rgb2color gives for near-white

// Layers, named by integers: member lines, joint markers, joint names, member names.
constexpr int DXF_LAY_LINES = 0;
constexpr int DXF_LAY_MARKS = 1;
constexpr int DXF_LAY_JOINTS = 2;
constexpr int DXF_LAY_NAMES = 3;
constexpr int DXF_N_LAYERS = 4;

// Flags and fixed values of the table entries.
constexpr int DXF_FLAG_NONE = 0;
constexpr int DXF_FLAG_LTYPE = 1;    // the CONTINUOUS line type entry
constexpr int DXF_FLAG_REF = 64;     // entry referenced by the drawing
constexpr int DXF_LTYPE_ALIGN = 65;  // 'A', the only alignment a line type may have
constexpr int DXF_TEXT_LEN = 191;    // longest text written

// Alignments of dxf::dxf_textAlong.
constexpr int DXF_ALIGN_START = 0;
constexpr int DXF_ALIGN_MID = 1;
constexpr int DXF_ALIGN_END = 2;
constexpr int DXF_ALIGN_BELOW = 3;  // centred, half a text height lower

// Projection modes of a view: 0 three-dimensional; +-1 along x, +-2 along y, 3 plan.
constexpr int DXF_MODE_3D = 0;
constexpr int DXF_MODE_X = 1;
constexpr int DXF_MODE_Y = 2;
constexpr int DXF_MODE_PLAN = 3;
