#!/bin/bash
# race_event.sh GAME CLEAN_LOG SCRIPTS SAVES_PY RUN [WRAPPER...]: the competitive group race in the
# running game, headless (with WRAPPER, xvfb-run …, in a window), at a fixed clock two minutes
# before the end of a run of "PvpCommunityEventDefault". The folder starts with the event's
# trigger task done and 3000 ribbons saved for that run (ahead of every simulated racer; three personal tiers claimed, the last one reached).
# race_event.txt opens the race window from the strip button (the player among the backend's
# simulated racers), claims the first personal tier in the track window, then lets the run end:
# the end window shows the final standings and the place's prizes, which its button collects.
# Afterwards the ledger holds the rank claim once and the next personal tier is 1.
# Screenshots in RUN/data.
set -eu
game=$1 clean_log=$2 scripts=$3 saves_py=$4 run=$5
shift 5
wrapper=("$@")
video=(--headless)
if [[ ${#wrapper[@]} -gt 0 ]]; then video=(); fi
rm -rf "$run"
mkdir -p "$run/data/backend"
saves="python3 $saves_py"
instance="PvpCommunityEventDefault__w55"  # the run of 2027-01-14 .. 2027-01-21
printf '{"values": {"CommunityEventTrigger": "%s"}}\n' "Cafe-Zone01-01Cafe-001ClearDoor" \
  >"$run/data/backend/remote-config.json"
"${wrapper[@]}" "$game" "${video[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --clock 1800489480 \
  --script "$scripts/../../events/scripts/events_setup.txt" >"$run/setup.log" 2>&1 || { cat "$run/setup.log"; exit 1; }
$saves set "$run/data" Pebblefen.Scripts.Data.TaskState \
  'CompletedTasksHash=["Cafe-Zone01-01Cafe-001ClearDoor"]'
$saves set "$run/data" Pebblefen.Scripts.Data.OrderState 'IsSocialOrdersAvailable=true'
$saves set "$run/data" Pebblefen.Scripts.Data.PvpCommunityEventState \
  "ActiveEventInstance=\"$instance\"" \
  "ActiveEvents={\"$instance\": {\"GroupId\": null, \"Score\": 3000, \"NextPersonalRewardIndex\": 3}}"
bash "$scripts/../../tutorial/scripts/seen_event_tutorials.sh" "$saves_py" "$run/data"
(cd "$run" && CLEAN_LOG_KEEP="$run/race_event.log" "${wrapper[@]}" "$clean_log" "$game" "${video[@]}" \
  --data-dir "$run/data" --fixed-dt 0.0166 --clock continue --seed 7 --script "$scripts/race_event.txt")
for shot in race-strip.png race-window.png race-track.png race-end.png race-sticky.png race-claiming.png; do
  [ -s "$run/data/$shot" ] || { echo "FAIL: no $shot"; exit 1; }
done
$saves show "$run/data" Pebblefen.Scripts.Data.PvpCommunityEventState >"$run/race.json"
$saves show "$run/data" Pebblefen.Scripts.Data.RewardLedgerState >"$run/ledger.json"
python3 - "$run/race.json" "$run/ledger.json" "$instance" <<'PY'
import json, sys
race = json.load(open(sys.argv[1]))
ledger = open(sys.argv[2]).read()
instance = sys.argv[3]
entry = race["ActiveEvents"][instance]
assert entry["NextPersonalRewardIndex"] == 4, entry
assert entry.get("GroupId"), entry
assert ledger.count(f"{instance}:rank") == 1, "the rank was not claimed exactly once"
assert ledger.count(f"{instance}:personal:3") == 1, "the last tier was not claimed exactly once"
print(f"race: the last tier and the rank of {instance} claimed once, in group {entry['GroupId']}")
PY
