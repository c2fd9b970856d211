#!/bin/bash
# features.sh GAME CLEAN_LOG SCRIPTS SAVES RUN [WINDOW...]: each feature tutorial in the running game,
# on a data folder prepared so that its feature has just shown: a first start with the scenario's
# remote values, then its records set (every other tutorial marked done, so that only the one
# under test plays), then its feature_*.txt script under CLEAN_LOG. WINDOW (e.g. xvfb-run -a -s
# "-screen 0 800x1100x24") runs the game in a window under it. Screenshots in RUN/<scenario>/data.
set -eu
game=$1 clean_log=$2 scripts=$3 saves_py=$4 run=$5
shift 5
launcher=("$@")
mode=(--headless)
[ ${#launcher[@]} -gt 0 ] && mode=()
rm -rf "$run"
mkdir -p "$run"
saves="python3 $saves_py"
# The runner logs each finished tutorial as a warning.
export CLEAN_LOG_EXPECTED='^\[warning\] Tutorial Complete!$'
phases=(NewPlayer Collections StickerBook SocialFeed SocialOrder EnergyBoostTutorial EnergyBoost2Tutorial FreeEnergy
  PartialCompletion ProducerInventoryTutorial RewardQueue)
tile='"ActivatedBuffId":"","BubbleSpawnTime":-9223372036854775808,"Hitpoints":0,"IsBoxed":false,"IsPermanent":false,"IsTrapped":false,"MaxHitpoints":0,"ProducerState":null,"Seed":0,"SocialAvatarBackgroundId":-1,"SocialAvatarId":-1,"Tag":"Untagged"'

# prepare SCENARIO PHASE REMOTE_VALUES: a first start in RUN/SCENARIO with those remote values
# ("key": value, ...), every tutorial but PHASE marked done.
prepare() {
  local dir="$run/$1" done="" p
  mkdir -p "$dir/data/backend"
  printf '{"values": {%s}}\n' "$3" >"$dir/data/backend/remote-config.json"
  "$game" --headless --data-dir "$dir/data" --fixed-dt 0.0166 --clock 1800000000 \
    --script "$scripts/../../rewards/scripts/rewards_setup.txt" >"$dir/setup.log" 2>&1 || { cat "$dir/setup.log"; exit 1; }
  for p in "${phases[@]}"; do [ "$p" = "$2" ] || done="$done${done:+,}\"$p:1\""; done
  $saves set "$dir/data" Pebblefen.Data.TutorialState "TutorialPhasesStarted=[$done]" "TutorialPhasesCompleted=[$done]"
}
# play SCENARIO: its script on its prepared folder.
play() {
  local dir="$run/$1"
  echo "== $1"
  (cd "$dir/data" && "$clean_log" "${launcher[@]}" "$game" "${mode[@]}" --data-dir "$dir/data" --fixed-dt 0.0166 \
    --clock continue --seed 7 --script "$scripts/feature_$1.txt")
}
shots() {
  local s
  for s in "${@:2}"; do [ -s "$run/$1/data/$s.png" ] || { echo "$1: no screenshot $s.png" >&2; exit 1; }; done
}

# The reward queue: the two starting coffee machines merged, the walls repaired, a level-1 coffee
# machine waiting in the queue.
scenario_reward_queue() {
  prepare reward_queue RewardQueue ''
  (cd "$run/reward_queue/data" && "$game" --headless --data-dir "$run/reward_queue/data" --fixed-dt 0.0166 --clock continue \
    --script "$scripts/feature_reward_queue_setup.txt" >"$run/reward_queue/merge.log" 2>&1) ||
    { cat "$run/reward_queue/merge.log"; exit 1; }
  $saves set "$run/reward_queue/data" Pebblefen.Scripts.Data.TaskState \
    'CompletedTasksHash+="Cafe-Zone01-01Cafe-003RepairWalls"'
  $saves set "$run/reward_queue/data" Pebblefen.Scripts.Data.MergeGridState \
    'Grids.Inventory.RewardQueue+={"Type":44,"Level":1,"SocialAvatarBackgroundId":-1,"SocialAvatarId":-1,"Seed":0,"Id":"5c1d7e2a-9b34-4f60-8a17-3e2b6d4c9f01"}'
  play reward_queue
  shots reward_queue feature-reward-queue feature-reward-queue-done
}

# Free energy: one energy left and the day's free refill not taken.
scenario_free_energy() {
  prepare free_energy FreeEnergy ''
  $saves set "$run/free_energy/data" Pebblefen.Data.PlayerState 'Currencies.Energy=1'
  play free_energy
  shots free_energy feature-free-energy-bar feature-free-energy-buy feature-free-energy-done
}

# Filling an order by dragging: the cafe's second coffee order up, one of its coffees on the board.
scenario_partial_completion() {
  prepare partial_completion PartialCompletion ''
  order='{"Avatar":null,"BuildingId":-1,"CardPackRewards":[],"DynamicSlot":"","GoldReward":25,"IsCosmeticRewardsAvailable":false,"IsDynamic":false,"IsSocial":false,"NpcId":120,"PassPoints":1,"RequirementList":[{"currency":0,"level":1,"qtyNeeded":2,"requirementType":0,"type":46}],"SocialId":"","SocialName":"","SocialSlot":0,"UniqueId":"Cafe-Zone01-01Cafe-005Coffee"}'
  $saves set "$run/partial_completion/data" Pebblefen.Scripts.Data.OrderState \
    "ActiveOrders={\"Cafe-Zone01-01Cafe-005Coffee\":$order}"
  $saves set "$run/partial_completion/data" Pebblefen.Scripts.Data.MergeGridState \
    "$($saves tile 1,5,0 46 1)" "$($saves tile 1,4,0 46 1)"
  play partial_completion
  shots partial_completion feature-partial-completion feature-partial-completion-done
}

# Producer storage, automatic retirement off: one level before the first producer slot opens.
scenario_storage() {
  prepare storage ProducerInventoryTutorial ''
  $saves set "$run/storage/data" Pebblefen.Data.PlayerState 'XpLevel=4'
  play storage
  shots storage feature-storage-button feature-storage-tab feature-storage-drag
}

# Producer storage, automatic retirement on: the tutorial completes without showing anything.
scenario_storage_automatic() {
  prepare storage_automatic ProducerInventoryTutorial '"AutomaticRetirement": true'
  $saves set "$run/storage_automatic/data" Pebblefen.Data.PlayerState 'XpLevel=4'
  play storage_automatic
  shots storage_automatic feature-storage-automatic
}

# The energy boost, its level lowered to 3 remotely: the player at level 3 selects a coffee machine.
scenario_energy_boost() {
  prepare energy_boost EnergyBoostTutorial '"EnergyBoostUnlockLevel": 3'
  $saves set "$run/energy_boost/data" Pebblefen.Data.PlayerState 'XpLevel=2'
  play energy_boost
  shots energy_boost feature-energy-boost-start feature-energy-boost-view feature-energy-boost-tap feature-energy-boost-on
}

# The upgraded boost, its level lowered to 4 remotely (the first boost at 3, already introduced).
scenario_energy_boost2() {
  prepare energy_boost2 EnergyBoost2Tutorial '"EnergyBoostUnlockLevel": 3, "EnergyBoostUnlockLevel2": 4'
  $saves set "$run/energy_boost2/data" Pebblefen.Data.PlayerState 'XpLevel=3'
  play energy_boost2
  shots energy_boost2 feature-energy-boost2-start feature-energy-boost2-view feature-energy-boost2-on
}

# FEATURES_ONLY=NAME plays that scenario alone.
for name in reward_queue free_energy partial_completion storage storage_automatic energy_boost energy_boost2; do
  [ -z "${FEATURES_ONLY:-}" ] || [ "$FEATURES_ONLY" = "$name" ] || continue
  "scenario_$name"
done
echo "features: every feature tutorial played"
