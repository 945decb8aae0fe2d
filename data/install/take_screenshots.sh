#!/bin/bash
# Renews the screenshots of the AppStream entry (data/install/screenshots/,
# published on the home page) from the game's own screens through its script
# seam: the main menu, a level in play and the level selection.
# Usage: data/install/take_screenshots.sh [BUILD_DIR]   (default build, as ./play makes it; needs python3)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-$here/../../build}" && pwd)"
out="$here/screenshots"
work="$(mktemp -d /tmp/screenshots.XXXXXX)"
trap 'rm -rf "$work"' EXIT
cp -a "$build/runtime/." "$work/"
rm -f "$work/game.cfg" "$work/data/save.dat"  # the settings of a new player, without intro

# Runs one script in the copy; extra arguments go to the game.
shoot() {
  local script="$1"
  shift
  printf '%b' "$script" > "$work/script.txt"
  (cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null \
     ./brindlemoor --script script.txt "$@" > /dev/null 2>&1)
}

# The level in play, from the source tree (a missing one would leave the game
# on its main menu): ice, a teleporter and the mark on its target.
level="$here/../level/medium/slide_port.dat"
[ -f "$level" ] || { echo "take_screenshots: no $level" >&2; exit 1; }
cp "$level" "$work/level.dat"
shoot 'at 1500 screenshot main-menu.bmp\nat 1600 quit\n'
shoot 'at 400 tap return\nat 800 tap return\nat 1600 screenshot level-selection.bmp\nat 1700 quit\n'
shoot 'at 100 tap return\nat 400 press right\nat 800 release right\nat 2500 screenshot level.bmp\nat 2600 quit\n' \
  --level level.dat
mkdir -p "$out"
for shot in main-menu level-selection level; do
  python3 "$here/../../tools/artgen/bmp2png.py" "$work/$shot.bmp" "$out/$shot.png"  # compressed, unlike bmp2png
done
echo "screenshots written to $out"
