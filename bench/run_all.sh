#!/usr/bin/env bash
# Runs every benchmark of the game against its floor, measured in the same run, and prints a
# table. Usage: bench/run_all.sh [BUILD_DIR]   (default build-bench; built here when missing)
# Env: RUNS (paired start-up runs, default 11), IDLE_SECONDS (default 5), BENCH_MIN_TIME (0.5),
# IDLE_ROUNDS (idle rounds, default 5), IDLE_BEFORE (another build's game binary: its idle
# figures too, in the same rounds), SIZE_RUNS (start-up rounds at each window size, default 7),
# TOUCH_RUNS (first-touch rounds, default 15),
# ROAD_DWELL (seconds on each screen of the memory road, default 20), ROADS (default 3),
# WEB (0: leave out the browser's figures, bench/web_bench.sh with WEB_RUNS runs, default 5).
# Needs: cmake, ninja, libbenchmark-dev, xvfb (Xvfb, xvfb-run), python3, /usr/bin/time.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-bench}
runs=${RUNS:-11}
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
# PRINCESS_SPA_STAMP_FIRST_FRAME=1; 0 headless, where nothing is presented), and to the first
# sound on the device ("First sound on the device at" ns; 0 where there is none).
timed() {
  local t0 t1 stats shown
  t0=$(date +%s%N)
  PRINCESS_SPA_STAMP_FIRST_FRAME=1 /usr/bin/time -f '%U %S %M' -o "$work/time" "$@" >/dev/null 2>"$work/stderr" || true
  t1=$(date +%s%N)
  read -r u s m <"$work/time"
  shown=$(sed -n 's/^First frame shown at \([0-9]*\) ns$/\1/p' "$work/stderr" | head -1)
  heard=$(sed -n 's/^First sound on the device at \([0-9]*\) ns$/\1/p' "$work/stderr" | head -1)
  echo "$(( (t1 - t0) / 1000 )) $u $s $m $(( ${shown:-$t0} > t0 ? (${shown:-$t0} - t0) / 1000 : 0 ))" \
    "$(( ${heard:-$t0} > t0 ? (${heard:-$t0} - t0) / 1000 : 0 ))"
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

# Start-up to the first touch answered with sound, window 1280x720 warm (the settings of a
# player who has been here, the pre-made rasters): the game's script taps the main menu's Play
# button as soon as the sound device is open, and the run ends when the click's samples reach
# the device (SDL's dummy driver; PRINCESS_SPA_END_AT_FIRST_SOUND=1). The floor opens the same
# window and a device of the same format and plays a click at once (floor_sdl --first-sound).
touch_runs=${TOUCH_RUNS:-15}
printf '# settings 1\nGDPRInit=1\n# end\n' >"$work/touch-consented.txt"
printf 'wait-log Sound device open (dummy)\npress -1 0 -110\nrelease -1 0 -110\nwait 5\n' >"$work/first-touch.txt"
touch_pairs() {  # the game's command and the floor's, as two strings
  local a=$1 b=$2 i
  timed $b >/dev/null
  for ((i = 0; i < touch_runs; ++i)); do
    cp "$work/touch-consented.txt" "$work/touch-settings.txt"
    echo "touchA $(timed $a)" >>"$out"
    echo "touchB $(timed $b)" >>"$out"
  done
}
{ declare -p touch_runs; declare -f touch_pairs; } >>"$lib"
xvfb-run -a -s "-screen 0 1920x1080x24" bash -c ". $lib; touch_pairs \
  'env SDL_AUDIODRIVER=dummy PRINCESS_SPA_END_AT_FIRST_SOUND=1 $game --settings $work/touch-settings.txt --replay $work/first-touch.txt' \
  'env SDL_AUDIODRIVER=dummy $floor --first-sound $floor_renderer'"

# Start-up at every window size, window and headless: a first start (no settings, the raster
# cache empty) and a warm one in turn, to the end of the second frame (the sound device opens
# after the first), each window on an X server of the window's size.
size_runs=${SIZE_RUNS:-7}
sizes=(960x540 1280x720 1920x1080 2560x1440 3840x2160)
size_pairs() {  # label, size, then the game's command as a string
  local label=$1 size=$2 a=$3 i
  for ((i = 0; i < size_runs; ++i)); do
    rm -rf "$settings" "$XDG_CACHE_HOME/princess-spa"
    echo "scold $label $size $(timed $a)" >>"$out"
    echo "swarm $label $size $(timed $a)" >>"$out"
  done
}
{ declare -p size_runs; declare -f size_pairs; } >>"$lib"
for size in "${sizes[@]}"; do
  size_pairs headless "$size" "$game --headless --window $size --frames 2 --settings $settings"
  xvfb-run -a -s "-screen 0 ${size}x24" bash -c ". $lib; size_pairs window $size '$game --window $size --frames 2 --settings $settings'"
done

# CPU while idling in a window: CPU time of all the process's threads (nanoseconds, from
# /proc/PID/task/*/schedstat; clock ticks where that is missing) over IDLE_SECONDS of wall time,
# after 5 s without a touch. The game runs with PRINCESS_SPA_COUNT_FRAMES=1, whose window logs
# its counts once a second: frames, presents and pixels presented per second in the same stretch.
# The floor (a bare window presenting only on change) runs all along on a display of its own and
# is read over the very stretch of every figure, so that each figure has a floor beside it: the
# machine's load moves both alike. Each round runs every screen at once, each program on its own
# X server (the game's, and the build before when asked); the figures are medians of the rounds.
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
# A new X server on a free display (the server picks it), for one program at a time.
xservers=()
new_display() {  # sets $display
  local f=$work/display.$RANDOM i
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1920x1080x24 3>"$f" >/dev/null 2>&1 &
  local pid=$!
  xservers+=($pid)
  for ((i = 0; i < 100; ++i)); do [ -s "$f" ] && break; sleep 0.05; done
  display=$(head -1 "$f")
  [ -n "$display" ] || { echo "Xvfb did not start" >&2; exit 1; }
  xserver_of[$display]=$pid
}
declare -A xserver_of  # display -> its Xvfb's pid: the X server's work for its program counts too
# The programs of one stretch: label, pid, log, the log line it waits for ('' for none).
set_labels=() set_pids=() set_logs=() set_lines=() set_xpids=()
start_on() {  # display, label, log line, command...
  local d=$1 label=$2 line=$3
  shift 3
  DISPLAY=:$d PRINCESS_SPA_COUNT_FRAMES=1 "$@" >"$work/$label.log" 2>&1 &
  set_labels+=("$label") set_pids+=($!) set_logs+=("$work/$label.log") set_lines+=("$line")
  set_xpids+=("${xserver_of[$d]}")
}
# Snapshots of every program of the set: its counts, its CPU time, the floor's, the clock. The
# counts come once a second: each program's snapshot waits for a fresh count line (up to 2 s),
# so that its counts and its CPU time cover the same frames (a stale line would reach back into
# the full pace of the seconds before). Programs without counts (floors) are taken at once.
snap_all() {  # array name to fill: "n f1 f2 f3 cpu floor_cpu ns" per program
  local -n snaps=$1
  local i k n0=() done_=0 c
  for ((i = 0; i < ${#set_pids[@]}; ++i)); do c=$(counts "${set_logs[i]}"); n0[i]=${c%% *}; snaps[i]=; done
  for ((k = 0; k < 100 && done_ < ${#set_pids[@]}; ++k)); do
    for ((i = 0; i < ${#set_pids[@]}; ++i)); do
      [ -z "${snaps[i]}" ] || continue
      c=$(counts "${set_logs[i]}")
      if (( n0[i] == 0 || ${c%% *} > n0[i] || k == 99 )); then
        snaps[i]="$c $(cpu_ns "${set_pids[i]}") $(cpu_ns "$floor_pid") $(date +%s%N) $(cpu_ns "${set_xpids[i]}") $(cpu_ns "$floor_xpid")"
        done_=$((done_ + 1))
      fi
    done
    if ((done_ < ${#set_pids[@]})); then sleep 0.02; fi
  done
}
# Measures the set over one stretch, 5 s after the last of them reached its screen, then ends it.
# Each program's line: "idle LABEL CPU_NS WALL_US" and the counts at both ends, and
# "floorby LABEL FLOOR_CPU_NS WALL_US", the floor over the same stretch.
measure_set() {
  local i k alive=() s0=() s1=() a b
  for ((i = 0; i < ${#set_pids[@]}; ++i)); do
    if [ -n "${set_lines[i]}" ]; then
      for ((k = 0; k < 1200; ++k)); do
        grep -qx "${set_lines[i]}" "${set_logs[i]}" 2>/dev/null && break
        kill -0 "${set_pids[i]}" 2>/dev/null || break
        sleep 0.1
      done
    fi
  done
  sleep 5
  snap_all s0
  sleep "$idle_seconds"
  snap_all s1
  for ((i = 0; i < ${#set_pids[@]}; ++i)); do
    # A run that ended before it was measured (a settings file it refused) is no figure at all.
    if ! kill -0 "${set_pids[i]}" 2>/dev/null; then
      echo "idle ${set_labels[i]} ended" >>"$out"
    else
      read -r -a a <<<"${s0[i]}"
      read -r -a b <<<"${s1[i]}"
      echo "idle ${set_labels[i]} $((b[4] - a[4])) $(((b[6] - a[6]) / 1000)) ${a[*]:0:4} ${b[*]:0:4}" >>"$out"
      echo "floorby ${set_labels[i]} $((b[5] - a[5])) $(((b[6] - a[6]) / 1000))" >>"$out"
      echo "xidle ${set_labels[i]} $((b[7] - a[7])) $((b[8] - a[8])) $(((b[6] - a[6]) / 1000))" >>"$out"
      kill "${set_pids[i]}" 2>/dev/null || true
    fi
    wait "${set_pids[i]}" 2>/dev/null || true
  done
  set_labels=() set_pids=() set_logs=() set_lines=() set_xpids=()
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
printf 'wait 1\nexpect-log Game state: MainMenuPanel\npress -1 0 -110\nrelease -1 0 -110\nwait 1\nexpect-log Game state: CharacterSelectionPanel\nback\nwait 1.5\nexpect-log Game state: Feedback\nwait 600\n' >"$work/to_rate.txt"
printf 'wait 1\nexpect-log Game state: MainMenuPanel\ntap -830 -440\nwait 600\n' >"$work/to_gate.txt"
printf '# settings 1\nGDPRInit=1\n# end\n' >"$work/consented.txt"
screens=(popup A Asound spa dressup quit rate gate girls)
# One screen of one build into the set: the main menu and the consent popup straight away, the
# others at the end of a script (the road's taps up to that screen, then waiting), which
# PRINCESS_SPA_IDLE_REPLAY=1 paces as an idle player: measured from 5 s after the screen's log
# line, which comes after the script's last touch.
start_screen() {  # display, screen, binary, tag
  local d=$1 s=$2 g=$3 label=$2$4 line= script=
  local st=$work/settings-$label.txt
  rm -f "$st"
  case $s in
    popup) ;;
    A | Asound) cp "$work/consented.txt" "$st" ;;
    spa) line='Game state: Spa' ;;
    dressup) line='Game state: Dressup' ;;
    quit) line='Game state: Quit' ;;
    rate) line='Game state: Feedback' ;;
    gate) line="Grown-up's gate opened: .*" ;;
    girls) line='Game state: CharacterSelectionPanel' ;;
  esac
  case $s in quit | rate | gate) cp "$work/consented.txt" "$st" ;; esac
  if [ "$s" = Asound ]; then
    # The main menu with a sound device: SDL's dummy driver, which plays into nothing.
    start_on "$d" "$label" "" env SDL_AUDIODRIVER=dummy "$g" --settings "$st"
  elif [ -n "$line" ]; then
    start_on "$d" "$label" "$line" env PRINCESS_SPA_IDLE_REPLAY=1 "$g" --settings "$st" --replay "$work/to_$s.txt"
  else
    start_on "$d" "$label" "" "$g" --settings "$st"
  fi
}
idle_before=${IDLE_BEFORE:-}
idle_rounds=${IDLE_ROUNDS:-5}
rm -rf "$XDG_CACHE_HOME/princess-spa"
floor_pid=
trap 'kill $floor_pid "${xservers[@]}" 2>/dev/null; rm -rf "$work"' EXIT
new_display
DISPLAY=:$display "$floor" --still $floor_renderer >/dev/null 2>&1 &
floor_pid=$!
floor_xpid=${xserver_of[$display]}
declare -A displays
for s in "${screens[@]}"; do
  new_display; displays[$s]=$display
  if [ -n "$idle_before" ]; then new_display; displays[$s-before]=$display; fi
done
for ((round = 0; round < idle_rounds; ++round)); do
  for s in "${screens[@]}"; do
    start_screen "${displays[$s]}" "$s" "$game" ""
    [ -z "$idle_before" ] || start_screen "${displays[$s-before]}" "$s" "$idle_before" -before
  done
  measure_set
done
# The second floor of each screen: a bare window presenting as many pixels as often as the game
# did (its median round); and a bare window presenting every frame, the floor of a game that
# draws every frame.
for s in "${screens[@]}"; do
  r=$(awk -v l="$s" '$1 == "idle" && $2 == l && NF == 12 && $9 > $5 && $11 > $7 {
        n = $4 / 1e6; p[++k] = ($11 - $7) / n; x[k] = ($12 - $8) / ($11 - $7) }
        END { if (k) { for (i = 1; i <= k; ++i) for (j = i + 1; j <= k; ++j) if (p[j] < p[i]) {
                t = p[i]; p[i] = p[j]; p[j] = t; t = x[i]; x[i] = x[j]; x[j] = t } 
              m = int((k + 1) / 2); printf "%.2f %.0f", p[m], x[m] } }' "$out")
  [ -z "$r" ] || start_on "${displays[$s]}" "S-$s" "" "$floor" --present $r $floor_renderer
done
new_display
start_on "$display" B60 "" "$floor" --idle $floor_renderer
measure_set
kill "$floor_pid"; wait "$floor_pid" 2>/dev/null || true

# Memory over a whole game in a window at every size: a first start, the road with
# ROAD_DWELL seconds on each screen, then ROADS - 1 more roads (bench/road_memory.py).
XDG_PICTURES_DIR=$work/pictures XDG_DATA_HOME=$work/data python3 "$here/bench/road_memory.py" "$game" \
  "$here/tests/e2e/road.txt" "$out" "${sizes[@]}" --roads "${ROADS:-3}" --dwell "${ROAD_DWELL:-20}"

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

# The first touch answered with sound: the whole process, and to the sound on the device.
a = [l for l in lines if l[0] == "touchA"]
b = [l for l in lines if l[0] == "touchB"]
if a and b:
    heard = all(int(l[6]) > 0 for l in a + b)
    rows.append((f"start-up to the first touch answered with sound, window 1280x720 warm, whole process (median of {len(a)} pairs)"
                 + ("" if heard else " (a run heard nothing)"),
                 f"{st.median(int(l[1]) / 1e3 for l in a):.1f} ms", f"{st.median(int(l[1]) / 1e3 for l in b):.1f} ms",
                 f"{st.median(int(x[1]) / int(y[1]) for x, y in zip(a, b)):.2f}", "<= 1.3 x floor"))
    if heard:
        rows.append(("  its sound on the device, from the start (median of pairs)",
                     f"{st.median(int(l[6]) / 1e3 for l in a):.1f} ms", f"{st.median(int(l[6]) / 1e3 for l in b):.1f} ms",
                     f"{st.median(int(x[6]) / int(y[6]) for x, y in zip(a, b)):.2f}", ""))

# Start-up at every size: a first start against a warm one, to the second frame.
for label in ("window", "headless"):
    for size in ("960x540", "1280x720", "1920x1080", "2560x1440", "3840x2160"):
        cold = [l for l in lines if l[0] == "scold" and l[1] == label and l[2] == size]
        warm = [l for l in lines if l[0] == "swarm" and l[1] == label and l[2] == size]
        if not cold or not warm:
            continue
        c, w = st.median(int(l[3]) / 1e3 for l in cold), st.median(int(l[3]) / 1e3 for l in warm)
        ratio = st.median(int(x[3]) / int(y[3]) for x, y in zip(cold, warm))
        rows.append((f"first start against a warm one, {label} {size}, to the 2nd frame (median of {len(cold)} pairs)",
                     f"{c:.3g} ms", f"{w:.3g} ms", f"{ratio:.2f}", "<= 1.5 x warm"))
        rows.append((f"  peak memory of those starts, {label} {size} (first / warm)",
                     f"{max(int(l[6]) for l in cold) / 1024:.3g} MiB", f"{st.median(int(l[6]) / 1024 for l in warm):.3g} MiB",
                     "", ""))

# Memory over whole games in a window: the peak, and each road's end.
mem_goal = {"1280x720": 64, "1920x1080": 96, "3840x2160": 192}
for l in lines:
    if l[0] != "memory":
        continue
    size, peak, roads, status = l[1], int(l[2]) / 1024, [int(x) / 1024 for x in l[3:-1]], l[-1]
    goal = mem_goal.get(size)
    rows.append((f"peak memory over a first start and {len(roads)} roads, window {size} ({status})", f"{peak:.3g} MiB",
                 "", "", f"< {goal} MiB" if goal else ""))
    if roads:
        rows.append((f"  resident at the end of each road, {size}", " / ".join(f"{r:.3g}" for r in roads) + " MiB", "",
                     f"growth {roads[-1] - roads[0]:+.2g} MiB" if len(roads) > 1 else "", "growth < 2 MiB"))

# Idle: per label the figure of every round, and the floor read over the same stretch.
idle, floors, rates, xgame, xfloor = {}, {}, {}, {}, {}
for l in lines:
    if l[0] == "xidle":  # the X servers' CPU over the same stretch: the game's and the floor's
        xgame.setdefault(l[1], []).append(int(l[2]) / 1e9 / (int(l[4]) / 1e6) * 100)
        xfloor.setdefault(l[1], []).append(int(l[3]) / 1e9 / (int(l[4]) / 1e6) * 100)
    if l[0] == "floorby":
        floors.setdefault(l[1], []).append(int(l[2]) / 1e9 / (int(l[3]) / 1e6) * 100)
    if l[0] != "idle" or len(l) < 4:
        continue
    idle.setdefault(l[1], []).append(int(l[2]) / 1e9 / (int(l[3]) / 1e6) * 100)
    if len(l) == 12 and int(l[8]) > int(l[4]):
        n = int(l[3]) / 1e6  # the stretch's wall seconds, from one count line to another
        rates.setdefault(l[1], []).append(
            ((int(l[9]) - int(l[5])) / n, (int(l[10]) - int(l[6])) / n, (int(l[11]) - int(l[7])) / n))
every_floor = [f for v in floors.values() for f in v]
def paired(label):  # the game's median, its floors' median, the median of the ratios, rounds
    g, f = idle[label], floors.get(label, [])
    ratios = [a / b for a, b in zip(g, f) if b > 0]
    return (st.median(g), st.median(f) if f else float("nan"), st.median(ratios) if ratios else float("nan"),
            len(g))
def idle_row(what, label):
    for tag, name in (("-before", f"{what}, before"), ("", what)):
        if label + tag not in idle:
            continue
        r = rates.get(label + tag)
        extra = ""
        if r:
            extra = (f" ({st.median(x[0] for x in r):.1f} frames/s, {st.median(x[1] for x in r):.1f} presents/s,"
                     f" {st.median(x[2] for x in r) / 1e3:.0f} kpx/s)")
        value, floor, ratio, n = paired(label + tag)
        rows.append((f"{name}{extra}, median of {n} rounds", f"{value:.3g} % core", f"{floor:.3g} % core",
                     f"{ratio:.2f}", "<= 2 x floor, < 5% core"))
        if label + tag in xgame:
            g = [a + b for a, b in zip(idle[label + tag], xgame[label + tag])]
            f = [a + b for a, b in zip(floors.get(label + tag, []), xfloor[label + tag])]
            rows.append(("  the same with its X server's CPU (the floor's with its own)", f"{st.median(g):.3g} % core",
                         f"{st.median(f):.3g} % core" if f else "", "", "< 1 % core"))
    if "S-" + label in idle:  # the game against a floor that presents what it presented
        s = idle["S-" + label][0]
        rows.append(("  second floor: a bare window presenting as many pixels as often", f"{s:.3g} % core", "",
                     f"game / it: {st.median(idle[label]) / s:.2f}" if s else "", ""))
idle_row("CPU idling on the main menu in a window (Xvfb), 5 s after a touch", "A")
idle_row("the same with a sound device (SDL's dummy driver)", "Asound")
if "A" in idle and "Asound" in idle:
    ratios = [a / b for a, b in zip(idle["Asound"], idle["A"]) if b > 0]
    if ratios:
        rows.append(("  with a sound device against silent (median of the rounds' ratios)",
                     f"{st.median(idle['Asound']):.3g} % core", f"{st.median(idle['A']):.3g} % core",
                     f"{st.median(ratios):.2f}", "<= 1.5 x silent"))
idle_row("the same under the consent popup", "popup")
idle_row("CPU idling on the spa in a window (Xvfb), 5 s after the last touch", "spa")
idle_row("CPU idling on the dress-up in a window (Xvfb), 5 s after the last touch", "dressup")
idle_row("the same, the quit question over the main menu", "quit")
idle_row("the same, the rate panel over the main menu", "rate")
idle_row("the same, the grown-ups' gate over the main menu", "gate")
idle_row("CPU idling on the character selection in a window (Xvfb), 5 s after the last touch", "girls")
if every_floor:
    rows.append(("  the floor itself over all those stretches: lowest / median / highest",
                 f"{min(every_floor):.3g} / {st.median(every_floor):.3g} / {max(every_floor):.3g} % core", "", "", ""))
if "B60" in idle:
    value, floor, ratio, _ = paired("B60")
    rows.append(("the floor presenting every frame (a game that draws every frame)", f"{value:.3g} % core", f"{floor:.3g} % core",
                 f"{ratio:.2f}", ""))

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

import re
def met(r):  # "yes" / "no" where the target reads "<= K x ..." (the ratio) or "< N unit" (the value)
    what, value, _, ratio, target = r
    m = re.match(r"<= ([0-9.]+) x", target)
    try:
        if m:
            return "yes" if float(ratio) <= float(m.group(1)) else "no"
        m = re.match(r"< ([0-9.]+)", target)
        if m:
            return "yes" if float(str(value).split()[0]) < float(m.group(1)) else "no"
        m = re.match(r"growth < ([0-9.]+)", target)
        if m:
            return "yes" if abs(float(ratio.split()[1])) < float(m.group(1)) else "no"
    except (ValueError, IndexError):
        return ""
    return ""
rows = [r + (met(r),) for r in rows]
w = [max(len(str(r[i])) for r in rows + [("figure", "value", "floor", "ratio", "target", "met")]) for i in range(6)]
def show(r): print("  ".join(str(c).ljust(w[i]) for i, c in enumerate(r)).rstrip())
show(("figure", "value", "floor", "ratio", "target", "met"))
show(tuple("-" * x for x in w))
for r in rows: show(r)
EOF

# The browser's figures (bench/web_bench.sh: a web build of its own, headless Chromium).
if [ "${WEB:-1}" != 0 ] && command -v emcc >/dev/null && command -v chromium >/dev/null; then
  echo
  RUNS=${WEB_RUNS:-5} "$here/bench/web_bench.sh" "${WEB_BUILD:-$here/build-web}"
fi
