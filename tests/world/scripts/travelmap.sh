#!/bin/bash
# travelmap.sh GAME CLEAN_LOG SCRIPTS SAVES RUN [WINDOW...]: the travel map end to end in the game
# binary. A first start makes a data folder (consent, the hub island); travelmap_nomaps.txt opens
# the map without a map in hand (the row asks for one); the player is then given one map.
# travelmap.txt opens the map from the travel signpost, explores the island over the sea from its
# row, visits it from the row and comes home from the map's Home button; the records then hold the
# island explored once, no map, and the hub as the land. travelmap_cache.txt, with the island
# completed and a cache dealt to it, sees the cache's mark on its row. With WINDOW (e.g. xvfb-run -a -s
# "-screen 0 800x1100x24") the same runs in a window. Under CLEAN_LOG; screenshots in RUN/data.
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
player() {
  $saves show "$run/data" Pebblefen.Data.PlayerState | python3 -c "import json,sys; p=json.load(sys.stdin); print($1)"
}
cd "$run/shots"
"$clean_log" "${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --seed 7 --script "$scripts/travelmap_nomaps.txt"
$saves set "$run/data" Pebblefen.Data.PlayerState 'Currencies.Maps=1.0'
"$clean_log" "${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --seed 7 --script "$scripts/travelmap.txt"
[ "$(player 'p["ExploredIslands"]')" = "['Island01']" ] || { echo "explored: $(player 'p["ExploredIslands"]')"; exit 1; }
[ "$(player 'p["Currencies"].get("Maps", 0)')" = "0.0" ] || { echo "maps left: $(player 'p["Currencies"]')"; exit 1; }
[ "$(player 'p["CurrentLand"]')" = 0 ] || { echo "the player's land is $(player 'p["CurrentLand"]') after sailing home"; exit 1; }
# The island completed, with one cache per completed island: the map marks its row.
echo '{"values": {"ItemCachesMinCompletedIslands": 1}}' >"$run/data/backend/remote-config.json"
$saves set "$run/data" Pebblefen.Data.PlayerState 'CompletedIslands=["Island01"]'
"$clean_log" "${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --seed 7 --script "$scripts/travelmap_cache.txt"
echo "travelmap: without maps the row asks for them; the signpost opens the map, a row explores and visits the island, Home sails back; a completed island's cache shows on its row"
