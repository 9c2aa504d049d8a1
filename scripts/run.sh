#!/usr/bin/env bash
# Set-up, build, play. Arguments go to the game (see gamingclub --help).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh" >/dev/null
"$root/scripts/build.sh" >/dev/null

args=("$@")
has() { local a; for a in "${args[@]}"; do [ "$a" = "$1" ] && return 0; done; return 1; }
# The main menu until the splash screen hands over to it.
has --scene || args=(--scene MainMenu "${args[@]}")

if ! has --headless && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${SDL_VIDEODRIVER:-}" != offscreen ]; then
  # Without a display the bot plays the day headless and prints its summary line.
  fallback=(--headless)
  scene=MainMenu
  for ((i = 0; i + 1 < ${#args[@]}; i++)); do [ "${args[i]}" = --scene ] && scene="${args[i+1]}"; done
  case "$scene" in
    GamePlay | MainMenu | SplashScreen) has --autoplay || fallback+=(--autoplay) ;;
    *) has --seconds || fallback+=(--seconds 60) ;;
  esac
  echo "run.sh: no display (no DISPLAY or WAYLAND_DISPLAY, SDL_VIDEODRIVER is not offscreen): running headless: ${fallback[*]}"
  args=("${fallback[@]}" "${args[@]}")
fi
exec "${BUILD_DIR:-$root/build}/app/gamingclub" "${args[@]}"
