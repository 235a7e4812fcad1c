"""Synthesises the game's sound effects as 16-bit mono 44.1 kHz WAV files.

usage: python3 sfx.py OUT_DIR [name ...]
Each effect is a function below, named after its clip; the effects and the peak each is
normalised to ("level", dBFS) are content/sounds.json's. Cues the game plays at low volume (the
rubbing ones, at their "volume") are soft-saturated and normalised near full scale so they stay
audible.
"""
import math
import os
import sys

from dsp import (RATE, adsr, apply_env, bell_shape, concat, dc_block, fade_edges, highpass1,
                 lowpass1, midi_freq, mix_into, n_samples, noise, normalise, note, osc,
                 partials, perc, rng_for, soft_clip, svf, write_wav, zeros)


def chime(freq, seconds, bright=1.0):
    """Soft glassy bell tone."""
    x = partials(freq, seconds, [(1.0, 1.0, 6.0), (2.0, 0.35 * bright, 10.0),
                                 (3.01, 0.12 * bright, 16.0), (4.2, 0.05 * bright, 24.0)])
    return fade_edges(apply_env(x, perc(0.003, 10.0)), 0.0, 0.03)


def blip(f0, f1, seconds, tau, rng=None):
    """Bubble: a sine whose pitch glides from f0 to f1 (bubbles rise in pitch as they close)."""
    def f(t):
        u = min(t / seconds, 1.0)
        return f0 * (f1 / f0) ** (u ** 0.6)
    return fade_edges(apply_env(osc(f, seconds), perc(0.002, tau)), 0.0, 0.012)


# ---------------------------------------------------------------- effects
def itemAppearFromBottom(rng):
    d = 0.55
    whoosh = svf(noise(d, rng), lambda t: 300 + 3200 * (t / d) ** 1.5, q=1.6, mode="bp")
    whoosh = apply_env(whoosh, lambda t: (t / d) ** 1.2 * (1.0 if t < d - 0.1 else max(0.0, (d - t) / 0.1)))
    out = [v * 0.9 for v in whoosh]
    pop = blip(380, 900, 0.16, 0.045)
    mix_into(out, pop, n_samples(d - 0.16), 0.8)
    return out


def clickSound(rng):
    d = 0.09
    body = apply_env(osc(lambda t: 1400 * math.exp(-t * 45) + 500, d), perc(0.001, 0.014))
    tick = apply_env(svf(noise(d, rng), 3500, q=1.2), perc(0.0005, 0.004))
    return [a + 0.35 * b for a, b in zip(body, tick)]


def gridItemClick(rng):
    d = 0.22
    out = blip(700, 1700, 0.14, 0.05)
    out += zeros(n_samples(d) - len(out))
    mix_into(out, blip(1100, 2300, 0.1, 0.03), n_samples(0.055), 0.45)
    return out


def faceMask(rng):
    d = 0.48
    # wet, squishy stroke: low band noise with a wobbling centre and a slow hump
    base = svf(noise(d, rng), lambda t: 700 + 500 * math.sin(TAU_ * 7 * t) + 400 * t, q=2.2, mode="bp")
    soft = lowpass1(noise(d, rng), 900)
    x = [a + 0.8 * b for a, b in zip(base, soft)]
    x = apply_env(x, lambda t: bell_shape(d, 1.3)(t) * (0.75 + 0.25 * math.sin(TAU_ * 11 * t)))
    sq = apply_env(osc(lambda t: 170 + 90 * math.sin(TAU_ * 5 * t), d, "sine"), bell_shape(d, 3))
    mix_into(x, sq, 0, 0.12)
    x = soft_clip(normalise(x, 0), 1.8)
    return svf(svf(x, 3000, q=0.7, mode="lp"), 3000, q=0.7, mode="lp")  # keep it soft and wet


def shampooRubbing(rng):
    d = 0.62
    foam = svf(noise(d, rng), lambda t: 2200 + 900 * math.sin(TAU_ * 6 * t), q=1.0, mode="bp")
    foam = apply_env(foam, lambda t: bell_shape(d, 0.8)(t) * (0.6 + 0.4 * abs(math.sin(TAU_ * 3.2 * t))))
    out = [v * 0.6 for v in foam]
    t = 0.02
    while t < d - 0.08:  # lots of tiny popping bubbles
        f0 = rng.uniform(900, 2600)
        b = blip(f0, f0 * rng.uniform(1.4, 2.2), 0.05, rng.uniform(0.008, 0.018))
        mix_into(out, b, n_samples(t), rng.uniform(0.25, 0.6) * bell_shape(d, 0.5)(t + 0.02))
        t += rng.uniform(0.012, 0.04)
    return svf(soft_clip(normalise(out, 0), 3.0), 6000, q=0.7, mode="lp")


