#!/usr/bin/env bash
# The browser version's size, start-up and idle cost (bench/web_bench.mjs), on a fresh web build.
# Usage: bench/web_bench.sh [WEB_BUILD_DIR]   (RUNS=7 by default; WEB_PORT, 8610 by default;
# WEB_BEFORE=<another web build's page folder> visits it in the same rounds, for a before and after)
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$src/build-web}"
mkdir -p "$build" && build="$(cd "$build" && pwd)"  # the site links to it from elsewhere
"$src/tools/web/build.sh" "$build" web_page > /dev/null
(cd "$src/tests/web" && { [ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund --loglevel=error; })
# The page and an empty page side by side; web_bench.mjs starts a server for each visit.
site="$(mktemp -d)"
trap 'rm -rf "$site"' EXIT
ln -s "$build/page" "$site/game"
[ -z "${WEB_BEFORE:-}" ] || ln -s "$(cd "$WEB_BEFORE" && pwd)" "$site/before"
printf '<!doctype html><html><head><meta charset="utf-8"><title>empty</title></head><body></body></html>\n' > "$site/empty.html"
node "$src/bench/web_bench.mjs" "$site" "${RUNS:-7}"
