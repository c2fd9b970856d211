#!/bin/bash
# area.sh GAME CLEAN_LOG SCRIPTS SAVES RUN [WINDOW...]: an area's last task end to end in the game
# binary. A first start makes a data folder (consent); the café's first five tasks are then
# recorded done and the board gets the Groceries and the Coffee the sixth asks; area.txt
# completes it: the celebration camera and the victory banner, the level-complete popup, and the
# area recorded once collected; area_again.txt starts again and sees no second celebration.
# With WINDOW (e.g. xvfb-run -a -s "-screen 0 800x1100x24") the same runs in a window. Screenshots
# in RUN/shots, under CLEAN_LOG.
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
tile() { $saves tile "$@"; }  # tile KEY TYPE LEVEL: a board record entry
$saves set "$run/data" Pebblefen.Scripts.Data.MergeGridState "$(tile 0,0,0 50 2)" "$(tile -1,0,0 46 3)"
done_tasks=()
for task in 001ClearDoor 002SweepFloor 003RepairWalls 014CleanBoxes 015PlaceTables; do
  done_tasks+=("CompletedTasksHash+=\"Cafe-Zone01-01Cafe-$task\"")
done
$saves set "$run/data" Pebblefen.Scripts.Data.TaskState "${done_tasks[@]}"
gems() { $saves show "$run/data" Pebblefen.Data.PlayerState | python3 -c 'import json,sys; print(int(json.load(sys.stdin)["Currencies"].get("Gems", 0)))'; }
areas() { $saves show "$run/data" Pebblefen.Scripts.Data.TaskState | python3 -c 'import json,sys; print(",".join(json.load(sys.stdin).get("CompletedAreas", [])))'; }
gems_before=$(gems)
cd "$run/shots"
# The café's tasks were recorded done by hand, without the producers their completions hand out.
export CLEAN_LOG_EXPECTED='^\[warning\] Missing Producer '
"$clean_log" "${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --seed 7 --script "$scripts/area.txt"
[ "$(areas)" = "Cafe-Zone01-01Cafe_AreaName" ] || { echo "area: the café is not recorded once: '$(areas)'"; exit 1; }
[ "$(gems)" -eq $((gems_before + 10)) ] || { echo "area: gems $(gems), not $gems_before + 10"; exit 1; }
"$clean_log" "${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --seed 7 --script "$scripts/area_again.txt"
[ "$(areas)" = "Cafe-Zone01-01Cafe_AreaName" ] || { echo "area: the restart changed the areas: '$(areas)'"; exit 1; }
[ "$(gems)" -eq $((gems_before + 10)) ] || { echo "area: the restart paid again: $(gems)"; exit 1; }
echo "area: the café's last task celebrated once with the level-complete popup, paid its 10 gems once and recorded the area"