def shampooSpil(rng):
    d = 0.85
    out = zeros(n_samples(d))
    stream = svf(noise(d, rng), 600, q=0.8, mode="lp")
    stream = apply_env(stream, lambda t: 0.35 * bell_shape(d, 0.7)(t))
    mix_into(out, stream)
    for t0, f0 in ((0.03, 210), (0.21, 260), (0.38, 230), (0.55, 300)):  # glug, glug, glug
        g = blip(f0, f0 * 2.3, 0.17, 0.07)
        g = svf(g, 1200, q=0.7, mode="lp")
        mix_into(out, g, n_samples(t0), 1.0)
    mix_into(out, blip(900, 1900, 0.12, 0.03), n_samples(0.7), 0.35)
    return out


def nextBtnSound(rng):
    d = 0.5
    out = zeros(n_samples(d))
    mix_into(out, chime(midi_freq(note("E6")), 0.3), 0)
    mix_into(out, chime(midi_freq(note("B6")), 0.38), n_samples(0.11))
    return out


def prevBtnSound(rng):
    d = 0.5
    out = zeros(n_samples(d))
    mix_into(out, chime(midi_freq(note("B6")), 0.3), 0)
    mix_into(out, chime(midi_freq(note("E6")), 0.38), n_samples(0.11))
    return out


def popupAppearanceSound(rng):
    d = 0.36
    def f(t):  # a springy "boing": quick rise then a decaying wobble
        return 420 + 380 * (1 - math.exp(-t * 30)) + 120 * math.exp(-t * 9) * math.sin(TAU_ * 14 * t)
    body = apply_env(osc(f, d, "sine"), perc(0.004, 0.09))
    harm = apply_env(osc(lambda t: 2 * f(t), d, "sine"), perc(0.004, 0.05))
    return [a + 0.25 * b for a, b in zip(body, harm)]


def sparkleSound(rng):
    d = 1.1
    out = zeros(n_samples(d))
    scale = ["C6", "D6", "E6", "G6", "A6", "C7", "D7", "E7", "G7", "A7", "C8"]
    for i, nm in enumerate(scale):
        t0 = i * 0.055
        tone = partials(midi_freq(note(nm)), 0.5, [(1.0, 1.0, 9.0), (2.76, 0.15, 20.0)])
        tone = fade_edges(apply_env(tone, perc(0.002, 0.25)), 0.0, 0.05)
        mix_into(out, tone, n_samples(t0), 0.55 * (1 - 0.04 * i))
    shimmer = svf(noise(d, rng), 9000, q=1.5, mode="bp")
    shimmer = apply_env(shimmer, lambda t: 0.25 * bell_shape(d * 0.9, 1.5)(t))
    mix_into(out, shimmer)
    return out


def spaDoneSound(rng):
    """The spa is done: a short rising music-box fanfare (C-E-G, then a bright C chord) with a
    sprinkle of twinkles on top."""
    d = 1.4
    out = zeros(n_samples(d))
    for t0, nm, g in ((0.0, "C6", 0.5), (0.12, "E6", 0.5), (0.24, "G6", 0.55)):
        mix_into(out, chime(midi_freq(note(nm)), 0.6), n_samples(t0), g)
    for nm in ("C6", "E6", "G6", "C7"):
        mix_into(out, chime(midi_freq(note(nm)), 1.0, 0.8), n_samples(0.4), 0.32)
    for i, nm in enumerate(["G7", "C8", "E7", "A7", "D8"]):
        tone = partials(midi_freq(note(nm)), 0.3, [(1.0, 1.0, 14.0), (2.76, 0.12, 26.0)])
        tone = fade_edges(apply_env(tone, perc(0.002, 0.12)), 0.0, 0.03)
        mix_into(out, tone, n_samples(0.5 + 0.09 * i), 0.18)
    return out


def showerClick(rng):
    d = 0.16
    out = zeros(n_samples(d))
    for t0, amp in ((0.0, 1.0), (0.045, 0.6)):  # press and release of the tap lever
        tick = apply_env(svf(noise(0.05, rng), 2600, q=2.5), perc(0.0005, 0.006))
        thunk = apply_env(osc(lambda t: 320 * math.exp(-t * 20) + 160, 0.06), perc(0.001, 0.015))
        mix_into(out, [a + 0.7 * b for a, b in zip(tick, thunk)], n_samples(t0), amp)
    return out


def spray(rng, d):
    hiss = svf(noise(d, rng), 5200, q=0.6, mode="bp")
    body = svf(noise(d, rng), 1800, q=0.8, mode="bp")
    x = [a + 0.5 * b for a, b in zip(hiss, body)]
    # droplet texture: rapid random amplitude flicker
    flick, level, out = 0, 1.0, []
    for v in x:
        if flick <= 0:
            level = rng.uniform(0.6, 1.0)
            flick = rng.randint(60, 300)
        flick -= 1
        out.append(v * level)
    return lowpass1(out, 9000)


