#!/bin/bash
# season_pass.sh GAME CLEAN_LOG SCRIPTS SAVES_PY RUN [WRAPPER...]: the season pass at a fixed clock
# (2027-01-15 08:00 UTC, inside the schedule's 14th run, "GlimmercupPassEvent__s14"). A first start
# writes the records; the beach task (the pass's trigger) is then done, the player is at level 1
# and the record has started the instance with 30 pass points: milestones 1 (50 coins) and 2 of
# both tracks reached, 3 running. season_pass.txt claims the first free half, buys VIP through the
# local store and claims the first VIP half (5 gems). Afterwards the coins and gems were paid once
# each, the ledger holds one claim per half, and the record owns the VIP track. A second folder
# ("deluxe") has every milestone claimed, the deluxe track and 250 points past the last milestone:
# season_pass_deluxe.txt claims one cycle in the window (50 coins), then is away past the end,
# whose payment brings the cycle left (20 energy); the pass's tracks and points are then cleared
# and the next run is saved.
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
  'CompletedTasksHash=["Cafe-Zone01-03CafeKitchen-001CleanDebris","Cafe-Zone01-06Beach-001ClearPathway"]'
python3 "$saves_py" set "$run/data" Pebblefen.Data.PlayerState 'XpLevel=1'
# The event's own tutorial was played before (tests/tutorial/scripts/event_tutorials.sh shows it).
bash "$scripts/../../tutorial/scripts/seen_event_tutorials.sh" "$saves_py" "$run/data"
snap='{"$type":"TeskCore.Achievement.AchievementStatSnapshotLong","StartValue":0}'
python3 "$saves_py" set "$run/data" TeskCore.SaveData.AchievementState \
  'ActiveEventInstance={"0":"GlimmercupPassEvent__s14"}' 'AchievementStats={"PassPoints_Earned":30}' \
  'AchievementStatuses={"GlimmercupPass1":2,"GlimmercupPass2":2,"GlimmercupPass3":1,"GlimmercupPassVip1":2,"GlimmercupPassVip2":2,"GlimmercupPassVip3":1}' \
  "AchievementSnapshots={\"GlimmercupPass3\":$snap,\"GlimmercupPassVip3\":$snap}"
