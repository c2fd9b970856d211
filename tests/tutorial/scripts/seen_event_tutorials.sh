#!/bin/bash
# seen_event_tutorials.sh SAVES_PY DATA: marks every event tutorial as already played in the data
# folder's tutorial record (written when the folder has none yet), for a script about an event
# itself, whose first opening of the board would otherwise begin the event's tutorial.
set -eu
saves_py=$1 data=$2
phases='["BatsRewardTrackEvent:1","BlackoutProducerTileEvent:1","BrunchnProducerTileEvent:1",
"CampCursedProducerTileEvent:1","CursedVersionRewardTrackTileEvent:1","GarageBandProducerTileEvent:1",
"LimitedEditionRewardTrackTileEvent:1","MovieNightRewardTrackEvent:1","PepperRewardTrackTileEvent:1",
"PoolPartyRewardTrackTileEvent:1","PumpkinSpiceRewardTrackEvent:1","SattysPattysRewardTrackEvent:1",
"SaturnRewardTrackEvent:1","SneakerHeadRewardTrackTileEvent:1","GlimmercupPassEvent:1",
"TacoTuesdayRewardTrackEvent:1","CosmeticProgressionEvent:1","DailyChallengeEvent:1","VizadidUrevaEvent:1",
"ThriftShopEvent:1","CommunityEvent:1","VavozurizArivCommunityEvent:1","EndgameEventTutorial:1"]'
phases=$(tr -d '\n' <<<"$phases")
record=Pebblefen.Data.TutorialState
mkdir -p "$data"
if [[ ! -e "$data/${record}0.json" ]]; then
  never=-9223372036854775808
  printf '{"$type":"%s","CurrentTextIndex":0,"CurrentTutorialPhaseName":null,"CurrentTutorialPhaseVersion":1,%s}' \
    "$record" "\"CurrentTutorialStepName\":null,\"LastPlayerPos\":{\"x\":0.0,\"y\":0.0},\"LastSaveTime\":$never,
\"LastStepCompletedName\":null,\"LastStepCompletedTime\":$never,\"TutorialPhasesCompleted\":[],
\"TutorialPhasesStarted\":[],\"TutorialStepsCompleted\":{},\"Version\":0" | tr -d '\n' >"$data/${record}0.json"
  printf 0 >"$data/${record}0.json.version"
fi
python3 "$saves_py" set "$data" "$record" "TutorialPhasesStarted=$phases" "TutorialPhasesCompleted=$phases"
