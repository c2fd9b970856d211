#!/bin/bash
# tile_events.sh GAME CLEAN_LOG SCRIPTS SAVES_PY RUN [WINDOW]: a tile event in the shipped game. On
# a fresh game whose remote settings name no trigger task and drop an event tile at every
# production, the blackout runs from the first start: each tap on the coffee producer makes a
# coffee and drops a stub candle (BlackoutProducerTileEvent, 6000) beside it. The saved board must
# then hold the candles at level 0. A bright bulb (its top level) is then put on the board and
# bulb.txt taps it: its 10 points reach the first milestone, and the milestone toast shows 10 of
# the second's 30. Screenshots candles.png and milestone-toast.png in RUN/data.
set -eu
game=$1 clean_log=$2 scripts=$3 saves_py=$4 run=$5 window=${6:-}
rm -rf "$run"
mkdir -p "$run/server"
cp "$scripts/tile-events-config.json" "$run/server/remote-config.json"
# The blackout's own tutorial was played before (tests/tutorial/scripts/event_tutorials.sh shows them).
bash "$scripts/../../tutorial/scripts/seen_event_tutorials.sh" "$saves_py" "$run/data"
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
tile() {  # x y type level
  echo "Grids.Inventory.MergeGrid+=[\"$1,$2,0\",{\"ActivatedBuffId\":\"\",\"BubbleSpawnTime\":-9223372036854775808,\"Hitpoints\":0,\"IsBoxed\":false,\"IsPermanent\":false,\"IsTrapped\":false,\"Level\":$4,\"MaxHitpoints\":0,\"ProducerState\":null,\"Seed\":0,\"SocialAvatarBackgroundId\":-1,\"SocialAvatarId\":-1,\"Tag\":\"Untagged\",\"Type\":$3}]"
}
python3 "$saves_py" set "$run/data" Pebblefen.Scripts.Data.MergeGridState "$(tile 1 -3 6000 3)"
(cd "$run" && CLEAN_LOG_KEEP="$run/bulb.log" "$clean_log" "${launcher[@]}" "$game" "${mode[@]}" \
  --data-dir "$run/data" --server-dir "$run/server" --fixed-dt 0.0166 --clock continue --seed 3 \
  --script "$scripts/bulb.txt")
[ -s "$run/data/milestone-toast.png" ] || { echo "FAIL: no milestone-toast.png"; exit 1; }
points=$(python3 "$saves_py" show "$run/data" TeskCore.SaveData.AchievementState | python3 -c 'import json,sys; print(json.load(sys.stdin)["AchievementStats"].get("ProducerTilePoints_Earned"))')
[ "$points" = 10 ] || { echo "FAIL: the bulb gave $points blackout points, not 10"; exit 1; }
echo "tile events: the bright bulb gave 10 blackout points"
