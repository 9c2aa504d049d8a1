#!/usr/bin/env bash
# The save file from the outside: first run, a hand edit, harmless edits, garbage.
set -euo pipefail
game="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
save="$dir/SavedGame.json"
run() { "$game" --headless --seconds 1 --data-dir "$dir" 2>"$dir/log"; }
fail() { echo "FAIL: $*"; cat "$dir/log"; exit 1; }
warning="Save file modification detected, Resetting your progress !"

run
[ -f "$save" ] || fail "first run wrote no save file"
grep -Eq '"hashOfSaveData": "[0-9a-f]{64}"' "$save" || fail "no 64-digit lower-case digest"
grep -q '"Coins": 25000' "$save" || fail "defaults missing"

# Coins edited by hand: progress is reset, with the warning.
sed -i 's/"Coins": 25000/"Coins": 999999/' "$save"
run
grep -q "$warning" "$dir/log" || fail "no reset warning after a Coins edit"
grep -q '"Coins": 25000' "$save" || fail "Coins not reset"

# Settings fields are outside the digest: editing MusicVolume keeps the progress.
sed -i 's/"Level": 1,/"Level": 1,/; s/"MusicVolume": 1.0/"MusicVolume": 0.25/' "$save"
run
grep -q "$warning" "$dir/log" && fail "MusicVolume edit reset the progress"
grep -q '"MusicVolume": 0.25' "$save" || fail "MusicVolume edit lost"

# A key deleted while it holds its default value hashes the same.
sed -i '/"Gems": 0,/d' "$save"
run
grep -q "$warning" "$dir/log" && fail "deleting Gems (0) reset the progress"

# Garbage: reset without a crash, the old bytes kept aside, the log saying what was wrong.
printf 'not json at all \x01\x02' > "$save"
run || fail "garbage save crashed the game"
grep -q "Save file damaged, Resetting your progress !" "$dir/log" || fail "garbage did not reset"
grep -q "the save file is not JSON; it is kept as" "$dir/log" || fail "the log does not say what was wrong"
grep -q "$warning" "$dir/log" && fail "garbage is not a modification"
grep -Eq '"hashOfSaveData": "[0-9a-f]{64}"' "$save" || fail "garbage not replaced by a fresh save"
grep -lq "not json at all" "$dir"/SavedGame.json.bad-* 2>/dev/null || fail "the damaged file was not kept aside"

# Nested 100,000 levels deep: refused before parsing, at every start.
head -c 100000 /dev/zero | tr '\0' '[' > "$save"
run || fail "a deeply nested save crashed the game"
grep -q "the save file is nested deeper than 64 levels" "$dir/log" || fail "deep save not named as such"
run || fail "the second start after a deep save failed"
echo "save file behaves"
