#!/usr/bin/env bash
# Short days played by the autoplay bot on the real binary: the first buys, names and furnishes the
# club; the second, in the furnished club, earns more than it spends; the third plays the same club in
# fewer, longer headless frames; then runs that go through the menus into the day and back. Each must
# end the day.
set -uo pipefail
game="$1"
product_server="$2"
fail() { echo "FAIL: $*"; exit 1; }
dir="$(mktemp -d)"; trap 'rm -rf "$dir"' EXIT

field() {  # name, JSON line: the value of a number or boolean field
  printf '%s' "$2" | sed -n "s/.*\"$1\":\([^,}]*\).*/\1/p"
}
day() {  # seed, then extra options
  local seed="$1"; shift
  out="$("$game" --headless --scene GamePlay --autoplay --shift-minutes 2 --data-dir "$dir" --seed "$seed" "$@" 2>"$dir/log")"
  code=$?
  [ "$code" -eq 0 ] || fail "day with seed $seed exited $code: $out $(tail -5 "$dir/log")"
  [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "not one JSON line: $out"
  [ "$(field objective_reached "$out")" = true ] || fail "the day did not reach the objective: $out"
}

out="$("$game" --headless --scene LevelSelection --autoplay --data-dir "$dir" 2>&1)"; code=$?
[ "$code" -eq 2 ] || fail "autoplay from a scene it cannot start from exited $code: $out"
grep -q "autoplay plays the GamePlay scene" <<<"$out" || fail "unclear autoplay usage error: $out"

day 1
[ "$(field club_bought "$out")" = true ] || fail "a new save buys the club: $out"
[ "$(field machines_placed "$out")" -ge 1 ] || fail "no machine placed: $out"
[ "$(field rents_collected "$out")" -ge 1 ] || fail "no rent collected: $out"
grep -q '"OwnedClub": true' "$dir/SavedGame.json" || fail "the purchase is not saved"
# Level 1 is won, saved, and "Next" leads through the loading screen into level 2.
[ "$(field level "$out")" -eq 1 ] || fail "the first day is not level 1: $out"
grep -q '"outcome":"won"' <<<"$out" || fail "level 1 not won: $out"
[ "$(field next_level "$out")" -eq 2 ] || fail "Next did not open level 2: $out"
[ "$(field via_loading_screen "$out")" = true ] || fail "Next did not go through the loading screen: $out"
grep -q '"Level": 2' "$dir/SavedGame.json" || fail "the unlocked level is not saved"
# The level-complete interstitial came up over the panel and the bot closed it by its button.
[ "$(field ads_closed "$out")" -ge 1 ] || fail "no full-screen ad closed: $out"
[ "$(field ads_shown "$out")" -ge "$(field ads_closed "$out")" ] || fail "more ads closed than shown: $out"
grep -q '"ConsentGiven": 1' "$dir/PlayerPrefs.json" || fail "the consent dialogue was not answered: $out"
# The bot's one tap a day on the back wall's in-game ad screen reached the screen's placement.
[ "$(field ingame_ad_taps "$out")" -eq 1 ] || fail "the in-game ad screen was not tapped once: $out"

day 2
[ "$(field club_bought "$out")" = false ] || fail "the club was bought twice: $out"
start="$(field coins_start "$out")"; end="$(field coins_end "$out")"
income="$(field rent_income "$out")"; spent="$(field coins_spent "$out")"; reward="$(field level_reward "$out")"
[ "$end" -eq $((start + income - spent + reward)) ] || fail "coins not accounted for by rent, spending and reward: $out"
[ $((end - reward)) -gt "$start" ] || fail "the furnished club's rent did not cover its day's spending: $out"
grep -q "\"Coins\": $end" "$dir/SavedGame.json" || fail "the day's coins are not in the save file: $out"

day 3 --frame-rate 20
start="$(field coins_start "$out")"; end="$(field coins_end "$out")"
income="$(field rent_income "$out")"; spent="$(field coins_spent "$out")"; reward="$(field level_reward "$out")"
[ "$end" -eq $((start + income - spent + reward)) ] || fail "20 frames a second: coins not accounted for: $out"
[ "$(field rents_collected "$out")" -ge 1 ] || fail "20 frames a second: no rent collected: $out"
[ "$(field ingame_ad_taps "$out")" -eq 1 ] || fail "20 frames a second: the in-game ad screen was not tapped once: $out"
# Through the menus by pointer presses into the highest open day and, after the day, Home back to the
# main menu: from the main menu and from the splash screen, on the folder of the days above and on a
# fresh one (whose first start asks the consent question over the menu), offline and against the
# local product server.
menus='"MainMenu","LevelSelection","PlayerSelection","LoadingScreen","GamePlay","LoadingScreen","MainMenu"'
through_menus() {  # data folder, first scene, seed, then extra options
  local data="$1" scene="$2" seed="$3"; shift 3
  mkdir -p "$data"
  local open_day=1
  [ -f "$data/SavedGame.json" ] && open_day="$(sed -n 's/.*"Level": \([0-9]*\).*/\1/p' "$data/SavedGame.json")"
  out="$("$game" --headless --scene "$scene" --autoplay --shift-minutes 2 --data-dir "$data" --seed "$seed" "$@" 2>"$dir/log")"
  code=$?
  local what="the run from $scene on $data $*"
  [ "$code" -eq 0 ] || fail "$what exited $code: $out $(tail -5 "$dir/log")"
  local screens="$menus"
  [ "$scene" = SplashScreen ] && screens="\"SplashScreen\",$menus"
  grep -qF "\"screens\":[$screens]" <<<"$out" || fail "$what did not pass through every menu and back: $out"
  [ "$(field level "$out")" -eq "$open_day" ] || fail "$what did not pick the highest open day ($open_day): $out"
  grep -q '"outcome":"won"' <<<"$out" || fail "$what: the day was not won: $out"
  grep -q '"ConsentGiven": 1' "$data/PlayerPrefs.json" || fail "$what: the consent question was not answered"
}
through_menus "$dir" MainMenu 4
through_menus "$dir/fresh-menu" MainMenu 4
through_menus "$dir/fresh-splash" SplashScreen 5 --offline
through_menus "$dir/fresh-splash" SplashScreen 6 --offline

# The same from the splash screen against the local product server, fresh and then with progress.
source "$(dirname "${BASH_SOURCE[0]}")/../support/product_server.sh"
trap 'stop_product_server; rm -rf "$dir"' EXIT
start_product_server "$product_server" "$dir" --log "$dir/server.log" || exit 1
url="$server_url"
through_menus "$dir/served" SplashScreen 7 --server "$url"
through_menus "$dir/served" SplashScreen 8 --server "$url"
grep -q '"path":"/tbk/fetchproject.php".*"status":200' "$dir/server.log" || fail "the game did not sync with the server"
stop_product_server
echo "autoplayed days and menu runs: $out"

# A run cut short reports the level being played and its outcome so far.
cut="$dir/cut"; mkdir -p "$cut"
out="$("$game" --headless --scene GamePlay --autoplay --seconds 5 --data-dir "$cut" 2>/dev/null)"; code=$?
[ "$code" -eq 0 ] || fail "a run cut short by --seconds exited $code: $out"
[ "$(field level "$out")" -eq 1 ] || fail "a run cut short does not name its level: $out"
grep -q '"outcome":"none","' <<<"$out" || fail "a run cut short has an outcome: $out"

# A day whose clock cannot hold its shift is reported as it starts, and its loss ends the run at once.
lost="$dir/lost"; mkdir -p "$lost"
out="$("$game" --headless --scene GamePlay --autoplay --shift-minutes 11 --frame-rate 20 --data-dir "$lost" 2>"$lost/log")"
code=$?
[ "$code" -eq 1 ] || fail "a lost day exited $code: $out"
grep -q '"outcome":"lost"' <<<"$out" || fail "the day was not lost: $out"
grep -q "\"Day 1\" lasts 600 s, which cannot contain the club's shift of 660 s" "$lost/log" ||
  fail "the short day was not reported: $(grep -i error "$lost/log")"
