#!/usr/bin/env python3
"""How loud the voice lines are, language by language (sox measures each clip's RMS level):
every language about as loud as English, no line far under the others, and in every language
the instructions at least as loud as the praise (a child must hear what to do).

usage: voice_levels.py VOICES_DIR LINGUAS
Prints a row a language and exits 1 naming what fails (77 when sox is missing)."""
import math
import os
import shutil
import subprocess
import sys

PRAISE = ["voiceGreat", "voiceNice", "voiceWellDone", "voiceYouMadeit"]
LANGUAGE_DB = 1.5     # a language's mean from English's
LINE_DB = 2.5         # a line from English's mean
PRAISE_OVER_DB = 0.5  # the praise over the instructions, at most (what the measure wobbles)


def rms_db(path):
    out = subprocess.run(["sox", path, "-n", "stats"], capture_output=True, text=True, check=True).stderr
    for line in out.splitlines():
        if line.startswith("RMS lev dB"):
            return float(line.split()[3])
    raise ValueError("%s: sox gave no RMS level" % path)


def mean_db(levels):
    return 10 * math.log10(sum(10 ** (x / 10) for x in levels) / len(levels))


def main(argv):
    if len(argv) != 3:
        print(__doc__)
        return 2
    if not shutil.which("sox"):
        print("voice_levels: sox is missing")
        return 77
    langs = ["en"] + [l.strip() for l in open(argv[2], encoding="utf-8") if l.strip() and not l.startswith("#")]
    levels = {}
    for lang in langs:
        folder = os.path.join(argv[1], lang)
        levels[lang] = {os.path.splitext(f)[0]: rms_db(os.path.join(folder, f))
                        for f in sorted(os.listdir(folder)) if f.endswith(".ogg")}
    english = mean_db(list(levels["en"].values()))
    faults = []
    print("%-6s %9s %9s %9s %9s" % ("", "mean dB", "quietest", "instr.", "praise"))
    for lang in langs:
        lines = levels[lang]
        instr = mean_db([v for k, v in lines.items() if k not in PRAISE])
        praise = mean_db([v for k, v in lines.items() if k in PRAISE])
        mean = mean_db(list(lines.values()))
        quiet = min(lines, key=lines.get)
        print("%-6s %9.2f %9.2f %9.2f %9.2f" % (lang, mean, lines[quiet], instr, praise))
        if abs(mean - english) > LANGUAGE_DB:
            faults.append("%s: %.1f dB RMS, English %.1f dB" % (lang, mean, english))
        if english - lines[quiet] > LINE_DB:
            faults.append("%s/%s: %.1f dB RMS, %.1f dB under English's lines" % (lang, quiet, lines[quiet], english - lines[quiet]))
        if praise - instr > PRAISE_OVER_DB:
            faults.append("%s: the instructions (%.1f dB) are quieter than the praise (%.1f dB)" % (lang, instr, praise))
    for f in faults:
        print("FAIL: " + f)
    if not faults:
        print("PASS: every language's voices as loud as English's, the instructions as loud as the praise")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
