#!/bin/bash
# card_pack_event.sh GAME CLEAN_LOG SCRIPTS SAVES RUN [WINDOW]: the card-pack event end to end. A
# first start makes the data folder (clock in 2027: the shipped schedule runs Memories01__1 and
# CardPackEventData__1); the collections' and the event's trigger tasks are done and the season
# was introduced. card_pack_event.txt sees the event's window open by itself, then the card strip
# with its button. The record then names the instance (orders carry packs meanwhile).
# The tasks are done by the record alone, so the producers they paid are missing (logged).
# WINDOW (any word) runs in a window under a virtual X server. Screenshots in RUN/data.
set -eu
game=$1 clean_log=$2 scripts=$3 saves_py=$4 run=$5 window=${6:-}
saves="python3 $saves_py"
rm -rf "$run"
mkdir -p "$run/server"
mode=(--headless)
launcher=()
if [ -n "$window" ]; then
  mode=()
  launcher=(xvfb-run -a -s "-screen 0 800x1100x24")
fi
fail() { echo "FAIL: $*"; exit 1; }
"${launcher[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --server-dir "$run/server" --fixed-dt 0.0166 \
  --clock 1800000000 --script "$scripts/../../rewards/scripts/rewards_setup.txt" >"$run/setup.log" 2>&1 ||
  { cat "$run/setup.log"; exit 1; }
$saves set "$run/data" Pebblefen.Scripts.Data.TaskState \
  'CompletedTasksHash=["Cafe-Zone01-01Cafe-014CleanBoxes","Cafe-Zone01-01Cafe-016PlacePlants"]'
$saves set "$run/data" Pebblefen.Scripts.Data.CollectionState 'ActiveEventInstance="Memories01__1"' \
  'IntroducedCollections=["Memories01__1"]' 'IntroDialogPlayed=true'
CLEAN_LOG_EXPECTED="Missing Producer" CLEAN_LOG_KEEP="$run/card_pack_event.log" "$clean_log" "${launcher[@]}" "$game" "${mode[@]}" \
  --data-dir "$run/data" --server-dir "$run/server" --fixed-dt 0.0166 --clock continue --seed 7 \
  --script "$scripts/card_pack_event.txt"
$saves show "$run/data" Pebblefen.Scripts.Data.CardPackEventState | python3 -c '
import json,sys
s=json.load(sys.stdin)
assert s.get("ActiveEventInstance") == "CardPackEventData__1", s' || fail "the event is not recorded"
grep -q '"EventStart".*CardPackEventData__1' "$run/server/analytics-events.jsonl" || fail "no EventStart for the event"
for shot in card-pack-event.png card-pack-event-strip.png; do
  [ -s "$run/data/$shot" ] || fail "no $shot"
done
echo "card-pack event: its window opens once the season is introduced, its record names the instance"
