// The comment rules of the native language, shared by the syntax marking (which styles comment
// lines) and the statement scanner (which reads the comments left inside a line as blanks).
#pragma once

// The state carried from line to line: a block comment is open; a line comment runs on into
// the next piece of a file line that the loader cut.
constexpr int ULKCOM_BLOCK = 1;
constexpr int ULKCOM_LINE = 2;

// 3 when t opens with a UTF-8 byte-order mark, else 0.
int bom_len(const char* t);

// Overwrites the comments of t with blanks, given whether a block comment is open at its start
// (ULKCOM_BLOCK in state); the state at its end, ULKCOM_LINE when a line comment ran to it.
int blank_ulkComments(char* t, int state);
