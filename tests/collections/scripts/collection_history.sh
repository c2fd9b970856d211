#!/bin/bash
# collection_history.sh GAME CLEAN_LOG SCRIPTS SAVES RUN [WINDOW]: the collection history end to
# end, with the remote setting on. The record holds the past season Memories00: Meadow complete
# (its set reward claimed), two Orchard shards (one of them twice), nothing of the Cellar.
# collection_history.txt opens it from the settings view: the season's header, its sets listed
# (the first season opens by itself), a tap folds and lists them again; Orchard's panel shows its
# two pieces, Meadow's panel the finished art and the story replay; closed and opened again, the
# list asks the server once in all. Then, on a new start whose first call the backend fails
# (collection_history_retry.txt): the error, a retry that lists the seasons, and a tap on a set
# panel's backdrop closing it. WINDOW (any word) runs in a window under a virtual X server.
# Screenshots in RUN/data.
set -eu
game=$1 clean_log=$2 scripts=$3 saves="python3 $4" run=$5 window=${6:-}
rm -rf "$run"
mkdir -p "$run/server"
printf '{"values": {"IsCollectionHistoryEnabled": true}}\n' >"$run/server/remote-config.json"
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
for i in 0 1 2 3 4 5 6 7 8; do held="$held\"Meadow_$i\":1,"; done
held="$held\"Orchard_0\":1,\"Orchard_3\":2}"
$saves set "$run/data" Pebblefen.Scripts.Data.CollectionState "CollectedShards=$held" \
  'CollectedSetRewards=["Meadow"]' 'IntroDialogPlayed=true'
CLEAN_LOG_KEEP="$run/collection_history.log" "$clean_log" "${launcher[@]}" "$game" "${mode[@]}" \
  --data-dir "$run/data" --server-dir "$run/server" --fixed-dt 0.0166 --clock continue \
  --script "$scripts/collection_history.txt"
for shot in history-list.png history-folded.png history-orchard.png history-meadow.png history-story.png history-again.png; do
  [ -s "$run/data/$shot" ] || { echo "FAIL: no $shot"; exit 1; }
done
calls=$(grep -c '\[ServerFunction\] Call getCollectionHistory' "$run/collection_history.log" || true)
[ "$calls" = 1 ] || { echo "FAIL: getCollectionHistory was asked $calls times, not once"; exit 1; }
# Again on a new start whose first call fails: the error and its retry, then the backdrop.
mkdir -p "$run/data/backend"
echo '{"functions": {"getCollectionHistory": {"failure": "offline", "code": 14, "times": 1}}}' \
  >"$run/data/backend/config.json"
CLEAN_LOG_EXPECTED='^\[warning\] \[CollectionHistory\] getCollectionHistory failed: ' \
  CLEAN_LOG_KEEP="$run/collection_history_retry.log" "$clean_log" "${launcher[@]}" "$game" "${mode[@]}" \
  --data-dir "$run/data" --server-dir "$run/server" --fixed-dt 0.0166 --clock continue \
  --script "$scripts/collection_history_retry.txt"
rm "$run/data/backend/config.json"
for shot in history-error.png history-retried.png history-backdrop.png; do
  [ -s "$run/data/$shot" ] || { echo "FAIL: no $shot"; exit 1; }
done
failed=$(grep -c 'getCollectionHistory failed: ' "$run/collection_history_retry.log" || true)
[ "$failed" = 1 ] || { echo "FAIL: $failed failed history calls, not the one the setting fails"; exit 1; }
echo "collection history: ok"
