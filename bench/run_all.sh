#!/usr/bin/env bash
# Runs every benchmark of the game against its floor, measured in the same run, and prints a
# table. Usage: bench/run_all.sh [BUILD_DIR]   (default build-bench; built here when missing)
# Env: RUNS (paired start-up runs, default 15), IDLE_SECONDS (default 5), BENCH_MIN_TIME (0.5),
# IDLE_BEFORE (another build's game binary: its idle figures too, in the same run).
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

# One timed run: wall microseconds, CPU seconds and max RSS (KiB) of the whole process, then
# the microseconds to its first presented frame (from the stamp a window prints with
# PRINCESS_SPA_STAMP_FIRST_FRAME=1; 0 headless, where nothing is presented).
timed() {
  local t0 t1 stats shown
  t0=$(date +%s%N)
  PRINCESS_SPA_STAMP_FIRST_FRAME=1 /usr/bin/time -f '%U %S %M' -o "$work/time" "$@" >/dev/null 2>"$work/stderr" || true
  t1=$(date +%s%N)
  read -r u s m <"$work/time"
  shown=$(sed -n 's/^First frame shown at \([0-9]*\) ns$/\1/p' "$work/stderr" | head -1)
  echo "$(( (t1 - t0) / 1000 )) $u $s $m $(( ${shown:-$t0} > t0 ? (${shown:-$t0} - t0) / 1000 : 0 ))"
}

# Start-up: the game and the floor in turn, after a warm-up of the floor, so that a drift in the
# machine's speed touches both. Each round starts the game once as for the first time (no
# settings, the raster cache emptied: the cold figure), then again (warm: the cache that first
# run filled), then the floor: the cold figures are medians of as many runs as the warm ones.
pairs() {  # label, then the game command and the floor command as two strings
  local label=$1 a=$2 b=$3 i
  timed $b >/dev/null
  for ((i = 0; i < runs; ++i)); do
    rm -rf "$settings" "$XDG_CACHE_HOME/princess-spa"
    echo "cold $label $(timed $a)" >>"$out"
    echo "A $label $(timed $a)" >>"$out"
    echo "B $label $(timed $b)" >>"$out"
  done
}
pairs headless "$game --headless --frames 1 --settings $settings" "$floor --headless"
# xvfb-run is a POSIX shell script, which drops exported functions: they go through a file.
lib=$work/lib.sh
{ declare -p out work settings runs; declare -f timed pairs; } >"$lib"
# The window floor uses the renderer the game picks on this machine (its log line says which).
# (Read from a file: grep -q on the pipe would end the game early and fail the pipeline.)
floor_renderer=
xvfb-run -a -s "-screen 0 1920x1080x24" "$game" --frames 1 --settings "$work/probe.txt" >"$work/probe.log" 2>&1 || true
if grep -q "^Renderer: software" "$work/probe.log"; then
  floor_renderer=--software
fi
xvfb-run -a -s "-screen 0 1920x1080x24" bash -c ". $lib; pairs window '$game --frames 1 --settings $settings' '$floor $floor_renderer'
  pairs window-gl '$game --frames 1 --settings $settings' '$floor'"

