#!/bin/bash
# worldbuttons.sh GAME CLEAN_LOG SCRIPTS SAVES RUN [WINDOW...]: the island's world buttons end to
# end in the game binary. A first start makes a data folder (consent); the research record then
# holds the first garden item (researched in an earlier session) and the board a Coffee for the
# café's door. worldbuttons.txt finds the herb bed's button hidden, clears the door, sees the
# button show at that completion, and taps Oki's counter, whose talk activates "SpeakWithOtter";
# the adventure's first step closes in the log. worldbuttons_again.txt, the next start, finds the
# café's sign, recorded once in the task record, and a tap on Oki plays his open adventure step
# ("OtterOrders02") instead of his own talk. The adventure's open step is then the kitchen's
# debris task, whose marker waits for the patio's last task: worldbuttons_kitchen.txt, with the
# café's and the patio's tasks recorded done, finds the marker shown and the task's card on the
# board's strip. With WINDOW the same runs in a window.
# Screenshots in RUN/shots.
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
$saves set "$run/data" Pebblefen.Scripts.Data.MergeGridState "$(tile 0,0,0 46 1)"
$saves set "$run/data" Pebblefen.Scripts.Data.ResearchState 'Completed+="00_Item1"'
activated() {  # activated: the task record's activated markers, one a line
  $saves show "$run/data" Pebblefen.Scripts.Data.TaskState |
    python3 -c 'import json,sys; print("\n".join(json.load(sys.stdin)["ActivatedTasks"]))'
}
cd "$run/shots"
CLEAN_LOG_KEEP="$run/game.log" "$clean_log" "${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" \
  --fixed-dt 0.0166 --seed 7 --script "$scripts/worldbuttons.txt"
activated | grep -qx SpeakWithOtter || { echo "Oki's talk did not activate SpeakWithOtter"; exit 1; }
grep -q "Completed Step: SpeakWithOtter" "$run/game.log" || { echo "the adventure's first step did not close"; exit 1; }
"$clean_log" "${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --seed 7 \
  --script "$scripts/worldbuttons_again.txt"
[ "$(activated | grep -cx WorldActivator-CafeSign)" = 1 ] || { echo "the café's sign is not recorded once"; exit 1; }
# The tap on Oki played his adventure step's knot, not his own talk again.
$saves show "$run/data" Pebblefen.Data.DialogState | python3 -c '
import json, sys
visits = json.loads(json.load(sys.stdin)["Story"])["visitCounts"]
sys.exit(0 if visits.get("OtterOrders02") == 1 and visits.get("OtterOrders01") == 1 else 1)' ||
  { echo "the tap on Oki did not play his adventure step once"; exit 1; }
# The story on to the kitchen: the café's and the patio's tasks and areas recorded done by hand
# (without the producers their completions hand out, hence the expected warnings).
done_tasks=()
for task in 01Cafe-002SweepFloor 01Cafe-003RepairWalls 01Cafe-014CleanBoxes 01Cafe-015PlaceTables \
  01Cafe-016PlacePlants 02CafePatio-001ClearDebris 02CafePatio-006PlaceTable; do
  done_tasks+=("CompletedTasksHash+=\"Cafe-Zone01-$task\"")
done
$saves set "$run/data" Pebblefen.Scripts.Data.TaskState "${done_tasks[@]}" \
  'CompletedAreas+="Cafe-Zone01-01Cafe_AreaName"' 'CompletedAreas+="Cafe-Zone01-02CafePatio_AreaName"'
CLEAN_LOG_EXPECTED='^\[warning\] Missing Producer ' "$clean_log" "${window[@]}" "$game" "${mode[@]}" \
  --data-dir "$run/data" --fixed-dt 0.0166 --seed 7 --script "$scripts/worldbuttons_kitchen.txt"
echo "worldbuttons: the herb bed's button showed at the completion after its research, Oki's button talked, the sign hung once, Oki played his step, the kitchen's card stood on the strip"
