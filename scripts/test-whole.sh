#!/usr/bin/env bash
# Runs every test binary whole, shuffled and repeated, so a test that leans on state another
# one left behind (or on running first) fails here even when it passes alone under CTest.
# Run after a build: ./scripts/test-whole.sh [REPEATS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VELMORA_BUILD_DIR:-$root/build}"
repeats="${1:-3}"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
status=0
for bin in "$build"/tests/test_*; do
    [ -f "$bin" ] && [ -x "$bin" ] || continue
    if "$bin" --gtest_shuffle --gtest_repeat="$repeats" --gtest_brief=1 >"$build/$(basename "$bin").whole.log" 2>&1; then
        echo "test-whole: $(basename "$bin") passed ${repeats} shuffled runs"
    else
        echo "test-whole: $(basename "$bin") FAILED (log: $build/$(basename "$bin").whole.log)"
        grep -E '^\[  FAILED  \]|Note: Randomizing tests. orders with a seed' "$build/$(basename "$bin").whole.log" | head -20
        status=1
    fi
done
exit "$status"
