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

# Garbage: reset without a crash.
printf 'not json at all \x01\x02' > "$save"
run || fail "garbage save crashed the game"
grep -q "$warning" "$dir/log" || fail "garbage did not reset"
grep -Eq '"hashOfSaveData": "[0-9a-f]{64}"' "$save" || fail "garbage not replaced by a fresh save"
echo "save file behaves"
