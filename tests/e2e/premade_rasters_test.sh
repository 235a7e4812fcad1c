#!/usr/bin/env bash
# A first start copies the pictures from the rasters made at build time: with an empty raster
# cache, the first frames of the main menu (at every window size from 960 x 540 to 3840 x 2160)
# rasterise at most a few small pictures (the title growing in), where without them they
# rasterise tens of MB.
# Usage: premade_rasters_test.sh GAME OUTPUT_DIR
set -uo pipefail
game="$1"; out="$2"
rm -rf "$out"; mkdir -p "$out"
fail=0
for size in 960x540 1280x720 1920x1080 2560x1440 3840x2160; do
  XDG_CACHE_HOME="$out/cache-$size" "$game" --headless --window "$size" --frames 3 --settings "$out/$size.txt" \
    2>"$out/$size.log" ||
    { echo "FAIL: the game failed at $size"; fail=1; }
  made=$(du -sk "$out/cache-$size/princess-spa/rasters" 2>/dev/null | cut -f1)
  # 512 KiB at 1920 x 1080 and below, as many screens' worth above.
  w=${size%x*} h=${size#*x}
  limit=$(( w * h > 1920 * 1080 ? 512 * w * h / (1920 * 1080) : 512 ))
  [ "${made:-0}" -lt "$limit" ] || { echo "FAIL: a first start at $size rasterised $made KiB"; fail=1; }
done
[ $fail -eq 0 ] && echo "PASS: a first start takes its pictures from the pre-made rasters"
exit $fail
