#!/usr/bin/env bash
# The README's run command as a new user runs it: ./run-game.sh in a clean build folder of its
# own (a Release build of the game alone), headless for a few hundred frames.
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
# The user's build needs only what 'tools/install-deps.sh game' installs: no test framework.
if grep -qiE "^(GTest|benchmark)_DIR:" "$build/CMakeCache.txt"; then
  echo "FAIL: the user's build looked for the test or benchmark libraries"; exit 1
fi
echo "PASS: ./run-game.sh built the game in a clean $build and it ran 300 frames headless"
