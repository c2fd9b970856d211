#!/bin/bash
# offer_slot.sh GAME CLEAN_LOG SCRIPTS UI_SCRIPTS SAVES RUN: a home-screen offer slot end to end.
# A first start on a fresh folder on a Saturday, when the weekend pack may run in the third slot;
# offer_slot_open.txt sees its popup open by itself on the hub, closes it, finds the slot's side
# tab, reopens the popup from it and buys the pack with gems after the question. The record then
# holds the purchase once and no running offer in the slot (the pack cools down for a day).
# Screenshots in RUN/data.
set -eu
game=$1 clean_log=$2 scripts=$3 ui_scripts=$4 saves_py=$5 run=$6
rm -rf "$run"
mkdir -p "$run"
saves="python3 $saves_py"
play() {  # play SCRIPT CLOCK
  "$clean_log" "$game" --headless --data-dir "$run/data" --fixed-dt 0.0166 --clock "$2" --script "$1"
}
play "$ui_scripts/settings_first_start.txt" 1800086400
$saves set "$run/data" Pebblefen.Data.PlayerState 'Currencies.Gems=100.0'
play "$scripts/offer_slot_open.txt" continue
$saves show "$run/data" TeskCore.Data.OfferSaveData | python3 -c '
import json, sys
record = json.load(sys.stdin)
if record.get("PurchasedOfferCounts", {}).get("WeekendGardenOffer") != 1: sys.exit("not bought once: %s" % record)
if "2" in record.get("ActiveOfferIds", {}): sys.exit("the bought offer still runs: %s" % record)'
