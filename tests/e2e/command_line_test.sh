#!/usr/bin/env bash
# The game's command line through the real binary, as one table: each row runs the game with
# an environment and arguments and checks the exit status and one line of its output. Rows
# whose arguments start with '@' are procedures below (a real window under Xvfb, keys and the
# close button from outside). Usage: command_line_test.sh GAME CLOSE_WINDOW_TOOL [STAND_INS]
# (STAND_INS: a folder of stand-ins for the libraries the game loads when first needed)
set -uo pipefail
game="$1"; closer="${2:-}"; stand_ins="${3:-}"
if [ -z "${INSIDE_XVFB:-}" ] && command -v xvfb-run > /dev/null; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" env INSIDE_XVFB=1 "$0" "$@"
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
nodisplay="env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"
onlyline="princess-spa: no display found; use --headless to run without a window"

# A replay sees the lines the first scene logs as it loads (it loads on a thread of its own
# while the front end opens, and its lines wait for the front end).
printf 'expect-log [Singleton] Using instance already created: GameManager\nwait 0.1\n' > "$work/load_lines.txt"

# name | environment | arguments | status | stream (out, err, -) | the whole line expected (or a grep -E pattern in /.../)
read -r -d '' TABLE <<ROWS
help                       |                            | --help                                    | 0 | out | /^Usage: princess-spa /
help names the chord       |                            | --help                                    | 0 | out | /Ctrl\+Alt\+Q/
version                    |                            | --version                                 | 0 | out | /^princess-spa [0-9]+\.[0-9]+\.[0-9]+$/
unknown option             |                            | --dance                                   | 2 | err | princess-spa: unknown option --dance
unknown option shows usage |                            | --dance                                   | 2 | err | /^Usage: princess-spa /
option without its value   |                            | --headless --frames                       | 2 | err | princess-spa: --frames needs a value
stray argument             |                            | --headless extra                          | 2 | err | princess-spa: unexpected argument extra
no display                 | $nodisplay                 | --frames 1                                | 1 | err | =$onlyline
no display, dummy driver   | $nodisplay SDL_VIDEODRIVER=dummy     | --frames 1                      | 1 | err | =$onlyline
no display, offscreen      | SDL_VIDEODRIVER=offscreen  | --frames 1                                | 1 | err | =$onlyline
headless needs no display  | $nodisplay                 | --headless --frames 3 --settings $work/s.txt | 0 | - |
a replay sees load lines   |                            | --headless --settings $work/s.txt --replay $work/load_lines.txt | 0 | - |
the same in a window       |                            | --window 640x360 --settings $work/s.txt --replay $work/load_lines.txt | 0 | - |
broken image and font libraries |                       | @stand_ins                                | 0 | - |
recording to a full disk   |                            | --headless --frames 3 --settings $work/s.txt --record /dev/full | 1 | err | ERROR: cannot write the recording /dev/full
muted plays nothing        |                            | @mute                                     | 0 | - |
kiosk: only the chord quits|                            | @kiosk                                    | 0 | - |
kiosk: SIGTERM, SIGINT end |                            | @end_signals                              | 0 | - |
ROWS

fail=0
say_fail() { echo "FAIL: $name: $*"; fail=1; }
have_window() {
  [ -n "${DISPLAY:-}" ] && command -v xdotool > /dev/null && [ -x "$closer" ]
}

# Sound goes to a file (SDL's disk driver): with --mute no device is opened, so no file at all.
proc_mute() {
  have_window || { echo "SKIP: $name (no Xvfb or xdotool)"; return 77; }
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw" "$game" --window 640x360 --frames 120 \
    --settings "$work/mute.txt" 2> "$work/err" || { say_fail "the game failed with sound"; return 1; }
  if [ "$(tr -d '\0' < "$work/sound.raw" 2> /dev/null | head -c 1 | wc -c)" != 1 ]; then
    say_fail "with sound, nothing was heard (the check itself is broken)"; return 1
  fi
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/muted.raw" "$game" --mute --window 640x360 --frames 120 \
    --settings "$work/mute.txt" 2> "$work/err" || { say_fail "the muted game failed"; return 1; }
  [ ! -e "$work/muted.raw" ] || say_fail "an audio device was opened"
  if grep -q "^WARNING: No audio device" "$work/err"; then say_fail "muted, it still looked for a device"; fi
}

