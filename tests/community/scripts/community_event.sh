#!/bin/bash
# community_event.sh GAME CLEAN_LOG SCRIPTS SAVES_PY RUN [WRAPPER...]: the co-operative group event in
# the running game, headless (with WRAPPER, xvfb-run …, in a window), at a fixed clock inside a
# run of "CommunityEventDefault". The folder starts with the event's trigger task done (the
# cafe's first, by a remote value, so that no area completes at the start), the
# social orders open, merges paying by the level table (a level 5 result pays 2 acorns) and two
# pairs of Coffee L5 on the board. community_event.txt merges them: each merge flies its acorns
# to the event's strip button, whose numbers then change; a tap on the button opens the event
# window. Three more merges reach the first personal tier (10 acorns, 50 coins): its reward grows
# over the board, bursts and flies on, and is paid when it arrives. The saved score must then be
# 10, the tier passed and its coins paid once. Screenshots in RUN/data.
set -eu
game=$1 clean_log=$2 scripts=$3 saves_py=$4 run=$5
shift 5
wrapper=("$@")
video=(--headless)
if [[ ${#wrapper[@]} -gt 0 ]]; then video=(); fi
rm -rf "$run"
mkdir -p "$run/data/backend"
saves="python3 $saves_py"
printf '{"values": {"CommunityEventMergeCurrencyStrategy": "DeterministicLevelTable", "CommunityEventTrigger": "%s"}}\n' \
  "Cafe-Zone01-01Cafe-001ClearDoor" \
  >"$run/data/backend/remote-config.json"
"${wrapper[@]}" "$game" "${video[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --clock 1800000000 \
  --script "$scripts/../../events/scripts/events_setup.txt" >"$run/setup.log" 2>&1 || { cat "$run/setup.log"; exit 1; }
tile() {  # x y type level
  echo "Grids.Inventory.MergeGrid+=[\"$1,$2,0\",{\"ActivatedBuffId\":\"\",\"BubbleSpawnTime\":-9223372036854775808,\"Hitpoints\":0,\"IsBoxed\":false,\"IsPermanent\":false,\"IsTrapped\":false,\"Level\":$4,\"MaxHitpoints\":0,\"ProducerState\":null,\"Seed\":0,\"SocialAvatarBackgroundId\":-1,\"SocialAvatarId\":-1,\"Tag\":\"Untagged\",\"Type\":$3}]"
}
$saves set "$run/data" Pebblefen.Scripts.Data.TaskState \
  'CompletedTasksHash=["Cafe-Zone01-01Cafe-001ClearDoor"]'
$saves set "$run/data" Pebblefen.Scripts.Data.OrderState 'IsSocialOrdersAvailable=true'
# Coffee 46.
$saves set "$run/data" Pebblefen.Scripts.Data.MergeGridState \
  "$(tile -5 -3 46 4)" "$(tile -4 -3 46 4)" "$(tile 0 -3 46 4)" "$(tile 1 -3 46 4)" \
  "$(tile -5 -2 46 4)" "$(tile -4 -2 46 4)" "$(tile 0 -2 46 4)" "$(tile 1 -2 46 4)" \
  "$(tile -3 -3 46 4)" "$(tile -3 -2 46 4)"
bash "$scripts/../../tutorial/scripts/seen_event_tutorials.sh" "$saves_py" "$run/data"
(cd "$run" && CLEAN_LOG_KEEP="$run/community_event.log" "${wrapper[@]}" "$clean_log" "$game" "${video[@]}" \
  --data-dir "$run/data" --fixed-dt 0.0166 --clock continue --seed 7 --script "$scripts/community_event.txt")
for shot in community-strip.png community-earned.png community-window.png community-tier-shown.png \
  community-tier-flying.png community-tier-paid.png community-leaderboard.png community-bubble.png \
  community-info.png community-slide-in.png community-profile.png; do
  [ -s "$run/data/$shot" ] || { echo "FAIL: no $shot"; exit 1; }
done
$saves show "$run/data" Pebblefen.Scripts.Data.CommunityEventState >"$run/community.json"
$saves show "$run/data" Pebblefen.Scripts.Data.RewardLedgerState >"$run/ledger.json"
python3 - "$run/community.json" "$run/ledger.json" <<'PY'
import json, sys
s = json.load(open(sys.argv[1]))
instance = s.get("ActiveEventInstance") or ""
assert instance.startswith("CommunityEventDefault__"), instance
entry = s["ActiveEvents"][instance]
score = entry["Score"]
assert score == 10, f"the saved score is {score}, not 10"
assert entry["NextPersonalRewardIndex"] == 1, entry
ledger = json.dumps(json.load(open(sys.argv[2])))
assert ledger.count(instance + ":personal:0") == 1, "the first tier's claim is not in the ledger once"
print(f"community event: five merges earned {score} acorns for {instance}, the first tier paid")
PY
