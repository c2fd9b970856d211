#!/bin/bash
# achievements.sh GAME CLEAN_LOG SCRIPTS SAVES_PY RUN: merges complete an achievement in the
# running game, headless. A first start (achievements_setup.txt) writes the records; the player is
# then level 1 (the minimum level, so the achievements switch on), two pairs of Coffee L1 lie on
# the board and the merge achievement "MergeApprentice" runs at 8 of its 10 merges. merges.txt
# plays the two merges under CLEAN_LOG; the saved record must then hold it Completed, the merge
# statistic at 10, and the daily and weekly rolls done.
set -eu
game=$1 clean_log=$2 scripts=$3 saves_py=$4 run=$5
rm -rf "$run"
mkdir -p "$run"
"$game" --headless --data-dir "$run/data" --fixed-dt 0.0166 --clock 1800000000 --script "$scripts/achievements_setup.txt" \
  >"$run/setup.log" 2>&1 || { cat "$run/setup.log"; exit 1; }
tile() {  # x y type level
  echo "Grids.Inventory.MergeGrid+=[\"$1,$2,0\",{\"ActivatedBuffId\":\"\",\"BubbleSpawnTime\":-9223372036854775808,\"Hitpoints\":0,\"IsBoxed\":false,\"IsPermanent\":false,\"IsTrapped\":false,\"Level\":$4,\"MaxHitpoints\":0,\"ProducerState\":null,\"Seed\":0,\"SocialAvatarBackgroundId\":-1,\"SocialAvatarId\":-1,\"Tag\":\"Untagged\",\"Type\":$3}]"
}
# Coffee 46.
python3 "$saves_py" set "$run/data" Pebblefen.Scripts.Data.MergeGridState \
  "$(tile -5 -3 46 1)" "$(tile -4 -3 46 1)" "$(tile 0 -3 46 1)" "$(tile 1 -3 46 1)"
python3 "$saves_py" set "$run/data" Pebblefen.Data.PlayerState 'XpLevel=1'
python3 "$saves_py" set "$run/data" TeskCore.SaveData.AchievementState 'AchievementStats={"MergeTile":8}' \
  'AchievementStatuses={"MergeApprentice":1}' \
  'AchievementSnapshots={"MergeApprentice":{"$type":"TeskCore.Achievement.AchievementStatSnapshotLong","StartValue":0}}'
(cd "$run" && CLEAN_LOG_KEEP="$run/merges.log" "$clean_log" "$game" --headless --data-dir "$run/data" --fixed-dt 0.0166 \
  --clock continue --seed 7 --script "$scripts/merges.txt")
python3 "$saves_py" show "$run/data" TeskCore.SaveData.AchievementState >"$run/achievements.json"
python3 - "$run/achievements.json" <<'PY'
import json, sys
state = json.load(open(sys.argv[1]))
statuses, stats = state["AchievementStatuses"], state["AchievementStats"]
problems = []
if statuses.get("MergeApprentice") != 2: problems.append(f"MergeApprentice is {statuses.get('MergeApprentice')}, not Completed (2)")
if stats.get("MergeTile") != 10: problems.append(f"MergeTile is {stats.get('MergeTile')}, not 10")
rolls = state.get("LastAchievementRefreshWithContext", {})
if not rolls.get("0") or not rolls.get("1"): problems.append("the daily and weekly rolls are missing")
unlocked = [a for a, s in statuses.items() if s == 1]
if problems:
    print("achievements: " + "; ".join(problems)); sys.exit(1)
print(f"achievements: MergeApprentice completed at MergeTile {stats['MergeTile']}; running now: {', '.join(sorted(unlocked))}")
PY
