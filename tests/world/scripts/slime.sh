#!/bin/bash
# slime.sh GAME CLEAN_LOG SCRIPTS SAVES RUN [WINDOW...]: the island's slime end to end in the game
# binary. A first start makes a data folder (consent, the hub island). slime.txt, the next start,
# shows the cloud cover fading off the island and then the slime under the boxes by the café;
# with the boxes' task recorded as completed, slime_cleared.txt finds the boxes gone and no slime
# under them. With WINDOW (e.g. xvfb-run -a -s "-screen 0 800x1100x24") the same runs in a window.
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
done_task() { echo "CompletedTasksHash+=\"Cafe-Zone01-01Cafe-$1\""; }
$saves set "$run/data" Pebblefen.Scripts.Data.TaskState "$(done_task 001ClearDoor)" "$(done_task 002SweepFloor)" \
  "$(done_task 003RepairWalls)" "$(done_task 014CleanBoxes)"
# The producers those tasks paid are not on this hand-made board: the check at start says so.
CLEAN_LOG_EXPECTED='Missing Producer' \
  "$clean_log" "${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --seed 7 --script "$scripts/slime_cleared.txt"
echo "slime: the boxes' slime shows until their task is done, and is gone with them after it"
