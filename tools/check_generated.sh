#!/usr/bin/env bash
# Fails when a generated file in the source tree is not what its generator writes now: the
# generators write into a temporary folder and each file they write is compared with the one
# in the tree. A file edited by hand, or a generator changed without running it, fails here
# with the command that mends it.
# Usage: tools/check_generated.sh [SOURCE_DIR]
set -uo pipefail
src="$(cd "${1:-$(dirname "$0")/..}" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failed=0
# generator script (relative to the source tree), then its options; the content tables and the
# scene come first, since the input scripts are made from the scene.
check() {
  local generator="$1"; shift
  local written
  if ! written="$(cd "$src" && python3 "$generator" --out "$tmp" "$@")"; then
    echo "FAIL: $generator did not run (see above)"; failed=1; return
  fi
  local file
  for file in $(sed -n 's/^wrote //p' <<< "$written"); do
    if ! cmp -s "$tmp/$file" "$src/$file"; then
      diff -u "$src/$file" "$tmp/$file" | head -20
      echo "FAIL: $file is not what $generator writes; run: python3 $generator"
      failed=1
    fi
  done
}
check tools/content.py
check tools/scenes/make_scenes.py
check tools/e2e/make_road_script.py --scene "$tmp/scenes/main.json"
check tools/e2e/make_access_scripts.py --scene "$tmp/scenes/main.json"
check tools/i18n/make_pot.py
check tools/i18n/make_pages.py
check tools/spa_content.py
# The engine includes nothing of the game above it.
"$src/tools/check_layers.sh" "$src" || failed=1
[ $failed -eq 0 ] && echo "PASS: the content tables, the scenes and the input scripts are what their generators write (and the texts' template and pages, and the spa's table)"
# And no name borrowed from other engines' APIs in the code, scenes or docs (its own check).
python3 "$src/tools/check_borrowed_names.py" "$src" || failed=1
exit $failed
