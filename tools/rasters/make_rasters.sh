#!/usr/bin/env bash
# Makes the pre-made rasters: plays the game's whole road headless at each window size given,
# with a fresh raster cache, so that every picture is rasterised at the size the layout draws it
# there; then packs those rasters (pack_rasters) and the window icon into OUT_DIR.
# Usage: make_rasters.sh GAME PACK_RASTERS SOURCE_DIR OUT_DIR SIZE...   (SIZE: WIDTHxHEIGHT)
set -euo pipefail
game=$1 pack=$2 src=$3 out=$4
shift 4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The old ones go first: the game would copy its pictures from them instead of rasterising.
rm -rf "$out"
for size in "$@"; do
  mkdir -p "$work/$size"
  sed "s|@SHOTS@|$work/$size/shots|" "$src/tests/e2e/road.txt" >"$work/$size/road.txt"
  # Only the rasters matter here; a road that stops early still leaves what it drew.
  PRINCESS_SPA_RASTER_CACHE_MIB=1024 XDG_DATA_HOME="$work/$size/data" XDG_CACHE_HOME="$work/$size/cache" XDG_PICTURES_DIR="$work/$size/pictures" "$game" --headless --window "$size" \
    --seed 7 --replay "$work/$size/road.txt" --settings "$work/$size/settings.txt" >"$work/$size/log" 2>&1 ||
    { tail -5 "$work/$size/log" >&2; echo "make_rasters: the road at $size stopped early; its rasters are kept" >&2; }
done
mkdir -p "$out"
"$pack" "$src/assets" "$out" "$work"/*/cache/princess-spa/rasters
# The window icon as a small BMP, which SDL reads without the image library: no SVG to rasterise
# and no PNG to decode at start-up (without rsvg-convert the game rasterises the SVG itself).
if command -v rsvg-convert >/dev/null; then
  rsvg-convert --width 64 --height 64 --keep-aspect-ratio "$src/assets/textures/ui/icon.svg" --output "$work/icon.png"
  "$pack" --icon "$work/icon.png" "$out/icon.bmp"
fi
