#!/bin/bash
# profile.sh GAME CLEAN_LOG SCRIPTS SAVES_PY RUN [WRAPPER...]: the profiles on two devices (data
# folders a and b) sharing one backend server folder. A, with 12 of the first level's 10 points,
# opens the own profile from the top bar's player panel: XP and the next rewards; "Level up!"
# pressed twice levels up once (the level's 5 gems once, one ledger row "xplevel:0"); a name too
# short is refused on the spot, one the backend rejects shows its reason, a good one is taken.
# B then opens A's card: the name, the level from 1, a like recorded once and held (the toggle
# stays on), a friend request behind its confirm panel; then the tutorial friend's card ("?",
# no friend buttons). Screenshots in RUN/a and RUN/b. With WRAPPER (xvfb-run …) in a window.
set -eu
game=$1 clean_log=$2 scripts=$3 saves=$4 run=$5
shift 5
wrapper=("$@")
video=(--headless)
if [[ ${#wrapper[@]} -gt 0 ]]; then video=(); fi
rm -rf "$run"
mkdir -p "$run"
server=(--server-dir "$run/server")
play() {  # play DEVICE SCRIPT LOG CLOCK
  "${wrapper[@]}" "$game" "${video[@]}" --data-dir "$run/$1" "${server[@]}" --fixed-dt 0.0166 --clock "$4" \
    --seed 7 --log-level info --script "$scripts/$2" >"$run/$3" 2>&1 || { cat "$run/$3"; exit 1; }
}
play a social_setup.txt a-setup.log 1800000000
play b social_setup.txt b-setup.log 1800000000
python3 "$saves" set "$run/a" Pebblefen.Data.PlayerState XpPoints=12 XpLevel=0 >/dev/null
python3 "$saves" show "$run/a" Pebblefen.Data.PlayerState >"$run/a-before.json"
play a profile_own.txt a-own.log continue
python3 "$saves" show "$run/a" Pebblefen.Data.PlayerState >"$run/a-after.json"
play b profile_card.txt b-card.log continue
python3 "$saves" show "$run/b" Pebblefen.Data.PlayerState >"$run/b-after.json"
python3 - "$run" <<'PY'
import json, sys, pathlib
run = pathlib.Path(sys.argv[1])
before = json.loads((run / "a-before.json").read_text())
after = json.loads((run / "a-after.json").read_text())
b = json.loads((run / "b-after.json").read_text())
a_id = after.get("SelfId")
gems = lambda p: p.get("Currencies", {}).get("Gems", 0)
if after.get("XpLevel") != 1 or after.get("XpPoints") != 2:
    sys.exit(f"A's level after the double press: {after.get('XpLevel')} with {after.get('XpPoints')} points")
if gems(after) != gems(before) + 5: sys.exit(f"A's gems went {gems(before)} -> {gems(after)} (the level pays 5 once)")
log = (run / "a-own.log").read_text(errors="replace")
rows = [l for l in log.splitlines() if "[RewardLedger] Pending row" in l and "keys=xplevel:0" in l]
if len(rows) != 1: sys.exit(f"expected one ledger row under xplevel:0, found {len(rows)}")
if "UpdateProfile rejected" not in log: sys.exit("the rude name was not refused by the backend")
if (after.get("SocialProfile") or {}).get("Username") != "Ada Lovely":
    sys.exit(f"A's saved name is {(after.get('SocialProfile') or {}).get('Username')!r}")
if a_id not in b.get("LikedProfiles", {}): sys.exit("B's like of A is not recorded")
if a_id not in b.get("RequestedFriendship", []): sys.exit("B's friend request to A is not recorded")
card = (run / "b-card.log").read_text(errors="replace")
if card.count("Like recorded locally for") != 1: sys.exit("B's like was recorded more than once")
print(f"profiles: A ({a_id}) levelled up once (+5 gems) and renamed; B liked A once and asked to be friends")
PY
