#!/bin/bash
# settings_audio.sh GAME CLEAN_LOG SCRIPTS RUN [WINDOW]: the saved sound options from the first
# island frame. A first start on a fresh folder (consent, the island: both loops play at 0 dB);
# the settings record is then set to music and ambient sound off, and the next start finds the
# music and the ambient loop paused and their volumes at -80 dB on its first island frame, the
# sound effects still at 0 dB. WINDOW (any word) runs the game in a window under a virtual X
# server instead of headless. Screenshots in RUN/data.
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
saves="python3 $scripts/../../rewards/scripts/saves.py"
"$clean_log" "${launcher[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --clock 1800000000 \
  --script "$scripts/settings_first_start.txt"
$saves set "$run/data" Pebblefen.Data.SettingsState 'IsMusicEnabled=false' 'IsAmbientEnabled=false'
"$clean_log" "${launcher[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --clock continue \
  --script "$scripts/settings_audio_off.txt"
