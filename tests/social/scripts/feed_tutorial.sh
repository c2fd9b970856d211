#!/bin/bash
# feed_tutorial.sh GAME CLEAN_LOG SCRIPTS SAVES_PY RUN [WRAPPER...]: the social feed's tutorial
# played through in the running game. The folder has friends' orders open and the feed still
# closed, and every other tutorial seen. On the board a friend's gift arrives in the feed; the
# strip's social badge shows with the hand and the hint, its tap opens the hub on the gift, whose
# claim pays once and ends the tutorial, which is not offered again at the next start. With
# WRAPPER (xvfb-run …) in a window. Screenshots in RUN/data.
set -eu
game=$1 clean_log=$2 scripts=$3 saves_py=$4 run=$5
shift 5
wrapper=("$@")
video=(--headless)
if [[ ${#wrapper[@]} -gt 0 ]]; then video=(); fi
rm -rf "$run"
mkdir -p "$run"
saves="python3 $saves_py"
server=(--server-dir "$run/server")
"$game" --headless --data-dir "$run/data" "${server[@]}" --fixed-dt 0.0166 --clock 1800000000 --seed 7 \
  --script "$scripts/social_setup.txt" >"$run/setup.log" 2>&1 || { cat "$run/setup.log"; exit 1; }
bash "$scripts/../../tutorial/scripts/seen_tutorials.sh" "$saves_py" "$run/data" new-player events
seen=()
for p in Collections StickerBook SocialOrder EnergyBoostTutorial EnergyBoost2Tutorial FreeEnergy PartialCompletion \
  ProducerInventoryTutorial RewardQueue; do seen+=("TutorialPhasesStarted+=\"$p:1\"" "TutorialPhasesCompleted+=\"$p:1\""); done
$saves set "$run/data" Pebblefen.Data.TutorialState "${seen[@]}"
$saves set "$run/data" Pebblefen.Scripts.Data.OrderState 'IsSocialOrdersAvailable=true' 'IsSocialFeedAvailable=false'
# The runner logs each finished tutorial as a warning.
export CLEAN_LOG_EXPECTED='^\[warning\] Tutorial Complete!$'
(cd "$run" && CLEAN_LOG_KEEP="$run/feed_tutorial.log" "${wrapper[@]}" "$clean_log" "$game" "${video[@]}" \
  --data-dir "$run/data" "${server[@]}" --fixed-dt 0.0166 --clock continue --seed 7 \
  --script "$scripts/feed_tutorial.txt")
for shot in feed-tutorial-badge.png feed-tutorial-gift.png feed-tutorial-claimed.png; do
  [ -s "$run/data/$shot" ] || { echo "FAIL: no $shot"; exit 1; }
done
# The next start offers it no more.
"$game" --headless --data-dir "$run/data" "${server[@]}" --fixed-dt 0.0166 --clock continue --seed 7 \
  --script "$scripts/feed_tutorial_again.txt" >"$run/again.log" 2>&1 || { cat "$run/again.log"; exit 1; }
$saves show "$run/data" Pebblefen.Data.TutorialState >"$run/tutorial.json"
python3 - "$run" <<'PY'
import json, sys, pathlib
run = pathlib.Path(sys.argv[1])
log = (run / "feed_tutorial.log").read_text(errors="replace")
paid = [l for l in log.splitlines() if "[RewardLedger] Pending row" in l and "keys=feed:local_Tutorial" in l]
if len(paid) != 1: sys.exit(f"expected the tutorial gift paid once, found {len(paid)} ledger rows")
done = json.loads((run / "tutorial.json").read_text()).get("TutorialPhasesCompleted", [])
if not any(str(p).startswith("SocialFeed") for p in done): sys.exit(f"SocialFeed is not completed: {done}")
again = (run / "again.log").read_text(errors="replace")
if "Current Tutorial Step: SocialFeed" in again: sys.exit("the feed's tutorial ran again at the next start")
print("feed tutorial: the badge opened the hub on the friend's gift, paid once, and the tutorial is done")
PY
