#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test, in phases:
#   gcc       the full game with warnings as errors, and every test
#   null      the null configuration (no SDL: engine, game logic, headless driver and their tests)
#   sanitize  clang with AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer: every test
#   fuzz      on that build, each fuzz target for FUZZ_SECONDS (default 20), all at once, from its
#             saved inputs
#   tidy      clang-tidy on the project's sources
#   format    the check that they keep the one clang-format style
# QUILL_PHASES (default all of them, in that order) picks phases, e.g. QUILL_PHASES="sanitize".
# Each phase's wall-clock and CPU time (its processes' user and system time) is listed at the end.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
null_build="${NULL_BUILD_DIR:-$build-null}"
sanitize_build="${SANITIZE_BUILD_DIR:-$build-sanitize}"
fuzz_seconds="${FUZZ_SECONDS:-20}"
phases="${QUILL_PHASES:-gcc null sanitize fuzz tidy format}"
jobs="$(nproc)"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

phase_gcc() {
  QUILL_WERROR=ON bash "$root/scripts/build.sh"
  (cd "$build" && ctest --output-on-failure --parallel "$jobs" --timeout 600)
}

# clang, unoptimised and without debug information: the quickest compile (a third quicker than
# gcc's), its tests are quick anyway, and the code meets a second compiler's warnings.
phase_null() {
  bash "$root/scripts/deps.sh" all
  cmake -S "$root" -B "$null_build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DQUILL_SDL=OFF \
    -DQUILL_TESTS=ON \
    -DQUILL_BENCHMARKS=OFF -DQUILL_WERROR=ON >/dev/null
  cmake --build "$null_build" --parallel "$jobs"
  (cd "$null_build" && ctest --output-on-failure --parallel "$jobs" --timeout 600)
}

# One clang build serves both the sanitizer and the fuzz phase: the libraries carry the
# sanitizers and libFuzzer's coverage hooks, the tests run on them, and the fuzz targets link
# libFuzzer itself. -O1 with assertions on: unoptimised, the sanitized scene tests cost about
# six times the CPU, far more than the optimiser's share of the compile. Line tables are all the
# sanitizers' reports need, and full debug information would double the compile.
build_sanitize() {
  bash "$root/scripts/deps.sh" all
  cmake -S "$root" -B "$sanitize_build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only" -DQUILL_TESTS=ON -DQUILL_BENCHMARKS=OFF -DQUILL_FUZZERS=ON \
    -DQUILL_SANITIZERS=address,undefined >/dev/null
  cmake --build "$sanitize_build" --parallel "$jobs"
}

phase_sanitize() {
  build_sanitize
  (cd "$sanitize_build" &&
    # The kill test starts the game dozens of times, several times slower under the sanitizers;
    # its full count runs in the gcc phase.
    QUILL_KILL_COUNT=8 \
    LSAN_OPTIONS="suppressions=$root/tests/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      ctest --output-on-failure --parallel "$jobs" --timeout 900)
}

# Each target fuzzes from its saved inputs into a scratch corpus in the build folder (new inputs
# stay out of the source tree); a crash leaves its input there as fuzz/NAME-crash-...
phase_fuzz() {
  build_sanitize
  local out="$sanitize_build/fuzz"
  rm -rf "$out"
  mkdir -p "$out"
  find "$root/tests/fuzz" -maxdepth 1 -name '*_fuzz.cpp' -printf '%f\n' | sed 's/_fuzz\.cpp$//' | sort |
    xargs -P "$jobs" -I{} bash -c '
      name="$1" out="$2" root="$3" seconds="$4"
      mkdir -p "$out/corpus-$name"
      if "$out/../fuzz_$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$out/$name-" "$out/corpus-$name" "$root/tests/fuzz/corpus/$name" >"$out/$name.log" 2>&1; then
        echo "fuzz $name: $(grep -m1 -o "stat::number_of_executed_units: *[0-9]*" "$out/$name.log" | grep -o "[0-9]*$") runs"
      else
        echo "fuzz $name FAILED (the input is in $out; its log follows)"
        tail -n 60 "$out/$name.log"
        exit 1
      fi' _ {} "$out" "$root" "$fuzz_seconds"
}

phase_tidy() { bash "$root/scripts/tidy.sh" "$build"; }
phase_format() { bash "$root/scripts/format.sh" --check; }

# Sets cpu to the CPU time of every finished child process of this shell so far, in seconds
# (`times` must run in this shell: a subshell has its own count).
times_file="$(mktemp)"
trap 'rm -f "$times_file"' EXIT
children_cpu() {
  times >"$times_file"
  cpu="$(awk 'NR == 2 { split($1, u, "m"); split($2, s, "m"); printf "%.1f", u[1] * 60 + u[2] + s[1] * 60 + s[2] }' \
    "$times_file")"
}

report=()
for phase in $phases; do
  declare -F "phase_$phase" >/dev/null || { echo "test.sh: unknown phase '$phase'" >&2; exit 2; }
  echo "==== $phase"
  start_wall="$(date +%s)"
  children_cpu
  start_cpu="$cpu"
  "phase_$phase"
  children_cpu
  report+=("$(awk -v p="$phase" -v w="$(($(date +%s) - start_wall))" -v a="$start_cpu" -v b="$cpu" \
    'BEGIN { printf "%-9s %6.1f wall-min %6.1f CPU-min", p, w / 60, (b - a) / 60 }')")
done
echo "==== time per phase ($jobs cores)"
printf '%s\n' "${report[@]}"
