#!/usr/bin/env bash
# Command-line behaviour of the real binary: exit codes and one-line errors.
set -uo pipefail
game="$1"
fail() { echo "FAIL: $*"; exit 1; }
expect_code() {  # code, then the command's arguments
  local want="$1"; shift
  out="$("$game" "$@" 2>&1)"; got=$?
  [ "$got" -eq "$want" ] || fail "'$*' exited $got, wanted $want: $out"
}
dir="$(mktemp -d)"; trap 'rm -rf "$dir"' EXIT

expect_code 2 --headless --scene NoSuchScene --data-dir "$dir"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "unknown scene is not a one-line error: $out"
printf '%s' "$out" | grep -q "unknown scene 'NoSuchScene'" || fail "unclear error: $out"
expect_code 2 --no-such-option
expect_code 2 --seconds -3
expect_code 2 --headless --frame-rate 5 --data-dir "$dir"
# In the window, --frame-rate puts the game on a fixed step: one second at 10 frames a second is
# exactly 10 drawn frames, however slow the machine.
out="$(SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$game" --frame-rate 10 --seconds 1 --frames 1000 --scene MainMenu --data-dir "$dir" 2>&1)" || fail "fixed-step window run failed: $out"
printf '%s' "$out" | grep -q " 10 frames in " || fail "fixed-step window did not stop after 10 frames: $out"
expect_code 0 --headless --frame-rate 20 --seconds 0.5 --scene MainMenu --data-dir "$dir"
expect_code 0 --version
printf '%s' "$out" | grep -q "^gamingclub " || fail "version line: $out"
expect_code 0 --headless --seconds 0.5 --scene MainMenu --data-dir "$dir" --seed 42
expect_code 0 settings check
expect_code 2 settings no-such-command
echo "command line behaves"
