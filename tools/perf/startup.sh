#!/usr/bin/env bash
# Cold start to the first drawn frame and peak memory of the game in a window, under Xvfb.
#
#   tools/perf/startup.sh [-n RUNS] [-d :DISPLAY] [-f FRAMES] [BINARY ...]
#
# For every binary (default build/throne-archer; give two to compare builds side by side, their
# runs interleaved so both meet the same load), RUNS times (default 5):
#   start splash / start battle  seconds from exec to the first SDL_RenderPresent, starting at the
#                                splash and at --scene battle (a preloaded shim notes the moment,
#                                so any build can be measured the same way)
#   peak MB 1280x720 / 1920x1080 maximum resident memory of an autoplay from the splash through
#                                FRAMES windowed frames (default 900, about 15 s)
# and prints the medians. Every run uses a fresh temporary save folder and SDL's dummy audio.
set -euo pipefail

runs=5
display=:64
frames=900
while getopts "n:d:f:" opt; do
  case $opt in
    n) runs=$OPTARG ;;
    d) display=$OPTARG ;;
    f) frames=$OPTARG ;;
    *) echo "usage: $0 [-n RUNS] [-d :DISPLAY] [-f FRAMES] [BINARY ...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
binaries=("$@")
[ ${#binaries[@]} -gt 0 ] || binaries=("$root/build/throne-archer")
for b in "${binaries[@]}"; do
  [ -x "$b" ] || { echo "$0: $b is not an executable" >&2; exit 2; }
done

work=$(mktemp -d /tmp/throne-startup.XXXXXX)
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

gcc -shared -fPIC -O2 -o "$work/first_present.so" "$here/first_present.c" -ldl
if ! xdpyinfo -display "$display" >/dev/null 2>&1; then
  Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
fi
export DISPLAY=$display SDL_AUDIODRIVER=dummy

# start BINARY ARGS...: seconds from exec to the first frame shown.
start() {
  local bin=$1; shift
  local save; save=$(mktemp -d "$work/save.XXXXXX")
  rm -f "$work/present"
  local t0; t0=$(date +%s.%N)
  LD_PRELOAD="$work/first_present.so" THRONE_FIRST_PRESENT="$work/present" \
    "$bin" --data-root "$(dirname "$bin")/../data" --data-dir "$save" --log-level error --frames 1 "$@" >/dev/null 2>&1 || true
  if [ -s "$work/present" ]; then python3 -c "print(f'{$(cat "$work/present") - $t0:.3f}')"; else echo nan; fi
}
# peak BINARY WxH: maximum resident memory in MB of a windowed autoplay.
peak() {
  local bin=$1 size=$2
  local save; save=$(mktemp -d "$work/save.XXXXXX")
  /usr/bin/time -f %M -o "$work/rss" "$bin" --data-root "$(dirname "$bin")/../data" --data-dir "$save" --log-level error --window "$size" \
    --autoplay --frames "$frames" >/dev/null 2>&1 || true
  python3 -c "print(f'{$(tail -1 "$work/rss") / 1024:.0f}')"
}

declare -A values
for ((r = 0; r < runs; ++r)); do
  for i in "${!binaries[@]}"; do
    b=${binaries[$i]}
    values[$i,splash]+="$(start "$b") "
    values[$i,battle]+="$(start "$b" --scene battle --set-pref Tutorial=1) "
    values[$i,m720]+="$(peak "$b" 1280x720) "
    values[$i,m1080]+="$(peak "$b" 1920x1080) "
  done
done

median() { python3 -c "import statistics,sys; v=[float(x) for x in sys.argv[1:] if x!='nan']; print(statistics.median(v) if v else 'nan')" "$@"; }
printf "%-60s %12s %12s %16s %16s\n" binary "start splash" "start battle" "peak MB 1280x720" "peak MB 1920x1080"
for i in "${!binaries[@]}"; do
  printf "%-60s %11ss %11ss %16s %16s\n" "${binaries[$i]}" "$(median ${values[$i,splash]})" "$(median ${values[$i,battle]})" \
    "$(median ${values[$i,m720]})" "$(median ${values[$i,m1080]})"
  echo "  runs: splash ${values[$i,splash]}| battle ${values[$i,battle]}| 720p ${values[$i,m720]}| 1080p ${values[$i,m1080]}"
done
