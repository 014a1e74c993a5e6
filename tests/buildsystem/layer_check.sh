#!/usr/bin/env bash
# Runs the layer check on the real sources (no faults) and on a scratch tree with one fault of
# each kind (each reported, and the allowed uses not).
set -euo pipefail
source_dir="$1"
scratch="$2"
check="$source_dir/cmake/CheckLayers.cmake"
cmake -DSOURCE_DIR="$source_dir" -P "$check"

rm -rf "$scratch"
put() { mkdir -p "$(dirname "$scratch/src/$1")"; printf '%b\n' "$2" >"$scratch/src/$1"; }
put platform/Up.cpp '#include "game/GameController.h"'
put platform/ToNet.cpp '#include "platform/net/MainThreadQueue.h"'
put support/Up.cpp '#include "shell/Popup.h"'
put game/Up.cpp '#include "app/Theme.h"\n#include <SDL.h>'
put shell/Os.cpp '#include <unistd.h>\nstd::ifstream in;'
put platform/net/Files.cpp '#include <fstream>'
put elsewhere/New.cpp '// a folder nobody placed'
put platform/sdl/Fine.cpp '#include <SDL.h>\n#include "platform/os/Files.h"\n#include "platform/Log.h"'
put platform/os/Fine.cpp '#include <unistd.h>\n#include <sys/stat.h>'
put app/Fine.cpp '#include "platform/sdl/Window.h"\n#include "game/GameController.h"'
set +e
out="$(cmake -DSOURCE_DIR="$scratch" -P "$check" 2>&1)"
code=$?
set -e
fail=0
[ $code -ne 0 ] || { echo "the check passed a tree with faults"; fail=1; }
for expected in "src/platform/Up.cpp: platform may not include game/GameController.h" \
                "src/platform/ToNet.cpp: platform may not include platform/net/MainThreadQueue.h" \
                "src/support/Up.cpp: support may not include shell/Popup.h" \
                "src/game/Up.cpp: game may not include app/Theme.h" \
                "src/game/Up.cpp: SDL (<SDL.h>) outside src/platform/sdl" \
                "src/shell/Os.cpp: operating-system header <unistd.h> outside src/platform/os" \
                "src/shell/Os.cpp: file streams outside src/platform/os" \
                "src/platform/net/Files.cpp: operating-system header <fstream> outside src/platform/os" \
                "src/elsewhere/New.cpp: its folder is not in the layer table"; do
  grep -qF "$expected" <<<"$out" || { echo "not reported: $expected"; fail=1; }
done
if grep -q "Fine.cpp" <<<"$out"; then echo "an allowed use was reported:"; grep "Fine.cpp" <<<"$out"; fail=1; fi
rm -rf "$scratch"
exit $fail
