#!/usr/bin/env bash
# Runs every benchmark of the game against its floor, measured in the same run, and prints a
# table. Usage: bench/run_all.sh [BUILD_DIR]   (default build-bench; built here when missing)
# Env: RUNS (paired start-up runs, default 15), IDLE_SECONDS (default 5), BENCH_MIN_TIME (0.5).
# Needs: cmake, ninja, libbenchmark-dev, xvfb (xvfb-run), python3, /usr/bin/time.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-bench}
runs=${RUNS:-15}
idle_seconds=${IDLE_SECONDS:-5}
min_time=${BENCH_MIN_TIME:-0.5}
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$build" princess-spa floor_sdl frame_bench draw_bench growth_bench premade_rasters >/dev/null

game=$build/princess-spa
floor=$build/bench/floor_sdl
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
settings=$work/settings.txt
export XDG_CACHE_HOME=$work/cache  # the raster cache: emptied for the cold start
out=$work/results.txt
: >"$out"

# One timed run: wall seconds, CPU seconds and max RSS (KiB) of the whole process.
timed() {
  local t0 t1 stats
  t0=$(date +%s%N)
  /usr/bin/time -f '%U %S %M' -o "$work/time" "$@" >/dev/null 2>&1 || true
  t1=$(date +%s%N)
  read -r u s m <"$work/time"
  echo "$(( (t1 - t0) / 1000 )) $u $s $m"
}

# Start-up: the game and the floor in turn (A B A B ...), after one warm-up each, so that a drift
# in the machine's speed touches both. The game's first run also fills its raster cache: the
# cold figure is that first run.
pairs() {  # label, then the game command and the floor command as two strings
  local label=$1 a=$2 b=$3 i
  rm -rf "$settings" "$XDG_CACHE_HOME/princess-spa"
  echo "cold $label $(timed $a)" >>"$out"
  timed $b >/dev/null
  for ((i = 0; i < runs; ++i)); do
    echo "A $label $(timed $a)" >>"$out"
    echo "B $label $(timed $b)" >>"$out"
  done
}
pairs headless "$game --headless --frames 1 --settings $settings" "$floor --headless"
# xvfb-run is a POSIX shell script, which drops exported functions: they go through a file.
lib=$work/lib.sh
{ declare -p out work settings runs; declare -f timed pairs; } >"$lib"
# The window floor uses the renderer the game picks on this machine (its log line says which).
floor_renderer=
if xvfb-run -a -s "-screen 0 1920x1080x24" "$game" --frames 1 --settings "$work/probe.txt" 2>&1 | grep -q "^Renderer: software"; then
  floor_renderer=--software
fi
xvfb-run -a -s "-screen 0 1920x1080x24" bash -c ". $lib; pairs window '$game --frames 1 --settings $settings' '$floor $floor_renderer'
  pairs window-gl '$game --frames 1 --settings $settings' '$floor'"

