#!/bin/bash
# bonus_button.sh GAME CLEAN_LOG SCRIPTS SAVES_PY RUN [WRAPPER...]: the bonus button event in the
# running game, headless (with WRAPPER, xvfb-run …, in a window), at a fixed clock (2027-01-15
# 08:00 UTC, inside a run of "CosmeticProgressionEventDefault" and of "BonusButtonEventData"), in
# two folders that each start with the kitchen's debris task done (the cosmetic progression's
# trigger) and one order up that takes part in the cosmetic events (25 coins, two coffees asked
# for, both on the board):
#   bonus: the bonus's trigger is that task too, so its instance starts: the bonus view opens by
#          itself, the strip shows its button and the order pays 50% more style points, 31
#          (0.82 × 25 × 1.5, rounded up), once it is served (bonus_button.txt);
#   plain: the bonus's trigger is a task nobody did (a remote value): no bonus view nor button,
#          and the same order pays 21 points (0.82 × 25) (bonus_button_plain.txt).
# Screenshots in RUN/bonus/data and RUN/plain/data.
set -eu
game=$1 clean_log=$2 scripts=$3 saves_py=$4 run=$5
shift 5
wrapper=("$@")
video=(--headless)
if [[ ${#wrapper[@]} -gt 0 ]]; then video=(); fi
rm -rf "$run"
mkdir -p "$run"
saves="python3 $saves_py"
order='{"Avatar":null,"BuildingId":-1,"CardPackRewards":[],"DynamicSlot":"","GoldReward":25,"IsCosmeticRewardsAvailable":true,"IsDynamic":false,"IsSocial":false,"NpcId":120,"PassPoints":1,"RequirementList":[{"currency":0,"level":1,"qtyNeeded":2,"requirementType":0,"type":46}],"SocialId":"","SocialName":"","SocialSlot":0,"UniqueId":"Cafe-Zone01-01Cafe-005Coffee"}'

# prepare FOLDER REMOTE_VALUES: a first start with those remote values ("key": value, ...), then the
# trigger task done, the order up and its two coffees on the board.
prepare() {
  local dir="$run/$1"
  mkdir -p "$dir/data/backend"
  printf '{"values": {%s}}\n' "$2" >"$dir/data/backend/remote-config.json"
  "${wrapper[@]}" "$game" "${video[@]}" --data-dir "$dir/data" --fixed-dt 0.0166 --clock 1800000000 \
    --script "$scripts/events_setup.txt" >"$dir/setup.log" 2>&1 || { cat "$dir/setup.log"; exit 1; }
  $saves set "$dir/data" Pebblefen.Scripts.Data.TaskState \
    'CompletedTasksHash=["Cafe-Zone01-03CafeKitchen-001CleanDebris"]'
  $saves set "$dir/data" Pebblefen.Scripts.Data.OrderState "ActiveOrders={\"Cafe-Zone01-01Cafe-005Coffee\":$order}"
  $saves set "$dir/data" Pebblefen.Scripts.Data.MergeGridState "$($saves tile 1,5,0 46 1)" "$($saves tile 1,4,0 46 1)"
  # The events' own tutorials were played before (tests/tutorial/scripts/event_tutorials.sh shows them).
  bash "$scripts/../../tutorial/scripts/seen_event_tutorials.sh" "$saves_py" "$dir/data"
  $saves show "$dir/data" Pebblefen.Data.PlayerState >"$dir/player-before.json"
}
# play FOLDER SCRIPT: the script on the prepared folder, then the points the order paid.
play() {
  local dir="$run/$1"
  (cd "$dir" && CLEAN_LOG_KEEP="$dir/play.log" "${wrapper[@]}" "$clean_log" "$game" "${video[@]}" \
    --data-dir "$dir/data" --fixed-dt 0.0166 --clock continue --seed 7 --script "$scripts/$2")
  $saves show "$dir/data" Pebblefen.Data.PlayerState >"$dir/player-after.json"
  $saves show "$dir/data" Pebblefen.Scripts.Data.BonusButtonEventState >"$dir/bonus.json"
}

prepare bonus ''
play bonus bonus_button.txt
prepare plain '"BonusButtonEventTrigger": "Cafe-Zone09-01Nowhere-001NeverDone"'
play plain bonus_button_plain.txt

python3 - "$run" <<'PY'
import json, sys
run = sys.argv[1]
problems = []
def load(folder, name): return json.load(open(f"{run}/{folder}/{name}.json"))
for folder, points, running in (("bonus", 31, True), ("plain", 21, False)):
    before, after = load(folder, "player-before"), load(folder, "player-after")
    paid = after["Currencies"].get("CosmeticProgressionPoints", 0) - before["Currencies"].get("CosmeticProgressionPoints", 0)
    if paid != points: problems.append(f"{folder}: the order paid {paid} style points, not {points}")
    instance = load(folder, "bonus").get("ActiveEventInstance") or ""
    if bool(instance) != running: problems.append(f"{folder}: the bonus's saved instance is {instance!r}")
if problems:
    print("bonus button:", "; ".join(problems)); sys.exit(1)
print("bonus button: the order paid 31 style points while the bonus ran, 21 without it")
PY
