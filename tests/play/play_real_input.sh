#!/usr/bin/env bash
# Plays the windowed game with real X input; see README.md.
set -uo pipefail
GAME="$1"
. "$(dirname "$0")/play_lib.sh" input
start_xvfb

# At a level whose goal (10 km) no throw of the player's reaches: every throw ends on the result.
fresh_profile() { seed_logged_in "$1" '"levelPlayer":50'; }
throws_in() {
  printf 'dump\nquit\n' | "$GAME" --headless --data-dir "$1" --script - 2>/dev/null |
    grep -o '"throwCount":[0-9]*' | tail -1 | cut -d: -f2
}

# Where things are at 540 x 960 (half the 1080 x 1920 layout): open ground, the settings
# button, the settings panel's OK, the result's NO THANKS.
GROUND="270 560"; SETTINGS="495 45"; SETTINGS_OK="270 695"; NO_THANKS="270 760"
PHOTO="45 315"; PHOTO_CLOSE="495 45"
# Photo mode's rotation slider: its track runs from x 190 to 520 at y 725.
ROTATION_Y=725; ROTATION_FROM=190; ROTATION_QUARTER=272

# Each run: the windowed game plays a script that only waits and dumps; the player's presses
# come from xdotool. A script's frames are not paced, so every wait is for what the press must
# bring about (a throw: the result screen), never for a stretch of time.
WAIT_BOOT='wait-state MAIN 120
wait 4
dump'

# 1 and 2: a click on open ground, and Space, each on a fresh profile.
for how in click space; do
  dir="$WORK/$how"; fresh_profile "$dir"
  start_game "$dir" "$WAIT_BOOT
wait-state RESULT 240
dump"
  dumped 1; has 1 '"throwCount":0'
  if [ "$how" = click ]; then click $GROUND; else key space; fi
  dumped 2; stop_game
  has 2 '"throwCount":1'
  [ "$(throws_in "$dir")" = 1 ] || fail "a $how on the main screen did not save a throw"
  echo "ok: a $how on the main screen throws"
done

# 3: every step waits for what the player's press must bring about.
dir="$WORK/screens"; fresh_profile "$dir"
start_game "$dir" "$WAIT_BOOT
wait-state SETTINGS 120
wait 0.5
dump Settings
wait-state MAIN 120
wait 0.5
dump Settings
wait-state LEAVE 120
wait 0.5
dump
wait-state MAIN 120
wait 0.5
dump
wait-state PHOTOMODE 120
wait 0.5
dump PhotoMode
wait-state MAIN 120
wait 1
dump PhotoMode PhotoMode/rotationSlider
wait-state RESULT 240
wait 2.5
dump
wait-state MAIN 120
wait 2
dump
wait-state RESULT 240
dump"
dumped 1; has 1 '"state":"MAIN"'; click $SETTINGS
dumped 2; has 2 '"state":"SETTINGS"'; has 2 '"Settings":{"active":true'; click $SETTINGS_OK
dumped 3; has 3 '"Settings":{"active":false'; key Escape
dumped 4; has 4 '"state":"LEAVE"'; key Escape
dumped 5; has 5 '"state":"MAIN"'; has 5 '"throwCount":0'; click $PHOTO
dumped 6; has 6 '"PhotoMode":{"active":true'; drag $ROTATION_FROM $ROTATION_Y $ROTATION_QUARTER; click $PHOTO_CLOSE
dumped 7; has 7 '"PhotoMode":{"active":false'; has 7 '"PhotoMode/rotationSlider":{"active":false,"interactable":true,"value":0.2'
click $GROUND
dumped 8; has 8 '"state":"RESULT"'; has 8 '"throwCount":1'; click $NO_THANKS
dumped 9; has 9 '"state":"MAIN"'; key space
dumped 10; has 10 '"throwCount":2'
echo "ok: settings open and close, Escape opens and closes the leave prompt, photo mode opens, its rotation slider drags to a quarter and it closes, a click throws, the result leads back, Space throws"

# 4: a first start picks the quality from the graphics memory the driver tells (the log names
# where the figure came from) and the machine's memory: high from 2048 MB of both, middle from
# 1024, else low. Without a script the game logs; it stops once the pick's analytics event is out.
dir="$WORK/device"
"$GAME" --data-dir "$dir" --seed 7 --clock "$CLOCK" --window 540x960 </dev/null >/dev/null 2>"$WORK/game.err" & GPID=$!
for _ in $(seq 300); do
  grep -q '"Quality Graphic":' "$dir/analytics.jsonl" 2>/dev/null && break
  sleep 0.2
done
stop_game
picked=$(printf 'dump\nquit\n' | "$GAME" --headless --data-dir "$dir" --script - 2>/dev/null |
  grep -o '"SetGraphics":[0-9]*' | cut -d: -f2)
memory=$(grep -o 'graphics memory [0-9]* MB ([^)]*)' "$WORK/game.err") || fail "the log does not tell the graphics memory"
gpu=$(echo "$memory" | cut -d' ' -f3)
ram=$(( $(awk '/^MemTotal:/ {print $2}' /proc/meminfo) / 1024 ))
if [ "$gpu" -ge 2048 ] && [ "$ram" -ge 2048 ]; then want=2; elif [ "$gpu" -ge 1024 ] && [ "$ram" -ge 1024 ]; then want=1; else want=0; fi
[ "$picked" = "$want" ] || fail "$memory and $ram MB of memory should pick quality $want, got '$picked'"
echo "ok: $memory, $ram MB of memory: quality $picked"
