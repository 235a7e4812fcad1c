#!/usr/bin/env bash
# Plays what young children do (tests/e2e/child/*.txt) with the real binary, headless: each
# script's expect-log lines must hold, the log's screen changes must be exactly the script's
# "# screens:" line, and nothing may be reported as an error. A "# window:" line gives the window
# size, an "# options:" line more options of the game. Screenshots go to OUTPUT_DIR.
# Usage: child_test.sh GAME SOURCE_DIR OUTPUT_DIR
set -uo pipefail
game="$1"; src="$2"; out="$3"
rm -rf "$out"; mkdir -p "$out"
failed=0
for script in "$src"/tests/e2e/child/*.txt; do
  name="$(basename "$script" .txt)"
  dir="$out/$name"; mkdir -p "$dir"
  sed "s|@SHOTS@|$out|" "$script" > "$dir/script.txt"
  window="$(sed -n 's/^# window: //p' "$script")"
  options="$(sed -n 's/^# options: //p' "$script")"
  XDG_DATA_HOME="$dir/data" "$game" --headless ${window:+--window "$window"} $options --replay "$dir/script.txt" \
    --settings "$dir/settings.txt" 2> "$dir/game.log"
  status=$?
  expected="$(sed -n 's/^# screens: //p' "$script")"
  seen="$(sed -n 's/^Game state: //p' "$dir/game.log" | tr '\n' ' ' | sed 's/ $//')"
  if [ $status -ne 0 ]; then
    echo "FAIL $name: the game exited with $status"; grep -E "^ERROR" "$dir/game.log" | tail -3; failed=1
  elif [ "$seen" != "$expected" ]; then
    echo "FAIL $name: screens seen     $seen"; echo "     $name: screens expected $expected"; failed=1
  elif grep -qE "^(ERROR|WARNING): " "$dir/game.log"; then
    echo "FAIL $name: the game reported errors"; grep -E "^(ERROR|WARNING): " "$dir/game.log" | head -3; failed=1
  else
    echo "PASS $name"
  fi
done
exit $failed
