#!/bin/bash
# storage.sh GAME CLEAN_LOG SCRIPTS SAVES RUN: the storage window end to end in the game binary,
# headless. A first start makes a data folder; its records are then prepared (two items in
# storage, a retired coffee machine in its producer slot, the player at level 5 where that slot
# opens), and storage.txt takes an item and the machine out and buys the next slot under
# CLEAN_LOG (no unexpected warning or error). Screenshots in RUN/data.
set -eu
game=$1 clean_log=$2 scripts=$3 saves_py=$4 run=$5
rm -rf "$run"
mkdir -p "$run/shots" "$run/data/backend"
# The retired machine is put in by hand, not earned: the producer check at the start reports it
# (the one warning this run expects) and, with repairs off, leaves it where it was put.
cat >"$run/data/backend/remote-config.json" <<'JSON'
{"values": {"AutoRepairProducers": false}}
JSON
export CLEAN_LOG_EXPECTED='^\[warning\] Extra Producer \(ProducerCoffee,4\)$'
"$game" --headless --data-dir "$run/data" --fixed-dt 0.0166 --clock 1800000000 --script "$scripts/storage_setup.txt" >"$run/setup.log" 2>&1 ||
  { cat "$run/setup.log"; exit 1; }
saves="python3 $saves_py"
tile='"ActivatedBuffId":"","BubbleSpawnTime":-9223372036854775808,"Hitpoints":0,"IsBoxed":false,"IsPermanent":false,"IsTrapped":false,"MaxHitpoints":0,"ProducerState":null,"Seed":0,"SocialAvatarBackgroundId":-1,"SocialAvatarId":-1,"Tag":"Untagged"'
$saves set "$run/data" Pebblefen.Data.PlayerState 'XpLevel=4'
# The producer-storage tutorial of this level was seen before.
$saves set "$run/data" Pebblefen.Data.TutorialState 'TutorialPhasesStarted+="ProducerInventoryTutorial:1"' \
  'TutorialPhasesCompleted+="ProducerInventoryTutorial:1"'
$saves set "$run/data" Pebblefen.Scripts.Data.MergeGridState \
  "MergeInventoryState.Contents+={$tile,\"Type\":46,\"Level\":2}" \
  "MergeInventoryState.Contents+={$tile,\"Type\":48,\"Level\":0}" \
  "MergeInventoryState.DeprecatedProducers+={$tile,\"Type\":44,\"Level\":4}"
cd "$run/shots"
"$clean_log" "$game" --headless --data-dir "$run/data" --fixed-dt 0.0166 --clock continue --seed 7 --script "$scripts/storage.txt"
