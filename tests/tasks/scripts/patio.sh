#!/bin/bash
# patio.sh GAME CLEAN_LOG SCRIPTS SAVES RUN [WINDOW...]: the patio's clearing end to end in the game
# binary. A first start makes a data folder (consent); the café's first area is then recorded as
# done and the board gets the Coffee and the Sandwich the patio task asks (not the producers the first area
# gave: the game warns that they are missing). patio.txt completes the
# task from its window: Diveva's line before the sweep, the debris swept away and the furniture
# growing in, her line after it, then the old heap hidden before the parasol shows. A second start
# (patio_again.txt) finds the patio clean at once: no dialog, no animation. With WINDOW (e.g.
# xvfb-run -a -s "-screen 0 800x1100x24") the same runs in a window instead of headless.
# Screenshots in RUN/data, under CLEAN_LOG.
set -eu
game=$1 clean_log=$2 scripts=$3 saves_py=$4 run=$5
shift 5
window=("$@")
mode=(--headless)
[ ${#window[@]} -gt 0 ] && mode=()
rm -rf "$run"
mkdir -p "$run/shots"
world_scripts="$scripts/../../world/scripts"
"${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --script "$world_scripts/buildings_setup.txt" \
  >"$run/setup.log" 2>&1 || { cat "$run/setup.log"; exit 1; }
saves="python3 $saves_py"
tile() { python3 "$saves_py" tile "$@"; }  # tile KEY TYPE LEVEL: a board record entry
done_tasks=()
for t in 001ClearDoor 002SweepFloor 003RepairWalls 014CleanBoxes 015PlaceTables 016PlacePlants; do
  done_tasks+=("CompletedTasksHash+=\"Cafe-Zone01-01Cafe-$t\"")
done
$saves set "$run/data" Pebblefen.Scripts.Data.TaskState "${done_tasks[@]}" 'CompletedAreas+="Cafe-Zone01-01Cafe_AreaName"'
$saves set "$run/data" Pebblefen.Scripts.Data.MergeGridState "$(tile 0,0,0 46 3)" "$(tile 1,0,0 51 1)"
cd "$run/shots"
export CLEAN_LOG_EXPECTED='^\[warning\] Missing Producer \((ProducerCoffee,1|ProducerBaking,0|ProducerGroceries,0)\)$'
"$clean_log" "${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --seed 7 --script "$scripts/patio.txt"
"$clean_log" "${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --seed 7 --script "$scripts/patio_again.txt"
echo "patio: the dialogs played around the sweep, the heap went before the parasol showed, and the next start found it all in place"
