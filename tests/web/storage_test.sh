#!/usr/bin/env bash
# The settings in the browser's storage (tests/web/storage.mjs) on the built page, served on
# 127.0.0.1, with Debian 12's Node as the road test runs it.
# Usage: tests/web/storage_test.sh WEB_BUILD [PORT]
set -euo pipefail
web="$(cd "$1" && pwd)"; port="${2:-8351}"
here="$(cd "$(dirname "$0")" && pwd)"; src="$(cd "$here/../.." && pwd)"
if [ ! -d "$here/node_modules/puppeteer-core" ] || [ "$here/package-lock.json" -nt "$here/node_modules/.package-lock.json" ]; then
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
fi
PATH="$("$src/tools/web/debian_node.sh" "$web/debian-node"):$PATH"
log="$(mktemp)"
node "$here/serve.mjs" "$web/page" "$port" > "$log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true; rm -f "$log"' EXIT
for _ in $(seq 50); do grep -q "^Serving" "$log" && break; sleep 0.1; done
url="$(sed -n 's/^Serving .* at //p' "$log")"
[ -n "$url" ] || { cat "$log"; echo "FAIL: the page's server did not start"; exit 1; }
cd "$here" && node storage.mjs --url "$url"
