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
grep -q "unknown scene 'NoSuchScene'" <<<"$out" || fail "unclear error: $out"
expect_code 2 --no-such-option
expect_code 2 --seconds -3
expect_code 2 --headless --frame-rate 5 --data-dir "$dir"
# In the window, --frame-rate puts the game on a fixed step: one second at 10 frames a second is
# exactly 10 drawn frames, however slow the machine.
# Mesa's drivers leak at exit: under the sanitizers the window runs here allow for it, as the window
# tests do.
window_asan="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# The first frames asked to be left out are not timed.
out="$(SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS="$window_asan" "$game" --frame-rate 10 --seconds 1 --frames 1000 --warmup-frames 4 --scene MainMenu --data-dir "$dir" 2>&1)" || fail "fixed-step window run failed: $out"
grep -q " 10 frames in " <<<"$out" || fail "fixed-step window did not stop after 10 frames: $out"
grep -q ": 6 frames: mean " <<<"$out" || fail "the warm-up frames were timed: $out"
expect_code 0 --headless --frame-rate 20 --seconds 0.5 --scene MainMenu --data-dir "$dir"
expect_code 0 --version
grep -q "^gamingclub " <<<"$out" || fail "version line: $out"
expect_code 0 --headless --seconds 0.5 --scene MainMenu --data-dir "$dir" --seed 42
expect_code 2 --headless --server ftp://example.com --data-dir "$dir"
grep -q "http:// or https://" <<<"$out" || fail "unclear --server error: $out"
expect_code 2 --headless --server http://127.0.0.1:1 --offline --data-dir "$dir"
expect_code 0 --headless --offline --seconds 0.5 --data-dir "$dir"
expect_code 0 settings check
expect_code 2 settings no-such-command
# Each bad value: one readable line naming the option and what it wanted, exit code 2.
bad() {  # the expected message, then the arguments
  local want="gamingclub: $1"; shift
  expect_code 2 "$@"
  [ "$out" = "$want" ] || fail "'$*' said '$out', wanted '$want'"
}
bad "--seconds: expected a number of seconds ≥ 0, got 'abc'" --headless --seconds abc --data-dir "$dir"
bad "--seconds: expected a number of seconds ≥ 0, got 'nan'" --headless --seconds nan --data-dir "$dir"
bad "--seconds: expected a number of seconds ≥ 0, got 'inf'" --headless --seconds inf --data-dir "$dir"
bad "--seconds: expected a number of seconds ≥ 0, got '-3'" --headless --seconds -3 --data-dir "$dir"
bad "--seconds: expected a number of seconds ≥ 0, got '5s'" --headless --seconds 5s --data-dir "$dir"
bad "--seed: expected a whole number from 0 to 18446744073709551615, got '-1'" --headless --seed -1 --data-dir "$dir"
bad "--seed: expected a whole number from 0 to 18446744073709551615, got '18446744073709551616'" \
  --headless --seed 18446744073709551616 --data-dir "$dir"
bad "--frame-rate: expected a whole number of frames per second from 10 to 1000, got '5'" --headless --frame-rate 5
bad "--frame-rate: expected a whole number of frames per second from 10 to 1000, got '20.5'" --headless --frame-rate 20.5
bad "--width: expected a whole number of points from 320 to 16384, got 'wide'" --width wide
bad "--height: expected a whole number of points from 200 to 16384, got '100'" --height 100
bad "--frames: expected a whole number of frames ≥ 1, got '0'" --headless --frames 0
bad "--warmup-frames: expected a whole number of frames ≥ 0, got '-1'" --headless --frames 10 --warmup-frames -1
bad "--warmup-frames: expected fewer frames than --frames gives" --headless --frames 10 --warmup-frames 10
bad "--warmup-frames: expected fewer frames than --frames gives" --headless --warmup-frames 5
bad "--shift-minutes: expected a whole number of minutes from 1 to 1440, got '0'" --headless --shift-minutes 0
bad "--shift-minutes: expected a whole number of minutes from 1 to 1440, got '2147483647'" --headless --shift-minutes 2147483647
bad "--banner-position: expected 1 (top) or 2 (bottom), got '0'" --headless --banner-position 0
bad "--banner-position: expected 1 (top) or 2 (bottom), got 'top'" --headless --banner-position top
bad "--data-dir: expected a folder, got ''" --headless --seconds 0.1 --data-dir ""
bad "--log-file: expected a file, got ''" --headless --seconds 0.1 --data-dir "$dir" --log-file ""
expect_code 0 --headless --seconds 0.1 --scene MainMenu --data-dir "$dir" --seed 18446744073709551615

# Without a display the window is not opened (it would wait unseen for ever): one line, exit code 2.
out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$game" --seconds 1 --data-dir "$dir" 2>&1)"
code=$?
[ "$code" -eq 2 ] || fail "a windowed run without a display exited $code: $out"
grep -q "^gamingclub: no display" <<<"$out" || fail "no display, unclear message: $out"

