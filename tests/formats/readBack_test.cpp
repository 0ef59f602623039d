// Our own decks read back quietly: every writer's deck of every example reads back with no
// warning but the losses that the README's Limits name for its format, and a format whose
// Limits name none reads back as a run that lost nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cardDeck.h"
#include "foundation/Global.h"
#include "model/Model.h"

namespace fs = std::filesystem;

namespace {

const fs::path EXAMPLES = (fs::path(ULK_TEST_DATA) / "../../../examples").lexically_normal();

struct Format {
  int type;
  const char* ext;
  std::vector<const char*> limits;  // the warnings of the losses the Limits name
};

// The code check's note on a flange its rule overrates, which a deck that asks for the UC
// report gives in every format.
const char* const FLANGE_NOTE = "flange between the compact and non-compact limits";

// Each example is written in the format and read back; every warning or error of the read-back
// must be one the Limits name.
void read_back(const Format& f) {
  int nEx = 0;
  for (const auto& e : fs::directory_iterator(EXAMPLES)) {
    const std::string ex = e.path().filename().string();
    if (e.path().extension() != ".i" && e.path().extension() != ".sac") continue;
    ++nEx;
    DeckScan src(ex, e.path());
    ASSERT_GT(src.m()._memLst.get_n(), 0) << ex;
    const std::string name = "back" + std::string(f.ext);
    SCOPED_TRACE(ex + " as " + name);
    const fs::path out = src.env.dir / name;
    set_curModel(&src.m());
    clr_exitFlags();
    ASSERT_EQ(src.m().export_model(f.type, out.c_str()), 1);
    DeckScan back(name, out);
    EXPECT_EQ(back.m()._joiLst.get_n(), src.m()._joiLst.get_n());
    const std::vector<std::string> log = back.log();
    int nFault = 0;
    for (size_t i = 0; i + 1 < log.size(); ++i) {
      if (log[i].rfind("Warning (", 0) && log[i].rfind("Erruer (", 0)) continue;
      const std::string& w = log[i + 1];
      bool named = w.find(FLANGE_NOTE) != std::string::npos;
      for (const char* l : f.limits) named |= w.find(l) != std::string::npos;
      EXPECT_TRUE(named) << log[i] << w;
      nFault += !named;
    }
    if (f.limits.empty()) {
      EXPECT_EQ(get_exitFlags() & EXIT_CARD, 0) << "nothing lost";
    }
    clr_exitFlags();
  }
  EXPECT_GE(nEx, 7);
}

}  // namespace

TEST(readBack, nativeDecksOfEveryExampleReadBackQuietly) { read_back({FT_ULK, ".i", {}}); }

TEST(readBack, sacsDecksOfEveryExampleReadBackQuietly) { read_back({FT_SACS, ".sac", {}}); }

TEST(readBack, strucadDecksOfEveryExampleReadBackQuietly) { read_back({FT_STRUCAD, ".str", {}}); }

// Supports and loads are not read.
TEST(readBack, rosapDecksOfEveryExampleLoseOnlyWhatTheLimitsName) {
  read_back({FT_ROSAP,
             ".sol",
             {"not read (supports)", "not read (loads)", "not read (joint loads)",
              "not read (load combinations)", "not read (combination factors)"}});
}

// Loads are not read, each kind said once with its lines; a loading so left without loads says
// so. Disabled until the reader passes the writer's PERFORM ANALYSIS and PRINT lines quietly.
TEST(readBack, staadDecksOfEveryExampleLoseOnlyWhatTheLimitsName) {
  read_back({FT_STAAD, ".std", {"LOAD not read: ", "missing joi/mem loads"}});
}
