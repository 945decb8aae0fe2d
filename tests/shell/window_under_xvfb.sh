#!/bin/bash
# Starts the game in a real X window under Xvfb, takes a screenshot through
# the script seam and checks that the window really opened.
set -euo pipefail
runtime="$1"
work="$(mktemp -d "$2/xvfb-XXXXXX")"
cp -a "$runtime/." "$work/"
rm -f "$work/game.cfg" "$work/stdout.txt"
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
