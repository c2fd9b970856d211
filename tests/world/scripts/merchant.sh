#!/bin/bash
# merchant.sh GAME CLEAN_LOG SCRIPTS SAVES RUN [WINDOW...]: Oki's merchant end to end in the game
# binary. A first start makes a data folder (consent). While the adventure runs (no order-set
# step in it) the window says an island must be healed first (merchant_waiting.txt). Then the
# player is past the adventure and can make coffee, with coffees on the board: merchant.txt opens
# the window on a fresh set of six coffee orders with its stamps and prize, serves the merchant's
# first card from the strip and finds the window one order shorter; the crafting record holds the
# one filled order and the coins its gold. Last, a set completed five minutes ago: the window
# counts down to the next one (merchant_countdown.txt). With WINDOW the same runs in a window.
# Screenshots in RUN/shots.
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
tile() { python3 "$saves_py" tile "$@"; }
crafting() { $saves show "$run/data" Pebblefen.Data.CraftingState | python3 -c "import json,sys; d=json.load(sys.stdin); print($1)"; }
cd "$run/shots"
"$clean_log" "${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --seed 7 \
  --script "$scripts/merchant_waiting.txt"
[ "$(crafting "d['OrderSetRefreshing']")" = True ] || { echo "the merchant offered a set during the adventure"; exit 1; }

$saves set "$run/data" Pebblefen.Scripts.Adventures.AdventureState 'ActiveAdventureId=""' \
  'CompletedAdventures=["Adventure01-ShrineIsland"]'
$saves set "$run/data" Pebblefen.Data.CraftingState 'AvailableResources=[46]'
$saves set "$run/data" Pebblefen.Scripts.Data.MergeGridState "$(tile 0,0,0 46 0)" "$(tile -1,0,0 46 1)" \
  "$(tile 1,0,0 46 1)" "$(tile 0,1,0 46 2)" "$(tile -3,0,0 46 2)"
"$clean_log" "${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --seed 7 \
  --script "$scripts/merchant.txt"
[ "$(crafting "len(d['ActiveDynamicOrders'])")" = 6 ] || { echo "the set does not hold six orders"; exit 1; }
[ "$(crafting "sum(len(v) for v in (d['FilledOrders'] or {}).values())")" = 1 ] ||
  { echo "not exactly one merchant order was recorded filled"; exit 1; }
coins=$($saves show "$run/data" Pebblefen.Data.PlayerState | python3 -c "import json,sys; print(int(json.load(sys.stdin)['Currencies']['Coins']))")
[ "$coins" -gt 0 ] || { echo "the served merchant order paid nothing"; exit 1; }

# Five of the six recorded filled: serving the last completes the set, whose prize is claimed
# once under the set's key, and the merchant waits again.
$saves set "$run/data" Pebblefen.Data.CraftingState \
  "FilledOrders={\"0\": $(crafting "__import__('json').dumps(['0-%d-%s' % (i, n) for i, n in enumerate(d['ActiveDynamicOrders']) if i > 0])")}"
# The coffees of the first serve back in their cells.
template=$(tile 0,0,0 46 0)
grid=$($saves show "$run/data" Pebblefen.Scripts.Data.MergeGridState | python3 -c "
import json, sys
tile = json.loads(sys.argv[1].split('+=', 1)[1])[1]
cells = {'0,0,0': 0, '-1,0,0': 1, '1,0,0': 1, '0,1,0': 2, '-3,0,0': 2}
g = json.load(sys.stdin)['Grids']['Inventory']['MergeGrid']
kept = [e for e in g if e[0] not in cells] + [[k, dict(tile, Level=v)] for k, v in cells.items()]
print(json.dumps(kept))" "$template")
$saves set "$run/data" Pebblefen.Scripts.Data.MergeGridState "Grids.Inventory.MergeGrid=$grid"
"$clean_log" "${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --seed 7 \
  --script "$scripts/merchant_last.txt"
[ "$(crafting "d['CompletedOrderSets']")" = 1 ] && [ "$(crafting "d['OrderSetRefreshing']")" = True ] ||
  { echo "the set's last fill did not complete the set"; exit 1; }
$saves show "$run/data" Pebblefen.Scripts.Data.RewardLedgerState | grep -q '"merchant:set:0"' ||
  { echo "the set's prize was not claimed under its key"; exit 1; }

# A set completed five minutes ago: the next comes in fifteen minutes.
now_ms=$(($(date +%s) * 1000))
$saves set "$run/data" Pebblefen.Data.CraftingState 'OrderSetRefreshing=true' 'TriggerRefresh=false' \
  'CompletedOrderSets=1' "OrderSetRefreshStartTime=$((now_ms - 300000))"
"$clean_log" "${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --seed 7 \
  --script "$scripts/merchant_countdown.txt"
[ "$(crafting "d['OrderSetRefreshing']")" = True ] || { echo "the wait ended early"; exit 1; }
echo "merchant: the window waited, showed a set of six, one card was served and paid once, then it counted down"
