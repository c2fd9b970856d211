#!/bin/bash
# shop.sh GAME CLEAN_LOG SCRIPTS RUN: the shops end to end in the game binary, headless, on a
# fresh data folder: shop.txt opens the general store from its building, buys a free pick and an
# item for gems, then opens the gem shop and buys its coin pack for gems, under CLEAN_LOG (no
# unexpected warning or error). Screenshots in RUN/data.
set -eu
game=$1 clean_log=$2 scripts=$3 run=$4
rm -rf "$run"
mkdir -p "$run"
"$clean_log" "$game" --headless --data-dir "$run/data" --fixed-dt 0.0166 --clock 1800000000 --seed 7 \
  --script "$scripts/shop.txt"
