#!/usr/bin/env bash
# End to end: a player's documents file holding, beside a good support command, one nested
# 100,000 levels deep (1.2 MB, as another program could write it), and a stored sign-in nested
# as deep beside its good backup. The next boot reaches the island, the log and analytics name
# the skipped document and the skipped sign-in (read before anything reports errors), the
# player stays signed in from the backup, and the good command is applied and marked.
#
#   stored_documents.sh PEBBLEFEN SCRIPTS_DIR PROFILE_JSON WORK_DIR
set -euo pipefail
game=$1 scripts=$2 profile=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
cd "$work"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

fail() { echo "FAIL: $*"; exit 1; }
run() {  # run SCRIPT: the game headless on the player's folder; its output in player.log
    "$game" --headless --data-dir player --fixed-dt 0.0166 --script "$1" >player.log 2>&1 ||
        fail "the run of $1: $(tail -5 player.log)"
}

mkdir -p player/backend
cp "$profile" player/backend/remote-config.json
grep -v screenshot "$scripts/world.txt" >first-run.txt
run first-run.txt
uid=$(python3 -c "import json; print(json.load(open('player/preferences.json'))['LocalUserId'])")
[ -f player/backend/documents.sqlite3 ] || fail "the first run opened no documents file"

# Two open commands of the player: 25 gems, and the same nested 100,000 deep.
python3 - "$uid" <<'PY'
import sqlite3, sys
uid = sys.argv[1]
collection = "users/%s/commands" % uid
levels = 100000
deep = '{"m":{"a":' * (levels - 1) + '{"n":null}' + '}}' * (levels - 1)
bodies = {
    "0-good": '{"CommandType":{"i":2},"Id":{"s":"Gems"},"IsProcessed":{"b":false},"Quantity":{"i":25}}',
    "1-deep": '{"CommandType":{"i":2},"Id":{"s":"Gems"},"IsProcessed":{"b":false},"Quantity":' + deep + '}',
}
db = sqlite3.connect("player/backend/documents.sqlite3")
for id, body in bodies.items():
    db.execute("INSERT INTO documents VALUES (?, ?, ?, 0, 0)", (collection, id, body))
    db.execute("INSERT INTO fields VALUES (?, ?, 'IsProcessed', 1, 0)", (collection, id))
db.commit()
PY

# The stored sign-in as deep; its backup is the good copy.
cp player/backend/session.json player/backend/session.json.backup
python3 -c "print('{\"a\":' * 100000 + 'null' + '}' * 100000)" >player/backend/session.json

cat >again.txt <<'TXT'
wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 30
advance 5
quit
TXT
run again.txt
grep -q "\[Backend\] Document 'users/$uid/commands/1-deep' skipped: StoredBodyTooLarge" player.log ||
    fail "the log does not name the skipped document: $(grep -i backend player.log | tail -3)"
grep '"ErrorLog"' player/backend/analytics-events.jsonl | grep -q "1-deep" || fail "no ErrorLog event names it"
grep '"ErrorLog"' player/backend/analytics-events.jsonl | grep '"StoredBodySkipped"' | grep -q "session.json" ||
    fail "no ErrorLog event names the skipped sign-in"
uid_again=$(python3 -c "import json; print(json.load(open('player/preferences.json'))['LocalUserId'])")
[ "$uid_again" = "$uid" ] || fail "the player was signed in as $uid_again, not $uid, after the sign-in was skipped"
grep '"RemoteCommand"' player/backend/analytics-events.jsonl | grep -q '"Gems"' || fail "the good command was not applied"
python3 - "$uid" <<'PY' || fail "the good command is not marked processed"
import json, sqlite3, sys
db = sqlite3.connect("player/backend/documents.sqlite3")
(body,) = db.execute("SELECT body FROM documents WHERE collection = ? AND id = '0-good'",
                     ("users/%s/commands" % sys.argv[1],)).fetchone()
sys.exit(0 if json.loads(body)["IsProcessed"] == {"b": True} else 1)
PY
echo "the boot skipped the deep command by name and applied the good one"
