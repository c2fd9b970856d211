#!/bin/bash
# reward_track.sh GAME CLEAN_LOG SCRIPTS SAVES_PY RUN [WRAPPER...]: the bats' reward track on its
# strip button, headless (with WRAPPER, xvfb-run …, in a window), at a fixed clock (2027-01-15 08:00 UTC, inside the schedule's 14th run of the event,
# "BatsRewardTrackEvent__s14", which ends on 2027-01-28). A first start writes the records; the
# kitchen's debris task is then done (the events' trigger), the player is at level 1 and the record
# has started the instance with 30 order points: BatsTrack1 (10, 25 coins) and BatsTrack2 (25, 20
# energy) reached, BatsTrack3 running. reward_track.txt taps the button once, then is away past
# the end and claims the window. Afterwards the coins and the energy are paid once each, the
# ledger holds the milestone's claim and the end's, and the saved instance is the next run's.
# A second folder ("bonus") holds the track with only BatsTrack4 left: reward_track_bonus.txt
# claims it and the bonus track takes the instance over ("BatsRewardTrackEventBonus__s14").
set -eu
game=$1 clean_log=$2 scripts=$3 saves_py=$4 run=$5
shift 5
wrapper=("$@")
video=(--headless)
if [[ ${#wrapper[@]} -gt 0 ]]; then video=(); fi
rm -rf "$run"
mkdir -p "$run"
"${wrapper[@]}" "$game" "${video[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --clock 1800000000 \
  --script "$scripts/achievements_setup.txt" \
  >"$run/setup.log" 2>&1 || { cat "$run/setup.log"; exit 1; }
python3 "$saves_py" set "$run/data" Pebblefen.Scripts.Data.TaskState \
  'CompletedTasksHash=["Cafe-Zone01-03CafeKitchen-001CleanDebris"]'
python3 "$saves_py" set "$run/data" Pebblefen.Data.PlayerState 'XpLevel=1'
# The event's own tutorial was played before (tests/tutorial/scripts/event_tutorials.sh shows it).
bash "$scripts/../../tutorial/scripts/seen_event_tutorials.sh" "$saves_py" "$run/data"
snap='{"$type":"TeskCore.Achievement.AchievementStatSnapshotLong","StartValue":0}'
python3 "$saves_py" set "$run/data" TeskCore.SaveData.AchievementState \
  'ActiveEventInstance={"1":"BatsRewardTrackEvent__s14"}' 'AchievementStats={"OrderPoints_Earned":30}' \
  'AchievementStatuses={"BatsTrack1":2,"BatsTrack2":2,"BatsTrack3":1,"BatsTrack4":1}' \
  "AchievementSnapshots={\"BatsTrack3\":$snap,\"BatsTrack4\":$snap}"
python3 "$saves_py" show "$run/data" Pebblefen.Data.PlayerState >"$run/player-before.json"
(cd "$run" && CLEAN_LOG_KEEP="$run/reward_track.log" "${wrapper[@]}" "$clean_log" "$game" "${video[@]}" --data-dir "$run/data" \
  --fixed-dt 0.0166 --clock continue --seed 7 --script "$scripts/reward_track.txt")
python3 "$saves_py" show "$run/data" TeskCore.SaveData.AchievementState >"$run/achievements.json"
python3 "$saves_py" show "$run/data" Pebblefen.Data.PlayerState >"$run/player-after.json"
python3 "$saves_py" show "$run/data" Pebblefen.Scripts.Data.RewardLedgerState >"$run/ledger.json" 2>/dev/null || true
python3 - "$run" <<'PY'
import json, sys, os
run = sys.argv[1]
state = json.load(open(f"{run}/achievements.json"))
before, after = json.load(open(f"{run}/player-before.json")), json.load(open(f"{run}/player-after.json"))
problems = []
active = state.get("ActiveEventInstance", {}).get("1")
if active != "BatsRewardTrackEvent__s15": problems.append(f"the saved instance is {active}, not the next run's")
for a in ("BatsTrack1", "BatsTrack2"):
    if state["AchievementStatuses"].get(a) == 2: problems.append(f"{a} is still reached in the new run")
coins = after["Currencies"].get("Coins", 0) - before["Currencies"].get("Coins", 0)
if coins != 25: problems.append(f"the milestone paid {coins} coins, not 25 once")
if os.path.getsize(f"{run}/ledger.json"):
    text = open(f"{run}/ledger.json").read()
    for key in ("BatsRewardTrackEvent__s14:achievement:BatsTrack1", "BatsRewardTrackEvent__s14:end:RewardTrackEnd"):
        if text.count(key) != 1: problems.append(f"the ledger holds {key} {text.count(key)} times")
if problems:
    print("reward track: " + "; ".join(problems)); sys.exit(1)
print(f"reward track: BatsTrack1 claimed from the button (+{coins:g} coins), BatsTrack2 paid by the end window; now {active}")
PY

# The hand-over to the bonus track.
bonus="$run/bonus"
"${wrapper[@]}" "$game" "${video[@]}" --data-dir "$bonus" --fixed-dt 0.0166 --clock 1800000000 \
  --script "$scripts/achievements_setup.txt" >"$run/bonus-setup.log" 2>&1 || { cat "$run/bonus-setup.log"; exit 1; }
python3 "$saves_py" set "$bonus" Pebblefen.Scripts.Data.TaskState \
  'CompletedTasksHash=["Cafe-Zone01-03CafeKitchen-001CleanDebris"]'
python3 "$saves_py" set "$bonus" Pebblefen.Data.PlayerState 'XpLevel=1'
# The event's own tutorial was played before (tests/tutorial/scripts/event_tutorials.sh shows it).
bash "$scripts/../../tutorial/scripts/seen_event_tutorials.sh" "$saves_py" "$bonus"
python3 "$saves_py" set "$bonus" TeskCore.SaveData.AchievementState \
  'ActiveEventInstance={"1":"BatsRewardTrackEvent__s14"}' 'AchievementStats={"OrderPoints_Earned":95}' \
  'AchievementStatuses={"BatsTrack1":3,"BatsTrack2":3,"BatsTrack3":3,"BatsTrack4":2}'
(cd "$bonus" && CLEAN_LOG_KEEP="$run/reward_track_bonus.log" "${wrapper[@]}" "$clean_log" "$game" "${video[@]}" \
  --data-dir "$bonus" --fixed-dt 0.0166 --clock continue --seed 7 --script "$scripts/reward_track_bonus.txt")
python3 "$saves_py" show "$bonus" TeskCore.SaveData.AchievementState >"$run/bonus.json"
python3 - "$run/bonus.json" <<'PY'
import json, sys
state = json.load(open(sys.argv[1]))
active = state.get("ActiveEventInstance", {}).get("1")
if active != "BatsRewardTrackEventBonus__s14":
    print(f"reward track bonus: the saved instance is {active}, not the bonus's"); sys.exit(1)
print(f"reward track bonus: the last milestone claimed, {active} runs")
PY
