#!/usr/bin/env bash
# End to end: how the game's earlier runs ended, as the next run reports it. The game binary is
# run on one data folder: a first run to the island that quits, then runs that quit or end on the
# island by SIGKILL and by SIGSEGV from outside. Each run reports how the one before it ended
# (the game event "Account" of type "AppExit" in the backend's analytics log), and each run is
# reported once.
#
#   process_exits.sh PEBBLEFEN SCRIPTS_DIR WORK_DIR
set -euo pipefail
game=$1 scripts=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
cd "$work"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ulimit -c 0  # the SIGSEGV run leaves no core file

data=$work/data
fail() {
    echo "FAIL: $*"
    exit 1
}
run() {  # run SCRIPT LOG: the game headless on the data folder, to its end
    "$game" --headless --data-dir "$data" --fixed-dt 0.0166 --log-level info --script "$1" >"$2" 2>&1 ||
        fail "$2: the run failed: $(tail -3 "$2")"
}
# The exit reports in the analytics log, one line each: "Reason Status Description".
reports() {
    python3 - "$data/backend/analytics-events.jsonl" <<'EOF'
import json, sys
for line in open(sys.argv[1]):
    event = json.loads(line)
    p = event.get("parameters", {})
    if event.get("event") == "Account" and p.get("Type") == "AppExit":
        print(p["Reason"], p["Status"], p["Description"] or "-")
EOF
}
expect_reports() {  # expect_reports WHEN LINE...: the reports so far, oldest first
    local when=$1
    shift
    local want
    want=$(printf '%s\n' "$@")
    [ "$(reports)" = "$want" ] || fail "$when: the reports are
$(reports)
not
$want"
    echo "ok: $when"
}
# A run that stays on the island until it is stopped from outside with the given signal.
stopped_on_island() {  # stopped_on_island SIGNAL LOG
    rm -f "$data/on-island.png"
    printf 'wait-scene GameHub 60\nscreenshot on-island.png\nwait-frames 100000000\n' >stay.txt
    "$game" --headless --data-dir "$data" --fixed-dt 0.0166 --log-level info --script stay.txt >"$2" 2>&1 &
    local pid=$!
    for ((i = 0; i < 240; i++)); do
        [ -f "$data/on-island.png" ] && break
        kill -0 "$pid" 2>/dev/null || fail "$2: the run ended before it was stopped: $(tail -3 "$2")"
        sleep 0.25
    done
    [ -f "$data/on-island.png" ] || { kill -KILL "$pid"; fail "$2: the island did not load"; }
    kill "-$1" "$pid"
    local status=0
    wait "$pid" || status=$?
    [ "$status" -gt 128 ] || fail "$2: the run was not ended by SIG$1 (exit status $status)"
}

# The very first run has nothing to report; the next one reports its normal end.
run "$scripts/world.txt" first.log
[ ! -s "$data/backend/analytics-events.jsonl" ] || [ -z "$(reports)" ] || fail "the first run reported an exit"
run "$scripts/world_again.txt" second.log
expect_reports "a normal end" "ExitSelf 0 -"

# The killed run reports the second one's end before it is killed; the next run reports the kill.
stopped_on_island KILL killed.log
run "$scripts/world_again.txt" after-kill.log
expect_reports "a kill on the island" "ExitSelf 0 -" "ExitSelf 0 -" "Unknown 0 no end recorded"

stopped_on_island SEGV crashed.log
run "$scripts/world_again.txt" after-crash.log
expect_reports "a crash on the island" "ExitSelf 0 -" "ExitSelf 0 -" "Unknown 0 no end recorded" "ExitSelf 0 -" \
    "CrashNative 11 SIGSEGV"
grep -q '^\[info\] \[AppExitDiagnostics\] \[Type, AppExit\], \[Reason, CrashNative\], \[Status, 11\]' after-crash.log ||
    fail "the report is not in the log"
echo "every earlier run's end was reported once"
