# What the play tests share; sourced with the test's name: `. play_lib.sh NAME`.
# Skips (exit 77) without Xvfb or xdotool; makes $WORK, kills what it started at the end
# (the game in $GPID, anything in $EXTRA_PIDS, the X server), and offers `fail`,
# `start_xvfb [WxH]`, `seed_logged_in DIR`, `start_game DIR SCRIPT` ($GAME in a 540 x 960 window
# playing the script, its dumps in $WORK/dumps), the window's `find_window`, `click X Y`, `key K`,
# `drag X0 Y X1`, `stop_game`, and the dumps' `dumped N`, `line N`, `has N TEXT`.
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "skipped: needs Xvfb and xdotool"; exit 77; }

WORK="$(mktemp -d "${TMPDIR:-/tmp}/lt-play-$1-XXXXXX")"
XPID=""
GPID=""
EXTRA_PIDS=""
cleanup() {
  [ -n "$GPID" ] && kill "$GPID" 2>/dev/null
  for pid in $EXTRA_PIDS; do kill "$pid" 2>/dev/null; done
  [ -n "$XPID" ] && kill "$XPID" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; [ -f "$WORK/game.err" ] && tail -5 "$WORK/game.err"; exit 1; }

# An X server of its own (a 1080 x 1920 screen, or WxH). The server picks a free display itself
# and writes its number once it takes connections: tests started side by side never share one,
# and none starts its game before the server answers, however loaded the machine.
XVFBS=0
start_xvfb() {
  XVFBS=$((XVFBS + 1))
  local ready="$WORK/xvfb$XVFBS" n=""
  Xvfb -displayfd 3 -screen 0 "${1:-1080x1920}x24" -nolisten tcp 3>"$ready" >/dev/null 2>&1 & XPID=$!
  for _ in $(seq 600); do
    # The number is whole once its line ends.
    read -r n <"$ready" && [ -n "$n" ] && break
    n=""
    kill -0 "$XPID" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$n" ] || fail "no X server answered"
  export DISPLAY=":$n" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
}

# A player who has claimed the day's login reward already, on a fixed day ($CLOCK), so no popup
# stands over the main screen at boot. Extra profile members may be given as JSON text.
CLOCK=2027-03-05T10:00:00
seed_logged_in() {
  local extra="${2:+$2,}"
  printf '%s\n' "pref-string _data {${extra}\"lastDayLogin\":1,\"loginCount\":1,\"lastDateLogin\":639398016000000000}" quit |
    "$GAME" --headless --data-dir "$1" --clock "$CLOCK" --script - >/dev/null 2>&1 || fail "cannot seed $1"
}

# The window of the running game ($GPID), focused; sets $WID.
find_window() {
  WID=""
  for _ in $(seq 100); do
    WID=$(xdotool search --onlyvisible --pid "$GPID" 2>/dev/null | head -1)
    [ -n "$WID" ] && break
    sleep 0.2
  done
  [ -n "$WID" ] || fail "no game window"
  xdotool windowfocus --sync "$WID" >/dev/null 2>&1
}

# The game ($GAME) on DIR in a 540 x 960 window, seed 7 and the fixed clock, playing the script
# given as text; its dumps go to $WORK/dumps, its log to $WORK/game.err.
start_game() {  # data folder, script text
  printf '%s\n' "$2" >"$WORK/script.txt"
  : >"$WORK/dumps"
  "$GAME" --data-dir "$1" --seed 7 --clock "$CLOCK" --window 540x960 --script "$WORK/script.txt" \
    </dev/null >"$WORK/dumps" 2>"$WORK/game.err" & GPID=$!
  find_window
}
click() {  # x y in window pixels
  xdotool mousemove --window "$WID" "$1" "$2"; sleep 0.15
  xdotool mousedown 1; sleep 0.08; xdotool mouseup 1; sleep 0.3
}
key() { xdotool key --window "$WID" "$1"; sleep 0.3; }
drag() {  # x0 y x1 in window pixels: press, move along in steps, release
  xdotool mousemove --window "$WID" "$1" "$2"; sleep 0.15
  xdotool mousedown 1; sleep 0.08
  local x
  for x in $(seq "$1" 10 "$3") "$3"; do xdotool mousemove --window "$WID" "$x" "$2"; sleep 0.05; done
  xdotool mouseup 1; sleep 0.3
}
stop_game() {
  kill "$GPID" 2>/dev/null
  for _ in $(seq 20); do kill -0 "$GPID" 2>/dev/null || break; sleep 0.25; done
  kill -9 "$GPID" 2>/dev/null; wait "$GPID" 2>/dev/null; GPID=""
}

# The script's dumps, a line each in $WORK/dumps: wait for the N-th, read it, check it holds TEXT.
dumped() {
  for _ in $(seq 900); do
    [ "$(wc -l <"$WORK/dumps")" -ge "$1" ] && return 0
    kill -0 "$GPID" 2>/dev/null || fail "the game stopped before dump $1: $(tail -2 "$WORK/game.err")"
    sleep 0.2
  done
  fail "no dump $1"
}
line() { sed -n "${1}p" "$WORK/dumps"; }
has() { line "$1" | grep -q -- "$2" || fail "dump $1: expected $2"; }
