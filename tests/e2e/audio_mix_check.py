#!/usr/bin/env python3
"""Measures a recording of the game's mix (16-bit stereo 44.1 kHz raw, SDL's disk audio driver)
against the log of the one-shots the mixer started ("<frame> <clip> <channel volume>" a line).

usage: audio_mix_check.py MIX.raw CUES.txt AUDIO_DIR
Lines whose clip is "music" give the music's channel volume from that frame on.
Prints the figures and exits non-zero when the mix clips, two voices overlap, a cue that the
whole game plays was not heard, the music is not ducked under a voice, an effect starts within
0.3 s of a voice's start less than 6 dB below it, or the instructions and the praise differ by
more than 2 dB."""
import array
import math
import os
import subprocess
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


EFFECT_WINDOW = 0.3   # s around a voice's start
EFFECT_MARGIN_DB = 6.0
VOICE_MATCH_DB = 2.0


def clip_path(audio_dir, clip):
    """The clip's file: the English voices' folder first, as the game looks it up."""
    for folder in (os.path.join(audio_dir, "voices", "en"), audio_dir):
        for ext in (".wav", ".ogg"):
            path = os.path.join(folder, clip + ext)
            if os.path.exists(path):
                return path
    return None


def clip_samples(path):
    if path.endswith(".wav"):
        with wave.open(path) as w:
            a = array.array("h")
            a.frombytes(w.readframes(w.getnframes()))
            rate = w.getframerate()
    else:
        raw = subprocess.run(["sox", path, "-t", "s16", "-c", "1", "-"], capture_output=True, check=True).stdout
        rate = int(subprocess.run(["soxi", "-r", path], capture_output=True, text=True, check=True).stdout)
        a = array.array("h")
        a.frombytes(raw)
        if sys.byteorder != "little":
            a.byteswap()
    return a, rate


def rms_db_of(audio_dir, clip):
    """The clip file's own RMS level in dB (None when there is no such clip)."""
    path = clip_path(audio_dir, clip)
    if path is None:
        return None
    a, _ = clip_samples(path)
    ms = sum(x * x for x in a) / max(1, len(a))
    return 10 * math.log10(ms / 32768.0 ** 2) if ms > 0 else -120.0


def seconds_of(audio_dir, clip):
    path = clip_path(audio_dir, clip)
    if path is None:
        return 0.0
    a, rate = clip_samples(path)
    return len(a) / float(rate)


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
    music = []  # (frame, volume) changes
    for line in open(argv[2]):
        parts = line.split()
        if len(parts) == 3:
            (music if parts[1] == "music" else cues).append(
                (int(parts[0]), int(parts[2])) if parts[1] == "music" else (int(parts[0]), parts[1], int(parts[2])))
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

    # The music under every voice: from 0.2 s in (its slide down takes 0.15 s) to the voice's end,
    # its volume at most half of its full one.
    def music_at(frame):
        v = None
        for f, vol in music:
            if f > frame:
                break
            v = vol
        return v
    full_music = max((v for _, v in music), default=0)
    not_ducked = []
    for s, e, c in voices:
        for at in (s + int(0.2 * RATE), (s + e) // 2):
            v = music_at(at) if at < e else None
            if v is not None and v > full_music / 2:
                not_ducked.append("%s at %.2f s (music %d of %d)" % (c, s / RATE, v, full_music))
                break

    # Effects near a voice's start, by the level they were played at (the file's RMS and the
    # channel volume): at least EFFECT_MARGIN_DB under the voice.
    file_rms = {c: rms_db_of(argv[3], c) for c in length}

    def level(clip, volume):
        r = file_rms.get(clip)
        return None if r is None or volume <= 0 else r + 20 * math.log10(volume)
    masked = []
    for vs, _, vc in voices:
        vlevel = level(vc, next(v for s, c, v in cues if s == vs and c == vc))
        for s, c, v in cues:
            if c.startswith("voice") or abs(s - vs) > EFFECT_WINDOW * RATE:
                continue
            el = level(c, v)
            if el is not None and vlevel is not None and el > vlevel - EFFECT_MARGIN_DB:
                masked.append("%s at %.2f s, %.1f dB under %s at %.2f s" % (c, s / RATE, vlevel - el, vc, vs / RATE))

    # Instructions and praise as the recording has them (over each voice's length).
    praise_db = [rms_db(s, (e - s) / RATE) for s, e, c in voices if c in PRAISE]
    instr_db = [rms_db(s, (e - s) / RATE) for s, e, c in voices if c not in PRAISE]

    def mean_db(xs):
        return 10 * math.log10(sum(10 ** (x / 10) for x in xs) / len(xs)) if xs else None
    praise_mean, instr_mean = mean_db(praise_db), mean_db(instr_db)

    missing = [c for c in EXPECTED if c not in heard]
    if not any(p in heard for p in PRAISE):
        missing.append("a praise voice")
    print("recorded %.1f s; peak %d (%.2f dBFS); %d samples at full scale" % (frames / RATE, peak, peak_db, clipped))
    print("%d one-shots started, %d voices; %d voice overlaps; smallest gap between voices %.2f s" %
          (len(cues), len(voices), len(overlaps), min(gaps) if gaps else float("nan")))
    print("cues heard: " + ", ".join("%s x%d" % (c, n) for c, n in sorted(heard.items())))
    print("music ducked under %d of %d voices; %d effects within %.1f s of a voice's start too loud" %
          (len(voices) - len(not_ducked), len(voices), len(masked), EFFECT_WINDOW))
    if praise_mean is not None and instr_mean is not None:
        print("instructions %.1f dB RMS (%d), praise %.1f dB RMS (%d)" %
              (instr_mean, len(instr_db), praise_mean, len(praise_db)))
    ok = True
    for n in not_ducked:
        print("FAIL: the music is not ducked under " + n); ok = False
    for m in masked:
        print("FAIL: an effect masks a voice: " + m); ok = False
    if praise_mean is not None and instr_mean is not None and abs(praise_mean - instr_mean) > VOICE_MATCH_DB:
        print("FAIL: instructions and praise are %.1f dB apart" % (instr_mean - praise_mean)); ok = False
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
