#!/usr/bin/env bash
# Configures and builds into build/ (or the folder given as BUILD_DIR). Extra arguments go to cmake.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
# ccache, where installed, shares compiled objects between build folders and checkouts.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_NOHASHDIR=1 CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$root")}"
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
# GC_WERROR=ON (as CI sets it) turns warnings into errors.
werror=()
if [[ -n "${GC_WERROR:-}" ]]; then werror=(-DGC_WERROR="$GC_WERROR"); fi
cmake -S "$root" -B "$build" -G Ninja "${launcher[@]}" "${werror[@]}" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
ninja -C "$build"
