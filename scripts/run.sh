#!/usr/bin/env bash
# Set-up, build, play. Arguments go to the game (see gamingclub --help).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh" >/dev/null
"$root/scripts/build.sh" >/dev/null

args=("$@")
has() { local a; for a in "${args[@]}"; do [ "$a" = "$1" ] && return 0; done; return 1; }

if ! has --headless && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${SDL_VIDEODRIVER:-}" != offscreen ]; then
  # Without a display the bot plays the day headless and prints its summary line.
  fallback=(--headless)
  scene=SplashScreen
  for ((i = 0; i + 1 < ${#args[@]}; i++)); do [ "${args[i]}" = --scene ] && scene="${args[i+1]}"; done
  case "$scene" in
    GamePlay | MainMenu | SplashScreen) has --autoplay || fallback+=(--autoplay) ;;
    *) has --seconds || fallback+=(--seconds 60) ;;
  esac
  echo "run.sh: no display (no DISPLAY or WAYLAND_DISPLAY, SDL_VIDEODRIVER is not offscreen): running headless: ${fallback[*]}"
  args=("${fallback[@]}" "${args[@]}")
fi

build="${BUILD_DIR:-$root/build}"
# The bundled local product server, on a free port, unless told otherwise (--offline, --server URL):
# the game's start-up sync, ads and house ads then talk to it. Stopped when the game ends.
if ! has --offline && ! has --server; then
  log="${TMPDIR:-/tmp}/gc-product-server.$$.log"
  out="$(mktemp)"
  "$build/tools/productserver/gc-product-server" --port 0 --log "$log" >"$out" &
  server_pid=$!
  trap 'kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; rm -f "$out"' EXIT
  url=""
  for _ in $(seq 1 100); do
    url="$(grep -o 'http://[0-9.:]*' "$out" || true)"
    [ -n "$url" ] && break
    sleep 0.05
  done
  if [ -n "$url" ]; then
    echo "run.sh: local product server at $url (requests logged to $log)"
    args=(--server "$url" "${args[@]}")
  else
    echo "run.sh: the local product server did not start; the game runs on its shipped settings"
    args=(--offline "${args[@]}")
  fi
fi
"$build/app/gamingclub" "${args[@]}"
