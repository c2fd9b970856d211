#!/bin/bash
# buildings.sh GAME CLEAN_LOG SCRIPTS SAVES RUN [WINDOW...]: the café's looks end to end in the
# game binary. A first start makes a data folder (consent); the board then gets what the café's
# first three tasks ask (a Coffee for the door, a cake for the floor, a better Coffee and milk
# for the walls). buildings.txt completes the door, the floor and
# the walls from their markers, with screenshots of the café damaged, with its door cleared and
# completed; the island's record holds each stage as it is reached. buildings_again.txt, the next
# start, shows the completed café. With WINDOW (e.g. xvfb-run -a -s "-screen 0 800x1100x24") the
# same runs in a window instead of headless. Screenshots in RUN/shots, under CLEAN_LOG.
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
$saves set "$run/data" Pebblefen.Scripts.Data.MergeGridState "$(tile 0,0,0 46 1)" "$(tile -1,0,0 48 1)" "$(tile -3,0,0 46 2)" "$(tile 0,1,0 50 1)"
stage() {  # stage: the café's saved stage, or "none"
  $saves show "$run/data" Pebblefen.Data.WorldState |
    python3 -c 'import json,sys; print(json.load(sys.stdin).get("BuildingStages", {}).get("GameHub/CafeFront", "none"))'
}
[ "$(stage)" = none ] || { echo "the café has a stage before its tasks: $(stage)"; exit 1; }
cd "$run/shots"
"$clean_log" "${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --seed 7 --script "$scripts/buildings.txt"
[ "$(stage)" = 5 ] || { echo "the café's saved stage is $(stage), not Completed (5)"; exit 1; }
"$clean_log" "${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --seed 7 --script "$scripts/buildings_again.txt"
[ "$(stage)" = 5 ] || { echo "the café's saved stage is $(stage) after the restart"; exit 1; }
echo "buildings: the café went Damage1 -> Damage2 -> Completed and stayed so after a restart"