# With stand-ins for the image library and fontconfig that have none of their functions, the
# game still runs: one warning says the image library is missing (at a window size whose
# pictures are not made ahead: larger than the largest pre-made size), one that labels are not drawn.
proc_stand_ins() {
  [ -d "$stand_ins" ] || { echo "SKIP: $name (no stand-in libraries)"; return 77; }
  XDG_CACHE_HOME="$work/stand_in_cache" LD_LIBRARY_PATH="$stand_ins" "$game" --headless --window 4400x2475 \
    --frames 30 --settings "$work/stand_in.txt" 2> "$work/err" || { say_fail "exit status $?"; return 1; }
  [ "$(grep -c '^WARNING: No image library (libSDL2_image-2.0.so.0 has no IMG_Init)' "$work/err")" = 1 ] ||
    { say_fail "not one warning about the image library:"; sed 's/^/    /' "$work/err"; }
  grep -q '^WARNING: No font for labels' "$work/err" || say_fail "no warning about the labels"
  if grep -q '^ERROR' "$work/err"; then say_fail "an error:"; grep '^ERROR' "$work/err"; fi
}

# In kiosk mode the back key on the main menu asks nothing (no quit question whose Yes would do
# nothing), Escape still goes back from other screens, and the window's close button is refused;
# Ctrl+Alt+Q leaves. Without kiosk the close button quits (so that the refusal above is not a
# close button that does nothing).
proc_kiosk() {
  have_window || { echo "SKIP: $name (no Xvfb, xdotool or the close tool)"; return 77; }
  cat > "$work/kiosk.txt" <<'SCRIPT'
wait 1
tap 170 -145
wait 0.5
back
wait 0.8
tap 0 -110
wait 1
expect-log Game state: CharacterSelectionPanel
wait 120
SCRIPT
  "$game" --kiosk --window 800x450 --replay "$work/kiosk.txt" --settings "$work/kiosk_settings.txt" 2> "$work/kiosk.log" &
  local pid=$! win
  win="$(timeout 20 xdotool search --sync --onlyvisible --name 'Princess Spa' | head -1)"
  [ -n "$win" ] || { say_fail "no window"; kill "$pid"; return 1; }
  for _ in $(seq 100); do grep -q "^Game state: CharacterSelectionPanel" "$work/kiosk.log" && break; sleep 0.1; done
  grep -q "^Game state: CharacterSelectionPanel" "$work/kiosk.log" || say_fail "Play did not lead on after the back key"
  local screens; screens="$(grep -c '^Game state: ' "$work/kiosk.log")"
  xdotool windowfocus --sync "$win" 2> /dev/null; xdotool key Escape
  # Polled, not slept on: a loaded machine may take longer than a second to draw the next screen.
  for _ in $(seq 100); do [ "$(grep -c '^Game state: ' "$work/kiosk.log")" -gt "$screens" ] && break; sleep 0.1; done
  [ "$(grep -c '^Game state: ' "$work/kiosk.log")" -gt "$screens" ] || say_fail "Escape did not reach the game as its back key"
  # Back on the main menu its second start asks for a rating: Escape closes that, and the next
  # one, on the main menu alone, asks nothing.
  xdotool key Escape
  for _ in $(seq 100); do grep -q '^Game state: Feedback' "$work/kiosk.log" && break; sleep 0.1; done
  sleep 1.5; xdotool key Escape; sleep 1
  grep -q '^Game state: Feedback' "$work/kiosk.log" || say_fail "the rate panel did not come (the check itself is broken)"
  if grep -q '^Game state: Quit' "$work/kiosk.log"; then say_fail "the back key asked to quit"; fi
  "$closer" "$win"
  sleep 1
  kill -0 "$pid" 2> /dev/null || { say_fail "it quit on Escape or the close button"; cat "$work/kiosk.log"; return 1; }
  grep -q '^Kiosk mode: only Ctrl+Alt+Q quits' "$work/kiosk.log" || say_fail "the close button was not refused"
  xdotool windowfocus --sync "$win" 2> /dev/null; xdotool key ctrl+alt+q
  for _ in $(seq 50); do kill -0 "$pid" 2> /dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2> /dev/null; then say_fail "Ctrl+Alt+Q did not quit"; kill "$pid"; wait "$pid"; return 1; fi
  wait "$pid" || say_fail "exit status $? after Ctrl+Alt+Q"
  # Without kiosk mode the same close button ends the game.
  "$game" --window 800x450 --settings "$work/kiosk_settings.txt" 2> "$work/plain.log" &
  pid=$!
  win="$(timeout 20 xdotool search --sync --onlyvisible --name 'Princess Spa' | head -1)"
  sleep 0.5
  "$closer" "$win"
  for _ in $(seq 50); do kill -0 "$pid" 2> /dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2> /dev/null; then say_fail "the close button does not quit outside kiosk mode"; kill "$pid"; fi
  wait "$pid"
}

