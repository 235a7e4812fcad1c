#!/usr/bin/env bash
# The game in every language, through the real binary: the whole road (tests/e2e/road_test.sh)
# with LANGUAGE set to each language of po/LINGUAS and English; its log names the language and
# only that language's voice clips; the consent, the gate, the rate panel and the quit question
# keep their words on their boards (tests/e2e/text_in_board, against English), at 1920 x 1080
# and, for the longest words (German, Russian), in a 4:3 window too. Then the choice from the
# environment: LANG=de_DE.UTF-8 plays German, LANGUAGE=pt_BR Portuguese, an unknown locale
# English. With ImageMagick's montage, a sheet of the consent and the gate in every language.
# Usage: languages_test.sh GAME TEXT_IN_BOARD SOURCE_DIR OUTPUT_DIR
set -uo pipefail
game="$1"; check="$2"; src="$3"; out="$4"
rm -rf "$out"; mkdir -p "$out"
langs="en $(grep -v '^#' "$src/po/LINGUAS" | tr '\n' ' ')"
status=0
fail() { echo "FAIL: $*"; status=1; }
# The panels' boards, half their size in layout units: the consent and the gate on the big
# board (ui/panel at 1.15), the rate panel and the quit question on the popup's (ui/panel).
declare -A board=([01_main_menu_consent]="518 357" [02a_grown_ups_gate]="518 357" [16_rate_panel]="450 310"
                  [17_quit_question]="450 310")
clean_env=(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG)

for lang in $langs; do
  "${clean_env[@]}" LANGUAGE="$lang" "$src/tests/e2e/road_test.sh" "$game" "$src" "$out/$lang" 20240611 > "$out/$lang.txt" ||
    { tail -3 "$out/$lang.txt"; fail "the road in $lang"; continue; }
  log="$out/$lang/game.log"
  if [ "$lang" != en ]; then
    grep -qx "Language: $lang (from LANGUAGE)" "$log" || fail "$lang: the log does not name the language"
  fi
  voices="$(grep -c "^Voice: voices/$lang/" "$log")"
  others="$(grep "^Voice: " "$log" | grep -vc "^Voice: voices/$lang/")"
  [ "$voices" -ge 10 ] || fail "$lang: only $voices of its voice clips spoke"
  [ "$others" -eq 0 ] || fail "$lang: $others voices of another language: $(grep '^Voice: ' "$log" | grep -v "voices/$lang/" | head -2 | tr '\n' ' ')"
  echo "$lang: the road played, $voices voices from voices/$lang/"
  for shot in "${!board[@]}"; do
    [ "$lang" = en ] && continue
    "$check" "$out/$lang/$shot.png" "$out/en/$shot.png" ${board[$shot]} || fail "$lang: $shot"
  done
done

# The longest words in a 4:3 window as well (the layout is letterboxed into it).
for lang in de ru; do
  for l in en $lang; do
    [ -d "$out/small_$l" ] && continue
    mkdir -p "$out/small_$l"
    sed "s|@SHOTS@|$out/small_$l|" "$src/tests/e2e/road.txt" > "$out/small_$l/road.txt"
    "${clean_env[@]}" XDG_DATA_HOME="$out/small_$l/data" XDG_CACHE_HOME="$out/small_$l/cache" \
      XDG_PICTURES_DIR="$out/small_$l/pictures" "$game" --headless --lang "$l" --window 800x600 --seed 20240611 \
      --replay "$out/small_$l/road.txt" --settings "$out/small_$l/settings.txt" 2> "$out/small_$l/game.log" ||
      fail "the road in $l at 800x600"
  done
  for shot in "${!board[@]}"; do
    "$check" "$out/small_$lang/$shot.png" "$out/small_en/$shot.png" ${board[$shot]} || fail "$lang at 800x600: $shot"
  done
done

# The language from the environment, as a desktop sets it.
start() { "${clean_env[@]}" "$@" "$game" --headless --frames 3 --settings "$out/env_settings.txt" 2>&1; }
said() { local text; text="$(start "${@:2}")"; grep -qx "$1" <<< "$text"; }
said "Language: de (from LANG)" LANG=de_DE.UTF-8 || fail "LANG=de_DE.UTF-8 does not start in German"
said "Language: pt_BR (from LANGUAGE)" LANGUAGE=pt_BR LANG=en_US.UTF-8 || fail "LANGUAGE=pt_BR does not start in Portuguese"
said "Language: .*" LANG=xx_YY.UTF-8 && fail "an unknown locale does not start in English"
said "Language: fr (from LC_ALL)" LC_ALL=fr_FR.UTF-8 LANG=de_DE.UTF-8 || fail "LC_ALL does not come before LANG"
# The grown-ups' setting (7: Russian) before the environment, --lang before the setting.
printf '# settings 1\nlanguage=7\n# end\n' > "$out/env_settings.txt"
said "Language: ru (from the setting)" LANG=fr_FR.UTF-8 || fail "the setting language=7 does not play Russian"
text="$("${clean_env[@]}" LANG=fr_FR.UTF-8 "$game" --headless --frames 3 --lang it --settings "$out/env_settings.txt" 2>&1)"
grep -qx "Language: it (from --lang)" <<< "$text" || fail "--lang does not come before the setting"

if command -v montage > /dev/null; then
  shots=()
  for lang in $langs; do shots+=("$out/$lang/01_main_menu_consent.png" "$out/$lang/02a_grown_ups_gate.png"); done
  montage "${shots[@]}" -tile 2x -geometry 640x360+4+4 "$out/consent_and_gate.png" 2> /dev/null &&
    echo "sheet of the consent and the gate in every language: $out/consent_and_gate.png"
fi
[ $status -eq 0 ] && echo "PASS: the road played in every language ($langs), its words on their boards"
exit $status
