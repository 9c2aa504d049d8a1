#!/usr/bin/env bash
# The data folder from the outside: one game at a time on it (tools that only read still work), and a
# disk that takes no more writes: the old save survives, the failure is reported once and counted, and
# the autoplay run fails.
set -uo pipefail
game="$1"
fail() { echo "FAIL: $*"; [ -f "$dir/log" ] && tail -5 "$dir/log"; exit 1; }
dir="$(mktemp -d)"
first=""
cleanup() {
  [ -n "$first" ] && kill "$first" 2>/dev/null && wait "$first" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
field() { printf '%s' "$2" | sed -n "s/.*\"$1\":\([^,}]*\).*/\1/p"; }

# A game holds the folder; a second one is refused at once. (A headless menu runs 600 s of game time
# in a fraction of a real second: the first game is given far more than the checks need, and stopped.)
"$game" --headless --scene MainMenu --seconds 200000 --data-dir "$dir" 2>"$dir/log" &
first=$!
for _ in $(seq 100); do
  [ -f "$dir/SavedGame.json" ] && ! flock -n "$dir/gamingclub.lock" true 2>/dev/null && break
  sleep 0.1
done
flock -n "$dir/gamingclub.lock" true 2>/dev/null && fail "the running game does not hold the data folder"
out="$(timeout 20 "$game" --headless --scene MainMenu --seconds 1 --data-dir "$dir" 2>&1)"; code=$?
[ "$code" -eq 1 ] || fail "a second game on the folder exited $code: $out"
grep -q "another Gaming Club is running with this data folder" <<<"$out" || fail "unclear refusal: $out"
timeout 20 "$game" --data-dir "$dir" settings show >/dev/null 2>&1 || fail "settings show refused while a game runs"
kill "$first"; wait "$first" 2>/dev/null; first=""
# What a killed run's writes left (of any file, not only the save) goes at the next start.
: >"$dir/.PlayerPrefs.json.tmp.999999.0"
timeout 20 "$game" --headless --scene MainMenu --seconds 0.5 --data-dir "$dir" 2>"$dir/log" ||
  fail "the folder stays locked after the game ended"
[ -e "$dir/.PlayerPrefs.json.tmp.999999.0" ] && fail "a killed write's temporary file is left after the start"

# No room for a single byte: every save fails, the save from before survives.
before="$(cat "$dir/SavedGame.json")"
# (The limit is the game's alone: its log goes through a pipe to a writer without it.)
out="$( { { (ulimit -f 0; exec timeout 120 "$game" --headless --scene GamePlay --autoplay --shift-minutes 1 \
  --frame-rate 20 --data-dir "$dir" --seed 3) 2>&1 1>&3; echo $? >"$dir/code"; } | cat >"$dir/log"; } 3>&1 )"
code="$(cat "$dir/code")"
[ "$code" -eq 1 ] || fail "an autoplay day that saved nothing exited $code: $out"
[ "$(field progress_saved "$out")" = false ] || fail "the summary says progress was saved: $out"
[ "$(field saves_failed "$out")" -ge 2 ] || fail "failed saves not counted: $out"
[ "$(grep -c "progress not saved" "$dir/log")" -eq 1 ] || fail "the failure is not logged exactly once"
grep -q "Notification: Progress is not being saved: the save file cannot be written" "$dir/log" ||
  fail "the player is not told"
[ "$(cat "$dir/SavedGame.json")" = "$before" ] || fail "the earlier save did not survive"
grep -q '\.tmp\.' <<<"$(ls -A "$dir")" && fail "temporary files left behind"
echo "data folder behaves"
