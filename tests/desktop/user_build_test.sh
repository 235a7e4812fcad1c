#!/usr/bin/env bash
# The README's run command as a new user runs it: ./run-game.sh in a clean build folder of its
# own (a Release build of the game alone), headless for a few hundred frames, then as typed
# (no option) in a window under Xvfb.
# Usage: user_build_test.sh BUILD_DIR (relative to the source tree, e.g. build-user)
set -uo pipefail
cd "$(dirname "$0")/../.."
build="$1"
rm -rf "$build"
mkdir -p "$build"
log="$build/user-run.log"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
if ! XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" PRINCESS_SPA_BUILD_DIR="$build" \
     ./run-game.sh --headless --frames 300 > "$log" 2>&1; then
  tail -30 "$log"; echo "FAIL: ./run-game.sh --headless --frames 300 failed (whole log in $log)"; exit 1
fi
if grep -E "^(ERROR|WARNING): |warning: " "$log"; then
  echo "FAIL: the user's build or its run reported the lines above (whole log in $log)"; exit 1
fi
# And the command exactly as the README gives it, with no option: the game in a window (Xvfb
# here, CI has no display; its sound to a file, CI has no sound card), which must still be
# running after a few seconds and quit cleanly.
window_log="$build/user-window.log"
XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" PRINCESS_SPA_BUILD_DIR="$build" \
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$home/sound.raw" \
  xvfb-run -a -s "-screen 0 1280x800x24" timeout -s INT 8 ./run-game.sh > "$window_log" 2>&1
rc=$?
# 124: still running when timeout stopped it; 0: it quit on the interrupt, as it should.
if [ "$rc" -ne 124 ] && [ "$rc" -ne 0 ]; then
  tail -30 "$window_log"; echo "FAIL: ./run-game.sh in a window exited with $rc (whole log in $window_log)"; exit 1
fi
if ! grep -q "^Renderer: " "$window_log"; then
  tail -30 "$window_log"; echo "FAIL: ./run-game.sh opened no window (whole log in $window_log)"; exit 1
fi
if [ ! -s "$home/sound.raw" ]; then
  tail -30 "$window_log"; echo "FAIL: ./run-game.sh in a window played no sound (whole log in $window_log)"; exit 1
fi
if grep -E "^(ERROR|WARNING): |warning: " "$window_log"; then
  echo "FAIL: the game in a window reported the lines above (whole log in $window_log)"; exit 1
fi
# The user's build needs only what 'tools/install-deps.sh game' installs: no test framework.
if grep -qiE "^(GTest|benchmark)_DIR:" "$build/CMakeCache.txt"; then
  echo "FAIL: the user's build looked for the test or benchmark libraries"; exit 1
fi
echo "PASS: ./run-game.sh built the game in a clean $build; it ran 300 frames headless and, as typed, in a window"
