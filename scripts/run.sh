#!/usr/bin/env bash
# Set-up, build, play. Arguments go to the game (see gamingclub --help).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh" >/dev/null
"$root/scripts/build.sh" >/dev/null
exec "${BUILD_DIR:-$root/build}/app/gamingclub" "$@"
