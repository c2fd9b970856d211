#!/bin/bash
# order_tutorial.sh GAME CLEAN_LOG SCRIPTS SAVES_PY RUN [WRAPPER...]: friends' orders' tutorial
# played through (order_tutorial.txt) with every other tutorial seen: the hand at the tip jar on
# the board, then, once the jar's track opens, the help screens about friends' visits and orders.
# With WRAPPER (xvfb-run …) in a window. Screenshots in RUN/data.
set -eu
game=$1 clean_log=$2 scripts=$3 saves_py=$4 run=$5
shift 5
wrapper=("$@")
video=(--headless)
if [[ ${#wrapper[@]} -gt 0 ]]; then video=(); fi
rm -rf "$run"
mkdir -p "$run"
saves="python3 $saves_py"
"$game" --headless --data-dir "$run/data" --fixed-dt 0.0166 --clock 1800000000 \
  --script "$scripts/social_setup.txt" >"$run/setup.log" 2>&1 || { cat "$run/setup.log"; exit 1; }
bash "$scripts/../../tutorial/scripts/seen_tutorials.sh" "$saves_py" "$run/data" new-player events
seen=()
for p in Collections StickerBook SocialFeed EnergyBoostTutorial EnergyBoost2Tutorial FreeEnergy PartialCompletion \
  ProducerInventoryTutorial RewardQueue; do seen+=("TutorialPhasesStarted+=\"$p:1\"" "TutorialPhasesCompleted+=\"$p:1\""); done
$saves set "$run/data" Pebblefen.Data.TutorialState "${seen[@]}"
# The runner logs each finished tutorial as a warning.
(cd "$run" && CLEAN_LOG_EXPECTED='^\[warning\] Tutorial Complete!$' CLEAN_LOG_KEEP="$run/order_tutorial.log" \
  "${wrapper[@]}" "$clean_log" "$game" "${video[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --clock continue \
  --seed 7 --script "$scripts/order_tutorial.txt")
for shot in order-tutorial-jar.png order-tutorial-customers.png order-tutorial-orders.png; do
  [ -s "$run/data/$shot" ] || { echo "FAIL: no $shot"; exit 1; }
done
$saves show "$run/data" Pebblefen.Data.TutorialState | python3 -c '
import json,sys
s=json.load(sys.stdin)
assert any(str(p).startswith("SocialOrder") for p in s["TutorialPhasesCompleted"]), s["TutorialPhasesCompleted"]'
echo "order tutorial: ok"
