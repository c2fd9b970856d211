#!/bin/bash
# feed.sh GAME CLEAN_LOG SCRIPTS SAVES RUN [WINDOW]: the news feed end to end. A first start on a
# fresh folder (consent, the island); feed_locked.txt finds no news tab and no news button. The
# feed's unlock task is then written into the completed tasks, and feed_unlocked.txt sees the
# feed arrive from the embedded storage: the "News" tab with the newest day, the window newest
# first with its banner, picture, bands and links, and the settings popup's news button. A newer
# feed is then published (with a picture that does not decode), and feed_update.txt finds the tab
# again and only the new rows. WINDOW (any word) runs in a window under a virtual X server.
# Screenshots in RUN/data.
set -eu
game=$1 clean_log=$2 scripts=$3 saves_py=$4 run=$5 window=${6:-}
rm -rf "$run"
mkdir -p "$run"
mode=(--headless)
launcher=()
if [ -n "$window" ]; then
  mode=()
  launcher=(xvfb-run -a -s "-screen 0 800x1100x24")
fi
saves="python3 $saves_py"
play() {  # play SCRIPT CLOCK
  local script="$scripts/$1"
  if [ -n "$window" ]; then
    # A window opens links in the system's browser and cannot tell which: no link is tapped there.
    script="$run/$1"
    grep -v -e '^expect-opened' -e '/0_Title$' "$scripts/$1" >"$script"
  fi
  ("$clean_log" "${launcher[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 \
    --clock "$2" --script "$script")
}
play settings_first_start.txt 1800000000
play feed_locked.txt continue
$saves set "$run/data" Pebblefen.Scripts.Data.TaskState \
  'CompletedTasksHash+="Cafe-Zone01-05MagicalGarden-001BuildPath"'
play feed_unlocked.txt continue
# The unlock and the newest day were saved.
$saves show "$run/data" Tesk.Core.Data.CoreSettings | python3 -c '
import json, sys
record = json.load(sys.stdin)
if record.get("IsFeedEnabled") is not True: sys.exit("the feed was not saved unlocked: %s" % record)'
# The operators publish a newer feed: its picture is not a picture.
storage="$run/data/backend/storage/pebblefen-local.appspot.com/Feed"
[ -f "$storage/en/feed.json" ] || { echo "the feed was not published into the embedded storage"; exit 1; }
printf 'not a picture' >"$storage/images/shells.png"
cat >"$storage/en/feed.json" <<'JSON'
{"title": "Island News", "entries": [
  {"date": "2027-01-10T09:00:00Z", "title": "The garden is in bloom", "body": "Still blooming."},
  {"date": "2027-01-14T08:00:00Z", "header": "shells", "title": "Shells on the shore", "titleBackgroundColor": "#zz",
   "body": "New shells wash up every morning.",
   "imageUrl": "gs://pebblefen-local.appspot.com/Feed/images/shells.png"}]}
JSON
CLEAN_LOG_EXPECTED='^\[warning\] \[Feed\] The picture gs://pebblefen-local.appspot.com/Feed/images/shells.png does not show' \
  play feed_update.txt continue
