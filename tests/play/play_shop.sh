#!/usr/bin/env bash
# The skin shop with real X input: the HUD's shop button opens it (the camera turns to the
# thrower), its back button and Escape each lead back to the main screen with the camera home.
# See README.md. Exit status 77 (skipped) without Xvfb or xdotool.
set -uo pipefail
GAME="$1"
. "$(dirname "$0")/play_lib.sh" shop
start_xvfb

dir="$WORK/data"
seed_logged_in "$dir"

# Where things are at 540 x 960 (half the 1080 x 1920 layout): the HUD's shop button, the
# shop's back button (top left).
SHOP="495 195"; BACK="55 55"

# Each wait for a state that an X event leads to is long in game time: the frames run unpaced, and
# a short limit runs out on a fast machine before xdotool's event arrives.
cat >"$WORK/script.txt" <<'SCRIPT'
wait-state MAIN 60
wait 2
dump
wait-state SHOP 600
wait 1.5
dump SkinMenu
wait-state MAIN 600
wait 1.5
dump SkinMenu
wait-state SHOP 600
wait 1.5
dump
wait-state MAIN 600
wait 1.5
dump SkinMenu
SCRIPT
"$GAME" --data-dir "$dir" --seed 7 --clock "$CLOCK" --window 540x960 --script "$WORK/script.txt" \
  </dev/null >"$WORK/dumps" 2>"$WORK/game.err" & GPID=$!
find_window
camera() { line "$1" | grep -o '"camera":{"position":\[[^]]*\]'; }

dumped 1; has 1 '"state":"MAIN"'; home=$(camera 1); click $SHOP
dumped 2; has 2 '"state":"SHOP"'; has 2 '"SkinMenu":{"active":true'
[ "$(camera 2)" != "$home" ] || fail "the camera did not turn to the shop"
click $BACK
dumped 3; has 3 '"state":"MAIN"'; has 3 '"SkinMenu":{"active":false'
[ "$(camera 3)" = "$home" ] || fail "the back button left the camera at $(camera 3), not $home"
click $SHOP
dumped 4; has 4 '"state":"SHOP"'; key Escape
dumped 5; has 5 '"state":"MAIN"'; has 5 '"SkinMenu":{"active":false'
[ "$(camera 5)" = "$home" ] || fail "Escape left the camera at $(camera 5), not $home"
echo "ok: the shop button opens the shop, its back button and Escape lead back with the camera home"
