#!/bin/bash
# achievement_toast.sh GAME CLEAN_LOG SCRIPTS SAVES_PY RUN: a reached achievement claimed from its toast in the
# running game, headless, on the prepared data folder of achievements.sh (MergeApprentice at 8 of 10
# merges): toast.txt plays two merges, the toast slides in with the claim button, a tap claims
# it and the toast goes; the record must then hold it Claimed and the player its 25 coins, once.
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
(cd "$run" && CLEAN_LOG_KEEP="$run/toast.log" "$clean_log" "$game" --headless --data-dir "$run/data" --fixed-dt 0.0166 \
  --clock continue --seed 7 --script "$scripts/toast.txt")
python3 "$saves_py" show "$run/data" TeskCore.SaveData.AchievementState >"$run/achievements.json"
python3 - "$run/achievements.json" <<'PY'
import json, sys
state = json.load(open(sys.argv[1]))
statuses, stats = state["AchievementStatuses"], state["AchievementStats"]
problems = []
if statuses.get("MergeApprentice") != 3: problems.append(f"MergeApprentice is {statuses.get('MergeApprentice')}, not Claimed (3)")
if stats.get("MergeTile") != 10: problems.append(f"MergeTile is {stats.get('MergeTile')}, not 10")
rolls = state.get("LastAchievementRefreshWithContext", {})
if not rolls.get("0") or not rolls.get("1"): problems.append("the daily and weekly rolls are missing")
unlocked = [a for a, s in statuses.items() if s == 1]
if problems:
    print("achievements: " + "; ".join(problems)); sys.exit(1)
print(f"toast: MergeApprentice claimed at MergeTile {stats['MergeTile']}; running now: {', '.join(sorted(unlocked))}")
PY
