#!/bin/bash
# settings.sh GAME CLEAN_LOG SCRIPTS RUN [WINDOW]: the settings popup end to end. A first start on
# a fresh folder (consent, the island); then settings_popup.txt opens the popup from the top bar
# (it slides up), flips every switch (faces, mixer, loops), copies the id, opens the credits and
# the reward history, closes, opens it again from the bottom bar and contacts support (headless:
# the help page with the id). The settings badge is then set in the saved record, and
# settings_again.txt finds the switches as they were left, the music paused and "MusicVol" at -80
# from the first island frame, and the badge gone once the popup opened. WINDOW (any word) runs
# the game in a window under a virtual X server (no link is opened there). Screenshots in
# RUN/data.
set -eu
game=$1 clean_log=$2 scripts=$3 run=$4 window=${5:-}
rm -rf "$run"
mkdir -p "$run"
mode=(--headless)
launcher=()
popup=settings_popup.txt
if [ -n "$window" ]; then
  mode=()
  launcher=(xvfb-run -a -s "-screen 0 800x1100x24")
  popup=settings_popup_window.txt
fi
saves="python3 $scripts/../../rewards/scripts/saves.py"
"$clean_log" "${launcher[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --clock 1800000000 \
  --script "$scripts/settings_first_start.txt"
"$clean_log" "${launcher[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --clock continue \
  --script "$scripts/$popup"
# Every switch was left off; the record says so, and declining the cloud-save prompt would have
# set the badge (the prompt needs a linked-account setup this run has not).
$saves show "$run/data" Pebblefen.Data.SettingsState | python3 -c '
import json, sys
record = json.load(sys.stdin)
off = [k for k in ("IsMusicEnabled", "IsSoundEnabled", "IsAmbientEnabled", "IsVibrationEnabled",
                   "IsMergeHintsEnabled", "IsPastDialogTabEnabled") if record.get(k) is False]
if len(off) != 6: sys.exit("the switches were not all saved off: %s" % record)'
$saves set "$run/data" Pebblefen.Data.SettingsState 'IsSettingsBadgeEnabled=true'
"$clean_log" "${launcher[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --clock continue \
  --script "$scripts/settings_again.txt"
