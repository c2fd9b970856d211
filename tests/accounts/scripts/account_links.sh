#!/bin/bash
# account_links.sh GAME CLEAN_LOG PROFILE RUN [WINDOW]: linking the player's account from the
# settings popup, end to end, with the developer remote-config profile (identity and e-mail
# links on).
#   1. A first start: the popup offers Play Games and "Sign in with Email"; the address popup
#      refuses a bad address, then the link is mailed ("Check Your Email").
#   2. The mailed link opens the game from cold (--open-url): the popup opens by itself and the
#      e-mail is linked ("You are signed in with Email").
#   3. The same link again, into the running game: ignored. Play Games links ("Play Games and
#      Email"); the e-mail can then be unlinked. Signing out starts a new game as a new player
#      (the privacy question again).
#   4. The new player signs in with another address (mailed, opened from cold) and deletes the
#      account: a new game again, and the account is gone from the backend with its cloud saves.
#      No log shows a sign-in code.
#   5. The third player taps Play Games, which belongs to the first player's account: the device
#      signs in there and asks whose progress stays; keeping this device's makes it that account's
#      cloud save, and the device plays on as the first player.
# WINDOW (any word) runs the game in a window under a virtual X server. Screenshots in RUN/data.
set -eu
game=$1 clean_log=$2 profile=$3 run=$4 window=${5:-}
rm -rf "$run"
mkdir -p "$run/server" "$run/data"
cp "$profile" "$run/server/remote-config.json"
mode=(--headless)
launcher=()
if [ -n "$window" ]; then
  mode=()
  launcher=(xvfb-run -a -s "-screen 0 800x1100x24")
fi
play() {  # play LOG SCRIPT [ARGS...]
  local log=$1 script=$2
  shift 2
  CLEAN_LOG_KEEP=$log "$clean_log" "${launcher[@]}" "$game" "${mode[@]}" --data-dir "$run/data" \
    --server-dir "$run/server" --fixed-dt 0.0166 --clock continue --script "$script" "$@"
}
fail() {
  echo "FAIL: $*"
  exit 1
}
popup=UiRoot/PebblefenMvp/UserInterface/Region
# A new game's privacy question, answered.
consent="wait-object Canvas/PrivacyPanel/btnOk 20
click Canvas/PrivacyPanel/AgeToggle/Box
click Canvas/PrivacyPanel/PolicyToggle/Box
click Canvas/PrivacyPanel/btnOk"
settings=$popup/SettingsView/Window

cat >"$run/request.txt" <<STEPS
wait-scene Bootstrap 5
wait-scene Preloader 60
command tutorials-off
$consent
wait-scene GameHub 30
advance 1
click Canvas/MainCanvas/TopBar/Settings
wait-object $settings/Account/Email 5
advance 1
expect-text $settings/Account/LinkProvider "You are signed in with a guest account"
expect-text $settings/Account/Email/Label "Sign in with Email"
screenshot 1-account-section.png
click $settings/Account/Email
wait-object $popup/EmailLinkView/Window/Input 5
type $popup/EmailLinkView/Window/Input "ana@example"
click $popup/EmailLinkView/Window/btnSubmit
wait-object $popup/EmailLinkView/Window/Error 2
expect-text $popup/EmailLinkView/Window/Error "Please enter a valid email address."
screenshot 2-address-refused.png
type $popup/EmailLinkView/Window/Input "ana@example.com"
advance 1
screenshot 3-address.png
click $popup/EmailLinkView/Window/btnSubmit
wait-object $popup/MessageView/Window 5
advance 1
expect-text $popup/MessageView/Window/Title "Check Your Email"
screenshot 4-check-your-email.png
quit
STEPS
cat >"$run/complete.txt" <<STEPS
wait-scene Bootstrap 5
wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
wait-object $popup/MessageView/Window 10
advance 2
expect-text $popup/MessageView/Window/Title "Link Completed"
screenshot 5-linked-by-the-mailed-link.png
click $popup/MessageView/Window/btnClose
advance 1
expect-text $settings/Account/LinkProvider "You are signed in with Email"
screenshot 6-signed-in-with-email.png
deep-link LINK
advance 1
wait-gone $popup/MessageView/Window 2
click $settings/Account/SignIn/Google
advance 1
expect-text $popup/MessageView/Window/Title "Link Completed"
click $popup/MessageView/Window/btnClose
advance 1
expect-text $settings/Account/LinkProvider "You are signed in with Play Games and Email"
expect-text $settings/Account/Email/Label "Unlink Email"
screenshot 7-both-linked.png
click $settings/Account/Email
wait-object UiRoot/pnlQuestionPopup/Window/btnYes 5
screenshot 8-unlink-question.png
click UiRoot/pnlQuestionPopup/Window/btnYes
advance 1
expect-text $popup/MessageView/Window/Title "Email Unlinked"
click $popup/MessageView/Window/btnClose
advance 1
expect-text $settings/Account/LinkProvider "You are signed in with Play Games"
click $settings/Account/SignOut
wait-object UiRoot/pnlQuestionPopup/Window/btnYes 5
screenshot 9-sign-out-question.png
click UiRoot/pnlQuestionPopup/Window/btnYes
wait-scene Bootstrap 20
wait-scene Preloader 60
command tutorials-off
$consent
wait-scene GameHub 60
advance 2
screenshot 10-new-game-after-sign-out.png
quit
STEPS
cat >"$run/request2.txt" <<STEPS
wait-scene Bootstrap 5
wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
advance 1
click Canvas/MainCanvas/TopBar/Settings
wait-object $settings/Account/Email 5
advance 1
expect-text $settings/Account/LinkProvider "You are signed in with a guest account"
click $settings/Account/Email
wait-object $popup/EmailLinkView/Window/Input 5
type $popup/EmailLinkView/Window/Input "bo@example.com"
click $popup/EmailLinkView/Window/btnSubmit
wait-object $popup/MessageView/Window 5
advance 1
expect-text $popup/MessageView/Window/Title "Check Your Email"
quit
STEPS
cat >"$run/delete.txt" <<STEPS
wait-scene Bootstrap 5
wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
wait-object $popup/MessageView/Window 10
advance 2
expect-text $popup/MessageView/Window/Title "Link Completed"
click $popup/MessageView/Window/btnClose
advance 1
expect-text $settings/Account/LinkProvider "You are signed in with Email"
screenshot 11-email-only.png
click $settings/Account/DeleteAccount
wait-object UiRoot/pnlQuestionPopup/Window/btnYes 5
screenshot 12-delete-question.png
click UiRoot/pnlQuestionPopup/Window/btnYes
wait-scene Bootstrap 20
wait-scene Preloader 60
command tutorials-off
$consent
wait-scene GameHub 60
advance 2
screenshot 13-new-game-after-deletion.png
quit
STEPS
cat >"$run/conflict.txt" <<STEPS
wait-scene Bootstrap 5
wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
advance 1
click Canvas/MainCanvas/TopBar/Settings
wait-object $settings/Account/SignIn/Google 5
advance 1
click $settings/Account/SignIn/Google
wait-object $popup/SaveConflictView/Window/btnUseLocal 20
advance 1
screenshot 14-link-conflict.png
click $popup/SaveConflictView/Window/btnUseLocal
advance 3
expect-text $settings/Account/LinkProvider "You are signed in with Play Games"
screenshot 15-kept-this-device.png
quit
STEPS
uid_of() { python3 -c "import json; print(json.load(open('$run/data/preferences.json')).get('LocalUserId', ''))"; }

