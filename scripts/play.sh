#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game; arguments go to the game.
# The local live game server is started in the background unless one already answers on its port
# (QUILLMERE_LIVE_PORT, default 52300) and stopped again when the game ends; without Node.js the
# game starts offline. Passing --offline or --live-server URL leaves the local server alone.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
live="$root/scripts/live-server.sh"
port="${QUILLMERE_LIVE_PORT:-52300}"
bash "$root/scripts/build.sh" --play --target quillmere

game_args=()
own_server=1
for a in "$@"; do
  case "$a" in --offline|--live-server) own_server=0 ;; esac
done
if [ $own_server -eq 1 ]; then
  if bash "$live" status --port "$port" >/dev/null; then
    echo "Using the live server already running on port $port"
  elif bash "$live" start --port "$port"; then
    trap 'bash "$live" stop --port "$port" >/dev/null' EXIT
  else
    echo "The live server is not available: the game starts offline"
    game_args+=(--offline)
  fi
  if [ "$port" != 52300 ] && [ ${#game_args[@]} -eq 0 ]; then
    game_args+=(--live-server "http://127.0.0.1:$port/socket.io/")
  fi
fi
"$build/quillmere" --content "$root/content" "${game_args[@]}" "$@"