# CPU while idling in a window: process CPU time over IDLE_SECONDS of wall time, after 5 s
# without a touch.
measure_idle() {  # label, pid of a running game
  local label=$1 pid=$2 a b t0 t1
  sleep 5
  # A run that ended before it was measured (a settings file it refused) is no figure at all.
  if ! kill -0 "$pid" 2>/dev/null; then echo "idle $label ended" >>"$out"; return; fi
  a=$(awk '{print $14 + $15}' /proc/$pid/stat); t0=$(date +%s%N)
  sleep "$idle_seconds"
  b=$(awk '{print $14 + $15}' /proc/$pid/stat); t1=$(date +%s%N)
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo "idle $label $(( b - a )) $(getconf CLK_TCK) $(( (t1 - t0) / 1000 ))" >>"$out"
}
idle() {  # label, command...
  local label=$1
  shift
  "$@" >/dev/null 2>&1 &
  measure_idle "$label" $!
}
# The same on a screen that a script walks to (the road's taps up to that screen, then waiting):
# PRINCESS_SPA_IDLE_REPLAY=1 paces the waiting replay as an idle player. Measured from 5 s
# after the screen's log line.
idle_at() {  # label, log line, script, command...
  local label=$1 line=$2 script=$3
  shift 3
  PRINCESS_SPA_IDLE_REPLAY=1 "$@" --replay "$script" >"$work/$label.log" 2>&1 &
  local pid=$! i
  for ((i = 0; i < 1200; ++i)); do grep -qF "$line" "$work/$label.log" && break; sleep 0.1; done
  measure_idle "$label" "$pid"
}
road_to() {  # the road's commands up to the log line, without its screenshots, then a long wait
  sed -n "1,/^expect-log $1\$/p" "$here/tests/e2e/road.txt" | grep -v '^screenshot' >"$2"
  echo "wait 600" >>"$2"
}
road_to "Game state: Spa" "$work/to_spa.txt"
road_to "Game state: Dressup" "$work/to_dressup.txt"
{ declare -p idle_seconds floor_renderer here; declare -f idle idle_at; } >>"$lib"
# The main menu under the consent popup (a first start), then without it (consent given), then
# the floors: a bare window presenting only on change, and one presenting every frame.
rm -rf "$settings" "$XDG_CACHE_HOME/princess-spa"
xvfb-run -a -s "-screen 0 1920x1080x24" bash -c ". $lib; idle popup $game --settings $settings;
  idle B $floor --still $floor_renderer; printf '# settings 1\nGDPRInit=1\n# end\n' >$settings; idle A $game --settings $settings; idle B60 $floor --idle
  idle_at spa 'Game state: Spa' $work/to_spa.txt $game --settings $work/spa.txt
  idle_at dressup 'Game state: Dressup' $work/to_dressup.txt $game --settings $work/dressup.txt"

# Frame cost and its growth (Google Benchmark, JSON).
"$build/bench/frame_bench" --benchmark_min_time="$min_time" --benchmark_format=json >"$work/frame.json" 2>/dev/null
"$build/bench/draw_bench" --benchmark_min_time="$min_time" --benchmark_format=json >"$work/draw.json" 2>/dev/null
"$build/bench/growth_bench" --benchmark_min_time="$min_time" --benchmark_format=json >"$work/growth.json" 2>/dev/null

# Installed size: the stripped binary with assets/ and scenes/, against the stripped floor.
strip -o "$work/game.stripped" "$game"
strip -o "$work/floor.stripped" "$floor"
echo "size A $(stat -c %s "$work/game.stripped") $(du -sb "$here/assets" | cut -f1) $(du -sb "$here/scenes" | cut -f1) $(du -sb "$build/rasters" | cut -f1)" >>"$out"
echo "size B $(stat -c %s "$work/floor.stripped")" >>"$out"

python3 - "$out" "$work/frame.json" "$work/growth.json" "$work/draw.json" <<'EOF'
import json, statistics as st, sys
lines = [l.split() for l in open(sys.argv[1])]
frame = json.load(open(sys.argv[2]))["benchmarks"]
growth = json.load(open(sys.argv[3]))["benchmarks"]
drawn = json.load(open(sys.argv[4]))["benchmarks"]
rows = []
def row(what, value, floor, unit, target):
    ratio = value / floor if floor else float("nan")
    rows.append((what, f"{value:.3g} {unit}", f"{floor:.3g} {unit}", f"{ratio:.2f}", target))

