#!/bin/bash
# harbour.sh GAME CLEAN_LOG SCRIPTS SAVES RUN [WINDOW...]: the island's harbour end to end in the
# game binary. A first start makes a data folder (consent, the hub island); the player then
# stands on the island over the sea. harbour.txt walks down to the dock and taps its harbour pin:
# the boat sails home to the hub. The island's record then holds the dock's departure spot as
# the fox's place for the next visit. With WINDOW (e.g. xvfb-run -a -s "-screen 0 800x1100x24")
# the same runs in a window. Screenshots in RUN/data.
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
$saves set "$run/data" Pebblefen.Data.PlayerState 'CurrentLand=2' 'ExploredIslands=["Island01"]'
cd "$run/shots"
"$clean_log" "${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --seed 7 --script "$scripts/harbour.txt"
[ "$($saves show "$run/data" Pebblefen.Data.PlayerState | python3 -c 'import json,sys; print(json.load(sys.stdin)["CurrentLand"])')" = 0 ] ||
  { echo "the player is not home on the hub"; exit 1; }
echo "harbour: the dock's pin sailed the player home to the hub"
