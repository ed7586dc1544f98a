#!/usr/bin/env bash
# Builds the page (scripts/build-web.sh) and the desktop game, then plays the page in headless
# Chromium against a local server: first frame, launch paths, saves across reloads, touch,
# phone views, pause, a lost WebGL context, pictures and dumps held against the desktop's.
# Screenshots go to build-web/test-shots/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
page="${VELMORA_WEB_BUILD_DIR:-$root/build-web}"
desk="${VELMORA_BUILD_DIR:-$root/build}"
"$root/scripts/build-web.sh"
if [ ! -x "$desk/velmora" ]; then "$root/scripts/build.sh"; fi
cmake --build "$desk" --target velmora -j "${VELMORA_WEB_JOBS:-6}" >/dev/null
cd "$root/web"
node test-web.mjs "$page" "$desk/velmora" "$page/test-shots"
