// Field readers of card lines: the fixed-column readers with the report column set to the
// field, so that every message about a field names its line and column.
#pragma once

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "formats/cardCol.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/fields.h"
#include "foundation/strFun.h"

// 1 when columns c1..c2 of line hold only blanks, or lie behind its end.
inline int is_blankCol(const char* line, int c1, int c2) {
  int len = strLen(line);
  for (int c = c1; c <= c2 && c <= len; ++c)
    if (line[c - 1] != ' ' && line[c - 1] != '\t') return 0;
  return 1;
}

// A name of columns c1..c2 into out (NAME_LEN); out is emptied first, so a field past the end
// of the line reads as blank. report 1: a blank field is reported.
inline int rd_name(const char* line, int c1, int c2, char* out, int report, int trim = 1) {
  out[0] = 0;
  Msg.set_iCol(c1 - 1);
  return get_nameCol(line, strLen(line), c1, c2, out, report, trim);
}

// A record's name (joint, member, section, group, loading) of columns c1..c2, as rd_name. A
// blank inside, or a separator of the native statements (':' ';' '=' '/'), is an error: the
// native language, into which every model can be written, could not read the name back.
inline int rd_recName(const char* line, int c1, int c2, char* out, int report) {
  if (!rd_name(line, c1, c2, out, report)) return 0;
  const char* bad = std::strpbrk(out, " \t:;=/");
  if (!bad) return 1;
  if (*bad == ' ' || *bad == '\t')
    std::snprintf(msgBuf, MSGBUF_LEN, "Blank inside name {%s}", out);
  else
    std::snprintf(msgBuf, MSGBUF_LEN, "Invalid character {%c} in name {%s}", *bad, out);
  Msg.err();
  out[0] = 0;
  return 0;
}

// The line in buf, padded with blanks behind column c2: a field at the line's last character
// is still a field of this card.
inline int pad_line(char* buf, const char* line, int c2) {
  mystrcpy(buf, line, LINE_LEN);
  int len = strLen(buf);
  if (len < c2 + 1 && c2 + 1 < LINE_LEN) {
    std::memset(buf + len, ' ', static_cast<size_t>(c2 + 1 - len));
    buf[c2 + 1] = 0;
  }
  return strLen(buf);
}

// A field that holds text but no number (or one beyond what the arithmetic carries): said at
// its column whatever the caller's report flag, and counted, so that its card is refused; a
// blank or a guessed value would read as another model without a word.
inline void refuse_field(const char* kind, const char* line, int len, int c1, int c2) {
  char txt[FIELD_LEN] = "";
  int last = c2 < len ? c2 : len;
  if (last >= c1) mystrncpy(txt, line + c1 - 1, last - c1 + 1, FIELD_LEN);
  skip_space(txt, 0);
  Msg.set_iCol(c1 - 1);
  Msg.warnf("Invalid %s {%s}: the card is refused", kind, strUpr(txt));
  note_badField();
}

// The least section dimension a card may give, m: no wall or plate of a structure is thinner,
// and a pipe of a thinner wall has an area the arithmetic rounds to nothing.
constexpr long double CARD_DIM_MIN = 1e-6L;

// A given dimension v (m) of columns c1..c2 above 0 but below CARD_DIM_MIN, or beyond
// SEC_DIM_MAX: said at its column and counted, so that its card is refused; 1 when v may stand.
inline int chk_cardDim(long double v, int c1, int c2) {
  if (v == 0 || (std::fabs(v) >= CARD_DIM_MIN && std::fabs(v) <= SEC_DIM_MAX)) return 1;
  Msg.set_iCol(c1 - 1);
  const int big = std::fabs(v) > SEC_DIM_MAX;
  Msg.warnf("Dimension %.3g m at column [%d..%d] is %s %g m: the card is refused",
            static_cast<double>(v), c1, c2, big ? "beyond" : "below",
            static_cast<double>(big ? SEC_DIM_MAX : CARD_DIM_MIN));
  note_badField();
  return 0;
}

// The fields of one card: refused() once any of them was refused by refuse_field.
struct cardFields {
  int n0 = get_nBadField();
  int refused() const { return get_nBadField() != n0; }
};

inline int rd_int(const char* line, int c1, int c2, int* out, int report) {
  *out = 0;
  Msg.set_iCol(c1 - 1);
  if (is_blankCol(line, c1, c2)) {
    if (report) Msg.warn("int");
    return 0;
  }
  char buf[LINE_LEN + 2];
  int len = pad_line(buf, line, c2);
  if (!get_intCol(buf, len, c1, c2, out, 0)) {
    refuse_field("int", buf, len, c1, c2);
    return 0;
  }
  return 1;
}

