#!/usr/bin/env bash
# Plays the whole road with taps only and with one key only (tests/e2e/access/*.txt) with the real
# binary, headless, each from a settings file holding its "# settings:" keys: every expect-log line
# must hold, the screens must be those of one game to its end, and nothing may be reported as an
# error. Logs and screenshots go to OUTPUT_DIR/<script>/.
# Usage: access_test.sh GAME SOURCE_DIR OUTPUT_DIR
set -uo pipefail
game="$1"; src="$2"; out="$3"
rm -rf "$out"; mkdir -p "$out"
failed=0
expected="MainMenuPanel CharacterSelectionPanel Spa Dressup"
for script in "$src"/tests/e2e/access/*.txt; do
  name="$(basename "$script" .txt)"
  dir="$out/$name"; mkdir -p "$dir"
  sed "s|@SHOTS@|$dir|" "$script" > "$dir/script.txt"
  { echo "# settings 1"; sed -n 's/^# settings: //p' "$script" | tr ' ' '\n'; echo "# end"; } > "$dir/settings.txt"
  XDG_DATA_HOME="$dir/data" XDG_CACHE_HOME="$dir/cache" "$game" --headless --seed 7 --replay "$dir/script.txt" \
    --settings "$dir/settings.txt" 2> "$dir/game.log"
  status=$?
  seen="$(sed -n 's/^Game state: //p' "$dir/game.log" | tr '\n' ' ' | sed 's/ $//')"
  if [ $status -ne 0 ]; then
    echo "FAIL $name: the game exited with $status"; grep -E "^ERROR" "$dir/game.log" | tail -3; failed=1
  elif [ "$seen" != "$expected" ]; then
    echo "FAIL $name: screens seen     $seen"; echo "     $name: screens expected $expected"; failed=1
  elif grep -qE "^(ERROR|WARNING): " "$dir/game.log"; then
    echo "FAIL $name: the game reported errors"; grep -E "^(ERROR|WARNING): " "$dir/game.log" | head -3; failed=1
  elif ! grep -qx "The look is framed" "$dir/game.log"; then
    echo "FAIL $name: the game did not reach its end"; failed=1
  else
    # Every treatment counted its strokes on her zones, as a rub by hand does.
    for zone in SoapZone ShowerZone BrushZone ShampooZone; do
      grep -q "^Item is $zone" "$dir/game.log" || { echo "FAIL $name: no stroke on $zone"; failed=1; }
    done
    echo "PASS $name: log $dir/game.log"
  fi
done
exit $failed
