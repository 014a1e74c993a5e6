#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game; arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
bash "$root/scripts/build.sh" --play --target quillmere
exec "$build/quillmere" --content "$root/content" "$@"
