#!/bin/bash
# friend_thanks.sh GAME CLEAN_LOG SCRIPTS SAVES_PY RUN [WRAPPER...]: a friend's order served in the
# running game (friend_thanks.txt). EagleDash's order for a Coffee of level 2 is up with the coffee
# on the board; serving it pays its coins and the friend's gift, then the thanks play: the dimmed
# screen, "You helped EagleDash!" over EagleDash's layered portrait (their saved avatar), "They
# sent you a gift!" and the gift dropping to the bottom
# bar. Afterwards the gift (SocialGift) is at the head of the reward queue, paid once. Screenshots
# in RUN/data; with WRAPPER (xvfb-run …) in a window.
set -eu
game=$1 clean_log=$2 scripts=$3 saves_py=$4 run=$5
shift 5
wrapper=("$@")
video=(--headless)
if [[ ${#wrapper[@]} -gt 0 ]]; then video=(); fi
saves="python3 $saves_py"
rm -rf "$run"
mkdir -p "$run"
"${wrapper[@]}" "$game" "${video[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --clock 1800000000 \
  --script "$scripts/social_setup.txt" >"$run/setup.log" 2>&1 || { cat "$run/setup.log"; exit 1; }
order='{"Avatar":{"AvatarPartSelections":{"body":"body_a","head":"head_1","eyes":"eyes_2","eyebrow":"eyebrow_1","lips":"lips_1","hair_front":"hair_front_1","clothes_top":"clothes_top_tee_body_a","glasses":"","background":""},"AvatarColorSelections":{"body":"#8D5A3B","head":"#8D5A3B","hair_front":"#2E2A26","clothes_top":"#3F6FB5","background":"#BFE3F2"}},"BuildingId":-1,"CardPackRewards":[],"DynamicSlot":"","GoldReward":20,"IsCosmeticRewardsAvailable":false,"IsDynamic":false,"IsSocial":true,"NpcId":-1,"PassPoints":0,"RequirementList":[{"currency":0,"level":2,"qtyNeeded":1,"requirementType":0,"type":46}],"SocialId":"Tutorial","SocialName":"EagleDash","SocialSlot":0,"UniqueId":"SocialOrder-001"}'
$saves set "$run/data" Pebblefen.Scripts.Data.OrderState "ActiveOrders={\"SocialOrder-001\":$order}"
$saves set "$run/data" Pebblefen.Scripts.Data.MergeGridState "$($saves tile 1,5,0 46 2)"
(cd "$run" && CLEAN_LOG_EXPECTED="No atlas mapping found for merge tile .SocialGift_0." CLEAN_LOG_KEEP="$run/friend_thanks.log" \
  "${wrapper[@]}" "$clean_log" "$game" "${video[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --clock continue --seed 7 \
  --script "$scripts/friend_thanks.txt")
for shot in thanks-card.png thanks-scene.png thanks-gift.png thanks-queue.png; do
  [ -s "$run/data/$shot" ] || { echo "FAIL: no $shot"; exit 1; }
done
$saves show "$run/data" Pebblefen.Scripts.Data.MergeGridState | python3 -c '
import json,sys
s=json.load(sys.stdin)
queue=s["Grids"]["Inventory"]["RewardQueue"]
assert queue and queue[0]["Type"] == 101, queue
assert sum(1 for q in queue if q["Type"] == 101) == 1, queue'
$saves show "$run/data" Pebblefen.Data.PlayerState | python3 -c '
import json,sys
s=json.load(sys.stdin)
assert s["SocialAnimationPlays"] == 1, s["SocialAnimationPlays"]'
echo "friend thanks: ok"
