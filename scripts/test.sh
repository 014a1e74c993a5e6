#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the full game with warnings as errors,
# then the null configuration (no SDL: engine, game logic, headless driver and their tests), then
# clang-tidy on the project's sources and a check that they keep the one clang-format style.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
null_build="${NULL_BUILD_DIR:-$build-null}"
QUILL_WERROR=ON bash "$root/scripts/build.sh"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
(cd "$build" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600)

cmake -S "$root" -B "$null_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILL_SDL=OFF -DQUILL_TESTS=ON \
  -DQUILL_BENCHMARKS=OFF -DQUILL_WERROR=ON >/dev/null
cmake --build "$null_build" --parallel "$(nproc)"
(cd "$null_build" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600)

bash "$root/scripts/tidy.sh" "$build"
bash "$root/scripts/format.sh" --check
