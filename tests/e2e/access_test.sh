#!/usr/bin/env bash
# Plays tests/e2e/access/*.txt with the real binary, headless: the whole road with taps only and
# with one key only, and the play-time limit over a restart. Each run starts from a settings file
# holding its script's "# settings:" keys ("ago:S": the wall clock S seconds before the run); its
# expect-log and wait-log lines must hold, the log's screen changes must be its "# screens:" line,
# and nothing may be reported as an error. Logs and screenshots go to OUTPUT_DIR/<script>/.
# Usage: access_test.sh GAME SOURCE_DIR OUTPUT_DIR
set -uo pipefail
source "$(dirname "$0")/script_runs.sh"
game="$1"; src="$2"; out="$3"
rm -rf "$out"; mkdir -p "$out"
failed=0
for script in "$src"/tests/e2e/access/*.txt; do
  name="$(basename "$script" .txt)"
  dir="$out/$name"; mkdir -p "$dir"
  sed "s|@SHOTS@|$dir|" "$script" > "$dir/script.txt"
  now="$(date +%s)"
  {
    echo "# settings 1"
    for kv in $(sed -n 's/^# settings: //p' "$script"); do
      key="${kv%%=*}"; value="${kv#*=}"
      [[ "$value" == ago:* ]] && value=$((now - ${value#ago:}))
      echo "$key=$value"
    done
    echo "# end"
  } > "$dir/settings.txt"
  XDG_DATA_HOME="$dir/data" XDG_CACHE_HOME="$dir/cache" "$game" --headless --seed 7 --replay "$dir/script.txt" \
    --settings "$dir/settings.txt" 2> "$dir/game.log"
  status=$?
  if ! judge_run "$name" $status "$script" "$dir/game.log"; then
    failed=1
  else
    # A road played without a finger's rub still counts its strokes on her zones.
    if grep -q "^expect-log The look is framed" "$script"; then
      for zone in SoapZone ShowerZone BrushZone ShampooZone; do
        grep -q "^Item is $zone" "$dir/game.log" || { echo "FAIL $name: no stroke on $zone"; failed=1; }
      done
    fi
    echo "PASS $name: log $dir/game.log"
  fi
done
exit $failed
