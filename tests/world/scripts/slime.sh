#!/bin/bash
# slime.sh GAME CLEAN_LOG SCRIPTS SAVES RUN [WINDOW...]: the island's slime end to end in the game
# binary. A first start makes a data folder (consent, the hub island). slime.txt, the next start,
# shows the cloud cover fading off the island and then the slime under the boxes by the café;
# with the café's first tasks done and the boxes' items on the board, slime_clearing.txt completes
# the boxes' task from its marker (the boxes rise and fade, the slime goes), and slime_cleared.txt,
# the next start, finds the boxes gone and no slime under them. With WINDOW (e.g. xvfb-run -a -s "-screen 0 800x1100x24") the same runs in a window.
# Screenshots in RUN/data, under CLEAN_LOG.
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
cd "$run/shots"
"$clean_log" "${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --seed 7 --script "$scripts/slime.txt"
# The café's first three tasks done (so the boxes' task is up) and the boxes' items on the board.
done_task() { echo "CompletedTasksHash+=\"Cafe-Zone01-01Cafe-$1\""; }
$saves set "$run/data" Pebblefen.Scripts.Data.TaskState "$(done_task 001ClearDoor)" "$(done_task 002SweepFloor)" \
  "$(done_task 003RepairWalls)"
tile() { python3 "$saves_py" tile "$@"; }  # tile KEY TYPE LEVEL: a board record entry
$saves set "$run/data" Pebblefen.Scripts.Data.MergeGridState "$(tile 0,0,0 54 1)" "$(tile -1,0,0 46 2)"
# The producers the café's tasks paid are not on this hand-made board: the check at start says so.
CLEAN_LOG_EXPECTED='Missing Producer' \
  "$clean_log" "${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --seed 7 --script "$scripts/slime_clearing.txt"
done=$($saves show "$run/data" Pebblefen.Scripts.Data.TaskState | python3 -c 'import json,sys; print("Cafe-Zone01-01Cafe-014CleanBoxes" in json.load(sys.stdin).get("CompletedTasksHash", []))')
[ "$done" = True ] || { echo "the boxes' task is not recorded as completed"; exit 1; }
# The next start finds the boxes and their slime gone.
CLEAN_LOG_EXPECTED='Missing Producer' \
  "$clean_log" "${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --seed 7 --script "$scripts/slime_cleared.txt"
echo "slime: the boxes' slime shows until their task is done, and is gone with them after it"
