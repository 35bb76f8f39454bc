#!/usr/bin/env bash
# Peak memory (max RSS) of a windowed session of ten throws: longtoss under /usr/bin/time -v,
# driven by bench/ten_throws.txt, offscreen unless SDL_VIDEODRIVER says otherwise.
#   bench/mem_ten_throws.sh [BUILD] [WxH]     goal: under 150 MB at the default 540x960
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$(cd "${1:-build}" && pwd)"
SIZE="${2:-540x960}"
GOAL_MB=150
GAME="$BUILD/longtoss"
[ -x "$GAME" ] || { echo "mem_ten_throws: no $GAME (build first)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "mem_ten_throws: /usr/bin/time is missing (apt-get install time)" >&2; exit 2; }

DATA="$(mktemp -d "${TMPDIR:-/tmp}/lt-mem-XXXXXX")"
trap 'rm -rf "$DATA"' EXIT

# A player well past the first levels who has already answered the rate-us prompt and claimed
# the day's login reward: every throw then runs tap -> result -> main, and the script needs no
# branches.
CLOCK=2026-12-22T10:00:00
printf '%s\n' \
  'pref-string _data {"levelPlayer":50,"IsAlreadyShowRateUs":true,"lastDayLogin":1,"loginCount":1,"lastDateLogin":639334944000000000}' \
  'quit' |
  "$GAME" --headless --data-dir "$DATA" --seed 1 --clock "$CLOCK" --script - >/dev/null

rc=0
SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" /usr/bin/time -v -o "$DATA/time.txt" \
  "$GAME" --data-dir "$DATA" --seed 1 --clock "$CLOCK" --window "$SIZE" --script "$ROOT/bench/ten_throws.txt" \
  >"$DATA/out.json" 2>"$DATA/err.txt" || rc=$?
if [ "$rc" -ne 0 ]; then
  echo "mem_ten_throws: the session failed (status $rc):" >&2
  grep -v '^ALSA' "$DATA/err.txt" >&2 || true
  exit 1
fi
kb="$(sed -n 's/.*Maximum resident set size (kbytes): *//p' "$DATA/time.txt")"
wall="$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): *//p' "$DATA/time.txt")"
throws="$(grep -o '"throwCount":[0-9]*' "$DATA/out.json" | tail -1 | cut -d: -f2)"
mb=$((kb / 1024))
echo "ten throws, window $SIZE: max RSS $mb MB (goal < $GOAL_MB MB), wall $wall, throwCount ${throws:-?}"
