#!/bin/bash
# travellist.sh GAME CLEAN_LOG SCRIPTS SAVES RUN [WINDOW...]: the older island list end to end in
# the game binary. A first start makes a data folder (consent, the hub island); the player is given
# one map. travellist.txt opens the list with the script command "travel-list" (no button opens
# it), explores the island over the sea from its row, opens the list again (the row now offers
# Visit) and visits it: the list hides and the island loads. The records then hold the island
# explored once, no map, and the island as the land. With WINDOW (e.g. xvfb-run -a -s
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
$saves set "$run/data" Pebblefen.Data.PlayerState 'Currencies.Maps=1.0'
cd "$run/shots"
"$clean_log" "${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --seed 7 --script "$scripts/travellist.txt"
[ "$(player 'p["ExploredIslands"]')" = "['Island01']" ] || { echo "explored: $(player 'p["ExploredIslands"]')"; exit 1; }
[ "$(player 'p["Currencies"].get("Maps", 0)')" = "0.0" ] || { echo "maps left: $(player 'p["Currencies"]')"; exit 1; }
[ "$(player 'p["CurrentLand"]')" != 0 ] || { echo "the player is still on the hub after visiting from the list"; exit 1; }
echo "travellist: the script opens the older list; a row explores the island, the list opened again visits it and hides"
