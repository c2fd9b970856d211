#!/bin/bash
# catalogue.sh GAME CLEAN_LOG SCRIPTS RUN [WINDOW]: the debug menu's feature items in a developer's
# run. A first start on a fresh folder (consent, the island), then catalogue.txt with
# --debug-menu; then the saved player record holds every cosmetic the menu granted and the board
# the producer it spawned and the task's item it gave. WINDOW (any
# word) runs the game in a window under a virtual X server. Screenshots in RUN/data.
set -eu
game=$1 clean_log=$2 scripts=$3 run=$4 window=${5:-}
rm -rf "$run"
mkdir -p "$run"
mode=(--headless)
launcher=()
if [ -n "$window" ]; then
  mode=()
  launcher=(xvfb-run -a -s "-screen 0 800x1100x24")
fi
"$clean_log" "${launcher[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --clock 1800000000 \
  --script "$scripts/menu_first_start.txt"
"$clean_log" "${launcher[@]}" "$game" "${mode[@]}" --debug-menu --data-dir "$run/data" --fixed-dt 0.0166 \
  --clock continue --script "$scripts/catalogue.txt"
python3 "$scripts/../../rewards/scripts/saves.py" show "$run/data" Pebblefen.Data.PlayerState | python3 -c '
import json, sys
unlocked = json.load(sys.stdin).get("UnlockedCustomizations") or {}
if len(unlocked) < 2: sys.exit("Grant All Cosmetics left %d cosmetics unlocked" % len(unlocked))'
# The level-1 coffee producer (item type 44) the menu spawned is on the main board, and the coffee
# (46, level 1) the first task asks for.
python3 "$scripts/../../rewards/scripts/saves.py" show "$run/data" Pebblefen.Scripts.Data.MergeGridState | python3 -c '
import json, sys
tiles = [tile for _, tile in json.load(sys.stdin)["Grids"]["Inventory"]["MergeGrid"]]
if not any(t["Type"] == 44 and t["Level"] == 1 for t in tiles): sys.exit("no level-1 coffee producer on the board")
if not any(t["Type"] == 46 and t["Level"] == 1 for t in tiles): sys.exit("no level-1 coffee on the board")'
# The duel's force switch the menu flipped is stored in the key-value preferences.
python3 -c '
import json, sys
prefs = json.load(open(sys.argv[1]))
if "DuelEventForceEnabled" not in json.dumps(prefs): sys.exit("the duel force switch was not stored: %s" % prefs)' "$run/data/preferences.json"