python3 "$saves_py" show "$run/data" Pebblefen.Data.PlayerState >"$run/player-before.json"
# In a window the local store asks on its payment sheet; headless it approves at once.
if [[ ${#wrapper[@]} -gt 0 ]]; then
  sed -e 's/^#window //' "$scripts/season_pass.txt" >"$run/season_pass.txt"
else
  grep -v '^#window ' "$scripts/season_pass.txt" >"$run/season_pass.txt"
fi
(cd "$run" && CLEAN_LOG_KEEP="$run/season_pass.log" "${wrapper[@]}" "$clean_log" "$game" "${video[@]}" --data-dir "$run/data" \
  --fixed-dt 0.0166 --clock continue --seed 7 --script "$run/season_pass.txt")
python3 "$saves_py" show "$run/data" TeskCore.SaveData.AchievementState >"$run/achievements.json"
python3 "$saves_py" show "$run/data" Pebblefen.Data.PlayerState >"$run/player-after.json"
python3 "$saves_py" show "$run/data" Pebblefen.Scripts.Data.RewardLedgerState >"$run/ledger.json" 2>/dev/null || true
python3 - "$run" <<'PY'
import json, sys, os
run = sys.argv[1]
state = json.load(open(f"{run}/achievements.json"))
before, after = json.load(open(f"{run}/player-before.json")), json.load(open(f"{run}/player-after.json"))
problems = []
statuses = state.get("AchievementStatuses", {})
for a in ("GlimmercupPass1", "GlimmercupPassVip1"):
    if statuses.get(a) != 3: problems.append(f"{a} is {statuses.get(a)}, not claimed")
if statuses.get("GlimmercupPassVip2") != 2: problems.append("the second VIP milestone should still wait")
if "GlimmercupPassEvent" not in state.get("PremiumEventTracks", []): problems.append("the VIP track is not owned")
coins = after["Currencies"].get("Coins", 0) - before["Currencies"].get("Coins", 0)
gems = after["Currencies"].get("Gems", 0) - before["Currencies"].get("Gems", 0)
if coins != 50: problems.append(f"the free half paid {coins} coins, not 50 once")
# 5 gems of the VIP half and 25 of the VIP track's bonus.
if gems != 30: problems.append(f"the VIP purchase and half paid {gems} gems, not 25 + 5")
if os.path.getsize(f"{run}/ledger.json"):
    text = open(f"{run}/ledger.json").read()
    for key in ("GlimmercupPassEvent__s14:achievement:GlimmercupPass1", "GlimmercupPassEvent__s14:achievement:GlimmercupPassVip1"):
        if text.count(key) != 1: problems.append(f"the ledger holds {key} {text.count(key)} times")
if problems:
    print("season pass: " + "; ".join(problems)); sys.exit(1)
print(f"season pass: the free half (+{coins:g} coins), VIP bought and its half (+{gems:g} gems) paid once")
PY

# The deluxe row and the end.
deluxe="$run/deluxe"
"${wrapper[@]}" "$game" "${video[@]}" --data-dir "$deluxe" --fixed-dt 0.0166 --clock 1800000000 \
  --script "$scripts/achievements_setup.txt" >"$run/deluxe-setup.log" 2>&1 || { cat "$run/deluxe-setup.log"; exit 1; }
python3 "$saves_py" set "$deluxe" Pebblefen.Scripts.Data.TaskState \
  'CompletedTasksHash=["Cafe-Zone01-03CafeKitchen-001CleanDebris","Cafe-Zone01-06Beach-001ClearPathway"]'
python3 "$saves_py" show "$deluxe" Pebblefen.Data.PlayerState >"$run/deluxe-player.json"
currencies=$(python3 -c 'import json,sys; c=json.load(open(sys.argv[1]))["Currencies"]; c["PassPoints"]=390; print(json.dumps(c))' "$run/deluxe-player.json")
python3 "$saves_py" set "$deluxe" Pebblefen.Data.PlayerState 'XpLevel=1' "Currencies=$currencies"
# The event's own tutorial was played before (tests/tutorial/scripts/event_tutorials.sh shows it).
bash "$scripts/../../tutorial/scripts/seen_event_tutorials.sh" "$saves_py" "$deluxe"
claimed=$(python3 -c 'import json; print(json.dumps({f"GlimmercupPass{k}{i}": 3 for k in ("", "Vip") for i in range(1, 7)}))')
python3 "$saves_py" set "$deluxe" TeskCore.SaveData.AchievementState \
  'ActiveEventInstance={"0":"GlimmercupPassEvent__s14"}' 'AchievementStats={"PassPoints_Earned":390}' \
  "AchievementStatuses=$claimed" 'PremiumEventTracks=["GlimmercupPassEvent","GlimmercupPassEvent_deluxe"]'
python3 "$saves_py" show "$deluxe" Pebblefen.Data.PlayerState >"$run/deluxe-before.json"
(cd "$deluxe" && CLEAN_LOG_KEEP="$run/season_pass_deluxe.log" "${wrapper[@]}" "$clean_log" "$game" "${video[@]}" \
  --data-dir "$deluxe" --fixed-dt 0.0166 --clock continue --seed 7 --script "$scripts/season_pass_deluxe.txt")
python3 "$saves_py" show "$deluxe" TeskCore.SaveData.AchievementState >"$run/deluxe-achievements.json"
python3 "$saves_py" show "$deluxe" Pebblefen.Data.PlayerState >"$run/deluxe-after.json"
python3 "$saves_py" show "$deluxe" Pebblefen.Scripts.Data.RewardLedgerState >"$run/deluxe-ledger.json" 2>/dev/null || true
python3 - "$run" <<'PY'
import json, sys, os
run = sys.argv[1]
state = json.load(open(f"{run}/deluxe-achievements.json"))
before, after = json.load(open(f"{run}/deluxe-before.json")), json.load(open(f"{run}/deluxe-after.json"))
problems = []
coins = after["Currencies"].get("Coins", 0) - before["Currencies"].get("Coins", 0)
if coins != 50: problems.append(f"the deluxe cycle paid {coins} coins, not 50 once")
points = after["Currencies"].get("PassPoints", 0)
if points != 0: problems.append(f"{points} pass points are left after the end")
if state.get("PremiumEventTracks"): problems.append(f"tracks left after the end: {state['PremiumEventTracks']}")
active = state.get("ActiveEventInstance", {}).get("0")
if active != "GlimmercupPassEvent__s15": problems.append(f"the saved instance is {active}, not the next run's")
if os.path.getsize(f"{run}/deluxe-ledger.json"):
    text = open(f"{run}/deluxe-ledger.json").read()
    for key in ("GlimmercupPassEvent__s14:deluxe:0", "GlimmercupPassEvent__s14:end:GlimmercupPassEventEnd"):
        if text.count(key) != 1: problems.append(f"the ledger holds {key} {text.count(key)} times")
if problems:
    print("season pass deluxe: " + "; ".join(problems)); sys.exit(1)
print(f"season pass deluxe: one cycle claimed (+{coins:g} coins), the end paid the rest and cleared; now {active}")
PY
