#!/bin/bash
# collection_book.sh GAME CLEAN_LOG SCRIPTS SAVES RUN [WINDOW]: the collection book end to end on a
# prepared data folder where a season of the current collection runs: the bottom bar's button
# opens the list, a set, the next set, the fortune shop and the prestige offer (collection_book.txt).
# Sunrise is complete, Harbour has three shards (one of them three times, one new), the collection
# is paid, so the prestige panel shows; the season ends in three days. WINDOW (any word) runs in a window under a virtual X server.
# Screenshots in RUN/data.
set -eu
game=$1 clean_log=$2 scripts=$3 saves="python3 $4" run=$5 window=${6:-}
rm -rf "$run"
mkdir -p "$run/server"
printf '{"values": {"IsPrestigeCollectionAvailable": true}}\n' >"$run/server/remote-config.json"
mode=(--headless)
launcher=()
if [ -n "$window" ]; then
  mode=()
  launcher=(xvfb-run -a -s "-screen 0 800x1100x24")
fi
"${launcher[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --server-dir "$run/server" --fixed-dt 0.0166 \
  --clock 1800000000 --script "$scripts/../../rewards/scripts/rewards_setup.txt" >"$run/setup.log" 2>&1 ||
  { cat "$run/setup.log"; exit 1; }
held='{'
for i in 0 1 2 3 4 5 6 7 8; do held="$held\"Sunrise_$i\":1,"; done
held="$held\"Harbour_0\":3,\"Harbour_4\":1,\"Harbour_7\":2,\"Lantern_1\":2}"
$saves set "$run/data" Pebblefen.Scripts.Data.CollectionState "CollectedShards=$held" \
  'UnseenShards=["Harbour_4"]' 'ActiveEventInstance="Memories01__book"' 'CollectedSetRewards=["Sunrise"]' \
  'CollectedCollectionRewards=["Memories01"]' 'IntroducedCollections=["Memories01__book"]' 'IntroDialogPlayed=true' \
  'EndDate=1800264000000'
CLEAN_LOG_KEEP="$run/collection_book.log" "$clean_log" "${launcher[@]}" "$game" "${mode[@]}" \
  --data-dir "$run/data" --server-dir "$run/server" --fixed-dt 0.0166 --clock continue \
  --script "$scripts/collection_book.txt"
for shot in book-list.png book-set.png book-set-next.png book-fortune-shop.png book-prestige.png; do
  [ -s "$run/data/$shot" ] || { echo "FAIL: no $shot"; exit 1; }
done
$saves show "$run/data" Pebblefen.Scripts.Data.CollectionState | python3 -c '
import json,sys
s=json.load(sys.stdin)
assert s.get("UnseenShards", []) == [], s.get("UnseenShards")'
echo "collection book: ok"
