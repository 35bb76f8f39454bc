#!/usr/bin/env bash
# A new player's first minute and a returning player's first screen, with real X input. See
# README.md. Exit status 77 (skipped) without Xvfb or xdotool.
set -uo pipefail
GAME="$1"
. "$(dirname "$0")/play_lib.sh" first
start_xvfb

# Where things are at 540 x 960 (half the 1080 x 1920 layout): open ground, the result's NO
# THANKS, the level-up's CONTINUE, the HUD's rewards button, a point of the rewards popup's dimmer
# above its card.
GROUND="270 560"; NO_THANKS="270 760"; REWARDS="495 120"; DIMMER="120 30"
GOALS="110 137"; LIST="270 450"; LEVELUP_CONT="270 640"

# Every wait for a state an X event leads to is long in game time: the frames run unpaced.

# 1. No profile at all: the login popup opens on its DAILY tab; once it is closed the main screen
# says what to do, with the key too, until the first throw.
start_game "$WORK/new" 'wait-state REWARDPOPUP 120
wait 1
dump
wait-state MAIN 600
wait 1
dump Ingame/throwHint Ingame/throwHint/key
wait-state RESULT|LEVELUP 600
wait 2.5
dump
wait-state RESULT 600
wait 1
dump
wait-state MAIN 600
wait 2
dump Ingame/throwHint'
dumped 1; has 1 '"state":"REWARDPOPUP"'; has 1 '"tab":"DAILY_LOGIN"'; key Escape
dumped 2; has 2 '"Ingame/throwHint":{"active":true'; has 2 '"Ingame/throwHint/key":{"active":true,"text":"or press Space"'
click $GROUND
# How far the first throw goes depends on where the bar was when the click arrived: it may reach
# the first level's goal, and then the level-up comes before the result.
dumped 3; has 3 '"throwCount":1'; grep -q '"state":"LEVELUP"' <(line 3) && click $LEVELUP_CONT
dumped 4; has 4 '"state":"RESULT"'; click $NO_THANKS
dumped 5; has 5 '"state":"MAIN"'; has 5 '"Ingame/throwHint":{"active":false'
stop_game
echo "ok: a first start opens the login popup on DAILY, then TAP TO THROW (or press Space) shows until the first throw"

# 2. Back the next morning after three hours away: "Welcome back" stands over the login popup.
# Escape collects the bonus and leaves the popup, Escape closes the popup, and only then does
# Escape ask to leave; a click on the popup's dimmer closes it too.
printf '%s\n' \
  'pref-string _data {"money":0,"throwCount":3,"levelPlayer":50,"lastDayLogin":1,"loginCount":1,"unlockedDailyLogins":["login_day1"],"lastDateLogin":639397152000000000}' \
  'pref-string savedofflinetime 639398268000000000' quit |
  "$GAME" --headless --data-dir "$WORK/back" --clock "$CLOCK" --script - >/dev/null 2>&1 || fail "cannot seed"
start_game "$WORK/back" 'wait-state REWARDPOPUP 120
wait 3
dump BonusReward RewardsPopupUI
wait-state MAIN 600
wait 1
dump BonusReward RewardsPopupUI
wait-state LEAVE 600
wait 0.5
dump
wait-state MAIN 600
wait 0.5
dump
wait-state REWARDPOPUP 600
wait 1
dump
wait-state MAIN 600
wait 1
dump RewardsPopupUI RewardsPopupUI/Card/achievementUI/page'
dumped 1; has 1 '"money":500'; has 1 '"BonusReward":{"active":true'; has 1 '"RewardsPopupUI":{"active":true'
key Escape; sleep 1; key Escape
dumped 2; has 2 '"BonusReward":{"active":false'; has 2 '"RewardsPopupUI":{"active":false'
has 2 '"money":2000'; key Escape
dumped 3; has 3 '"state":"LEAVE"'; key Escape
dumped 4; has 4 '"state":"MAIN"'; click $REWARDS
# On the achievements: a wheel turn towards the player and a swipe up over the rows turn two pages.
dumped 5; has 5 '"state":"REWARDPOPUP"'; click $GOALS
xdotool mousemove --window "$WID" $LIST; sleep 0.2; xdotool click 5; sleep 0.4
xdotool mousemove --window "$WID" 270 600; sleep 0.15; xdotool mousedown 1; sleep 0.1
for y in 560 500 440 380 330; do xdotool mousemove --window "$WID" 270 $y; sleep 0.05; done
xdotool mouseup 1; sleep 0.4
click $DIMMER
dumped 6; has 6 '"state":"MAIN"'; has 6 '"RewardsPopupUI":{"active":false'
has 6 '"RewardsPopupUI/Card/achievementUI/page":{"active":false,"text":"3/5"'
echo "ok: Escape closes \"Welcome back\" (collecting) and then the login popup under it before asking to leave; the wheel and a swipe page the achievements; a click on the dimmer closes the popup"
