#!/usr/bin/env bash
# Builds the program and runs an example model as a batch run in a folder of its own
# (build/batch-run); the program prints where the report and the log are.
# Usage: bash scripts/batch_example.sh [model.i]   (default examples/mast.i)
set -euo pipefail
cd "$(dirname "$0")/.."

need=()
command -v cmake >/dev/null || need+=(cmake)
command -v ninja >/dev/null || need+=(ninja-build)
command -v g++ >/dev/null || need+=(g++)
# The build configures the tests too, so GoogleTest must be there.
[ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev libgmock-dev)
if [ ${#need[@]} -gt 0 ]; then
  if [ "$(id -u)" = 0 ]; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}"
  else
    echo "missing packages: ${need[*]} (run as root to install them)" >&2
    exit 1
  fi
fi

model=$(realpath "${1:-examples/mast.i}")
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target ulk -j "$(nproc)"

run=build/batch-run
mkdir -p "$run"
cp "$model" "$run/"
cd "$run"
BATCHRUN=1 ../bin/ulk "$(basename "$model")"
