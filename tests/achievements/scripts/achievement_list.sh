#!/bin/bash
# achievement_list.sh GAME CLEAN_LOG SCRIPTS RUN [WINDOW]: the achievement window end to end on a
# fresh game at a fixed clock: the top bar's trophy opens the list of the achievements the first
# daily roll started, the close button shuts it, and the bottom bar's trophy opens it
# too. WINDOW (any word) runs in a window under a virtual X server. Screenshots in RUN/data.
set -eu
game=$1 clean_log=$2 scripts=$3 run=$4 window=${5:-}
rm -rf "$run"
mkdir -p "$run/server"
# Achievements from the very first level, so that the first start rolls the dailies.
cp "$scripts/remote-config.json" "$run/server/remote-config.json"
mode=(--headless)
launcher=()
if [ -n "$window" ]; then
  mode=()
  launcher=(xvfb-run -a -s "-screen 0 800x1100x24")
fi
CLEAN_LOG_KEEP="$run/achievement_list.log" "$clean_log" "${launcher[@]}" "$game" "${mode[@]}" \
  --data-dir "$run/data" --server-dir "$run/server" --fixed-dt 0.0166 --clock 1798761600 \
  --script "$scripts/achievement_list.txt"
for shot in achievements-top.png achievements-bottom.png; do
  [ -s "$run/data/$shot" ] || { echo "FAIL: no $shot"; exit 1; }
done
echo "achievement list: ok"
