#!/bin/sh
# layout_check.sh GAME CHECKER WIDTHxHEIGHT GAME-ARGUMENTS...: runs the game's window off-screen at
# that size from a fresh data folder, writes its last frame and labels file, and checks the layout.
set -eu
game=$1 checker=$2 size=$3
shift 3
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT
"$game" "$@" --width "${size%x*}" --height "${size#*x}" --data-dir "$d" --screenshot "$d/shot.png" >"$d/out.txt" 2>&1 || {
  cat "$d/out.txt"
  exit 1
}
"$checker" "$d/shot.png.labels.json"
