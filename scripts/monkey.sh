#!/usr/bin/env bash
# Monkey play under the sanitizers: seeded careless players from launch, through the menus,
# the tutorial, levels and the endless mode, each checking every frame what must always hold.
#   scripts/monkey.sh [FRAMES] [SEED...]     (defaults: 1000000 frames, seeds 1 2 3 4)
# A breach ends that seed's run with status 3 and prints the seed and the frame; replay it
# with: build-asan/velmora --headless --mute --frames F --seed S --monkey S
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
frames="${1:-1000000}"
shift || true
seeds=("$@")
[ ${#seeds[@]} -eq 0 ] && seeds=(1 2 3 4)
build="${VELMORA_ASAN_DIR:-$root/build-asan}"
VELMORA_BUILD_DIR="$build" VELMORA_BUILD_TYPE=Debug "$root/scripts/build.sh" \
    -DVELMORA_SANITIZE=ON -DVELMORA_BENCH=OFF >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
pids=()
for seed in "${seeds[@]}"; do
    mkdir -p "$work/$seed"
    ( start=$(date +%s)
      status=0
      "$build/velmora" --headless --mute --frames "$frames" --seed "$seed" --monkey "$seed" \
          --data-dir "$work/$seed" >"$work/$seed.log" 2>&1 || status=$?
      echo "monkey: seed $seed, $frames frames: exit $status in $(( $(date +%s) - start )) s" \
          >>"$work/$seed.log"
      exit "$status" ) &
    pids+=($!)
done
failed=0
for i in "${!pids[@]}"; do
    wait "${pids[$i]}" || failed=1
    grep -E "monkey|ERROR|runtime error" "$work/${seeds[$i]}.log" | tail -5 || true
done
exit "$failed"
