#!/usr/bin/env python3
"""How well an adult-speech recogniser understands the English voice lines: pocketsphinx (US
English acoustic model and language model, free transcription, no list of the phrases) writes
down each clip, and the words are compared with the clip's line in the lines file.

usage: intelligibility.py LINES_FILE AUDIO_DIR [--min-exact N]
LINES_FILE holds "name<TAB>text" lines, or is a texts file of the content (content/texts.json:
its voice lines); AUDIO_DIR holds NAME.wav or NAME.ogg for each.
Prints one row a clip and the totals (exact lines, word error rate); with --min-exact, exits 1
when fewer lines than N come out exactly (77 when pocketsphinx or sox is missing)."""
import os
import re
import shutil
import subprocess
import sys
import tempfile

MODEL = "/usr/share/pocketsphinx/model/en-us"


def words(text):
    return re.sub(r"[^a-z' ]", " ", text.lower().replace("-", " ")).split()


def edit_distance(a, b):
    d = list(range(len(b) + 1))
    for i, x in enumerate(a, 1):
        prev, d[0] = d[0], i
        for j, y in enumerate(b, 1):
            prev, d[j] = d[j], min(d[j] + 1, d[j - 1] + 1, prev + (x != y))
    return d[len(b)]


def transcribe(clip, tmp):
    # 16 kHz mono as the model was trained, with a little silence around the line, and at the
    # level a microphone across the room would give (peak -10 dBFS): the recogniser mishears
    # speech that comes in near full scale, as every clip is made.
    wav = os.path.join(tmp, "line.wav")
    subprocess.run(["sox", "-R", clip, "-r", "16000", "-b", "16", "-c", "1", wav, "pad", "0.3", "0.3", "norm", "-10"],
                   check=True)
    out = subprocess.run(["pocketsphinx_continuous", "-infile", wav, "-hmm", MODEL + "/en-us",
                          "-lm", MODEL + "/en-us.lm.bin", "-dict", MODEL + "/cmudict-en-us.dict"],
                         capture_output=True, text=True, check=True).stdout
    return " ".join(out.split())


def read_lines(path):
    """(name, text) of each line of a lines file, or of a content root's texts file."""
    if path.endswith(".json"):
        sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
        import content
        return [(v["clip"], v["text"]) for v in content.load(os.path.dirname(os.path.abspath(path))).voices]
    lines = []
    with open(path, encoding="utf-8") as f:
        for row in f:
            row = row.rstrip("\n")
            if row and not row.startswith("#"):
                name, text = row.split("\t", 1)
                lines.append((name, text))
    return lines


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    min_exact = None
    if "--min-exact" in argv:
        min_exact = int(argv[argv.index("--min-exact") + 1])
        args.remove(str(min_exact))
    if len(args) != 2:
        print(__doc__)
        return 2
    for tool in ("sox", "pocketsphinx_continuous"):
        if not shutil.which(tool):
            print("SKIP: %s is not installed" % tool)
            return 77
    if not os.path.isdir(MODEL):
        print("SKIP: the US English model (pocketsphinx-en-us) is not installed")
        return 77
    lines = read_lines(args[0])
    exact = errors = total = 0
    with tempfile.TemporaryDirectory() as tmp:
        for name, text in lines:
            clip = next((os.path.join(args[1], name + ext) for ext in (".wav", ".ogg")
                         if os.path.exists(os.path.join(args[1], name + ext))), None)
            if clip is None:
                print("FAIL: no clip for %s in %s" % (name, args[1]))
                return 1
            heard = transcribe(clip, tmp)
            want = words(text)
            e = edit_distance(want, words(heard))
            exact += e == 0
            errors += e
            total += len(want)
            print("%-4s %-24s %-26s heard: %s" % ("ok" if e == 0 else "--", name, text, heard or "(nothing)"))
    print("exact: %d of %d lines, word errors %.0f %% (%d of %d words)"
          % (exact, len(lines), 100.0 * errors / total, errors, total))
    if min_exact is not None and exact < min_exact:
        print("FAIL: fewer than %d lines understood exactly" % min_exact)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
