#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy) on the project's own sources, src/ and tools/, using
# the build folder's compile_commands.json; fails on any finding.
#   tidy.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-${BUILD_DIR:-$root/build}}"
[ -f "$build/compile_commands.json" ] || { echo "tidy.sh: no $build/compile_commands.json (build first)" >&2; exit 2; }
command -v run-clang-tidy >/dev/null || { echo "tidy.sh: run-clang-tidy is not installed (apt-get install clang-tidy)" >&2; exit 2; }
mapfile -t files < <(cd "$root" && git ls-files 'src/*.cpp' 'tools/*.cpp')
# A file list as one pattern of whole paths (run-clang-tidy matches a regular expression).
pattern="^$root/($(printf '%s|' "${files[@]}" | sed 's/[.+]/\\&/g; s/|$//'))\$"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
# The build adds GCC's own warning flags, which clang-tidy's clang need not know.
status=0
run-clang-tidy -quiet -p "$build" -j "$(nproc)" -extra-arg=-Wno-unknown-warning-option "$pattern" >"$log" 2>&1 || status=$?
sed "s/\x1b\[[0-9;]*m//g" "$log" | grep -E "(warning|error): " | sort -u || true
if [ $status -ne 0 ]; then echo "tidy.sh: clang-tidy reported findings"; exit 1; fi
echo "tidy.sh: no findings in ${#files[@]} files"
