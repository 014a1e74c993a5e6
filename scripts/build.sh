#!/usr/bin/env bash
# Configures and builds into build/ (set BUILD_DIR to use another folder).
#   build.sh [--play] [cmake --build arguments...]
# --play installs and configures only what the game needs (no tests, no benchmarks) when the
# build folder is new; a folder already set up for the tests keeps them. QUILL_WERROR=ON in the
# environment turns warnings into errors (the test command does); QUILL_DEBUG_INFO=OFF builds
# without debug information (CI, where nobody debugs the binaries: an eighth of the compile and
# half the linking).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
options=()
if [ "${1:-}" = "--play" ]; then
  shift
  bash "$root/scripts/deps.sh" play
  if [ ! -f "$build/CMakeCache.txt" ]; then options=(-DQUILL_TESTS=OFF -DQUILL_BENCHMARKS=OFF); fi
else
  bash "$root/scripts/deps.sh" all
  options=(-DQUILL_TESTS=ON -DQUILL_BENCHMARKS=ON)
fi
if [ -n "${QUILL_WERROR:-}" ]; then options+=(-DQUILL_WERROR="$QUILL_WERROR"); fi
if [ "${QUILL_DEBUG_INFO:-ON}" = "OFF" ]; then flags="-O2 -DNDEBUG"; else flags="-O2 -g -DNDEBUG"; fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$flags" \
  "${options[@]}" >/dev/null
cmake --build "$build" --parallel "$(nproc)" "$@"
