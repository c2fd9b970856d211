#!/bin/bash
# daily_challenge.sh GAME CLEAN_LOG SCRIPTS SAVES_PY RUN [WRAPPER...]: the daily challenge at a
# fixed clock (2027-01-15 08:00 UTC, the second day of "DailyChallengeEvent__d127"). The remote
# settings make the kitchen task the challenge's trigger; a first start writes the records, then
# the task is done, the challenge's tutorial is complete and two pairs of coffee lie on the board.
# daily_challenge.txt plays the challenge (screenshots in RUN/data). Afterwards every claim of the
# ended instance was paid once through the ledger (coins 60 + 200, gems 15), its achievements and
# day counts are cleared and the next instance runs.
set -eu
game=$1 clean_log=$2 scripts=$3 saves_py=$4 run=$5
shift 5
wrapper=("$@")
video=(--headless)
if [[ ${#wrapper[@]} -gt 0 ]]; then video=(); fi
rm -rf "$run"
mkdir -p "$run/server"
cp "$scripts/daily-challenge-config.json" "$run/server/remote-config.json"
"${wrapper[@]}" "$game" "${video[@]}" --data-dir "$run/data" --server-dir "$run/server" --fixed-dt 0.0166 \
  --clock 1800000000 --script "$scripts/achievements_setup.txt" >"$run/setup.log" 2>&1 || { cat "$run/setup.log"; exit 1; }
tile() {  # x y type level
  echo "Grids.Inventory.MergeGrid+=[\"$1,$2,0\",{\"ActivatedBuffId\":\"\",\"BubbleSpawnTime\":-9223372036854775808,\"Hitpoints\":0,\"IsBoxed\":false,\"IsPermanent\":false,\"IsTrapped\":false,\"Level\":$4,\"MaxHitpoints\":0,\"ProducerState\":null,\"Seed\":0,\"SocialAvatarBackgroundId\":-1,\"SocialAvatarId\":-1,\"Tag\":\"Untagged\",\"Type\":$3}]"
}
# Coffee 46.
python3 "$saves_py" set "$run/data" Pebblefen.Scripts.Data.MergeGridState \
  "$(tile -5 -3 46 1)" "$(tile -4 -3 46 1)" "$(tile 0 -3 46 1)" "$(tile 1 -3 46 1)"
python3 "$saves_py" set "$run/data" Pebblefen.Scripts.Data.TaskState \
  'CompletedTasksHash=["Cafe-Zone01-03CafeKitchen-001CleanDebris"]'
# The events' own tutorials were played before (tests/tutorial/scripts/event_tutorials.sh shows
# them), the daily challenge's too: its window may open by itself.
bash "$scripts/../../tutorial/scripts/seen_event_tutorials.sh" "$saves_py" "$run/data"
python3 "$saves_py" show "$run/data" Pebblefen.Data.PlayerState >"$run/player-before.json"
(cd "$run" && CLEAN_LOG_KEEP="$run/daily_challenge.log" "${wrapper[@]}" "$clean_log" "$game" "${video[@]}" \
  --data-dir "$run/data" --server-dir "$run/server" --fixed-dt 0.0166 --clock continue --seed 7 \
  --script "$scripts/daily_challenge.txt")
python3 "$saves_py" show "$run/data" TeskCore.SaveData.AchievementState >"$run/achievements.json"
python3 "$saves_py" show "$run/data" Pebblefen.Data.PlayerState >"$run/player-after.json"
python3 "$saves_py" show "$run/data" Pebblefen.Scripts.Data.RewardLedgerState >"$run/ledger.json"
python3 "$saves_py" show "$run/data" Pebblefen.Scripts.Data.DailyChallengeEventState >"$run/days.json"
python3 - "$run" <<'PY'
import json, sys
run = sys.argv[1]
state = json.load(open(f"{run}/achievements.json"))
before, after = json.load(open(f"{run}/player-before.json")), json.load(open(f"{run}/player-after.json"))
ledger = json.load(open(f"{run}/ledger.json"))
problems = []
keys = [k for r in ledger["Rows"] for k in r["ClaimKeys"]]
old = "DailyChallengeEvent__d127:achievement:"
paid = ["DailyChallengeDay1PlayDay", "DailyChallengeDay1Merges", "DailyChallengeMilestone1",
        "DailyChallengeMilestone2", "DailyChallengeDay2PlayDay", "DailyChallengeFinal"]
for a in paid:
    if keys.count(old + a) != 1: problems.append(f"{a}: {keys.count(old + a)} ledger rows, not 1")
for r in ledger["Rows"]:
    if any(k.startswith(old) for k in r["ClaimKeys"]) and r["State"] not in (1, "Delivered"):
        problems.append(f"row {r['ClaimKeys']} is not delivered ({r['State']})")
coins = after["Currencies"].get("Coins", 0) - before["Currencies"].get("Coins", 0)
gems = after["Currencies"].get("Gems", 0) - before["Currencies"].get("Gems", 0)
if coins != 260: problems.append(f"the milestones paid {coins} coins, not 60 + 200 once")
if gems != 15: problems.append(f"the final reward paid {gems} gems, not 15 once")
active = state.get("ActiveEventInstance", {}).get("4")
if active != "DailyChallengeEvent__d128": problems.append(f"the running instance is {active}, not the next one")
statuses = state.get("AchievementStatuses", {})
for a in paid:
    if statuses.get(a) == 3: problems.append(f"{a} is still claimed after the end")
days = json.load(open(f"{run}/days.json"))
if days["LastTabViewUnlocked"] != 0: problems.append(f"the seen tabs were not reset ({days['LastTabViewUnlocked']})")
if problems:
    print("daily challenge:", "; ".join(problems))
    sys.exit(1)
print("daily challenge: six claims paid once, the end cleared the instance, the next one runs")
PY
