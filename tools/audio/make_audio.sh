#!/usr/bin/env bash
# Rebuilds every clip in assets/audio/ from this folder's scripts:
#   voices  - festival (HTS voice cmu_us_slt_arctic_hts) speaks the English lines
#             (content/texts.json), espeak-ng the other languages' lines from po/LANG.po,
#             one folder a language in voices/; sox brightens, trims, normalises, fades and
#             levels them (one loudness for every line of every language) -> Ogg Vorbis mono 22050 Hz
#   effects - sfx.py synthesises them -> 16-bit mono 44100 Hz WAV
#   music   - music.py renders the two tunes, sox encodes OGG Vorbis mono 44100 Hz
# Then it checks every file (format, length, peak) and prints a level table.
# Usage: tools/audio/make_audio.sh [--table]   (--table: only print the table of what exists)
#        tools/audio/make_audio.sh --only NAME... (only those voices or effects; the others stay)
set -euo pipefail

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ROOT="$(cd "$HERE/../.." && pwd)"
OUT="$ROOT/assets/audio"
# Chosen by tools/audio/intelligibility.py (a speech recogniser writing the lines down): any
# pitch lift costs words (+100 cents: 5 of 12 lines exact, +150: 1, +300: 0), while the voice as
# it is, a little slower, gives 9 of 12.
VOICE_PITCH=${VOICE_PITCH:-0}    # cents up
VOICE_TEMPO=${VOICE_TEMPO:-0.9}  # a little slower for small children
OGG_QUALITY=${OGG_QUALITY:-4}

for tool in sox text2wave festival espeak-ng python3; do
  command -v "$tool" >/dev/null || { echo "make_audio: $tool is missing" >&2; exit 1; }
done

TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT
mkdir -p "$OUT"

# Effects and the music must stay below their limits (seconds; content/sounds.json's maxSeconds).
declare -A MAXLEN=()
limits="$(python3 "$ROOT/tools/content.py" --limits)" || exit 1
while IFS=$'\t' read -r name seconds; do MAXLEN[$name]=$seconds; done <<< "$limits"

