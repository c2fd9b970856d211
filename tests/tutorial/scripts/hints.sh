#!/bin/bash
# hints.sh GAME CLEAN_LOG SCRIPTS RUN [WINDOW]: the onboarding hints with their remote switches on.
# A first start (hints_setup.txt) switches them on at the backend; the records are then prepared
# as after the new-player tutorial, with the baking producer taken off the board into the reward
# queue; hints.txt plays the next start. Then a start with the switches off (hints_off.txt) shows
# none of them. WINDOW (any word) runs the game in a window under a virtual X server.
# Screenshots in RUN/data.
set -eu
game=$1 clean_log=$2 scripts=$3 run=$4 window=${5:-}
rm -rf "$run"
mkdir -p "$run"
mode=(--headless)
launcher=()
if [ -n "$window" ]; then
  mode=()
  launcher=(xvfb-run -a -s "-screen 0 800x1100x24")
fi
saves="$scripts/../../rewards/scripts/saves.py"
"${launcher[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --clock 1800000000 \
  --script "$scripts/hints_setup.txt" >"$run/setup.log" 2>&1 || { cat "$run/setup.log"; exit 1; }
bash "$scripts/seen_tutorials.sh" "$saves" "$run/data" new-player features events
# The baking producer (kind 45) leaves the board for the reward queue: the player owns the same.
python3 - "$saves" "$run/data" <<'PY'
import importlib.util, sys
spec = importlib.util.spec_from_file_location("saves", sys.argv[1])
saves = importlib.util.module_from_spec(spec)
spec.loader.exec_module(saves)
record = "Pebblefen.Scripts.Data.MergeGridState"
tree = saves.read(sys.argv[2], record)
grid = tree["Grids"]["Inventory"]
baking = [entry for entry in grid["MergeGrid"] if entry[1]["Type"] == 45 and not entry[1]["IsBoxed"]]
assert baking, "no baking producer on the start board"
grid["MergeGrid"].remove(baking[0])
grid["RewardQueue"].append({"Type": 45, "Level": baking[0][1]["Level"], "SocialAvatarBackgroundId": -1,
                            "SocialAvatarId": -1, "Seed": 0, "Id": ""})
saves.write(sys.argv[2], record, tree)
PY
cp -r "$run/data" "$run/off"
"$clean_log" "${launcher[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --clock 1800000600 \
  --script "$scripts/hints.txt"
for shot in hint-board-button hint-reward-queue hint-producer-pair hint-item-window hint-sources hint-merge-pointer; do
  [ -s "$run/data/$shot.png" ] || { echo "no screenshot $shot.png" >&2; exit 1; }
done
# The same player with every switch off again.
"${launcher[@]}" "$game" "${mode[@]}" --data-dir "$run/off" --fixed-dt 0.0166 --clock 1800000600 \
  --script "$scripts/hints_off_setup.txt" >"$run/off-setup.log" 2>&1 || { cat "$run/off-setup.log"; exit 1; }
bash "$scripts/seen_tutorials.sh" "$saves" "$run/off" new-player features events
"$clean_log" "${launcher[@]}" "$game" "${mode[@]}" --data-dir "$run/off" --fixed-dt 0.0166 --clock 1800001200 \
  --script "$scripts/hints_off.txt"
[ -s "$run/off/hints-off-board.png" ] || { echo "no screenshot hints-off-board.png" >&2; exit 1; }
