#!/bin/bash
# story.sh GAME CLEAN_LOG SCRIPTS SAVES RUN [WINDOW...]: the island's people and story end to end
# in the game binary. A first start makes a data folder (consent); the café's first area and the
# patio's clearing are then recorded as done, its two dialogs never seen. story.txt finds Diveva
# moved to the patio and the customers strolling, the unread-dialogs tab at "2 New" asking once
# and playing each dialog, a tap on Diveva starting her talk (never through the interface or
# mid-dialog), and both cutscenes advancing per tap and marking the intro done. With WINDOW (e.g.
# xvfb-run -a -s "-screen 0 800x1100x24") the same runs in a window instead of headless.
# Screenshots in RUN/shots, under CLEAN_LOG.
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
done_tasks=()
for t in 001ClearDoor 002SweepFloor 003RepairWalls 014CleanBoxes 015PlaceTables 016PlacePlants; do
  done_tasks+=("CompletedTasksHash+=\"Cafe-Zone01-01Cafe-$t\"")
done
$saves set "$run/data" Pebblefen.Scripts.Data.TaskState "${done_tasks[@]}" \
  'CompletedTasksHash+="Cafe-Zone01-02CafePatio-001ClearDebris"' 'CompletedAreas+="Cafe-Zone01-01Cafe_AreaName"'
cd "$run/shots"
export CLEAN_LOG_EXPECTED='^\[warning\] Missing Producer \((ProducerCoffee,1|ProducerBaking,0|ProducerGroceries,0|ProducerCacao,0)\)$'
"$clean_log" "${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --seed 7 --script "$scripts/story.txt"
python3 - "$saves_py" "$run/data" <<'PY'
import json, subprocess, sys
player = json.loads(subprocess.check_output(["python3", sys.argv[1], "show", sys.argv[2], "Pebblefen.Data.PlayerState"]))
tasks = json.loads(subprocess.check_output(["python3", sys.argv[1], "show", sys.argv[2], "Pebblefen.Scripts.Data.TaskState"]))
assert player.get("IsIntroCompleted") is True, "the cutscenes left the intro undone"
assert tasks.get("UnreadPrompt") is True, "the unread tab never asked"
PY
echo "story: Diveva stood where the story says, the customers strolled, the unread tab counted, asked once and played, a tap on Diveva talked, the cutscenes went per tap and the intro is done"
