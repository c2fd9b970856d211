#!/bin/bash
# surveys.sh GAME CLEAN_LOG PROFILE LINK_TOOL SAVES SCRIPTS RUN [WINDOW]: the surveys end to end,
# with the developer remote-config profile (surveys on, the sample document of the embedded
# storage, the outside survey's id and test key). A first start at level 1 is offered none; the
# player is then put at level 5 with a known survey id, and copies of that folder play:
#   ingame   the survey queued on the island: intro, Later, the tab, three questions, the closing
#            page, Collect paying 30 gems once (a restart pays nothing more and offers nothing);
#   queued   it waits behind the reward popup of an area finished while the game was closed;
#   decline  No thanks ends it; 47 hours later nothing is offered (cooldown), 49 hours later the
#            outside survey is, and Start opens its address with "?playerid=";
#   expiry   an active survey with three seconds left ends by its timer;
#   removed  an active survey missing from the document ends, and the in-game one starts;
#   cold     a reward link made by the link tool opens the game: 30 gems once;
#   live     the same link into the running game pays once, again nothing; a malformed link ends
#            Error and another player's Processed, both unpaid.
# No log shows the outside service's key. WINDOW (any word) runs in a window under a virtual X
# server. Screenshots in RUN/*/data.
set -eu
game=$1 clean_log=$2 profile=$3 tool=$4 saves_py=$5 scripts=$6 run=$7 window=${8:-}
rm -rf "$run"
mkdir -p "$run/base/server"
cp "$profile" "$run/base/server/remote-config.json"
saves="python3 $saves_py"
mode=(--headless)
launcher=()
if [ -n "$window" ]; then
  mode=()
  launcher=(xvfb-run -a -s "-screen 0 800x1100x24")
fi
key=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["values"]["TwelveTraitsApiKey"])' "$profile")
player=5b0c6b8e-3f1d-4c7a-9e2b-7d4f1a2c3e55
t0=1800000000
fail() {
  echo "FAIL: $*"
  exit 1
}
play() {  # play NAME CLOCK SCRIPT [ARGS...]: the game on RUN/NAME/data, its log in RUN/NAME/*.log
  local name=$1 clock=$2 script=$3
  shift 3
  local log="$run/$name/$(basename "$script" .txt).log"
  if [ -n "$window" ]; then
    # A window opens links in the system's browser and cannot tell which: nothing checks them there.
    grep -v '^expect-opened' "$script" >"$run/$name/window-$(basename "$script")"
    script="$run/$name/window-$(basename "$script")"
  fi
  CLEAN_LOG_KEEP=$log "$clean_log" "${launcher[@]}" "$game" "${mode[@]}" --data-dir "$run/$name/data" \
    --server-dir "$run/$name/server" --fixed-dt 0.0166 --clock "$clock" --script "$script" "$@"
}
copy() {  # copy NAME: a copy of the prepared device and its own server (the cloud save is one)
  mkdir -p "$run/$1"
  cp -r "$run/base/data" "$run/base/server" "$run/$1/"
}
field() {  # field NAME RECORD PYTHON-EXPRESSION-ON-r
  $saves show "$run/$1/data" "$2" | python3 -c "import json, sys; r = json.load(sys.stdin); print($3)"
}
gems() { field "$1" Pebblefen.Data.PlayerState 'int(r["Currencies"]["Gems"])'; }
links() {  # the recorded links with their status, one per line
  field "$1" Tesk.Core.Data.CoreSettings \
    '"\n".join(l["url"] + " " + ["New", "Processed", "Error"][l.get("status", 0)] for l in r.get("ReceivedLinks", []))'
}

