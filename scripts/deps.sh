#!/usr/bin/env bash
# Installs the Debian packages Quillmere needs; only what is missing.
#   deps.sh play     what building and playing the game needs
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
)
# openssl: the TLS tests make their own self-signed certificates. SQLite and cpp-httplib: the
# analytics collector (servers/collector) and `quillmere-levels stats DB`; never the game.
DEVELOP=(libgtest-dev libgmock-dev googletest libbenchmark-dev libcpp-httplib-dev openssl libsqlite3-dev)

case "$mode" in
  play) PACKAGES=("${PLAY[@]}") ;;
  all) PACKAGES=("${PLAY[@]}" "${DEVELOP[@]}") ;;
  *) echo "deps.sh: unknown mode '$mode' (play or all)" >&2; exit 2 ;;
esac
if [ $list_only -eq 1 ]; then
  printf '%s\n' "${PACKAGES[@]}"
  [ "$mode" = all ] && echo "node npm"
  exit 0
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node.js and npm serve only the tests (the socket client's socket.io server), the benchmarks and
# the content tools, never the game; a Node.js from elsewhere (with its own npm) is fine, so look
# for the commands rather than Debian's packages.
if [ "$mode" = all ]; then
  if ! command -v node >/dev/null 2>&1; then missing+=(nodejs); fi
  if ! command -v npm >/dev/null 2>&1; then missing+=(npm); fi
fi
if [ ${#missing[@]} -eq 0 ]; then exit 0; fi
echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
