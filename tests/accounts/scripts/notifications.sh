#!/bin/bash
# notifications.sh GAME CLEAN_LOG PROFILE RUN: the local notifications end to end, headless, on one
# fresh data folder, read back from its notifications.json.
#   1. A first start: the player consents and five return reminders are planned, Day1 … Day5,
#      one day apart from the consent, with the texts of the text table; the player spends
#      energy on the board and the game goes to the background, which plans the "energy full"
#      notice; the run ends there.
#   2. A second start (consent already given) plants no reminder again (their fire times stay
#      those of the first run) and cancels the energy notice.
# Screenshots in RUN/.
set -eu
game=$1 clean_log=$2 profile=$3 run=$4
here=$(cd "$(dirname "$0")" && pwd)
texts="$here/../../../content/Text/UIStrings/en.txt"
rm -rf "$run"
mkdir -p "$run/server"
cp "$profile" "$run/server/remote-config.json"
data="$run/data"
play() {  # play LOG SCRIPT [ARGS...]: the game on the data folder, its log kept
  local log=$1 script=$2
  shift 2
  CLEAN_LOG_KEEP=$log "$clean_log" "$game" --headless --data-dir "$data" --server-dir "$run/server" \
    --fixed-dt 0.0166 --script "$script" "$@"
}
fail() {
  echo "FAIL: $*"
  exit 1
}

cat >"$run/first.txt" <<'STEPS'
wait-scene Bootstrap 5
wait-scene Preloader 60
command tutorials-off
wait-object Canvas/PrivacyPanel/btnOk 10
click Canvas/PrivacyPanel/AgeToggle/Box
click Canvas/PrivacyPanel/PolicyToggle/Box
click Canvas/PrivacyPanel/btnOk
wait-scene GameHub 30
advance 2
screenshot island.png
click Canvas/MainCanvas/BottomBar/BoardButton
wait-object MergeArea/MergeGrid/Tiles/-3_1 5
advance 1
click MergeArea/MergeGrid/Tiles/-3_1
click MergeArea/MergeGrid/Tiles/-3_1
wait-object MergeArea/MergeGrid/Tiles/-3_2 3
expect-text Canvas/MainCanvas/TopBar/Energy/Label "99"
advance 1
screenshot board.png
pause
wait-frames 60
quit
STEPS
cat >"$run/again.txt" <<'STEPS'
wait-scene Bootstrap 5
wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
advance 2
screenshot again.png
quit
STEPS

check() {  # check STAGE: the file against what that stage must show
  python3 - "$data/notifications.json" "$texts" "$1" <<'PY'
import json, sys
from datetime import datetime, timedelta

path, texts_path, stage = sys.argv[1:]
doc = json.load(open(path))
texts = dict(line.rstrip("\n").split(",", 1) for line in open(texts_path, encoding="utf-8") if "," in line)

def fnv(text):  # the id of an identifier: FNV-1a over its UTF-16 units, 31 bits
    h = 0x811C9DC5
    data = text.encode("utf-16-le")
    for i in range(0, len(data), 2):
        h = ((h ^ (data[i] | data[i + 1] << 8)) * 0x01000193) & 0xFFFFFFFF
    return h & 0x7FFFFFFF

def fail(message):
    print("FAIL:", message)
    sys.exit(1)

def when(text):
    return datetime.strptime(text, "%Y-%m-%dT%H:%M:%SZ")

channels = [c["id"] for c in doc["channels"]]
if channels != ["channel_id"]:
    fail(f"channels {channels}")
planned = {s["id"]: s for s in doc["scheduled"]}
title = texts["DEFAULT_NOTIFICATION_TITLE"]
text = texts["DEFAULT_NOTIFICATION_SUBTITLE"] + "\n" + texts["DEFAULT_NOTIFICATION_BODY"]
days = []
for day in range(1, 6):
    n = planned.get(fnv(f"Day{day}"))
    if not n:
        fail(f"Day{day} is not planned: {doc['scheduled']}")
    if n["title"] != title or n["text"] != text or n["channel"] != "channel_id":
        fail(f"Day{day} reads {n}")
    days.append(when(n["fireTime"]))
for a, b in zip(days, days[1:]):
    if b - a != timedelta(hours=24):
        fail(f"reminders not a day apart: {days}")
energy = fnv("EnergyRegen")
if stage == "first":
    if energy not in planned:
        fail("the energy notice is not planned while the game is in the background")
    n = planned[energy]
    if n["title"] != "Energy full!" or not n["text"].startswith("You have 100 energy!"):
        fail(f"the energy notice reads {n}")
    if not timedelta(0) < when(n["fireTime"]) - days[0] + timedelta(hours=24) <= timedelta(hours=1):
        fail(f"the energy notice fires at {n['fireTime']}, the first reminder at {days[0]}")
    print("first start: five reminders", [d.isoformat() for d in days], "and the energy notice at", n["fireTime"])
else:
    if energy in planned:
        fail("the energy notice is still planned after the game came back")
    if not any(c["id"] == energy for c in doc["cancels"]):
        fail("no cancel of the energy notice")
    print("second start: the same five reminders, the energy notice cancelled")
json.dump([d.isoformat() for d in days], open(path + ".days", "w"))
PY
}

# 1. The first start.
play "$run/first.log" "$run/first.txt" --clock 1800000000
grep -q "Scheduling notifications" "$run/first.log" || fail "no 'Scheduling notifications' in the log"
grep -q "DeviceNotificationManager.RequestPermissions Complete: Allowed" "$run/first.log" ||
  fail "the permission request did not complete"
check first
cp "$data/notifications.json.days" "$run/first-days.json"

# 2. The second start.
play "$run/again.log" "$run/again.txt" --clock continue
! grep -q "Scheduling notifications" "$run/again.log" || fail "the reminders were planned again"
check again
cmp -s "$data/notifications.json.days" "$run/first-days.json" || fail "the reminders' fire times changed"
echo "PASS"
