#!/bin/bash
# loading_hint.sh GAME CLEAN_LOG SCRIPTS RUN [WINDOW]: the loading screen's hint end to end. A
# first start (loading_hint_first.txt) shows none; the next two starts (loading_hint.txt) each
# show a hint for level 1 that fades once the island is there, and not the same one twice in a
# row (two hints fit level 1). WINDOW (any word) runs the game in a window under a virtual X
# server. Screenshots in RUN/data.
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
"${launcher[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --clock 1800000000 \
  --script "$scripts/loading_hint_first.txt" >"$run/first.log" 2>&1 || { cat "$run/first.log"; exit 1; }
hint() { python3 -c 'import json,sys; print(json.load(open(sys.argv[1])).get("LastLoadingHint", ""))' "$run/data/preferences.json"; }
[ -z "$(hint)" ] || { echo "a first start showed a hint: $(hint)"; exit 1; }
"$clean_log" "${launcher[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --clock continue \
  --script "$scripts/loading_hint.txt"
first=$(hint)
mv "$run/data/loading-hint.png" "$run/data/loading-hint-1.png"
"$clean_log" "${launcher[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --clock continue \
  --script "$scripts/loading_hint.txt"
second=$(hint)
case "$first $second" in
  "HINT_MERGE_THREE HINT_TAP_PRODUCERS" | "HINT_TAP_PRODUCERS HINT_MERGE_THREE") ;;
  *) echo "the hints shown were \"$first\" then \"$second\""; exit 1 ;;
esac
