#!/bin/bash
# tile_events.sh GAME CLEAN_LOG SCRIPTS SAVES_PY RUN [WINDOW]: a tile event in the shipped game. On
# a fresh game whose remote settings name no trigger task and drop an event tile at every
# production, the blackout runs from the first start: each tap on the coffee producer makes a
# coffee and drops a stub candle (BlackoutProducerTileEvent, 6000) beside it. The saved board must
# then hold the candles at level 0. Screenshot candles.png in RUN/data.
set -eu
game=$1 clean_log=$2 scripts=$3 saves_py=$4 run=$5 window=${6:-}
rm -rf "$run"
mkdir -p "$run/server"
cp "$scripts/tile-events-config.json" "$run/server/remote-config.json"
mode=(--headless)
launcher=()
if [ -n "$window" ]; then
  mode=()
  launcher=(xvfb-run -a -s "-screen 0 800x1100x24")
fi
CLEAN_LOG_KEEP="$run/tile_events.log" "$clean_log" "${launcher[@]}" "$game" "${mode[@]}" \
  --data-dir "$run/data" --server-dir "$run/server" --fixed-dt 0.0166 --clock 1798761600 --seed 3 \
  --script "$scripts/tile_events.txt"
[ -s "$run/data/candles.png" ] || { echo "FAIL: no candles.png"; exit 1; }
python3 "$saves_py" show "$run/data" Pebblefen.Scripts.Data.MergeGridState >"$run/board.json"
python3 - "$run/board.json" <<'PY'
import json, sys
grids = json.load(open(sys.argv[1]))["Grids"]
tiles = grids["Inventory"]["MergeGrid"]
cells = tiles.items() if isinstance(tiles, dict) else tiles
candles = [(pos, t["Level"]) for pos, t in cells if t["Type"] == 6000]
if len(candles) != 2 or any(level != 0 for _, level in candles):
    print(f"tile events: expected two stub candles at level 0, found {candles}"); sys.exit(1)
print(f"tile events: the producer dropped stub candles at {', '.join(p for p, _ in candles)}")
PY
