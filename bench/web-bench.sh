#!/usr/bin/env bash
# The page's figures: wasm size raw and gzipped, the first frame after the page load, and a
# scripted minute of endless play's frame work and frame gaps in headless Chromium (software
# WebGL), at 1280x720 and at the desktop benchmarks' 1600x900. Builds the page first.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# A page of its own, which also counts every call into its heap.
page="${VELMORA_WEB_BENCH_DIR:-$root/build-web-bench}"
VELMORA_WEB_BUILD_DIR="$page" "$root/scripts/build-web.sh" -DVELMORA_COUNT_ALLOCATIONS=ON >/dev/null
cd "$root/web"
node bench-web.mjs "$page" "$@"
