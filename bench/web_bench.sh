#!/usr/bin/env bash
# The browser version's size and start-up (bench/web_bench.mjs), on a fresh web build.
# Usage: bench/web_bench.sh [WEB_BUILD_DIR]   (RUNS=7 by default)
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$src/build-web}"
mkdir -p "$build" && build="$(cd "$build" && pwd)"  # the site links to it from elsewhere
"$src/tools/web/build.sh" "$build" web_page > /dev/null
(cd "$src/tests/web" && { [ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund --loglevel=error; })
# The page and an empty page side by side, from one server.
site="$(mktemp -d)"
trap 'kill $server 2>/dev/null || true; rm -rf "$site"' EXIT
ln -s "$build/page" "$site/game"
printf '<!doctype html><html><head><meta charset="utf-8"><title>empty</title></head><body></body></html>\n' > "$site/empty.html"
node "$src/tests/web/serve.mjs" "$site" 0 "$site/served.txt" > "$site/server.txt" &
server=$!
for _ in $(seq 50); do grep -q "^Serving" "$site/server.txt" 2>/dev/null && break; sleep 0.1; done
url="$(sed -n 's/^Serving .* at //p' "$site/server.txt")"
node "$src/bench/web_bench.mjs" "${url}game/" "${url}empty.html" "$site/served.txt" "${RUNS:-7}"
