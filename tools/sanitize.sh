#!/usr/bin/env bash
# Builds everything with AddressSanitizer (leak detection on) and UBSan into build-sanitize/ and
# runs the whole suite and the data check there. Fails on any failed test and on any sanitizer
# report, also one from a run of the game binary whose output a test does not show: every
# report goes to a file under build-sanitize/reports, and any file there fails the run.
# Clang builds the fuzz targets into the same folder (tools/fuzz.sh); without clang, g++ builds
# the suite alone into build-sanitize-gcc/. THRONE_JOBS limits the parallel jobs (default: the cores).
set -euo pipefail
cd "$(dirname "$0")/.."
# Reports name files and lines when LLVM's symbolizer is there.
[ -x /usr/lib/llvm-14/bin/llvm-symbolizer ] && export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer

cxx=$(command -v clang++-14 || command -v clang++ || true)
cc=$(command -v clang-14 || command -v clang || true)
if [ -n "$cxx" ] && [ -n "$cc" ]; then
  build=build-sanitize
  config=(-DCMAKE_BUILD_TYPE=Fuzz -DCMAKE_CXX_FLAGS_FUZZ="-O1 -g1" -DTHRONE_FUZZ=ON)
  export CC="$cc" CXX="$cxx"
else
  build=build-sanitize-gcc
  config=(-DCMAKE_BUILD_TYPE=Sanitize -DCMAKE_CXX_FLAGS_SANITIZE="-O1 -g1" -DTHRONE_SANITIZE=ON)
fi
[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja "${config[@]}" >/dev/null
cmake --build "$build" --parallel "${THRONE_JOBS:-$(nproc)}" --target throne-archer throne-tests

reports=$(realpath "$build")/reports
rm -rf "$reports"
mkdir -p "$reports"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:log_path=$reports/asan:allocator_may_return_null=1"
export LSAN_OPTIONS="suppressions=$(pwd)/tools/sanitize/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$reports/ubsan"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
status=0
ctest --test-dir "$build" --output-on-failure --parallel "${THRONE_JOBS:-$(nproc)}" || status=1
"$build/throne-archer" --check-data || status=1

if compgen -G "$reports/*" >/dev/null; then
  echo "[sanitize] sanitizer reports:" >&2
  for f in "$reports"/*; do
    echo "== $f" >&2
    head -n 60 "$f" >&2
  done
  status=1
fi
[ "$status" -eq 0 ] && echo "[sanitize] the whole suite ran clean under AddressSanitizer, LeakSanitizer and UBSan"
exit "$status"
