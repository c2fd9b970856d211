#!/bin/bash
# retirement.sh GAME CLEAN_LOG SCRIPTS SAVES RUN: producer retirement end to end in the game
# binary, headless, with the retirement settings on (the server's remote config). A first start
# makes a data folder; its records are then prepared: the player at shown level 4 with points for
# the next, Coffee items on the board and a Coffee L3 in storage. retirement.txt levels up (which
# opens the coffee producers' storage slot), waits for the quiet board, sees the producers fly
# off, the clean-up popup list the leftovers, and Sell pay energy in bursts. Screenshots in
# the data folder, under CLEAN_LOG (no unexpected warning or error).
set -eu
game=$1 clean_log=$2 scripts=$3 saves_py=$4 run=$5
rm -rf "$run"
mkdir -p "$run/shots" "$run/data/backend"
cat >"$run/data/backend/remote-config.json" <<'JSON'
{"values": {"AutomaticRetirement": true, "UseRetirementCleanup": true}}
JSON
"$game" --headless --data-dir "$run/data" --fixed-dt 0.0166 --clock 1800000000 --script "$scripts/retirement_setup.txt" >"$run/setup.log" 2>&1 ||
  { cat "$run/setup.log"; exit 1; }
saves="python3 $saves_py"
# With automatic retirement on, the producer-storage tutorial passes without showing anything when
# the slot opens; the runner logs its end as a warning.
export CLEAN_LOG_EXPECTED='^\[warning\] Tutorial Complete!$'
tile() { python3 "$saves_py" tile "$@"; }  # tile KEY TYPE LEVEL: a board record entry
$saves set "$run/data" Pebblefen.Data.PlayerState 'XpLevel=3' 'XpPoints=500'
$saves set "$run/data" Pebblefen.Scripts.Data.MergeGridState \
  "$(tile 0,0,0 46 1)" "$(tile 1,0,0 46 1)" "$(tile -5,0,0 46 2)" \
  'MergeInventoryState.Contents+={"ActivatedBuffId":"","BubbleSpawnTime":-9223372036854775808,"Hitpoints":0,"IsBoxed":false,"IsPermanent":false,"IsTrapped":false,"Level":3,"MaxHitpoints":0,"ProducerState":null,"Seed":0,"SocialAvatarBackgroundId":-1,"SocialAvatarId":-1,"Tag":"Untagged","Type":46}'
cd "$run/shots"
"$clean_log" "$game" --headless --data-dir "$run/data" --fixed-dt 0.0166 --clock continue --seed 7 --script "$scripts/retirement.txt"
