#!/bin/bash
# rewards.sh GAME CLEAN_LOG SCRIPTS RUN: the rewards end to end in the game binary, headless. A
# first start makes a data folder; its records are then prepared (the player's points past the
# first level, three items waiting in the board's reward queue, a random reward box among them
# as an older save has it, without an Id), and rewards.txt plays the level-up, the queue and the
# box's popup on it under CLEAN_LOG (no unexpected warning or error). Screenshots in RUN/shots.
set -eu
game=$1 clean_log=$2 scripts=$3 run=$4
rm -rf "$run"
mkdir -p "$run/shots"
"$game" --headless --data-dir "$run/data" --fixed-dt 0.0166 --clock 1800000000 --script "$scripts/rewards_setup.txt" >"$run/setup.log" 2>&1 ||
  { cat "$run/setup.log"; exit 1; }
saves="python3 $scripts/saves.py"
$saves set "$run/data" Pebblefen.Data.PlayerState 'XpPoints=12'
$saves set "$run/data" Pebblefen.Scripts.Data.MergeGridState \
  'Grids.Inventory.RewardQueue+={"Type":2004,"Level":0,"SocialAvatarBackgroundId":-1,"SocialAvatarId":-1,"Seed":0,"Id":""}' \
  'Grids.Inventory.RewardQueue+={"Type":46,"Level":2,"SocialAvatarBackgroundId":-1,"SocialAvatarId":-1,"Seed":0,"Id":"9b2f6c1e-43a7-4f0e-8d5a-6a1c2e3f4b5d"}' \
  'Grids.Inventory.RewardQueue+={"Type":48,"Level":1,"SocialAvatarBackgroundId":-1,"SocialAvatarId":-1,"Seed":0,"Id":"2d8e4a90-7c13-4b6f-9e21-0f5a7b3c8d64"}'
cd "$run/shots"
"$clean_log" "$game" --headless --data-dir "$run/data" --fixed-dt 0.0166 --clock continue --seed 7 --script "$scripts/rewards.txt"
