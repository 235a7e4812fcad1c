#!/usr/bin/env bash
# No flash faster than three a second anywhere on the road: plays tests/e2e/road.txt headless in
# a small window with a screenshot after every frame of its waits (taps and drags hold the script
# for their own frames, which are not shot), and counts the flashes (tests/e2e/flash_count.cpp).
# Usage: flash_test.sh GAME FLASH_COUNT SOURCE_DIR OUTPUT_DIR
set -uo pipefail
game="$1"; count="$2"; src="$3"; out="$4"
rm -rf "$out"; mkdir -p "$out/frames"
awk -v dir="$out/frames" '
  /^wait / { n = int($2 * 60 + 0.5); for (i = 0; i < n; ++i) { printf "screenshot %s/%06d.png\nwait 0.0166667\n", dir, ++k }; next }
  /^screenshot / { next }
  { print }' "$src/tests/e2e/road.txt" > "$out/road.txt"
XDG_DATA_HOME="$out/data" XDG_CACHE_HOME="$out/cache" XDG_PICTURES_DIR="$out/pictures" "$game" --headless --seed 7 \
  --window 384x216 --replay "$out/road.txt" --settings "$out/settings.txt" 2> "$out/game.log" ||
  { tail -5 "$out/game.log"; echo "FAIL: the road did not play"; exit 1; }
if result=$("$count" 60 "$out"/frames/*.png); then
  echo "PASS: $result"
else
  echo "FAIL: $result"; exit 1
fi
