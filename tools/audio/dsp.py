"""Tiny mono DSP kit for the game's effects and music (Python standard library only).

Signals are plain lists of floats in -1..1 at RATE samples per second. Everything that uses
noise takes its own seeded random.Random, so every run writes the same bytes.
"""
import math
import random
import struct
import wave

RATE = 44100
TAU = 2.0 * math.pi


def n_samples(seconds, rate=RATE):
    return int(round(seconds * rate))


def zeros(n):
    return [0.0] * n


def db_to_lin(db):
    return 10.0 ** (db / 20.0)


def peak(x):
    return max((abs(v) for v in x), default=0.0)


def mix_into(dst, src, start=0, gain=1.0, wrap=False):
    """Adds src into dst from index `start`. With wrap the tail continues at dst's start
    (used for the music loop so note tails cross the loop point seamlessly)."""
    n = len(dst)
    for i, v in enumerate(src):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        dst[j] += v * gain


def concat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


# ---------------------------------------------------------------- oscillators
def osc(freq, seconds, shape="sine", phase=0.0, rate=RATE):
    """Oscillator; `freq` is a number or a function of time t (seconds) for sweeps."""
    n = n_samples(seconds, rate)
    out = [0.0] * n
    ph = phase
    fixed = not callable(freq)
    for i in range(n):
        f = freq if fixed else freq(i / rate)
        if shape == "sine":
            out[i] = math.sin(TAU * ph)
        elif shape == "tri":
            p = ph % 1.0
            out[i] = 4.0 * p - 1.0 if p < 0.5 else 3.0 - 4.0 * p
        elif shape == "softsq":  # rounded square: rich but not harsh
            out[i] = math.tanh(3.0 * math.sin(TAU * ph)) * 0.8
        ph += f / rate
    return out


def partials(freq, seconds, parts, rate=RATE):
    """Sum of sine partials: parts = [(ratio, amp, decay_per_second), ...]."""
    n = n_samples(seconds, rate)
    out = [0.0] * n
    for ratio, amp, decay in parts:
        w = TAU * freq * ratio / rate
        if freq * ratio >= rate * 0.45:
            continue
        k = math.exp(-decay / rate)
        g = amp
        # recursive sine (fast) : s[n] = 2cos(w) s[n-1] - s[n-2]
        c2 = 2.0 * math.cos(w)
        s1, s2 = math.sin(-w), math.sin(-2 * w)
        for i in range(n):
            s0 = c2 * s1 - s2
            out[i] += s0 * g
            s2, s1 = s1, s0
            g *= k
    return out


def noise(seconds, rng, rate=RATE):
    return [rng.uniform(-1.0, 1.0) for _ in range(n_samples(seconds, rate))]


# ---------------------------------------------------------------- envelopes
def apply_env(x, env):
    """Multiplies x by env(t) (t in seconds)."""
    return [v * env(i / RATE) for i, v in enumerate(x)]


def adsr(a, d, s, r, total):
    """Attack/decay/sustain/release envelope function over `total` seconds (release at end)."""
    rel_start = max(total - r, 0.0)

    def env(t):
        if t < a:
            lvl = t / a if a > 0 else 1.0
        elif t < a + d:
            lvl = 1.0 - (1.0 - s) * (t - a) / d
        else:
            lvl = s
        if t > rel_start:
            lvl *= max(0.0, 1.0 - (t - rel_start) / r) if r > 0 else 0.0
        return lvl
    return env


def perc(attack, decay_tau):
    """Fast attack then exponential decay with time constant decay_tau."""
    def env(t):
        if t < attack:
            return t / attack
        return math.exp(-(t - attack) / decay_tau)
    return env


def bell_shape(total, power=2.0):
    """Smooth hump 0 -> 1 -> 0 over `total` seconds."""
    def env(t):
        if t <= 0 or t >= total:
            return 0.0
        return math.sin(math.pi * t / total) ** power
    return env


def fade_edges(x, fin=0.002, fout=0.005):
    n = len(x)
    a, b = n_samples(fin), n_samples(fout)
    for i in range(min(a, n)):
        x[i] *= i / a
    for i in range(min(b, n)):
        x[n - 1 - i] *= i / b
    return x


# ---------------------------------------------------------------- filters
def lowpass1(x, cutoff):
    k = 1.0 - math.exp(-TAU * cutoff / RATE)
    y, out = 0.0, []
    for v in x:
        y += k * (v - y)
        out.append(y)
    return out


def highpass1(x, cutoff):
    lp = lowpass1(x, cutoff)
    return [a - b for a, b in zip(x, lp)]


def svf(x, cutoff, q=0.7, mode="bp"):
    """Zero-delay state-variable filter (stable at any cutoff). `cutoff` may be a function
    of t for sweeps. mode: lp, bp, hp."""
    ic1 = ic2 = 0.0
    out = [0.0] * len(x)
    k = 1.0 / q
    fixed = not callable(cutoff)
    if fixed:
        g = math.tan(math.pi * min(cutoff, RATE * 0.45) / RATE)
    for i, v in enumerate(x):
        if not fixed:
            g = math.tan(math.pi * min(max(cutoff(i / RATE), 20.0), RATE * 0.45) / RATE)
        a1 = 1.0 / (1.0 + g * (g + k))
        a2 = g * a1
        a3 = g * a2
        v3 = v - ic2
        v1 = a1 * ic1 + a2 * v3
        v2 = ic2 + a2 * ic1 + a3 * v3
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        if mode == "lp":
            out[i] = v2
        elif mode == "bp":
            out[i] = v1
        else:
            out[i] = v - k * v1 - v2
    return out


def dc_block(x, cutoff=20.0):
    return highpass1(x, cutoff)


def soft_clip(x, drive=2.0):
    """tanh saturation: raises loudness of quiet-played cues without hard clipping."""
    t = math.tanh(drive)
    return [math.tanh(drive * v) / t for v in x]


def normalise(x, peak_db):
    p = peak(x)
    if p <= 0:
        return x
    g = db_to_lin(peak_db) / p
    return [v * g for v in x]


# ---------------------------------------------------------------- output
def to_pcm16(x):
    frames = bytearray()
    for v in x:
        s = int(round(v * 32767.0))
        s = 32767 if s > 32767 else (-32767 if s < -32767 else s)
        frames += struct.pack("<h", s)
    return bytes(frames)


def write_wav(path, x, rate=RATE):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(to_pcm16(x))


def midi_freq(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note(name):
    """'C5', 'F#4', 'Bb3' -> midi number."""
    letter = name[0].upper()
    rest = name[1:]
    acc = 0
    while rest and rest[0] in "#b":
        acc += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + NOTE_INDEX[letter] + acc


def rng_for(name):
    """A random generator seeded from a clip name (stable across runs and Python versions)."""
    seed = 0
    for ch in name:
        seed = (seed * 131 + ord(ch)) % 2147483647
    return random.Random(seed)
