#!/usr/bin/env bash
# A fuzz campaign: builds the libFuzzer targets (clang, ASan, UBSan) in build-fuzz and runs each
# for SECONDS (default 600), JOBS at a time (default 2), growing a corpus in build-fuzz/corpus
# from the seeds in fuzz/corpus. Findings land in build-fuzz/artifacts/<target>/; each run's
# log in build-fuzz/logs/. FUZZ_FLAGS adds libFuzzer options (CI fixes the seed and the runs).
# Usage: scripts/fuzz_campaign.sh [seconds] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
secs=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(ulk staad sacs strucad rosap femap ini play)
jobs=${JOBS:-2}
build=${FUZZ_BUILD:-build-fuzz}

if [ -z "${SKIP_BUILD:-}" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DULK_SANITIZE=ON -DULK_FUZZ=ON \
    -DULK_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"
fi

# One target: its corpus (seeds first), its dictionary, a hang after 20 s of one input.
run_target() {
  local t=$1 corpus=$root/$build/corpus/$1 art=$root/$build/artifacts/$1/
  mkdir -p "$corpus" "$art" "$root/$build/logs"
  cp -n "$root"/fuzz/corpus/"$t"/* "$corpus"/ 2>/dev/null || true
  # Paths are absolute: the target works in a folder of its own.
  "$root/$build/fuzz/fuzz_$t" "$corpus" -dict="$root/fuzz/dict/$t.dict" \
    -artifact_prefix="$art" -max_total_time="$secs" -timeout=20 -rss_limit_mb=2048 \
    -max_len=16384 -close_fd_mask=1 -print_final_stats=1 ${FUZZ_FLAGS:-} >"$root/$build/logs/$t.log" 2>&1
}

status=0
running=0
for t in "${targets[@]}"; do
  run_target "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
for t in "${targets[@]}"; do
  echo "== $t: $(grep -E '^(#[0-9]+\s+DONE|stat::number_of_executed_units)' "$build/logs/$t.log" | tr '\n' ' ')"
  ls "$build/artifacts/$t" 2>/dev/null | sed 's/^/   finding: /'
done
exit $status
