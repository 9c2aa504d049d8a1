#!/usr/bin/env bash
# kill -9 at random moments: an autoplayed day is killed again and again on one data folder. After each
# kill the save loads without a reset, its level never falls, its coins fall only by spending (a
# placement, the club bought, a repair), and no temporary file outlives a start that got as far as
# clearing them.
# Usage: kill_autoplay.sh GAME [KILLS]
set -uo pipefail
game="$1"
kills="${2:-50}"
dir="$(mktemp -d)"
pid=""
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
save="$dir/SavedGame.json"
i=0
fail() { echo "FAIL after kill $i: $*"; [ -f "$dir/log" ] && tail -5 "$dir/log"; exit 1; }
value() { awk -v k="$1" 'index($0, "    \"" k "\": ") == 1 { v = $2; gsub(/,/, "", v); print v; exit }' "$save"; }
lives() { awk '/"remainingLife"/ { v = $2; gsub(/,/, "", v); s += v } END { print s + 0 }' "$save"; }
checked_start() {  # a run's log shows the save it found was whole
  grep -Eq "Resetting your progress|save file unreadable|Save file damaged" "$dir/log" && fail "the save did not load"
  return 0
}

coins=25000 level=1 last=0 owned=false look=0 life=0 seen=false carried=""
for i in $(seq "$kills"); do
  "$game" --headless --scene GamePlay --autoplay --shift-minutes 1 --frame-rate 20 --data-dir "$dir" \
    --seed "$i" >/dev/null 2>"$dir/log" &
  pid=$!
  sleep "$((RANDOM % 2)).$((RANDOM % 10))$((RANDOM % 10))"
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  killed=$pid
  pid=""
  checked_start
  if [ ! -f "$save" ]; then  # killed before the first run made one; once there, it must stay
    [ "$seen" = true ] && fail "the save file is gone"
    continue
  fi
  seen=true
  grep -Eq '"hashOfSaveData": "[0-9a-f]{64}"' "$save" || fail "the save has no digest: $(head -c 200 "$save")"
  # The killed write's temporary file may stay; so may those an earlier run left if this one was
  # killed before its start-up cleared them (a kill within the first few milliseconds).
  left=""
  for temp in "$dir"/.SavedGame.json.tmp.*; do
    [ -e "$temp" ] || continue
    owner="${temp##*.tmp.}"; owner="${owner%%.*}"
    case " $killed $carried " in *" $owner "*) ;; *) fail "an earlier run's temporary file is left: $temp" ;; esac
    left="$left $owner"
  done
  carried="$left"
  [ "$(ls -A "$dir" | grep -c '\.tmp\.')" -le 3 ] || fail "temporary files pile up: $(ls -A "$dir")"
  n_coins=$(value Coins) n_level=$(value Level) n_last=$(value LastObjectId) n_owned=$(value OwnedClub)
  n_look=$(value ClubWallTextureIndex) n_life=$(lives)
  [ "$n_level" -ge "$level" ] || fail "level fell from $level to $n_level"
  [ "$n_last" -ge "$last" ] || fail "LastObjectId fell from $last to $n_last"
  if [ "$n_coins" -lt "$coins" ]; then
    spent=false
    [ "$n_last" -gt "$last" ] && spent=true
    [ "$owned" = false ] && [ "$n_owned" = true ] && spent=true
    [ "$n_look" != "$look" ] && spent=true
    [ "$n_life" -gt "$life" ] && spent=true
    [ "$spent" = true ] || fail "coins fell from $coins to $n_coins with nothing bought or repaired"
  fi
  coins=$n_coins level=$n_level last=$n_last owned=$n_owned look=$n_look life=$n_life
done

# One more start on what the last kill left: it loads, and it clears the killed write's temporary file.
i=$((kills + 1))
"$game" --headless --scene MainMenu --seconds 0.2 --data-dir "$dir" 2>"$dir/log" || fail "the last start failed"
checked_start
grep -q '\.tmp\.' <<<"$(ls -A "$dir")" && fail "a temporary file is left after the start"
echo "kill -9 survived $kills times (coins $coins, level $level, $last objects placed)"
