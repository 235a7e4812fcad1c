#!/usr/bin/env bash
# Records the game's real audio output over one whole game: the road of tests/e2e/road.txt
# played in a window under Xvfb (in real time, so that the sound keeps pace with the frames)
# with SDL's disk audio driver writing the mix to a file. audio_mix_check.py then measures the
# recording: its peak level (nothing may clip), voices that overlap (none may), and that every
# cue the game plays was heard. Exit 77 (skipped) without xvfb-run.
# Usage: audio_mix_test.sh GAME SOURCE_DIR OUTPUT_DIR
set -uo pipefail
game="$1"; src="$2"; out="$3"
command -v xvfb-run > /dev/null || { echo "SKIP: xvfb-run is not installed"; exit 77; }
rm -rf "$out"; mkdir -p "$out"
# The road without its screenshots: the audio run needs no pictures.
grep -v '^screenshot ' "$src/tests/e2e/road.txt" > "$out/road.txt"
XDG_DATA_HOME="$out/data" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/mix.raw" PRINCESS_SPA_AUDIO_LOG="$out/cues.txt" \
  xvfb-run -a -s "-screen 0 800x600x24" "$game" --lang en --window 640x360 --replay "$out/road.txt" \
  --settings "$out/settings.txt" 2> "$out/game.log"
status=$?
if [ $status -ne 0 ]; then tail -5 "$out/game.log"; echo "FAIL: the game exited with $status"; exit 1; fi
if grep -q "No audio device" "$out/game.log"; then grep "No audio device" "$out/game.log"; echo "FAIL: no audio"; exit 1; fi
python3 "$src/tests/e2e/audio_mix_check.py" "$out/mix.raw" "$out/cues.txt" "$src/assets/audio"
