#!/bin/bash
# season.sh GAME CLEAN_LOG SCRIPTS SAVES RUN [WINDOW]: a collection season end to end. A first
# start makes the data folder (clock in 2027, where the shipped schedule runs Memories01__1); the
# café's first three tasks are done, the boxes' items are on the board and one card pack waits in
# the reward queue.
#   season_start.txt: the boxes' task (the trigger) is completed: the season is saved, the bottom
#     bar's button shows, "EventStart" is sent; the pack opens once into shards, each new one unseen.
#   season_set.txt: every Sunrise shard is held: the set's popup shows once the island does and
#     pays its 10 gems and 100 coins once (one delivered ledger row); the book opens after it.
#   season_end.txt: the record names an older instance and a second pack waits: the end popup
#     shows, the pack is deleted, "EventEnd" then "EventStart" of Memories01__1.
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
done_task() { echo "CompletedTasksHash+=\"Cafe-Zone01-01Cafe-$1\""; }
$saves set "$run/data" Pebblefen.Scripts.Data.TaskState "$(done_task 001ClearDoor)" "$(done_task 002SweepFloor)" \
  "$(done_task 003RepairWalls)"
tile() { $saves tile "$@"; }
pack='{"Type":70000,"Level":1,"SocialAvatarBackgroundId":-1,"SocialAvatarId":-1,"Seed":0,"Id":""}'
$saves set "$run/data" Pebblefen.Scripts.Data.MergeGridState "$(tile 0,0,0 54 1)" "$(tile -1,0,0 46 2)" \
  "Grids.Inventory.RewardQueue+=$pack"
play() {
  CLEAN_LOG_EXPECTED='Missing Producer' CLEAN_LOG_KEEP="$run/$1.log" "$clean_log" "${launcher[@]}" "$game" "${mode[@]}" \
    --data-dir "$run/data" --server-dir "$run/server" --fixed-dt 0.0166 --clock continue --seed 7 \
    --script "$scripts/$1.txt"
}
state() { $saves show "$run/data" Pebblefen.Scripts.Data.CollectionState; }
queue() { $saves show "$run/data" Pebblefen.Scripts.Data.MergeGridState; }

play season_start
state | python3 -c '
import json,sys
s=json.load(sys.stdin)
assert s.get("ActiveEventInstance") == "Memories01__1", s.get("ActiveEventInstance")
held=s.get("CollectedShards", {})
assert sum(held.values()) == 3, held
assert sorted(s.get("UnseenShards", [])) == sorted(k for k, v in held.items() if v > 0), s.get("UnseenShards")' ||
  fail "the season did not start or the pack did not open once"
grep -q '"EventStart".*Memories01__1' "$run/server/analytics-events.jsonl" || fail "no EventStart for Memories01__1"

# Sunrise finished: every shard of it held, the set not paid yet.
sunrise=(); for i in 0 1 2 3 4 5 6 7 8; do sunrise+=("CollectedShards.Sunrise_$i=1"); done
$saves set "$run/data" Pebblefen.Scripts.Data.CollectionState "${sunrise[@]}"
wallet() { $saves show "$run/data" Pebblefen.Data.PlayerState | python3 -c 'import json,sys; c=json.load(sys.stdin)["Currencies"]; print(int(c.get("Gems",0)), int(c.get("Coins",0)))'; }
read -r gems coins <<<"$(wallet)"
play season_set
read -r gems2 coins2 <<<"$(wallet)"
[ $((gems2 - gems)) = 10 ] && [ $((coins2 - coins)) = 100 ] ||
  fail "the set paid $((gems2 - gems)) gems and $((coins2 - coins)) coins, expected 10 and 100 once"
state | python3 -c '
import json,sys
s=json.load(sys.stdin)
assert s.get("CollectedSetRewards") == ["Sunrise"], s.get("CollectedSetRewards")
assert "Memories01" not in (s.get("CollectedCollectionRewards") or []), "the collection is not finished"' ||
  fail "the set was not marked paid"
$saves show "$run/data" Pebblefen.Scripts.Data.RewardLedgerState | python3 -c '
import json,sys
rows=[r for r in json.load(sys.stdin)["Rows"] if "collection:Memories01:set:Sunrise" in r["ClaimKeys"]]
assert len(rows) == 1 and rows[0]["DeliveredUtc"], rows' || fail "the set did not pay through one delivered ledger row"

# The schedule moves on: the saved instance is an older one, and a second pack waits.
$saves set "$run/data" Pebblefen.Scripts.Data.CollectionState 'ActiveEventInstance="Memories01__0"'
$saves set "$run/data" Pebblefen.Scripts.Data.MergeGridState "Grids.Inventory.RewardQueue+=$pack"
play season_end
state | python3 -c '
import json,sys
s=json.load(sys.stdin)
assert s.get("ActiveEventInstance") == "Memories01__1", s.get("ActiveEventInstance")' || fail "the next season did not start"
queue | python3 -c '
import json,sys
q=json.load(sys.stdin)["Grids"]["Inventory"]["RewardQueue"]
assert not [i for i in q if i["Type"] == 70000], q' || fail "the ended season kept its pack"
grep -q '"EventEnd".*Memories01__0' "$run/server/analytics-events.jsonl" || fail "no EventEnd for Memories01__0"
for shot in season-started.png season-pack.png season-set-revealed.png season-set-book.png season-end-popup.png \
  season-next.png; do
  [ -s "$run/data/$shot" ] || fail "no $shot"
done
echo "season: the trigger starts Memories01__1, a pack opens once into marked shards; a finished set pays once; a schedule change ends the old season (popup, pack gone) and starts the next"
