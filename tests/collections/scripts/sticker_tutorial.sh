#!/bin/bash
# sticker_tutorial.sh GAME CLEAN_LOG SCRIPTS SAVES RUN [WINDOW]: the sticker book's tutorial played
# through (sticker_tutorial.txt) on a prepared data folder: the book unlocked from the start, the
# player has reached Groceries 1 and claimed no sticker yet, every other tutorial is seen. The
# hand points at the bottom bar's button, then in the open book at the first claimable sticker
# (Groceries 0), whose claim pays a gem and ends the tutorial. WINDOW (any word) runs in a window
# under a virtual X server. Screenshots in RUN/data.
set -eu
game=$1 clean_log=$2 scripts=$3 saves_py=$4 run=$5 window=${6:-}
saves="python3 $saves_py"
rm -rf "$run"
mkdir -p "$run/server"
printf '{"values": {"StickerBookTaskTrigger": ""}}\n' >"$run/server/remote-config.json"
mode=(--headless)
launcher=()
if [ -n "$window" ]; then
  mode=()
  launcher=(xvfb-run -a -s "-screen 0 800x1100x24")
fi
"${launcher[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --server-dir "$run/server" --fixed-dt 0.0166 \
  --clock 1800000000 --script "$scripts/../../rewards/scripts/rewards_setup.txt" >"$run/setup.log" 2>&1 ||
  { cat "$run/setup.log"; exit 1; }
$saves set "$run/data" Pebblefen.Data.PlayerState 'MaxTileTypeLevel={"Groceries": 1}' 'Currencies.Gems=10.0'
bash "$scripts/../../tutorial/scripts/seen_tutorials.sh" "$saves_py" "$run/data" new-player events
seen=()
for p in Collections SocialFeed SocialOrder EnergyBoostTutorial EnergyBoost2Tutorial FreeEnergy PartialCompletion \
  ProducerInventoryTutorial RewardQueue; do seen+=("TutorialPhasesStarted+=\"$p:1\"" "TutorialPhasesCompleted+=\"$p:1\""); done
$saves set "$run/data" Pebblefen.Data.TutorialState "${seen[@]}"
# The runner logs each finished tutorial as a warning.
CLEAN_LOG_EXPECTED='^\[warning\] Tutorial Complete!$' CLEAN_LOG_KEEP="$run/sticker_tutorial.log" "$clean_log" \
  "${launcher[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --server-dir "$run/server" --fixed-dt 0.0166 \
  --clock continue --script "$scripts/sticker_tutorial.txt"
for shot in sticker-tutorial-button.png sticker-tutorial-sticker.png sticker-tutorial-claimed.png; do
  [ -s "$run/data/$shot" ] || { echo "FAIL: no $shot"; exit 1; }
done
$saves show "$run/data" Pebblefen.Data.TutorialState | python3 -c '
import json,sys
s=json.load(sys.stdin)
assert any(str(p).startswith("StickerBook") for p in s["TutorialPhasesCompleted"]), s["TutorialPhasesCompleted"]'
$saves show "$run/data" Pebblefen.Data.PlayerState | python3 -c '
import json,sys
s=json.load(sys.stdin)
assert int(s["Currencies"]["Gems"]) == 11, s["Currencies"]'
echo "sticker tutorial: ok"
