#!/usr/bin/env bash
# Plays the whole road headless twice, once drawing only what changed and once redrawing every
# frame whole (PRINCESS_SPA_FULL_REDRAW=1), and checks that every screenshot is the same to the
# pixel; then that a screen where nothing moves draws (and presents) only its first frame.
# Usage: redraw_test.sh GAME SAME_PIXELS SOURCE_DIR OUTPUT_DIR
set -uo pipefail
game="$1"; same="$2"; src="$3"; out="$4"
rm -rf "$out"; mkdir -p "$out/part" "$out/full"
fail=0
for mode in part full; do
  sed "s|@SHOTS@|$out/$mode|" "$src/tests/e2e/road.txt" > "$out/$mode.txt"
  full=0; [ $mode = full ] && full=1
  PRINCESS_SPA_FULL_REDRAW=$full XDG_DATA_HOME="$out/data-$mode" XDG_CACHE_HOME="$out/cache-$mode" "$game" --headless --seed 7 --replay "$out/$mode.txt" \
    --settings "$out/settings-$mode.txt" 2> "$out/$mode.log" &
done
wait
for shot in "$out"/full/*.png; do
  name=$(basename "$shot")
  if ! result=$("$same" "$shot" "$out/part/$name"); then
    echo "FAIL: $name differs from a full redraw: $result"; fail=1
  fi
done
[ "$(ls "$out"/full/*.png 2>/dev/null | wc -l)" -ge 10 ] || { echo "FAIL: too few screenshots"; fail=1; }
# A still scene draws its first frame and nothing after it.
drawn=$(PRINCESS_SPA_COUNT_FRAMES=1 XDG_CACHE_HOME="$out/cache-still" "$game" --headless --scenes "$src/tests/e2e/still" --scene still --frames 60 --settings "$out/still.txt" 2>&1 |
  sed -n 's/^Frames drawn: //p')
[ "${drawn%%,*}" = "1 of 60" ] || { echo "FAIL: a still screen drew $drawn frames, not 1 of 60"; fail=1; }
[ $fail -eq 0 ] && echo "PASS: every screenshot of the road is the same as a full redraw; a still screen draws once"
exit $fail