# The first start: consent, level 1, no survey.
cat >"$run/base/first.txt" <<'STEPS'
wait-scene Bootstrap 5
wait-scene Preloader 60
command tutorials-off
wait-object Canvas/PrivacyPanel/btnOk 10
click Canvas/PrivacyPanel/AgeToggle/Box
click Canvas/PrivacyPanel/PolicyToggle/Box
click Canvas/PrivacyPanel/btnOk
wait-scene GameHub 30
advance 4
wait-gone pnlSurvey/Window 1
quit
STEPS
play base $t0 "$run/base/first.txt"
[ "$(field base Tesk.Core.Data.SurveyData 'r["ActiveSurveyId"]')" = "" ] || fail "a survey started at level 1"
start_gems=$(gems base)
# Level 5, and a survey identity known to the link tool.
$saves set "$run/base/data" Pebblefen.Data.PlayerState 'XpLevel=4'
# The producer-storage tutorial of this level was seen before.
$saves set "$run/base/data" Pebblefen.Data.TutorialState 'TutorialPhasesStarted+="ProducerInventoryTutorial:1"' \
  'TutorialPhasesCompleted+="ProducerInventoryTutorial:1"'
python3 - "$run/base/data/preferences.json" "$player" <<'PY'
import json, sys
path, player = sys.argv[1], sys.argv[2]
prefs = json.load(open(path))
prefs["PlayerSurveyId"] = player
json.dump(prefs, open(path, "w"))
PY
echo "first start: no survey at level 1 ($start_gems gems)"

# The in-game survey, collected once.
copy ingame
play ingame $((t0 + 1000)) "$scripts/survey_ingame.txt"
[ "$(gems ingame)" = $((start_gems + 30)) ] || fail "Collect paid $(gems ingame) - $start_gems gems, not 30"
[ "$(field ingame Tesk.Core.Data.SurveyData 'r["CompletedSurveyIds"]')" = "['CafeTastes01']" ] ||
  fail "the survey was not recorded completed"
$saves show "$run/ingame/data" Pebblefen.Scripts.Data.RewardLedgerState | grep -q '"survey:CafeTastes01"' ||
  fail "the ledger holds no claim of the survey"
play ingame $((t0 + 2000)) "$scripts/survey_none.txt"
[ "$(gems ingame)" = $((start_gems + 30)) ] || fail "a restart paid the survey again"
echo "in-game survey: collected once, 30 gems"

# Queued behind the rewards of an area finished while the game was closed.
copy queued
$saves set "$run/queued/data" Pebblefen.Scripts.Data.TaskState \
  'CompletedTasksHash+="Cafe-Zone01-05MagicalGarden-001BuildPath"'
play queued $((t0 + 1000)) "$scripts/survey_queued.txt"
echo "queued: the survey waited behind the area's reward popup"

# Declined; the cooldown; then the outside survey opens its address.
copy decline
play decline $((t0 + 1000)) "$scripts/survey_decline.txt"
[ "$(field decline Tesk.Core.Data.SurveyData '(r["ActiveSurveyId"], r["CompletedSurveyIds"], "CafeTastes01" in r["ShownSurveyIds"])')" = "('', [], True)" ] ||
  fail "the declined survey is not ended: $(field decline Tesk.Core.Data.SurveyData r)"
play decline $((t0 + 1000 + 47 * 3600)) "$scripts/survey_none.txt"
cat >"$run/decline/redirect.txt" <<STEPS
# After the cooldown the declined survey is not offered again; the outside one is.
wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
wait-object pnlSurvey/Window/pnlIntro 10
advance 1
expect-text pnlSurvey/Window/pnlIntro/txtIntro "Tell us about your island on our survey site. Come back through the link at the end for your gems!"
screenshot survey-redirect.png
click pnlSurvey/Window/pnlIntro/btnStart
wait-frames 2
wait-gone pnlSurvey/Window 3
expect-opened https://surveys.pebblefen.example/island-voices?playerid=$player
wait-object Canvas/MainCanvas/SideTabs/UnderTheBar/Right/Tab_IslandVoices 2
quit
STEPS
play decline $((t0 + 1000 + 49 * 3600)) "$run/decline/redirect.txt"
[ "$(field decline Tesk.Core.Data.SurveyData 'r["ActiveSurveyId"]')" = IslandVoices ] || fail "the outside survey is not active"
echo "declined: over; none during the cooldown; then the outside survey opened its address"

