#!/usr/bin/env bash
# House ads in the off-screen window, against the local product server on a free port: the main menu
# with its house-ad icon (the promoted game's picture and name), and the house interstitial that the
# level-complete placement of a fresh record shows over the club (its picture, icon, name, promo line
# and Download button), and the house-ad video view over the club (a decoded frame of a promoted
# game's video, and its name). Each picture is checked by its labels and by its images showing pictures.
# Usage: house_ads_screenshot.sh GAME PRODUCT_SERVER SCREENSHOT_CHECK OUT_DIR
set -uo pipefail
game="$1"; server="$2"; check="$3"; out="$4"
fail() { echo "FAIL: $*"; exit 1; }
mkdir -p "$out"
source "$(dirname "${BASH_SOURCE[0]}")/../support/product_server.sh"
dir="$(mktemp -d)"
trap 'stop_product_server; rm -rf "$dir"' EXIT
start_product_server "$server" "$dir" || exit 1
url="$server_url"

# From the splash screen: the start-up sync, the house ads' start-up, then the main menu's icon.
"$game" --scene SplashScreen --seconds 12 --frame-rate 30 --seed 1 --server "$url" --data-dir "$dir/menu" \
  --screenshot "$out/houseads-menu.png" >/dev/null 2>"$dir/menu.log" || fail "the menu run failed: $(tail -5 "$dir/menu.log")"
"$check" "$out/houseads-menu.png" --min-colours 300 --label GameName --label Play --picture Icon ||
  fail "the main menu does not show its house-ad icon"

# A one-minute day at 10 fixed frames a second: the level is won at about 120 s of game time, and the
# picture is the frame after its house interstitial came up (the close button's fill is part of it).
"$game" --scene GamePlay --autoplay --shift-minutes 1 --frame-rate 10 --seconds 200 --until-shown CloseFill --seed 1 \
  --server "$url" \
  --data-dir "$dir/day" --screenshot "$out/houseads-interstitial.png" >"$dir/day.out" 2>"$dir/day.log" ||
  fail "the day failed: $(cat "$dir/day.out") $(tail -5 "$dir/day.log")"
"$check" "$out/houseads-interstitial.png" --min-colours 300 --label GameName --label GamePromo --label Download \
  --picture AdImage --picture Icon || fail "the house interstitial is not on screen: $(cat "$dir/day.out")"

# The video view over the club (--house-video): the promoted games' videos one after another, each
# frame decoded and uploaded; 21 s into the day one of them is playing (not at a change of video,
# where the next name shows over the last frame of the one before).
"$game" --scene GamePlay --autoplay --house-video --frame-rate 10 --seconds 21 --seed 1 --server "$url" \
  --data-dir "$dir/video" --screenshot "$out/houseads-video.png" >"$dir/video.out" 2>"$dir/video.log" ||
  fail "the day with the house video failed: $(cat "$dir/video.out") $(tail -5 "$dir/video.log")"
"$check" "$out/houseads-video.png" --min-colours 300 --label AppName --picture Video ||
  fail "the house-ad video is not on screen: $(cat "$dir/video.out")"
