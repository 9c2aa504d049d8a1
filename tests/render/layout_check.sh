#!/bin/sh
# layout_check.sh GAME CHECKER WIDTHxHEIGHT [--consent-answered] [--banner] [--expect WIDGET] GAME-ARGUMENTS...: runs
# the game's window off-screen at that size from a fresh data folder (with --consent-answered, one
# whose player has already given consent, so that no consent question covers the screen), writes its
# last frame and labels file, and checks the layout (with --banner, also that a network banner is on
# screen; with --expect, that the widget of that name is among what was drawn, so that a screen whose
# view comes late is not passed without it). A run that ended before anything was drawn (a busy machine) is run again, twice at most.
# A screen that needs the product server writes "@server" among the game's arguments: a local one
# ($GC_PRODUCT_SERVER) is started for the run, with each "@fault=PATH=MODE" as one of its faults.
set -u
. "$(dirname "$0")/../support/product_server.sh"
game=$1 checker=$2 size=$3
shift 3
answered=false banner=false expect=""
while :; do
  case "${1:-}" in
    --consent-answered) answered=true; shift ;;
    --banner) banner=true; shift ;;
    --expect) expect=$2; shift 2 ;;
    *) break ;;
  esac
done
d=$(mktemp -d)
trap 'stop_product_server; rm -rf "$d"' EXIT
wants_server=false
for arg in "$@"; do [ "$arg" = @server ] && wants_server=true; done
if [ "$wants_server" = true ]; then
  set -- "$@" --end-of-arguments
  faults=""
  while [ "$1" != --end-of-arguments ]; do
    case "$1" in
      @fault=*) faults="$faults --fault ${1#@fault=}" ;;
      *) set -- "$@" "$1" ;;
    esac
    shift
  done
  shift
  # shellcheck disable=SC2086
  start_product_server "$GC_PRODUCT_SERVER" "$d" $faults || exit 1
  set -- "$@" --end-of-arguments
  while [ "$1" != --end-of-arguments ]; do
    if [ "$1" = @server ]; then set -- "$@" --server "$server_url"; else set -- "$@" "$1"; fi
    shift
  done
  shift
fi
for attempt in 1 2 3; do
  rm -rf "$d/data"
  if [ "$answered" = true ]; then mkdir -p "$d/data" && printf '{\n    "ConsentGiven": 1\n}' >"$d/data/PlayerPrefs.json"; fi
  if ! "$game" "$@" --width "${size%x*}" --height "${size#*x}" --data-dir "$d/data" --screenshot "$d/shot.png" >"$d/out.txt" 2>&1; then
    cat "$d/out.txt"
    exit 1
  fi
  "$checker" "$d/shot.png.labels.json"
  rc=$?
  if [ "$rc" -eq 0 ] && [ "$banner" = true ] && ! grep -q '"object": *"AdBanner' "$d/shot.png.labels.json"; then
    echo "FAIL: no network banner on screen"
    exit 1
  fi
  if [ "$rc" -eq 0 ] && [ -n "$expect" ] && ! grep -q "\"object\": *\"$expect\"" "$d/shot.png.labels.json"; then
    echo "FAIL: $expect is not on screen"
    exit 1
  fi
  [ "$rc" -eq 3 ] || exit "$rc"
  echo "attempt $attempt drew nothing; again"
done
exit 1
