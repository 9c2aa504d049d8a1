#!/usr/bin/env bash
# Frame times of the window on Mesa's software rasteriser, as a player on a small machine would see
# them: the render demo and a busy club (50 machines and the customers they draw, played by the
# autoplay bot), at 1280x720 and 1920x1080, Medium quality, drawn off-screen on a few pinned cores;
# then the busy club at 1280x720 with a house-ad video playing over it (from the local product server).
# Prints the mean and 95th percentile of each run against its goal, with the machine's load: on a
# shared machine other processes take turns on the same cores and every figure is an upper bound.
#
#   scripts/frametime.sh [--frames N] [--warmup N] [--cores LIST] [--runs R] [--build DIR]
#     --frames N   timed frames per run (default 600)
#     --warmup N   frames of the club scene before timing starts, while the customers arrive
#                  (default 6000 frames, 100 s of game time)
#     --cores LIST the cores to pin to, as taskset takes them (default 0,1); llvmpipe starts one
#                  drawing thread per core it may use
#     --runs R     runs of each case (default 1)
#     --build DIR  the build folder (default $BUILD_DIR or build/); build it first with scripts/build.sh
#
# A frame's time is its work from input to the rasteriser having finished it (glFinish), without
# the buffer swap. The club runs on the game's own fixed step of 1/60 s a frame (--frame-rate 60),
# so that each timed frame carries a real frame's rules, saves and drawing, however long it takes;
# a run of the club takes a few minutes.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
frames=600 warmup=6000 cores=0,1 runs=1
usage() { sed -n '8,15p' "$0" | sed 's/^# \{0,1\}//'; exit 2; }
while [[ $# -gt 0 ]]; do
  case "$1" in
    --frames) frames="${2:?}"; shift 2 ;;
    --warmup) warmup="${2:?}"; shift 2 ;;
    --cores) cores="${2:?}"; shift 2 ;;
    --runs) runs="${2:?}"; shift 2 ;;
    --build) build="${2:?}"; shift 2 ;;
    -h|--help) usage ;;
    *) echo "frametime.sh: unknown argument '$1'" >&2; usage ;;
  esac
done
for n in "$frames" "$warmup" "$runs"; do
  [[ "$n" =~ ^[0-9]+$ ]] || { echo "frametime.sh: '$n' is not a whole number" >&2; exit 2; }
done
[[ "$frames" -ge 10 && "$runs" -ge 1 ]] || { echo "frametime.sh: at least 10 frames and 1 run" >&2; exit 2; }
demo="$build/tests/render/gc_render_demo" game="$build/app/gamingclub"
save="$build/tools/furnishedsave/gc_furnished_save"
server="$build/tools/productserver/gc-product-server"
for exe in "$demo" "$game" "$save" "$server"; do
  [[ -x "$exe" ]] || { echo "frametime.sh: $exe is missing: run scripts/build.sh first" >&2; exit 1; }
done
command -v taskset >/dev/null || { echo "frametime.sh: taskset (util-linux) is needed" >&2; exit 1; }

# The cores as a list of numbers, for reading their busy time from /proc/stat.
core_list=()
IFS=',' read -ra parts <<<"$cores"
for p in "${parts[@]}"; do
  if [[ "$p" =~ ^([0-9]+)-([0-9]+)$ ]]; then
    for ((c = BASH_REMATCH[1]; c <= BASH_REMATCH[2]; ++c)); do core_list+=("$c"); done
  elif [[ "$p" =~ ^[0-9]+$ ]]; then
    core_list+=("$p")
  else
    echo "frametime.sh: --cores '$cores' is not a list such as 0,1 or 2-3" >&2; exit 2
  fi
done
busy_ticks() {  # busy clock ticks of the pinned cores since boot
  local sum=0 c
  for c in "${core_list[@]}"; do
    sum=$((sum + $(awk -v cpu="cpu$c" '$1 == cpu { print $2 + $3 + $4 + $7 + $8 + $9 }' /proc/stat)))
  done
  echo "$sum"
}
load1() { cut -d' ' -f1 /proc/loadavg; }

work="$(mktemp -d)"
source "$root/tests/support/product_server.sh"
trap 'stop_product_server; rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
hz="$(getconf CLK_TCK)"

driver="$(taskset -c "$cores" "$demo" --frames 1 --verbose 2>&1 | sed -n 's/.*Window: //p' | head -1)"
echo "Frame times on $(nproc) cores of $(lscpu 2>/dev/null | sed -n 's/^Model name: *//p' | head -1), pinned to cores $cores"
echo "Renderer: ${driver:-unknown}; $(date -u '+%Y-%m-%d %H:%M UTC'); $frames timed frames a run"
echo "Load: the 1-minute load average before and after each run, and the share of the pinned cores that"
echo "other processes used during it (0% on an idle machine)"
echo

