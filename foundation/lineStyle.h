// Style bits of a text document's line: the text window colours lines by them, the readers skip
// comment lines by them, and the message log gives a report its kind as its style.
#pragma once

enum LineStyle : int {
  STY_NONE = 0,         // every bit cleared (a model's input before its scan)
  STY_PLAIN = 1,        // plain text; the style of every new line
  STY_ERROR = 2,        // error report; input line with an error
  STY_TITLE = 4,        // title of a report or of the log; executed statement or card of an input
  STY_HEAD = 8,         // column heading of a report
  STY_WARNING = 16,     // warning report
  STY_COMMENT = 32,     // comment line of an input; note line of a report (its selection)
  STY_FOUND = 64,       // line matched by the last search
  STY_HIGHLIGHT = 128,  // the highlighted line
  STY_INFO = 512,       // information report
  STY_CONFIRM = 1024,   // confirmation report
  STY_BUG = 2048,       // internal error report
  STY_ABORT = 4096,     // abort report
  // Marks the loader gives a line about the file it came from; restyling a line through its
  // document (the syntax marking, a report about the line) keeps them for the scanner.
  STY_WRAPPED = 1 << 16,  // continues the line above: the file line was cut at 191 columns
  STY_NULBYTE = 1 << 17,  // the file line held a zero byte, where this text ends
  STY_TAB = 1 << 19,      // the file line held a tab, expanded to blanks by the loader
  STY_TABCOL = 0xFF << 20,  // with STY_TAB: the 0-based column of its first tab (255 at most)
  STY_LOADMARKS = STY_WRAPPED | STY_NULBYTE | STY_TAB | STY_TABCOL,
  // Set by the native syntax marking: a statement line that begins inside a block comment.
  STY_INCOMMENT = 1 << 18,
};

// The 0-based column of the first tab the file line of style held; -1 when it held none.
inline int tab_col(int style) { return style & STY_TAB ? (style & STY_TABCOL) >> 20 : -1; }
