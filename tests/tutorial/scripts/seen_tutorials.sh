#!/bin/bash
# seen_tutorials.sh SAVES_PY DATA GROUP...: marks tutorials as already played in the data folder's
# tutorial record (written when the folder has none yet), for a script about something else, whose
# first opening of the board would otherwise begin them. Each GROUP adds its phases:
#   new-player  the new player's first walk
#   features    the feature tutorials
#   events      the event tutorials
set -eu
saves_py=$1 data=$2
shift 2
phases=()
for group in "$@"; do
  case $group in
  new-player) phases+=(NewPlayer) ;;
  features)
    phases+=(Collections StickerBook SocialFeed SocialOrder EnergyBoostTutorial EnergyBoost2Tutorial FreeEnergy
      PartialCompletion ProducerInventoryTutorial RewardQueue) ;;
  events)
    phases+=(BatsRewardTrackEvent BlackoutProducerTileEvent BrunchnProducerTileEvent CampCursedProducerTileEvent
      CursedVersionRewardTrackTileEvent GarageBandProducerTileEvent LimitedEditionRewardTrackTileEvent
      MovieNightRewardTrackEvent PepperRewardTrackTileEvent PoolPartyRewardTrackTileEvent PumpkinSpiceRewardTrackEvent
      SattysPattysRewardTrackEvent SaturnRewardTrackEvent SneakerHeadRewardTrackTileEvent GlimmercupPassEvent
      TacoTuesdayRewardTrackEvent CosmeticProgressionEvent DailyChallengeEvent VizadidUrevaEvent ThriftShopEvent
      CommunityEvent VavozurizArivCommunityEvent EndgameEventTutorial) ;;
  *) echo "seen_tutorials.sh: no group '$group'" >&2; exit 2 ;;
  esac
done
list=""
for p in "${phases[@]}"; do list="$list${list:+,}\"$p:1\""; done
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
python3 "$saves_py" set "$data" "$record" "TutorialPhasesStarted=[$list]" "TutorialPhasesCompleted=[$list]"
