#!/usr/bin/env bash
# Builds the browser version with Debian's emscripten into its own folder (default build-web/):
# the page in build-web/page/ and the unit suite as build-web/tests/unit_tests.js (run under
# Node). Nothing is downloaded. Debian's emscripten keeps its library cache frozen under
# /usr/share and finds neither Node's packages nor a Node from elsewhere on PATH, so this script
# gives it a config and a cache of its own inside the build folder.
# Usage: tools/web/build.sh [BUILD_DIR] [ninja targets...]
set -euo pipefail
src="$(cd "$(dirname "$0")/../.." && pwd)"
out="${1:-$src/build-web}"
shift || true
mkdir -p "$out"
out="$(cd "$out" && pwd)"

emcc="$(command -v emcc || true)"
node="$(command -v node || true)"
if [ -z "$emcc" ] || [ -z "$node" ]; then
  echo "tools/web/build.sh: emscripten and node are needed: tools/install-deps.sh web" >&2
  exit 1
fi
em_root="$(dirname "$(readlink -f "$emcc")")"
system_cache="$em_root/cache"

# The cache: the prebuilt libraries of the system cache linked in, so that a library variant
# the system does not have is built here (from emscripten's own sources) instead of failing.
cache="$out/emscripten/cache"
if [ ! -e "$cache/sysroot_install.stamp" ]; then
  rm -rf "$cache"
  mkdir -p "$cache/sysroot"
  cp -r "$system_cache/sysroot/include" "$cache/sysroot/"
  (cd "$system_cache/sysroot" && find lib -type d) | while read -r d; do mkdir -p "$cache/sysroot/$d"; done
  (cd "$system_cache/sysroot" && find lib -type f) | while read -r f; do ln -s "$system_cache/sysroot/$f" "$cache/sysroot/$f"; done
  cp "$system_cache/sysroot_install.stamp" "$cache/" 2>/dev/null || touch "$cache/sysroot_install.stamp"
fi

# The config: the system's, with this machine's Node and the cache above.
config="$out/emscripten/config.py"
{
  [ -f "$em_root/.emscripten" ] && cat "$em_root/.emscripten" && echo
  echo "NODE_JS = '$node'"
  echo "CACHE = '$cache'"
  echo "FROZEN_CACHE = False"
} > "$config"
export EM_CONFIG="$config" EM_CACHE="$cache"
# emscripten's JavaScript tools require Debian's Node packages (acorn) from their folder.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# Warnings are errors here, as in ./run-tests.sh.
emcmake cmake -S "$src" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTRICT_WARNINGS=ON -DBUILD_SDL=OFF \
  -DBUILD_BENCH=OFF > /dev/null
ninja -C "$out" -j "${WEB_BUILD_JOBS:-6}" "$@"
