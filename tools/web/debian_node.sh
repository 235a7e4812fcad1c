#!/usr/bin/env bash
# Prints a folder whose `node` is Debian 12's own Node (18.x), so that the browser version is
# built and tested with the Node a Debian user has, even on a machine that has a newer one
# from elsewhere. Debian's node in /usr/bin when that is what is installed; otherwise Debian's
# nodejs and libnode packages (and any library of theirs the machine lacks) are downloaded with
# apt-get and unpacked into DIR, and DIR/bin/node runs them.
# Debian's Node loads a few of its built-in modules from Debian's packages in /usr/share/nodejs
# (node-cjs-module-lexer, node-undici, node-acorn: tools/install-deps.sh web installs them).
# Usage: tools/web/debian_node.sh DIR
set -euo pipefail
dir="$1"
mkdir -p "$dir"
dir="$(cd "$dir" && pwd)"

debian_18() { case "$1" in 18.*dfsg*) return 0 ;; *) return 1 ;; esac; }

installed="$(dpkg-query -W -f='${Version}' nodejs 2>/dev/null || true)"
if debian_18 "$installed" && [ -x /usr/bin/node ] && /usr/bin/node --version | grep -q '^v18\.'; then
  echo /usr/bin
  exit 0
fi
for m in cjs-module-lexer/lexer.js undici/undici-fetch.js acorn/dist/acorn.js; do
  [ -f "/usr/share/nodejs/$m" ] || {
    echo "tools/web/debian_node.sh: /usr/share/nodejs/$m is missing: tools/install-deps.sh web" >&2; exit 1; }
done

if [ ! -x "$dir/bin/node" ] || ! "$dir/bin/node" --version 2>/dev/null | grep -q '^v18\.'; then
  # The newest 18.x that Debian's archives offer (madison lists the newest first); the package
  # lists fetched once if this machine has none yet.
  debian_version() { apt-cache madison nodejs | awk -F'|' '{gsub(/ /, "", $2)} $2 ~ /^18\..*dfsg/ {print $2; exit}'; }
  version="$(debian_version)"
  if [ -z "$version" ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -q > /dev/null 2>&1 || true
    version="$(debian_version)"
  fi
  if [ -z "$version" ]; then
    echo "tools/web/debian_node.sh: apt knows no Debian nodejs 18.x (run apt-get update)" >&2
    exit 1
  fi
  rm -rf "$dir/debs" "$dir/root" "$dir/bin"
  mkdir -p "$dir/debs" "$dir/root" "$dir/bin"
  (cd "$dir/debs" && apt-get download -q "nodejs=$version" "libnode108=$version" > /dev/null 2>&1) || {
    echo "tools/web/debian_node.sh: apt-get download nodejs=$version libnode108=$version failed" >&2; exit 1; }
  # The shared libraries libnode needs that this machine does not have.
  libs="$(dpkg-deb -f "$dir"/debs/libnode108_*.deb Depends | tr ',' '\n' | sed 's/[ (].*//; s/^ *//' | grep '^lib' || true)"
  for lib in $libs; do
    dpkg-query -W -f='${Status}' "$lib" 2>/dev/null | grep -q "install ok installed" && continue
    (cd "$dir/debs" && apt-get download -q "$lib" > /dev/null 2>&1) || {
      echo "tools/web/debian_node.sh: apt-get download $lib failed" >&2; exit 1; }
  done
  for deb in "$dir"/debs/*.deb; do dpkg-deb -x "$deb" "$dir/root"; done
  lib_dir="$dir/root/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)"
  cat > "$dir/bin/node" <<EOF
#!/bin/sh
# Debian 12's Node $version, unpacked from its packages by tools/web/debian_node.sh.
export LD_LIBRARY_PATH="$lib_dir\${LD_LIBRARY_PATH:+:\$LD_LIBRARY_PATH}"
exec "$dir/root/usr/bin/node" "\$@"
EOF
  chmod +x "$dir/bin/node"
  "$dir/bin/node" --version | grep -q '^v18\.' || {
    echo "tools/web/debian_node.sh: the unpacked Node does not run" >&2; exit 1; }
fi
echo "$dir/bin"
