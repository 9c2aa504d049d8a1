#!/bin/sh
# layout_check.sh GAME CHECKER WIDTHxHEIGHT GAME-ARGUMENTS...: runs the game's window off-screen at
# that size from a fresh data folder, writes its last frame and labels file, and checks the layout.
# A run that ended before anything was drawn (a busy machine) is run again, twice at most.
set -u
game=$1 checker=$2 size=$3
shift 3
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT
for attempt in 1 2 3; do
  rm -rf "$d/data"
  if ! "$game" "$@" --width "${size%x*}" --height "${size#*x}" --data-dir "$d/data" --screenshot "$d/shot.png" >"$d/out.txt" 2>&1; then
    cat "$d/out.txt"
    exit 1
  fi
  "$checker" "$d/shot.png.labels.json"
  rc=$?
  [ "$rc" -eq 3 ] || exit "$rc"
  echo "attempt $attempt drew nothing; again"
done
exit 1
