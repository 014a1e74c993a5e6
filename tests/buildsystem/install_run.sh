#!/usr/bin/env bash
# Installs the built game into a scratch prefix away from the source tree and plays it headless:
# the installed binary must find its content and dictionary beside itself, with no path from the
# build compiled in, and the desktop files must be in their XDG places.
set -euo pipefail
build="$1"
prefix="$(mktemp -d /tmp/quill-install-XXXXXX)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
fail=0
for f in bin/quillmere share/quillmere/words.txt share/quillmere/content/catalogue.json \
         share/applications/io.quillmere.Quillmere.desktop \
         share/icons/hicolor/scalable/apps/io.quillmere.Quillmere.svg \
         share/metainfo/io.quillmere.Quillmere.metainfo.xml; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; fail=1; }
done
if command -v appstreamcli >/dev/null 2>&1; then
  appstreamcli validate --no-net --explain "$prefix/share/metainfo/io.quillmere.Quillmere.metainfo.xml" >/dev/null ||
    { echo "the AppStream metadata does not validate"; fail=1; }
fi
out="$(cd "$prefix" && printf 'state\nquit\n' | SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  "$prefix/bin/quillmere" --headless --offline --data-dir "$prefix/data" --script - 2>&1)" || { echo "the installed game failed: $out"; fail=1; }
grep -q '"screen"' <<<"$out" || { echo "no state line from the installed game: $out"; fail=1; }
if grep -qi 'dictionary\|word file' <<<"$out"; then echo "the installed game did not find its dictionary: $out"; fail=1; fi
exit $fail
