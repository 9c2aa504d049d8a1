#!/usr/bin/env bash
# Interval ads end to end: the game asks the local product server for the interval configuration
# (120 s, then 60 s after three closed mediation interstitials), the autoplay bot comes from the main
# menu into a day, closes each forced ad by its button and still wins the day.
set -uo pipefail
game="$1"; server_bin="$2"
fail() { echo "FAIL: $*"; exit 1; }
dir="$(mktemp -d)"
server_pid=""
cleanup() { [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$dir"; }
trap cleanup EXIT

field() { printf '%s' "$2" | sed -n "s/.*\"$1\":\([^,}]*\).*/\1/p"; }

# House ads are kept out of this day (their project list fails), so that only interval ads and the
# level's network interstitial come up.
"$server_bin" --port 0 --log "$dir/server.log" --fault /pelkoads/scripts/fetchcpproject.php=status:500 \
  >"$dir/server.out" 2>&1 &
server_pid=$!
for _ in $(seq 100); do grep -q "listening on" "$dir/server.out" 2>/dev/null && break; sleep 0.1; done
url="$(sed -n 's/.*listening on \(http[^ ]*\).*/\1/p' "$dir/server.out" | head -1)"
[ -n "$url" ] || fail "the product server did not start: $(cat "$dir/server.out")"

out="$(timeout 300 "$game" --headless --scene MainMenu --autoplay --shift-minutes 4 --server "$url" \
       --data-dir "$dir/data" --seed 7 ${GC_VERBOSE:+--verbose} 2>"$dir/log")"
code=$?
[ "$code" -eq 0 ] || { [ -n "${GC_KEEP_LOG:-}" ] && cp "$dir/log" "$GC_KEEP_LOG"; fail "the day exited $code: $out $(tail -5 "$dir/log")"; }
printf '%s' "$out" | grep -q '"outcome":"won"' || fail "the day with interval ads was not won: $out"
grep -q '"path":"/pelkoads/scripts/adconfig.php"' "$dir/server.log" || fail "the interval configuration was not asked for"
ads="$(field interval_ads "$out")"
[ "${ads:-0}" -ge 1 ] || fail "no interval ad in a four-minute day: $out"
[ "$(field ads_closed "$out")" -ge "$ads" ] || fail "not every forced ad was closed by its button: $out"
# What reached the analytics file: the day's start and its win, in that order.
grep -q '"event":"progression","status":"Start","progression01":"GamePlay"' "$dir/data/analytics.jsonl" ||
  fail "the gameplay scene's start is not in analytics.jsonl"
grep -q '"event":"progression","status":"Complete"' "$dir/data/analytics.jsonl" || fail "the win is not in analytics.jsonl"
echo "a day with interval ads: $out"
