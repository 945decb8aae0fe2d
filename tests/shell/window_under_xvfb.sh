#!/bin/bash
# Starts the game in a real X window under Xvfb, takes a screenshot through
# the script seam and checks that the window really opened. The folder it
# runs in links the runtime's read-only parts and is removed when all went well.
set -euo pipefail
runtime="$1"
work="$(mktemp -d "$2/xvfb-XXXXXX")"
cp -a "$runtime/data" "$work/"
rm -f "$work/data/save.dat"
ln "$runtime/brindlemoor" "$work/" 2> /dev/null || cp -a "$runtime/brindlemoor" "$work/"
for item in game.dat icon.bmp music doc; do
  [ -e "$runtime/$item" ] && ln -s "$runtime/$item" "$work/$item"
done
cd "$work"
printf 'at 600 screenshot shot.bmp\nat 700 quit\n' > script.txt
unset SDL_VIDEODRIVER
# xvfb-run's choice of a free display can race with another X server starting
# at the same moment; try again on a different display when that happens.
for display in 0 1 2; do
  xvfb-run -n $((170 + RANDOM % 600)) -s "-screen 0 1024x768x24" ./brindlemoor --script script.txt || true
  grep -q "VIDEO_DRIVER: x11" stdout.txt && break
done
grep -q "VIDEO_DRIVER: x11" stdout.txt
grep -q "Quiting....." stdout.txt
test -s shot.bmp
echo "window opened under Xvfb"
cd / && rm -rf "$work"
