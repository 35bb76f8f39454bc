#!/usr/bin/env bash
# The frame's goals against the floor of this machine's GL, in one run: the flight's p95 at
# both sizes and the ten-throw session's peak memory as ratios to bench/floor_frame, the
# main thread's CPU per flight frame, and the headless throw cycle's game time over CPU time.
# Each figure is the median of RUNS runs (default 3); the load average is printed with them,
# as a loaded machine slows every figure.
#   bench/frame_goals.sh [BUILD]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$(cd "${1:-build}" && pwd)"
RUNS="${RUNS:-3}"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
for p in floor_frame bench_render bench_throw_cycle; do
  [ -x "$BUILD/bench/$p" ] || { echo "frame_goals: no $BUILD/bench/$p (build first)" >&2; exit 2; }
done
command -v jq >/dev/null || { echo "frame_goals: jq is missing (apt-get install jq)" >&2; exit 2; }
TMP="$(mktemp -d "${TMPDIR:-/tmp}/lt-goals-XXXXXX")"
trap 'rm -rf "$TMP"' EXIT

median() { sort -g | awk '{v[NR]=$1} END {if (NR == 0) print "nan"; else print v[int((NR + 1) / 2)]}'; }
field() { sed -n "s/.* $1 \([0-9.]*\).*/\1/p"; }

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
for size in 540x960 1080x1920; do
  for _ in $(seq "$RUNS"); do "$BUILD/bench/floor_frame" "$size"; done >"$TMP/floor_$size.txt"
done
# Beside the goal: the floor that draws one triangle, what the driver costs once anything is drawn.
for _ in $(seq "$RUNS"); do "$BUILD/bench/floor_frame" 540x960 600 --triangle; done >"$TMP/floor_tri.txt"
"$BUILD/bench/bench_render" --benchmark_filter='BM_FlightFrames/(540/960|1080/1920)/1/' \
  --benchmark_repetitions="$RUNS" --benchmark_format=json 2>/dev/null >"$TMP/flight.json"
flight() {  # WIDTH COUNTER
  jq -r --arg w "$1" --arg c "$2" \
    '.benchmarks[] | select(.run_type == "iteration" and (.name | startswith("BM_FlightFrames/" + $w + "/"))) | .[$c]' \
    "$TMP/flight.json"
}
flight 540 p95_ms >"$TMP/p95_540.txt"
flight 1080 p95_ms >"$TMP/p95_1080.txt"
flight 540 cpu_ms_per_frame >"$TMP/cpu_540.txt"
"$BUILD/bench/bench_throw_cycle" --benchmark_filter=BM_ThrowCycle --benchmark_repetitions="$RUNS" \
  --benchmark_format=json 2>/dev/null |
  jq -r '.benchmarks[] | select(.run_type == "iteration") | .x_realtime' >"$TMP/cycle.txt"
for _ in $(seq "$RUNS"); do bash "$ROOT/bench/mem_ten_throws.sh" "$BUILD"; done |
  sed -n 's/.*max RSS \([0-9]*\) MB.*/\1/p' >"$TMP/mem.txt"

f540=$(field p50_ms <"$TMP/floor_540x960.txt" | median)
f1080=$(field p50_ms <"$TMP/floor_1080x1920.txt" | median)
fmem=$(field peak_rss_mb <"$TMP/floor_540x960.txt" | median)
fmem1080=$(field peak_rss_mb <"$TMP/floor_1080x1920.txt" | median)
ftri=$(field peak_rss_mb <"$TMP/floor_tri.txt" | median)
p540=$(median <"$TMP/p95_540.txt")
p1080=$(median <"$TMP/p95_1080.txt")
cpu=$(median <"$TMP/cpu_540.txt")
cycle=$(median <"$TMP/cycle.txt")
mem=$(median <"$TMP/mem.txt")
echo "floor: frame p50 $f540 ms at 540x960, $f1080 ms at 1080x1920; peak RSS $fmem MB ($fmem1080 MB at 1080x1920)"
awk -v p540="$p540" -v p1080="$p1080" -v f540="$f540" -v f1080="$f1080" -v cpu="$cpu" -v cycle="$cycle" \
  -v mem="$mem" -v fmem="$fmem" 'BEGIN {
  printf "%-58s %10s %8s %8s\n", "figure", "value", "ratio", "goal"
  printf "%-58s %7.2f ms %7.1fx %8s\n", "flight frame p95, HIGH, 1080x1920 / floor frame 1080x1920", p1080, p1080 / f1080, "<= 8x"
  printf "%-58s %7.2f ms %7.1fx %8s\n", "flight frame p95, HIGH, 540x960 / floor frame 540x960", p540, p540 / f540, "<= 15x"
  printf "%-58s %7.2f ms %8s %8s\n", "main-thread CPU per flight frame, 540x960", cpu, "", "<= 3 ms"
  printf "%-58s %7.0f MB %7.2fx %8s\n", "peak RSS, ten windowed throws 540x960 / floor peak RSS", mem, mem / fmem, "<= 1.4x"
  printf "%-58s %10s %7.0fx %8s\n", "headless throw cycle, game time / CPU time", "", cycle, ">= 500x"
}'
awk -v mem="$mem" -v ftri="$ftri" 'BEGIN {
  printf "(beside: a floor that also draws one triangle peaks at %.0f MB; the session is %.2fx that)\n", ftri, mem / ftri
}'
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
