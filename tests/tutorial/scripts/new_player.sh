#!/bin/bash
# new_player.sh GAME CLEAN_LOG SCRIPTS RUN [WINDOW]: the new player's tutorial end to end from a
# fresh profile (new_player.txt), then again on another fresh profile with story dialogs switched
# off remotely (new_player_no_dialog.txt). WINDOW (any word) runs the game in a window under a
# virtual X server. Screenshots in RUN/dialog and RUN/no-dialog.
set -eu
game=$1 clean_log=$2 scripts=$3 run=$4 window=${5:-}
rm -rf "$run"
mkdir -p "$run/dialog" "$run/no-dialog/backend"
mode=(--headless)
launcher=()
if [ -n "$window" ]; then
  mode=()
  launcher=(xvfb-run -a -s "-screen 0 800x1100x24")
fi
# The runner says so when a tutorial ends.
export CLEAN_LOG_EXPECTED='^\[warning\] Tutorial Complete!$'
play() {  # play DATA SCRIPT
  "$clean_log" "${launcher[@]}" "$game" "${mode[@]}" --data-dir "$1" --fixed-dt 0.0166 --clock 1800000000 \
    --script "$2"
}
play "$run/dialog" "$scripts/new_player.txt"
echo '{"values": {"IsDialogEnabled": false}}' >"$run/no-dialog/backend/remote-config.json"
play "$run/no-dialog" "$scripts/new_player_no_dialog.txt"
for shot in 02-welcome 03-board-button 04-merge-producers 05-tap-producer 06-drag-to-order 07-merge-coffee \
  10-task-ready 11-open-task 12-complete-task done; do
  [ -s "$run/dialog/new-player-$shot.png" ] || { echo "no screenshot new-player-$shot.png" >&2; exit 1; }
done
for shot in 03-board-button 10-task-ready 12-complete-task done; do
  [ -s "$run/no-dialog/no-dialog-$shot.png" ] || { echo "no screenshot no-dialog-$shot.png" >&2; exit 1; }
done
