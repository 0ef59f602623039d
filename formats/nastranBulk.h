// The shape of NASTRAN bulk data: where the bulk-data section lies, what a line is (a record
// with its name and field format, its continuation, or a comment) and which kinds are read.
#pragma once

class txtDoc;

// Field formats of a record: small (8 columns), free (','-separated), large ('*', 16 columns).
enum BulkForm : int { BULK_SMALL = 0, BULK_FREE = 1, BULK_LARGE = 2 };

// What a bulk-data line is.
enum BulkLine : int { BULK_NONE = 0, BULK_REC = 1, BULK_CONT = 2 };

// The longest record name (the first field of a small-field record).
constexpr int BULK_NAMELEN = 8;

// The record kinds the reader takes, in processing order: materials before the sections
// that name them, joints before the supports, elements and loads that name them.
constexpr const char* BULK_READ[] = {"MAT1", "PSHELL", "PSOLID", "GRID",   "SPC",
                                     "SPC1", "CQUAD4", "CTRIA3", "CTETRA", "FORCE"};
constexpr int N_BULKREAD = sizeof(BULK_READ) / sizeof(BULK_READ[0]);

// Columns of small field k (1-based): field 1 holds the record name, 2-9 the data.
constexpr int fc1(int k) { return 8 * (k - 1) + 1; }
constexpr int fc2(int k) { return 8 * k; }

// The fields of the records read, by their number on the line (small fields); the field tables
// above the readers in scan_nastranRec.cpp give their meaning.
namespace bulkFld {
constexpr int GRID_ID = 2, GRID_CP = 3, GRID_X1 = 4, GRID_CD = 7, GRID_PS = 8;
// SPC: two triples of grid point, components and enforced displacement.
constexpr int SPC_G1 = 3, SPC_C1 = 4, SPC_D1 = 5, SPC_STEP = 3;
constexpr int SPC1_C = 3, SPC1_G1 = 4, SPC1_GLAST = 9, SPC1_THRU = 5, SPC1_G2 = 6;
constexpr int MAT1_MID = 2, MAT1_E = 3, MAT1_G = 4, MAT1_NU = 5, MAT1_RHO = 6;
constexpr int PSHELL_PID = 2, PSHELL_MID = 3, PSHELL_T = 4;
constexpr int PSOLID_PID = 2, PSOLID_MID = 3;
// The elements: grid points from field ELEM_G1 on; CTETRA's last four on its continuation.
constexpr int ELEM_EID = 2, ELEM_PID = 3, ELEM_G1 = 4, TETRA_CONT_G7 = 2, TETRA_CONT_G10 = 5;
constexpr int FORCE_SID = 2, FORCE_G = 3, FORCE_CID = 4, FORCE_F = 5, FORCE_N1 = 6;
}  // namespace bulkFld

struct bulkLine {
  int kind = BULK_NONE;           // BulkLine
  int form = BULK_SMALL;          // BulkForm of a record
  char name[BULK_NAMELEN + 2]{};  // upper case, without the large-field '*'
};

// Classifies one line of the bulk-data section.
bulkLine get_bulkLine(const char* line);
// The 0-based index of name in BULK_READ, -1 when the kind is not read.
int get_bulkReadKind(const char* name);
// The bulk-data section of doc: lines [*first, *end); *begin the BEGIN BULK line (-1: none, the
// whole file is bulk data) and *endData the ENDDATA line (-1: none).
void get_bulkBounds(txtDoc* doc, int* first, int* end, int* begin, int* endData);
