#!/bin/bash
# progress.sh GAME CLEAN_LOG SCRIPTS RUN: the player's progress end to end in the game binary,
# headless. A first start makes a data folder; its records are then prepared as after a long
# absence (the last session 31 days ago), a finished introduction, a state reset's pending award
# (20 gems, 500 coins) and enough points for the first level-up. progress_leave.txt opens the
# welcome-back gift and leaves the game with it open; progress.txt, the next start, collects the
# reset award, sees the gift replayed once and levels up in the level view; both under
# CLEAN_LOG. Screenshots in RUN/data.
set -eu
game=$1 clean_log=$2 scripts=$3 run=$4
rm -rf "$run"
mkdir -p "$run/shots"
"$game" --headless --data-dir "$run/data" --fixed-dt 0.0166 --clock 1800000000 --script "$scripts/progress_setup.txt" >"$run/setup.log" 2>&1 ||
  { cat "$run/setup.log"; exit 1; }
saves="python3 $scripts/saves.py"
start=1800000600  # the game's own clock (--clock), ten minutes after the setup's start
absent=$(( (start - 31 * 86400) * 1000 ))
$saves set "$run/data" Pebblefen.Data.PlayerState "LastSessionStart=$absent" 'IsIntroCompleted=true' 'XpPoints=12'
printf '{"LastResetVersion":"3.6.0","PendingGemAward":20,"PendingCoinAward":500}' >"$run/data/DataResetterState.json"
cd "$run/shots"
"$clean_log" "$game" --headless --data-dir "$run/data" --fixed-dt 0.0166 --clock "$start" --seed 7 --script "$scripts/progress_leave.txt"
"$clean_log" "$game" --headless --data-dir "$run/data" --fixed-dt 0.0166 --clock continue --seed 7 --script "$scripts/progress.txt"
