#!/bin/sh
# Places level lists next to the game without losing the player's progress
# or their own lines. Each list is written anew:
#   - the shipped levels, in the shipped order, each with the mark the
#     player's list has for it, or else the mark another of the player's
#     lists has for it (a level moved to another pack); a new player's list
#     is the shipped one;
#   - a level renamed since (RENAMED_LEVELS, written by the build from
#     data/levelpacks/renames.txt: "OLD_PATH NEW_PATH OLD_CHECK NEW_CHECK")
#     takes the mark of its old line, a solved mark rewritten for its new
#     title; a level neither shipped nor renamed any more is dropped, so a
#     replaced level (always under a new path) starts unsolved;
#   - the player's own lines (a level not shipped whose file lies in the
#     game's folder) keep their marks and their place: after the shipped line
#     they followed, or before END when that line is gone.
# The result goes to a fresh temporary file beside the list, which takes the
# list's mode, and is renamed over it. The build and the installed game's
# launcher both place their lists with this script.
# Usage: merge_level_list.sh --lists NEW_FOLDER PLAYERS_FOLDER [RENAMED_LEVELS]
#          every levels_*.txt of NEW_FOLDER into PLAYERS_FOLDER
#        merge_level_list.sh NEW_LIST PLAYERS_LIST [RENAMED_LEVELS [MARKS]]
#          one list; MARKS holds the lines of the player's other lists
set -eu

usage() {
  echo "usage: merge_level_list.sh --lists NEW_FOLDER PLAYERS_FOLDER [RENAMED_LEVELS]" >&2
  echo "       merge_level_list.sh NEW_LIST PLAYERS_LIST [RENAMED_LEVELS [MARKS]]" >&2
  exit 2
}

# Every list of the folder, each with the marks of all the player's lists as
# they were before any of them was rewritten.
merge_lists() {
  new_folder="$1"
  players_folder="$2"
  renamed="${3:-/dev/null}"
  mkdir -p -- "$players_folder"
  marks=$(mktemp -- "$players_folder/marks.XXXXXX")
  for list in "$players_folder"/levels_*.txt; do
    if [ -f "$list" ]; then cat -- "$list"; fi
  done > "$marks"
  status=0
  for list in "$new_folder"/levels_*.txt; do
    [ -f "$list" ] || continue
    sh "$0" "$list" "$players_folder/${list##*/}" "$renamed" "$marks" || status=1
  done
  rm -f -- "$marks"
  return "$status"
}

merge_list() {
  source="$1"
  target="$2"
  renamed="${3:-/dev/null}"
  marks="${4:-/dev/null}"
  if [ ! -f "$source" ] || [ ! -r "$source" ]; then
    echo "merge_level_list.sh: cannot read $source" >&2
    exit 1
  fi
  [ -f "$renamed" ] || renamed=/dev/null
  [ -f "$marks" ] || marks=/dev/null
  folder=$(dirname -- "$target")
  mkdir -p -- "$folder"
  # Level paths in a list are relative to the game's folder, the list's parent.
  game_folder=$(dirname -- "$folder")

  temporary=$(mktemp -- "$target.XXXXXX")
  own_levels=$(mktemp -- "$target.XXXXXX")
  trap 'rm -f -- "$temporary" "$own_levels"' EXIT

  # A new player (or a new pack) has no list yet: only marks from other lists.
  players="$target"
  [ -e "$target" ] || players=/dev/null

  # The player's own levels: paths in the player's list whose file is there.
  awk '/^END/ { exit } $1 ~ /^-?[0-9]+$/ && NF >= 2 { print $2 }' "$players" | while read -r path; do
    case "$path" in
      /*) file="$path" ;;
      *) file="$game_folder/$path" ;;
    esac
    if [ -f "$file" ]; then printf '%s\n' "$path"; fi
  done > "$own_levels"

  # A level line starts with its check number and the level's path; reading
  # stops at the line that starts with END (the marks are whole lists, read
  # to their ends).
  awk '
    # The mark a line of the player carries to the level at path: a solved
    # mark of a renamed level is rewritten for its new title.
    function carried(from, path, check) {
      if (renamedTo[from] == path && check == oldCheck[from]) return newCheck[from]
      return check
    }
    function keep(path, check) {
      if (!(path in kept) || kept[path] == 0) kept[path] = check
    }
    function remember(path, check) {
      if (check != 0 && !(path in other)) other[path] = check
    }
    part != reading { reading = part; ended = 0 }
    part == "renamed" { if (NF >= 4) { renamedTo[$1] = $2; oldCheck[$1] = $3; newCheck[$1] = $4 }; next }
    part == "own" { own[$0] = 1; next }
    $1 !~ /^-?[0-9]+$/ || NF < 2 { if (/^END/) ended = 1; next }
    part == "marks" {
      remember($2, $1)
      if ($2 in renamedTo) remember(renamedTo[$2], carried($2, renamedTo[$2], $1))
      next
    }
    ended { next }
    part == "shipped" { shipped[++count] = $2; mark[$2] = $1; next }
    ($2 in mark) { keep($2, carried($2, $2, $1)); anchor = $2; next }
    ($2 in renamedTo) && (renamedTo[$2] in mark) {
      keep(renamedTo[$2], carried($2, renamedTo[$2], $1)); anchor = renamedTo[$2]; next
    }
    ($2 in own) { after[anchor] = after[anchor] $1 " " $2 " 0\n"; next }
    { anchor = "END" }  # a level no longer shipped: the player lines after it go before END
    END {
      printf "%s", after[""]
      for (i = 1; i <= count; i++) {
        path = shipped[i]
        check = (path in kept) ? kept[path] : mark[path]
        if (check == 0 && (path in other)) check = other[path]
        print check " " path " 0"
        printf "%s", after[path]
      }
      printf "%s", after["END"]
      print "END"
    }
  ' part=renamed "$renamed" part=own "$own_levels" part=marks "$marks" part=shipped "$source" \
    part=players "$players" > "$temporary"
  if ! cmp -s "$temporary" "$target"; then
    chmod --reference="$target" -- "$temporary" 2> /dev/null || chmod 644 -- "$temporary"
    mv -f -- "$temporary" "$target"
  fi
  exit 0
}

if [ "${1:-}" = "--lists" ]; then
  [ $# -eq 3 ] || [ $# -eq 4 ] || usage
  shift
  merge_lists "$@"
else
  [ $# -ge 2 ] && [ $# -le 4 ] || usage
  merge_list "$@"
fi
