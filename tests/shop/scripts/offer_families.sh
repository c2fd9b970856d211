#!/bin/bash
# offer_families.sh GAME CLEAN_LOG SCRIPTS UI_SCRIPTS SAVES RUN: the offer families end to end.
# A first start on a Thursday (no weekend pack in the home-screen slots), then the player at level
# 5: offer_families.txt sees the chain's popup open by itself once, closes it, finds both tabs
# counting down and reopens the chain and the choice from them. After a restart
# offer_families_again.txt sees no popup open by itself and claims the chain's free first pack
# from its tab. The record then holds both offers running and the chain moved on. Screenshots
# in RUN/data.
set -eu
game=$1 clean_log=$2 scripts=$3 ui_scripts=$4 saves_py=$5 run=$6
rm -rf "$run"
mkdir -p "$run"
saves="python3 $saves_py"
play() {  # play SCRIPT CLOCK
  "$clean_log" "$game" --headless --data-dir "$run/data" --fixed-dt 0.0166 --clock "$2" --script "$1"
}
play "$ui_scripts/settings_first_start.txt" 1799913600
$saves set "$run/data" Pebblefen.Data.PlayerState 'XpLevel=5'
play "$scripts/offer_families.txt" continue
play "$scripts/offer_families_again.txt" continue
$saves show "$run/data" TeskCore.Data.OfferSaveData | python3 -c '
import json, sys
record = json.load(sys.stdin)
if record.get("RollingOfferActiveId") != "IslandRollingOffer": sys.exit("no chain runs: %s" % record)
if record.get("RollingOfferUnlockIndex") != 1: sys.exit("the chain did not move on: %s" % record)
if record.get("ActiveOfferIds", {}).get("1000") != "HarvestChoiceOffer": sys.exit("no choice runs: %s" % record)'
