#!/bin/bash
# prompts.sh GAME CLEAN_LOG PROFILE RUN [WINDOW]: the rating question, the update questions and the
# cross-promotion, end to end, with the developer remote-config profile ("EnabledPrompts" Rating)
# on a copy of the content whose rating entry asks at once (no task needed, after 3 seconds of
# play). A local HTTP server serves the promotion file and a generated clip.
#   1. A first start, the update versions far ahead: no update question while popups are not
#      allowed; the rating question comes once the island is calm, the promotion under it (its
#      clip downloaded); no leads to the feedback question, whose yes opens the feedback mail.
#      The player comes back after more than the refresh interval: the promotion file is fetched
#      again, and a click on the panel opens the promoted app's page once.
#   2. Popups allowed (set in the core settings record) and a forced version ahead: the forced
#      question from the game scene's start blocks play, with the drawn icon and one button that
#      opens the store page of "StorePageUrl".
#   3. Only a newer suggested version, and the promoted app listed as installed: the optional
#      question once (not again on a resume ten minutes later), no promotion panel under the
#      questions; yes to the rating opens the review stand-in and marks the prompt done.
# WINDOW (any word) runs the game in a window under a virtual X server. Screenshots in RUN/*/.
set -eu
game=$1 clean_log=$2 profile=$3 run=$4 window=${5:-}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
saves="python3 $root/tests/rewards/scripts/saves.py"
rm -rf "$run"
mkdir -p "$run/server" "$run/www"
mode=(--headless)
launcher=()
if [ -n "$window" ]; then
  mode=()
  launcher=(xvfb-run -a -s "-screen 0 800x1100x24")
fi
fail() {
  echo "FAIL: $*"
  exit 1
}
# A window opens links in the system's browser and cannot tell which: no link is tapped there.
opens() {  # opens PATH URL: steps that tap PATH and expect URL opened (headless only)
  if [ -z "$window" ]; then
    printf 'click %s\nadvance 1\nexpect-opened %s\n' "$1" "$2"
  else
    echo "advance 1"
  fi
}

# The content, with a rating entry that asks at once.
cp -r "$root/content" "$run/content"
cat >"$run/content/Data/RatingUserPromptSettings.yaml" <<'YAML'
Prompts:
  - {promptType: Rating, platform: All, initialThreshold: 0, repeatThreshold: 0, maxRepeatCount: 9,
     icon: Atlas/Outreach/Rating, MinSessionSecondsBeforePrompt: 3, titleTextKey: RATING_TITLE,
     bodyTextKey: RATING_PROMPT}
YAML

# The promotion file and its clip on a local web server (a free port).
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
base="http://127.0.0.1:$port"
sed "s|{BASE}|$base|" "$root/tests/accounts/fixtures/promo/promotions.json" >"$run/www/promotions.json"
python3 -c 'import sys; open(sys.argv[1], "wb").write(b"\0\0\0\x18ftypmp42" + bytes(range(256)) * 64)' "$run/www/garden.mp4"
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$run/www" >"$run/www.log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  python3 -c 'import sys, urllib.request; urllib.request.urlopen(sys.argv[1])' "$base/promotions.json" 2>/dev/null && break
  sleep 0.1
done

profile_with() {  # profile_with KEY=JSON...: the developer profile with these server values
  python3 - "$profile" "$@" >"$run/server/remote-config.json" <<'PY'
import json, sys
doc = json.load(open(sys.argv[1]))
for pair in sys.argv[2:]:
    key, value = pair.split("=", 1)
    doc["values"][key] = json.loads(value)
print(json.dumps(doc, indent=2))
PY
}
play() {  # play DATA LOG SCRIPT [ARGS...]: the game on that data folder, its log kept
  local data=$1 log=$2 script=$3
  shift 3
  CLEAN_LOG_KEEP=$log "$clean_log" "${launcher[@]}" "$game" "${mode[@]}" --content "$run/content" \
    --data-dir "$data" --server-dir "$run/server" --fixed-dt 0.0166 --script "$script" "$@"
}
count() { grep -c -- "$1" "$2" || true; }

