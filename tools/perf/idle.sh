#!/usr/bin/env bash
# CPU the game uses, in percent of one core, on screens where nothing moves, in a window under
# Xvfb with SDL's software renderer.
#
#   tools/perf/idle.sh [-s SECONDS] [-d :DISPLAY] [BINARY ...]
#
# For every binary (default build/throne-archer; give two to compare builds side by side):
#   splash   the splash from its first second to its fourth (its bar filling, the next scenes
#            loading: not still, so it is shown for comparison)
#   menu     the main menu at rest
#   paused   a battle paused through its pause button
#   defeat   the defeat panel of a first battle that nobody plays (lost after about 30 s)
# Each screen is given time to settle, then the process's CPU time is read from /proc over
# SECONDS (default 5) of wall time. Every run uses a fresh temporary save folder and a window
# of 1280x720.
set -euo pipefail

seconds=5
display=:64
while getopts "s:d:" opt; do
  case $opt in
    s) seconds=$OPTARG ;;
    d) display=$OPTARG ;;
    *) echo "usage: $0 [-s SECONDS] [-d :DISPLAY] [BINARY ...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
root=$(cd "$(dirname "$0")/../.." && pwd)
binaries=("$@")
[ ${#binaries[@]} -gt 0 ] || binaries=("$root/build/throne-archer")

work=$(mktemp -d /tmp/throne-idle.XXXXXX)
xvfb=""
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
if ! xdpyinfo -display "$display" >/dev/null 2>&1; then
  Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
fi
export DISPLAY=$display SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
ticks=$(getconf CLK_TCK)

# cpu SETTLE_SECONDS MEASURE_SECONDS BINARY ARGS...: percent of a core over the measure once the
# screen has settled.
cpu() {
  local settle=$1 span=$2 bin=$3; shift 3
  local save; save=$(mktemp -d "$work/save.XXXXXX")
  "$bin" --data-root "$(dirname "$bin")/../data" --data-dir "$save" --log-level error "$@" >/dev/null 2>&1 &
  game=$!
  sleep "$settle"
  if ! kill -0 "$game" 2>/dev/null; then echo gone; game=""; return; fi
  local a b; a=$(awk '{print $14 + $15}' "/proc/$game/stat")
  sleep "$span"
  b=$(awk '{print $14 + $15}' "/proc/$game/stat")
  kill "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
  game=""
  python3 -c "print(f'{($b - $a) * 100 / $ticks / $span:.1f}')"
}

printf "%-60s %8s %8s %8s %8s\n" binary splash menu paused defeat
for bin in "${binaries[@]}"; do
  # A returning player: the walkthrough and the first demon are behind them.
  back="--set-pref WalkthroughDone=1 --set-pref FirstDemon=1 --set-pref Tutorial=1"
  splash=$(cpu 1 3 "$bin" --window 1280x720 $back)
  menu=$(cpu 8 "$seconds" "$bin" --window 1280x720 --scene menu $back)
  # The pause button (top right of the battle at 1280x720), pressed at frame 120.
  printf '120 down 1220 53\n122 up 1220 53\n' >"$work/pause.txt"
  paused=$(cpu 6 "$seconds" "$bin" --window 1280x720 --scene battle $back --input "$work/pause.txt")
  defeat=$(cpu 42 "$seconds" "$bin" --window 1280x720 --scene battle $back)
  printf "%-60s %8s %8s %8s %8s\n" "$bin" "$splash" "$menu" "$paused" "$defeat"
done
