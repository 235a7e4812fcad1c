#!/usr/bin/env bash
# Builds the fuzz targets with clang (AddressSanitizer + UndefinedBehaviorSanitizer) and runs
# each for a bounded time on its seed corpus, then the scene loader once more on long inputs
# grown from a deeply nested seed. Any one input that takes longer than a few seconds (a scene
# whose frames do not end) fails the run as a crash would. Usage: tools/fuzz.sh [seconds per target]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
per_input=10  # seconds; the scene loader runs three frames of the scene, the others less
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBUILD_FUZZERS=ON -DSANITIZE=ON -DBUILD_SDL=OFF -DBUILD_BENCH=OFF -DSTRICT_WARNINGS=OFF > /dev/null
ninja -C build-fuzz $(ls tests/fuzz/fuzz_*.cpp | xargs -n1 basename | sed 's/\.cpp$//')
status=0
run() {  # target, work corpus, seed corpus, extra libFuzzer flags...
  local name=$1 work=$2 corpus=$3
  shift 3
  mkdir -p "$work"
  echo "== $name for ${seconds}s $*"
  if ! UBSAN_OPTIONS=halt_on_error=1 ./build-fuzz/tests/fuzz/"$name" -max_total_time="$seconds" -timeout="$per_input" -print_final_stats=1 \
       "$@" "$work" "$corpus" 2>&1 | tail -12; then
    status=1
  fi
}
for f in tests/fuzz/fuzz_*.cpp; do
  name=$(basename "$f" .cpp)
  corpus="tests/fuzz/corpus/${name#fuzz_}"
  [ "$name" = fuzz_scene_loader ] && corpus="tests/fuzz/corpus/scene"
  [ "$name" = fuzz_input_script ] && corpus="tests/fuzz/corpus/script"
  [ "$name" = fuzz_raster_cache ] && corpus="tests/fuzz/corpus/raster"
  # The others: tests/fuzz/corpus/<name without fuzz_> (premade_rasters, probes, settings).
  run "$name" "build-fuzz/corpus/$name" "$corpus" -max_len=8192
done
# Nesting: scenes nested 200 to 80,000 levels deep (as objects, inside "fields", inside a
# value the error message quotes), and up to 256 KiB long.
nest=build-fuzz/corpus/nesting_seeds
mkdir -p "$nest"
for levels in 200 5000 80000; do
  open=$(printf '[%.0s' $(seq "$levels")) close=$(printf ']%.0s' $(seq "$levels"))
  printf '{ "objects": [%s%s] }' "$open" "$close" > "$nest/objects_$levels.json"
  printf '{ "objects": [ { "components": [ { "class": "Label", "fields": { "text": %s%s } } ] } ] }' "$open" "$close" \
    > "$nest/fields_$levels.json"
  printf '{ "objects": [ { "position": %s%s } ] }' "$open" "$close" > "$nest/position_$levels.json"
done
run fuzz_scene_loader build-fuzz/corpus/nesting "$nest" -max_len=262144 -len_control=0
exit $status