# A logout or a service stop (SIGTERM) and Ctrl+C (SIGINT) end the game, kiosk mode or not:
# kiosk mode keeps a child in, not the system out. (A background job of a script starts with
# SIGINT ignored, which the game keeps: env gives it the default back first.)
proc_end_signals() {
  have_window || { echo "SKIP: $name (no Xvfb or xdotool)"; return 77; }
  local sig pid
  for sig in TERM INT; do
    env --default-signal=INT PRINCESS_SPA_STAMP_FIRST_FRAME=1 "$game" --kiosk --window 640x360 \
      --settings "$work/signal_settings.txt" 2> "$work/signal.log" &
    pid=$!
    for _ in $(seq 200); do grep -q "^First frame shown" "$work/signal.log" && break; sleep 0.05; done
    grep -q "^First frame shown" "$work/signal.log" || say_fail "SIG$sig: no first frame"
    kill -"$sig" "$pid"
    for _ in $(seq 50); do kill -0 "$pid" 2> /dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2> /dev/null; then say_fail "SIG$sig did not end the kiosk game"; kill -KILL "$pid"; fi
    wait "$pid"
    local status=$?
    [ "$status" = 0 ] || say_fail "SIG$sig: exit status $status"
    grep -q "^Asked to end by SIG$sig$" "$work/signal.log" || { say_fail "SIG$sig: not said"; cat "$work/signal.log"; }
  done
}

while IFS='|' read -r name envs args want stream expect; do
  trim() { sed 's/^ *//; s/ *$//' <<< "$1"; }
  name="$(trim "$name")"; args="$(trim "$args")"; want="$(trim "$want")"; stream="$(trim "$stream")"
  expect="$(trim "$expect")"
  if [ "${args:0:1}" = "@" ]; then
    "proc_${args:1}"
    continue
  fi
  if [ -z "${envs// /}" ]; then envs=env; fi
  if [[ "$envs" != env* ]]; then envs="env $envs"; fi
  # shellcheck disable=SC2086
  $envs "$game" $args > "$work/out" 2> "$work/err"
  status=$?
  [ "$status" = "$want" ] || { say_fail "exit status $status, wanted $want"; sed 's/^/    /' "$work/err" | head -5; continue; }
  [ "$stream" = "-" ] && continue
  file="$work/$stream"
  case "$expect" in
    /*/) grep -Eq "${expect:1:${#expect}-2}" "$file" || say_fail "no line matching $expect in std$stream" ;;
    =*) [ "$(cat "$file")" = "${expect:1}" ] || { say_fail "std$stream is not just the line '${expect:1}':"; sed 's/^/    /' "$file"; } ;;
    *) grep -Fxq "$expect" "$file" || { say_fail "no line '$expect' in std$stream:"; sed 's/^/    /' "$file" | head -5; } ;;
  esac
done <<< "$TABLE"

[ $fail -eq 0 ] && echo "PASS: the command line behaves as documented"
exit $fail
