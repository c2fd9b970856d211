#!/bin/bash
# endgame_event.sh GAME CLEAN_LOG SCRIPTS SAVES_PY RUN [WRAPPER...]: the end-of-content event in
# the running game, headless (with WRAPPER, xvfb-run …, in a window), at a fixed clock a few
# minutes before the end of the run "EndgameEvent__28" (2027-01-14 .. 2027-01-28). The folder
# starts with every story task done but the café's last (the beach's repeatable clean-up done
# once), the island's other areas recorded, the items the café's task asks for on the board and
# one order up worth 40 coins whose two coffees are there too. endgame_event.txt completes the
# task: after the café's celebration the content-end notice shows; the event then starts, with its strip
# button and its side tab, both opening its window; the order pays 22 trophies (0.55 x 40,
# rounded up), which raise the score and place the player in a group; at the end the window
# shows again as the end window, whose Collect pays the place's prize once, and the next run
# starts. Screenshots in RUN/data.
set -eu
game=$1 clean_log=$2 scripts=$3 saves_py=$4 run=$5
shift 5
wrapper=("$@")
video=(--headless)
if [[ ${#wrapper[@]} -gt 0 ]]; then video=(); fi
rm -rf "$run"
mkdir -p "$run/data/backend"
saves="python3 $saves_py"
instance="EndgameEvent__28"
# The other live events stay away (their triggers are a task nobody did): the strip holds the
# event's button and the order's card, and no bonus popup opens by itself.
never="Cafe-Zone09-01Nowhere-001NeverDone"
printf '{"values": {"BonusButtonEventTrigger": "%s", "CosmeticProgressionEventTrigger": "%s", "ThriftShopEventTrigger": "%s", "CardPackEventTrigger": "%s", "CommunityEventTrigger": "%s"}}\n' \
  "$never" "$never" "$never" "$never" "$never" >"$run/data/backend/remote-config.json"
"${wrapper[@]}" "$game" "${video[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --clock 1801093980 \
  --script "$scripts/../../events/scripts/events_setup.txt" >"$run/setup.log" 2>&1 || { cat "$run/setup.log"; exit 1; }
done_tasks=$(python3 - "$scripts/../../../content/Data/StoryDataLoader.yaml" <<'PY'
import json, sys, yaml
story = yaml.safe_load(open(sys.argv[1]))
ids = [e["Task"]["CachedName"] for a in story["StoryData"] for e in a["StoryEvents"]
       if not e["Task"].get("IsRepeatable") and e["Task"]["CachedName"] != "Cafe-Zone01-01Cafe-016PlacePlants"]
print(json.dumps(ids))
PY
)
areas=$(python3 - "$scripts/../../../content/Data/StoryDataLoader.yaml" <<'PY'
import json, sys, yaml
story = yaml.safe_load(open(sys.argv[1]))
print(json.dumps([a["AreaLabel"] for a in story["StoryData"] if a["AreaLabel"] != "Cafe-Zone01-01Cafe_AreaName"]))
PY
)
$saves set "$run/data" Pebblefen.Scripts.Data.TaskState "CompletedTasksHash=$done_tasks" "CompletedAreas=$areas" \
  'TaskCompletionCount={"Cafe-Zone01-06Beach-003BeachCleanup": 1}'
order='{"Avatar":null,"BuildingId":-1,"CardPackRewards":[],"DynamicSlot":"","GoldReward":40,"IsCosmeticRewardsAvailable":false,"IsDynamic":false,"IsSocial":false,"NpcId":120,"PassPoints":1,"RequirementList":[{"currency":0,"level":1,"qtyNeeded":2,"requirementType":0,"type":46}],"SocialId":"","SocialName":"","SocialSlot":0,"UniqueId":"Cafe-Zone01-06Beach-EndgameCoffee"}'
$saves set "$run/data" Pebblefen.Scripts.Data.OrderState "ActiveOrders={\"Cafe-Zone01-06Beach-EndgameCoffee\":$order}" \
  'IsSocialOrdersAvailable=true'
# Two coffees for the order, the groceries (50) and the coffee (46) of the café's last task.
$saves set "$run/data" Pebblefen.Scripts.Data.MergeGridState "$($saves tile 1,5,0 46 1)" "$($saves tile 1,4,0 46 1)" \
  "$($saves tile 0,0,0 50 2)" "$($saves tile -1,0,0 46 3)"
bash "$scripts/../../tutorial/scripts/seen_event_tutorials.sh" "$saves_py" "$run/data"
# The story's tasks were recorded done by hand, without the producers their completions hand out.
(cd "$run" && CLEAN_LOG_KEEP="$run/endgame_event.log" CLEAN_LOG_EXPECTED='^\[warning\] Missing Producer ' \
  "${wrapper[@]}" "$clean_log" "$game" "${video[@]}" \
  --data-dir "$run/data" --fixed-dt 0.0166 --clock continue --seed 7 --script "$scripts/endgame_event.txt")
for shot in endgame-content-end.png endgame-strip.png endgame-window.png endgame-tab-window.png \
  endgame-served.png endgame-end.png endgame-prize.png endgame-next-run.png; do
  [ -s "$run/data/$shot" ] || { echo "FAIL: no $shot"; exit 1; }
done
$saves show "$run/data" Pebblefen.Scripts.Data.EndgameEventState >"$run/endgame.json"
$saves show "$run/data" Pebblefen.Scripts.Data.RewardLedgerState >"$run/ledger.json"
python3 - "$run/endgame.json" "$run/ledger.json" "$instance" <<'PY'
import json, sys
state = json.load(open(sys.argv[1]))
ledger = open(sys.argv[2]).read()
instance = sys.argv[3]
entry = state["ActiveEvents"][instance]
assert entry["Score"] == 22, f"the saved score is {entry['Score']}, not 22"
assert entry.get("GroupId"), entry
assert state.get("ActiveEventInstance") == "EndgameEvent__29", state.get("ActiveEventInstance")
assert ledger.count(f"{instance}:rank") == 1, "the rank prize was not paid exactly once"
print(f"endgame event: the order's 22 trophies scored for {instance} in group {entry['GroupId']}, the prize paid once")
PY
