#!/usr/bin/env bash
# Installs what is missing (as root, on Debian), builds and runs every test,
# then builds and runs them once more under AddressSanitizer and UBSan (with clang, whose objects
# the fuzz targets share, each then fuzzed briefly), and the solver's tests (the threaded
# factorization) under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/install_deps.sh
install_deps bench

jobs=$(nproc)
run() {  # build dir, extra cmake args...
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@"
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

run build
if [ "${SKIP_SANITIZE:-0}" != 1 ]; then
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    run build-san-clang -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DULK_SANITIZE=ON \
    -DULK_FUZZ=ON -DULK_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
  # Every reader fuzzed briefly from its seeds, with a fixed seed and number of runs so that a
  # run gives the same result each time; scripts/fuzz_campaign.sh runs longer, seed by seed.
  FUZZ_BUILD=build-san-clang SKIP_BUILD=1 JOBS=$jobs FUZZ_FLAGS="-seed=1 -runs=${FUZZ_RUNS:-500}" \
    bash scripts/fuzz_campaign.sh "${FUZZ_SECONDS:-120}"
fi
if [ "${SKIP_TSAN:-0}" != 1 ]; then
  # Line tables are all a race report needs; -O1 keeps the run quick and the build cheap.
  cmake -S . -B build-tsan -G Ninja -DULK_TSAN=ON -DULK_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
  cmake --build build-tsan -j "$jobs" --target analysis_tests
  (cd build-tsan/tests && TSAN_OPTIONS=halt_on_error=1 ./analysis_tests --gtest_filter='supFact*:Solver*')
fi
