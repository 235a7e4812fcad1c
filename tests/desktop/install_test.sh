#!/usr/bin/env bash
# The game installed like a desktop program, from a configured and built folder:
#  - `cmake --install` into a temporary prefix, the prefix then moved elsewhere, and the installed
#    game run headless from there, traced so that no path into the source or build tree is used;
#    its first screen must equal the build tree's, pixel for pixel;
#  - the launcher, the metainfo and the man page through their validators;
#  - the .deb made by CPack through lintian, then unpacked and run.
# Usage: install_test.sh BUILD_DIR   (KEEP_TMP=1 keeps the temporary folder for a look)
set -uo pipefail
cd "$(dirname "$0")/../.."
src="$(pwd -P)"
build="$(cd "$1" && pwd -P)"
tmp="$(mktemp -d)"
trap '[ -n "${KEEP_TMP:-}" ] || rm -rf "$tmp"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }
id=com.littlestudio.PrincessSpa

# One short headless run: the main menu shown, then a screenshot. Each run gets a home of its own.
shot_script() {
  printf 'wait 0.5\nexpect-log Game state: MainMenuPanel\nscreenshot %s\nquit\n' "$1" > "$2"
}
run_game() {  # run_game NAME BINARY [strace]: the log in $tmp/NAME.log, the picture in $tmp/NAME.png
  local name="$1" game="$2" home="$tmp/home-$1"
  mkdir -p "$home"
  shot_script "$tmp/$name.png" "$tmp/$name.txt"
  local -a tracer=()
  [ "${3:-}" = strace ] && tracer=(strace -f -qq -e trace=%file,chdir -o "$tmp/$name.trace")
  (cd "$tmp" && HOME="$home" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" \
     "${tracer[@]}" "$game" --headless --replay "$tmp/$name.txt" > "$tmp/$name.log" 2>&1)
}

# ---- cmake --install into a prefix, moved before it runs ------------------------------------
DESTDIR="$tmp/stage" cmake --install "$build" --prefix /opt/princess-spa > "$tmp/install.log" 2>&1 ||
  { cat "$tmp/install.log"; fail "cmake --install"; }
mv "$tmp/stage/opt/princess-spa" "$tmp/moved"
prefix="$tmp/moved"
for f in bin/princess-spa share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/16x16/apps/$id.png \
         share/icons/hicolor/512x512/apps/$id.png share/man/man6/princess-spa.6.gz \
         share/princess-spa/assets/docs/privacy.html share/princess-spa/scenes/main.json; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done
# Every language's catalogue and voices; the whole game (its binary without debug symbols, as
# the .deb has it) under 20 MiB.
for lang in $(grep -v '^#' "$src/po/LINGUAS"); do
  [ -s "$prefix/share/princess-spa/locale/$lang.mo" ] || fail "not installed: the catalogue of $lang"
  [ -s "$prefix/share/princess-spa/assets/audio/voices/$lang/voiceGreat.ogg" ] || fail "not installed: the voices of $lang"
done
grep -q "Name\[de\]=" "$prefix/share/applications/$id.desktop" || fail "the launcher has no German name"
grep -q "<lang>ru</lang>" "$prefix/share/metainfo/$id.metainfo.xml" || fail "the metainfo names no Russian"
data_kib=$(du -sk --exclude=bin "$prefix" | cut -f1)
bin_kib=$(( $(stat -c %s "$prefix/bin/princess-spa") / 1024 ))
objcopy --strip-debug "$prefix/bin/princess-spa" "$tmp/stripped" 2>/dev/null && bin_kib=$(( $(stat -c %s "$tmp/stripped") / 1024 ))
echo "installed: $data_kib KiB of data, the binary $bin_kib KiB without debug symbols"
[ $((data_kib + bin_kib)) -lt 20480 ] || fail "the installed game is $((data_kib + bin_kib)) KiB, over 20 MiB"

can_trace=1
strace -f -qq -o /dev/null true 2>/dev/null || can_trace=0
if [ $can_trace -eq 1 ]; then run_game installed "$prefix/bin/princess-spa" strace; else run_game installed "$prefix/bin/princess-spa"; fi
status=$?
if [ $status -ne 0 ]; then tail -20 "$tmp/installed.log"; fail "the installed game exited with $status"; fi
grep -E "^(ERROR|WARNING): " "$tmp/installed.log" && fail "the installed game reported the lines above"
if [ $can_trace -eq 1 ]; then
  if grep -F -e "$src" -e "$build" "$tmp/installed.trace" | head -5 | grep .; then
    fail "the installed game reached into the source or build tree (above)"
  else
    echo "PASS: the installed game ran from a moved prefix without touching $src"
  fi
else
  echo "WARNING: strace cannot trace here: the check that no source path is used is skipped"
fi
run_game build-tree "$build/princess-spa" || fail "the build tree's game exited with $?"
cmp -s "$tmp/installed.png" "$tmp/build-tree.png" ||
  fail "the installed game's first screen differs from the build tree's"

# ---- Validators -----------------------------------------------------------------------------
echo "== desktop-file-validate $id.desktop"
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
echo "== appstreamcli validate --no-net $id.metainfo.xml"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
echo "== man page (groff warnings)"
manwarn="$(LC_ALL=C.UTF-8 MANROFFSEQ='' man --warnings -E UTF-8 -l -Tutf8 -Z "$prefix/share/man/man6/princess-spa.6.gz" 2>&1 >/dev/null)"
[ -z "$manwarn" ] || { echo "$manwarn"; fail "the man page has groff warnings"; }

# ---- The .deb --------------------------------------------------------------------------------
if ! (cd "$build" && cpack -G DEB -B "$tmp/deb" > "$tmp/cpack.log" 2>&1); then
  cat "$tmp/cpack.log"; fail "cpack -G DEB"
else
  deb="$(ls "$tmp"/deb/princess-spa_*.deb)"
  depends="$(dpkg-deb -f "$deb" Depends)"
  echo "== $(basename "$deb"): $depends"
  # The libraries the game loads when first needed are not seen by dpkg-shlibdeps.
  for package in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libfontconfig1 fonts-quicksand; do
    grep -Eq "(^|, )$package( |,|$)" <<< "$depends" || fail "the .deb does not depend on $package"
  done
  echo "== lintian $(basename "$deb")"
  lint="$(lintian --fail-on error "$deb" 2>&1)"
  lint_status=$?
  grep -v "^running with root privileges" <<< "$lint"
  [ $lint_status -eq 0 ] || fail "lintian reports errors on the .deb"
  dpkg-deb -x "$deb" "$tmp/deb/root"
  run_game deb "$tmp/deb/root/usr/games/princess-spa" || fail "the game from the .deb exited with $?"
  cmp -s "$tmp/deb.png" "$tmp/build-tree.png" || fail "the .deb's game shows another first screen"
fi

[ $failed -eq 0 ] && echo "PASS: installed, moved, run, validated; the .deb passes lintian and runs"
exit $failed
