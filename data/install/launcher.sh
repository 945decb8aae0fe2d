#!/bin/sh
# Starts the installed Brindlemoor. The game keeps everything relative to its
# working folder, so it runs from the player's own folder,
# $XDG_DATA_HOME/brindlemoor (~/.local/share/brindlemoor by default). There the
# program and its read-only data are links into the installation, renewed at
# every start; the settings and the level lists (the player's progress) are
# copies made the first time, and the saved game and logs are written there.
# After an upgrade the new level lists are merged into the player's, keeping
# every solved mark and the player's own lines. The folder is locked while the
# game runs: a second start says so and leaves. Arguments go to the game.
set -eu
prefix=$(dirname "$(dirname "$(readlink -f "$0")")")
program_dir="$prefix/lib/brindlemoor"
data_dir="$prefix/share/brindlemoor"
# Only absolute folders are used (a relative XDG_DATA_HOME is to be ignored);
# a HOME that is not one cannot say where the player's folder is.
case "${XDG_DATA_HOME:-}" in
  /*) player_dir="$XDG_DATA_HOME/brindlemoor" ;;
  *)
    case "${HOME:-}" in
      /*) player_dir="$HOME/.local/share/brindlemoor" ;;
      *)
        echo "brindlemoor: HOME is not an absolute folder; set HOME or XDG_DATA_HOME" >&2
        exit 1
        ;;
    esac
    ;;
esac

if [ ! -x "$program_dir/brindlemoor" ] || [ ! -f "$data_dir/game.dat" ]; then
  echo "brindlemoor: the game is not installed completely under $prefix" >&2
  exit 1
fi
mkdir -p -- "$player_dir/data"

# The lock: the player's folder itself, held on descriptor 9 until the game
# ends (the game inherits it; the programs it starts do not).
exec 9< "$player_dir"
if ! flock -n 9; then
  echo "brindlemoor: the game is already running (in $player_dir)" >&2
  exit 0
fi

ln -sfn -- "$program_dir/brindlemoor" "$player_dir/brindlemoor"
for item in game.dat icon.bmp music doc COPYING; do
  ln -sfn -- "$data_dir/$item" "$player_dir/$item"
done

if [ ! -e "$player_dir/game.cfg" ]; then
  settings=$(mktemp -- "$player_dir/game.cfg.XXXXXX")
  cat -- "$data_dir/game.cfg" > "$settings"
  chmod 644 -- "$settings"
  mv -f -- "$settings" "$player_dir/game.cfg"
fi
sh "$program_dir/merge_level_list.sh" --lists "$data_dir/data" "$player_dir/data" "$data_dir/renamed_levels.txt"

cd -- "$player_dir"
exec ./brindlemoor "$@"
