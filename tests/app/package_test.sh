#!/usr/bin/env bash
# The .deb as a player gets it: packed from this build, unpacked into a temporary root, and run from
# there headless with a fresh data folder. It must find its data and fonts in that root.
set -euo pipefail
build_dir=$1
if ! command -v dpkg-deb >/dev/null; then
  echo "SKIPPED: dpkg-deb is not installed, so the .deb cannot be unpacked (apt-get install dpkg)"
  exit 77
fi
tmp=$(mktemp -d /tmp/precinct-package-XXXXXX)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$tmp/pack" -D CPACK_OUTPUT_FILE_PREFIX="$tmp/out" \
  >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log"; fail "cpack could not make the package"; }
deb=$(ls "$tmp"/out/precinct_*.deb)
dpkg-deb -x "$deb" "$tmp/root"
root=$tmp/root/usr
for f in bin/precinct share/precinct/fonts/DejaVuSans.ttf share/precinct/fonts/DejaVuSans-Bold.ttf \
  share/precinct/fonts/LICENSE share/applications/precinct.desktop \
  share/icons/hicolor/256x256/apps/precinct.png share/man/man6/precinct.6.gz; do
  [ -s "$root/$f" ] || fail "the package has no $f"
done
if dpkg-deb -c "$deb" | grep -q timeserver; then fail "the time server is a developer tool, not packaged"; fi
dpkg-deb -f "$deb" Depends | grep -q libsdl2 || fail "the package does not declare its libraries"
# Opened at run time, so the linker's view of the binary does not show it.
dpkg-deb -f "$deb" Depends | grep -q libcurl || fail "the package does not declare libcurl"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$root/share/applications/precinct.desktop"; fi

run() {
  env -u PRECINCT_ASSET_DIR HOME="$tmp/home" XDG_CACHE_HOME="$tmp/cache" SDL_VIDEODRIVER=offscreen \
    SDL_AUDIODRIVER=dummy "$root/bin/precinct" --headless --seconds 3 --data-dir "$1" "${@:2}"
}
(cd "$tmp" && run "$tmp/data" --trace "$tmp/trace.jsonl") >"$tmp/run.log" 2>&1 ||
  { cat "$tmp/run.log"; fail "the unpacked game did not run"; }
[ -s "$tmp/data/prefs.sqlite" ] || fail "the fresh data folder holds no saved progress"
grep -q '"event":"exit"' "$tmp/trace.jsonl" || fail "the run did not end cleanly"

# Without the root's fonts it must stop, not fall back to the build or source tree's copies.
mv "$root/share/precinct/fonts" "$tmp/fonts-aside"
if (cd "$tmp" && run "$tmp/data2") >"$tmp/nofonts.log" 2>&1; then fail "ran without the package's fonts"; fi
grep -q "DejaVuSans.ttf\|data folder" "$tmp/nofonts.log" || { cat "$tmp/nofonts.log"; fail "no clear font error"; }
echo "package ok: $(basename "$deb")"
