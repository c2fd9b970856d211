#!/bin/bash
# seen_event_tutorials.sh SAVES_PY DATA: marks every tutorial (the events', the features' and the
# new player's) as already played in the data folder's tutorial record, for a script about an
# event itself, whose first opening of the board would otherwise begin a tutorial.
set -eu
exec bash "$(dirname "$0")/seen_tutorials.sh" "$1" "$2" new-player features events
