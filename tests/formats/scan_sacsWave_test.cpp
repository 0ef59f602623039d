// The WAVE card of SACS input: what its fields give the loading's wave, the faults that leave
// the loading without one, and the summary of each theory against published wave lengths.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "analysis/Wave.h"
#include "cardDeck.h"
#include "foundation/txtDoc.h"
#include "model/wavPar.h"

namespace {

struct Wav {
  const char* theory = "AIRY";
  const char* H = "1.";
  const char* d = "10.";
  const char* T = "10.";
  const char* floor = "-10.";
  const char* kind = "D";
  const char* val5 = "1.";
  const char* order = "";
};

std::string wave(const Wav& w) {
  return card(SACS_WAVE, "WAVE",
              {{WV_THEORY, w.theory},
               {WV_HEIGHT, w.H},
               {WV_DEPTH, w.d},
               {WV_PERIOD, w.T},
               {WV_VAL1, "0."},
               {WV_FLOOR, w.floor},
               {WV_KIND, w.kind},
               {WV_VAL3, "0."},
               {WV_VAL4, "0."},
               {WV_VAL5, w.val5},
               {WV_ORDER, w.order}});
}

// A pile from the sea floor at -30 to +10, fixed at its foot, and the loading's cards.
std::vector<std::string> deck(const std::vector<std::string>& loads) {
  std::vector<std::string> v = {
      "OPTIONS      MN",
      "JOINT",
      card(SACS_JOINT, "JOINT",
           {{JOI_NAME, "1"}, {JOI_X, "0."}, {JOI_Y, "0."}, {JOI_Z, "-30."}, {JOI_FIX, "111111"}}),
      card(SACS_JOINT, "JOINT", {{JOI_NAME, "2"}, {JOI_X, "0."}, {JOI_Y, "0."}, {JOI_Z, "10."}}),
      "GRUP",
      card(SACS_GRUP, "GRUP",
           {{GRP_NAME, "P"},
            {GRP_OD, "120."},
            {GRP_WT, "4."},
            {GRP_E, "21."},
            {GRP_G, "8.08"},
            {GRP_FY, "35.5"},
            {GRP_DEN, "7.85"}}),
      "MEMBER",
      card(SACS_MEMBER, "MEMBER", {{MEM_A, "1"}, {MEM_B, "2"}, {MEM_GRP, "P"}}),
      "LOAD",
      "LOADCNA"};
  v.insert(v.end(), loads.begin(), loads.end());
  v.push_back("END");
  return v;
}

// Line of the first card that starts with what, 1-based.
int lineOf(const std::vector<std::string>& lines, const std::string& what, int from = 1) {
  for (size_t i = static_cast<size_t>(from - 1); i < lines.size(); ++i)
    if (lines[i].rfind(what, 0) == 0) return static_cast<int>(i) + 1;
  return 0;
}

// The model's output document from its first line, each line its text.
std::vector<std::string> report(Model& m) {
  std::vector<std::string> v;
  txtDoc* d = m.get_outDoc();
  for (int i = 0; d && i < d->get_nLin(); ++i) {
    int len = 0, style = 0;
    const char* s = d->get_sLin(i, &len, &style);
    v.emplace_back(s ? std::string(s, static_cast<size_t>(len)) : std::string());
  }
  return v;
}

// The number of the summary line that starts with label (last one); NAN when there is none or
// it holds no number.
double summary(const std::vector<std::string>& rep, const std::string& label) {
  double v = NAN;
  for (const std::string& l : rep) {
    if (l.rfind("   " + label, 0) != 0) continue;
    char* end = nullptr;
    double x = std::strtod(l.c_str() + 3 + label.size(), &end);
    v = end == l.c_str() + 3 + label.size() ? NAN : x;
  }
  return v;
}

struct WaveScan {
  Watch w;  // boxes recorded: a question of the calculation would show here
  std::vector<std::string> lines;
  DeckScan s;
  explicit WaveScan(const std::vector<std::string>& loads)
      : lines(fresh(loads)), s("wave.sac", lines) {}
  // The deck, after the current wave of an earlier test is forgotten.
  static std::vector<std::string> fresh(const std::vector<std::string>& loads) {
    curWavPar() = wavPar{UNDEF_REAL, UNDEF_REAL, UNDEF_REAL, UNDEF_INT,
                         UNDEF_INT,  UNDEF_REAL, UNDEF_REAL, ""};
    return deck(loads);
  }
  loadingStruct* loa(int i) { return s.m()._loaLst.get_rec(i); }
  int boxes() const { return static_cast<int>(w.sh.shown.size()); }
  // Errors of the scan (the model's reset cleared the count).
  static int errs() { return Msg.get_nErr(); }
};

TEST(sacsWave, cardFieldsGiveTheLoadingItsWave) {
  WaveScan ws({wave({"STRE", "1.", "10.", "10.", "-10.", "M", "2.5", "4"})});
  ASSERT_EQ(ws.s.m()._loaLst.get_n(), 1);
  const Wave* w = ws.loa(1)->_loaWave;
  ASSERT_NE(w, nullptr);
  const wavPar& p = w->get_par();
  EXPECT_EQ(p._theory, WAV_STREAMF);
  EXPECT_EQ(p._order, 4);
  EXPECT_EQ(p._depth, 10);
  EXPECT_EQ(p._height, 1);
  EXPECT_EQ(p._period, 10);
  EXPECT_STREQ(p._name, "STRE");
  const envPar& e = w->get_env();
  EXPECT_EQ(e._kind, 'M');
  EXPECT_EQ(e._val[ENV_FLOOR], -10);
  EXPECT_EQ(e._val[ENV_WATER], 0) << "the floor plus the depth";
  EXPECT_EQ(e._val[ENV_VAL5], 2.5L);
  // The wave of the card is the current one, whose diagram point the wave window draws.
  EXPECT_EQ(curWavPar()._depth, 10);
  EXPECT_GT(curWavPar()._length, 0);
  EXPECT_EQ(ws.s.lineOf("Wave LOAD not implemented"), lineOf(ws.lines, "WAVE"));
  EXPECT_EQ(ws.boxes(), 0);
}

// A card typed at its columns, not built from the column table: every field full, so that a
// field of the table one column off reads another number (or a blank) and shows here.
TEST(sacsWave, cardTypedAtItsColumnsGivesItsWave) {
  // Columns: theory 9-12, height 13-18, depth 19-24, period 25-30, value 1 39-44, sea floor
  // 45-50, character 51, values 3 to 5 52-58, 59-64 and 65-68, order 77-78.
  //            1         2         3         4         5         6         7
  //   1234567890123456789012345678901234567890123456789012345678901234567890123456789
  const std::string typed =
      "WAVE    STRE1.234510.6258.7512        0.0000-10.62M0.000000.00002.50        10";
  ASSERT_EQ(typed.size(), 78u);
  WaveScan ws({typed});
  ASSERT_EQ(ws.s.m()._loaLst.get_n(), 1);
  const Wave* w = ws.loa(1)->_loaWave;
  ASSERT_NE(w, nullptr);
  const wavPar& p = w->get_par();
  EXPECT_EQ(p._theory, WAV_STREAMF);
  EXPECT_EQ(p._order, 10);
  EXPECT_NEAR(static_cast<double>(p._height), 1.2345, 1e-15);
  EXPECT_NEAR(static_cast<double>(p._depth), 10.625, 1e-15);
  EXPECT_NEAR(static_cast<double>(p._period), 8.7512, 1e-15);
  const envPar& e = w->get_env();
  EXPECT_EQ(e._kind, 'M');
  EXPECT_NEAR(static_cast<double>(e._val[ENV_FLOOR]), -10.62, 1e-15);
  EXPECT_NEAR(static_cast<double>(e._val[ENV_VAL5]), 2.5, 1e-15);
  EXPECT_EQ(ws.s.count("using default wave order"), 0);
  EXPECT_EQ(ws.boxes(), 0);
}

// A scan anew frees the loadings' waves: the same card computes and reports its wave again,
// where a repeated card of one scan does not.
TEST(sacsWave, aNewScanReportsTheWaveAgain) {
  WaveScan ws({wave({"STOK", "10.", "100.", "12."})});
  ASSERT_EQ(countIn(report(ws.s.m()), "Summary:"), 1);
  const double L = summary(report(ws.s.m()), "wave length");
  // The scan driver's scan of the same model: its output emptied, the model reset.
  Model& m = ws.s.m();
  m.clr_outDoc();
  m.reset();
  const int log0 = Msg.get_numLin();
  while (m.get_moreLines() && get_exitFlags() < EXIT_MEMORY) m.scan();
  std::vector<std::string> rep = report(m);
  EXPECT_EQ(countIn(rep, "Stokes 5th order parameters"), 1);
  EXPECT_EQ(countIn(rep, "Summary:"), 1);
  EXPECT_EQ(summary(rep, "wave length"), L);
  EXPECT_EQ(countIn(logSince(log0), "previous wave parameters used"), 0);
  EXPECT_NE(m._loaLst.get_rec(1)->_loaWave, nullptr);
}

// What the card's faults leave: each reported at the card's line, the card's loading without
// a wave or with one chosen for it, and never a question.
TEST(sacsWave, cardEdgeCases) {
  struct Case {
    const char* what;
    std::vector<std::string> loads;
    const char* report;  // at the line of the first WAVE card, or (atLine 0) once in the log
    int atLine;
    int hasWave;
    int summaries;
    const char* summary;  // a line of the output document
  };
  const Case cases[] = {
      {"blank period: no wave, the warning all the same",
       {wave({"AIRY", "1.", "10.", ""})},
       "missing real",
       1,
       0,
       0,
       ""},
      {"unknown theory: chosen from the diagram",
       {wave({"XXXX", "1.", "50.", "8."})},
       "keyLst( wavTheoryLst): unknown key {XXXX}",
       1,
       1,
       1,
       "   wave theory              airy [-]"},
      {"streamf without order: 12",
       {wave({"STRE", "1.", "10.", "10."})},
       "using default wave order= 12",
       1,
       1,
       1,
       "   Theory order               12 [-]"},
      {"streamf order refused: 12",
       {wave({"STRE", "1.", "10.", "10.", "-10.", "D", "1.", "0"})},
       "using default wave order= 12",
       1,
       1,
       1,
       "   Theory order               12 [-]"},
      {"second card on the loading: its wave again, computed anew",
       {wave({"AIRY", "1.", "50.", "8."}), wave({"AIRY", "1.", "50.", "9.", "-20."})},
       "",
       0,
       1,
       2,
       "   wave period             9.000 [s]"},
      {"second card with the same wave: not computed again",
       {wave({"AIRY", "1.", "50.", "8."}), wave({"AIRY", "1.", "50.", "8."})},
       "previous wave parameters used",
       0,
       1,
       1,
       "   wave period             8.000 [s]"},
      {"no water: an error, no question",
       {wave({"AIRY", "1.", "0.", "8."})},
       "airy: no wave for d= 0.000000, H= 1.000000, T= 8.000000: each must be above 0",
       1,
       1,
       1,
       "   wave length      not computed [m]"},
      {"no height and no theory: an error, no internal one",
       {wave({"XXXX", "0.", "30.", "12."})},
       "wave: no wave for d= 30.000000, H= 0.000000, T= 12.000000: each must be above 0",
       1,
       1,
       1,
       "   wave celerity    not computed [m/s]"},
      // The field's own rule: a value of 0 or below takes the default; nothing reads it.
      {"environment value 5 of 0: its default, the wave kept",
       {wave({"AIRY", "1.", "50.", "8.", "-50.", "D", "0."})},
       "Value {0.}<= 0 at column [65..68], default {0.000e+00} used",
       1,
       1,
       1,
       "   wave period             8.000 [s]"},
      {"blank environment character: no wave",
       {wave({"AIRY", "1.", "50.", "8.", "-50.", ""})},
       "Wave LOAD not implemented",
       1,
       0,
       0,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WaveScan ws(c.loads);
    const int line = lineOf(ws.lines, "WAVE");
    if (c.atLine) {
      EXPECT_EQ(ws.s.lineOf(c.report), line) << c.report;
    } else if (*c.report) {
      EXPECT_EQ(countIn(ws.s.log(), c.report), 1) << c.report;
    }
    // Said once for all the cards, whose loads are not made: input lost, wave or not.
    EXPECT_EQ(countIn(ws.s.log(), "Wave LOAD not implemented"), 1);
    EXPECT_EQ(countIn(ws.s.log(), std::to_string(c.loads.size()) + " WAVE card(s)"), 1);
    ASSERT_EQ(ws.s.m()._loaLst.get_n(), 1);
    EXPECT_EQ(ws.loa(1)->_loaWave != nullptr, c.hasWave != 0);
    EXPECT_TRUE(get_exitFlags() & EXIT_CARD);
    std::vector<std::string> rep = report(ws.s.m());
    EXPECT_EQ(countIn(rep, "Summary:"), c.summaries);
    if (*c.summary) {
      EXPECT_EQ(countIn(rep, c.summary), 1) << c.summary;
    }
    EXPECT_EQ(ws.boxes(), 0);
    EXPECT_EQ(ws.w.newBugs(), 0);
  }
}

// A theory that finds no wave: an error at its card naming the wave, a summary without
// numbers, and the loadings after it read as ever.
TEST(sacsWave, waveWithoutSolutionIsAnErrorAtItsCard) {
  struct Case {
    const char* what;
    std::string card;
    const char* error;
  };
  const Case cases[] = {
      {"stream function not converged",
       wave({"STRE", "7.6", "10.", "10.", "-10.", "D", "1.", "16"}),
       "stream function not converged, errTot="},
      {"Stokes without a fifth-order solution", wave({"STOK", "5.", "10.", "15."}),
       "Stokes5: no wave length found for d= 10.000000, H= 5.000000, T= 15.000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string joiLoa =
        card(SACS_JOILOAD, "LOAD", {{LJ_JOINT, "2"}, {LJ_FX, "300."}, {LJ_TAG, "GLOB JOIN"}});
    WaveScan ws({c.card, "LOADCNB", joiLoa});
    EXPECT_EQ(ws.s.lineOf(c.error), lineOf(ws.lines, "WAVE"));
    EXPECT_GE(ws.errs(), 1);
    EXPECT_EQ(ws.boxes(), 0);
    std::vector<std::string> rep = report(ws.s.m());
    EXPECT_EQ(countIn(rep, "   wave celerity    not computed [m/s]"), 1);
    EXPECT_EQ(countIn(rep, "   wave length      not computed [m]"), 1);
    ASSERT_EQ(ws.s.m()._loaLst.get_n(), 2);
    EXPECT_EQ(ws.loa(2)->_joiLoaLst.get_n(), 1) << "the next loading is read";
    EXPECT_EQ(ws.loa(2)->_loaWave, nullptr);
  }
}

// One deck per theory: the summary's length and celerity against published values.
TEST(sacsWave, summaryMeetsPublishedWaveLengths) {
  // Stokes (1880), deep water to fifth order in eps = kH/2: c = sqrt(g/k) (1 + eps^2/2 +
  // eps^4/8) (Fenton 1985, "A fifth-order Stokes theory for steady waves", J. Waterway, Port,
  // Coastal and Ocean Eng. 111(2), the deep-water limit of its celerity); its length by
  // fixed-point iteration L = c T.
  const long double H = 10, T = 10;
  long double Ls = GRAVITY * T * T / (2 * PI);
  for (int i = 0; i < 200; ++i) {
    const long double eps = PI * H / Ls;
    Ls = std::sqrt(GRAVITY * Ls / (2 * PI)) * (1 + eps * eps / 2 + eps * eps * eps * eps / 8) * T;
  }
  // Shore Protection Manual (1984), table C-1: d/L0 = 0.1000 gives d/L = 0.1410.
  const long double L0 = GRAVITY * 100 / (2 * PI);
  struct Case {
    const char* what;
    Wav w;
    long double L, tol;
  };
  const Case cases[] = {
      {"Airy, SPM table C-1",
       {"AIRY", "1.", "15.608", "10."},
       15.608L / 0.1410L,
       15.608L / 0.1410L * 0.0004L},
      {"Stokes fifth order, deep water", {"STOK", "10.", "300.", "10.", "-300."}, Ls, 0.0002L * Ls},
      // Fenton's Fourier method (Fenton 1988, program FOURIER), as the stream function's own
      // tests.
      {"stream function, Fourier method",
       {"STRE", "10.", "30.", "10.", "-30.", "D", "1.", "6"},
       144.46L,
       0.0005L * 144.46L},
  };
  EXPECT_NEAR(15.608L / L0, 0.1L, 1e-5L) << "the deck's depth is the table's";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WaveScan ws({wave(c.w)});
    EXPECT_EQ(ws.errs(), 0);
    std::vector<std::string> rep = report(ws.s.m());
    ASSERT_EQ(countIn(rep, "Summary:"), 1);
    const double L = summary(rep, "wave length"), cel = summary(rep, "wave celerity");
    EXPECT_NEAR(L, c.L, c.tol);
    EXPECT_NEAR(cel, c.L / std::atof(c.w.T), c.tol / std::atof(c.w.T) + 0.0005);
  }
}

}  // namespace
