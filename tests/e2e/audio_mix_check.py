#!/usr/bin/env python3
"""Measures a recording of the game's mix (16-bit stereo 44.1 kHz raw, SDL's disk audio driver)
against the log of the one-shots the mixer started ("<frame> <clip> <channel volume>" a line).

usage: audio_mix_check.py MIX.raw CUES.txt AUDIO_DIR
Prints the figures and exits non-zero when the mix clips, two voices overlap, or a cue that the
whole game plays was not heard."""
import array
import math
import os
import sys
import wave

RATE = 44100
FULL_SCALE = 32767
# Every cue one whole game plays: the road presses no back button (prevBtnSound) and the praise
# voices are picked at random (at least one must be heard).
EXPECTED = ["clickSound", "popupAppearanceSound", "voiceCharacterSelection", "nextBtnSound", "voiceUseSoap",
            "showerClick", "itemAppearFromBottom", "soapRubbing", "voiceUseShower", "showerLoop", "showerEnd",
            "voiceApplyFaceMask", "faceMask", "voiceUseTowel", "towelRubbing", "voiceUseShampoo", "shampooSpil",
            "shampooRubbing", "spaDoneSound", "gridItemClick", "sparkleSound", "voiceEndGame"]
PRAISE = ["voiceGreat", "voiceNice", "voiceWellDone", "voiceYouMadeit"]
AUDIBLE_DB = -50.0  # the output where a heard cue plays is louder than this (RMS)


def seconds_of(audio_dir, clip):
    path = os.path.join(audio_dir, clip + ".wav")
    if not os.path.exists(path):
        return 0.0
    with wave.open(path) as w:
        return w.getnframes() / float(w.getframerate())


def main(argv):
    if len(argv) != 4:
        print(__doc__)
        return 2
    samples = array.array("h")
    with open(argv[1], "rb") as f:
        samples.frombytes(f.read())
    if sys.byteorder != "little":
        samples.byteswap()
    frames = len(samples) // 2
    if frames < RATE:
        print("FAIL: the recording holds %.2f s" % (frames / RATE))
        return 1
    peak = max(max(samples), -min(samples))
    clipped = samples.count(FULL_SCALE) + samples.count(-FULL_SCALE) + samples.count(-FULL_SCALE - 1)
    peak_db = 20 * math.log10(peak / 32768.0) if peak else -120.0

    cues = []
    for line in open(argv[2]):
        parts = line.split()
        if len(parts) == 3:
            cues.append((int(parts[0]), parts[1], int(parts[2])))
    length = {c: seconds_of(argv[3], c) for c in set(c for _, c, _ in cues)}

    def rms_db(start, seconds):
        a, b = 2 * start, 2 * min(frames, start + int(seconds * RATE))
        if b <= a:
            return -120.0
        part = samples[a:b]
        ms = sum(x * x for x in part) / len(part)
        return 10 * math.log10(ms / (32768.0 ** 2)) if ms > 0 else -120.0

    heard = {}
    for start, clip, volume in cues:
        if volume > 0 and start < frames and rms_db(start, max(0.05, length[clip])) > AUDIBLE_DB:
            heard[clip] = heard.get(clip, 0) + 1

    voices = sorted((s, s + int(length[c] * RATE), c) for s, c, v in cues if c.startswith("voice") and v > 0)
    overlaps = []
    for (s1, e1, c1), (s2, e2, c2) in zip(voices, voices[1:]):
        # The mixer starts a sound within one buffer (1024 frames) of the logged position.
        if s2 < e1 - 1024:
            overlaps.append("%s at %.2f s over %s at %.2f s" % (c2, s2 / RATE, c1, s1 / RATE))
    gaps = [(s2 - e1) / RATE for (_, e1, _), (s2, _, _) in zip(voices, voices[1:])]

    missing = [c for c in EXPECTED if c not in heard]
    if not any(p in heard for p in PRAISE):
        missing.append("a praise voice")
    print("recorded %.1f s; peak %d (%.2f dBFS); %d samples at full scale" % (frames / RATE, peak, peak_db, clipped))
    print("%d one-shots started, %d voices; %d voice overlaps; smallest gap between voices %.2f s" %
          (len(cues), len(voices), len(overlaps), min(gaps) if gaps else float("nan")))
    print("cues heard: " + ", ".join("%s x%d" % (c, n) for c, n in sorted(heard.items())))
    ok = True
    if clipped or peak >= FULL_SCALE:
        print("FAIL: the mix clips"); ok = False
    for o in overlaps:
        print("FAIL: voices overlap: " + o); ok = False
    if missing:
        print("FAIL: never heard: " + ", ".join(missing)); ok = False
    print("PASS: a clean mix" if ok else "")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
