#!/bin/bash
# events.sh GAME CLEAN_LOG SCRIPTS SAVES RUN [WRAPPER...]: the event schedule in the running game.
# The embedded backend answers getActiveEventsV3 from content/Server/EventSchedule.yaml, in two
# folders:
#   running: the clock in 2027, the schedule's entries repeat, so the daily challenge's 127th
#            three-day run, "DailyChallengeEvent__d127", is the one the schedule names
#            (screenshot in RUN/running);
#   before:  the clock in 2025, before every entry: the feed is empty and no challenge runs.
# With WRAPPER (xvfb-run …) the runs are in a window.
set -eu
game=$1 clean_log=$2 scripts=$3 saves="python3 $4" run=$5
shift 5
wrapper=("$@")
video=(--headless)
if [[ ${#wrapper[@]} -gt 0 ]]; then video=(); fi
rm -rf "$run"
mkdir -p "$run"

prepare() {  # $1 folder, $2 clock: a first start
  "${wrapper[@]}" "$game" "${video[@]}" --data-dir "$run/$1" --fixed-dt 0.0166 --clock "$2" \
    --script "$scripts/events_setup.txt" >"$run/$1-setup.log" 2>&1 || { cat "$run/$1-setup.log"; exit 1; }
}
play() {
  (cd "$run/$1" && CLEAN_LOG_KEEP="$run/$1.log" "${wrapper[@]}" "$clean_log" "$game" "${video[@]}" --data-dir "$run/$1" \
    --fixed-dt 0.0166 --clock continue --seed 7 --script "$scripts/daily_running.txt")
}
prepare running 1800000000  # 2027-01-15
play running
grep -q '\[Event Schedule\] DailyChallenge: DailyChallengeEvent__d127$' "$run/running.log" ||
  { echo "running: the schedule does not name the challenge's run DailyChallengeEvent__d127"; exit 1; }
grep -q '^\[info\] getActiveEventsV3$' "$run/running.log" || { echo "running: the feed was not fetched"; exit 1; }

prepare before 1760000000  # 2025-10-09
play before
if grep -q '\[Event Schedule\] DailyChallenge: ' "$run/before.log"; then
  echo "before: a daily challenge runs before every entry"
  exit 1
fi
echo "events: the schedule's answer names the running challenge (running: DailyChallengeEvent__d127; before: none)"
