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
