#!/usr/bin/env bash
# The soak: MINUTES of game time (default 120) of headless endless plays back to back with the
# competent player (--autoplay), restarted on each death, in the benchmark program. It prints
# resident memory, each template's peak pool instances and the allocations per frame at the
# start, the middle and the end of the run, and exits 1 when they differ: a template still
# growing after the start, allocations inside plays, or resident memory (taken each time the
# hero waits at home) apart by more than 48 KiB: the physics world is built again for every play,
# and its blocks are mapped as it takes them, so the figure moves by a few pages from one wait to
# the next (24 KiB back and forth over six hours). The player's leaderboard is full from the
# start, as a returning player's is.
#   scripts/soak.sh [MINUTES]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
minutes="${1:-120}"
build="${VELMORA_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE="${VELMORA_BUILD_TYPE:-RelWithDebInfo}" \
    -DVELMORA_BENCH=ON >/dev/null
cmake --build "$build" --target velmora_bench -j "${VELMORA_JOBS:-8}" >/dev/null
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
VELMORA_SOAK_MINUTES="$minutes" "$build/bench/velmora_bench" --benchmark_filter=Soak \
    --benchmark_counters_tabular=true | tee "$out"
rss() { grep -E "^  $1 " "$out" | sed -E 's/.*VmRSS ([0-9-]+) KiB waiting.*/\1/'; }
inplay() { grep -E "^  $1 " "$out" | sed -E 's/.*; ([0-9]+) in [0-9]+ frames inside plays.*/\1/'; }
start="$(rss start)" middle="$(rss middle)" end="$(rss end)"
status=0
if grep -q "GREW" "$out"; then echo "soak: a template's pool grew after the start"; status=1; fi
for w in start middle end; do
    if [ "$(inplay "$w")" != 0 ]; then echo "soak: allocations inside plays ($w)"; status=1; fi
done
low="$start" high="$start"
for kib in "$middle" "$end"; do
    [ -n "$kib" ] && [ "$kib" -lt "$low" ] && low="$kib"
    [ -n "$kib" ] && [ "$kib" -gt "$high" ] && high="$kib"
done
if [ -z "$start" ] || [ -z "$middle" ] || [ -z "$end" ] || [ "$low" -lt 0 ] ||
   [ $(( high - low )) -gt 48 ]; then
    echo "soak: VmRSS start $start, middle $middle, end $end KiB (tolerance 48 KiB)"; status=1
fi
[ "$status" = 0 ] && echo "soak: start, middle and end hold (VmRSS $start / $middle / $end KiB, within 48 KiB)"
exit "$status"
