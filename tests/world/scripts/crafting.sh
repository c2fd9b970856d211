#!/bin/bash
# crafting.sh GAME CLEAN_LOG SCRIPTS SAVES RUN [WINDOW...]: the Blacksmith's crafting end to end in
# the game binary. A first start makes a data folder (consent); the board then gets a Groceries
# and a Coffee (level 1 each), what the fishing rod needs. crafting.txt opens the tool shed's
# window, crafts the rod, watches its row and HUD tab count down and finds the rod on the board;
# the board record then holds the rod and neither of the two items, and the crafting record an
# empty queue. With WINDOW the same runs in a window. Screenshots in RUN/shots.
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
$saves set "$run/data" Pebblefen.Scripts.Data.MergeGridState "$(tile 0,0,0 50 1)" "$(tile -1,0,0 46 1)"
count() {  # count TYPE LEVEL: tiles of that type and level on the main board record
  $saves show "$run/data" Pebblefen.Scripts.Data.MergeGridState |
    python3 -c "import json,sys; g=json.load(sys.stdin)['Grids']['Inventory']['MergeGrid']; print(sum(1 for k,t in g if t['Type']==$1 and t['Level']==$2))"
}
groceries=$(count 50 1) coffee=$(count 46 1)
cd "$run/shots"
"$clean_log" "${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --seed 7 --script "$scripts/crafting.txt"
[ "$(count 40030 0)" = 1 ] || { echo "the rod is not on the board once"; exit 1; }
[ "$(count 50 1)" = $((groceries - 1)) ] && [ "$(count 46 1)" = $((coffee - 1)) ] ||
  { echo "the rod did not take one Groceries and one Coffee"; exit 1; }
queue=$($saves show "$run/data" Pebblefen.Data.CraftingState | python3 -c "import json,sys; print(len(json.load(sys.stdin)['CraftBuildingState']['Blacksmith']['ProductionQueue']))")
[ "$queue" = 0 ] || { echo "the Blacksmith's queue still holds $queue jobs"; exit 1; }
echo "crafting: the rod was crafted from its two items and landed on the board once"