# CPU while idling in a window: CPU time of all the process's threads (nanoseconds, from
# /proc/PID/task/*/schedstat; clock ticks where that is missing) over IDLE_SECONDS of wall time,
# after 5 s without a touch. The game runs with PRINCESS_SPA_COUNT_FRAMES=1, whose window logs
# its counts once a second: frames, presents and pixels presented per second in the same stretch.
cpu_ns() {  # pid
  local sum=0 f v
  for f in /proc/$1/task/*/schedstat; do read -r v _ <"$f" 2>/dev/null && sum=$((sum + v)); done
  if ((sum == 0)); then sum=$(awk -v hz="$(getconf CLK_TCK)" '{printf "%.0f", ($14 + $15) * 1e9 / hz}' /proc/$1/stat); fi
  echo "$sum"
}
counts() {  # log file: the number of count lines so far, then the last one's three figures
  local n last
  n=$(grep -c '^Window counts: ' "$1" 2>/dev/null || true)
  last=$(grep '^Window counts: ' "$1" 2>/dev/null | tail -1 | awk '{print $3, $5, $7}')
  echo "${n:-0} ${last:-0 0 0}"
}
# The counts come once a second: the stretch starts and ends at a fresh count line, so that the
# counts and the CPU time cover the same frames (a stale line would reach back into the full pace
# of the seconds before).
next_count() {  # log file, the count line number to wait past (up to 2 s; none for the floors)
  local i
  (( $2 > 0 )) || return 0
  for ((i = 0; i < 40; ++i)); do
    (( $(grep -c '^Window counts: ' "$1" 2>/dev/null || true) > $2 )) && return
    sleep 0.05
  done
}
measure_idle() {  # label, pid of a running program, its log file
  local label=$1 pid=$2 log=$3 a b t0 t1 c0 c1
  sleep 5
  # A run that ended before it was measured (a settings file it refused) is no figure at all.
  if ! kill -0 "$pid" 2>/dev/null; then echo "idle $label ended" >>"$out"; return; fi
  c0=$(counts "$log"); next_count "$log" "${c0%% *}"
  c0=$(counts "$log"); a=$(cpu_ns "$pid"); t0=$(date +%s%N)
  sleep "$idle_seconds"
  c1=$(counts "$log"); next_count "$log" "${c1%% *}"
  c1=$(counts "$log"); b=$(cpu_ns "$pid"); t1=$(date +%s%N)
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo "idle $label $(( b - a )) $(( (t1 - t0) / 1000 )) $c0 $c1" >>"$out"
}
idle() {  # label, command...
  local label=$1
  shift
  PRINCESS_SPA_COUNT_FRAMES=1 "$@" >"$work/$label.log" 2>&1 &
  measure_idle "$label" $! "$work/$label.log"
}
# The same on a screen that a script walks to (the road's taps up to that screen, then waiting):
# PRINCESS_SPA_IDLE_REPLAY=1 paces the waiting replay as an idle player. Measured from 5 s
# after the screen's log line, which comes after the script's last touch.
idle_at() {  # label, log line (a pattern of the whole line), script, command...
  local label=$1 line=$2 script=$3
  shift 3
  PRINCESS_SPA_COUNT_FRAMES=1 PRINCESS_SPA_IDLE_REPLAY=1 "$@" --replay "$script" >"$work/$label.log" 2>&1 &
  local pid=$! i
  for ((i = 0; i < 1200; ++i)); do grep -qx "$line" "$work/$label.log" 2>/dev/null && break; sleep 0.1; done
  measure_idle "$label" "$pid" "$work/$label.log"
}
# The second floor of a screen: a bare window presenting as many pixels as often as the game
# did in its stretch (from its counts).
idle_same() {  # label of the game's figure
  local r
  r=$(awk -v l="$1" '$1 == "idle" && $2 == l && NF == 12 && $9 > $5 && $11 > $7 {
        n = $4 / 1e6; p = ($11 - $7) / n; printf "%.2f %.0f", p, ($12 - $8) / ($11 - $7) }' "$out")
  [ -n "$r" ] && idle "S-$1" "$floor" --present $r $floor_renderer
}
# Every screen: the game, then its second floor; the game built before, when asked
# (IDLE_BEFORE=path of its binary), right after the game, for a before and after in one run.
idle_screens() {
  local g
  for g in $game ${idle_before:-}; do
    local tag=; [ "$g" = "$game" ] || tag=-before
    rm -rf "$settings"
    idle "popup$tag" "$g" --settings "$settings"
    printf '# settings 1\nGDPRInit=1\n# end\n' >"$settings"
    idle "A$tag" "$g" --settings "$settings"
    rm -f "$work/spa.txt" "$work/dressup.txt"
    idle_at "spa$tag" 'Game state: Spa' "$work/to_spa.txt" "$g" --settings "$work/spa.txt"
    idle_at "dressup$tag" 'Game state: Dressup' "$work/to_dressup.txt" "$g" --settings "$work/dressup.txt"
    cp "$settings" "$work/quit.txt"
    idle_at "quit$tag" 'Game state: Quit' "$work/to_quit.txt" "$g" --settings "$work/quit.txt"
    cp "$settings" "$work/rate.txt"
    idle_at "rate$tag" 'Game state: Feedback' "$work/to_rate.txt" "$g" --settings "$work/rate.txt"
    cp "$settings" "$work/gate.txt"
    idle_at "gate$tag" "Grown-up's gate opened: .*" "$work/to_gate.txt" "$g" --settings "$work/gate.txt"
    rm -f "$work/girls.txt"
    idle_at "girls$tag" 'Game state: CharacterSelectionPanel' "$work/to_girls.txt" "$g" --settings "$work/girls.txt"
  done
  for g in popup A spa dressup quit rate gate girls; do idle_same "$g"; done
}
road_to() {  # the road's commands up to the log line, without its screenshots, then a long wait
  sed -n "1,/^expect-log $1\$/p" "$here/tests/e2e/road.txt" | grep -v '^screenshot' >"$2"
  echo "wait 600" >>"$2"
}
road_to "Game state: Spa" "$work/to_spa.txt"
road_to "Game state: Dressup" "$work/to_dressup.txt"
road_to "Game state: CharacterSelectionPanel" "$work/to_girls.txt"
# The popups over the main menu: the quit question (the back key), the rate panel (which comes
# at the menu's second start in a run: to the character selection and back) and the grown-ups'
# gate (the privacy button).
printf 'wait 1\nexpect-log Game state: MainMenuPanel\nback\nwait 0.8\nexpect-log Game state: Quit\nwait 600\n' >"$work/to_quit.txt"
printf 'wait 1\nexpect-log Game state: MainMenuPanel\ntap 0 -110\nwait 1\nexpect-log Game state: CharacterSelectionPanel\nback\nwait 1.5\nexpect-log Game state: Feedback\nwait 600\n' >"$work/to_rate.txt"
printf 'wait 1\nexpect-log Game state: MainMenuPanel\ntap -830 -440\nwait 600\n' >"$work/to_gate.txt"
idle_before=${IDLE_BEFORE:-}
{ declare -p idle_seconds floor_renderer here game floor idle_before; declare -f cpu_ns counts next_count measure_idle idle idle_at idle_same idle_screens; } >>"$lib"
# Every screen and popup, then the floors: a bare window presenting only on change (the goal's
# floor), and one presenting every frame (the old floor).
rm -rf "$XDG_CACHE_HOME/princess-spa"
xvfb-run -a -s "-screen 0 1920x1080x24" bash -c ". $lib; idle_screens; idle B $floor --still $floor_renderer; idle B60 $floor --idle $floor_renderer"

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
    cold = [l for l in lines if l[0] == "cold" and l[1] == label]
    wall_cold = st.median(int(l[2]) / 1e3 for l in cold)
    wall_a = st.median(int(l[2]) / 1e3 for l in a)
    wall_b = st.median(int(l[2]) / 1e3 for l in b)
    pair = st.median(int(x[2]) / int(y[2]) for x, y in zip(a, b))
    rows.append((f"start-up to first frame, {label}, whole process (median of pairs)", f"{wall_a:.1f} ms",
                 f"{wall_b:.1f} ms", f"{pair:.2f}", "<= 1.25 x floor"))
    if label != "headless" and all(len(l) > 6 and int(l[6]) > 0 for l in a + b):
        shown_a = st.median(int(l[6]) / 1e3 for l in a)
        shown_b = st.median(int(l[6]) / 1e3 for l in b)
        shown_pair = st.median(int(x[6]) / int(y[6]) for x, y in zip(a, b))
        rows.append((f"  the first presented frame itself, {label} (median of pairs)", f"{shown_a:.1f} ms",
                     f"{shown_b:.1f} ms", f"{shown_pair:.2f}", "<= 1.25 x floor"))
    row(f"start-up, {label}, first run (raster cache empty; median)", wall_cold, wall_b, "ms", "")
    rows.append((f"first run against a warm start, {label} (median of pairs)", f"{wall_cold:.3g} ms",
                 f"{wall_a:.3g} ms", f"{st.median(int(c[2]) / int(w[2]) for c, w in zip(cold, a)):.2f}",
                 "<= 1.5 x warm"))
    if label == "headless":
        row("peak memory, headless (max RSS)", st.median(int(l[5]) / 1024 for l in a),
            st.median(int(l[5]) / 1024 for l in b), "MiB", "< 48 MiB")
        row("peak memory, headless, first run (raster cache empty)", max(int(l[5]) for l in cold) / 1024,
            st.median(int(l[5]) / 1024 for l in b), "MiB", "< 48 MiB")

idle, rates = {}, {}
for l in lines:
    if l[0] != "idle":
        continue
    idle[l[1]] = int(l[2]) / 1e9 / (int(l[3]) / 1e6) * 100 if len(l) >= 4 else float("nan")
    if len(l) == 12 and int(l[8]) > int(l[4]):
        n = int(l[3]) / 1e6  # the stretch's wall seconds, from one count line to another
        rates[l[1]] = ((int(l[9]) - int(l[5])) / n, (int(l[10]) - int(l[6])) / n, (int(l[11]) - int(l[7])) / n)
def idle_row(what, label):
    for tag, name in (("-before", f"{what}, before"), ("", what)):
        if label + tag not in idle:
            continue
        r = rates.get(label + tag)
        extra = f" ({r[0]:.1f} frames/s, {r[1]:.1f} presents/s, {r[2] / 1e3:.0f} kpx/s)" if r else ""
        value = idle[label + tag]
        rows.append((name + extra, f"{value:.3g} % core", f"{idle['B']:.3g} % core",
                     f"{value / idle['B']:.2f}" if idle["B"] else "nan", "<= 2 x floor, < 5% core"))
    if "S-" + label in idle:  # the game against a floor that presents what it presented
        s = idle["S-" + label]
        rows.append(("  second floor: a bare window presenting as many pixels as often", f"{s:.3g} % core", "",
                     f"game / it: {idle[label] / s:.2f}" if s else "", ""))
idle_row("CPU idling on the main menu in a window (Xvfb), 5 s after a touch", "A")
idle_row("the same under the consent popup", "popup")
idle_row("CPU idling on the spa in a window (Xvfb), 5 s after the last touch", "spa")
idle_row("CPU idling on the dress-up in a window (Xvfb), 5 s after the last touch", "dressup")
idle_row("the same, the quit question over the main menu", "quit")
idle_row("the same, the rate panel over the main menu", "rate")
idle_row("the same, the grown-ups' gate over the main menu", "gate")
idle_row("CPU idling on the character selection in a window (Xvfb), 5 s after the last touch", "girls")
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
