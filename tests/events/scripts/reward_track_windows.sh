#!/bin/bash
# reward_track_windows.sh GAME CLEAN_LOG SCRIPTS SAVES_PY RUN [WRAPPER...]: the reward-track and
# producer-tile windows opened from their strip buttons, headless (with WRAPPER, xvfb-run …, in a
# window), at a fixed clock (2027-01-15 08:00 UTC, inside the bats' 14th run,
# "BatsRewardTrackEvent__s14"). A first start writes the records; the kitchen's debris task is then
# done (the events' trigger) and the bats' record has reached BatsTrack1 and BatsTrack2.
# reward_track_windows.txt taps the bats' button (it claims BatsTrack1 and opens the window with
# BatsTrack2 to claim), claims BatsTrack2 in the window (the button then reads Play!), closes it,
# and opens the blackout's and the limited-edition shells' windows from their buttons
# (screenshots in RUN/data). Afterwards both tiers are claimed and paid once each.
set -eu
game=$1 clean_log=$2 scripts=$3 saves_py=$4 run=$5
shift 5
wrapper=("$@")
video=(--headless)
if [[ ${#wrapper[@]} -gt 0 ]]; then video=(); fi
rm -rf "$run"
mkdir -p "$run/data/backend"
# The bonus button event stays out (its trigger a task nobody did): its strip button would push
# the windows' buttons off the screen.
printf '{"values": {"BonusButtonEventTrigger": "Cafe-Zone09-01Nowhere-001NeverDone"}}\n' >"$run/data/backend/remote-config.json"
"${wrapper[@]}" "$game" "${video[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --clock 1800000000 \
  --script "$scripts/events_setup.txt" >"$run/setup.log" 2>&1 || { cat "$run/setup.log"; exit 1; }
python3 "$saves_py" set "$run/data" Pebblefen.Scripts.Data.TaskState \
  'CompletedTasksHash=["Cafe-Zone01-03CafeKitchen-001CleanDebris"]'
python3 "$saves_py" set "$run/data" Pebblefen.Data.PlayerState 'XpLevel=1'
# The tutorials were played before (tests/tutorial/scripts/event_tutorials.sh shows the events').
bash "$scripts/../../tutorial/scripts/seen_event_tutorials.sh" "$saves_py" "$run/data"
snap='{"$type":"TeskCore.Achievement.AchievementStatSnapshotLong","StartValue":0}'
python3 "$saves_py" set "$run/data" TeskCore.SaveData.AchievementState \
  'ActiveEventInstance={"1":"BatsRewardTrackEvent__s14"}' 'AchievementStats={"OrderPoints_Earned":30}' \
  'AchievementStatuses={"BatsTrack1":2,"BatsTrack2":2,"BatsTrack3":1,"BatsTrack4":1}' \
  "AchievementSnapshots={\"BatsTrack3\":$snap,\"BatsTrack4\":$snap}"
python3 "$saves_py" show "$run/data" Pebblefen.Data.PlayerState >"$run/player-before.json"
(cd "$run" && CLEAN_LOG_KEEP="$run/reward_track_windows.log" "${wrapper[@]}" "$clean_log" "$game" "${video[@]}" \
  --data-dir "$run/data" --fixed-dt 0.0166 --clock continue --seed 7 --script "$scripts/reward_track_windows.txt")
python3 "$saves_py" show "$run/data" TeskCore.SaveData.AchievementState >"$run/achievements.json"
python3 "$saves_py" show "$run/data" Pebblefen.Data.PlayerState >"$run/player-after.json"
python3 - "$run" <<'PY'
import json, sys
run = sys.argv[1]
state = json.load(open(f"{run}/achievements.json"))
before, after = (json.load(open(f"{run}/player-{n}.json")) for n in ("before", "after"))
problems = []
for a in ("BatsTrack1", "BatsTrack2"):
    if state["AchievementStatuses"].get(a) != 3: problems.append(f"{a} is {state['AchievementStatuses'].get(a)}, not claimed")
coins = after["Currencies"].get("Coins", 0) - before["Currencies"].get("Coins", 0)
if coins != 25: problems.append(f"BatsTrack1 paid {coins} coins, not 25 once")
for shot in ("bats-window", "bats-info", "bats-claimed", "blackout-window", "shells-window"):
    import os
    if not os.path.exists(f"{run}/data/{shot}.png") or not os.path.getsize(f"{run}/data/{shot}.png"): problems.append(f"no {shot}.png")
if problems:
    print("reward-track windows: " + "; ".join(problems)); sys.exit(1)
print(f"reward-track windows: BatsTrack1 from the button (+{coins:g} coins), BatsTrack2 in the window; three windows shown")
PY
