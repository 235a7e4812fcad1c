#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, when they are missing.
# Usage: tools/install-deps.sh [game|test|web]   (test includes web)
set -euo pipefail
what="${1:-game}"
packages=(g++ cmake ninja-build pkg-config nlohmann-json3-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev fonts-quicksand)
# Desktop install: fonts through fontconfig, the icon's PNG sizes made from its SVG.
packages+=(libfontconfig-dev librsvg2-bin libzstd-dev)
# The music's decoder: libvorbisfile's header (the library comes with SDL2_mixer).
packages+=(libvorbis-dev)
# The texts in every language: checked by a Python script and compiled by gettext's msgfmt.
packages+=(gettext python3)
if [ "$what" = test ]; then
  packages+=(python3 googletest libgtest-dev zlib1g-dev libbenchmark-dev xvfb xauth xdotool libx11-dev clang libclang-rt-14-dev)
  # The install and the .deb checked as a desktop would: validators, CPack's tools, lintian.
  packages+=(desktop-file-utils appstream lintian dpkg-dev fakeroot file strace)
  # A file system image as a settings file that is not the game's (mkfs.ext4).
  packages+=(e2fsprogs)
  # The voices measured: sox, and a speech recogniser with its US English model.
  packages+=(sox libsox-fmt-all pocketsphinx pocketsphinx-en-us)
fi
# ---- The browser version: emscripten, the browsers its tests drive, Node and npm ----------
if [ "$what" = web ] || [ "$what" = test ]; then
  packages+=(emscripten chromium firefox-esr googletest)
  # A Node from elsewhere (with its own npm) is kept; Debian's otherwise. The browser tests run
  # on Debian's Node all the same (tools/web/debian_node.sh unpacks it beside a newer one), and
  # it loads these of its built-in modules from Debian's packages.
  command -v node > /dev/null || packages+=(nodejs)
  command -v npm > /dev/null || packages+=(npm)
  packages+=(node-acorn node-cjs-module-lexer node-undici)
fi
# ---- end of the browser version's packages -------------------------------------------------
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q || true
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends -o DPkg::Lock::Timeout=600 "${missing[@]}"
fi
