#!/bin/sh
# Starts the installed Brindlemoor. The game keeps everything relative to its
# working folder, so it runs from the player's own folder,
# $XDG_DATA_HOME/brindlemoor (~/.local/share/brindlemoor by default). There the
# program and its read-only data are links into the installation, renewed at
# every start; the settings and the level lists (the player's progress) are
# copies made the first time, and the saved game and logs are written there.
# After an upgrade the new level lists are merged into the player's, keeping
# every solved mark. Arguments go to the game.
set -eu
prefix=$(dirname "$(dirname "$(readlink -f "$0")")")
program_dir="$prefix/lib/brindlemoor"
data_dir="$prefix/share/brindlemoor"
case "${XDG_DATA_HOME:-}" in
  /*) player_dir="$XDG_DATA_HOME/brindlemoor" ;;
  *) player_dir="$HOME/.local/share/brindlemoor" ;;  # unset, or not absolute and so to be ignored
esac

if [ ! -x "$program_dir/brindlemoor" ] || [ ! -f "$data_dir/game.dat" ]; then
  echo "brindlemoor: the game is not installed completely under $prefix" >&2
  exit 1
fi
mkdir -p "$player_dir/data"

ln -sfn "$program_dir/brindlemoor" "$player_dir/brindlemoor"
for item in game.dat icon.bmp music doc COPYING; do
  ln -sfn "$data_dir/$item" "$player_dir/$item"
done

if [ ! -e "$player_dir/game.cfg" ]; then
  cp "$data_dir/game.cfg" "$player_dir/game.cfg.tmp"
  mv -f "$player_dir/game.cfg.tmp" "$player_dir/game.cfg"
fi
for list in "$data_dir"/data/levels_*.txt; do
  [ -f "$list" ] || continue
  sh "$program_dir/merge_level_list.sh" "$list" "$player_dir/data/${list##*/}"
done

cd "$player_dir"
exec ./brindlemoor "$@"
