#!/bin/bash
# effects.sh GAME CLEAN_LOG SCRIPTS RUN [WINDOW...]: the board's pooled effects end to end in the
# game binary. The content is copied with the first coffee producer handing out its four coffees
# in a fixed order, the last one rare (one in twenty-one by weight); effects.txt merges two coffees
# (the merge sparkle) and draws the rare one ("Lucky!" over it). With WINDOW (e.g. xvfb-run -a -s
# "-screen 0 800x1100x24") the same runs in a window instead of headless. Screenshots in
# RUN/data, under CLEAN_LOG.
set -eu
game=$1 clean_log=$2 scripts=$3 run=$4
shift 4
window=("$@")
mode=(--headless)
[ ${#window[@]} -gt 0 ] && mode=()
root=$(cd "$scripts/../../.." && pwd)
rm -rf "$run"
mkdir -p "$run"
cp -r "$root/content" "$run/content"
python3 - "$run/content/Data/Yaml/TileConfig.yaml" <<'PY'
import sys
path = sys.argv[1]
text = open(path, encoding="utf-8").read()
old = """        ProducerType: Random
        ProducedItems:
          - {Type: Coffee, Level: 0, Weight: 1}
"""
new = """        ProducerType: Iterative
        ProducedItems:
          - {Type: Coffee, Level: 0, Weight: 20}
          - {Type: Coffee, Level: 1, Weight: 1}
"""
assert text.count(old) == 1, "the first coffee producer's draws are not where they were"
open(path, "w", encoding="utf-8").write(text.replace(old, new))
PY
"$clean_log" "${window[@]}" "$game" "${mode[@]}" --content "$run/content" --data-dir "$run/data" --fixed-dt 0.0166 \
  --seed 7 --script "$scripts/effects.txt"
echo "effects: the merge sparkled and the rare coffee floated Lucky!"
