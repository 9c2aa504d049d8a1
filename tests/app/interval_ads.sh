#!/usr/bin/env bash
# Interval ads end to end: the game asks the local product server for the interval configuration
# (120 s, then 60 s after three closed mediation interstitials), the autoplay bot comes from the main
# menu into a day, closes each forced ad by its button and still wins the day.
set -uo pipefail
game="$1"; server_bin="$2"
fail() { echo "FAIL: $*"; exit 1; }
source "$(dirname "${BASH_SOURCE[0]}")/../support/product_server.sh"
dir="$(mktemp -d)"
trap 'stop_product_server; rm -rf "$dir"' EXIT

field() { printf '%s' "$2" | sed -n "s/.*\"$1\":\([^,}]*\).*/\1/p"; }

# House ads are kept out of this day (their project list fails), so that only interval ads and the
# level's network interstitial come up.
start_product_server "$server_bin" "$dir" --log "$dir/server.log" \
  --fault /pelkoads/scripts/fetchcpproject.php=status:500 || exit 1
url="$server_url"

out="$(timeout 300 "$game" --headless --scene MainMenu --autoplay --shift-minutes 4 --server "$url" \
       --data-dir "$dir/data" --seed 7 ${GC_VERBOSE:+--verbose} 2>"$dir/log")"
code=$?
[ "$code" -eq 0 ] || { [ -n "${GC_KEEP_LOG:-}" ] && cp "$dir/log" "$GC_KEEP_LOG"; fail "the day exited $code: $out $(tail -5 "$dir/log")"; }
grep -q '"outcome":"won"' <<<"$out" || fail "the day with interval ads was not won: $out"
grep -q '"path":"/pelkoads/scripts/adconfig.php"' "$dir/server.log" || fail "the interval configuration was not asked for"
ads="$(field interval_ads "$out")"
[ "${ads:-0}" -ge 1 ] || fail "no interval ad in a four-minute day: $out"
[ "$(field ads_closed "$out")" -ge "$ads" ] || fail "not every forced ad was closed by its button: $out"
# What reached the analytics file: the day's start and its win, in that order.
grep -q '"event":"progression","status":"Start","progression01":"GamePlay"' "$dir/data/analytics.jsonl" ||
  fail "the gameplay scene's start is not in analytics.jsonl"
grep -q '"event":"progression","status":"Complete"' "$dir/data/analytics.jsonl" || fail "the win is not in analytics.jsonl"
echo "a day with interval ads: $out"