# 1. A first start.
profile_with PromotionConfigUrl="\"$base/promotions.json\"" ForcedVersion='"99.0.0"' PromptVersion='"99.0.0"'
cat >"$run/first.txt" <<STEPS
wait-scene Bootstrap 5
wait-scene Preloader 60
command tutorials-off
wait-object Canvas/PrivacyPanel/btnOk 10
click Canvas/PrivacyPanel/AgeToggle/Box
click Canvas/PrivacyPanel/PolicyToggle/Box
click Canvas/PrivacyPanel/btnOk
wait-scene GameHub 30
wait-log 60 PebblefenRatingPrompt: DisplayPromptView
wait-object UiRoot/pnlQuestionPopup/Window/btnNo 10
expect-text UiRoot/pnlQuestionPopup/Window/MessageText Are you enjoying Glimmercup Cafe?
wait-object Canvas/Overlay/pnlPromo/btnGet 10
expect-text Canvas/Overlay/pnlPromo/Title Moonlit Garden
advance 1
screenshot rating.png
click UiRoot/pnlQuestionPopup/Window/btnNo
advance 1
wait-object UiRoot/pnlQuestionPopup/Window/btnYes 5
expect-text UiRoot/pnlQuestionPopup/Window/btnYes/Label FEEDBACK
screenshot feedback.png
$(if [ -z "$window" ]; then opens UiRoot/pnlQuestionPopup/Window/btnYes "mailto:support@pebblefen.example?subject=Glimmercup%20Cafe%20Feedback&body=Please%20tell%20us%20how%20we%20can%20improve%20Glimmercup%20Cafe%21%0A%0A"; else printf 'click UiRoot/pnlQuestionPopup/Window/btnNo\nadvance 1\n'; fi)
advance 2
screenshot island.png
away 3700
wait-log 10 PromoProvider refreshing on focus
wait-log 30 PebblefenRatingPrompt: DisplayPromptView
wait-object Canvas/Overlay/pnlPromo/btnGet 10
advance 1
screenshot rating-again.png
$(opens Canvas/Overlay/pnlPromo/btnGet https://play.example/store/apps/details?id=com.example.garden)
quit
STEPS
play "$run/first" "$run/first.log" "$run/first.txt" --clock 1800000000 || fail "the first start"
[ "$(count 'ForcedUpdate: ' "$run/first.log")" = 0 ] || fail "an update check ran while popups are not allowed"
[ "$(count 'Prompt user for Rating' "$run/first.log")" = 2 ] || fail "the rating was not asked once per session"
[ "$(count 'PromoComponent.Init' "$run/first.log")" -ge 3 ] || fail "the panel was not set up again after the updates"
if [ -z "$window" ]; then
  [ "$(count 'PromoComponent.ClickPromo' "$run/first.log")" = 1 ] || fail "one click did not open the link once"
fi
grep -q "Downloading promo video from \$$base/garden.mp4" "$run/first.log" || fail "no clip download"
[ -f "$run/first/promoCache.mp4" ] && cmp -s "$run/first/promoCache.mp4" "$run/www/garden.mp4" || fail "the clip was not kept"
echo "1: no update question before popups are allowed; rating, feedback mail, promotion refreshed on resume"

# 2. Popups allowed, as the tutorial sets them, and a forced version ahead.
$saves set "$run/first" Tesk.Core.Data.CoreSettings AllowPopups=true
profile_with ForcedVersion='"99.0.0"' StorePageUrl='"https://store.example/apps/pebblefen"'
cat >"$run/forced.txt" <<STEPS
wait-scene Bootstrap 5
wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
wait-log 30 ForcedUpdate:
wait-object UiRoot/pnlQuestionPopup/Window/btnYes 10
expect-text UiRoot/pnlQuestionPopup/Window/btnYes/Label Update now
expect-sprite UiRoot/pnlQuestionPopup/Window/Icon AppUpdate
wait-gone UiRoot/pnlQuestionPopup/Window/btnClose 1
back
advance 1
wait-object UiRoot/pnlQuestionPopup/Window/btnYes 1
advance 6
screenshot forced.png
$(opens UiRoot/pnlQuestionPopup/Window/btnYes https://store.example/apps/pebblefen)
pause
resume
advance 1
wait-object UiRoot/pnlQuestionPopup/Window/btnYes 5
expect-text UiRoot/pnlQuestionPopup/Window/btnYes/Label Update now
quit
STEPS
play "$run/first" "$run/forced.log" "$run/forced.txt" --clock continue || fail "the forced update"
[ "$(count 'PebblefenRatingPrompt: DisplayPromptView' "$run/forced.log")" = 0 ] ||
  fail "the rating question went before the forced update"
[ "$(count 'Forced update interval' "$run/forced.log")" -ge 2 ] || fail "not asked again at the resume"
echo "2: the forced update blocks play, asked again at the resume; no rating question over it"

# 3. Only a newer suggested version; the promoted app installed.
echo '{"packages": ["com.example.garden"]}' >"$run/first/installed_apps.json"
profile_with PromotionConfigUrl="\"$base/promotions.json\"" PromptVersion='"99.0.0"'
cat >"$run/optional.txt" <<STEPS
wait-scene Bootstrap 5
wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
wait-object UiRoot/pnlQuestionPopup/Window/btnNo 30
expect-text UiRoot/pnlQuestionPopup/Window/btnNo/Label Later
advance 1
wait-gone Canvas/Overlay/pnlPromo 1
screenshot optional.png
click UiRoot/pnlQuestionPopup/Window/btnNo
advance 1
away 600
wait-log 60 PebblefenRatingPrompt: DisplayPromptView
wait-object UiRoot/pnlQuestionPopup/Window/btnYes 10
expect-text UiRoot/pnlQuestionPopup/Window/btnYes/Label Yes!
wait-gone Canvas/Overlay/pnlPromo 1
screenshot rating-installed.png
click UiRoot/pnlQuestionPopup/Window/btnYes
advance 1
wait-log 10 [InAppReview] LaunchReviewFlow: shown
advance 1
quit
STEPS
play "$run/first" "$run/optional.log" "$run/optional.txt" --clock continue || fail "the optional update"
[ "$(grep -c 'Forced update interval: none' "$run/optional.log")" = 1 ] || fail "no first optional question"
grep -q 'Forced update interval: 10$' "$run/optional.log" || fail "no check at the resume ten minutes later"
[ "$(count 'QueueForDisplay Pebblefen::Framework::Ui::QuestionPopupView' "$run/optional.log")" = 2 ] ||
  fail "not the optional question once and the rating question once"
python3 - "$run/first/in_app_review.json" <<'PY' || fail "the review was not shown once"
import json, sys
calls = json.load(open(sys.argv[1]))["calls"]
shown = [c for c in calls if c["call"] == "LaunchReviewFlow" and c["result"] == "shown"]
sys.exit(0 if len(shown) == 1 else 1)
PY
$saves show "$run/first" Tesk.Core.Data.CoreSettings | python3 -c '
import json, sys
status = json.load(sys.stdin)["PromptStatus"]
done = status.get("ShownSystemPrompt", {})
sys.exit(0 if done.get("Rating") is True else 1)' || fail "the rating prompt is not marked done"
echo "3: the optional update once in its interval, no panel for an installed app, yes opens the review"
echo "PASS"
