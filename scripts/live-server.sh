#!/usr/bin/env bash
# Runs the local live game server (servers/live) in the background.
#   live-server.sh deps                     installs its npm packages (npm ci) when the lock file changed
#   live-server.sh start [--port N] [ARGS]  starts it unless one already answers on the port; ARGS go to the server
#   live-server.sh stop [--port N]          stops the server this script started on the port
#   live-server.sh status [--port N]        exit 0 when a live server answers /healthz on the port
# The port defaults to QUILLMERE_LIVE_PORT or 52300. The process id and the log are kept in
# QUILLMERE_LIVE_RUN_DIR (default servers/live/run/) as live-PORT.pid and live-PORT.log.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
server="$root/servers/live"
run_dir="${QUILLMERE_LIVE_RUN_DIR:-$server/run}"
command="${1:-}"
[ $# -gt 0 ] && shift
port="${QUILLMERE_LIVE_PORT:-52300}"
if [ "${1:-}" = "--port" ]; then
  port="${2:?--port needs a number}"
  shift 2
fi
case "$port" in ''|*[!0-9]*) echo "live-server.sh: the port must be a number, not '$port'" >&2; exit 2 ;; esac
pid_file="$run_dir/live-$port.pid"
log_file="$run_dir/live-$port.log"

# GET /healthz on the loopback port with bash alone (no curl needed); true on a 200 answer.
healthy() {
  local status
  status="$(timeout 2 bash -c '
    exec 3<>"/dev/tcp/127.0.0.1/$1" || exit 1
    printf "GET /healthz HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n" >&3
    head -n 1 <&3' _ "$port" 2>/dev/null)" || return 1
  [[ "$status" == "HTTP/1."?" 200"* ]]
}

# The process in the pid file, if it is still our server.
our_pid() {
  [ -f "$pid_file" ] || return 1
  local pid
  pid="$(cat "$pid_file")"
  [[ "$pid" =~ ^[0-9]+$ ]] || return 1
  tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q "$server/src/main.js" || return 1
  echo "$pid"
}

deps() {
  if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
    echo "live-server.sh: Node.js and npm are needed (scripts/deps.sh installs them)" >&2
    return 1
  fi
  local stamp="$server/node_modules/.installed-lock" want
  want="$(sha256sum "$server/package-lock.json" | cut -d' ' -f1)"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ]; then return 0; fi
  echo "Installing the live server's npm packages (npm ci in servers/live)"
  (cd "$server" && npm ci --no-audit --no-fund --loglevel=error)
  echo "$want" >"$stamp"
}

start() {
  if healthy; then
    echo "A live server already answers on port $port"
    return 0
  fi
  if ! command -v node >/dev/null 2>&1 || [ ! -d "$server/node_modules/socket.io" ]; then
    echo "live-server.sh: the live server is not installed (Node.js and 'live-server.sh deps' are needed)" >&2
    return 1
  fi
  mkdir -p "$run_dir"
  # Its own session, so a Ctrl+C meant for the game does not reach it; stop ends it.
  setsid node "$server/src/main.js" --port "$port" "$@" >>"$log_file" 2>&1 </dev/null &
  echo $! >"$pid_file"
  for _ in $(seq 100); do
    if healthy; then
      echo "Live server started on port $port (log: $log_file)"
      return 0
    fi
    if ! our_pid >/dev/null; then break; fi
    sleep 0.1
  done
  echo "live-server.sh: the live server did not start; the end of its log:" >&2
  tail -n 5 "$log_file" >&2 || true
  stop >/dev/null 2>&1 || true
  return 1
}

stop() {
  local pid
  if ! pid="$(our_pid)"; then
    rm -f "$pid_file"
    echo "No live server of ours runs on port $port"
    return 0
  fi
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "live-server.sh: the live server did not stop within 10 s; killing it" >&2
    kill -KILL "$pid" 2>/dev/null || true
  fi
  rm -f "$pid_file"
  echo "Live server on port $port stopped"
}

case "$command" in
  deps) deps ;;
  start) start "$@" ;;
  stop) stop ;;
  status) if healthy; then echo "A live server answers on port $port"; else echo "No live server answers on port $port"; exit 1; fi ;;
  *) sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
esac