def showerLoop(rng):
    d = 0.62
    x = spray(rng, d)
    x = apply_env(x, adsr(0.06, 0.1, 0.85, 0.18, d))
    return svf(soft_clip(normalise(x, 0), 3.0), 10000, q=0.7, mode="lp")


def showerEnd(rng):
    d = 1.15
    out = zeros(n_samples(d))
    s = spray(rng, 0.6)
    s = apply_env(s, lambda t: math.exp(-t * 5.0) * min(1.0, t / 0.02) * min(1.0, (0.6 - t) / 0.25))
    mix_into(out, s, 0, 0.8)
    squeak = osc(lambda t: 1300 + 700 * t / 0.16 + 60 * math.sin(TAU_ * 38 * t), 0.16, "softsq")
    squeak = svf(squeak, 2400, q=1.2, mode="bp")
    squeak = apply_env(squeak, bell_shape(0.16, 1.0))
    mix_into(out, squeak, n_samples(0.34), 0.55)
    mix_into(out, blip(1000, 2200, 0.12, 0.03), n_samples(0.72), 0.7)   # drip
    mix_into(out, blip(1250, 2600, 0.1, 0.025), n_samples(0.98), 0.4)   # ... and a smaller drip
    return out


def soapRubbing(rng):
    d = 0.5
    rub = svf(noise(d, rng), lambda t: 1500 + 600 * math.sin(TAU_ * 4 * t), q=1.4, mode="bp")
    rub = apply_env(rub, lambda t: bell_shape(d, 0.8)(t) * (0.5 + 0.5 * abs(math.sin(TAU_ * 4 * t))))
    out = [v * 0.7 for v in rub]
    for t0, f0, ln in ((0.05, 1700, 0.11), (0.23, 2100, 0.09), (0.36, 1900, 0.1)):  # squeaks
        sq = osc(lambda t, f0=f0, ln=ln: f0 + 500 * (t / ln) + 90 * math.sin(TAU_ * 45 * t), ln, "softsq")
        sq = svf(sq, f0 * 1.3, q=1.5, mode="bp")
        mix_into(out, apply_env(sq, bell_shape(ln, 1.0)), n_samples(t0), 0.5)
    return svf(soft_clip(normalise(out, 0), 2.0), 7000, q=0.7, mode="lp")


def towelRubbing(rng):
    d = 0.52
    fluff = svf(noise(d, rng), lambda t: 500 + 350 * abs(math.sin(TAU_ * 2 * t)), q=0.7, mode="bp")
    fluff = [a + 0.4 * b for a, b in zip(fluff, lowpass1(noise(d, rng), 1600))]
    fluff = apply_env(fluff, lambda t: bell_shape(d, 0.7)(t) * (0.45 + 0.55 * abs(math.sin(TAU_ * 2 * t + 0.3))))
    fluff = svf(fluff, 2500, q=0.7, mode="lp")
    fluff = soft_clip(normalise(fluff, 0), 3.0)
    return svf(svf(fluff, 2200, q=0.7, mode="lp"), 2200, q=0.7, mode="lp")  # fluffy, no hiss


TAU_ = 2 * math.pi

# name -> target peak dBFS
def cameraShutter(rng):
    """A toy camera: a bright click, the shutter's short rattle, a second softer click."""
    d = 0.32
    out = zeros(n_samples(d))
    click = apply_env(svf(noise(0.03, rng), 4200, q=1.4, mode="bp"), perc(0.0005, 0.006))
    mix_into(out, click, 0, 1.0)
    rattle = apply_env(svf(noise(0.09, rng), lambda t: 2600 - 9000 * t, q=2.0, mode="bp"),
                       lambda t: (1 - t / 0.09) * (0.6 + 0.4 * math.sin(t * 2 * math.pi * 170)))
    mix_into(out, rattle, n_samples(0.02), 0.5)
    body = apply_env(osc(lambda t: 420 * math.exp(-t * 30) + 180, 0.06), perc(0.001, 0.018))
    mix_into(out, body, 0, 0.55)
    mix_into(out, [v * 0.7 for v in click], n_samples(0.15), 0.7)
    mix_into(out, chime(2093, 0.16, 0.6), n_samples(0.17), 0.18)
    return out


sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import content  # noqa: E402

LEVELS = {c["clip"]: c["level"] for c in content.load().sounds if "level" in c}


def build(name, out_dir):
    x = globals()[name](rng_for(name))
    x = dc_block(x, 25.0)
    x = fade_edges(x, 0.001, 0.006)
    x = normalise(x, LEVELS[name])
    write_wav(os.path.join(out_dir, name + ".wav"), x)


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    out_dir = argv[1]
    names = argv[2:] or list(LEVELS)
    for name in names:
        if name not in LEVELS:
            print("unknown effect: " + name, file=sys.stderr)
            return 1
        build(name, out_dir)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
