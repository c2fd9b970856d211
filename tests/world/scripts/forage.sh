#!/bin/bash
# forage.sh GAME CLEAN_LOG SCRIPTS SAVES RUN [WINDOW...]: the garden's rose bush end to end in the
# game binary. A first start makes a data folder (consent); the island record then holds the
# garden open. forage.txt picks three roses (each thrown to the lower left as it lands on the
# board), finds the bush empty, takes the free rush and picks a fourth. The records then hold four
# more seedlings on the board, four energy less, the bush's count at four (one a pick) with its
# supply down, one free refresh used and the bush's producer discovered. With WINDOW the same runs
# in a window. Screenshots in RUN/shots.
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
$saves set "$run/data" Pebblefen.Data.WorldState 'UnlockedZones+="Zone01-Garden"'
field() {  # field RECORD PYTHON-EXPRESSION-OVER-d
  $saves show "$run/data" "$1" | python3 -c "import json,sys; d=json.load(sys.stdin); print($2)"
}
seedlings() {
  field Pebblefen.Scripts.Data.MergeGridState \
    "sum(1 for k, t in d['Grids']['Inventory']['MergeGrid'] if t['Type'] == 35 and t['Level'] == 0)"
}
energy() { field Pebblefen.Data.PlayerState "int(d['Currencies']['Energy'])"; }
before=$(seedlings)
energy_before=$(energy)
cd "$run/shots"
CLEAN_LOG_KEEP="$run/game.log" "$clean_log" "${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" \
  --fixed-dt 0.0166 --seed 7 --script "$scripts/forage.txt"
cp "$run/data"/forage-*.png "$run/shots/"
after=$(seedlings)
[ $((after - before)) = 4 ] || { echo "the board holds $before then $after seedlings, not four more"; exit 1; }
energy_after=$(energy)
[ $((energy_before - energy_after)) -ge 4 ] || { echo "energy $energy_before then $energy_after: four picks not paid"; exit 1; }
bush='d["ForagePoints"]["3b7c2e91-8d4f-4a6b-9e15-7f2a0c4d8b63"]'
[ "$(field Pebblefen.Data.WorldState "$bush['ForageCount']")" = 4 ] || { echo "the bush's count is not four"; exit 1; }
[ "$(field Pebblefen.Data.WorldState "$bush['Supply']")" = 0 ] || { echo "the bush's supply is not down to 0"; exit 1; }
[ "$(field Pebblefen.Data.PlayerState "d['FreeProducerRefreshesUsed']")" = 1 ] || { echo "no free refresh counted"; exit 1; }
[ "$(field Pebblefen.Data.PlayerState "1029 in d['DiscoveredProducers']")" = True ] ||
  { echo "the bush's producer is not discovered"; exit 1; }
echo "forage: four roses picked onto the board for four energy, the empty bush rushed once for free"