// A real of columns c1..c2 times scale. A blank field takes def and counts as not given (0);
// a given one goes through the sign rules (0 when refused). report 1: a blank field is reported.
// The field is its columns alone, blanks trimmed on both sides: a number that fills them or
// touches the next field is read as it stands; a digit typed one column over is read where the
// columns put it, as nothing in the text tells it from a full field.
inline int rd_real(const char* line, int c1, int c2, long double* out, int report, int rules,
                   long double def, long double scale) {
  Msg.set_iCol(c1 - 1);
  if (is_blankCol(line, c1, c2)) {
    if (report) Msg.warn("missing real");
    *out = def;
    return 0;
  }
  char buf[LINE_LEN + 2];
  int len = pad_line(buf, line, c2);
  // "inf", "nan" and 1e400 read as numbers, but no card value is one (the last would list
  // as inf and solve to 0).
  long double v = 0;
  if (!get_realCol(buf, len, c1, c2, &v, 0, RULE_NONE, def, 1) || !std::isfinite(v) ||
      std::fabs(v) > BIG_VAL) {
    refuse_field("real", buf, len, c1, c2);
    *out = def;
    return 0;
  }
  return get_realCol(buf, len, c1, c2, out, report, rules, def, scale);
}

// An optional real of columns c1..c2 times scale: a blank field takes def, a given one must be
// a number (else "Invalid real" and 0). 1 when out holds a value to use.
inline int rd_realOpt(const char* line, int c1, int c2, long double* out, int rules,
                      long double def, long double scale) {
  if (is_blankCol(line, c1, c2)) {
    *out = def;
    return 1;
  }
  return rd_real(line, c1, c2, out, 2, rules, def, scale);
}

// A required coordinate of columns c1..c2: a blank field is warned at its column and taken as
// 0; 0 when the field held no number (refused).
inline int rd_coord(const char* line, int c1, int c2, long double* out) {
  if (is_blankCol(line, c1, c2)) {
    Msg.set_iCol(c1 - 1);
    Msg.warn("Blank joint coordinate: 0 assumed");
    *out = 0;
    return 1;
  }
  return rd_real(line, c1, c2, out, 2, RULE_NONE, 0, 1);
}

// The readers above for a field of a card table.
inline int rd_name(const char* line, const cardCol& f, char* out, int report, int trim = 1) {
  return rd_name(line, f.c1, f.c2, out, report, trim);
}
inline int rd_recName(const char* line, const cardCol& f, char* out, int report) {
  return rd_recName(line, f.c1, f.c2, out, report);
}
inline int rd_int(const char* line, const cardCol& f, int* out, int report) {
  return rd_int(line, f.c1, f.c2, out, report);
}
inline int rd_real(const char* line, const cardCol& f, long double* out, int report, int rules,
                   long double def, long double scale) {
  return rd_real(line, f.c1, f.c2, out, report, rules, def, scale);
}

// What a 0 in a field of rd_realDef means: the default asked for (said nothing), a value
// replaced by the default (warned), or one that is no value of the field (warned and counted).
enum class zeroIs { DEFAULT, WARNED, REFUSED };

// A real of field f times scale whose blank asks for def. A value below 0 (or too small to be
// one) is replaced by def with a warning at its column and counted: the model is then not the
// file's. 0 when the field is blank or refused (out def).
inline int rd_realDef(const char* line, const cardCol& f, long double* out, long double def,
                      long double scale, zeroIs zero = zeroIs::DEFAULT) {
  long double v = 0;
  if (!rd_real(line, f, &v, 0, RULE_NONE, def, scale)) {
    *out = def;
    return 0;
  }
  *out = v > ZERO_TOL ? v : def;
  if (v > ZERO_TOL || (v == 0 && zero == zeroIs::DEFAULT)) return 1;
  rd_real(line, f, out, 0, RULE_POS, def, scale);  // says it
  if (v != 0 || zero == zeroIs::REFUSED) set_exitFlag(EXIT_CARD);
  return 1;
}

// A record name from fmt, cut to the NAME_LEN - 1 characters a name holds.
inline void fmt_name(char* dst, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
inline void fmt_name(char* dst, const char* fmt, ...) {
  char buf[LINE_LEN];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  mystrcpy(dst, buf, NAME_LEN);
}
