#!/usr/bin/env bash
# Formats the project's C++ sources with clang-format and the style in .clang-format.
#   format.sh [FILE...]          rewrites the files (all of src, tests, tools and bench when none given)
#   format.sh --check [FILE...]  changes nothing; lists the files that are not formatted, fails if any
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
check=0
if [ "${1:-}" = "--check" ]; then check=1; shift; fi
if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'tools/*.cpp' 'tools/*.h' 'bench/*.cpp' 'bench/*.h')
fi
command -v clang-format >/dev/null || { echo "format.sh: clang-format is not installed (apt-get install clang-format)" >&2; exit 2; }
if [ $check -eq 0 ]; then
  clang-format -i --style=file "${files[@]}"
  exit 0
fi
unformatted=0
for f in "${files[@]}"; do
  if ! clang-format --style=file --dry-run --Werror "$f" >/dev/null 2>&1; then echo "$f"; unformatted=$((unformatted + 1)); fi
done
if [ $unformatted -gt 0 ]; then echo "$unformatted file(s) differ from .clang-format (run scripts/format.sh)"; exit 1; fi