missed=0
# One run: name, size, goal of the mean, goal of the 95th percentile (empty: none), the command.
measure() {
  local name="$1" size="$2" goal_mean="$3" goal_p95="$4"
  shift 4
  local before after t0 t1 start end out cpu
  before="$(load1)" t0="$(busy_ticks)" start="$(date +%s.%N)"
  local TIMEFORMAT='%U %S'
  if ! { time taskset -c "$cores" "$@" >"$work/out" 2>"$work/err"; } 2>"$work/time"; then
    echo "$name $size: the run failed:"; tail -5 "$work/err" "$work/out"; exit 1
  fi
  end="$(date +%s.%N)" t1="$(busy_ticks)" after="$(load1)"
  out="$(grep '^Frame time' "$work/out" | tail -1)"
  local mean p95 scene
  mean="$(sed -nE 's/.* mean ([0-9.]+) ms.*/\1/p' <<<"$out")"
  p95="$(sed -nE 's/.* 95th percentile ([0-9.]+) ms.*/\1/p' <<<"$out")"
  scene="$(sed -n 's/^Last frame: //p' "$work/out" | tail -1)"
  [[ -n "$mean" && -n "$p95" ]] || { echo "$name $size: no frame times in its output:"; cat "$work/out"; exit 1; }
  cpu="$(awk '{ print $1 + $2 }' "$work/time")"
  local others
  others="$(awk -v b="$((t1 - t0))" -v hz="$hz" -v own="$cpu" -v s="$start" -v e="$end" -v n="${#core_list[@]}" \
    'BEGIN { w = (e - s) * n; o = (b / hz - own) / w * 100; if (o < 0) o = 0; printf "%.0f%%", o }')"
  local verdict="met"
  if ! awk -v m="$mean" -v g="$goal_mean" 'BEGIN { exit !(m < g) }'; then verdict="MISSED"; fi
  if [[ -n "$goal_p95" ]] && ! awk -v p="$p95" -v g="$goal_p95" 'BEGIN { exit !(p < g) }'; then verdict="MISSED"; fi
  [[ "$verdict" == met ]] || missed=$((missed + 1))
  local goal="mean < $goal_mean ms${goal_p95:+, p95 < $goal_p95 ms}"
  printf '%-22s %-10s mean %6.2f ms  p95 %6.2f ms  goal %-28s %-6s | load %s -> %s, others on the cores %s\n' \
    "$name" "$size" "$mean" "$p95" "$goal" "$verdict" "$before" "$after" "$others"
  [[ -z "$scene" ]] || printf '%-33s last frame: %s\n' "" "$scene"
}

for ((run = 1; run <= runs; ++run)); do
  [[ "$runs" -eq 1 ]] || echo "Run $run of $runs"
  for size in 1280x720 1920x1080; do
    w="${size%x*}" h="${size#*x}"
    if [[ "$size" == 1280x720 ]]; then goal_mean=12 goal_p95=16.7; else goal_mean=16.7 goal_p95=""; fi
    measure "render demo, Medium" "$size" "$goal_mean" "$goal_p95" \
      "$demo" --quality 2 --width "$w" --height "$h" --frames "$((frames + 30))" --warmup-frames 30
    # A fresh copy of the furnished club each run: the bot's day changes the save.
    rm -rf "$work/club" && "$save" "$work/club" 50 >/dev/null
    measure "busy club, Medium" "$size" "$goal_mean" "$goal_p95" \
      "$game" --data-dir "$work/club" --scene GamePlay --autoplay --offline --frame-rate 60 --width "$w" \
      --height "$h" --frames "$((warmup + frames))" --warmup-frames "$warmup"
  done
  # The house-ad video view (the promoted games' videos one after another, decoded and uploaded each
  # frame) over the same club, from a local product server whose interval-ad configuration fails, so
  # that no forced interstitial covers the club while it is timed. The goal is 60 frames a second.
  rm -rf "$work/club" && "$save" "$work/club" 50 >/dev/null
  start_product_server "$server" "$work" --fault /pelkoads/scripts/adconfig.php=status:500 || exit 1
  measure "club + house video" 1280x720 16.7 "" \
    "$game" --data-dir "$work/club" --scene GamePlay --autoplay --server "$server_url" --house-video --frame-rate 60 \
    --width 1280 --height 720 --frames "$((warmup + frames))" --warmup-frames "$warmup"
  stop_product_server
  shown="$(sed -n 's/.*"house_ads_shown":\([0-9]*\).*/\1/p' "$work/out" | tail -1)"
  [[ "${shown:-0}" -ge 2 ]] || { echo "club + house video: the house video did not play (house_ads_shown ${shown:-none})"; exit 1; }
  printf '%-33s house videos shown: %s\n' "" "$shown"
done
echo
if [[ "$missed" -eq 0 ]]; then echo "Every goal met."; else echo "$missed run(s) missed their goal (see MISSED above)."; fi
