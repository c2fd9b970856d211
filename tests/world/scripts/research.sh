#!/bin/bash
# research.sh GAME CLEAN_LOG SCRIPTS SAVES RUN [WINDOW...]: the Library's research window end to end
# in the game binary. A first start makes a data folder (consent); the research record then
# holds the café tome (received from its task) and 8 research points. research.txt opens the
# window from the Library's button: the tome received first and picked, the garden tome locked
# below it, the café tome's two items (3 and 5 points) with their Research buttons. The first
# item researched completes with its sparkle (5 points left); the second then takes the last
# 5: the tome completes and its reward flies off. The records then hold both items researched,
# the tome completed once and no points left. research_older.txt then opens the older window as
# the debug menu does: empty without a tome, the gardener's costume applied from the café tome,
# the catalog, and the progress show, which researches nothing. With WINDOW (e.g. xvfb-run -a -s "-screen 0
# 800x1100x24") the same runs in a window. Screenshots in RUN/shots.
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
show() { $saves show "$run/data" Pebblefen.Scripts.Data.ResearchState | python3 -c "import json,sys; r=json.load(sys.stdin); print($1)"; }
$saves set "$run/data" Pebblefen.Scripts.Data.ResearchState 'ActiveTier="Tome00-CafeSecrets"' \
  'UnlockedTomes=["Tome00-CafeSecrets"]' 'ResearchBalance=8'
cd "$run/shots"
CLEAN_LOG_KEEP="$run/game.log" "$clean_log" "${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" \
  --fixed-dt 0.0166 --seed 7 --script "$scripts/research.txt"
[ "$(show 'sorted(r["Completed"])')" = "['00_Item1', '00_Item2']" ] || { echo "the café tome's items are not researched"; exit 1; }
[ "$(show 'r["CompletedTomes"].count("Tome00-CafeSecrets")')" = 1 ] || { echo "the café tome is not completed once"; exit 1; }
[ "$(show 'r["ResearchBalance"]')" = 0 ] || { echo "the research points were not spent"; exit 1; }
grep -q "00_Item2 was completed" "$run/game.log" || { echo "the second item's completion did not play"; exit 1; }
# The older window (the debug menu's research item): empty without a tome, the costume of a
# researched item applied, the catalog, the progress show.
"$clean_log" "${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --seed 7 \
  --script "$scripts/research_older.txt"
[ "$($saves show "$run/data" Pebblefen.Data.PlayerState | python3 -c 'import json,sys; print(json.load(sys.stdin)["ActiveCostume"])')" = Gardener ] ||
  { echo "the gardener's costume was not applied"; exit 1; }
[ "$(show 'r["Completed"].count("01_Item1")')" = 0 ] || { echo "the progress show researched an item"; exit 1; }
echo "research: the Library's window researched both café items; the tome completed and its reward flew"
