#!/usr/bin/env bash
# Builds the fuzz targets with clang (AddressSanitizer + UndefinedBehaviorSanitizer) and runs
# each for a bounded time on its seed corpus. Usage: tools/fuzz.sh [seconds per target]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBUILD_FUZZERS=ON -DSANITIZE=ON -DBUILD_SDL=OFF -DBUILD_BENCH=OFF -DSTRICT_WARNINGS=OFF > /dev/null
ninja -C build-fuzz $(ls tests/fuzz/fuzz_*.cpp | xargs -n1 basename | sed 's/\.cpp$//')
status=0
for f in tests/fuzz/fuzz_*.cpp; do
  name=$(basename "$f" .cpp)
  corpus="tests/fuzz/corpus/${name#fuzz_}"
  [ "$name" = fuzz_scene_loader ] && corpus="tests/fuzz/corpus/scene"
  [ "$name" = fuzz_input_script ] && corpus="tests/fuzz/corpus/script"
  work="build-fuzz/corpus/${name}"
  mkdir -p "$work"
  echo "== $name for ${seconds}s"
  if ! UBSAN_OPTIONS=halt_on_error=1 ./build-fuzz/tests/fuzz/"$name" -max_total_time="$seconds" -max_len=8192 \
       -print_final_stats=1 "$work" "$corpus" 2>&1 | tail -12; then
    status=1
  fi
done
exit $status
