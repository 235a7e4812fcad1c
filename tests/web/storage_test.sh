#!/usr/bin/env bash
# The settings in the browser's storage (tests/web/storage.mjs) on the built page, served on
# 127.0.0.1. Usage: tests/web/storage_test.sh WEB_BUILD [PORT]
set -euo pipefail
web="$(cd "$1" && pwd)"; port="${2:-8351}"
here="$(cd "$(dirname "$0")" && pwd)"
if [ ! -d "$here/node_modules/playwright-core" ]; then
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
fi
log="$(mktemp)"
node "$here/serve.mjs" "$web/page" "$port" > "$log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true; rm -f "$log"' EXIT
for _ in $(seq 50); do grep -q "^Serving" "$log" && break; sleep 0.1; done
url="$(sed -n 's/^Serving .* at //p' "$log")"
[ -n "$url" ] || { cat "$log"; echo "FAIL: the page's server did not start"; exit 1; }
cd "$here" && node storage.mjs --url "$url"
