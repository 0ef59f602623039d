// A libFuzzer target: every input is run by the harness as a model file of one format
// (FUZZ_EXT); a failed check stops the fuzzer as a crash would, saying what failed.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/fuzzRun.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* tmp = std::getenv("TMPDIR");
  if (!fuzz_init(tmp ? tmp : "/tmp", ULK_SEC_PRO)) {
    std::fprintf(stderr, "ulk fuzz: cannot make a working folder\n");
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string finding = fuzz_run(data, size, FUZZ_EXT);
  if (finding.empty()) return 0;
  std::fprintf(stderr, "ulk fuzz finding (%s input): %s\n", FUZZ_EXT, finding.c_str());
  std::abort();
}