# Expiry: three seconds left.
copy expiry
now=$((t0 + 5000))
started=$(((now - 72 * 3600 + 3) * 1000))
$saves set "$run/expiry/data" Tesk.Core.Data.SurveyData 'ActiveSurveyId="CafeTastes01"' \
  "ShownSurveyIds={\"CafeTastes01\": $started}" "SurveyStartDate=$started"
play expiry $now "$scripts/survey_expiry.txt"
[ "$(field expiry Tesk.Core.Data.SurveyData '(r["ActiveSurveyId"], r["CompletedSurveyIds"], r["SurveyEndDate"] >= '$((now + 3))'000)')" = "('', [], True)" ] ||
  fail "the survey did not end when its time ran out: $(field expiry Tesk.Core.Data.SurveyData r)"
echo "expiry: ended by its timer"

# Removed from the document.
copy removed
$saves set "$run/removed/data" Tesk.Core.Data.SurveyData 'ActiveSurveyId="RetiredSurvey01"' \
  "ShownSurveyIds={\"RetiredSurvey01\": ${t0}000}" "SurveyStartDate=${t0}000"
play removed $((t0 + 1000)) "$scripts/survey_removed.txt"
[ "$(field removed Tesk.Core.Data.SurveyData 'r["ActiveSurveyId"]')" = CafeTastes01 ] || fail "the next survey did not start"
echo "removed: ended, and the in-game survey started"

# Reward links made by the tool.
link=$(PEBBLEFEN_SURVEY_KEY=$key "$tool" --player-id "$player")
other=$(PEBBLEFEN_SURVEY_KEY=$key "$tool" --player-id 00000000-0000-4000-8000-000000000000)
copy cold
play cold $((t0 + 1000)) "$scripts/survey_reward_cold.txt" --open-url "$link"
[ "$(gems cold)" = $((start_gems + 30)) ] || fail "the cold link paid $(gems cold) - $start_gems gems"
links cold | grep -qx "$link Processed" || fail "the cold link is not processed: $(links cold)"
[ "$(field cold Tesk.Core.Data.SurveyData 'r["CompletedSurveyIds"]')" = "['IslandVoices']" ] || fail "the outside survey is not completed"
play cold $((t0 + 2000)) "$scripts/survey_none.txt" --open-url "$link"
[ "$(gems cold)" = $((start_gems + 30)) ] || fail "the same link paid twice"
echo "cold reward link: paid once"

copy live
cat >"$run/live/live.txt" <<STEPS
# The reward link into the running game pays once; the same link again, a malformed one and
# another player's pay nothing.
wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
advance 2
deep-link $link
wait-object UiRoot/PebblefenMvp/UserInterface/Region/MultiRewardView/SkipButton 5
advance 1
click UiRoot/PebblefenMvp/UserInterface/Region/MultiRewardView/SkipButton
wait-gone UiRoot/PebblefenMvp/UserInterface/Region/MultiRewardView/SkipButton 3
advance 1
deep-link $link
deep-link brisquel://survey?token=0123abc
deep-link $other
advance 3
wait-gone UiRoot/PebblefenMvp/UserInterface/Region/MultiRewardView/SkipButton 1
screenshot survey-links-after.png
quit
STEPS
CLEAN_LOG_EXPECTED='^\[error\] Survey reward link: The binary key cannot have an odd number of digits: 0123abc$' \
  play live $((t0 + 1000)) "$run/live/live.txt"
[ "$(gems live)" = $((start_gems + 30)) ] || fail "the live links paid $(gems live) - $start_gems gems"
links live | grep -qx "$link Processed" || fail "the live link is not processed: $(links live)"
links live | grep -qx "brisquel://survey?token=0123abc Error" || fail "the malformed link is not Error: $(links live)"
links live | grep -qx "$other Processed" || fail "another player's link is not processed: $(links live)"
echo "live reward links: paid once; malformed Error; another player's Processed"

if grep -l -F -- "$key" "$run"/*/*.log; then fail "a log shows the outside service's key"; fi
echo "surveys: every step passed"
