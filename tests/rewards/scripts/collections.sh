#!/bin/bash
# collections.sh GAME CLEAN_LOG SCRIPTS RUN: the collection and daily-challenge reward popups end to
# end in the game binary, headless, on prepared data folders (screenshots in RUN/packs, RUN/sets
# and RUN/daily, beside each run's records):
#   packs: a season runs and two card packs wait in the board's reward queue; the first opens as a crystal ball,
#          "open all" adds the second to its row, the fragments fly home (packs.txt); every
#          shard arrives once;
#   sets:  every shard of the three sets is held, two sets are already paid: the third set's popup
#          and then the collection's final popup pay their rewards and write their marks (sets.txt);
#   daily: the daily challenge runs (the kitchen task its trigger, its tutorial done) with 10 of
#          the final milestone's 15 points; the first play day completes day 1's first task, whose
#          claim in the window brings the last 5 points from play: the final reward's popup fans
#          out and pays (daily.txt).
set -eu
game=$1 clean_log=$2 scripts=$3 run=$4
rm -rf "$run"
mkdir -p "$run"
saves="python3 $scripts/saves.py"
prepare() {  # a first start on a fresh folder
  "$game" --headless --data-dir "$run/$1" --fixed-dt 0.0166 --clock 1800000000 --script "$scripts/rewards_setup.txt" >"$run/$1-setup.log" 2>&1 ||
    { cat "$run/$1-setup.log"; exit 1; }
}
play() {
  (cd "$run" && "$clean_log" "$game" --headless --data-dir "$run/$1" --fixed-dt 0.0166 --clock continue --seed 7 --script "$scripts/$2")
}
count_shards() {
  $saves show "$run/$1" Pebblefen.Scripts.Data.CollectionState |
    python3 -c 'import json,sys; print(sum(json.load(sys.stdin)["CollectedShards"].values()))'
}

prepare packs
$saves set "$run/packs" Pebblefen.Scripts.Data.MergeGridState \
  'Grids.Inventory.RewardQueue+={"Type":70000,"Level":1,"SocialAvatarBackgroundId":-1,"SocialAvatarId":-1,"Seed":0,"Id":""}' \
  'Grids.Inventory.RewardQueue+={"Type":70000,"Level":2,"SocialAvatarBackgroundId":-1,"SocialAvatarId":-1,"Seed":0,"Id":""}'
# Packs open into shards while a season runs (without one a pack gives energy).
$saves set "$run/packs" Pebblefen.Scripts.Data.CollectionState 'ActiveEventInstance="Memories01__1"'
play packs packs.txt
shards=$(count_shards packs)
[ "$shards" = 7 ] || { echo "packs: $shards shards held, expected 7 (3 + 4)"; exit 1; }

prepare sets
held='{' ; for set in Sunrise Harbour Lantern; do for i in 0 1 2 3 4 5 6 7 8; do held="$held\"${set}_$i\":1,"; done; done
held="${held%,}}"
$saves set "$run/sets" Pebblefen.Scripts.Data.CollectionState "CollectedShards=$held" 'CollectedSetRewards=["Harbour","Lantern"]'
play sets sets.txt
$saves show "$run/sets" Pebblefen.Scripts.Data.CollectionState | python3 -c '
import json,sys
s=json.load(sys.stdin)
assert sorted(s["CollectedSetRewards"]) == ["Harbour","Lantern","Sunrise"], s["CollectedSetRewards"]
assert s["CollectedCollectionRewards"] == ["Memories01"], s["CollectedCollectionRewards"]'

mkdir -p "$run/server"
cp "$scripts/daily-challenge-config.json" "$run/server/remote-config.json"
"$game" --headless --data-dir "$run/daily" --server-dir "$run/server" --fixed-dt 0.0166 --clock 1800000000 \
  --script "$scripts/rewards_setup.txt" >"$run/daily-setup.log" 2>&1 || { cat "$run/daily-setup.log"; exit 1; }
$saves set "$run/daily" Pebblefen.Scripts.Data.TaskState 'CompletedTasksHash=["Cafe-Zone01-03CafeKitchen-001CleanDebris"]'
$saves set "$run/daily" Pebblefen.Data.TutorialState 'TutorialPhasesCompleted+="DailyChallengeEvent:1"'
snap='{"$type":"TeskCore.Achievement.AchievementStatSnapshotLong","StartValue":0}'
$saves set "$run/daily" TeskCore.SaveData.AchievementState \
  'ActiveEventInstance={"4":"DailyChallengeEvent__d127"}' 'AchievementStats={"DailyChallengePoints_Earned":10}' \
  'AchievementStatuses={"DailyChallengeMilestone1":3,"DailyChallengeMilestone2":3,"DailyChallengeFinal":1}' \
  "AchievementSnapshots={\"DailyChallengeFinal\":$snap}"
(cd "$run" && "$clean_log" "$game" --headless --data-dir "$run/daily" --server-dir "$run/server" --fixed-dt 0.0166 \
  --clock continue --seed 7 --script "$scripts/daily.txt")
