#!/usr/bin/env bash
# Installs what the benches need (as root, on Debian: Google Benchmark, and CHOLMOD from
# libsuitesparse-dev as the solver's reference), builds them optimised in build-bench and runs
# each; every bench prints its ratios against its reference beside the absolute times.
# Usage: bash scripts/bench.sh [Google Benchmark options, e.g. --benchmark_filter=Solve]
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/install_deps.sh
install_deps benches

dir=build-bench
# Required here: without CHOLMOD the solver bench would be skipped with a status line only.
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DULK_BENCH=ON -DULK_REQUIRE_CHOLMOD=ON
cmake --build "$dir" --target ulk_benches -j "$(nproc)"
for b in "$dir"/bench/*_bench; do
  echo "== $(basename "$b")"
  "$b" "$@"
done
