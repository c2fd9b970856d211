#!/bin/bash
# event_tutorials.sh GAME CLEAN_LOG SCRIPTS SAVES_PY RUN [WRAPPER...]: the event tutorials in the
# running game, each once, when its event's button shows; headless (with WRAPPER, xvfb-run …, in
# a window), at a fixed clock (2027-01-15 08:00 UTC) inside runs of the shipped events.
#   shops: the kitchen's debris task is done, so the cosmetic progression event and the thrift
#          shop run (the reward-track events wait on a later task). event_tutorials_shops.txt
#          plays both tutorials through; event_tutorials_again.txt, the next start, sees neither.
#   pass:  only the season pass runs (the beach path is done). event_tutorials_pass.txt plays its
#          tutorial, which has no dialog.
# Afterwards the progress record holds each tutorial started once and completed.
# Screenshots in RUN/shops and RUN/pass.
set -eu
game=$1 clean_log=$2 scripts=$3 saves_py=$4 run=$5
shift 5
wrapper=("$@")
video=(--headless)
if [[ ${#wrapper[@]} -gt 0 ]]; then video=(); fi
rm -rf "$run"

# prepare FOLDER CONFIG TASKS: a first start with that remote config, then the tasks done.
prepare() {
  mkdir -p "$run/$1/server"
  cp "$scripts/$2" "$run/$1/server/remote-config.json"
  "${wrapper[@]}" "$game" "${video[@]}" --data-dir "$run/$1/data" --server-dir "$run/$1/server" --fixed-dt 0.0166 \
    --clock 1800000000 --script "$scripts/event_tutorials_setup.txt" >"$run/$1/setup.log" 2>&1 ||
    { cat "$run/$1/setup.log"; exit 1; }
  python3 "$saves_py" set "$run/$1/data" Pebblefen.Scripts.Data.TaskState "CompletedTasksHash=$3"
  python3 "$saves_py" set "$run/$1/data" Pebblefen.Data.PlayerState 'XpLevel=1'
  bash "$scripts/seen_tutorials.sh" "$saves_py" "$run/$1/data" new-player features
}
# A finished tutorial logs it as a warning, and nothing hears its completion signal yet.
expected='^\[warning\] (Tutorial Complete!|Signal Pebblefen::Tutorial::TutorialCompleteSignal fired on GameStart with no subscribers)$'
# play FOLDER SCRIPT: one start of the game on the folder, under the clean-log check.
play() {
  (cd "$run/$1" && CLEAN_LOG_EXPECTED="$expected" CLEAN_LOG_KEEP="$run/$1/$2.log" "${wrapper[@]}" "$clean_log" "$game" "${video[@]}" \
    --data-dir "$run/$1/data" --server-dir "$run/$1/server" --fixed-dt 0.0166 --clock continue --seed 7 \
    --script "$scripts/$2.txt")
}
# phases FOLDER NAME: the progress record after the run.
phases() {
  python3 "$saves_py" show "$run/$1/data" Pebblefen.Data.TutorialState >"$run/$1/$2.json"
}

prepare shops event-tutorials-config.json '["Cafe-Zone01-03CafeKitchen-001CleanDebris"]'
play shops event_tutorials_shops
phases shops tutorial-first
play shops event_tutorials_again
phases shops tutorial-again

prepare pass event-tutorials-pass-config.json '["Cafe-Zone01-06Beach-001ClearPathway"]'
play pass event_tutorials_pass
phases pass tutorial-pass

python3 - "$run" <<'PY'
import json, sys
run = sys.argv[1]
load = lambda p: json.load(open(f"{run}/{p}.json"))
first, again, passed = load("shops/tutorial-first"), load("shops/tutorial-again"), load("pass/tutorial-pass")
problems = []
def once(state, phases, where):
    for phase in phases:
        started = [p for p in state.get("TutorialPhasesStarted", []) if p.split(":")[0] == phase]
        done = [p for p in state.get("TutorialPhasesCompleted", []) if p.split(":")[0] == phase]
        if len(started) != 1 or len(done) != 1:
            problems.append(f"{where}: {phase} started {started}, completed {done}")
once(first, ["CosmeticProgressionEvent", "ThriftShopEvent"], "first start")
once(again, ["CosmeticProgressionEvent", "ThriftShopEvent"], "next start")
if again.get("TutorialPhasesStarted") != first.get("TutorialPhasesStarted"):
    problems.append(f"the next start began {again.get('TutorialPhasesStarted')}")
once(passed, ["GlimmercupPassEvent"], "season pass")
# The new player's and the features' tutorials were marked played before the run.
before = {"NewPlayer", "Collections", "StickerBook", "SocialFeed", "SocialOrder", "EnergyBoostTutorial",
          "EnergyBoost2Tutorial", "FreeEnergy", "PartialCompletion", "ProducerInventoryTutorial", "RewardQueue"}
others = [p for p in passed.get("TutorialPhasesStarted", [])
          if not p.startswith("GlimmercupPassEvent") and p.split(":")[0] not in before]
if others:
    problems.append(f"the season pass run also began {others}")
if problems:
    print("event tutorials:", "; ".join(problems)); sys.exit(1)
print("event tutorials: the cosmetic event, the thrift shop and the season pass each introduced once")
PY
