#!/bin/bash
# menu.sh GAME CLEAN_LOG SCRIPTS RUN [WINDOW]: the debug menu of a developer's run. A first start
# on a fresh folder (consent, the island), then menu.txt with --debug-menu. WINDOW (any word)
# runs the game in a window under a virtual X server. Then debug_order.txt on a fresh folder.
# Screenshots in RUN/data and RUN/order.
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
  --clock continue --script "$scripts/menu.txt"
# "Debug Order" on another fresh folder: after the two orders served, the saved active orders hold
# the debug order once (the first finished order added it, the second none).
"$clean_log" "${launcher[@]}" "$game" "${mode[@]}" --debug-menu --data-dir "$run/order" --fixed-dt 0.0166 \
  --clock 1800000000 --script "$scripts/debug_order.txt"
python3 "$scripts/../../rewards/scripts/saves.py" show "$run/order" Pebblefen.Scripts.Data.OrderState | python3 -c '
import json, sys
active = json.load(sys.stdin).get("ActiveOrders", {})
if "DebugOrder" not in active: sys.exit("no debug order among the active orders: %s" % list(active))'
