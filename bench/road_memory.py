#!/usr/bin/env python3
"""Memory of a whole game played in a window, at several window sizes at once.

  road_memory.py GAME ROAD_SCRIPT OUT SIZE... [--roads N] [--dwell SECONDS]

For each size (WxH) the game runs in a window of that size on an X server of its own, with
a new settings file and an empty raster cache (a first start: the consent popup shows), and
plays the road script (its screenshots and its quit left out) once with DWELL seconds on each
screen it names, then N - 1 more times straight through (from the girl's choice to the
character selection again). The resident memory is read from /proc ten times a second; each
size gives one line to OUT:

  memory WxH PEAK_KIB ROAD1_KIB ROAD2_KIB ... STATUS

PEAK is the process's high-water mark (VmHWM) when the last road ends, ROADk its resident
memory (VmRSS) when road k is back at the character selection and has rested 2 s. STATUS is
"ok", or what went wrong (the game ended early, a road did not come back).
"""
import os
import re
import subprocess
import sys
import tempfile
import threading
import time


MARKS_PER_ROAD = 2


def status_kib(pid, field):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def scripts(road, dwell, roads):
    lines = [l.rstrip("\n") for l in open(road)]
    lines = [l for l in lines if not l.startswith("screenshot") and l.strip() != "quit"]
    first = []
    for l in lines:
        first.append(l)
        if dwell > 0 and l.startswith("expect-log Game state:"):
            first.append(f"wait {dwell}")
    # The loop: from choosing a girl on the character selection back to it.
    start = next(i for i, l in enumerate(lines) if l.startswith("expect-log Game state: CharacterSelectionPanel"))
    loop = lines[start + 1:]
    body = first + ["wait 3"]
    for _ in range(roads - 1):
        body += loop + ["wait 3"]
    body.append("wait 600")
    return "\n".join(body) + "\n", loop


def run_size(game, size, script, work, roads, marks_per_road, out):
    w, h = size.split("x")
    rfd, wfd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(wfd), "-nolisten", "tcp", "-screen", "0",
                             f"{w}x{h}x24"], pass_fds=(wfd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(wfd)
    display = b""
    deadline = time.time() + 10
    while not display.endswith(b"\n") and time.time() < deadline:
        chunk = os.read(rfd, 16)
        if not chunk:
            break
        display += chunk
    os.close(rfd)
    display = display.strip().decode()
    # The road's photo goes into the work folder, not the user's pictures.
    env = dict(os.environ, DISPLAY=":" + display, XDG_CACHE_HOME=os.path.join(work, "cache-" + size),
               XDG_PICTURES_DIR=os.path.join(work, "pictures-" + size))
    log_path = os.path.join(work, f"log-{size}.txt")
    script_path = os.path.join(work, "road.txt")
    with open(log_path, "w") as log:
        game_p = subprocess.Popen([game, "--window", size, "--settings", os.path.join(work, f"settings-{size}.txt"),
                                   "--replay", script_path], env=env, stdout=log, stderr=subprocess.STDOUT)
    marks, got, status = 0, [], "ok"
    seen_at = None
    deadline = time.time() + 200 + roads * 200
    while True:
        time.sleep(0.1)
        if game_p.poll() is not None:
            status = "ended"
            break
        if time.time() > deadline:
            status = "timeout"
            break
        with open(log_path, errors="replace") as f:
            n = sum(1 for l in f if l.startswith("Game state: CharacterSelectionPanel"))
        # A road ends at every marks_per_road-th sight of the character selection after the first.
        while marks < n:
            marks += 1
            if marks > 1 and (marks - 1) % marks_per_road == 0:
                seen_at = time.time()
        if seen_at is not None and time.time() - seen_at >= 2:
            got.append(status_kib(game_p.pid, "VmRSS"))
            seen_at = None
            if len(got) == roads:
                break
    peak = status_kib(game_p.pid, "VmHWM")
    game_p.kill()
    game_p.wait()
    xvfb.kill()
    xvfb.wait()
    out.append(f"memory {size} {peak} {' '.join(map(str, got))} {status}")


def main():
    args = sys.argv[1:]
    roads, dwell = 3, 20.0
    if "--roads" in args:
        i = args.index("--roads")
        roads = int(args[i + 1])
        del args[i:i + 2]
    if "--dwell" in args:
        i = args.index("--dwell")
        dwell = float(args[i + 1])
        del args[i:i + 2]
    game, road, out_path, sizes = args[0], args[1], args[2], args[3:]
    work = tempfile.mkdtemp(prefix="road-memory-")
    script, _ = scripts(road, dwell, roads)
    with open(os.path.join(work, "road.txt"), "w") as f:
        f.write(script)
    # The character selection comes once on the way to the girl's choice, then twice in each pass
    # of the loop: after the end panel (the next girl) and at its end.
    marks_per_road = MARKS_PER_ROAD
    out = []
    threads = [threading.Thread(target=run_size, args=(game, s, script, work, roads, marks_per_road, out))
               for s in sizes]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    with open(out_path, "a") as f:
        for line in sorted(out):
            f.write(line + "\n")
    subprocess.run(["rm", "-rf", work])


if __name__ == "__main__":
    main()
