#!/usr/bin/env bash
# End to end: a save record that neither its file nor its backup gives back. With a cloud save
# the game restarts into the boot, which restores the record from the cloud, and reaches the
# island; without one the boot stops on the support message with the player's id. Screenshots
# in WORK_DIR.
#
#   unreadable_save.sh PEBBLEFEN SCRIPTS_DIR PROFILE_JSON WORK_DIR
set -euo pipefail
game=$1 scripts=$2 profile=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
cd "$work"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
run() {  # run DATA_DIR SCRIPT: the game headless on that folder; its output in DATA_DIR.log
    if ! "$game" --headless --data-dir "$1" --fixed-dt 0.0166 --log-level info --script "$2" >"$1.log" 2>&1; then
        tail -5 "$1.log"
        return 1
    fi
}
P=Pebblefen.Data.PlayerState0.json
damage() { printf '\001garbage' >"$1/$P"; printf '\001garbage' >"$1/$P.backup"; }
# The preload scene finds the record unreadable while it starts and the game restarts into the
# boot, which restores the save (the log lines below tell); the island's cloud save of the first
# run holds the consent, so the restored folder goes on to the island without asking again.
cat >recovered.txt <<EOF
wait-scene GameHub 120
advance 2
screenshot $work/recovered-from-the-cloud.png
quit
EOF
sed 's/^advance 3$/advance 7/' "$scripts/world.txt" | grep -v screenshot >first-run.txt

# 1. With a cloud save: restored from it.
mkdir -p cloud/backend
cp "$profile" cloud/backend/remote-config.json
run cloud first-run.txt || fail "cloud: the first run did not reach the island"
uid=$(python3 -c "import json; print(json.load(open('cloud/preferences.json'))['LocalUserId'])")
archive=cloud/backend/storage/pebblefen-local.appspot.com/SaveData/$uid/latest.zip
[ -f "$archive" ] || fail "cloud: no cloud save after the first run"
unzip -p "$archive" "$P" >cloud-player.expected 2>unzip.log || fail "cloud: the first run's cloud save has no $P: $(cat unzip.log)"
damage cloud
if run cloud recovered.txt; then
    grep -q "can't be loaded from any local copy (cloud attempted False)" cloud.log || fail "cloud: the unreadable record is not reported"
    grep -q "Recovering unreadable save files $P, cloud attempted False" cloud.log || fail "cloud: the boot did not recover"
    # The daily-session stamp (and with it the save and energy times) is renewed on every run;
    # the rest is the cloud's copy.
    python3 "$(dirname "$0")/../rewards/scripts/saves.py" same cloud/$P cloud-player.expected LastSessionStart LastSaveTime LastEnergyRegen ||
        fail "cloud: $P is not the cloud's copy"
    grep -q '"SaveRecovered".*"CloudLatest"\|"CloudLatest".*"SaveRecovered"' cloud/backend/analytics-events.jsonl ||
        fail "cloud: no SaveRecovered event from the latest cloud save"
    python3 -c "import json,sys; sys.exit(0 if 'SaveRecoveryFiles' not in json.load(open('cloud/preferences.json')) else 1)" ||
        fail "cloud: the unreadable files are still listed"
else
    fail "cloud: the game did not reach the island after the restore"
fi

# 2. Without a cloud save: the support message, and the saves go up once for support.
run nocloud first-run.txt || fail "nocloud: the first run did not reach the island"
damage nocloud
uid=$(python3 -c "import json; print(json.load(open('nocloud/preferences.json'))['LocalUserId'])")
printf 'wait-scene Bootstrap 60\nwait-object Canvas/ErrorPanel/txtConnection 60\nadvance 1\nscreenshot %s/support-message.png\nquit\n' "$work" >support.txt
if run nocloud support.txt; then
    grep -q "No usable save for PlayerState0, stopping for support" nocloud.log || fail "nocloud: no stop for support"
    ls nocloud/backend/storage/pebblefen-local.appspot.com/SaveData/$uid/*_*.zip >/dev/null 2>&1 ||
        fail "nocloud: the saves were not uploaded for support"
else
    fail "nocloud: the boot did not stop on the support message"
fi

if [ "$failures" -gt 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "an unreadable record came back from the cloud, and without one the boot asked for support"
