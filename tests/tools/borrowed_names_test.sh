#!/usr/bin/env bash
# The borrowed-names check on a small fixture: a header with a behaviour written in another engine's words and
# one in ours, a doc, a scene and a picture. Its output must be exactly the expected hits (the
# borrowed hook, log channel, class and free call; not our own Start and Update with arguments,
# our world's Destroy, "Start-up", a canvas, the names the design gives, nor an SVG's words), and
# it must fail; the source tree itself must pass.
# Usage: borrowed_names_test.sh SOURCE_DIR
set -uo pipefail
src="$1"
fixture="$src/tests/tools/borrowed_names"
failed=0
out="$(python3 "$src/tools/check_borrowed_names.py" "$fixture")"; rc=$?
if [ $rc -ne 1 ]; then echo "FAIL the fixture: the check exited with $rc, not 1"; failed=1; fi
if ! diff -u "$fixture/expected.out" <(printf '%s\n' "$out"); then
  echo "FAIL the fixture: the hits above differ from $fixture/expected.out"; failed=1
fi
if ! python3 "$src/tools/check_borrowed_names.py" "$src"; then
  echo "FAIL the source tree has borrowed names (listed above)"; failed=1
fi
[ $failed -eq 0 ] && echo "PASS: the fixture's hits exactly, and the tree clean"
exit $failed
