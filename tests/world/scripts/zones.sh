#!/bin/bash
# zones.sh GAME CLEAN_LOG SCRIPTS SAVES RUN [WINDOW...]: a zone opening with its task, end to end
# in the game binary. A first start makes a data folder (consent); the story is then brought to
# the living room's floor (the tasks before it and their areas done) and the board gets what the
# floor asks (a level 3 chocolate dessert and a level 2 sandwich). zones.txt completes the floor
# from its marker: the garden's clouds fade, the slime goes, the flowers bloom, the props pop in
# and the footbridge mends; the world record then lists the garden once and the player record
# names it the last zone unlocked. zones_again.txt, the next start, finds the garden open at once
# (no fade, no second "ZoneUnlock"). With WINDOW the same runs in a window. Screenshots in
# RUN/shots.
set -eu
game=$1 clean_log=$2 scripts=$3 saves_py=$4 run=$5
shift 5
window=("$@")
mode=(--headless)
[ ${#window[@]} -gt 0 ] && mode=()
rm -rf "$run"
mkdir -p "$run/shots"
"${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --script "$scripts/buildings_setup.txt" \
  >"$run/setup.log" 2>&1 || { cat "$run/setup.log"; exit 1; }
saves="python3 $saves_py"
tile() { python3 "$saves_py" tile "$@"; }  # tile KEY TYPE LEVEL: a board record entry
$saves set "$run/data" Pebblefen.Scripts.Data.MergeGridState "$(tile 0,0,0 54 3)" "$(tile -1,0,0 51 2)"
done_tasks=()
for t in 01Cafe-001ClearDoor 01Cafe-002SweepFloor 01Cafe-003RepairWalls 01Cafe-014CleanBoxes 01Cafe-015PlaceTables \
  01Cafe-016PlacePlants 02CafePatio-001ClearDebris 02CafePatio-006PlaceTable 03CafeKitchen-001CleanDebris \
  03CafeKitchen-002FixOven; do
  done_tasks+=("CompletedTasksHash+=\"Cafe-Zone01-$t\"")
done
for a in 01Cafe 02CafePatio 03CafeKitchen; do done_tasks+=("CompletedAreas+=\"Cafe-Zone01-${a}_AreaName\""); done
$saves set "$run/data" Pebblefen.Scripts.Data.TaskState "${done_tasks[@]}"
world() {  # world: the island's unlocked zones, as JSON
  $saves show "$run/data" Pebblefen.Data.WorldState | python3 -c 'import json,sys; print(json.dumps(json.load(sys.stdin).get("UnlockedZones", [])))'
}
unlock_events() {  # the "ZoneUnlock" events the backend received
  grep -c '"event":"ZoneUnlock"' "$run/data/backend/analytics-events.jsonl" || true
}
floor_done() {
  $saves show "$run/data" Pebblefen.Scripts.Data.TaskState |
    python3 -c 'import json,sys; print("Cafe-Zone01-04CafeLivingArea-001RepairFloor" in json.load(sys.stdin)["CompletedTasksHash"])'
}
last_zone() {
  $saves show "$run/data" Pebblefen.Data.PlayerState | python3 -c 'import json,sys; print(json.load(sys.stdin)["LastZoneUnlock"])'
}
[ "$(world)" = "[]" ] || { echo "zones are open before their tasks: $(world)"; exit 1; }
# The tasks' producer rewards are not on the prepared board: the board gives them back at load.
export CLEAN_LOG_EXPECTED='^\[warning\] Missing Producer \(Producer(Coffee,1|Baking,0|Groceries,0|Cacao,0)\)$'
cd "$run/shots"
"$clean_log" "${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --seed 7 --script "$scripts/zones.txt"
[ "$(world)" = '["Zone01-Garden"]' ] || { echo "the world record lists $(world), not the garden once"; exit 1; }
[ "$(last_zone)" = Zone01-Garden ] || { echo "the last zone unlocked is $(last_zone)"; exit 1; }
[ "$(floor_done)" = True ] || { echo "the floor's task is not recorded completed"; exit 1; }
[ "$(unlock_events)" = 1 ] || { echo "$(unlock_events) ZoneUnlock events, not one"; exit 1; }
"$clean_log" "${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --seed 7 --script "$scripts/zones_again.txt"
[ "$(world)" = '["Zone01-Garden"]' ] || { echo "after the restart the world record lists $(world)"; exit 1; }
[ "$(unlock_events)" = 1 ] || { echo "the restart sent ZoneUnlock again ($(unlock_events) in all)"; exit 1; }
echo "zones: the garden opened with the floor's task, once, and stayed open after a restart"
