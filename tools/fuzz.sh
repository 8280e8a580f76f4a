#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz (clang, AddressSanitizer + UBSan) and runs them all:
#   tools/fuzz.sh SECONDS [TARGET...]   each target for SECONDS seconds
#   tools/fuzz.sh --runs N [TARGET...]  each target for N inputs
# Targets: prefs cards skill_tree loader input_script (all by default). Each keeps its corpus in
# $FUZZ_BUILD_DIR/fuzz/corpus/<target>, seeded from data/ and tests/fuzz/seeds/<target>; what
# crashes lands in $FUZZ_BUILD_DIR/fuzz/findings. Exits non-zero on any crash, leak, sanitizer
# report or broken invariant, and prints the inputs each target ran.
# Environment: FUZZ_OPT (-O1 default: the build CI makes; -O2 for long runs, in its own folder),
# FUZZ_JOBS (targets run at once; default: the cores, at most the targets), FUZZ_WORKERS
# (processes per target sharing its corpus, default 1; --runs N is then split among them),
# FUZZ_BUILD_DIR (default build-sanitize, or build-fuzz-O2 ... for another FUZZ_OPT), THRONE_JOBS
# (parallel build jobs; default: the cores).
set -euo pipefail
cd "$(dirname "$0")/.."
# Reports name files and lines when LLVM's symbolizer is there.
[ -x /usr/lib/llvm-14/bin/llvm-symbolizer ] && export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
root=$(pwd)

usage() { echo "usage: tools/fuzz.sh SECONDS [TARGET...] | tools/fuzz.sh --runs N [TARGET...]" >&2; exit 2; }
[ $# -ge 1 ] || usage
workers=${FUZZ_WORKERS:-1}
limit=()
if [ "$1" = "--runs" ]; then
  [ $# -ge 2 ] && [[ "$2" =~ ^[0-9]+$ ]] || usage
  limit=(-runs="$(( ($2 + workers - 1) / workers ))")
  shift 2
else
  [[ "$1" =~ ^[0-9]+$ ]] || usage
  limit=(-max_total_time="$1")
  shift
fi
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(prefs cards skill_tree loader input_script)

cxx=$(command -v clang++-14 || command -v clang++ || true)
cc=$(command -v clang-14 || command -v clang || true)
[ -n "$cxx" ] && [ -n "$cc" ] || { echo "[fuzz] clang is needed (tools/install-deps.sh installs it)" >&2; exit 1; }

opt=${FUZZ_OPT:--O1}
default_dir=build-sanitize
[ "$opt" = "-O1" ] || default_dir="build-fuzz$opt"
build=$(realpath -m "${FUZZ_BUILD_DIR:-$default_dir}")
if [ ! -f "$build/build.ninja" ]; then
  CC="$cc" CXX="$cxx" cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Fuzz \
    -DCMAKE_CXX_FLAGS_FUZZ="$opt -g1" -DTHRONE_FUZZ=ON >/dev/null
fi
cmake --build "$build" --parallel "${THRONE_JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"

work="$build/fuzz"
mkdir -p "$work/findings" "$work/logs"
# Seeds: real save files and scripts (tests/fuzz/seeds), and for the loader every scene and
# template of data/ small enough to mutate quickly.
seed() {
  local target=$1 corpus="$work/corpus/$1"
  mkdir -p "$corpus"
  if [ -d "tests/fuzz/seeds/$target" ]; then cp -n tests/fuzz/seeds/"$target"/* "$corpus"/; fi
  if [ "$target" = loader ]; then
    find data/scenes data/templates -name '*.json' -size -16k | while read -r f; do
      cp -n "$f" "$corpus/$(echo "$f" | tr / _)"
    done
  fi
}

run() {
  local target=$1 max_len=4096 status=0
  [ "$target" = loader ] && max_len=16384
  seed "$target"
  local logs="$work/logs/$target"
  rm -rf "$logs"
  mkdir -p "$logs"
  local parallel=()
  [ "$workers" -le 1 ] || parallel=(-jobs="$workers" -workers="$workers")
  # Leaks and UBSan reports end the run like a crash; each worker's log (fuzz-N.log with several
  # workers) keeps libFuzzer's final figures.
  (cd "$logs" && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=1 \
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "$build/fuzz_$target" "$work/corpus/$target" "${limit[@]}" "${parallel[@]}" -max_len=$max_len \
      -timeout=20 -rss_limit_mb=2048 -dict="$root/tests/fuzz/json.dict" -print_final_stats=1 \
      -artifact_prefix="$work/findings/$target-" >run.log 2>&1) || status=$?
  echo "$status" >"$logs/status"
}

jobs=${FUZZ_JOBS:-$(nproc)}
[ "$jobs" -le ${#targets[@]} ] || jobs=${#targets[@]}
running=0
for t in "${targets[@]}"; do
  run "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then wait -n || true; running=$((running - 1)); fi
done
wait

failed=0
printf '%-14s %14s  %s\n' target inputs result
for t in "${targets[@]}"; do
  logs="$work/logs/$t"
  # With several workers run.log repeats each worker's figures: count the workers' own logs then.
  counted=("$logs"/fuzz-*.log)
  [ -e "${counted[0]}" ] || counted=("$logs/run.log")
  runs=$(cat "${counted[@]}" | grep -o 'stat::number_of_executed_units: [0-9]*' | awk '{s += $2} END {print s}')
  status=$(cat "$logs/status" 2>/dev/null || echo 1)
  if [ "$status" != 0 ] || cat "$logs"/*.log | grep -qE 'ERROR: |SUMMARY: |fuzz invariant broken|runtime error'; then
    result="FAILED (see $logs, inputs in $work/findings)"
    failed=1
  else
    result=ok
  fi
  printf '%-14s %14s  %s\n' "$t" "${runs:-?}" "$result"
done
exit $failed
