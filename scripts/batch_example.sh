#!/usr/bin/env bash
# Builds the program and runs an example model as a batch run in a folder of its own
# (build/batch-run); the program prints where the report and the log are.
# Usage: bash scripts/batch_example.sh [model.i]   (default examples/mast.i)
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/install_deps.sh
install_deps

model=$(realpath "${1:-examples/mast.i}")
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target ulk -j "$(nproc)"

run=build/batch-run
mkdir -p "$run"
cp "$model" "$run/"
cd "$run"
BATCHRUN=1 ../bin/ulk "$(basename "$model")"
