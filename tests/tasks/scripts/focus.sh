#!/bin/bash
# focus.sh GAME CLEAN_LOG SCRIPTS SAVES RUN [WINDOW...]: task focus and the finder arrows end to
# end in the game binary. A first start makes a data folder (consent); the board then gets the
# Coffee the café's door asks, so the door is ready, and the Coffee Beans of Otter's first order;
# focus.txt pans away from the door, follows its arrow, presses Go for tasks (the task list's Go,
# "command go-task") in the normal mode and the debug modes, and moves the beans on the board. With WINDOW (e.g. xvfb-run -a -s
# "-screen 0 800x1100x24") the same runs in a window instead of headless. Screenshots in
# RUN/data/shots, under CLEAN_LOG.
set -eu
game=$1 clean_log=$2 scripts=$3 saves_py=$4 run=$5
shift 5
window=("$@")
mode=(--headless)
[ ${#window[@]} -gt 0 ] && mode=()
rm -rf "$run"
mkdir -p "$run"
world_scripts="$scripts/../../world/scripts"
"${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --script "$world_scripts/buildings_setup.txt" \
  >"$run/setup.log" 2>&1 || { cat "$run/setup.log"; exit 1; }
tile() { python3 "$saves_py" tile "$@"; }  # tile KEY TYPE LEVEL: a board record entry
python3 "$saves_py" set "$run/data" Pebblefen.Scripts.Data.MergeGridState "$(tile 0,0,0 46 1)" "$(tile 1,0,0 46 0)"
cd "$run"
"$clean_log" "${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --seed 7 --script "$scripts/focus.txt"
echo "focus: the door's arrow came out off screen and its tap focused the camera; Go focused, teleported and auto-completed; the beans sent a sparkle"
