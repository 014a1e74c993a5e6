#!/usr/bin/env bash
# Installs the Debian packages Quillmere needs; only what is missing.
#   deps.sh play     what building and playing the game needs, with the live server it talks to
#   deps.sh [all]    that, and what the tests, benchmarks and content tools need (the default)
#   deps.sh --list MODE   prints the packages of MODE instead of installing them
set -euo pipefail
list_only=0
if [ "${1:-}" = "--list" ]; then list_only=1; shift; fi
mode="${1:-all}"

PLAY=(
  g++ cmake ninja-build pkg-config ccache
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  nlohmann-json3-dev libcurl4-openssl-dev libboost1.81-dev libssl-dev
  wamerican wamerican-small
  fonts-lato fonts-dejavu-core
  # the offline definitions index, built with the game (WordNet, with eSpeak NG's pronunciations)
  wordnet-base libespeak-ng-dev zlib1g-dev
)
# openssl: the TLS tests make their own self-signed certificates; dict-gcide: the word origins of
# the definitions service's index (the game's own copy has none); wrk: the service's benchmark;
# SQLite: the analytics collector (servers/collector) and `quillmere-levels stats DB`, never the game;
# xvfb: the idle-window benchmark runs the real window on a virtual display; libclang-rt-dev:
# clang's sanitizer and libFuzzer runtimes (only recommended by clang) for the sanitizer build.
DEVELOP=(libgtest-dev libgmock-dev googletest libbenchmark-dev libcpp-httplib-dev openssl redis-server
  dict-gcide wrk clang libclang-rt-dev clang-tidy clang-format appstream libsqlite3-dev xvfb)

case "$mode" in
  play) PACKAGES=("${PLAY[@]}") ;;
  all) PACKAGES=("${PLAY[@]}" "${DEVELOP[@]}") ;;
  *) echo "deps.sh: unknown mode '$mode' (play or all)" >&2; exit 2 ;;
esac
if [ $list_only -eq 1 ]; then
  printf '%s\n' "${PACKAGES[@]}"
  echo "node npm"
  exit 0
fi

apt_install() {
  echo "Installing: $*"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "$@"
}

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then apt_install "${missing[@]}"; fi

# Node.js and npm run the live game server the game talks to (and the benchmarks and content
# tools); a Node.js from elsewhere (with its own npm) is fine, so look for the commands rather
# than Debian's packages. The game plays offline without the server, so for play a failure here
# is a warning; the tests need it.
node_missing=()
if ! command -v node >/dev/null 2>&1; then node_missing+=(nodejs); fi
if ! command -v npm >/dev/null 2>&1; then node_missing+=(npm); fi
live="$(dirname "$0")/live-server.sh"
if [ "$mode" = play ]; then
  { [ ${#node_missing[@]} -eq 0 ] || apt_install "${node_missing[@]}"; } && bash "$live" deps ||
    echo "deps.sh: the live server could not be installed; the game will start offline" >&2
else
  if [ ${#node_missing[@]} -gt 0 ]; then apt_install "${node_missing[@]}"; fi
  bash "$live" deps
fi
