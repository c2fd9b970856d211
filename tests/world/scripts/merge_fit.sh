#!/bin/bash
# merge_fit.sh GAME SCRIPTS RUN: the merge camera frames the board between the card strip and
# the bottom bar on a phone, a tall phone and a tablet screen, headless. A first run gives consent
# and loads the island; each size then opens the board and checks the merge camera's size (the
# width decides on the tall phone, the height between the bars elsewhere). Screenshots in
# RUN/data: board-WIDTHxHEIGHT.png.
set -eu
game=$1 scripts=$2 run=$3
rm -rf "$run"
mkdir -p "$run"
"$game" --headless --data-dir "$run/data" --fixed-dt 0.0166 --script "$scripts/merge_fit_setup.txt" >"$run/setup.log" 2>&1 ||
  { cat "$run/setup.log"; exit 1; }
for case in 540x960:9.660 1080x2400:9.722 1536x2048:10.866; do
  size=${case%%:*} zoom=${case##*:}
  cat >"$run/fit.txt" <<SCRIPT
wait-scene GameHub 30
advance 1
click Canvas/MainCanvas/BottomBar/BoardButton
wait-object MergeArea/MergeGrid/Tiles/-3_1 5
advance 1
expect-zoom MergeCamera $zoom 0.01
screenshot board-$size.png
click Canvas/MainCanvas/BottomBar/BoardButton
quit
SCRIPT
  "$game" --headless --size "$size" --data-dir "$run/data" --fixed-dt 0.0166 --script "$run/fit.txt" >"$run/$size.log" 2>&1 ||
    { echo "at $size:"; cat "$run/$size.log"; exit 1; }
done
echo "merge_fit: the board fits at every size"
