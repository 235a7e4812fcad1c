#!/usr/bin/env bash
# Plays the whole road of the game on the shipped scenes with the real binary, headless, from
# the input script tests/e2e/road.txt; checks the log's screen changes in order and writes a
# screenshot of every screen into the output folder.
# Usage: road_test.sh GAME SOURCE_DIR OUTPUT_DIR [SEED]
# SEED: the seed of the game's random choices (the browser's road plays with the same one, so
# that its gates ask the same tasks).
set -uo pipefail
game="$1"; src="$2"; out="$3"; seed=(${4:+--seed "$4"})
rm -rf "$out"; mkdir -p "$out"
sed "s|@SHOTS@|$out|" "$src/tests/e2e/road.txt" > "$out/road.txt"
XDG_DATA_HOME="$out/data" XDG_CACHE_HOME="$out/cache" XDG_PICTURES_DIR="$out/pictures" "$game" --headless --replay "$out/road.txt" "${seed[@]}" \
  --settings "$out/settings.txt" 2> "$out/game.log"
status=$?
if [ $status -ne 0 ]; then tail -20 "$out/game.log"; echo "FAIL: the game exited with $status"; exit 1; fi
expected="MainMenuPanel CharacterSelectionPanel Spa Dressup CharacterSelectionPanel Dressup CharacterSelectionPanel Spa MainMenuPanel Feedback MainMenuPanel Quit MainMenuPanel CharacterSelectionPanel"
seen="$(sed -n 's/^Game state: //p' "$out/game.log" | tr '\n' ' ' | sed 's/ $//')"
if [ "$seen" != "$expected" ]; then
  echo "FAIL: screens seen:     $seen"; echo "      screens expected: $expected"; exit 1
fi
if grep -E "^(ERROR|WARNING): " "$out/game.log"; then echo "FAIL: the game reported errors"; exit 1; fi
grep -q "^GDPRInit=1$" "$out/settings.txt" || { echo "FAIL: consent was not stored"; exit 1; }
# The two gates on the way were closed, so nothing opened; the photo is a 1920 x 1080 PNG.
[ "$(grep -c "^Grown-up's gate opened: tap" "$out/game.log")" = 2 ] || { echo "FAIL: the gate did not open twice"; exit 1; }
[ "$(grep -c "^Grown-up's gate closed$" "$out/game.log")" = 2 ] || { echo "FAIL: the gate did not close twice"; exit 1; }
if grep -q "^Would open the URL" "$out/game.log"; then echo "FAIL: a link opened behind a closed gate"; exit 1; fi
photos=("$out/pictures/Princess Spa & Dress Up/"princess-spa-*.png)
if [ ${#photos[@]} -ne 1 ] || [ ! -s "${photos[0]}" ]; then echo "FAIL: no photo in $out/pictures"; exit 1; fi
grep -qxF "Photo saved: ${photos[0]}" "$out/game.log" || { echo "FAIL: the photo was not logged"; exit 1; }
[ "$(head -c 24 "${photos[0]}" | od -An -tx1 -j16 | tr -d ' \n')" = "0000078000000438" ] ||
  { echo "FAIL: the photo is not 1920 x 1080"; exit 1; }
missing=0
for shot in $(sed -n 's/^screenshot //p' "$out/road.txt"); do
  if [ ! -s "$shot" ] || [ "$(head -c 8 "$shot" | od -An -tx1 | tr -d ' ')" != "89504e470d0a1a0a" ]; then
    echo "FAIL: no screenshot $shot"; missing=1
  fi
done
[ $missing -eq 0 ] || exit 1
echo "PASS: the whole road played; screenshots in $out"
