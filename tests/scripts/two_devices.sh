#!/usr/bin/env bash
# Two devices of one player, end to end: two data folders share one server folder and one
# account (device B starts from a copy of device A's session file, as a new installation), with
# the developer remote-config profile (cloud saving and identity on) and a one-minute interval.
#
#   1. A starts fresh and stays running: its first cloud save is "latest.zip".
#   2. B's first start restores A's cloud save; then B's progress moves on (its player record is
#      set to level 7: the game has no level-ups yet) and B's next start uploads it.
#   3. A's next check finds B's copy: the save-conflict popup, both sides side by side. A keeps this device's
#      progress: the cloud is overwritten with A's (level 0), and B's next start restores it.
#   4. B's progress moves on again (level 9) and is uploaded; A's next check asks again, and A
#      takes the cloud's: the game restarts into the boot, which restores B's progress, and A's
#      next upload carries level 9.
# Screenshots of both devices go into OUT_DIR; the run takes about two and a half minutes (A's
# checks wait for the interval in real time).
#
#   two_devices.sh PEBBLEFEN PROFILE_JSON [OUT_DIR]
set -euo pipefail
game=$1 profile=$2 out=${3:-$PWD/two-devices}
rm -rf "$out"
mkdir -p "$out/server"
cd "$out"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

python3 - "$profile" server/remote-config.json <<'EOF'
import json, sys
config = json.load(open(sys.argv[1]))
config["values"]["CloudSaveIntervalMinutes"] = 1
json.dump(config, open(sys.argv[2], "w"))
EOF

run() {  # run DATA_DIR SCRIPT LOG: the game headless on that device, sharing the server
    "$game" --headless --data-dir "$1" --server-dir "$out/server" --fixed-dt 0.0166 --log-level info --script "$2" >"$3" 2>&1
}
fail() {
    echo "FAIL: $*"
    exit 1
}
# The custom metadata of the player's latest cloud save, as the server keeps it.
latest_meta() { cat server/storage-metadata/*/SaveData/*/latest.zip.json 2>/dev/null || true; }
meta_value() { latest_meta | python3 -c "import json,sys; print(json.load(sys.stdin)['metadata'].get('$1', ''))" 2>/dev/null; }
wait_for() {  # wait_for SECONDS CONDITION...
    local limit=$1
    shift
    for ((i = 0; i < limit * 4; i++)); do
        if "$@"; then return 0; fi
        sleep 0.25
    done
    fail "timed out waiting for: $*"
}
install_of() { python3 -c "import json; print(json.load(open('$1/preferences.json')).get('CloudSaveInstallId', ''))"; }
latest_from() { [ -n "$(latest_meta)" ] && [ "$(meta_value InstallId)" = "$(install_of "$1")" ]; }
# Progress on device B: its player record, written in the save layer's JSON encoding.
level_up() {  # level_up DATA_DIR LEVEL
    local record=$1/Pebblefen.Data.PlayerState0.json
    printf '{"$type":"Pebblefen.Data.PlayerState","LastSaveTime":%s000,"Version":0,"XpLevel":%s}' "$(date +%s)" "$2" >"$record"
    printf '0' >"$record.version"
}

cat >a.txt <<'EOF'
wait-scene Bootstrap 5
wait-scene Preloader 60
command tutorials-off
wait-object Canvas/PrivacyPanel/btnOk 10
click Canvas/PrivacyPanel/AgeToggle/Box
click Canvas/PrivacyPanel/PolicyToggle/Box
click Canvas/PrivacyPanel/btnOk
wait-scene GameHub 30
advance 7
screenshot a-1-island.png
# B's upload: keep this device's progress.
wait-object UiRoot/PebblefenMvp/UserInterface/Region/SaveConflictView/Window/btnUseLocal 240
advance 1
screenshot a-2-conflict-keep-this-device.png
click UiRoot/PebblefenMvp/UserInterface/Region/SaveConflictView/Window/btnUseLocal
advance 3
screenshot a-3-kept.png
# B's next upload: take the cloud's progress.
wait-object UiRoot/PebblefenMvp/UserInterface/Region/SaveConflictView/Window/btnUseCloud 240
advance 1
screenshot a-4-conflict-take-the-cloud.png
click UiRoot/PebblefenMvp/UserInterface/Region/SaveConflictView/Window/btnUseCloud
wait-scene Bootstrap 10
wait-scene GameHub 60
advance 7
screenshot a-5-after-taking-the-cloud.png
quit
EOF
# B's first start restores A's cloud save, which holds A's privacy consent: no question.
cat >b-first.txt <<'EOF'
wait-scene Bootstrap 5
wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
screenshot b-1-first-start.png
quit
EOF
cat >b-upload.txt <<'EOF'
wait-scene Bootstrap 5
wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
advance 7
quit
EOF
cat >b-restore.txt <<'EOF'
wait-scene Bootstrap 5
wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
screenshot b-3-after-a-kept-its-progress.png
quit
EOF

# 1. Device A, fresh, running throughout.
run A a.txt A.log &
a=$!
trap 'kill $a 2>/dev/null || true' EXIT
wait_for 60 latest_from A
echo "A saved to the cloud (level $(meta_value PlayerLevel))"

# 2. Device B: A's session, a new installation. Its first start takes A's cloud save.
mkdir -p B/backend
cp A/backend/session.json B/backend/
run B b-first.txt B-1.log || fail "B's first start: $(tail -3 B-1.log)"
grep -q "Cloud - Restoring LATEST cloud save file" B-1.log || fail "B's first start did not restore A's cloud save"
level_up B 7
run B b-upload.txt B-2.log || fail "B's upload: $(tail -3 B-2.log)"
latest_from B || fail "B did not upload its progress"
[ "$(meta_value PlayerLevel)" = 7 ] || fail "B's cloud save is not level 7"
echo "B saved level 7 to the cloud"

# 3. A asks and keeps its own: the cloud is A's again, and B's next start restores it.
wait_for 150 latest_from A
[ "$(meta_value PlayerLevel)" = 0 ] || fail "A's kept progress is not level 0"
echo "A kept its progress: the cloud has level $(meta_value PlayerLevel) from A"
run B b-restore.txt B-3.log || fail "B's third start: $(tail -3 B-3.log)"
grep -q "Cloud - Restoring LATEST cloud save file" B-3.log || fail "B did not restore A's kept progress"

# 4. B moves on again; A takes the cloud's progress.
level_up B 9
run B b-upload.txt B-4.log || fail "B's second upload: $(tail -3 B-4.log)"
[ "$(meta_value PlayerLevel)" = 9 ] && latest_from B || fail "B did not upload level 9"
echo "B saved level 9 to the cloud"
wait $a || fail "device A's script: $(grep automation A.log | tail -3)"
trap - EXIT
grep -c "Cloud - Restoring LATEST cloud save file" A.log | grep -q 1 || fail "A's restart did not restore the cloud save"
latest_from A && [ "$(meta_value PlayerLevel)" = 9 ] || fail "A's progress after taking the cloud's is not level 9"
echo "A took the cloud's progress: its next upload carries level $(meta_value PlayerLevel)"
echo "two devices: every step passed; screenshots in $out"
