#!/bin/bash
# quest_claim.sh GAME CLEAN_LOG SCRIPTS SAVES_PY RUN [WINDOW]: a daily quest claimed from the
# achievement window's quest frame, once. A first start (achievements_setup.txt) writes the
# records; the player is then level 1 and the daily merge quest "DailyMerges" is reached (25 of 25
# merges). quest_claim.txt claims it from the quest frame and opens the window again; the record
# must then hold it Claimed and the player its 40 coins, once. Screenshots in RUN/data.
set -eu
game=$1 clean_log=$2 scripts=$3 saves_py=$4 run=$5 window=${6:-}
rm -rf "$run"
mkdir -p "$run"
"$game" --headless --data-dir "$run/data" --fixed-dt 0.0166 --clock 1800000000 --script "$scripts/achievements_setup.txt" \
  >"$run/setup.log" 2>&1 || { cat "$run/setup.log"; exit 1; }
python3 "$saves_py" set "$run/data" Pebblefen.Data.PlayerState 'XpLevel=1'
python3 "$saves_py" set "$run/data" TeskCore.SaveData.AchievementState 'AchievementStats={"MergeTile":25}' \
  'AchievementStatuses={"DailyMerges":2}' \
  'AchievementSnapshots={"DailyMerges":{"$type":"TeskCore.Achievement.AchievementStatSnapshotLong","StartValue":0}}'
coins() { python3 "$saves_py" show "$run/data" Pebblefen.Data.PlayerState | python3 -c 'import json,sys; print(int(json.load(sys.stdin).get("Currencies", {}).get("Coins", 0)))'; }
before=$(coins)
mode=(--headless)
launcher=()
if [ -n "$window" ]; then
  mode=()
  launcher=(xvfb-run -a -s "-screen 0 800x1100x24")
fi
(cd "$run" && CLEAN_LOG_KEEP="$run/quest_claim.log" "$clean_log" "${launcher[@]}" "$game" "${mode[@]}" \
  --data-dir "$run/data" --fixed-dt 0.0166 --clock continue --seed 7 --script "$scripts/quest_claim.txt")
for shot in quests.png quest-claimed.png; do
  [ -s "$run/data/$shot" ] || { echo "FAIL: no $shot"; exit 1; }
done
after=$(coins)
status=$(python3 "$saves_py" show "$run/data" TeskCore.SaveData.AchievementState | python3 -c 'import json,sys; print(json.load(sys.stdin)["AchievementStatuses"].get("DailyMerges"))')
[ "$status" = 3 ] || { echo "FAIL: DailyMerges is $status, not Claimed (3)"; exit 1; }
[ $((after - before)) = 40 ] || { echo "FAIL: the quest paid $((after - before)) coins, not 40 once"; exit 1; }
echo "quest claim: DailyMerges claimed from the quest frame, 40 coins paid once"
