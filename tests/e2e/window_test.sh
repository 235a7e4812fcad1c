#!/usr/bin/env bash
# Opens the game in a real window under Xvfb, clicks Play with a real mouse event (xdotool)
# on the shipped main scene and checks that the game went on to the character selection. Then
# the start-up benchmark's first answered touch: a script taps Play once the sound device is
# open, and the run must end by itself once the click is in the mix. Exit 77 (skipped) when
# Xvfb or xdotool is missing.
set -uo pipefail
game="$1"
for tool in xvfb-run xdotool; do
  command -v "$tool" > /dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"   # the settings file goes here, not into the user's folder
export XDG_CACHE_HOME="$work/cache" # and the raster cache here
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

cat > "$work/inside.sh" <<'INSIDE'
#!/usr/bin/env bash
set -uo pipefail
game="$1"; log="$2"
# The shipped game in an 800 x 450 window: the layout is 1920 x 1080 scaled by 800/1920.
"$game" --window 800x450 --settings "$(dirname "$log")/settings.txt" 2> "$log" &
pid=$!
win="$(timeout 20 xdotool search --sync --onlyvisible --name 'Princess Spa')"
if [ -z "$win" ]; then echo "FAIL: no game window appeared"; kill "$pid"; exit 1; fi
win="${win%%$'\n'*}"
sleep 1
# First run: the consent popup's tick at UI (170, -170), then Play at UI (0, -110).
xdotool mousemove --window "$win" 471 296 click 1
sleep 0.8
xdotool mousemove --window "$win" 400 271 click 1
for _ in $(seq 50); do grep -q "Game state: CharacterSelectionPanel" "$log" && break; sleep 0.1; done
kill -TERM "$pid"
wait "$pid"
INSIDE
chmod +x "$work/inside.sh"

xvfb-run -a -s "-screen 0 1280x720x24" "$work/inside.sh" "$game" "$work/game.log"
status=$?
cat "$work/game.log"
if [ $status -ne 0 ]; then echo "FAIL: the game or the click failed (status $status)"; exit 1; fi
if ! grep -qx "Game state: CharacterSelectionPanel" "$work/game.log"; then echo "FAIL: the click on Play was not seen"; exit 1; fi
echo "PASS: the real click on Play reached the game"

# The benchmark's run (bench/run_all.sh): ended by the click's sound, not by the script's wait.
printf '# settings 1\nGDPRInit=1\n# end\n' > "$work/touch-settings.txt"
printf 'wait-log Sound device open (disk)\npress -1 0 -110\nrelease -1 0 -110\nwait 20\n' > "$work/first-touch.txt"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/mix.raw" PRINCESS_SPA_AUDIO_LOG="$work/cues.txt" PRINCESS_SPA_END_AT_FIRST_SOUND=1 \
  timeout 15 xvfb-run -a -s "-screen 0 1280x720x24" "$game" --settings "$work/touch-settings.txt" \
  --replay "$work/first-touch.txt" 2> "$work/touch.log"
status=$?
if [ $status -ne 0 ]; then cat "$work/touch.log"; echo "FAIL: the first-touch run ended with $status"; exit 1; fi
if ! grep -q "^First sound on the device at [0-9]* ns$" "$work/touch.log" || ! grep -q " clickSound " "$work/cues.txt"; then
  cat "$work/touch.log" "$work/cues.txt"; echo "FAIL: the first touch's click did not end the run"; exit 1
fi
echo "PASS: the first touch's click reached the device and ended the run"
