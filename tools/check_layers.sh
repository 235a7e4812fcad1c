#!/usr/bin/env bash
# Fails when the engine layer reaches up into what is built on it: a file under platform/ that
# includes a file of any other folder of the tree (app/, game/, the game's folders, tests/).
# Usage: tools/check_layers.sh [SOURCE_DIR]
set -uo pipefail
src="$(cd "${1:-$(dirname "$0")/..}" && pwd)"
cd "$src" || exit 1
failed=0
while IFS= read -r line; do
  file="${line%%:*}"
  target="$(sed -E 's/^[^:]*:[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1/' <<< "$line")"
  target="${target#./}"
  top="${target%%/*}"
  if [ "$top" != "$target" ] && [ "$top" != platform ] && [ -d "$src/$top" ] && [ ! -e "$(dirname "$file")/$target" ]; then
    echo "$line"
    failed=1
  fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' platform \
           --include='*.h' --include='*.cpp' --include='*.c' --include='*.hpp' --include='*.inc')
if [ $failed -ne 0 ]; then
  echo "FAIL: the engine (platform/) includes files of the game or the app above it (lines above)"
  exit 1
fi
echo "PASS: nothing under platform/ includes app/, game/, a game folder or another folder above it"
