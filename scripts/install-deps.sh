#!/usr/bin/env bash
# Installs the Debian packages the project builds, runs and tests with.
# Idempotent: packages already present are skipped, so a second run does nothing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  nlohmann-json3-dev libssl-dev
  libbullet-dev librecast-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libgl-dev libglm-dev
  libstb-dev libcli11-dev
  libcurl4-openssl-dev libcpp-httplib-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  xvfb libgl1-mesa-dri
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! grep -q "install ok installed" <<<"$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "install-deps: need root or sudo to install: ${missing[*]}" >&2; exit 1
  fi
fi

# Another package manager (unattended upgrades, a second install) may hold apt's lock for a while:
# wait for it, saying which, instead of failing at once.
LOCK_WAIT="${INSTALL_DEPS_LOCK_WAIT:-300}"
LOCK_POLL=5
apt_get() {
  local waited=0 out holder
  while true; do
    if out="$($SUDO apt-get "$@" 2>&1)"; then
      [ -z "$out" ] || printf '%s\n' "$out"
      return 0
    fi
    if ! grep -qE "Could not get lock|Unable to acquire|Unable to lock" <<<"$out"; then
      printf '%s\n' "$out" >&2
      return 1
    fi
    holder="$(printf '%s' "$out" | sed -n 's/.*held by process \([0-9]*\) (\([^)]*\)).*/\2 (process \1)/p' | head -n 1)"
    holder="${holder:-another package manager}"
    if [ "$waited" -ge "$LOCK_WAIT" ]; then
      echo "install-deps: gave up after ${LOCK_WAIT} s: $holder still holds the package lock" >&2
      return 1
    fi
    [ "$waited" -gt 0 ] || echo "install-deps: waiting for $holder to release the package lock (up to ${LOCK_WAIT} s)"
    sleep "$LOCK_POLL"
    waited=$((waited + LOCK_POLL))
  done
}

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
