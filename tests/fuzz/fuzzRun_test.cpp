// The fuzz harness' findings replayed: every regression deck under tests/data/fuzz/<target>/ and
// every seed of fuzz/corpus/<target>/ runs through the same batch run and checks as the fuzz
// target of its format, and none may fail a check; and an abort ends an input, not the process.
#include "fuzz/fuzzRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "foundation/Message.h"
#include "platform/HeadlessHost.h"

namespace fs = std::filesystem;

namespace {

struct Target {
  const char* name;  // folder under the data and corpus folders
  const char* ext;   // the extension its inputs are run with
};
const Target TARGETS[] = {{"ulk", ".i"},       {"staad", ".std"}, {"sacs", ".sac"},
                          {"strucad", ".str"}, {"rosap", ".sol"}, {"femap", ".dat"},
                          {"ini", ".ini"},     {"play", ".rec"}};

const fs::path DATA = ULK_TEST_DATA;
const fs::path CORPUS = DATA / "../../../fuzz/corpus";

std::string read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<fs::path> files_in(const fs::path& dir) {
  std::vector<fs::path> v;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file()) v.push_back(e.path());
  return v;
}

class FuzzReplay : public ::testing::TestWithParam<Target> {
 protected:
  static void SetUpTestSuite() {
    static int ready = 0;
    if (!ready)
      ready = fuzz_init(fs::temp_directory_path().c_str(), fs::absolute("sec_pro.txt").c_str());
    ASSERT_TRUE(ready);
  }
  static void replay(const fs::path& dir, const char* ext, int need) {
    const std::vector<fs::path> files = files_in(dir);
    if (need) {
      ASSERT_FALSE(files.empty()) << dir;
    }
    for (const fs::path& p : files) {
      const std::string text = read_all(p);
      const std::string finding =
          fuzz_run(reinterpret_cast<const uint8_t*>(text.data()), text.size(), ext);
      EXPECT_EQ(finding, "") << p;
    }
  }
};

TEST_P(FuzzReplay, RegressionDecksPassEveryCheck) {
  replay(DATA / GetParam().name, GetParam().ext, 0);
}

TEST_P(FuzzReplay, SeedsPassEveryCheck) { replay(CORPUS / GetParam().name, GetParam().ext, 1); }

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(TARGETS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A host that ends the input on an abort, as the fuzz host does; it keeps the boxes' texts.
struct ThrowingHost : HeadlessHost {
  std::string boxes;
  int box(const char* text, const char*, int, bool) override {
    boxes += std::string(text ? text : "") + "\n";
    return boxAns::NO;
  }
  void sleep_ms(long long) override {}
  void abort_run() override { throw 1; }
};

TEST(FuzzHost, anAbortEndsTheInputNotTheProcessAndTheNextIsReportedToo) {
  ThrowingHost h;
  set_host(&h);
  for (const char* txt : {"first abort", "second abort"}) {
    EXPECT_THROW(Msg.abort(txt), int) << txt;
    EXPECT_NE(h.boxes.find(txt), std::string::npos) << h.boxes;
  }
  set_host(nullptr);
}

}  // namespace
