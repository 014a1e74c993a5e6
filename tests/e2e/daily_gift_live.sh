#!/usr/bin/env bash
# A new player and the real live server: the daily gift is invited a moment after the home
# screen shows, the player claims it, the server records the claim, and the next start is not
# invited again.
set -euo pipefail
root="$1"
game="$2"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

node "$root/servers/live/src/main.js" --port 0 --data "$work/devices.json" --invite-delay-ms 200 >"$work/server.log" 2>&1 &
server_pid=$!
port=""
for _ in $(seq 100); do
  port="$(sed -n 's|.*listening on http://127\.0\.0\.1:\([0-9]*\).*|\1|p' "$work/server.log" | head -1)"
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || fail "the live server did not start: $(cat "$work/server.log")"
url="http://127.0.0.1:$port/socket.io/"

play() {  # play SCRIPT: runs the headless game online, prints its state lines
  printf '%b' "$1" | SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
    "$game" --headless --content "$root/content" --data-dir "$work/data" --live-server "$url" --script - 2>/dev/null
}

first="$(play 'sleep 3\nstate\ntap DailyCollectButton\nwait 2\nsleep 1\nstate\nquit\n')"
invited="$(sed -n 1p <<<"$first")"
claimed="$(sed -n 2p <<<"$first")"
grep -q '"popups":\[[^]]*"daily_reward"' <<<"$invited" || fail "the gift did not open: $invited"
grep -q '"live":"connected"' <<<"$invited" || fail "not connected: $invited"
device="$(sed -n 's/.*"deviceId":"\([^"]*\)".*/\1/p' <<<"$invited")"
[ -n "$device" ] || fail "no device id in: $invited"
next="$(sed -n 's/.*"nextDaily":\([0-9]*\).*/\1/p' <<<"$claimed")"
now="$(date +%s)"
[ -n "$next" ] && [ "$next" -ge $((now + 86400 - 30)) ] && [ "$next" -le $((now + 86400)) ] ||
  fail "NextDaily is not a day after the claim: $claimed"

# The server holds the claim for that device (it writes a claim at once).
for _ in $(seq 50); do
  grep -q "\"$device\"" "$work/devices.json" 2>/dev/null && break
  sleep 0.1
done
node -e '
  const devices = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
  const text = JSON.stringify(devices);
  const record = (devices.devices || devices)[process.argv[2]];
  if (!record || !record.lastDaily) { console.log("no claim recorded: " + text); process.exit(1); }
' "$work/devices.json" "$device" || fail "the server did not record the claim"
claims="$(grep -c 'claimed its daily reward' "$work/server.log" || true)"
[ "$claims" -eq 1 ] || fail "the server saw $claims claims, not one: $(cat "$work/server.log")"

second="$(play 'sleep 3\nstate\nquit\n')"
grep -q '"daily_reward"' <<<"$second" && fail "invited again the same day: $second"
grep -q '"live":"connected"' <<<"$second" || fail "second start not connected: $second"
echo "ok: invited, claimed by $device, not invited again"
