#!/bin/bash
# items.sh GAME CLEAN_LOG BOARD_SCRIPTS SAVES_PY RUN: using items on the board end to end in the
# game binary, headless. A first start (items_setup.txt) writes the start board; a wand, scissors,
# a mirror, a choice crate, a social item, four touching Coffee L1 and a Coffee L2 are then put on its free cells, and items.txt
# plays the hint, the coin and energy taps, the scissors declined, the mirror accepted and the
# wand's power merge under CLEAN_LOG (no unexpected warning or error). Screenshots in RUN/data.
set -eu
game=$1 clean_log=$2 scripts=$3 saves_py=$4 run=$5
rm -rf "$run"
mkdir -p "$run"
"$game" --headless --data-dir "$run/data" --fixed-dt 0.0166 --clock 1800000000 --script "$scripts/items_setup.txt" >"$run/setup.log" 2>&1 ||
  { cat "$run/setup.log"; exit 1; }
tile() {  # x y type level
  echo "Grids.Inventory.MergeGrid+=[\"$1,$2,0\",{\"ActivatedBuffId\":\"\",\"BubbleSpawnTime\":-9223372036854775808,\"Hitpoints\":0,\"IsBoxed\":false,\"IsPermanent\":false,\"IsTrapped\":false,\"Level\":$4,\"MaxHitpoints\":0,\"ProducerState\":null,\"Seed\":0,\"SocialAvatarBackgroundId\":-1,\"SocialAvatarId\":-1,\"Tag\":\"Untagged\",\"Type\":$3}]"
}
# Coffee 46, BoosterPowerWand 60000, BoosterScissors 60001, BoosterMergeMirror 60002, ChoiceCrate 2006, SocialEnergy 100.
python3 "$saves_py" set "$run/data" Pebblefen.Scripts.Data.MergeGridState \
  "$(tile -5 -3 46 1)" "$(tile -4 -3 46 1)" "$(tile -5 -2 46 1)" "$(tile -4 -2 46 1)" \
  "$(tile 1 -3 60000 0)" "$(tile 1 5 60001 0)" "$(tile 0 5 60002 0)" "$(tile -5 4 46 2)" \
  "$(tile -1 5 2006 0)" "$(tile -3 -3 100 1)"
"$clean_log" "$game" --headless --data-dir "$run/data" --fixed-dt 0.0166 --clock continue --seed 7 --script "$scripts/items.txt"
