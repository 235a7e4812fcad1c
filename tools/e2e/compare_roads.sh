#!/usr/bin/env bash
# Plays the whole road (tests/e2e/road.txt of each build's own source tree) in a real window
# under Xvfb (or headless, with --headless) with two builds of the game, at each seed given, and
# compares what they show: every screenshot both took with ImageMagick's `compare -metric AE`
# (the count of pixels that differ) and the logs, less what changes from run to run (the
# screenshots' folder, the photo's name, which carries the time). Prints a table, one row a
# seed; the differing screens go to stderr. Exit 0 when every screen and every log line is the same.
# A game may be a script that sets the environment and runs a build (PRINCESS_SPA_FULL_REDRAW=1:
# every frame drawn whole, the reference for what drawing only what changed must show).
# Both builds need their pre-made rasters (`ninja -C BUILD princess-spa premade_rasters`): a
# build without them rasterises at run time, and its downscaled pictures differ in their edges.
# Usage: compare_roads.sh [--headless] OLD_GAME OLD_SOURCE NEW_GAME NEW_SOURCE OUTPUT_DIR [WxH] SEED...
set -uo pipefail
headless=0
[ "${1:-}" = --headless ] && { headless=1; shift; }
old="$1"; old_src="$2"; new="$3"; new_src="$4"; out="$5"; shift 5
size=1280x720
[[ "${1:-}" == *x* ]] && { size="$1"; shift; }
for tool in compare $([ $headless = 1 ] || echo xvfb-run); do
  command -v "$tool" > /dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
rm -rf "$out"; mkdir -p "$out"
play() {  # game, its source tree, seed, folder
  local game="$1" src="$2" seed="$3" dir="$4"
  mkdir -p "$dir"
  sed "s|@SHOTS@|$dir|" "$src/tests/e2e/road.txt" > "$dir/road.txt"
  local how=(xvfb-run -a -s "-screen 0 1920x1080x24" "$game" --window "$size")
  [ $headless = 1 ] && how=("$game" --headless)
  XDG_DATA_HOME="$dir/data" XDG_CACHE_HOME="$dir/cache" XDG_PICTURES_DIR="$dir/pictures" SDL_AUDIODRIVER=dummy \
    "${how[@]}" --lang en --seed "$seed" --replay "$dir/road.txt" --settings "$dir/settings.txt" 2> "$dir/game.log"
  echo $? > "$dir/status"
  sed -e "s|$dir|SHOTS|g" -e 's|princess-spa-[0-9-]*\.png|princess-spa-TIME.png|' "$dir/game.log" > "$dir/log.txt"
}
for seed in "$@"; do
  play "$old" "$old_src" "$seed" "$out/old-$seed" &
  play "$new" "$new_src" "$seed" "$out/new-$seed" &
done
wait
fail=0
echo "| seed | screens identical / both took (old's, new's) | log lines the same (old's, new's) | exit (old, new) |"
echo "|---|---|---|---|"
for seed in "$@"; do
  a="$out/old-$seed"; b="$out/new-$seed"; same=0; both=0
  for shot in "$a"/*.png; do
    name="$(basename "$shot")"
    [ -f "$b/$name" ] || { echo "  $seed $name: only the old build took it" >&2; fail=1; continue; }
    both=$((both + 1))
    ae="$(compare -metric AE "$shot" "$b/$name" null: 2>&1)"
    if [ "$ae" = "0" ]; then same=$((same + 1)); else echo "  $seed $name: $ae pixels differ" >&2; fail=1; fi
  done
  for shot in "$b"/*.png; do
    [ -f "$a/$(basename "$shot")" ] || { echo "  $seed $(basename "$shot"): only the new build took it" >&2; fail=1; }
  done
  common=$(diff --unchanged-line-format='%L' --old-line-format='' --new-line-format='' "$a/log.txt" "$b/log.txt" | wc -l)
  la=$(wc -l < "$a/log.txt"); lb=$(wc -l < "$b/log.txt")
  [ "$common" = "$la" ] && [ "$common" = "$lb" ] || fail=1
  printf "| %s | %d / %d (%d, %d) | %d (%d, %d) | %s, %s |\n" "$seed" "$same" "$both" "$(ls "$a"/*.png | wc -l)" \
    "$(ls "$b"/*.png | wc -l)" "$common" "$la" "$lb" "$(cat "$a/status")" "$(cat "$b/status")"
done
exit $fail
