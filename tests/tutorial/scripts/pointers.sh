#!/bin/bash
# pointers.sh GAME CLEAN_LOG SCRIPTS RUN [WINDOW]: the tutorial's hand, mask and guide banner on the
# island (pointers.txt) from a fresh data folder. WINDOW (any word) runs the game in a window under
# a virtual X server. Screenshots in RUN/data.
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
"$clean_log" "${launcher[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --clock 1800000000 \
  --script "$scripts/pointers.txt"
for shot in tutorial-guide-hand tutorial-mask tutorial-clear tutorial-move; do
  [ -s "$run/data/$shot.png" ] || { echo "no screenshot $shot.png" >&2; exit 1; }
done
