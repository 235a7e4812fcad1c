"""Composes and renders the two background tunes as 16-bit mono 44.1 kHz WAV
(make_audio.sh then encodes them to OGG Vorbis).

usage: python3 music.py OUT_DIR

gameBGSound: 16 bars at 126 bpm (one beat = 21000 samples exactly), C major, music box melody,
  soft pad chords, plucked bass, off-beat ukulele-ish chords, a gentle shaker and kick.
  It is rendered on a circular buffer: note tails and echoes that run past the end continue at
  the start, so the last sample leads straight into the first and the loop has no seam.
gameBGSoundEnd: a short happy finale (6 bars + ring-out) that ends on a held C major chord.
"""
import math
import os
import sys

from dsp import (RATE, apply_env, db_to_lin, dc_block, fade_edges, lowpass1, midi_freq, mix_into,
                 n_samples, noise, note, osc, partials, peak, perc, rng_for, svf, write_wav,
                 zeros)

BPM = 126
BEAT = 21000  # samples per beat at 126 bpm / 44.1 kHz
MUSIC_PEAK_DB = -9.0

_cache = {}


def cached(key, make):
    if key not in _cache:
        _cache[key] = make()
    return _cache[key]


# ---------------------------------------------------------------- instruments
def music_box(m, beats):
    def make():
        f = midi_freq(m)
        d = beats * BEAT / RATE + 0.9
        x = partials(f, d, [(1.0, 1.0, 3.2), (2.0, 0.30, 6.0), (3.0, 0.08, 9.0), (4.07, 0.04, 14.0)])
        return fade_edges(apply_env(x, lambda t: min(1.0, t / 0.004)), 0.0, 0.08)
    return cached(("box", m, beats), make)


def pad(m, beats):
    def make():
        hold = beats * BEAT / RATE
        d = hold + 0.5
        f = midi_freq(m)
        a = osc(f * 1.0017, d, "tri")
        b = osc(f * 0.9983, d, "tri", phase=0.3)
        x = lowpass1([(p + q) * 0.5 for p, q in zip(a, b)], 1400)

        def env(t):
            lvl = min(1.0, t / 0.12)
            if t > hold:
                lvl *= max(0.0, 1.0 - (t - hold) / 0.5)
            return lvl
        return apply_env(x, env)
    return cached(("pad", m, beats), make)


def bass(m, beats):
    def make():
        d = beats * BEAT / RATE
        f = midi_freq(m)
        x = partials(f, d + 0.1, [(1.0, 1.0, 2.5), (2.0, 0.35, 5.0), (3.0, 0.1, 8.0)])
        return apply_env(x, lambda t: min(1.0, t / 0.006) * (1.0 if t < d else max(0.0, 1 - (t - d) / 0.1)))
    return cached(("bass", m, beats), make)


def pluck(m):
    """Plucked-string chord stab: harmonics that die away faster the higher they are."""
    def make():
        x = partials(midi_freq(m), 0.45, [(1.0, 1.0, 9.0), (2.0, 0.5, 15.0), (3.0, 0.25, 22.0),
                                          (4.0, 0.12, 30.0), (5.0, 0.06, 38.0)])
        return apply_env(x, lambda t: min(1.0, t / 0.003))
    return cached(("pluck", m), make)


def shaker():
    def make():
        x = svf(noise(0.06, rng_for("shaker")), 7500, q=0.9, mode="bp")
        return apply_env(x, lambda t: min(1.0, t / 0.004) * math.exp(-t / 0.018))
    return cached(("shaker",), make)


def kick():
    def make():
        x = osc(lambda t: 48 + 90 * math.exp(-t * 30), 0.22, "sine")
        return apply_env(x, lambda t: min(1.0, t / 0.002) * math.exp(-t / 0.07))
    return cached(("kick",), make)


# ---------------------------------------------------------------- score helpers
def parse_line(text):
    """'E5:1 G5:1 R:1 C6:1.5' -> [(midi or None, beats), ...]"""
    out = []
    for tok in text.split():
        nm, beats = tok.split(":")
        out.append((None if nm == "R" else note(nm), float(beats)))
    return out


CHORDS = {
    "C": ["C4", "E4", "G4"], "Am": ["A3", "C4", "E4"], "F": ["F3", "A3", "C4"],
    "G": ["G3", "B3", "D4"], "Em": ["E4", "G4", "B3"], "Dm": ["D4", "F4", "A3"],
}
BASS_ROOT = {"C": "C3", "Am": "A2", "F": "F2", "G": "G2", "Em": "E2", "Dm": "D3"}
BASS_FIFTH = {"C": "G2", "Am": "E2", "F": "C3", "G": "D3", "Em": "B2", "Dm": "A2"}


