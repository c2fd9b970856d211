#!/bin/bash
# energy_ad.sh GAME CLEAN_LOG SCRIPTS RUN [WINDOW...]: energy for a rewarded ad in the game binary
# (energy_ad.txt): a skipped ad pays nothing, a watched one 25 energy. Headless a watched ad
# closes itself; with WINDOW (e.g. xvfb-run -a -s "-screen 0 800x1100x24") it waits for the
# player's close ("#window" lines). Screenshots in RUN/data, under CLEAN_LOG.
set -eu
game=$1 clean_log=$2 scripts=$3 run=$4
shift 4
window=("$@")
mode=(--headless)
[ ${#window[@]} -gt 0 ] && mode=()
rm -rf "$run"
mkdir -p "$run/data"
script="$run/script.txt"
while IFS= read -r line; do
  case "$line" in
    "#window "*) [ ${#window[@]} -gt 0 ] && printf '%s\n' "${line#\#window }" ;;
    *) printf '%s\n' "$line" ;;
  esac
done <"$scripts/energy_ad.txt" >"$script"
cd "$run/data"
"$clean_log" "${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --clock 1800000000 \
  --seed 7 --script "$scripts/energy_ad_setup.txt"
"$clean_log" "${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --clock 1800000000 \
  --seed 7 --script "$script"
echo "energy_ad: a skipped ad paid nothing, a watched one 25 energy"
