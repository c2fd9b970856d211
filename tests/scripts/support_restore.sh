#!/usr/bin/env bash
# End to end: a restore archive that support prepared for the player (put in the server's
# storage as the operators would) is offered at boot; restoring it replaces the save files,
# removes the archive and runs the boot chain again to the island. Screenshots in WORK_DIR.
#
#   support_restore.sh PEBBLEFEN SCRIPTS_DIR PROFILE_JSON WORK_DIR
set -euo pipefail
game=$1 scripts=$2 profile=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
cd "$work"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

fail() { echo "FAIL: $*"; exit 1; }
run() {  # run SCRIPT: the game headless on the player's folder; its output in player.log
    "$game" --headless --data-dir player --fixed-dt 0.0166 --log-level info --script "$1" >player.log 2>&1 ||
        fail "the run of $1: $(grep automation player.log | tail -2)"
}

mkdir -p player/backend
cp "$profile" player/backend/remote-config.json
grep -v screenshot "$scripts/world.txt" >first-run.txt
run first-run.txt
uid=$(python3 -c "import json; print(json.load(open('player/preferences.json'))['LocalUserId'])")

# Support's archive: the player's own save files, one record changed.
P=Pebblefen.Data.PlayerState0.json
mkdir -p prepared
cp player/Pebblefen.* player/Tesk.* prepared/
printf '{"$type":"Pebblefen.Data.PlayerState","LastSaveTime":1800000000000,"Version":0,"XpLevel":12}' >prepared/$P
printf '0' >prepared/$P.version
restore=player/backend/storage/pebblefen-local.appspot.com/SaveRestore/$uid
mkdir -p "$restore"
(cd prepared && python3 -c "
import sys, zipfile
with zipfile.ZipFile('../restore.zip', 'w', zipfile.ZIP_DEFLATED) as z:
    for name in sys.argv[1:]: z.write(name)
" *)
cp restore.zip "$restore/restore.zip"

cat >offer.txt <<EOF
wait-scene Bootstrap 5
wait-object Canvas/CloudSavePanel/btnRestore 60
advance 1
screenshot $work/support-restore-offer.png
click Canvas/CloudSavePanel/btnRestore
wait-scene GameHub 60
advance 7
screenshot $work/support-restore-done.png
quit
EOF
run offer.txt
# The island's first cloud save carries the restored record's level.
level=$(python3 -c "import json; print(json.load(open('player/backend/storage-metadata/pebblefen-local.appspot.com/SaveData/$uid/latest.zip.json'))['metadata']['PlayerLevel'])")
[ "$level" = 12 ] || fail "the game did not continue with support's record (level $level)"
[ ! -e "$restore/restore.zip" ] || fail "the restore archive is still in the storage"
grep -q '"CloudRestoreCustom"' player/backend/analytics-events.jsonl || fail "no CloudRestoreCustom event"

# The next boot offers nothing: the archive is gone.
printf 'wait-scene GameHub 60\nquit\n' >again.txt
run again.txt
echo "support's archive was offered, restored and removed"
