#!/bin/bash
# spawners.sh GAME CLEAN_LOG SCRIPTS SAVES RUN [WINDOW...]: the island's small living things end to
# end in the game binary. A first start makes a data folder (consent); the player is then given the
# Blacksmith's butterfly net. spawners.txt waits for the butterfly and the seed pod to appear off
# camera on their spots, walks the fox down the island (the butterfly flees the running fox and
# comes back once it stands still), catches the butterfly with the net and picks a seed. The board
# then holds the caught butterfly and the seed. With WINDOW the same runs in a window. Screenshots in
# RUN/shots.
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
$saves set "$run/data" Pebblefen.Data.CraftingState \
  'CraftBuildingState.Blacksmith.AvailableRecipes=["BlacksmithRecipe_02-ButterflyNet"]'
count() {  # count TYPE: tiles of that type on the main board record
  $saves show "$run/data" Pebblefen.Scripts.Data.MergeGridState |
    python3 -c "import json,sys; g=json.load(sys.stdin)['Grids']['Inventory']['MergeGrid']; print(sum(1 for k,t in g if t['Type']==$1))"
}
butterflies=$(count 18) seeds=$(count 19)
cd "$run/shots"
CLEAN_LOG_KEEP="$run/game.log" "$clean_log" "${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" \
  --fixed-dt 0.0166 --seed 7 --script "$scripts/spawners.txt"
cp "$run/data"/spawners-*.png "$run/shots/"
[ $(($(count 18) - butterflies)) = 1 ] || { echo "no butterfly caught onto the board"; exit 1; }
[ $(($(count 19) - seeds)) = 1 ] || { echo "no seed picked onto the board"; exit 1; }
# The item cache: with one cache per completed island (a lower remote setting than the game's
# three) and the hub completed, the locator deals the hub a cache, which its spawner places on a
# reachable spot and stores; a restart puts it back on the same cell.
echo '{"values": {"ItemCachesMinCompletedIslands": 1}}' >"$run/data/backend/remote-config.json"
$saves set "$run/data" Pebblefen.Data.PlayerState 'CompletedIslands=["GameHub"]'
cache() { $saves show "$run/data" Pebblefen.Scripts.Data.ItemCacheState | python3 -c "import json,sys; print(json.load(sys.stdin)['Positions'])"; }
for pass in 1 2; do
  CLEAN_LOG_KEEP="$run/cache$pass.log" "$clean_log" "${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" \
    --fixed-dt 0.0166 --seed 7 --script "$scripts/spawners_cache.txt"
  cp "$run/data/spawners-cache.png" "$run/shots/spawners-cache$pass.png"
  eval "cell$pass=\"\$(cache)\""
done
case "$cell1" in *GameHub*) ;; *) echo "no cache dealt to the hub: $cell1"; exit 1 ;; esac
case "$cell1" in *"'x': 0, 'y': 0"*) echo "the hub's cache has no cell: $cell1"; exit 1 ;; esac
[ "$cell1" = "$cell2" ] || { echo "the cache moved across the restart: $cell1 then $cell2"; exit 1; }
echo "spawners: a butterfly and a seed pod appeared off camera; the butterfly fled the running fox, was caught with the net; a seed picked; the hub's cache kept its cell ($cell1) across a restart"
