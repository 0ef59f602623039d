// The comment rules of the native language: "//" to the end of the line, "/*" to the next "*/"
// on this or a later line, and the byte-order mark an editor may put at the start of a file.
#include "formats/ulk_comment.h"

int bom_len(const char* t) {
  if (!t) return 0;
  const unsigned char* u = reinterpret_cast<const unsigned char*>(t);
  return u[0] == 0xEF && u[1] == 0xBB && u[2] == 0xBF ? 3 : 0;
}

int blank_ulkComments(char* t, int state) {
  int inBlc = state & ULKCOM_BLOCK;
  for (char* p = t; *p;) {
    if (inBlc) {
      if (p[0] == '*' && p[1] == '/') {
        p[0] = p[1] = ' ';
        p += 2;
        inBlc = 0;
      } else {
        *p++ = ' ';
      }
    } else if (p[0] == '/' && p[1] == '/') {
      while (*p) *p++ = ' ';
      return ULKCOM_LINE;
    } else if (p[0] == '/' && p[1] == '*') {
      p[0] = p[1] = ' ';
      p += 2;
      inBlc = 1;
    } else {
      ++p;
    }
  }
  return inBlc ? ULKCOM_BLOCK : 0;
}