# A display named but not answering, or Wayland without its runtime folder: the game's own line and
# exit code 1, neither libwayland's line nor a fall-back to an unseen off-screen window.
for display in "DISPLAY=:99" "WAYLAND_DISPLAY=wayland-0"; do
  out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR "$display" \
    ASAN_OPTIONS="$window_asan" timeout 20 "$game" --seconds 1 --data-dir "$dir" 2>&1)"
  code=$?
  [ "$code" -eq 1 ] || fail "a window on an unreachable display ($display) exited $code: $out"
  grep -q "^gamingclub: cannot open a window: " <<<"$out" || fail "unreachable display, unclear: $out"
  if grep -q "XDG_RUNTIME_DIR is invalid" <<<"$out"; then fail "libwayland's line reached stderr: $out"; fi
done

# A windowed run where no sound device answers: at most the game's own line about it, none of the
# sound libraries' (ALSA prints eight).
out="$(SDL_VIDEODRIVER=offscreen ASAN_OPTIONS="$window_asan" timeout 30 "$game" \
  --seconds 0.3 --scene MainMenu --data-dir "$dir" 2>&1)"
code=$?
[ "$code" -eq 0 ] || fail "an off-screen window run exited $code: $out"
if grep -q "^ALSA lib\|XDG_RUNTIME_DIR" <<<"$out"; then fail "sound libraries' lines reached stderr: $out"; fi

# A missing level.json is named where it was looked for (not only "defined in the editor").
assets="$dir/assets"
cp -r "$(dirname "$0")/../../content/assets" "$assets" && rm "$assets/level.json"
out="$(GAMINGCLUB_ASSETS="$assets" "$game" --headless --scene GamePlay --seconds 0.2 --data-dir "$dir" 2>&1)"
grep -qF "No levels defined: $assets/level.json is missing or has no \"levels\"" <<<"$out" ||
  fail "a missing level.json is not named: $out"


# --press presses real buttons in turn, each once it shows: the first start's consent question is
# answered, and the exit confirmation's Yes ends the run long before its limit. A widget that never
# shows, or a run that ends first, fails the run with a line that names it.
bad "--press: expected a widget's name or label, got ''" --headless --press "" --data-dir "$dir"
bad "--press and --autoplay exclude each other (the bot presses by itself)" --headless --autoplay --press Play
pressed="$dir/pressed"
expect_code 0 --headless --offline --verbose --scene MainMenu --seconds 60 --data-dir "$pressed" \
  --press ConsentAcceptButton --press ExitButton --press ExitYesButton
grep -q '"ConsentGiven": 1' "$pressed/PlayerPrefs.json" || fail "--press did not answer the consent question: $out"
frames="$(printf '%s' "$out" | sed -n 's/.*Stopped after \([0-9]*\) frames.*/\1/p')"
[ -n "$frames" ] && [ "$frames" -lt 600 ] || fail "the exit confirmation did not end the run ($frames frames): $out"
expect_code 1 --headless --offline --scene MainMenu --seconds 60 --data-dir "$dir/unknown" --press NoSuchWidget
grep -q "^gamingclub: --press NoSuchWidget: nothing of that name or label could be pressed$" <<<"$out" ||
  fail "unclear --press failure: $out"
expect_code 1 --headless --offline --scene MainMenu --seconds 0.2 --data-dir "$dir/short" --press ExitYesButton
grep -q "^gamingclub: the run ended before --press ExitYesButton was pressed$" <<<"$out" ||
  fail "a run cut short before its presses is not reported: $out"
# --until-shown ends the run on the frame after the widget showed; one that never shows fails the
# run with a line that names it.
bad "--until-shown: expected a widget's name, got ''" --headless --until-shown "" --data-dir "$dir"
expect_code 0 --headless --offline --verbose --scene MainMenu --seconds 60 --data-dir "$dir/until" --until-shown LevelsButton
frames="$(printf '%s' "$out" | sed -n 's/.*Stopped after \([0-9]*\) frames.*/\1/p')"
[ -n "$frames" ] && [ "$frames" -lt 600 ] || fail "--until-shown did not end the run when its widget showed ($frames frames): $out"
expect_code 1 --headless --offline --scene MainMenu --seconds 0.5 --data-dir "$dir/until" --until-shown NoSuchWidget
grep -q "^gamingclub: the run ended before --until-shown NoSuchWidget showed$" <<<"$out" ||
  fail "a widget that never showed is not reported: $out"
# --house-video needs the house ads: offline they never start, and the run says so.
expect_code 1 --headless --offline --scene GamePlay --seconds 2 --data-dir "$dir/video" --house-video
grep -q "^gamingclub: --house-video: the house ads had not started in the GamePlay scene" <<<"$out" ||
  fail "a house video that never came is not reported: $out"
echo "command line behaves"