play "$run/request.log" "$run/request.txt"
mail=$(ls "$run/server/mail-drop"/*.txt 2>/dev/null | head -1)
[ -n "$mail" ] || fail "no mail in the mail drop"
link=$(grep -o 'brisquel://[^ ]*' "$mail")
[ -n "$link" ] || fail "the mail holds no link"
echo "mailed: $(basename "$mail")"
sed -i "s|LINK|$link|" "$run/complete.txt"
first=$(uid_of)
play "$run/complete.log" "$run/complete.txt" --open-url "$link"
second=$(uid_of)
[ -n "$second" ] && [ "$second" != "$first" ] || fail "signing out did not start a new player"
echo "signed out: a new game as a new player"
codes=("${link#*oobCode=}")

play "$run/request2.log" "$run/request2.txt"
mail2=$(grep -l "To: bo@example.com" "$run/server/mail-drop"/*.txt | head -1)
link2=$(grep -o 'brisquel://[^ ]*' "$mail2")
codes+=("${link2#*oobCode=}")
sleep 1  # the deleted account's saves are looked for after the run
play "$run/delete.log" "$run/delete.txt" --open-url "$link2"
third=$(uid_of)
[ "$third" != "$second" ] || fail "deleting the account did not start a new player"
python3 - "$run/server/accounts.json" "$second" <<'PY' || fail "the deleted account is still on the backend"
import json, sys
text = open(sys.argv[1]).read()
sys.exit(1 if sys.argv[2] in text or "bo@example.com" in text else 0)
PY
if ls "$run/server/storage"/*/SaveData/"$second" >/dev/null 2>&1; then fail "the deleted account's cloud saves are still there"; fi
echo "deleted: the account and its cloud saves are gone"
for code in "${codes[@]}"; do
  if grep -h -e "$code" "$run"/*.log; then fail "a log shows a sign-in code"; fi
done
play "$run/conflict.log" "$run/conflict.txt"
[ "$(uid_of)" = "$first" ] || fail "keeping this device's progress did not move it to the Play Games account"
python3 - "$run/server" "$first" <<'PY' || fail "the Play Games account's cloud save is not this device's"
import glob, json, sys
saves = glob.glob(f"{sys.argv[1]}/storage-metadata/*/SaveData/{sys.argv[2]}/latest.zip.json")
prefs = json.load(open(sys.argv[1] + "/../data/preferences.json"))
sys.exit(0 if saves and json.load(open(saves[0]))["metadata"].get("InstallId") == prefs["CloudSaveInstallId"] else 1)
PY
echo "link conflict: this device's progress kept under the Play Games account"
echo "account links: every step passed"
