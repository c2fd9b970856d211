#!/bin/bash
# duel_event.sh GAME CLEAN_LOG SCRIPTS SAVES_PY RUN [WRAPPER...]: the duel in the running game,
# headless (with WRAPPER, xvfb-run …, in a window), at a fixed clock in a run of
# "DuelEventDefault". The folder starts with the trigger task done and the social gate open.
# duel_event.txt opens the duel's start window from the strip button (its time left), starts the
# first duel and watches the matchmaking window search, reveal and close by itself. Afterwards the
# duel record holds the instance and the first attempt. Screenshots in RUN/data.
set -eu
game=$1 clean_log=$2 scripts=$3 saves_py=$4 run=$5
shift 5
wrapper=("$@")
video=(--headless)
if [[ ${#wrapper[@]} -gt 0 ]]; then video=(); fi
rm -rf "$run"
mkdir -p "$run/data/backend"
saves="python3 $saves_py"
instance="DuelEventDefault__55"  # the run of 2027-01-14 .. 2027-01-21
printf '{"values": {"CommunityEventTrigger": "%s"}}\n' "Cafe-Zone01-01Cafe-001ClearDoor" \
  >"$run/data/backend/remote-config.json"
"${wrapper[@]}" "$game" "${video[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --clock 1800400000 \
  --script "$scripts/../../events/scripts/events_setup.txt" >"$run/setup.log" 2>&1 || { cat "$run/setup.log"; exit 1; }
$saves set "$run/data" Pebblefen.Scripts.Data.TaskState \
  'CompletedTasksHash=["Cafe-Zone01-01Cafe-001ClearDoor"]'
$saves set "$run/data" Pebblefen.Scripts.Data.OrderState 'IsSocialOrdersAvailable=true'
bash "$scripts/../../tutorial/scripts/seen_event_tutorials.sh" "$saves_py" "$run/data"
(cd "$run" && CLEAN_LOG_KEEP="$run/duel_event.log" "${wrapper[@]}" "$clean_log" "$game" "${video[@]}" \
  --data-dir "$run/data" --fixed-dt 0.0166 --clock continue --seed 7 --script "$scripts/duel_event.txt")
for shot in duel-strip.png duel-start.png duel-matchmaking.png; do
  [ -s "$run/data/$shot" ] || { echo "FAIL: no $shot"; exit 1; }
done
$saves show "$run/data" Pebblefen.Scripts.Data.DuelEventState >"$run/duel.json"
python3 - "$run/duel.json" "$instance" <<'PY'
import json, sys
duel = json.load(open(sys.argv[1]))
assert duel["ActiveEventInstance"] == sys.argv[2], duel
assert duel["Attempt"] == 1, duel
# The backend paired the player for round 1 with its goal from the backend's own list.
match = duel["Duel"]
assert match and match["attempt"] == 1 and match["round"] == 1, duel
assert duel["Goals"] and match["goal"] == duel["Goals"][0], duel
assert match["opponent"]["username"], duel
print(f"duel: {sys.argv[2]} joined, attempt 1 against {match['opponent']['username']} to {match['goal']}")
PY
