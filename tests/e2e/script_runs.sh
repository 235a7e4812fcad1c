# Sourced by the tests that play input scripts of tests/e2e/<set>/*.txt with the real binary,
# headless (child_test.sh, access_test.sh): what every such run must show.

# judge_run NAME STATUS SCRIPT LOG: the game exited with 0, the log's screen changes are exactly
# the script's "# screens:" line, and nothing was reported as an error. Otherwise prints one FAIL
# line (and what the log says about it) and returns 1.
judge_run() {
  local name="$1" status="$2" script="$3" log="$4" expected seen
  expected="$(sed -n 's/^# screens: //p' "$script")"
  seen="$(sed -n 's/^Game state: //p' "$log" | tr '\n' ' ' | sed 's/ $//')"
  if [ "$status" -ne 0 ]; then
    echo "FAIL $name: the game exited with $status"; grep -E "^ERROR" "$log" | tail -3; return 1
  elif [ "$seen" != "$expected" ]; then
    echo "FAIL $name: screens seen     $seen"; echo "     $name: screens expected $expected"; return 1
  elif grep -qE "^(ERROR|WARNING): " "$log"; then
    echo "FAIL $name: the game reported errors"; grep -E "^(ERROR|WARNING): " "$log" | head -3; return 1
  fi
}
