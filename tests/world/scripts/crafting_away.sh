#!/bin/bash
# crafting_away.sh GAME CLEAN_LOG SCRIPTS SAVES RUN [WINDOW...]: the Blacksmith's coins, upgrade,
# rush and time away in the game binary. A first start makes a data folder (consent); the board
# then gets four Groceries and four Coffee (level 1 each), the wallet 100 coins, and the shed the
# magnifying glass among its available recipes (what a building-upgrade reward gives).
# crafting_away.txt unlocks the glass, upgrades the shed, queues three fishing rods and rushes the
# first; the game is killed with two rods queued. The next start is 90 seconds of the game's clock
# after the last second the kill left on record: the time away flows through the queue once (the
# first queued rod done and on the board, the second run for the rest), and a start after that
# credits nothing again. With WINDOW the same runs in a window. Screenshots in RUN/data.
set -eu
game=$1 clean_log=$2 scripts=$3 saves_py=$4 run=$5
shift 5
window=("$@")
mode=(--headless)
[ ${#window[@]} -gt 0 ] && mode=()
export TZ=UTC
rm -rf "$run"
mkdir -p "$run"
"${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --script "$scripts/buildings_setup.txt" \
  >"$run/setup.log" 2>&1 || { cat "$run/setup.log"; exit 1; }
saves="python3 $saves_py"
tile() { python3 "$saves_py" tile "$@"; }  # tile KEY TYPE LEVEL: a board record entry
$saves set "$run/data" Pebblefen.Scripts.Data.MergeGridState "$(tile 0,0,0 50 1)" "$(tile -4,0,0 50 1)" \
  "$(tile -3,0,0 50 1)" "$(tile -3,3,0 50 1)" "$(tile -1,0,0 46 1)" "$(tile -4,1,0 46 1)" "$(tile -2,1,0 46 1)" \
  "$(tile -3,2,0 46 1)"
$saves set "$run/data" Pebblefen.Data.PlayerState 'Currencies.Coins=100'
$saves set "$run/data" Pebblefen.Data.CraftingState \
  'CraftBuildingState.Blacksmith.AvailableRecipes=["BlacksmithRecipe_03-MagnifyingGlass"]'
count() {  # count TYPE LEVEL: unboxed tiles of that type and level on the main board record
  $saves show "$run/data" Pebblefen.Scripts.Data.MergeGridState |
    python3 -c "import json,sys; g=json.load(sys.stdin)['Grids']['Inventory']['MergeGrid']; print(sum(1 for k,t in g if t['Type']==$1 and t['Level']==$2 and not t['IsBoxed']))"
}
crafting() {  # crafting EXPR: a Python expression over the crafting record `d` and its queue `q`
  $saves show "$run/data" Pebblefen.Data.CraftingState |
    python3 -c "import json,sys; d=json.load(sys.stdin); q=d['CraftBuildingState']['Blacksmith']['ProductionQueue']; print($1)"
}
groceries=$(count 50 1) coffee=$(count 46 1)

# The first part runs until its last picture is on disk, then the game is killed.
cd "$run/data"
"${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --clock 1800000000 --seed 7 \
  --script "$scripts/crafting_away.txt" >"$run/away.log" 2>&1 &
for _ in $(seq 1 1200); do
  [ -s "$run/data/crafting-before-kill.png" ] && break
  if ! pgrep -f -- "--data-dir $run/data" >/dev/null; then
    cat "$run/away.log"
    echo "the first part ended before the kill"
    exit 1
  fi
  sleep 0.1
done
[ -s "$run/data/crafting-before-kill.png" ] || { cat "$run/away.log"; echo "no picture before the kill"; exit 1; }
pkill -9 -f -- "--data-dir $run/data" || true
wait || true
grep -q "automation: line" "$run/away.log" && { cat "$run/away.log"; exit 1; }

[ "$(count 40030 0)" = 1 ] || { echo "the rushed rod is not on the board once"; exit 1; }
[ "$(count 50 1)" = $((groceries - 4)) ] && [ "$(count 46 1)" = $((coffee - 4)) ] ||
  { echo "three rods and a rush did not take four Groceries and four Coffee"; exit 1; }
[ "$(crafting 'len(q)')" = 2 ] || { echo "not two rods queued at the kill"; exit 1; }
[ "$(crafting "'BlacksmithRecipe_03-MagnifyingGlass' in d['CraftBuildingState']['Blacksmith']['UnlockedRecipes']")" = True ] ||
  { echo "the glass is not unlocked"; exit 1; }
[ "$(crafting "d['CraftBuildingState']['Blacksmith']['Level']")" = 1 ] || { echo "the shed is not at level 1"; exit 1; }
coins=$($saves show "$run/data" Pebblefen.Data.PlayerState | python3 -c "import json,sys; print(int(json.load(sys.stdin)['Currencies']['Coins']))")
[ "$coins" = 50 ] || { echo "the unlock left $coins coins, not 50"; exit 1; }

# 90 seconds after the last second on record: the first queued rod (at most 60 s left) is done,
# the second has run for the rest.
first=$(crafting 'int(q[0]["TimeRemainingSeconds"])')
back=$(crafting 'd["LastOnline"] // 1000 + 90')
expected=$((60 - (90 - first)))
"$clean_log" "${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --clock "$back" --seed 7 \
  --script "$scripts/crafting_back.txt"
[ "$(count 40030 0)" = 2 ] || { echo "the rod finished while away is not on the board once"; exit 1; }
[ "$(crafting 'len(q)')" = 1 ] || { echo "the queue does not hold the one rod left"; exit 1; }
left=$(crafting 'int(q[0]["TimeRemainingSeconds"])')
# The run itself lasts a few seconds of game time after the credit.
[ "$left" -le "$expected" ] && [ "$left" -ge $((expected - 8)) ] ||
  { echo "the last rod has $left s left; the time away gives $expected s"; exit 1; }

# A start after that credits nothing again.
"$clean_log" "${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --clock continue --seed 7 \
  --script "$scripts/crafting_back.txt"
again=$(crafting 'int(q[0]["TimeRemainingSeconds"])')
[ "$(count 40030 0)" = 2 ] && [ "$again" -le "$left" ] && [ "$again" -ge $((left - 8)) ] ||
  { echo "the next start credited the time away again ($left s left before, $again s now)"; exit 1; }
echo "crafting: unlocked, upgraded, rushed; the time away flowed through the queue once"
