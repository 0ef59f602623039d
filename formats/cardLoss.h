// The digits a card writer loses: a value whose fixed columns keep fewer than four significant
// digits of it is counted, and the export names the worst of them once, so that no rounding
// beyond the fields' own width passes without a word.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "formats/cardFile.h"
#include "foundation/Message.h"

struct CardLoss {
  // Four significant digits fit every field; below that the value is another number.
  static constexpr long double TOL = 5e-4L;

  int n = 0;  // values rounded beyond TOL
  long double rel = 0, val = 0;
  int c1 = 0, c2 = 0;
  std::string card, text;  // the worst one's card name and the text written

  // x as written into columns c1..c2 of card (by fit_real, as Model::set_cardReal writes it).
  void note(const char* cardLine, long double x, int col1, int col2) {
    const std::string t = fit_real(x, col2 - col1 + 1);
    if (t.empty() || x == 0) return;
    const long double r = std::fabs(std::strtold(t.c_str(), nullptr) - x) / std::fabs(x);
    if (r <= TOL) return;
    ++n;
    if (r <= rel) return;
    char nm[8] = "";
    std::sscanf(cardLine, "%7s", nm);
    rel = r, val = x, c1 = col1, c2 = col2, card = nm, text = t;
  }
  // The one warning of an export, who: the writer's name.
  void report(const char* who) const {
    if (!n) return;
    Msg.warnf("%s: %d value(s) rounded to fit their columns, the most %s {%.7g} written {%s} in "
              "columns %d-%d",
              who, n, card.c_str(), static_cast<double>(val), text.c_str(), c1, c2);
  }
};
