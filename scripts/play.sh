#!/usr/bin/env bash
# Installs what Velmora needs, builds it and starts the game in a window.
# Extra arguments go to the game (for example --data-dir DIR or --log).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
exec "${VELMORA_BUILD_DIR:-$root/build}/velmora" "$@"
