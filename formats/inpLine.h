// What every reader does with the marks the loader leaves on an input line: the byte-order mark
// an editor puts before the first line, the DOS end-of-file byte behind the last, and a NUL byte
// that ended a line's text.
#pragma once

class txtDoc;

// The text of line i past a UTF-8 byte-order mark at the start of the file, and without the
// DOS end-of-file bytes (0x1A) that end the file's text; null for no line.
const char* inp_line(txtDoc* doc, int i);
// The error at line i when the file line held a zero byte (the text behind it is lost, so the
// line is not read); 1 when it did.
int rep_nulByte(txtDoc* doc, int i);
// 1 when line i is the first piece of a file line the loader cut at 191 columns.
int is_cutLine(txtDoc* doc, int i);
// The error at line i that its file line is too long to be read: read piece by piece, it would
// give statements that begin or end in mid-word.
void rep_cutLine(int i);
// The warning at line i of a card of fixed columns whose file line held a tab before a field:
// the loader expanded it with blanks to the next multiple of 8 and the card is read as
// expanded, but the fields behind it may have moved, so the warning names the column the tab
// reached. A tab behind the last field moves nothing and is passed over. 1 when warned.
int rep_tabCard(txtDoc* doc, int i);
