#!/usr/bin/env bash
# Checks the play command's promises on a scratch configuration:
# - the game configures with the test libraries unavailable,
# - building the game target alone builds the bonus-word dictionary,
# - the packages installed for play are only what play needs (Node.js is one: it runs the live
#   server the game talks to).
set -euo pipefail
source_dir="$1"
scratch="$2"
rm -rf "$scratch"
cmake -S "$source_dir" -B "$scratch" -G Ninja -DQUILL_TESTS=OFF -DQUILL_BENCHMARKS=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null
fail=0
targets="$(ninja -C "$scratch" -t targets all)"
commands="$(ninja -C "$scratch" -t commands quillmere)"
if grep -qE '^(test|bench)_' <<<"$targets"; then
  echo "test or benchmark targets exist with QUILL_TESTS=OFF and QUILL_BENCHMARKS=OFF"; fail=1
fi
if ! grep -q BuildDictionary.cmake <<<"$commands"; then
  echo "building the quillmere target does not build the dictionary"; fail=1
fi
play_packages="$(bash "$source_dir/scripts/deps.sh" --list play)"
for p in libgtest-dev libgmock-dev googletest libbenchmark-dev redis-server; do
  if grep -qx "$p" <<<"$play_packages"; then echo "deps.sh play installs $p"; fail=1; fi
done
rm -rf "$scratch"
exit $fail
