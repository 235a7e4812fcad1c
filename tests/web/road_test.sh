#!/usr/bin/env bash
# The game's page in headless Chromium and Firefox ESR (puppeteer-core from
# tests/web/package-lock.json, with Debian's chromium and firefox-esr on PATH), driven by Debian
# 12's own Node 18 (tools/web/debian_node.sh) whatever Node the machine has: the whole road of
# tests/e2e/road.txt with real mouse events, frame by frame, against the native headless replay
# of the same road (log and screenshots) in both browsers; a tablet's first finger tap in both;
# a browser that cannot make the photo's picture, browsers lacking what the game needs (its
# message in each language), a browser in French, calm motion where the browser asks for reduced
# motion and the space bar in one-switch play in both;
# then in Chromium a 1024 x 768 touch tablet at device pixel ratio 2 playing the first treatment
# with fingers and a first visit (its downloads, icons and privacy page) and a second one without
# a network. On the road the camera's photo is a download; a
# browser that cannot make the picture shows the "not saved" sign.
# Usage: tests/web/road_test.sh NATIVE_BUILD WEB_BUILD OUTPUT_DIR
set -euo pipefail
native="$(cd "$1" && pwd)"; web="$(cd "$2" && pwd)"; out="$3"
here="$(cd "$(dirname "$0")" && pwd)"; src="$(cd "$here/../.." && pwd)"
rm -rf "$out"; mkdir -p "$out"; out="$(cd "$out" && pwd)"

# The driver as the lock file pins it, installed by the machine's npm.
if [ ! -d "$here/node_modules/puppeteer-core" ] || [ "$here/package-lock.json" -nt "$here/node_modules/.package-lock.json" ]; then
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
fi
# Every node below is Debian 12's.
PATH="$("$src/tools/web/debian_node.sh" "$native/debian-node"):$PATH"
echo "Node $(node --version) ($(node -p 'process.execPath'))"

# The native replay: its log and a screenshot of every screen.
# Both roads play with this seed: the gates ask the same tasks.
seed=20240611
LANGUAGE=en "$src/tests/e2e/road_test.sh" "$native/princess-spa" "$src" "$out/native" $seed > "$out/native.txt" || {
  cat "$out/native.txt"; echo "FAIL: the native road"; exit 1; }
"$native/tests/road_plan" "$out/native/road.txt" 1920 1080 > "$out/plan.json"
"$native/tests/road_plan" "$out/native/road.txt" 2048 1536 > "$out/plan_tablet.json"

node "$here/serve.mjs" "$web/page" "${WEB_PORT:-0}" "$out/served.txt" > "$out/server.txt" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
for _ in $(seq 50); do grep -q "^Serving" "$out/server.txt" && break; sleep 0.1; done
url="$(sed -n 's/^Serving .* at //p' "$out/server.txt")"
[ -n "$url" ] || { cat "$out/server.txt"; echo "FAIL: the page's server did not start"; exit 1; }

status=0
(cd "$here" && node road.mjs road --url "$url" --seed $seed --plan "$out/plan.json" --native "$out/native" \
  --out "$out/browser" --log "$out/native/game.log") || status=1
(cd "$here" && node road.mjs road --browser firefox --url "$url" --seed $seed --plan "$out/plan.json" \
  --native "$out/native" --out "$out/firefox" --log "$out/native/game.log") || status=1
# Firefox's road on one page (docs/screenshots/firefox_road.png is one of these).
node "$here/sheet.mjs" "$out/firefox" "$out/firefox_road.png" || status=1
for browser in chromium firefox; do
  (cd "$here" && node road.mjs first-touch --browser $browser --url "$url" --plan "$out/plan_tablet.json" \
    --out "$out/first_touch_$browser") || status=1
done
for browser in chromium firefox; do
  (cd "$here" && node road.mjs photo-fails --browser $browser --url "$url" --seed $seed --plan "$out/plan.json" \
    --out "$out/photo_fails_$browser") || status=1
done
(cd "$here" && node road.mjs tablet --url "$url" --plan "$out/plan_tablet.json" --out "$out/tablet") || status=1
for browser in chromium firefox; do
  (cd "$here" && node road.mjs unsupported --browser $browser --url "$url" --out "$out/unsupported_$browser") || status=1
done
(cd "$here" && node road.mjs offline --url "$url" --served "$out/served.txt") || status=1
for browser in chromium firefox; do
  (cd "$here" && node road.mjs language --browser $browser --url "$url" --seed $seed --plan "$out/plan.json" \
    --out "$out/french_$browser") || status=1
done
for browser in chromium firefox; do
  (cd "$here" && node access.mjs --browser $browser --url "$url") || status=1
done
[ $status -eq 0 ] && echo "PASS: the road played in Chromium and Firefox; screenshots in $out/browser and $out/firefox" \
  "beside $out/native"
exit $status