for label in ("headless", "window", "window-gl"):
    a = [l for l in lines if l[0] == "A" and l[1] == label]
    b = [l for l in lines if l[0] == "B" and l[1] == label]
    cold = [l for l in lines if l[0] == "cold" and l[1] == label][0]
    wall_a = st.median(int(l[2]) / 1e3 for l in a)
    wall_b = st.median(int(l[2]) / 1e3 for l in b)
    pair = st.median(int(x[2]) / int(y[2]) for x, y in zip(a, b))
    rows.append((f"start-up to first frame, {label} (median of pairs)", f"{wall_a:.1f} ms", f"{wall_b:.1f} ms",
                 f"{pair:.2f}", "<= 1.25 x floor"))
    row(f"start-up, {label}, first run (raster cache empty)", int(cold[2]) / 1e3, wall_b, "ms", "")
    row(f"first run against a warm start, {label}", int(cold[2]) / 1e3, wall_a, "ms", "<= 1.5 x warm")
    if label == "headless":
        row("peak memory, headless (max RSS)", st.median(int(l[5]) / 1024 for l in a),
            st.median(int(l[5]) / 1024 for l in b), "MiB", "< 48 MiB")
        row("peak memory, headless, first run (raster cache empty)", int(cold[5]) / 1024,
            st.median(int(l[5]) / 1024 for l in b), "MiB", "< 48 MiB")

idle = {l[1]: int(l[2]) / int(l[3]) / (int(l[4]) / 1e6) * 100 if len(l) == 5 else float("nan")
        for l in lines if l[0] == "idle"}
row("CPU idling on the main menu in a window (Xvfb), 5 s after a touch", idle["A"], idle["B"], "% core",
    "<= 2 x floor, < 5% core")
row("the same under the consent popup", idle["popup"], idle["B"], "% core", "<= 2 x floor, < 5% core")
row("CPU idling on the spa in a window (Xvfb), 5 s after the last touch", idle["spa"], idle["B"], "% core",
    "<= 2 x floor, < 5% core")
row("CPU idling on the dress-up in a window (Xvfb), 5 s after the last touch", idle["dressup"], idle["B"], "% core",
    "<= 2 x floor, < 5% core")
row("the floor presenting every frame (the old floor)", idle["B60"], idle["B"], "% core", "")

empty = next(g for g in growth if g["name"] == "BM_EmptyWorld")["cpu_time"] / 1e3
for f in frame:
    if f.get("error_occurred"):
        rows.append((f"frame: {f['name'][3:]}", "ERROR " + f.get("error_message", ""), "", "", ""))
        continue
    row(f"frame: {f['name'][3:]}", f["cpu_time"] / 1e3, empty, "us", "< 1000 us")
floor = next(d for d in drawn if d["name"] == "BM_DrawnFloor")["cpu_time"] / 1e3
for d in drawn:
    if d["name"] == "BM_DrawnFloor":
        continue
    if d.get("error_occurred"):
        rows.append((f"drawn frame 1080p: {d['name'][3:]}", "ERROR", "", "", ""))
        continue
    row(f"drawn frame 1080p: {d['name'][3:]}", d["cpu_time"] / 1e3, floor, "us", "< 1000 us")
for g in growth:
    n = g["name"]
    if n.endswith("_BigO"):
        rows.append((f"growth: {n[3:-5]}", f"{g['cpu_coefficient']:.3g} ns x {g['big_o']}", "", "",
                     "<= N"))
    elif "/" in n:
        rows.append((f"  {n[3:]}", f"{g['cpu_time'] / 1e3:.3g} us", f"{empty:.3g} us",
                     f"{g['cpu_time'] / 1e3 / empty:.1f}", ""))

size_a = next(l for l in lines if l[0] == "size" and l[1] == "A")
size_b = next(l for l in lines if l[0] == "size" and l[1] == "B")
total = sum(int(x) for x in size_a[2:]) / 2**20
row("installed size (stripped binary + assets + scenes + pre-made rasters)", total, int(size_b[2]) / 2**20, "MiB", "< 20 MiB")

w = [max(len(str(r[i])) for r in rows + [("figure", "value", "floor", "ratio", "target")]) for i in range(5)]
def show(r): print("  ".join(str(c).ljust(w[i]) for i, c in enumerate(r)).rstrip())
show(("figure", "value", "floor", "ratio", "target"))
show(tuple("-" * x for x in w))
for r in rows: show(r)
EOF
