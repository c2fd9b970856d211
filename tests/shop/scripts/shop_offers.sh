#!/bin/bash
# shop_offers.sh GAME CLEAN_LOG SCRIPTS UI_SCRIPTS SAVES RUN: the general store's store-offer strip.
# A first start on a fresh folder, then a collection set running in the saved record, so the
# featured store offer (a collection pack) qualifies; shop_offers.txt opens the shop and reads
# its card. Screenshot in RUN/data.
set -eu
game=$1 clean_log=$2 scripts=$3 ui_scripts=$4 saves_py=$5 run=$6
rm -rf "$run"
mkdir -p "$run"
play() {  # play SCRIPT CLOCK
  "$clean_log" "$game" --headless --data-dir "$run/data" --fixed-dt 0.0166 --clock "$2" --script "$1"
}
play "$ui_scripts/settings_first_start.txt" 1800000000
python3 "$saves_py" set "$run/data" Pebblefen.Scripts.Data.CollectionState 'ActiveEventInstance="Memories01__1"'
play "$scripts/shop_offers.txt" continue
