#!/usr/bin/env bash
# The grown-ups' three volumes reach the real audio output: the same start of a game (the menu's
# music, the consent's click, the character selection's voice) played twice in a window under
# Xvfb with SDL's disk audio driver, once with the volumes at 100 and once with music 25, sounds
# 50 and voices 0. The mixer's own log of what it started gives each cue's channel volume, and the
# recording gives the music's level while it plays alone. Exit 77 (skipped) without xvfb-run.
# Usage: volume_test.sh GAME OUTPUT_DIR
set -uo pipefail
game="$1"; out="$2"
command -v xvfb-run > /dev/null || { echo "SKIP: xvfb-run is not installed"; exit 77; }
rm -rf "$out"; mkdir -p "$out"
printf 'wait 1.5\ntap 170 -170\nwait 0.6\ntap 0 -110\nwait 1\ntap 0 -40\nwait 2\nquit\n' > "$out/script.txt"
for run in full low; do
  keys=""
  [ $run = low ] && keys=$'music_volume=25\neffects_volume=50\nvoices_volume=0\n'
  printf '# settings 1\n%s# end\n' "$keys" > "$out/$run.settings"
  XDG_DATA_HOME="$out/data-$run" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/$run.raw" \
    PRINCESS_SPA_AUDIO_LOG="$out/$run.cues" xvfb-run -a -s "-screen 0 800x600x24" "$game" --window 640x360 \
    --replay "$out/script.txt" --settings "$out/$run.settings" 2> "$out/$run.log" ||
    { tail -5 "$out/$run.log"; echo "FAIL: the $run run did not play"; exit 1; }
  grep -q "No audio device" "$out/$run.log" && { echo "FAIL: no audio device"; exit 1; }
done
python3 - "$out" <<'PY'
import array, math, sys
out = sys.argv[1]
def cues(run):
    got = {}
    for line in open(f"{out}/{run}.cues"):
        frame, clip, vol = line.split()
        got.setdefault(clip, []).append(float(vol))
    return got
def music_db(run):
    # The music alone: from half a second into the recording to just before the tap (1.5 s).
    a = array.array("h")
    a.frombytes(open(f"{out}/{run}.raw", "rb").read())
    part = a[int(0.5 * 44100) * 2:int(1.4 * 44100) * 2]
    ms = sum(x * x for x in part) / max(1, len(part))
    return 10 * math.log10(ms / 32768.0 ** 2) if ms > 0 else -120.0
full, low = cues("full"), cues("low")
failed = False
def check(ok, what):
    global failed
    print(("ok   " if ok else "FAIL ") + what)
    failed |= not ok
click_full, click_low = full.get("clickSound", [0])[0], low.get("clickSound", [0])[0]
check(click_full > 0 and abs(click_low / click_full - 0.5) < 0.05,
      f"the click at sounds 50 %: channel volume {click_low:.0f} of {click_full:.0f}")
voice_full = full.get("voiceCharacterSelection", [0])[0]
voice_low = max(low.get("voiceCharacterSelection", [0]))
check(voice_full > 0 and voice_low == 0, f"the voice at voices 0: channel volume {voice_low:.0f} (at 100: {voice_full:.0f})")
mf, ml = music_db("full"), music_db("low")
check(abs((ml - mf) - 20 * math.log10(0.25)) < 2,
      f"the music at 25 %: {ml:.1f} dB against {mf:.1f} dB ({ml - mf:+.1f} dB, -12 dB asked)")
sys.exit(1 if failed else 0)
PY
