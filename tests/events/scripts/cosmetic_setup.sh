#!/bin/bash
# Sourced by cosmetic_progression.sh and cosmetic_flight.sh with their arguments: sets game,
# clean_log, scripts, saves_py, run, wrapper and video; makes a new data folder in RUN at the
# fixed clock 2027-01-15 08:00 UTC (inside a run of "CosmeticProgressionEventDefault"), with the
# kitchen's debris task done (the event's trigger), 100 style points and the event tutorials
# seen; the player record as it was is in RUN/player-before.json.
set -eu
game=$1 clean_log=$2 scripts=$3 saves_py=$4 run=$5
shift 5
wrapper=("$@")
video=(--headless)
if [[ ${#wrapper[@]} -gt 0 ]]; then video=(); fi
rm -rf "$run"
mkdir -p "$run"
"${wrapper[@]}" "$game" "${video[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --clock 1800000000 \
  --script "$scripts/events_setup.txt" >"$run/setup.log" 2>&1 || { cat "$run/setup.log"; exit 1; }
python3 "$saves_py" set "$run/data" Pebblefen.Scripts.Data.TaskState \
  'CompletedTasksHash=["Cafe-Zone01-03CafeKitchen-001CleanDebris"]'
python3 "$saves_py" set "$run/data" Pebblefen.Data.PlayerState 'Currencies.CosmeticProgressionPoints=100'
# The event's own tutorial was played before (tests/tutorial/scripts/event_tutorials.sh shows it).
bash "$scripts/../../tutorial/scripts/seen_event_tutorials.sh" "$saves_py" "$run/data"
python3 "$saves_py" show "$run/data" Pebblefen.Data.PlayerState >"$run/player-before.json"
