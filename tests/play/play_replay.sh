#!/usr/bin/env bash
# Watches the best throw again with real X input; see README.md.
set -uo pipefail
GAME="$1"
. "$(dirname "$0")/play_lib.sh" replay
start_xvfb

# A player at a level whose goal no throw reaches, with a best throw kept: one headless throw.
dir="$WORK/replay"
seed_logged_in "$dir" '"levelPlayer":50'
printf 'wait-state MAIN 60\nbar 0.5\ntap\nwait-state RESULT 240\npress Result/cont\nwait-state MAIN 60\ndump\nquit\n' |
  "$GAME" --headless --data-dir "$dir" --clock "$CLOCK" --script - >"$WORK/first" 2>/dev/null ||
  fail "the first throw did not go through"
grep -q '"replay":{"present":true' "$WORK/first" || fail "the first throw kept no recording"

# Where things are at 540 x 960 (half the 1080 x 1920 layout): the WATCH beside the best label,
# open ground.
WATCH="395 67"; GROUND="270 560"
printf '%s\n' 'wait-state MAIN 120' 'wait 4' 'dump' \
  'replay wait playing 120' 'wait 1' 'dump' \
  'replay wait stopped 120' 'wait 1' 'dump' \
  'wait-state RESULT 240' 'dump' >"$WORK/script.txt"
: >"$WORK/dumps"
"$GAME" --data-dir "$dir" --seed 7 --clock "$CLOCK" --window 540x960 --script "$WORK/script.txt" \
  </dev/null >"$WORK/dumps" 2>"$WORK/game.err" & GPID=$!
find_window

dumped 1; has 1 '"playing":false'
click $WATCH
dumped 2; has 2 '"playing":true'; has 2 '"state":"MAIN"'
key Escape
dumped 3; has 3 '"playing":false'; has 3 '"state":"MAIN"'
# The replay paid nothing and counted nothing.
coins() { line "$1" | grep -o '"money":[0-9]*' | head -1; }
throws() { line "$1" | grep -o '"throwCount":[0-9]*' | head -1; }
[ "$(coins 1)" = "$(coins 3)" ] || fail "the replay changed the coins: $(coins 1) then $(coins 3)"
[ "$(throws 3)" = '"throwCount":1' ] || fail "the replay counted a throw: $(throws 3)"
echo "ok: WATCH plays the best throw, the back key leaves it"
click $GROUND
dumped 4; stop_game
has 4 '"state":"RESULT"'; has 4 '"throwCount":2'
line 4 | grep -q '"distance":[1-9]' || fail "the next throw went nowhere"
echo "ok: the next throw is an ordinary one"
