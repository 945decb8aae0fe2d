#!/bin/sh
# Places a level list next to the game without losing the player's progress:
# a missing list is copied; an existing one is rewritten with the new order
# of levels, keeping the check number of every level whose path it already
# held. Written through a temporary file and a rename. The build and the
# installed game's launcher both place their lists with this script.
# Usage: merge_level_list.sh NEW_LIST PLAYERS_LIST
set -eu
[ $# -eq 2 ] || { echo "usage: merge_level_list.sh NEW_LIST PLAYERS_LIST" >&2; exit 2; }
source="$1"
target="$2"
[ -r "$source" ] || { echo "merge_level_list.sh: cannot read $source" >&2; exit 1; }
mkdir -p "$(dirname "$target")"
if [ ! -e "$target" ]; then
  cp "$source" "$target.tmp"
  mv -f "$target.tmp" "$target"
  exit 0
fi

# A level line starts with its check number and the level's path; reading
# stops at the line that starts with END.
awk '
  function levelLine(line) {
    if (line !~ /^-?[0-9]+[ \t]+[^ \t]/) return 0
    match(line, /^-?[0-9]+/)
    check = substr(line, 1, RLENGTH)
    rest = substr(line, RLENGTH + 1)
    sub(/^[ \t]+/, "", rest)
    match(rest, /^[^ \t]+/)
    path = substr(rest, 1, RLENGTH)
    return 1
  }
  FNR == 1 { ended = 0 }
  /^END/ { ended = 1 }
  ended || !levelLine($0) { next }
  FILENAME == ARGV[1] { progress[path] = check; next }
  { print ((path in progress) ? progress[path] : check) " " path " 0" }
  END { print "END" }
' "$target" "$source" > "$target.tmp"
if cmp -s "$target.tmp" "$target"; then
  rm -f "$target.tmp"
else
  mv -f "$target.tmp" "$target"
fi
