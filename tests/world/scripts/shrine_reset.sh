#!/bin/bash
# shrine_reset.sh GAME CLEAN_LOG SCRIPTS SAVES RUN [WINDOW...]: the settings popup's restart of
# unfinished shrine puzzles end to end in the game binary. A first start makes a data folder
# (consent, the hub island); the player then stands on the island over the sea. shrine_open.txt
# opens the shrine's puzzle board (saved as the game leaves). shrine_reset.txt opens the settings
# popup and taps the shrine puzzles' row: the board's saved state goes, the shrine's task stays
# open, and its board is laid out afresh when the shrine's pin is tapped again. With WINDOW
# (e.g. xvfb-run -a -s "-screen 0 800x1100x24") the same runs in a window. Screenshots in RUN/data.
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
grids() { $saves show "$run/data" Pebblefen.Scripts.Data.MergeGridState | python3 -c "import json,sys; r=json.load(sys.stdin); print($1)"; }
$saves set "$run/data" Pebblefen.Data.PlayerState 'CurrentLand=2' 'ExploredIslands=["Island01"]'
cd "$run/shots"
"$clean_log" "${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --seed 7 --script "$scripts/shrine_open.txt"
[ "$(grids '"PuzzleShrine-Island01" in r["Grids"]')" = True ] || { echo "the shrine's board was not laid out"; exit 1; }
CLEAN_LOG_KEEP="$run/game.log" "$clean_log" "${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" \
  --fixed-dt 0.0166 --seed 7 --script "$scripts/shrine_reset.txt"
grep -q "Clearing state for shrine grid PuzzleShrine-Island01" "$run/game.log" ||
  { echo "the settings row did not restart the shrine's board"; exit 1; }
[ "$(grids '"Inventory" in r["Grids"]')" = True ] || { echo "the main board went too"; exit 1; }
[ "$(grids 'r.get("CompletedGrids", []).count("PuzzleShrine-Island01")')" = 0 ] || { echo "the shrine counts as healed"; exit 1; }
echo "shrine_reset: the settings row restarted the unfinished shrine puzzle; the main board stayed"
