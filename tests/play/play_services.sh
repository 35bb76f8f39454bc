#!/usr/bin/env bash
# The services with real X input in the windowed game: against the local cross-promotion
# server, the main screen plays a promoted video; the trophy and leaderboard buttons open the
# games service's screens, their CLOSE and Escape close them; a click on the video opens the
# promoted game's page through the system's URL opener (here an xdg-open that writes it down).
set -uo pipefail
GAME="$1"
SERVER="$2"
. "$(dirname "$0")/play_lib.sh" services
start_xvfb

port=$(( 20000 + $$ % 20000 ))
"$SERVER" --port "$port" >/dev/null 2>&1 & EXTRA_PIDS="$!"
sleep 0.3
kill -0 "$EXTRA_PIDS" 2>/dev/null || fail "the cross-promotion server did not start on $port"

# The desktop's URL opener, standing in for the browser.
mkdir -p "$WORK/bin"
printf '#!/bin/sh\necho "$1" >> "%s/opened"\n' "$WORK" >"$WORK/bin/xdg-open"
chmod +x "$WORK/bin/xdg-open"

# Each step waits for what the player's press must bring about, long in game time: the frames
# run unpaced, and a short limit runs out on a fast machine before the X event arrives.
cat >"$WORK/script.txt" <<'SCRIPT'
wait-state MAIN 60
wait-services signedIn true 30
wait-services video.frames * 60
dump services
wait-services screen achievements 600
dump services
wait-services screen none 600
dump services
wait-services screen leaderboard 600
dump services
wait-services screen none 600
dump services
wait-services opened * 600
dump services
SCRIPT
seed_logged_in "$WORK/data"
PATH="$WORK/bin:$PATH" LONGTOSS_CP_SERVER="http://127.0.0.1:$port" \
  "$GAME" --data-dir "$WORK/data" --seed 7 --clock "$CLOCK" --window 540x960 --script "$WORK/script.txt" \
  </dev/null >"$WORK/dumps" 2>"$WORK/game.err" & GPID=$!
find_window

# Where things are at 540 x 960: the trophy and leaderboard buttons on the left, the service
# screens' CLOSE, the video panel on the right.
TROPHY="45 165"; BOARD="45 240"; CLOSE="270 798"; VIDEO="425 330"

dumped 1; has 1 '"signedIn":true'; has 1 '"shown":true'; has 1 '"frames":[1-9]'; has 1 '"screen":"none"'; click $TROPHY
dumped 2; has 2 '"screen":"achievements"'; click $CLOSE
dumped 3; has 3 '"screen":"none"'; click $BOARD
dumped 4; has 4 '"screen":"leaderboard"'; key Escape
dumped 5; has 5 '"screen":"none"'; has 5 '"state":"MAIN"'; click $VIDEO
dumped 6
url=$(sed -n 5p "$WORK/dumps" | grep -o '"URL":"[^"]*"' | head -1 | cut -d'"' -f4)
[ -n "$url" ] || fail "no current cross-promotion app"
has 6 "\"opened\":\"$url\""
for _ in $(seq 20); do grep -qxF "$url" "$WORK/opened" 2>/dev/null && break; sleep 0.1; done
grep -qxF "$url" "$WORK/opened" 2>/dev/null || fail "the system's URL opener did not get $url"
echo "ok: the video plays, the trophy and leaderboard buttons open the service's screens, CLOSE and Escape close them, a click on the video opens $url"
