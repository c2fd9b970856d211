#!/bin/bash
# deep_links.sh GAME CLEAN_LOG PROFILE RUN [WINDOW]: the links that open the game, end to end, with
# the developer remote-config profile (e-mail linking on).
#   1. A link sent while the privacy question is open, on a fresh folder, before consent: the run
#      quits unconsented and nothing is recorded.
#   2. A cold start by link (--open-url) on another fresh folder: once the player consents the link
#      is recorded and its sign-in code taken ("[EmailLink] Received sign-in link").
#   3. A link into the running game (the "deep-link" step) is recorded too, and both survive a
#      restart. No run's log shows a sign-in code.
# WINDOW (any word) runs the game in a window under a virtual X server. Screenshots in RUN/*/.
set -eu
game=$1 clean_log=$2 profile=$3 run=$4 window=${5:-}
here=$(cd "$(dirname "$0")" && pwd)
saves="python3 $here/../../rewards/scripts/saves.py"
rm -rf "$run"
mkdir -p "$run/server"
cp "$profile" "$run/server/remote-config.json"
mode=(--headless)
launcher=()
if [ -n "$window" ]; then
  mode=()
  launcher=(xvfb-run -a -s "-screen 0 800x1100x24")
fi
play() {  # play DATA LOG SCRIPT [ARGS...]: the game on that data folder, its log kept
  local data=$1 log=$2 script=$3
  shift 3
  CLEAN_LOG_KEEP=$log "$clean_log" "${launcher[@]}" "$game" "${mode[@]}" --data-dir "$data" \
    --server-dir "$run/server" --fixed-dt 0.0166 --clock continue --script "$script" "$@"
}
fail() {
  echo "FAIL: $*"
  exit 1
}
links() {  # the links the core settings record holds, one per line
  $saves show "$1" Tesk.Core.Data.CoreSettings |
    python3 -c '
import json, sys
names = ["New", "Processed", "Error"]
for link in json.load(sys.stdin).get("ReceivedLinks", []):
    status = link.get("status", 0)
    print(link["url"], names[status] if isinstance(status, int) else status)'
}

cat >"$run/unconsented.txt" <<'STEPS'
wait-scene Bootstrap 5
wait-scene Preloader 60
command tutorials-off
wait-object Canvas/PrivacyPanel/btnOk 10
deep-link brisquel://email-signin?oobCode=before-consent-0001
advance 1
screenshot unconsented.png
quit
STEPS
cat >"$run/consent.txt" <<'STEPS'
wait-scene Bootstrap 5
wait-scene Preloader 60
command tutorials-off
wait-object Canvas/PrivacyPanel/btnOk 10
click Canvas/PrivacyPanel/AgeToggle/Box
click Canvas/PrivacyPanel/PolicyToggle/Box
click Canvas/PrivacyPanel/btnOk
wait-scene GameHub 30
advance 2
screenshot cold-start.png
deep-link brisquel://news?ref=live-link-0002
advance 1
quit
STEPS
cat >"$run/again.txt" <<'STEPS'
wait-scene Bootstrap 5
wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
advance 1
screenshot restarted.png
quit
STEPS

# 1. Before consent nothing is kept.
play "$run/unconsented" "$run/unconsented.log" "$run/unconsented.txt"
[ -z "$(links "$run/unconsented" 2>/dev/null)" ] || fail "a link was recorded before consent"
echo "before consent: no link recorded"

# 2 and 3. A cold start by link, then a link into the running game.
play "$run/device" "$run/cold.log" "$run/consent.txt" --open-url 'brisquel://email-signin?oobCode=cold-start-0003'
grep -q "\[EmailLink\] Received sign-in link" "$run/cold.log" || fail "the cold-start link's code was not taken"
links "$run/device" | grep -q "^brisquel://email-signin?oobCode=cold-start-0003 New$" || fail "no cold-start link recorded"
links "$run/device" | grep -q "^brisquel://news?ref=live-link-0002 New$" || fail "no live link recorded"
play "$run/device" "$run/again.log" "$run/again.txt"
[ "$(links "$run/device" | wc -l)" = 2 ] || fail "the links did not survive the restart: $(links "$run/device")"
echo "cold and live links recorded and kept: $(links "$run/device" | tr '\n' ';')"

if grep -h -e "before-consent-0001" -e "cold-start-0003" -e "live-link-0002" "$run"/*.log; then
  fail "a log shows a link's secret"
fi
echo "deep links: every step passed"
