#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan and UBSan; build-fuzz/ or $VELMORA_FUZZ_BUILD_DIR)
# and runs each from its seed corpus in fuzz/corpus/ for SECONDS (default 60).
#   VELMORA_FUZZ_JOBS   targets run side by side (default 2)
#   VELMORA_FUZZ_ONLY   a space-separated list of targets to run instead of all
#   VELMORA_FUZZ_RUNS   stop a target after this many executions if SECONDS have not passed
#   VELMORA_BUILD_JOBS  compile jobs (default: every core)
# What a run finds new is kept in the build folder (corpus/<target>/), never in the repository's
# seeds; a crash or a broken promise leaves its input as findings/<target>-crash-... and makes
# the script fail. Prints each target's executions.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VELMORA_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${1:-60}"
jobs="${VELMORA_FUZZ_JOBS:-2}"
runs="${VELMORA_FUZZ_RUNS:--1}"
targets=(${VELMORA_FUZZ_ONLY:-level_save skill_save preferences input_script sound_defs animations leaderboard replay})

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DVELMORA_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target velmora_fuzzers -j "${VELMORA_BUILD_JOBS:-$(nproc 2>/dev/null || echo 2)}" >/dev/null

# The leaderboard target writes its file in a scratch folder: in memory where there is one.
scratch="$(mktemp -d "$( [ -d /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")/velmora-fuzz.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$build/findings"

run_one() {
  local target="$1" corpus="$build/corpus/$1" log="$build/findings/$1.log"
  mkdir -p "$corpus"
  # The JSON readers get their words (the keys they look for) from a dictionary beside them.
  local dict=()
  if [ -f "$root/fuzz/$target.dict" ]; then dict=(-dict="$root/fuzz/$target.dict"); fi
  # The timeout catches a reader that takes far too long on some input, a finding like a crash.
  if TMPDIR="$scratch" "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -runs="$runs" -timeout=10 \
       -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/findings/$target-" "${dict[@]}" \
       "$corpus" "$root/fuzz/corpus/$target" >"$log" 2>&1; then
    local done took
    done="$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')"
    took="$(grep -o 'Done [0-9]* runs in [0-9]* second' "$log" | grep -o '[0-9]* second' || echo "${seconds} second")"
    echo "fuzz $target: $done executions in ${took}s, 0 crashes"
  else
    echo "fuzz $target: FAILED, see $log"
    grep -E 'broken promise|ERROR:|runtime error|Test unit written' "$log" | head -5 || true
    return 1
  fi
}

failed=0
running=0
for target in "${targets[@]}"; do
  run_one "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
