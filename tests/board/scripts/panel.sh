#!/bin/bash
# panel.sh GAME CLEAN_LOG SCRIPTS RUN: the information panel under the board end to end, headless.
# A first start makes a data folder; its records are then prepared (three bubbled lattes and a
# level-5 coffee on the board's right column, a chest unlocking for 2.5 minutes, the player at level 15 so that the energy boost is
# offered, the rewarded ads unlocked by their task), and panel.txt plays every action of the panel
# on it; panel_again.txt then starts the game again on the same folder (the boost kept) and tries
# a pop with too few gems. Every run keeps the game's own clock (--clock): the setup from a fixed
# moment, the panel ten minutes later (the moment the prepared records count from), the last run
# from where the panel's ended, so no timer depends on how fast the machine runs. Screenshots in
# RUN/data.
set -eu
game=$1 clean_log=$2 scripts=$3 run=$4
rm -rf "$run"
mkdir -p "$run/shots"
"$game" --headless --data-dir "$run/data" --fixed-dt 0.0166 --clock 1800000000 --script "$scripts/../../rewards/scripts/rewards_setup.txt" \
  >"$run/setup.log" 2>&1 || { cat "$run/setup.log"; exit 1; }
saves="python3 $scripts/../../rewards/scripts/saves.py"
start=1800000600
now=$((start * 1000))
tile() { # key type level bubble-time
  echo "Grids.Inventory.MergeGrid+=[\"$1\", {\"ActivatedBuffId\": \"\", \"BubbleSpawnTime\": $4, \"Hitpoints\": 0, \"IsBoxed\": false, \"IsPermanent\": false, \"IsTrapped\": false, \"Level\": $3, \"MaxHitpoints\": 0, \"ProducerState\": null, \"Seed\": 0, \"SocialAvatarBackgroundId\": -1, \"SocialAvatarId\": -1, \"Tag\": \"Untagged\", \"Type\": $2}]"
}
never=-9223372036854775808
# A small chest whose unlock began two and a half minutes before the panel's run starts.
started=$((now - 150000))
chest="Grids.Inventory.MergeGrid+=[\"1,1,0\", {\"ActivatedBuffId\": \"\", \"BubbleSpawnTime\": $never, \"Hitpoints\": 0, \"IsBoxed\": false, \"IsPermanent\": false, \"IsTrapped\": false, \"Level\": 0, \"MaxHitpoints\": 0, \"ProducerState\": {\"ForageCount\": 0, \"LastRechargeStartTime\": $never, \"PowerLevel\": 0.0, \"RequiredRechargeItems\": [], \"SelectorState\": null, \"Seed\": 0, \"Supply\": 3, \"UnlockStartTime\": $started, \"UnlockStatus\": 2}, \"Seed\": 0, \"SocialAvatarBackgroundId\": -1, \"SocialAvatarId\": -1, \"Tag\": \"Untagged\", \"Type\": 5}]"
$saves set "$run/data" Pebblefen.Scripts.Data.MergeGridState \
  "$(tile 1,5,0 46 2 "$now")" "$(tile 1,4,0 46 2 "$now")" "$(tile 1,3,0 46 4 $never)" "$(tile 1,2,0 46 2 "$now")" "$chest"
$saves set "$run/data" Pebblefen.Data.PlayerState 'XpLevel=14'
# The energy-boost and producer-storage tutorials of this level were seen before.
$saves set "$run/data" Pebblefen.Data.TutorialState \
  'TutorialPhasesStarted=["EnergyBoostTutorial:1","ProducerInventoryTutorial:1"]' \
  'TutorialPhasesCompleted=["EnergyBoostTutorial:1","ProducerInventoryTutorial:1"]'
$saves set "$run/data" Pebblefen.Scripts.Data.TaskState \
  'CompletedTasksHash+="Cafe-Zone01-02CafePatio-001ClearDebris"'
cd "$run/shots"
"$clean_log" "$game" --headless --data-dir "$run/data" --fixed-dt 0.0166 --clock "$start" --seed 7 --script "$scripts/panel.txt"
$saves set "$run/data" Pebblefen.Data.PlayerState 'Currencies.Gems=1'
"$clean_log" "$game" --headless --data-dir "$run/data" --fixed-dt 0.0166 --clock continue --seed 7 --script "$scripts/panel_again.txt"
