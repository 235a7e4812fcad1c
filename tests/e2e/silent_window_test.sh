#!/usr/bin/env bash
# A window on a machine without a sound device runs silent, and then no SDL audio thread is
# left waking for nothing. ALSA is given an empty configuration, so that no device opens.
# Exit 77 (skipped) when xvfb-run is missing or a sound device opened all the same.
set -uo pipefail
game="$1"
command -v xvfb-run > /dev/null || { echo "SKIP: xvfb-run is not installed"; exit 77; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
: > "$work/empty.conf"
cat > "$work/inside.sh" <<'INSIDE'
#!/usr/bin/env bash
set -uo pipefail
game="$1"; work="$2"
SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH="$work/empty.conf" "$game" --settings "$work/settings.txt" 2> "$work/game.log" &
pid=$!
for _ in $(seq 100); do grep -q "audio device" "$work/game.log" && break; sleep 0.1; done
# Ending SDL's audio waits for its hot-plug thread's next wake, up to 100 ms.
for _ in $(seq 20); do
  left=$(cat /proc/$pid/task/*/comm 2>/dev/null | grep '^SDL.*\(Audio\|Hotplug\)' || true)
  [ -z "$left" ] && break
  sleep 0.1
done
echo "$left" > "$work/threads.txt"
kill -TERM "$pid"
wait "$pid"
INSIDE
chmod +x "$work/inside.sh"
xvfb-run -a -s "-screen 0 1280x720x24" "$work/inside.sh" "$game" "$work"
status=$?
cat "$work/game.log"
if [ $status -ne 0 ]; then echo "FAIL: the game failed (status $status)"; exit 1; fi
if ! grep -q "No audio device" "$work/game.log"; then echo "SKIP: a sound device opened"; exit 77; fi
if [ -s "$work/threads.txt" ] && grep -q . "$work/threads.txt"; then
  echo "FAIL: SDL's audio threads still run in a silent window:"; cat "$work/threads.txt"; exit 1
fi
echo "PASS: a silent window ends SDL's audio"
