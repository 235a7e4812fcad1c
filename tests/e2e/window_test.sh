#!/usr/bin/env bash
# Opens the game in a real window under Xvfb, clicks Play with a real mouse event (xdotool)
# and checks that the game saw the click. Exit 77 (skipped) when Xvfb or xdotool is missing.
set -uo pipefail
game="$1"
for tool in xvfb-run xdotool; do
  command -v "$tool" > /dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"   # the settings file goes here, not into the user's folder
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

cat > "$work/inside.sh" <<'INSIDE'
#!/usr/bin/env bash
set -uo pipefail
game="$1"; log="$2"
# The test scene's Play button logs "Play clicked" and ends the game; --frames is the deadline.
"$game" --scene test_window --window 800x450 --frames 1800 --settings "$(dirname "$log")/settings.txt" 2> "$log" &
pid=$!
win="$(timeout 20 xdotool search --sync --onlyvisible --name 'Princess Spa')"
if [ -z "$win" ]; then echo "FAIL: no game window appeared"; kill "$pid"; exit 1; fi
win="${win%%$'\n'*}"
sleep 0.5
# The button sits at the centre of the layout, so at the centre of the window.
xdotool mousemove --window "$win" 400 225
sleep 0.2
xdotool click --window "$win" 1
wait "$pid"
INSIDE
chmod +x "$work/inside.sh"

xvfb-run -a -s "-screen 0 1280x720x24" "$work/inside.sh" "$game" "$work/game.log"
status=$?
cat "$work/game.log"
if [ $status -ne 0 ]; then echo "FAIL: the game or the click failed (status $status)"; exit 1; fi
if ! grep -qx "Play clicked" "$work/game.log"; then echo "FAIL: the click on Play was not seen"; exit 1; fi
echo "PASS: the real click on Play reached the game"
