#!/usr/bin/env bash
# The generators and the check of generated files, on a copy of the source tree: the copy as it
# is passes; a scene, an input script, the content tables or a privacy page edited by hand fail,
# naming the generator to run; a content file that is not right stops them with its one line; a
# translation of the privacy page whose tags differ from the English fails; a
# picture missing from the assets stops the scene generator with one line naming the picture
# and the object, and the scene in the tree is left as it was; a button moved in the layout
# moves where the road touches it, since the road reads its places from the scene.
# Usage: generators_test.sh SOURCE_DIR
set -uo pipefail
src="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failed=0
fail() { echo "FAIL $1: $2"; failed=1; }

fresh_copy() {
  rm -rf "$tmp/tree"; mkdir -p "$tmp/tree/tests" "$tmp/tree/core"
  cp -r "$src/tools" "$src/assets" "$src/scenes" "$src/po" "$src/packaging" "$src/content" "$tmp/tree/"
  cp "$src/core/content_tables.cpp" "$tmp/tree/core/"
  cp -r "$src/tests/e2e" "$tmp/tree/tests/"
  mkdir -p "$tmp/tree/spa" && cp "$src"/spa/spa_steps_table.* "$tmp/tree/spa/"
  mkdir -p "$tmp/tree/platform/web"; cp -r "$src/platform/web/page" "$tmp/tree/platform/web/"
}

# case | what is done to the copy | the check's exit | words its output must hold
while IFS='|' read -r name change want_rc want_text; do
  fresh_copy
  (cd "$tmp/tree" && eval "$change")
  out="$("$tmp/tree/tools/check_generated.sh" "$tmp/tree" 2>&1)"; rc=$?
  if [ "$rc" != "$want_rc" ]; then fail "$name" "the check exited with $rc, not $want_rc"; echo "$out" | tail -5
  elif ! grep -qF -- "$want_text" <<< "$out"; then fail "$name" "no '$want_text' in: $(tail -2 <<< "$out")"
  else echo "PASS $name"; fi
done <<'CASES'
unchanged|true|0|PASS: the content tables, the scenes and the input scripts
content tables edited by hand|sed -i 's/"character_2"/"character_two"/' core/content_tables.cpp|1|core/content_tables.cpp is not what tools/content.py writes; run: python3 tools/content.py
bad content file|sed -i 's/"spa": "character_2_spa"/"spa": 2/' content/girls.json|1|content/girls.json: girls[1].pictures.spa: must be a non-empty text
scene edited by hand|sed -i 's/"Hello, grown-ups!"/"Hello!"/' scenes/main.json|1|scenes/main.json is not what tools/scenes/make_scenes.py writes; run: python3 tools/scenes/make_scenes.py
road edited by hand|sed -i '$d' tests/e2e/road.txt|1|tests/e2e/road.txt is not what tools/e2e/make_road_script.py writes; run: python3 tools/e2e/make_road_script.py
spa table edited by hand|sed -i 's/0.05f/0.5f/' spa/spa_steps_table.cpp|1|spa/spa_steps_table.cpp is not what tools/spa_content.py writes; run: python3 tools/spa_content.py
a spa step on a button that is not there|sed -i 's/"button": "spaBtnMask"/"button": "spaBtnNails"/' content/spa_steps.json|1|content/spa_steps.json: steps/2/button: no button 'spaBtnNails'
a spa cue no sound has|sed -i 's/"done_cue": "PlayVoiceUseTowelSound"/"done_cue": "PlayVoiceUseTowel"/' content/spa_steps.json|1|content/spa_steps.json: steps/2/done_cue: no sound's cue is 'PlayVoiceUseTowel'
a spa tool without its stroke|sed -i 's/"stroke": 0.06, //' content/spa_steps.json|1|content/spa_steps.json: tools/3/stroke: missing
a spa tool that washes off no zone|sed -i 's/"washes_off": "soap_collider"/"washes_off": "suds"/' content/spa_steps.json|1|content/spa_steps.json: tools/1/washes_off: no zone tagged 'suds'
privacy page edited by hand|sed -i 's/Datenschutz/Privacy/' assets/docs/de/privacy.html|1|assets/docs/de/privacy.html is not what tools/i18n/make_pages.py writes
translation that lost a tag|sed -i "s#msgstr \"<strong>Seine Einstellungsdatei</strong>#msgstr \"Seine Einstellungsdatei#" po/de.po|1|the translation's tags are not the English text's
CASES

name="missing picture"
fresh_copy
rm "$tmp/tree/assets/textures/ui/title.svg"
cp "$tmp/tree/scenes/main.json" "$tmp/scene_before.json"
err="$(cd "$tmp/tree" && python3 tools/scenes/make_scenes.py 2>&1 >/dev/null)"; rc=$?
if [ $rc -eq 0 ]; then fail "$name" "the generator exited with 0"
elif [ "$(wc -l <<< "$err")" -ne 1 ]; then fail "$name" "not one line: $err"
elif ! grep -q "MainMenu/Title" <<< "$err" || ! grep -q "ui/title" <<< "$err"; then fail "$name" "the line names neither: $err"
elif ! cmp -s "$tmp/scene_before.json" "$tmp/tree/scenes/main.json"; then fail "$name" "the scene was written anyway"
else echo "PASS $name"; fi

name="the road follows the scene"
fresh_copy
sed -i 's/^PLAY_BUTTON = (0, -110)$/PLAY_BUTTON = (0, -150)/' "$tmp/tree/tools/layout.py"
(cd "$tmp/tree" && python3 tools/scenes/make_scenes.py && python3 tools/e2e/make_road_script.py) > /dev/null
road="$tmp/tree/tests/e2e/road.txt"
if ! grep -qx "tap 0 -150" "$road" || grep -qx "tap 0 -110" "$road"; then fail "$name" "the road still taps Play at its old place"
else echo "PASS $name"; fi
exit $failed
