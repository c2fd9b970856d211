#!/bin/bash
# shrine.sh GAME CLEAN_LOG SCRIPTS SAVES RUN [WINDOW...]: the shrine's road end to end in the game
# binary. A first start makes a data folder (consent, the hub island); the player then stands on
# the island over the sea. shrine_open.txt finds the shrine slimed and lit, opens its puzzle board
# (laid out from its configuration) and leaves; the solved tile is then put on that board.
# shrine.txt opens the board again: the tile flies off into the goal, the healed overlay shows,
# Continue closes the board, the shrine heals, the island's reward popup pays and the island is
# complete (the player sails home). The records then hold the task done, the shrine's board gone
# and marked completed once, and the island completed once. With WINDOW
# (e.g. xvfb-run -a -s "-screen 0 800x1100x24") the same runs in a window. Screenshots in
# RUN/data, under CLEAN_LOG.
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
show() { $saves show "$run/data" "$1" | python3 -c "import json,sys; r=json.load(sys.stdin); print($2)"; }
$saves set "$run/data" Pebblefen.Data.PlayerState 'CurrentLand=2' 'ExploredIslands=["Island01"]'
cd "$run/shots"
"$clean_log" "${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --seed 7 --script "$scripts/shrine_open.txt"
[ "$(show Pebblefen.Scripts.Data.MergeGridState '"PuzzleShrine-Island01" in r["Grids"]')" = True ] ||
  { echo "the shrine's board was not laid out"; exit 1; }
# The shrine's puzzle solved: its top tile on a free cell of its board.
tile=$(python3 "$saves_py" tile -4,1,0 32 4 | sed 's/^Grids\.Inventory\./Grids.PuzzleShrine-Island01./')
$saves set "$run/data" Pebblefen.Scripts.Data.MergeGridState "$tile"
"$clean_log" "${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --seed 7 --script "$scripts/shrine.txt"
[ "$(show Pebblefen.Scripts.Data.TaskState '"ShrineTask-Island01" in r.get("CompletedTasksHash", [])')" = True ] ||
  { echo "the shrine's task is not recorded"; exit 1; }
[ "$(show Pebblefen.Scripts.Data.MergeGridState '"PuzzleShrine-Island01" in r["Grids"]')" = False ] ||
  { echo "the shrine's board is still saved"; exit 1; }
[ "$(show Pebblefen.Scripts.Data.MergeGridState 'r["CompletedGrids"].count("PuzzleShrine-Island01")')" = 1 ] ||
  { echo "the shrine's board is not marked completed once"; exit 1; }
[ "$(show Pebblefen.Data.PlayerState 'r["CompletedIslands"].count("Island01")')" = 1 ] ||
  { echo "the island is not completed once"; exit 1; }
echo "shrine: the solved board flies its tile into the goal, the shrine heals, the island completes; the board is gone"
