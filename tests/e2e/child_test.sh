#!/usr/bin/env bash
# Plays what young children do (tests/e2e/child/*.txt) with the real binary, headless: each
# script's expect-log lines must hold, the log's screen changes must be exactly the script's
# "# screens:" line, and nothing may be reported as an error. A "# window:" line gives the window
# size, an "# options:" line more options of the game. Screenshots go to OUTPUT_DIR.
# Usage: child_test.sh GAME SOURCE_DIR OUTPUT_DIR
set -uo pipefail
source "$(dirname "$0")/script_runs.sh"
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
  if ! judge_run "$name" $status "$script" "$dir/game.log"; then
    failed=1
  else
    echo "PASS $name"
  fi
done
exit $failed
