#!/bin/bash
# events.sh GAME CLEAN_LOG SCRIPTS SAVES RUN [WRAPPER...]: the event schedule in the running game.
# The embedded backend answers getActiveEventsV3 from content/Server/EventSchedule.yaml; the
# daily challenge's final achievement is complete in two folders:
#   running: the clock in 2027, the schedule's entries repeat, so the challenge runs: its popup
#            (screenshots in RUN/running) pays under the claim key of "DailyChallengeEvent__d1";
#   before:  the clock in 2025, before every entry: the feed is empty, and the same popup pays
#            under the key of no running challenge.
# With WRAPPER (xvfb-run …) the runs are in a window.
set -eu
game=$1 clean_log=$2 scripts=$3 saves="python3 $4" run=$5
shift 5
wrapper=("$@")
video=(--headless)
if [[ ${#wrapper[@]} -gt 0 ]]; then video=(); fi
rm -rf "$run"
mkdir -p "$run"

prepare() {  # $1 folder, $2 clock: a first start, then the final achievement complete
  "${wrapper[@]}" "$game" "${video[@]}" --data-dir "$run/$1" --fixed-dt 0.0166 --clock "$2" \
    --script "$scripts/events_setup.txt" >"$run/$1-setup.log" 2>&1 || { cat "$run/$1-setup.log"; exit 1; }
  $saves set "$run/$1" Pebblefen.Scripts.Data.PlayerStats 'Stats={"DailyChallengePoints_Earned":30}'
}
play() {
  (cd "$run/$1" && CLEAN_LOG_KEEP="$run/$1.log" "${wrapper[@]}" "$clean_log" "$game" "${video[@]}" --data-dir "$run/$1" \
    --fixed-dt 0.0166 --clock continue --seed 7 --script "$scripts/daily_running.txt")
}
claim_keys() {
  $saves show "$run/$1" Pebblefen.Scripts.Data.RewardLedgerState |
    python3 -c 'import json,sys; print(" ".join(k for r in json.load(sys.stdin)["Rows"] for k in r["ClaimKeys"]))'
}

prepare running 1800000000  # 2027-01-15
play running
keys=$(claim_keys running)
[[ " $keys " == *" DailyChallengeEvent__d1:achievement:DailyChallengeFinal "* ]] ||
  { echo "running: the claim keys are '$keys', expected the running instance's"; exit 1; }
grep -q '^\[info\] getActiveEventsV3$' "$run/running.log" || { echo "running: the feed was not fetched"; exit 1; }

prepare before 1760000000  # 2025-10-09
play before
keys=$(claim_keys before)
[[ " $keys " == *" dailychallenge:achievement:DailyChallengeFinal "* ]] ||
  { echo "before: the claim keys are '$keys', expected the key of no running challenge"; exit 1; }
echo "events: the schedule's answer names the challenge's claim (running: $(claim_keys running); before: $keys)"