def render(total, melody, chords, wrap, kick_on=True, shaker_on=True, stabs=True,
           stab_until=None):
    """melody: list of bar strings; chords: list of per-bar chord lists (each chord a name,
    bars with two chords split at beat 3)."""
    mel = zeros(total)
    acc = zeros(total)  # pads, bass, stabs
    drums = zeros(total)
    pos = 0
    for bar in melody:
        for m, beats in parse_line(bar):
            if m is not None:
                mix_into(mel, music_box(m, beats), int(pos * BEAT), 0.55, wrap)
            pos += beats
    for b, bar_chords in enumerate(chords):
        span = 4 // len(bar_chords)
        for k, ch in enumerate(bar_chords):
            start = (b * 4 + k * span) * BEAT
            for nm in CHORDS[ch]:
                mix_into(acc, pad(note(nm), span), start, 0.085, wrap)
            mix_into(acc, bass(note(BASS_ROOT[ch]), min(span, 2) - 0.1), start, 0.42, wrap)
            if span == 4:
                mix_into(acc, bass(note(BASS_FIFTH[ch]), 1.9), start + 2 * BEAT, 0.36, wrap)
            if stabs and (stab_until is None or b < stab_until):
                for off in range(span):
                    s = start + int((off + 0.5) * BEAT)
                    for j, nm in enumerate(CHORDS[ch]):
                        mix_into(acc, pluck(note(nm) + 12), s + j * 90, 0.1, wrap)
        if kick_on and (stab_until is None or b < stab_until):
            for beat in (0, 2):
                mix_into(drums, kick(), (b * 4 + beat) * BEAT, 0.32, wrap)
        if shaker_on and (stab_until is None or b < stab_until):
            for e in range(8):
                mix_into(drums, shaker(), (b * 4) * BEAT + e * BEAT // 2, 0.05 if e % 2 else 0.028, wrap)
    # a soft dotted-eighth echo on the melody (circular for the loop)
    echo_d = int(0.75 * BEAT)
    wet = echo(mel, echo_d, 0.32, wrap)
    out = [a + 0.3 * w + c + d for a, w, c, d in zip(mel, wet, acc, drums)]
    return out


def echo(x, delay, feedback, wrap):
    """Feedback delay with a darkening filter. For a loop it runs over the buffer twice so the
    echoes from the end carry into the start (steady state)."""
    n = len(x)
    passes = 2 if wrap else 1
    line = [0.0] * delay
    out = [0.0] * n
    lp = 0.0
    k = 1.0 - math.exp(-2 * math.pi * 2500 / RATE)
    idx = 0
    for p in range(passes):
        for i in range(n):
            d = line[idx]
            lp += k * (d - lp)
            line[idx] = x[i] + lp * feedback
            idx = (idx + 1) % delay
            if p == passes - 1:
                out[i] = lp
    return out


def loop_tune():
    melody = [
        "E5:1 G5:1 C6:1.5 B5:0.5", "A5:1 G5:1 E5:2", "F5:1 A5:1 C6:1 A5:1", "G5:3 R:1",
        "E5:1 G5:1 C6:1.5 D6:0.5", "E6:1 D6:1 C6:2", "A5:1 C6:1 B5:1 D6:1", "C6:3 R:1",
        "A5:0.5 G5:0.5 F5:1 A5:1 C6:1", "B5:0.5 A5:0.5 G5:1 B5:1 D6:1", "E6:1 D6:1 B5:1 G5:1",
        "A5:1.5 B5:0.5 C6:2",
        "C6:1 A5:1 F5:1 A5:1", "D6:1 B5:1 G5:1 B5:1", "E5:1 G5:1 C6:2", "D6:1 B5:1 G5:1 R:1",
    ]
    chords = [["C"], ["Am"], ["F"], ["G"], ["C"], ["Am"], ["F", "G"], ["C"],
              ["F"], ["G"], ["Em"], ["Am"], ["F"], ["G"], ["C"], ["G"]]
    total = 16 * 4 * BEAT
    x = render(total, melody, chords, wrap=True)
    # DC blocker run twice round the loop, keep the steady-state pass
    y = dc_block(x + x, 20.0)[total:]
    return y


def end_tune():
    melody = [
        "A5:1 C6:1 F6:1 E6:0.5 D6:0.5", "D6:1 B5:1 G5:1 B5:1", "G5:1 B5:1 C6:1 E6:1",
        "F6:1 E6:1 D6:1 B5:1", "C6:0.5 E6:0.5 G6:1 E6:0.5 G6:0.5 R:1",
        "C5:0.25 E5:0.25 G5:0.25 C6:0.25 E6:0.25 G6:0.25 C7:2.5",
    ]
    chords = [["F"], ["G"], ["Em", "Am"], ["F", "G"], ["C"], ["C"]]
    ring = n_samples(2.0)
    total = 6 * 4 * BEAT + ring
    x = render(total, melody, chords, wrap=False, stab_until=5)
    # final chord: a long music-box C major over the last bar
    last = 5 * 4 * BEAT
    for nm in ("C5", "E5", "G5"):
        mix_into(x, music_box(note(nm), 6), last, 0.3)
    mix_into(x, bass(note("C2"), 5.5), last, 0.45)
    x = dc_block(x, 20.0)
    # let the tail die away smoothly
    fade = n_samples(1.4)
    for i in range(fade):
        x[total - 1 - i] *= (i / fade) ** 1.5
    x[0] = 0.0
    return x


def finish(x):
    g = db_to_lin(MUSIC_PEAK_DB) / peak(x)
    return [v * g for v in x]


def main(argv):
    if len(argv) != 2:
        print(__doc__)
        return 2
    out = argv[1]
    write_wav(os.path.join(out, "gameBGSound.wav"), finish(loop_tune()))
    write_wav(os.path.join(out, "gameBGSoundEnd.wav"), finish(end_tune()))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