# With --only, the names to build; empty: all.
ONLY=()
wanted() { [[ ${#ONLY[@]} -eq 0 ]] && return 0; local n; for n in "${ONLY[@]}"; do [[ "$n" == "$1" ]] && return 0; done; return 1; }

# One folder of voices a language: English from content/texts.json, spoken by festival; every other
# language of po/LINGUAS from its catalogue, spoken by espeak-ng (Debian main, GPL-3+: what it
# speaks is ours to ship).
declare -A ESPEAK_VOICE=()  # content/languages.json's espeak voice of each language
espeak_voices="$(python3 "$ROOT/tools/content.py" --espeak)" || exit 1
while IFS=$'\t' read -r code voice; do ESPEAK_VOICE[$code]=$voice; done <<< "$espeak_voices"
ESPEAK_SPEED=${ESPEAK_SPEED:-135}  # words a minute: unhurried, for small children
ESPEAK_PITCH=${ESPEAK_PITCH:-55}   # 0-99, 50 is the voice's own
# Vorbis quality 4: at 3 the recogniser mishears two English lines more (9 of 13 exact, 17 %
# word errors; at 4: 11 of 13, 7 %), for about 15 KiB less a language.
VOICE_OGG_QUALITY=${VOICE_OGG_QUALITY:-4}

speak() {  # LANG TEXT OUT.wav
  if [[ "$1" == en ]]; then
    printf '%s\n' "$2" > "$TMP/voices/line.txt"
    text2wave -eval "(voice_cmu_us_slt_arctic_hts)" -o "$3" "$TMP/voices/line.txt"
  else
    [[ -n "${ESPEAK_VOICE[$1]:-}" ]] || { echo "make_audio: no espeak-ng voice chosen for $1" >&2; exit 1; }
    espeak-ng -v "${ESPEAK_VOICE[$1]}" -s "$ESPEAK_SPEED" -p "$ESPEAK_PITCH" -w "$3" "$2"
  fi
}

build_voices() {
  local lang name text raw dir
  for lang in en $(grep -v '^#' "$ROOT/po/LINGUAS"); do
    dir="$TMP/voices/$lang"
    mkdir -p "$dir"
    python3 "$ROOT/tools/i18n/voice_lines.py" "$lang" > "$TMP/voices/lines.txt"
    while IFS=$'\t' read -r name text; do
      raw="$dir/$name.raw.wav"
      speak "$lang" "$text" "$raw"
      # highpass: no rumble/DC; silence twice with reverse: trim both ends;
      # pitch/tempo: a touch slower; a little presence; then level and fades.
      sox -R "$raw" -e float -b 32 -c 1 "$dir/$name.trim.wav" \
        highpass 80 \
        silence 1 0.005 -58d reverse silence 1 0.005 -58d reverse \
        pitch "$VOICE_PITCH" tempo -s "$VOICE_TEMPO" \
        equalizer 3200 1.2q 2 \
        rate -v 22050
      sox -R "$dir/$name.trim.wav" -b 16 "$dir/$name.wav" \
        fade t 0.008 0 0.04 pad 0.01 0.02 norm -1
      rm -f "$raw" "$dir/$name.trim.wav"
    done < "$TMP/voices/lines.txt"
    level_voices "$dir"
    rm -rf "$OUT/voices/$lang"
    mkdir -p "$OUT/voices/$lang"
    for f in "$dir"/*.wav; do
      name="$(basename "$f" .wav)"
      sox -R "$f" -C "$VOICE_OGG_QUALITY" "$dir/$name.ogg"
      python3 "$HERE/oggserial.py" "$dir/$name.ogg"
      mv "$dir/$name.ogg" "$OUT/voices/$lang/$name.ogg"
    done
  done
}

# Every voice of every language at one loudness, VOICE_RMS_DB (RMS), so that an instruction is
# heard as well as a praise and each language as well as English (peak normalising alone leaves
# espeak-ng's peakier voices 3-5 dB quieter, and the short praise words louder). Where the gain
# lifts a line's peaks past -1.5 dBFS a limiter holds them there (no attack, 20 ms release); the
# gain is found by a few tries on the line as spoken, so that it is limited once. The limiter
# takes at most VOICE_LIMIT_DB off a line's peaks: the recogniser (intelligibility.py), hearing
# every English line limited by 3 or 4 dB, writes 11 of 13 exactly as it does unlimited, by 5 dB
# 10 and by 6 dB 8. A line that would need more (espeak-ng's Russian, 19-20 dB from peak to RMS
# where English has 12-15) is first evened by a gentle compressor, 2:1 over its top 24 dB (5 ms
# attack, 120 ms release, 5 ms look-ahead): Russian then comes to -16.5 dB instead of -17.7, with
# less limiting (3.1 dB a line on average instead of 3.5), and the recogniser hears English so
# compressed as well as without (10 of 13 exact, 10 % word errors; 12 % without). A line that
# still needs more stays that much under the loudness.
VOICE_RMS_DB=${VOICE_RMS_DB:--16.5}
VOICE_LIMIT_DB=${VOICE_LIMIT_DB:-4}
level_voices() {
  local f rms peak gain last miss pass
  for f in "$1"/*.wav; do
    mv "$f" "$f.spoken.wav"
    rms="$(sox "$f.spoken.wav" -n stats 2>&1 | awk '/^RMS lev dB/ {print $4}')"
    peak="$(sox "$f.spoken.wav" -n stats 2>&1 | awk '/^Pk lev dB/ {print $4}')"
    if awk -v r="$rms" -v t="$VOICE_RMS_DB" -v p="$peak" -v l="$VOICE_LIMIT_DB" 'BEGIN { exit !(p + t - r + 1.5 > l) }'; then
      sox -R "$f.spoken.wav" -b 16 "$f.even.wav" \
        compand 0.005,0.12 6:-60,-60,-25,-25,0,-12.5 0 -90 0.005 norm -1
      mv "$f.even.wav" "$f.spoken.wav"
      rms="$(sox "$f.spoken.wav" -n stats 2>&1 | awk '/^RMS lev dB/ {print $4}')"
      peak="$(sox "$f.spoken.wav" -n stats 2>&1 | awk '/^Pk lev dB/ {print $4}')"
      echo "${f#"$TMP/voices/"}: evened by the compressor first"
    fi
    gain="$(awk -v r="$rms" -v t="$VOICE_RMS_DB" -v p="$peak" -v l="$VOICE_LIMIT_DB" \
      'BEGIN { g = t - r; if (p + g + 1.5 > l) g = l - 1.5 - p; printf "%.2f", g }')"
    last="$gain"
    for pass in 1 2 3 4 5 6; do
      # The gain in two steps around the limiter, so that nothing clips between them.
      sox -R "$f.spoken.wav" "$f" gain "$(awk -v g="$gain" 'BEGIN { printf "%.2f", g - 12 }')" \
        compand 0,0.02 -13.5,-13.5,0,-13.5 12 -90 0.002
      rms="$(sox "$f" -n stats 2>&1 | awk '/^RMS lev dB/ {print $4}')"
      miss="$(awk -v r="$rms" -v t="$VOICE_RMS_DB" 'BEGIN { printf "%.2f", t - r }')"
      awk -v m="$miss" 'BEGIN { exit !(m < 0.1 && m > -0.1) }' && break
      gain="$(awk -v g="$gain" -v m="$miss" -v p="$peak" -v l="$VOICE_LIMIT_DB" \
        'BEGIN { g += m; if (p + g + 1.5 > l) g = l - 1.5 - p; printf "%.2f", g }')"
      [[ "$gain" == "$last" ]] && break
      last="$gain"
    done
    awk -v f="${f#"$TMP/voices/"}" -v g="$gain" -v p="$peak" \
      'BEGIN { l = p + g + 1.5; printf "%s: %+.1f dB, its peaks limited by %.1f dB\n", f, g, (l > 0 ? l : 0) }'

    rm -f "$f.spoken.wav"
  done
}

build_effects() {
  mkdir -p "$TMP/sfx"
  python3 "$HERE/sfx.py" "$TMP/sfx"
  local f name
  for f in "$TMP"/sfx/*.wav; do
    name="$(basename "$f" .wav)"
    mv "$f" "$OUT/$name.wav"
    rm -f "$OUT/$name.ogg"
  done
}

build_music() {
  mkdir -p "$TMP/music"
  python3 "$HERE/music.py" "$TMP/music"
  local name
  for name in gameBGSound gameBGSoundEnd; do
    sox -R "$TMP/music/$name.wav" -C "$OGG_QUALITY" "$TMP/music/$name.ogg"
    python3 "$HERE/oggserial.py" "$TMP/music/$name.ogg"
    mv "$TMP/music/$name.ogg" "$OUT/$name.ogg"
    rm -f "$OUT/$name.wav"
  done
  # The loop must be as long as written (16 bars at 126 bpm = 1344000 samples) and its ends
  # must meet: last and first sample nearly equal.
  python3 - "$TMP/music/gameBGSound.wav" "$OUT/gameBGSound.ogg" <<'EOF'
import sys, wave, struct, subprocess
w = wave.open(sys.argv[1]); n = w.getnframes(); data = w.readframes(n)
first, last = struct.unpack_from("<h", data, 0)[0], struct.unpack_from("<h", data, 2 * (n - 1))[0]
second = struct.unpack_from("<h", data, 2)[0]
print("gameBGSound loop: %d samples, last=%d first=%d (step %d, next step %d)"
      % (n, last, first, abs(first - last), abs(second - first)))
if n != 1344000 or abs(first - last) > 200:
    sys.exit("gameBGSound loop point is broken")
# the same on the encoded file the game plays: the step across the seam must look like any
# other step between neighbouring samples
raw = subprocess.check_output(["sox", sys.argv[2], "-t", "s16", "-c", "1", "-"])
m = len(raw) // 2
if m != n:
    sys.exit("gameBGSound.ogg has %d samples, expected %d" % (m, n))
a = struct.unpack("<%dh" % m, raw)
steps = sorted(abs(a[i + 1] - a[i]) for i in range(0, m - 1, 7))
seam = abs(a[0] - a[-1])
print("gameBGSound.ogg loop: last=%d first=%d, seam step %d (median step %d, 99%% %d)"
      % (a[-1], a[0], seam, steps[len(steps) // 2], steps[len(steps) * 99 // 100]))
if seam > steps[len(steps) * 99 // 100]:
    sys.exit("gameBGSound.ogg clicks at the loop point")
EOF
}

# Prints name, kind, rate, duration, peak dBFS, RMS dBFS for every clip; fails on a clip that
# clips, is missing, or is too long.
check_and_table() {
  local status=0 f name dur pk rms rate kind
  printf '| %-36s | %-5s | %5s | %8s | %8s | %7s |\n' clip file rate "dur (s)" "peak dB" "RMS dB"
  printf '|%s|%s|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..38})" "-------" "-------" \
    "----------" "----------" "---------"
  local names lang
  names="${!MAXLEN[*]}"
  for lang in en $(grep -v '^#' "$ROOT/po/LINGUAS"); do
    names+=" $(python3 "$ROOT/tools/i18n/voice_lines.py" en | cut -f1 | sed "s|^|voices/$lang/|")"
  done
  for name in $(echo $names | tr ' ' '\n' | sort -u); do
    f=""
    [[ -f "$OUT/$name.wav" ]] && f="$OUT/$name.wav"
    [[ -f "$OUT/$name.ogg" ]] && f="$OUT/$name.ogg"
    if [[ -z "$f" ]]; then echo "missing clip: $name" >&2; status=1; continue; fi
    kind="${f##*.}"
    rate="$(soxi -r "$f")"
    dur="$(soxi -D "$f")"
    pk="$(sox "$f" -n stats 2>&1 | awk '/^Pk lev dB/ {print $4}')"
    rms="$(sox "$f" -n stats 2>&1 | awk '/^RMS lev dB/ {print $4}')"
    printf '| %-36s | %-5s | %5s | %8.3f | %8s | %7s |\n' "$name" "$kind" "$rate" "$dur" "$pk" "$rms"
    [[ "$(soxi -c "$f")" == 1 ]] || { echo "$name: not mono" >&2; status=1; }
    if awk -v p="$pk" 'BEGIN { exit !(p > -0.1) }'; then echo "$name: clips ($pk dB)" >&2; status=1; fi
    if [[ -n "${MAXLEN[$name]:-}" ]] && awk -v d="$dur" -v m="${MAXLEN[$name]}" 'BEGIN { exit !(d >= m) }'; then
      echo "$name: too long ($dur s, limit ${MAXLEN[$name]} s)" >&2; status=1
    fi
  done
  local total
  total="$(du -cb "$OUT"/*.wav "$OUT"/*.ogg | tail -1 | cut -f1)"
  echo
  echo "total size: $((total / 1024)) KiB, and the voices:"
  for lang in en $(grep -v '^#' "$ROOT/po/LINGUAS"); do
    echo "  $lang: $(( $(du -cb "$OUT/voices/$lang"/*.ogg | tail -1 | cut -f1) / 1024 )) KiB"
  done
  return $status
}

if [[ "${1:-}" == "--table" ]]; then
  check_and_table
  exit $?
fi
if [[ "${1:-}" == "--only" ]]; then
  shift
  ONLY=("$@")
  # A voice named: every language's voices again (each language is levelled as a whole).
  effects=()
  voices=0
  for name in "${ONLY[@]}"; do
    if python3 "$ROOT/tools/i18n/voice_lines.py" en | cut -f1 | grep -qx "$name"; then voices=1; else [[ -n "${MAXLEN[$name]:-}" ]] && effects+=("$name"); fi
  done
  [[ $voices == 1 ]] && build_voices
  if [[ ${#effects[@]} -gt 0 ]]; then
    mkdir -p "$TMP/sfx"
    python3 "$HERE/sfx.py" "$TMP/sfx" "${effects[@]}"
    for name in "${effects[@]}"; do mv "$TMP/sfx/$name.wav" "$OUT/$name.wav"; done
  fi
  check_and_table
  exit $?
fi

# Removes files in assets/audio that are not one of the game's clips (old experiments).
remove_strays() {
  local f base
  for f in "$OUT"/*; do
    [[ -f "$f" ]] || continue
    base="$(basename "$f")"; base="${base%.*}"
    if [[ -z "${MAXLEN[$base]:-}" ]]; then
      echo "removing stray file $f"
      rm -f "$f"
    fi
  done
}

build_voices
build_effects
build_music
remove_strays
check_and_table
