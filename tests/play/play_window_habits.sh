#!/usr/bin/env bash
# The window's habits with real X input: M, F11 and Alt+Enter, a focus change during a flight,
# and a second copy's message box; see README.md.
set -uo pipefail
GAME="$1"
. "$(dirname "$0")/play_lib.sh" habits
for tool in xwininfo xmessage xprop file; do
  command -v "$tool" >/dev/null || { echo "skipped: needs $tool (scripts/install-deps installs it)"; exit 77; }
done
start_xvfb

# Another client's window, to take the focus from the game's.
xmessage -geometry 300x100+0+0 "another window" 2>/dev/null & EXTRA_PIDS="$!"
for _ in $(seq 50); do OTHER=$(xdotool search --onlyvisible --class Xmessage 2>/dev/null | head -1); [ -n "$OTHER" ] && break; sleep 0.1; done
[ -n "$OTHER" ] || fail "no second window"

dir="$WORK/habits"; seed_logged_in "$dir" '"levelPlayer":50'
FRAMES="$WORK/frames"
# The script only waits and dumps; every press is the player's (xdotool), and every wait is for
# what the press must bring about.
printf '%s\n' 'wait-state MAIN 120
wait 2
dump Settings/sound/toggle
wait-path Settings/sound/toggle isOn false 120
dump Settings/sound/toggle
wait-path Settings/sound/toggle isOn true 120
dump Settings/sound/toggle
bar 0.6
tap
wait 1
dump Pause
wait-path Pause active true 120
dump Pause
wait-path Pause active false 120
dump Pause
wait-state RESULT 240
dump' >"$WORK/script.txt"
: >"$WORK/dumps"
"$GAME" --data-dir "$dir" --seed 7 --clock "$CLOCK" --window 540x960 --screenshot-every 10 "$FRAMES" \
  --script "$WORK/script.txt" </dev/null >"$WORK/dumps" 2>"$WORK/game.err" & GPID=$!
find_window

# The window carries the game's icon (the 64 px one tools/appicon draws).
xprop -id "$WID" _NET_WM_ICON | head -c 200 | grep -q "Icon (64 x 64)" || fail "the window has no icon"
echo "ok: the window carries the game's icon"

# M: the settings' sound switch, stored in the profile; and back.
dumped 1; has 1 '"sound":true'; has 1 '"isOn":true'
key m
dumped 2; has 2 '"sound":false'; has 2 '"Settings/sound/toggle":{"active":false,"interactable":true,"isOn":false}'
echo "ok: M mutes through the settings' sound switch"

# F11 and Alt+Enter: the window covers the screen (no window manager here) and the frames are
# drawn at the screen's size; again, and it is back at its size.
window_is() {  # W H [FW FH]: the window's size, and the newest saved frame's (else W H)
  local size fw="${3:-$1}" fh="${4:-$2}"
  for _ in $(seq 50); do
    size="$(xwininfo -id "$WID" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w"x"h}')"
    [ "$size" = "$1x$2" ] && break
    sleep 0.1
  done
  [ "$size" = "$1x$2" ] || fail "the window is $size, not $1x$2"
  local start; start=$(ls "$FRAMES" | wc -l)
  for _ in $(seq 100); do  # a frame saved after the change
    [ "$(ls "$FRAMES" | wc -l)" -gt $((start + 1)) ] && break
    sleep 0.1
  done
  local newest; newest="$FRAMES/$(ls "$FRAMES" | sort | tail -1)"
  file "$newest" | grep -q "PNG image data, $fw x $fh" || fail "a frame drawn at $(file -b "$newest"), not $fw x $fh"
}
for keys in F11 alt+Return; do
  key "$keys"; window_is 1080 1920
  key "$keys"; window_is 540 960
  echo "ok: $keys switches full screen at the screen's size and back"
done
key m
dumped 3; has 3 '"sound":true'; has 3 '"isOn":true'

# A flight, and another window takes the focus: the throw pauses as minimising does.
dumped 4; has 4 '"Pause":{"active":false}'; has 4 '"isGameStarted":true'
xdotool windowfocus --sync "$OTHER"
dumped 5; has 5 '"Pause":{"active":true}'; has 5 '"timeScale":0'; has 5 '"isGameStarted":true'
# The focus back: the pause panel waits for the player (no dump comes until it goes).
xdotool windowfocus --sync "$WID"; sleep 2
[ "$(wc -l <"$WORK/dumps")" -eq 5 ] || fail "the pause panel went when the focus came back: $(line 6)"
[ "$(xdotool getwindowfocus)" = "$WID" ] || fail "the focus did not come back"
key Escape
dumped 6; has 6 '"Pause":{"active":false}'
dumped 7; has 7 '"state":"RESULT"'; has 7 '"throwCount":1'
stop_game
echo "ok: losing the focus pauses the flight, the pause panel waits on return, Escape resumes"

# A second copy on the same folder says why in a message box as well as on standard error.
"$GAME" --data-dir "$dir" --window 540x960 </dev/null >/dev/null 2>"$WORK/game.err" & GPID=$!
find_window
"$GAME" --data-dir "$dir" </dev/null >/dev/null 2>"$WORK/second.err" & SECOND=$!
EXTRA_PIDS="$EXTRA_PIDS $SECOND"
BOX=""
for _ in $(seq 100); do
  # The box is a top-level window of that title without the game window's class.
  BOX=$(xwininfo -root -tree | awk '/"Long Toss": \(\)/{print $1}' | head -1)
  [ -n "$BOX" ] && break
  kill -0 "$SECOND" 2>/dev/null || break
  sleep 0.1
done
[ -n "$BOX" ] || fail "no message box from the second copy: $(cat "$WORK/second.err")"
grep -qx "longtoss: already running on $dir" "$WORK/second.err" || fail "second copy said: $(cat "$WORK/second.err")"
kill -0 "$SECOND" 2>/dev/null || fail "the second copy left before its box was closed"
xdotool key --window "$BOX" Return
for _ in $(seq 50); do kill -0 "$SECOND" 2>/dev/null || break; sleep 0.1; done
kill -0 "$SECOND" 2>/dev/null && fail "the box's OK does not end the second copy"
wait "$SECOND"; status=$?
[ "$status" = 2 ] || fail "the second copy exited with $status"
[ "$(xdotool search --onlyvisible --pid "$GPID" | head -1)" = "$WID" ] || fail "the first copy's window went"
stop_game
echo "ok: a second copy shows why in a message box and on standard error, and exits 2"

# Full screen on a landscape screen: the portrait game in a centred band (1080 high, 607 wide at
# x 656) between black bars, and a click on the band's settings button opens settings.
kill "$XPID"; wait "$XPID" 2>/dev/null
start_xvfb 1920x1080
dir="$WORK/wide"; seed_logged_in "$dir" '"levelPlayer":50'
FRAMES="$WORK/wide-frames"
printf '%s\n' 'wait-state MAIN 120
wait 2
dump
wait-state SETTINGS 120
dump Settings' >"$WORK/script.txt"
: >"$WORK/dumps"
"$GAME" --data-dir "$dir" --seed 7 --clock "$CLOCK" --window 540x960 --screenshot-every 10 "$FRAMES" \
  --script "$WORK/script.txt" </dev/null >"$WORK/dumps" 2>"$WORK/game.err" & GPID=$!
find_window
dumped 1
key F11; window_is 1920 1080 607 1080
click 1212 51  # the settings button: (495, 45) of 540 x 960, scaled to the band
dumped 2; has 2 '"Settings":{"active":true'
stop_game
echo "ok: full screen on a wide screen letterboxes the portrait game, and clicks reach it"
