#!/usr/bin/env bash
# The child's album with the real binary, headless, over runs that share one data folder: a look
# photographed in one run is in the album after a restart, opens in the dress-up, and a new photo
# of it changed is a second look (the first stays); an album file that is damaged is set aside,
# said in one line, and one that is not the game's (other words, a FIFO) is left as it is; the
# game plays on in every case. Screenshots go to OUTPUT_DIR.
# Usage: album_test.sh GAME SOURCE_DIR OUTPUT_DIR
set -uo pipefail
game="$1"; src="$2"; out="$3"
rm -rf "$out"; mkdir -p "$out"
fail() { echo "FAIL: $*"; exit 1; }
# run NAME SCRIPT DIR: plays tests/e2e/album/SCRIPT.txt with its settings and album in DIR
run() {
  sed "s|@SHOTS@|$out|" "$src/tests/e2e/album/$2.txt" > "$out/$1.txt"
  XDG_DATA_HOME="$3/data" XDG_PICTURES_DIR="$3/pictures" timeout 120 "$game" --headless --replay "$out/$1.txt" \
    --settings "$3/settings.txt" 2> "$out/$1.log"
  local status=$?
  [ $status -eq 0 ] || { tail -5 "$out/$1.log"; fail "$1: the game exited with $status"; }
}
looks() { grep -c '^look ' "$1" 2>/dev/null || true; }

# A look kept, the game restarted, the look shown, reopened, changed and kept again.
home="$out/home"; mkdir -p "$home"
run keep keep "$home"
album="$home/album.txt"
[ "$(looks "$album")" = 1 ] || fail "after the first run the album holds $(looks "$album") looks, not 1"
grep -qE '^look [0-9a-f]{16} [0-9]+ character_3 dress_1 crown_6 hairstyle_2 haircolour_3$' "$album" ||
  fail "the album does not hold the look: $(cat "$album")"
run reopen reopen "$home"
[ "$(looks "$album")" = 2 ] || fail "after the second run the album holds $(looks "$album") looks, not 2"
[ "$(sed -n 2p "$album" | cut -d' ' -f4-)" = "character_3 dress_1 crown_6 hairstyle_2 haircolour_3" ] ||
  fail "the first look did not stay as it was: $(cat "$album")"
[ "$(sed -n 3p "$album" | cut -d' ' -f4-)" = "character_3 dress_1 crown_6 shoes_1 hairstyle_2 haircolour_3" ] ||
  fail "the second look is not the changed one: $(cat "$album")"
seen="$(sed -n 's/^Game state: //p' "$out/reopen.log" | tr '\n' ' ' | sed 's/ $//')"
[ "$seen" = "MainMenuPanel CharacterSelectionPanel Dressup" ] || fail "screens of the second run: $seen"
for name in keep reopen; do
  if grep -E "^(ERROR|WARNING): " "$out/$name.log"; then fail "$name: the game reported errors"; fi
done

# Files at the album's place that are not a whole album of the game's.
consent=$'# settings 1\nGDPRInit=1\n# end\n'
for case in damaged foreign fifo; do
  dir="$out/$case"; mkdir -p "$dir"
  printf '%s' "$consent" > "$dir/settings.txt"
  case $case in
    damaged) printf '# album 1\nlook 00ab 1767400000 character_1 dress_2\n' > "$dir/album.txt" ;;  # cut short
    foreign) printf 'my shopping list\nmilk\n' > "$dir/album.txt" ;;
    fifo) mkfifo "$dir/album.txt" ;;
  esac
  before="$(ls -l "$dir/album.txt"; [ -f "$dir/album.txt" ] && cat "$dir/album.txt")"
  run "bad_$case" bad_file "$dir"
  warnings="$(grep -c '^WARNING: ' "$out/bad_$case.log")"
  [ "$warnings" = 1 ] || fail "$case: $warnings warnings, not one line: $(grep '^WARNING' "$out/bad_$case.log")"
  if [ $case = damaged ]; then
    grep -qF "WARNING: Album file '$dir/album.txt' is damaged; it is kept aside as '$dir/album.txt.damaged' and the album starts empty." \
      "$out/bad_$case.log" || fail "damaged: $(grep '^WARNING' "$out/bad_$case.log")"
    [ "$(cat "$dir/album.txt.damaged")" = "$(printf '# album 1\nlook 00ab 1767400000 character_1 dress_2')" ] ||
      fail "damaged: the file set aside is not the damaged one"
  else
    grep -qF "WARNING: Album file '$dir/album.txt' " "$out/bad_$case.log" || fail "$case: the warning names no file"
    [ "$(ls -l "$dir/album.txt"; [ -f "$dir/album.txt" ] && cat "$dir/album.txt")" = "$before" ] ||
      fail "$case: the file was changed"
  fi
  if grep -E "^ERROR: " "$out/bad_$case.log"; then fail "$case: the game reported errors"; fi
done
echo "PASS: the album kept a look across a restart, reopened it and kept the changed one; bad files; screenshots in $out"
