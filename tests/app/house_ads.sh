#!/usr/bin/env bash
# House ads in the played game, against the local product server on a free port: the level-complete
# placement of a fresh record shows a house interstitial, which the bot closes by its button; a run
# from the splash screen also sees the main menu's house-ad icon.
# Usage: house_ads.sh GAME PRODUCT_SERVER
set -uo pipefail
game="$1"
server="$2"
fail() { echo "FAIL: $*"; exit 1; }
source "$(dirname "${BASH_SOURCE[0]}")/../support/product_server.sh"
dir="$(mktemp -d)"
trap 'stop_product_server; rm -rf "$dir"' EXIT
start_product_server "$server" "$dir" || exit 1
url="$server_url"

field() {  # name, JSON line: the value of a number or boolean field
  printf '%s' "$2" | sed -n "s/.*\"$1\":\([^,}]*\).*/\1/p"
}
run() {  # data folder, first scene, extra options
  local data="$1" scene="$2"; shift 2
  out="$(timeout 120 "$game" --headless --scene "$scene" --autoplay --shift-minutes 2 --server "$url" --data-dir "$data" \
    --seed 1 "$@" 2>"$data.log")"
  code=$?
  [ "$code" -eq 0 ] || fail "the day from $scene exited $code: $out $(tail -5 "$data.log")"
}

run "$dir/day" GamePlay
[ "$(field house_ads_shown "$out")" -ge 1 ] || fail "no house ad shown on the day: $out"
[ "$(field house_ads_closed "$out")" -ge 1 ] || fail "the level-complete house interstitial was not closed: $out"
grep -q '"PelkoAdsConditionalCounter": 1' "$dir/day/SavedGame.json" || fail "the house/network rotation did not count"

# The menus' log channels are open, so the icon's display is seen in the log as well as counted.
run "$dir/menus" SplashScreen --verbose
[ "$(field house_ads_shown "$out")" -ge 1 ] || fail "no house ad shown on the run through the menus: $out"
grep -q "Show Crosspromo Icon Called" "$dir/menus.log" || fail "the main menu asked for no house-ad icon"
echo "house ads: $out"
