#!/usr/bin/env bash
# The game's page in headless Chromium (playwright-core from tests/web/package-lock.json, with
# the chromium on PATH): the whole road of tests/e2e/road.txt with real mouse events, frame by
# frame, against the native headless replay of the same road (log and screenshots), then a
# 1024 x 768 touch tablet at device pixel ratio 2 playing the first treatment with fingers, and
# a second visit without a network. On the road the camera's photo is a download; a browser
# that cannot make the picture shows the "not saved" sign.
# Usage: tests/web/road_test.sh NATIVE_BUILD WEB_BUILD OUTPUT_DIR
set -euo pipefail
native="$(cd "$1" && pwd)"; web="$(cd "$2" && pwd)"; out="$3"
here="$(cd "$(dirname "$0")" && pwd)"; src="$(cd "$here/../.." && pwd)"
rm -rf "$out"; mkdir -p "$out"; out="$(cd "$out" && pwd)"

if [ ! -d "$here/node_modules/playwright-core" ] || [ "$here/package-lock.json" -nt "$here/node_modules/.package-lock.json" ]; then
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
fi

# The native replay: its log and a screenshot of every screen.
# Both roads play with this seed: the gates ask the same tasks.
seed=20240611
"$src/tests/e2e/road_test.sh" "$native/princess-spa" "$src" "$out/native" $seed > "$out/native.txt" || {
  cat "$out/native.txt"; echo "FAIL: the native road"; exit 1; }
"$native/tests/road_plan" "$out/native/road.txt" 1920 1080 > "$out/plan.json"
"$native/tests/road_plan" "$out/native/road.txt" 2048 1536 > "$out/plan_tablet.json"

node "$here/serve.mjs" "$web/page" "${WEB_PORT:-0}" > "$out/server.txt" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
for _ in $(seq 50); do grep -q "^Serving" "$out/server.txt" && break; sleep 0.1; done
url="$(sed -n 's/^Serving .* at //p' "$out/server.txt")"
[ -n "$url" ] || { cat "$out/server.txt"; echo "FAIL: the page's server did not start"; exit 1; }

status=0
(cd "$here" && node road.mjs road --url "$url" --seed $seed --plan "$out/plan.json" --native "$out/native" \
  --out "$out/browser" --log "$out/native/game.log") || status=1
(cd "$here" && node road.mjs photo-fails --url "$url" --seed $seed --plan "$out/plan.json" --out "$out/photo_fails") ||
  status=1
(cd "$here" && node road.mjs tablet --url "$url" --plan "$out/plan_tablet.json" --out "$out/tablet") || status=1
(cd "$here" && node road.mjs offline --url "$url") || status=1
[ $status -eq 0 ] && echo "PASS: the road played in the browser; screenshots in $out/browser beside $out/native"
exit $status
