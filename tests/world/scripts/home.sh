#!/bin/bash
# home.sh GAME CLEAN_LOG SCRIPTS SAVES RUN [WINDOW...]: the player's home (land 1) end to end in
# the game binary. A first start makes a data folder (consent, the hub island); the player's
# record is then set on land 1. home.txt, the next start, loads the home's room instead of the
# hub: the fox stands just inside the door and walks the floor by the stick, stopping at the
# furniture; the record still names land 1 afterwards. With WINDOW (e.g. xvfb-run -a -s
# "-screen 0 800x1100x24") the same runs in a window. Screenshots in RUN/shots, under CLEAN_LOG.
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
land() {
  $saves show "$run/data" Pebblefen.Data.PlayerState | python3 -c 'import json,sys; print(json.load(sys.stdin).get("CurrentLand", 0))'
}
[ "$(land)" = 0 ] || { echo "a first start ended on land $(land), not the hub"; exit 1; }
$saves set "$run/data" Pebblefen.Data.PlayerState 'CurrentLand=1'
cd "$run/shots"
"$clean_log" "${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --seed 7 --script "$scripts/home.txt"
[ "$(land)" = 1 ] || { echo "the player's land is $(land) after a visit home"; exit 1; }
echo "home: land 1 loads the player's room, and the player stays there"
