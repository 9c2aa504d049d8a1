#!/usr/bin/env bash
# Set-up, build, play. Arguments go to the game (see gamingclub --help).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh" >/dev/null
"$root/scripts/build.sh" >/dev/null

args=("$@")
has() { local a; for a in "${args[@]}"; do [ "$a" = "$1" ] && return 0; done; return 1; }
# The club until the splash screen and menus have content of their own.
has --scene || args=(--scene GamePlay "${args[@]}")

if ! has --headless && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${SDL_VIDEODRIVER:-}" != offscreen ]; then
  # Headless fallback. When the autoplay bot lands, this is where its day is asked for (add
  # --autoplay to `fallback`); until then a bounded headless run of the same scene.
  fallback=(--headless)
  has --seconds || has --frames || fallback+=(--seconds 60)
  echo "run.sh: no display (no DISPLAY or WAYLAND_DISPLAY, SDL_VIDEODRIVER is not offscreen): running headless: ${fallback[*]}"
  args=("${fallback[@]}" "${args[@]}")
fi
exec "${BUILD_DIR:-$root/build}/app/gamingclub" "${args[@]}"
