#!/bin/bash
# tip_jar.sh GAME CLEAN_LOG SCRIPTS SAVES_PY RUN [WRAPPER...]: the tip jar in the running game
# (tip_jar.txt). Social switches on, the jar shows on the board screen at 0/5; two social items
# (3 tips each) are tapped: the first fills it to 3/5, the second fills the level, whose 50 coins
# fly from the jar into the slot over the card strip and on to the counter, and the next level
# starts at 1/20. A tap on the jar opens its reward track, whose info button (like the jar's
# own) shows the social help screens. Then, in two more starts, the jar after its last level ("Done!",
# the track complete) and a period that ended while the game was closed (back to 0/5). Screenshots
# in RUN/data; with WRAPPER (xvfb-run …) in a window.
set -eu
game=$1 clean_log=$2 scripts=$3 saves_py=$4 run=$5
shift 5
wrapper=("$@")
video=(--headless)
if [[ ${#wrapper[@]} -gt 0 ]]; then video=(); fi
rm -rf "$run"
mkdir -p "$run"
"${wrapper[@]}" "$game" "${video[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --clock 1800000000 \
  --script "$scripts/social_setup.txt" >"$run/setup.log" 2>&1 || { cat "$run/setup.log"; exit 1; }
# Two social items of level 1 (SocialEnergy is item type 100).
python3 "$saves_py" set "$run/data" Pebblefen.Scripts.Data.MergeGridState "$(python3 "$saves_py" tile -5,-3,0 100 1)"
python3 "$saves_py" set "$run/data" Pebblefen.Scripts.Data.MergeGridState "$(python3 "$saves_py" tile -4,-3,0 100 1)"
coins() { python3 "$saves_py" show "$run/data" Pebblefen.Data.PlayerState | python3 -c 'import json,sys; print(int(json.load(sys.stdin)["Currencies"].get("Coins", 0)))'; }
before=$(coins)
(cd "$run" && CLEAN_LOG_KEEP="$run/tip_jar.log" "${wrapper[@]}" "$clean_log" "$game" "${video[@]}" \
  --data-dir "$run/data" --fixed-dt 0.0166 --clock continue --seed 7 --script "$scripts/tip_jar.txt")
for shot in jar-shown.png jar-filling.png jar-payout.png jar-next.png jar-track.png jar-track-info.png jar-info.png; do
  [ -s "$run/data/$shot" ] || { echo "FAIL: no $shot"; exit 1; }
done
after=$(coins)
[ $((after - before)) -eq 50 ] || { echo "FAIL: the jar paid $((after - before)) coins, not 50"; exit 1; }
python3 "$saves_py" show "$run/data" Pebblefen.Scripts.Data.TipJarState | python3 -c '
import json,sys
s=json.load(sys.stdin)
assert s["CurrentLevel"] == 1, s
assert abs(s["ProducerState"]["PowerLevel"] - 0.05) < 1e-4, s'
# After the last level: "Done!", and the track says so.
python3 "$saves_py" set "$run/data" Pebblefen.Scripts.Data.TipJarState "CurrentLevel=3" "ProducerState.PowerLevel=0" "ProducerState.Supply=0"
(cd "$run" && CLEAN_LOG_EXPECTED="No reward config found for level 3" CLEAN_LOG_KEEP="$run/tip_jar_done.log" "${wrapper[@]}" "$clean_log" "$game" "${video[@]}" \
  --data-dir "$run/data" --fixed-dt 0.0166 --clock continue --seed 7 --script "$scripts/tip_jar_done.txt")
# A period over while the game was closed: the jar starts again at level 0, the Social balance stays.
social() { python3 "$saves_py" show "$run/data" Pebblefen.Data.PlayerState | python3 -c 'import json,sys; print(int(json.load(sys.stdin)["Currencies"].get("Social", 0)))'; }
tips=$(social)
python3 "$saves_py" set "$run/data" Pebblefen.Scripts.Data.TipJarState "LastRefresh=1799900000000"
(cd "$run" && CLEAN_LOG_EXPECTED="No reward config found for level 3" CLEAN_LOG_KEEP="$run/tip_jar_restart.log" "${wrapper[@]}" "$clean_log" "$game" "${video[@]}" \
  --data-dir "$run/data" --fixed-dt 0.0166 --clock continue --seed 7 --script "$scripts/tip_jar_restart.txt")
for shot in jar-done.png jar-track-done.png jar-restart.png; do
  [ -s "$run/data/$shot" ] || { echo "FAIL: no $shot"; exit 1; }
done
[ "$(social)" -eq "$tips" ] || { echo "FAIL: the restart changed the Social balance"; exit 1; }
python3 "$saves_py" show "$run/data" Pebblefen.Scripts.Data.TipJarState | python3 -c '
import json,sys
s=json.load(sys.stdin)
assert s["CurrentLevel"] == 0, s
assert s["LastRefresh"] > 1800000000000, s'
echo "tip jar: ok"
