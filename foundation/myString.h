// One line of a text document: a fixed 192-character array with its length, style bits and
// block number. Every edit keeps the text within 191 characters, so a line never allocates.
#pragma once

#include "foundation/Global.h"

class myString {
 public:
  myString();

  void set(const char* txt, int style);
  char* ptr(int pos);
  int len() const { return _len; }
  void set_len(int n);
  int trim(int pos);
  int truncate(int n);
  int paddTo(int n);
  int insChr(char c, int count, int pos);
  char del_chr(int pos, int count);
  const char* append(const char* txt);
  int replaceChar(int pos, char c);
  int replace(int pos, const char* oldTxt, const char* newTxt);
  int nxt_word(int pos);

  void add_style(int bits);
  void set_style(int word) { _style = word; }
  void clr_style(int bits) { _style &= ~bits; }
  int get_style() const { return _style; }

  // The input block (statement) that the line belongs to; 0 for none.
  int get_iBlc() const { return _iBlc; }
  void set_iBlc(int iBlc) { _iBlc = iBlc; }

  // The raw text, for the loader that fills it directly (then set_len).
  char* line() { return _line; }
  const char* line() const { return _line; }

  static constexpr int MAXLEN = LINE_LEN - 1;  // 191 usable characters

 private:
  char _line[LINE_LEN];
  int _len;
  int _style;
  int _iBlc;
};
