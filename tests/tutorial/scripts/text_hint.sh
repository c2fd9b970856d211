#!/bin/bash
# text_hint.sh GAME CLEAN_LOG SCRIPTS RUN [WINDOW...]: the tutorial's text hint on the island and
# over the board (text_hint.txt) from a fresh data folder. With WINDOW (e.g. xvfb-run -a -s
# "-screen 0 800x1100x24") the same runs in a window instead of headless. Screenshots in RUN/data.
set -eu
game=$1 clean_log=$2 scripts=$3 run=$4
shift 4
window=("$@")
mode=(--headless)
[ ${#window[@]} -gt 0 ] && mode=()
rm -rf "$run"
mkdir -p "$run"
"$clean_log" "${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --clock 1800000000 \
  --script "$scripts/text_hint.txt"
for shot in text-hint-island text-hint-board; do
  [ -s "$run/data/$shot.png" ] || { echo "no screenshot $shot.png" >&2; exit 1; }
done
echo "text hint: shown on the island, aside while the board is open, and over the board"
