#!/bin/bash
# buffs.sh GAME CLEAN_LOG SCRIPTS SAVES_PY RUN: a potion's timed buff in the running game, headless,
# at a fixed clock. A level-3 potion (the speed boost, ten minutes) on the prepared board is
# selected and its buff started from the information strip (buff_start.txt): the top bar shows
# the buff and its id is in the tile's record and the buff record. A restart a moment later
# (buff_restart.txt) shows it again; a start twenty minutes later (buff_end.txt) ends it on one of
# the first ticks and the potion leaves the board. Screenshots in RUN/data.
set -eu
game=$1 clean_log=$2 scripts=$3 saves_py=$4 run=$5
rm -rf "$run"
mkdir -p "$run"
"$game" --headless --data-dir "$run/data" --fixed-dt 0.0166 --clock 1800000000 --script "$scripts/achievements_setup.txt" \
  >"$run/setup.log" 2>&1 || { cat "$run/setup.log"; exit 1; }
# Potion 47, level 3.
python3 "$saves_py" set "$run/data" Pebblefen.Scripts.Data.MergeGridState "$(python3 "$saves_py" tile -5,-3,0 47 3)"
play() {  # script clock log
  (cd "$run" && CLEAN_LOG_KEEP="$run/$3" "$clean_log" "$game" --headless --data-dir "$run/data" --fixed-dt 0.0166 \
    --clock "$2" --seed 7 --script "$scripts/$1")
}
check() {  # stage
  python3 "$saves_py" show "$run/data" TeskCore.Buff.BuffState >"$run/buffs-$1.json"
  python3 "$saves_py" show "$run/data" Pebblefen.Scripts.Data.MergeGridState >"$run/board-$1.json"
  python3 - "$1" "$run/buffs-$1.json" "$run/board-$1.json" <<'PY'
import json, sys
stage, buffs, board = sys.argv[1], json.load(open(sys.argv[2])), json.load(open(sys.argv[3]))
running = buffs.get("ActiveBuffs", [])
grid = dict((entry[0], entry[1]) for entry in board["Grids"]["Inventory"]["MergeGrid"])
potion = grid.get("-5,-3,0")
problems = []
if stage in ("started", "restarted"):
    if len(running) != 1 or running[0]["Name"] != "SpeedBoost" or running[0].get("$type") != "ActiveBuffFloat":
        problems.append(f"the buff record holds {running}, not the one speed boost")
    elif not potion or potion["Type"] != 47 or potion["ActivatedBuffId"] != running[0]["Id"]:
        problems.append(f"the potion's record {potion} does not hold the buff's id {running[0]['Id']}")
else:
    if running: problems.append(f"the buff still runs: {running}")
    if potion: problems.append(f"the potion is still on the board: {potion}")
if problems:
    print(f"buffs ({stage}): " + "; ".join(problems)); sys.exit(1)
print(f"buffs ({stage}): " + (f"SpeedBoost runs under {running[0]['Id']}" if running else "ended, the potion gone"))
PY
}
play buff_start.txt 1800000100 start.log
check started
play buff_restart.txt 1800000200 restart.log
check restarted
play buff_end.txt 1800001400 end.log
check ended
