#!/usr/bin/env bash
# Kills a saving game N times per save file (default 1000) with SIGKILL at random moments, and
# checks after each kill that every file still loads as the record before or after the save it
# was making, never as the defaults. Builds into build/ (or $VELMORA_BUILD_DIR) first; the files
# are written in a scratch folder, never the player's.
#   scripts/killed-saves.sh [N] [FILE...]     FILE: cacher.dat skillzers.dat preferences.txt
#                                                   leaderboards.json (all unless named)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VELMORA_BUILD_DIR:-$root/build}"
kills="${1:-1000}"
shift || true

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE="${VELMORA_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build "$build" --target velmora_killed_saves -j "${VELMORA_BUILD_JOBS:-$(nproc 2>/dev/null || echo 2)}" >/dev/null

# On the disk the player's folder is on, not in memory: fsync and rename must do their real work.
scratch="$(mktemp -d "$build/killed-saves.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
"$build/tests/velmora_killed_saves" "$scratch" "$kills" "$@"
